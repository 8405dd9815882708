/*
 * Checks the rules behind the draw window by calling them directly on DrawSheet objects. The
 * Finals are a second sheet of 32 places that mirrors the last five rounds of a larger main sheet,
 * so many tests change the main sheet and then compare the box with the matching index on the
 * other. The tests for the box menu and the country points also read back what was stored in the
 * database. The rest cover packed result messages, the search and the scroll positions of groups.
 */
#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TournamentSheets.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;

namespace {

TDrawType DrawTypeOfPlaces(int APlaces)
{
    int drawtype = 0;
    // Stops at the first size with at least APlaces places, so a number between two sizes would
    // get the larger one. APlaces must not exceed the largest size, as the loop has no other end.
    while (PlacesOfSize(drawtype) < APlaces)
        ++drawtype;
    return TDDrawhelper::IntToDrawtype(drawtype);
}

// A sheet of a tournament (without database) of APlaces places whose first
// round holds the entries 1 ... APlaces by name.
void FillSheet(DrawSheet& ASheet, int APlaces)
{
    ASheet.SetDrawType(DrawTypeOfPlaces(APlaces));
    ASheet.SetTournamentId(1);
    // Two entries share a box, the odd one above: entries 5 and 6 both go to box 2, with 5 in the
    // upper place.
    for (int entry = 1; entry <= APlaces; ++entry)
        ASheet.InsertNamedEntry(entry, QStringLiteral("Player %1").arg(entry), (entry - 1) / 2, 0, 0, 0, entry % 2 == 1,
                                false);
}

TEST(DrawWindowRulesTest, AResultMessageCarriesBothCountsInItsParameter)
{
    struct Case {
        int Legs1;
        int Legs2;
    };
    for (const Case each : {Case{3, 1}, Case{0, 7}, Case{13, 12}, Case{0, 0}}) {
        const TMatchResultMessage message = UnpackMatchResult(42, PackMatchResult(each.Legs1, each.Legs2));
        EXPECT_EQ(message.MatchId, 42);
        EXPECT_EQ(message.Legs1, each.Legs1);
        EXPECT_EQ(message.Legs2, each.Legs2);
    }
    // The first count sits above the lower 16 bits and the second within them, so 3:1 travels as
    // 196608 + 1 = 196609.
    EXPECT_EQ(PackMatchResult(3, 1), (3 << 16) + 1);
}

// Every one of the 31 boxes of The Finals belongs to its box of the main
// sheet and back, for every draw that has The Finals; none beyond.
TEST(DrawWindowRulesTest, EveryFinalsBoxMapsToItsMainBox)
{
    for (int places = 64; places <= 2048; places *= 2) {
        SCOPED_TRACE(places);
        DrawSheet main;
        DrawSheet finals;
        main.SetDrawType(DrawTypeOfPlaces(places));
        finals.SetDrawType(TDrawType::dr32);
        for (int finalsIndex = 0; finalsIndex <= 30; ++finalsIndex) {
            const int mainIndex = MainIndexOfFinalsBox(main, finalsIndex);
            // A draw of 64 places has boxes 0 to 62, and its last 31 begin at 32, so Finals box 0
            // is main box 32 and Finals box 30 is the final, 62. With 2048 places the same boxes
            // are 2016 to 2046.
            EXPECT_EQ(mainIndex, places - 32 + finalsIndex);
            EXPECT_EQ(FinalsIndexOf(places, mainIndex), finalsIndex);
            const TDrawLabel* copy = MatchingFinalsLabel(main, finals, *main.GetDrawlabel(mainIndex));
            ASSERT_NE(copy, nullptr) << finalsIndex;
            EXPECT_EQ(copy->Index(), finalsIndex);
        }
        EXPECT_EQ(MainIndexOfFinalsBox(main, 31), -1);
        EXPECT_EQ(MainIndexOfFinalsBox(main, -1), -1);
        // This is the last box before the final 32 places, box 31 in a draw of 64, so it has no
        // copy.
        EXPECT_EQ(MatchingFinalsLabel(main, finals, *main.GetDrawlabel(places - 33)), nullptr);
    }
    // A main sheet of 32 places has no separate Finals, so even box 0 maps to nothing.
    DrawSheet small;
    small.SetDrawType(TDrawType::dr32);
    EXPECT_EQ(MainIndexOfFinalsBox(small, 0), -1);
}

TEST(DrawWindowRulesTest, TheFinalsFollowTheMainSheet)
{
    DrawSheet main;
    DrawSheet finals;
    FillSheet(main, 64);
    finals.SetDrawType(TDrawType::dr32);
    finals.SetTournamentId(1);
    // Three legs win a best of 5, so the upper entry of every first-round box goes on. Main box 32
    // then holds entries 1 and 3, the winners of boxes 0 and 1, and Finals box 0 must show the
    // same pair.
    for (int box = 0; box < 32; ++box) {
        main.GetDrawlabel(box)->SetBestOfLegs(5);
        main.GetDrawlabel(box)->SetLegs1(3);
    }
    FinalsFollowMain(main, finals);
    for (int finalsIndex = 0; finalsIndex < 16; ++finalsIndex) {
        EXPECT_EQ(finals.GetDrawlabel(finalsIndex)->PlayerId1(), main.GetDrawlabel(32 + finalsIndex)->PlayerId1());
        EXPECT_EQ(finals.GetDrawlabel(finalsIndex)->PlayerId2(), main.GetDrawlabel(32 + finalsIndex)->PlayerId2());
    }
    // Now the lower entry wins main box 32 and moves to box 48, the first of the next round. On
    // the Finals sheet that is box 48 - 32 = 16.
    main.GetDrawlabel(32)->SetBestOfLegs(5);
    main.GetDrawlabel(32)->SetLegs2(3);
    FinalsFollowMain(main, finals);
    EXPECT_EQ(finals.GetDrawlabel(0)->Legs2(), 3);
    EXPECT_EQ(finals.GetDrawlabel(16)->PlayerId1(), main.GetDrawlabel(32)->PlayerId2());
}

// The box menu's operations store what they change.
class BoxMenuTest : public RegisterTest {};

TEST_F(BoxMenuTest, ABoxMenuRemovesAndMovesOnBothSheets)
{
    TQovTournaments tournament;
    tournament.Tournamentname = QStringLiteral("Kent Open");
    tournament.Drawtype = 3;
    ASSERT_TRUE(tournament.Save(Db(), 0));
    DrawSheet main;
    DrawSheet finals;
    main.SetAdoConnection(Db());
    StoreSheetPlacements(main, Db());
    FillSheet(main, 64);
    // FillSheet leaves tournament 1 on the sheet, so the saved id has to be set after it; the
    // queries below look for rows under that id.
    main.SetTournamentId(tournament.Id);
    finals.SetDrawType(TDrawType::dr32);
    finals.SetTournamentId(1);
    main.InsertNamedEntry(1, QStringLiteral("Player 1"), 32, 0, 0, 0, true, false);
    main.InsertNamedEntry(5, QStringLiteral("Player 5"), 32, 0, 0, 0, false, false);
    FinalsFollowMain(main, finals);
    ASSERT_EQ(finals.GetDrawlabel(0)->PlayerId2(), 5);

    // Box 32 is the first of its round, so its entry goes to the upper place of box 48, stored as
    // Playerpos -1. The Finals sheet is passed along and must follow without another
    // FinalsFollowMain.
    MoveEntryOn(main, &finals, 32, 5);
    EXPECT_EQ(main.GetDrawlabel(48)->PlayerId1(), 5);
    EXPECT_EQ(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=48 AND Playerpos=-1"),
                     {tournament.Id}),
              5);
    EXPECT_EQ(finals.GetDrawlabel(16)->PlayerId1(), 5);

