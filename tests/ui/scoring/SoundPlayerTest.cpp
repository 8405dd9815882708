#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/SoundWorker.h"

#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/scoring/FakeSoundOutput.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

using namespace qov;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using qov::test::LoadedLibraries;
using TBehaviour = FakeSoundOutput::TBehaviour;

namespace {

// The sound player loads the sound module (and Qt Multimedia with it) from
// the program's folder with its first sound.
class SoundPlayerTest : public qov::test::TestEnvironment {
protected:
    void TearDown() override
    {
        SetModuleFolder(QString());
        TestEnvironment::TearDown();
    }
};

TEST_F(SoundPlayerTest, WithoutItsModuleThePlayerStaysSilentAndSaysWhyOnce)
{
    const QString module = TempPath(QStringLiteral("modules/libtolvane_sound.so"));
    SetModuleFolder(TempPath(QStringLiteral("modules")));
    QStringList warnings;
    {
        qov::test::CollectWarnings collect(warnings);
        TQtSoundPlayer player;
        // A sound that is waited for returns at once: there is none.
        player.Play(TempPath(QStringLiteral("gsm.wav")), true);
        player.Play(TempPath(QStringLiteral("an_180.wav")), false);
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("No sound is played: ") + module
                                            + QStringLiteral(" could not be loaded: ")))
        << warnings.front().toStdString();
}

TEST_F(SoundPlayerTest, TheFirstSoundLoadsTheModuleBesideTheProgram)
{
    ASSERT_TRUE(QFile::exists(ProgramModuleFile(QStringLiteral("tolvane_sound"))));
    QStringList warnings;
    {
        qov::test::CollectWarnings collect(warnings);
        TQtSoundPlayer player;
        player.Play(TempPath(QStringLiteral("an_180.wav")), false);
    }
    EXPECT_FALSE(warnings.join(u'\n').contains(QStringLiteral("No sound is played")));
    EXPECT_EQ(LoadedLibraries({QStringLiteral("libtolvane_sound.so"), QStringLiteral("libQt6Multimedia")}),
              (QStringList{QStringLiteral("libtolvane_sound.so"), QStringLiteral("libQt6Multimedia")}));
}

// A sound is waited for until the start limit while it has not started,
// and never beyond its length and the margin.
TEST(SoundWait, TheDeadlineIsTheStartLimitUntilTheSoundPlaysThenItsLengthAndTheMargin)
{
    const TSoundWaitLimits limits{1000ms, 500ms};
    const struct {
        bool started;
        std::chrono::milliseconds length;
        std::chrono::milliseconds deadline;
    } cases[] = {
        {false, 2000ms, 1000ms}, {true, 2000ms, 2500ms}, {false, 300ms, 800ms},
        {true, 300ms, 800ms},    {false, 0ms, 500ms},    {true, 0ms, 500ms},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundWaitDeadline(c.started, c.length, limits), c.deadline) << c.started << " " << c.length.count();
}

// A device that does not work: the wait ends at its deadline and the sound
// is stopped; a sound that ends or fails ends the wait at once, long before
// its deadline.
TEST(SoundWait, EveryWaitEndsAndStopsTheSound)
{
    const TSoundWaitLimits quick{20ms, 20ms};
    const TSoundWaitLimits slow{60s, 60s};
    const struct {
        TBehaviour behaviour;
        TSoundWaitLimits limits;
        TSoundWaitEnd end;
    } cases[] = {
        {TBehaviour::NeverStarts, quick, TSoundWaitEnd::NotStarted},
        {TBehaviour::NeverStops, quick, TSoundWaitEnd::TooLong},
        {TBehaviour::PlaysThrough, slow, TSoundWaitEnd::Ended},
        {TBehaviour::EndsAtOnce, slow, TSoundWaitEnd::Ended},
        {TBehaviour::FailsToLoad, slow, TSoundWaitEnd::Ended},
    };
    for (const auto& c : cases) {
        FakeSoundOutput::TLog log;
        FakeSoundOutput output(c.behaviour, log);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(WaitForSound(output, QStringLiteral("/sounds/an_60.wav"), 10ms, c.limits), c.end) << int(c.behaviour);
        EXPECT_LT(clock.elapsed(), 30000) << int(c.behaviour);
        EXPECT_EQ(log.Calls, (QStringList{QStringLiteral("start an_60.wav"), QStringLiteral("stop")}))
            << int(c.behaviour);
    }
}

