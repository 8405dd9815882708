#pragma once

#include "engine/scoring/CallerSounds.h"
#include "ui/scoring/SoundWorker.h"

#include <memory>

namespace qov {

// The program's sound player: wave files through Qt Multimedia, which lies in
// the module "tolvane_sound" beside the program and is loaded with the first
// sound, so that a start does without it. Play only queues the sound on the
// sound worker (SoundWorker.h), which plays it on a thread of its own, so the
// window never waits for the sound service: each sound is waited for there
// for at most its length and a margin, and skipped when it does not start
// soon (a device that does not work). Without the module no sound is played
// (and the player says so once on the error output).
class TQtSoundPlayer final : public TSoundPlayer {
public:
    TQtSoundPlayer();
    // A player on AOutput instead of the module's device, waiting within
    // ALimits. AOutput is handed to the sound worker with the first sound,
    // and used and freed on its thread only.
    explicit TQtSoundPlayer(std::unique_ptr<TSoundOutput> AOutput, const TSoundWaitLimits& ALimits = {});
    // Silences the player and lets its device go on the worker's thread;
    // never waits for the worker.
    ~TQtSoundPlayer() override;

    // AWait: the next sound waits for this one to end; without it, a sound
    // queued after it takes its place.
    void Play(const QString& AFile, bool AWait) override;
    void Silence() override;
    // Whether a sound of the player is still queued or plays.
    bool Busy() const;

private:
    // Makes the player's device on the worker's thread: the module's, which
    // is loaded with the first sound.
    TSoundWorker::TOutputMaker FMakeOutput;
    TSoundWaitLimits FLimits;
    // The module could not be loaded: the player stays silent.
    bool FMissing = false;
};

}  // namespace qov
