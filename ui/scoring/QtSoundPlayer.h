#pragma once

#include "engine/scoring/CallerSounds.h"
#include "ui/scoring/SoundWait.h"

#include <memory>

namespace qov {

// The program's sound player: wave files through Qt Multimedia, which lies in
// the module "tolvane_sound" beside the program and is loaded with the first
// sound, so that a start does without it. A sound that is waited for runs in
// a local event loop without user input, so the window keeps painting, for
// at most its length and a margin, and is skipped when it does not start
// soon (a device that does not work); the last sound of a list plays on
// while the window goes on. Without the module no sound is played (and the
// player says so once on the error output).
class TQtSoundPlayer final : public TSoundPlayer {
public:
    TQtSoundPlayer();
    // A player on AOutput instead of the module's device, waiting within
    // ALimits.
    explicit TQtSoundPlayer(std::unique_ptr<TSoundOutput> AOutput, const TSoundWaitLimits& ALimits = {});
    ~TQtSoundPlayer() override;

    void Play(const QString& AFile, bool AWait) override;

private:
    // The module's device, made with the first sound.
    std::unique_ptr<TSoundOutput> FOutput;
    TSoundWaitLimits FLimits;
    // The module could not be loaded: the player stays silent.
    bool FMissing = false;
};

}  // namespace qov
