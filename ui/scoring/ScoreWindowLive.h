#pragma once

#include "domain/scoring/MatchFormats.h"
#include "engine/publishing/QovFTP.h"

#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace qov {

class ScoreSheet;
class TLiveSnapshotBuilder;
class TQovStatusBar;
class TQovTeamData;
class TQovTopPanelData;

// The live output of a score window: live scoring, switched on status panel
// 3, uploads a snapshot of the match after every visit; the live export
// table takes one while the export is on.
class TScoreWindowLive {
public:
    explicit TScoreWindowLive(TQovStatusBar& AStatus);
    ~TScoreWindowLive();

    bool LiveOn() const { return FLiveOn; }
    bool ExportOn() const { return FExportOn; }
    void SetExportOn(bool AValue) { FExportOn = AValue; }
    // The export switched as the classic window switches it: when on, the
    // export database is made when it is missing.
    void StartExport(bool AOn);
    // Whether a snapshot may be written to the export table alone (the
    // classic window), or only while live scoring runs (the simple one).
    bool ExportAlone = true;

    // A click on panel 3: stops live scoring, or asks to start it and then
    // whether to edit the live texts; in county-type matches AOrderOfPlay
    // runs when the operator wants the order of play sent.
    void Toggle(QWidget* AWindow, TGameType AGameType, bool& AOrderOfPlay);
    // The snapshot of the match to the export table and the upload, as they
    // are switched on.
    void Publish(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft, const ScoreSheet& ARight);
    // The end of a singles legs or sets match while live scoring runs: the
    // result line joins the live page's message (as Settings\AddResult
    // says) and the score is published.
    void PublishVisit(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft, const ScoreSheet& ARight);
    // A game of a county-type match is over (APlayers: who played it, left
    // first): while live scoring runs its result and the team score join the
    // live page's message; the score is published.
    void PublishGameResult(const TQovTopPanelData& AStrip, const ScoreSheet& ALeft, const ScoreSheet& ARight,
                           const TQovTeamData* ALeftTeam, const TQovTeamData* ARightTeam, int ALeftPlayer,
                           int ARightPlayer);
    // The order of play of the two county teams into the live page's message
    // (unless it is there already; the operator is told which) and the
    // title and message uploaded; nothing unless both teams are loaded.
    void SendOrderOfPlay(const TQovTeamData* ALeftTeam, const TQovTeamData* ARightTeam);

    // While live scoring runs, a red mark beside "*LIVE*" on panel 3 blinks
    // on each tick of this timer (700 ms); it stops when live scoring stops.
    const QTimer& Animation() const { return FAnimation; }

    // The FTP and live settings (dFTP), read at creation and again on
    // FtpSettingsChanged.
    const TQovFTP& FtpSettings() const { return dFTP; }
    void ReloadFtpSettings() { dFTP.FillFTPsettings(); }
    // Settings\UseHTTP, and the command scUseHttp (bHTTP).
    bool bHTTP = true;
    // Whether the window's last visit won a leg: the snapshot then shows the
    // leg just won.
    std::function<bool()> LegJustWon;

private:
    void Animate(bool AOn);
    void ShowMark(bool ALit);

    TQovStatusBar& FStatus;
    std::unique_ptr<TLiveSnapshotBuilder> FBuilder;
    bool FLiveOn = false;
    bool FExportOn = false;
    QTimer FAnimation;
    bool FMarkLit = false;
    TQovFTP dFTP;
};

}  // namespace qov
