#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovVersion.h"

#include <QString>

class QWindow;

namespace qov {

// Where the program keeps its own files, how it names itself, and the small
// checks of its environment. How the program names itself is in
// domain/util/QovVersion.h.
//
// The program's files lie in the user's application data folder, so that
// neither an installed program nor a build tree (which a clean build
// deletes) holds the operator's databases. Only a portable install, marked by
// a file named "portable" beside the program, keeps them beside the program.
// ProgramFolder() is that folder.

// The folder of the program's files, with a trailing separator.
QString ProgramFolder();

// AFolder ending with one "/"; an empty name stays empty.
QString WithTrailingSeparator(const QString& AFolder);

// The program folder + "qovsound" (no trailing separator): the wave files.
QString SoundFolder();

// Points the program folder somewhere else (portable installs, tests); an
// empty name returns to the rule above.
void SetProgramFolder(const QString& AFolder);

// The file beside the program that marks a portable install.
inline constexpr char16_t PortableMarkerName[] = u"portable";

// The rule of ProgramFolder(): AProgramDir when it holds the portable marker,
// else AAppDataDir. Both results end with a separator.
QString ChooseDataFolder(const QString& AProgramDir, const QString& AAppDataDir);

// The player type chosen last in the window openers; starts at 0.
int PlayerTypeSelection();
void SetPlayerTypeSelection(int AValue);

// Program folder + "export", with a trailing separator when AAddBackslash;
// created when missing.
QString GetExportFolder(bool AAddBackslash);
// Program folder + "export" without a trailing separator, always created.
QString ProgramExportFolder();
// Program folder + "download/", created when missing.
QString GetDownloadFolder();
// The picture file that a screenshot posting writes and sends.
QString GetFacebookPictureFile();
// Program folder + "autoplay" (no trailing separator), created with its
// parents. When it cannot be created: the failure "Cannot create <folder>".
Result<QString> GetAutoplayPath();
// The computer-opponent template database: the registry value Autoplay of
// folder Database when it names a ".mdb" file, else GetAutoplayPath() +
// "/autoplay.mdb"; the result is written back. The failure of
// GetAutoplayPath when the folder cannot be created.
Result<QString> GetAutoplayFilename();
// The system's temporary folder with a trailing separator.
QString GetTempDirectory();

// Settings of the live-score publishing, in registry folder Settings.
inline constexpr char16_t LiveScoreHostKey[] = u"LiveScoreHost";
inline constexpr char16_t LiveScoreIdKey[] = u"LiveId";
inline constexpr char16_t LiveScoreUserKey[] = u"LiveUser";

// The host of the maker's web service, where every request of the program
// goes ("https://live.tolvane.org" unless the value LiveScoreHost of folder
// Settings names another), without a trailing "/".
QString GetWebServiceHost();

// The address of this installation's live-score page; the public live-score
// page while the installation has no live-score identity (LiveUser, LiveId).
QString GetLiveScoreLink();

// The user name and id of this installation (values LiveUser and LiveId):
// its live scores are published under them, and uploads to the maker carry
// them as the sender's identification.
struct InstallationIdentity {
    QString User;
    QString Id;
};
InstallationIdentity GetInstallationIdentity();

// The operating system level: 1 for the old 9x family, else the major
// version of the NT family. The program runs on systems that pass the start-up
// check (5 and above).
int GetWindowsVersion();

// Whether the system reports a network route to the outside (a default route
// on a running interface). Sends nothing.
bool IsInternetConnected();
// Whether the host name (not an address with a scheme) is this machine:
// "localhost", 127.x.x.x or ::1. Nothing to such a host needs the internet.
bool IsLocalHost(const QString& AHost);
// The same check on the text of a routing table in the layout of
// /proc/net/route (IPv4) or /proc/net/ipv6_route (IPv6).
bool RouteTableHasDefaultRoute(const QByteArray& ARouteTable, bool AIpv6);

// The top-level window whose title is ACaption, or nullptr; AClassname is not
// used.
QWindow* FindAWindow(const QString& AClassname, const QString& ACaption);
// Gives that window the keyboard focus.
void FocusWindow(QWindow* AWindow);

enum class TQovShellOperation { soOpen, soPrint };

// Opens a file, folder or web address with the desktop's default program, or
// prints a file; the outcome is not reported.
void ShellExecute(const QString& AFile, TQovShellOperation AOperation);

}  // namespace qov
