#include "ui/scoring/QtSoundPlayer.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/scoring/FakeSoundOutput.h"
#include "tests/ui/scoring/HeardSounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qov;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using qov::test::Sweep;
using qov::test::WorkingSoundOutputTest;
using TBehaviour = FakeSoundOutput::TBehaviour;
using TSound = std::pair<QString, QList<qint16>>;

namespace {

// The bytes of 16-bit samples.
QByteArray SampleBytes(const QList<qint16>& ASamples)
{
    return QByteArray(reinterpret_cast<const char*>(ASamples.constData()), ASamples.size() * 2);
}

// AWave with the little-endian 32-bit field at AAt set to AValue.
QByteArray WithField(QByteArray AWave, qsizetype AAt, quint32 AValue)
{
    qToLittleEndian(AValue, AWave.data() + AAt);
    return AWave;
}

// The byte rate of the fmt chunk and the size of the data chunk.
qsizetype ByteRateField(const QByteArray& AWave)
{
    return AWave.indexOf("fmt ") + 16;
}
qsizetype DataSizeField(const QByteArray& AWave)
{
    return AWave.indexOf("data") + 4;
}

QByteArray SweepWave(const QList<qint16>& ASweep)
{
    return WaveBytes(1, 1, 8000, 16, SampleBytes(ASweep));
}

// The first samples of ASweep as a wave file of ARate samples a second: as
// many as ARate plays in the sweep's time, one at least.
template <quint32 ARate>
bool AtRate(const QString& APath, const QList<qint16>& ASweep)
{
    const qsizetype count = std::max<qsizetype>(1, ASweep.size() * ARate / 8000);
    return WriteFile(APath, WaveBytes(1, 1, ARate, 16, SampleBytes(ASweep.first(count))));
}

// A file a caller's folder may hold where a word should be, made around a
// sweep of Milliseconds (16-bit mono at 8000 Hz).
struct THostileFile {
    const char* Name;
    int Milliseconds;
    bool (*Make)(const QString& APath, const QList<qint16>& ASweep);
    // A sound a device plays whose header says another length than its
    // samples: it is heard whole.
    bool Heard;
};

void PrintTo(const THostileFile& AFile, std::ostream* AOut)
{
    *AOut << AFile.Name;
}

const THostileFile HostileFiles[] = {
    {"Rate1Hz", 1000, AtRate<1>, false},
    {"Rate40Hz", 200, AtRate<40>, false},
    {"Rate50Hz", 200, AtRate<50>, false},
    {"ByteRateTenTimesTooHigh", 2500,
     [](const QString& APath, const QList<qint16>& ASweep) {
         const QByteArray wave = SweepWave(ASweep);
         return WriteFile(APath, WithField(wave, ByteRateField(wave), 10 * 8000 * 2));
     },
     true},
    {"ByteRateOne", 1000,
     [](const QString& APath, const QList<qint16>& ASweep) {
         const QByteArray wave = SweepWave(ASweep);
         return WriteFile(APath, WithField(wave, ByteRateField(wave), 1));
     },
     true},
    {"DataChunkLongerThanTheFile", 500,
     [](const QString& APath, const QList<qint16>& ASweep) {
         const QByteArray wave = SweepWave(ASweep);
         return WriteFile(APath, WithField(wave, DataSizeField(wave), 0xFFFFFFF0));
     },
     true},
    // 4 MB of chunks before the format.
    {"HalfAMillionEmptyChunks", 300,
     [](const QString& APath, const QList<qint16>& ASweep) {
         constexpr int chunks = 500000;
         QByteArray wave = SweepWave(ASweep);
         wave.insert(12, QByteArray("junk\0\0\0\0", 8).repeated(chunks));
         return WriteFile(APath, WithField(wave, 4, quint32(wave.size() - 8)));
     },
     false},
    {"NoChannels", 200,
     [](const QString& APath, const QList<qint16>& ASweep) {
         return WriteFile(APath, WaveBytes(1, 0, 8000, 16, SampleBytes(ASweep)));
     },
     false},
    {"SevenChannels", 200,
     [](const QString& APath, const QList<qint16>& ASweep) {
         return WriteFile(APath, WaveBytes(1, 7, 8000, 16, QByteArray(ASweep.size() * 7 * 2, '\0')));
     },
     false},
    {"TwelveBit", 200,
     [](const QString& APath, const QList<qint16>& ASweep) {
         return WriteFile(APath, WaveBytes(1, 1, 8000, 12, SampleBytes(ASweep)));
     },
     false},
    {"Fifo", 0,
     [](const QString& APath, const QList<qint16>&) { return ::mkfifo(QFile::encodeName(APath), 0600) == 0; }, false},
    {"LinkToAFifo", 0,
     [](const QString& APath, const QList<qint16>&) {
         return ::mkfifo(QFile::encodeName(APath + u".fifo"_s), 0600) == 0 && QFile::link(APath + u".fifo"_s, APath);
     },
     false},
    {"FolderNamedLikeAWave", 0, [](const QString& APath, const QList<qint16>&) { return QDir().mkdir(APath); }, false},
};

// The longest time the thread that makes it went without running its
// events while it lives: a timer of that thread fires every 5 ms.
class TEventGaps {
public:
    TEventGaps()
    {
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer,
                         [this] { FLongest = std::max(FLongest, FSince.restart()); });
        FSince.start();
        FTimer.start(5ms);
    }
    qint64 Longest() const { return std::max(FLongest, FSince.elapsed()); }

private:
    QTimer FTimer;
    QElapsedTimer FSince;
    qint64 FLongest = 0;
};

