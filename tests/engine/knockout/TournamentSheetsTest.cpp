/*
 * Follows knockout tournaments through creation, seeding, filling, results and loading, and
 * compares the sheets in memory with the rows in the database. Most tests create a tournament from
 * Settings through a DrawSheet prepared by StoreSheetPlacements, put entries and results in
 * through the sheet or straight into the rows, and then query the rows or load them into new
 * sheets. SheetText and FirstDifference turn whole sheets into text that can be compared. Two
 * tests make an insert fail with a trigger, to show that a broken step leaves nothing behind. The
 * last two work on sheets and boxes without storing a tournament.
 */
#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/RandomEngine.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/RandomDrawFill.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbTransaction.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovDraw.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QStringList>

using namespace qov;

namespace {

// What a box shows, as one text, so that two sheets compare box by box.
QString BoxText(const TDrawLabel& ABox)
{
    // Each arg call fills the lowest numbered markers still open, so the order of the calls is the
    // order of the fields: the call with three texts takes %2 to %4, the last one %9 and %10. A
    // box may read "5|Ann|6|Bob|2:0|1:0|1@19:10|3/0/1/0", where the last part is legs, sets, group
    // and match id.
    return QStringLiteral("%1|%2|%3|%4|%5:%6|%7:%8|%9|%10")
        .arg(ABox.PlayerId1())
        .arg(ABox.Player1(), QString::number(ABox.PlayerId2()), ABox.Player2())
        .arg(ABox.Legs1())
        .arg(ABox.Legs2())
        .arg(ABox.Seed1())
        .arg(ABox.Seed2())
        .arg(ABox.Board() + u'@' + ABox.Time(),
             QStringLiteral("%1/%2/%3/%4").arg(ABox.BestOfLegs()).arg(ABox.BestOfSets()).arg(ABox.Group()).arg(ABox.MatchId()));
}

// Each text starts with the number of its box, so a difference found later names the box it
// belongs to.
QStringList SheetText(const DrawSheet& ASheet)
{
    QStringList boxes;
    // The bound is inclusive, as GetMaxMatches is used here as the number of the last box and not
    // as a count.
    for (int index = 0; index <= ASheet.GetMaxMatches(); ++index)
        boxes << QString::number(index) + u'=' + BoxText(*ASheet.GetDrawlabel(index));
    return boxes;
}

// The first box that two sheets show differently, empty when none.
QString FirstDifference(const QStringList& AOne, const QStringList& AOther)
{
    // The sizes are compared first, because the loop below uses the index of one list on the
    // other.
    if (AOne.size() != AOther.size())
        return QStringLiteral("%1 boxes against %2").arg(AOne.size()).arg(AOther.size());
    for (qsizetype i = 0; i < AOne.size(); ++i) {
        if (AOne[i] != AOther[i])
            return AOne[i] + QStringLiteral(" against ") + AOther[i];
    }
    // The empty text is what the round-trip test expects. On a failure it prints this one pair of
    // boxes instead of two whole sheets.
    return {};
}

class TournamentSheetsTest : public RegisterTest {
protected:
    // Returns the ids in the order of creation, so players[0] is "First1 Last1" and a test can
    // tell by the index who stands where.
    std::vector<int> AddPlayers(int ACount)
    {
        // One transaction holds all the inserts, which spares a commit for each of up to 2048
        // players.
        DbTransaction transaction(Db());
        const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        std::vector<int> ids;
        for (int i = 1; i <= ACount; ++i)
            ids.push_back(AddPlayer(QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i), 0, team, i));
        EXPECT_TRUE(transaction.Commit());
        return ids;
    }

    // Closes the database and opens it again.
    void Reopen()
    {
        // The shared connection is a plain pointer to the object that FConnection owns, so it is
        // cleared before that object is destroyed and set again only when the new connection is
        // open.
        SetSharedConnection(nullptr);
        FConnection.reset();
        FConnection = NewConnection();
        FConnection->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
        ASSERT_TRUE(FConnection->Open());
        SetSharedConnection(FConnection.get());
    }

