// The module "tolvane_sound": wave files played through Qt Multimedia, for
// the program's sound player (QtSoundPlayer.h), which loads the module with
// its first sound. Its devices are used on the sound worker's thread only
// (SoundWorker.h): every call into the sound service, which may hold the
// caller for as long as the service does not answer, runs there, and the
// worker bounds every wait for a sound itself.

#include "ui/scoring/SoundWait.h"
#include "ui/scoring/WaveFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <deque>
#include <memory>
#include <utility>

namespace qov {

namespace {

using namespace std::chrono_literals;

// How often a sound whose samples have all gone to the device asks whether
// they have been played.
constexpr std::chrono::milliseconds kPlayedPoll = 5ms;

// How long a stopped sink is kept before it is freed.
constexpr std::chrono::seconds kStoppedKept = 5s;

QAudioFormat::SampleFormat DeviceSampleFormat(TWaveSamples::TFormat AFormat)
{
    switch (AFormat) {
    case TWaveSamples::TFormat::UInt8:
        return QAudioFormat::UInt8;
    case TWaveSamples::TFormat::Int16:
        return QAudioFormat::Int16;
    case TWaveSamples::TFormat::Int32:
        return QAudioFormat::Int32;
    case TWaveSamples::TFormat::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

// One sound at a time, from the first sample of its file to the last: the
// samples go to an audio sink, and the sound ends once the sink has played
// them all (its played time has reached the samples' length), not when the
// last of them has been handed over, so that the device's buffer is heard
// too. A new sound takes the place of the one before.
class TAudioSinkOutput final : public TSoundOutput {
public:
    ~TAudioSinkOutput() override { Stop(); }

    void Start(const QString& AFile, std::function<void()> AStarted, std::function<void()> AEnded) override
    {
        Stop();
        FStarted = std::move(AStarted);
        FEnded = std::move(AEnded);
        // A file that cannot be read or played ends the sound at once.
        std::optional<TWaveSamples> samples = ReadWaveSamples(AFile);
        if (!samples || samples->Data.isEmpty()) {
            End();
            return;
        }
        // Without a sound output (none there, or the audio service down)
        // nothing can be played: no sound is made to wait for.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            End();
            return;
        }
        QAudioFormat format;
        format.setSampleRate(samples->SampleRate);
        format.setChannelCount(samples->Channels);
        format.setSampleFormat(DeviceSampleFormat(samples->Format));
        FLength = samples->Duration();
        FSamples = std::make_unique<QBuffer>();
        FSamples->setData(std::move(samples->Data));
        FSamples->open(QIODevice::ReadOnly);
        FSink = std::make_unique<QAudioSink>(device, format);
        QAudioSink* sink = FSink.get();
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [this](QAudio::State AState) {
            if (AState == QAudio::ActiveState) {
                if (std::function<void()> started = std::exchange(FStarted, nullptr))
                    started();
            } else if (AState == QAudio::StoppedState && FSink->error() != QAudio::NoError) {
                // The sink could not be opened, or the service went away.
                End();
            }
        });
        FPlayed = std::make_unique<QTimer>();
        FPlayed->setTimerType(Qt::PreciseTimer);
        QObject::connect(FPlayed.get(), &QTimer::timeout, FPlayed.get(), [this] {
            if (AllPlayed())
                End();
        });
        FClock.start();
        FPlayed->start(kPlayedPoll);
        sink->start(FSamples.get());
    }

    // The sink is cut off from its calls before it goes: stopping it says
    // that it stopped.
    //
    // A stopped sink is kept a while before it goes: the PulseAudio backend
    // of Qt 6.4 may still call it back from the service's thread (the end of
    // its stream) just after it stopped, and a sink freed then takes the
    // program down. Its samples stay with it.
    void Stop() override
    {
        FStarted = nullptr;
        FEnded = nullptr;
        FPlayed.reset();
        if (FSink) {
            FSink->disconnect();
            FSink->stop();
            FStopped.push_back({std::move(FSink), std::move(FSamples), QElapsedTimer()});
            FStopped.back().Since.start();
        }
        FSamples.reset();
        while (!FStopped.empty() && std::chrono::milliseconds(FStopped.front().Since.elapsed()) >= kStoppedKept)
            FStopped.pop_front();
    }

private:
    // Every sample has gone to the sink and been played: the sink's played
    // time has reached the samples' length, and that time has passed since
    // the start.
    bool AllPlayed() const
    {
        return FSink && FSamples && FSamples->atEnd() && std::chrono::microseconds(FSink->processedUSecs()) >= FLength
               && std::chrono::milliseconds(FClock.elapsed()) >= FLength;
    }

    void End()
    {
        if (FPlayed)
            FPlayed->stop();
        FStarted = nullptr;
        if (std::function<void()> ended = std::exchange(FEnded, nullptr))
            ended();
    }

    std::function<void()> FStarted;
    std::function<void()> FEnded;
    struct TStoppedSink {
        std::unique_ptr<QAudioSink> Sink;
        std::unique_ptr<QBuffer> Samples;
        QElapsedTimer Since;
    };

    std::unique_ptr<QBuffer> FSamples;
    std::unique_ptr<QAudioSink> FSink;
    std::deque<TStoppedSink> FStopped;
    std::unique_ptr<QTimer> FPlayed;
    QElapsedTimer FClock;
    std::chrono::microseconds FLength{0};
};

}  // namespace

}  // namespace qov

// A new sound device, owned by the caller.
extern "C" Q_DECL_EXPORT qov::TSoundOutput* tolvane_new_sound_output()
{
    return new qov::TAudioSinkOutput;
}
