#pragma once

#include "domain/knockout/WdfTables.h"
#include "domain/util/QovResult.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QPagedPaintDevice;
class QComboBox;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace qov {

class DbConnection;
class TQovGrid;

// The item data role of a WDF table combo that holds the table's kind.
inline constexpr int WdfTableKindRole = Qt::UserRole + 1;

// Fills a combo with the prompt "<select WDF table from list>" (id 0) and
// every WDF table, newest first, by title with its id (and its kind under
// WdfTableKindRole); enabled only when it holds a table; the prompt is
// selected.
void FillWdfTableCombo(QComboBox& ACombo, DbConnection& AConnection);

// Prints a WDF table (the title row and the rows of its grid) in portrait
// on the device, titled ATitle; the device's orientation is put back.
Result<void> PrintWdfTableOn(QPagedPaintDevice& ADevice, const QString& ATitle, const std::vector<QStringList>& ARows,
                             DbConnection& AConnection);

// The "WDF Tables" page of the tournament window: a points table chosen from
// the list, its countries ranked by their total points, typed points stored
// at once, teams added from a panel, and a timer that reloads the table (or
// cycles through all tables).
class TWdfTablesPage : public QWidget {
    Q_OBJECT

public:
    explicit TWdfTablesPage(DbConnection& AConnection, QWidget* AParent = nullptr);

    // The id of the table shown, 0 for none.
    int TableId() const;
    // Selects the table with the id (the prompt when there is none).
    void SelectTable(int ATableId);
    // A table's points changed elsewhere: reloads it when it is the one shown.
    void TableChanged(int ATableId);
    // Reloads the table shown (with "Alternate": the next table first).
    void RefreshWdfTable();
    // Creates a table of the kind after asking its title; gives its id or 0.
    int CreateTable(int AKind);
    void FillWdfTableCombo();
    bool RefreshTimerActive() const { return timWdf.isActive(); }

    // The grid as it prints: the column titles, then every row.
    std::vector<QStringList> PrintedRows() const;
    // Prints the table shown after the print dialog, titled by its name.
    void PrintTable();
    // "Add new team": the team dialog; a team with a name and a short name
    // (or "NO TEAM") is stored and the teams panel filled again.
    void AddNewTeam();
    // A team of the teams panel dropped onto a data row of the grid: it takes
    // that line of the table and leaves the panel.
    void DropTeamOnRow(int ATeam, int ARow);

private:
    void TableSelected();
    void LoadWdfTable();
    void ShowRows();
    void EnableCommands();
    void RenameTable();
    void DeleteTable();
    void ClearTable();
    void ShowTeamsPanel();
    void AddTeamFromList();
    // Puts the team on a line of the table, unless it stands in it already.
    void PlaceTeam(int ATeam, int ALine);
    void AddRows(int ACount);
    void SaveWdfCell(int ARow, int ACol);
    void DeleteLine(int ARow);
    void UpdateTimer();
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    DbConnection& FConnection;
    int FKind = 0;
    std::vector<TWdfTableRow> FRows;
    bool FFilling = false;
    QComboBox* cmbTables = nullptr;
    TQovGrid* strWDFt = nullptr;
    // The grid's viewport, where teams are dropped.
    QObject* FGridViewport = nullptr;
    QToolButton* cmdNewT = nullptr;
    QToolButton* cmdEdWdf = nullptr;
    QToolButton* cmdAddTeams = nullptr;
    QToolButton* cmdPrintWdf = nullptr;
    QToolButton* cmdWdfExcel = nullptr;
    QToolButton* cmdRefresWdf = nullptr;
    QToolButton* cmdClearWdf = nullptr;
    QCheckBox* chkAuto = nullptr;
    QSpinBox* spWdfRefresh = nullptr;
    QCheckBox* chkAlt = nullptr;
    QWidget* panTeams = nullptr;
    QListWidget* lstWdfTeams = nullptr;
    QTimer timWdf;
};

}  // namespace qov
