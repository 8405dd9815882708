/*
 * Shows the stored matches in a sortable grid, with lists of tournaments, round robins and
 * pentathlons below it, and runs the commands on them. Reading goes through DoFilter, which hands
 * the rows of the chosen category and day to FModel; the find text then narrows those rows without
 * another read. Commands address matches by grid rows counted from 1 and turn them into match ids,
 * where 0 means no match. Changes go to the database first and to the model after they succeed.
 * FBusy marks work in progress and makes the window turn away clicks, refreshes, deletions and
 * closing.
 */
#include "ui/stats/MatchLogWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "engine/files/MatchTransfer.h"
#include "engine/knockout/DrawDragData.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/print/BdoSheetPrint.h"
#include "ui/print/TablePrintout.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/scoring/MatchLogGrids.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/MatchDetailsWindow.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/stats/MatchResumePrint.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <map>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Shared by both cell delegates and by the alternate rows of the lists, so that the shaded rows
// look alike.
const QColor kShade(234, 244, 255);

// Column 1 shows a small "+" button and column 10 the delete mark on every
// row that holds a match; both are painted, so that a long log costs no
// widget per row.
class MatchLogCellMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        // View rows count from 0, so this shades grid rows 1, 3, 5 and so on. A background
        // supplied by the model takes precedence over the shade.
        if (AIndex.row() % 2 == 0 && !AIndex.data(Qt::BackgroundRole).isValid())
            option.backgroundBrush = kShade;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        // The match id sits on the title cell, so the delegate looks across the row for it. A row
        // without a positive id gets its background and no mark.
        if (AIndex.siblingAtColumn(TfrmMatchLog::colTitle).data(MatchLogObjectRole).toInt() <= 0)
            return;
        // The box is centred in the cell: in a row 18 pixels high, from y 0 to 17, the centre is 8
        // and the box spans 1 to 16.
        const QRect box(option.rect.center() - QPoint(7, 7), QSize(16, 16));
        // The painter is shared with the cells painted next, so the pen and the render hint set
        // below have to be undone.
        APainter->save();
        if (AIndex.column() == TfrmMatchLog::colButton) {
            QStyleOptionButton button;
            button.rect = box;
            button.text = u"+"_s;
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = option.palette;
            style->drawControl(QStyle::CE_PushButton, &button, APainter, widget);
        } else {
            // Every column but colButton gets the delete mark, so this delegate may be set on
            // colButton and colDel only.
            APainter->setRenderHint(QPainter::Antialiasing);
            APainter->setPen(QPen(QColor(200, 30, 30), 2));
            const QRect mark = box.adjusted(4, 4, -4, -4);
            APainter->drawLine(mark.topLeft(), mark.bottomRight());
            APainter->drawLine(mark.topRight(), mark.bottomLeft());
        }
        APainter->restore();
    }
};

// The categories of the filter list; their index is the list filter of
// the match log.
const QStringList kCategories = {u"<all categories>"_s, u"Mens Singles"_s,      u"Ladies Singles"_s,
                                 u"Boys Singles"_s,     u"Girls Singles"_s,     u"Youth Mixed Pairs"_s,
                                 u"Mens Pairs"_s,       u"Ladies Pairs"_s,      u"Team Match"_s,
                                 u"Mixed Pairs"_s};

// The row-menu items, in order; an empty name is a separator.
struct RowMenuItem {
    // Becomes the object name of the action, by which Command finds it.
    const char* Name;
    const char* Caption;
};
// The names tie this table to the lookups in CreateRowMenu and PrepareRowMenu. PrepareRowMenu uses
// the action found without testing it for nullptr, so a name changed here has to be changed there
// as well.
constexpr RowMenuItem kRowMenu[] = {
    {"mnuDelmatch", "Delete selected match"},
    {"", ""},
    {"mnuBicc", "Print BICC or Super League match in BDO style"},
    {"mnuPreview", "Preview BICC or Super League match in BDO style"},
    {"mnuPDF", "Save BICC or Super League match in BDO style as PDF"},
    {"mnuAmatches", "Print the stats from\"A\" and \"B\" matches"},
    {"mnuBDO", "Print match (detailed with stats)"},
    {"mnuPDFother", "Save match (detailed with stats) to PDF file"},
    {"mnuExcel", "Send match data to Excel"},
    {"mnuTeam", "Print match resume (only the stats and result)"},
    {"mnuPrint", "Print scoresheets from selected match"},
    {"", ""},
    {"mnuRename", "Rename match"},
    {"", ""},
    {"mnuViewM", "View match in the \"Match viewer\" screen"},
    {"mnuDetails", "View match details"},
    {"mnuMatchEdit", "Open in match editor"},
    {"", ""},
    {"mnuExpDb", "Export match to Qov database file"},
    {"mnuExp", "Export all matches in Qov XML import format"},
};

}  // namespace