class SoundFileTest : public qov::test::TestEnvironment {};

TEST_F(SoundFileTest, TheLengthOfAWaveFileComesFromItsHeader)
{
    const QString wave = TempPath(QStringLiteral("an_60.wav"));
    ASSERT_TRUE(WriteSilentWave(wave, 500));
    EXPECT_EQ(WaveFileDuration(wave), std::optional(500ms));

    // A file cut short counts the samples that are there.
    const QString cut = TempPath(QStringLiteral("cut.wav"));
    ASSERT_TRUE(QFile::copy(wave, cut));
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(wave).size() - 300 * 8));
    EXPECT_EQ(WaveFileDuration(cut), std::optional(200ms));

    // Without its data chunk, or no wave file at all: no length.
    const QString headless = TempPath(QStringLiteral("headless.wav"));
    ASSERT_TRUE(QFile::copy(wave, headless));
    ASSERT_TRUE(QFile::resize(headless, 12 + 12 + 24 + 4));
    const QString text = TempPath(QStringLiteral("text.wav"));
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("not a wave file at all");
    textFile.close();
    for (const QString& file : {headless, text, TempPath(QStringLiteral("missing.wav"))})
        EXPECT_EQ(WaveFileDuration(file), std::nullopt) << file.toStdString();
}

// The player only queues: every sound is played on the worker's thread, one
// after the other in order, each waited for within its limits there. A
// sound given way (no wait) ends when the next one comes.
TEST_F(SoundFileTest, ThePlayerQueuesAndTheWorkerPlaysEverySoundInOrderWithinItsLimits)
{
    const QString first = TempPath(QStringLiteral("an_100.wav"));
    const QString second = TempPath(QStringLiteral("Player1.wav"));
    const QString last = TempPath(QStringLiteral("yr_40.wav"));
    for (const QString& file : {first, second, last})
        ASSERT_TRUE(WriteSilentWave(file, 50));
    const auto startsAndStops = [](const QStringList& AFiles) {
        QStringList calls;
        for (const QString& file : AFiles)
            calls << QStringLiteral("start ") + file << QStringLiteral("stop");
        return calls;
    };

    // A device that works: each sound to its end, in the order queued.
    FakeSoundOutput::TLog log;
    {
        TQtSoundPlayer player(std::make_unique<FakeSoundOutput>(TBehaviour::PlaysThrough, log),
                              TSoundWaitLimits{60s, 60s});
        player.Play(first, true);
        player.Play(second, true);
        player.Play(last, false);
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    EXPECT_EQ(log.Calls, startsAndStops({u"an_100.wav"_s, u"Player1.wav"_s, u"yr_40.wav"_s}));
    for (QThread* thread : log.Threads)
        EXPECT_NE(thread, QThread::currentThread()) << "the device is used on the worker's thread only";

    // A sound that never stops is cut after its length (from its header)
    // and the margin.
    log = {};
    {
        TQtSoundPlayer endless(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                               TSoundWaitLimits{60s, 20ms});
        QElapsedTimer clock;
        clock.start();
        endless.Play(first, true);
        QTRY_VERIFY_WITH_TIMEOUT(!endless.Busy(), 30000);
        EXPECT_GE(clock.elapsed(), 70) << "the sound's 50 ms and the margin";
    }
    EXPECT_EQ(log.Calls, startsAndStops({u"an_100.wav"_s}));

    // A sound not waited for plays on until the next one comes, which takes
    // its place at once.
    log = {};
    {
        TQtSoundPlayer player(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                              TSoundWaitLimits{60s, 60s});
        player.Play(last, false);
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls.size(), 1, 30000);
        player.Play(first, false);
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls.size(), 3, 30000);
        player.Silence();
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    EXPECT_EQ(log.Calls, startsAndStops({u"yr_40.wav"_s, u"an_100.wav"_s}));
}

