// The replaying computer opponent in the score windows: a recorded-legs file
// chosen on the classic window's status bar, and the start by ReplayReady.

#include "domain/stats/ScoreSplitter.h"
#include "engine/scoring/MatchRecorder.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SideDatabases.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/games/Autoplay.h"
#include "ui/games/Autoplayer.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/StatusBar.h"

#include <QFile>
#include <QLabel>
#include <QPointer>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Opens the classic score window on a fresh match and gives short access to its right side, which
// the computer plays in Bob's place. Computer() and Right() reach through Frm, so they may be used
// only after Open has succeeded and while that window lives.
class ReplayOpponentTest : public ScoreWindowTest {
protected:
    void Open(int ABestOfLegs)
    {
        Format(ABestOfLegs);
        // The opening itself asks who throws first, so the answer has to be queued before it.
        Script().Choose(0);  // Ann starts
        Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
        ASSERT_TRUE(Frm);
    }

    // A recorded-legs file in the autoplay folder.
    QString WriteLegs(const QString& AName, const QVector<TThelegs>& ALegs)
    {
        // Writes the file with the same class that the computer player holds its legs in, and
        // returns the full path for the scripted file dialog. An empty list of legs gives a file
        // too, which the refusal test uses.
        TAutobase base;
        base.SetLegs(ALegs);
        const QString file = GetAutoplayPath().value() + u'/' + AName;
        EXPECT_TRUE(base.SaveDataToDisk(file));
        return file;
    }

    TAutoplayer& Computer() { return *Frm->Autoplay().apAutoplayBig; }
    ScoreSheet& Right() { return Frm->strScore2->Sheet(); }

    // The stored visits of the right side's legs, one text for each leg.
    QStringList StoredRightLegs()
    {
        // Reads the legs of the current match under Bob's id only, in leg order, so legs kept
        // under another id give an empty list. The name comes from the stored row and not from the
        // id: a leg replayed as Phil reads "Phil:180,180,141" although it belongs to Bob.
        QStringList legs;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT Gridtext,FPlayerName FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? "
                                "ORDER BY FLegnum"_s,
                                {Right().MatchID(), Bob}));
        for (query->First(); !query->Eof(); query->Next()) {
            QStringList visits;
            for (const int visit : TQovScoresplitter::VisitScores(query->AsString(0)))
                visits << QString::number(visit);
            legs << query->AsString(1) + u':' + visits.join(u',');
        }
        return legs;
    }

    QPointer<TfrmMain> Frm;
};

