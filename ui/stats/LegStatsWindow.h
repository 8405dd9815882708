#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;

namespace qov {

class DbConnection;
class TQovGrid;

// "Leg stats": over the whole database, every won leg with its darts (fewest
// first, one start score) or every checkout with its score (highest first),
// of one player type and optionally one match day; singles, team, pairs and
// triples legs together. A right click tells which match a row belongs to;
// the list is saved as a file.
class TfrmLegs : public QWidget {
    Q_OBJECT

public:
    enum TColumn { colNo, colValue, colName, colTeam, colType, colDate, colFormat, colLeg, colCount };

    explicit TfrmLegs(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Fills the list by the window's choices.
    void RunQuery();
    // 0 legs, 1 checkouts: the caption, the value column's title and the list.
    void ShowLegsOrShots(int AIndex);
    // "%d records" of the list.
    void ShowRecordNums();
    // The start score chosen (its item's value).
    int SelectedFormat() const;
    // Selects the start score when the list offers it.
    void SelectFormat(int AStartScore);
    // Asks for a file and writes the list to it (its type by the filter).
    void SaveAs();
    // The list printed under the print header, its headings alone when it
    // is empty.
    void Print();
    // The list written into a new workbook, which the operator may open.
    void SendToExcel();
    // The text the right click shows for the match of a data row.
    QString MatchInfoOfRow(int ARow) const;

    TQovGrid& Grid() { return *strGrid; }
    QComboBox& Formats() { return *cmbFormat; }
    QComboBox& Dates() { return *cmdDate; }
    QComboBox& PlayerTypes() { return *cmbPlayertype; }
    QComboBox& LegShot() { return *cmbLegShot; }
    QString StatusText() const;
    QString Header() const;

private:
    void FillFormats();
    void ShowRowMatch(const QPoint& APosition);
    // A double click on a row opens the viewer at its leg.
    void ViewRowLeg(int ACol, int ARow);

    DbConnection& FConnection;
    TQovGrid* strGrid = nullptr;
    QComboBox* cmbFormat = nullptr;
    QComboBox* cmdDate = nullptr;
    QComboBox* cmbPlayertype = nullptr;
    QComboBox* cmbLegShot = nullptr;
    QLineEdit* txtHeader = nullptr;
    QLabel* FRecords = nullptr;
};

// Opens the list of legs (AIndex 0, "Legs stats") or checkouts (1, "Outshot
// stats") as a child of the main window's area, for the start score when
// the list offers it and the shared player type.
TfrmLegs* OpenLegStats(QMdiArea* AArea, int AIndex, int AStartScore, DbConnection& AConnection);

}  // namespace qov
