// The leg viewer of a stored match: the legs stepped through as they were
// shown during play.

#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/widgets/StatusBar.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRect>

#include <algorithm>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class ShowMatchWindowTest : public ClassicTeamsTest {
protected:
    void TearDown() override
    {
        delete Viewer.data();
        ClassicTeamsTest::TearDown();
    }
    // The id of the row the statement added.
    int Added(const QString& ASql)
    {
        Exec(ASql);
        return int(Db().LastInsertId());
    }
    // What the strip shows of the figures of the match.
    static QString Figures(const TQovTopPanelData& AStrip)
    {
        return u"%1-%2 legs, %3-%4 sets, averages %5-%6"_s.arg(AStrip.Legs.Leftvalue())
            .arg(AStrip.Legs.Rightvalue())
            .arg(AStrip.Sets.Leftvalue())
            .arg(AStrip.Sets.Rightvalue())
            .arg(AStrip.Averages.Leftvalue, AStrip.Averages.Rightvalue);
    }

    QStringList Visits(const ScoreSheet& ASheet)
    {
        QStringList visits;
        for (int row = 0; row < ASheet.GetCurrentpos(); ++row)
            visits << ASheet.Cell(0, row) + u'/' + ASheet.Cell(1, row);
        return visits;
    }

    // The strip's team texts.
    QString Teams() const
    {
        return Viewer->panTop->Data().Teams.Leftvalue + u'|' + Viewer->panTop->Data().Teams.Rightvalue;
    }
    // The names beside the first three rows of a sheet.
    QString RowNames(const TScoreGrid* AGrid) const
    {
        QStringList names;
        for (int row = 0; row < 3; ++row)
            names << Viewer->SheetRowName(*AGrid, AGrid->Sheet().CurrentPlayer(row, 0), row);
        return names.join(u'|');
    }
    // Those of the left sheet, then of the right.
    QString SheetsRowNames() const { return RowNames(Viewer->strScore1) + u'/' + RowNames(Viewer->strScore2); }

    QPointer<TfrmShow> Viewer;
};

TEST_F(ShowMatchWindowTest, StepsThroughA20LegSetsMatchWithTheFiguresShownDuringPlay)
{
    // Best of seven sets of five legs; four sets of five legs go to 2-2.
    Start(0, 1, 5, 7, 101, 201);
    QStringList shown;
    for (int set = 0; set < 4; ++set)
        for (int leg = 0; leg < 5; ++leg) {
            WinLeg((set + leg) % 2 == 0);
            shown << Figures(Strip());
        }
    ASSERT_EQ(Strip().Sets.Leftvalue(), 2);
    ASSERT_EQ(Strip().Sets.Rightvalue(), 2);

    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    ASSERT_EQ(Viewer->LegCount(), 20);
    const TQovTopPanelData& strip = Viewer->panTop->Data();
    for (int leg = 0; leg < 20; ++leg) {
        SCOPED_TRACE(leg + 1);
        EXPECT_EQ(Viewer->LegIndex(), leg);
        EXPECT_EQ(Viewer->stBar->ProgressBar()->value(), leg + 1);
        EXPECT_EQ(Figures(strip), shown[leg]);
        const bool leftWon = (leg / 5 + leg % 5) % 2 == 0;
        const ScoreSheet& winner = (leftWon ? Viewer->strScore1 : Viewer->strScore2)->Sheet();
        const ScoreSheet& loser = (leftWon ? Viewer->strScore2 : Viewer->strScore1)->Sheet();
        EXPECT_EQ(Visits(winner), (QStringList{u"180/321"_s, u"180/141"_s, u"141/0"_s}));
        EXPECT_EQ(loser.PointsLeft(), 501 - 60 * Visits(loser).size());
        EXPECT_EQ(Viewer->imgV->isVisibleTo(Viewer), leftWon);
        EXPECT_EQ(strip.Players.Leftvalue, u"Al One"_s);
        EXPECT_EQ(strip.Players.Rightvalue, u"Ed Five"_s);
        QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    }
    // "Next" on the last leg stays there.
    EXPECT_EQ(Viewer->LegIndex(), 19);
    EXPECT_EQ(Figures(strip), shown[19]);
}

