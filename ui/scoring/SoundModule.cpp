// The module "tolvane_sound": the samples of wave files played through Qt
// Multimedia, for the program's sound player (QtSoundPlayer.h), which loads
// the module with its first sound. Its devices are made, used and freed on
// the sound worker's thread only (SoundWorker.h): every call into the sound
// service, which may hold the caller for as long as the service does not
// answer, runs there, and the worker bounds every wait for a sound itself.

#include "ui/scoring/SoundWait.h"
#include "ui/scoring/WaveFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <memory>
#include <utility>

namespace qov {

namespace {

using namespace std::chrono_literals;

// How often a sound whose samples have all gone to the device asks whether
// they have been played.
constexpr std::chrono::milliseconds kPlayedPoll = 5ms;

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

// Frees a sink in the event loop of its thread, the sound worker's: after
// the calls that its service queued for it before it stopped.
struct TDeleteLater {
    void operator()(QObject* AObject) const { AObject->deleteLater(); }
};

// One sound at a time, from the first sample of its file to the last: the
// samples go to an audio sink, and the sound ends once the sink has played
// them all (its played time has reached the samples' length), not when the
// last of them has been handed over, so that the device's buffer is heard
// too. A new sound takes the place of the one before. Made, used and freed
// on the sound worker's thread.
class TAudioSinkOutput final : public TSoundOutput {
public:
    ~TAudioSinkOutput() override { Stop(); }

    void Start(const TWaveSamples& ASamples, std::function<void()> AStarted, std::function<void()> AEnded) override
    {
        Stop();
        FStarted = std::move(AStarted);
        FEnded = std::move(AEnded);
        if (ASamples.Data.isEmpty()) {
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
        format.setSampleRate(ASamples.SampleRate);
        format.setChannelCount(ASamples.Channels);
        format.setSampleFormat(DeviceSampleFormat(ASamples.Format));
        FLength = ASamples.Duration();
        FSink.reset(new QAudioSink(device, format));
        QAudioSink* sink = FSink.get();
        // The samples go with their sink.
        FSamples = new QBuffer(sink);
        FSamples->setData(ASamples.Data);
        FSamples->open(QIODevice::ReadOnly);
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
        sink->start(FSamples);
    }

    // The sink is cut off from its calls and stopped, which ends its
    // stream, and freed in the worker's event loop.
    void Stop() override
    {
        FStarted = nullptr;
        FEnded = nullptr;
        FPlayed.reset();
        if (FSink) {
            FSink->disconnect();
            FSink->stop();
            FSink.reset();
        }
        FSamples = nullptr;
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
    std::unique_ptr<QAudioSink, TDeleteLater> FSink;
    // A child of the sink.
    QBuffer* FSamples = nullptr;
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
