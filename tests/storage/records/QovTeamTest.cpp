/*
 * Runs TTeam against a SQLite register: the tests seed rows with the fixture's helpers, drive a
 * TTeam object and read the tables back with plain SQL. An unsuccessful Result carries an error
 * text, while a successful Result<bool> tells found from not found, so the tests keep those two
 * outcomes apart. The largest group covers UpdateTeam, which takes the new name from the object
 * and the old one from the stored team. It changes the copies of the name in the leg and entry
 * tables but leaves the Teams row alone, so Teams.Name has to be written after it, not before.
 */
#include "platform/DbEngine.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TeamTest : public RegisterTest {
protected:
    // Hands out a fresh object on the fixture's connection, so no id or name left by an earlier
    // call can make a lookup pass. The object works on that connection and must not outlive it.
    std::unique_ptr<TTeam> NewTeam()
    {
        auto team = std::make_unique<TTeam>();
        team->SetConnection(*FConnection);
        return team;
    }

    qint64 TeamsNamed(const QString& AName)
    {
        return Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name=?"), {AName});
    }
};

TEST_F(TeamTest, SavingByNameEditsTheStoredTeamOrAppendsANewOne)
{
    // The last two arguments are the county and the division. They differ from the 2 and 3 set on
    // the object below, so the checks can tell a column that was written from one that was left
    // alone.
    const int stored = AddTeam(QStringLiteral("Red Lions"), QStringLiteral("RL"), 1, 6);
    const qint64 teams = Number(QStringLiteral("SELECT COUNT(*) FROM Teams"));

    auto team = NewTeam();
    team->SetCounty(2);
    team->SetDivision(3);
    team->SetFlagId(8);
    // Id 0 leaves the search to the name. "RED LIONS" finds "Red Lions" because letter case is
    // ignored, so the row is edited under its old id and takes the new spelling.
    EXPECT_EQ(team->SaveTeam(0, QStringLiteral("RED LIONS"), QStringLiteral("RLX"), false).value(), stored);
    auto query = Query();
    ASSERT_TRUE(query->Open(QStringLiteral("SELECT * FROM Teams WHERE Id=?"), {stored}));
    EXPECT_EQ(query->AsString(QStringLiteral("Name")), QStringLiteral("RED LIONS"));
    EXPECT_EQ(query->AsString(QStringLiteral("ShortName")), QStringLiteral("RLX"));
    // An edit writes the division and the flag but keeps the stored county: it stays 1 although
    // the object carries 2. Only the append further down stores the object's county.
    EXPECT_EQ(query->AsInteger(QStringLiteral("County")), 1);
    EXPECT_EQ(query->AsInteger(QStringLiteral("iDiv")), 3);
    EXPECT_EQ(query->AsInteger(QStringLiteral("Flagid")), 8);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams")), teams);

    // No stored team has this name, so a row is appended. A failed save becomes 0 through valueOr
    // and then fails the comparison with the stored id.
    const int added = team->SaveTeam(0, QStringLiteral("Blue Bulls"), QStringLiteral("BB"), true).valueOr(0);
    EXPECT_GT(added, stored);
    EXPECT_EQ(Number(QStringLiteral("SELECT County FROM Teams WHERE Id=?"), {added}), 2);
    // After an append the object stands for the new row: both id getters, the name and the display
    // name follow it without a separate load.
    EXPECT_EQ(team->Id(), added);
    EXPECT_EQ(team->TeamId(), added);
    EXPECT_EQ(team->TeamName(), QStringLiteral("Blue Bulls"));
    EXPECT_EQ(team->Display(), QStringLiteral("Blue Bulls"));

    // The object still holds the id of "Blue Bulls" from the append. The arguments of the call
    // must decide which row is edited, not that remembered id.
    EXPECT_EQ(team->SaveTeam(stored, QStringLiteral("Red Lions"), QStringLiteral("RL"), false).value(), stored);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {stored}), QStringLiteral("Red Lions"));
}

