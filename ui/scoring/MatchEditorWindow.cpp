/*
 * Shows the stored matches in a list and edits the visits of one of them in a grid. FRows holds
 * the edited match and strE displays it: an edit or a leg command changes FRows, then ShowRows
 * redraws the grid from it, with FShowing set so that the redraw is not taken for typing.
 * LoadMatch fills FRows and the header controls, CurrentFormat reads those controls back, and
 * SaveToDatabase turns both into a score file from which a match is created. Row 0 of FRows holds
 * the headings, and each leg takes two rows, starting at an odd one.
 */
#include "ui/scoring/MatchEditorWindow.h"

#include "domain/scoring/Numdarts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "domain/util/QovUtil.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "engine/scoring/MatchLogLists.h"
#include "engine/scoring/StoredMatchReads.h"
#include "storage/db/ProgramFolders.h"
#include "storage/records/QovSetupGame.h"
#include "ui/publishing/ScoreXmlImport.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLegColumn = 1;
// Used for the odd rows of the match list and for every other leg in the editor grid.
const QColor kShade(0xEA, 0xF4, 0xFF);

// The visit cells' editor: positive whole numbers, and only where the
// editor's rules let the cell be edited.
class TVisitDelegate : public QStyledItemDelegate {
public:
    // The rows are held by reference, so the window's FRows must outlive the delegate; LoadMatch
    // assigns new contents to the same object. The start value comes through a call because it
    // changes with the loaded match.
    TVisitDelegate(const TEditorRows& ARows, std::function<int()> AStartFrom, QObject* AParent)
        : QStyledItemDelegate(AParent), FRows(ARows), FStartFrom(std::move(AStartFrom))
    {
    }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex& AIndex) const override
    {
        // The model counts from the first row below the headings, FRows from the heading row:
        // model row 0 is row 1 there. Returning no editor leaves the cell read-only.
        if (!EditorCanEditCell(FRows, AIndex.column(), AIndex.row() + 1, FStartFrom()))
            return nullptr;
        auto* edit = new QLineEdit(AParent);
        edit->setValidator(new QIntValidator(0, 999, edit));
        return edit;
    }

private:
    const TEditorRows& FRows;
    std::function<int()> FStartFrom;
};

// The spins show 0 or an odd best-of from 3 on: going up 1 and 2 turn into
// 3, going down into 0.
void SkipEvenBestOf(QSpinBox* ASpin)
{
    // valueChanged brings only the new value, so the previous one is kept in a property to tell
    // the direction. With steps of 2, going up from 0 gives 2, which is above 0 and becomes 3;
    // going down from 3 gives 1, which becomes 0.
    ASpin->setProperty("Last", ASpin->value());
    QObject::connect(ASpin, &QSpinBox::valueChanged, ASpin, [ASpin](int AValue) {
        const int last = ASpin->property("Last").toInt();
        if (AValue == 1 || AValue == 2) {
            // Keeps the corrected value from calling this handler again.
            const QSignalBlocker quiet(ASpin);
            ASpin->setValue(AValue > last ? 3 : 0);
        }
        // Reads the spin and not AValue, since the correction above may have replaced it.
        ASpin->setProperty("Last", ASpin->value());
    });
}

}  // namespace

TfrmEdit::TfrmEdit(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(u"frmEdit"_s);
    setWindowTitle(u"Match Editor v.0.4"_s);
    resize(900, 560);
    CreateControls();
}

TfrmEdit::~TfrmEdit() = default;