// The text cells, painted by the grid's shade of odd rows. While the columns
// are fitted, cells of a column with the same text take the same room: each
// text of a column is measured once and its room kept for later fits, which
// mostly meet the same rows again (a find text typed letter by letter, a
// filter undone), until the font changes or too many texts are kept.
class MatchLogTextCells : public QStyledItemDelegate {
public:
    explicit MatchLogTextCells(QObject* AParent)
        : QStyledItemDelegate(AParent), FShade(NewOddRowShade(kShade, this))
    {
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        FShade->paint(APainter, AOption, AIndex);
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        if (!FFitting)
            return FShade->sizeHint(AOption, AIndex);
        // The check comes before the lookup, so the map never holds more than kKeptSizes entries.
        // All sizes are dropped together, since those of another font are of no use; later cells
        // of the same fit fill the map again.
        if (AOption.font != FFont || FSizes.size() >= kKeptSizes) {
            FSizes.clear();
            FFont = AOption.font;
        }
        // The column and the shown text are the whole key. If the model gave single cells a font
        // or an icon of their own, cells with equal texts would wrongly share one size.
        const std::pair<int, QString> key(AIndex.column(), AIndex.data(Qt::DisplayRole).toString());
        auto known = FSizes.find(key);
        if (known == FSizes.end())
            known = FSizes.emplace(key, FShade->sizeHint(AOption, AIndex)).first;
        return known->second;
    }

    // Runs AFit with the texts measured once.
    template <class Fit>
    void Fitting(Fit AFit)
    {
        // The flag only decides whether sizeHint consults the kept sizes. The sizes themselves
        // outlast the fit, which is what makes the next one quick.
        FFitting = true;
        AFit();
        FFitting = false;
    }

private:
    // A fit measures at most the view's precision of rows a column: this
    // keeps the texts of some twenty fits of other rows.
    static constexpr std::size_t kKeptSizes = 32768;

    // Does the real painting and measuring; this class adds the kept sizes in front of it.
    QStyledItemDelegate* FShade;
    bool FFitting = false;
    // The font the kept sizes were measured in. It and the map are mutable because the view calls
    // sizeHint as a const method.
    mutable QFont FFont;
    mutable std::map<std::pair<int, QString>, QSize> FSizes;
};

TfrmMatchLog::TfrmMatchLog(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmMatchLog"_s);
    setWindowTitle(u"Match & tournament log"_s);
    setMinimumSize(600, 300);
    resize(782, 488);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(180, 187, 197));
    setPalette(colours);

    // The layout has to exist before the Create methods run, as they reach it through layout().
    // Their order is the order from top to bottom: tool bar, hint line, grid, lists and status
    // bar. No matches are read here; Init does that.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    CreateToolBar();
    CreateGrid();
    CreateRowMenu();
    CreateLists();
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
    FillLists();
    FillDates();
}

TfrmMatchLog::~TfrmMatchLog() = default;

