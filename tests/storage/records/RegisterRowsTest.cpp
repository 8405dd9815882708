/*
 * Checks how teams, players and pairs are written to and read from a match database. Rows written
 * through RegisterImportRows are read back by the free reading functions or by plain SQL, and rows
 * planted by plain SQL are read by the functions under test. A result holds either a value or an
 * error, so a write is asserted before the id it returned is used for the next step. Where valueOr
 * is used, its fallback differs from the expected value, so an error cannot pass for a correct
 * answer.
 */
#include "storage/records/RegisterRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace qov;

namespace {

class RegisterRowsTest : public MatchDatabaseTest {};

TEST_F(RegisterRowsTest, ImportedTeamsAndPlayersAreReadBackById)
{
    RegisterImportRows rows(Db());
    const Result<int> first = rows.InsertTeam(QStringLiteral("Red Lion"), QStringLiteral("RL"));
    const Result<int> second = rows.InsertTeam(QStringLiteral("Anchor"), QStringLiteral("AN"));
    ASSERT_TRUE(first && second) << first.error().toStdString();
    // Only the first team is renamed. The second keeps its name, which shows below that the update
    // is limited to the given id.
    ASSERT_TRUE(UpdateRegisterTeam(Db(), first.value(), QStringLiteral("Red Lion Inn"), QStringLiteral("RLI")));
    const Result<std::vector<TRegisterTeamRow>> teams = ReadRegisterTeams(Db());
    ASSERT_TRUE(teams);
    // A new file holds teams of its own; the two come last, by id.
    ASSERT_GE(teams.value().size(), 2u);
    // The index counts from the end because the file's own teams come first. The size check above
    // must stay in front of it: the size is unsigned, so subtracting 2 from a smaller one would
    // wrap to a huge index.
    const TRegisterTeamRow& renamed = teams.value()[teams.value().size() - 2];
    EXPECT_EQ(renamed.Id, first.value());
    EXPECT_EQ(renamed.Name, QStringLiteral("Red Lion Inn"));
    EXPECT_EQ(renamed.ShortName, QStringLiteral("RLI"));
    EXPECT_EQ(teams.value().back().Name, QStringLiteral("Anchor"));

    TRegisterPlayerValues values;
    values.Name = QStringLiteral("Ann Lee");
    values.Team = first.value();
    values.Playertype = 1;
    values.Entry = 4;
    const Result<int> player = rows.Insert(values);
    ASSERT_TRUE(player) << player.error().toStdString();
    std::vector<TRegisterPlayerRow> players;
    // Unlike the teams, the players start empty in a new file, so exactly the one inserted here is
    // expected.
    ASSERT_TRUE(
        ReadRegisterPlayers(Db(), [&players](TRegisterPlayerRow&& ARow) { players.push_back(std::move(ARow)); }));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].Id, player.value());
    EXPECT_EQ(players[0].Entry, 4);
    EXPECT_EQ(players[0].Playertype, 1);
    EXPECT_EQ(ReadPlayerName(Db(), player.value()).valueOr({}), QStringLiteral("Ann Lee"));
    // An id without a player is no error but gives an empty name. With an error the fallback "x"
    // would come out and the comparison would fail.
    EXPECT_EQ(ReadPlayerName(Db(), player.value() + 1).valueOr(QStringLiteral("x")), QString());
}