void TfrmEdit::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); })->setObjectName(u"cmdCloseA"_s);
    QAction* refresh = tools->addAction(u"Refresh"_s, this, [this] { FillMatchList(0); });
    refresh->setObjectName(u"cmdRefresh"_s);
    refresh->setToolTip(u"Run query..."_s);
    QAction* jpg = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    jpg->setObjectName(u"actSaveJPG"_s);
    jpg->setToolTip(u"Save this form to JPG"_s);
    layout->addWidget(tools);

    pg1 = new QTabWidget(this);
    layout->addWidget(pg1, 1);

    strP = new TQovGrid(pg1);
    strP->setObjectName(u"strP"_s);
    strP->SetColCount(9);
    strP->SetRowCount(2);
    strP->SetHeaders(
        {u"No"_s, u"Title"_s, u"Result"_s, u"Average"_s, u"Date"_s, u"Type"_s, QString(), u"Format"_s, QString()});
    strP->setToolTip(u"Doubleclick to edit match"_s);
    strP->setSelectionBehavior(QAbstractItemView::SelectRows);
    strP->ShadeOddRows(kShade);
    pg1->addTab(strP, u"Matchlog"_s);
    connect(strP, &TQovGrid::CellDoubleClicked, this, [this](int, int ARow) {
        // The match id travels as the object of the title cell; a row whose object is not above 0
        // is ignored. The title and the tab change only after the match was loaded, so a failed
        // load leaves the user on the list.
        if (const int id = strP->Objects(1, ARow); id > 0 && LoadMatch(id)) {
            labTitle->setText(strP->Cells(1, ARow));
            pg1->setCurrentIndex(1);
        }
    });

    auto* page = new QWidget(pg1);
    auto* editor = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    QAction* reload = bar->addAction(u"Reload match"_s, this, &TfrmEdit::Reload);
    reload->setObjectName(u"cmdRe"_s);
    cmdSaveTo = new QToolButton(bar);
    cmdSaveTo->setObjectName(u"cmdSaveTo"_s);
    cmdSaveTo->setText(u"Save to"_s);
    cmdSaveTo->setPopupMode(QToolButton::InstantPopup);
    auto* saveMenu = new QMenu(cmdSaveTo);
    mnuSaveToDb = saveMenu->addAction(u"Save match to database"_s, this, [this] { SaveToDatabase(); });
    mnuSaveToDb->setObjectName(u"mnuSaveToDb"_s);
    cmdSaveTo->setMenu(saveMenu);
    bar->addWidget(cmdSaveTo);
    labTitle = PlainLabel(u"*"_s, bar);
    bar->addWidget(labTitle);
    editor->addWidget(bar);

    auto* header = new QHBoxLayout;
    const auto labelled = [page, header](const QString& ACaption, QWidget* AControl, const QString& AHint) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(ACaption, page));
        column->addWidget(AControl);
        AControl->setToolTip(AHint);
        header->addLayout(column);
    };
    spFormat = new QSpinBox(page);
    spFormat->setObjectName(u"spFormat"_s);
    spFormat->setRange(201, 99999);
    spFormat->setSingleStep(100);
    spFormat->setValue(501);
    // Shown but not editable: the value comes from the loaded match, and StartFrom reads it back
    // from here.
    spFormat->setEnabled(false);
    labelled(u"Start from"_s, spFormat, QString());
    spLegs = new QSpinBox(page);
    spLegs->setObjectName(u"spLegs"_s);
    spLegs->setRange(0, 99);
    // Steps of 2 keep an odd best-of odd (3, 5, 7); SkipEvenBestOf takes care of the lower end.
    spLegs->setSingleStep(2);
    labelled(u"LEGS"_s, spLegs, u"Best of legs"_s);
    spSets = new QSpinBox(page);
    spSets->setObjectName(u"spSets"_s);
    spSets->setRange(0, 99);
    spSets->setSingleStep(2);
    labelled(u"SETS"_s, spSets, u"Best of sets"_s);
    SkipEvenBestOf(spLegs);
    SkipEvenBestOf(spSets);
    cmbStart = new QComboBox(page);
    // LoadMatch and CurrentFormat use the index as the stored value, so the order is fixed: Left
    // is 0 and Right is 1. The same holds for the other combo boxes of this header.
    cmbStart->addItems({u"Left"_s, u"Right"_s});
    cmbStart->setEnabled(false);
    labelled(u"Start match"_s, cmbStart, QString());
    cmbGametype = new QComboBox(page);
    cmbGametype->addItems({u"Legs"_s, u"Sets"_s});
    cmbGametype->setEnabled(false);
    labelled(u"Game type"_s, cmbGametype, u"Select game type..."_s);
    cmdMatchtype = new QComboBox(page);
    TQovItemList kinds;
    FillMatchTypeNames(kinds);
    for (const TQovListItem& kind : kinds)
        cmdMatchtype->addItem(kind.Text);
    cmdMatchtype->setEnabled(false);
    labelled(u"Configuration"_s, cmdMatchtype, u"Select match type..."_s);
    cmdPlayertype = new QComboBox(page);
    for (int type = 0; type < 7; ++type)
        cmdPlayertype->addItem(TQovUtil::PlayertypeName(type));
    cmdPlayertype->setEnabled(false);
    labelled(u"Player type"_s, cmdPlayertype, u"Select type of player"_s);
    dtDate = new QDateEdit(QDate::currentDate(), page);
    dtDate->setObjectName(u"dtDate"_s);
    dtDate->setCalendarPopup(true);
    labelled(u"Match date"_s, dtDate, u"Adjust match date"_s);
    dtTime = new QDateTimeEdit(QDateTime::currentDateTime(), page);
    dtTime->setObjectName(u"dtTime"_s);
    dtTime->setDisplayFormat(u"HH:mm:ss"_s);
    labelled(u"Time"_s, dtTime, u"Adjust time"_s);
    // dtTime carries the date along with the time, although it displays only the time;
    // CurrentFormat reads the whole moment from it.
    connect(dtDate, &QDateEdit::dateChanged, this, [this](QDate ADate) { dtTime->setDate(ADate); });
    header->addStretch(1);
    editor->addLayout(header);

    strE = new TQovGrid(page);
    strE->setObjectName(u"strE"_s);
    // The grid is the delegate's parent and deletes it, as setItemDelegate takes no ownership.
    strE->setItemDelegate(new TVisitDelegate(
        FRows, [this] { return StartFrom(); }, strE));
    strE->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    strE->setContextMenuPolicy(Qt::CustomContextMenu);
    strE->installEventFilter(this);
    editor->addWidget(strE, 1);
    pg1->addTab(page, u"Editor"_s);
    // cellChanged numbers the rows without the headings, hence the + 1. Changes written by
    // ShowRows are skipped, otherwise each redraw would be handled as an edit and start the next
    // one.
    connect(strE, &QTableWidget::cellChanged, this, [this](int ARow, int ACol) {
        if (!FShowing)
            CellEdited(ARow + 1, ACol);
    });
    // CellClicked already counts the heading row, so ARow fits FRows unchanged.
    connect(strE, &TQovGrid::CellClicked, this, [this](int ACol, int ARow) {
        if (FMatchId > 0 && ACol == 4 && !FRows.Cell(4, ARow).isEmpty())
            AskCheckoutDarts(ARow);
    });

    mnuGrid = new QMenu(this);
    mnuGrid->addAction(u"Add column"_s, this, &TfrmEdit::AddColumn)->setObjectName(u"mnuAddCol"_s);
    mnuGrid->addAction(u"Insert leg before"_s, this, [this] { InsertLeg(false); })->setObjectName(u"mnuBefore"_s);
    mnuGrid->addAction(u"Insert leg after"_s, this, [this] { InsertLeg(true); })->setObjectName(u"mnuAfter"_s);
    mnuGrid->addAction(u"Append leg"_s, this, &TfrmEdit::AppendLeg)->setObjectName(u"mnuAppendleg"_s);
    mnuGrid->addAction(u"Remove selected leg"_s, this, &TfrmEdit::RemoveLeg)->setObjectName(u"mnuRemleg"_s);
    // The position arrives in viewport coordinates, while a menu opens at screen coordinates.
    connect(strE, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { mnuGrid->popup(strE->viewport()->mapToGlobal(APos)); });
    // Connected after both tabs were added: adding the first tab already emits currentChanged. The
    // direct call below sets the initial state instead.
    connect(pg1, &QTabWidget::currentChanged, this, [this] { UpdateSaveCommand(); });
    UpdateSaveCommand();
}

