/*
 * Hashes a text by MD5 after reducing each UTF-16 unit to one ASCII byte.
 */
#include "domain/util/QovDigest.h"

#include <QCryptographicHash>

namespace qov {

QString TQovEncrypt::CreateHash(const QString& AText)
{
    QByteArray ascii;
    ascii.reserve(AText.size());
    // A surrogate pair gives two question marks.
    for (const QChar c : AText)
        ascii.append(c.unicode() > 127 ? '?' : static_cast<char>(c.unicode()));
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex().toUpper());
}

}  // namespace qov
