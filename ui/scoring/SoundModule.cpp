// The module "tolvane_sound": wave files played through Qt Multimedia, for
// the program's sound player (QtSoundPlayer.h), which loads the module with
// its first sound. Its devices are used on the sound worker's thread only
// (SoundWorker.h): every call into the sound service, which may hold the
// caller for as long as the service does not answer, runs there, and the
// worker bounds every wait for a sound itself.

#include "ui/scoring/SoundWait.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace qov {

namespace {

// One QSoundEffect at a time; a new sound takes the place of the one before.
class TSoundEffectOutput final : public TSoundOutput {
public:
    ~TSoundEffectOutput() override { Stop(); }

    void Start(const QString& AFile, std::function<void()> AStarted, std::function<void()> AEnded) override
    {
        Stop();
        // Without a sound output (none there, or the audio service down)
        // nothing can be played: no sound is made to wait for.
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            if (AEnded)
                AEnded();
            return;
        }
        FEffect = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = FEffect.get();
        const auto ended = [AEnded] {
            if (AEnded)
                AEnded();
        };
        QObject::connect(effect, &QSoundEffect::playingChanged, effect,
                         [effect, AStarted, ended, started = false]() mutable {
                             if (effect->isPlaying()) {
                                 started = true;
                                 if (AStarted)
                                     AStarted();
                             } else if (started) {
                                 ended();
                             }
                         });
        // A file that cannot be read or played ends the sound at once.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, ended] {
            if (effect->status() == QSoundEffect::Error)
                ended();
        });
        effect->setSource(QUrl::fromLocalFile(AFile));
        effect->play();
    }

    // The effect is cut off from its calls before it goes: its destruction
    // would say that it stopped.
    void Stop() override
    {
        if (!FEffect)
            return;
        FEffect->disconnect();
        FEffect.reset();
    }

private:
    std::unique_ptr<QSoundEffect> FEffect;
};

}  // namespace

}  // namespace qov

// A new sound device, owned by the caller.
extern "C" Q_DECL_EXPORT qov::TSoundOutput* tolvane_new_sound_output()
{
    return new qov::TSoundEffectOutput;
}
