#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qov {

struct MailAttachment {
    // Shown to the recipient; only the bare file name is used.
    QString Name;
    QByteArray Content;
};

struct MailContent {
    QString From;
    // Addresses of the To header; blind copies never appear in the message.
    QStringList To;
    QString Subject;
    QString Body;
    QList<MailAttachment> Attachments;
    QDateTime Date;
};

// The message as it is handed to the SMTP server: headers, a plain text part
// in UTF-8 and each attachment in base64, lines ending in CR LF.
QByteArray BuildMailMessage(const MailContent& AContent);

}  // namespace qov