    // Varies the values so that mixed-up rows show: the legs grow by two each round, only the
    // final has sets, and the points fall from position to position. Type 0 gives 8 places, one
    // bye and the rounds {3,0}, {5,0}, {7,3}; the points start 93, 86, 79.
    static TNewTournament Settings(int ADrawtype)
    {
        TNewTournament settings;
        settings.Name = QStringLiteral("Kent Open %1").arg(ADrawtype);
        settings.Description = QStringLiteral("Singles");
        settings.Drawtype = ADrawtype;
        const TGroupChoice groups = GroupChoicesOfSize(ADrawtype);
        settings.Groups = groups.Counts.empty() ? 1 : groups.Preselected;
        settings.Sessions = settings.Groups > 1 ? 2 : 1;
        settings.Startfrom = 701;
        settings.Seeds = 4;
        settings.Byes = PlacesOfSize(ADrawtype) / 8;
        for (int round = 0; round < ADrawtype + 3; ++round)
            settings.Rounds.push_back({3 + 2 * round, round == ADrawtype + 2 ? 3 : 0});
        for (int position = 1; position <= RankingPositionsOfSize(ADrawtype); ++position)
            settings.RankingPoints.push_back(100 - 7 * position);
        return settings;
    }
};

// A tournament of every size created as the new-tournament dialog sets it
// up, seeded, filled, partly played, closed and loaded again: both sheets
// show every box as it was, and the formats and points read back.
TEST_F(TournamentSheetsTest, EveryDrawSizeRoundTripsThroughItsRows)
{
    // The largest draw, type 8, has 2048 places. The smaller ones take their entries from the
    // front of the same list.
    const std::vector<int> players = AddPlayers(2048);
    for (int drawtype = 0; drawtype <= 8; ++drawtype) {
        SCOPED_TRACE(drawtype);
        const int places = PlacesOfSize(drawtype);
        const TNewTournament settings = Settings(drawtype);
        DrawSheet main;
        main.SetAdoConnection(*FConnection);
        // This comes before the creation, so that the places the sheet gives out while the
        // tournament is created are stored as well.
        StoreSheetPlacements(main, Db());
        const Result<int> created = CreateTournament(Db(), settings, main);
        ASSERT_TRUE(created) << created.error().toStdString();
        const int id = created.value();
        EXPECT_EQ(main.TournamentId(), id);

        // Seeds 1 to 4 in their lines, then the other entries.
        const TQovSeedinglist seeds{{1, players[0], false}, {2, players[1], false}, {3, players[2], false},
                                    {4, players[3], false}};
        // The seeds go straight into the rows and main does not learn of them. That is why the
        // draw is loaded into another sheet before the remaining entries are inserted.
        ASSERT_TRUE(TQovDraw(Db()).SaveSeeds(id, places, seeds, 0));
        DrawSheet filled;
        DrawSheet filledFinals;
        filled.SetAdoConnection(*FConnection);
        StoreSheetPlacements(filled, Db());
        ASSERT_TRUE(LoadTournamentIntoSheets(Db(), id, filled, filledFinals));
        {
            DbTransaction transaction(Db());
            // The first four players are the seeds and the byes already have their places. With 8
            // places and one bye, i runs from 4 to 6: four seeds, three entries and one bye fill
            // the draw.
            for (int i = 4; i < places - settings.Byes; ++i)
                ASSERT_FALSE(filled.InsertIntoFirstAvailable(players[static_cast<std::size_t>(i)])) << i;
            ASSERT_TRUE(transaction.Commit());
        }
        EXPECT_FALSE(filled.IsFirstRoundEmpty());
        // The first round has places / 2 boxes, numbered from 0, with one row for each side.
        // Entries that moved on past a bye have higher box numbers and are not counted.
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Matchnum<?"),
                         {id, places / 2}),
                  places);
        // Results in the first boxes with two entries, boards and times.
        int played = 0;
        // The three results are 2-0, 2-1 and 1-2, all valid in a best of 3, so that winners on the
        // upper and the lower side both move on. The smallest draw has just enough boxes: four in
        // the first round, one of them with a bye.
        for (int index = 0; index < places / 2 && played < 3; ++index) {
            const TDrawLabel& box = *filled.GetDrawlabel(index);
            if (!IsRealEntry(box.PlayerId1()) || !IsRealEntry(box.PlayerId2()))
                continue;
            ASSERT_TRUE(ApplyKnockoutResult(Db(), filled, {index, 0, played == 2 ? 1 : 2, played == 2 ? 2 : played}));
            ASSERT_TRUE(filled.ApplyBoardTime(index, index, QString::number(index + 1), QStringLiteral("19:%1").arg(10 + played)));
            ++played;
        }
        ASSERT_EQ(played, 3);
        // The group is part of BoxText, so the filled sheet gets its groups before it is compared
        // with the loaded one.
        AssignFirstRoundGroups(filled);

        // From here on the new sheets can only know what the database file holds. The filled sheet
        // is merely read from now on, and the new sheet gets the new connection.
        Reopen();
        DrawSheet loaded;
        DrawSheet finals;
        loaded.SetAdoConnection(*FConnection);
        ASSERT_TRUE(LoadTournamentIntoSheets(Db(), id, loaded, finals));
        EXPECT_EQ(FirstDifference(SheetText(loaded), SheetText(filled)), QString());
        EXPECT_EQ(loaded.Title(), settings.Name);
        EXPECT_EQ(loaded.Groups(), settings.Groups);
        EXPECT_EQ(loaded.Sessions(), settings.Sessions);
        EXPECT_EQ(loaded.Seeds(), 4);
        EXPECT_EQ(loaded.Startfrom(), 701);
        EXPECT_EQ(loaded.GetDrawlabel(0)->Seed1(), 1);
        EXPECT_EQ(loaded.Tourdata().Count, drawtype + 3);
        // places - 2 is the box of the final: 8 places have boxes 0 to 3, 4 and 5, and 6.
        EXPECT_EQ(loaded.GetDrawlabel(places - 2)->BestOfSets(), 3);
        EXPECT_EQ(LoadWdfMatchPoints(Db(), id, drawtype, RankingPositionsOfSize(drawtype)).valueOr({}),
                  settings.RankingPoints);
        if (HasFinalsSheet(drawtype)) {
            EXPECT_EQ(finals.Title(), QStringLiteral("The Finals - ") + settings.Name);
            // The Finals show the last 31 boxes of the main sheet. With 64 places, box 0 is the
            // main sheet's box 32 and box 30 is its box 62; with 128 places they are boxes 96 and
            // 126.
            for (int index = 0; index <= 30; ++index) {
                const TDrawLabel& box = *finals.GetDrawlabel(index);
                const TDrawLabel& source = *loaded.GetDrawlabel(index + places - 32);
                EXPECT_EQ(box.PlayerId1(), source.PlayerId1()) << index;
                EXPECT_EQ(box.Player2(), source.Player2()) << index;
                EXPECT_EQ(box.Legs1(), source.Legs1()) << index;
            }
            EXPECT_EQ(finals.GetDrawlabel(30)->BestOfSets(), 3);
            // The first box of The Finals takes the format of the round it comes from and not that
            // of the main sheet's first round.
            EXPECT_EQ(finals.GetDrawlabel(0)->BestOfLegs(), loaded.GetDrawlabel(places - 32)->BestOfLegs());
        }
    }
}

