#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"

#include <QtDebug>

namespace qov {

using namespace std::chrono_literals;

TQtSoundPlayer::TQtSoundPlayer() = default;

TQtSoundPlayer::TQtSoundPlayer(std::unique_ptr<TSoundOutput> AOutput, const TSoundWaitLimits& ALimits)
    : FOutput(std::move(AOutput)), FLimits(ALimits)
{
}

TQtSoundPlayer::~TQtSoundPlayer() = default;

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
    if (AWait)
        WaitForSound(*FOutput, AFile, WaveFileDuration(AFile).value_or(0ms), FLimits);
    else
        FOutput->Start(AFile, {}, {});
}

}  // namespace qov
