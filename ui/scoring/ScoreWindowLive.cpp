/*
 * Sends the state of a match out as snapshots, to the live page, to the export table or to both,
 * and shows on the status bar whether live scoring runs. Toggle changes FLiveOn, while StartExport
 * and SetExportOn change FExportOn; Publish reads both and does nothing when neither calls for
 * output. PublishVisit and PublishGameResult try to add a result line before they go through
 * Publish. The blinking mark runs beside this on its own timer and touches no match data.
 */
#include "ui/scoring/ScoreWindowLive.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ExportDatabase.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/scoring/LivePageTexts.h"
#include "engine/scoring/LiveSnapshot.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/widgets/StatusBar.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Counted from zero; ConnectStatusBar must test for the same number, or clicks on the panel do not
// reach Toggle.
constexpr int LivePanel = 3;
// Each tick flips the mark once, so lit and dark together take 2 x 700 = 1400 ms.
constexpr int LiveAnimationDelay = 700;

// One frame of the live mark: a red dot, lit or dark.
QIcon LiveMark(bool ALit)
{
    QPixmap mark(10, 10);
    // A new pixmap holds undefined pixels, so it is cleared before drawing. The circle below
    // starts at 1 and is 8 wide, which leaves one pixel free on each side of the 10.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ALit ? QColor(Qt::red) : QColor(Qt::darkRed));
    painter.drawEllipse(1, 1, 8, 8);
    return QIcon(mark);
}

}  // namespace

TScoreWindowLive::TScoreWindowLive(TQovStatusBar& AStatus) : FStatus(AStatus)
{
    bHTTP = Setting::UseHTTP.Read();
    ReloadFtpSettings();
    FAnimation.setInterval(LiveAnimationDelay);
    // The status bar is the context object, so the connection ends if the bar is destroyed before
    // this object.
    QObject::connect(&FAnimation, &QTimer::timeout, &FStatus, [this] { ShowMark(!FMarkLit); });
}

// Defined here, where TLiveSnapshotBuilder is complete: the header has only its forward
// declaration, with which the unique_ptr could not delete it.
TScoreWindowLive::~TScoreWindowLive() = default;

void TScoreWindowLive::Toggle(QWidget* AWindow, TGameType AGameType, bool& AOrderOfPlay)
{
    // Cleared first, so the caller reads false after every early return.
    AOrderOfPlay = false;
    if (FLiveOn) {
        FLiveOn = false;
        FStatus.SetPanelText(LivePanel, u"Live score"_s);
        Animate(false);
        ShowInfo(u"Live scoring deactivated."_s);
        return;
    }
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Start live scoring on the live score web site?"_s) != mrYes)
        return;
    // The refusal is asked for before FLiveOn is set, so a refused start leaves the flag, the
    // panel text and the timer as they were.
    if (const QString refusal = LiveUploadRefusal(); !refusal.isEmpty()) {
        ShowError(refusal);
        return;
    }
    FLiveOn = true;
    FStatus.SetPanelText(LivePanel, u"*LIVE*"_s);
    Animate(true);
    if (AskYesNo(u"Yes"_s, u"No"_s, u"Set/edit match title?"_s) == mrYes)
        EditLiveScoreTexts(AWindow);
    const bool countyType =
        AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague || AGameType == TGameType::gtCelticCup;
    if (countyType && AskYesNo(u"Yes"_s, u"No"_s, u"Send order of play to live score page?"_s) == mrYes)
        AOrderOfPlay = true;
}

void TScoreWindowLive::Animate(bool AOn)
{
    auto* panel = qobject_cast<QToolButton*>(FStatus.Panel(LivePanel));
    if (panel)
        panel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (AOn) {
        ShowMark(true);
        FAnimation.start();
    } else {
        // The timer stops before the icon is cleared, as a later tick would put the mark back.
        FAnimation.stop();
        FMarkLit = false;
        if (panel)
            panel->setIcon(QIcon());
    }
}

void TScoreWindowLive::ShowMark(bool ALit)
{
    FMarkLit = ALit;
    if (auto* panel = qobject_cast<QToolButton*>(FStatus.Panel(LivePanel)))
        panel->setIcon(LiveMark(ALit));
}