void TfrmMatchLog::CreateToolBar()
{
    auto* tools = new QToolBar(this);
    // Makes a tool bar action and enters it in FCommands under its object name. Without a hint the
    // caption serves as the tool tip.
    const auto command = [this, tools](const QString& AName, const QString& ACaption, const QString& AHint,
                                       auto ASlot) {
        QAction* action = tools->addAction(ACaption, this, ASlot);
        action->setObjectName(AName);
        action->setToolTip(AHint.isEmpty() ? ACaption : AHint);
        FCommands << action;
        return action;
    };
    command(u"cmdCloseA"_s, u"Close"_s, QString(), [this] { ChildFrame(*this).close(); });
    command(u"cmdPrintA"_s, u"Print"_s, QString(), [this] { DoPrint(); });
    command(u"cmdSaveAsA"_s, u"Save"_s, u"Save grid contents to a file..."_s, [this] { SaveAs(); });
    command(u"cmdExcelA"_s, u"Excel"_s, u"Send contents of grid to Excel..."_s, [this] { SendToExcel(); });
    tools->addSeparator();
    tools->addWidget(new QLabel(u" Filter "_s, tools));
    cmbFilter = new QComboBox(tools);
    cmbFilter->addItems(kCategories);
    tools->addWidget(cmbFilter);
    command(u"cmdRefresh"_s, u"Refresh"_s, u"Run query..."_s, [this] { Refresh(); });
    tools->addWidget(new QLabel(u" Filter by date "_s, tools));
    cmdDate = new QComboBox(tools);
    tools->addWidget(cmdDate);
    tools->addWidget(new QLabel(u" Find "_s, tools));
    txtFind = new QLineEdit(tools);
    txtFind->setObjectName(u"txtFind"_s);
    txtFind->setClearButtonEnabled(true);
    txtFind->setPlaceholderText(u"Text in the rows"_s);
    txtFind->setToolTip(u"Shows only the matches whose title or details hold this text"_s);
    txtFind->setMaximumWidth(160);
    tools->addWidget(txtFind);
    tools->addSeparator();
    command(u"cmdSaveJPG"_s, u"Save as JPG"_s, u"Save this form to JPG"_s,
            [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    layout()->addWidget(tools);
    layout()->addWidget(new QLabel(u"Set filter, click the refresh button to reload data"_s, this));

    // activated is sent for a choice by the user and not for an index set by code, so Init and
    // FillDates can set the boxes without starting a read.
    connect(cmbFilter, &QComboBox::activated, this, [this] { Refresh(); });
    connect(cmdDate, &QComboBox::activated, this, [this] { Refresh(); });
    // Fires at each letter typed or removed, which is affordable because ApplyTextFilter works on
    // the rows already in memory.
    connect(txtFind, &QLineEdit::textChanged, this, [this] { ApplyTextFilter(); });
}

void TfrmMatchLog::CreateGrid()
{
    FModel = new TMatchLogModel(this);
    strGrid = new QTableView(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->setModel(FModel);
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->setWordWrap(false);
    strGrid->verticalHeader()->hide();
    // Lets the rows be as low as the 18 pixels set next, even where the style's own minimum is
    // larger.
    strGrid->verticalHeader()->setMinimumSectionSize(1);
    strGrid->verticalHeader()->setDefaultSectionSize(18);
    QHeaderView* header = strGrid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    // Lowest widths by column number, one entry for each of the colCount columns. The delete
    // column, for instance, asks for 20 pixels but becomes wider if its heading needs more.
    const int widths[colCount] = {34, 30, 260, 40, 74, 110, 45, 45, 46, 39, 20};
    // Each heading shows whole, however narrow its column.
    for (int col = 0; col < colCount; ++col)
        strGrid->setColumnWidth(col, std::max(widths[col], header->sectionSizeHint(col)));
    // The columns fit the texts of the first rows, however long the log.
    header->setResizeContentsPrecision(200);
    // The view does not own its delegates, so they are made as children of strGrid and go with it.
    // The two column delegates set below take precedence over this one in their columns.
    FTextCells = new MatchLogTextCells(strGrid);
    strGrid->setItemDelegate(FTextCells);
    auto* marks = new MatchLogCellMarks(strGrid);
    strGrid->setItemDelegateForColumn(colButton, marks);
    strGrid->setItemDelegateForColumn(colDel, marks);
    // Without tracking, mouse moves would arrive only while a button is held, and eventFilter
    // could not change the cursor over the delete marks.
    strGrid->setMouseTracking(true);
    // Mouse and tool tip events go to the viewport and key presses to the view itself, hence a
    // filter on each of the two.
    strGrid->viewport()->installEventFilter(this);
    // View rows count from 0 and grid rows from 1, with the header as row 0, so 1 is added on the
    // way in.
    connect(strGrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& AIndex) { CellClick(AIndex.column(), AIndex.row() + 1); });
    connect(strGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& AIndex) { CellDoubleClick(AIndex.column(), AIndex.row() + 1); });
    // A click on a header sorts on its column; again on the same column
    // turns the order round.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int ACol) {
        if (FBusy)
            return;
        // Clicks on one column give ascending, descending, ascending and so on; a click on another
        // column starts with ascending. The model's last sort is the state used, so after new rows
        // or a new find text the first click sorts ascending again.
        const Qt::SortOrder order = FModel->SortColumn() == ACol && FModel->SortOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        FModel->sort(ACol, order);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(ACol, order);
    });
    strGrid->installEventFilter(this);
    layout()->addWidget(strGrid);
    // The grid takes the spare height when the window grows.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(strGrid, 1);
}