// A date of birth is read as the day its column's text names, in the
// stored form and in the other forms a file may hold; nothing for none.
TEST_F(RegisterRowsTest, ADateOfBirthIsTheDayItsColumnNames)
{
    const std::pair<QVariant, QDate> cases[] = {
        {QStringLiteral("1990-05-06 00:00:00"), QDate(1990, 5, 6)},
        {QStringLiteral("1990-05-06 23:59:59"), QDate(1990, 5, 6)},
        {QStringLiteral("1990-05-06"), QDate(1990, 5, 6)},
        {QStringLiteral("1990-05-06T10:00:00"), QDate(1990, 5, 6)},
        {QStringLiteral("1990-02-30 00:00:00"), QDate()},
        {QStringLiteral("\u00e4990-05-06 00:00:0"), QDate()},
        {QStringLiteral("not a date"), QDate()},
        {QVariant(), QDate()},
    };
    RegisterImportRows rows(Db());
    std::vector<int> ids;
    for (const auto& [text, day] : cases) {
        TRegisterPlayerValues values;
        values.Name = QStringLiteral("Ann Lee %1").arg(ids.size());
        const Result<int> id = rows.Insert(values);
        ASSERT_TRUE(id) << id.error().toStdString();
        // The text goes into the column by plain SQL, so that it stands there exactly as listed
        // and not in the form the writer would give it.
        ASSERT_TRUE(Db().Execute(QStringLiteral("UPDATE Players SET BirthDate=? WHERE Id=?"), {text, id.value()}));
        ids.push_back(id.value());
    }
    // The same rows are read in two ways, once as the whole register through a callback and once
    // by a list of ids. Both are keyed by id, so the comparison does not depend on the order in
    // which either returns them.
    std::map<int, QDate> whole;
    ASSERT_TRUE(ReadRegisterPlayers(Db(), [&whole](TRegisterPlayerRow&& ARow) { whole[ARow.Id] = ARow.BirthDate; }));
    const Result<std::vector<TRegisterPlayerRow>> some = ReadRegisterPlayersOf(Db(), ids);
    ASSERT_TRUE(some);
    std::map<int, QDate> ofIds;
    for (const TRegisterPlayerRow& row : some.value())
        ofIds[row.Id] = row.BirthDate;
    for (std::size_t at = 0; at < ids.size(); ++at) {
        const std::string text = cases[at].first.toString().toStdString();
        EXPECT_EQ(whole[ids[at]], cases[at].second) << text;
        EXPECT_EQ(ofIds[ids[at]], cases[at].second) << text;
    }
}

TEST_F(RegisterRowsTest, AnUpdateKeepsTheValuesItLeavesOut)
{
    TRegisterPlayerValues values;
    values.Name = QStringLiteral("Ann Lee");
    values.Player = QStringLiteral("Annie");
    values.Suf = QStringLiteral("Jr");
    values.BirthDate = QDate(1990, 4, 2);
    RegisterImportRows rows(Db());
    const Result<int> id = rows.Insert(values);
    ASSERT_TRUE(id);
    // In SQL a null operand makes the whole concatenation null, so Suf and BirthDate are wrapped
    // in IFNULL. The '-' makes a missing date visible in the joined text.
    const QString columns =
        QStringLiteral("SELECT Player||'/'||IFNULL(Suf,'')||'/'||IFNULL(BirthDate,'-') FROM Players WHERE Id=?");
    const QString before = Db().ScalarValue(columns, {id.value()}).toString();

    // Player, Suf and BirthDate are not set here, which means "leave as stored" and not "clear".
    // Comparing with the text read before the update avoids spelling out the stored form of the
    // date.
    TRegisterPlayerValues update;
    update.Name = QStringLiteral("Ann Lee-Ross");
    update.Entry = 7;
    ASSERT_TRUE(rows.Update(id.value(), update));
    EXPECT_EQ(Db().ScalarValue(columns, {id.value()}).toString(), before);
    EXPECT_EQ(ReadPlayerName(Db(), id.value()).valueOr({}), QStringLiteral("Ann Lee-Ross"));

    // A value that is set but null clears its column, in contrast to one that was never set.
    // Player is still left out, so "Annie" stays while the other two end up as nothing and '-'.
    update.Suf = QString();
    update.BirthDate = QVariant();
    ASSERT_TRUE(rows.Update(id.value(), update));
    EXPECT_EQ(Db().ScalarValue(columns, {id.value()}).toString(), QStringLiteral("Annie//-"));
}

