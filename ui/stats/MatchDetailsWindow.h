#pragma once

#include "domain/print/MatchDetailsPlan.h"
#include "domain/stats/DetailsTable.h"

#include <QWidget>

class QLabel;
class QMdiArea;
class QPagedPaintDevice;

namespace qov {

class DbConnection;
class TQovGrid;

// "Match details": the figures of one stored match in one grid, laid out by
// the kind of match: each side's totals, its players (or pairs) with their
// figures, the darts of every leg won and the checkouts, and for set
// matches the averages per set and the set scores. The grid is saved as a
// file and the window as a picture.
class TfrmMatchDetails : public QWidget {
    Q_OBJECT

public:
    // AKind: the layout kind the opener chose (TDetailsKind).
    TfrmMatchDetails(int AMatchId, int AKind, const QString& ATitle, DbConnection& AConnection,
                     QWidget* AParent = nullptr);

    // Fills the grid with the match's figures; a failure is shown.
    void Init(int APlayerType);
    // Asks for a file and writes the grid to it (its type by the filter).
    void SaveAs();
    // The grid printed on the printer the operator chooses, in the layout
    // of the match's kind; nothing without a data row or a printer.
    void Print();
    // The same printout on ADevice, in its orientation.
    void PrintOn(QPagedPaintDevice& ADevice);
    // The grid as the printout reads it, and its layout.
    TDetailsPrintGrid PrintGrid() const;
    int PrintType() const;
    // The grid written into a new workbook, which the operator may open.
    void SendToExcel();
    bool HasRows() const;

    TQovGrid& Grid() { return *strGrid; }
    const TDetailsTable& Table() const { return FTable; }
    int Kind() const { return FKind; }
    int Gametype() const { return iGt; }
    int PlayerType() const { return iPlrType; }
    QString Title() const;
    // Pixels the window grew by for a set match.
    int ExtraHeight() const { return FExtraHeight; }

private:
    // Paints the table into the grid: texts, merged blocks, header cells,
    // shading, the red result cells, alignment, wrapped texts.
    void ShowTable();

    DbConnection& FConnection;
    int FMatchId = 0;
    int FKind = 0;
    int iGt = 0;
    int iPlrType = 0;
    int FExtraHeight = 0;
    TDetailsTable FTable;
    TQovGrid* strGrid = nullptr;
    QLabel* labCount = nullptr;
};

// Opens the details of a match as a child of the main window's area at the
// size of its kind, then fills it.
TfrmMatchDetails* OpenMatchDetails(QMdiArea* AArea, int AKind, int AMatchId, int APlayerType, const QString& ATitle,
                                   DbConnection& AConnection);

// Opens the details of a stored match from the main window: the kind, player
// type and title come from the match's row. Nothing opens for a match that
// is not stored; a failure to read it is shown.
void OpenMatchDetails(QWidget* AMainWindow, int AMatchId, DbConnection& AConnection);

}  // namespace qov