void TfrmEdit::UpdateSaveCommand()
{
    // Saving needs the editor tab (index 1) and a match, so this is called again whenever the tab
    // or the loaded match changes.
    cmdSaveTo->setEnabled(pg1->currentIndex() == 1 && FMatchId > 0);
}

// The list is filled before the match is loaded, because the title shown in the editor is taken
// from the list's first row.
void TfrmEdit::Init(int AMatchId)
{
    FillMatchList(AMatchId);
    if (AMatchId > 0 && LoadMatch(AMatchId)) {
        labTitle->setText(strP->Cells(1, 1));
        pg1->setCurrentIndex(1);
    }
}

void TfrmEdit::FillMatchList(int AMatchId)
{
    const std::vector<TEditorMatchRow> rows = EditorMatchLogRows(AMatchId, FConnection);
    // The count includes the headings: 5 matches need 6 rows, and an empty list keeps one blank
    // row below the headings.
    strP->ResetRows(std::max<int>(2, int(rows.size()) + 1));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 9; ++c)
            strP->SetCell(c, r + 1, rows[std::size_t(r)].Cells[std::size_t(c)],
                          rows[std::size_t(r)].Objects[std::size_t(c)],
                          c >= 2 && c <= 6 ? Qt::AlignCenter : Qt::Alignment());
    strP->resizeColumnsToContents();
}

