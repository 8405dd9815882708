/*
 * Checks the list in which a tournament's seeds are collected and the way it reaches the database.
 * Rows count from 1, the row number is the seed number, and entry id 0 marks an empty row. The
 * plain tests work on the list and the random picks in memory. The database tests first store a
 * tournament and its entries, then let SaveTournamentSeeds write the filled rows both to Seeding
 * and to their places in Draw. The last test covers the text that names an entry in a row.
 */
#include "domain/util/RandomEngine.h"
#include "engine/knockout/SeedRows.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/SeedEntries.h"
#include "tests/engine/knockout/KnockoutFixture.h"

#include <map>
#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(SeedRows, AnEntryGoesToTheFirstEmptyRowOnceAndAFullListRefusesMore)
{
    // The calls build on one another, so their order matters: row 2 is filled first, which makes
    // the next free row 1 and then 3.
    TSeedRows rows;
    rows.Reset(3);
    EXPECT_EQ(rows.FirstEmptyRow(), 1);
    EXPECT_EQ(rows.Put(2, 20, u"B"_s), TSeedRows::TPut::Placed);
    EXPECT_EQ(rows.PutFirstEmpty(10, u"A"_s), TSeedRows::TPut::Placed);
    EXPECT_EQ(rows.FirstEmptyRow(), 3);
    // An entry seeded already is refused, in an empty row and over another.
    EXPECT_EQ(rows.PutFirstEmpty(20, u"B"_s), TSeedRows::TPut::Duplicate);
    // The refusal comes before anything is overwritten: entry 20 stands in row 2, so row 1 keeps
    // entry 10.
    EXPECT_EQ(rows.Put(1, 20, u"B"_s), TSeedRows::TPut::Duplicate);
    EXPECT_EQ(rows.Row(1).EntryId, 10);
    // A drop replaces the entry of its row.
    EXPECT_EQ(rows.Put(1, 11, u"C"_s), TSeedRows::TPut::Placed);
    // Put does not lengthen the list: with three rows, row 4 gives NoRow.
    EXPECT_EQ(rows.Put(4, 12, u"D"_s), TSeedRows::TPut::NoRow);
    EXPECT_EQ(rows.PutFirstEmpty(30, u"E"_s), TSeedRows::TPut::Placed);
    EXPECT_EQ(rows.PutFirstEmpty(31, u"F"_s), TSeedRows::TPut::NoRow);
    // 0 is free to mean "no empty row" because rows count from 1.
    EXPECT_EQ(rows.FirstEmptyRow(), 0);
    EXPECT_EQ(rows.Filled(), 3);

    // Emptying a row does not close the gap. With row 2 gone the list holds seeds 1 and 3, so
    // entry 30 keeps its seed number instead of moving up to 2.
    rows.Empty(2);
    const TQovSeedinglist list = rows.SeedingList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Seed, 1);
    EXPECT_EQ(list[0].PlayerId, 11);
    EXPECT_EQ(list[1].Seed, 3);
    EXPECT_EQ(list[1].PlayerId, 30);
}

TEST(SeedRows, SavedSeedsGoToTheRowOfTheirNumberAndAddRowsBeyondTheList)
{
    // Reset gives two rows, yet seed 4 must not be lost when stored seeds are read back: the list
    // grows to four rows and row 3 stays empty. Number 0 belongs to no row and is dropped without
    // a trace.
    TSeedRows rows;
    rows.Reset(2);
    rows.PutSaved(2, 22, u"B"_s);
    rows.PutSaved(4, 44, u"D"_s);
    rows.PutSaved(0, 99, u"X"_s);
    EXPECT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.Row(1).EntryId, 0);
    EXPECT_EQ(rows.Row(2).Text, u"B"_s);
    EXPECT_EQ(rows.Row(4).EntryId, 44);
    EXPECT_FALSE(rows.Contains(99));
}

TEST(SeedRows, RandomSeedingDrawsEachCandidateOnceAndOnlyWithEnoughOfThem)
{
    // The first number is the candidates there are, the second the rows to fill. Exactly as many
    // candidates as rows is enough.
    EXPECT_EQ(RandomSeedRefusal(3, 4), u"Not enought players (3/4)!"_s);
    EXPECT_TRUE(RandomSeedRefusal(4, 4).isEmpty());

    // The fixed start value makes each run draw the same numbers. The checks below still hold only
    // what must be true of any draw: the count, no repeats and the range.
    TRandomEngine engine(7);
    struct Case {
        int lines;
        int rows;
        std::size_t picks;
    };
    // The cases cover as many lines as rows (4 of 4), far more (8 of 40) and just one more (11 of
    // 12). A list of a single row draws nothing, even with five candidates.
    for (const Case& c : {Case{4, 4, 4}, Case{40, 8, 8}, Case{12, 11, 11}, Case{5, 1, 0}, Case{1, 1, 0}}) {
        const std::vector<int> picks = RandomSeedPicks(c.lines, c.rows, engine);
        EXPECT_EQ(picks.size(), c.picks) << c.lines << '/' << c.rows;
        // A set drops repeats, so equal sizes prove that no candidate was drawn twice.
        const std::set<int> distinct(picks.begin(), picks.end());
        EXPECT_EQ(distinct.size(), picks.size());
        // Picks are indexes from 0 into the candidate lines, unlike the rows, which count from 1.
        for (const int pick : picks) {
            EXPECT_GE(pick, 0);
            EXPECT_LT(pick, c.lines);
        }
    }
}

