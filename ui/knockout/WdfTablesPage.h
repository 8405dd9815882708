#pragma once

#include "domain/knockout/WdfTables.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class QCheckBox;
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
    QToolButton* cmdNewT = nullptr;
    QToolButton* cmdEdWdf = nullptr;
    QToolButton* cmdAddTeams = nullptr;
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
