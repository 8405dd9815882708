/*
 * Runs the page on which a pentathlon is chosen, its sheet filled with players and points, and the
 * result exported or printed. The combo drives the page: index 0 is a prompt, and a change runs
 * PentathlonChosen, which clears the sheet or loads the chosen one. FLoadedId, FSheet and FBest
 * hold the state, and ShowSheet redraws the grid from them. Typed points come back through
 * itemChanged to SavePentPoint, and players arrive by message or drop in AddPlayerToPentSheet.
 * Edits to a loaded pentathlon go to the database first and reach FSheet after that succeeded, so
 * a failed save leaves the sheet in memory as it was.
 */
#include "ui/knockout/PentathlonPage.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/TypedPoints.h"
#include "engine/knockout/DrawDragData.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/PentathlonSheets.h"
#include "storage/knockout/QovPentathlon.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"
#include "ui/knockout/PentathlonOrderOfPlay.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/knockout/WdfPageHeading.h"
#include "ui/print/TablePrintout.h"
#include "ui/widgets/DragAnswers.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/WrapLayout.h"

#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace qov {

namespace {

// The spare row under the twenty lines.
constexpr int kPentSheetRows = PentathlonPlayers + 2;

// The editor of the score cells: whole numbers of at least 0. Enter ends
// the edit (the points are stored) and moves on as the sheet's Enter key.
class PentPointEditor : public QStyledItemDelegate {
public:
    // AOnEnter is run after the edit has been committed and closed, so it can move the current
    // cell without an editor in the way.
    PentPointEditor(std::function<void()> AOnEnter, QObject* AParent)
        : QStyledItemDelegate(AParent), FOnEnter(std::move(AOnEnter))
    {
    }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                          const QModelIndex& AIndex) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        // The standard delegate may create another kind of editor for other data, hence the cast
        // test. The validator is a child of the line edit and goes with it.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QIntValidator(0, 99999, line));
        return editor;
    }

protected:
    bool eventFilter(QObject* AEditor, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = static_cast<QWidget*>(AEditor);
                // The order matters: commitData makes the view write the text into the cell, which
                // runs SavePentPoint, and closeEditor then drops the editor. FOnEnter comes last,
                // so the points are dealt with before the current cell moves. NoHint keeps the
                // view from choosing a next cell itself, and returning true keeps the base class
                // from handling Enter again.
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                FOnEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(AEditor, AEvent);
    }

private:
    std::function<void()> FOnEnter;
};

}  // namespace

// The order of construction counts. The layout must be installed before BuildToolbar, which adds
// to it, and both cmbPent and strPent must exist before FillPentathlonList, whose selection ends
// in ShowSheet.
TPentathlonPage::TPentathlonPage(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(QStringLiteral("tbPenth"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WdfPageHeading(QStringLiteral("Pentathlon - Version 0.3"), this));
    BuildToolbar(this);

    auto* legend = new QHBoxLayout;
    for (const QString& text : {QStringLiteral("* 1001"), QStringLiteral("* Shanghai"), QStringLiteral("* 2001"),
                                QStringLiteral("* Halve-it"), QStringLiteral("* RBD")})
        legend->addWidget(new QLabel(text, this));
    legend->addStretch();
    legend->addWidget(new QLabel(QStringLiteral("Sum points"), this));
    txtPSum = new QLineEdit(QStringLiteral("0"), this);
    txtPSum->setObjectName(QStringLiteral("txtPSum"));
    txtPSum->setReadOnly(true);
    txtPSum->setMaximumWidth(80);
    txtPSum->setAlignment(Qt::AlignRight);
    legend->addWidget(txtPSum);
    layout->addLayout(legend);

    strPent = new TQovGrid(this);
    strPent->setObjectName(QStringLiteral("strPent"));
    strPent->SetColCount(PentSheetColumns);
    strPent->SetHeaders(PentathlonSheetHeaders());
    strPent->verticalHeader()->hide();
    strPent->SetDefaultRowHeight(20);
    // A view does not take ownership of its delegate, so the grid is passed as the parent to have
    // it deleted.
    strPent->setItemDelegate(new PentPointEditor([this] { EnterKey(); }, strPent));
    strPent->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    strPent->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two filters are needed: key presses arrive at the table itself, drag and drop events at its
    // viewport.
    strPent->installEventFilter(this);
    strPent->viewport()->installEventFilter(this);
    strPent->viewport()->setAcceptDrops(true);
    layout->addWidget(strPent, 1);

    connect(cmbPent, &QComboBox::currentIndexChanged, this, &TPentathlonPage::PentathlonChosen);
    // itemChanged also reports changes made by code, and FFilling tells those from typing. Item
    // rows do not count the heading, so with one fixed row item row 0 becomes sheet row 1.
    connect(strPent, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFilling)
            SavePentPoint(AItem->column(), AItem->row() + strPent->FixedRows());
    });

    FillPentathlonList();
    ClearPentSheet();
}

