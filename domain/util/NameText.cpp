#include "domain/util/NameText.h"

#include <algorithm>

namespace qov {

namespace {

bool IsNonCharacter(char32_t ACode)
{
    return (ACode >= 0xFDD0 && ACode <= 0xFDEF) || (ACode & 0xFFFE) == 0xFFFE;
}

bool StandsForApostrophe(QChar AChar)
{
    return AChar == u'\u2019' || AChar == u'\u2018' || AChar == u'\u00B4' || AChar == u'`' || AChar == u'\u02BC';
}

// The characters that show nothing of their own (format characters: zero
// widths, direction marks and overrides, the soft hyphen, the byte order
// mark, tags): two names that differ by them look the same, and a direction
// override shows a name in another order than it is stored.
bool IsInvisible(char32_t ACode)
{
    return QChar::category(ACode) == QChar::Other_Format || ACode == 0x00AD;
}

}  // namespace

QString CleanedName(const QString& AText)
{
    // Most names are printable ASCII without a backquote: only their blanks
    // at either end go.
    const bool plain = !AText.isEmpty() && std::all_of(AText.cbegin(), AText.cend(), [](QChar AChar) {
        return AChar.unicode() >= 0x20 && AChar.unicode() < 0x7F && AChar != u'`';
    });
    if (plain)
        return AText.trimmed();
    QString cleaned;
    cleaned.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (c.isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, AText[i + 1]);
            if (!IsNonCharacter(code) && !IsInvisible(code))
                cleaned.append(c).append(AText[i + 1]);
            ++i;
            continue;
        }
        if (c.isSurrogate() || IsNonCharacter(c.unicode()) || IsInvisible(c.unicode()))
            continue;
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            cleaned += u' ';
            continue;
        }
        if (c.category() == QChar::Other_Control)
            continue;
        cleaned += StandsForApostrophe(c) ? QChar(u'\'') : c;
    }
    return cleaned.trimmed();
}

}  // namespace qov
