#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/ui/scoring/FakeSoundOutput.h"
#include "tests/ui/scoring/NullSinkServer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

// Sounds that can be found again in a recording of the null sink
// (NullSinkServer.h), and the fixture of the cases that play them there.

namespace qov::test {

// A rising or falling tone of AMilliseconds (16-bit mono at 8000 Hz) from
// AFrom to ATo Hz: no stretch of it looks like another, so it is found in a
// recording at one place only.
inline QList<qint16> Sweep(int AMilliseconds, int AFrom, int ATo)
{
    QList<qint16> samples;
    const double length = AMilliseconds / 1000.0;
    for (int i = 0; i < AMilliseconds * 8; ++i) {
        const double t = i / 8000.0;
        const double phase = 2 * M_PI * (AFrom * t + (ATo - AFrom) * t * t / (2 * length));
        samples.append(qint16(12000 * std::sin(phase)));
    }
    return samples;
}

inline bool WriteSweepWave(const QString& APath, const QList<qint16>& ASamples)
{
    return WriteFile(APath,
                     WaveBytes(1, 1, 8000, 16,
                               QByteArray(reinterpret_cast<const char*>(ASamples.constData()), ASamples.size() * 2)));
}

// Where a sound was heard in a recording, and which of its samples: from
// From to To (its index past the last), each as it is in its file.
struct THeard {
    qsizetype At = -1;
    qsizetype From = 0;
    qsizetype To = 0;
};

// The recorder attached to the monitor of the sink misses the first samples
// of a sound, up to its own latency (paplay's sounds too): a sound counts as
// heard from its start when no more than 5 ms are missing.
constexpr qsizetype kRecorderLatency = 40;

// The first place from AFrom on where the recording holds 10 ms of ASound
// from one of its first kRecorderLatency samples on, and how far it follows
// the sound from there.
inline THeard FindSound(const QList<qint16>& ARecording, const QList<qint16>& ASound, qsizetype AFrom)
{
    // The null sink passes the samples on as they are; a little room all
    // the same.
    constexpr int tolerance = 64;
    constexpr qsizetype stretch = 80;
    const auto same = [&](qsizetype AAt, qsizetype AIndex) {
        return std::abs(int(ARecording.at(AAt)) - int(ASound.at(AIndex))) <= tolerance;
    };
    for (qsizetype at = std::max<qsizetype>(AFrom, 0); at + stretch <= ARecording.size(); ++at)
        for (qsizetype from = 0; from < kRecorderLatency && from + stretch <= ASound.size(); ++from) {
            qsizetype length = 0;
            while (length < stretch && same(at + length, from + length))
                ++length;
            if (length < stretch)
                continue;
            while (from + length < ASound.size() && at + length < ARecording.size() && same(at + length, from + length))
                ++length;
            return {at, from, from + length};
        }
    return {};
}

// The sounds found one after the other in the recording, each after the one
// before, as "<name>: <last sample heard> of <samples>" (-1 when not found
// from its start).
inline QStringList HeardInOrder(const QList<qint16>& ARecording,
                                const QList<std::pair<QString, QList<qint16>>>& ASounds,
                                QList<THeard>* AHeard = nullptr)
{
    QStringList heard;
    qsizetype from = 0;
    for (const auto& [name, sound] : ASounds) {
        const THeard found = FindSound(ARecording, sound, from);
        heard << u"%1: %2 of %3"_s.arg(name).arg(found.At >= 0 ? found.To : -1).arg(sound.size());
        if (AHeard)
            AHeard->append(found);
        if (found.At >= 0)
            from = found.At + found.To - found.From;
    }
    return heard;
}

// The sound library connects to one sound server for the whole process: the
// cases share one, each looking at what was recorded since its start.
class WorkingSoundOutputTest : public TestEnvironment {
protected:
    static void SetUpTestSuite()
    {
        Folder = std::make_unique<QTemporaryDir>();
        Server = std::make_unique<NullSinkServer>(Folder->filePath(u"pulse"_s));
        if (Server->Installed() && Server->StartRecording())
            qputenv("PULSE_SERVER", "unix:" + Server->Socket().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        qunsetenv("PULSE_SERVER");
        Server.reset();
        Folder.reset();
    }
    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (!Server->Installed())
            GTEST_SKIP() << "No sound server here: pulseaudio and parec (PulseAudio's utilities) are not installed";
        ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the recording did not start";
        FStart = Server->Recorded().size();
    }

    // What was recorded since the case began.
    QList<qint16> Recording() { return Server->Recorded().mid(FStart); }

    // A sweep written as a wave file named AName.
    std::pair<QString, QList<qint16>> Sound(const QString& AName, int AMilliseconds, int AFrom, int ATo)
    {
        const QList<qint16> samples = Sweep(AMilliseconds, AFrom, ATo);
        EXPECT_TRUE(WriteSweepWave(TempPath(AName + u".wav"_s), samples));
        return {AName, samples};
    }
    QString File(const std::pair<QString, QList<qint16>>& ASound) { return TempPath(ASound.first + u".wav"_s); }

    // Waits until the recording holds ASounds one after the other, each
    // whole; gives what was heard of each.
    QStringList WaitUntilHeard(const QList<std::pair<QString, QList<qint16>>>& ASounds)
    {
        QStringList whole;
        for (const auto& [name, sound] : ASounds)
            whole << u"%1: %2 of %2"_s.arg(name).arg(sound.size());
        QStringList heard;
        // What the sink played reaches the recording a little later; the
        // caller compares what was heard.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                heard = HeardInOrder(Recording(), ASounds);
                return heard == whole;
            },
            10000));
        return heard;
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<NullSinkServer> Server;
    qsizetype FStart = 0;
};

}  // namespace qov::test