TPentathlonPage::~TPentathlonPage()
{
    // The players window is a child of the top-level window, not of this page, and was set up with
    // a pointer to the page. It is therefore closed here; the QPointer is null if it has gone
    // already.
    if (FPlayers)
        FPlayers->close();
}

void TPentathlonPage::BuildToolbar(QWidget* APanel)
{
    auto* bar = new TWrapLayout;
    cmbPent = new QComboBox(APanel);
    cmbPent->setObjectName(QStringLiteral("cmbPent"));
    cmbPent->setMinimumWidth(240);
    cmbPent->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuPent = new QMenu(cmbPent);
    mnuPent->setObjectName(QStringLiteral("mnuPent"));
    QAction* edit = mnuPent->addAction(QStringLiteral("Edit tournament name"), this,
                                       &TPentathlonPage::EditPentathlonTitle);
    edit->setObjectName(QStringLiteral("mnuEditPent"));
    QAction* remove = mnuPent->addAction(QStringLiteral("Delete selected pentathlon"), this,
                                         &TPentathlonPage::DeletePentathlonCmd);
    remove->setObjectName(QStringLiteral("mnuDelPent"));
    // The point comes in the combo's own coordinates, while exec() expects screen coordinates.
    connect(cmbPent, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APoint) { mnuPent->exec(cmbPent->mapToGlobal(APoint)); });
    bar->addWidget(cmbPent);

    cmdNewP = PageToolButton(QStringLiteral("cmdNewP"), QStringLiteral("New"), QStringLiteral("New Pentathlon"),
                             APanel);
    cmdInsPl = PageToolButton(QStringLiteral("cmdInsPl"), QStringLiteral("Add players"),
                              QStringLiteral("Add players to Pentathlon"), APanel);
    cmdPoints = PageToolButton(QStringLiteral("cmdPoints"), QStringLiteral("Rules"),
                               QStringLiteral("Pentathlon rules"), APanel);
    cmdPexcel = PageToolButton(QStringLiteral("cmdPexcel"), QStringLiteral("Excel"),
                               QStringLiteral("Open sheet in Excel"), APanel);
    cmdOopp = PageToolButton(QStringLiteral("cmdOopp"), QStringLiteral("Order of play"),
                             QStringLiteral("Order of play"), APanel);
    auto* more = PageToolButton(QStringLiteral("cmdPentMenu"), QStringLiteral("Edit"),
                                QStringLiteral("Edit or delete the selected pentathlon"), APanel);
    // The same menu as on the combo's right click, so both ways run the same commands.
    more->setMenu(mnuPent);
    more->setPopupMode(QToolButton::InstantPopup);
    for (QToolButton* button : {cmdNewP, more, cmdInsPl, cmdPoints, cmdPexcel, cmdOopp})
        bar->addWidget(button);
    // The page must already have a QVBoxLayout, because the cast is not checked.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);

    connect(cmdNewP, &QToolButton::clicked, this, &TPentathlonPage::NewPentathlonCmd);
    connect(cmdInsPl, &QToolButton::clicked, this, &TPentathlonPage::AddPlayersCmd);
    connect(cmdPoints, &QToolButton::clicked, this, &TPentathlonPage::ShowRules);
    connect(cmdPexcel, &QToolButton::clicked, this, &TPentathlonPage::ExportToExcel);
    connect(cmdOopp, &QToolButton::clicked, this, &TPentathlonPage::ShowOrderOfPlay);
}