TEST_F(ShowMatchWindowTest, OpensAtALegAndMovesToTheFirstThePreviousAndTheLast)
{
    Start(0, 0, 9, 0, 101, 201);
    for (const bool leftWins : {true, false, true, true, false})
        WinLeg(leftWins);
    Exec(u"UPDATE Matchlog SET Title='Final' WHERE Id=?"_s, {Match});
    Viewer = OpenShowMatch(3, Match, nullptr, Db());
    const auto at = [this] {
        return u"%1 of %2, %3"_s.arg(Viewer->stBar->ProgressBar()->value())
            .arg(Viewer->stBar->ProgressBar()->maximum())
            .arg(Viewer->panTop->Data().Legs.Leftvalue());
    };
    EXPECT_EQ(at(), u"3 of 5, 2"_s);
    QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
    EXPECT_EQ(at(), u"2 of 5, 1"_s);
    QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
    QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
    EXPECT_EQ(at(), u"1 of 5, 1"_s) << "previous on the first leg stays there";
    QTest::mouseClick(Viewer->cmdLast, Qt::LeftButton);
    EXPECT_EQ(at(), u"5 of 5, 3"_s);
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(at(), u"1 of 5, 1"_s);
    EXPECT_EQ(Viewer->windowTitle(), u"Final"_s);
}

// A team of four level at 8 all. The marker shows who threw first in the leg
// as the score window had it, however the leg is reached: by the starter of
// the match in the legs of the order, and in the deciding leg also after the
// operator gave its first throw to the other side (a throw for the bull).
TEST_F(ShowMatchWindowTest, TheThrowerMarkerOfATeamMatchsLegsAndItsDecidingLeg)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    struct Case {
        const char* Name;
        bool RightStarts;
        bool SwapDecidingLeg;
    };
    const Case cases[] = {{"the home side started", false, false},
                          {"the away side started", true, false},
                          {"the home side started, the away side won the bull", false, true},
                          {"the away side started, the home side won the bull", true, true}};
    const auto side = [](bool ALeft) { return ALeft ? u"left"_s : u"right"_s; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(2, 2, 17, 0, 1, 2, c.RightStarts);
        const std::function<void()> choose = ChooseDecidingPlayers(2, 1);
        for (int leg = 1; leg <= 16; ++leg)
            WinLeg((leg % 2 != 0) != c.RightStarts, leg == 16 ? choose : std::function<void()>());
        if (c.SwapDecidingLeg)
            QTest::mouseClick(Frm->Arrow1, Qt::LeftButton);
        const QString decidingStarter = side(Frm->Side() == 0);
        ASSERT_EQ(decidingStarter, side(c.RightStarts == c.SwapDecidingLeg));
        WinLeg(true);
        const auto marker = [this] { return Viewer->panTop->Data().Bulletside == TQovPanelSide::pasLeft; };
        Viewer = OpenShowMatch(17, Match, nullptr, Db());
        EXPECT_EQ(side(marker()), decidingStarter) << "the deciding leg, opened at";
        QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
        EXPECT_EQ(side(marker()), side(c.RightStarts)) << "leg 16";
        QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
        EXPECT_EQ(side(marker()), decidingStarter) << "the deciding leg, stepped to";
        QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
        EXPECT_EQ(side(marker()), side(!c.RightStarts)) << "leg 1";
        delete Viewer.data();
        delete Frm.data();
    }
}

// What the strip shows of the pentathlon points: of the match, then of the
// leg.
QString PentathlonPoints(const TQovTopPanelData& AStrip)
{
    return u"%1-%2, leg %3-%4"_s.arg(AStrip.Pentpoints.Leftvalue())
        .arg(AStrip.Pentpoints.Rightvalue())
        .arg(AStrip.Pentpointinleg.Leftvalue())
        .arg(AStrip.Pentpointinleg.Rightvalue());
}

