#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/SoundWorker.h"
#include "ui/scoring/WaveFile.h"

#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/scoring/FakeSoundOutput.h"
#include "tests/ui/scoring/HeardSounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

using namespace qov;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using qov::test::LoadedLibraries;
using TBehaviour = FakeSoundOutput::TBehaviour;

using qov::test::FindSound;
using qov::test::HeardInOrder;
using qov::test::THeard;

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

// A sound is waited for until the start limit while it has not started;
// once it plays, for its length and the margin, or the margin after the
// device last played further into it, whichever is later, within the cap.
TEST(SoundWait, TheDeadlineIsTheStartLimitUntilTheSoundPlaysThenItsLengthOrItsLastProgressAndTheMargin)
{
    const TSoundWaitLimits limits{1000ms, 500ms};
    const struct {
        bool started;
        std::chrono::milliseconds length;
        std::chrono::milliseconds lastProgress;
        std::chrono::milliseconds deadline;
    } cases[] = {
        {false, 2000ms, 0ms, 1000ms},
        {true, 2000ms, 0ms, 2500ms},
        {false, 300ms, 0ms, 800ms},
        {true, 300ms, 0ms, 800ms},
        {false, 0ms, 0ms, 500ms},
        {true, 0ms, 0ms, 500ms},
        // A loaded machine: the device plays on past the length.
        {true, 2000ms, 1800ms, 2500ms},
        {true, 2000ms, 3100ms, 3600ms},
        {false, 2000ms, 3100ms, 1000ms},
        // A device that says it plays on without end is cut at the cap.
        {true, 300ms, 60000ms, 7200ms},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundWaitDeadline(c.started, c.length, limits, c.lastProgress), c.deadline)
            << c.started << " " << c.length.count() << " " << c.lastProgress.count();
}

// A device that plays and says so every 20 ms until told to stop saying it,
// and never says the sound has ended: a sound fed late on a loaded machine.
class TProgressingOutput final : public TSoundOutput {
public:
    void Start(const TWaveSamples&, std::function<void()> AStarted, std::function<void()>,
               std::function<void()> AProgressed) override
    {
        FProgressed = std::move(AProgressed);
        AStarted();
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
            if (FPlaying && FProgressed) {
                ++Reports;
                FProgressed();
            }
        });
        FTimer.start(20ms);
    }
    void Stop() override
    {
        FTimer.stop();
        FProgressed = nullptr;
    }
    void StopPlaying() { FPlaying = false; }
    int Reports = 0;

private:
    QTimer FTimer;
    std::function<void()> FProgressed;
    bool FPlaying = true;
};

// The wait for a sound that plays on past its length goes on while the
// device plays further into it, and ends a margin after it stopped.
TEST(SoundWait, ASoundThatPlaysOnPastItsLengthIsWaitedForUntilItStopsPlaying)
{
    TProgressingOutput output;
    TWaveSamples samples;
    samples.Format = TWaveSamples::TFormat::UInt8;
    samples.Channels = 1;
    samples.SampleRate = 8000;
    samples.Data = QByteArray(800, char(0x80));  // 100 ms
    bool over = false;
    TSoundPlay play(output, samples, TSoundWaitLimits{1000ms, 150ms}, [&over] { over = true; });
    // Played on for five times its length and the margin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.Reports >= 38 || over; }, 30000));
    EXPECT_FALSE(over) << "cut after " << output.Reports << " reports of progress";
    output.StopPlaying();
    ASSERT_TRUE(QTest::qWaitFor([&] { return over; }, 30000));
    EXPECT_EQ(play.End(), TSoundWaitEnd::TooLong);
}

// Ten milliseconds of silence read from AFile.
TWaveSamples TenMilliseconds(const QString& AFile)
{
    TWaveSamples samples;
    samples.File = AFile;
    samples.Format = TWaveSamples::TFormat::UInt8;
    samples.Channels = 1;
    samples.SampleRate = 8000;
    samples.Data = QByteArray(80, char(0x80));
    return samples;
}

