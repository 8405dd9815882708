/*
 * Lists stored practice matches, or the legs of the high-score list, in one grid and lets the
 * operator reload, export and delete them. FMode picks the list: it decides which query refills
 * the grid and which kind of record a deletion removes. The fill methods put the database ids into
 * the cells as hidden user data, and DeleteRow reads them back from the same columns, so both must
 * agree on the places. After a deletion the list is read again from the database instead of being
 * patched in the grid.
 */
#include "ui/games/PracticeLogWindow.h"

#include "domain/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPracticelog.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

// The order must match the header labels and the widths in the constructor. colCount comes last
// and so equals the number of columns, 7; it also ends the loop over the widths, so a new column
// needs an entry in both lists.
enum TLogColumn { colNo = 0, colButton, colTitle, colPoints, colDate, colType, colPlayertype, colCount };
// The objects of a row's cells.
constexpr int kIdRole = Qt::UserRole;

// Leaves out the editable flag, so typing in the grid cannot change a value. An id is stored only
// when one is passed; the other cells carry none.
QTableWidgetItem* Cell(const QString& AText, Qt::Alignment AAlignment, const QVariant& AObject = {})
{
    auto* item = new QTableWidgetItem(AText);
    item->setTextAlignment(AAlignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (AObject.isValid())
        item->setData(kIdRole, AObject);
    return item;
}

// Gives 0 for a missing cell as well as for a cell without an id, because an empty variant
// converts to 0.
int CellObject(const QTableWidget& AGrid, int ARow, int AColumn)
{
    const QTableWidgetItem* item = AGrid.item(ARow, AColumn);
    return item ? item->data(kIdRole).toInt() : 0;
}

}  // namespace