class SeedSaveTest : public KnockoutDatabaseTest {
protected:
    // A tournament of 32 places with eight seeds.
    TQovTournaments Tour()
    {
        // Draw type 2 stands for 32 places, as 0 is 8 and each step doubles the size. The tests
        // that compare Id with Tournament rely on this being the first tournament saved.
        TQovTournaments tour;
        tour.Tournamentname = u"Open"_s;
        tour.Drawtype = 2;
        tour.Seeds = 8;
        EXPECT_TRUE(tour.Save(Db(), 0));
        return tour;
    }

    QStringList SeedingRows()
    {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT Seed,PlayerId FROM Seeding WHERE Seedtype=0 ORDER BY Seed"_s));
        for (query->First(); !query->Eof(); query->Next())
            rows << u"%1:%2"_s.arg(query->AsInteger(u"Seed"_s)).arg(query->AsInteger(u"PlayerId"_s));
        return rows;
    }
};

TEST_F(SeedSaveTest, EightSeedsOfA32DrawLandOnTheirLinesAndASeedBesideAByeIsCarriedOn)
{
    // A first-round line is its box number plus 1. The bye must be in Draw before the save, since
    // the save looks at the opponent's place to decide whether a seed moves on.
    const TQovTournaments tour = Tour();
    ASSERT_EQ(tour.Id, Tournament);
    const QVector<int> players = AddPlayers(8);
    // Line 16 (box 15) holds a bye on its lower side: seed 2's opponent.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (1,15,0,999999)"_s);
    TSeedRows rows;
    rows.Reset(tour.Seeds);
    for (const int player : players)
        ASSERT_EQ(rows.PutFirstEmpty(player, SeedEntryText(Db(), 0, 0, player).valueOr(QString())),
                  TSeedRows::TPut::Placed);
    EXPECT_EQ(rows.Row(1).Text, u"First1 Last1 - Kent"_s);

    ASSERT_TRUE(SaveTournamentSeeds(Db(), tour, rows));
    QStringList seeding;
    for (int seed = 1; seed <= 8; ++seed)
        seeding << u"%1:%2"_s.arg(seed).arg(players[seed - 1]);
    EXPECT_EQ(SeedingRows(), seeding);
    // Seeds 1 to 8 of 32 places stand on the upper sides of lines 1, 16, 9,
    // 8, 5, 12, 13 and 4 (boxes 0, 15, 8, 7, 4, 11, 12, 3); seed 2 faces the
    // bye and also stands on the lower side of box 23 in the second round.
    const int boxOfSeed[] = {0, 15, 8, 7, 4, 11, 12, 3};
    // The key is twice the box, plus 1 for the lower side, so the map sorts by box with the upper
    // side first. Box 15 gives 30 for seed 2 and 31 for the bye, the order in which the rows are
    // compared below.
    std::map<int, QString> byBox;
    for (int seed = 1; seed <= 8; ++seed)
        byBox[2 * boxOfSeed[seed - 1]] = u"%1:U:%2:0"_s.arg(boxOfSeed[seed - 1]).arg(players[seed - 1]);
    byBox[2 * 15 + 1] = u"15:L:999999:0"_s;
    // The 16 first-round boxes are 0 to 15, so box 15 leads to 16 + 15 / 2 = 23, and an odd box
    // feeds the lower side.
    byBox[2 * 23 + 1] = u"23:L:%1:0"_s.arg(players[1]);
    QStringList expected;
    for (const auto& [box, row] : byBox)
        expected << row;
    EXPECT_EQ(DrawRows(), expected);
    // The carried entry keeps its seed number in the second round too.
    EXPECT_EQ(Number(u"SELECT Seed FROM Draw WHERE Matchnum=23"_s), 2);
}

