/*
 * Adds an author to an existing PDF by appending to it, leaving the bytes already there as they
 * are. The last trailer gives the object count, the catalogue and the information dictionary. That
 * dictionary is copied with the author put in under a new object number, followed by a
 * cross-reference section and a trailer that point to the copy. The checks all come before the
 * first write, so a refused file is unchanged.
 */
#include "platform/PdfDocumentInfo.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

namespace qov {

namespace {

bool Refuse(QString* AError, const QString& AText)
{
    if (AError)
        *AError = AText;
    return false;
}

// A PDF text string in UTF-16 with its byte-order mark, written in hex.
QByteArray PdfTextString(const QString& AText)
{
    // Hex needs no escaping of brackets or backslashes in the name: "A" becomes <FEFF0041>.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : AText) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

}  // namespace

bool AddPdfDocumentAuthor(const QString& AFileName, const QString& AAuthor, QString* AError)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadWrite))
        return Refuse(AError, QStringLiteral("Cannot open %1: %2").arg(AFileName, file.errorString()));
    const QByteArray pdf = file.readAll();
    const QString notPdf = QStringLiteral("%1 is not a PDF file that can be completed.").arg(AFileName);
    // The last trailer and startxref belong to the newest revision of the file.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (!pdf.startsWith("%PDF-") || trailerAt < 0 || startAt < trailerAt)
        return Refuse(AError, notPdf);
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch info = QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(trailer);
    const QRegularExpressionMatch previous =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(pdf.mid(startAt)));
    if (!size.hasMatch() || !root.hasMatch() || !info.hasMatch() || !previous.hasMatch())
        return Refuse(AError, notPdf);

    // The leading line break keeps object 5 from being found inside "15 0 obj".
    const QByteArray infoHead = "\n" + info.captured(1).toLatin1() + " 0 obj";
    const qsizetype infoAt = pdf.indexOf(infoHead);
    const qsizetype dictAt = infoAt < 0 ? -1 : pdf.indexOf("<<", infoAt);
    const qsizetype endAt = dictAt < 0 ? -1 : pdf.indexOf("endobj", dictAt);
    if (endAt < 0)
        return Refuse(AError, notPdf);
    QByteArray dictionary = pdf.mid(dictAt, endAt - dictAt).trimmed();
    // Position 2 is just behind the opening "<<", so the copied entries follow the author.
    dictionary.insert(2, "\n/Author " + PdfTextString(AAuthor));

    // Size is one more than the highest object number, hence the first free one: with /Size 12 the
    // copy becomes object 12 and the new Size is 13.
    const int object = size.captured(1).toInt();
    QByteArray update;
    // The update starts with a line break, so the object begins one byte after the old end.
    const qsizetype objectAt = pdf.size() + 1;
    update += '\n';
    update += QByteArray::number(object) + " 0 obj\n" + dictionary + "\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(object) + " 1\n";
    // A cross-reference entry has a fixed width, so the offset is padded to ten digits: 1234
    // becomes 0000001234.
    update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // Prev leads to the earlier table, where readers find the objects not listed here.
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1() +
              "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous.captured(1).toLatin1() +
              "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (!file.seek(pdf.size()) || file.write(update) != update.size() || !file.flush())
        return Refuse(AError, QStringLiteral("Cannot write %1: %2").arg(AFileName, file.errorString()));
    return true;
}

}  // namespace qov
