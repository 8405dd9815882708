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

// A combining mark, or a blank: a name of nothing else shows nothing.
bool ShowsNothingAlone(char32_t ACode)
{
    switch (QChar::category(ACode)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool IsInvisibleCharacter(char32_t ACode)
{
    // Two names that differ by these look the same, and a direction override
    // shows a name in another order than it is stored.
    switch (ACode) {
    case 0x00AD:  // soft hyphen
    case 0x115F:  // Hangul choseong filler
    case 0x1160:  // Hangul jungseong filler
    case 0x2800:  // braille pattern blank
    case 0x3164:  // Hangul filler
    case 0xFFA0:  // halfwidth Hangul filler
        return true;
    default:
        return QChar::category(ACode) == QChar::Other_Format;
    }
}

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
            if (!IsNonCharacter(code) && !IsInvisibleCharacter(code))
                cleaned.append(c).append(AText[i + 1]);
            ++i;
            continue;
        }
        if (c.isSurrogate() || IsNonCharacter(c.unicode()) || IsInvisibleCharacter(c.unicode()))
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
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        return cleaned;
    const QList<uint> codes = cleaned.toUcs4();
    if (std::all_of(codes.cbegin(), codes.cend(), ShowsNothingAlone))
        return QStringLiteral("");
    return cleaned.normalized(QString::NormalizationForm_C);
}

}  // namespace qov
