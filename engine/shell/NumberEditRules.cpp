/*
 * Converts between box texts and numbers and decides what a typed key does, for the numeric edit
 * and the spin edit. The functions keep no state: text, caret, limits and separator come in with
 * each call. Unreadable text raises no error but yields a fallback, which is 0 or the leading
 * digits in the numeric edit and the minimum in the spin edit.
 */
#include "engine/shell/NumberEditRules.h"

#include "platform/DelphiFormat.h"

#include <QLocale>

#include <cmath>

namespace qov {

namespace {

QString WithoutBlanks(const QString& AText)
{
    QString text = AText;
    text.remove(QLatin1Char(' '));
    return text;
}

// A real number in the text with ADecimalSeparator as its separator.
std::optional<double> ReadReal(const QString& AText, QChar ADecimalSeparator)
{
    QString text = AText;
    // With "," as separator, "1,5" becomes "1.5" for the C locale, while a text that already holds
    // "." is refused instead of being read as a decimal.
    if (ADecimalSeparator != QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            return std::nullopt;
        text.replace(ADecimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> ReadWholeNumber(const QString& AText)
{
    QString text = AText;
    bool negative = false;
    // The sign comes off first so that a hexadecimal prefix can follow it: "-$1F" is read as 31
    // and returned as -31.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else if (!text.isEmpty() && text.at(0).isDigit())
        value = text.toLongLong(&ok, 10);
    // Still false when no branch ran, as for an empty text or a lone sign.
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

QString WithSeparator(QString AText, QChar ADecimalSeparator)
{
    return AText.replace(QLatin1Char('.'), ADecimalSeparator);
}

}  // namespace

double NumEditRealValue(const QString& AText, QChar ADecimalSeparator)
{
    return ReadReal(WithoutBlanks(AText), ADecimalSeparator).value_or(0.0);
}

int NumEditIntValue(const QString& AText)
{
    const QString text = WithoutBlanks(AText);
    if (const std::optional<qint64> whole = ReadWholeNumber(text))
        return static_cast<int>(*whole);
    qint64 value = 0;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; the second test stops at them.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return static_cast<int>(value);
}

QString NumEditRealText(double AValue, bool AAllowDec, QChar ADecimalSeparator)
{
    if (!AAllowDec)
        return QString::number(Round(AValue));
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    return WithSeparator(QString::number(AValue, 'g', 15), ADecimalSeparator);
}

QString NumEditSqlText(const QString& AText)
{
    QString text = AText;
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

TNumEditKeyResult NumEditKey(QChar AKey, const QString& AText, int ACaret, bool AAllowDec, bool AAllowNeg,
                             QChar ADecimalSeparator)
{
    const char16_t key = AKey.unicode();
    if (key == 8 || (key >= '0' && key <= '9'))
        return {TNumEditKey::Accept, AKey};
    if (key == 13)
        return {TNumEditKey::Enter, {}};
    if (key == 20)
        return {TNumEditKey::Insert, QLatin1Char('0')};
    // Either key means the user's separator, so "." typed where "," is the separator inserts ",".
    // A second one is swallowed.
    if (key == ',' || key == '.') {
        if (!AAllowDec || AText.contains(ADecimalSeparator))
            return {TNumEditKey::Swallow, {}};
        return {TNumEditKey::Insert, ADecimalSeparator};
    }
    if (key == '-')
        return AAllowNeg && ACaret > 0 ? TNumEditKeyResult{TNumEditKey::ToggleSign, {}}
                                       : TNumEditKeyResult{TNumEditKey::Accept, AKey};
    return {TNumEditKey::Swallow, {}};
}

double LimitSpinValue(double AValue, double AMinValue, double AMaxValue)
{
    if (AMinValue == AMaxValue)
        return AValue;
    // std::clamp requires a lower bound not above the upper one; with limits 10 and 5 the inner
    // max makes both 10.
    return std::clamp(AValue, AMinValue, std::max(AMinValue, AMaxValue));
}

double SpinValueFromText(const QString& AText, TValueType AType, double AMinValue, QChar ADecimalSeparator)
{
    switch (AType) {
    case TValueType::vtFloat:
        return ReadReal(AText, ADecimalSeparator).value_or(AMinValue);
    case TValueType::vtHex: {
        bool ok = false;
        const qint64 value = AText.toLongLong(&ok, 16);
        // A leading minus counts as no number here: "1F" gives 31, "-1F" the truncated minimum.
        return ok && !AText.startsWith(QLatin1Char('-')) ? double(value) : std::trunc(AMinValue);
    }
    case TValueType::vtInteger:
        break;
    }
    bool ok = false;
    const qint64 value = AText.toLongLong(&ok, 10);
    return ok ? double(value) : std::trunc(AMinValue);
}

QString SpinTextFromValue(double AValue, TValueType AType, int ADecimal, QChar ADecimalSeparator)
{
    switch (AType) {
    case TValueType::vtFloat:
        return WithSeparator(QString::number(AValue, 'f', ADecimal), ADecimalSeparator);
    case TValueType::vtHex:
        return QString::number(Round(AValue), 16).toUpper();
    case TValueType::vtInteger:
        break;
    }
    return QString::number(Round(AValue));
}

bool SpinAcceptsChar(QChar AKey, const QString& AText, TValueType AType, bool AEditorEnabled,
                     QChar ADecimalSeparator)
{
    const char16_t key = AKey.unicode();
    if (key > 255)
        return false;
    // Control characters pass even with the editor disabled, except backspace (8), which would
    // change the text.
    if (key < 32)
        return AEditorEnabled || key != 8;
    bool accepted = key == '+' || key == '-' || (key >= '0' && key <= '9');
    if (AType == TValueType::vtFloat) {
        // At most one separator and one exponent letter: after "1e5" a further "E" is refused.
        accepted = accepted || (AKey == ADecimalSeparator && !AText.contains(ADecimalSeparator))
            || ((key == 'E' || key == 'e') && !AText.toUpper().contains(QLatin1Char('E')));
    } else if (AType == TValueType::vtHex) {
        accepted = accepted || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
    }
    return accepted && AEditorEnabled;
}

bool SpinLowerHalf(int AX, int AY, int AWidth, int AHeight)
{
    if (AWidth <= 0)
        return false;
    // Dividing as double matters, since 10 / 20 in int is 0. On a button 20 wide and 10 high the
    // diagonal is at y = 5 for x = 10, so y = 6 is in the lower half and y = 5 is not.
    return AY > AHeight - (double(AHeight) / AWidth) * AX;
}

}  // namespace qov