TEST_F(ShowMatchWindowTest, ShowsThePentathlonPointsOfEachLegAsThePlayHadThem)
{
    Start(0, 0, 9, 0, 101, 201);
    Frm->mnuShpon->trigger();
    ASSERT_TRUE(Strip().ShowPentPoints());
    QStringList shown;
    for (const bool leftWins : {true, false, true}) {
        WinLeg(leftWins);
        shown << PentathlonPoints(Strip());
    }
    ASSERT_NE(shown[0], shown[2]);
    Viewer = OpenShowMatch(2, Match, nullptr, Db());
    const TQovTopPanelData& strip = Viewer->panTop->Data();
    EXPECT_TRUE(strip.ShowPentPoints());
    EXPECT_EQ(PentathlonPoints(strip), shown[1]);
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(PentathlonPoints(strip), shown[0]);
    QTest::mouseClick(Viewer->cmdLast, Qt::LeftButton);
    EXPECT_EQ(PentathlonPoints(strip), shown[2]);

    Exec(u"UPDATE Matchlog SET Pentpoints=0 WHERE Id=?"_s, {Match});
    delete Viewer.data();
    Viewer = OpenShowMatch(3, Match, nullptr, Db());
    EXPECT_FALSE(Viewer->panTop->Data().ShowPentPoints()) << "a match played without them";
    EXPECT_EQ(PentathlonPoints(Viewer->panTop->Data()), u"0-0, leg 0-0"_s);
}

// Sets of three legs: the legs won in the match up to the leg shown, over
// the sets, on the strip and on the sheets.
TEST_F(ShowMatchWindowTest, TotalLegsWonCountTheLegsUpToTheLegShownOverTheSets)
{
    Start(0, 1, 3, 5, 101, 201);
    const bool wins[] = {true, true, false, true, false, false, true};
    for (const bool leftWins : wins)
        WinLeg(leftWins);
    Exec(u"UPDATE Matchlog SET Totallegs=-1 WHERE Id=?"_s, {Match});
    Viewer = OpenShowMatch(4, Match, nullptr, Db());
    const TQovTopPanelData& strip = Viewer->panTop->Data();
    const auto totals = [&] {
        return u"%1-%2, sheets %3-%4"_s.arg(strip.TotalLegsWon.Leftvalue())
            .arg(strip.TotalLegsWon.Rightvalue())
            .arg(Viewer->strScore1->Sheet().Totalegswon())
            .arg(Viewer->strScore2->Sheet().Totalegswon());
    };
    EXPECT_EQ(totals(), u"3-1, sheets 3-1"_s) << "opened at leg 4";
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    int left = 0;
    int right = 0;
    for (const bool leftWins : wins) {
        (leftWins ? left : right) += 1;
        EXPECT_EQ(totals(), u"%1-%2, sheets %1-%2"_s.arg(left).arg(right)) << "at leg " << Viewer->LegIndex() + 1;
        QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    }
}

