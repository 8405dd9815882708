#include "ui/scoring/SoundWait.h"

#include "ui/scoring/WaveFile.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace qov {

using namespace std::chrono_literals;

std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits)
{
    const std::chrono::milliseconds end = std::max(ALength, 0ms) + ALimits.Margin;
    return AStarted ? end : std::min(ALimits.Start, end);
}

// Shared with the output's calls, which may outlive the sound when an
// output calls after it was stopped.
struct TSoundPlay::TState {
    TSoundOutput* Output = nullptr;
    TSoundWaitLimits Limits;
    std::chrono::milliseconds Length{0};
    std::function<void()> Over;
    QElapsedTimer Clock;
    QTimer Deadline;
    bool Started = false;
    bool Finished = false;
    std::optional<TSoundWaitEnd> End;

    void SetDeadline()
    {
        const std::chrono::milliseconds left =
            SoundWaitDeadline(Started, Length, Limits) - std::chrono::milliseconds(Clock.elapsed());
        Deadline.start(std::max(left, 0ms));
    }

    void Conclude(TSoundWaitEnd AEnd)
    {
        if (End)
            return;
        End = AEnd;
        Deadline.stop();
        if (Over)
            Over();
    }
};

TSoundPlay::TSoundPlay(TSoundOutput& AOutput, const TWaveSamples& ASamples, const TSoundWaitLimits& ALimits,
                       std::function<void()> AOver)
    : FState(std::make_shared<TState>())
{
    FState->Output = &AOutput;
    FState->Limits = ALimits;
    FState->Length = std::chrono::duration_cast<std::chrono::milliseconds>(ASamples.Duration());
    FState->Over = std::move(AOver);
    FState->Deadline.setSingleShot(true);
    FState->Deadline.setTimerType(Qt::PreciseTimer);
    const std::weak_ptr<TState> weak = FState;
    QObject::connect(&FState->Deadline, &QTimer::timeout, &FState->Deadline, [state = FState.get()] {
        state->Conclude(state->Started ? TSoundWaitEnd::TooLong : TSoundWaitEnd::NotStarted);
    });
    FState->Clock.start();
    FState->SetDeadline();
    AOutput.Start(
        ASamples,
        [weak] {
            const std::shared_ptr<TState> state = weak.lock();
            if (!state || state->Started || state->End)
                return;
            state->Started = true;
            state->SetDeadline();
        },
        [weak] {
            const std::shared_ptr<TState> state = weak.lock();
            if (!state)
                return;
            const bool late =
                !state->Started && std::chrono::milliseconds(state->Clock.elapsed()) > state->Limits.Start;
            state->Conclude(late ? TSoundWaitEnd::NotStarted : TSoundWaitEnd::Ended);
        });
}

TSoundPlay::~TSoundPlay()
{
    FState->Over = nullptr;
    Finish();
}

std::optional<TSoundWaitEnd> TSoundPlay::End() const
{
    return FState->End;
}

void TSoundPlay::Interrupt()
{
    FState->Conclude(TSoundWaitEnd::Interrupted);
}

void TSoundPlay::Finish()
{
    if (std::exchange(FState->Finished, true))
        return;
    FState->Deadline.stop();
    FState->Output->Stop();
}

}  // namespace qov
