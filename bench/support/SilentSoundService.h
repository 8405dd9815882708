// A sound service that takes connections and never answers, as a stuck
// sound server does: a unix socket that listens and never reads, given to
// the sound library (of this process and of the processes it starts) as its
// PulseAudio server for as long as it lives.

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace qov::bench {

class SilentSoundService {
public:
    explicit SilentSoundService(const QByteArray& APath)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (APath.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::memcpy(address.sun_path, APath.constData(), size_t(APath.size()));
        FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // The kernel completes the connections it keeps waiting; none is
        // ever read or answered.
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(FSocket, 64) != 0)
            return;
        qputenv("PULSE_SERVER", "unix:" + APath);
        FListening = true;
    }
    ~SilentSoundService()
    {
        if (FListening)
            qunsetenv("PULSE_SERVER");
        for (const int connection : FConnections)
            ::close(connection);
        if (FSocket >= 0)
            ::close(FSocket);
    }
    SilentSoundService(const SilentSoundService&) = delete;
    SilentSoundService& operator=(const SilentSoundService&) = delete;

    bool Listening() const { return FListening; }

    // The connections made so far; those waiting are taken and kept open,
    // never read. Does not wait.
    int Connections()
    {
        for (int connection; FSocket >= 0 && (connection = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            FConnections.push_back(connection);
        return int(FConnections.size());
    }

private:
    int FSocket = -1;
    bool FListening = false;
    std::vector<int> FConnections;
};

}  // namespace qov::bench
