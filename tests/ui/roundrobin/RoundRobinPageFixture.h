#pragma once

#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/ResultDialog.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinPage.h"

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

    std::unique_ptr<QWidget> MainWindow;
    qov::TfrmDraw* Window = nullptr;
};