TfrmTourplayers* TPentathlonPage::PlayersWindow() const
{
    return FPlayers;
}

TfrmOoPlayP* TPentathlonPage::OrderOfPlayWindow() const
{
    return FOrderOfPlay;
}

QString TPentathlonPage::SumPoints() const
{
    return txtPSum->text();
}

void TPentathlonPage::FillPentathlonList(int ASelectId)
{
    {
        // Filling the combo would otherwise report index changes, and load or clear a sheet, while
        // the list is incomplete.
        const QSignalBlocker blocker(cmbPent);
        cmbPent->clear();
        TQovItemList items;
        if (const Result<void> listed = ListPentathlons(items, true, FConnection); !listed)
            ShowError(listed.error());
        // Keeps a prompt at index 0 if the list came back empty, for example after an error, since
        // the rest of the page treats index 0 as no selection.
        if (items.isEmpty())
            items.append({QStringLiteral("<select from list>"), 0});
        for (const TQovListItem& item : items)
            cmbPent->addItem(item.Text, item.Object);
        // Adding items has made index 0 current. Going back to -1 turns the selection below into a
        // real change, so PentathlonChosen runs even when the prompt is chosen.
        cmbPent->setCurrentIndex(-1);
    }
    const int index = ASelectId > 0 ? cmbPent->findData(ASelectId) : 0;
    // findData gives -1 for an unknown id, and max(0, -1) falls back to the prompt.
    cmbPent->setCurrentIndex(std::max(0, index));
}

void TPentathlonPage::SelectPentathlon(int AId)
{
    // An id of 0 or less means the prompt. Unlike in FillPentathlonList, an unknown id leaves the
    // selection alone.
    const int index = AId > 0 ? cmbPent->findData(AId) : 0;
    if (index < 0)
        return;
    // Setting the index it already has makes the combo emit nothing, so the handler is called
    // directly. Selecting the current pentathlon thus reads its sheet again.
    if (cmbPent->currentIndex() == index)
        PentathlonChosen();
    else
        cmbPent->setCurrentIndex(index);
}

void TPentathlonPage::PentathlonChosen()
{
    // Covers both the prompt at 0 and -1, the index of a combo without a selection.
    if (cmbPent->currentIndex() <= 0)
        ClearPentSheet();
    else
        LoadPentSheet();
    EnableCommands();
}

void TPentathlonPage::EnableCommands()
{
    // These two buttons follow the selection. The export, edit and delete commands stay enabled
    // and test FLoadedId themselves.
    const bool selected = cmbPent->currentIndex() > 0;
    cmdInsPl->setEnabled(selected);
    cmdOopp->setEnabled(cmdInsPl->isEnabled());
}

void TPentathlonPage::ClearPentSheet()
{
    // The id is reset before the drawing, because ShowSheet leaves the point cells blank and
    // locked while it is 0.
    FLoadedId = 0;
    FSheet.Clear();
    FBest = {};
    ShowSheet();
}

void TPentathlonPage::LoadPentSheet()
{
    FLoadedId = cmbPent->currentData().toInt();
    if (const Result<void> loaded = LoadPentathlonSheet(FConnection, FLoadedId, FSheet); !loaded)
        ShowError(loaded.error());
    // The best values are derived from FSheet, so they are computed after the load and before
    // ShowSheet, which uses them for the look of the cells.
    FBest = PentathlonColumnBest(FSheet);
    ShowSheet();
}

bool TPentathlonPage::Editable(int ACol, int ARow) const
{
    // Looks at the position only, not at whether the line has a player; SavePentPoint tests that.
    // With twenty players, rows 1 to 20 pass, while the heading row 0 and the spare row 21 do not.
    return FLoadedId > 0 && IsPentScoreColumn(ACol) && ARow >= 1 && ARow <= PentathlonPlayers;
}

