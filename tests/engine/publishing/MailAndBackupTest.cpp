/*
 * Tests the publishing side end to end against throwaway servers: mails are built, sent and read
 * back, and a database is zipped, uploaded and cleaned up. The mail tests check the request that a
 * mail object turns into, then the bytes an SMTP server receives from it. The backup tests share
 * one small database in the test's own folder and look at archive names, entries and what is left
 * beside the database. Operations that answer through a callback are driven by running the Qt
 * event loop until the answer is in, while the blocking calls are checked directly. The fake
 * servers record what they were sent, and a test waits for that record before it looks inside.
 */
#include "engine/publishing/DatabaseBackup.h"
#include "engine/publishing/QovSendemail.h"

#include "platform/DbConnection.h"
#include "platform/SecretStore.h"
#include "platform/WorkFolder.h"
#include "platform/Zip.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/MailMessage.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/FakeServers.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <future>
#include <optional>

#include <poll.h>

namespace qov {
namespace {

using test::FakeSmtpServer;
using test::FakeUploadServer;

class MailAndBackupTest : public test::TestEnvironment {
protected:
    // Yields the path of a database with one table and one row, in a subfolder db so that tests
    // can list that folder without seeing their other files. The row's value, Jane, is what a
    // restored copy is later asked for. The checks are EXPECT and not ASSERT because a fatal
    // assertion can't be used in a function that returns a value.
    QString MakeDatabase()
    {
        // The folder has to be there first, since the database file is created inside it.
        QDir().mkpath(TempPath(QStringLiteral("db")));
        const QString file = TempPath(QStringLiteral("db/club.qov"));
        EXPECT_TRUE(DbConnection::CreateFile(file));
        DbConnection connection;
        connection.SetConnectionString(QStringLiteral("Data Source=") + file, file);
        EXPECT_TRUE(connection.Open());
        EXPECT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE Players(Name TEXT)")));
        EXPECT_TRUE(connection.Execute(QStringLiteral("INSERT INTO Players VALUES('Jane')")));
        return file;
    }
    // The entries of zip bytes.
    QStringList EntriesOf(const QByteArray& AZip)
    {
        // The bytes go to a file because the entry reader takes a file name. It lies outside db,
        // so it can't be mistaken for an archive left behind there.
        const QString name = TempFile(QStringLiteral("received.zip"), AZip);
        return ZipEntryNames(name);
    }
};

TEST_F(MailAndBackupTest, MailRequestSendsToRecipientsAndBlindCopiesWithTheFilesThatExist)
{
    TQovSendemail mail;
    mail.Mailhost = QStringLiteral("127.0.0.1");
    mail.Senderemail = QStringLiteral("club@example.org");
    // A single list entry holds two addresses parted by a line break, with stray blanks around the
    // second. The request has to split and trim it, giving two recipients from one entry.
    mail.Recipients = {QStringLiteral("a@example.org\r\n b@example.org ")};
    mail.Blindcopies = {QStringLiteral("maker@example.org")};
    // The second path is never created. A missing file is left out of the message and doesn't make
    // the request fail.
    mail.Files = {TempFile(QStringLiteral("one.txt"), "first"), TempPath(QStringLiteral("missing.txt"))};
    const Result<SmtpRequest> request = mail.MailRequest();
    ASSERT_TRUE(request.ok());
    // Recipients come first and blind copies after them, in one envelope list: the server has to
    // deliver to all three, whatever the header shows.
    EXPECT_EQ(request.value().Recipients,
              (QStringList{QStringLiteral("a@example.org"), QStringLiteral("b@example.org"),
                           QStringLiteral("maker@example.org")}));
    // Nothing above touches the flag, so TLS is demanded unless a mail gives it up explicitly.
    EXPECT_TRUE(request.value().RequireTls);
    const QByteArray message = request.value().Message;
    EXPECT_TRUE(message.contains("To: <a@example.org>, <b@example.org>\r\n"));
    // The blind copy may stand in the envelope but nowhere in the message text, or the other
    // recipients could read it.
    EXPECT_FALSE(message.contains("maker@example.org"));
    EXPECT_TRUE(message.contains("filename=\"one.txt\""));
    EXPECT_FALSE(message.contains("missing.txt"));
}

TEST_F(MailAndBackupTest, OnlyAMailWithoutALogInMayGoWithoutStartTls)
{
    // Expected is true when the mail asks for TLS or when either half of a log-in is present. The
    // third row, for instance, turns TLS off but names a user, and the request demands it all the
    // same.
    struct Case {
        bool RequireTls;
        QString User;
        QString Password;
        bool Expected;
    };
    const Case cases[] = {
        {true, QString(), QString(), true},
        {false, QString(), QString(), false},
        {false, QStringLiteral("club@example.org"), QString(), true},
        {false, QString(), QStringLiteral("mail-secret"), true},
    };
    for (const Case& one : cases) {
        TQovSendemail mail;
        mail.Mailhost = QStringLiteral("127.0.0.1");
        mail.Mailusername = one.User;
        mail.Mailpassword = one.Password;
        mail.RequireTls = one.RequireTls;
        // The second number must come through unchanged as the request's TransferMs, which the
        // loop checks for each row.
        mail.Timeouts = {1000, 60000};
        mail.Recipients = {QStringLiteral("a@example.org")};
        const Result<SmtpRequest> request = mail.MailRequest();
        ASSERT_TRUE(request.ok());
        // The user and password are printed because the rows carry no name of their own to tell
        // which one failed.
        EXPECT_EQ(request.value().RequireTls, one.Expected) << one.User.toStdString() << one.Password.toStdString();
        EXPECT_EQ(request.value().Timeouts.TransferMs, 60000);
    }
}

TEST_F(MailAndBackupTest, MailArrivesWithTheDatabaseArchiveAttached)
{
    FakeSmtpServer server;
    // The length 4 is given explicitly so that the signature's bytes are taken by count. With the
    // 5000 bytes after it the attachment is 5004 bytes, or 6672 base64 characters, far more than
    // fits on one line of a mail, so the line wrapping is exercised too.
    const QByteArray archive = QByteArray("PK\x03\x04", 4) + QByteArray(5000, '\x01');
    MailContent content;
    content.From = QStringLiteral("club@example.org");
    content.Subject = QStringLiteral("Tolvane database");
    content.Body = QStringLiteral("Database from Jane");
    content.Date = QDateTime::currentDateTime();
    // The attachment is named by a full path, yet the message may show just the last part, as the
    // marker below expects. The sender's folders stay out of the mail.
    content.Attachments = {{QStringLiteral("/some/folder/UPLOAD20150713090507.zip"), archive}};
    SmtpRequest request;
    request.Host = QStringLiteral("127.0.0.1");
    request.Port = server.Port();
    request.User = QStringLiteral("club@example.org");
    request.Password = QStringLiteral("mail-secret");
    request.From = content.From;
    request.Recipients = {QStringLiteral("maker@example.org")};
    request.Message = BuildMailMessage(content);
    // The plain exchange of this fake server; the program itself always asks
    // for STARTTLS (next test).
    request.RequireTls = false;
    const NetReply reply = SmtpSend(request);
    ASSERT_TRUE(reply.Ok) << reply.Error.toStdString();
    // The server keeps its own record of finished mails, so the test waits for one entry before it
    // takes the first.
    ASSERT_TRUE(server.Mails.WaitFor(1));
    const test::MailSeen mail = server.Mails.Items().at(0);
    EXPECT_EQ(mail.From, "FROM:<club@example.org>");
    EXPECT_EQ(mail.Recipients, QList<QByteArray>{"TO:<maker@example.org>"});
    // The marker ends with the blank line that closes the part's headers, so the encoded data
    // starts right behind it. This relies on the file name being the last thing in those headers.
    const QByteArray marker = "filename=\"UPLOAD20150713090507.zip\"\r\n\r\n";
    const qsizetype start = mail.Message.indexOf(marker);
    ASSERT_GE(start, 0);
    // Base64 has no hyphen in its alphabet, so the first double hyphen after the data must belong
    // to the closing boundary. The line breaks still in the slice do no harm, as fromBase64 skips
    // characters outside the alphabet by default.
    const qsizetype end = mail.Message.indexOf("--", start + marker.size());
    EXPECT_EQ(QByteArray::fromBase64(mail.Message.mid(start + marker.size(), end - start - marker.size())), archive);
}

TEST_F(MailAndBackupTest, MailWithoutStartTlsOnTheServerFailsBeforeTheLogin)
{
    FakeSmtpServer server;
    // Host, user and password are put in the settings and the secret store and not on the mail
    // object, which gets just the port and a recipient.
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("MailHost"), QStringLiteral("127.0.0.1"));
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("MailUser"), QStringLiteral("club@example.org"));
    WriteSecret(QString::fromUtf16(MailPasswordSecretName), QStringLiteral("mail-secret"));
    TQovSendemail mail;
    mail.Mailport = server.Port();
    mail.Recipients = {QStringLiteral("a@example.org")};
    std::optional<Result<void>> outcome;
    // The callback writes into a local variable, and the wait below runs the event loop until it
    // has done so, for at most 30 seconds.
    mail.SendFilesAsEmail(QString(), [&](const Result<void>& AResult) { outcome = AResult; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
    EXPECT_FALSE(outcome->ok());
    EXPECT_FALSE(outcome->error().isEmpty());
    // A log-in sent over the plain connection would show as an AUTH command. The failure has to
    // come before that, so that the password never crosses the line unencrypted.
    for (const QByteArray& command : server.Commands.Items())
        EXPECT_FALSE(command.startsWith("AUTH")) << command.constData();
    EXPECT_TRUE(server.Mails.Items().isEmpty());
}

TEST_F(MailAndBackupTest, MailTravelsOverStartTlsToAServerWithItsOwnCertificate)
{
    // An SMTP server that demands STARTTLS before the log-in, with a
    // certificate for 127.0.0.1 that the script makes in the test's folder.
    if (const QString why = test::TlsScriptServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString folder = TempPath(QStringLiteral("smtp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Held in an optional so that the test can end the server at a chosen moment, and built in
    // place so that the object needn't be moved.
    std::optional<test::TlsScriptServer> server(std::in_place, QStringLiteral("smtp"), folder);
    ASSERT_GT(server->Port(), 0) << server->Error().toStdString();

    MailContent content;
    content.From = QStringLiteral("club@example.org");
    content.Subject = QStringLiteral("Tolvane database");
    content.Body = QStringLiteral("Database from Jane");
    content.Date = QDateTime::currentDateTime();
    // The length counts the four signature bytes and the three letters after them.
    content.Attachments = {{QStringLiteral("UPLOAD20150713090507.zip"), QByteArray("PK\x03\x04zip", 7)}};
    SmtpRequest request;
    request.Host = QStringLiteral("127.0.0.1");
    request.Port = server->Port();
    request.User = QStringLiteral("user");
    request.Password = QStringLiteral("secret");
    request.From = content.From;
    request.Recipients = {QStringLiteral("maker@example.org")};
    request.Message = BuildMailMessage(content);
    // The server's certificate is its own, so the client has to be given that file to verify
    // against. RequireTls is left at its default here, unlike in the plain exchange above.
    request.CaFile = server->CaFile();
    const NetReply reply = SmtpSend(request);
    // The server is stopped before the reply is judged and before the mail it wrote is opened. A
    // failed assertion after this point leaves no server running.
    server.reset();
    ASSERT_TRUE(reply.Ok) << reply.Error.toStdString();
    QFile mail(folder + QStringLiteral("/mail1.eml"));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QByteArray message = mail.readAll();
    EXPECT_TRUE(message.contains("Subject: Tolvane database")) << message.constData();
    EXPECT_TRUE(message.contains("filename=\"UPLOAD20150713090507.zip\""));
}

TEST_F(MailAndBackupTest, ArchiveNamesCarryTheKindAndTheTime)
{
    // Single-digit parts are chosen on purpose: 9:05:07 on 13 July must become 20150713090507,
    // with each part padded to two digits. Without the padding names would differ in length and no
    // longer sort by time.
    const QDateTime time(QDate(2015, 7, 13), QTime(9, 5, 7));
    EXPECT_EQ(BackupArchiveName(QStringLiteral("/data/db"), QStringLiteral("BACKUP"), time),
              QStringLiteral("/data/db/BACKUP20150713090507.zip"));
    // The folder is given with a closing slash this time, and the name must not get a second one.
    EXPECT_EQ(BackupArchiveName(QStringLiteral("/data/db/"), QStringLiteral("UPLOAD"), time),
              QStringLiteral("/data/db/UPLOAD20150713090507.zip"));
}

TEST_F(MailAndBackupTest, BackupHoldsTheDatabaseAndAnUploadAlsoTheNoteWhileTheFolderKeepsItsOwnFiles)
{
    const QString database = MakeDatabase();
    // The operator's file has the very name that the note gets inside an upload. Were the note
    // written next to the database before zipping, this file would be overwritten.
    const QString ownNote = TempPath(QStringLiteral("db/n.txt"));
    QFile note(ownNote);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("the operator's own notes");
    note.close();
    const QDateTime time(QDate(2015, 7, 13), QTime(9, 5, 7));

    // With an empty note the archive holds the database alone.
    const Result<QString> backup = ArchiveDatabase(database, QStringLiteral("BACKUP"), QString(), time);
    ASSERT_TRUE(backup.ok()) << backup.error().toStdString();
    EXPECT_EQ(backup.value(), TempPath(QStringLiteral("db/BACKUP20150713090507.zip")));
    EXPECT_EQ(ZipEntryNames(backup.value()), QStringList{QStringLiteral("club.qov")});

    // The same time is used again, and the kind at the front of the name keeps the two archives
    // apart.
    const Result<QString> upload = ArchiveDatabase(database, QStringLiteral("UPLOAD"), QStringLiteral("Jane - 7"), time);
    ASSERT_TRUE(upload.ok());
    EXPECT_EQ(ZipEntryNames(upload.value()), (QStringList{QStringLiteral("club.qov"), QStringLiteral("n.txt")}));
    const QString unpacked = TempPath(QStringLiteral("unpacked"));
    // Unpacking goes to a separate folder, so the copy opened below can't be the original
    // database.
    ASSERT_TRUE(Unzip(upload.value(), unpacked));
    QFile noteInside(unpacked + QStringLiteral("/n.txt"));
    ASSERT_TRUE(noteInside.open(QIODevice::ReadOnly));
    EXPECT_TRUE(noteInside.readAll().startsWith("Jane - 7\r\n"));
    DbConnection copy;
    const QString copyName = unpacked + QStringLiteral("/club.qov");
    copy.SetConnectionString(QStringLiteral("Data Source=") + copyName, copyName);
    // Opening the copy and querying it shows that the archive holds a usable database, which a
    // list of entry names could not.
    ASSERT_TRUE(copy.Open());
    EXPECT_EQ(copy.ScalarValue(QStringLiteral("SELECT Name FROM Players")).toString(), QStringLiteral("Jane"));

    // Read last, after both archives were made, so that it covers the upload with a note as well
    // as the plain backup.
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll(), "the operator's own notes");
}

// A backup of a database, or of a file, named by a pipe, a folder, a device
// or a socket is refused at once, naming it, and makes no archive.
TEST_F(MailAndBackupTest, ABackupOfWhatIsNoRegularFileIsRefusedAndMakesNothing)
{
    const QDateTime time(QDate(2015, 7, 13), QTime(9, 5, 7));
    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        // Each kind gets a folder of its own, so the listing at the end shows what this one case
        // left.
        const QString folder = TempPath(QStringLiteral("case%1").arg(int(kind)));
        const test::NonFile made(kind, folder + QStringLiteral("/club.qov"));
        SCOPED_TRACE(made.Path().toStdString());
        // Both values are passed to one arg call, which fills the places in a single pass. A
        // percent sign in the path is therefore not taken for a placeholder.
        const QString expected = QStringLiteral("%1 is a %2, not a file.").arg(made.Path(), made.KindName());
        EXPECT_EQ(ArchiveDatabase(made.Path(), QStringLiteral("BACKUP"), QString(), time).error(), expected);
        EXPECT_EQ(ArchiveFile(made.Path(), QStringLiteral("ANYFILE"), QString(), time).error(), expected);
        // Refusing isn't enough: the object must be untouched, and its folder must hold nothing
        // but it, so no archive or work folder was begun.
        EXPECT_TRUE(made.Unchanged());
        EXPECT_EQ(test::NamesIn(folder), QStringList{QStringLiteral("club.qov")});
    }
}

// What a backup killed half-way leaves: the work folder with its copy of
// the database, and the zip library's partial archive beside the archive as
// the builds that made archives there left it. A folder of the work folders'
// name that no backup made, links of either kind of name and whole archives
// stay.
TEST_F(MailAndBackupTest, TheNextBackupRemovesTheLeftoversOfAKilledOneAndKeepsEverythingElse)
{
    const QString database = MakeDatabase();
    const QDir folder(TempPath(QStringLiteral("db")));
    // A leftover of this sort is a full archive name, kind and fourteen digits included, with a
    // dot and six more characters behind .zip.
    QStringList leftovers{QStringLiteral("BACKUP20150713090507.zip.a1B2c3"),
                          QStringLiteral("UPLOAD20150713090507.zip.Zz9Yy8")};
    {
        // The real class makes the folder, so the test follows whatever it uses to mark a folder
        // as its own.
        WorkFolder killed(folder.path(), BackupWorkPrefix);
        for (const QString& name : {QStringLiteral("club.qov"), QStringLiteral("n.txt")}) {
            TempFile(QStringLiteral("db/") + QFileInfo(killed.path()).fileName() + u'/' + name, "part");
            leftovers << QFileInfo(killed.path()).fileName() + u'/' + name;
        }
        // Keep stops the folder from being removed when the object goes out of scope at the brace
        // below, which is how a killed process would leave it.
        killed.Keep();
    }
    // Near misses, each lacking one trait of a leftover: a whole archive without a suffix, a stamp
    // of four digits instead of fourteen, a name without a kind, an ordinary file, and a folder
    // that merely has the prefix.
    const QStringList kept{QStringLiteral("BACKUP20150101000000.zip"), QStringLiteral("BACKUP2015.zip.a1B2c3"),
                           QStringLiteral("club.zip.a1B2c3"), QStringLiteral("notes.txt"),
                           QStringLiteral(".qovbackup-Q1w2E3/club.qov")};
    // The files in the killed work folder exist already and are skipped; the others are created
    // here.
    for (const QString& name : leftovers + kept)
        if (!QFileInfo::exists(folder.filePath(name)))
            TempFile(QStringLiteral("db/") + name, "part");
    const QString elsewhere = TempFile(QStringLiteral("elsewhere/club.qov"), "kept");
    // Both links have names that look like leftovers, one like a work folder and one like a
    // partial archive. Following the first and deleting its contents would destroy a file outside
    // the database folder.
    ASSERT_TRUE(QFile::link(QFileInfo(elsewhere).path(), folder.filePath(QStringLiteral(".qovbackup-link"))));
    ASSERT_TRUE(QFile::link(elsewhere, folder.filePath(QStringLiteral("BACKUP20150713090507.zip.l1N2k3"))));
    const Result<QString> backup =
        ArchiveDatabase(database, QStringLiteral("BACKUP"), QString(), QDateTime(QDate(2016, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(backup.ok()) << backup.error().toStdString();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    // The link itself is asked for, because exists follows a link and would answer for its target.
    // The target's bytes are checked separately after this.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral(".qovbackup-link"))).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("BACKUP20150713090507.zip.l1N2k3"))).isSymLink());
    EXPECT_EQ(test::FileBytes(elsewhere), "kept");
    // Nothing of the backup's own work stays either.
    EXPECT_EQ(folder.entryList({QStringLiteral(".qovbackup-*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral(".qovbackup-link"), QStringLiteral(".qovbackup-Q1w2E3")}));
    EXPECT_TRUE(QFileInfo::exists(backup.value()));
}

TEST_F(MailAndBackupTest, DatabaseUploadSendsTheArchiveByTheProtocolAndDeletesIt)
{
    FakeUploadServer server;
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("UploadHost"), QStringLiteral("127.0.0.1"));
    // The port is whatever the fake server was given, so the settings can be written just after it
    // has started.
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("UploadPort"), server.Port());
    const QString database = MakeDatabase();
    std::optional<Result<void>> outcome;
    // The note text ends up as n.txt in the archive, which is why two entries are expected below.
    StartDatabaseUpload(false, QStringLiteral("Jane - 7"), database,
                        [&](const Result<void>& AResult) { outcome = AResult; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
    ASSERT_TRUE(outcome->ok()) << outcome->error().toStdString();
    ASSERT_TRUE(server.Uploads.WaitFor(1));
    const test::UploadSeen upload = server.Uploads.Items().at(0);
    // The name carries the current time, so only its beginning and end can be checked.
    EXPECT_TRUE(upload.Name.startsWith("UPLOAD") && upload.Name.endsWith(".zip")) << upload.Name.constData();
    // The lengths the client announced must match what it then sent, since the server reads by
    // those counts.
    EXPECT_EQ(upload.NameLength, upload.Name.size());
    EXPECT_EQ(upload.Size, upload.Content.size());
    EXPECT_EQ(EntriesOf(upload.Content), (QStringList{QStringLiteral("club.qov"), QStringLiteral("n.txt")}));
    // The archive is temporary and goes once the upload is over, leaving no zip file beside the
    // database.
    EXPECT_TRUE(QDir(TempPath(QStringLiteral("db"))).entryList({QStringLiteral("*.zip")}).isEmpty());
}

TEST_F(MailAndBackupTest, ServerThatDoesNotTakeUploadsGetsNothingMore)
{
    // The greeting is not the one the protocol expects, so the client must stop there.
    FakeUploadServer server("busy");
    const Result<bool> sent = SendFileTcp(QStringLiteral("127.0.0.1"), server.Port(),
                                          TempFile(QStringLiteral("file.bin"), "content"));
    ASSERT_TRUE(sent.ok()) << sent.error().toStdString();
    // A refusal is not an error: the result is ok and carries false, which lets a caller tell a
    // busy server from a broken connection.
    EXPECT_FALSE(sent.value());
    ASSERT_TRUE(server.Refused.WaitFor(1));
    // The record of the refused connection is empty, so neither a length nor a name followed the
    // greeting.
    EXPECT_TRUE(server.Refused.Items().at(0).isEmpty());
    EXPECT_TRUE(server.Uploads.Items().isEmpty());
}

TEST_F(MailAndBackupTest, NamesOutsideAsciiArriveReplacedAndCountedInCharacters)
{
    FakeUploadServer server;
    // The name has seven characters but nine bytes in UTF-8. Each accented letter is sent as one
    // question mark, so the announced length must be 7; announcing 9 would make the server take
    // two bytes of the content as part of the name.
    const QString file = TempFile(QStringLiteral("\u00e9t\u00e9.zip"), "abc");
    ASSERT_TRUE(SendFileTcp(QStringLiteral("127.0.0.1"), server.Port(), file).value());
    ASSERT_TRUE(server.Uploads.WaitFor(1));
    EXPECT_EQ(server.Uploads.Items().at(0).Name, "?t?.zip");
    EXPECT_EQ(server.Uploads.Items().at(0).NameLength, 7);
    EXPECT_EQ(server.Uploads.Items().at(0).Content, "abc");
}

// A server that takes the upload and then answers its closing line one byte
// at a time, never ending it: every byte would restart a per-read time-out.
TEST_F(MailAndBackupTest, AServerTricklingBytesGainsNoTimeOverTheWholeExchange)
{
    // Declared first, so that a failure stops the server before it waits.
    std::future<Result<bool>> upload;
    // Plays the server's side by hand: read the client's line, greet, read an eight-byte head,
    // then the name and after it the content.
    test::FakeServer trickling([](test::FakeConnection& AConnection) {
        if (!AConnection.ReadLine())
            return;
        AConnection.Send("qovdb\r\n");
        const auto head = AConnection.ReadBytes(8);
        if (!head)
            return;
        // The head holds two big-endian 32-bit numbers, the content's size first and the name's
        // length second, although the name is sent first. For this file they are 7 and 8.
        const qint32 size = qFromBigEndian<qint32>(head->constData());
        const qint32 name = qFromBigEndian<qint32>(head->constData() + 4);
        if (!AConnection.ReadBytes(name) || !AConnection.ReadBytes(size))
            return;
        pollfd closed{AConnection.Fd(), POLLIN, 0};
        // One byte goes out about every 100 ms. The poll doubles as the pause: it gives 0 when the
        // time is up and something else once the client closes or sends, which ends the loop.
        while (!AConnection.Stopping() && AConnection.Send("x") && ::poll(&closed, 1, 100) == 0) {
        }
    });
    const QString file = TempFile(QStringLiteral("file.bin"), "content");
    // The call blocks, so it runs on another thread where the test can limit its wait. Port and
    // file are captured by value.
    upload = std::async(std::launch::async, [port = trickling.Port(), file] {
        return SendFileTcp(QStringLiteral("127.0.0.1"), port, file, {1000, 1500});
    });
    // The exchange's deadline ends it, long before 4 KB of trickle.
    ASSERT_EQ(upload.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // The file was taken in full before the trickle began, so a closing line that never ends
    // doesn't turn the upload into a failure.
    EXPECT_TRUE(upload.get().ok());
}

TEST_F(MailAndBackupTest, DeadUploadServerIsReportedAndTheArchiveStillDeleted)
{
    // The port refuses connections, so the failure comes after the archive has been made. That is
    // the case in which an archive could be forgotten.
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("UploadHost"), QStringLiteral("127.0.0.1"));
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("UploadPort"), test::RefusingPort());
    std::optional<Result<void>> outcome;
    StartDatabaseUpload(false, QStringLiteral("Jane"), MakeDatabase(),
                        [&](const Result<void>& AResult) { outcome = AResult; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
    EXPECT_FALSE(outcome->ok());
    EXPECT_FALSE(outcome->error().isEmpty());
    // Success and failure must clean up alike, or each failed attempt would add another zip file
    // to the folder.
    EXPECT_TRUE(QDir(TempPath(QStringLiteral("db"))).entryList({QStringLiteral("*.zip")}).isEmpty());
}

}  // namespace
}  // namespace qov