// A device that does not work: the sound ends at its deadline and is
// stopped; a sound that ends, fails or is interrupted ends at once, long
// before its deadline.
TEST(SoundWait, EverySoundComesToAnEndAndIsStopped)
{
    const TSoundWaitLimits quick{20ms, 20ms};
    const TSoundWaitLimits slow{60s, 60s};
    const struct {
        TBehaviour behaviour;
        TSoundWaitLimits limits;
        bool interrupted;
        TSoundWaitEnd end;
    } cases[] = {
        {TBehaviour::NeverStarts, quick, false, TSoundWaitEnd::NotStarted},
        {TBehaviour::NeverStops, quick, false, TSoundWaitEnd::TooLong},
        {TBehaviour::PlaysThrough, slow, false, TSoundWaitEnd::Ended},
        {TBehaviour::EndsAtOnce, slow, false, TSoundWaitEnd::Ended},
        {TBehaviour::FailsToLoad, slow, false, TSoundWaitEnd::Ended},
        {TBehaviour::NeverStops, slow, true, TSoundWaitEnd::Interrupted},
        {TBehaviour::NeverStarts, slow, true, TSoundWaitEnd::Interrupted},
    };
    for (const auto& c : cases) {
        FakeSoundOutput::TLog log;
        FakeSoundOutput output(c.behaviour, log);
        QElapsedTimer clock;
        clock.start();
        int over = 0;
        {
            TSoundPlay play(output, TenMilliseconds(u"/sounds/an_60.wav"_s), c.limits, [&over] { ++over; });
            if (c.interrupted)
                play.Interrupt();
            QTRY_VERIFY_WITH_TIMEOUT(play.End().has_value(), 30000);
            EXPECT_EQ(*play.End(), c.end) << int(c.behaviour);
            EXPECT_EQ(log.Calls(), QStringList{u"start an_60.wav"_s}) << "stopped only when finished";
            play.Finish();
            // Interrupting an ended sound changes nothing.
            play.Interrupt();
            EXPECT_EQ(*play.End(), c.end) << int(c.behaviour);
        }
        EXPECT_EQ(over, 1) << int(c.behaviour);
        EXPECT_LT(clock.elapsed(), 30000) << int(c.behaviour);
        EXPECT_EQ(log.Calls(), (QStringList{u"start an_60.wav"_s, u"stop"_s})) << int(c.behaviour);
    }
}

class SoundFileTest : public qov::test::TestEnvironment {};

// The length of a sound comes from the frames its data chunk holds and
// its sample rate, whatever the header says its bytes a second are, and
// never passes the longest sound.
TEST_F(SoundFileTest, TheLengthOfAWaveFileComesFromItsSamples)
{
    const QString wave = TempPath(u"an_60.wav"_s);
    ASSERT_TRUE(WriteSilentWave(wave, 500));
    const QByteArray bytes = WaveBytes(1, 1, 8000, 8, QByteArray(8000, char(0x80)));
    // The byte rate lies after the RIFF header, the extra chunk, the fmt
    // chunk's header, its tag, channels and rate.
    constexpr qsizetype byteRateAt = 12 + 12 + 8 + 8;
    const auto withByteRate = [&bytes](quint32 ARate) {
        QByteArray changed = bytes;
        qToLittleEndian(ARate, changed.data() + byteRateAt);
        return changed;
    };
    const struct {
        const char* name;
        QByteArray file;
        std::chrono::microseconds length;
    } cases[] = {
        {"as said", bytes, 1s},
        {"byte rate ten times too high", withByteRate(80000), 1s},
        {"byte rate 1", withByteRate(1), 1s},
        {"cut short", bytes.chopped(6000), 250ms},
        {"longer than any word", WaveBytes(1, 1, 8000, 8, QByteArray(8000 * 40, char(0x80))), 30s},
    };
    for (const auto& c : cases) {
        const QString file = TempPath(u"sound.wav"_s);
        ASSERT_TRUE(WriteFile(file, c.file)) << c.name;
        const std::optional<TWaveSamples> samples = ReadWaveSamples(file);
        ASSERT_TRUE(samples.has_value()) << c.name;
        EXPECT_EQ(samples->Duration(), c.length) << c.name;
    }
}