// Replaces the edited match by the stored one and tells whether that worked; unsaved edits are
// gone in either case, so Reload asks first.
bool TfrmEdit::LoadMatch(int AMatchId)
{
    // closeEvent refuses to close while this is false, so the window stays open during the read.
    FCanClose = false;
    FMatchId = AMatchId;
    FRows.Clear();
    // One blank leg stands in the grid if the read below fails.
    FRows.InsertRows(1, 2);
    Result<std::optional<TEditorMatch>> read = LoadMatchForEditor(AMatchId, FConnection);
    FCanClose = true;
    // There are two ways to fail: the read itself, which brings its own error text, or a read that
    // went well but found no match.
    if (!read || !read.value()) {
        ShowError(read ? u"Match not found !"_s : read.error());
        ShowRows();
        UpdateSaveCommand();
        return false;
    }
    TEditorMatch match = std::move(*read.take());
    FRows = std::move(match.Rows);
    FLeftName = match.LeftName;
    FRightName = match.RightName;
    const TEditorFormat& format = match.Format;
    spFormat->setValue(format.StartFrom);
    {
        // The stored numbers are shown as they are, without the correction of SkipEvenBestOf.
        const QSignalBlocker quietLegs(spLegs);
        const QSignalBlocker quietSets(spSets);
        spLegs->setValue(format.BestOfLegs);
        // The stored best-of becomes the lower limit: a match over best of 5 sets can be raised to
        // 7 but not lowered to 3.
        spSets->setMinimum(format.BestOfSets);
        spSets->setValue(format.BestOfSets);
        // The blocked handler could not record these values. With 3 loaded and a stale 0 in the
        // property, stepping down to 1 would look like going up and jump back to 3.
        spLegs->setProperty("Last", format.BestOfLegs);
        spSets->setProperty("Last", format.BestOfSets);
    }
    spLegs->setEnabled(false);
    // Open to change only in a set match with a best-of of at least 1.
    spSets->setEnabled(format.BestOfSets >= 1 && format.LegsOrSets == 1);
    dtDate->setDate(format.Date.date());
    dtTime->setDateTime(format.Date);
    cmdPlayertype->setCurrentIndex(format.PlayerType);
    cmdMatchtype->setCurrentIndex(format.Kind);
    // The box shows the kind; the match type has no control of its own and rides along as a
    // property until CurrentFormat picks it up.
    cmdMatchtype->setProperty("Tag", format.MatchType);
    cmbGametype->setCurrentIndex(format.LegsOrSets);
    cmbStart->setCurrentIndex(format.ThrowFirst);
    ShowRows();
    UpdateSaveCommand();
    return true;
}