    RemoveEntryFromBox(main, &finals, 32, 1);
    EXPECT_EQ(main.GetDrawlabel(32)->PlayerId1(), EmptyPlace);
    EXPECT_EQ(finals.GetDrawlabel(0)->PlayerId1(), EmptyPlace);
    EXPECT_EQ(main.GetDrawlabel(32)->PlayerId2(), 5);
    // Entry 5 has already gone on, so removing it from box 32 must also take it out of box 48, on
    // both sheets and in the Draw table.
    RemoveEntryFromBox(main, &finals, 32, 5);
    EXPECT_EQ(main.GetDrawlabel(48)->PlayerId1(), EmptyPlace);
    EXPECT_EQ(finals.GetDrawlabel(16)->PlayerId1(), EmptyPlace);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=5"), {tournament.Id}),
              0);
}

TEST(DrawWindowRulesTest, SearchSaysWhatItFound)
{
    DrawSheet sheet;
    EXPECT_EQ(SearchDraw(sheet, QStringLiteral("x")).Message, QStringLiteral("Search aborted. No draw loaded !"));
    FillSheet(sheet, 16);
    struct Case {
        QString Text;
        bool Error;
        int Position;
        int Hits;
        QString Message;
    };
    // Hits count boxes, not names. "player 1" matches Player 1 and Players 10 to 16 regardless of
    // case, eight names standing in boxes 0, 4, 5, 6 and 7, hence 5 hits with the first at box 0.
    // A text that is not found is no error.
    const Case cases[] = {
        {QStringLiteral(" "), true, -1, 0, QStringLiteral("ERROR: Blank search string not allowed !")},
        {QStringLiteral("Nobody"), false, -1, 0, QStringLiteral("Nobody not found in draw")},
        {QStringLiteral("player 1"), false, 0, 5,
         QStringLiteral("5 occurrences of the word \"player 1\" found in the draw.\r\n"
                        "Scrolling to the first occurrence.\r\nAll matches are highlighted in green.")},
    };
    for (const Case& each : cases) {
        const TDrawSearch found = SearchDraw(sheet, each.Text);
        EXPECT_EQ(found.Error, each.Error) << each.Text.toStdString();
        EXPECT_EQ(found.Position, each.Position) << each.Text.toStdString();
        EXPECT_EQ(found.Hits, each.Hits) << each.Text.toStdString();
        EXPECT_EQ(found.Message, each.Message);
    }
}

