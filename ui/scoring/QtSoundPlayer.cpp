#include "ui/scoring/QtSoundPlayer.h"

#include <QEventLoop>
#include <QSoundEffect>
#include <QUrl>

namespace qov {

TQtSoundPlayer::TQtSoundPlayer() = default;

TQtSoundPlayer::~TQtSoundPlayer() = default;

void TQtSoundPlayer::Play(const QString& AFile, bool AWait)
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

}  // namespace qov
