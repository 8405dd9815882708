/*
 * Tests how folders, titles, links and settings are worked out from the program folder and the
 * stored values, and what a few system queries answer. The first group runs on the fixture, which
 * sets a fresh program folder before a test and clears it afterwards. Those tests compare returned
 * paths, then look at the disk or the settings store for side effects such as created folders and
 * written-back values. The second group needs no program folder and feeds in route tables, a
 * window or shell requests directly.
 */
#include "storage/db/ProgramFolders.h"

#include "domain/util/QovVersion.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SideDatabases.h"
#include "tests/storage/db/ProgramFolderFixture.h"
#include "tests/support/DesktopSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QUrl>
#include <QWindow>

using namespace qov;

namespace {

class ProgramFoldersTest : public ProgramFolderTest {};

TEST_F(ProgramFoldersTest, TitleIsProductVersionAndWebSite)
{
    // The split is on single spaces, so neither the version nor the web site may contain one: a
    // doubled space would already give four parts. The size is asserted because parts[2] is read
    // below.
    const QStringList parts = GetVersionFooter().split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QStringLiteral("Tolvane"));
    EXPECT_EQ(parts[1], TQovVersioninfo().Version);
    EXPECT_FALSE(parts[2].isEmpty());
    EXPECT_EQ(ProgramTitle(), GetVersionFooter());
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Tolvane"));
    EXPECT_FALSE(GetCopyright().isEmpty());
}

