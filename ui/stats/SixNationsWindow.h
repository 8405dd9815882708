#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMdiArea;

namespace qov {

class DbConnection;
class TQovGrid;
struct TTablePrint;

// "Six Nations": the players of Six Nations team matches of one player type
// ranked by legs won plus average, with the share of their team's matches
// they played; with "Follow the 66% rule" only those who played at least 66%
// of them. Printed, sent to a workbook, and the window saved as a picture.
class TfrmSixnations : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSixnations(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Fills the table when a player type is chosen.
    void RunReport();
    TQovGrid& Grid() { return *strGrid; }
    QComboBox& PlayerType() { return *cmbPt; }
    QCheckBox& Rule66() { return *chkRule66; }
    QCheckBox& ThreeDartAverage() { return *chkThree; }
    bool HasRows() const;

    TTablePrint PrintTable() const;
    void Print();
    void SendToExcel();

private:
    DbConnection& FConnection;
    TQovGrid* strGrid = nullptr;
    QComboBox* cmbPt = nullptr;
    QCheckBox* chkRule66 = nullptr;
    QCheckBox* chkThree = nullptr;
    QLineEdit* txtHeader = nullptr;
};

TfrmSixnations* OpenSixNations(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
