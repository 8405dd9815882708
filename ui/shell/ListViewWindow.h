#pragma once

#include "engine/shell/ListViewRules.h"
#include "ui/widgets/QovGrid.h"

#include <QPointer>
#include <QWidget>

class QStyleOptionViewItem;
class QToolBar;
class QToolButton;

namespace qov {

class DbConnection;
class TQovStatusBar;

// The look of a cell of the list (header cells keep the grid's look): the
// rows of the first, third, ... match tinted (ARow counts from 0 below the
// header), a "bye" bold in red, the result bold in navy and on yellow once
// played, the result, board and time centred. AOption carries the cell's text.
void ApplyListViewCellLook(QStyleOptionViewItem& AOption, int ARow, int AColumn);

// "List View": the matches of a knockout draw as a list (number, round, the
// two players, the result, board and time), opened by the draw window. A
// click on a result cell of a match between two known players enters its
// result; the list can be saved as a picture.
class TfrmListView : public QWidget {
    Q_OBJECT

public:
    explicit TfrmListView(QWidget* AParent = nullptr);

    // One match: its number (from 1), round, players ("*" for one still
    // missing, "bye" in the second place for a bye), result, board and time.
    void SetMatchRow(int ARow, int AMatchNumber, const QString& ARound, const QString& APlayer1,
                     const QString& APlayer2, const TLegsResult& AResult, const QString& ABoard,
                     const QString& ATime);
    // The result kept with a row's result cell.
    TLegsResult RowResult(int ARow) const;
    // Fills the list afresh from the stored draw of its tournament, the
    // entries named in the name styles of the settings: so it follows the
    // results stored since it opened. Read errors are told.
    void Reload(DbConnection& AConnection);

    int TournamentId() const { return FTournamentId; }
    QWidget* DrawWindow() const { return FDrawWindow; }

    // The click on a cell: column 4 enters the row's result.
    void strGridClickCell(int ARow, int ACol);
    // The list printed as the list view's list; nothing without matches.
    void Print();
    // The list written into a new workbook, which the operator may open.
    void SendToExcel();

    QToolBar* advBar = nullptr;
    QToolButton* cmdClose = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdXl = nullptr;
    QToolButton* cmdSaveJPG = nullptr;
    TQovGrid* strGrid = nullptr;
    TQovStatusBar* stBar = nullptr;

protected:
    // msg::listview::Init: WParam the tournament id, LParam the draw window.
    bool event(QEvent* AEvent) override;

private:
    // The window (its MDI frame when it has one) that closes with the list.
    QWidget* Frame();
    // Asks for the result of the match of ARow (two known sides), shows it,
    // hands it to the draw window and stores its legs.
    void EnterResult(int ARow);

    int FTournamentId = 0;
    QPointer<QWidget> FDrawWindow;
};

}  // namespace qov
