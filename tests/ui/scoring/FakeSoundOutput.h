#pragma once

#include "ui/scoring/SoundWait.h"
#include "ui/scoring/WaveFile.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <mutex>

// A sound device for the tests: it says a sound has started or ended as its
// behaviour says, from the event loop of the thread that plays (or at once),
// and logs what it is asked and on which threads.
class FakeSoundOutput final : public qov::TSoundOutput {
public:
    enum class TBehaviour { NeverStarts, NeverStops, PlaysThrough, EndsAtOnce, FailsToLoad };

    // Written on the thread that plays, read on the test's: each side
    // holds the lock.
    class TLog {
    public:
        // "start <file name>" and "stop", in order.
        QStringList Calls() const
        {
            const std::lock_guard lock(FLock);
            return FCalls;
        }
        // The thread of each call.
        QList<QThread*> Threads() const
        {
            const std::lock_guard lock(FLock);
            return FThreads;
        }
        void Add(const QString& ACall)
        {
            const std::lock_guard lock(FLock);
            FCalls << ACall;
            FThreads << QThread::currentThread();
        }
        void Clear()
        {
            const std::lock_guard lock(FLock);
            FCalls.clear();
            FThreads.clear();
        }

    private:
        mutable std::mutex FLock;
        QStringList FCalls;
        QList<QThread*> FThreads;
    };

    FakeSoundOutput(TBehaviour ABehaviour, TLog& ALog) : FBehaviour(ABehaviour), FLog(ALog) {}
    ~FakeSoundOutput() override
    {
        if (GoneOn)
            *GoneOn = QThread::currentThread();
    }

    // Where given, takes the thread on which the device was freed.
    std::atomic<QThread*>* GoneOn = nullptr;

    void Start(const qov::TWaveSamples& ASamples, std::function<void()> AStarted, std::function<void()> AEnded,
               std::function<void()> = {}) override
    {
        FLog.Add(QStringLiteral("start ") + ASamples.File.section(u'/', -1));
        FContext = std::make_unique<QObject>();
        FStarted = std::move(AStarted);
        FEnded = std::move(AEnded);
        switch (FBehaviour) {
        case TBehaviour::NeverStarts:
            break;
        case TBehaviour::NeverStops:
            Later([this] { Call(FStarted); });
            break;
        case TBehaviour::PlaysThrough:
            Later([this] {
                Call(FStarted);
                Later([this] { Call(FEnded); });
            });
            break;
        case TBehaviour::EndsAtOnce:
            Call(FStarted);
            Call(FEnded);
            break;
        case TBehaviour::FailsToLoad:
            Later([this] { Call(FEnded); });
            break;
        }
    }

    void Stop() override
    {
        FLog.Add(QStringLiteral("stop"));
        FStarted = nullptr;
        FEnded = nullptr;
        FContext.reset();
    }

private:
    void Later(std::function<void()> ACall) { QTimer::singleShot(0, FContext.get(), std::move(ACall)); }
    static void Call(const std::function<void()>& ACall)
    {
        if (ACall)
            ACall();
    }

    TBehaviour FBehaviour;
    TLog& FLog;
    std::function<void()> FStarted;
    std::function<void()> FEnded;
    // Made by each sound in the thread that plays it: its calls come from
    // that thread's event loop, and none after Stop.
    std::unique_ptr<QObject> FContext;
};

// The bytes of a wave file of samples AData of kind ATag (1 PCM, 3 floating
// point), in the extensible form when asked, with an extra chunk before its
// format.
inline QByteArray WaveBytes(quint16 ATag, quint16 AChannels, quint32 ARate, quint16 ABits, const QByteArray& AData,
                            bool AExtensible = false)
{
    const auto le32 = [](quint32 AValue) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(AValue, bytes.data());
        return bytes;
    };
    const auto le16 = [](quint16 AValue) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(AValue, bytes.data());
        return bytes;
    };
    const quint16 align = quint16(AChannels * ABits / 8);
    QByteArray fields = le16(AExtensible ? 0xFFFE : ATag) + le16(AChannels) + le32(ARate) + le32(ARate * align)
                        + le16(align) + le16(ABits);
    // The extension: its size, the valid bits, the channel mask and the
    // sub-format, whose first two bytes are the kind of samples.
    if (AExtensible)
        fields += le16(22) + le16(ABits) + le32(0) + le16(ATag) + QByteArray(14, '\x11');
    const QByteArray list = QByteArray("LIST") + le32(3) + "abc" + '\0';
    const QByteArray format = QByteArray("fmt ") + le32(quint32(fields.size())) + fields;
    const QByteArray data = QByteArray("data") + le32(quint32(AData.size())) + AData;
    const QByteArray body = QByteArray("WAVE") + list + format + data;
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

inline bool WriteFile(const QString& APath, const QByteArray& ABytes)
{
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size();
}

// Writes a wave file of AMilliseconds of silence (8-bit mono at 8000 Hz)
// with an extra chunk before its format.
inline bool WriteSilentWave(const QString& APath, int AMilliseconds)
{
    return WriteFile(APath, WaveBytes(1, 1, 8000, 8, QByteArray(AMilliseconds * 8, char(0x80))));
}