TEST_F(SeedSaveTest, ASaveIsRefusedWithoutEverySeedOrWithOtherEntriesInTheDraw)
{
    // Eight seeds are expected. Seven filled rows fail on the count, before the draw has any other
    // entry in it.
    const TQovTournaments tour = Tour();
    const QVector<int> players = AddPlayers(9);
    TSeedRows rows;
    rows.Reset(tour.Seeds);
    for (int i = 0; i < 7; ++i)
        rows.PutFirstEmpty(players[i], QString());
    Result<void> saved = SaveTournamentSeeds(Db(), tour, rows);
    EXPECT_EQ(saved.error(), u"Save aborted, number of seeds less than expected!"_s);

    rows.PutFirstEmpty(players[7], QString());
    // The ninth player stands in box 5, where none of the eight seeds belongs. The save is refused
    // all the same: any entry that is neither a bye nor a seed blocks it, not just one in a seed's
    // way.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (1,5,0,%1)"_s.arg(players[8]));
    saved = SaveTournamentSeeds(Db(), tour, rows);
    EXPECT_EQ(saved.error(), u"Save aborted, draw is not empty!"_s);
    EXPECT_TRUE(SeedingRows().isEmpty());

    // A list without Reset has no rows at all and gets its own message, not the one for too few
    // seeds.
    TSeedRows none;
    EXPECT_EQ(SaveTournamentSeeds(Db(), tour, none).error(), u"Nothing to save, grid is empty!"_s);
}

// One seed is written like many.
TEST_F(SeedSaveTest, ASingleSeedIsStoredAndADeletedSeedLeavesItsRowEmpty)
{
    // The number of seeds is lowered only in the object, after it was stored with 8. One filled
    // row is then enough, as the save counts against the object it is given.
    TQovTournaments tour = Tour();
    tour.Seeds = 1;
    const QVector<int> players = AddPlayers(2);
    TSeedRows rows;
    rows.Reset(1);
    rows.PutFirstEmpty(players[0], QString());
    ASSERT_TRUE(SaveTournamentSeeds(Db(), tour, rows));
    EXPECT_EQ(SeedingRows(), QStringList{u"1:%1"_s.arg(players[0])});

    ASSERT_TRUE(DeleteSeedOfRow(Db(), Tournament, rows, 1));
    EXPECT_EQ(rows.Row(1).EntryId, 0);
    EXPECT_TRUE(SeedingRows().isEmpty());
    // An entry that is no stored seed keeps its row.
    rows.Put(1, players[1], QString());
    // Deleting succeeds although nothing was stored for this entry, and the row stays filled. Row
    // 5, beyond the one-row list, is likewise no error.
    ASSERT_TRUE(DeleteSeedOfRow(Db(), Tournament, rows, 1));
    EXPECT_EQ(rows.Row(1).EntryId, players[1]);
    EXPECT_TRUE(DeleteSeedOfRow(Db(), Tournament, rows, 5));
}

TEST_F(SeedSaveTest, SeedRowsNameEachKindOfEntry)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int john = AddPlayer(u"John"_s, u"Smith"_s, 0, kent);
    const int peter = AddPlayer(u"Peter"_s, u"Brown"_s, 0, kent);
    const int mary = AddPlayer(u"Mary"_s, u"Green"_s, 1, kent);
    const int pair = Insert(u"INSERT INTO Pairs (Player1,Player2,TeamName,DisplayName) VALUES (?,?,'Kent','Kent A')"_s,
                            {john, peter});
    // The empty DisplayName makes the text fall back on TeamName, so the triple is shown as
    // "Kent".
    const int triple = Insert(u"INSERT INTO Triples (Player1,Player2,Player3,TeamName,DisplayName)"
                              " VALUES (?,?,?,'Kent','')"_s,
                              {john, peter, mary});
    // Only two of the players are set, and the text must name just these two, without separators
    // for the rest.
    const int four = Insert(u"INSERT INTO FourPersTeam (Player1,Player2,TeamName,Display) VALUES (?,?,'Kent','Kent 4')"_s,
                            {john, mary});
    struct Case {
        int type;
        int playertype;
        int id;
        QString text;
    };
    const Case cases[] = {
        {0, 0, john, u"John Smith - Kent"_s},
        {1, 0, pair, u"John Smith/Peter Brown - Kent A"_s},
        // Mixed pairs as the player type make any entry a pair.
        {0, 5, pair, u"John Smith/Peter Brown - Kent A"_s},
        {5, 0, triple, u"Kent - J.Smith/P.Brown/M.Green"_s},
        {4, 0, four, u"Kent 4 - J.Smith/M.Green"_s},
        {6, 0, kent, u"Kent"_s},
        {0, 0, 9999, QString()},
    };
    // Pairs show full names before the team, triples and fours initials after it. An unknown id is
    // no error: the result is ok and its text empty.
    for (const Case& c : cases) {
        const Result<QString> text = SeedEntryText(Db(), c.type, c.playertype, c.id);
        ASSERT_TRUE(text.ok()) << text.error().toStdString();
        EXPECT_EQ(text.value(), c.text) << c.type;
    }
}
