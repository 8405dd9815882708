/*
 * Copies matches out of a second database file into the open one. OpenDatabase opens the source
 * and fills the grid and the date filter from it; the user ticks rows; cmdSaveAsClick then locks
 * the window while ImportCheckedMatches gathers the ids of the ticked rows and hands them over in
 * one call. The source is held in qovDb, and filling and importing do nothing without it. The grid
 * counts its heading as row 0 while item() starts at the first match, hence the row - 1 wherever a
 * check box is reached.
 */
#include "ui/publishing/ImportMatchWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "engine/files/MatchTransfer.h"
#include "engine/scoring/MatchLogLists.h"
#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovMatchlog.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The settings value of the folder last imported from.
const QString kDbImportKey = u"DbImportdir"_s;
// The list's filter: the matches of men, women, boys, girls, mixed youth,
// mixed pairs and type 9.
constexpr int kImportFilter = 10;
// The rows listed before pending events run again.
constexpr int kRowsBetweenEvents = 20;

// The columns after the title have no names here: the fill addresses them by the match log's own
// column numbers, so the ten captions must stay in that order.
enum TImportColumn { icNo, icImp, icTitle, icCount = 10 };

}  // namespace

TfrmImpMatch::TfrmImpMatch(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmImpMatch"_s);
    setWindowTitle(u"Import match from external Tolvane database"_s);
    resize(860, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);

    advBar = new QToolBar(this);
    advBar->setObjectName(u"advBar"_s);
    // Adds one toolbar button; the order of the calls is the order on the bar, and an empty hint
    // falls back to the caption.
    const auto command = [this](const QString& AName, const QString& ACaption, const QString& AHint, auto ASlot) {
        QAction* action = advBar->addAction(ACaption, this, ASlot);
        action->setObjectName(AName);
        action->setToolTip(AHint.isEmpty() ? ACaption : AHint);
        return action;
    };
    cmdCloseA = command(u"cmdCloseA"_s, u"Close"_s, QString(), [this] { ChildFrame(*this).close(); });
    cmdPrintA = command(u"cmdPrintA"_s, u"Print"_s, QString(), [this] {
        PrintTable(strGrid->SheetTable(u"Import matches"_s), u"Import matches - Matchlog"_s, true, FConnection);
    });
    cmdSaveAs = command(u"cmdSaveAs"_s, u"Import"_s, u"Save matches to database"_s, [this] { cmdSaveAsClick(); });
    cmdSaveAs->setEnabled(false);
    actImp = command(u"actImp"_s, u"Imort"_s, u"Click to open database to import matches from"_s,
                     [this] { actImpExecute(); });
    chkAll = new QCheckBox(u"Check/uncheck all"_s, advBar);
    chkAll->setObjectName(u"chkAll"_s);
    advBar->addWidget(chkAll);
    connect(chkAll, &QCheckBox::clicked, this, &TfrmImpMatch::chkAllClick);
    advBar->addWidget(new QLabel(u" Date filter "_s, advBar));
    cmdDate = new QComboBox(advBar);
    cmdDate->setObjectName(u"cmdDate"_s);
    cmdDate->setEnabled(false);
    cmdDate->setMinimumContentsLength(12);
    advBar->addWidget(cmdDate);
    // activated comes from a choice by the user, not from code, so clearing and refilling the box
    // in OpenDatabase does not list the matches again.
    connect(cmdDate, &QComboBox::activated, this, &TfrmImpMatch::cmdDateChange);
    actSaveJpg = command(u"actSaveJpg"_s, u"Save as JPG"_s, u"Save this form to JPG"_s,
                         [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    // Checked: the imported matches are not entered into open draw matches.
    chkDraws = new QCheckBox(u"Do not update draws"_s, advBar);
    chkDraws->setObjectName(u"chkDraws"_s);
    chkDraws->setChecked(true);
    // Kept checked and out of sight: the import leaves the draws alone.
    advBar->addWidget(chkDraws)->setVisible(false);
    layout->addWidget(advBar);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->SetColCount(icCount);
    strGrid->SetFixedRows(1);
    strGrid->SetHeaders({u"No"_s, u"Imp"_s, u"Match title"_s, u"Result"_s, u"Averages"_s, u"Date"_s, u"MT"_s, u"GT"_s,
                         u"Start"_s, u"PT"_s});
    strGrid->SetDefaultRowHeight(18);
    strGrid->ShadeOddRows(QColor(0xEA, 0xF4, 0xFF));
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    strGrid->horizontalHeader()->setSortIndicatorShown(true);
    strGrid->SetRowCount(2);
    layout->addWidget(strGrid, 1);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(140);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
}

TfrmImpMatch::~TfrmImpMatch() = default;

void TfrmImpMatch::closeEvent(QCloseEvent* AEvent)
{
    // bCanClose is false while cmdSaveAsClick is at work; closing then would take away the source
    // and the grid that the import still uses.
    if (!bCanClose) {
        AEvent->ignore();
        return;
    }
    qovDb.reset();
    QWidget::closeEvent(AEvent);
}

void TfrmImpMatch::actImpExecute()
{
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    dialog.SetTitle(u"Open database to import from..."_s);
    dialog.SetInitdir(dialog.Getlastpath(kDbImportKey));
    if (!dialog.Open())
        return;
    // The open database is turned down as its own source before anything is reset, so a list
    // already on screen survives this mistake.
    if (IsSameExistingFile(dialog.Filename(), FConnection.FileName())) {
        ShowError(QString::fromUtf16(SameSourceMatchText));
        return;
    }
    // The folder is remembered after a successful opening, so a file that cannot be read does not
    // change where the next question starts.
    if (OpenDatabase(dialog.Filename())) {
        dialog.Writepath(dialog.Filepath(), kDbImportKey);
        cmdSaveAs->setEnabled(true);
    }
}

bool TfrmImpMatch::OpenDatabase(const QString& AFilename)
{
    QHeaderView* header = strGrid->horizontalHeader();
    header->setSortIndicatorShown(false);
    cmdDate->setEnabled(false);
    cmdSaveAs->setEnabled(false);
    // The previous source is let go before the new file is tried. A failed opening therefore
    // leaves no source and an empty grid, never the old list beside a new error.
    qovDb.reset();
    strGrid->ResetRows(2);
    Result<std::unique_ptr<ReadOnlyDatabase>> source = OpenMatchSource(AFilename, FConnection.FileName());
    if (!source) {
        header->setSortIndicatorShown(true);
        DoCount();
        ShowError(source.error());
        return false;
    }
    qovDb = source.take();
    // Shown before the fill, which fits the columns to their headings with it.
    header->setSortIndicatorShown(true);
    // The null date asks for the matches of all days, which agrees with the first line of the date
    // box set below.
    FillImportMatchGrid(QDate());
    TQovItemList days;
    // A failure here costs only the date filter: it is reported, and the matches already listed
    // stay usable.
    if (const Result<void> listed = TQovMatchlog::FillMatchDates(days, qovDb->Connection()); !listed)
        ShowError(listed.error());
    cmdDate->clear();
    // The day number travels as the item's data; cmdDateChange reads it from there and does not
    // parse the text.
    for (const TQovListItem& day : days)
        cmdDate->addItem(day.Text, day.Object);
    // The first line becomes "No filter", so the box is of use only when at least one day follows
    // it.
    if (cmdDate->count() > 1) {
        cmdDate->setItemText(0, u"No filter"_s);
        cmdDate->setCurrentIndex(0);
        cmdDate->setEnabled(true);
        cmdSaveAs->setEnabled(true);
    }
    DoCount();
    return true;
}

void TfrmImpMatch::FillImportMatchGrid(const QDate& ADate)
{
    // Two rows are the heading and one blank line. The early returns below leave the grid in this
    // state, which DoCount and chkAllClick recognise by the empty number cell.
    strGrid->ResetRows(2);
    if (!qovDb)
        return;
    WaitCursor wait;
    Result<std::vector<TMatchLogRow>> read = MatchLogRows(kImportFilter, ADate, qovDb->Connection());
    if (!read) {
        ShowError(read.error());
        return;
    }
    const std::vector<TMatchLogRow>& rows = read.value();
    if (rows.empty())
        return;
    QProgressBar* progress = stBar->ProgressBar();
    progress->setRange(0, int(rows.size()));
    progress->setValue(0);
    progress->show();
    strGrid->ResetRows(int(rows.size()) + 1);
    // The bar moves about ten times in longer lists: 57 matches give a step of 5, so it is set at
    // rows 5, 10, 15 and so on. With 20 matches or fewer it stays at 0.
    const int tenth = int(rows.size()) / 10;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TMatchLogRow& match = rows[std::size_t(i)];
        const int row = i + 1;
        strGrid->SetCell(icNo, row, QString::number(row));
        strGrid->SetCell(icImp, row, QString(), 0, Qt::AlignCenter);
        QTableWidgetItem* check = strGrid->item(row - 1, icImp);
        // Leaving out the selectable and editable flags means the cell can be ticked and nothing
        // else.
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        // The match's id in the source is stored with the title cell; ImportCheckedMatches fetches
        // it again with Objects(icTitle, row).
        strGrid->SetCell(icTitle, row, match.Title, match.Id);
        for (int col = TMatchLogColumns::colResult; col <= TMatchLogColumns::colPT; ++col)
            strGrid->SetCell(col, row, MatchLogCellText(match, col), 0,
                             col <= TMatchLogColumns::colMT ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment());
        // Lets the window repaint during a long fill. Mouse and keyboard input is held back, since
        // a click handled here could start a second fill of the same grid.
        if (row % kRowsBetweenEvents == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (rows.size() > 20 && tenth > 0 && row % tenth == 0)
            progress->setValue(row);
    }
    progress->setValue(0);
    progress->hide();
    strGrid->resizeColumnsToContents();
}

void TfrmImpMatch::cmdDateChange()
{
    const int day = cmdDate->currentData().toInt();
    // Days are counted from 30 December 1899, so 45292 is 1 January 2024. The values 0 and 1 stand
    // for no filter and give the null date; a line without data also reads as 0.
    FillImportMatchGrid(day > 1 ? QDate(1899, 12, 30).addDays(day) : QDate());
    DoCount();
    cmdSaveAs->setEnabled(qovDb != nullptr);
}

void TfrmImpMatch::DoCount()
{
    // One match and no match both give two rows, so the row count alone cannot tell them apart;
    // the number in the first line decides.
    const bool listed = strGrid->RowCount() > 1 && !strGrid->Cells(icNo, 1).isEmpty();
    stBar->SetPanelText(0, listed ? u"%1 matches"_s.arg(strGrid->RowCount() - 1) : u"0 matches"_s);
}

void TfrmImpMatch::chkAllClick()
{
    const Qt::CheckState state = chkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    // The blank line of an empty grid has no number and is passed over, so it cannot be ticked and
    // sent to the import.
    for (int row = 1; row < strGrid->RowCount(); ++row)
        if (QTableWidgetItem* check = strGrid->item(row - 1, icImp); check && !strGrid->Cells(icNo, row).isEmpty())
            check->setCheckState(state);
}

int TfrmImpMatch::cmdSaveAsClick()
{
    // The toolbar and closing are locked before the question appears and released after the last
    // message. ImportCheckedMatches can return early, so the unlocking stands here, where each of
    // its returns leads.
    bCanClose = false;
    advBar->setEnabled(false);
    WaitCursor wait;
    const int imported = ImportCheckedMatches();
    advBar->setEnabled(true);
    bCanClose = true;
    return imported;
}

int TfrmImpMatch::ImportCheckedMatches()
{
    if (!qovDb)
        return 0;
    QProgressBar* progress = stBar->ProgressBar();
    progress->setValue(0);
    progress->setRange(0, strGrid->RowCount() - 1);
    // The ticks are read after the answer; anything but Yes leaves the database and the ticks
    // alone.
    if (AskYesNo(u"Save"_s, u"Cancel"_s, u"Import selected matches into active database ?"_s) != mrYes)
        return 0;
    // From the bottom up, in one import: a row is unchecked once its match is
    // in; a match that cannot be imported stops the run with its row and
    // those above it still checked, so that the run can be taken up again.
    std::vector<int> rows;
    // Runs parallel to rows: matches[i] is the id of the match in grid row rows[i], which the
    // unticking below relies on.
    std::vector<int> matches;
    for (int row = strGrid->RowCount() - 1; row >= 1; --row) {
        if (QTableWidgetItem* check = strGrid->item(row - 1, icImp); check && check->checkState() == Qt::Checked) {
            rows.push_back(row);
            matches.push_back(strGrid->Objects(icTitle, row));
        }
    }
    progress->show();
    // The box says "do not update", the parameter asks whether to update, hence the negation: a
    // checked box passes false.
    const Result<TImportedMatches> copied =
        ImportMatchesFromDatabase(matches, !chkDraws->isChecked(), qovDb->Connection(), FConnection, qovDb->FileName());
    progress->setValue(progress->maximum());
    // A failed import counts as 0, which skips both the unticking and the success message.
    const int count = copied ? int(copied.value().Ids.size()) : 0;
    // The matches landed in the order asked, passing over those refused for
    // a name or a row of the file, whose rows stay checked.
    int landed = 0;
    // With rows 9, 6 and 4 ticked and the match of row 6 refused, two ids come back: row 9 is
    // unticked, row 6 passed over, row 4 unticked, and the loop ends at landed = 2. Ticked rows
    // beyond the last one landed are not reached and keep their ticks.
    for (std::size_t index = 0; copied && index < rows.size() && landed < count; ++index) {
        if (std::ranges::find(copied.value().RefusedMatches, matches[index]) != copied.value().RefusedMatches.end())
            continue;
        strGrid->item(rows[index] - 1, icImp)->setCheckState(Qt::Unchecked);
        ++landed;
    }
    if (count > 0)
        ShowInfo(u"%1 %2 successfylly imported"_s.arg(count).arg(count == 1 ? u"match"_s : u"matches"_s));
    // This can follow the success message: when some matches landed and others did not, the user
    // sees first the number, then the reason.
    if (const QString failure = copied ? copied.value().NotImportedText() : copied.error(); !failure.isEmpty())
        ShowError(failure);
    progress->setValue(0);
    progress->hide();
    return count;
}

TfrmImpMatch* OpenImportMatchWindow(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmImpMatch(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