void TfrmMatchLog::CreateRowMenu()
{
    mnuMatchLog = new QMenu(this);
    // A disabled first line that serves as the menu's heading; PrepareRowMenu writes the title of
    // the row's match into it.
    QAction* none = mnuMatchLog->addAction(QString());
    none->setObjectName(u"mnoNone"_s);
    none->setEnabled(false);
    FCommands << none;
    mnuMatchLog->addSeparator();
    for (const RowMenuItem& item : kRowMenu) {
        if (item.Name[0] == '\0') {
            mnuMatchLog->addSeparator();
            continue;
        }
        QAction* action = mnuMatchLog->addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        FCommands << action;
    }
    // The actions are looked up by name, so the connections must follow the loop that enters them
    // in FCommands. DoDelete and ExportMatchToDbFile turn away an id of 0 themselves; several
    // other handlers test it here.
    connect(Command(u"mnuDelmatch"_s), &QAction::triggered, this, [this] { DoDelete(CurrentMatchId()); });
    connect(Command(u"mnuRename"_s), &QAction::triggered, this, &TfrmMatchLog::RenameMatch);
    connect(Command(u"mnuDetails"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            OpenMatchDetails(window(), id, FConnection);
    });
    connect(Command(u"mnuTeam"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            PrintMatchResume(id, FModel->Cells(colTitle, CurrentRow()), FConnection);
    });
    connect(Command(u"mnuPDFother"_s), &QAction::triggered, this, &TfrmMatchLog::SaveMatchSheetPdf);
    connect(Command(u"mnuPrint"_s), &QAction::triggered, this,
            [this] { PrintCurrentMatch(TMatchPrintLayout::ScoreSheets); });
    connect(Command(u"mnuBDO"_s), &QAction::triggered, this,
            [this] { PrintCurrentMatch(TMatchPrintLayout::DetailedWithStats); });
    connect(Command(u"mnuViewM"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            OpenShowMatch(0, id, window()->findChild<QMdiArea*>(), FConnection);
    });
    connect(Command(u"mnuMatchEdit"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            OpenMatchEditor(id, window()->findChild<QMdiArea*>(), FConnection);
    });
    connect(Command(u"mnuExp"_s), &QAction::triggered, this, &TfrmMatchLog::ExportAllMatches);
    connect(Command(u"mnuBicc"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            PrintBDOTeamSheetOfMatch(id, FConnection);
    });
    connect(Command(u"mnuPreview"_s), &QAction::triggered, this, &TfrmMatchLog::PreviewCountySheet);
    connect(Command(u"mnuPDF"_s), &QAction::triggered, this, &TfrmMatchLog::SaveCountySheetPdf);
    connect(Command(u"mnuAmatches"_s), &QAction::triggered, this, &TfrmMatchLog::PrintCountyABStats);
    connect(Command(u"mnuExcel"_s), &QAction::triggered, this, &TfrmMatchLog::SendMatchToExcel);
    connect(Command(u"mnuExpDb"_s), &QAction::triggered, this, [this] { ExportMatchToDbFile(CurrentMatchId()); });
}

void TfrmMatchLog::CreateLists()
{
    auto* lists = new QGridLayout;
    lists->setSpacing(2);
    // Makes a list with its caption above it in column AColumn of the layout, all three of the
    // same height and shade.
    const auto list = [this, lists](const QString& AName, const QString& ACaption, int AColumn) {
        auto* box = new QListWidget(this);
        box->setObjectName(AName);
        box->setAlternatingRowColors(true);
        QPalette colours = box->palette();
        colours.setColor(QPalette::AlternateBase, kShade);
        box->setPalette(colours);
        box->setFixedHeight(110);
        lists->addWidget(new QLabel(ACaption, this), 0, AColumn);
        lists->addWidget(box, 1, AColumn);
        return box;
    };
    lstTournaments = list(u"lstTournaments"_s, u"Tournaments - Drawsheets"_s, 0);
    lstTournaments->setToolTip(u"To delete a tournament, press the DEL key on the keyboard"_s);
    lstRR = list(u"lstRR"_s, u"Round Robins"_s, 1);
    lstPent = list(u"lstPent"_s, u"Pentathlons"_s, 2);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(2, 1);
    // Brings the DEL key of this list to eventFilter; the other two lists have no deletion.
    lstTournaments->installEventFilter(this);
    // A double click opens the tournament window on the draw, the round
    // robin or the pentathlon of the item.
    for (const auto& [box, page] : {std::pair{lstTournaments, 1}, std::pair{lstRR, 3}, std::pair{lstPent, 4}})
        connect(box, &QListWidget::itemDoubleClicked, this, [this, page](const QListWidgetItem* AItem) {
            // An item holding an id of 0 or less stands for no event, and a double click on it
            // does nothing.
            const int id = AItem->data(Qt::UserRole).toInt();
            if (!FBusy && id > 0)
                OpenDrawWindow(id, page, window()->findChild<QMdiArea*>(), FConnection);
        });
    static_cast<QVBoxLayout*>(layout())->addLayout(lists);
}

void TfrmMatchLog::FillTournaments()
{
    // Cleared before the read, so after a failure the list is empty instead of showing old
    // entries.
    lstTournaments->clear();
    TQovTournamentList tournaments;
    if (const Result<void> listed = ListTournaments(tournaments, -1, -1, FConnection); !listed) {
        ShowError(listed.error());
        return;
    }
    // An entry without a positive id shows its bare name. Its id is stored all the same, so that
    // the double click and the DEL key can tell it apart.
    for (const TQovTournaments& tournament : tournaments) {
        auto* item = new QListWidgetItem(
            tournament.Id > 0 ? MatchLogTournamentText(tournament) : tournament.Tournamentname, lstTournaments);
        item->setData(Qt::UserRole, tournament.Id);
    }
    // Makes the first entry current again after each filling, including the one that follows a
    // deletion.
    lstTournaments->setCurrentRow(0);
}

