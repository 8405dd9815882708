/*
 * Builds a mail from settings and caller-set fields and sends it in the background. The
 * constructor loads the account and default texts, the caller adds recipients and files, and
 * SendFilesAsEmail has MailRequest turn everything into one self-contained request for the
 * exchange worker. Log-in data and blind copies go into the request, not into the mail's content.
 */
#include "engine/publishing/QovSendemail.h"

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/WebService.h"
#include "platform/SecretStore.h"
#include "platform/net/MailMessage.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace qov {

namespace {

// The addresses of a list whose entries may hold several lines.
QStringList addresses(const QStringList& AList)
{
    QStringList found;
    for (const QString& entry : AList)
        for (const QString& line : entry.split(QLatin1Char('\n')))
            if (const QString address = line.trimmed(); !address.isEmpty())
                found << address;
    return found;
}

}  // namespace

TQovSendemail::TQovSendemail()
{
    auto registry = NewRegistry(QStringLiteral("Settings"));
    Mailhost = registry->Read(QStringLiteral("MailHost"), QString());
    Mailusername = registry->Read(QStringLiteral("MailUser"), QString());
    Mailpassword = ReadSecret(QString::fromUtf16(MailPasswordSecretName));
    // The log-in name doubles as the sender's address unless the caller sets another.
    Senderemail = Mailusername;
    Body = QStringLiteral("File(s) attached");
    // Only the host name of the web service's address goes into the subject, without scheme, port
    // or path.
    Subject = QStringLiteral("Files from ") + QUrl(GetWebServiceHost()).host();
    if (const QString bcc = registry->Read(QStringLiteral("MailBcc"), QString()); !bcc.isEmpty())
        Blindcopies << bcc;
}

Result<SmtpRequest> TQovSendemail::MailRequest() const
{
    if (Mailhost.isEmpty())
        return Failure{QStringLiteral("No mail server is set")};
    MailContent content;
    content.From = Senderemail;
    content.To = addresses(Recipients);
    content.Subject = Subject;
    content.Body = Body;
    content.Date = QDateTime::currentDateTime();
    for (const QString& name : Files) {
        QFile file(name);
        // A file that cannot be opened is left out and the mail goes without it. The others are
        // read whole into memory here, on the calling thread.
        if (file.open(QIODevice::ReadOnly))
            content.Attachments.append({QFileInfo(name).fileName(), file.readAll()});
    }
    SmtpRequest request;
    request.Host = Mailhost;
    request.Port = Mailport;
    request.User = Mailusername;
    request.Password = Mailpassword;
    request.From = Senderemail;
    // Blind copies are added only to the envelope; the message is built from content, whose To
    // does not hold them, so the other recipients do not see them.
    request.Recipients = content.To + addresses(Blindcopies);
    request.Message = BuildMailMessage(content);
    // A user name or a password alone is enough to demand TLS, even when the caller has switched
    // RequireTls off.
    request.RequireTls = RequireTls || !Mailusername.isEmpty() || !Mailpassword.isEmpty();
    request.Timeouts = Timeouts;
    return request;
}

void TQovSendemail::SendFilesAsEmail(const QString& /*AName*/, std::function<void(const Result<void>&)> ADone) const
{
    Result<SmtpRequest> request = MailRequest();
    if (!request) {
        // Here ADone runs before this call returns, as no job is started.
        ADone(Failure{request.error()});
        return;
    }
    // The job owns a copy of the request, so this object may change or be destroyed while the mail
    // is under way.
    RunExchangeJob(
        [request = request.value()]() -> Result<void> {
            const NetReply reply = SmtpSend(request);
            if (!reply.Ok)
                return Failure{reply.Error};
            return {};
        },
        std::move(ADone));
}

}  // namespace qov
