#include "ui/scoring/QtSoundPlayer.h"

#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qov;
using qov::test::LoadedLibraries;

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

}  // namespace
