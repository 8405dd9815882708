#pragma once

#include "domain/stats/AveragesByMatch.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;

namespace qov {

class DbConnection;
class TQovGrid;
struct TSheetTable;
struct TTablePrint;

// "Averages by match": for one kind of competition and player type either
// the singles table (one row per player with the average of each of his
// matches) or one row per player and match, with the totals under the grid;
// narrowed to a match day and, for county matches, to one team entry. The
// table is printed, saved as a file, sent to a workbook, and the window saved
// as a picture.
class TfrmAveDet : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAveDet(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Fills the table of the filter item (1..21); nothing for item 0.
    void RunFilter(int AItem);
    void Refresh();

    TQovGrid& Grid() { return *strGrid; }
    TQovGrid& Totals() { return *strTot; }
    QComboBox& Filter() { return *cmbFilter; }
    QComboBox& Teams() { return *cmbTeam; }
    QComboBox& Dates() { return *cmdDate; }
    QLineEdit& Header() { return *txtHeader; }
    QString StatusText() const;
    bool HasRows() const;

    // The grid with the totals below it as one table: the data rows, an
    // empty row, "TOTALS" and the totals line.
    TSheetTable TableWithTotals() const;
    // The table as the printout shows it: the singles table with its
    // columns aligned as the averages printout has them, the others as the
    // grid shows them, the totals line on every page.
    TTablePrint PrintTable() const;

    void Print();
    void SaveAs();
    void SendToExcel();
    // Renames the header of a per-match column of the singles table, or of
    // its checkouts column ("Column header:"); other columns keep theirs.
    void RenameColumn(int ACol);
    // The hint over a grid column: "Doubleclick to change column header"
    // over the per-match columns of the singles table, else empty.
    QString ColumnHint(int ACol) const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void ShowTable(const TAveTable& ATable, TAveLayout ALayout);
    void FillCountyTeamList(int APlayerType);
    void ShowRecordCount();

    DbConnection& FConnection;
    TAveLayout FLayout = TAveLayout::Singles;
    int FItem = 0;
    TAveTotals FTotals;
    TQovGrid* strGrid = nullptr;
    TQovGrid* strTot = nullptr;
    QComboBox* cmbFilter = nullptr;
    QComboBox* cmbTeam = nullptr;
    QComboBox* cmdDate = nullptr;
    QLineEdit* txtHeader = nullptr;
    QLabel* FRecords = nullptr;
};

TfrmAveDet* OpenAveragesByMatch(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
