#include "ui/stats/MatchLogWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "engine/knockout/DrawDragData.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/scoring/MatchLogGrids.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/MatchDetailsWindow.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/stats/MatchResumePrint.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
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
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QColor kShade(234, 244, 255);

// Column 1 shows a small "+" button and column 10 the delete mark on every
// row that holds a match; both are painted, so that a long log costs no
// widget per row.
class MatchLogCellMarks : public QStyledItemDelegate {
public:
    MatchLogCellMarks(const TQovGrid& AGrid, QObject* AParent) : QStyledItemDelegate(AParent), FGrid(AGrid) {}

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        if (AIndex.row() % 2 == 0 && !AIndex.data(Qt::BackgroundRole).isValid())
            option.backgroundBrush = kShade;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        if (FGrid.Objects(TfrmMatchLog::colTitle, AIndex.row() + 1) <= 0)
            return;
        const QRect box(option.rect.center() - QPoint(7, 7), QSize(16, 16));
        APainter->save();
        if (AIndex.column() == TfrmMatchLog::colButton) {
            QStyleOptionButton button;
            button.rect = box;
            button.text = u"+"_s;
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = option.palette;
            style->drawControl(QStyle::CE_PushButton, &button, APainter, widget);
        } else {
            APainter->setRenderHint(QPainter::Antialiasing);
            APainter->setPen(QPen(QColor(200, 30, 30), 2));
            const QRect mark = box.adjusted(4, 4, -4, -4);
            APainter->drawLine(mark.topLeft(), mark.bottomRight());
            APainter->drawLine(mark.topRight(), mark.bottomLeft());
        }
        APainter->restore();
    }

private:
    const TQovGrid& FGrid;
};

// The categories of the filter list; their index is the list filter of
// the match log.
const QStringList kCategories = {u"<all categories>"_s, u"Mens Singles"_s,      u"Ladies Singles"_s,
                                 u"Boys Singles"_s,     u"Girls Singles"_s,     u"Youth Mixed Pairs"_s,
                                 u"Mens Pairs"_s,       u"Ladies Pairs"_s,      u"Team Match"_s,
                                 u"Mixed Pairs"_s};

// The row-menu items, in order; an empty name is a separator.
struct RowMenuItem {
    const char* Name;
    const char* Caption;
};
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
    const auto command = [this, tools](const QString& AName, const QString& ACaption, const QString& AHint,
                                       auto ASlot) {
        QAction* action = tools->addAction(ACaption, this, ASlot);
        action->setObjectName(AName);
        action->setToolTip(AHint.isEmpty() ? ACaption : AHint);
        FCommands << action;
        return action;
    };
    command(u"cmdCloseA"_s, u"Close"_s, QString(), [this] { ChildFrame(*this).close(); });
    // The printed list comes with the report of grids.
    command(u"cmdPrintA"_s, u"Print"_s, QString(), [] {})->setEnabled(false);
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

    connect(cmbFilter, &QComboBox::activated, this, [this] { Refresh(); });
    connect(cmdDate, &QComboBox::activated, this, [this] { Refresh(); });
    connect(txtFind, &QLineEdit::textChanged, this, [this] { ApplyTextFilter(); });
}

void TfrmMatchLog::CreateGrid()
{
    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->SetColCount(colCount);
    strGrid->SetRowCount(2);
    strGrid->SetHeaders({u"No"_s, QString(), u"Title"_s, u"Result"_s, u"Average"_s, u"Date"_s, u"Type"_s, u"MT"_s,
                         u"Format"_s, u"PT"_s, u"Del"_s});
    const int widths[colCount] = {34, 30, 260, 40, 74, 110, 45, 45, 46, 39, 20};
    for (int col = 0; col < colCount; ++col)
        strGrid->SetColWidths(col, widths[col]);
    strGrid->SetDefaultRowHeight(18);
    // The columns fit the texts of the first rows, however long the log.
    strGrid->horizontalHeader()->setResizeContentsPrecision(200);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->ShadeOddRows(kShade);
    strGrid->SetSortOnHeaderClick(true);
    auto* marks = new MatchLogCellMarks(*strGrid, strGrid);
    strGrid->setItemDelegateForColumn(colButton, marks);
    strGrid->setItemDelegateForColumn(colDel, marks);
    strGrid->setMouseTracking(true);
    strGrid->viewport()->installEventFilter(this);
    connect(strGrid, &TQovGrid::CellClicked, this, &TfrmMatchLog::CellClick);
    connect(strGrid, &TQovGrid::CellDoubleClicked, this, &TfrmMatchLog::CellDoubleClick);
    connect(strGrid, &TQovGrid::ClickSort, this, [this](int ACol) {
        if (ACol == colNo)
            return;
        for (int row = 1; row < strGrid->RowCount(); ++row)
            if (MatchIdOfRow(row) > 0)
                strGrid->SetCells(colNo, row, QString::number(row));
    });
    strGrid->installEventFilter(this);
    layout()->addWidget(strGrid);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(strGrid, 1);
}

