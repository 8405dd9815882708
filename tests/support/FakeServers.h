#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Small servers of our own on 127.0.0.1 for the network tests: each listens
// on a free port and serves one connection after another on a thread of its
// own until it is destroyed. Nothing here waits longer than its deadline.

namespace qov::test {

// A connection as the fake servers see it: reads that give up when the
// server stops or the deadline passes.
class FakeConnection {
public:
    FakeConnection(int AFd, const std::atomic<bool>& AStop) : FFd(AFd), FStop(AStop) {}
    std::optional<QByteArray> ReadLine();
    std::optional<QByteArray> ReadBytes(qsizetype ACount);
    // Reads until the peer closes or the stop.
    QByteArray ReadToEnd();
    bool Send(const QByteArray& ABytes);
    int Fd() const { return FFd; }
    // Waits until the server is told to stop (a server that never answers).
    void WaitForStop();
    // Answers slower than any deadline: ABegin a byte at a time, then a dot
    // at a time, never ending the line, until the server is told to stop or
    // the peer has gone.
    void Trickle(const QByteArray& ABegin);
    bool Stopping() const { return FStop; }

private:
    bool Fill();

    int FFd;
    const std::atomic<bool>& FStop;
    QByteArray FBuffer;
};

class FakeServer {
public:
    using Handler = std::function<void(FakeConnection&)>;
    explicit FakeServer(Handler AHandler);
    virtual ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int Port() const { return FPort; }
    int Connections() const { return FConnections; }

protected:
    // Stops the thread; subclasses call it first in their destructor.
    void Stop();
    const std::atomic<bool>& Stopping() const { return FStop; }

private:
    void Serve();

    Handler FHandler;
    int FListenFd = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FConnections{0};
    std::thread FThread;
};

// Records what it was given, in order; waits for a count with a deadline.
template <typename T>
class Recorded {
public:
    void Add(T AItem)
    {
        {
            std::lock_guard lock(FMutex);
            FItems.append(std::move(AItem));
        }
        FChanged.notify_all();
    }
    // True when AN items arrived before the deadline.
    bool WaitFor(int AN, std::chrono::milliseconds ADeadline = std::chrono::seconds(20))
    {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, ADeadline, [&] { return FItems.size() >= AN; });
    }
    QList<T> Items() const
    {
        std::lock_guard lock(FMutex);
        return FItems;
    }

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    QList<T> FItems;
};

struct HttpRequestSeen {
    QByteArray Method;
    QByteArray Path;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    QByteArray Header(const QByteArray& AName) const;
};

// HTTP/1.1, one request per connection.
class RecordingHttpServer : public FakeServer {
public:
    enum class Mode { Answer, NeverAnswer };
    explicit RecordingHttpServer(Mode AMode = Mode::Answer, int AStatus = 200, QByteArray AAnswer = "OK");
    ~RecordingHttpServer() override;
    QString Address() const;
    Recorded<HttpRequestSeen> Requests;
    // The answer to a path, when set; the default answer otherwise.
    void SetAnswer(const QByteArray& APath, const QByteArray& AAnswer);

private:
    std::mutex FMutex;
    QList<QPair<QByteArray, QByteArray>> FAnswers;
};

// How an FTP or SMTP server ends an exchange: as it should, never answering
// QUIT, or trickling its answer to the end of the data (the stored file, the
// end of the message).
enum class FakeEnding { Answer, SilentQuit, TrickledAnswer };

// FTP with passive data connections. Without TLS it refuses AUTH; files
// land in Files under the name they have after every rename.
class FakeFtpServer : public FakeServer {
public:
    explicit FakeFtpServer(FakeEnding AEnding = FakeEnding::Answer);
    ~FakeFtpServer() override;
    Recorded<QByteArray> Commands;
    // The names that files are stored under, as they come in.
    Recorded<QByteArray> Stored;
    QMap<QByteArray, QByteArray> Files() const;

private:
    mutable std::mutex FMutex;
    QMap<QByteArray, QByteArray> FFiles;
};

// SMTP submission without STARTTLS; every message it takes is recorded
// with its envelope.
struct MailSeen {
    QByteArray From;
    QList<QByteArray> Recipients;
    QByteArray Message;
};

class FakeSmtpServer : public FakeServer {
public:
    explicit FakeSmtpServer(FakeEnding AEnding = FakeEnding::Answer);
    ~FakeSmtpServer() override;
    Recorded<QByteArray> Commands;
    Recorded<MailSeen> Mails;
};

// The upload protocol of the maker's server: answers "senddb" with AGreeting
// and records the size, the name length, the name and the bytes.
struct UploadSeen {
    qint32 Size = 0;
    qint32 NameLength = 0;
    QByteArray Name;
    QByteArray Content;
};

class FakeUploadServer : public FakeServer {
public:
    explicit FakeUploadServer(QByteArray AGreeting = "qovdb");
    ~FakeUploadServer() override;
    Recorded<UploadSeen> Uploads;
    Recorded<QByteArray> Refused;
};

// A port on 127.0.0.1 where nobody listens: connections are refused.
int RefusingPort();

// A server of tls_servers.py ("smtp" or "ftps") run by the system's python3
// in AFolder, where it makes its self-signed certificate for 127.0.0.1 and
// keeps what it receives. It serves until this object goes.
class TlsScriptServer {
public:
    // Why the script cannot run here (python3 or its TLS modules missing);
    // empty when it can.
    static QString Unavailable();
    TlsScriptServer(const QString& AKind, const QString& AFolder);
    ~TlsScriptServer();
    TlsScriptServer(const TlsScriptServer&) = delete;
    TlsScriptServer& operator=(const TlsScriptServer&) = delete;
    // 0 when the server did not start; Error() then says why.
    int Port() const { return FPort; }
    QString Error() const { return FError; }
    QString CaFile() const;

private:
    QString FFolder;
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
    QString FError;
};

}  // namespace qov::test
