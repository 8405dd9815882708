#include "ui/publishing/LiveViewer.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "engine/publishing/WebService.h"
#include "platform/net/NetWorker.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/OwnerDrawList.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>

namespace qov {

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The timer is single-shot and is started after an answer has been handled, so the 15 seconds lie
// between an answer and the next request, and a slow server does not pile up polls.
constexpr int LiveRefreshMs = 15000;

// The checkout lines: yellow on the black list, the selected line in the
// selection colours, tabs expanded.
class CheckoutLineItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        // The view uses one painter for its items, so pen and font are put back afterwards.
        APainter->save();
        APainter->fillRect(AOption.rect, selected ? AOption.palette.highlight() : QBrush(Qt::black));
        APainter->setPen(selected ? AOption.palette.color(QPalette::HighlightedText) : QColor(Qt::yellow));
        APainter->setFont(AOption.font);
        APainter->drawText(AOption.rect.adjusted(2, 0, 0, 0),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                           AIndex.data(Qt::DisplayRole).toString());
        APainter->restore();
    }
};

// The match list: a picture before every match, its date and time (the first
// 16 characters) in bold red; the first line "<select live score to view>"
// as a heading.
TListItemDrawing MatchListDrawing(const QStyle& AStyle)
{
    TListItemDrawing drawing;
    const QPixmap picture = AStyle.standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16);
    // The picture stands at index 1, the value given to ImageIndex below; index 0 is an empty
    // pixmap.
    drawing.Images.Pictures = {QPixmap(), picture};
    drawing.Images.Width = picture.width() + 2;
    drawing.HeadingLimit = 0;
    drawing.ImageIndex = 1;
    drawing.BoldLength = 16;
    drawing.BoldColor = Qt::red;
    return drawing;
}

// A transfer that broke off has no status to show, so its error text is given; a complete answer
// that was refused gives its number, such as 404.
QString failureText(const HttpResponse& AResponse)
{
    if (!AResponse.Complete())
        return AResponse.Error;
    return u"The server answered with status %1"_s.arg(AResponse.Status);
}

// The colour is the caller's, as 0xRRGGBB: 0x000000 for the middle and 0xFFFF00, yellow, for the
// two score frames. Without autoFillBackground the palette colour would not be painted.
QWidget* blackPanel(QWidget* AParent, int AColour)
{
    auto* panel = new QWidget(AParent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(AColour));
    panel->setPalette(palette);
    return panel;
}

}  // namespace

