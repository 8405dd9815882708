/*
 * Runs small HTTP, FTP, SMTP and upload servers for tests, each on a loopback port chosen by the
 * kernel. FakeServer accepts one connection at a time on its own thread and passes it to the
 * handler that the subclass gave its constructor; the handler holds the whole conversation through
 * FakeConnection and records what it saw. Tests read those records from their own thread, so they
 * are kept under locks. One stop flag, checked between short waits, ends the accept loop and the
 * reads. The TLS servers are different: they run as a Python process that reports its port on its
 * standard output.
 */
#include "tests/support/FakeServers.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qov::test {

namespace {

// Each wait on a socket gives up after this, so a test never hangs.
constexpr int kDeadlineMs = 30000;
// A stop is noticed within this much.
constexpr int kStopCheckMs = 50;

// Returns a listening socket and puts its port in APort. Binding to port 0 makes the kernel pick a
// free one, which getsockname then reports, so servers running side by side do not collide.
int listenOnLoopback(int& APort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 16);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    APort = ntohs(address.sin_port);
    return fd;
}

// Waits until AFd is readable; false on the stop or the deadline.
bool waitReadable(int AFd, const std::atomic<bool>& AStop)
{
    // The deadline is cut into short polls so that the stop flag is looked at in between: 30000 ms
    // in steps of 50 ms makes at most 600 rounds.
    for (int waited = 0; waited < kDeadlineMs && !AStop; waited += kStopCheckMs) {
        pollfd entry{AFd, POLLIN, 0};
        // A closed peer counts as readable too; the recv or accept that follows finds out what
        // happened.
        if (::poll(&entry, 1, kStopCheckMs) > 0)
            return true;
    }
    return false;
}

}  // namespace

// The only place that adds to FBuffer. False means the stop, the deadline, an error or a peer that
// closed, and the callers treat these alike.
bool FakeConnection::Fill()
{
    if (!waitReadable(FFd, FStop))
        return false;
    char chunk[4096];
    const ssize_t n = ::recv(FFd, chunk, sizeof chunk, 0);
    if (n <= 0)
        return false;
    FBuffer.append(chunk, n);
    return true;
}

// Gives the line without its line end and leaves the rest for the next read: from "USER a\r\nPA"
// it returns "USER a" and keeps "PA". If the input ends first, the unfinished line stays in
// FBuffer.
std::optional<QByteArray> FakeConnection::ReadLine()
{
    for (;;) {
        const qsizetype end = FBuffer.indexOf("\r\n");
        if (end >= 0) {
            QByteArray line = FBuffer.left(end);
            FBuffer.remove(0, end + 2);
            return line;
        }
        if (!Fill())
            return std::nullopt;
    }
}

std::optional<QByteArray> FakeConnection::ReadBytes(qsizetype ACount)
{
    // Bytes left over from ReadLine count first, so a body that came together with its head is not
    // lost. A count of 0 returns at once without touching the socket.
    while (FBuffer.size() < ACount)
        if (!Fill())
            return std::nullopt;
    QByteArray bytes = FBuffer.left(ACount);
    FBuffer.remove(0, ACount);
    return bytes;
}

QByteArray FakeConnection::ReadToEnd()
{
    while (Fill()) {
    }
    QByteArray bytes = FBuffer;
    FBuffer.clear();
    return bytes;
}

bool FakeConnection::Send(const QByteArray& ABytes)
{
    // True only when a single send took all the bytes. MSG_NOSIGNAL makes a closed peer a false
    // result instead of a SIGPIPE that ends the process.
    return ::send(FFd, ABytes.constData(), size_t(ABytes.size()), MSG_NOSIGNAL) == ABytes.size();
}

void FakeConnection::WaitForStop()
{
    while (!FStop) {
        // No events are asked for, so bytes that the client sends do not cut the wait short; the
        // poll serves as a pause between looks at the flag.
        pollfd entry{FFd, 0, 0};
        ::poll(&entry, 1, kStopCheckMs);
    }
}