void TPentathlonPage::ShowSheet()
{
    const QSignalBlocker blocker(strPent);
    // Together with the blocker this keeps the redraw from being taken for typing. Otherwise a
    // changed cell would run SavePentPoint, which calls ShowSheet again.
    FFilling = true;
    strPent->setUpdatesEnabled(false);
    strPent->SetRowCount(kPentSheetRows);
    for (int row = 1; row < kPentSheetRows; ++row) {
        const TPentSheetLine* line = FSheet.Line(row);
        for (int col = 0; col < PentSheetColumns; ++col) {
            QString text;
            int object = 0;
            if (line && col == 0) {
                text = QString::number(row);
                object = row;
            } else if (line && col == PentPlayerColumn) {
                text = line->Name;
                object = line->HasPlayer() ? line->PlayerId : 0;
            } else if (line && col == PentPosColumn) {
                // A position of 0 means that there is none yet and is shown as an empty cell.
                text = line->Position > 0 ? QString::number(line->Position) : QString();
            } else if (line && FLoadedId > 0) {
                // Takes the points and subtotals, as number, name and position were handled above.
                // Cells is indexed by the grid column itself.
                text = QString::number(line->Cells[static_cast<size_t>(col)]);
            }
            strPent->SetCell(col, row, text, object, col <= PentPlayerColumn ? Qt::Alignment{} : Qt::AlignCenter);
            const TPentCellLook look = PentathlonCellLook(col, row, FSheet, FBest);
            strPent->SetCellColors(col, row, look.Background, look.Text);
            strPent->SetCellBold(col, row, look.Bold);
            if (QTableWidgetItem* item = strPent->item(row - strPent->FixedRows(), col))
                item->setFlags(Editable(col, row) ? item->flags() | Qt::ItemIsEditable
                                                  : item->flags() & ~Qt::ItemIsEditable);
        }
    }
    strPent->SetColWidths(0, 28);
    strPent->SetColWidths(PentPlayerColumn, 150);
    for (int col = PentFirstPointColumn; col < PentSheetColumns; ++col)
        strPent->SetColWidths(col, IsPentSubtotalColumn(col) ? 44 : 30);
    strPent->setUpdatesEnabled(true);
    // Reset after the loop, since changing an item's flags raises itemChanged as well.
    FFilling = false;
    txtPSum->setText(QString::number(PentathlonSheetTotal(FSheet)));
}

int TPentathlonPage::NewPentathlonCmd()
{
    TextInputRequest request;
    request.caption = QStringLiteral("Tolvane");
    request.prompt = QStringLiteral("Title");
    request.value = QStringLiteral("Enter Pentathlon title...");
    const std::optional<QString> title = Dialogs().inputText(request);
    // Cancelling ends without a message; a blank title is reported. Both return 0 before anything
    // is stored.
    if (!title)
        return 0;
    if (title->trimmed().isEmpty()) {
        ShowError(QStringLiteral("Saving aborted. Title can not be blank !"));
        return 0;
    }
    const Result<int> id = NewPentathlon(FConnection, title->trimmed(), QDateTime::currentDateTime());
    if (!id) {
        ShowError(id.error());
        return 0;
    }
    {
        const QSignalBlocker blocker(cmbPent);
        // Index 1 puts the new entry right under the prompt. If the entry at 1 was selected, the
        // insertion moves it to 2, so SelectPentathlon sees a change and loads the new sheet.
        cmbPent->insertItem(1, title->trimmed(), id.value());
    }
    SelectPentathlon(id.value());
    return id.value();
}

void TPentathlonPage::EditPentathlonTitle()
{
    if (FLoadedId <= 0 || cmbPent->currentIndex() <= 0) {
        ShowError(QStringLiteral("No pentathlon tournament loaded !"));
        return;
    }
    TextInputRequest request;
    request.caption = QStringLiteral("Tolvane");
    request.prompt = QStringLiteral("Title:");
    request.value = cmbPent->currentText();
    const std::optional<QString> title = Dialogs().inputText(request);
    if (!title)
        return;
    if (title->trimmed().isEmpty()) {
        ShowError(QStringLiteral("Saving aborted. Title can not be blank !"));
        return;
    }
    if (const Result<void> saved = TQovPentathlon::SetPentathlonTitle(FConnection, FLoadedId, title->trimmed());
        !saved) {
        ShowError(saved.error());
        return;
    }
    // Changing the text does not change the index, so the sheet is not loaded again. ExportToExcel
    // and PrintTable take their title from this text.
    cmbPent->setItemText(cmbPent->currentIndex(), title->trimmed());
}

