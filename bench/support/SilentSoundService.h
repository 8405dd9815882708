// A sound service that takes connections and never answers, as a stuck
// sound server does: a unix socket that listens and never reads, given to
// the sound library as its PulseAudio server for as long as it lives.

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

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
        FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
        if (FSocket >= 0)
            ::close(FSocket);
    }
    SilentSoundService(const SilentSoundService&) = delete;
    SilentSoundService& operator=(const SilentSoundService&) = delete;

    bool Listening() const { return FListening; }

private:
    int FSocket = -1;
    bool FListening = false;
};

}  // namespace qov::bench