void TfrmMatchLog::FillLists()
{
    FillTournaments();
    // An item made with the list as its parent is added to that list and owned by it. The id kept
    // under Qt::UserRole is what the double click reads.
    const auto fill = [](QListWidget& AList, const TQovItemList& AItems) {
        AList.clear();
        for (const TQovListItem& entry : AItems)
            (new QListWidgetItem(entry.Text, &AList))->setData(Qt::UserRole, entry.Object);
    };
    TQovItemList items;
    if (const Result<void> listed = ListRoundRobins(items, FConnection); listed)
        fill(*lstRR, items);
    else
        ShowError(listed.error());
    if (const Result<void> listed = ListPentathlons(items, false, FConnection); listed)
        fill(*lstPent, items);
    else
        ShowError(listed.error());
}

void TfrmMatchLog::FillDates()
{
    TQovItemList days;
    if (const Result<void> listed = TQovMatchlog::FillMatchDates(days, FConnection); !listed)
        ShowError(listed.error());
    cmdDate->clear();
    for (const TQovListItem& day : days)
        cmdDate->addItem(day.Text, day.Object);
    // The first entry stands for no limit by date, as DoFilter reads only later ones as days. With
    // fewer than two entries there is nothing to choose.
    cmdDate->setEnabled(days.size() >= 2);
    cmdDate->setCurrentIndex(0);
}

// Finds an action of the tool bar or the row menu by its object name; nullptr when none has it.
QAction* TfrmMatchLog::Command(const QString& AName) const
{
    for (QAction* action : FCommands)
        if (action->objectName() == AName)
            return action;
    return nullptr;
}

void TfrmMatchLog::Init()
{
    cmbFilter->setCurrentIndex(0);
    // Called directly because setting the index above does not start a read by itself.
    DoFilter(0);
}

void TfrmMatchLog::Refresh()
{
    // A request that comes while the window is busy is dropped, not kept for later.
    if (!FBusy && cmbFilter->currentIndex() >= 0)
        DoFilter(cmbFilter->currentIndex());
}

void TfrmMatchLog::DoFilter(int AFilter)
{
    // Set around the read alone. It is cleared before the error is shown, so the window is not
    // left locked behind the message box.
    FBusy = true;
    // Index 0 and an empty box both give 0, which means matches of all days.
    const int day = cmdDate->currentIndex() >= 1 ? cmdDate->currentData().toInt() : 0;
    // Days are counted from 30 December 1899: day 2 is 1 January 1900 and day 36526 is 1 January
    // 2000. An invalid QDate stands for no limit.
    const QDate date = day > 0 ? QDate(1899, 12, 30).addDays(day) : QDate();
    Result<std::vector<TMatchLogRow>> read = MatchLogRows(AFilter, date, FConnection);
    FBusy = false;
    if (!read)
        ShowError(read.error());
    // New rows stand in the order read, so the arrow of an earlier sort would be false.
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    // After a failed read the grid is emptied, so that rows of the previous filter do not pass for
    // those of the new one. The find text stays in force over a reload.
    FModel->SetRows(read ? read.take() : std::vector<TMatchLogRow>(), txtFind->text());
    FitColumns();
    ShowCount();
}

void TfrmMatchLog::ApplyTextFilter()
{
    // A new find text also puts the rows back in the order read, so an earlier sort is lost and
    // its arrow is hidden.
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    FModel->SetFindText(txtFind->text());
    FitColumns();
    ShowCount();
}

void TfrmMatchLog::FitColumns()
{
    // The text columns from colTitle to colPT are fitted; the button and delete columns keep their
    // widths. Running inside Fitting is what lets the delegate reuse sizes it has already
    // measured.
    FTextCells->Fitting([this] {
        for (int col = colTitle; col <= colPT; ++col)
            strGrid->resizeColumnToContents(col);
    });
}

void TfrmMatchLog::ShowCount()
{
    stBar->SetPanelText(0, MatchLogCountText(FModel->Matches()));
}

QString TfrmMatchLog::StatusText() const
{
    return stBar->PanelText(0);
}

int TfrmMatchLog::MatchIdOfRow(int ARow) const
{
    const TMatchLogRow* match = FModel->MatchOfRow(ARow);
    return match ? match->Id : 0;
}

bool TfrmMatchLog::CellAt(const QPoint& APoint, int& ACol, int& ARow) const
{
    // On a miss ACol and ARow are left untouched, so the values a caller sets beforehand tell that
    // no cell was hit.
    const QModelIndex cell = strGrid->indexAt(APoint);
    if (!cell.isValid())
        return false;
    ACol = cell.column();
    ARow = cell.row() + 1;
    return true;
}

