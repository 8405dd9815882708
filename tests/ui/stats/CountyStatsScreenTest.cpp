#include "domain/scoring/ScoreSheet.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/TestPrinters.h"
#include "ui/stats/CountyStatsScreen.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/Scrolltext.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The screen after game 1 of a county match of 3 games between Anna (Kent,
// with figures in the match) and Bert (Essex, without).
class CountyStatsScreenTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id, Name) VALUES (1, 'Anna Maria Katharina Berg-Lindqvist'), (2, 'Bert Dahl')"_s);
        Exec(u"INSERT INTO SingleStats (MatchId, PlayerId, Points, Darts, Legswon, Tons, Tonplus, Maxs, BestShot) "
             u"VALUES (4, 1, 501, 15, 1, 1, 0, 2, 81)"_s);
        Exec(u"INSERT INTO DartsOut (MatchId, PlayerId, Darts, Outshot) VALUES (4, 1, 15, 81)"_s);
        for (ScoreSheet* sheet : {&Left, &Right})
            sheet->InitMatch(501, 3, 0, 0, 3, 3, false, true, sheet == &Left);
        Left.SetPlayerCountry(u"Kent"_s);
        Right.SetPlayerCountry(u"Essex"_s);
        Left.SetsWonInc();
    }
    void TearDown() override
    {
        delete Screen.data();
        MatchDatabaseTest::TearDown();
    }

    ScoreSheet Left;
    ScoreSheet Right;
    QPointer<TfrmCstats> Screen;
};

}  // namespace

TEST_F(CountyStatsScreenTest, BothPlayersWithTheirCountriesAndFigures)
{
    Screen = ShowCountyStatsScreen(4, 1, 2, nullptr, nullptr, Left, Right, nullptr);
    ASSERT_NE(Screen, nullptr);
    EXPECT_EQ(Screen->windowTitle(), u"Stats"_s);
    EXPECT_EQ(Screen->txtPlayer1->Caption(), u"ANNA MARIA KATHARINA BERG-LINDQVIST"_s);
    EXPECT_EQ(Screen->txtPlayer1->HeaderText(), u"Kent"_s);
    EXPECT_EQ(Screen->txtPlayer2->Caption(), u"BERT DAHL"_s);
    EXPECT_EQ(Screen->txtPlayer2->HeaderText(), u"Essex"_s);
    EXPECT_EQ(Screen->txtLeg1->Caption(), u"1"_s);
    EXPECT_EQ(Screen->ave1->Caption(), u"33.40"_s);
    EXPECT_EQ(Screen->max1->Caption(), u"2"_s);
    EXPECT_EQ(Screen->bleg1->Caption(), u"15"_s);
    EXPECT_EQ(Screen->bs1->Caption(), u"81"_s);
    EXPECT_EQ(Screen->txtLeg2->Caption(), THLabel().Caption()) << "no figures: the column keeps its captions";
    // The long name shrinks its font, and the other name follows.
    EXPECT_LT(Screen->txtPlayer1->ValueFont.pixelSize(), 21);
    EXPECT_EQ(Screen->txtPlayer2->ValueFont.pixelSize(), Screen->txtPlayer1->ValueFont.pixelSize());
    // Without the teams' members there is no next pairing to announce.
    EXPECT_EQ(Screen->vrScroll->Caption(), QString());
}

TEST_F(CountyStatsScreenTest, BeforeTheFirstGameTheMatchEndIsAnnounced)
{
    ScoreSheet first;
    first.InitMatch(501, 3, 0, 0, 3, 3, false, true, true);
    Screen = ShowCountyStatsScreen(4, 1, 2, nullptr, nullptr, first, Right, nullptr);
    EXPECT_EQ(Screen->vrScroll->Caption(), u"NEXT: MATCH END     NEXT: MATCH END     NEXT: MATCH END"_s);
}

// The screen stays on top of everything: while a modal question of the
// program is open (the end of the match) it steps aside, so the question can
// be seen and answered, and then it comes back and closes on its button.
TEST_F(CountyStatsScreenTest, AModalQuestionIsNotHiddenBehindTheScreen)
{
    Screen = ShowCountyStatsScreen(4, 1, 2, nullptr, nullptr, Left, Right, nullptr);
    ASSERT_TRUE(Screen->isVisible());
    ASSERT_TRUE(Screen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QDialog question;
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    EXPECT_FALSE(Screen->isVisible()) << "the question would stand behind the screen";
    question.close();
    ASSERT_TRUE(Screen->isVisible());

    QTest::mouseClick(Screen->cmdClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Screen.isNull());
}