// A device that does not start a sound within the start limit: the sound is
// skipped, and so are those queued behind it; a sound queued later is tried
// again.
TEST_F(SoundFileTest, ASoundThatDoesNotStartTakesTheSoundsQueuedBehindItAlong)
{
    const QString first = TempPath(QStringLiteral("an_100.wav"));
    const QString last = TempPath(QStringLiteral("yr_40.wav"));
    ASSERT_TRUE(WriteSilentWave(first, 50));
    ASSERT_TRUE(WriteSilentWave(last, 50));
    FakeSoundOutput::TLog log;
    TQtSoundPlayer deaf(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStarts, log), TSoundWaitLimits{300ms, 10ms});
    deaf.Play(first, true);
    deaf.Play(first, true);
    deaf.Play(last, false);
    QTRY_VERIFY_WITH_TIMEOUT(!deaf.Busy(), 30000);
    EXPECT_EQ(log.Calls, (QStringList{u"start an_100.wav"_s, u"stop"_s}));

    deaf.Play(last, false);
    QTRY_VERIFY_WITH_TIMEOUT(!deaf.Busy(), 30000);
    EXPECT_EQ(log.Calls.mid(2), (QStringList{u"start yr_40.wav"_s, u"stop"_s}));
}

// Silence drops what is queued and stops the sound that plays at once, long
// before its limits; so does the player's end.
TEST_F(SoundFileTest, SilenceStopsThePlayingSoundAndDropsTheQueuedOnes)
{
    const QString first = TempPath(QStringLiteral("an_100.wav"));
    ASSERT_TRUE(WriteSilentWave(first, 50));
    for (const bool destroyed : {false, true}) {
        FakeSoundOutput::TLog log;
        auto player = std::make_unique<TQtSoundPlayer>(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                                                       TSoundWaitLimits{60s, 60s});
        const TQtSoundPlayer* observed = player.get();
        for (int i = 0; i < 3; ++i)
            player->Play(first, true);
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls.size(), 1, 30000);
        if (destroyed)
            player.reset();
        else
            player->Silence();
        QTRY_VERIFY_WITH_TIMEOUT(!TSoundWorker::Instance().Busy(observed), 30000);
        EXPECT_EQ(log.Calls, (QStringList{u"start an_100.wav"_s, u"stop"_s})) << destroyed;
    }
}