// A file that is no wave file a device plays as a word gives no samples, at
// once: a pipe with no writer, a folder, a rate too low for a device's
// timing or too high, too many channels, a header of endless chunks.
TEST_F(SoundFileTest, AFileThatCannotBePlayedGivesNoSamplesAtOnce)
{
    const QByteArray tone(1600, '\x10');
    QByteArray chunks = QByteArray("RIFF") + QByteArray(4, '\0') + "WAVE";
    for (int i = 0; i < 500000; ++i)
        chunks += QByteArray("junk", 4) + QByteArray(4, '\0');
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"1 Hz", WaveBytes(1, 1, 1, 16, tone)},
        {"40 Hz", WaveBytes(1, 1, 40, 16, tone)},
        {"7999 Hz", WaveBytes(1, 1, 7999, 16, tone)},
        {"192001 Hz", WaveBytes(1, 1, 192001, 16, tone)},
        {"no channels", WaveBytes(1, 0, 8000, 16, tone)},
        {"seven channels", WaveBytes(1, 7, 8000, 16, tone)},
        {"12 bit", WaveBytes(1, 1, 8000, 12, tone)},
        {"endless chunks", chunks},
        {"no wave", QByteArray("not a wave file at all")},
        {"headless", WaveBytes(1, 1, 8000, 8, tone).left(12 + 12 + 24 + 4)},
    };
    for (const auto& c : cases) {
        const QString file = TempPath(u"sound.wav"_s);
        ASSERT_TRUE(WriteFile(file, c.file)) << c.name;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(ReadWaveSamples(file).has_value()) << c.name;
        EXPECT_LT(clock.elapsed(), 1000) << c.name;
    }
    // The lowest and the highest rate play.
    for (const quint32 rate : {8000u, 192000u}) {
        ASSERT_TRUE(WriteFile(TempPath(u"sound.wav"_s), WaveBytes(1, 2, rate, 16, tone)));
        EXPECT_TRUE(ReadWaveSamples(TempPath(u"sound.wav"_s)).has_value()) << rate;
    }

    const QString fifo = TempPath(u"an_41.wav"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = TempPath(u"an_42.wav"_s);
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString folder = TempPath(u"an_43.wav"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : {fifo, link, folder, TempPath(u"missing.wav"_s)}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(ReadWaveSamples(file).has_value()) << file.toStdString();
        EXPECT_LT(clock.elapsed(), 1000) << file.toStdString();
    }
    // A link to a wave file plays the file.
    const QString wave = TempPath(u"an_60.wav"_s);
    ASSERT_TRUE(WriteSilentWave(wave, 100));
    ASSERT_TRUE(QFile::link(wave, TempPath(u"an_61.wav"_s)));
    ASSERT_TRUE(ReadWaveSamples(TempPath(u"an_61.wav"_s)).has_value());
}

