/*
 * Packs a database or another file into a time-stamped zip archive beside it and can send that
 * archive to a server by TCP or, for a database, by mail. A database is first copied through its
 * engine into a work folder, while any other file is packed directly. Both then go through the
 * same steps for the note, the zip and the final rename. The upload functions make the archive
 * before they return, hand over the sending and report through the callback they were given. An
 * archive made for an upload is deleted after the attempt, whether it succeeded or not.
 */
#include "engine/publishing/DatabaseBackup.h"

#include "domain/util/FreeRoutines.h"
#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/QovSendemail.h"
#include "platform/DbConnection.h"
#include "platform/FileRead.h"
#include "platform/WorkFolder.h"
#include "platform/net/TcpSession.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cstdio>

namespace qov {

namespace {

// Empty when the setting has not been stored.
QString uploadHost()
{
    return NewRegistry(QStringLiteral("Settings"))->Read(QStringLiteral("UploadHost"), QString());
}

// Four bytes, highest first, whatever the byte order of this machine: 258 becomes 00 00 01 02.
// SendFileTcp uses this for its two lengths.
QByteArray int32(qint32 AValue)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(AValue, bytes.data());
    return bytes;
}

// Puts AFile (under its bare name) and, with ANote, "n.txt" into the archive.
// The archive is made in the work folder, where the zip library's partial
// files belong to this run, and takes its place with one rename.
Result<QString> finishArchive(const QString& AArchive, const QString& AFile, const WorkFolder& AWork,
                              const QString& ANote)
{
    QStringList files{AFile};
    // A null note means no note at all; an empty one that is not null still writes n.txt, with a
    // blank line and the account name.
    if (!ANote.isNull()) {
        const QString note = AWork.filePath(QStringLiteral("n.txt"));
        QFile file(note);
        if (!file.open(QIODevice::WriteOnly))
            return Failure{QStringLiteral("Cannot write %1").arg(note)};
        file.write((ANote + QStringLiteral("\r\n") + AccountName() + QStringLiteral("\r\n")).toUtf8());
        file.close();
        files << note;
    }
    TQovZip zip;
    // Keeps the archive's final file name, only in the work folder, so that the rename below
    // changes the folder alone.
    zip.SetFilename(AWork.filePath(QFileInfo(AArchive).fileName()));
    for (const QString& name : files)
        if (!zip.AddFile(name))
            return Failure{zip.LastError()};
    // Both callers name the source file's folder for the work folder and for the archive. A rename
    // needs the two on one file system, so a work folder elsewhere could make it fail.
    if (std::rename(QFile::encodeName(zip.Filename()).constData(), QFile::encodeName(AArchive).constData()) != 0)
        return Failure{QStringLiteral("Cannot write %1").arg(AArchive)};
    return AArchive;
}

// Sends the archive by TCP, then deletes it.
void sendArchive(const QString& AArchive, std::function<void(const Result<void>&)> ADone)
{
    // Host and port are read while the job is being built, in the caller's thread; the job itself
    // uses only its own copies.
    RunExchangeJob(
        [AArchive, host = uploadHost(),
         port = NewRegistry(QStringLiteral("Settings"))->Read(QStringLiteral("UploadPort"), UploadPort)]()
            -> Result<void> {
            const Result<bool> sent = SendFileTcp(host, port, AArchive);
            // Done before the result is looked at, so the archive goes after a failed attempt too.
            QFile::remove(AArchive);
            if (!sent)
                return Failure{sent.error()};
            // A server that does not take uploads ends the exchange without a message.
            if (!sent.value())
                return Failure{QString()};
            return {};
        },
        std::move(ADone));
}

}  // namespace

QString BackupArchiveName(const QString& AFolder, const QString& AKind, const QDateTime& ANow)
{
    // The kind is followed by fourteen digits, year to second. RemoveBackupLeftovers looks for
    // this form, so a change here, or a new kind, has to be made in its pattern as well.
    return WithTrailingSeparator(AFolder) + AKind + ANow.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".zip");
}

// Tries USER and then USERNAME, and is empty when neither is set. The result is cut to 253
// characters.
QString AccountName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name.left(253);
}