TfrmLiveViewer::TfrmLiveViewer(QWidget* AParent, std::optional<HttpOptions> AClient)
    : QWidget(AParent), FClosing(std::make_shared<std::atomic<bool>>(false)), FWorker(std::make_unique<NetWorker>())
{
    setObjectName(u"frmLiveViewer"_s);
    setWindowTitle(u"Live Score viewer"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(u"Tahoma"_s);
    font.setPointSize(8);
    setFont(font);
    resize(875, 584);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // 12958644 as a Windows colour (0x00BBGGRR).
    palette.setColor(QPalette::Window, QColor(0xB4, 0xBC, 0xC5));
    setPalette(palette);

    // Options handed in replace these defaults as a whole. The progress callback is set after both
    // branches, so closing can stop a fetch in either case.
    if (AClient) {
        FClient = *AClient;
    } else {
        FClient.ConnectTimeout = 2500ms;
        FClient.TransferTimeout = 15s;
        FClient.Accept = QByteArray(WebAccept.data(), WebAccept.size());
        FClient.UserAgent = QByteArray(WebUserAgent.data(), WebUserAgent.size());
    }
    // Closing the window stops a fetch that is still waiting for its server.
    FClient.OnProgress = [closing = FClosing] { return !closing->load(); };

    actToolbar = new QToolBar(this);
    actClose = actToolbar->addAction(u"&Close"_s);
    actClose->setObjectName(u"actClose"_s);
    actRefresh = actToolbar->addAction(u"&Refresh"_s);
    actRefresh->setObjectName(u"actRefresh"_s);
    actRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    actRefresh->setToolTip(u"Refresh live score list"_s);
    addAction(actRefresh);
    lstLive = new QComboBox(this);
    lstLive->setObjectName(u"lstLive"_s);
    lstLive->setMaxVisibleItems(16);
    actToolbar->addWidget(lstLive);
    lstLive->setMinimumWidth(320);
    lstLive->setItemDelegate(new TOwnerDrawItems(MatchListDrawing(*style()), lstLive));

    panTop = new TQovTopPanel(this);
    panL = new TQovDataPanel(this);
    panR = new TQovDataPanel(this);
    panR->Data().Panelside = TQovPanelSide::pasRight;
    panM = blackPanel(this, 0x000000);
    panScoreL = blackPanel(panM, 0xFFFF00);
    panScoreR = blackPanel(panM, 0xFFFF00);
    sc1 = new TScoreGrid(panScoreL);
    sc2 = new TScoreGrid(panScoreR);
    // The two sheets are linked both ways, so both must exist before either link is made.
    sc1->Sheet().SetOpponentGrid(&sc2->Sheet());
    sc2->Sheet().SetOpponentGrid(&sc1->Sheet());
    sc2->Sheet().SetSidePos(TScoreside::ssRight);
    for (TScoreGrid* sheet : {sc1, sc2}) {
        sheet->Sheet().SetAllowEdit(false);
        QFont sheetFont(u"Arial"_s);
        sheetFont.setBold(true);
        sheet->setFont(sheetFont);
    }
    lstDarts = new QListWidget(panM);
    lstDarts->setObjectName(u"lstDarts"_s);
    lstDarts->setToolTip(u"Darts and outshot, ordered by legnum desc."_s);
    lstDarts->setStyleSheet(u"QListWidget { background: black; color: yellow; }"_s);
    lstDarts->setItemDelegate(new CheckoutLineItems(lstDarts));
    panB = new QLabel(u"Last update local time:"_s, this);
    // The server's texts stand here: never read as markup.
    panB->setTextFormat(Qt::PlainText);
    panB->setAutoFillBackground(true);
    panB->setStyleSheet(u"QLabel { background: black; color: yellow; }"_s);
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    timLive = new QTimer(this);
    timLive->setInterval(LiveRefreshMs);
    timLive->setSingleShot(true);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(panL);
    middle->addWidget(panM, 1);
    middle->addWidget(panR);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(actToolbar);
    layout->addWidget(panTop);
    layout->addLayout(middle, 1);
    layout->addWidget(panB);
    layout->addWidget(stBar);

    connect(actClose, &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    connect(actRefresh, &QAction::triggered, this, &TfrmLiveViewer::actRefreshExecute);
    connect(lstLive, &QComboBox::currentIndexChanged, this, &TfrmLiveViewer::lstLiveChange);
    connect(timLive, &QTimer::timeout, this, &TfrmLiveViewer::timLiveTimer);

    // Needs the object name set above, because the registry keys are built from it, and runs after
    // the default size so that this size can serve as the fallback.
    SaveWindowSize(true);
    // Read once at opening and used for the averages of each update while this window lives.
    FAveFactor = TQovUtil::AveFactor();
    panTop->Data().ShowAverages = true;
    FetchLiveList(QString());
}

TfrmLiveViewer::~TfrmLiveViewer()
{
    // Raised before the worker goes, so that the progress callback of a running transfer already
    // answers false. The flag is shared, and the callback holds its own reference to it.
    FClosing->store(true);
    // Drops the waiting fetches and stops a running one at once.
    FWorker.reset();
}

// Counts the fetches whose answers have not yet been handled, including those still waiting in the
// worker's queue.
int TfrmLiveViewer::Pending() const
{
    return FPending.load();
}

void TfrmLiveViewer::Fetch(const QString& APath, std::function<void(const HttpResponse&)> ADone)
{
    ++FPending;
    // The job takes copies of the address and the options, so the worker thread does not read the
    // window's FClient while it runs.
    FWorker->Post([this, url = WebServiceUrl(APath), client = FClient, done = std::move(ADone)] {
        HttpResponse response = HttpGet(url, client);
        // The queued call runs in the window's thread, where ADone may touch widgets, and Qt
        // discards it if the window is destroyed first. FPending goes down before ADone, so a
        // fetch started from there is counted on its own.
        QMetaObject::invokeMethod(
            this,
            [this, done, response = std::move(response)] {
                --FPending;
                done(response);
            },
            Qt::QueuedConnection);
    });
}

// AKeepId is the match to select again after the refill; an empty one selects the heading. On any
// error the old list and the chosen match stay as they are.
void TfrmLiveViewer::FetchLiveList(const QString& AKeepId)
{
    Fetch(LiveListPath, [this, AKeepId](const HttpResponse& AResponse) {
        if (!AResponse.Ok()) {
            ShowError(failureText(AResponse));
            return;
        }
        const Result<QList<TLiveListEntry>> entries = ParseLiveList(AResponse.Body);
        if (!entries.ok()) {
            ShowError(entries.error());
            return;
        }
        FillList(entries.value(), AKeepId);
    });
}

void TfrmLiveViewer::FillList(const QList<TLiveListEntry>& AEntries, const QString& AKeepId)
{
    // Refilling selects again without showing: the shown match stays.
    const QSignalBlocker blocker(lstLive);
    // Copied before the box is filled, so that line i of the box and FEntries[i] are the same
    // match.
    FEntries = AEntries;
    lstLive->clear();
    for (const TLiveListEntry& entry : FEntries)
        lstLive->addItem(entry.Text);
    lstLive->setCurrentIndex(AKeepId.isEmpty() ? 0 : FindLiveEntry(AKeepId, FEntries));
}

void TfrmLiveViewer::actRefreshExecute()
{
    // The heading has no match, so with index 0, or -1 for an empty box, the refresh keeps nothing
    // selected.
    const int index = lstLive->currentIndex();
    FetchLiveList(index >= 1 && index < FEntries.size() ? FEntries.at(index).Data.MatchId : QString());
}

void TfrmLiveViewer::lstLiveChange(int AIndex)
{
    // Stopped before the index is looked at: choosing the heading also ends the polling, while the
    // last match stays on the screen.
    timLive->stop();
    if (AIndex < 1 || AIndex >= FEntries.size())
        return;
    FetchLiveMatch(FEntries.at(AIndex).Data, true);
}

// A choice gone back to the heading starts no request, and since the timer is single-shot, the
// polling ends there. False marks a repeat, which leaves the team flags alone.
void TfrmLiveViewer::timLiveTimer()
{
    const int index = lstLive->currentIndex();
    if (index >= 1 && index < FEntries.size())
        FetchLiveMatch(FEntries.at(index).Data, false);
}

void TfrmLiveViewer::FetchLiveMatch(const TLivedata& AEntry, bool AFirstShow)
{
    // AEntry points into FEntries, which a refresh may replace before the answer arrives, so the
    // answer is matched by a copy of the id and not by the entry or its index.
    const QString id = AEntry.MatchId;
    Fetch(LiveMatchPath(id), [this, id, AFirstShow](const HttpResponse& AResponse) {
        const int index = lstLive->currentIndex();
        // An answer for a match that is no longer chosen is dropped.
        if (index < 1 || index >= FEntries.size() || FEntries.at(index).Data.MatchId != id)
            return;
        Result<TQovLivescore> match = AResponse.Ok()
                                          ? ParseLiveMatch(AResponse.Body, id, QDateTime::currentDateTime())
                                          : Result<TQovLivescore>(Failure{failureText(AResponse)});
        if (!match.ok()) {
            // The polling goes on and tries again in 15 seconds.
            ShowError(match.error());
            // A repeat that failed starts the timer again, while a failed first fetch leaves it
            // stopped.
            if (!AFirstShow)
                timLive->start();
            return;
        }
        // ShowLiveMatch gives false for an answer without a match, and the timer is then not
        // started again.
        if (ShowLiveMatch(match.value(), AFirstShow))
            timLive->start();
    });
}

void TfrmLiveViewer::ClearScreen()
{
    TQovTopPanelData& strip = panTop->Data();
    strip.ClearNames(false);
    strip.ClearTeams(false);
    strip.ClearData();
    panL->Data().ClearData();
    panR->Data().ClearData();
    sc1->Sheet().Clear();
    sc2->Sheet().Clear();
    lstDarts->clear();
    panB->clear();
}

// Draws one answer over the previous one and tells whether there is a match to go on polling. An
// empty id blanks the screen and gives false.
bool TfrmLiveViewer::ShowLiveMatch(const TQovLivescore& AMatch, bool AFirstShow)
{
    if (AMatch.MatchId.isEmpty()) {
        ClearScreen();
        return false;
    }
    TQovTopPanelData& strip = panTop->Data();
    if (strip.Players.Leftvalue != AMatch.Player1)
        strip.Players.Leftvalue = AMatch.Player1;
    if (strip.Players.Rightvalue != AMatch.Player2)
        strip.Players.Rightvalue = AMatch.Player2;
    strip.Bulletside = AMatch.Start1 == 1 ? TQovPanelSide::pasRight : TQovPanelSide::pasLeft;
    strip.Averages.Leftvalue = TQovUtil::AverageString(AMatch.TotalPoints1, AMatch.Totaldarts1, FAveFactor);
    strip.Averages.Rightvalue = TQovUtil::AverageString(AMatch.TotalPoints2, AMatch.Totaldarts2, FAveFactor);
    // Type 2 shows games and sets, type 1 sets without games, and other types neither of them.
    strip.ShowGames = AMatch.MatchType == 2;
    strip.ShowSets = AMatch.MatchType == 1 || AMatch.MatchType == 2;
    strip.Legs.SetLeftvalue(AMatch.Legs1);
    strip.Legs.SetRightvalue(AMatch.Legs2);
    strip.Sets.SetLeftvalue(AMatch.Sets1);
    strip.Sets.SetRightvalue(AMatch.Sets2);
    strip.Games.SetLeftvalue(AMatch.Games1);
    strip.Games.SetRightvalue(AMatch.Games2);
    stBar->SetPanelText(0, u"Screen updated: %1"_s.arg(QLocale::system().toString(QDateTime::currentDateTime(),
                                                                                     QLocale::ShortFormat)));
    strip.Teams.Leftvalue = AMatch.Team1;
    strip.Teams.Rightvalue = AMatch.Team2;
    // The flags are set when a match is first chosen; the repeats every 15 seconds leave them
    // standing.
    if (AFirstShow) {
        strip.ShowFlags = true;
        SetPanelFlag(*panTop, AMatch.Team1, false);
        SetPanelFlag(*panTop, AMatch.Team2, true);
    }
    // The values above are written straight into the strip's data, so the repaint comes after the
    // last of them.
    strip.Repaint();
    panB->setText(u"Format: "_s + AMatch.Gameformat + u" - User: "_s + AMatch.TheUser
                  + u" - Last update local time: "_s
                  + QLocale::system().toString(AMatch.Updated, QLocale::ShortFormat));
    // One assignment list for both sides keeps the left and right panels in the same order of
    // boxes.
    const auto column = [](TQovDataPanelData& APanel, int ADarts, int ATons, int ATonplus, int AMax, int ALwat,
                           int ABestLeg, int AHighOut) {
        APanel.SetValue(TQovBoxpos::bpDarts, ADarts);
        APanel.SetValue(TQovBoxpos::bpTons, ATons);
        APanel.SetValue(TQovBoxpos::bpTonPlus, ATonplus);
        APanel.SetValue(TQovBoxpos::bpMaximums, AMax);
        APanel.SetValue(TQovBoxpos::bpLwat, ALwat);
        APanel.SetValue(TQovBoxpos::bpBestLeg, ABestLeg);
        APanel.SetValue(TQovBoxpos::bpHighestOut, AHighOut);
    };
    column(panL->Data(), AMatch.Dartsinleg1, AMatch.Tons1, AMatch.Tonplus1, AMatch.Max1, AMatch.Lwat1, AMatch.Bleg1,
           AMatch.HiOut1);
    column(panR->Data(), AMatch.Dartsinleg2, AMatch.Tons2, AMatch.Tonplus2, AMatch.Max2, AMatch.Lwat2, AMatch.Bleg2,
           AMatch.HiOut2);
    // The answer carries the whole leg, so nothing is added to the old sheet: format and new leg
    // are set first, then the scores are written in full. A side without scores gets a cleared
    // sheet.
    for (const auto& [grid, scores] : {std::pair{sc1, AMatch.Scores1}, std::pair{sc2, AMatch.Scores2}}) {
        ScoreSheet& sheet = grid->Sheet();
        sheet.SetGameFormat(AMatch.Startfrom);
        sheet.StartNewLeg();
        if (scores.isEmpty())
            sheet.Clear();
        else
            sheet.SetScoreToGrid(scores);
    }
    lstDarts->clear();
    lstDarts->addItems(CheckoutLines(AMatch.Legstext, AMatch.Outshots));
    return true;
}

// Sizes follow the window: at 875 x 584 the top strip is 160 high, each side panel 60 wide and
// each score frame 328 wide. The children of panM are in no layout, so they keep their old places
// unless they are set here.
void TfrmLiveViewer::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    const int width = this->width();
    const int height = this->height();
    panTop->setFixedHeight(int(height * 0.275));
    if (width > 0) {
        panL->setFixedWidth(int(width / 14.481));
        panR->setFixedWidth(int(width / 14.481));
    }
    const int frameWidth = int(width * 0.375);
    const int frameHeight = panM->height();
    const int left = 0;
    panScoreL->setGeometry(left, 0, frameWidth, frameHeight);
    panScoreR->setGeometry(panM->width() - frameWidth - left, 0, frameWidth, frameHeight);
    for (auto [frame, grid] : {std::pair{panScoreL, sc1}, std::pair{panScoreR, sc2}}) {
        // Six pixels of the frame stay free on each side, hence 12 off width and height, and the
        // yellow panel shows through as a border.
        grid->setGeometry(6, 6, frame->width() - 12, frame->height() - 12);
        grid->ResizeSheet();
    }
    // QRect::right() is the last pixel inside: a frame 328 wide from 0 gives 327, so the gap
    // starts at 328. The checkout list fills it with 2 pixels free on either side.
    const int gapLeft = panScoreL->geometry().right() + 1;
    lstDarts->setGeometry(gapLeft + 2, 0, panScoreR->x() - gapLeft - 4, frameHeight);
}

void TfrmLiveViewer::closeEvent(QCloseEvent* AEvent)
{
    SaveWindowSize(false);
    QWidget::closeEvent(AEvent);
}

// Both directions use the same keys, frmLiveViewerW and frmLiveViewerH, so renaming the object
// loses the stored size. When restoring, the current size is the fallback.
void TfrmLiveViewer::SaveWindowSize(bool ARestore)
{
    const QString widthKey = objectName() + u'W';
    const QString heightKey = objectName() + u'H';
    auto settings = NewRegistry(u"Settings"_s);
    if (ARestore) {
        resize(settings->Read(widthKey, width()), settings->Read(heightKey, height()));
    } else {
        settings->Write(widthKey, width());
        settings->Write(heightKey, height());
    }
}

TfrmLiveViewer* ShowLiveViewer(QMdiArea& AArea)
{
    auto* viewer = new TfrmLiveViewer;
    // The frame becomes the viewer's parent and is deleted on closing, so the pointer returned is
    // good only until then.
    QMdiSubWindow* child = AArea.addSubWindow(viewer);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    GiveFirstBoxTheKeyboard(*viewer);
    return viewer;
}

}  // namespace qov
