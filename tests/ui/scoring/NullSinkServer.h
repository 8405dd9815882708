#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <csignal>
#include <cstring>

#include <sys/prctl.h>

namespace qov::test {

using namespace Qt::StringLiterals;

// A PulseAudio server of the test's own whose only output is a null sink
// named "tolvane" that plays 16-bit mono at 8000 Hz, and a recording of what
// that sink plays (its monitor) in the same format, so that a sound of that
// format is recorded sample for sample. Nothing runs where PulseAudio is not
// installed.
class NullSinkServer {
public:
    explicit NullSinkServer(const QString& AFolder) : FSocket(AFolder + u"/native"_s)
    {
        const QString server = QStandardPaths::findExecutable(u"pulseaudio"_s);
        const QString recorder = QStandardPaths::findExecutable(u"parec"_s);
        if (server.isEmpty() || recorder.isEmpty())
            return;
        QDir().mkpath(AFolder + u"/home"_s);
        QDir().mkpath(AFolder + u"/run"_s);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, AFolder + u"/home"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, AFolder + u"/run"_s);
        environment.remove(u"PULSE_SERVER"_s);
        // The server and the recorder end with the test program, when it
        // crashes too: else they would keep its error output open, and the
        // test run would wait for them.
        for (QProcess* process : {&FServer, &FRecorder})
            process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        FServer.setProcessEnvironment(environment);
        FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FServer.start(server, {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                               u"--log-target=stderr"_s, u"--log-level=error"_s, u"-L"_s,
                               u"module-null-sink sink_name=tolvane format=s16le rate=8000 channels=1"_s, u"-L"_s,
                               u"module-native-protocol-unix auth-anonymous=1 socket="_s + FSocket});
        FRecorder.setProcessEnvironment(environment);
        FRecorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~NullSinkServer()
    {
        for (QProcess* process : {&FRecorder, &FServer}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    bool Installed() const { return FServer.state() != QProcess::NotRunning; }
    QString Socket() const { return FSocket; }

    // Starts recording once the server takes connections; true once the
    // recording runs.
    bool StartRecording()
    {
        if (!QTest::qWaitFor([this] { return QFileInfo::exists(FSocket) || FServer.state() == QProcess::NotRunning; },
                             30000)
            || FServer.state() == QProcess::NotRunning)
            return false;
        FRecorder.start(QStandardPaths::findExecutable(u"parec"_s),
                        {u"--server=unix:"_s + FSocket, u"--device=tolvane.monitor"_s, u"--format=s16le"_s,
                         u"--rate=8000"_s, u"--channels=1"_s, u"--latency-msec=5"_s, u"--raw"_s});
        // The monitor's silence comes once the recorder is attached.
        return FRecorder.waitForStarted(30000)
               && QTest::qWaitFor([this] { return FRecorder.bytesAvailable() > 0; }, 30000);
    }

    // The samples recorded so far.
    QList<qint16> Recorded()
    {
        FRecorded += FRecorder.readAllStandardOutput();
        QList<qint16> samples(FRecorded.size() / 2);
        std::memcpy(samples.data(), FRecorded.constData(), size_t(samples.size()) * 2);
        return samples;
    }

private:
    QString FSocket;
    QProcess FServer;
    QProcess FRecorder;
    QByteArray FRecorded;
};

}  // namespace qov::test