TEST_F(TeamTest, ABlankNameIsRefused)
{
    const qint64 teams = Number(QStringLiteral("SELECT COUNT(*) FROM Teams"));
    auto team = NewTeam();
    // The refusal travels in the Result as text. The record class shows no message of its own,
    // which the next check confirms, so telling the user is left to the caller.
    EXPECT_EQ(team->SaveTeam(0, QString(), QStringLiteral("X"), false).error(), QStringLiteral("Teamname blank !"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams")), teams);
}

TEST_F(TeamTest, LoadingByIdOrNameFillsTheRecord)
{
    const int id = AddTeam(QStringLiteral("Åland Arrows"), QStringLiteral("ÅA"), 2, 4);
    // The flag is set by a separate statement because AddTeam is given only the names, the county
    // and the division here.
    Db().Execute(QStringLiteral("UPDATE Teams SET Flagid=12 WHERE Id=?"), {id});

    auto byId = NewTeam();
    byId->SetId(id);
    EXPECT_TRUE(byId->LoadTeam(TLoadTeamBy::ltLoadById).valueOr(false));
    auto byName = NewTeam();
    // The capital Å matters: SQLite's built-in NOCASE folds only the letters A to Z, so this
    // lookup succeeds only with a comparison that knows other letters too.
    byName->SetTeamName(QStringLiteral("ÅLAND ARROWS"));
    EXPECT_TRUE(byName->LoadTeam(TLoadTeamBy::ltLoadByName).valueOr(false));
    // Both ways of loading must end in the same state. For the object loaded by name this includes
    // the stored spelling, which replaces the capitals it was searched with.
    for (const TTeam* team : {byId.get(), byName.get()}) {
        EXPECT_EQ(team->Id(), id);
        EXPECT_EQ(team->TeamId(), id);
        EXPECT_EQ(team->TeamName(), QStringLiteral("Åland Arrows"));
        EXPECT_EQ(team->Display(), QStringLiteral("Åland Arrows"));
        EXPECT_EQ(team->TeamShort(), QStringLiteral("ÅA"));
        EXPECT_EQ(team->County(), 2);
        EXPECT_EQ(team->Division(), 4);
        EXPECT_EQ(team->FlagId(), 12);
    }

    auto missing = NewTeam();
    missing->SetId(9999);
    missing->SetTeamName(QStringLiteral("kept"));
    // valueOr(true) makes this check strict: a failed read would turn into true and fail the test,
    // so only a successful "not found" passes. The same pattern is used for the other misses in
    // these tests.
    EXPECT_FALSE(missing->LoadTeam(TLoadTeamBy::ltLoadById).valueOr(true));
    // A miss leaves the object as it was, both the name and the id that was looked for. Callers
    // cannot tell a miss from the fields and have to look at the result.
    EXPECT_EQ(missing->TeamName(), QStringLiteral("kept"));
    EXPECT_EQ(missing->Id(), 9999);
}

TEST_F(TeamTest, ExistenceTestsIgnoreLetterCaseAndNeedNoMessage)
{
    // The apostrophes would end a quoted SQL literal early, so the name is found only if it
    // reaches the query as a bound or escaped value.
    const int id = AddTeam(QStringLiteral("O'Hara's"), QStringLiteral("OHS"));
    auto team = NewTeam();
    EXPECT_TRUE(team->TeamExist(QStringLiteral("o'hara's")).valueOr(false));
    // Besides answering yes, TeamExist leaves the id of the team it found in the object.
    EXPECT_EQ(team->TeamId(), id);
    EXPECT_FALSE(NewTeam()->TeamExist(QStringLiteral("Nobody")).valueOr(true));
    EXPECT_TRUE(NewTeam()->TeamExistShort(QStringLiteral("ohs")).valueOr(false));
    EXPECT_FALSE(NewTeam()->TeamExistShort(QStringLiteral("ZZZ")).valueOr(true));

    TTeam unconnected;
    const Result<bool> byName = unconnected.TeamExist(QStringLiteral("O'Hara's"));
    // A Result tests as true when it holds a value, even the value false. This assertion therefore
    // asks for a failure, and a plain "no such team" would not satisfy it.
    ASSERT_FALSE(byName);
    EXPECT_EQ(byName.error(), QStringLiteral("Connection not assigned !"));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(TeamTest, AFailedReadIsAFailureNotAMissingTeam)
{
    // With the table gone every query on Teams fails. The three calls must report that as a
    // failure: a caller that took it for "no such team" could go on to append a duplicate.
    ASSERT_TRUE(Db().Execute(QStringLiteral("DROP TABLE Teams")));
    EXPECT_FALSE(NewTeam()->TeamExist(QStringLiteral("Club")));
    EXPECT_FALSE(NewTeam()->TeamExistShort(QStringLiteral("CL")));
    EXPECT_FALSE(NewTeam()->LoadByShortname(QStringLiteral("CL"), -1));
}

TEST_F(TeamTest, LoadingByShortNameTakesAnyTextAndOptionallyTheKind)
{
    // Both teams share one short name and differ only in the county argument, 0 and 1, so nothing
    // else can separate them in the lookup.
    const int club = AddTeam(QStringLiteral("Club"), QStringLiteral("O'B"), 0);
    const int county = AddTeam(QStringLiteral("County"), QStringLiteral("O'B"), 1);

    struct Case {
        int county;
        int found;
    };
    // The value -1 switches the county filter off. Both teams then match and the one stored first
    // is expected. With 0 or 1 the filter picks its own team, and with 2 no row is left, which is
    // a successful false and an id of 0.
    for (const Case& c : {Case{-1, club}, Case{0, club}, Case{1, county}, Case{2, 0}}) {
        auto team = NewTeam();
        const Result<bool> found = team->LoadByShortname(QStringLiteral("O'B"), c.county);
        ASSERT_TRUE(found) << "county " << c.county;
        EXPECT_EQ(found.value(), c.found != 0) << "county " << c.county;
        EXPECT_EQ(team->Id(), c.found) << "county " << c.county;
    }
}

TEST_F(TeamTest, LoadingByFlagTellsWhetherATeamWasFound)
{
    const int id = AddTeam(QStringLiteral("Flagged"), QStringLiteral("FLG"));
    Db().Execute(QStringLiteral("UPDATE Teams SET Flagid=77 WHERE Id=?"), {id});
    auto team = NewTeam();
    EXPECT_TRUE(team->LoadTeamByFlag(77).valueOr(false));
    EXPECT_EQ(team->Id(), id);
    auto none = NewTeam();
    // The id is set to 5 first so that the 0 expected after the miss proves that LoadTeamByFlag
    // clears it. A miss in LoadTeam by id behaves differently and keeps the id it was given.
    none->SetId(5);
    EXPECT_FALSE(none->LoadTeamByFlag(78).valueOr(true));
    EXPECT_EQ(none->Id(), 0);
    // Flag 0 finds no team and is still a successful answer, not an error.
    EXPECT_FALSE(none->LoadTeamByFlag(0).valueOr(true));
    TTeam unconnected;
    EXPECT_EQ(unconnected.LoadTeamByFlag(77).error(), QStringLiteral("Connection not assigned !"));
    EXPECT_EQ(unconnected.LoadTeam(TLoadTeamBy::ltLoadById).error(), QStringLiteral("Connection not assigned !"));
}

// The places that keep a team's name as text. Those of the entry tables also
// carry the id of their team.
struct NamePlace {
    const char* table;
    const char* column;
    // Decides whether the like-name test also inserts rows with a TeamId. It is false for
    // Savedlegs, whose FTeamId holds a team's id or an entry's id depending on the kind of match.
    bool carriesTeamId;
};
constexpr NamePlace kNamePlaces[] = {{"Savedlegs", "FCountry", false},  {"Savedlegs", "FPlayerName", false},
                                     {"CountyTeam", "TeamName", true},  {"CountyTeam", "DisplayName", true},
                                     {"Pairs", "TeamName", true},       {"Triples", "TeamName", true},
                                     {"FourPersTeam", "TeamName", true}};

TEST_F(TeamTest, ARenameReachesEveryPlaceThatKeepsTheName)
{
    const int id = AddTeam(QStringLiteral("O'Brien"), QStringLiteral("OB"));
    const QString old = QStringLiteral("O'Brien");
    // This name begins with both the old and the new name. Replacing the old text inside longer
    // names would turn "O'Briens Friends" into "O'Brienss Friends", so its unchanged count shows
    // that whole values are compared.
    const QString other = QStringLiteral("O'Briens Friends");
    // Each place gets two rows without a team id, one with the old name and one with the longer
    // name. Such rows can be reached only through their text.
    for (const NamePlace& place : kNamePlaces)
        for (const QString& name : {old, other})
            Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(place.table), QLatin1String(place.column)),
                   {name});

    auto team = NewTeam();
    team->SetTeamName(QStringLiteral("O'Briens"));
    const Result<int> renamed = team->UpdateTeam(id);
    ASSERT_TRUE(renamed) << renamed.error().toStdString();
    EXPECT_EQ(renamed.value(), id);
    for (const NamePlace& place : kNamePlaces) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?")
                                  .arg(QLatin1String(place.table), QLatin1String(place.column));
        // In each place exactly one row moved to the new name, none kept the old one, and the
        // longer name is still there once.
        EXPECT_EQ(Number(count, {QStringLiteral("O'Briens")}), 1) << place.table << "." << place.column;
        EXPECT_EQ(Number(count, {old}), 0) << place.table << "." << place.column;
        EXPECT_EQ(Number(count, {other}), 1) << place.table << "." << place.column;
    }
    // UpdateTeam changes the copies of the name but not the team's own row, so Teams still holds
    // the old name after a successful rename.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), old);
}

