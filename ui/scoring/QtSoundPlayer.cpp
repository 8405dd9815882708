#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"

#include <QtDebug>

namespace qov {

TQtSoundPlayer::TQtSoundPlayer() = default;

TQtSoundPlayer::~TQtSoundPlayer() = default;

void TQtSoundPlayer::Play(const QString& AFile, bool AWait)
{
    if (!FPlayer && !FMissing) {
        OnDemandLibrary& module = LibraryOnDemand(ProgramModuleFile(QStringLiteral("tolvane_sound")));
        TSoundPlayer* (*newPlayer)() = nullptr;
        FMissing = !module.Resolve("tolvane_new_sound_player", newPlayer);
        if (FMissing)
            qWarning().noquote() << "No sound is played:" << module.Error();
        else
            FPlayer.reset(newPlayer());
    }
    if (FPlayer)
        FPlayer->Play(AFile, AWait);
}

}  // namespace qov