void FakeConnection::Trickle(const QByteArray& ABegin)
{
    for (qsizetype sent = 0; !FStop; ++sent) {
        const char byte = sent < ABegin.size() ? ABegin.at(sent) : '.';
        if (::send(FFd, &byte, 1, MSG_NOSIGNAL) != 1)
            return;
        pollfd entry{FFd, POLLIN, 0};
        // This poll is both the pause between two bytes and the check for the peer: a recv of 0
        // bytes means it has closed. What the peer does send here is thrown away and does not
        // reach FBuffer.
        if (::poll(&entry, 1, kStopCheckMs) > 0) {
            char chunk[256];
            if (::recv(FFd, chunk, sizeof chunk, MSG_DONTWAIT) <= 0)
                return;
        }
    }
}

FakeServer::FakeServer(Handler AHandler) : FHandler(std::move(AHandler))
{
    FListenFd = listenOnLoopback(FPort);
    // Started after the listener is open, since Serve polls FListenFd at once.
    FThread = std::thread([this] { Serve(); });
}

FakeServer::~FakeServer()
{
    Stop();
}

// Can be called more than once: after the first call the thread is no longer joinable and
// FListenFd is -1. Subclasses rely on this, as the base destructor calls it again. The listener is
// closed after the join because the thread polls it until then.
void FakeServer::Stop()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    if (FListenFd >= 0)
        ::close(FListenFd);
    FListenFd = -1;
}

void FakeServer::Serve()
{
    while (!FStop) {
        pollfd entry{FListenFd, POLLIN, 0};
        // The short timeout lets the loop see FStop even when no client comes.
        if (::poll(&entry, 1, kStopCheckMs) <= 0)
            continue;
        const int client = ::accept(FListenFd, nullptr, nullptr);
        if (client < 0)
            continue;
        ++FConnections;
        FakeConnection connection(client, FStop);
        // Runs on the server's thread, and the next client waits until it returns. A handler that
        // ignored the stop flag would block the join in Stop. The socket is closed here, so the
        // handler must leave it open.
        FHandler(connection);
        ::close(client);
    }
}