TEST_F(ReplayOpponentTest, AWholeMatchAgainstARecordedLegsFile)
{
    Open(3);
    // Both legs add up to 501 (180+180+141 and 100+100+60+140+101), so each ends with a checkout,
    // and two of them win a best of three.
    const QString file = WriteLegs(u"club.mpl"_s, {{{180, 180, 141}, u"Phil"_s}, {{100, 100, 60, 140, 101}, u"Gary"_s}});
    Script().Files({file});
    Q_EMIT Frm->stBar->PanelDblClick(1);
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, u"Open autoplay match data"_s);
    EXPECT_EQ(asked[0].initialDir, GetAutoplayPath().value());
    EXPECT_TRUE(Frm->Autoplay().Active());
    EXPECT_TRUE(Frm->Autoplay().Replaying());
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay ON"_s);
    EXPECT_EQ(Frm->stBar->PanelText(1), u"Computer Player"_s);
    EXPECT_FALSE(Computer().Enabled()) << "Ann throws first";

    QStringList firstDarts;
    int visits = 0;
    // The match end switches the computer off and ends the loop; the limit of 100 turns, both
    // sides counted, keeps a computer that never finishes from hanging the test.
    while (Frm->Autoplay().Active() && ++visits < 100) {
        // No event loop runs here, so posted events are delivered by hand before the state of the
        // turn is checked, and again after a visit.
        QCoreApplication::sendPostedEvents();
        if (Frm->Side()) {
            ASSERT_TRUE(Computer().Enabled());
            ASSERT_FALSE(Frm->txtInput->isEnabled()) << "the operator waits while the computer throws";
            ASSERT_TRUE(Computer().DartForm());
            // Done in the computer's first visit only. One dart is shown without any call; the two
            // further calls complete the three darts of the 180, and only ThrowVisit then enters
            // the score.
            if (firstDarts.isEmpty()) {
                EXPECT_EQ(Computer().ShownDarts(), QStringList{u"TREBLE 20"_s}) << "the first dart at once";
                Computer().AnnounceDart();
                Computer().AnnounceDart();
                firstDarts = Computer().ShownDarts();
                EXPECT_EQ(Frm->panTop->Data().Players.Rightvalue, u"Phil"_s);
                EXPECT_EQ(Frm->panTop->Data().Teams.Rightvalue, u"COMPUTER"_s);
                EXPECT_EQ(Frm->stBar->PanelText(1), u"Phil"_s);
            }
            Computer().ThrowVisit();
            EXPECT_FALSE(Computer().DartForm());
            QCoreApplication::sendPostedEvents();
        } else {
            ASSERT_TRUE(Frm->txtInput->isEnabled());
            ASSERT_TRUE(Frm->txtInput->isVisibleTo(Frm));
            // The operator always scores 0, so Ann can never finish and both legs go to the
            // computer after its 3 and 5 visits.
            Type(Frm->txtInput, u"0"_s);
        }
    }
    EXPECT_EQ(firstDarts, (QStringList{u"TREBLE 20"_s, u"TREBLE 20"_s, u"TREBLE 20"_s}));
    EXPECT_EQ(StoredRightLegs(), (QStringList{u"Phil:180,180,141"_s, u"Gary:100,100,60,140,101"_s}));
    const int match = Right().MatchID();
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 2);
    // Two legs of 501 make 1002 points, counted for Bob although the legs carry other names.
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {match, Bob}), 1002);
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s) << "the computer stops with the match";
    EXPECT_TRUE(Frm->txtInput->isVisibleTo(Frm));
}

// A start against a stored match: the computer replays Bob's stored leg on
// the right, checking out in the one dart he took, shows that it plays from
// the first visit on, and keeps the practice under no player's id.
TEST_F(ReplayOpponentTest, AStartAgainstAStoredMatchReplaysItsCheckoutDartsForNoPlayer)
{
    Open(1);
    // Ann scores 0 before each of Bob's visits. Bob's 180, 180 and 101 make 461 and leave 40,
    // which he checks out below with one dart: 9 + 1 = 10 darts.
    for (const int visit : {180, 180, 101}) {
        Type(Frm->txtInput, u"0"_s);
        Type(Frm->txtInput, QString::number(visit));
    }
    Type(Frm->txtInput, u"0"_s);
    Script().Darts(1);
    Type(Frm->txtInput, u"40"_s);
    const int stored = Right().MatchID();
    ASSERT_EQ(Number(u"SELECT FDartsUsed FROM Savedlegs WHERE FMatchId=? AND FPlayerId=?"_s, {stored, Bob}), 10);

    // Setup names the opponent before the second Open, since the computer has to be on as soon as
    // the window's posted events are delivered, without a double click or a message.
    Setup.ModalResult = TQovSetupGame::mrStart;
    Setup.MatchAg.Connstring = DatabaseConnectionString(FFile);
    Setup.MatchAg.MatchId = stored;
    Setup.MatchAg.Level = 2;
    Setup.MatchAg.PlayerIds = {Bob};
    Setup.MatchAg.Name = u"Bob Hart"_s;
    Open(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay ON"_s) << "before the first visit";
    EXPECT_EQ(Frm->stBar->PanelText(1), u"Bob Hart"_s);
    int visits = 0;
    // The same kind of loop with a lower limit: the whole practice is one leg with four visits of
    // the computer.
    while (Frm->Autoplay().Active() && ++visits < 20) {
        QCoreApplication::sendPostedEvents();
        if (Frm->Side()) {
            ASSERT_TRUE(Computer().Enabled());
            Computer().ThrowVisit();
            QCoreApplication::sendPostedEvents();
        } else {
            Type(Frm->txtInput, u"0"_s);
        }
    }
    const int practice = Right().MatchID();
    ASSERT_NE(practice, stored);
    // The list is empty because it asks for Bob's id; the leg itself is stored on side 1 under
    // player 0, as the queries below show.
    EXPECT_EQ(StoredRightLegs(), QStringList()) << "nothing under Bob's id";
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {practice, Bob}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"_s, {practice, Bob}), 0);
    EXPECT_EQ(Number(u"SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? AND FScoreside=1"_s, {practice}), 0);
    // No answer for the checkout darts is queued for this second match, so the single dart of the
    // 40 has to come from the stored leg.
    EXPECT_EQ(Number(u"SELECT FDartsUsed FROM Savedlegs WHERE FMatchId=? AND FScoreside=1"_s, {practice}), 10)
        << "180, 180, 101 and 40 with one dart";
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {practice}), 1);
}

