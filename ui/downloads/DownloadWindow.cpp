/*
 * Shows the databases a web service offers, by category, and downloads a chosen one into the
 * database folder. Fetches run on a worker, which touches no widget itself: it posts its result
 * back to the window, and there the rows, the category and the controls change together. FBusy
 * admits one fetch at a time, from Fetch until that posted call. A download is first staged by the
 * worker, and PlaceDownload then asks the user and installs or discards it. The cancel flag is
 * shared by the window and the running fetch.
 */
#include "ui/downloads/DownloadWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/downloads/DatabaseDownload.h"
#include "engine/publishing/WebService.h"
#include "engine/shell/WebRoutines.h"
#include "platform/net/NetWorker.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace qov {

namespace {

// Windows colour values hold blue, green and red from the highest byte down, so $FFF4EA reads as
// red EA, green F4, blue FF here.
const QColor kDownloadOddRows(0xEA, 0xF4, 0xFF);    // $FFF4EA as a Windows colour value
const QColor kDownloadHeadings(0xFB, 0xFC, 0x04);   // 326907 ($04FCFB) as a Windows colour value

// The order is that of the headers and of the six grid columns. dlNumber stays last because the
// loops that colour a row run from dlNo to dlDivision and leave this hidden column out.
enum DownloadColumn { dlNo, dlDate, dlTitle, dlYear, dlDivision, dlNumber };


}  // namespace

