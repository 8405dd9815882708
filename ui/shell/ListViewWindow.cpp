/*
 * Shows the matches of a knockout draw in a grid and takes a new result through a click on its
 * cell. The draw window's Init message brings the tournament id, which Reload needs, and the draw
 * window itself, without which a click closes the list. Reload reads the stored draw and hands
 * each match to SetMatchRow, which writes the texts and keeps the legs packed in the result cell,
 * where RowResult finds them again. Colours and fonts are not stored in the cells: the delegate
 * works them out from text and position whenever a cell is painted.
 */
#include "ui/shell/ListViewWindow.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "engine/knockout/DrawLists.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/print/TablePrintout.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

constexpr int ResultColumn = 4;

// Styles cells at paint time, so a cell whose text changes, say after a result is entered, gets
// its new look without code that restyles it.
class ListViewCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        // The base class must run first: it fills in the cell's text, which the look is chosen by,
        // and would otherwise overwrite the settings made here.
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        ApplyListViewCellLook(*AOption, AIndex.row(), AIndex.column());
    }
};

QToolButton* ToolButton(QToolBar* ABar, const QString& AName, const QString& AText, const QString& AHint)
{
    auto* button = new QToolButton(ABar);
    button->setObjectName(AName);
    button->setText(AText);
    button->setToolTip(AHint);
    ABar->addWidget(button);
    return button;
}

}  // namespace

// The rules run from general to special and later ones win. A played result in row 2 first gets
// the tint of an even row, then yellow in its place.
void ApplyListViewCellLook(QStyleOptionViewItem& AOption, int ARow, int AColumn)
{
    // The grid's odd rows counted with the header as row 0: the first,
    // third, ... match.
    if (ARow % 2 == 0)
        AOption.backgroundBrush = QColor(0xE8, 0xF8, 0xF4);
    if (AOption.text == QLatin1String("bye")) {
        AOption.font.setBold(true);
        AOption.palette.setColor(QPalette::Text, Qt::red);
    }
    // Comes after the "bye" rule, so text in this column is navy whatever it says.
    if (AColumn == ResultColumn) {
        AOption.font.setBold(true);
        AOption.palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
        if (IsPlayedResult(AOption.text))
            AOption.backgroundBrush = QColor(Qt::yellow);
    }
    // Columns 4, 5 and 6: result, board and time.
    if (AColumn >= ResultColumn)
        AOption.displayAlignment = Qt::AlignCenter;
}

TfrmListView::TfrmListView(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmListView"));
    setWindowTitle(QStringLiteral("List View"));
    // Closing the list destroys it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(618, 454);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xB4, 0xBB, 0xC5));
    setPalette(colours);
    setAutoFillBackground(true);

    advBar = new QToolBar(this);
    cmdClose = ToolButton(advBar, QStringLiteral("cmdClose"), QStringLiteral("Close"),
                          QStringLiteral("Close tournament form"));
    advBar->addSeparator();
    cmdPrint = ToolButton(advBar, QStringLiteral("cmdPrint"), QStringLiteral("Print"), QString());
    cmdXl = ToolButton(advBar, QStringLiteral("cmdXl"), QStringLiteral("Excel"), QString());
    advBar->addSeparator();
    cmdSaveJPG = ToolButton(advBar, QStringLiteral("cmdSaveJPG"), QStringLiteral("JPG"),
                            QStringLiteral("Save this form to JPG"));
    connect(cmdPrint, &QToolButton::clicked, this, &TfrmListView::Print);
    connect(cmdXl, &QToolButton::clicked, this, &TfrmListView::SendToExcel);
    // The frame is looked up at the click, not here: during construction the list has not yet been
    // put into a child window.
    connect(cmdClose, &QToolButton::clicked, this, [this] { Frame()->close(); });
    connect(cmdSaveJPG, &QToolButton::clicked, this, [this] { SaveFormAsJpeg(*Frame(), QString()); });

    strGrid = new TQovGrid(this);
    strGrid->setColumnCount(7);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Round"), QStringLiteral("Player"),
                                        QStringLiteral("Player"), QStringLiteral("Result"), QStringLiteral("Board"),
                                        QStringLiteral("Time")});
    // One width for each of the seven columns, in the order of the header labels; a new column
    // needs an entry in both and in the loops that count to 7.
    const int widths[] = {31, 54, 173, 175, 42, 43, 39};
    for (int column = 0; column < 7; ++column)
        strGrid->setColumnWidth(column, widths[column]);
    strGrid->verticalHeader()->setVisible(false);
    strGrid->verticalHeader()->setDefaultSectionSize(18);
    strGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->setSelectionMode(QAbstractItemView::NoSelection);
    strGrid->setItemDelegate(new ListViewCells(strGrid));
    connect(strGrid, &QTableWidget::cellClicked, this, &TfrmListView::strGridClickCell);

    stBar = new TQovStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(advBar);
    layout->addWidget(strGrid, 1);
    layout->addWidget(stBar);
}

