/*
 * Covers the pair records: storing, loading and finding pairs in a database, and the name formats,
 * fingerprint and rules that need no database. Database tests run on PairsTest, which creates
 * records bound to the register's connection; the purely in-memory ones run on PairNames, which
 * holds one prepared pair. Results follow one pattern: an error means the read or write failed,
 * while a pair that does not exist is a success with id 0.
 */
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QCryptographicHash>

using namespace qov;

namespace {

// NewPair gives a record that is empty but connected. AddPair writes the row directly, so lookups
// are tested without relying on SavePair.
class PairsTest : public RegisterTest {
protected:
    std::unique_ptr<TQovPairs> NewPair()
    {
        auto pair = std::make_unique<TQovPairs>();
        pair->SetConnection(*FConnection);
        return pair;
    }

    int AddPair(int APlayer1, int APlayer2, bool ADeleted = false)
    {
        return Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Deleted) VALUES (?,?,?)"),
                      {APlayer1, APlayer2, ADeleted});
    }
};

TEST_F(PairsTest, APairIsStoredAndLoadedWithItsPlayersAndTeam)
{
    const int team = AddTeam(QStringLiteral("Devon"), QStringLiteral("DEV"));
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, team);
    const int bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("O'Hara"), 1, team);
    // Two earlier pairs of different player types, with entry numbers 6 and 9. The new pair is of
    // type 1 and gets 7, one above the highest of its own type; counting over both types would
    // give 10.
    Insert(QStringLiteral("INSERT INTO Pairs (Playertype,Entry) VALUES (1,6)"));
    Insert(QStringLiteral("INSERT INTO Pairs (Playertype,Entry) VALUES (0,9)"));

    auto pair = NewPair();
    pair->SetPlayer(0, ann);
    pair->SetPlayer(1, bea);
    pair->SetPlayerType(1);
    pair->Team().SetId(team);
    pair->Team().SetTeamName(QStringLiteral("Devon"));
    pair->Team().SetDisplay(QStringLiteral("Devon Ladies A"));
    pair->SetPaid(true);
    ASSERT_TRUE(pair->CanSave());
    const Result<int> saved = pair->SavePair();
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_GT(pair->Id(), 0);
    EXPECT_EQ(saved.value(), pair->Id());
    EXPECT_EQ(pair->Entry(), 7);

    auto loaded = NewPair();
    EXPECT_TRUE(loaded->FillPair(pair->Id(), 0));
    EXPECT_EQ(loaded->Id(), pair->Id());
    EXPECT_EQ(loaded->Player(0)->PName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(loaded->Player(1)->LastName(), QStringLiteral("O'Hara"));
    EXPECT_EQ(loaded->PlayerType(), 1);
    EXPECT_EQ(loaded->Team().Id(), team);
    EXPECT_EQ(loaded->Team().TeamName(), QStringLiteral("Devon"));
    EXPECT_EQ(loaded->Team().Display(), QStringLiteral("Devon Ladies A"));
    EXPECT_TRUE(loaded->Paid());
    EXPECT_EQ(loaded->Entry(), 7);
    // The fingerprint survives a round trip, so a stored and a loaded pair can be compared by it.
    EXPECT_EQ(loaded->Hash(), pair->Hash());
    EXPECT_EQ(Text(QStringLiteral("SELECT TeamName FROM Pairs WHERE Id=?"), {pair->Id()}), QStringLiteral("Devon"));

    loaded->Team().SetDisplay(QStringLiteral("Devon Ladies B"));
    // The record now has an id, so saving changes that row and returns the same id. The count of 3
    // is the two earlier rows plus this one pair.
    ASSERT_EQ(loaded->SavePair().valueOr(0), pair->Id());
    EXPECT_EQ(loaded->Id(), pair->Id());
    EXPECT_EQ(Text(QStringLiteral("SELECT DisplayName FROM Pairs WHERE Id=?"), {pair->Id()}),
              QStringLiteral("Devon Ladies B"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs")), 3);
}

// The second argument of FillPair is subtracted from the stored player ids. A player with id 1 is
// stored as 100001, and 100001 less 100000 finds player 1 again. Passing 0 takes the ids as
// stored.
TEST_F(PairsTest, PlayerIdsStoredShiftedAreLoadedBack)
{
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"));
    const int bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Day"));
    const int shifted = AddPair(ann + 100000, bea + 100000);
    auto pair = NewPair();
    EXPECT_TRUE(pair->FillPair(shifted, 100000));
    EXPECT_EQ(pair->Player(0)->PlayerId(), ann);
    EXPECT_EQ(pair->Player(1)->FirstName(), QStringLiteral("Bea"));
}

TEST_F(PairsTest, AMissingPairLeavesTheRecordCleared)
{
    auto pair = NewPair();
    pair->SetId(3);
    pair->SetEntry(4);
    pair->Team().SetDisplay(QStringLiteral("old"));
    // Succeeds although there is no pair 999. The caller has to look at Id(), which is 0 then, to
    // know that nothing was found. Clearing sets Avetype to 1 rather than 0.
    EXPECT_TRUE(pair->FillPair(999, 0));
    EXPECT_EQ(pair->Id(), 0);
    EXPECT_EQ(pair->Entry(), 0);
    EXPECT_TRUE(pair->Team().Display().isEmpty());
    EXPECT_EQ(pair->Avetype(), 1);
}

// A player who is not registered is an empty place; a pair, team or player
// that cannot be read is a failure, never an empty place.
TEST_F(PairsTest, APairThatCannotBeReadIsAFailure)
{
    const int team = AddTeam(QStringLiteral("Devon"), QStringLiteral("DEV"));
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, team);
    // The second id belongs to nobody, so the pair loads with place 1 empty and player id 0.
    const int partial = AddPair(ann, ann + 500);
    auto pair = NewPair();
    ASSERT_TRUE(pair->FillPair(partial, 0));
    EXPECT_EQ(pair->Id(), partial);
    EXPECT_EQ(pair->Player(0)->PName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(pair->Player(1)->PlayerId(), 0);

    struct Case {
        const char* table;
        const char* read;
    };
    // Hides one table at a time. The error must name the hidden table, and once it is back the
    // same record has to load again, so a failed read leaves no lasting trouble behind.
    for (const Case& c : {Case{"Pairs", "the pair"}, Case{"Players", "a player"}, Case{"Teams", "the team"}}) {
        const QString table = QString::fromLatin1(c.table);
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table));
        const Result<void> filled = pair->FillPair(partial, 0);
        EXPECT_TRUE(filled.error().contains(table)) << c.read << ": " << filled.error().toStdString();
        Exec(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(table));
        Result<int> found = pair->LoadPairByPlayers(ann, ann + 500, true, false);
        EXPECT_EQ(found.valueOr(-1), partial) << c.read;
    }

    // A closed connection leaves the record as it was.
    FConnection->Close();
    // Unlike a missing pair, which clears the record, this failure is noticed before anything is
    // cleared, so the id of the earlier load remains.
    EXPECT_EQ(pair->FillPair(999, 0).error(), QStringLiteral("Connection not connected !"));
    EXPECT_EQ(pair->Id(), partial);
    EXPECT_FALSE(pair->LoadPairByPlayers(ann, ann + 500, true, false));
}

