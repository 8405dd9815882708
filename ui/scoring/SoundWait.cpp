#include "ui/scoring/SoundWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

namespace qov {

using namespace std::chrono_literals;

std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits)
{
    const std::chrono::milliseconds end = std::max(ALength, 0ms) + ALimits.Margin;
    return AStarted ? end : std::min(ALimits.Start, end);
}

TSoundWaitEnd WaitForSound(TSoundOutput& AOutput, const QString& AFile, std::chrono::milliseconds ALength,
                           const TSoundWaitLimits& ALimits, std::function<void()>* AInterrupt)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    bool started = false;
    bool ended = false;
    bool interrupted = false;
    if (AInterrupt)
        *AInterrupt = [&] {
            interrupted = true;
            loop.quit();
        };
    const auto setDeadline = [&] {
        const std::chrono::milliseconds left =
            SoundWaitDeadline(started, ALength, ALimits) - std::chrono::milliseconds(clock.elapsed());
        deadline.start(std::max(left, 0ms));
    };
    clock.start();
    AOutput.Start(
        AFile,
        [&] {
            if (started || ended)
                return;
            started = true;
            setDeadline();
        },
        [&] {
            ended = true;
            loop.quit();
        });
    if (!ended) {
        setDeadline();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (AInterrupt)
        *AInterrupt = nullptr;
    const bool late = !started && std::chrono::milliseconds(clock.elapsed()) > ALimits.Start;
    const TSoundWaitEnd end = interrupted ? TSoundWaitEnd::Interrupted
                              : ended     ? (late ? TSoundWaitEnd::NotStarted : TSoundWaitEnd::Ended)
                              : started   ? TSoundWaitEnd::TooLong
                                          : TSoundWaitEnd::NotStarted;
    AOutput.Stop();
    return end;
}

namespace {

// The chunks of a RIFF file: a four-letter id and a little-endian size,
// the data padded to an even length.
struct TChunkHeader {
    QByteArray Id;
    quint32 Size = 0;
};

std::optional<TChunkHeader> ReadChunkHeader(QFile& AFile)
{
    const QByteArray bytes = AFile.read(8);
    if (bytes.size() != 8)
        return std::nullopt;
    return TChunkHeader{bytes.left(4), qFromLittleEndian<quint32>(bytes.constData() + 4)};
}

}  // namespace

std::optional<std::chrono::milliseconds> WaveFileDuration(const QString& AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<TChunkHeader> riff = ReadChunkHeader(file);
    if (!riff || riff->Id != "RIFF" || file.read(4) != "WAVE")
        return std::nullopt;
    quint32 byteRate = 0;
    while (const std::optional<TChunkHeader> chunk = ReadChunkHeader(file)) {
        if (chunk->Id == "fmt ") {
            const QByteArray format = file.read(12);
            if (format.size() != 12 || chunk->Size < 12)
                return std::nullopt;
            // Format tag, channels and sample rate come before the byte rate.
            byteRate = qFromLittleEndian<quint32>(format.constData() + 8);
            if (!file.seek(file.pos() - 12 + chunk->Size + chunk->Size % 2))
                return std::nullopt;
        } else if (chunk->Id == "data") {
            if (byteRate == 0)
                return std::nullopt;
            // A size beyond the end of the file (a file cut short, or one
            // written while it was recorded) counts what is there.
            const qint64 bytes = std::min<qint64>(chunk->Size, file.size() - file.pos());
            return std::chrono::milliseconds(bytes * 1000 / byteRate);
        } else if (!file.seek(file.pos() + chunk->Size + chunk->Size % 2)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace qov