TEST_F(ReplayOpponentTest, NoFileIsOfferedOnceTheRightSideHasThrownInTheLeg)
{
    Open(3);
    // The first visit is Ann's, the second Bob's: 501 - 45 = 456 shows that the right side has
    // begun its leg.
    Type(Frm->txtInput, u"60"_s);
    Type(Frm->txtInput, u"45"_s);
    ASSERT_EQ(Right().PointsLeft(), 456);
    Q_EMIT Frm->stBar->PanelDblClick(1);
    EXPECT_TRUE(Script().Requests<FileRequest>().empty());
    EXPECT_FALSE(Frm->Autoplay().Active());
}

TEST_F(ReplayOpponentTest, ADamagedOrEmptyFileIsRefusedWithAMessage)
{
    Open(3);
    const QString damaged = GetAutoplayPath().value() + u"/damaged.mpl"_s;
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first one.
    out.write(QByteArray("\x05\x00\x00\x00\xFF\x10", 6));
    // Closing writes the buffered bytes out before the window reads the file.
    out.close();
    // This file is well formed but holds no legs, so it must get a message of its own and not the
    // one for a damaged file.
    const QString empty = WriteLegs(u"empty.mpl"_s, {});
    Script().Files({damaged});
    Q_EMIT Frm->stBar->PanelDblClick(1);
    Script().Files({empty});
    Q_EMIT Frm->stBar->PanelDblClick(1);
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"\"%1\" is no autoplay match data file or it is damaged."_s.arg(damaged),
                           u"No recorded legs in \"%1\"."_s.arg(empty)}));
    EXPECT_FALSE(Frm->Autoplay().Active());
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s);
}