// A Sets match after the first of its chain: the strip adds what the sides
// won in the chain's other matches, as sets, or as legs when it shows total
// legs; a chain's first match shows its own.
TEST_F(ShowMatchWindowTest, AChainsMatchShowsTheSetsOrLegsWonInItsOtherMatches)
{
    Exec(u"INSERT INTO MatchcueMain (Id,Title) VALUES (7,'Friday')"_s);
    const int first = Added(u"INSERT INTO Matchlog (Title,LegFormat,CueId,LegSetL,LegSetR) VALUES ('One',501,7,2,1)"_s);
    Start(0, 1, 3, 5, 101, 201);
    for (const bool leftWins : {true, false, false})
        WinLeg(leftWins);
    Exec(u"UPDATE Matchlog SET CueId=7 WHERE Id=?"_s, {Match});
    Exec(u"INSERT INTO Matchcue (CueId,MatchId,Pos) VALUES (7,?,1),(7,?,2)"_s, {first, Match});
    const auto extra = [this] {
        const TQovTopPanelData& strip = Viewer->panTop->Data();
        return u"sets %1-%2, legs %3-%4, total legs %5-%6"_s.arg(strip.Extrasets.Leftvalue())
            .arg(strip.Extrasets.Rightvalue())
            .arg(strip.Extralegs.Leftvalue())
            .arg(strip.Extralegs.Rightvalue())
            .arg(strip.TotalLegsWon.Leftvalue())
            .arg(strip.TotalLegsWon.Rightvalue());
    };
    Viewer = OpenShowMatch(3, Match, nullptr, Db());
    EXPECT_EQ(extra(), u"sets 2-1, legs 0-0, total legs 1-2"_s);
    delete Viewer.data();
    Exec(u"UPDATE Matchlog SET Totallegs=-1 WHERE Id=?"_s, {Match});
    Viewer = OpenShowMatch(2, Match, nullptr, Db());
    EXPECT_EQ(extra(), u"sets 0-0, legs 2-1, total legs 1-1"_s);
    delete Viewer.data();
    Exec(u"UPDATE Matchcue SET Pos=3-Pos"_s);
    Exec(u"UPDATE Matchlog SET Totallegs=0 WHERE Id=?"_s, {Match});
    Viewer = OpenShowMatch(3, Match, nullptr, Db());
    EXPECT_EQ(extra(), u"sets 0-0, legs 0-0, total legs 0-0"_s) << "the chain's first match";
}

// A team of four level at 8 all: the deciding leg's team texts name the
// players chosen for it, marked as the final leg, however the leg is reached.
// Every row of a team leg's sheet names the side's player of the leg.
TEST_F(ShowMatchWindowTest, TheDecidingLegOfATeamMatchNamesItsPlayersAsTheFinalLeg)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Start(2, 2, 17, 0, 1, 2);
    const std::function<void()> choose = ChooseDecidingPlayers(2, 1);
    for (int leg = 1; leg <= 17; ++leg)
        WinLeg(leg % 2 != 0, leg == 16 ? choose : std::function<void()>());
    Viewer = OpenShowMatch(17, Match, nullptr, Db());
    const QString deciding = u"FINAL LEG-Cy Three|FINAL LEG-Flo Six"_s;
    const QString decidingRows = u"CY THREE|CY THREE|CY THREE/FLO SIX|FLO SIX|FLO SIX"_s;
    EXPECT_EQ(Teams(), deciding) << "opened at";
    EXPECT_EQ(SheetsRowNames(), decidingRows) << "opened at";
    QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
    EXPECT_FALSE(Teams().contains(u"FINAL LEG-"_s)) << Teams().toStdString();
    EXPECT_EQ(SheetsRowNames(), u"DI FOUR|DI FOUR|DI FOUR/FLO SIX|FLO SIX|FLO SIX"_s) << "leg 16, by the order";
    QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    EXPECT_EQ(Teams(), deciding) << "stepped to";
    EXPECT_EQ(SheetsRowNames(), decidingRows) << "stepped to";
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(SheetsRowNames(), u"AL ONE|AL ONE|AL ONE/FLO SIX|FLO SIX|FLO SIX"_s) << "leg 1, by the order";
}

// The partners of a pair take turns: the first throws the even rows, the
// second the odd ones.
TEST_F(ShowMatchWindowTest, ThePairsSheetsNameThePartnerWhoThrewEachRow)
{
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,Displayname) VALUES (11,101,102,'One/Two'),(21,201,202,'Five/Six')"_s);
    Start(1, 0, 3, 0, 11, 21);
    WinLeg(true);
    WinLeg(false);
    Viewer = OpenShowMatch(2, Match, nullptr, Db());
    EXPECT_EQ(RowNames(Viewer->strScore1), u"AL ONE|BO TWO|AL ONE"_s);
    EXPECT_EQ(RowNames(Viewer->strScore2), u"ED FIVE|FLO SIX|ED FIVE"_s);
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(RowNames(Viewer->strScore2), u"ED FIVE|FLO SIX|ED FIVE"_s) << "stepped to";
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    delete Viewer.data();
    Start(0, 0, 3, 0, 101, 201);
    WinLeg(true);
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    EXPECT_EQ(RowNames(Viewer->strScore1), u"||"_s) << "a singles match";
}

