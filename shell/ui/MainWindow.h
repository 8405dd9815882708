#pragma once

#include "shell/StartupRoutines.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace qov {

class DbConnection;
class TdmDatamodule;

// The program's main window: a frame whose children are the match and tool
// windows. It starts the program's database at its first show and keeps the
// shared connection's hooks.
class TfrmMDImain : public QMainWindow {
    Q_OBJECT

public:
    // Creates the window on the data module's connection (FormCreate). The
    // arguments are the program's command line, the program first.
    TfrmMDImain(TdmDatamodule& ADatamodule, const QStringList& AArguments, QWidget* AParent = nullptr);
    // FormDestroy: clears the crash-recovery flag and frees the program-wide
    // database object.
    ~TfrmMDImain() override;

    QMdiArea* MdiArea() const { return FMdiArea; }
    TdmDatamodule& Datamodule() const { return FDatamodule; }

    // Ends the message loop without the close query (the menu's "E&xit").
    // Terminated() tells the program start not to run the loop at all when
    // this happened while the window was shown first.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Whether the first show found the database and went on.
    bool Started() const { return FStarted; }
    // The "/newdb" request that the next connect acts on.
    bool NewDatabasePending() const { return FCommandLine.NewDatabase; }

    // Reopens the match that the crash restore picked (the score windows do
    // it); without one the restore only clears the flag.
    std::function<void(int AMatchId)> ResumeMatch;

    // The current database file in the status bar.
    void ShowDatabaseInStatusBar();

    QString sVersion;
    QString sSmallVer;
    QImage imgLogo;
    QMenu* mnuFile = nullptr;
    QAction* mnuClose = nullptr;

protected:
    bool event(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // FormCloseQuery: closes every child, last first; closing is always allowed.
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FormShow();
    void adoConnBeforeConnect(DbConnection& AConnection);
    void adoConnAfterConnect(DbConnection& AConnection);

    TdmDatamodule& FDatamodule;
    QMdiArea* FMdiArea = nullptr;
    QLabel* FDatabasePanel = nullptr;
    // What the command line asks; its "/newdb" request is cleared once acted on.
    TStartupCommandLine FCommandLine;
    bool FShown = false;
    bool FStarted = false;
    bool FTerminated = false;
};

// The one main window of the program; nullptr outside its lifetime.
TfrmMDImain* frmMDImain();

}  // namespace qov