TEST_F(ReplayOpponentTest, ATemplateTakesOverAndSwitchingOffGivesTheInputBack)
{
    // The autoplay database must be there before the window is told that the templates have
    // changed.
    ASSERT_TRUE(EnsureAutoplayDatabase());
    Open(3);
    SendMessage(Frm, msg::scorewindow::TemplatesChanged, 0, 0);
    // The legs are put straight into the player, and ReplayReady then starts it with them; no file
    // is involved. Two visits are enough, as no leg is finished here.
    Computer().Base().SetLegs({{{60, 60}, u"Phil"_s}});
    // Ann's visit passes the turn to the right side, so the replaying player is enabled as soon as
    // it starts.
    Type(Frm->txtInput, u"100"_s);
    SendMessage(Frm, msg::scorewindow::ReplayReady, 0, 0);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(Computer().Enabled());
    ASSERT_TRUE(Computer().DartForm());
    ASSERT_FALSE(Frm->txtInput->isVisibleTo(Frm));

    // A template chosen during the replaying player's turn throws instead.
    TAutoplay& templated = *Frm->Autoplay().apAutoplay;
    SendMessage(Frm, msg::scorewindow::ChooseTemplate, 5, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Frm->Autoplay().Replaying());
    EXPECT_FALSE(Computer().Enabled());
    EXPECT_FALSE(Computer().DartForm());
    // The turn has passed to the other player: its wait form replaces the dart form, and the input
    // line is visible again but stays locked because a computer is still to throw.
    EXPECT_TRUE(templated.Enabled());
    EXPECT_TRUE(templated.WaitForm());
    EXPECT_TRUE(Frm->txtInput->isVisibleTo(Frm));
    EXPECT_FALSE(Frm->txtInput->isEnabled());

    // Back to the replaying player, then the operator switches the computer
    // off during its turn.
    SendMessage(Frm, msg::scorewindow::ReplayReady, 0, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(templated.Enabled());
    ASSERT_TRUE(Computer().Enabled());
    // Switching off in the middle of the computer's turn must also close its dart form and unlock
    // the input, or nobody could enter the visit.
    Frm->Autoplay().IndicatorDoubleClick();
    EXPECT_FALSE(Frm->Autoplay().Active());
    EXPECT_FALSE(Computer().Enabled());
    EXPECT_FALSE(Computer().DartForm());
    EXPECT_TRUE(Frm->txtInput->isEnabled());
    EXPECT_TRUE(Frm->txtInput->isVisibleTo(Frm));

    // The 3 reaches both players as 3000, whichever of them threw last and although the computer
    // is off.
    SendMessage(Frm, msg::scorewindow::AutoplayInterval, 0, 3);
    EXPECT_EQ(Computer().Interval(), 3000u);
    EXPECT_EQ(templated.Interval(), 3000u);
}

TEST_F(ReplayOpponentTest, TheSimpleWindowStartsTheReplayingPlayerByMessage)
{
    Format(3);
    // With Bob starting, the first turn is already the computer's and no visit has to be typed
    // before it.
    Script().Choose(1);  // Bob starts
    QPointer<TfrmScore> simple = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(simple);
    TAutoplayer& computer = *simple->Autoplay().apAutoplayBig;
    computer.Base().SetLegs({{{140, 121}, u"Phil"_s}});
    SendMessage(simple, msg::scorewindow::ReplayReady, 0, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(simple->Autoplay().Replaying());
    EXPECT_EQ(simple->stBar->PanelText(1), u"Phil"_s);
    ASSERT_TRUE(computer.Enabled());
    computer.ThrowVisit();
    QCoreApplication::sendPostedEvents();
    // The first recorded visit is taken off at once: 501 - 140 = 361. The sheet also takes the
    // recorded player's name, and the turn goes back to the operator.
    EXPECT_EQ(simple->sc2->Sheet().PointsLeft(), 361);
    EXPECT_EQ(simple->sc2->Sheet().PlayerName(), u"Phil"_s);
    EXPECT_FALSE(computer.Enabled());
    EXPECT_TRUE(simple->txtInput->isEnabled());
}

}  // namespace

TEST_F(ReplayOpponentTest, AComputerStartedAfterTheMatchEndedStopsAtItsFirstRefusedVisit)
{
    Open(3);
    const auto side = [this] { return Frm->Side() ? 1 : 0; };
    // Two legs for the left side decide the best of three, so the match is over before the
    // computer is started.
    WinLeg(Frm->txtInput, Frm->strScore1->Sheet(), Right(), 0, side);
    WinLeg(Frm->txtInput, Frm->strScore1->Sheet(), Right(), 0, side);
    const QStringList rows = StoredRows(Right().MatchID());
    ASSERT_FALSE(Frm->Side());
    // The computer throws for the right side only, so the turn is moved there by hand; the check
    // above makes sure that the click is what moved it.
    QTest::mouseClick(Frm->Arrow1, Qt::LeftButton);
    ASSERT_TRUE(Frm->Side());

    Computer().Base().SetLegs({{{60, 60}, u"Phil"_s}});
    // Clears what was shown while the legs were played, so that the refused visit has to account
    // for the one message expected below.
    Script().ClearShown();
    SendMessage(Frm, msg::scorewindow::ReplayReady, 0, 0);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(Computer().Enabled());
    Computer().ThrowVisit();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Script().MessageTexts(), QStringList{MatchOverText()});
    EXPECT_FALSE(Frm->Autoplay().Active());
    EXPECT_FALSE(Computer().Enabled());
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s);
    EXPECT_TRUE(Frm->txtInput->isEnabled());
    // Compared with the rows taken before the computer started: the refused visit has changed
    // nothing stored.
    EXPECT_EQ(StoredRows(Right().MatchID()), rows);
}