// The creation breaks off when the rows of the byes are refused. The four tables it writes to have
// to be empty afterwards, the sheet must not keep a tournament id, and the trigger's message has
// to reach the caller.
TEST_F(TournamentSheetsTest, AFailedStepOfANewTournamentWritesNothing)
{
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Draw WHEN NEW.PlayerId=999999 "
                        "BEGIN SELECT RAISE(ABORT,'no byes today'); END"));
    // Byes are asked for here so that the creation itself inserts into Draw and meets the trigger.
    TNewTournament settings = Settings(2);
    settings.Byes = 3;
    DrawSheet main;
    StoreSheetPlacements(main, Db());
    const Result<int> created = CreateTournament(Db(), settings, main);
    EXPECT_FALSE(created);
    EXPECT_EQ(main.TournamentId(), 0);
    for (const char* table : {"Tournament", "Tourformat", "WDFPoints", "Draw"})
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1StringView(table)), 0) << table;
    EXPECT_TRUE(created.error().contains(QStringLiteral("no byes today")));
}

// Repeats the random draw on one sheet with twenty different random seeds and checks after each
// that the rows, the sheet and the drawn order agree.
TEST_F(TournamentSheetsTest, ARandomDrawKeepsSeedsAndByesAndStoresTheNewOrder)
{
    const std::vector<int> players = AddPlayers(8);
    TNewTournament settings = Settings(0);
    // No byes from the creation, since the test puts two on places it knows.
    settings.Byes = 0;
    DrawSheet sheet;
    StoreSheetPlacements(sheet, Db());
    const int id = CreateTournament(Db(), settings, sheet).valueOr(0);
    ASSERT_GT(id, 0);
    // Seeds on places 1 and 7, byes on places 4 and 5.
    ASSERT_TRUE(TQovDraw(Db()).SaveSeeds(id, 8, {{1, players[0], false}, {2, players[1], false}}, 0));
    DrawSheet finals;
    ASSERT_TRUE(LoadTournamentIntoSheets(Db(), id, sheet, finals));
    // The seventh argument picks the side: false puts the bye on the lower side of box 1, which is
    // place 4, and true on the upper side of box 2, which is place 5.
    sheet.InsertPlayer(ByeId, 1, 0, 0, 0, false, false, true);
    sheet.InsertPlayer(ByeId, 2, 0, 0, 0, false, true, true);
    // Four entries fill what is left: two seeds, two byes and these four make 8 places.
    for (int i = 2; i < 6; ++i)
        ASSERT_FALSE(sheet.InsertIntoFirstAvailable(players[static_cast<std::size_t>(i)]));

    const std::vector<TDrawPlace> before = FirstRoundPlaces(sheet);
    ASSERT_EQ(before.size(), 8u);
    // True marks a place that the draw must not move. These are the seeds on places 1 and 7 and
    // the byes on places 4 and 5.
    std::vector<bool> fixed;
    for (const TDrawPlace& place : before)
        fixed.push_back(IsFixedPlace(place));
    EXPECT_EQ(fixed, (std::vector<bool>{true, false, false, true, true, false, true, false}));
    for (quint32 seed = 1; seed <= 20; ++seed) {
        TQovRandomEngine engine(seed);
        // Every pass reorders the original places and not the result of the pass before, so a
        // failure can be repeated from its random seed alone.
        const std::vector<TDrawPlace> drawn = Reordered(before, RandomDrawOrder(fixed, engine));
        ASSERT_TRUE(FillTheNewDraw(sheet, Db(), drawn));
        QStringList expected;
        QStringList rows;
        // Box b holds the drawn places 2b and 2b + 1. In the rows the upper side has Playerpos -1
        // and the lower side 0, so box 1 compares drawn[2] and drawn[3].
        for (int box = 0; box < 4; ++box) {
            expected << QString::number(drawn[static_cast<std::size_t>(2 * box)].Id)
                     << QString::number(drawn[static_cast<std::size_t>(2 * box + 1)].Id);
            rows << QString::number(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND "
                                                          "Matchnum=? AND Playerpos=-1"),
                                           {id, box}))
                 << QString::number(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND "
                                                          "Matchnum=? AND Playerpos=0"),
                                           {id, box}));
        }
        EXPECT_EQ(rows, expected) << seed;
        EXPECT_EQ(sheet.GetDrawlabel(0)->PlayerId1(), players[0]);
        EXPECT_EQ(sheet.GetDrawlabel(0)->Seed1(), 1);
        EXPECT_EQ(sheet.GetDrawlabel(1)->PlayerId2(), ByeId);
        // The entries facing a bye stand in the second round.
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Matchnum>=4"), {id}), 2);
        // One row a place, and the seeded entries' rows carry their seeds.
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=?"), {id}), 10);
        // Matchnum*2+Playerpos gives each side its own number: box 1 has 1 and 2, box 2 has 3 and
        // 4. Ten different numbers in ten rows mean that no place is stored twice, also after
        // earlier passes.
        EXPECT_EQ(
            Number(QStringLiteral("SELECT COUNT(DISTINCT Matchnum*2+Playerpos) FROM Draw WHERE TournamentId=?"), {id}),
            10);
        for (const int seed : {1, 2})
            EXPECT_EQ(Number(QStringLiteral("SELECT MIN(Seed) FROM Draw WHERE TournamentId=? AND PlayerId=?"),
                             {id, players[static_cast<std::size_t>(seed - 1)]}),
                      seed);
        // Every other row, those of the byes included, has to be without a seed, so a seed must
        // not stay behind with an entry that was moved.
        EXPECT_EQ(Number(QStringLiteral("SELECT SUM(Seed) FROM Draw WHERE TournamentId=? AND PlayerId NOT IN (?,?)"),
                         {id, players[0], players[1]}),
                  0);
    }
}