int TfrmEdit::StartFrom() const
{
    return spFormat->value();
}

// Gathers the header controls into the same structure LoadMatch took them from, so a field added
// to one method belongs in the other as well.
TEditorFormat TfrmEdit::CurrentFormat() const
{
    TEditorFormat format;
    format.StartFrom = StartFrom();
    format.BestOfLegs = spLegs->value();
    format.BestOfSets = spSets->value();
    format.LegsOrSets = cmbGametype->currentIndex();
    format.Kind = cmdMatchtype->currentIndex();
    format.MatchType = cmdMatchtype->property("Tag").toInt();
    format.PlayerType = cmdPlayertype->currentIndex();
    format.ThrowFirst = cmbStart->currentIndex();
    format.Date = dtTime->dateTime();
    return format;
}

void TfrmEdit::ShowRows()
{
    // From here to the end of the method cellChanged is ignored.
    FShowing = true;
    const int start = StartFrom();
    strE->SetColCount(FRows.ColCount());
    // Headings plus at least one row, even when FRows holds nothing below its headings.
    strE->SetRowCount(std::max(2, FRows.RowCount()));
    QStringList headers;
    for (int col = 0; col < FRows.ColCount(); ++col)
        headers << FRows.Cell(col, 0);
    strE->SetHeaders(headers);
    for (int row = 1; row < FRows.RowCount(); ++row) {
        // Stripes go by leg and not by row: rows 1 and 2 give 1 and are shaded, rows 3 and 4 give
        // 2 and stay white, rows 5 and 6 give 3 and are shaded again.
        const bool shaded = ((row + 1) / 2) % 2 == 1;
        const QColor background = shaded ? kShade : QColor(Qt::white);
        // Column 5 is compared with the start value to decide the bold type of columns 3 and 5:
        // with a start of 501 both are bold where column 5 shows 501.
        const int points = FRows.Cell(5, row).toInt();
        for (int col = 0; col < FRows.ColCount(); ++col) {
            const QString text = FRows.Cell(col, row);
            strE->SetCells(col, row, text);
            QColor back = col == 5 || col == 6 ? QColor(Qt::yellow) : background;
            QColor fore = Qt::black;
            bool bold = col <= 4;
            if (col == 0 && shaded)
                fore = Qt::red;
            if (col == 2)
                fore = text == u"L"_s ? QColor(Qt::blue) : QColor(Qt::red);
            if (col == 3)
                bold = points == start;
            if (col == 4)
                fore = QColor(Qt::darkGreen);
            if (col == 5)
                bold = points == start;
            if (col == 6)
                bold = text == u"0"_s;
            // Filled visits are bold, in blue from 100 on and in red up to 99.
            if (col >= kEditorFirstVisitColumn && !text.isEmpty()) {
                bold = true;
                fore = text.toInt() > 99 ? QColor(Qt::blue) : QColor(Qt::red);
            }
            strE->SetCellColors(col, row, back, fore);
            strE->SetCellBold(col, row, bold);
        }
    }
    strE->resizeColumnsToContents();
    FShowing = false;
}

