#include "ui/scoring/SoundWait.h"

#include "ui/scoring/WaveFile.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace qov {

using namespace std::chrono_literals;

namespace {

// A deadline that fires this much later than it was due came to a thread
// that got no time meanwhile: the device's report of its progress may wait
// behind it in the thread's events, and is given this long to come first.
constexpr std::chrono::milliseconds kLateFiring = 100ms;
constexpr std::chrono::milliseconds kLateGrace = 50ms;

}  // namespace

std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits, std::chrono::milliseconds ALastProgress)
{
    const std::chrono::milliseconds end = std::max(ALength, 0ms) + ALimits.Margin;
    if (!AStarted)
        return std::min(ALimits.Start, end);
    return std::min(std::max(end, ALastProgress + ALimits.Margin), SoundWaitCap(ALength, ALimits));
}

std::chrono::milliseconds SoundWaitCap(std::chrono::milliseconds ALength, const TSoundWaitLimits& ALimits)
{
    return 4 * std::max(ALength, 0ms) + ALimits.Start + 10 * ALimits.Margin;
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
    // When the deadline is due, from the start; whether it fired late and
    // waits for the reports behind it.
    std::chrono::milliseconds Due{0};
    bool Grace = false;
    bool Started = false;
    bool Finished = false;
    // When the device last played further into the sound, from the start.
    std::chrono::milliseconds LastProgress{0};
    std::optional<TSoundWaitEnd> End;

    void SetDeadline()
    {
        Due = SoundWaitDeadline(Started, Length, Limits, LastProgress);
        Grace = false;
        Deadline.start(std::max(Due - Elapsed(), 0ms));
    }

    std::chrono::milliseconds Elapsed() const { return std::chrono::milliseconds(Clock.elapsed()); }

    void DeadlineCame()
    {
        if (Started && !Grace && Elapsed() - Due > kLateFiring && Elapsed() < SoundWaitCap(Length, Limits)) {
            Grace = true;
            Deadline.start(kLateGrace);
            return;
        }
        Conclude(Started ? TSoundWaitEnd::TooLong : TSoundWaitEnd::NotStarted);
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
    QObject::connect(&FState->Deadline, &QTimer::timeout, &FState->Deadline,
                     [state = FState.get()] { state->DeadlineCame(); });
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
        },
        [weak] {
            const std::shared_ptr<TState> state = weak.lock();
            if (!state || !state->Started || state->End)
                return;
            state->LastProgress = state->Elapsed();
            state->SetDeadline();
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
