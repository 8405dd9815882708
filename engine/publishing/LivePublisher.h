#pragma once

#include "engine/publishing/QovLivescore.h"
#include "platform/net/CurlTransfer.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qov {

class NetWorker;

// What a score window hands its live snapshots to. Every call returns at once:
// the upload runs on a worker thread, the export write after the window's
// own work, and neither reports anything to the operator.
class TLiveSnapshotSink {
public:
    virtual ~TLiveSnapshotSink() = default;
    // Sends the snapshot to the live-score web service; it replaces a snapshot
    // of the same match that still waits to be sent, but never the snapshot of
    // a game shot, which is sent before any later one. The publisher, not the
    // builder, stores the digest of a sent title and message (Settings\MsgHash)
    // once the web service has taken them, so that texts that did not arrive
    // are sent again with the next snapshot.
    virtual void StartLiveUpload(TQovLivescore ASnapshot) = 0;
    // Writes the snapshot over the row of the export table.
    virtual void StartLiveExport(TQovLivescore ASnapshot) = 0;
    // Sends the stored title and message of the live page; with AShowBrowser
    // the live page opens in the browser afterwards, sent or not.
    virtual void StartLiveTextUpload(const QString& AUser, const QString& ASerial, bool AShowBrowser) = 0;
};

// The program's publisher (made on first use on the GUI thread).
TLiveSnapshotSink& LivePublishing();
// Replaces it (tests); nullptr returns to the program's own on next use.
void SetLivePublishing(std::unique_ptr<TLiveSnapshotSink> APublisher);

// Why uploads to the live page cannot go: the stored live-upload password
// would cross the network in clear to the web service's plain http address.
// Empty when they can.
QString LiveUploadRefusal();

// The digest of the title and message last taken by the web service.
inline constexpr char16_t MsgHashKey[] = u"MsgHash";
QString LiveTextsDigest(const QString& ATitle, const QString& AText);

struct LivePublisherOptions {
    NetTimeouts Timeouts{5000, 30000};
    // Opens the public live page; the desktop's browser unless replaced.
    std::function<void(const QString&)> OpenLink;
};

class LivePublisher : public QObject, public TLiveSnapshotSink {
public:
    // The uploads run on AWorker (the program's: LiveWorker), which must
    // outlive the publisher.
    LivePublisher(NetWorker& AWorker, LivePublisherOptions AOptions = {});
    ~LivePublisher() override;

    void StartLiveUpload(TQovLivescore ASnapshot) override;
    void StartLiveExport(TQovLivescore ASnapshot) override;
    void StartLiveTextUpload(const QString& AUser, const QString& ASerial, bool AShowBrowser) override;

private:
    struct Target;
    Target CurrentTarget() const;

    NetWorker& FWorker;
    LivePublisherOptions FOptions;
    // Per live match id: how many game shots were sent (the snapshot key).
    QHash<QString, int> FLegOfMatch;
};

}  // namespace qov