// A new draw that breaks off has to leave both the rows and the sheet in memory as they were, so
// that the two still agree.
TEST_F(TournamentSheetsTest, ARandomDrawThatFailsHalfwayLeavesTheDrawAsItWas)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet sheet;
    StoreSheetPlacements(sheet, Db());
    TNewTournament settings = Settings(0);
    settings.Byes = 0;
    const int id = CreateTournament(Db(), settings, sheet).valueOr(0);
    for (const int player : players)
        ASSERT_FALSE(sheet.InsertIntoFirstAvailable(player));
    // The lambda is called at once, which lets the list be const. It returns a value, so the query
    // is checked with EXPECT.
    const QStringList rowsBefore = [&] {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT Matchnum,Playerpos,PlayerId FROM Draw WHERE TournamentId=?"
                                               " ORDER BY Matchnum,Playerpos"),
                                {id}));
        for (query->First(); !query->Eof(); query->Next())
            rows << query->AsString(0) + u':' + query->AsString(1) + u':' + query->AsString(2);
        return rows;
    }();
    const QStringList sheetBefore = SheetText(sheet);
    std::vector<TDrawPlace> reversed = FirstRoundPlaces(sheet);
    std::reverse(reversed.begin(), reversed.end());
    // The trigger is created only now, because filling the sheet above had to insert the same
    // player.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Draw WHEN NEW.PlayerId=%1 "
                        "BEGIN SELECT RAISE(ABORT,'disk full'); END")
             .arg(players[2]));
    const Result<void> filled = FillTheNewDraw(sheet, Db(), reversed);
    EXPECT_FALSE(filled);
    EXPECT_TRUE(filled.error().contains(QStringLiteral("disk full")));
    QStringList rowsAfter;
    auto query = Query();
    ASSERT_TRUE(query->Open(QStringLiteral("SELECT Matchnum,Playerpos,PlayerId FROM Draw WHERE TournamentId=?"
                                           " ORDER BY Matchnum,Playerpos"),
                            {id}));
    for (query->First(); !query->Eof(); query->Next())
        rowsAfter << query->AsString(0) + u':' + query->AsString(1) + u':' + query->AsString(2);
    EXPECT_EQ(rowsAfter, rowsBefore);
    // Restoring the rows alone is not enough: the sheet, too, must show its old order again.
    EXPECT_EQ(SheetText(sheet), sheetBefore);
}