// Games of one leg: each leg's team texts carry the number of its game,
// opened at or stepped to, and the rows of each sheet name the game's player
// of the side. A game beyond the left team's players, opened at, shows the
// plain team texts.
TEST_F(ShowMatchWindowTest, ACountyMatchsTeamTextsCarryTheNumberOfTheGameShown)
{
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    for (const bool leftWins : {true, false}) {
        WinLeg(leftWins);
        delete TopLevel<TfrmCstats>();
    }
    const QString firstGame = u"AL ONE|AL ONE|AL ONE/ED FIVE|ED FIVE|ED FIVE"_s;
    const QString secondGame = u"BO TWO|BO TWO|BO TWO/FLO SIX|FLO SIX|FLO SIX"_s;
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    EXPECT_EQ(Teams(), u"(1) Devon|(1) Kent"_s);
    EXPECT_EQ(SheetsRowNames(), firstGame);
    QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    EXPECT_EQ(Teams(), u"(2) Devon|(2) Kent"_s);
    EXPECT_EQ(SheetsRowNames(), secondGame);
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(Teams(), u"(1) Devon|(1) Kent"_s);
    delete Viewer.data();
    Viewer = OpenShowMatch(2, Match, nullptr, Db());
    EXPECT_EQ(Teams(), u"(2) Devon|(2) Kent"_s) << "opened at the second game";
    EXPECT_EQ(SheetsRowNames(), secondGame);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    Exec(u"UPDATE CountyTeam SET Players=1 WHERE Id=5"_s);
    delete Viewer.data();
    Viewer = OpenShowMatch(2, Match, nullptr, Db());
    EXPECT_EQ(Teams(), u"Devon|Kent"_s) << "the second game of a team of one";
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(Teams(), u"(1) Devon|(1) Kent"_s);
}

// Games of three legs in the county-type formats: a leg opened at shows its
// game's number while a leg of the game stands won, and the plain team texts
// at the leg that ended a game; stepped to, every leg shows the number of the
// game it was thrown in.
TEST_F(ShowMatchWindowTest, AGameOfThreeLegsIsNumberedOnOpeningWhileALegOfItStandsWon)
{
    const struct {
        const char* Name;
        int GameType;
    } formats[] = {{"County", 3}, {"Super League", 5}, {"Celtic Cup", 6}};
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    for (const auto& format : formats) {
        SCOPED_TRACE(format.Name);
        Start(0, format.GameType, 3, 3, 5, 6);
        // The first game won 2-0, then a leg of the second.
        for (const bool leftWins : {true, true, false}) {
            WinLeg(leftWins);
            delete TopLevel<TfrmCstats>();
        }
        const QString first = u"(1) Devon|(1) Kent"_s;
        const QString second = u"(2) Devon|(2) Kent"_s;
        const struct {
            int Leg;
            QString Opened;
        } opened[] = {{1, first}, {2, u"Devon|Kent"_s}, {3, second}};
        for (const auto& leg : opened) {
            delete Viewer.data();
            Viewer = OpenShowMatch(leg.Leg, Match, nullptr, Db());
            EXPECT_EQ(Teams(), leg.Opened) << "opened at leg " << leg.Leg;
        }
        QTest::mouseClick(Viewer->cmdPrev, Qt::LeftButton);
        EXPECT_EQ(Teams(), first) << "stepped to the leg that ended the first game";
        QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
        EXPECT_EQ(Teams(), second);
        EXPECT_EQ(RowNames(Viewer->strScore1), u"BO TWO|BO TWO|BO TWO"_s);
        delete Viewer.data();
        delete Frm.data();
    }
}