// The samples of a wave file as the device takes them, for each kind of
// samples the program plays; 24-bit ones are widened to 32 bits. Other kinds
// (compressed samples) and a header that does not add up give none.
TEST_F(SoundFileTest, AWaveFileGivesItsSamplesInTheDevicesFormat)
{
    using TFormat = TWaveSamples::TFormat;
    const QByteArray pcm16("\x01\x00\xff\x7f\x00\x80\x10\x00", 8);
    const struct {
        const char* name;
        QByteArray file;
        std::optional<TFormat> format;
        int channels;
        QByteArray samples;
    } cases[] = {
        {"8 bit", WaveBytes(1, 1, 8000, 8, "\x80\x81\x7f"), TFormat::UInt8, 1, "\x80\x81\x7f"},
        {"16 bit stereo", WaveBytes(1, 2, 8000, 16, pcm16), TFormat::Int16, 2, pcm16},
        {"24 bit", WaveBytes(1, 1, 8000, 24, QByteArray("\x01\x02\x03\xfd\xfe\xff", 6)), TFormat::Int32, 1,
         QByteArray("\x00\x01\x02\x03\x00\xfd\xfe\xff", 8)},
        {"32 bit", WaveBytes(1, 1, 8000, 32, pcm16), TFormat::Int32, 1, pcm16},
        {"float", WaveBytes(3, 1, 8000, 32, pcm16), TFormat::Float, 1, pcm16},
        {"extensible 16 bit", WaveBytes(1, 2, 8000, 16, pcm16, true), TFormat::Int16, 2, pcm16},
        {"extensible float", WaveBytes(3, 2, 8000, 32, pcm16, true), TFormat::Float, 2, pcm16},
        // Half a frame at the end is left out.
        {"cut frame", WaveBytes(1, 2, 8000, 16, pcm16.left(6)), TFormat::Int16, 2, pcm16.left(4)},
        {"ADPCM", WaveBytes(2, 1, 8000, 4, pcm16), std::nullopt, 0, {}},
        {"16 bit float", WaveBytes(3, 1, 8000, 16, pcm16), std::nullopt, 0, {}},
        {"12 bit", WaveBytes(1, 1, 8000, 12, pcm16), std::nullopt, 0, {}},
        {"no channels", WaveBytes(1, 0, 8000, 16, pcm16), std::nullopt, 0, {}},
        {"no wave", QByteArray("RIFF\x04\x00\x00\x00WAVX", 12), std::nullopt, 0, {}},
    };
    for (const auto& c : cases) {
        const QString file = TempPath(QStringLiteral("sound.wav"));
        ASSERT_TRUE(WriteFile(file, c.file)) << c.name;
        const std::optional<TWaveSamples> samples = ReadWaveSamples(file);
        ASSERT_EQ(samples.has_value(), c.format.has_value()) << c.name;
        if (!samples)
            continue;
        EXPECT_EQ(samples->Format, *c.format) << c.name;
        EXPECT_EQ(samples->Channels, c.channels) << c.name;
        EXPECT_EQ(samples->SampleRate, 8000) << c.name;
        EXPECT_EQ(samples->Data, c.samples) << c.name;
    }
    ASSERT_TRUE(WriteSilentWave(TempPath(QStringLiteral("an_60.wav")), 500));
    EXPECT_EQ(ReadWaveSamples(TempPath(QStringLiteral("an_60.wav")))->Duration(), 500000us);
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
    EXPECT_EQ(log.Calls(), startsAndStops({u"an_100.wav"_s, u"Player1.wav"_s, u"yr_40.wav"_s}));
    for (QThread* thread : log.Threads())
        EXPECT_NE(thread, QThread::currentThread()) << "the device is used on the worker's thread only";

    // A sound that never stops is cut after its length (from its header)
    // and the margin.
    log.Clear();
    {
        TQtSoundPlayer endless(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                               TSoundWaitLimits{60s, 20ms});
        QElapsedTimer clock;
        clock.start();
        endless.Play(first, true);
        QTRY_VERIFY_WITH_TIMEOUT(!endless.Busy(), 30000);
        EXPECT_GE(clock.elapsed(), 70) << "the sound's 50 ms and the margin";
    }
    EXPECT_EQ(log.Calls(), startsAndStops({u"an_100.wav"_s}));

    // A sound not waited for plays on until the next one comes, which takes
    // its place at once.
    log.Clear();
    {
        TQtSoundPlayer player(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log),
                              TSoundWaitLimits{60s, 60s});
        player.Play(last, false);
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls().size(), 1, 30000);
        player.Play(first, false);
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls().size(), 3, 30000);
        player.Silence();
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    EXPECT_EQ(log.Calls(), startsAndStops({u"yr_40.wav"_s, u"an_100.wav"_s}));
}

// Announcements typed faster than the caller speaks: every sound of each
// but its last is played whole, in order; the last sound of an announcement
// gives way to the next announcement, and is left out when that one waits
// already.
TEST_F(SoundFileTest, ABurstOfAnnouncementsKeepsEverySoundButTheLastOfEachWhole)
{
    const QStringList names{u"an_60"_s, u"Player2"_s, u"yr_101"_s, u"an_45"_s, u"Player1"_s, u"yr_56"_s, u"an_100"_s};
    for (const QString& name : names)
        ASSERT_TRUE(WriteSilentWave(TempPath(name + u".wav"_s), 20));
    FakeSoundOutput::TLog log;
    {
        // The worker is held by another player's sound until the whole
        // burst is queued, as by a long word.
        FakeSoundOutput::TLog holding;
        TQtSoundPlayer holder(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, holding),
                              TSoundWaitLimits{60s, 60s});
        holder.Play(TempPath(u"an_100.wav"_s), true);
        QTRY_COMPARE_WITH_TIMEOUT(holding.Calls().size(), 1, 30000);
        TQtSoundPlayer player(std::make_unique<FakeSoundOutput>(TBehaviour::PlaysThrough, log),
                              TSoundWaitLimits{60s, 60s});
        for (const QStringList& announcement :
             {QStringList{u"an_60"_s, u"Player2"_s, u"yr_101"_s}, QStringList{u"an_45"_s, u"Player1"_s, u"yr_56"_s},
              QStringList{u"an_100"_s}})
            for (const QString& name : announcement)
                player.Play(TempPath(name + u".wav"_s), name != announcement.back());
        holder.Silence();
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    QStringList played;
    for (const QString& call : log.Calls())
        if (call.startsWith(u"start "_s))
            played << call.mid(6).chopped(4);
    EXPECT_EQ(played, (QStringList{u"an_60"_s, u"Player2"_s, u"an_45"_s, u"Player1"_s, u"an_100"_s}));
}