// Takes one typed visit into FRows, lets EditorCellDone apply the scoring rules and redraws the
// grid. Columns before the first visit column are not taken over.
void TfrmEdit::CellEdited(int ARow, int ACol)
{
    if (FMatchId <= 0 || ACol < kEditorFirstVisitColumn)
        return;
    FRows.SetCell(ACol, ARow, strE->Cells(ACol, ARow).trimmed());
    const TEditorCellOutcome outcome = EditorCellDone(FRows, ACol, ARow, StartFrom());
    // Redrawn before the messages, so the grid already shows the outcome while a message box is
    // open.
    ShowRows();
    for (const QString& error : outcome.Errors)
        ShowError(error);
    if (!outcome.Info.isEmpty())
        ShowInfo(outcome.Info);
    // Comes last, because the question works on the rows as EditorCellDone left them.
    if (outcome.AskDarts)
        AskCheckoutDarts(ARow);
}

void TfrmEdit::AskCheckoutDarts(int ARow)
{
    // Without darts before the checkout there is nothing to adjust, and the user is not asked.
    if (EditorDartsBeforeCheckout(FRows, ARow) <= 0)
        return;
    const int darts = TQovNumdarts::GetDartsUsed(FRows.Cell(4, ARow).toInt());
    // Only 1, 2 or 3 darts can finish a visit; with another answer the rows stay as they are.
    if (darts < 1 || darts > 3)
        return;
    const QString told = EditorCheckoutDarts(FRows, ARow, darts);
    ShowRows();
    ShowInfo(told);
}

// The common end of the commands that add or remove legs: the rows are renumbered from the start
// value before they are drawn.
void TfrmEdit::FinishLegCommand()
{
    RenumberEditorRows(FRows, StartFrom());
    ShowRows();
}

void TfrmEdit::InsertLeg(bool AAfter)
{
    if (FMatchId <= 0)
        return;
    const int current = std::max(1, strE->Row());
    // Without a selected row the first leg is meant.
    const int legRow = current % 2 == 1 ? current : current - 1;
    // Finds the odd row on which the leg starts: with row 4 selected it is 3, so a new leg goes in
    // at row 3 (before) or at row 5 (after). Inserting at an even row would tear a leg apart.
    const int at = AAfter ? legRow + 2 : legRow;
    FRows.InsertRows(at, 2);
    FRows.SetCell(0, at, FLeftName);
    FRows.SetCell(0, at + 1, FRightName);
    FinishLegCommand();
}

void TfrmEdit::AppendLeg()
{
    if (FMatchId <= 0)
        return;
    // The row count is the index just past the last row, so the new leg lands at the end.
    const int at = FRows.RowCount();
    FRows.InsertRows(at, 2);
    FRows.SetCell(0, at, FLeftName);
    FRows.SetCell(0, at + 1, FRightName);
    FinishLegCommand();
}

void TfrmEdit::RemoveLeg()
{
    const int current = strE->Row();
    if (FMatchId <= 0 || current < 1)
        return;
    // Three rows are the headings and a single leg. That leg is blanked and not removed, names
    // included, so the grid keeps a leg to work on.
    if (FRows.RowCount() <= 3) {
        for (int row = 1; row < FRows.RowCount(); ++row)
            for (int col = 0; col < FRows.ColCount(); ++col)
                FRows.SetCell(col, row, QString());
    } else {
        // Both rows of the leg go, whichever of them is selected: rows 5 and 6 both remove from
        // row 5 on.
        FRows.RemoveRows(current % 2 == 1 ? current : current - 1, 2);
    }
    FinishLegCommand();
}

void TfrmEdit::AddColumn()
{
    if (FMatchId <= 0)
        return;
    // A column changes no leg, so the rows need no renumbering, just a redraw.
    FRows.AddColumn();
    ShowRows();
}

void TfrmEdit::Reload()
{
    if (FMatchId <= 0)
        return;
    if (AskYesNo(u"Yes"_s, u"No"_s, u"Reload the match ?\r\nAll changes will be lost !"_s) == mrYes)
        LoadMatch(FMatchId);
}

