// The leg viewer of a stored match: the legs stepped through as they were
// shown during play.

#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/widgets/StatusBar.h"

#include <QLabel>
#include <QProgressBar>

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