// A player that goes, as with its window, only tells the worker so: its
// device is stopped and freed on the worker's thread, never on the thread of
// the windows, whether a sound plays, is queued or has ended.
TEST_F(SoundFileTest, APlayerThatGoesLetsItsDeviceGoOnTheWorkersThread)
{
    const QString first = TempPath(u"an_100.wav"_s);
    ASSERT_TRUE(WriteSilentWave(first, 50));
    for (const TBehaviour behaviour : {TBehaviour::NeverStops, TBehaviour::PlaysThrough}) {
        FakeSoundOutput::TLog log;
        std::atomic<QThread*> goneOn = nullptr;
        auto output = std::make_unique<FakeSoundOutput>(behaviour, log);
        output->GoneOn = &goneOn;
        auto player = std::make_unique<TQtSoundPlayer>(std::move(output), TSoundWaitLimits{60s, 60s});
        player->Play(first, true);
        player->Play(first, true);
        QTRY_VERIFY_WITH_TIMEOUT(!log.Calls().isEmpty(), 30000);
        if (behaviour == TBehaviour::PlaysThrough)
            QTRY_VERIFY_WITH_TIMEOUT(!player->Busy(), 30000);
        player.reset();
        QTRY_VERIFY_WITH_TIMEOUT(goneOn.load() != nullptr, 30000);
        EXPECT_NE(goneOn.load(), QThread::currentThread()) << int(behaviour);
        EXPECT_EQ(log.Calls().last(), u"stop"_s) << int(behaviour);
    }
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
    EXPECT_EQ(log.Calls(), (QStringList{u"start an_100.wav"_s, u"stop"_s}));

    deaf.Play(last, false);
    QTRY_VERIFY_WITH_TIMEOUT(!deaf.Busy(), 30000);
    EXPECT_EQ(log.Calls().mid(2), (QStringList{u"start yr_40.wav"_s, u"stop"_s}));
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
        QTRY_COMPARE_WITH_TIMEOUT(log.Calls().size(), 1, 30000);
        if (destroyed)
            player.reset();
        else
            player->Silence();
        QTRY_VERIFY_WITH_TIMEOUT(!TSoundWorker::Instance().Busy(observed), 30000);
        EXPECT_EQ(log.Calls(), (QStringList{u"start an_100.wav"_s, u"stop"_s})) << destroyed;
    }
}

class SoundOnAWorkingOutput : public qov::test::WorkingSoundOutputTest {};

// The sound module's own device, through which a test holds the sound
// worker's thread right after the device took the first samples of a sound,
// as a loaded machine that gives the thread no time does: until the test lets
// it go, or for AHoldAtMost.
class HeldThreadOutput final : public TSoundOutput {
public:
    explicit HeldThreadOutput(std::chrono::milliseconds AHoldAtMost) : FHoldAtMost(AHoldAtMost)
    {
        TSoundOutput* (*newOutput)() = nullptr;
        if (LibraryOnDemand(ProgramModuleFile(u"tolvane_sound"_s)).Resolve("tolvane_new_sound_output", newOutput))
            FOutput.reset(newOutput());
    }
    bool Loaded() const { return FOutput != nullptr; }

    void Start(const TWaveSamples& ASamples, std::function<void()> AStarted, std::function<void()> AEnded,
               std::function<void()> AProgressed) override
    {
        FOutput->Start(ASamples, std::move(AStarted), std::move(AEnded), [this, progressed = std::move(AProgressed)] {
            if (!std::exchange(FHeldOnce, true)) {
                std::unique_lock lock(FMutex);
                FHeld = true;
                FLetGo.wait_for(lock, FHoldAtMost, [this] { return !FHeld; });
                FHeld = false;
            }
            if (progressed)
                progressed();
        });
    }
    void Stop() override { FOutput->Stop(); }

    // Whether the thread is held, and letting it go.
    bool Holding()
    {
        std::lock_guard lock(FMutex);
        return FHeld;
    }
    void LetGo()
    {
        {
            std::lock_guard lock(FMutex);
            FHeld = false;
        }
        FLetGo.notify_all();
    }

private:
    std::unique_ptr<TSoundOutput> FOutput;
    std::chrono::milliseconds FHoldAtMost;
    bool FHeldOnce = false;
    std::mutex FMutex;
    std::condition_variable FLetGo;
    bool FHeld = false;
};

