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
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace qov {

namespace {

using namespace std::chrono_literals;

// How often the samples still to be played are handed to the device, as
// far as its buffer takes them, and whether it has played them all is
// looked at.
constexpr std::chrono::milliseconds kFeedPoll = 10ms;

// The least buffer asked of the device: enough to bridge the moments a
// loaded machine gives the sound thread no time. A longer sound is asked to
// be held whole, up to kWholeSoundUpTo, so that no stall of the thread can
// make the device run dry in the middle of a word. The sound service keeps
// about half of the buffer asked for as the stream's (the rest it gives the
// latency of its device): twice the sound is asked for.
constexpr std::chrono::milliseconds kDeviceBuffer = 250ms;
constexpr std::chrono::milliseconds kWholeSoundUpTo = 5000ms;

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
// the calls that its service queued there for it before it stopped.
struct TDeleteLater {
    void operator()(QObject* AObject) const { AObject->deleteLater(); }
};

// One sound at a time, from the first sample of its file to the last. The
// samples are written to an audio sink as its buffer takes them, and the
// sound ends once the sink has played them all: its stream has run empty
// after the last of them was written (the sink then turns idle), not when
// the last of them has been handed over, so that the device's buffer is
// heard too. Should the stream run empty before that (the thread got no
// time for longer than the buffer lasts), the device goes on from where it
// stopped as the next samples come, and nothing is lost. A new sound takes
// the place of the one before. Made, used and freed on the sound worker's
// thread.
class TAudioSinkOutput final : public TSoundOutput {
public:
    ~TAudioSinkOutput() override { Stop(); }

    void Start(const TWaveSamples& ASamples, std::function<void()> AStarted, std::function<void()> AEnded,
               std::function<void()> AProgressed) override
    {
        Stop();
        FStarted = std::move(AStarted);
        FEnded = std::move(AEnded);
        FProgressed = std::move(AProgressed);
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
        FSink.reset(new QAudioSink(device, format));
        QAudioSink* sink = FSink.get();
        const auto bytesFor = [&format](std::chrono::milliseconds ADuration) {
            return qsizetype(format.bytesForDuration(std::chrono::microseconds(ADuration).count()));
        };
        sink->setBufferSize(
            std::clamp(2 * ASamples.Data.size(), bytesFor(kDeviceBuffer), bytesFor(2 * kWholeSoundUpTo)));
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [this](QAudio::State AState) {
            if (AState == QAudio::ActiveState) {
                if (std::function<void()> started = std::exchange(FStarted, nullptr))
                    started();
            } else if (AState == QAudio::StoppedState && FSink->error() != QAudio::NoError) {
                // The sink could not be opened, or the service went away.
                End();
            } else if (AState == QAudio::IdleState) {
                FRanDry = true;
                Feed();
            }
        });
        FDevice = sink->start();
        if (!FDevice) {
            End();
            return;
        }
        // The stream of this sink is open: the service has answered every
        // request made before, so nothing it still had to say to the sinks
        // stopped before can come any more, and they go.
        FStopped.clear();
        // The device begins to play once its buffer holds a certain part of
        // what it takes: a shorter sound is made that long with silence.
        FSamples = ASamples.Data;
        FSilence = ASamples.Format == TWaveSamples::TFormat::UInt8 ? char(0x80) : '\0';
        FFrame = format.bytesPerFrame();
        const qsizetype least = sink->bufferSize() + FFrame - 1;
        if (FSamples.size() < least)
            FSamples.append(QByteArray(least - FSamples.size(), FSilence));
        FSamples.chop(FSamples.size() % FFrame);
        FWritten = 0;
        FProcessed = 0;
        FRanDry = false;
        FFeed = std::make_unique<QTimer>();
        FFeed->setTimerType(Qt::PreciseTimer);
        QObject::connect(FFeed.get(), &QTimer::timeout, FFeed.get(), [this] { Feed(); });
        FFeed->start(kFeedPoll);
        Feed();
    }

    // The sink is cut off from its calls and stopped, which ends its
    // stream. The audio service may still answer a request of the stream
    // (the end of a drain) from its own thread with a call of the sink: the
    // sink is kept until the service has answered a later request, the
    // opening of the next sink's stream, or until the output goes.
    void Stop() override
    {
        FStarted = nullptr;
        FEnded = nullptr;
        FProgressed = nullptr;
        FFeed.reset();
        FDevice = nullptr;
        if (FSink) {
            FSink->disconnect();
            FSink->stop();
            FStopped.push_back(std::move(FSink));
        }
        FSamples.clear();
        FWritten = 0;
    }

private:
    // Hands the device what its buffer takes of the samples still to be
    // written; once all are written and the stream has run empty, every
    // sample has been played. The sink turns idle when its stream ran empty
    // and the service answered the drain it then asked for; an answer to a
    // drain asked for when the stream ran dry before the last samples were
    // written may come after them, so the stream must also have taken its
    // whole buffer back: the samples written have been played.
    //
    // A stream that ran dry waits, as at its start, until its buffer holds a
    // certain part of what it takes before it plays on: the last samples of
    // a sound written after it ran dry would wait there unheard, and be cut
    // at the end of the wait. They are followed by silence that fills the
    // buffer.
    void Feed()
    {
        if (!FSink || !FDevice)
            return;
        const qsizetype written = FWritten;
        Write();
        // The device played further, or took more samples to play: the
        // sound goes on, however late a loaded machine lets it.
        if (const qint64 processed = FSink->processedUSecs(); processed > FProcessed || FWritten > written) {
            FProcessed = std::max(processed, FProcessed);
            if (FProgressed)
                FProgressed();
        }
        if (FWritten < FSamples.size())
            return;
        if (FSink->state() == QAudio::IdleState && FSink->bytesFree() >= FSink->bufferSize()) {
            End();
            return;
        }
        if (std::exchange(FRanDry, false)) {
            const qsizetype room = FSink->bytesFree() - FSink->bytesFree() % FFrame;
            if (room > 0) {
                FSamples.append(QByteArray(room, FSilence));
                Write();
            }
        }
    }

    // Hands the device what its buffer takes; a buffer filled plays.
    void Write()
    {
        while (FWritten < FSamples.size()) {
            const qsizetype room = std::min<qsizetype>(FSink->bytesFree(), FSamples.size() - FWritten);
            if (room <= 0)
                break;
            const qint64 written = FDevice->write(FSamples.constData() + FWritten, room);
            if (written <= 0)
                break;
            FWritten += written;
        }
        if (FSink->bytesFree() == 0)
            FRanDry = false;
    }

    // May run inside the feed timer's call, so the timer only stops here;
    // it goes with the next Stop.
    void End()
    {
        if (FFeed)
            FFeed->stop();
        FStarted = nullptr;
        FProgressed = nullptr;
        if (std::function<void()> ended = std::exchange(FEnded, nullptr))
            ended();
    }

    std::function<void()> FStarted;
    std::function<void()> FEnded;
    std::function<void()> FProgressed;
    std::unique_ptr<QAudioSink, TDeleteLater> FSink;
    std::vector<std::unique_ptr<QAudioSink, TDeleteLater>> FStopped;
    // What the sink takes its samples through; the sink's own.
    QIODevice* FDevice = nullptr;
    QByteArray FSamples;
    qsizetype FWritten = 0;
    // How far the device has played, as it last said.
    qint64 FProcessed = 0;
    char FSilence = '\0';
    qsizetype FFrame = 1;
    // The stream ran dry since its buffer was last full.
    bool FRanDry = false;
    std::unique_ptr<QTimer> FFeed;
};

}  // namespace

}  // namespace qov

// A new sound device, owned by the caller.
extern "C" Q_DECL_EXPORT qov::TSoundOutput* tolvane_new_sound_output()
{
    return new qov::TAudioSinkOutput;
}