TEST_F(ProgramFoldersTest, FoldersLieInTheProgramFolderAndAreCreated)
{
    // FProgram has no closing slash, while ProgramFolder() returns one, so it is added here once
    // for the comparisons.
    const QString root = FProgram + QLatin1Char('/');
    EXPECT_EQ(ProgramFolder(), root);
    EXPECT_EQ(SoundFolder(), root + QStringLiteral("qovsound"));

    // The argument decides only about the closing slash. Nothing in the test makes the folder, so
    // the isDir check shows that the getter did.
    EXPECT_EQ(GetExportFolder(false), root + QStringLiteral("export"));
    EXPECT_EQ(GetExportFolder(true), root + QStringLiteral("export/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("export")).isDir());
    EXPECT_EQ(ProgramExportFolder(), GetExportFolder(false));
    EXPECT_EQ(GetFacebookPictureFile(), root + QStringLiteral("export/facebook.jpg"));

    EXPECT_EQ(GetDownloadFolder(), root + QStringLiteral("download/"));
    EXPECT_TRUE(QFileInfo(GetDownloadFolder()).isDir());
    // An error becomes an empty string through valueOr and so shows up as a plain mismatch.
    EXPECT_EQ(GetAutoplayPath().valueOr(QString()), root + QStringLiteral("autoplay"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("autoplay")).isDir());

    EXPECT_TRUE(GetTempDirectory().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(GetTempDirectory()).isDir());
}

TEST_F(ProgramFoldersTest, TrailingSeparatorIsAddedOnceAndNeverToAnEmptyName)
{
    // The empty name stays empty because adding a slash would turn "no folder" into the root of
    // the file system.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/data/club"), QStringLiteral("/data/club/")},
        {QStringLiteral("/data/club/"), QStringLiteral("/data/club/")},
        {QStringLiteral("relative"), QStringLiteral("relative/")},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(WithTrailingSeparator(folder), expected) << folder.toStdString();
}

TEST_F(ProgramFoldersTest, DataFolderIsTheUsersUnlessAPortableMarkerLiesBesideTheProgram)
{
    const QString appData = TempPath(QStringLiteral("appdata"));
    // A writable program folder (a build tree) is not enough.
    ASSERT_TRUE(QDir().mkpath(FProgram));
    EXPECT_EQ(ChooseDataFolder(FProgram, appData), appData + QLatin1Char('/'));
    // Hidden files are listed too, so a leftover file whose name starts with a dot is also
    // noticed.
    EXPECT_TRUE(QDir(FProgram).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "file left in the program folder";

    // Opening for writing is enough to create the file. It stays empty, so its presence alone
    // decides.
    QFile marker(QDir(FProgram).filePath(QStringLiteral("portable")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(ChooseDataFolder(FProgram, appData), FProgram + QLatin1Char('/'));
    // A folder of that name counts too: the marker only has to be there.
    const QString other = TempPath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/portable")));
    EXPECT_EQ(ChooseDataFolder(other, appData), other + QLatin1Char('/'));
    EXPECT_EQ(ChooseDataFolder(QString(), appData), appData + QLatin1Char('/'));
}

TEST_F(ProgramFoldersTest, AutoplayFolderThatCannotBeMadeGivesTheErrorWithoutAMessageBox)
{
    // A plain file takes the place of the program folder. Creating a folder below it fails even
    // for a user with full rights, which removing write permission would not ensure.
    QFile blocker(TempPath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetProgramFolder(TempPath(QStringLiteral("file")));
    const QString expected = QStringLiteral("Cannot create ") + TempPath(QStringLiteral("file/autoplay"));
    EXPECT_EQ(GetAutoplayPath().error(), expected);
    EXPECT_EQ(GetAutoplayFilename().error(), expected);
    const Result<void> ensured = EnsureAutoplayDatabase();
    ASSERT_FALSE(ensured);
    EXPECT_EQ(ensured.error(), expected);
    EXPECT_TRUE(Script().Shown().empty());
    // GetAutoplayFilename() writes its result back on success, so a missing key shows that the
    // failed call stored nothing.
    EXPECT_FALSE(SettingsStore().contains(QStringLiteral("Qov/Database/Autoplay")));
}

TEST_F(ProgramFoldersTest, AutoplayFilenameKeepsAnMdbNameAndWritesTheResultBack)
{
    const QString fallback = FProgram + QStringLiteral("/autoplay/autoplay.mdb");
    struct Case {
        QVariant stored;
        QString expected;
    };
    // The ending is compared with case, so MINE.MDB falls back just like mine.dat. An invalid
    // QVariant stands for a missing key, QString() for a key stored with an empty value.
    const Case cases[] = {
        {QVariant(), fallback},
        {QStringLiteral("/data/mine.mdb"), QStringLiteral("/data/mine.mdb")},
        {QStringLiteral("/data/mine.dat"), fallback},
        {QStringLiteral("/data/MINE.MDB"), fallback},
        {QString(), fallback},
    };
    for (const Case& c : cases) {
        if (c.stored.isValid())
            SettingsStore().setValue(QStringLiteral("Qov/Database/Autoplay"), c.stored);
        else
            SettingsStore().remove(QStringLiteral("Qov/Database/Autoplay"));
        EXPECT_EQ(GetAutoplayFilename().valueOr(QString()), c.expected) << c.stored.toString().toStdString();
        // The replaced value must be stored as well: after "/data/mine.dat" the setting holds the
        // fallback path.
        EXPECT_EQ(SettingsStore().value(QStringLiteral("Qov/Database/Autoplay")).toString(), c.expected);
    }
}

TEST_F(ProgramFoldersTest, LiveScoreLinkEndsWithIdAndThreeLettersOfTheUser)
{
    auto settings = NewRegistry(QString());
    settings->Write(QString::fromUtf16(LiveScoreHostKey), QStringLiteral("http://127.0.0.1:8080"));
    settings->Write(QString::fromUtf16(LiveScoreIdKey), QStringLiteral("4711"));
    settings->Write(QString::fromUtf16(LiveScoreUserKey), QStringLiteral("smith"));
    // The id is followed by the first three letters of the user in capitals: 4711 and smith give
    // 4711SMI.
    EXPECT_EQ(GetLiveScoreLink(), QStringLiteral("http://127.0.0.1:8080/live/livescore.html?matchid=4711SMI"));
    settings->Write(QString::fromUtf16(LiveScoreUserKey), QStringLiteral("Al"));
    settings->Write(QString::fromUtf16(LiveScoreIdKey), QStringLiteral(" 12"));
    // A shorter name is used whole and blanks around the id are dropped: " 12" and "Al" give 12AL.
    EXPECT_EQ(GetLiveScoreLink(), QStringLiteral("http://127.0.0.1:8080/live/livescore.html?matchid=12AL"));
    // No identity: the public live page, not a page of an empty match id.
    settings->Write(QString::fromUtf16(LiveScoreUserKey), QStringLiteral(" "));
    settings->Write(QString::fromUtf16(LiveScoreIdKey), QString());
    EXPECT_EQ(GetLiveScoreLink(), QStringLiteral("http://127.0.0.1:8080/live"));
}

TEST_F(ProgramFoldersTest, PlayerTypeSelectionIsShared)
{
    // The selection outlives the test, so the old value is put back for tests that run later in
    // the same process.
    const int before = PlayerTypeSelection();
    SetPlayerTypeSelection(3);
    EXPECT_EQ(PlayerTypeSelection(), 3);
    SetPlayerTypeSelection(before);
}

TEST(EnvironmentChecks, TheSystemLevelPassesTheStartUpCheck)
{
    EXPECT_GE(GetWindowsVersion(), 5);
}

TEST(EnvironmentChecks, ADefaultRouteOnARealInterfaceMeansConnected)
{
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has zeros as destination and mask. Flags 0003 mean up and with a gateway;
    // the 0002 row further down lacks the up bit and must not count.
    const QByteArray withDefault = header
        + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
          "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const QByteArray localOnly = header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const QByteArray defaultDown = header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_TRUE(RouteTableHasDefaultRoute(withDefault, false));
    EXPECT_FALSE(RouteTableHasDefaultRoute(localOnly, false));
    EXPECT_FALSE(RouteTableHasDefaultRoute(defaultDown, false));
    EXPECT_FALSE(RouteTableHasDefaultRoute(header, false));
    EXPECT_FALSE(RouteTableHasDefaultRoute(QByteArray(), false));

    // The IPv6 table has no header line and names the interface last, so the second argument
    // selects the format.
    const QByteArray v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                 "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    // The destination is all zeros here too, but the row belongs to lo, so a zero destination
    // alone must not count as connected.
    const QByteArray v6Loopback = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    EXPECT_TRUE(RouteTableHasDefaultRoute(v6Default, true));
    EXPECT_FALSE(RouteTableHasDefaultRoute(v6Loopback, true));
}

TEST(EnvironmentChecks, FindAWindowMatchesTheCaptionOnly)
{
    QWindow window;
    // The window is created but not shown. It is found despite a class name that fits nothing,
    // while the shortened caption below finds none, as the whole title has to match.
    window.setTitle(QStringLiteral("Score board 17"));
    window.create();
    EXPECT_EQ(FindAWindow(QStringLiteral("TfrmAnything"), QStringLiteral("Score board 17")), &window);
    EXPECT_EQ(FindAWindow(QString(), QStringLiteral("Score board")), nullptr);
    // There is no expectation here: the call passes if it returns normally for a null window.
    FocusWindow(nullptr);
}

TEST(EnvironmentChecks, ShellExecuteOpensFilesAndAddressesWithTheDesktop)
{
    test::DesktopSink sink({QStringLiteral("file"), QStringLiteral("https")});
    ShellExecute(QStringLiteral("/data/export/result.pdf"), TQovShellOperation::soOpen);
    ShellExecute(QStringLiteral("https://www.tolvane.org/live"), TQovShellOperation::soOpen);
    ASSERT_EQ(sink.Opened.size(), 2);
    // A bare path arrives as a file URL, whereas text that already has a scheme is passed on
    // unchanged.
    EXPECT_EQ(sink.Opened[0], QUrl::fromLocalFile(QStringLiteral("/data/export/result.pdf")));
    EXPECT_EQ(sink.Opened[1], QUrl(QStringLiteral("https://www.tolvane.org/live")));
}

}  // namespace
