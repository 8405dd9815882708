#include "domain/util/NameText.h"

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

// The embeddings, overrides and isolates of the bidirectional text, which
// show a name in another order than it is stored.
bool IsDirectionControl(char16_t ACode)
{
    return (ACode >= 0x202A && ACode <= 0x202E) || (ACode >= 0x2066 && ACode <= 0x2069);
}

}  // namespace

QString CleanedName(const QString& AText)
{
    QString cleaned;
    cleaned.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (c.isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, AText[i + 1]);
            if (!IsNonCharacter(code))
                cleaned.append(c).append(AText[i + 1]);
            ++i;
            continue;
        }
        if (c.isSurrogate() || c == QChar::ByteOrderMark || IsNonCharacter(c.unicode())
            || IsDirectionControl(c.unicode()))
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