// Two teams whose names differ by case or spelling only, as earlier builds
// and the team window let them be stored: a rename of one reaches the rows
// of its id or of its name exactly as stored, never the other team's.
TEST_F(TeamTest, ARenameLeavesTheRowsOfATeamOfALikeName)
{
    // Each pair is one name to a loose comparison but two names byte for byte: other letter case,
    // ß against ss in both directions, a no-break space against a space, flag emoji that differ
    // only in their tag characters, and a family emoji with and without its zero-width joiners. A
    // rename that matched through such a comparison would overwrite the kept team's rows.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("Alpha"), QStringLiteral("ALPHA")},
        {QStringLiteral("Strasse Pair"), QStringLiteral("Stra\u00DFe Pair")},
        {QStringLiteral("Stra\u00DFe Pair"), QStringLiteral("Strasse Pair")},
        {QStringLiteral("Ann Marie"), QStringLiteral("Ann\u00A0Marie")},
        {QString::fromUcs4(U"Ann \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"),
         QString::fromUcs4(U"Ann \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F")},
        {QString::fromUcs4(U"Fam \U0001F468\u200D\U0001F469\u200D\U0001F467"),
         QString::fromUcs4(U"Fam \U0001F468\U0001F469\U0001F467")},
    };
    for (const auto& [renamed, kept] : pairs) {
        for (const NamePlace& place : kNamePlaces) {
            SCOPED_TRACE(renamed.toStdString() + " / " + kept.toStdString() + " in " + place.table + "."
                         + place.column);
            const QString table = QLatin1String(place.table);
            const QString column = QLatin1String(place.column);
            // The table and Teams are emptied for every pair and place, so the counts below come
            // from this round alone and no earlier team holds one of the two names.
            Exec(QStringLiteral("DELETE FROM %1").arg(table));
            Exec(QStringLiteral("DELETE FROM Teams"));
            const int first = AddTeam(renamed, QStringLiteral("A"));
            const int second = AddTeam(kept, QStringLiteral("B"));
            if (place.carriesTeamId) {
                // These rows are tied to their team by id. The two inserted after them have no id
                // and can be matched only by the exact bytes of the name.
                Insert(QStringLiteral("INSERT INTO %1 (%2,TeamId) VALUES (?,?)").arg(table, column), {renamed, first});
                Insert(QStringLiteral("INSERT INTO %1 (%2,TeamId) VALUES (?,?)").arg(table, column), {kept, second});
            }
            Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {renamed});
            Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {kept});

            auto team = NewTeam();
            team->SetTeamName(QStringLiteral("Gamma"));
            const Result<int> done = team->UpdateTeam(first);
            ASSERT_TRUE(done) << done.error().toStdString();
            // COLLATE BINARY overrides the collation of the column. Without it a count of "Alpha"
            // could include "ALPHA", and the check would miss exactly the mix-up it looks for.
            const QString count =
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=? COLLATE BINARY").arg(table, column);
            // A place that carries the team id holds two rows for each name, one with the id and
            // one without. The others hold one. All rows of the renamed team must move and all
            // rows of the other must stay.
            const qint64 rows = place.carriesTeamId ? 2 : 1;
            EXPECT_EQ(Number(count, {QStringLiteral("Gamma")}), rows);
            EXPECT_EQ(Number(count, {renamed}), 0);
            EXPECT_EQ(Number(count, {kept}), rows);
        }
    }
}