// Builds the controls only; the grid stays empty until a fill method runs. The connection is kept
// as a reference, so it has to outlive the window.
TfrmPracticelog::TfrmPracticelog(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setWindowTitle(QStringLiteral("Practicelog"));
    setObjectName(QStringLiteral("frmPracticelog"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(193, 198, 207));
    setPalette(colours);
    resize(620, 420);

    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("Close"), this, [this] { ChildFrame(*this).close(); });
    labFiltr = new QLabel(QStringLiteral("Filter"), tools);
    // A tool bar shows or hides an added widget through the action that addWidget returns, not
    // through the widget itself. The actions are therefore kept for InitHighscoreRTB.
    FFilterActions.push_back(tools->addWidget(labFiltr));
    cmbFilter = new QComboBox(tools);
    cmbFilter->addItem(QStringLiteral("<all practice types>"), -1);
    cmbFilter->addItem(PracticetypeText(0), 0);
    cmbFilter->setCurrentIndex(0);
    FFilterActions.push_back(tools->addWidget(cmbFilter));
    QAction* excel = tools->addAction(QStringLiteral("Excel"), this, &TfrmPracticelog::SendToExcel);
    excel->setObjectName(QStringLiteral("cmdExcelA"));
    excel->setToolTip(QStringLiteral("Send contents of grid to Excel..."));
    QAction* run = tools->addAction(QStringLiteral("Run"), this, &TfrmPracticelog::cmdRunClick);
    run->setToolTip(QStringLiteral("Run query..."));
    QAction* picture =
        tools->addAction(QStringLiteral("Save as JPG"), this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setToolTip(QStringLiteral("Save this form to JPG"));

    auto* note = new QLabel(QStringLiteral("Set filter, click the refresh button to reload data"), this);
    strGrid = new TQovGrid(this);
    strGrid->setColumnCount(colCount);
    strGrid->setHorizontalHeaderLabels({QStringLiteral("No"), QString(), QStringLiteral("Title"),
                                        QStringLiteral("Points"), QStringLiteral("Date"),
                                        QStringLiteral("Practicetype"), QStringLiteral("PT")});
    // These widths last only until the first successful fill, which fits the columns to their
    // contents.
    const int widths[] = {34, 30, 260, 40, 74, 110, 45};
    for (int column = 0; column < colCount; ++column)
        strGrid->setColumnWidth(column, widths[column]);
    strGrid->verticalHeader()->hide();
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    strGrid->setAlternatingRowColors(true);
    QPalette gridColours = strGrid->palette();
    gridColours.setColor(QPalette::AlternateBase, QColor(234, 244, 255));
    strGrid->setPalette(gridColours);

    mnuMatchLog = new QMenu(this);
    mnuNone = mnuMatchLog->addAction(QString());
    mnuMatchLog->addSeparator();
    // The current row is looked up when the entry is chosen, not when the menu is built, so one
    // menu serves the whole grid.
    mnuDelmatch = mnuMatchLog->addAction(QStringLiteral("Delete selected match"), this,
                                         [this] { DeleteRow(strGrid->currentRow()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(note);
    layout->addWidget(strGrid);
}

// Clearing comes first because resizing keeps the cells of the rows that remain; an id left in a
// cell that the next fill does not set would otherwise survive.
void TfrmPracticelog::PrepareGrid(int ARows)
{
    strGrid->clearContents();
    strGrid->setRowCount(ARows);
}

void TfrmPracticelog::AddRowButton(int ARow)
{
    auto* button = new QToolButton(strGrid);
    button->setText(QStringLiteral("+"));
    button->setFixedSize(16, 16);
    connect(button, &QToolButton::clicked, this, [this, button] {
        const int row = strGrid->indexAt(button->pos()).row();
        strGrid->selectRow(row);
        const QTableWidgetItem* title = strGrid->item(row, colTitle);
        mnuNone->setText(title ? MenuItemText(title->text()) : QString());
        mnuMatchLog->popup(QCursor::pos() + QPoint(8, 0));
    });
    // A cell widget is stretched over its cell, so the holder takes that size and its layout keeps
    // the 16-pixel button centred. The grid owns the holder, and the holder owns the button.
    auto* holder = new QWidget(strGrid);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(button, 0, Qt::AlignCenter);
    strGrid->setCellWidget(ARow, colButton, holder);
}

void TfrmPracticelog::FillMatchlog(int AFilter)
{
    const Result<std::vector<TPracticeLogRow>> rows = TQovPracticelog::ListMatches(AFilter, FConnection);
    // The grid is cleared only after the query has succeeded, so a failure leaves the rows already
    // shown in place.
    if (!rows) {
        ShowRecordError(rows.error(), this);
        return;
    }
    PrepareGrid(int(rows.value().size()));
    int row = 0;
    for (const TPracticeLogRow& match : rows.value()) {
        // The visible number is just the place in the list, starting at 1. The match id behind it
        // is what a deletion uses.
        strGrid->setItem(row, colNo, Cell(QString::number(row + 1), Qt::AlignRight, match.MatchId));
        AddRowButton(row);
        strGrid->setItem(row, colTitle, Cell(match.Title, Qt::AlignLeft));
        strGrid->setItem(row, colPoints, Cell(match.PointsText(), Qt::AlignCenter));
        strGrid->setItem(row, colDate, Cell(DateTimeToStr(match.TheDate), Qt::AlignCenter));
        strGrid->setItem(row, colType, Cell(PracticetypeText(match.Gametype), Qt::AlignCenter));
        strGrid->setItem(row, colPlayertype, Cell(PracticePlayertypeText(match.Playertype), Qt::AlignCenter));
        ++row;
    }
    strGrid->resizeColumnsToContents();
}

// Deleting a leg takes three values, so a row carries the match id in the number column, the
// player id in the button's column and the leg in the title column. DeleteRow picks up the same
// three.
void TfrmPracticelog::FillRTBHighscore()
{
    const Result<std::vector<TRtbHighscoreRow>> rows = TQovPracticelog::ListRTBHighscores(FConnection);
    if (!rows) {
        ShowRecordError(rows.error(), this);
        return;
    }
    PrepareGrid(int(rows.value().size()));
    int row = 0;
    for (const TRtbHighscoreRow& leg : rows.value()) {
        strGrid->setItem(row, colNo, Cell(QString::number(row + 1), Qt::AlignRight, leg.MatchId));
        AddRowButton(row);
        // The button's column holds the player, the name's the leg.
        auto* player = Cell(QString(), Qt::AlignCenter, leg.PlayerId);
        strGrid->setItem(row, colButton, player);
        strGrid->setItem(row, colTitle, Cell(leg.Name, Qt::AlignLeft, leg.Leg));
        strGrid->setItem(row, colPoints, Cell(QString::number(leg.Points), Qt::AlignCenter));
        strGrid->setItem(row, colDate, Cell(DateTimeToStr(leg.TheDate), Qt::AlignCenter));
        strGrid->setItem(row, colType, Cell(PracticetypeText(0), Qt::AlignCenter));
        strGrid->setItem(row, colPlayertype, Cell(PracticePlayertypeText(leg.Playertype), Qt::AlignCenter));
        ++row;
    }
    strGrid->resizeColumnsToContents();
}

// Nothing here sets the mode back to 0, so the window stays a high-score list from then on. The
// mode has to be set for the run button and DeleteRow to work on legs.
void TfrmPracticelog::InitHighscoreRTB()
{
    FMode = 1;
    setWindowTitle(QStringLiteral("Highscores - Round the board on doubles"));
    resize(500, height());
    for (QAction* action : FFilterActions)
        action->setVisible(false);
    mnuDelmatch->setText(QStringLiteral("Delete selected leg"));
    FillRTBHighscore();
}

void TfrmPracticelog::SendToExcel()
{
    // The literal 2 is colTitle and must follow it if the columns move. An empty grid, or a first
    // row without a title, exports nothing.
    if (strGrid->rowCount() > 0 && strGrid->item(0, 2) && !strGrid->item(0, 2)->text().isEmpty())
        ExportGridToExcel(*strGrid, windowTitle(), QStringLiteral("Practicelog"));
}

void TfrmPracticelog::cmdRunClick()
{
    // The box's item data is the filter, -1 or a practice type, so the captions can change freely.
    // In the high scores the box is hidden and not read.
    if (FMode == 0)
        FillMatchlog(cmbFilter->currentData().toInt());
    else
        FillRTBHighscore();
}

void TfrmPracticelog::DeleteRow(int ARow)
{
    // With no current cell the row is -1, for which the grid returns no item, so the lookup may
    // stand before the test. A row without a title is not deletable.
    const QTableWidgetItem* title = strGrid->item(ARow, colTitle);
    if (ARow < 0 || !title || title->text().isEmpty())
        return;
    if (AskYesNo(QStringLiteral("Delete"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete \"%1\" from the log?").arg(title->text()))
        != mrYes)
        return;
    const int matchId = CellObject(*strGrid, ARow, colNo);
    // A match is removed by its id alone, a leg by match, player and leg together. The mode must
    // be the one the rows were filled in, or the ids would be read for the wrong kind of record.
    const Result<int> deleted = FMode == 0
        ? TQovPracticelog::DeleteMatchFromLog(matchId, FConnection)
        : TQovPracticelog::DeleteRTBLeg(matchId, CellObject(*strGrid, ARow, colButton),
                                        CellObject(*strGrid, ARow, colTitle), FConnection);
    if (!deleted) {
        ShowRecordError(deleted.error(), this);
        return;
    }
    // A result of 0 means nothing was removed, and the list is then left as it is.
    if (deleted.value() > 0)
        cmdRunClick();
}

void TfrmPracticelog::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Delete) {
        DeleteRow(strGrid->currentRow());
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

// The grid is filled before the window is shown. If the query fails, the error is reported and the
// window still opens, with an empty grid.
TfrmPracticelog* OpenPracticeLog(int APracticetype, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmPracticelog(AConnection);
    window->FillMatchlog(APracticetype);
    ShowAsChild(*window, AArea);
    return window;
}

TfrmPracticelog* OpenRtbHighscores(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmPracticelog(AConnection);
    window->InitHighscoreRTB();
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
