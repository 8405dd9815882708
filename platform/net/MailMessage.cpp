/*
 * Builds a mail as one byte string: the headers, a text part, each attachment in order, then the
 * closing boundary. Subject and attachment names pass through headerText, while body and
 * attachments pass through base64Lines. The helpers keep no state, so the order of the appends
 * alone decides the layout.
 */
#include "platform/net/MailMessage.h"

#include <QFileInfo>
#include <QUuid>

namespace qov {

namespace {

bool isAscii(const QString& AText)
{
    // Control characters count as not ASCII too, so a subject with a line break is encoded and
    // cannot start a new header.
    for (const QChar c : AText)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// A header text, in RFC 2047 form when it holds more than printable ASCII.
QByteArray headerText(const QString& AText)
{
    if (isAscii(AText))
        return AText.toLatin1();
    return "=?UTF-8?B?" + AText.toUtf8().toBase64() + "?=";
}

QByteArray base64Lines(const QByteArray& AContent)
{
    const QByteArray encoded = AContent.toBase64();
    QByteArray lines;
    // 76 characters is the longest base64 line MIME allows and holds 57 bytes; empty content gives
    // no line.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

QByteArray crlfText(const QString& AText)
{
    QByteArray text = AText.toUtf8();
    // Pairs shrink to LF first, otherwise the CR step would turn one CR LF into two breaks.
    // "a\r\nb\rc" becomes "a\r\nb\r\nc".
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\r\n");
    return text;
}

// A file name for a header: no folders, no quotes or line breaks.
QString attachmentName(const QString& AName)
{
    // Backslashes become slashes so that "C:\docs\a.pdf" also yields "a.pdf" where only the slash
    // separates folders.
    QString name = QFileInfo(QString(AName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    name.remove(QLatin1Char('"'));
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return name;
}

}  // namespace

QByteArray BuildMailMessage(const MailContent& AContent)
{
    // Base64 has no underscore, so no encoded line can look like this boundary.
    const QByteArray boundary = "=_tolvane_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray message;
    message += "From: <" + AContent.From.toUtf8() + ">\r\n";
    if (!AContent.To.isEmpty()) {
        QStringList addresses;
        for (const QString& address : AContent.To)
            addresses << QLatin1Char('<') + address + QLatin1Char('>');
        message += "To: " + addresses.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    }
    message += "Subject: " + headerText(AContent.Subject) + "\r\n";
    message += "Date: " + AContent.Date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n";
    message += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    message += base64Lines(crlfText(AContent.Body));
    for (const MailAttachment& attachment : AContent.Attachments) {
        const QByteArray name = headerText(attachmentName(attachment.Name));
        message += "--" + boundary + "\r\n";
        message += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        message += "Content-Transfer-Encoding: base64\r\n";
        message += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        message += base64Lines(attachment.Content);
    }
    message += "--" + boundary + "--\r\n";
    return message;
}

}  // namespace qov