TEST(DrawWindowRulesTest, GroupsScrollByTheirHeight)
{
    DrawSheet sheet;
    sheet.SetDrawType(TDrawType::dr128);
    sheet.SetGroups(4);
    EXPECT_EQ(GroupScrollPosition(sheet, 1), 40);
    // The 64 first-round boxes make 4 groups of 16, so box 16 opens the second group and the step
    // is the distance between the tops of two groups. Group 2 lies one step plus the gap between
    // boxes 15 and 16 down.
    const int step = GroupScrollPosition(sheet, 3) - GroupScrollPosition(sheet, 2);
    EXPECT_EQ(step, sheet.BoxRect(16).top() - sheet.BoxRect(0).top());
    EXPECT_EQ(GroupScrollPosition(sheet, 4) - GroupScrollPosition(sheet, 3), step);
    EXPECT_EQ(GroupScrollPosition(sheet, 2),
              step + sheet.BoxRect(16).top() - sheet.BoxRect(15).top() - sheet.BoxRect(0).height());
}

// A result of a WDF-ranked tournament writes the countries' points.
class BoxWdfPointsTest : public RegisterTest {};

TEST_F(BoxWdfPointsTest, AResultWritesThePointsOfItsTable)
{
    Exec(QStringLiteral("INSERT INTO Wdf (Title,Playertype) VALUES ('World Cup',0)"));
    const int table = Db().ScalarValue(QStringLiteral("SELECT max(Id) FROM Wdf")).toInt();
    const int england = AddTeam(QStringLiteral("England"), QStringLiteral("ENG"));
    const int wales = AddTeam(QStringLiteral("Wales"), QStringLiteral("WAL"));
    for (int country : {england, wales})
        Exec(QStringLiteral("INSERT INTO WdfLines (WdfId,Team) VALUES (?,?)"), {table, country});
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, england);
    const int bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Hart"), 0, wales);
    TQovTournaments tournament;
    tournament.Tournamentname = QStringLiteral("Cup singles");
    tournament.Drawtype = 0;
    tournament.Groups = 1;
    ASSERT_TRUE(tournament.Save(Db(), 0));
    ASSERT_TRUE(SaveWdfMatchPoints(Db(), tournament.Id, 0, {100, 70, 40, 20}));

    DrawSheet sheet;
    sheet.SetDrawType(TDrawType::dr8);
    sheet.SetTournamentId(tournament.Id);
    // Box 6 is the final of 8 places. Both players are put there directly, Ann with 3 legs and Bob
    // with 1, so neither has won an earlier match.
    sheet.InsertNamedEntry(ann, QStringLiteral("Ann"), 6, 0, 3, 0, true, false);
    sheet.InsertNamedEntry(bob, QStringLiteral("Bob"), 6, 0, 1, 0, false, false);
    sheet.GetDrawlabel(6)->SetBestOfLegs(5);
    // Without a table nothing is written.
    Result<int> none = StoreBoxWdfPoints(Db(), sheet, *sheet.GetDrawlabel(6));
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), 0);

    // The table is set on the sheet and in the stored tournament before the second try, which then
    // returns the table's id instead of 0.
    sheet.SetWDFId(table);
    tournament.WDFTable = table;
    ASSERT_TRUE(tournament.Save(Db(), tournament.Id));
    Result<int> written = StoreBoxWdfPoints(Db(), sheet, *sheet.GetDrawlabel(6));
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(written.value(), table);
    EXPECT_EQ(Number(QStringLiteral("SELECT S1 FROM WdfLines WHERE WdfId=? AND Team=?"), {table, england}), 100);
    // The loser of a final who did not come through a match earns nothing.
    EXPECT_EQ(Number(QStringLiteral("SELECT S1 FROM WdfLines WHERE WdfId=? AND Team=?"), {table, wales}), 0);
}

}  // namespace
