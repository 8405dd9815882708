#include "ui/scoring/WaveFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace qov {

namespace {

// The format tags of the fmt chunk.
constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

// The largest data chunk read: far beyond any spoken word.
constexpr qint64 kMostBytes = qint64(64) * 1024 * 1024;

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
    quint32 ByteRate = 0;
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
    while (const std::optional<TChunkHeader> chunk = ReadChunkHeader(AFile)) {
        if (chunk->Id == "fmt ") {
            if (chunk->Size < 12)
                return std::nullopt;
            const QByteArray format = AFile.read(std::min<quint32>(chunk->Size, 26));
            if (format.size() < 12)
                return std::nullopt;
            const char* bytes = format.constData();
            header.Tag = qFromLittleEndian<quint16>(bytes);
            header.Channels = qFromLittleEndian<quint16>(bytes + 2);
            header.SampleRate = qFromLittleEndian<quint32>(bytes + 4);
            header.ByteRate = qFromLittleEndian<quint32>(bytes + 8);
            if (format.size() >= 16) {
                header.BlockAlign = qFromLittleEndian<quint16>(bytes + 12);
                header.Bits = qFromLittleEndian<quint16>(bytes + 14);
            }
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
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<TWaveHeader> header = ReadWaveHeader(file);
    if (!header || header->Channels == 0 || header->SampleRate == 0 || header->DataSize > kMostBytes)
        return std::nullopt;
    const std::optional<TWaveSamples::TFormat> format = SampleFormat(header->Tag, header->Bits);
    if (!format || header->BlockAlign != header->Channels * (header->Bits / 8))
        return std::nullopt;
    TWaveSamples samples;
    samples.Format = *format;
    samples.Channels = header->Channels;
    samples.SampleRate = int(std::min<quint32>(header->SampleRate, 1000000));
    // Whole frames only.
    QByteArray data = file.read(header->DataSize - header->DataSize % header->BlockAlign);
    samples.Data = header->Bits == 24 ? Widened24BitSamples(data) : std::move(data);
    return samples;
}

std::optional<std::chrono::milliseconds> WaveFileDuration(const QString& AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<TWaveHeader> header = ReadWaveHeader(file);
    if (!header || header->ByteRate == 0)
        return std::nullopt;
    return std::chrono::milliseconds(header->DataSize * 1000 / header->ByteRate);
}

}  // namespace qov