// A result for a draw that no window shows: applied from the rows, it lands
// in the box of its match and carries the winner; the draw read again shows
// it on both sheets.
TEST_F(TournamentSheetsTest, AResultFromAScoreWindowLandsInTheRowsOfItsDraw)
{
    const std::vector<int> players = AddPlayers(64);
    TNewTournament settings = Settings(3);
    settings.Byes = 0;
    DrawSheet main;
    StoreSheetPlacements(main, Db());
    const int id = CreateTournament(Db(), settings, main).valueOr(0);
    for (const int player : players)
        ASSERT_FALSE(main.InsertIntoFirstAvailable(player));
    // The first two boxes feed box 32. The upper entry of box 0 and the lower entry of box 1 win,
    // so players[0] meets players[3] there.
    ASSERT_TRUE(ApplyKnockoutResult(Db(), main, {0, 0, 2, 0}));
    ASSERT_TRUE(ApplyKnockoutResult(Db(), main, {1, 0, 0, 2}));
    // Round 2 (best of 5): box 32 of the main sheet, box 0 of the finals.
    ASSERT_TRUE(UpdateBoxMatchId(Db(), id, 32, 77));

    // The box number -1 leaves the search to the match id. No box has 78, and for 77 the result
    // 2-1 is refused because a best of 5 needs 3 legs.
    EXPECT_EQ(ApplyStoredDrawResult(Db(), id, {-1, 78, 3, 1}).error(), QStringLiteral("Match not found!"));
    EXPECT_EQ(ApplyStoredDrawResult(Db(), id, {-1, 77, 2, 1}).error(),
              QStringLiteral("Illegal result: the winner needs exactly 3, the loser less !"));
    const Result<TStoredDrawResult> stored = ApplyStoredDrawResult(Db(), id, {-1, 77, 1, 3});
    ASSERT_TRUE(stored) << stored.error().toStdString();
    // The match id 77 led to box 32. With 1-3 the lower side wins, so players[3] moves on to box
    // 48, the first of the third round; on The Finals the two boxes are 0 and 16.
    EXPECT_EQ(stored.value().Change.Index, 32);
    EXPECT_EQ(stored.value().Change.Advanced, players[3]);
    DrawSheet loaded;
    DrawSheet finals;
    ASSERT_TRUE(LoadTournamentIntoSheets(Db(), id, loaded, finals));
    EXPECT_EQ(loaded.GetDrawlabel(32)->Legs2(), 3);
    EXPECT_EQ(loaded.GetDrawlabel(48)->PlayerId1(), players[3]);
    EXPECT_EQ(finals.GetDrawlabel(0)->Legs2(), 3);
    EXPECT_EQ(finals.GetDrawlabel(16)->PlayerId1(), players[3]);
}

