// The key of a name. Most names are printable ASCII: their key is made unit
// by unit here; every other name goes through ICU's NFKC_Casefold, the
// normalizer instance taken once.

#include "platform/NameKey.h"

#include <QChar>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>

namespace qov {

namespace {

bool IsAsciiWhiteSpace(char32_t AUnit)
{
    return AUnit == ' ' || (AUnit >= '\t' && AUnit <= '\r');
}

// The key of a text of ASCII units (controls included), appended to AOut
// through AAppend.
template <typename Unit, typename Out, typename Append>
void AppendAsciiKey(const Unit* AText, qsizetype ALength, Out& AOut, Append AAppend)
{
    bool blank = false;
    for (qsizetype i = 0; i < ALength; ++i) {
        const auto unit = char32_t(AText[i]);
        if (IsAsciiWhiteSpace(unit)) {
            blank = true;
            continue;
        }
        if (unit < 0x20 || unit == 0x7F)
            continue;
        if (blank && !AOut.isEmpty())
            AAppend(AOut, ' ');
        blank = false;
        AAppend(AOut, unit == '`' ? char('\'') : unit >= 'A' && unit <= 'Z' ? char(unit + ('a' - 'A')) : char(unit));
    }
}

template <typename Unit>
bool AllAscii(const Unit* AText, qsizetype ALength)
{
    return std::all_of(AText, AText + ALength, [](Unit AUnit) { return char32_t(AUnit) < 0x80; });
}

const UNormalizer2* CaseFoldNormalizer()
{
    static const UNormalizer2* const normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* instance = unorm2_getNFKCCasefoldInstance(&status);
        return U_SUCCESS(status) ? instance : nullptr;
    }();
    return normalizer;
}

// The text in NFKC_Casefold.
QString CompatibilityCaseFolded(const QString& AText)
{
    const UNormalizer2* normalizer = CaseFoldNormalizer();
    if (!normalizer)
        return AText.normalized(QString::NormalizationForm_KC).toCaseFolded().normalized(QString::NormalizationForm_KC);
    const auto* source = reinterpret_cast<const UChar*>(AText.constData());
    QString folded(AText.size() + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = unorm2_normalize(normalizer, source, int32_t(AText.size()),
                                      reinterpret_cast<UChar*>(folded.data()), int32_t(folded.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(length);
        status = U_ZERO_ERROR;
        length = unorm2_normalize(normalizer, source, int32_t(AText.size()), reinterpret_cast<UChar*>(folded.data()),
                                  int32_t(folded.size()), &status);
    }
    folded.resize(U_SUCCESS(status) ? length : 0);
    return folded;
}

}  // namespace

bool IsDefaultIgnorable(char32_t ACode)
{
    return u_hasBinaryProperty(UChar32(ACode), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsInvisibleCharacter(char32_t ACode)
{
    // Two names that differ by these look the same, and a direction override
    // shows a name in another order than it is stored.
    return ACode == 0x2800 || IsDefaultIgnorable(ACode) || QChar::category(ACode) == QChar::Other_Format;
}

bool IsCombiningMark(char32_t ACode)
{
    const QChar::Category category = QChar::category(ACode);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

bool IsPictograph(char32_t ACode)
{
    return u_hasBinaryProperty(UChar32(ACode), UCHAR_EXTENDED_PICTOGRAPHIC)
           || u_hasBinaryProperty(UChar32(ACode), UCHAR_EMOJI_MODIFIER);
}

bool IsNonCharacter(char32_t ACode)
{
    return (ACode >= 0xFDD0 && ACode <= 0xFDEF) || (ACode & 0xFFFE) == 0xFFFE;
}

bool StandsForApostrophe(char32_t ACode)
{
    return ACode == u'\u2019' || ACode == u'\u2018' || ACode == u'\u00B4' || ACode == u'`' || ACode == u'\u02BC';
}

QString NameKey(const QString& AName)
{
    const auto* units = reinterpret_cast<const char16_t*>(AName.utf16());
    QString key;
    if (AllAscii(units, AName.size())) {
        key.reserve(AName.size());
        AppendAsciiKey(units, AName.size(), key, [](QString& AOut, char AChar) { AOut.append(QLatin1Char(AChar)); });
        return key;
    }
    // What the key never holds goes first; an acute accent standing for an
    // apostrophe would otherwise become a blank and a mark.
    QString kept;
    kept.reserve(AName.size());
    for (qsizetype i = 0; i < AName.size(); ++i) {
        const qsizetype at = i;
        char32_t code = units[i];
        if (QChar::isHighSurrogate(code) && i + 1 < AName.size() && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            code = QChar::surrogateToUcs4(units[at], units[i]);
        } else if (QChar::isSurrogate(code)) {
            continue;
        }
        if (IsNonCharacter(code) || IsInvisibleCharacter(code))
            continue;
        if (u_isUWhiteSpace(UChar32(code)))
            kept += u' ';
        else if (QChar::category(code) == QChar::Other_Control)
            continue;
        else if (StandsForApostrophe(code))
            kept += u'\'';
        else
            kept += QStringView(units + at, i - at + 1);
    }
    const QString folded = CompatibilityCaseFolded(kept);
    key.reserve(folded.size());
    bool blank = false;
    for (const QChar unit : folded) {
        if (!unit.isSurrogate() && u_isUWhiteSpace(unit.unicode())) {
            blank = true;
            continue;
        }
        if (blank && !key.isEmpty())
            key += u' ';
        blank = false;
        key += StandsForApostrophe(unit.unicode()) ? QChar(u'\'') : unit;
    }
    return key;
}

QByteArray NameKeyUtf8(QByteArrayView AName)
{
    if (!AllAscii(AName.data(), AName.size()))
        return NameKey(QString::fromUtf8(AName)).toUtf8();
    QByteArray key;
    key.reserve(AName.size());
    AppendAsciiKey(AName.data(), AName.size(), key, [](QByteArray& AOut, char AChar) { AOut.append(AChar); });
    return key;
}

}  // namespace qov
