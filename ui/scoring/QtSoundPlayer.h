#pragma once

#include "engine/scoring/CallerSounds.h"

#include <memory>

class QSoundEffect;

namespace qov {

// The program's sound player: wave files through Qt Multimedia. A sound that
// is waited for runs in a local event loop without user input, so the window
// keeps painting; the last sound of a list plays on while the window goes on.
class TQtSoundPlayer final : public TSoundPlayer {
public:
    TQtSoundPlayer();
    ~TQtSoundPlayer() override;

    void Play(const QString& AFile, bool AWait) override;

private:
    // The sound that plays on without being waited for.
    std::unique_ptr<QSoundEffect> FPlaying;
};

}  // namespace qov
