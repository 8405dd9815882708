#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QStatusBar;

namespace qov {

class DbConnection;
class TQovGrid;

// "Averages": every player ranked by his average over his statistics rows,
// filtered by player type and match day, ordered by average or by team then
// average; the table is saved as a file or the window as a picture.
class TfrmAve : public QWidget {
    Q_OBJECT

public:
    enum TColumn { colNo, colName, colTeam, colAve, colBleg, colHiout, colLegsP, colLegsW, colTons, colTonPlus,
                   colMax, colHit, colId, colCount };

    explicit TfrmAve(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Reads the filters and fills the table; nothing while the player type
    // is "<select filter>".
    void RunQuery();
    TQovGrid& Grid() { return *strGrid; }
    QComboBox& PlayerType() { return *cmbPlayerType; }
    QComboBox& Dates() { return *cmdDate; }
    QCheckBox& OrderByAverage() { return *chkAve; }
    QCheckBox& OrderByTeam() { return *chkTeam; }
    QCheckBox& ThreeDartAverage() { return *chkThree; }
    QString StatusText() const;
    // The table printed as the averages list, titled by the print header;
    // nothing without rows.
    void Print();
    // Asks for a file and writes the table to it (its type by the extension).
    void SaveAs();
    // Writes the table into a new workbook in the export folder and offers
    // to open it; the command is enabled while the table has rows.
    void SendToExcel();
    QAction* ExcelAction() const { return actExcel; }

private:
    // APlayerTypeItem 1..5 (Mens .. All), ADay the day number (0: all days).
    void FillAverages(int APlayerTypeItem, int ADay);
    void RenumberRows();
    bool HasRows() const;

    DbConnection& FConnection;
    TQovGrid* strGrid = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QComboBox* cmdDate = nullptr;
    QCheckBox* chkAve = nullptr;
    QCheckBox* chkTeam = nullptr;
    QCheckBox* chkThree = nullptr;
    QLineEdit* txtHeader = nullptr;
    QStatusBar* stBar = nullptr;
    QLabel* FRecords = nullptr;
    QAction* actExcel = nullptr;
};

// The averages window as a child of the main window's area, with "Mens"
// chosen and its table empty until a filter changes or Refresh is pressed.
TfrmAve* OpenAverages(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