// Lets a reader blocked in opening the FIFO APath through, again and again:
// each time it opens the FIFO for writing and closes it at once, so that the
// reader's open returns and the reader finds the FIFO's end. It begins once
// told to, or after AAfter, which frees a test's own thread blocked in the
// FIFO so that the test ends.
class TFifoReleaser {
public:
    TFifoReleaser(const QString& APath, std::chrono::milliseconds AAfter)
        : FPath(QFile::encodeName(APath)), FThread([this, AAfter] { Run(AAfter); })
    {
    }
    ~TFifoReleaser()
    {
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    void ReleaseNow()
    {
        {
            std::lock_guard lock(FMutex);
            FReleasing = true;
        }
        FWake.notify_all();
    }

private:
    void Run(std::chrono::milliseconds AAfter)
    {
        std::unique_lock lock(FMutex);
        FWake.wait_for(lock, AAfter, [this] { return FReleasing || FStopping; });
        while (!FStopping) {
            const int fifo = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK);
            if (fifo >= 0)
                ::close(fifo);
            FWake.wait_for(lock, 10ms, [this] { return FStopping; });
        }
    }

    QByteArray FPath;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FReleasing = false;
    bool FStopping = false;
    std::thread FThread;
};

// A hostile file as a word in the middle of an announcement, played by the
// sound module on a null sink.
class HostileCallerFile : public WorkingSoundOutputTest, public ::testing::WithParamInterface<THostileFile> {
protected:
    void TearDown() override
    {
        // A worker held by the file is let go before the next case.
        if (FReleaser)
            FReleaser->ReleaseNow();
        if (FPlayer) {
            FPlayer->Silence();
            EXPECT_TRUE(QTest::qWaitFor([this] { return !FPlayer->Busy(); }, 60000)) << "the worker is held for good";
        }
        FPlayer.reset();
        FReleaser.reset();
        WorkingSoundOutputTest::TearDown();
    }

    std::unique_ptr<TQtSoundPlayer> FPlayer;
    std::unique_ptr<TFifoReleaser> FReleaser;
};

// Whatever file lies where a word should be, the caller goes on: the file is
// skipped or played within the time its samples play, Play returns at once
// and the window's thread keeps running its events, and the words after it
// are heard whole. A file whose header says another length than its samples
// is heard for the length of its samples.
TEST_P(HostileCallerFile, IsSkippedOrPlayedInItsTimeAndTheAnnouncementGoesOn)
{
    const THostileFile& c = GetParam();
    const TSound before = Sound(u"Player1"_s, 300, 600, 1800);
    const TSound hostile{u"an_41"_s, Sweep(c.Milliseconds, 400, 2000)};
    const TSound after = Sound(u"yr_56"_s, 400, 2500, 1500);
    const QString file = File(hostile);
    ASSERT_TRUE(c.Make(file, hostile.second));
    const qint64 bound = 300 + c.Milliseconds + 400 + 3000;
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
        FReleaser = std::make_unique<TFifoReleaser>(file, std::chrono::milliseconds(bound + 30000));

    FPlayer = std::make_unique<TQtSoundPlayer>();
    QElapsedTimer clock;
    clock.start();
    // The first sound loads the sound module, on this thread by design.
    FPlayer->Play(File(before), true);
    const TEventGaps gaps;
    QElapsedTimer play;
    play.start();
    FPlayer->Play(file, true);
    const qint64 playHostile = play.restart();
    FPlayer->Play(File(after), false);
    const qint64 playAfter = play.elapsed();
    const bool ended = QTest::qWaitFor([this] { return !FPlayer->Busy(); }, int(bound));
    const qint64 took = clock.elapsed();

    // A file read or a device opened on this thread would hold it for
    // seconds or for good; the bounds leave room for a loaded machine.
    EXPECT_LT(playHostile, 500) << "Play waited for the file";
    EXPECT_LT(playAfter, 500) << "Play waited for the file before";
    EXPECT_TRUE(ended) << "still busy after " << took << " ms";
    EXPECT_LT(gaps.Longest(), 1000) << "the window's thread was held";
    const QList<TSound> said = c.Heard ? QList<TSound>{before, hostile, after} : QList<TSound>{before, after};
    QStringList whole;
    for (const auto& [name, samples] : said)
        whole << u"%1: %2 of %2"_s.arg(name).arg(samples.size());
    EXPECT_EQ(WaitUntilHeard(said), whole);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCallerFile, ::testing::ValuesIn(HostileFiles),
                         [](const ::testing::TestParamInfo<THostileFile>& AInfo) { return AInfo.param.Name; });