void TScoreWindowLive::Publish(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    // With ExportAlone false the export waits for live scoring: FExportOn true and FLiveOn false
    // give false here, and the method ends at the next test.
    const bool exportOn = FExportOn && (ExportAlone || FLiveOn);
    if (!FLiveOn && !exportOn)
        return;
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    if (!FBuilder)
        FBuilder = std::make_unique<TLiveSnapshotBuilder>(*connection);
    const InstallationIdentity identity = GetInstallationIdentity();
    // With the games hidden both counts go out as 0, whatever the strip holds.
    const bool games = AStrip.ShowGames;
    // An unset LegJustWon counts as false; calling an empty std::function would throw.
    const TLiveSnapshotSides sides{AStrip,
                                   ALeft,
                                   ARight,
                                   AStrip.Bulletside == TQovPanelSide::pasLeft,
                                   games ? AStrip.Games.Leftvalue() : 0,
                                   games ? AStrip.Games.Rightvalue() : 0,
                                   AStrip.Players.Leftvalue,
                                   AStrip.Players.Rightvalue,
                                   AStrip.Teams.Leftvalue,
                                   AStrip.Teams.Rightvalue,
                                   identity.Id,
                                   identity.User,
                                   LegJustWon && LegJustWon()};
    FBuilder->PublishLiveSnapshot(sides, FLiveOn, exportOn, LivePublishing());
}

void TScoreWindowLive::PublishVisit(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft,
                                    const ScoreSheet& ARight)
{
    const TGameType game = ALeft.GameType();
    if (!FLiveOn || ALeft.MatchType() != TMatchType::mtSingles
        || (game != TGameType::gtLegMatch && game != TGameType::gtSetMatch) || !ReadAddResult())
        return;
    // An error in the result line is shown, but the snapshot below is still tried.
    if (DbConnection* connection = SharedConnection()) {
        if (const Result<void> line = PublishMatchResultLine(ALeft.MatchID(), ALeft.PlayerId(), ARight.PlayerId(),
                                                             *connection);
            !line)
            ShowError(line.error());
    }
    Publish(AStrip, ALeft, ARight);
}

void TScoreWindowLive::PublishGameResult(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft,
                                         const ScoreSheet& ARight, const TQovTeamData* ALeftTeam,
                                         const TQovTeamData* ARightTeam, int ALeftPlayer, int ARightPlayer)
{
    DbConnection* connection = SharedConnection();
    // The line needs both teams and live scoring. Publish runs even without it, since the export
    // may want a snapshot while live scoring is off.
    if (FLiveOn && ALeftTeam && ARightTeam && connection) {
        if (const Result<void> line = PublishTeamResultLine(ALeft.MatchID(), ALeftPlayer, ARightPlayer,
                                                            ARightTeam->Team().Display(), ALeftTeam->Team().Display(),
                                                            ARight.SetsWon(), ALeft.SetsWon(), *connection);
            !line)
            ShowError(line.error());
    }
    Publish(AStrip, ALeft, ARight);
}

void TScoreWindowLive::StartExport(bool AOn)
{
    FExportOn = AOn;
    // The export is for other programs: a file that cannot be made shows
    // when they read it, and scoring goes on.
    if (AOn)
        static_cast<void>(EnsureExportDatabase(GetExportDbPath()));
}

void TScoreWindowLive::SendOrderOfPlay(const TQovTeamData* ALeftTeam, const TQovTeamData* ARightTeam)
{
    // An id of 0 or less counts as no team, so ids 12 and 0 end here with nothing sent and no
    // message.
    if (!ALeftTeam || !ARightTeam || ALeftTeam->Id() <= 0 || ARightTeam->Id() <= 0)
        return;
    const Result<QString> published = PublishOrderOfPlay(ALeftTeam->Id(), ARightTeam->Id(), *SharedConnection());
    if (published)
        ShowInfo(published.value());
    else
        ShowError(published.error());
    const InstallationIdentity identity = GetInstallationIdentity();
    LivePublishing().StartLiveTextUpload(identity.User, identity.Id, false);
}

}  // namespace qov