// A PulseAudio server of the test's own whose only output is a null sink
// named "tolvane", and a recording of what that sink plays (its monitor,
// 16-bit mono at 8000 Hz). Nothing runs where PulseAudio is not installed.
class NullSinkServer {
public:
    explicit NullSinkServer(const QString& AFolder) : FSocket(AFolder + u"/native"_s)
    {
        const QString server = QStandardPaths::findExecutable(u"pulseaudio"_s);
        const QString recorder = QStandardPaths::findExecutable(u"parec"_s);
        if (server.isEmpty() || recorder.isEmpty())
            return;
        QDir().mkpath(AFolder + u"/home"_s);
        QDir().mkpath(AFolder + u"/run"_s);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, AFolder + u"/home"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, AFolder + u"/run"_s);
        environment.remove(u"PULSE_SERVER"_s);
        FServer.setProcessEnvironment(environment);
        FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FServer.start(server, {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                               u"--log-target=stderr"_s, u"--log-level=error"_s, u"-L"_s,
                               u"module-null-sink sink_name=tolvane"_s, u"-L"_s,
                               u"module-native-protocol-unix auth-anonymous=1 socket="_s + FSocket});
        FRecorder.setProcessEnvironment(environment);
        FRecorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~NullSinkServer()
    {
        for (QProcess* process : {&FRecorder, &FServer}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    bool Installed() const { return FServer.state() != QProcess::NotRunning; }
    QString Socket() const { return FSocket; }

    // Starts recording once the server takes connections; true once the
    // recording runs.
    bool StartRecording()
    {
        if (!QTest::qWaitFor([this] { return QFileInfo::exists(FSocket) || FServer.state() == QProcess::NotRunning; },
                             30000)
            || FServer.state() == QProcess::NotRunning)
            return false;
        FRecorder.start(QStandardPaths::findExecutable(u"parec"_s),
                        {u"--server=unix:"_s + FSocket, u"--device=tolvane.monitor"_s, u"--format=s16le"_s,
                         u"--rate=8000"_s, u"--channels=1"_s, u"--latency-msec=20"_s, u"--raw"_s});
        // The monitor's silence comes once the recorder is attached.
        return FRecorder.waitForStarted(30000)
               && QTest::qWaitFor([this] { return FRecorder.bytesAvailable() > 0; }, 30000);
    }

    // The runs of sound recorded so far, each as its tone's frequency in Hz
    // (to 100 Hz) and its length in ms, in 10 ms steps: a step is sound when
    // its samples are loud.
    QList<std::pair<int, int>> Runs()
    {
        FRecorded += FRecorder.readAllStandardOutput();
        constexpr int step = 80;
        QList<std::pair<int, int>> runs;
        const auto* samples = reinterpret_cast<const qint16*>(FRecorded.constData());
        const qsizetype count = FRecorded.size() / 2;
        for (qsizetype at = 0; at + step <= count; at += step) {
            int loud = 0;
            int crossings = 0;
            for (qsizetype i = at; i < at + step; ++i) {
                loud += std::abs(samples[i]) > 1000 ? 1 : 0;
                crossings += i > at && (samples[i] < 0) != (samples[i - 1] < 0) ? 1 : 0;
            }
            if (loud < step / 4)
                continue;
            // Two crossings a period, 100 steps a second.
            const int frequency = (crossings * 100 / 2 + 50) / 100 * 100;
            if (!runs.isEmpty() && std::abs(runs.back().first - frequency) <= 100)
                runs.back().second += 10;
            else
                runs.append({frequency, 10});
        }
        // A step where a sound starts or ends is partly silent: no tone.
        runs.removeIf([](const std::pair<int, int>& ARun) { return ARun.second < 30; });
        return runs;
    }

private:
    QString FSocket;
    QProcess FServer;
    QProcess FRecorder;
    QByteArray FRecorded;
};

// Writes a wave file of a tone of AFrequency Hz for AMilliseconds (16-bit
// mono at 8000 Hz).
bool WriteToneWave(const QString& APath, int AMilliseconds, int AFrequency)
{
    QByteArray samples;
    for (int i = 0; i < AMilliseconds * 8; ++i) {
        const auto sample = qint16(12000 * std::sin(2 * M_PI * AFrequency * i / 8000.0));
        samples.append(reinterpret_cast<const char*>(&sample), 2);
    }
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(header + samples) == header.size() + samples.size();
}

class SoundOnAWorkingOutput : public qov::test::TestEnvironment {};

// On a sound output that works (a PulseAudio null sink), the sounds of a
// call are heard one after the other, in order, none cut by the worker's
// limits. (Qt Multimedia's sound effect stops its stream once it has handed
// over the last samples, so the device's buffer at a sound's end, about a
// tenth of a second, is not heard.)
TEST_F(SoundOnAWorkingOutput, EverySoundIsHeardInOrderUncut)
{
    NullSinkServer server(TempPath(u"pulse"_s));
    if (!server.Installed())
        GTEST_SKIP() << "No sound server here: pulseaudio and parec (PulseAudio's utilities) are not installed";
    ASSERT_TRUE(server.StartRecording());
    qputenv("PULSE_SERVER", "unix:" + server.Socket().toLocal8Bit());
    const QList<int> tones{400, 1000, 2000};
    QStringList files;
    for (const int tone : tones) {
        files << TempPath(u"tone_%1.wav"_s.arg(tone));
        ASSERT_TRUE(WriteToneWave(files.back(), 400, tone));
    }
    {
        TQtSoundPlayer player;
        for (const QString& file : files)
            player.Play(file, file != files.back());
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    QList<std::pair<int, int>> runs;
    // What the sink played reaches the recording a little later.
    const bool recorded = QTest::qWaitFor(
        [&] {
            runs = server.Runs();
            return runs.size() >= tones.size() && runs.back().second >= 250;
        },
        10000);
    qunsetenv("PULSE_SERVER");
    QStringList heard;
    for (const auto& [frequency, length] : runs)
        heard << u"%1 Hz %2 ms"_s.arg(frequency).arg(length);
    EXPECT_TRUE(recorded) << heard.join(u", "_s).toStdString();
    ASSERT_EQ(runs.size(), tones.size()) << heard.join(u", "_s).toStdString();
    for (qsizetype i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(runs.at(i).first, tones.at(i), 100) << heard.join(u", "_s).toStdString();
        EXPECT_GE(runs.at(i).second, 250) << heard.join(u", "_s).toStdString();
        EXPECT_LE(runs.at(i).second, 450) << heard.join(u", "_s).toStdString();
    }
}

}  // namespace