// Overwrites the row at ARow, adding rows when the grid is too short; it never removes any.
// setItem deletes the cell it replaces, so pointers to the old cells of this row become invalid.
void TfrmListView::SetMatchRow(int ARow, int AMatchNumber, const QString& ARound, const QString& APlayer1,
                               const QString& APlayer2, const TLegsResult& AResult, const QString& ABoard,
                               const QString& ATime)
{
    if (ARow >= strGrid->rowCount())
        strGrid->setRowCount(ARow + 1);
    const QString texts[] = {QString::number(AMatchNumber), ARound, APlayer1, APlayer2, LegsResultText(AResult),
                             ABoard, ATime};
    for (int column = 0; column < 7; ++column)
        strGrid->setItem(ARow, column, new QTableWidgetItem(texts[column]));
    // The legs are kept as a number beside the shown text, so RowResult need not parse the text,
    // which Reload may have blanked.
    strGrid->item(ARow, ResultColumn)->setData(Qt::UserRole, PackLegsResult(AResult));
}

// Works on the tournament id set by the Init message. A tournament that cannot be found, or a
// failed read, leaves the rows as they were, because the grid is touched only after both checks.
void TfrmListView::Reload(DbConnection& AConnection)
{
    const TQovTournaments tournament = LoadTournament(FTournamentId, AConnection);
    if (tournament.Id <= 0)
        return;
    // The read sits in its own function so that the wait cursor ends with it and is gone before an
    // error message appears.
    Result<std::vector<TDrawListRow>> rows = [&] {
        const WaitCursor wait;
        return DrawListRows(AConnection, tournament.Id, tournament.Matchtype,
                            TDDrawhelper::IntToDrawtype(tournament.Drawtype),
                            static_cast<TSinglesnameshow>(Setting::SinglesDisplay.Read()),
                            static_cast<TPairsnameshow>(Setting::PairsDisplay.Read()));
    }();
    if (!rows) {
        ShowError(rows.error());
        return;
    }
    // Match types 4 to 6 have teams in the two player columns; for other types the headings stay
    // as they are.
    if (tournament.Matchtype >= 4 && tournament.Matchtype <= 6) {
        for (const int column : {2, 3})
            strGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("Team")));
    }
    const std::vector<TDrawListRow>& lines = rows.value();
    // Sized before filling, so rows left from a longer list disappear; SetMatchRow on its own
    // would only grow the grid.
    strGrid->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const TDrawListRow& line = lines[row];
        const int at = static_cast<int>(row);
        SetMatchRow(at, line.MatchNumber, line.Round, line.Player1, line.Player2, line.Result, line.Board, line.Time);
        // Blanks just the text, so an unplayed match does not show the text made from its legs.
        // The packed value written by SetMatchRow stays in the cell.
        if (!line.HasResult)
            strGrid->item(at, ResultColumn)->setText(QString());
    }
    // A winner moved on brings a name the columns have not held before.
    strGrid->resizeColumnsToContents();
    SetShownTitle(*this, tournament.Tournamentname + QStringLiteral(" * ") + tournament.Desc);
}

// Gives the legs SetMatchRow or the result entry last packed into the cell, and an empty result
// when the row has no such cell.
TLegsResult TfrmListView::RowResult(int ARow) const
{
    const QTableWidgetItem* cell = strGrid->item(ARow, ResultColumn);
    return cell ? UnpackLegsResult(cell->data(Qt::UserRole).toInt()) : TLegsResult{};
}

void TfrmListView::Print()
{
    if (strGrid->rowCount() > 0)
        ShowTablePrintout(*this, GridReportPrint(TGridReportType::rtListView, strGrid->SheetTable(ShownTitle(*this)),
                                                 ShownTitle(*this)));
}

void TfrmListView::SendToExcel()
{
    if (strGrid->rowCount() > 0)
        ExportGridToExcel(*strGrid, QStringLiteral("Tolvane Excel Export"), QStringLiteral("ListView"));
}

// Clicks outside the result column are ignored. The checks made here come before EnterResult,
// which does its own for byes and the connection.
void TfrmListView::strGridClickCell(int ARow, int ACol)
{
    if (ACol != ResultColumn || ARow < 0)
        return;
    // The guarded pointer turns null when the draw window is destroyed, and is also null before
    // Init has arrived. The list then closes itself after the message.
    if (!FDrawWindow) {
        ShowError(QStringLiteral("Drawsheet not found, form probably closed!\r\nClosing list view..."));
        Frame()->close();
        return;
    }
    const auto text = [this, ARow](int AColumn) {
        const QTableWidgetItem* cell = strGrid->item(ARow, AColumn);
        return cell ? cell->text() : QString();
    };
    // "*" stands for a side not yet known, so there is no match to enter a result for.
    if (text(2) == QLatin1String("*") || text(3) == QLatin1String("*"))
        return;
    EnterResult(ARow);
}

// Window messages arrive as Qt events. Each of them ends here, known or not, while other events go
// on to QWidget. Only Init sets the answer to 1, by which the sender can tell that it was taken.
bool TfrmListView::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::listview::Init) {
        FTournamentId = static_cast<int>(message->WParam);
        // The draw window is alive while it sends this; afterwards the guard
        // tells whether it still is.
        FDrawWindow = MessagePointer<QWidget>(message->LParam);
        message->Result = 1;
    }
    return true;
}

QWidget* TfrmListView::Frame()
{
    return &ChildFrame(*this);
}

}  // namespace qov