class LyingWaveHeader : public qov::test::TestEnvironment {};

// A device that never says a sound has ended: the wait for a sound whose
// header says another length than its samples ends when its samples have
// played and the margin has passed, not at the length of the header's byte
// rate or data size.
TEST_F(LyingWaveHeader, TheWaitForASoundThatDoesNotEndFollowsItsSamples)
{
    constexpr std::chrono::milliseconds margin = 200ms;
    for (const THostileFile& c : HostileFiles) {
        if (!c.Heard)
            continue;
        const QString file = TempPath(u"an_41.wav"_s);
        ASSERT_TRUE(c.Make(file, Sweep(c.Milliseconds, 400, 2000))) << c.Name;
        FakeSoundOutput::TLog log;
        TQtSoundPlayer player(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                              TSoundWaitLimits{1000ms, margin});
        QElapsedTimer clock;
        clock.start();
        player.Play(file, true);
        const bool ended = QTest::qWaitFor([&] { return !player.Busy(); }, c.Milliseconds + 3000);
        const qint64 waited = clock.elapsed();
        EXPECT_TRUE(ended) << c.Name << ": still waited for after " << waited << " ms";
        EXPECT_GE(waited, c.Milliseconds) << c.Name;
        player.Silence();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Busy(); }, 10000)) << c.Name;
        ASSERT_TRUE(QFile::remove(file));
    }
}

// A busy loop on every core, at the priority of the test, while the case
// runs; each loop ends with the test program too.
class SoundOnALoadedMachine : public WorkingSoundOutputTest {
protected:
    void SetUp() override
    {
        WorkingSoundOutputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            QProcess& burner = *FBurners.emplace_back(std::make_unique<QProcess>());
            burner.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            burner.start(u"sh"_s, {u"-c"_s, u"while :; do :; done"_s});
            ASSERT_TRUE(burner.waitForStarted(10000));
        }
    }
    void TearDown() override
    {
        for (const std::unique_ptr<QProcess>& burner : FBurners) {
            burner->kill();
            burner->waitForFinished(10000);
        }
        FBurners.clear();
        WorkingSoundOutputTest::TearDown();
    }

    std::vector<std::unique_ptr<QProcess>> FBurners;
};

// With every core busy, announcements one after the other: every word of
// each is heard whole, sample for sample, in order. The sink must not run dry
// while the thread that fills it waits for the processor.
TEST_F(SoundOnALoadedMachine, EveryWordOfEachAnnouncementIsHeardWholeInOrder)
{
    constexpr int announcements = 30;
    QList<QList<TSound>> said;
    for (int i = 0; i < announcements; ++i)
        said.append({Sound(u"an_%1"_s.arg(i), 400, 300 + 10 * i, 900 + 10 * i),
                     Sound(u"Player%1"_s.arg(i), 300, 2500 - 10 * i, 1500 - 10 * i),
                     Sound(u"yr_%1"_s.arg(i), 500, 1000 + 10 * i, 3000 - 10 * i)});
    {
        TQtSoundPlayer player;
        for (const QList<TSound>& announcement : said) {
            for (const TSound& word : announcement)
                player.Play(File(word), word != announcement.back());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Busy(); }, 30000));
        }
    }
    QList<TSound> words;
    QStringList whole;
    for (const QList<TSound>& announcement : said)
        for (const TSound& word : announcement) {
            words << word;
            whole << u"%1: %2 of %2"_s.arg(word.first).arg(word.second.size());
        }
    const QStringList heard = WaitUntilHeard(words);
    ASSERT_EQ(heard.size(), whole.size());
    QStringList cut;
    for (qsizetype i = 0; i < heard.size(); ++i)
        if (heard.at(i) != whole.at(i))
            cut << heard.at(i);
    EXPECT_EQ(cut, QStringList()) << "of " << whole.size() << " words";
}

}  // namespace
