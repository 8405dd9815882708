#pragma once

#include "storage/records/PlayerMaintenance.h"
#include "storage/records/QovStringList.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class TQovGrid;
class TQovStatusBar;

// "Maintenance - Players": the player register as one grid, filtered by
// player type, team, named player filter and player code; first and last
// name, type, team, code, named filter and birth date are corrected in
// place, each change written to the player at once, after which the main
// window has the open registers refill their player lists. It opens with
// an empty grid, filled once a filter is chosen or the grid refreshed.
class TfrmMaintenance : public QWidget {
    Q_OBJECT

public:
    enum Column { gcNumber = 0, gcFirst, gcLast, gcPlayertype, gcTeam, gcCode, gcTourfilter, gcBirthdate };

    TfrmMaintenance(DbConnection& AConnection, QWidget* AMainWindow, QWidget* AParent = nullptr);

    // Fills the grid by the filters.
    void FillGrid();
    // "Excel": the grid as a new workbook "QovExport<N>.xlsx" in the export
    // folder, every cell as the grid shows it.
    void SendToExcel();
    // Writes the value of cell ACol of grid row ARow (as it stands) to its
    // player.
    void strGridEditCellDone(int ACol, int ARow);
    // Whether the cell can be edited: columns 1 .. 7 of a row that shows a
    // player type.
    bool strGridCanEditCell(int ACol, int ARow) const;
    // The items a list cell offers (player types, teams, named filters).
    QStringList ListItems(int ACol) const;
    // Clears the team, player and named filters and fills the grid.
    void actFilteredExecute();

    QToolBar* tbMain = nullptr;
    QComboBox* cmbPlayertype = nullptr;
    QComboBox* cmbTeamf = nullptr;
    QLineEdit* txtPlayer = nullptr;
    QComboBox* cmbTf = nullptr;
    QCheckBox* chkFiltered = nullptr;
    // The strip above the grid that holds the team, code and named-filter
    // boxes (over the grid's columns 4, 5 and 6) with their labels, and
    // "Filtered".
    QWidget* pnlFilters = nullptr;
    QLabel* labTeamf = nullptr;
    QLabel* labPlayer = nullptr;
    QLabel* labTf = nullptr;
    QAction* actExcel = nullptr;
    QAction* actRefresh = nullptr;
    QAction* actAddTf = nullptr;
    QAction* actSaveJPG = nullptr;
    TQovGrid* strGrid = nullptr;
    TQovStatusBar* stBar = nullptr;

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Puts each filter box over its column, as wide as the column, with its
    // label above it: after a fill, a column's resize and the window's.
    void PlaceFilters();
    void FillTourfilters();
    void UpdateFiltered();
    // The value that list column ACol stores for the text, nullopt when the
    // text is not in the list.
    std::optional<int> ListValue(int ACol, const QString& AText) const;

    DbConnection& FConnection;
    QPointer<QWidget> FMainWindow;
    TQovStringList FTeams;
    TQovStringList FTourfilters;
};

// The maintenance window as a child of the main window's area (a window of
// its own without one); AMainWindow hears of its edits.
TfrmMaintenance* OpenMaintenance(QMdiArea* AArea, DbConnection& AConnection, QWidget* AMainWindow);

}  // namespace qov
