#pragma once

#include "domain/util/QovResult.h"
#include "platform/net/CurlTransfer.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QString>

#include <functional>

namespace qov {

// Backups of the current database into a zip file beside it, and uploads of
// the database (or any file) to the maker: by a small TCP protocol to the
// upload server (Settings\UploadHost and UploadPort, port 9301 unless set) or
// by mail.

inline constexpr int UploadPort = 9301;
inline constexpr QLatin1StringView NoInternetText("No internet connection available");

// AFolder (with or without its trailing separator) + AKind ("BACKUP",
// "UPLOAD", "ANYFILE") + the time as yyyymmddhhnnss + ".zip".
QString BackupArchiveName(const QString& AFolder, const QString& AKind, const QDateTime& ANow);

// The archive of ADatabase (a consistent copy of the live file under its own
// name) in its folder; with ANote also the note file "n.txt" holding ANote and
// the account name. The copy, the note and the archive are made in a work
// folder beside the archive (BackupWorkPrefix + 6 characters, a WorkFolder),
// so that no file of the operator's is touched, and the whole archive takes
// its place with one rename. Leftovers of a killed earlier run in the folder
// go first (RemoveBackupLeftovers). Gives the archive's name.
Result<QString> ArchiveDatabase(const QString& ADatabase, const QString& AKind, const QString& ANote,
                                const QDateTime& ANow);
// The same for any file, copied as it is.
Result<QString> ArchiveFile(const QString& AFile, const QString& AKind, const QString& ANote, const QDateTime& ANow);

inline constexpr QLatin1StringView BackupWorkPrefix(".qovbackup-");

// Removes what a backup or upload killed half-way left in AFolder: its work
// folders (RemoveWorkFolderLeftovers: those of a backup that still runs, and
// links or folders of the name that no backup made, stay) and the partial
// archives that the zip library wrote beside the archive in the builds that
// made archives there ("BACKUP...zip.XXXXXX", no link). Whole archives stay.
void RemoveBackupLeftovers(const QString& AFolder);
// The same among AEntries, the entries of the folder as it was listed.
void RemoveBackupLeftovers(const QFileInfoList& AEntries);

// The account name of the user, at most 253 characters.
QString AccountName();

// The upload protocol: "senddb", the answer "qovdb", then the size, the name
// length, the bare name (characters outside ASCII as "?") and the bytes; the
// closing line is read and ignored. False (no error) when the server does not
// answer "qovdb". The whole exchange must end within the transfer time-out:
// 15 minutes by default, room for a large database on a slow line.
Result<bool> SendFileTcp(const QString& AHost, int APort, const QString& AFilename,
                         const NetTimeouts& ATimeouts = {5000, 900000});

// The sender's identification of an upload of the database: the
// installation's user name + " - " + its id.
QString UploadSenderText();

// Whether the upload can reach its host (the mail server when AByMail): a
// host of this machine always, any other with an internet connection.
bool UploadHostReachable(bool AByMail);
// The upload itself: the archive of ADatabase with the note ADescription is
// sent on the exchange worker and deleted afterwards, whatever happened;
// ADone runs on the GUI thread (an empty error text: the server refused the
// upload, nothing to show).
void StartDatabaseUpload(bool AByMail, const QString& ADescription, const QString& ADatabase,
                         std::function<void(const Result<void>&)> ADone);

// The upload of any file: as above, the archive of AFile with the note ANote.
void StartFileUpload(const QString& AFile, const QString& ANote, std::function<void(const Result<void>&)> ADone);

}  // namespace qov