void TfrmMatchLog::CreateRowMenu()
{
    mnuMatchLog = new QMenu(this);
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
    connect(Command(u"mnuDelmatch"_s), &QAction::triggered, this,
            [this] { DoDelete(CurrentMatchId(), strGrid->Row()); });
    connect(Command(u"mnuRename"_s), &QAction::triggered, this, &TfrmMatchLog::RenameMatch);
    connect(Command(u"mnuDetails"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            OpenMatchDetails(window(), id, FConnection);
    });
    connect(Command(u"mnuTeam"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            PrintMatchResume(id, strGrid->Cells(colTitle, strGrid->Row()), FConnection);
    });
    connect(Command(u"mnuPDFother"_s), &QAction::triggered, this, &TfrmMatchLog::SaveMatchSheetPdf);
    connect(Command(u"mnuPrint"_s), &QAction::triggered, this,
            [this] { PrintCurrentMatch(TMatchPrintLayout::ScoreSheets); });
    connect(Command(u"mnuBDO"_s), &QAction::triggered, this,
            [this] { PrintCurrentMatch(TMatchPrintLayout::DetailedWithStats); });
    connect(Command(u"mnuBicc"_s), &QAction::triggered, this, [this] {
        if (const int id = CurrentMatchId(); id > 0)
            PrintBDOTeamSheetOfMatch(id, FConnection);
    });
    connect(Command(u"mnuPreview"_s), &QAction::triggered, this, &TfrmMatchLog::PreviewCountySheet);
    connect(Command(u"mnuPDF"_s), &QAction::triggered, this, &TfrmMatchLog::SaveCountySheetPdf);
    connect(Command(u"mnuAmatches"_s), &QAction::triggered, this, &TfrmMatchLog::PrintCountyABStats);
    // The workbooks of a match, the match viewer and editor and the exports
    // of matches come with their own windows and writers; until then their
    // commands stay disabled.
    for (const char* pending : {"mnuExcel", "mnuViewM", "mnuMatchEdit", "mnuExpDb", "mnuExp"})
        Command(QString::fromLatin1(pending))->setEnabled(false);
}

void TfrmMatchLog::CreateLists()
{
    auto* lists = new QGridLayout;
    lists->setSpacing(2);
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
    lstTournaments->installEventFilter(this);
    // A double click opens the tournament window on the draw, the round
    // robin or the pentathlon of the item.
    for (const auto& [box, page] : {std::pair{lstTournaments, 1}, std::pair{lstRR, 3}, std::pair{lstPent, 4}})
        connect(box, &QListWidget::itemDoubleClicked, this, [this, page](const QListWidgetItem* AItem) {
            const int id = AItem->data(Qt::UserRole).toInt();
            if (!FBusy && id > 0)
                OpenDrawWindow(id, page, window()->findChild<QMdiArea*>(), FConnection);
        });
    static_cast<QVBoxLayout*>(layout())->addLayout(lists);
}