void TPentathlonPage::DeletePentathlonCmd()
{
    if (FLoadedId <= 0)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete \"%1\" ?").arg(cmbPent->currentText()), true)
        != mrYes)
        return;
    if (const Result<void> deleted = SavePentathlonLine(FConnection, FLoadedId, 0, 0, TPentLineOperation::plDeletePent);
        !deleted) {
        ShowError(deleted.error());
        return;
    }
    // Without an id the refill selects the prompt, and PentathlonChosen then clears the sheet and
    // FLoadedId, so the page no longer holds the deleted id.
    FillPentathlonList();
}

void TPentathlonPage::AddPlayersCmd()
{
    if (cmbPent->currentIndex() <= 0)
        return;
    // While a players window exists it is brought to the front instead of a second one being made.
    // The QPointer turns null when that window is destroyed, and the next call creates a new one.
    if (FPlayers) {
        FPlayers->raise();
        FPlayers->activateWindow();
        return;
    }
    auto* players = new TfrmTourplayers(FConnection, window());
    FPlayers = players;
    players->InitForPentathlon(this);
    players->ShowBeside(*this);
}

void TPentathlonPage::ShowRules()
{
    ShowInfo(PentathlonRulesText());
}

void TPentathlonPage::ExportToExcel()
{
    if (FLoadedId > 0)
        ExportGridToExcel(*strPent, cmbPent->currentText(), QStringLiteral("Pentathlon"));
}

TTablePrint TPentathlonPage::PrintTable() const
{
    // The table is taken from the grid, so it holds what ShowSheet drew last. PrintSheet makes the
    // test for a loaded pentathlon; this method does not.
    TTablePrint table = SheetTablePrint(strPent->SheetTable(cmbPent->currentText()), cmbPent->currentText());
    table.Landscape = true;
    return table;
}

TfrmPreview* TPentathlonPage::PrintSheet()
{
    return FLoadedId > 0 ? ShowTablePrintout(*this, PrintTable()) : nullptr;
}

void TPentathlonPage::ShowOrderOfPlay()
{
    // A call creates a new window without looking for an earlier one. FOrderOfPlay follows the
    // latest and turns null when that is destroyed.
    if (FLoadedId > 0)
        FOrderOfPlay = ShowPentathlonOrderOfPlay(FLoadedId, FArea, FConnection);
}

bool TPentathlonPage::AddPlayerToPentSheet(int APlayerId)
{
    // Line numbers start at 1, so 0 can report a full sheet. The checks, the reading of the player
    // and the saving come before FSheet is touched, so a refusal leaves the sheet unchanged.
    const int line = FSheet.FirstFreeSheetLine();
    if (line == 0) {
        ShowError(QStringLiteral("Sheet is full !"));
        return false;
    }
    if (FSheet.IsPlayerInSheet(APlayerId)) {
        ShowError(QStringLiteral("Operation aborted. Player exists in sheet !"));
        return false;
    }
    TQovPlayer player;
    player.SetConnection(FConnection);
    if (const Result<void> loaded = player.LoadPlayerFromDatabase(APlayerId); !loaded) {
        ShowError(loaded.error());
        return false;
    }
    if (FLoadedId > 0) {
        if (const Result<void> saved =
                SavePentathlonLine(FConnection, FLoadedId, APlayerId, line, TPentLineOperation::plSave);
            !saved) {
            ShowError(saved.error());
            return false;
        }
    }
    FSheet.SetPlayer(line, APlayerId, player.PName());
    FSheet.Recompute();
    ShowSheet();
    return true;
}

