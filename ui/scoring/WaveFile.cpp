#include "ui/scoring/WaveFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qov {

namespace {

// The format tags of the fmt chunk.
constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

// What a sound device plays as a word.
constexpr quint32 kLowestRate = 8000;
constexpr quint32 kHighestRate = 192000;
constexpr quint16 kMostChannels = 2;

// The chunks looked at before the data chunk: a wave file holds a handful
// (fmt, fact, LIST, cue, ...).
constexpr int kMostChunks = 64;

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

// What the fmt chunk says and where the data lies. A field the chunk is too
// short for is 0.
struct TWaveHeader {
    quint16 Tag = 0;
    quint16 Channels = 0;
    quint32 SampleRate = 0;
    quint16 BlockAlign = 0;
    quint16 Bits = 0;
    // The bytes of the data chunk that the file holds.
    qint64 DataSize = 0;
};

// Reads the header of a wave file up to its data chunk, where it leaves the
// file.
std::optional<TWaveHeader> ReadWaveHeader(QFile& AFile)
{
    const std::optional<TChunkHeader> riff = ReadChunkHeader(AFile);
    if (!riff || riff->Id != "RIFF" || AFile.read(4) != "WAVE")
        return std::nullopt;
    TWaveHeader header;
    bool formatRead = false;
    for (int chunks = 0; chunks < kMostChunks; ++chunks) {
        const std::optional<TChunkHeader> chunk = ReadChunkHeader(AFile);
        if (!chunk)
            return std::nullopt;
        if (chunk->Id == "fmt ") {
            if (chunk->Size < 16)
                return std::nullopt;
            const QByteArray format = AFile.read(std::min<quint32>(chunk->Size, 26));
            if (format.size() < 16)
                return std::nullopt;
            const char* bytes = format.constData();
            header.Tag = qFromLittleEndian<quint16>(bytes);
            header.Channels = qFromLittleEndian<quint16>(bytes + 2);
            header.SampleRate = qFromLittleEndian<quint32>(bytes + 4);
            header.BlockAlign = qFromLittleEndian<quint16>(bytes + 12);
            header.Bits = qFromLittleEndian<quint16>(bytes + 14);
            // The extensible form names its kind of samples in the first two
            // bytes of its sub-format.
            if (header.Tag == kExtensible)
                header.Tag = format.size() >= 26 ? qFromLittleEndian<quint16>(bytes + 24) : 0;
            if (!AFile.seek(AFile.pos() - format.size() + chunk->Size + chunk->Size % 2))
                return std::nullopt;
            formatRead = true;
        } else if (chunk->Id == "data") {
            if (!formatRead)
                return std::nullopt;
            // A size beyond the end of the file (a file cut short, or one
            // written while it was recorded) counts what is there.
            header.DataSize = std::min<qint64>(chunk->Size, AFile.size() - AFile.pos());
            return header;
        } else if (!AFile.seek(AFile.pos() + chunk->Size + chunk->Size % 2)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The device format of samples of ABits bits of kind ATag.
std::optional<TWaveSamples::TFormat> SampleFormat(quint16 ATag, quint16 ABits)
{
    if (ATag == kFloat)
        return ABits == 32 ? std::optional(TWaveSamples::TFormat::Float) : std::nullopt;
    if (ATag != kPcm)
        return std::nullopt;
    switch (ABits) {
    case 8:
        return TWaveSamples::TFormat::UInt8;
    case 16:
        return TWaveSamples::TFormat::Int16;
    case 24:
    case 32:
        return TWaveSamples::TFormat::Int32;
    default:
        return std::nullopt;
    }
}

// 24-bit samples as 32-bit ones: each moved up by a byte.
QByteArray Widened24BitSamples(const QByteArray& AData)
{
    const qsizetype count = AData.size() / 3;
    QByteArray wide(count * 4, '\0');
    for (qsizetype i = 0; i < count; ++i) {
        wide[4 * i + 1] = AData[3 * i];
        wide[4 * i + 2] = AData[3 * i + 1];
        wide[4 * i + 3] = AData[3 * i + 2];
    }
    return wide;
}

// AFile opened for reading when it is a regular file, without waiting for a
// writer: a pipe, a device or a folder, also one a link leads to, is not
// opened.
bool OpenRegularFile(QFile& AFile, const QString& APath)
{
    const int descriptor = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !AFile.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

}  // namespace

int TWaveSamples::BytesPerFrame() const
{
    return Channels * (Format == TFormat::UInt8 ? 1 : Format == TFormat::Int16 ? 2 : 4);
}

std::chrono::microseconds TWaveSamples::Duration() const
{
    if (SampleRate <= 0 || BytesPerFrame() <= 0)
        return std::chrono::microseconds(0);
    const qint64 frames = Data.size() / BytesPerFrame();
    return std::chrono::microseconds(frames * 1000000 / SampleRate);
}

std::optional<TWaveSamples> ReadWaveSamples(const QString& AFile)
{
    QFile file;
    if (!OpenRegularFile(file, AFile))
        return std::nullopt;
    const std::optional<TWaveHeader> header = ReadWaveHeader(file);
    if (!header || header->Channels == 0 || header->Channels > kMostChannels || header->SampleRate < kLowestRate
        || header->SampleRate > kHighestRate)
        return std::nullopt;
    const std::optional<TWaveSamples::TFormat> format = SampleFormat(header->Tag, header->Bits);
    if (!format || header->BlockAlign != header->Channels * (header->Bits / 8))
        return std::nullopt;
    TWaveSamples samples;
    samples.File = AFile;
    samples.Format = *format;
    samples.Channels = header->Channels;
    samples.SampleRate = int(header->SampleRate);
    // Whole frames only, and no more than the longest sound.
    const qint64 frames =
        std::min<qint64>(header->DataSize / header->BlockAlign, qint64(header->SampleRate) * WaveLengthLimit.count());
    QByteArray data = file.read(frames * header->BlockAlign);
    samples.Data = header->Bits == 24 ? Widened24BitSamples(data) : std::move(data);
    return samples;
}

}  // namespace qov