TEST_F(PairsTest, APairIsFoundByItsPlayersInTheirOrderOrInEither)
{
    const int stored = AddPair(3, 7);
    const int deleted = AddPair(11, 12, true);
    struct Case {
        int first;
        int second;
        bool ignore;
        int found;
    };
    // The last argument of the lookup allows the reversed order: 7/3 finds the stored 3/7 only
    // with it. Both players must match, so 3/8 finds nothing. A pair marked as deleted is found as
    // well.
    for (const Case& c : {Case{3, 7, false, stored}, Case{7, 3, false, 0}, Case{7, 3, true, stored},
                          Case{3, 8, true, 0}, Case{12, 11, true, deleted}}) {
        auto pair = NewPair();
        // 0 means no such pair; -1 can only come from a failed lookup, so the two are not
        // confused.
        EXPECT_EQ(pair->LoadPairByPlayers(c.first, c.second, false, c.ignore).valueOr(-1), c.found)
            << c.first << "/" << c.second << " ignore " << c.ignore;
        // The id is set even though loading was not asked for, and is 0 when nothing was found.
        EXPECT_EQ(pair->Id(), c.found);
    }
}

TEST_F(PairsTest, FindingWithLoadingFillsThePair)
{
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"));
    const int bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Day"));
    const int stored = AddPair(ann, bea);
    auto pair = NewPair();
    // Asked for as Bea and Ann, but the loaded pair keeps its stored order, so Ann is still at
    // place 0.
    EXPECT_EQ(pair->LoadPairByPlayers(bea, ann, true, true).valueOr(-1), stored);
    EXPECT_EQ(pair->Player(0)->PName(), QStringLiteral("Ann Lee"));
}

// Needs no database: the pair has no connection, and its names and teams are set by hand before
// the test body runs.
class PairNames : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FPair.Player(0)->SetFirstName(QStringLiteral("John"));
        FPair.Player(0)->SetLastName(QStringLiteral("Smith"));
        FPair.Player(0)->Team().SetTeamName(QStringLiteral("Devon"));
        FPair.Player(1)->SetFirstName(QStringLiteral("Mary"));
        FPair.Player(1)->SetLastName(QStringLiteral("Jones"));
        FPair.Player(1)->Team().SetTeamName(QStringLiteral("Kent"));
    }
    TQovPairs FPair;
};

