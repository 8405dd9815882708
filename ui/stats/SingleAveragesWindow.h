#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;

namespace qov {

class DbConnection;
class TQovGrid;

// "Single averages": every statistics row (a player in a match) with points
// and darts, best match average first, by the player's type and optionally
// one match day; printed as a list, sent to a workbook, and the window saved
// as a picture.
class TfrmAvesingle : public QWidget {
    Q_OBJECT

public:
    enum TColumn { colNo, colPlayer, colTeam, colTon, colTonPlus, colMax, colHiOut, colAverage, colDate, colCount };

    explicit TfrmAvesingle(DbConnection& AConnection, QWidget* AParent = nullptr);

    void RunQuery();
    TQovGrid& Grid() { return *strGrid; }
    QComboBox& Category() { return *cmbFilter; }
    QComboBox& Dates() { return *cmdDate; }
    QString StatusText() const;
    bool HasRows() const;
    QAction* ExcelAction() const { return actExcel; }

    void Print();
    void SendToExcel();
    // Opens the match of the row in the match viewer; nothing for a row
    // without a match.
    void OpenRowMatch(int ACol, int ARow);

private:
    DbConnection& FConnection;
    TQovGrid* strGrid = nullptr;
    QComboBox* cmbFilter = nullptr;
    QComboBox* cmdDate = nullptr;
    QLineEdit* txtHeader = nullptr;
    QLabel* FRecords = nullptr;
    QAction* actExcel = nullptr;
};

TfrmAvesingle* OpenSingleAverages(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
