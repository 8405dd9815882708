#pragma once

#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/ResultDialog.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include <memory>

// "New" on the "Round Robin" page, its settings dialog answered with a
// singles round robin ATitle of AGroups groups of APlaces entries, best of
// ABestOf legs, two points a won match and ASeeds seeds; the id of the round
// robin the page then shows.
inline int NewRoundRobin(qov::test::ScriptedDialogs& AScript, qov::TRoundRobinPage& APage, const QString& ATitle,
                         int AGroups, int APlaces, bool AStandings = false, int ABestOf = 3, int ASeeds = 0)
{
    AScript.Dialog([=](QDialog& ADialog) {
        auto& dialog = dynamic_cast<qov::TfrmDlgRR&>(ADialog);
        dialog.spSeeds->setValue(ASeeds);
        dialog.txtTitle->setText(ATitle);
        dialog.spGroups->setValue(AGroups);
        dialog.spMaxPlayers->setValue(APlaces);
        dialog.spBestOf->setValue(ABestOf);
        dialog.spWinP->setValue(2);
        dialog.chkMulti->setChecked(AStandings);
        return int(QDialog::Accepted);
    });
    APage.Command(QStringLiteral("cmdNewRR"))->trigger();
    return APage.LoadedId();
}

// The tournament window, a child of a main window of the test's own, on the
// register of two players of the score window tests.
class RoundRobinPageFixture : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        MainWindow = std::make_unique<QWidget>();
        Window = new qov::TfrmDraw(Db(), nullptr, MainWindow.get());
    }

    void TearDown() override
    {
        MainWindow.reset();
        ScoreWindowTest::TearDown();
    }

    qov::TRoundRobinPage& Page() { return Window->RoundRobinPage(); }

    int Create(const QString& ATitle, int AGroups, int APlaces, bool AStandings = false, int ABestOf = 3,
               int ASeeds = 0)
    {
        return NewRoundRobin(Script(), Page(), ATitle, AGroups, APlaces, AStandings, ABestOf, ASeeds);
    }

    // Makes a standings round robin of Ann, Bob and AThird and starts the
    // fixture of Ann and Bob from its order of play, the left entry
    // throwing first.
    struct StartedFixture {
        int Id = 0;
        qov::TRoundRobinOOP* Order = nullptr;
        int Row = 0;
        int Left = 0;
        qov::TfrmMain* Frm = nullptr;
        int Match = 0;
    };
    StartedFixture StartAnnAgainstBob(int AThird)
    {
        StartedFixture started;
        started.Id = Create(QStringLiteral("Standings"), 1, 4, true);
        for (const int entry : {Ann, Bob, AThird})
            qov::SendMessage(Window, qov::msg::drawwindow::AddRoundRobinEntry, 0, entry);
        Page().SetOrderOfPlayAllGroups();
        started.Order = Page().OrderOfPlayGrids()[0];
        for (int r = 1; r <= started.Order->Order().Count() && started.Row == 0; ++r) {
            const qov::TOrderRow& match = started.Order->Order().Row(r);
            if ((match.Left.PlayerId == Ann && match.Right.PlayerId == Bob)
                || (match.Left.PlayerId == Bob && match.Right.PlayerId == Ann))
                started.Row = r;
        }
        if (started.Row == 0)
            return started;
        started.Left = started.Order->Order().Row(started.Row).Left.PlayerId;
        started.Order->SetCurrentCell(0, started.Row);
        Script().Choose(0);
        started.Order->StartSelectedMatch();
        started.Frm = qov::test::FindTopLevelWindow<qov::TfrmMain>();
        if (started.Frm)
            started.Match = started.Frm->strScore1->Sheet().MatchID();
        return started;
    }

    std::unique_ptr<QWidget> MainWindow;
    qov::TfrmDraw* Window = nullptr;
};