// A register as earlier builds stored it: two teams of one text ("Be\u200Bta"
// typed was stored "Beta" beside a "Beta"), and a team whose singles legs and
// entries were written in another case. A rename reaches the rows of the
// team's id whatever their text, the rows without an id only when no other
// team holds the old text, and never another team's rows.
TEST_F(TeamTest, ARenameReachesTheRowsOfTheTeamsIdAndNeverAnotherTeamsRows)
{
    int beta1 = 0;
    int beta2 = 0;
    int ashford = 0;
    // Rebuilds the same register before every case, since each rename changes it. The three ids
    // are assigned anew here, which is why the cases refer to them by pointer.
    const auto store = [&] {
        for (const char* table : {"Savedlegs", "Pairs", "Teams"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        beta1 = AddTeam(QStringLiteral("Beta"), QStringLiteral("B1"));
        beta2 = AddTeam(QStringLiteral("Beta"), QStringLiteral("B2"));
        ashford = AddTeam(QStringLiteral("Ashford"), QStringLiteral("ASH"));
        // The legs of a player's side carry his team's id; those of an
        // entry's side (a county match, a pairs match) the entry's, which
        // may be any team's id as well.
        const QString leg =
            QStringLiteral("INSERT INTO Savedlegs (FCountry,FTeamId,FMatchType,FGametype) VALUES (?,?,?,?)");
        // Seven legs in a fixed order. The two "Kent" legs carry Ashford's id, but game type 3 and
        // match type 1 make it an entry's id, so they keep "Kent" in every case. The "Beta" and
        // "Ashford" legs with id 0 can be claimed only by text.
        for (const auto& [country, team, matchtype, gametype] :
             {std::tuple{"Beta", beta1, 0, 0}, std::tuple{"Beta", beta2, 0, 1}, std::tuple{"ASHFORD", ashford, 0, 0},
              std::tuple{"Beta", 0, 0, 0}, std::tuple{"Ashford", 0, 0, 0}, std::tuple{"Kent", ashford, 0, 3},
              std::tuple{"Kent", ashford, 1, 0}})
            Insert(leg, {QString::fromLatin1(country), team, matchtype, gametype});
        const QString pair = QStringLiteral("INSERT INTO Pairs (TeamName,TeamId) VALUES (?,?)");
        for (const auto& [name, team] : {std::pair{"Beta", beta1}, std::pair{"Beta", beta2}, std::pair{"Beta", 0},
                                         std::pair{"ASHFORD", ashford}, std::pair{"Ashford", 0}})
            Insert(pair, {QString::fromLatin1(name), team});
    };
    // The texts of a column, row by row.
    const auto texts = [&](const char* AColumn, const char* ATable) {
        // The inner query sorts by Id, so the joined list follows the order of insertion and can
        // be compared with the expected text position by position.
        return Text(QStringLiteral("SELECT group_concat(%1,',') FROM (SELECT %1 FROM %2 ORDER BY Id)")
                        .arg(QLatin1String(AColumn), QLatin1String(ATable)));
    };
    // Renaming the second "Beta" changes only the rows with its id: the first still holds that
    // text, so the rows with id 0 stay "Beta". "Ashford" is held by one team, so its rows with id
    // 0 change too, and the "ASHFORD" rows follow by id despite their other spelling. The last
    // case changes only the letter case and must still write the row stored as "Ashford".
    const struct {
        int* Team;
        const char* NewName;
        const char* Legs;
        const char* Pairs;
    } cases[] = {
        {&beta2, "Gamma", "Beta,Gamma,ASHFORD,Beta,Ashford,Kent,Kent", "Beta,Gamma,Beta,ASHFORD,Ashford"},
        {&beta1, "Gamma", "Gamma,Beta,ASHFORD,Beta,Ashford,Kent,Kent", "Gamma,Beta,Beta,ASHFORD,Ashford"},
        {&ashford, "Ashford Town", "Beta,Beta,Ashford Town,Beta,Ashford Town,Kent,Kent",
         "Beta,Beta,Beta,Ashford Town,Ashford Town"},
        {&ashford, "ASHFORD", "Beta,Beta,ASHFORD,Beta,ASHFORD,Kent,Kent", "Beta,Beta,Beta,ASHFORD,ASHFORD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.NewName);
        store();
        auto team = NewTeam();
        team->SetTeamName(QString::fromLatin1(c.NewName));
        const Result<int> renamed = team->UpdateTeam(*c.Team);
        ASSERT_TRUE(renamed) << renamed.error().toStdString();
        EXPECT_EQ(texts("FCountry", "Savedlegs"), QString::fromLatin1(c.Legs));
        EXPECT_EQ(texts("TeamName", "Pairs"), QString::fromLatin1(c.Pairs));
    }
}

// A saved leg and a county entry keep the name in two columns each, renamed
// in one pass: a column changes only where it is the team's, the other
// column of the row keeps its text. With another team of the old text
// ("Old" twice) only the rows of the team's id change.
TEST_F(TeamTest, ARenameChangesOnlyTheColumnsOfARowThatAreTheTeams)
{
    // The old text is either held by this team alone or shared with a second team. The expected
    // lists give both columns of each row, in the order the rows are inserted below.
    const struct {
        bool SharedText;
        const char* Legs;
        const char* Entries;
    } cases[] = {
        {false, "New/Someone,Other/New,New/New,New/Player,Old/Player,Kent/New",
         "New/Old Firsts,Somewhere/New,Old/Old,New/New"},
        {true, "Old/Someone,Other/Old,Old/Old,New/Player,Old/Player,Kent/Old",
         "New/Old Firsts,Somewhere/Old,Old/Old,New/New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SharedText ? "another team of the old text" : "the only team of the old text");
        for (const char* table : {"Savedlegs", "CountyTeam", "Teams"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const int id = AddTeam(QStringLiteral("Old"), QStringLiteral("OLD"));
        // The other team exists in both cases, so its id is a real one. "Older" begins with "Old",
        // which must not count as holding the old text.
        const int other = AddTeam(c.SharedText ? QStringLiteral("Old") : QStringLiteral("Older"), QStringLiteral("OT"));
        // Legs without an id, of a team match (its team's name in
        // FPlayerName), of a player of this team and of the other, and of a
        // county match (the entry's id).
        const QString leg = QStringLiteral(
            "INSERT INTO Savedlegs (FCountry,FPlayerName,FTeamId,FMatchType,FGametype) VALUES (?,?,?,?,?)");
        // With the text unshared, leg 3 changes in both columns and leg 4 turns from "Elsewhere"
        // to "New" because its id is the team's. Leg 5 keeps "Old" because its id is the other
        // team's. In leg 6 the id belongs to an entry, so "Kent" stays and only the matching
        // FPlayerName changes. With the text shared, leg 4 alone changes.
        for (const auto& [country, name, team, matchtype, gametype] :
             {std::tuple{"Old", "Someone", 0, 0, 0}, std::tuple{"Other", "Old", 7, 2, 2},
              std::tuple{"Old", "Old", 0, 0, 0}, std::tuple{"Elsewhere", "Player", id, 0, 0},
              std::tuple{"Old", "Player", other, 0, 1}, std::tuple{"Kent", "Old", id, 0, 3}})
            Insert(leg, {QString::fromLatin1(country), QString::fromLatin1(name), team, matchtype, gametype});
        const QString entry = QStringLiteral("INSERT INTO CountyTeam (TeamName,DisplayName,TeamId) VALUES (?,?,?)");
        // In the first entry only TeamName changes: the id makes the row the team's, but the
        // display name "Old Firsts" is a text of its own. The third keeps both columns because it
        // carries the other team's id.
        for (const auto& [name, display, team] :
             {std::tuple{"Old", "Old Firsts", id}, std::tuple{"Somewhere", "Old", 0}, std::tuple{"Old", "Old", other},
              std::tuple{"Old", "Old", id}})
            Insert(entry, {QString::fromLatin1(name), QString::fromLatin1(display), team});

        auto team = NewTeam();
        team->SetTeamName(QStringLiteral("New"));
        const Result<int> renamed = team->UpdateTeam(id);
        ASSERT_TRUE(renamed) << renamed.error().toStdString();
        const auto rows = [&](const char* AFirst, const char* ASecond, const char* ATable) {
            // Joins the two columns of a row with a slash, so a change in the wrong column shows
            // up as such. In SQL a NULL in either column would drop the whole row from the list.
            return Text(QStringLiteral("SELECT group_concat(%1||'/'||%2,',') FROM (SELECT %1,%2 FROM %3 ORDER BY Id)")
                            .arg(QLatin1String(AFirst), QLatin1String(ASecond), QLatin1String(ATable)));
        };
        EXPECT_EQ(rows("FCountry", "FPlayerName", "Savedlegs"), QString::fromLatin1(c.Legs));
        EXPECT_EQ(rows("TeamName", "DisplayName", "CountyTeam"), QString::fromLatin1(c.Entries));
    }
}

// Teams of one text in two cases and a team named as another team once was,
// each with a pairs, triples, four-person team and county entry that
// played, and a player who did: after each rename of a run every leg holds
// the name of the team its id leads to through the entry of its kind of
// match, whatever other team held that text before.
TEST_F(TeamTest, ARenameFollowsEveryLegToItsTeamThroughItsEntry)
{
    struct Step {
        // Names the team by its name at the start of the run, not by its current one. In {"Delta",
        // "Kappa"} after {"Delta", "DELTA"} the same team is renamed a second time.
        const char* Team;
        const char* NewName;
    };
    // In each run two teams hold the same text for a while. In the last one "Hawks" becomes
    // "Eagles" beside the real "Eagles", then takes its old name back, and then the real "Eagles"
    // becomes "Hawks". Text alone can no longer separate their legs, only the ids can.
    const std::vector<Step> runs[] = {
        {{"Delta", "DELTA"}, {"Delta", "Kappa"}, {"DELTA", "Omega"}},
        {{"DELTA", "Omega"}, {"Delta", "DELTA"}, {"Delta", "Kappa"}},
        {{"Delta", "DELTA"}, {"DELTA", "Omega"}, {"Delta", "Kappa"}},
        {{"Hawks", "Eagles"}, {"Hawks", "Hawks"}, {"Eagles", "Hawks"}},
    };
    const char* names[] = {"Delta", "DELTA", "Hawks", "Eagles"};
    for (const std::vector<Step>& run : runs) {
        for (const char* table : {"Savedlegs", "Pairs", "Triples", "FourPersTeam", "CountyTeam", "Teams"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The team each fixture name stood for at the start of the run.
        std::map<std::string, int> ids;
        for (const char* name : names) {
            const QString text = QString::fromLatin1(name);
            const int team = AddTeam(text, text.left(3).toUpper());
            ids[name] = team;
            // The four entry tables number their rows separately, so one number can be the id of a
            // pair and of a four-person team at once. The match type of a leg has to decide in
            // which table its FTeamId is looked up.
            const int pair =
                Insert(u"INSERT INTO Pairs (TeamId,TeamName,DisplayName) VALUES (?,?,?)"_s, {team, text, text});
            const int triple =
                Insert(u"INSERT INTO Triples (TeamId,TeamName,DisplayName) VALUES (?,?,?)"_s, {team, text, text});
            const int four =
                Insert(u"INSERT INTO FourPersTeam (TeamId,TeamName,Display) VALUES (?,?,?)"_s, {team, text, text});
            const int county = AddCountyTeam(text, {}, team);
            const QString leg = u"INSERT INTO Savedlegs (FMatchType,FGametype,FTeamId,FPlayerId,FCountry,FPlayerName)"
                                " VALUES (?,?,?,?,?,?)"_s;
            Insert(leg, {1, 0, pair, pair, text, u"A/B"_s});
            // A leg of match type 1, like the pairs leg before it, but game type 9 makes its
            // FTeamId the id of the county entry. A rename that went by the match type alone would
            // look in Pairs.
            Insert(leg, {1, 9, county, pair, text, u"A B"_s});
            Insert(leg, {4, 0, triple, triple, text, u"A/B/C"_s});
            // In a team match the name stands in FPlayerName and FCountry is empty, the reverse of
            // the other legs.
            Insert(leg, {2, 2, four, four, QString(), text});
            Insert(leg, {0, 3, county, 1, text, u"A Player"_s});
            Insert(leg, {0, 0, team, 1, text, u"A Player"_s});
        }
        // Each leg against the team its id leads to: the legs whose name
        // column does not hold that team's name.
        const QString wrongLegs =
            u"SELECT group_concat(L.Id,',') FROM Savedlegs AS L INNER JOIN Teams AS T ON T.Id=CASE"
            " WHEN L.FMatchType=0 AND L.FGametype=0 THEN L.FTeamId"
            " WHEN L.FMatchType=0 OR L.FGametype=9 THEN (SELECT TeamId FROM CountyTeam WHERE Id=L.FTeamId)"
            " WHEN L.FMatchType=1 THEN (SELECT TeamId FROM Pairs WHERE Id=L.FTeamId)"
            " WHEN L.FMatchType=2 THEN (SELECT TeamId FROM FourPersTeam WHERE Id=L.FTeamId)"
            " ELSE (SELECT TeamId FROM Triples WHERE Id=L.FTeamId) END"
            " WHERE CASE WHEN L.FMatchType=2 THEN L.FPlayerName ELSE L.FCountry END<>T.Name COLLATE BINARY"_s;
        // The steps of a run build on one another: the register is not reset between them, so a
        // leg given to the wrong team in one step also spoils the checks of the later ones.
        for (const Step& step : run) {
            SCOPED_TRACE(std::string(step.Team) + " renamed " + step.NewName);
            const int id = ids.at(step.Team);
            auto team = NewTeam();
            team->SetTeamName(QString::fromLatin1(step.NewName));
            const Result<int> renamed = team->UpdateTeam(id);
            ASSERT_TRUE(renamed) << renamed.error().toStdString();
            // UpdateTeam leaves this write to its caller. It has to come second, because the
            // rename reads the old name from this row, and it has to happen at all, because the
            // next step starts from the stored name.
            Exec(u"UPDATE Teams SET Name=? WHERE Id=?"_s, {QString::fromLatin1(step.NewName), id});
            // group_concat over no rows gives NULL, which reads as empty text: no leg disagrees
            // with its team. If some do, the message lists their ids.
            EXPECT_EQ(Text(wrongLegs), QString());
            // Four teams with six legs each make 24. The rename may rewrite legs but must neither
            // add nor remove any.
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs"_s), 24);
        }
    }
}

// Every statement of a rename that writes saved legs finds them through an
// index, none reads every leg: in a new file and in a file that an earlier
// build made with the name indexes of every leg, once the start upgraded it.
TEST_F(TeamTest, ARenameFindsTheLegsItChangesThroughIndexes)
{
    const QString earlier = TempPath(u"earlier.qov"_s);
    {
        // Turns a new file into an older one: it drops the two current name indexes, adds the two
        // earlier ones and sets the schema version back to 2. The block closes this connection
        // before the upgrade opens the file.
        auto file = OpenNewDatabase(earlier);
        ASSERT_TRUE(file);
        for (const char* sql : {"DROP INDEX idxSavedlegsFCountryText", "DROP INDEX idxSavedlegsFPlayerNameText",
                                "CREATE INDEX idxSavedlegsFCountry ON Savedlegs (FCountry COLLATE BINARY)",
                                "CREATE INDEX idxSavedlegsFPlayerName ON Savedlegs (FPlayerName COLLATE BINARY)"})
            ASSERT_TRUE(file->Execute(QString::fromLatin1(sql))) << file->LastError().toStdString();
        ASSERT_TRUE(file->SetSchemaVersion(2));
    }
    {
        // Opening the file and creating the tables is what upgrades it. The scope ends here so
        // that the rename below runs on a separate connection that sees only what was stored.
        TQovDatabase start;
        ASSERT_TRUE(start.OpenDatabase(earlier, true));
        ASSERT_TRUE(start.CreateAllTables(true));
    }
    auto upgraded = NewConnection();
    upgraded->SetConnectionString(u"Data Source="_s + earlier + u';');
    ASSERT_TRUE(upgraded->Open());
    for (DbConnection* file : {FConnection.get(), upgraded.get()}) {
        SCOPED_TRACE(file->FileName().toStdString());
        ASSERT_TRUE(file->Execute(u"INSERT INTO Teams (Name) VALUES ('Harbour DC')"_s));
        const int id = file->ScalarValue(u"SELECT MAX(Id) FROM Teams"_s).toInt();
        // One leg for each way of finding it: by the team's id, by FPlayerName in a team match
        // whose FTeamId is an entry's, and by FCountry in a leg without an id.
        ASSERT_TRUE(file->Execute(u"INSERT INTO Savedlegs (FMatchType,FTeamId,FCountry,FPlayerName) VALUES"
                                  " (0,?1,'Harbour DC','Sam'),(2,7,'Docks','Harbour DC'),(0,0,'Harbour DC',NULL)"_s,
                                  {id}));
        std::vector<QByteArray> legWrites;
        sqlite3* db = file->handle()->db;
        // SQLite calls the function when a statement starts to run. It keeps the SQL text of those
        // that update Savedlegs, so the plans checked below belong to the statements the rename
        // really ran, not to copies written into the test.
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void* AWrites, void* AStatement, void*) {
                const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt*>(AStatement)));
                if (sql.startsWith("UPDATE Savedlegs "))
                    static_cast<std::vector<QByteArray>*>(AWrites)->push_back(sql);
                return 0;
            },
            &legWrites);
        TTeam team;
        team.SetConnection(*file);
        team.SetTeamName(u"Harbour Darts"_s);
        const Result<int> renamed = team.UpdateTeam(id);
        // The callback holds a pointer to the local list, so it is removed before that list goes
        // out of scope. Doing it straight after the rename also keeps the test's own queries out
        // of the trace.
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        ASSERT_TRUE(renamed) << renamed.error().toStdString();
        // Looks for the old name in both columns at once. The NULL in the third leg does not hide
        // a leftover in its FCountry, since IN is true as soon as one value matches.
        EXPECT_EQ(
            file->ScalarValue(u"SELECT COUNT(*) FROM Savedlegs WHERE 'Harbour DC' IN (FCountry,FPlayerName)"_s).toInt(),
            0);
        // Two statements write saved legs. The exact number also keeps the loop below from passing
        // on an empty list when nothing was traced.
        ASSERT_EQ(legWrites.size(), 2u);
        for (const QByteArray& sql : legWrites) {
            sqlite3_stmt* plan = nullptr;
            const QByteArray explain = "EXPLAIN QUERY PLAN " + sql;
            // The statement is prepared on the connection that ran the rename, so the same
            // collations and functions are known. The placeholders can stay unbound because only
            // the plan is asked for.
            ASSERT_EQ(sqlite3_prepare_v2(db, explain.constData(), -1, &plan, nullptr), SQLITE_OK);
            QStringList steps;
            while (sqlite3_step(plan) == SQLITE_ROW)
                steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            sqlite3_finalize(plan);
            // A plan passes when no step scans Savedlegs and at least one step names it, such as
            // "SEARCH Savedlegs USING INDEX". The second condition stops an empty or unrelated
            // plan from counting as good.
            EXPECT_FALSE(steps.filter(u"SCAN Savedlegs"_s).size() > 0 || steps.filter(u"Savedlegs"_s).isEmpty())
                << sql.constData() << "\n"
                << steps.join(u'\n').toStdString();
        }
    }
}

TEST_F(TeamTest, ARenameNeedsAStoredTeamAndANewName)
{
    const int id = AddTeam(QStringLiteral("Old"), QStringLiteral("OLD"));
    Insert(QStringLiteral("INSERT INTO Pairs (TeamName) VALUES ('Old')"));
    auto team = NewTeam();
    // Fails because the object has no name yet. The calls after it have the name but lack a stored
    // team, for id 0 and for an unknown id, and the last one lacks a connection.
    EXPECT_FALSE(team->UpdateTeam(id));
    team->SetTeamName(QStringLiteral("New"));
    EXPECT_FALSE(team->UpdateTeam(0));
    EXPECT_FALSE(team->UpdateTeam(9999));
    TTeam unconnected;
    unconnected.SetTeamName(QStringLiteral("New"));
    EXPECT_FALSE(unconnected.UpdateTeam(id));
    // The row has no team id and would match the old name, so a refused rename that still wrote
    // something would show here.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs WHERE TeamName='Old'")), 1);
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(TeamTest, ATeamInUseIsNotDeleted)
{
    struct User {
        const char* sql;
    };
    // One statement for each table that can refer to a team. Every round fills just one of them,
    // so each reference must block the deletion by itself.
    const User users[] = {{"INSERT INTO Players (Name,Team) VALUES ('P',?)"},
                          {"INSERT INTO Pairs (TeamId) VALUES (?)"},
                          {"INSERT INTO Triples (TeamId) VALUES (?)"},
                          {"INSERT INTO FourPersTeam (TeamId) VALUES (?)"},
                          {"INSERT INTO CountyTeam (TeamId) VALUES (?)"}};
    for (const User& user : users) {
        Script().ClearShown();
        // Every round adds another team named "Busy", and the earlier ones stay in place. The
        // checks therefore go by id, not by name.
        const int id = AddTeam(QStringLiteral("Busy"), QStringLiteral("BSY"));
        Insert(QString::fromLatin1(user.sql), {id});
        auto team = NewTeam();
        EXPECT_EQ(team->DeleteTeam(id).error(), QStringLiteral("Delete aborted, team in use !")) << user.sql;
        EXPECT_TRUE(Script().Shown().empty());
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Id=?"), {id}), 1) << user.sql;
    }
}

TEST_F(TeamTest, AFreeTeamIsDeleted)
{
    const int id = AddTeam(QStringLiteral("Free"), QStringLiteral("FRE"));
    // The last argument is the player's team. While he belongs to it, the first deletion fails.
    const int moved = AddPlayer(QStringLiteral("A"), QStringLiteral("Player"), 0, id);
    auto team = NewTeam();
    EXPECT_FALSE(team->DeleteTeam(id));
    // Moving the player to another team removes the only reference, and the same call then
    // succeeds.
    Db().Execute(QStringLiteral("UPDATE Players SET Team=1 WHERE Id=?"), {moved});
    EXPECT_TRUE(team->DeleteTeam(id));
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Id=?"), {id}), 0);
}

TEST_F(TeamTest, ARenameWhileAnotherConnectionWritesChangesNoPlace)
{
    const int id = AddTeam(QStringLiteral("Old"), QStringLiteral("OLD"));
    Insert(QStringLiteral("INSERT INTO Pairs (TeamName) VALUES ('Old')"));
    // Taken after the rows are stored, since those inserts need the write lock themselves. The
    // result stays in a variable so that the other connection is still writing while the rename
    // runs.
    const auto writer = HoldWriteLock();
    auto team = NewTeam();
    team->SetTeamName(QStringLiteral("New"));
    const Result<int> renamed = team->UpdateTeam(id);
    EXPECT_FALSE(renamed);
    // Only the beginning of the message is compared, so further text may follow it. The count
    // below confirms its claim that nothing was written; SQLite still allows that read beside the
    // pending writer.
    EXPECT_TRUE(renamed.error().startsWith(QStringLiteral("The database is busy, nothing was written.")));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs WHERE TeamName='Old'")), 1);
}

// Needs no fixture because the function is static and works on its argument alone. Only 0 and 1
// have a meaning of their own; the other values tried, including -1, stand for all teams.
TEST(TeamListType, FromTheTypeIndex)
{
    EXPECT_EQ(TTeam::Teamlisttype(0), TTeamlisttype::tltTeams);
    EXPECT_EQ(TTeam::Teamlisttype(1), TTeamlisttype::tltAllCounties);
    EXPECT_EQ(TTeam::Teamlisttype(2), TTeamlisttype::tltAll);
    EXPECT_EQ(TTeam::Teamlisttype(-1), TTeamlisttype::tltAll);
}

}  // namespace