// An update writes the player's row only where a value differs from the
// stored one as the file stores it: the letter case of a name, null against
// empty text, flags and dates; a value the update leaves out is not
// compared.
TEST_F(RegisterRowsTest, AnUpdateThatChangesNothingWritesNoRow)
{
    TRegisterPlayerValues base;
    base.Name = QStringLiteral("Ann Lee");
    base.Firstname = QStringLiteral("Ann");
    base.Lastname = QStringLiteral("Lee");
    base.Team = 3;
    base.Playertype = 1;
    base.Entry = 4;
    base.Player = QStringLiteral("Annie");
    base.Suf = QString();
    base.BirthDate = QVariant(QDate(1990, 4, 2));
    // Null on purpose: the last case sets an empty text that is not null, and the two must count
    // as different.
    base.Soundfile = QString();
    base.Paid = true;
    // One writer for every case: its kept statements are bound afresh each time.
    RegisterImportRows rows(Db());
    const Result<int> id = rows.Insert(base);
    ASSERT_TRUE(id);
    // SQLite fires an update trigger for each row an UPDATE touches, even if the new values equal
    // the old ones. The log therefore shows whether the row was written at all, which reading the
    // values back could not.
    Exec(QStringLiteral("CREATE TEMP TABLE PlayerWrites (Id INTEGER)"));
    Exec(QStringLiteral("CREATE TEMP TRIGGER PlayerWritten AFTER UPDATE ON main.Players"
                        " BEGIN INSERT INTO PlayerWrites VALUES (NEW.Id); END"));
    const QString writes = QStringLiteral("SELECT COUNT(*) FROM temp.PlayerWrites");
    const struct {
        const char* Case;
        std::function<void(TRegisterPlayerValues&)> Change;
        bool Written;
    } cases[] = {
        {"the same values", [](TRegisterPlayerValues&) {}, false},
        {"the team left out", [](TRegisterPlayerValues& AValues) { AValues.Team.reset(); }, false},
        {"the name in other letters", [](TRegisterPlayerValues& AValues) { AValues.Name = QStringLiteral("ANN LEE"); },
         true},
        {"another entry", [](TRegisterPlayerValues& AValues) { AValues.Entry = 5; }, true},
        {"another team", [](TRegisterPlayerValues& AValues) { AValues.Team = 0; }, true},
        {"not paid", [](TRegisterPlayerValues& AValues) { AValues.Paid = false; }, true},
        {"another birth date", [](TRegisterPlayerValues& AValues) { AValues.BirthDate = QVariant(QDate(1990, 4, 3)); },
         true},
        {"no birth date", [](TRegisterPlayerValues& AValues) { AValues.BirthDate = QVariant(); }, true},
        {"an empty sound file for none", [](TRegisterPlayerValues& AValues) { AValues.Soundfile = QStringLiteral(""); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Puts the row back to the base values, as the case before may have changed it: after
        // "another entry" the stored 5 becomes 4 again. That can itself be a logged write, so the
        // log is emptied only afterwards.
        ASSERT_TRUE(rows.Update(id.value(), base));
        Exec(QStringLiteral("DELETE FROM temp.PlayerWrites"));
        TRegisterPlayerValues values = base;
        c.Change(values);
        ASSERT_TRUE(rows.Update(id.value(), values));
        EXPECT_EQ(Number(writes), c.Written ? 1 : 0);
        EXPECT_EQ(ReadPlayerName(Db(), id.value()).valueOr({}), values.Name);
    }
}

// The highest id bounds the number of players from above, however many rows
// below it were deleted, and is 0 for a register without players.
TEST_F(RegisterRowsTest, TheHighestPlayerIdIsAtLeastTheirNumber)
{
    Exec(QStringLiteral("DELETE FROM Players"));
    EXPECT_EQ(HighestRegisterPlayerId(Db()).valueOr(-1), 0);
    // With 8 deleted, the ids 7 and 40 remain: the highest is 40 while the count is 2.
    Exec(QStringLiteral("INSERT INTO Players (Id,Name) VALUES (7,'A B'),(8,'C D'),(40,'E F')"));
    Exec(QStringLiteral("DELETE FROM Players WHERE Id=8"));
    EXPECT_EQ(HighestRegisterPlayerId(Db()).valueOr(-1), 40);
    EXPECT_EQ(CountRegisterPlayers(Db()).valueOr(-1), 2);
}

TEST_F(RegisterRowsTest, PairMembersComeInPairs)
{
    // The whole list is compared below, so this also relies on a new file having no pairs of its
    // own.
    Exec(QStringLiteral("INSERT INTO Pairs (Player1,Player2) VALUES (1,2),(3,4)"));
    const Result<std::vector<std::pair<int, int>>> pairs = ReadPairMembers(Db());
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs.value(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
}

}  // namespace
