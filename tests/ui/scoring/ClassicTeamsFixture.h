#pragma once

#include "domain/scoring/ScoreSheet.h"
#include "storage/records/QovSetupGame.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/FinalTeamLegDialog.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/stats/CountyStatsScreen.h"
#include "ui/stats/MatchStatsScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

// Home players 101 to 104 (first names A.. to D..) and away players 201 to
// 204.
inline void AddTeamPlayers(qov::DbConnection& AConnection)
{
    EXPECT_TRUE(AConnection.Execute(
        QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES "
                       "(101,'Al One','Al','One'),(102,'Bo Two','Bo','Two'),(103,'Cy Three','Cy','Three'),"
                       "(104,'Di Four','Di','Four'),(201,'Ed Five','Ed','Five'),(202,'Flo Six','Flo','Six'),"
                       "(203,'Gil Seven','Gil','Seven'),(204,'Hal Eight','Hal','Eight')")));
}

// Eight players in two teams of four, home 101 to 104 ("Al One" ...) and away
// 201 to 204 ("Ed Five" ...), with team, county and triples matches started
// in a classic window as the match set-up starts them and typed visit by
// visit into its input box.
class ClassicTeamsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        AddTeamPlayers(Db());
    }

    void TearDown() override
    {
        // Frm and the classic windows the case opened besides it (a match
        // stored again opens one), with their statistics screens.
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return qobject_cast<const qov::TfrmMain*>(AWindow) || qobject_cast<const qov::TfrmStats*>(AWindow)
                   || qobject_cast<const qov::TfrmCstats*>(AWindow);
        });
        delete Simple.data();
        delete Frm.data();
        MatchDatabaseTest::TearDown();
    }

    // The teams of four Home (1) and Away (2) and the county teams Devon (5)
    // and Kent (6), each of its players in order.
    void AddTeams()
    {
        Exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
                            "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"));
        Exec(QStringLiteral("INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
                            "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"));
    }

    // The set-up of a 501 match between two entries, with the typed title;
    // the left side is answered to throw first unless ARightStarts.
    qov::TQovSetupGame SetupOf(int AMatchType, int AGameType, int ABestOfLegs, int ABestOfSets, int ALeft, int ARight,
                               bool ARightStarts = false)
    {
        qov::TQovSetupGame setup;
        setup.GameFormat = 501;
        setup.MatchType = AMatchType;
        setup.GameType = AGameType;
        setup.BestOfLegs = ABestOfLegs;
        setup.BestOfSets = ABestOfSets;
        setup.IsSetMatch = ABestOfSets > 0;
        setup.PlayerLeft = ALeft;
        setup.PlayerRight = ARight;
        setup.Matchtitle = Title;
        Script().Choose(ARightStarts ? 1 : 0);  // "Left side" or "Right side"
        return setup;
    }

    // The set-up's match in a simple window, opened as the wizard opens it;
    // the left side throws first.
    void StartSimple(int AMatchType, int AGameType, int ABestOfLegs, int ABestOfSets, int ALeft, int ARight)
    {
        Simple = qov::OpenSimpleScoreWindow(SetupOf(AMatchType, AGameType, ABestOfLegs, ABestOfSets, ALeft, ARight),
                                            nullptr);
        ASSERT_TRUE(Simple);
        Simple->resize(1280, 800);
    }
    // The screen of a county game closed.
    void CloseGameScreen() { delete TopLevel<qov::TfrmCstats>(); }

    // Starts the match of the set-up; the left side throws first unless
    // ARightStarts.
    void Start(int AMatchType, int AGameType, int ABestOfLegs, int ABestOfSets, int ALeft, int ARight,
               bool ARightStarts = false)
    {
        qov::TQovSetupGame setup =
            SetupOf(AMatchType, AGameType, ABestOfLegs, ABestOfSets, ALeft, ARight, ARightStarts);
        Frm = qov::OpenClassicScoreWindow(setup, nullptr, Db());
        ASSERT_NE(Frm, nullptr);
        Frm->resize(1280, 800);
        Match = Left().MatchID();
    }

    // Scripts the choice of the deciding leg's players: the home and the away
    // box ticked (counted from 0), then OK.
    std::function<void()> ChooseDecidingPlayers(int AHomeBox, int AAwayBox)
    {
        return [this, AHomeBox, AAwayBox] {
            Script().Dialog([AHomeBox, AAwayBox](QDialog& ADialog) {
                auto& dialog = static_cast<qov::TfrmFinalTeamLeg&>(ADialog);
                QTest::mouseClick(dialog.chkL[AHomeBox], Qt::LeftButton);
                QTest::mouseClick(dialog.chkR[AAwayBox], Qt::LeftButton);
                QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
                return dialog.result();
            });
        };
    }

    // The match title typed in the set-up; none by default.
    QString Title;

    qov::ScoreSheet& Left() { return Frm->strScore1->Sheet(); }
    qov::ScoreSheet& Right() { return Frm->strScore2->Sheet(); }
    const qov::TQovTopPanelData& Strip() { return Frm->panTop->Data(); }
    QString Pairing() { return Strip().Players.Leftvalue + u'|' + Strip().Players.Rightvalue; }

    void Type(const QString& AText)
    {
        QTest::keyClicks(Frm->txtInput, AText);
        QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    }

    // One leg: the winner throws 180, 180 and checks out 141 in three darts,
    // the loser 60 a visit, whoever starts.
    void WinLeg(bool ALeftWins, const std::function<void()>& AAtCheckout = {})
    {
        WinLegIn(*Frm, ALeftWins, AAtCheckout);
    }
    // The same leg typed into either score window.
    void WinLegIn(qov::TScoreWindowBase& AWindow, bool ALeftWins, const std::function<void()>& AAtCheckout = {})
    {
        const qov::ScoreSheet& left = AWindow.LeftSheet().Sheet();
        const int legs = left.LegNum();
        for (int visit = 0; visit < 8 && left.LegNum() == legs; ++visit) {
            const qov::ScoreSheet& sheet = (AWindow.Side() ? AWindow.RightSheet() : AWindow.LeftSheet()).Sheet();
            QString score = QStringLiteral("180");
            if (AWindow.Side() == ALeftWins) {
                score = QStringLiteral("60");
            } else if (sheet.PointsLeft() == 141) {
                Script().Darts(3);
                if (AAtCheckout)
                    AAtCheckout();
                score = QStringLiteral("141");
            }
            QTest::keyClicks(AWindow.txtInput, score);
            QTest::keyClick(AWindow.txtInput, Qt::Key_Return);
        }
        EXPECT_NE(left.LegNum(), legs) << "the leg did not end";
    }

    struct Stats {
        qint64 Points = 0, LegsPlayed = 0, Legswon = 0;
        bool operator==(const Stats&) const = default;
    };
    Stats Row(int APlayer)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"), {Match, APlayer}));
        if (query->RecordCount() == 0)
            return {};
        return {query->AsInt64(QStringLiteral("Points")), query->AsInt64(QStringLiteral("LegsPlayed")), query->AsInt64(QStringLiteral("Legswon"))};
    }
    QString Result()
    {
        return QStringLiteral("%1-%2").arg(Number(QStringLiteral("SELECT LegSetL FROM Matchlog WHERE Id=?"), {Match}))
            .arg(Number(QStringLiteral("SELECT LegSetR FROM Matchlog WHERE Id=?"), {Match}));
    }
    qint64 CheckoutsBy(int APlayer)
    {
        return Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"), {Match, APlayer});
    }
    // The program starts again on the same file, and the match is resumed in
    // a fresh classic window.
    void Resume()
    {
        Frm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Frm.isNull());
        Reconnect();
        Frm = qobject_cast<qov::TfrmMain*>(qov::ResumeInClassicWindow(Match, nullptr));
        ASSERT_TRUE(Frm);
        Frm->resize(1280, 800);
    }
    void Reconnect()
    {
        qov::SetSharedConnection(nullptr);
        FConnection.reset();
        FConnection = qov::NewConnection();
        FConnection->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
        ASSERT_TRUE(FConnection->Open());
        qov::SetSharedConnection(FConnection.get());
    }

    // What the operator sees of the two sides and what the file holds of the
    // match: caption, strip texts, the turn, both sheets with their visits,
    // and the stored rows.
    QStringList WindowState(const QString& ACaption, const qov::TQovTopPanelData& AStrip, bool ASide,
                            const qov::ScoreSheet& ALeft, const qov::ScoreSheet& ARight)
    {
        QStringList state{ACaption,
                          AStrip.Players.Leftvalue,
                          AStrip.Players.Rightvalue,
                          AStrip.Teams.Leftvalue,
                          AStrip.Teams.Rightvalue,
                          QString::number(AStrip.TeamIds.Leftvalue()),
                          QString::number(AStrip.TeamIds.Rightvalue()),
                          QString::number(AStrip.Legs.Leftvalue()) + u'-' + QString::number(AStrip.Legs.Rightvalue()),
                          QString::number(AStrip.Sets.Leftvalue()) + u'-' + QString::number(AStrip.Sets.Rightvalue()),
                          ASide ? QStringLiteral("right throws") : QStringLiteral("left throws")};
        for (const qov::ScoreSheet* sheet : {&ALeft, &ARight}) {
            state << sheet->PlayerName() << sheet->PlayerCountry()
                  << QStringLiteral("player %1 team %2 pair %3/%4")
                         .arg(sheet->PlayerId())
                         .arg(sheet->TeamId())
                         .arg(sheet->PairPlayer1())
                         .arg(sheet->PairPlayer2())
                  << QStringLiteral("%1 left, legs %2, sets %3")
                         .arg(sheet->PointsLeft())
                         .arg(sheet->LegsWon())
                         .arg(sheet->SetsWon());
            for (int row = 0; row < sheet->GetCurrentpos(); ++row)
                state << sheet->Cell(0, row) + u'/' + sheet->Cell(1, row);
        }
        return state + StoredMatchRows(Db(), Match);
    }
    QStringList WindowState()
    {
        return WindowState(Frm->windowTitle(), Strip(), Frm->Side(), Left(), Right());
    }

    template <typename T>
    static T* TopLevel()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    QPointer<qov::TfrmMain> Frm;
    QPointer<qov::TfrmScore> Simple;
    int Match = 0;
};