// Format 0 shortens first names to one letter, 1 to two letters, 2 gives full names and 3 last
// names only. The values 4 and 7 give full names too.
TEST_F(PairNames, FormatsOfBothNames)
{
    const std::pair<int, const char16_t*> formats[] = {
        {0, u"J.Smith/M.Jones"},       {1, u"Jo.Smith/Ma.Jones"},     {2, u"John Smith/Mary Jones"},
        {3, u"Smith/Jones"},           {4, u"John Smith/Mary Jones"}, {7, u"John Smith/Mary Jones"},
    };
    for (const auto& [format, text] : formats)
        EXPECT_EQ(FPair.GetPairNamesFormated(static_cast<TPairformat>(format)), QString::fromUtf16(text))
            << "format " << format;
    EXPECT_EQ(FPair.GetPairnameForCard(false), QStringLiteral("John Smith\r\nMary Jones"));
    EXPECT_EQ(FPair.GetPairnameForCard(true), QStringLiteral("John Smith, Devon\r\nMary Jones, Kent"));

    // One missing first name empties the whole text, even in format 3, which shows last names
    // only.
    FPair.Player(1)->SetFirstName(QString());
    for (int format = 0; format <= 7; ++format)
        EXPECT_TRUE(FPair.GetPairNamesFormated(static_cast<TPairformat>(format)).isEmpty()) << "format " << format;
}

// The MD5 is taken over the player ids, team id, display name and player type, joined without
// separators and written as upper-case hex. Here 12, 345, 6, the name and 1 give "123456Devon
// Ladies A1". Changing the order or the set of fields changes the fingerprint of pairs already
// known by it.
TEST_F(PairNames, TheFingerprintCoversThePairsFields)
{
    FPair.SetPlayer(0, 12);
    FPair.SetPlayer(1, 345);
    FPair.Team().SetId(6);
    FPair.Team().SetDisplay(QStringLiteral("Devon Ladies A"));
    FPair.SetPlayerType(1);
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash("123456Devon Ladies A1", QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_EQ(FPair.Hash(), expected);

    // Swapping the players starts the text with 345126 instead, so the same two people in the
    // other order count as different.
    FPair.SetPlayer(0, 345);
    FPair.SetPlayer(1, 12);
    EXPECT_NE(FPair.Hash(), expected);
}

TEST_F(PairNames, MembersAndPartners)
{
    EXPECT_EQ(FPair.Player(2), nullptr);
    EXPECT_EQ(FPair.Player(-1), nullptr);
    EXPECT_EQ(TQovPairs::OpositeIndex(0), 1);
    EXPECT_EQ(TQovPairs::OpositeIndex(1), 0);
    // An index outside the pair gives 0 instead of failing, while Player returns a null pointer
    // for one.
    EXPECT_EQ(TQovPairs::OpositeIndex(5), 0);
    FPair.SetPlayer(0, 4);
    FPair.SetPlayer(1, 9);
    // The second argument is the place to leave out. Player 9 sits at place 1, so it is found when
    // place 0 is skipped; player 4 sits at place 0 and is found only when place 1 is skipped.
    EXPECT_TRUE(FPair.Exist(9, 0));
    EXPECT_FALSE(FPair.Exist(4, 0));
    EXPECT_TRUE(FPair.Exist(4, 1));

    // The conditions are met one after another: both players alone are not enough, nor is a team
    // id added to them; the display name completes it. Taking one player away again makes the pair
    // unsavable.
    EXPECT_FALSE(FPair.CanSave());
    FPair.Team().SetId(2);
    EXPECT_FALSE(FPair.CanSave());
    FPair.Team().SetDisplay(QStringLiteral("Pair"));
    EXPECT_TRUE(FPair.CanSave());
    FPair.SetPlayer(1, 0);
    EXPECT_FALSE(FPair.CanSave());
}

TEST_F(PairsTest, WithoutAConnectionNothingIsWritten)
{
    TQovPairs pair;
    EXPECT_EQ(pair.SavePair().error(), QStringLiteral("Connection not assigned !"));
    // Saving and the lookup hand their failure back; neither shows a box.
    EXPECT_EQ(pair.LoadPairByPlayers(1, 2, false, true).error(), QStringLiteral("Connection not assigned !"));
    EXPECT_EQ(pair.FillPair(1, 0).error(), QStringLiteral("Connection not assigned !"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs")), 0);
}

// Tries both ways of saving: the fresh pair would be inserted and the known one would update its
// row.
TEST_F(PairsTest, WhileAnotherWriterHoldsTheFileNothingIsWritten)
{
    const int stored = Insert(QStringLiteral("INSERT INTO Pairs (Playertype,Entry,DisplayName) VALUES (1,6,'Stored')"));
    const auto writer = HoldWriteLock();

    auto fresh = NewPair();
    fresh->SetPlayer(0, 3);
    fresh->SetPlayer(1, 4);
    fresh->SetPlayerType(1);
    auto known = NewPair();
    known->SetId(stored);
    known->SetEntry(6);
    known->Team().SetDisplay(QStringLiteral("Renamed"));
    for (TQovPairs* pair : {fresh.get(), known.get()}) {
        const Result<int> saved = pair->SavePair();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.error().startsWith(QStringLiteral("The database is busy, nothing was written.")))
            << saved.error().toStdString();
    }
    // The new pair is as it was: no id, no entry number handed out.
    EXPECT_EQ(fresh->Id(), 0);
    EXPECT_EQ(fresh->Entry(), 0);

    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT DisplayName FROM Pairs WHERE Id=?"), {stored}), QStringLiteral("Stored"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

}  // namespace