// A word of 1.5 s whose thread gets no time from its first samples on: the
// device plays it on without a gap, and the thread is let go only once the
// word has been heard for a second. A device that held less than the word
// would run dry after its buffer, and the rest of the word would follow after
// the thread was let go, cut off by a stretch of silence.
TEST_F(SoundOnAWorkingOutput, AWordPlaysWholeWhileItsThreadGetsNoTime)
{
    const auto word = Sound(u"Player7"_s, 1500, 700, 2100);
    auto output = std::make_unique<HeldThreadOutput>(5s);
    ASSERT_TRUE(output->Loaded());
    HeldThreadOutput& held = *output;
    {
        TQtSoundPlayer player(std::move(output));
        player.Play(File(word), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.Holding(); }, 10000));
        const bool heard = QTest::qWaitFor([&] { return FindSound(Recording(), word.second, 0).To >= 8000; }, 4000);
        held.LetGo();
        EXPECT_TRUE(heard) << HeardInOrder(Recording(), {word}).join(u", "_s).toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    EXPECT_EQ(WaitUntilHeard({word}), QStringList{u"Player7: 12000 of 12000"_s});
}

// On a sound output that works (a PulseAudio null sink), the sounds of an
// announcement are heard one after the other, in order, each sample for
// sample from its first sample to its last: the last tenth of a second, which
// the device still holds when the last samples have been handed over, too.
TEST_F(SoundOnAWorkingOutput, EverySoundIsHeardInOrderUncut)
{
    const QList<std::pair<QString, QList<qint16>>> sounds{
        Sound(u"an_60"_s, 400, 300, 900), Sound(u"Player2"_s, 300, 2500, 1500), Sound(u"yr_101"_s, 500, 1000, 3000)};
    {
        TQtSoundPlayer player;
        for (const auto& sound : sounds)
            player.Play(File(sound), sound != sounds.back());
        QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);
    }
    const QStringList heard = WaitUntilHeard(sounds);
    EXPECT_EQ(heard, (QStringList{u"an_60: 3200 of 3200"_s, u"Player2: 2400 of 2400"_s, u"yr_101: 4000 of 4000"_s}));
}

// An announcement typed after one whose last sound plays: that sound is cut
// where the new announcement begins, heard as it is in its file up to there;
// the sounds of the new announcement are heard whole, in order, after it.
TEST_F(SoundOnAWorkingOutput, ANewAnnouncementCutsTheLastSoundOfTheOneBeforeAfterItsStart)
{
    const auto first = Sound(u"an_60"_s, 300, 300, 900);
    const auto cut = Sound(u"yr_101"_s, 2000, 1000, 3000);
    const QList<std::pair<QString, QList<qint16>>> next{Sound(u"an_45"_s, 300, 2500, 1500),
                                                        Sound(u"yr_56"_s, 400, 600, 1800)};
    TQtSoundPlayer player;
    player.Play(File(first), true);
    player.Play(File(cut), false);
    // The last sound has been heard for a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FindSound(Recording(), cut.second, 0).To >= 800; }, 10000))
        << HeardInOrder(Recording(), {first, cut}).join(u", "_s).toStdString();
    player.Play(File(next.front()), true);
    player.Play(File(next.back()), false);
    QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 30000);

    WaitUntilHeard({first});
    QList<THeard> heard;
    const QStringList said = HeardInOrder(Recording(), {first, cut, next.front(), next.back()}, &heard);
    ASSERT_EQ(heard.size(), 4);
    EXPECT_EQ(said.front(), u"an_60: 2400 of 2400"_s);
    EXPECT_GE(heard.at(1).To, 800) << said.join(u", "_s).toStdString();
    EXPECT_LT(heard.at(1).To, cut.second.size()) << said.join(u", "_s).toStdString();
    EXPECT_EQ(WaitUntilHeard({next.front(), next.back()}),
              (QStringList{u"an_45: 2400 of 2400"_s, u"yr_56: 3200 of 3200"_s}));
    EXPECT_GT(heard.at(2).At, heard.at(1).At + heard.at(1).To - heard.at(1).From) << said.join(u", "_s).toStdString();
}

}  // namespace