// Checks the grid, asks the user, writes the score file and creates a match from it. Returns what
// CreateMatchFromXML gave, or 0 when a step before it failed or the user declined. The checks come
// before the question, so a grid that cannot be saved is refused without asking.
int TfrmEdit::SaveToDatabase()
{
    const int start = StartFrom();
    if (!AllLegsDecided(FRows, start)) {
        ShowError(u"Save aborted. One or more leg is not completed !"_s);
        return 0;
    }
    if (FMatchId <= 0)
        return 0;
    const TEditorFormat format = CurrentFormat();
    const TScoreXmlBody body = EditorGridToScoreXml(FRows, format);
    // A visit the score window would refuse is told by its leg and visit:
    // the file the save goes through is the editor's own business.
    if (const QString fault = ScoreReplayFault(body); !fault.isEmpty()) {
        ShowError(u"Save aborted. %1."_s.arg(fault));
        return 0;
    }
    if (AskYesNo(u"Save"_s, u"Cancel"_s, u"Save the match to database ?"_s) != mrYes)
        return 0;
    TQovSetupGame setup;
    // Starts from the setup stored with the match; the assignments further down replace just what
    // the editor's header holds, and the remaining fields keep their stored values.
    if (const Result<void> read = StoredMatchSetup(FMatchId, setup, FConnection); !read) {
        ShowError(read.error());
        return 0;
    }
    // The name is fixed, so each save goes through the same file in the export folder.
    const QString file = QDir(GetExportFolder(false)).filePath(u"tmp.xml"_s);
    if (const Result<void> saved = SaveScoreXml(body, file, TScoreXmlFields::EditorGrid); !saved) {
        ShowError(saved.error());
        return 0;
    }
    setup.StartTime = format.Date;
    // The box counts from 0 and the setup from 1: Left (0) becomes 1 and Right (1) becomes 2.
    setup.Starter = format.ThrowFirst == 0 ? 1 : 2;
    setup.GameType = EditorNewGameType(format);
    setup.BestOfSets = format.BestOfSets;
    setup.BestOfLegs = format.BestOfLegs;
    setup.PlayerType = format.PlayerType;
    // The stored match is shown as it now stands, leg by leg.
    const int created = CreateMatchFromXML(file, setup, FArea, FConnection);
    // Only a positive number is taken as the id of a new match and opened.
    if (created > 0)
        OpenShowMatch(0, created, FArea, FConnection);
    return created;
}

// Gives two keys in the grid a meaning of their own: Delete in a visit column removes that column,
// End runs the end-key rule on the current cell. Without a match both keep their usual effect.
bool TfrmEdit::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == strE && AEvent->type() == QEvent::KeyPress && FMatchId > 0) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        const int col = strE->Col();
        const int row = strE->Row();
        if (key->key() == Qt::Key_Delete && col >= kEditorFirstVisitColumn) {
            // A column runs through all legs, so it may go only when no leg has a visit in it.
            if (IsEditorColumnEmpty(FRows, col)) {
                FRows.RemoveColumn(col);
                ShowRows();
            } else {
                ShowError(u"The column is not empty.\r\nDelete all data in the column before you delete !"_s);
            }
            return true;
        }
        if (key->key() == Qt::Key_End) {
            if (const QString told = EditorEndKey(FRows, col, row, StartFrom()); !told.isEmpty())
                ShowInfo(told);
            // Redrawn whether or not there was a message, as EditorEndKey gets the rows themselves
            // and may have changed them.
            ShowRows();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmEdit::closeEvent(QCloseEvent* AEvent)
{
    // False only while LoadMatch is reading; a close request that arrives then is dropped and has
    // to be repeated.
    if (!FCanClose) {
        AEvent->ignore();
        return;
    }
    QWidget::closeEvent(AEvent);
}

// The window is returned even when the match could not be loaded; it then stays on the list tab.
TfrmEdit* OpenMatchEditor(int AMatchId, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmEdit(AConnection, AArea);
    // Shown before Init, so an error raised while loading appears over a window that is already
    // open.
    ShowAsChild(*window, AArea);
    window->Init(AMatchId);
    return window;
}

}  // namespace qov
