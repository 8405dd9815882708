#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/scoring/FakeSoundOutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qov;
using namespace std::chrono_literals;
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

// The player waits for every sound of a list but the last, each within its
// limits, on a device where nothing starts; a sound that never stops is cut
// after its length (from its header) and the margin.
TEST_F(SoundFileTest, ThePlayerHoldsTheWindowNoLongerThanTheLimitsAllow)
{
    const QString first = TempPath(QStringLiteral("an_100.wav"));
    const QString last = TempPath(QStringLiteral("yr_40.wav"));
    ASSERT_TRUE(WriteSilentWave(first, 50));
    ASSERT_TRUE(WriteSilentWave(last, 50));

    FakeSoundOutput::TLog log;
    TQtSoundPlayer deaf(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStarts, log), TSoundWaitLimits{10ms, 10ms});
    deaf.Play(first, true);
    deaf.Play(first, true);
    deaf.Play(last, false);
    EXPECT_EQ(log.Calls, (QStringList{QStringLiteral("start an_100.wav"), QStringLiteral("stop"),
                                      QStringLiteral("start an_100.wav"), QStringLiteral("stop"),
                                      QStringLiteral("start yr_40.wav")}));

    log.Calls.clear();
    TQtSoundPlayer endless(std::make_unique<FakeSoundOutput>(TBehaviour::NeverStops, log), TSoundWaitLimits{60s, 20ms});
    QElapsedTimer clock;
    clock.start();
    endless.Play(first, true);
    EXPECT_GE(clock.elapsed(), 70) << "the sound's 50 ms and the margin";
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(log.Calls, (QStringList{QStringLiteral("start an_100.wav"), QStringLiteral("stop")}));
}

}  // namespace