void RemoveBackupLeftovers(const QString& AFolder)
{
    // An empty path would make QDir list the current directory, and leftovers would then be
    // removed there.
    if (AFolder.isEmpty())
        return;
    RemoveBackupLeftovers(QDir(AFolder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
}

void RemoveBackupLeftovers(const QFileInfoList& AEntries)
{
    RemoveWorkFolderLeftovers(AEntries, BackupWorkPrefix);
    // What the zip library wrote beside the archive, before it renamed a
    // whole one into place, in the builds that made archives there.
    static const QRegularExpression partial(
        QStringLiteral("^(BACKUP|UPLOAD|ANYFILE)\\d{14}\\.zip\\.[A-Za-z0-9]{6}$"));
    // The pattern needs six more characters after ".zip.", so a finished archive is not matched.
    // Links and folders are passed over even when their names fit.
    for (const QFileInfo& entry : AEntries)
        if (entry.isFile() && !entry.isSymLink() && partial.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

Result<QString> ArchiveDatabase(const QString& ADatabase, const QString& AKind, const QString& ANote,
                                const QDateTime& ANow)
{
    const QFileInfo database(ADatabase);
    if (!database.exists())
        return Failure{QStringLiteral("The database %1 does not exist").arg(ADatabase)};
    // Comes before this run's own work folder is made, because the cleaning goes by the same
    // prefix.
    RemoveBackupLeftovers(database.absolutePath());
    const WorkFolder work(database.absolutePath(), BackupWorkPrefix);
    if (!work.isValid())
        return Failure{QStringLiteral("Cannot make a temporary folder")};
    // A consistent copy of the live file, whatever the shared connection is
    // doing: the engine's backup, never a copy of the bytes.
    const QString copy = work.filePath(database.fileName());
    // A connection of its own, opened for this copy and closed before the copy is packed. The copy
    // bears the database's file name, which is also its name in the archive.
    DbConnection connection;
    connection.SetConnectionString(DatabaseConnectionString(ADatabase), ADatabase);
    if (!connection.Open() || !connection.BackupTo(copy))
        return Failure{connection.LastError()};
    connection.Close();
    return finishArchive(BackupArchiveName(database.absolutePath(), AKind, ANow), copy, work, ANote);
}

Result<QString> ArchiveFile(const QString& AFile, const QString& AKind, const QString& ANote, const QDateTime& ANow)
{
    // Asked before the file is looked at further, so that its own message reaches the user instead
    // of the general one below.
    if (const QString problem = NonFileProblem(AFile); !problem.isEmpty())
        return Failure{problem};
    const QFileInfo file(AFile);
    if (!file.isFile())
        return Failure{QStringLiteral("The file %1 does not exist").arg(AFile)};
    RemoveBackupLeftovers(file.absolutePath());
    const WorkFolder work(file.absolutePath(), BackupWorkPrefix);
    if (!work.isValid())
        return Failure{QStringLiteral("Cannot make a temporary folder")};
    // The file is packed from where it lies; the work folder holds only the note and the
    // unfinished zip.
    return finishArchive(BackupArchiveName(file.absolutePath(), AKind, ANow), file.absoluteFilePath(), work, ANote);
}

// Sends "senddb" and goes on only if the server answers "qovdb". Then follow the content length,
// the name length, the name and the content. The result is false for any other answer and a
// failure when the file or the connection fails.
Result<bool> SendFileTcp(const QString& AHost, int APort, const QString& AFilename, const NetTimeouts& ATimeouts)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("Cannot read %1").arg(AFilename)};
    // The length travels as a signed 32-bit number, so 2147483647 bytes is the most that can be
    // announced.
    if (file.size() > std::numeric_limits<qint32>::max())
        return Failure{QStringLiteral("The file %1 is too large to upload").arg(AFilename)};
    TcpSession session;
    if (!session.Connect(AHost, APort, ATimeouts) || !session.SendAll("senddb\r\n"))
        return Failure{session.LastError()};
    const std::optional<QByteArray> answer = session.ReadLine();
    if (!answer)
        return Failure{session.LastError()};
    if (*answer != "qovdb")
        return false;
    QString name = QFileInfo(AFilename).fileName();
    QByteArray asciiName;
    // Writes exactly one byte for each UTF-16 unit, with "?" for those outside ASCII. This keeps
    // name.size() equal to the number of name bytes sent, which the receiver needs to find where
    // the content starts.
    for (const QChar c : name)
        asciiName += c.unicode() < 128 ? char(c.unicode()) : '?';
    const QByteArray content = file.readAll();
    if (!session.SendAll(int32(qint32(content.size())) + int32(qint32(name.size())) + asciiName + content))
        return Failure{session.LastError()};
    (void)session.ReadLine();
    return true;
}

void StartDatabaseUpload(bool AByMail, const QString& ADescription, const QString& ADatabase,
                         std::function<void(const Result<void>&)> ADone)
{
    // Made before this function returns, so a failure here calls ADone directly, before any
    // sending starts.
    const Result<QString> archive =
        ArchiveDatabase(ADatabase, QStringLiteral("UPLOAD"), ADescription, QDateTime::currentDateTime());
    if (!archive) {
        ADone(Failure{archive.error()});
        return;
    }
    if (!AByMail) {
        sendArchive(archive.value(), std::move(ADone));
        return;
    }
    TQovSendemail mail;
    mail.Subject = QStringLiteral("Tolvane database");
    mail.Body = QStringLiteral("Database from ") + ADescription + QStringLiteral(" - ") + AccountName();
    mail.Files = {archive.value()};
    mail.SendFilesAsEmail(QString(), [archiveName = archive.value(), done = std::move(ADone)](
                                         const Result<void>& AResult) {
        // Removed only in the callback, since the mail needs the file until the sending has ended,
        // and before the caller hears the result.
        QFile::remove(archiveName);
        done(AResult);
    });
}

QString UploadSenderText()
{
    const InstallationIdentity identity = GetInstallationIdentity();
    return identity.User + QStringLiteral(" - ") + identity.Id;
}

bool UploadHostReachable(bool AByMail)
{
    // Checks the host that the chosen way will use: the mail host for mail, otherwise the upload
    // host from the settings.
    const QString host = AByMail ? TQovSendemail().Mailhost : uploadHost();
    // Nothing needs the internet on the way to a host of this machine.
    return IsLocalHost(host) || IsInternetConnected();
}

// Takes the TCP way only. When the archive cannot be made, ADone is called before this returns.
void StartFileUpload(const QString& AFile, const QString& ANote, std::function<void(const Result<void>&)> ADone)
{
    const Result<QString> archive = ArchiveFile(AFile, QStringLiteral("ANYFILE"), ANote, QDateTime::currentDateTime());
    if (!archive) {
        ADone(Failure{archive.error()});
        return;
    }
    sendArchive(archive.value(), std::move(ADone));
}

}  // namespace qov
