/*
 * Fills a division list, then a fixture grid, then a database file from successive web fetches,
 * the later two started by a pick from the result before. A fetch runs in two halves: Fetch marks
 * the window busy and posts a closure to the worker, and that closure downloads and queues a
 * second one back to the window's thread, where Idle ends the busy state and the result is shown,
 * stored or reported. FDivisions, FFixtures and FDivision are touched on the window's thread
 * alone, so they need no lock; the worker gets copies.
 */
#include "ui/downloads/ReadyToGoWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/downloads/LeagueDownload.h"
#include "engine/publishing/WebService.h"
#include "engine/shell/WebRoutines.h"
#include "platform/net/NetWorker.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace qov {

namespace {

const QColor kFirstDateGroup(0xE8, 0xF8, 0xF4);  // $F4F8E8 as a Windows colour value


}  // namespace

TfrmRtg::TfrmRtg(QWidget* AParent, std::optional<HttpOptions> AClient)
    : QWidget(AParent), FWorker(std::make_unique<NetWorker>()), FClient(std::move(AClient))
{
    setObjectName(QStringLiteral("frmRtg"));
    setWindowTitle(QStringLiteral("Create BICC \"ready to go\" databases"));
    resize(620, 480);
    advBar = new QToolBar(this);
    actClose = advBar->addAction(QStringLiteral("Close"));
    actClose->setObjectName(QStringLiteral("actClose"));
    cmbFilter = new QComboBox(this);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbFilter->setMinimumContentsLength(30);
    advBar->addWidget(cmbFilter);
    strD = new TQovGrid(this);
    strD->setObjectName(QStringLiteral("strD"));
    strD->SetColCount(4);
    strD->SetHeaders({QString(), QStringLiteral("Date"), QStringLiteral("Match"), QString()});
    // Two rows are the header and one blank row, the same minimum FillFixtureGrid keeps for an
    // empty list.
    strD->ResetRows(2);
    strD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    labState = PlainLabel(QString(), this);
    labState->setObjectName(QStringLiteral("labState"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(advBar);
    layout->addWidget(strD, 1);
    layout->addWidget(labState);

    connect(actClose, &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    // activated fires for the user's picks only, so the setCurrentIndex calls in the fetch results
    // do not start another download. Item 0 is the prompt and stands for no division.
    connect(cmbFilter, &QComboBox::activated, this, [this](int AIndex) {
        if (AIndex > 0)
            DownloadFixtures(AIndex);
    });
    // Comes last because it writes to cmbFilter and, through Fetch, to labState, which must exist
    // by then.
    DownloadDivisions();
}

TfrmRtg::~TfrmRtg()
{
    // FWorker is declared ahead of the other private members and would otherwise be destroyed
    // after them. Resetting it here ends it while the whole window still exists.
    FWorker.reset();
}

// Called while a closure's captures are built, so the options are settled on the window's thread
// and the worker holds its own copy.
HttpOptions TfrmRtg::Client() const
{
    return FClient ? *FClient : CreateHttpClient();
}

// AWork runs on the worker and must not touch widgets. It has to end by queuing a call of Idle on
// every path, or FBusy stays set and DownloadFixtures and SaveFixtureDatabase refuse from then on.
void TfrmRtg::Fetch(std::function<void()> AWork)
{
    FBusy = true;
    labState->setText(QStringLiteral("Downloading..."));
    setCursor(Qt::BusyCursor);
    FWorker->Post(std::move(AWork));
}

// Also empties labState, so a closing message such as the saved player count has to be set after
// this call.
void TfrmRtg::Idle()
{
    FBusy = false;
    unsetCursor();
    labState->clear();
}

void TfrmRtg::DownloadDivisions()
{
    cmbFilter->clear();
    cmbFilter->addItem(QStringLiteral("< select division from list >"));
    FDivisions.clear();
    FDivision = 0;
    // Tested before Fetch, so this return leaves the window idle with only the prompt in the list.
    if (!WebServiceReachable(GetWebServiceHost())) {
        ShowInfo(QStringLiteral("No internet connection available !"));
        return;
    }
    Fetch([this, host = GetWebServiceHost(), client = Client()] {
        Result<std::vector<TLeagueDivision>> divisions = FetchLeagueDivisions(host, client);
        // Widgets may be used only on their own thread, so the result travels there as a queued
        // call. With this as the context object, Qt drops the call if the window is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this, divisions = std::move(divisions)] {
                Idle();
                if (!divisions) {
                    ShowError(divisions.error());
                    return;
                }
                FDivisions = divisions.value();
                // Appended after the prompt in the order of FDivisions, so item n is FDivisions[n
                // - 1]; DownloadFixtures relies on that offset.
                for (const TLeagueDivision& division : FDivisions)
                    cmbFilter->addItem(division.Name);
                cmbFilter->setCurrentIndex(0);
            },
            Qt::QueuedConnection);
    });
}

void TfrmRtg::DownloadFixtures(int AIndex)
{
    if (FBusy || AIndex < 1 || AIndex > static_cast<int>(FDivisions.size()))
        return;
    // The division is captured by value: item 3 copies FDivisions[2] here, and the worker never
    // reads the vector itself.
    Fetch(
        [this, AIndex, host = GetWebServiceHost(), client = Client(), division = FDivisions[std::size_t(AIndex - 1)]] {
            Result<std::vector<TLeagueFixture>> fixtures = FetchLeagueFixtures(host, division, client);
            QMetaObject::invokeMethod(
                this,
                [this, AIndex, fixtures = std::move(fixtures)] {
                    Idle();
                    if (!fixtures) {
                        // The fixtures shown stay, and with them the division they are of.
                        cmbFilter->setCurrentIndex(FDivision);
                        ShowError(fixtures.error());
                        return;
                    }
                    // Moved on only when the fixtures have arrived, which is what lets the failure
                    // branch above put the list back to the division still shown.
                    FDivision = AIndex;
                    cmbFilter->setCurrentIndex(AIndex);
                    FFixtures = fixtures.value();
                    FillFixtureGrid();
                },
                Qt::QueuedConnection);
        });
}

void TfrmRtg::FillFixtureGrid()
{
    // The header counts as a row: 12 fixtures need 13 rows, and none still gives 2, a blank row
    // under the header.
    strD->ResetRows(std::max<int>(2, static_cast<int>(FFixtures.size()) + 1));
    bool group = false;
    QDate previous;
    for (std::size_t i = 0; i < FFixtures.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TLeagueFixture& fixture = FFixtures[i];
        // Flips the colour band at each change of date: dates A, A, B, B, C give true, true,
        // false, false, true. Only neighbours are compared, so a date that returns later starts a
        // new band. The first row is tested by index because previous starts as a null date, which
        // a null first date would equal.
        if (i == 0 || fixture.Date != previous)
            group = !group;
        previous = fixture.Date;
        strD->SetCells(0, row, QString::number(row));
        strD->SetCell(1, row, fixture.Date.toString(QStringLiteral("dd.MM.yyyy")), group ? 1 : 0, Qt::AlignCenter);
        strD->SetCellBold(1, row, true);
        strD->SetCellColors(1, row, group ? kFirstDateGroup : QColor(), group ? QColor(Qt::darkBlue) : QColor(Qt::red));
        strD->SetCells(2, row, fixture.Matchname);
        if (group) {
            strD->SetCellColors(0, row, kFirstDateGroup, QColor());
            strD->SetCellColors(2, row, kFirstDateGroup, QColor());
        }
        auto* save = new QPushButton(QStringLiteral("Save"), strD);
        save->setObjectName(QStringLiteral("cmdSave%1").arg(row));
        // The button keeps its row number, and SaveFixtureDatabase turns it back into
        // FFixtures[row - 1]. The grid must therefore stay in the order of FFixtures.
        connect(save, &QPushButton::clicked, this, [this, row] { SaveFixtureDatabase(row); });
        // setCellWidget counts rows without the header, unlike the SetCell calls above, so fixture
        // 1 has its button in row 0.
        strD->setCellWidget(row - 1, 3, save);
    }
    strD->resizeColumnsToContents();
}

void TfrmRtg::SaveFixtureDatabase(int ARow)
{
    if (FBusy || ARow < 1 || ARow > static_cast<int>(FFixtures.size()))
        return;
    // A copy, because it is carried through the dialog, the worker and the closing step,
    // independent of what FFixtures holds by then.
    const TLeagueFixture fixture = FFixtures[std::size_t(ARow - 1)];
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    dialog.SetTitle(QStringLiteral("Save \"ready to go\" database"));
    dialog.SetInitdir(GetDatabaseFolder());
    dialog.SetFilename(fixture.Filename);
    if (!dialog.Save())
        return;
    const QString file = dialog.Filename();
    // Both names are made absolute first, so a relative and a full spelling of the same path
    // compare equal. The open database is refused before anything is fetched.
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(GetDatabaseFilename()).absoluteFilePath()) {
        ShowError(QStringLiteral("%1 is the open database: choose another file.").arg(file));
        return;
    }
    if (!WebServiceReachable(GetWebServiceHost())) {
        ShowInfo(QStringLiteral("No internet connection available !"));
        return;
    }
    Fetch([this, host = GetWebServiceHost(), client = Client(), fixture, file] {
        Result<std::vector<TLeaguePlayer>> players = FetchLeaguePlayers(host, fixture, client);
        QMetaObject::invokeMethod(
            this,
            [this, players = std::move(players), file, fixture] {
                Idle();
                if (!players) {
                    ShowError(players.error());
                    return;
                }
                // Runs on the window's thread, after the download has ended. A failed fetch has
                // returned above, so the chosen file is not touched without a players list.
                const Result<TLeagueDatabase> written = WriteLeagueDatabase(file, fixture, players.value());
                if (!written) {
                    ShowError(written.error());
                    return;
                }
                const TLeagueDatabase& made = written.value();
                const QString count =
                    made.Saved == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(made.Saved);
                // The two-argument arg fills both places in one pass, so a percent sign and digit
                // in the file name are not taken for a placeholder.
                labState->setText(QStringLiteral("%1 saved in %2").arg(count, file));
                if (!made.Skipped.isEmpty())
                    ShowInfo(QStringLiteral("Players left out: %1\r\n").arg(made.Skipped.size())
                             + made.Skipped.join(QStringLiteral("\r\n")));
                if (!made.Shortened.isEmpty())
                    ShowInfo(QStringLiteral("Display names cut or left out: %1\r\n").arg(made.Shortened.size())
                             + made.Shortened.join(QStringLiteral("\r\n")));
                // One county at most: without a player of either nothing is written.
                if (!made.Missing.isEmpty()) {
                    const QString missing = made.Missing.constFirst();
                    ShowInfo(QStringLiteral("The players list of season %1 holds no players of %2: %3 holds the "
                                            "players of %4 only.")
                                 .arg(fixture.Season)
                                 .arg(missing, file, missing == fixture.Home ? fixture.Away : fixture.Home));
                }
                // The question comes before the test of OnOpenDatabase; with no handler set, a Yes
                // leaves the file saved and opens nothing.
                if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"),
                             QStringLiteral("Open database ") + file + QStringLiteral("?"))
                        == mrYes
                    && OnOpenDatabase)
                    OnOpenDatabase(file);
            },
            Qt::QueuedConnection);
    });
}

// The constructor already asks for the divisions, so the message about a missing connection can
// appear before the window does. The caller sets OnOpenDatabase on the window returned.
TfrmRtg* OpenReadyToGoWindow(QMdiArea* AArea)
{
    auto* window = new TfrmRtg;
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
