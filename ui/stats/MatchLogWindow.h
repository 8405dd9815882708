#pragma once

#include "engine/files/GridWorkbook.h"
#include "engine/scoring/MatchLogLists.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QMimeData;
class QTableView;

namespace qov {

class DbConnection;
class MatchLogTextCells;
class TMatchLogModel;
class TQovStatusBar;
enum class TMatchPrintLayout;

// "Match & tournament log": every stored match, newest first, filtered by
// category, match day and a text; from a row's "+" menu a match is renamed
// or deleted, the grid is saved as a file or a workbook, and a row is dragged
// onto a draw or an order of play. Under the grid the stored tournaments,
// round robins and pentathlons are listed; a tournament is deleted there with
// the Delete key. The rows of a category and day are read once; the text
// filter works on them without reading again.
class TfrmMatchLog : public QWidget, public TMatchLogColumns {
    Q_OBJECT

public:
    explicit TfrmMatchLog(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmMatchLog() override;

    // The first fill: every match of every day.
    void Init();
    // Reads the matches of category AFilter (the item of the category list)
    // and of the chosen day, then shows those that hold the find text.
    void DoFilter(int AFilter);
    // Shows the rows read that hold the find text, numbered from 1.
    void ApplyTextFilter();
    // "n Match(es) in log" in the status bar.
    void ShowCount();
    // Deletes match AMatchId after the operator's yes; refused for a match a
    // score window is playing.
    void DoDelete(int AMatchId);
    // Asks a new title for the match of the current row and stores it.
    void RenameMatch();
    // "Export all matches in Qov XML import format": every listed match as a
    // score file in the export folder, which is then opened.
    void ExportAllMatches();
    // "Export match to Qov database file": match AMatchId written into a new
    // database file of its own, named in the save question (proposed after
    // the match's title and month).
    void ExportMatchToDbFile(int AMatchId);
    // Pops up the row menu of grid row ARow at APos.
    void PopupRowMenu(int ARow, const QPoint& APos);
    // Sets the row menu up for grid row ARow as it opens.
    void PrepareRowMenu(int ARow);
    void SaveAs();
    // The listed matches printed as the match log list; nothing without a
    // match.
    void DoPrint();
    void SendToExcel();
    // Saves the match of the current row as the compact match sheet in a
    // PDF file.
    void SaveMatchSheetPdf();
    // Prints the match of the current row in the layout on a printer the
    // operator chooses.
    void PrintCurrentMatch(TMatchPrintLayout ALayout);
    // Writes the match of the current row as a workbook of its legs into the
    // export folder and offers to open it; a match without legs is reported
    // and writes nothing.
    void SendMatchToExcel();
    // The county running-score sheet of the current row's match in a
    // preview window, or saved as a PDF file.
    void PreviewCountySheet();
    void SaveCountySheetPdf();
    // The result sheet of the A and B matches of the county fixture: the
    // newest men's and women's A and B county matches of the grid; refused
    // with a message unless all four are there.
    void PrintCountyABStats();
    // The drag that carries the match of grid row ARow to a draw or an order
    // of play; nothing for a row without a match.
    std::unique_ptr<QMimeData> DragDataOfRow(int ARow) const;

    // The match id of grid row ARow (from 1); 0 for none.
    int MatchIdOfRow(int ARow) const;
    // The current grid row (from 1); 0 when none.
    int CurrentRow() const;
    void SetCurrentRow(int ARow);
    // The grid's visible columns and rows as a sheet.
    TSheetTable SheetTable(const QString& ASheetName) const;
    QString StatusText() const;
    bool Busy() const { return FBusy; }

    QTableView& Grid() { return *strGrid; }
    TMatchLogModel& Model() { return *FModel; }
    QComboBox& Filter() { return *cmbFilter; }
    QComboBox& Dates() { return *cmdDate; }
    QLineEdit& FindText() { return *txtFind; }
    QListWidget& Tournaments() { return *lstTournaments; }
    QListWidget& RoundRobins() { return *lstRR; }
    QListWidget& Pentathlons() { return *lstPent; }
    QMenu& RowMenu() { return *mnuMatchLog; }
    // A command of the tool bar or the row menu by its object name.
    QAction* Command(const QString& AName) const;

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateToolBar();
    void CreateGrid();
    void CreateRowMenu();
    void CreateLists();
    void FillLists();
    void FillTournaments();
    void FillDates();
    void FitColumns();
    void Refresh();
    void CellClick(int ACol, int ARow);
    void CellDoubleClick(int ACol, int ARow);
    void DeleteTournament();
    bool MatchIsPlaying(int AMatchId) const;
    // The grid cell under a point of its viewport (row from 1); false when
    // none.
    bool CellAt(const QPoint& APoint, int& ACol, int& ARow) const;
    // The match of the current row for a row-menu command; 0 when none.
    int CurrentMatchId() const;

    DbConnection& FConnection;
    TMatchLogModel* FModel = nullptr;
    MatchLogTextCells* FTextCells = nullptr;
    QTableView* strGrid = nullptr;
    QComboBox* cmbFilter = nullptr;
    QComboBox* cmdDate = nullptr;
    QLineEdit* txtFind = nullptr;
    QListWidget* lstTournaments = nullptr;
    QListWidget* lstRR = nullptr;
    QListWidget* lstPent = nullptr;
    QMenu* mnuMatchLog = nullptr;
    TQovStatusBar* stBar = nullptr;
    QList<QAction*> FCommands;
    bool FBusy = false;
    QPoint FPressPos;
    int FPressRow = 0;
};

// The match log as a child of the main window's area, filled.
TfrmMatchLog* OpenMatchLog(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
