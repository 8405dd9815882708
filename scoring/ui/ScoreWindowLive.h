#pragma once

#include "scoring/rules/MatchFormats.h"

#include <memory>

class QWidget;

namespace qov {

class ScoreSheet;
class TLiveSnapshotBuilder;
class TQovStatusBar;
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

private:
    TQovStatusBar& FStatus;
    std::unique_ptr<TLiveSnapshotBuilder> FBuilder;
    bool FLiveOn = false;
    bool FExportOn = false;
};

}  // namespace qov