void TfrmMatchLog::FillTournaments()
{
    lstTournaments->clear();
    TQovTournamentList tournaments;
    if (const Result<void> listed = ListTournaments(tournaments, -1, -1, FConnection); !listed) {
        ShowError(listed.error());
        return;
    }
    for (const TQovTournaments& tournament : tournaments) {
        auto* item = new QListWidgetItem(
            tournament.Id > 0 ? MatchLogTournamentText(tournament) : tournament.Tournamentname, lstTournaments);
        item->setData(Qt::UserRole, tournament.Id);
    }
    lstTournaments->setCurrentRow(0);
}

void TfrmMatchLog::FillLists()
{
    FillTournaments();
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
    cmdDate->setEnabled(days.size() >= 2);
    cmdDate->setCurrentIndex(0);
}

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
    DoFilter(0);
}

void TfrmMatchLog::Refresh()
{
    if (!FBusy && cmbFilter->currentIndex() >= 0)
        DoFilter(cmbFilter->currentIndex());
}

void TfrmMatchLog::DoFilter(int AFilter)
{
    FBusy = true;
    const int day = cmdDate->currentIndex() >= 1 ? cmdDate->currentData().toInt() : 0;
    const QDate date = day > 0 ? QDate(1899, 12, 30).addDays(day) : QDate();
    Result<std::vector<TMatchLogRow>> read = MatchLogRows(AFilter, date, FConnection);
    FBusy = false;
    if (!read) {
        ShowError(read.error());
        FRows.clear();
    } else {
        FRows = std::move(read.value());
    }
    ApplyTextFilter();
}

void TfrmMatchLog::ApplyTextFilter()
{
    FShown = FilterMatchLogRows(FRows, txtFind->text());
    WriteGrid();
    ShowCount();
}

void TfrmMatchLog::WriteGrid()
{
    FBusy = true;
    strGrid->setUpdatesEnabled(false);
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    strGrid->ResetRows(std::max<int>(2, int(FShown.size()) + 1));
    QProgressBar* progress = stBar->ProgressBar();
    const int count = int(FShown.size());
    const int step = count > 10 ? count / 10 : 0;
    if (step > 0) {
        progress->setMaximum(count);
        progress->setValue(0);
    }
    constexpr Qt::Alignment centred = Qt::AlignCenter;
    // The rows exist and the grid is not painted until the end: the cells
    // join the grid without a change signal each.
    const QSignalBlocker quiet(strGrid->model());
    for (int index = 0; index < count; ++index) {
        const TMatchLogRow& data = FShown[std::size_t(index)];
        const int row = index + 1;
        for (int col = 0; col < int(data.Cells.size()); ++col) {
            const QString& text = data.Cells[std::size_t(col)];
            const int object = data.Objects[std::size_t(col)];
            if (!text.isEmpty() || object != 0)
                strGrid->SetCell(col, row, text, object, col >= colResult && col <= colMT ? centred : Qt::Alignment());
        }
        if (const int chain = data.Objects[colFormat]; chain > 0)
            for (int col = 0; col < colCount; ++col)
                strGrid->SetCellColors(col, row, MatchLogRowColour(row, chain), QColor());
        if (step > 0 && row % step == 0)
            progress->setValue(row);
    }
    if (step > 0)
        progress->setValue(0);
    for (int col = colTitle; col <= colPT; ++col)
        strGrid->resizeColumnToContents(col);
    strGrid->setUpdatesEnabled(true);
    FBusy = false;
}

void TfrmMatchLog::ShowCount()
{
    int matches = 0;
    for (int row = 1; row < strGrid->RowCount(); ++row)
        if (!strGrid->Cells(colTitle, row).isEmpty())
            ++matches;
    stBar->SetPanelText(0, MatchLogCountText(matches));
}

QString TfrmMatchLog::StatusText() const
{
    return stBar->PanelText(0);
}

int TfrmMatchLog::MatchIdOfRow(int ARow) const
{
    return ARow >= 1 ? strGrid->Objects(colTitle, ARow) : 0;
}

int TfrmMatchLog::CurrentMatchId() const
{
    return MatchIdOfRow(strGrid->Row());
}

bool TfrmMatchLog::MatchIsPlaying(int AMatchId) const
{
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return false;
    const QList<QMdiSubWindow*> children = area->subWindowList();
    for (QMdiSubWindow* child : children)
        if (auto* window = dynamic_cast<TScoreWindowAccess*>(child->widget());
            window && window->LeftSheet().Sheet().MatchID() == AMatchId)
            return true;
    return false;
}

