#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"
#include "ui/scoring/SoundWorker.h"

#include <QtDebug>

namespace qov {

TQtSoundPlayer::TQtSoundPlayer() = default;

TQtSoundPlayer::TQtSoundPlayer(std::unique_ptr<TSoundOutput> AOutput, const TSoundWaitLimits& ALimits)
    : FOutput(std::move(AOutput)), FLimits(ALimits)
{
}

TQtSoundPlayer::~TQtSoundPlayer()
{
    Silence();
}

void TQtSoundPlayer::Play(const QString& AFile, bool AWait)
{
    if (!FOutput && !FMissing) {
        OnDemandLibrary& module = LibraryOnDemand(ProgramModuleFile(QStringLiteral("tolvane_sound")));
        TSoundOutput* (*newOutput)() = nullptr;
        FMissing = !module.Resolve("tolvane_new_sound_output", newOutput);
        if (FMissing)
            qWarning().noquote() << "No sound is played:" << module.Error();
        else
            FOutput.reset(newOutput());
    }
    if (!FOutput)
        return;
    TSoundWorker::Instance().Post({this, FOutput, AFile, FLimits, AWait});
}

void TQtSoundPlayer::Silence()
{
    if (FOutput)
        TSoundWorker::Instance().Silence(this);
}

bool TQtSoundPlayer::Busy() const
{
    return FOutput && TSoundWorker::Instance().Busy(this);
}

}  // namespace qov
