#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace qov {

// The samples of a wave file (RIFF WAVE) as a sound device takes them: linear
// PCM of 8, 16, 24 or 32 bits or 32-bit floating point, in the plain or the
// extensible form, one or two channels, 8,000 to 192,000 samples a second.
// 24-bit samples come as 32-bit ones. The sound module and the program both
// compile this file.
struct TWaveSamples {
    enum class TFormat { UInt8, Int16, Int32, Float };
    // The file they were read from.
    QString File;
    TFormat Format = TFormat::Int16;
    int Channels = 0;
    int SampleRate = 0;
    // Whole frames, the channels interleaved, little-endian.
    QByteArray Data;

    int BytesPerFrame() const;
    // The time the samples play: frames / sample rate.
    std::chrono::microseconds Duration() const;
};

// The longest sound read: far beyond any spoken word. A longer file plays
// its first WaveLengthLimit only.
inline constexpr std::chrono::seconds WaveLengthLimit{30};

// The samples of the wave file AFile, read once; of a data chunk that says
// more than the file holds (a file cut short), those that are there, and of
// one longer than WaveLengthLimit, its beginning. Nothing when AFile is no
// regular file (a pipe, a device or a folder, also behind a link), no wave
// file, or holds samples that a sound device does not play as a word
// (compressed ones, a rate below 8,000 or above 192,000 a second, more than
// two channels). Never waits for a writer, and walks a bounded number of
// chunks.
std::optional<TWaveSamples> ReadWaveSamples(const QString& AFile);

}  // namespace qov