// A Super League Pairs match of one-leg games: each leg's team texts carry
// the number of its game, and its sheets name the partners of the game's
// pairs.
TEST_F(ShowMatchWindowTest, ASuperLeaguePairsMatchsTeamTextsCarryTheNumberOfTheGameShown)
{
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2) VALUES (11,101,102),(12,103,104),(21,201,202),(22,203,204)"_s);
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES (7,'North',2,11,12),"
         "(8,'South',2,21,22)"_s);
    Start(1, 9, 1, 3, 7, 8);
    for (const bool leftWins : {true, false}) {
        WinLeg(leftWins);
        delete TopLevel<TfrmCstats>();
    }
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    // The partners of the game's pair take turns on the rows.
    EXPECT_EQ(Teams(), u"(1) North|(1) South"_s);
    EXPECT_EQ(SheetsRowNames(), u"AL ONE|BO TWO|AL ONE/ED FIVE|FLO SIX|ED FIVE"_s);
    QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    EXPECT_EQ(Teams(), u"(2) North|(2) South"_s);
    EXPECT_EQ(SheetsRowNames(), u"CY THREE|DI FOUR|CY THREE/GIL SEVEN|HAL EIGHT|GIL SEVEN"_s);
    QTest::mouseClick(Viewer->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(Teams(), u"(1) North|(1) South"_s);
    EXPECT_EQ(RowNames(Viewer->strScore1), u"AL ONE|BO TWO|AL ONE"_s);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// The county games each county team won show while the preferences ask for
// them.
TEST_F(ShowMatchWindowTest, ACountyMatchShowsTheCountyGamesWonWhenAskedFor)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (9031,'Devon','DEV'),(9032,'Kent','KEN')"_s);
    Exec(u"INSERT INTO CountyTeam (Id,TeamId,Teamtype,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,9031,3,'Devon',3,101,102,103),(6,9032,3,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    for (const bool leftWins : {true, false, false}) {
        WinLeg(leftWins);
        delete TopLevel<TfrmCstats>();
    }
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        Setting::ShowTL.Write(asked);
        delete Viewer.data();
        Viewer = OpenShowMatch(0, Match, nullptr, Db());
        const TQovTopPanelData& strip = Viewer->panTop->Data();
        EXPECT_EQ(strip.ShowGames, asked);
        EXPECT_EQ(u"%1-%2"_s.arg(strip.Games.Leftvalue()).arg(strip.Games.Rightvalue()), u"1-2"_s);
    }
}

// At 1280 x 800 the points left after each visit, the 0 of the checkout
// too, stand whole in their column, short of the silver line that closes it.
TEST_F(ShowMatchWindowTest, ThePointsLeftStandWholeInTheirColumn)
{
    Start(0, 0, 3, 0, 101, 201);
    WinLeg(true);
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    Viewer->resize(1280, 800);
    Viewer->show();
    TScoreGrid* grid = Viewer->strScore1;
    ASSERT_EQ(grid->Sheet().Cell(1, 2), u"0"_s);
    const QImage picture = grid->grab().toImage();
    const int line = grid->width() - 22;
    ASSERT_EQ(QColor(picture.pixel(line, grid->height() / 2)), QColor(192, 192, 192));
    const int top = grid->viewport()->y();
    for (int row = 0; row < 3; ++row) {
        int inkRight = -1;
        for (int y = top + row * grid->RowHeight(); y < top + (row + 1) * grid->RowHeight(); ++y)
            for (int x = grid->viewport()->x() + grid->ColWidth() + 1; x < line; ++x)
                if (qGray(picture.pixel(x, y)) < 128)
                    inkRight = std::max(inkRight, x);
        EXPECT_GT(inkRight, line - grid->ColWidth() / 2) << "row " << row << ": the figure is drawn at the right";
        EXPECT_LT(inkRight, line - 1) << "row " << row << ": the figure runs into the line";
    }
}

