#pragma once

#include "domain/knockout/WdfCupDraw.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qov {

class DbConnection;
class TQovGrid;
class TTeamRoundRobinPage;
class TYouthRoundRobinPage;

// The "WDF Draw" page of the tournament window: the settings of a cup draw
// for national teams, the teams and their players, the draw itself with its
// checks, and the grids saved as a workbook or CSV file. The page writes
// nothing into the database.
class TWdfDrawPage : public QWidget {
    Q_OBJECT

public:
    explicit TWdfDrawPage(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TWdfDrawPage() override;

    TWdfDrawSettings Settings() const;
    // The draw command: asks before a second draw, then up to 250 attempts.
    void MakeDraw();
    // Saves the grid of the current sub-page (workbook, or CSV for the draw).
    void SaveCurrentGrid();
    // Loads a CSV file written from the draw grid.
    void OpenDrawFile();
    void RefreshWdfTeamList();
    // "Open current grid in Excel": the grid of the last of the Setup, The
    // Draw, Byes and Teams sub-pages shown, as a workbook offered to open.
    // Gives the file written, empty when none was.
    QString OpenGridInExcel();
    // A team of the teams list dropped on row ARow of the Teams grid: the
    // row takes its name unless the row has no team number or the name is
    // in the grid already (told). False when nothing changed.
    bool DropTeam(int ARow, const QString& AName);
    // "Youth RR": both players of every team of the Teams grid with their
    // groups, shown on the "Youth RR" sub-page.
    void ShowYouthRoundRobin();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void UpdateWdfPlayerCount();
    void NameTeam(int ARow, const QString& AName);
    QString SheetName(const TQovGrid& AGrid) const;
    void FillWdfTeamsAndSetup();
    void PrepareWdfDrawGrid();
    void ShowDraw(const TWdfDraw& ADraw);
    void ShowByes(const TWdfByeCheck& ACheck, int AAttempt);
    void InsertTeam(QListWidgetItem* AItem);
    QStringList TeamNames() const;
    TQovGrid* CurrentGrid() const;

    DbConnection& FConnection;
    bool FDrawMade = false;
    int FPlayers = 0;
    QSpinBox* spGroups = nullptr;
    QSpinBox* spTeams = nullptr;
    QSpinBox* txtPpteam = nullptr;
    QLabel* txtPlayers = nullptr;
    QLabel* txtDraw = nullptr;
    QLabel* txtByes = nullptr;
    QTabWidget* pgWdf = nullptr;
    TQovGrid* strD = nullptr;
    TQovGrid* strDraw = nullptr;
    TQovGrid* strByes = nullptr;
    TQovGrid* strT = nullptr;
    // The grid "Open current grid in Excel" sends.
    TQovGrid* FExcelGrid = nullptr;
    QListWidget* lstLog = nullptr;
    QListWidget* lstTeams = nullptr;
    QLabel* labTeams = nullptr;
    QPushButton* cmdYouthRR = nullptr;
    TTeamRoundRobinPage* tbTrr = nullptr;
    TYouthRoundRobinPage* tbYouth = nullptr;
};

}  // namespace qov