void TfrmMatchLog::DoDelete(int AMatchId, int ARow)
{
    if (AMatchId <= 0 || FBusy)
        return;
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
    const auto sameMatch = [AMatchId](const TMatchLogRow& ARowData) {
        return ARowData.Objects[colTitle] == AMatchId;
    };
    std::erase_if(FRows, sameMatch);
    std::erase_if(FShown, sameMatch);
    const int row = MatchIdOfRow(ARow) == AMatchId ? ARow : 0;
    if (row >= 1) {
        if (strGrid->RowCount() < 3) {
            strGrid->ClearRows();
        } else {
            strGrid->removeRow(row - 1);
            for (int below = row; below < strGrid->RowCount(); ++below)
                strGrid->SetCells(colNo, below, QString::number(below));
        }
    }
    ShowCount();
}

void TfrmMatchLog::RenameMatch()
{
    const int row = strGrid->Row();
    const int id = MatchIdOfRow(row);
    const QString old = strGrid->Cells(colTitle, row);
    if (row < 1 || old.isEmpty() || id <= 0)
        return;
    const std::optional<QString> typed = Dialogs().inputText({u"Match title"_s, u"Title"_s, old});
    if (!typed || *typed == old || typed->size() <= 1)
        return;
    if (const Result<void> stored = TQovMatchlog::SetMatchTitle(id, *typed, FConnection); !stored) {
        ShowError(stored.error());
        return;
    }
    strGrid->SetCells(colTitle, row, *typed);
    for (std::vector<TMatchLogRow>* rows : {&FRows, &FShown})
        for (TMatchLogRow& data : *rows)
            if (data.Objects[colTitle] == id)
                data.Cells[colTitle] = *typed;
    strGrid->resizeColumnToContents(colTitle);
}

void TfrmMatchLog::PrepareRowMenu(int ARow)
{
    const int id = MatchIdOfRow(ARow);
    TQovMatchlog match(FConnection);
    const int gametype = id > 0 && match.FillMatchData(id, false).valueOr(false) ? match.Gametype : 0;
    const bool league = gametype == 3 || gametype == 5 || gametype == 9;
    for (const char* name : {"mnuBicc", "mnuPreview", "mnuPDF"})
        Command(QString::fromLatin1(name))->setVisible(league);
    for (const char* name : {"mnuPDFother", "mnuBDO"})
        Command(QString::fromLatin1(name))->setVisible(!league);
    Command(u"mnuAmatches"_s)->setVisible(gametype == 3);
    Command(u"mnuTeam"_s)->setVisible(gametype == 2);
    Command(u"mnoNone"_s)->setText(strGrid->Cells(colTitle, ARow));
    Command(u"mnuDelmatch"_s)->setEnabled(id > 0);
    Command(u"mnuRename"_s)->setEnabled(id > 0);
    Command(u"mnuPDFother"_s)->setEnabled(id > 0);
    Command(u"mnuBDO"_s)->setEnabled(id > 0);
    for (const char* name : {"mnuBicc", "mnuPreview", "mnuPDF"})
        Command(QString::fromLatin1(name))->setEnabled(id > 0);
    Command(u"mnuPrint"_s)->setEnabled(id > 0);
}

void TfrmMatchLog::PopupRowMenu(int ARow, const QPoint& APos)
{
    if (FBusy || ARow < 1)
        return;
    strGrid->SetCurrentCell(colTitle, ARow);
    PrepareRowMenu(ARow);
    mnuMatchLog->popup(APos + QPoint(8, 0));
}

void TfrmMatchLog::CellClick(int ACol, int ARow)
{
    if (FBusy || ARow < 1)
        return;
    strGrid->selectRow(ARow - 1);
    const int id = MatchIdOfRow(ARow);
    if (ACol == colDel && id > 0) {
        DoDelete(id, ARow);
        return;
    }
    if (ACol == colButton) {
        PopupRowMenu(ARow, QCursor::pos());
        return;
    }
    EditMatchLogDate(*strGrid, ACol, ARow - 1, FConnection);
    if (ACol == colDate && id > 0)
        for (std::vector<TMatchLogRow>* rows : {&FRows, &FShown})
            for (TMatchLogRow& data : *rows)
                if (data.Objects[colTitle] == id)
                    data.Cells[colDate] = strGrid->Cells(colDate, ARow);
}

