/*
 * Works out the folder that holds the program's files and, beside that, reads live-score settings
 * from the registry, judges routing tables and hands files and windows to the desktop. The folder
 * getters build on ProgramFolder(), which picks the folder on first use and keeps it in a state
 * shared with the player type selection. Paths are handed out as plain strings, so
 * SetProgramFolder has no effect on a path fetched before it. The export, download and autoplay
 * getters create their folder while answering, so asking for a path can change the disk.
 */
#include "storage/db/ProgramFolders.h"

#include "storage/db/QovRegistry.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

namespace qov {

namespace {

const QString DefaultLiveScoreHost = QStringLiteral("https://live.tolvane.org");

// Kept in memory for the run; an empty Folder means that the folder has still to be worked out.
struct ProgramState {
    QString Folder;
    int PlayerType = 0;
};

ProgramState& State()
{
    // Built at the first call, so a caller that runs during static initialisation finds it ready
    // too.
    static ProgramState state{{}, 0};
    return state;
}

QString FolderCreated(const QString& AFolder)
{
    // The result is not looked at: the name comes back even when the folder could not be made, and
    // the caller meets the failure on writing there. GetAutoplayPath does its own check for that
    // reason.
    QDir().mkpath(AFolder);
    return AFolder;
}

}  // namespace

QString WithTrailingSeparator(const QString& AFolder)
{
    // A separator added to an empty name would turn it into "/", the root folder.
    return AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/')) ? AFolder : AFolder + QLatin1Char('/');
}

QString ChooseDataFolder(const QString& AProgramDir, const QString& AAppDataDir)
{
    const QString marker = QDir(AProgramDir).filePath(QString::fromUtf16(PortableMarkerName));
    // An empty program folder would make QDir look in the current folder, so a marker lying there
    // must not count.
    if (!AProgramDir.isEmpty() && QFileInfo::exists(marker))
        return WithTrailingSeparator(QDir::cleanPath(AProgramDir));
    return WithTrailingSeparator(QDir::cleanPath(AAppDataDir));
}

QString ProgramFolder()
{
    ProgramState& state = State();
    // The portable marker is looked for once; later calls reuse the answer. Qt derives both
    // locations from the application object and its names, so these have to be set before the
    // first call.
    if (state.Folder.isEmpty())
        state.Folder = ChooseDataFolder(QCoreApplication::applicationDirPath(),
                                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return state.Folder;
}

void SetProgramFolder(const QString& AFolder)
{
    // Cleaning an empty name leaves it empty, which makes the next ProgramFolder() choose again.
    State().Folder = WithTrailingSeparator(QDir::cleanPath(AFolder));
}

QString SoundFolder()
{
    return ProgramFolder() + QStringLiteral("qovsound");
}

int PlayerTypeSelection()
{
    return State().PlayerType;
}

void SetPlayerTypeSelection(int AValue)
{
    State().PlayerType = AValue;
}

QString GetExportFolder(bool AAddBackslash)
{
    const QString folder = FolderCreated(ProgramFolder() + QStringLiteral("export"));
    return AAddBackslash ? WithTrailingSeparator(folder) : folder;
}

QString ProgramExportFolder()
{
    return GetExportFolder(false);
}

QString GetDownloadFolder()
{
    return WithTrailingSeparator(FolderCreated(ProgramFolder() + QStringLiteral("download")));
}

QString GetFacebookPictureFile()
{
    return GetExportFolder(true) + QStringLiteral("facebook.jpg");
}

Result<QString> GetAutoplayPath()
{
    const QString folder = ProgramFolder() + QStringLiteral("autoplay");
    if (!QDir().mkpath(folder))
        return Failure{QStringLiteral("Cannot create ") + folder};
    return folder;
}

Result<QString> GetAutoplayFilename()
{
    const Result<QString> path = GetAutoplayPath();
    if (!path)
        return path;
    const QString fallback = path.value() + QStringLiteral("/autoplay.mdb");
    auto registry = NewRegistry(QStringLiteral("Database"));
    const QString stored = registry->Read(QStringLiteral("Autoplay"), fallback);
    // A stored value without ".mdb" in lower case gives way to the fallback, and the write below
    // then replaces it in the registry.
    const QString result = stored.contains(QLatin1String(".mdb"), Qt::CaseSensitive) ? stored : fallback;
    registry->Write(QStringLiteral("Autoplay"), result);
    return result;
}

QString GetTempDirectory()
{
    return WithTrailingSeparator(QDir::tempPath());
}

QString GetWebServiceHost()
{
    QString host = NewRegistry(QString())->Read(QString::fromUtf16(LiveScoreHostKey), DefaultLiveScoreHost);
    // Callers append paths that begin with "/", so "host//" is cut down to "host" first.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString GetLiveScoreLink()
{
    const InstallationIdentity identity = GetInstallationIdentity();
    // The id comes first, then up to three capitals of the user name: id "42" and user "miller"
    // give "42MIL".
    const QString matchId = QString(identity.Id + identity.User.toUpper().left(3)).trimmed();
    // Without an identity there is no page of this installation: the public
    // live-score page instead of a page of no match.
    if (matchId.isEmpty())
        return GetWebServiceHost() + QStringLiteral("/live");
    return GetWebServiceHost() + QStringLiteral("/live/livescore.html?matchid=") + matchId;
}

InstallationIdentity GetInstallationIdentity()
{
    auto registry = NewRegistry(QString());
    // Filled by position, User before Id; both are strings, so a swap would compile unnoticed.
    return {registry->Read(QString::fromUtf16(LiveScoreUserKey), QString()),
            registry->Read(QString::fromUtf16(LiveScoreIdKey), QString())};
}

int GetWindowsVersion()
{
    // No system of the old 9x family runs this program; report the NT
    // family's level of the systems it is built for.
    return 10;
}

bool RouteTableHasDefaultRoute(const QByteArray& ARouteTable, bool AIpv6)
{
    const QList<QByteArray> lines = ARouteTable.split('\n');
    for (const QByteArray& line : lines) {
        // Tabs and runs of blanks become single blanks, so that each column is one field; the
        // empty text after the last line break fails the size checks below.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (AIpv6) {
            // dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface
            if (fields.size() < 10 || fields[9] == "lo")
                continue;
            const bool defaultRoute = fields[1] == "00" && fields[0] == QByteArray(32, '0');
            bool ok = false;
            // The flags are hexadecimal: "00000003" passes, while "00000201" is up but has the
            // reject bit and is passed over.
            const uint flags = fields[8].toUInt(&ok, 16);
            if (defaultRoute && ok && (flags & 0x1) && !(flags & 0x200))  // RTF_UP, not RTF_REJECT
                return true;
        } else {
            // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
            if (fields.size() < 8 || fields[0] == "Iface" || fields[0] == "lo")
                continue;
            bool ok = false;
            const uint flags = fields[3].toUInt(&ok, 16);
            // Destination and mask must both be zero, since a zero destination with a longer mask
            // covers just part of the addresses.
            if (fields[1] == "00000000" && fields[7] == "00000000" && ok && (flags & 0x1))
                return true;
        }
    }
    return false;
}

bool IsInternetConnected()
{
    QFile ipv4(QStringLiteral("/proc/net/route"));
    QFile ipv6(QStringLiteral("/proc/net/ipv6_route"));
    const bool readable4 = ipv4.open(QIODevice::ReadOnly);
    const bool readable6 = ipv6.open(QIODevice::ReadOnly);
    if (!readable4 && !readable6)
        return true;  // no routing table to ask: let the transfer itself report failures
    // A table that could not be opened counts as having no default route; one default route in
    // either table is enough.
    return (readable4 && RouteTableHasDefaultRoute(ipv4.readAll(), false))
        || (readable6 && RouteTableHasDefaultRoute(ipv6.readAll(), true));
}

bool IsLocalHost(const QString& AHost)
{
    return AHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || AHost.startsWith(QLatin1String("127."))
        || AHost == QLatin1String("::1");
}

QWindow* FindAWindow(const QString& /*AClassname*/, const QString& ACaption)
{
    // Qt lists this application's own windows, so a window of another program is not found.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows)
        if (window->title() == ACaption)
            return window;
    return nullptr;
}

void FocusWindow(QWindow* AWindow)
{
    // Accepts nullptr, so the result of FindAWindow can be passed straight on.
    if (AWindow)
        AWindow->requestActivate();
}

void ShellExecute(const QString& AFile, TQovShellOperation AOperation)
{
    if (AOperation == TQovShellOperation::soPrint) {
        // The name is an argument of its own, with no shell between, so blanks in it need no
        // quoting.
        QProcess::startDetached(QStringLiteral("lp"), {AFile});
        return;
    }
    // A bare name such as "list.pdf" is taken as a file of the current folder and not as a web
    // host.
    const QUrl url = QUrl::fromUserInput(AFile, QDir::currentPath(), QUrl::AssumeLocalFile);
    QDesktopServices::openUrl(url);
}

}  // namespace qov
