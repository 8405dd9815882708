/*
 * Tests the stored access token against the Graph host and posts pictures as multipart forms.
 * Settings and the picture are read by the caller's thread and captured by the job, the network
 * calls run on the exchange worker, and the flag, the file removal and the callback follow on the
 * GUI thread. A set logged-on flag spares the token test before a post.
 */
#include "engine/publishing/FacebookPosting.h"

#include "domain/util/QovVersion.h"
#include "engine/publishing/ExchangeWorker.h"
#include "platform/SecretStore.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetWorker.h"
#include "storage/db/QovRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <atomic>

namespace qov {

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Kept in memory only, so the token is tested anew in each run of the program.
std::atomic<bool> loggedOn{false};

HttpOptions graphClient()
{
    HttpOptions options;
    options.ConnectTimeout = 5s;
    options.TransferTimeout = 60s;
    // Graph answers are a few lines of JSON.
    options.MaxBytes = HttpSmallTextLimit;
    return options;
}

// What a job needs of the settings, read on the GUI thread.
struct GraphTarget {
    // The default initialisers do the reading: constructing a GraphTarget in a job's capture list
    // reads host and token on the calling thread, before the worker sees the job.
    QString Host = FacebookGraphHost();
    QString Token = ReadSecret(QString::fromUtf16(FacebookTokenSecretName));
};

bool tokenValid(const GraphTarget& ATarget)
{
    // Without a stored token the answer is known, and no request goes out.
    if (ATarget.Token.isEmpty())
        return false;
    // Percent-encoding keeps a "&" or "+" in the token from changing the query.
    const QString url = ATarget.Host + u"/v2.1/me?access_token="_s
                        + QString::fromLatin1(QUrl::toPercentEncoding(ATarget.Token));
    return HttpGet(url, graphClient()).Ok();
}

// AFileHead continues the Content-Disposition line right after the quoted name, so it has to start
// with "; " and may add header lines of its own; the blank line that ends the headers follows it.
QByteArray formPart(const QByteArray& ABoundary, const QByteArray& AName, const QByteArray& AValue,
                    const QByteArray& AFileHead = {})
{
    return "--" + ABoundary + "\r\nContent-Disposition: form-data; name=\"" + AName + '"' + AFileHead + "\r\n\r\n"
           + AValue + "\r\n";
}

Result<void> postPicture(const GraphTarget& ATarget, const QString& AMessage, const QByteArray& APicture,
                         const QString& AName)
{
    // The boundary must not occur in the picture's bytes. "tolvane-" and 32 random hexadecimal
    // digits make 40 characters, within the 70 that MIME allows.
    const QByteArray boundary = "tolvane-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body = formPart(boundary, "access_token", ATarget.Token.toUtf8())
                      + formPart(boundary, "message", AMessage.toUtf8())
                      + formPart(boundary, "source", APicture,
                                 "; filename=\"" + AName.toUtf8() + "\"\r\nContent-Type: image/jpeg")
                      + "--" + boundary + "--\r\n";
    const HttpResponse response = HttpPost(ATarget.Host + u"/v2.1/me/photos"_s, body,
                                           "multipart/form-data; boundary=" + boundary, graphClient());
    if (response.Accepted())
        return {};
    return Failure{response.Complete() ? u"Facebook answered with status %1"_s.arg(response.Status)
                                       : response.Error};
}

}  // namespace

QString FacebookGraphHost()
{
    QString host = NewRegistry(u"Settings"_s)->Read(QString::fromUtf16(FacebookGraphHostKey), QString());
    if (host.isEmpty())
        host = u"https://graph.facebook.com"_s;
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QString FacebookPostTrailer()
{
    return u"\r\nPosted to Facebook using Tolvane.\r\n"_s + GetWebSiteAddress();
}

bool FacebookLoggedOn()
{
    return loggedOn.load();
}

void SetFacebookLoggedOn(bool AValue)
{
    loggedOn.store(AValue);
}

void LogonToFacebook(std::function<void(bool)> ADone)
{
    ExchangeWorker().Post([target = GraphTarget(), done = std::move(ADone)] {
        const bool valid = tokenValid(target);
        RunOnGuiThread([valid, done] {
            if (valid)
                SetFacebookLoggedOn(true);
            // The callback gets the flag and not the test's result: a failed test leaves an
            // earlier log-on standing.
            if (done)
                done(FacebookLoggedOn());
        });
    });
}

void PostImageToFacebook(const QString& AComment, const QString& AFilename,
                         std::function<void(const Result<void>&)> ADone)
{
    QFile file(AFilename);
    // ADone is not called on this path.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray picture = file.readAll();
    file.close();
    // Taken once, since it decides both whether the token is tested and whether the file is
    // deleted; the flag may change while the job waits.
    const bool wasLoggedOn = FacebookLoggedOn();
    ExchangeWorker().Post([target = GraphTarget(), wasLoggedOn, picture, AFilename, done = std::move(ADone),
                           message = QString(AComment + FacebookPostTrailer())] {
        const bool valid = wasLoggedOn || tokenValid(target);
        const Result<void> posted =
            valid ? postPicture(target, message, picture, QFileInfo(AFilename).fileName()) : Result<void>(Failure{});
        RunOnGuiThread([wasLoggedOn, valid, posted, AFilename, done] {
            if (valid)
                SetFacebookLoggedOn(true);
            if (!wasLoggedOn)
                QFile::remove(AFilename);
            if (done)
                done(posted);
        });
    });
}

}  // namespace qov