// The first header of that name wins, in any letter case. An absent header and one with an empty
// value both give an empty result.
QByteArray HttpRequestSeen::Header(const QByteArray& AName) const
{
    for (const auto& [name, value] : Headers)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

RecordingHttpServer::RecordingHttpServer(Mode AMode, int AStatus, QByteArray AAnswer)
    : FakeServer([this, AMode, AStatus, AAnswer](FakeConnection& AConnection) {
          const std::optional<QByteArray> start = AConnection.ReadLine();
          if (!start)
              return;
          HttpRequestSeen request;
          const QList<QByteArray> parts = start->split(' ');
          // value gives an empty array for a missing part, so a malformed request line is recorded
          // with empty fields.
          request.Method = parts.value(0);
          request.Path = parts.value(1);
          qsizetype length = 0;
          for (;;) {
              const std::optional<QByteArray> line = AConnection.ReadLine();
              // The blank line ends the head; a connection that breaks off ends it as well.
              if (!line || line->isEmpty())
                  break;
              const qsizetype colon = line->indexOf(':');
              const QByteArray name = line->left(colon).trimmed();
              const QByteArray value = line->mid(colon + 1).trimmed();
              request.Headers.append({name, value});
              if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                  length = value.toLongLong();
          }
          // A body shorter than announced is recorded as empty, not as the part that came.
          request.Body = AConnection.ReadBytes(length).value_or(QByteArray());
          const QByteArray path = request.Path;
          // Recorded before the mode is looked at, so a test can wait for the request even when no
          // answer will follow.
          Requests.Add(request);
          if (AMode == Mode::NeverAnswer) {
              AConnection.WaitForStop();
              return;
          }
          QByteArray answer = AAnswer;
          {
              std::lock_guard lock(FMutex);
              // Runs to the end of the list without stopping at a match, so the latest answer set
              // for a path wins.
              for (const auto& [answerPath, text] : FAnswers)
                  if (answerPath == path)
                      answer = text;
          }
          AConnection.Send("HTTP/1.1 " + QByteArray::number(AStatus) + " Status\r\nContent-Type: text/html\r\n"
                           + "Content-Length: " + QByteArray::number(answer.size())
                           + "\r\nConnection: close\r\n\r\n" + answer);
      })
{
}

RecordingHttpServer::~RecordingHttpServer()
{
    // The handler writes to Requests and FAnswers, which are destroyed before the base class
    // destructor runs, so the thread must have ended here. The other subclasses stop first for the
    // same reason.
    Stop();
}

QString RecordingHttpServer::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void RecordingHttpServer::SetAnswer(const QByteArray& APath, const QByteArray& AAnswer)
{
    std::lock_guard lock(FMutex);
    FAnswers.append({APath, AAnswer});
}

namespace {

// Accepts one data connection on AListenFd; -1 on the stop or the deadline.
int acceptData(int AListenFd, const std::atomic<bool>& AStop)
{
    if (!waitReadable(AListenFd, AStop))
        return -1;
    return ::accept(AListenFd, nullptr, nullptr);
}

// All after the first space, with later spaces kept: "STOR my file.db" gives "my file.db", and
// "RCPT TO:<x>" gives "TO:<x>". A line without a space gives an empty result.
QByteArray argument(const QByteArray& ALine)
{
    const qsizetype space = ALine.indexOf(' ');
    return space < 0 ? QByteArray() : ALine.mid(space + 1);
}

}  // namespace

// The handler speaks first, as FTP wants, then answers one command line after another until QUIT,
// a trickled answer, a lost client or the stop. dataListen and renameFrom carry state from one
// command to the next: EPSV opens the port that STOR uses, and RNFR keeps the name that RNTO
// needs.
FakeFtpServer::FakeFtpServer(FakeEnding AEnding)
    : FakeServer([this, AEnding](FakeConnection& AConnection) {
          AConnection.Send("220 Fake FTP\r\n");
          int dataListen = -1;
          QByteArray renameFrom;
          while (const std::optional<QByteArray> line = AConnection.ReadLine()) {
              Commands.Add(*line);
              // Only the verb is put in upper case, so "stor a" is understood while Commands keeps
              // the line as it came.
              const QByteArray verb = line->split(' ').value(0).toUpper();
              if (verb == "AUTH") {
                  AConnection.Send("502 TLS is not offered here\r\n");
              } else if (verb == "USER") {
                  AConnection.Send("331 Password please\r\n");
              } else if (verb == "PASS") {
                  AConnection.Send("230 Logged in\r\n");
              } else if (verb == "PWD") {
                  AConnection.Send("257 \"/\"\r\n");
              } else if (verb == "CWD" || verb == "TYPE") {
                  AConnection.Send("250 OK\r\n");
              } else if (verb == "EPSV") {
                  int port = 0;
                  // Listens before the port is announced, because the client may connect as soon
                  // as it has the reply. For port 40001 the reply ends in "(|||40001|)".
                  dataListen = listenOnLoopback(port);
                  AConnection.Send("229 Extended Passive Mode (|||" + QByteArray::number(port) + "|)\r\n");
              } else if (verb == "STOR") {
                  AConnection.Send("150 Send it\r\n");
                  const int data = acceptData(dataListen, Stopping());
                  QByteArray content;
                  if (data >= 0) {
                      FakeConnection dataConnection(data, Stopping());
                      // In this transfer the end of the file is the close of the data connection,
                      // so the content is all that comes before it.
                      content = dataConnection.ReadToEnd();
                      ::close(data);
                  }
                  ::close(dataListen);
                  dataListen = -1;
                  {
                      // The lock covers only the insert, so Files can be called from the test
                      // while a transfer is still running.
                      std::lock_guard lock(FMutex);
                      FFiles.insert(argument(*line), content);
                  }
                  // Added after the content is in FFiles, so a test that waited for this name
                  // finds the file in Files.
                  Stored.Add(argument(*line));
                  if (AEnding == FakeEnding::TrickledAnswer) {
                      // The client has sent its whole file but never gets a complete reply line;
                      // once the trickle ends, the conversation is over.
                      AConnection.Trickle("226 Stored");
                      break;
                  }
                  AConnection.Send("226 Stored\r\n");
              } else if (verb == "RNFR") {
                  renameFrom = argument(*line);
                  AConnection.Send("350 Ready\r\n");
              } else if (verb == "RNTO") {
                  std::lock_guard lock(FMutex);
                  // take removes the old name, so a file stored as "a.tmp" and renamed to "a.db"
                  // is listed as "a.db" alone.
                  FFiles.insert(argument(*line), FFiles.take(renameFrom));
                  AConnection.Send("250 Renamed\r\n");
              } else if (verb == "QUIT") {
                  if (AEnding == FakeEnding::SilentQuit)
                      AConnection.WaitForStop();
                  else
                      AConnection.Send("221 Bye\r\n");
                  break;
              } else {
                  AConnection.Send("500 Unknown\r\n");
              }
          }
          // Still open when the client asked for a data port and left without storing anything.
          if (dataListen >= 0)
              ::close(dataListen);
      })
{
}

FakeFtpServer::~FakeFtpServer()
{
    Stop();
}

QMap<QByteArray, QByteArray> FakeFtpServer::Files() const
{
    std::lock_guard lock(FMutex);
    return FFiles;
}

// Collects one mail across several commands: MAIL starts it, each RCPT adds a recipient, and DATA
// reads the text and records the whole.
FakeSmtpServer::FakeSmtpServer(FakeEnding AEnding)
    : FakeServer([this, AEnding](FakeConnection& AConnection) {
          AConnection.Send("220 fake ESMTP\r\n");
          MailSeen mail;
          while (const std::optional<QByteArray> line = AConnection.ReadLine()) {
              Commands.Add(*line);
              const QByteArray verb = line->split(' ').value(0).toUpper();
              if (verb == "EHLO") {
                  // A hyphen after the code means that more lines follow, a space marks the last
                  // one.
                  AConnection.Send("250-fake\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
              } else if (verb == "AUTH") {
                  // PLAIN with or without the credentials on the same line.
                  if (line->split(' ').size() < 3) {
                      AConnection.Send("334 \r\n");
                      if (const std::optional<QByteArray> credentials = AConnection.ReadLine())
                          Commands.Add(*credentials);
                  }
                  AConnection.Send("235 Accepted\r\n");
              } else if (verb == "MAIL") {
                  // Starts afresh, so a second mail on the same connection does not inherit the
                  // recipients or the text of the first.
                  mail = MailSeen{};
                  mail.From = argument(*line);
                  AConnection.Send("250 OK\r\n");
              } else if (verb == "RCPT") {
                  mail.Recipients.append(argument(*line));
                  AConnection.Send("250 OK\r\n");
              } else if (verb == "DATA") {
                  AConnection.Send("354 Go ahead\r\n");
                  while (const std::optional<QByteArray> dataLine = AConnection.ReadLine()) {
                      // A dot alone on its line ends the message and is not part of it.
                      if (*dataLine == ".")
                          break;
                      // ReadLine took the line end off, so it is put back to keep the message as
                      // it was sent.
                      mail.Message += *dataLine + "\r\n";
                  }
                  // Recorded before the answer, so the mail can be seen even when the reply only
                  // trickles.
                  Mails.Add(mail);
                  if (AEnding == FakeEnding::TrickledAnswer) {
                      AConnection.Trickle("250 Queued");
                      break;
                  }
                  AConnection.Send("250 Queued\r\n");
              } else if (verb == "QUIT") {
                  if (AEnding == FakeEnding::SilentQuit)
                      AConnection.WaitForStop();
                  else
                      AConnection.Send("221 Bye\r\n");
                  break;
              } else {
                  AConnection.Send("502 Unknown\r\n");
              }
          }
      })
{
}

FakeSmtpServer::~FakeSmtpServer()
{
    Stop();
}

FakeUploadServer::FakeUploadServer(QByteArray AGreeting)
    : FakeServer([this, AGreeting](FakeConnection& AConnection) {
          const std::optional<QByteArray> hello = AConnection.ReadLine();
          if (!hello || *hello != "senddb")
              return;
          AConnection.Send(AGreeting + "\r\n");
          // With another greeting the client should not go on to send a file; whatever it still
          // sends until it closes lands in Refused, which gets an empty entry if nothing came.
          if (AGreeting != "qovdb") {
              Refused.Add(AConnection.ReadToEnd());
              return;
          }
          UploadSeen upload;
          // Both numbers come before the name and the content, four bytes each with the highest
          // first: 00 00 01 00 is 256.
          const auto size = AConnection.ReadBytes(4);
          const auto nameLength = AConnection.ReadBytes(4);
          if (!size || !nameLength)
              return;
          upload.Size = qFromBigEndian<qint32>(size->constData());
          upload.NameLength = qFromBigEndian<qint32>(nameLength->constData());
          // A name or content shorter than announced is recorded as empty, while Size and
          // NameLength keep the announced values.
          upload.Name = AConnection.ReadBytes(upload.NameLength).value_or(QByteArray());
          upload.Content = AConnection.ReadBytes(upload.Size).value_or(QByteArray());
          Uploads.Add(upload);
          AConnection.Send("Thanks\r\n");
      })
{
}

FakeUploadServer::~FakeUploadServer()
{
    Stop();
}

// Opens a listener to learn a port that was free and closes it again, so that a connection to it
// finds nobody.
int RefusingPort()
{
    int port = 0;
    const int fd = listenOnLoopback(port);
    ::close(fd);
    return port;
}

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");

}  // namespace

QString TlsScriptServer::Unavailable()
{
    // The exit code is not 0 when an import fails, and execute returns a negative value when
    // python3 cannot be started, so one comparison covers both.
    if (QProcess::execute(Python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd, OpenSSL")}) != 0)
        return QStringLiteral("python3 with python3-aiosmtpd and python3-openssl is not installed");
    return {};
}

// Blocks until the script has reported its first line or failed, so Port and Error are settled
// when the constructor returns.
TlsScriptServer::TlsScriptServer(const QString& AKind, const QString& AFolder)
    : FFolder(AFolder), FProcess(std::make_unique<QProcess>())
{
    FProcess->start(Python, {QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/tests/support/tls_servers.py"),
                             AKind, AFolder});
    if (!FProcess->waitForStarted(10000)) {
        FError = FProcess->errorString();
        return;
    }
    // Output may arrive in pieces, so this waits for a complete line. It also ends when the script
    // exits or sends nothing for 30 seconds.
    while (!FProcess->canReadLine() && FProcess->waitForReadyRead(30000)) {
    }
    const QByteArray greeting = FProcess->readLine().trimmed();
    // "PORT 40001" gives 40001, the text from the sixth character on. Any other output, or none,
    // becomes the error together with what the script wrote to its error output.
    if (greeting.startsWith("PORT "))
        FPort = greeting.mid(5).toInt();
    else
        FError = QString::fromUtf8(greeting + FProcess->readAllStandardError());
}

TlsScriptServer::~TlsScriptServer()
{
    // Closes the script's standard input and gives it 10 seconds to exit before it is killed.
    FProcess->closeWriteChannel();
    if (!FProcess->waitForFinished(10000))
        FProcess->kill();
}

QString TlsScriptServer::CaFile() const
{
    return FFolder + QStringLiteral("/cert.pem");
}

}  // namespace qov::test
