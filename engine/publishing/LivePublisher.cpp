/*
 * Sends live scores and texts to the web service and writes snapshots to the export database. An
 * upload reads its settings on the calling thread, captures them by value and posts a job to the
 * worker, which builds the body, posts the form and logs a failure. Whatever touches settings or
 * the desktop afterwards goes back through RunOnGuiThread. The export does not use the worker; it
 * runs later on the publisher's own thread.
 */
#include "engine/publishing/LivePublisher.h"

#include "domain/util/QovDigest.h"
#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/ExportDatabase.h"
#include "engine/publishing/LiveForm.h"
#include "engine/publishing/ResponseLog.h"
#include "engine/publishing/WebService.h"
#include "platform/SecretStore.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include <QMetaObject>

namespace qov {

namespace {

// Returned by reference so that LivePublishing and SetLivePublishing work on the same holder.
std::unique_ptr<TLiveSnapshotSink>& publishing()
{
    static std::unique_ptr<TLiveSnapshotSink> publisher;
    return publisher;
}

HttpResponse formPost(const QString& AUrl, const QByteArray& ABody, const QString& APassword,
                      const NetTimeouts& ATimeouts)
{
    HttpOptions options;
    options.ConnectTimeout = std::chrono::milliseconds(ATimeouts.ConnectMs);
    options.TransferTimeout = std::chrono::milliseconds(ATimeouts.TransferMs);
    options.Accept = QByteArray(WebAccept.data(), WebAccept.size());
    options.UserAgent = QByteArray(WebUserAgent.data(), WebUserAgent.size());
    options.User = LiveUploadUser;
    options.Password = APassword;
    // The answer is only logged.
    options.MaxBytes = HttpSmallTextLimit;
    return HttpPost(AUrl, ABody, "application/x-www-form-urlencoded", options);
}

// A refused password says why; any other failure is taken for a missing
// connection.
void logFailure(const QString& AFolder, const HttpResponse& AReply)
{
    const QString note = AReply.Failure == HttpFailure::Insecure ? AReply.Error : QString(PostFailedNote);
    WriteResponseNote(AFolder, note, QDateTime::currentDateTime());
    AppendResponseLog(AFolder, QDateTime::currentDateTime());
}

}  // namespace

TLiveSnapshotSink& LivePublishing()
{
    // The default publisher is built only when none has been set, so a replacement installed
    // before the first call keeps it from being made.
    if (!publishing())
        publishing() = std::make_unique<LivePublisher>(LiveWorker());
    return *publishing();
}

void SetLivePublishing(std::unique_ptr<TLiveSnapshotSink> APublisher)
{
    // The previous publisher is destroyed here, and references obtained from LivePublishing end
    // with it. After a null pointer the next LivePublishing call builds the default again.
    publishing() = std::move(APublisher);
}

QString LiveUploadRefusal()
{
    const QString host = GetWebServiceHost();
    // An empty text means no objection: either no password is stored, or the address does not send
    // it in clear.
    if (ReadSecret(QString::fromUtf16(LiveUploadSecretName)).isEmpty() || !SendsPasswordInClear(host))
        return {};
    return QStringLiteral("Live scoring sends its password only over https, and the web service's address %1 "
                          "is plain http: give it an https address (the setting LiveScoreHost).")
        .arg(host);
}

QString LiveTextsDigest(const QString& ATitle, const QString& AText)
{
    return TQovEncrypt::CreateHash(ATitle + AText);
}

// What a job needs of the settings, read on the GUI thread.
struct LivePublisher::Target {
    QString Address;
    QString Password;
    QString Folder;
};

LivePublisher::LivePublisher(NetWorker& AWorker, LivePublisherOptions AOptions)
    : FWorker(AWorker), FOptions(std::move(AOptions))
{
    // Filled in here so that StartLiveTextUpload can call it without a test.
    if (!FOptions.OpenLink)
        FOptions.OpenLink = [](const QString& ALink) { ShellExecute(ALink, TQovShellOperation::soOpen); };
}

LivePublisher::~LivePublisher() = default;

LivePublisher::Target LivePublisher::CurrentTarget() const
{
    return {GetWebServiceHost(), ReadSecret(QString::fromUtf16(LiveUploadSecretName)), ProgramFolder()};
}

void LivePublisher::StartLiveUpload(TQovLivescore ASnapshot)
{
    // Matches the condition under which LiveSnapshotBody includes the texts; an empty digest later
    // tells the job that none were sent.
    const bool textsSent = ASnapshot.Title != LiveTextUnchanged && ASnapshot.MsgText != LiveTextUnchanged;
    const QString digest = textsSent ? LiveTextsDigest(ASnapshot.Title, ASnapshot.MsgText) : QString();
    // A snapshot still waiting is out of date: this one takes its place. A
    // game shot's snapshot is the only one that shows the leg just won, so
    // the snapshots after it wait behind it under a key of their own.
    int& leg = FLegOfMatch[ASnapshot.MatchId];
    // The key is made before the leg is counted up, so a game shot still replaces the waiting
    // snapshots of its own leg. For match 7, snapshots up to and including the first game shot use
    // "snapshot:7:0", the later ones "snapshot:7:1", which therefore cannot displace it.
    const QString key = QStringLiteral("snapshot:%1:%2").arg(ASnapshot.MatchId).arg(leg);
    if (ASnapshot.GameShot)
        ++leg;
    FWorker.PostLatest(key, [target = CurrentTarget(), timeouts = FOptions.Timeouts, digest,
                             snapshot = std::move(ASnapshot)] {
        // "updated" is the time the job runs, not the time the snapshot was queued.
        const QByteArray body = LiveSnapshotBody(snapshot, QDateTime::currentDateTime());
        const HttpResponse reply = formPost(target.Address + LiveSnapshotPath(snapshot), body, target.Password, timeouts);
        if (!reply.Accepted()) {
            logFailure(target.Folder, reply);
            return;
        }
        // The digest is stored only once the server has accepted the texts; after a failure the
        // stored value stays as it was. The write goes to the GUI thread because the settings
        // belong to it.
        if (!digest.isEmpty())
            RunOnGuiThread([digest] {
                RegWriteString(QStringLiteral("Settings"), QString::fromUtf16(MsgHashKey), digest);
            });
    });
}

void LivePublisher::StartLiveExport(TQovLivescore ASnapshot)
{
    // Queued, so the caller returns before the database is opened, and Qt discards the call if the
    // publisher is destroyed first. The result is dropped: a missing export database neither stops
    // scoring nor shows a message.
    QMetaObject::invokeMethod(
        this, [snapshot = std::move(ASnapshot)] { (void)WriteExportSnapshot(GetExportDbPath(), snapshot); },
        Qt::QueuedConnection);
}

void LivePublisher::StartLiveTextUpload(const QString& AUser, const QString& ASerial, bool AShowBrowser)
{
    // Texts and link are read before the job is posted, for the settings belong to the GUI thread.
    TQovLivescorecfg texts;
    texts.Filltext();
    const QString link = GetLiveScoreLink();
    // Post and not PostLatest: a text upload carries no key, so it takes no snapshot's place.
    FWorker.Post([target = CurrentTarget(), timeouts = FOptions.Timeouts, texts, AUser, ASerial, AShowBrowser,
                  link, open = FOptions.OpenLink] {
        const QByteArray body =
            LiveTextBody(AUser, ASerial, texts.Header, texts.MsgText, QDateTime::currentDateTime());
        const HttpResponse reply =
            formPost(target.Address + QStringLiteral("/liveup/uploadtext.php"), body, target.Password, timeouts);
        if (!reply.Accepted()) {
            // An accepted answer of at most one byte leaves the log untouched.
            logFailure(target.Folder, reply);
        } else if (reply.Body.size() > 1) {
            WriteResponseAnswer(target.Folder, reply.Body);
            AppendResponseLog(target.Folder, QDateTime::currentDateTime());
        }
        // The page opens after the attempt whatever its outcome, so that an accepted text is
        // already on the server by then.
        if (AShowBrowser)
            RunOnGuiThread([open, link] { open(link); });
    });
}

}  // namespace qov
