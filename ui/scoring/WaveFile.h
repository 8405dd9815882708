#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace qov {

// The samples of a wave file (RIFF WAVE) as a sound device takes them: linear
// PCM of 8, 16, 24 or 32 bits or 32-bit floating point, in the plain or the
// extensible form, any number of channels. 24-bit samples come as 32-bit
// ones. The sound module and the program both compile this file.
struct TWaveSamples {
    enum class TFormat { UInt8, Int16, Int32, Float };
    TFormat Format = TFormat::Int16;
    int Channels = 0;
    int SampleRate = 0;
    // Whole frames, the channels interleaved, little-endian.
    QByteArray Data;

    int BytesPerFrame() const;
    // The time the samples play: frames / sample rate.
    std::chrono::microseconds Duration() const;
};

// The samples of the wave file AFile; of a data chunk that says more than the
// file holds (a file cut short), those that are there. Nothing when the file
// is no wave file, holds another kind of samples (compressed ones) or is
// larger than a sound of the program can be.
std::optional<TWaveSamples> ReadWaveSamples(const QString& AFile);

// The length of the wave file AFile by its header (the data chunk at the fmt
// chunk's byte rate, counting what the file holds); nothing when the file is
// no readable wave file.
std::optional<std::chrono::milliseconds> WaveFileDuration(const QString& AFile);

}  // namespace qov