TEST_F(ShowMatchWindowTest, AMatchWithoutLegsShowsEmptySheetsAndTheButtonsDoNothing)
{
    const int empty = Added(u"INSERT INTO Matchlog (Title,LegFormat) VALUES ('Empty',501)"_s);
    Viewer = OpenShowMatch(0, empty, nullptr, Db());
    EXPECT_EQ(Viewer->LegCount(), 0);
    for (QPushButton* button : {Viewer->cmdFirst, Viewer->cmdNext, Viewer->cmdPrev, Viewer->cmdLast})
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Viewer->strScore1->Sheet().GetCurrentpos(), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(ShowMatchWindowTest, TheMatchsTotalLegsSwitchHoldsOnEveryLegShown)
{
    Start(0, 0, 9, 0, 101, 201);
    for (const bool leftWins : {true, false, true})
        WinLeg(leftWins);
    for (const bool total : {true, false}) {
        SCOPED_TRACE(total);
        Exec(u"UPDATE Matchlog SET Totallegs=? WHERE Id=?"_s, {total ? -1 : 0, Match});
        delete Viewer.data();
        Viewer = OpenShowMatch(2, Match, nullptr, Db());
        const TQovTopPanelData& strip = Viewer->panTop->Data();
        EXPECT_EQ(strip.ShowTotalLegs, total);
        for (QPushButton* button :
             {Viewer->cmdNext, Viewer->cmdFirst, Viewer->cmdNext, Viewer->cmdLast, Viewer->cmdPrev}) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(strip.ShowTotalLegs, total) << "at leg " << Viewer->LegIndex() + 1;
        }
    }
}

TEST_F(ShowMatchWindowTest, ExportsTheMatchUnderItsCleanedTitleIntoTheChosenFile)
{
    Start(0, 0, 1, 0, 101, 201);
    WinLeg(true);
    Exec(u"UPDATE Matchlog SET Title='Al One v Ed Five' WHERE Id=?"_s, {Match});
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    const QString file = TempPath(u"viewer.xml"_s);
    Script().Files({file});
    QTest::mouseClick(Viewer->cmdExport, Qt::LeftButton);
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].caption, u"Export data to XML file"_s);
    EXPECT_TRUE(asked[0].fileName.endsWith(u"AlOneEdFive.xml"_s)) << asked[0].fileName.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<PLAYERLEFT>Al One</PLAYERLEFT>"));
}

}  // namespace

TEST_F(ShowMatchWindowTest, TheLegNumberStandsBesideTheBarUncovered)
{
    Start(0, 1, 5, 7, 101, 201);
    for (int leg = 0; leg < 5; ++leg)
        WinLeg(leg % 2 == 0);
    Viewer = OpenShowMatch(0, Match, nullptr, Db());
    Viewer->show();
    QTest::mouseClick(Viewer->cmdNext, Qt::LeftButton);
    const QProgressBar* bar = Viewer->stBar->ProgressBar();
    EXPECT_EQ(bar->value(), 2);
    EXPECT_FALSE(bar->isTextVisible());
    const auto* number = qobject_cast<const QLabel*>(Viewer->stBar->Panel(0));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), u"2 of 5"_s);
    ASSERT_TRUE(number->isVisible());
    const QRect text =
        number->fontMetrics().boundingRect(number->contentsRect(), int(number->alignment()), number->text());
    const QRect shown = QRect(number->mapTo(Viewer->stBar, text.topLeft()), text.size());
    EXPECT_TRUE(number->contentsRect().contains(text)) << text.x() << "," << text.width();
    EXPECT_FALSE(shown.intersects(bar->geometry())) << shown.right() << " vs " << bar->geometry().left();
    EXPECT_LT(bar->geometry().left() - shown.right(), 20);
}