// Gives 0, the header row, when no cell is current. MatchIdOfRow then gives 0 as well, so commands
// need no separate test for a missing selection.
int TfrmMatchLog::CurrentRow() const
{
    const QModelIndex current = strGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TfrmMatchLog::SetCurrentRow(int ARow)
{
    // RowCount includes the header: with 3 matches it is 4 and rows 1 to 3 are accepted. Other
    // rows are ignored and the current one stays.
    if (ARow >= 1 && ARow < FModel->RowCount())
        strGrid->setCurrentIndex(FModel->index(ARow - 1, colTitle));
}

int TfrmMatchLog::CurrentMatchId() const
{
    return MatchIdOfRow(CurrentRow());
}

TSheetTable TfrmMatchLog::SheetTable(const QString& ASheetName) const
{
    return TableViewSheet(*strGrid, FModel->Headers(), ASheetName);
}

// Looks through the windows of the MDI area that holds the log for a score window whose left sheet
// has this match. A log outside such an area finds none and answers false.
bool TfrmMatchLog::MatchIsPlaying(int AMatchId) const
{
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return false;
    const QList<QMdiSubWindow*> children = area->subWindowList();
    // Score windows are known by an access interface instead of a widget class, which calls for
    // dynamic_cast; children of other kinds give nullptr and are skipped.
    for (QMdiSubWindow* child : children)
        if (auto* window = dynamic_cast<TScoreWindowAccess*>(child->widget());
            window && window->LeftSheet().Sheet().MatchID() == AMatchId)
            return true;
    return false;
}

void TfrmMatchLog::DoDelete(int AMatchId)
{
    if (AMatchId <= 0 || FBusy)
        return;
    // Tested before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (MatchIsPlaying(AMatchId)) {
        ShowError(u"You are not allowed to delete an ongoing match !"_s);
        return;
    }
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, u"Delete match from database ?"_s) != mrYes)
        return;
    if (const Result<void> deleted = TQovMatchlog::DeleteMatch(AMatchId, FConnection); !deleted) {
        ShowError(deleted.error());
        return;
    }
    // Reached only when the database has dropped the match; after a failure the row stays in the
    // grid. The row is taken out of the model without reading the log again.
    FModel->RemoveMatch(AMatchId);
    ShowCount();
}

void TfrmMatchLog::RenameMatch()
{
    const int row = CurrentRow();
    const int id = MatchIdOfRow(row);
    const QString old = FModel->Cells(colTitle, row);
    if (row < 1 || old.isEmpty() || id <= 0)
        return;
    const std::optional<QString> typed = Dialogs().inputText({u"Match title"_s, u"Title"_s, old});
    // A cancelled dialog, an unchanged title and one shorter than two characters all end here
    // without a message.
    if (!typed || *typed == old || typed->size() <= 1)
        return;
    if (const Result<void> stored = TQovMatchlog::SetMatchTitle(id, *typed, FConnection); !stored) {
        ShowError(stored.error());
        return;
    }
    // The model is changed by match id, not by row, and only once the new title is stored.
    FModel->SetTitle(id, *typed);
    // A fit outside Fitting measures the texts afresh and leaves the kept sizes alone.
    strGrid->resizeColumnToContents(colTitle);
}

void TfrmMatchLog::PrepareRowMenu(int ARow)
{
    const int id = MatchIdOfRow(ARow);
    TQovMatchlog match(FConnection);
    // No match and a failed read both give 0, which shows the items for an ordinary match; whether
    // they can be used is then decided by the id.
    const int gametype = id > 0 && match.FillMatchData(id, false).valueOr(false) ? match.Gametype : 0;
    const bool league = gametype == 3 || gametype == 5 || gametype == 9;
    // These three items and the two after them exclude each other: game types 3, 5 and 9 show this
    // group, the others show the next.
    for (const char* name : {"mnuBicc", "mnuPreview", "mnuPDF"})
        Command(QString::fromLatin1(name))->setVisible(league);
    for (const char* name : {"mnuPDFother", "mnuBDO"})
        Command(QString::fromLatin1(name))->setVisible(!league);
    Command(u"mnuAmatches"_s)->setVisible(gametype == 3);
    Command(u"mnuTeam"_s)->setVisible(gametype == 2);
    Command(u"mnoNone"_s)->setText(MenuItemText(FModel->Cells(colTitle, ARow)));
    // The items switched here need a match and are greyed on the empty row. Others, such as
    // mnuViewM and mnuDetails, stay enabled and rely on the id tests in their handlers.
    Command(u"mnuDelmatch"_s)->setEnabled(id > 0);
    Command(u"mnuRename"_s)->setEnabled(id > 0);
    Command(u"mnuPDFother"_s)->setEnabled(id > 0);
    Command(u"mnuBDO"_s)->setEnabled(id > 0);
    for (const char* name : {"mnuBicc", "mnuPreview", "mnuPDF"})
        Command(QString::fromLatin1(name))->setEnabled(id > 0);
    Command(u"mnuPrint"_s)->setEnabled(id > 0);
    Command(u"mnuExcel"_s)->setEnabled(id > 0);
    Command(u"mnuExpDb"_s)->setEnabled(id > 0);
}