TfrmDownload::TfrmDownload(QWidget* AParent, std::optional<HttpOptions> AClient)
    : QWidget(AParent),
      FWorker(std::make_unique<NetWorker>()),
      FCancel(std::make_shared<std::atomic<bool>>(false)),
      FClient(std::move(AClient))
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Download Tolvane databases"));
    resize(760, 520);

    advBar = new QToolBar(this);
    advBar->setObjectName(QStringLiteral("advBar"));
    cmdCloseA = advBar->addAction(QStringLiteral("Close"));
    cmdCloseA->setObjectName(QStringLiteral("cmdCloseA"));
    cmbFilter = new QComboBox(this);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbFilter->addItems(DownloadCategoryNames());
    advBar->addWidget(cmbFilter);
    cmdCancel = advBar->addAction(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Stop the download"));
    cmdCancel->setEnabled(false);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->SetColCount(6);
    strGrid->SetHeaders({QStringLiteral("No"), QStringLiteral("Date"), QStringLiteral("Title"), QStringLiteral("Year"),
                         QStringLiteral("Division"), QString()});
    strGrid->ResetRows(2);
    strGrid->setColumnHidden(dlNumber, true);
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuPopup = new QMenu(this);
    mnuExp = mnuPopup->addAction(QStringLiteral("Download selected database to the \"Database\" folder"));
    mnuExp->setObjectName(QStringLiteral("mnuExp"));

    labCount = new QLabel(QStringLiteral("0 files"), this);
    labCount->setObjectName(QStringLiteral("labCount"));
    pgBar = new QProgressBar(this);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    // A range from 0 to 0 makes Qt show a moving bar without a percentage, which fits as long as
    // the size is unknown.
    pgBar->setRange(0, 0);
    pgBar->setVisible(false);
    auto* status = new QHBoxLayout;
    status->addWidget(labCount, 1);
    status->addWidget(pgBar, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(advBar);
    layout->addWidget(strGrid, 1);
    layout->addLayout(status);

    connect(cmdCloseA, &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    connect(cmdCancel, &QAction::triggered, this, [this] { FCancel->store(true); });
    // activated comes from the user's choice only. LoadDownloadList can therefore set the index
    // back in code without starting another fetch.
    connect(cmbFilter, &QComboBox::activated, this, [this](int AIndex) {
        if (AIndex > 0)
            LoadDownloadList(AIndex);
        strGrid->setFocus();
    });
    // Qt counts the rows from 0 and DownloadDatabase counts the lines from 1. A double click opens
    // the database afterwards, the menu entry does not.
    connect(strGrid, &QTableWidget::cellDoubleClicked, this, [this](int ARow, int) { DownloadDatabase(ARow + 1, true); });
    connect(strGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APoint) { mnuPopup->popup(strGrid->viewport()->mapToGlobal(APoint)); });
    connect(mnuExp, &QAction::triggered, this, [this] {
        if (strGrid->currentRow() >= 0)
            DownloadDatabase(strGrid->currentRow() + 1, false);
    });
}

TfrmDownload::~TfrmDownload()
{
    // The flag goes first, so that a running fetch sees it at its next progress call. The worker
    // must end while the other members still exist, because its jobs hold this window's pointer.
    // Qt drops calls still queued for a deleted object.
    FCancel->store(true);
    // Drops a waiting fetch and stops a running one at once.
    FWorker.reset();
}

// Prepares the options for one fetch, on the window's side. It clears the shared cancel flag, so
// it may be called only while no fetch runs. Both callers check FBusy first.
HttpOptions TfrmDownload::Client(qint64 AMaxBytes)
{
    HttpOptions options = FClient ? *FClient : CreateDownloadClient();
    options.MaxBytes = AMaxBytes;
    // Without this, a Cancel from the fetch before would stop the new one at once.
    FCancel->store(false);
    // The copy of the shared pointer keeps the flag alive for as long as the options exist. A
    // false result asks the fetch to stop.
    options.OnProgress = [cancel = FCancel] { return !cancel->load(); };
    // Called from the fetch, so the bar is not touched directly: the queued call carries the two
    // numbers over to the bar's own thread.
    options.OnBytes = [this](qint64 AReceived, qint64 ATotal) {
        QMetaObject::invokeMethod(
            pgBar,
            [bar = pgBar, AReceived, ATotal] {
                // Progress is shown in thousandths, because a byte count can exceed the bar's int
                // range. With 1500000 of 6000000 bytes the value is 250. The product is formed in
                // 64 bits before the cast. Without a known total the bar goes back to moving
                // without a percentage.
                bar->setRange(0, ATotal > 0 ? 1000 : 0);
                if (ATotal > 0)
                    bar->setValue(static_cast<int>(AReceived * 1000 / ATotal));
            },
            Qt::QueuedConnection);
    };
    return options;
}

// The grid stays usable while busy, so a double click can still arrive then, and DownloadDatabase
// turns it away by FBusy. Resetting the range removes the last download's percentage.
void TfrmDownload::SetBusy(bool ABusy)
{
    FBusy = ABusy;
    cmdCancel->setEnabled(ABusy);
    cmbFilter->setEnabled(!ABusy);
    pgBar->setRange(0, 0);
    pgBar->setVisible(ABusy);
    if (ABusy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// The work passed in must end by posting a call that runs SetBusy(false), on failure too.
// Otherwise the window stays busy, accepts no further fetch and refuses to close.
void TfrmDownload::Fetch(std::function<void()> AWork)
{
    SetBusy(true);
    FWorker->Post(std::move(AWork));
}

// Loads the list of a category and replaces the rows only when the fetch succeeded. When the
// service is out of reach or the fetch fails, the box returns to FCategory, so that it names the
// list still on screen.
void TfrmDownload::LoadDownloadList(int ACategory)
{
    const QString host = GetWebServiceHost();
    if (FBusy || DownloadListFile(ACategory).isEmpty())
        return;
    if (!WebServiceReachable(host)) {
        ShowInfo(QStringLiteral("No internet connection available !"));
        cmbFilter->setCurrentIndex(FCategory);
        return;
    }
    // The job outlives this call, so host, category and options are copied into it. Client runs
    // here, before the job is posted.
    Fetch([this, host, ACategory, options = Client(HttpPageLimit)] {
        Result<std::vector<TDownloadEntry>> list = FetchDownloadList(host, ACategory, options);
        QMetaObject::invokeMethod(
            this,
            [this, ACategory, list = std::move(list)] {
                SetBusy(false);
                if (!list) {
                    // The list shown stays, and with it the category it is of.
                    cmbFilter->setCurrentIndex(FCategory);
                    ShowError(list.error());
                    return;
                }
                // The category changes in the same step as the rows. DownloadDatabase takes it
                // from FCategory, and an earlier change could pair old rows with a new category.
                FCategory = ACategory;
                cmbFilter->setCurrentIndex(ACategory);
                // Counted before grouping, because FRows also holds the heading lines, which are
                // not files.
                const int files = static_cast<int>(list.value().size());
                FRows = GroupDownloadList(list.value(), ACategory);
                ShowRows();
                labCount->setText(QStringLiteral("%1 files").arg(files));
            },
            Qt::QueuedConnection);
    });
}

// Writes FRows into the grid, entry i on row i + 1, since row 0 is the header. DownloadDatabase
// relies on this same offset when it turns a row back into an entry.
void TfrmDownload::ShowRows()
{
    const bool dated = IsDatedDownloadCategory(FCategory);
    // The plain kinds have neither date nor division.
    strGrid->setColumnHidden(dlDate, !dated);
    strGrid->setColumnHidden(dlDivision, !dated);
    // The count includes the header row. An empty list still gives 2, the header and one blank
    // line.
    strGrid->ResetRows(std::max<int>(2, static_cast<int>(FRows.size()) + 1));
    int row = 1;
    for (const TDownloadRow& line : FRows) {
        if (line.Heading) {
            // In dated categories the group stands under the title, in the plain ones under the
            // year, because their date column is hidden.
            if (dated) {
                strGrid->SetCells(dlDate, row, QStringLiteral("Match date"));
                strGrid->SetCells(dlTitle, row, line.Group);
            } else {
                strGrid->SetCells(dlTitle, row, QStringLiteral("Title"));
                strGrid->SetCells(dlYear, row, line.Group);
            }
            for (int col = dlNo; col <= dlDivision; ++col) {
                strGrid->SetCellColors(col, row, kDownloadHeadings, QColor());
                strGrid->SetCellBold(col, row, true);
            }
            strGrid->SetCellAlignment(dlDate, row, Qt::AlignCenter);
        } else {
            const TDownloadEntry& entry = line.Entry;
            strGrid->SetCell(dlNo, row, QString::number(line.Number), 0, Qt::AlignRight | Qt::AlignVCenter);
            strGrid->SetCellBold(dlNo, row, true);
            strGrid->SetCell(dlDate, row, entry.Date.toString(QStringLiteral("dd.MM.yyyy")), 0, Qt::AlignCenter);
            strGrid->SetCell(dlTitle, row, entry.Title, 0, Qt::AlignLeft | Qt::AlignVCenter);
            strGrid->SetCells(dlYear, row, QString::number(entry.Year));
            strGrid->SetCells(dlDivision, row, dated ? entry.Division : QString::number(entry.Number));
            strGrid->SetCells(dlNumber, row, QString::number(entry.Number));
            if (dated) {
                strGrid->SetCellBold(dlDate, row, true);
                strGrid->SetCellColors(dlDate, row, QColor(), QColor(Qt::red));
                strGrid->SetCellBold(dlDivision, row, true);
            } else {
                strGrid->SetCellBold(dlYear, row, true);
            }
            // Shading follows the entry's own number and not the grid row, so a heading in between
            // does not shift the pattern.
            if (line.Number % 2 == 1)
                for (int col = dlNo; col <= dlDivision; ++col)
                    strGrid->SetCellColors(col, row, kDownloadOddRows, QColor());
        }
        ++row;
    }
    strGrid->resizeColumnsToContents();
    // Row 1 counted from 0 is the second line, the one after the line that opens the list, so at
    // least two are needed.
    if (FRows.size() > 1)
        strGrid->setCurrentCell(1, dlTitle);
}

// Checks the row, the service and the folder before it starts the worker. ARow counts from 1.
// Headings and the blank line of an empty list are turned away without a message.
void TfrmDownload::DownloadDatabase(int ARow, bool AOpen)
{
    if (FBusy || ARow < 1 || ARow > static_cast<int>(FRows.size()) || FRows[std::size_t(ARow - 1)].Heading)
        return;
    const TDownloadEntry entry = FRows[std::size_t(ARow - 1)].Entry;
    const QString host = GetWebServiceHost();
    if (!WebServiceReachable(host)) {
        ShowInfo(QStringLiteral("No internet connection available !"));
        return;
    }
    QString error;
    const QString folder = GetDatabaseFolder(&error);
    if (folder.isEmpty()) {
        ShowError(error);
        return;
    }
    // The worker only stages the files. Whether they may replace existing ones is a question to
    // the user, so it waits for the posted call below.
    Fetch([this, host, entry, folder, AOpen, category = FCategory, options = Client(HttpDownloadLimit)] {
        Result<TStagedDownload> staged = StageDatabaseDownload(host, category, entry, folder, options);
        QMetaObject::invokeMethod(
            this,
            [this, AOpen, folder, staged = std::move(staged)] {
                SetBusy(false);
                if (!staged) {
                    ShowError(staged.error());
                    return;
                }
                PlaceDownload(staged.value(), folder, AOpen);
            },
            Qt::QueuedConnection);
    });
}

// Runs on the window's side after a successful fetch. Until the install nothing is replaced, and
// each refusal before it discards the staged files.
void TfrmDownload::PlaceDownload(const TStagedDownload& AStaged, const QString& AFolder, bool AOpen)
{
    const QDir target(AFolder);
    const QString database = target.filePath(AStaged.DatabaseName);
    // Both paths are made absolute, so a relative path to the same file still counts as the open
    // database.
    if (QFileInfo(database).absoluteFilePath() == QFileInfo(GetDatabaseFilename()).absoluteFilePath()) {
        DiscardStagedDownload(AStaged);
        ShowError(QStringLiteral("%1 is the open database. Open another database before you download it again.")
                      .arg(AStaged.DatabaseName));
        return;
    }
    // The archive is kept only when the database is not opened at once, so only then can it
    // overwrite a file. With both files present the user is asked twice, and a Cancel to either
    // question leaves both old files as they are.
    QStringList replaced{AStaged.DatabaseName};
    if (!AOpen)
        replaced << AStaged.ArchiveName;
    for (const QString& name : replaced)
        if (QFileInfo(target.filePath(name)).isFile()
            && AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                        QStringLiteral("File ") + name + QStringLiteral(" exists. Do you want to overwrite the file ?"))
                   != mrYes) {
            DiscardStagedDownload(AStaged);
            return;
        }
    const Result<QString> installed = InstallStagedDownload(AStaged, AFolder, !AOpen);
    if (!installed) {
        ShowError(installed.error());
        return;
    }
    // The handler is optional: without one the database is installed and nothing more happens. In
    // the other case the folder is opened, so that the user sees the new files.
    if (AOpen) {
        if (OnOpenDatabase)
            OnOpenDatabase(installed.value(), FCategory);
    } else {
        ShellExecute(AFolder, TQovShellOperation::soOpen);
    }
}

// Closing is refused while a fetch runs. After Cancel the window can be closed once the fetch has
// reported back, since that call ends the busy state.
void TfrmDownload::closeEvent(QCloseEvent* AEvent)
{
    if (FBusy) {
        ShowInfo(QStringLiteral("Wait for download to complete before you close the screen !"));
        AEvent->ignore();
        return;
    }
    QWidget::closeEvent(AEvent);
}

TfrmDownload* OpenDownloadWindow(QMdiArea* AArea)
{
    // Made without client options, so Client falls back to CreateDownloadClient for each fetch.
    auto* window = new TfrmDownload;
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
