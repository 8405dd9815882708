/*
 * Passes sound files to the shared sound worker, with the player's own address as the key for
 * queuing, silencing and releasing. Until a constructor or the first successful Play has set
 * FMakeOutput, the other calls leave the worker alone.
 */
#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"

#include <QtDebug>

namespace qov {

TQtSoundPlayer::TQtSoundPlayer() = default;

// The shared_ptr keeps the lambda copyable, as Play copies the maker into each post. All copies
// share one output: the first call takes it, a later one gives null.
TQtSoundPlayer::TQtSoundPlayer(std::unique_ptr<TSoundOutput> AOutput, const TSoundWaitLimits& ALimits)
    : FMakeOutput([output = std::make_shared<std::unique_ptr<TSoundOutput>>(std::move(AOutput))] {
          return std::move(*output);
      }),
      FLimits(ALimits)
{
}

TQtSoundPlayer::~TQtSoundPlayer()
{
    if (FMakeOutput)
        TSoundWorker::Instance().Release(this);
}

void TQtSoundPlayer::Play(const QString& AFile, bool AWait)
{
    if (!FMakeOutput && !FMissing) {
        OnDemandLibrary& module = LibraryOnDemand(ProgramModuleFile(QStringLiteral("tolvane_sound")));
        TSoundOutput* (*newOutput)() = nullptr;
        FMissing = !module.Resolve("tolvane_new_sound_output", newOutput);
        if (FMissing)
            qWarning().noquote() << "No sound is played:" << module.Error();
        else
            FMakeOutput = [newOutput] { return std::unique_ptr<TSoundOutput>(newOutput()); };
    }
    if (!FMakeOutput)
        return;
    TSoundWorker::Instance().Post({this, FMakeOutput, AFile, FLimits, AWait});
}

void TQtSoundPlayer::Silence()
{
    if (FMakeOutput)
        TSoundWorker::Instance().Silence(this);
}

bool TQtSoundPlayer::Busy() const
{
    return FMakeOutput && TSoundWorker::Instance().Busy(this);
}

}  // namespace qov