void TPentathlonPage::SavePentPoint(int ACol, int ARow)
{
    const TPentSheetLine* line = FSheet.Line(ARow);
    // A score cell on a line without a player can be typed into, but there is nobody to store the
    // points for. The redraw replaces the typed text with what FSheet holds.
    if (!Editable(ACol, ARow) || !line || !line->HasPlayer()) {
        ShowSheet();
        return;
    }
    const int points = TypedPoints(strPent->Cells(ACol, ARow));
    if (const Result<void> saved = SavePentathlonPoints(FConnection, FLoadedId, line->PlayerId, ACol, points, ARow);
        !saved) {
        ShowError(saved.error());
        // The grid still shows the typed points that were not stored; drawing from FSheet brings
        // the former value back.
        ShowSheet();
        return;
    }
    FSheet.SetPoints(ARow, ACol, points);
    // New points can change the best value of a column, so FBest is computed again before the
    // redraw.
    FBest = PentathlonColumnBest(FSheet);
    ShowSheet();
}

void TPentathlonPage::DeleteKey()
{
    const int row = strPent->Row();
    const int col = strPent->Col();
    // The heading and the spare row give no line with a player, so the test below ends the command
    // without a message.
    const TPentSheetLine* line = FSheet.Line(row);
    // The Delete key takes a player off the sheet from his number, name,
    // subtotal or position; in a game's cell it leaves the line alone.
    if (FLoadedId <= 0 || !line || !line->HasPlayer() || IsPentScoreColumn(col))
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete player and points permanently from this Pentathlon?"), true)
        != mrYes)
        return;
    // The stored line goes first. If that fails, the player stays on the sheet with his points.
    if (const Result<void> deleted = DeletePentathlonLineAndPoints(FConnection, FLoadedId, row); !deleted) {
        ShowError(deleted.error());
        return;
    }
    FSheet.ClearLine(row);
    FSheet.Recompute();
    FBest = PentathlonColumnBest(FSheet);
    ShowSheet();
}

void TPentathlonPage::EnterKey()
{
    // The pair is column first, then row. Without a next cell the current one stays. Both the cell
    // editor and the grid's key filter end up here.
    if (const std::optional<std::pair<int, int>> next = PentathlonSheetEnter(strPent->Col(), strPent->Row()))
        strPent->SetCurrentCell(next->first, next->second);
}

bool TPentathlonPage::event(QEvent* AEvent)
{
    if (AEvent->type() == WinMessageEvent::eventType()) {
        auto& message = static_cast<WinMessageEvent&>(*AEvent);
        if (message.Msg == msg::drawwindow::AddPentathlonPlayer) {
            // The result tells the sender whether the player went on the sheet. The event counts
            // as handled in both cases, so a refusal is not passed on to QWidget.
            message.Result = AddPlayerToPentSheet(static_cast<int>(message.LParam)) ? 1 : 0;
            return true;
        }
    }
    return QWidget::event(AEvent);
}

bool TPentathlonPage::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Serves the keys that reach the grid itself; Enter inside an open editor is handled by
    // PentPointEditor. Returning true keeps the table from acting on the key too.
    if (AWatched == strPent && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Delete) {
            DeleteKey();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterKey();
            return true;
        }
    }
    if (AWatched == strPent->viewport()) {
        if (AEvent->type() == QEvent::DragEnter || AEvent->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
            auto* drag = static_cast<QDragMoveEvent*>(AEvent);
            const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*drag->mimeData());
            // Judges just the source of the drag. A full sheet or a player already on it is found
            // out at the drop.
            AnswerDragOver(*drag, drop && drop->Source == TDrawDragSource::dsListBox);
            return true;
        }
        if (AEvent->type() == QEvent::Drop) {
            auto* dropEvent = static_cast<QDropEvent*>(AEvent);
            const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*dropEvent->mimeData());
            // The order of the tests matters, as the last one does the work: the player is added
            // only if the data is readable and came from the list box. The drop is accepted only
            // when he went on the sheet.
            if (drop && drop->Source == TDrawDragSource::dsListBox && AddPlayerToPentSheet(drop->Id))
                dropEvent->acceptProposedAction();
            else
                dropEvent->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace qov
