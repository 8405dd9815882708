// The module "tolvane_sound": wave files played through Qt Multimedia, for
// the program's sound player (QtSoundPlayer.h), which loads the module with
// its first sound.

#include "engine/scoring/CallerSounds.h"

#include <QEventLoop>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace qov {

namespace {

// A sound that is waited for runs in a local event loop without user input,
// so the window keeps painting; the last sound of a list plays on while the
// window goes on.
class TSoundEffectPlayer final : public TSoundPlayer {
public:
    void Play(const QString& AFile, bool AWait) override
    {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(AFile));
        if (!AWait) {
            effect->play();
            FPlaying = std::move(effect);
            return;
        }
        QEventLoop loop;
        bool started = false;
        QObject::connect(effect.get(), &QSoundEffect::playingChanged, &loop, [&] {
            if (effect->isPlaying())
                started = true;
            else if (started)
                loop.quit();
        });
        // A file the device cannot play ends the wait at once.
        QObject::connect(effect.get(), &QSoundEffect::statusChanged, &loop, [&] {
            if (effect->status() == QSoundEffect::Error)
                loop.quit();
        });
        effect->play();
        if (effect->status() != QSoundEffect::Error)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // The sound that plays on without being waited for.
    std::unique_ptr<QSoundEffect> FPlaying;
};

}  // namespace

}  // namespace qov

// A new player, owned by the caller.
extern "C" Q_DECL_EXPORT qov::TSoundPlayer* tolvane_new_sound_player()
{
    return new qov::TSoundEffectPlayer;
}