void TfrmMatchLog::CellDoubleClick(int ACol, int ARow)
{
    const int id = MatchIdOfRow(ARow);
    if (FBusy || id <= 0)
        return;
    // The match viewer comes with its own window; the player-type column
    // tells the match id.
    if (ACol == colPT)
        ShowInfo(u"MatchId: "_s + QString::number(id));
}

std::unique_ptr<QMimeData> TfrmMatchLog::DragDataOfRow(int ARow) const
{
    const int id = MatchIdOfRow(ARow);
    if (id <= 0)
        return nullptr;
    return DrawDropMimeData({TDrawDragSource::dsMatchGrid, id, 0, strGrid->Cells(colTitle, ARow)});
}

void TfrmMatchLog::SaveAs()
{
    if (!strGrid->Cells(colTitle, 1).isEmpty())
        SaveGridAs(*strGrid);
}

void TfrmMatchLog::SendToExcel()
{
    if (!strGrid->Cells(colTitle, 1).isEmpty())
        ExportGridToExcel(*strGrid, u"Excel Export"_s, u"MatchLog"_s);
}

void TfrmMatchLog::DeleteTournament()
{
    const QListWidgetItem* item = lstTournaments->currentItem();
    const int id = item ? item->data(Qt::UserRole).toInt() : 0;
    if (FBusy || id <= 0)
        return;
    TQovTournaments tournament = LoadTournament(id, FConnection);
    const QString question = Format(u"Delete tournament \"%s\" from database ?"_s, {tournament.Tournamentname});
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, question) != mrYes)
        return;
    if (const Result<void> deleted = tournament.DeleteTournament(FConnection, id); !deleted) {
        ShowError(deleted.error());
        return;
    }
    FillTournaments();
}

bool TfrmMatchLog::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::matchlog::Refresh)
        Refresh();
    return true;
}

bool TfrmMatchLog::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lstTournaments && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        DeleteTournament();
        return true;
    }
    if (AWatched == strGrid && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        const int id = CurrentMatchId();
        if (FBusy || id <= 0 || (key != Qt::Key_Delete && key != Qt::Key_F2))
            return false;
        if (key == Qt::Key_Delete)
            DoDelete(id, strGrid->Row());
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
        strGrid->MouseToCell(help->pos(), col, row);
        const QString hint = col == colButton ? u"Click for options..."_s
            : col == colDel                   ? u"Click to delete match from log"_s
                                              : u"Doubleclick to view match."_s;
        QToolTip::showText(help->globalPos(), hint, strGrid->viewport());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(AEvent);
        int col = -1;
        FPressRow = 0;
        if (press->button() == Qt::LeftButton && strGrid->MouseToCell(press->position().toPoint(), col, FPressRow))
            FPressPos = press->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(AEvent);
        int col = -1;
        int row = 0;
        const bool onCell = strGrid->MouseToCell(move->position().toPoint(), col, row);
        strGrid->viewport()->setCursor(onCell && col == colDel && MatchIdOfRow(row) > 0 ? Qt::PointingHandCursor
                                                                                         : Qt::ArrowCursor);
        if (!(move->buttons() & Qt::LeftButton) || FBusy || FPressRow < 1
            || (move->position().toPoint() - FPressPos).manhattanLength() < 4)
            return false;
        std::unique_ptr<QMimeData> data = DragDataOfRow(FPressRow);
        FPressRow = 0;
        if (!data)
            return false;
        auto* drag = new QDrag(strGrid);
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
    if (FBusy) {
        AEvent->ignore();
        return;
    }
    QWidget::closeEvent(AEvent);
}

TfrmMatchLog* OpenMatchLog(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmMatchLog(AConnection);
    window->Init();
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