void TfrmMatchLog::PopupRowMenu(int ARow, const QPoint& APos)
{
    if (FBusy || ARow < 1)
        return;
    // The menu's commands act on the current row, so it has to be moved to the clicked one first.
    // popup returns at once, and a command picked later reads the current row at that time.
    SetCurrentRow(ARow);
    PrepareRowMenu(ARow);
    mnuMatchLog->popup(APos + QPoint(8, 0));
}

void TfrmMatchLog::CellClick(int ACol, int ARow)
{
    if (FBusy || ARow < 1)
        return;
    strGrid->selectRow(ARow - 1);
    const int id = MatchIdOfRow(ARow);
    // The delete mark is tested before the other columns. On the empty row, which has no id, a
    // click in this column does nothing.
    if (ACol == colDel && id > 0) {
        DoDelete(id);
        return;
    }
    // The menu opens on the empty row too, where PrepareRowMenu greys the commands that need a
    // match.
    if (ACol == colButton) {
        PopupRowMenu(ARow, QCursor::pos());
        return;
    }
    if (ACol != colDate || id <= 0)
        return;
    // The editor returns a value when a date was stored, and only then is the model changed; the
    // cell otherwise keeps its old date.
    if (const std::optional<QDateTime> stored = EditMatchLogDate(id, FModel->Cells(colDate, ARow), FConnection))
        FModel->SetDate(id, MatchLogDateOf(*stored));
}

void TfrmMatchLog::CellDoubleClick(int ACol, int ARow)
{
    const int id = MatchIdOfRow(ARow);
    if (FBusy || id <= 0)
        return;
    // The player-type column tells the match id; the others but the chain
    // button open the match in the viewer.
    if (ACol == colPT)
        ShowInfo(u"MatchId: "_s + QString::number(id));
    else if (ACol != colButton)
        OpenShowMatch(0, id, window()->findChild<QMdiArea*>(), FConnection);
}

void TfrmMatchLog::ExportMatchToDbFile(int AMatchId)
{
    if (AMatchId <= 0)
        return;
    TQovMatchlog match(FConnection);
    if (const Result<bool> found = match.FillMatchData(AMatchId, false); !found) {
        ShowError(found.error());
        return;
    }
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    dialog.SetTitle(u"Export match to Qov database"_s);
    dialog.SetInitdir(GetExportFolder(false));
    dialog.SetInitdir(dialog.Getlastpath(u"ExpQovDb"_s));
    dialog.SetFilename(ExportMatchFileName(match.MatchTitle, match.Date.date()));
    if (!dialog.Save())
        return;
    // Keeps the chosen folder under the key that Getlastpath reads above, so the next export
    // starts there, even if this one fails after this point.
    dialog.Writepath(dialog.Filepath(), u"ExpQovDb"_s);
    // The lambda limits the life of the wait cursor to the export; it is gone before a message box
    // opens.
    const Result<void> exported = [&] {
        const WaitCursor wait;
        return ExportMatchToDatabase(FConnection, AMatchId, dialog.Filename());
    }();
    if (!exported) {
        ShowError(exported.error());
        return;
    }
    ShowInfo(u"Match exported to "_s + dialog.Filename());
}

void TfrmMatchLog::ExportAllMatches()
{
    std::vector<TScoreXmlExportRow> rows;
    // The rows are taken as shown, in their present order. The category, the day and the find text
    // therefore limit what is exported, and the grid row goes along as the third value.
    for (int row = 1; row < FModel->RowCount(); ++row)
        rows.push_back({MatchIdOfRow(row), FModel->Cells(colTitle, row), row});
    const QString folder = GetExportFolder(false);
    // As in ExportMatchToDbFile, the wait cursor ends with the lambda, before the outcome is
    // shown.
    const Result<int> exported = [&] {
        const WaitCursor wait;
        return ExportMatchesToXML(rows, folder, FConnection);
    }();
    if (!exported) {
        ShowError(exported.error());
        return;
    }
    ShowInfo(u"Data exported to "_s + QDir::toNativeSeparators(folder));
    ShellExecute(folder, TQovShellOperation::soOpen);
}

// Packs the match id and title for a drop on a draw. The result belongs to the caller and is null
// for a row without a match, which stops the drag.
std::unique_ptr<QMimeData> TfrmMatchLog::DragDataOfRow(int ARow) const
{
    const int id = MatchIdOfRow(ARow);
    if (id <= 0)
        return nullptr;
    return DrawDropMimeData({TDrawDragSource::dsMatchGrid, id, 0, FModel->Cells(colTitle, ARow)});
}

void TfrmMatchLog::SaveAs()
{
    if (FModel->Matches() > 0)
        SaveSheetAs(SheetTable(QString()));
}