// Looks up boxes by their two entries and finds the counterpart of a box on The Finals, on sheets
// filled by hand.
TEST_F(TournamentSheetsTest, BoxesOfAPairAndOfTheFinals)
{
    DrawSheet main;
    DrawSheet finals;
    main.SetDrawType(TDrawType::dr64);
    finals.SetDrawType(TDrawType::dr32);
    main.SetTournamentId(1);
    finals.SetTournamentId(1);
    main.GetDrawlabel(62)->SetPlayerId1(5);
    main.GetDrawlabel(62)->SetPlayerId2(6);
    EXPECT_EQ(FindBoxOfPair(main, *main.GetDrawlabel(62)), 62);
    // The probe names the pair the other way round: the order of the two entries does not matter,
    // but one different entry gives -1.
    TDrawLabel probe(0);
    probe.SetPlayerId1(6);
    probe.SetPlayerId2(5);
    EXPECT_EQ(FindBoxOfPair(main, probe), 62);
    probe.SetPlayerId2(7);
    EXPECT_EQ(FindBoxOfPair(main, probe), -1);
    // The counterpart's number is 32 less: 62 becomes 30 and 33 becomes 1. Box 31 is in the first
    // round of 64 places, which The Finals do not show, so the result is null.
    EXPECT_EQ(MatchingFinalsLabel(main, finals, *main.GetDrawlabel(62)), finals.GetDrawlabel(30));
    EXPECT_EQ(MatchingFinalsLabel(main, finals, *main.GetDrawlabel(33)), finals.GetDrawlabel(1));
    EXPECT_EQ(MatchingFinalsLabel(main, finals, *main.GetDrawlabel(31)), nullptr);
    SetMatchIdOfPair(6, 5, 40, main);
    EXPECT_EQ(main.GetDrawlabel(62)->MatchId(), 40);
}

// One box is completed step by step, and each refusal has its own text. An empty text means that
// the match may start.
TEST_F(TournamentSheetsTest, ABoxStartsOnlyWithTwoRealEntries)
{
    TDrawLabel box(3);
    EXPECT_EQ(StartMatchRefusal(0, box), QStringLiteral("Sorry, match not playable. One player is missing"));
    box.SetPlayerId1(4);
    box.SetPlayerId2(ByeId);
    EXPECT_EQ(StartMatchRefusal(0, box), QStringLiteral("Sorry, a \"bye\" match is not playable :)"));
    box.SetPlayerId2(9);
    // The box now has two real entries, so this refusal rests on the first argument alone.
    EXPECT_EQ(StartMatchRefusal(6, box), QStringLiteral("Sorry, not supported for generic teams!"));
    EXPECT_TRUE(StartMatchRefusal(0, box).isEmpty());
    EXPECT_TRUE(StartMatchRefusal(1, box).isEmpty());
}

}  // namespace
