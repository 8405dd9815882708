#pragma once

#include "domain/util/QovResult.h"
#include "platform/net/CurlTransfer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qov {

// Sends one mail with file attachments through an SMTP submission server,
// over STARTTLS (see RequireTls for the one exception). The maker's account, its server and the blind-copy
// address are settings (Settings\MailHost, MailUser, MailBcc) and the
// account's password a secret (MailPassword): the program holds none of them.

inline constexpr char16_t MailPasswordSecretName[] = u"MailPassword";

class TQovSendemail {
public:
    // The defaults: port 587, the maker's account and server from the
    // settings, body "File(s) attached", the maker's subject, no recipients
    // and the maker's blind-copy address.
    TQovSendemail();

    QString Mailusername;
    QString Mailpassword;
    QString Mailhost;
    int Mailport = 587;
    QString Senderemail;
    QString Body;
    QString Subject;
    // One address per entry, or several lines in one entry.
    QStringList Recipients;
    QStringList Blindcopies;
    QStringList Files;
    // What the caller shows after a successful send, when not empty.
    QString Sendtmessage;
    // The limits of the connection and of the whole exchange.
    NetTimeouts Timeouts{5000, 120000};
    // Off: a mail without a log-in (no user, no password) may travel in plain
    // text to a server that offers no STARTTLS, as to a relay of the club's
    // own network on port 25. A log-in always waits for STARTTLS.
    bool RequireTls = true;

    // The exchange: To from Recipients, every recipient and blind copy as an
    // envelope address, each existing file of Files attached under its bare
    // name (missing ones skipped).
    Result<SmtpRequest> MailRequest() const;

    // Sends the mail on the exchange worker. ADone runs on the GUI thread with
    // the outcome.
    void SendFilesAsEmail(const QString& AName, std::function<void(const Result<void>&)> ADone) const;
};

}  // namespace qov