void TfrmMatchLog::DoPrint()
{
    if (FModel->Matches() > 0)
        ShowTablePrintout(*this,
                          GridReportPrint(TGridReportType::rtMatchlog, SheetTable(windowTitle()), windowTitle()));
}

void TfrmMatchLog::SendToExcel()
{
    if (FModel->Matches() > 0)
        // The "+" buttons and the delete marks are drawn, not written.
        ExportSheetToExcel(DataColumnsOnly(SheetTable(u"Excel Export"_s)), u"MatchLog"_s);
}

void TfrmMatchLog::DeleteTournament()
{
    const QListWidgetItem* item = lstTournaments->currentItem();
    const int id = item ? item->data(Qt::UserRole).toInt() : 0;
    if (FBusy || id <= 0)
        return;
    // Loaded for its name, so that the question shows the tournament's title and not the longer
    // text of the list item.
    TQovTournaments tournament = LoadTournament(id, FConnection);
    const QString question = Format(u"Delete tournament \"%s\" from database ?"_s, {tournament.Tournamentname});
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, question) != mrYes)
        return;
    if (const Result<void> deleted = tournament.DeleteTournament(FConnection, id); !deleted) {
        ShowError(deleted.error());
        return;
    }
    // The list is read again only after a successful deletion; on failure it stays as it was.
    FillTournaments();
}

bool TfrmMatchLog::event(QEvent* AEvent)
{
    // The type test is what permits the cast below. Every message event is taken as handled,
    // including those with another number than Refresh, and does not reach QWidget.
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::matchlog::Refresh)
        Refresh();
    return true;
}

bool TfrmMatchLog::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Taken here, so the list itself never sees the DEL key.
    if (AWatched == lstTournaments && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        DeleteTournament();
        return true;
    }
    if (AWatched == strGrid && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        const int id = CurrentMatchId();
        // Returning false hands the key on to the view, which keeps arrows and other navigation
        // working; the two keys handled below are held back from it.
        if (FBusy || id <= 0 || (key != Qt::Key_Delete && key != Qt::Key_F2))
            return false;
        if (key == Qt::Key_Delete)
            DoDelete(id);
        else
            RenameMatch();
        return true;
    }
    if (AWatched != strGrid->viewport())
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(AEvent);
        int col = -1;
        int row = 0;
        // Off the cells col stays -1, which matches neither special column and gives the general
        // hint.
        CellAt(help->pos(), col, row);
        const QString hint = col == colButton ? u"Click for options..."_s
            : col == colDel                   ? u"Click to delete match from log"_s
                                              : u"Doubleclick to view match."_s;
        QToolTip::showText(help->globalPos(), hint, strGrid->viewport());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(AEvent);
        int col = -1;
        // Row 0 means that no drag can start. A left press on a cell replaces it with the row
        // pressed; another button or a press beside the cells leaves it.
        FPressRow = 0;
        if (press->button() == Qt::LeftButton && CellAt(press->position().toPoint(), col, FPressRow))
            FPressPos = press->position().toPoint();
        // The press goes on to the view, which still needs it for selecting and for its click
        // signals.
        return false;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(AEvent);
        int col = -1;
        int row = 0;
        const bool onCell = CellAt(move->position().toPoint(), col, row);
        strGrid->viewport()->setCursor(onCell && col == colDel && MatchIdOfRow(row) > 0 ? Qt::PointingHandCursor
                                                                                         : Qt::ArrowCursor);
        // A drag starts once the pointer is 4 pixels away, counted as across plus down: 2 and 2 is
        // enough, 3 and 0 is still a click.
        if (!(move->buttons() & Qt::LeftButton) || FBusy || FPressRow < 1
            || (move->position().toPoint() - FPressPos).manhattanLength() < 4)
            return false;
        // The match dragged is the one of the row pressed, even if the pointer has meanwhile moved
        // over another row.
        std::unique_ptr<QMimeData> data = DragDataOfRow(FPressRow);
        // Cleared before exec, which handles events until the drop, so that further moves of the
        // same press cannot start a second drag.
        FPressRow = 0;
        if (!data)
            return false;
        auto* drag = new QDrag(strGrid);
        // The drag takes ownership of the data, hence the release. The drag object itself is
        // deleted by Qt once it is over.
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction);
        return true;
    }
    default:
        return QWidget::eventFilter(AWatched, AEvent);
    }
}

void TfrmMatchLog::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_F5) {
        Refresh();
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

void TfrmMatchLog::closeEvent(QCloseEvent* AEvent)
{
    // Closing during a read or a save would take the window away from under the method still
    // running, so the request is refused.
    if (FBusy) {
        AEvent->ignore();
        return;
    }
    QWidget::closeEvent(AEvent);
}

TfrmMatchLog* OpenMatchLog(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmMatchLog(AConnection);
    // The rows are read before the window is shown, so it appears already filled.
    window->Init();
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
