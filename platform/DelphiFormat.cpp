/*
 * Turns a Delphi-style format text and a list of variants into text, and also rounds numbers and
 * writes dates. Formatter walks the format once, copying plain characters and handing each
 * specifier to Specifier, which reads index, width and precision, takes the argument and lets
 * Convert choose the conversion. Finite floating values go through ToDecimal and RoundDigits, so
 * rounding happens on decimal digits and not on the binary value. FNext carries the argument
 * position from one specifier to the next. Failures travel up as std::nullopt, and Format replaces
 * the whole result with an error text.
 */
#include "platform/DelphiFormat.h"

#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace qov {

namespace {

// The largest width and precision taken, from the format text or from an
// argument ("*"); larger ones are cut to it. A format or an argument read
// from a file may ask for any size, and no text the program shows needs more.
constexpr int kMaxWidth = 1024;

// A decimal number as 0.d1d2d3... x 10^Exponent; Digits holds no trailing
// zeros and is empty for zero.
struct Decimal {
    QByteArray Digits;
    // Places the decimal point relative to the start of Digits: 1234.5 is "12345" with 4, and
    // 0.03125 is "3125" with -1.
    int Exponent = 0;
    bool Negative = false;
};

// The value with 18 significant digits, as Delphi converts its floating
// values before formatting them.
Decimal ToDecimal(double AValue)
{
    Decimal result;
    result.Negative = std::signbit(AValue);
    if (AValue == 0.0)
        return result;
    // "d.ddddddddddddddddde+XX", as printf's "%.17e" writes it.
    char text[40];
    // The sign is already in Negative, so the absolute value is written; one digit before the
    // point and 17 after it make the 18.
    char* end = std::to_chars(text, text + sizeof text, std::fabs(AValue), std::chars_format::scientific, 17).ptr;
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    // std::from_chars takes a minus but no leading plus, so a plus has to be stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // The text has one digit before the point and Decimal has none, so the exponent grows by one:
    // 1.2345e+03 becomes 0.12345 x 10^4.
    result.Exponent = exponent + 1;
    char digits[18];
    digits[0] = text[0];
    // Starts at text + 2 to leave out the point, which closes the gap between the first digit and
    // the rest.
    const qsizetype count = std::copy(static_cast<const char*>(text) + 2, e, digits + 1) - digits;
    qsizetype kept = count;
    while (kept > 0 && digits[kept - 1] == '0')
        --kept;
    result.Digits = QByteArray(digits, kept);
    return result;
}

// Keeps AKeep leading digits, rounding half away from zero.
void RoundDigits(Decimal& ADecimal, int AKeep)
{
    QByteArray& digits = ADecimal.Digits;
    // The first digit lies too far below the last kept place to round up into it: 0.0009 with two
    // decimals has Exponent -3, so AKeep is -1 and the value becomes zero.
    if (AKeep < 0) {
        digits.clear();
        return;
    }
    if (digits.size() <= AKeep)
        return;
    // AKeep may be 0 here. 0.0078125 with two decimals keeps no digit, sees the 7 and becomes "1"
    // with Exponent -1, which is 0.01.
    const bool up = digits.at(AKeep) >= '5';
    digits.truncate(AKeep);
    if (up) {
        int i = AKeep - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            digits[i] = static_cast<char>(digits.at(i) + 1);
        } else {
            // All kept digits were 9, or none was kept, so the carry makes a new leading digit:
            // 9.996 with two decimals turns 999 into 1000 and moves the point one place, giving
            // 10.00.
            digits.prepend('1');
            ++ADecimal.Exponent;
        }
    }
    // The cut or the carry may leave zeros at the end. Removing them keeps the rule that empty
    // Digits means zero, which the callers test.
    while (digits.endsWith('0'))
        digits.chop(1);
}

char DigitAt(const Decimal& ADecimal, int AIndex)
{
    // Any place outside the stored digits is a zero. This covers the stripped trailing zeros and,
    // with a negative index, the zeros between the point and the first digit of a small number.
    return AIndex >= 0 && AIndex < ADecimal.Digits.size() ? ADecimal.Digits.at(AIndex) : '0';
}

QString Grouped(const QString& AInteger, QChar ASeparator)
{
    QString result;
    for (qsizetype i = 0; i < AInteger.size(); ++i) {
        // A separator goes before a digit when the digits from it to the end are a multiple of
        // three: in 1234567 before the 2 and the 5.
        if (i > 0 && (AInteger.size() - i) % 3 == 0)
            result += ASeparator;
        result += AInteger.at(i);
    }
    return result;
}

// The unsigned text of a fixed number; ANegative tells whether a sign is due
// (never for a result that rounds to zero).
QString FixedDigits(double AValue, int ADecimals, const FormatSettings& ASettings, bool AGrouped, bool& ANegative)
{
    Decimal decimal = ToDecimal(AValue);
    // Exponent counts the digits before the point, so the sum is the number of digits to keep:
    // 1234.5 with two decimals keeps up to 6.
    RoundDigits(decimal, decimal.Exponent + ADecimals);
    ANegative = decimal.Negative && !decimal.Digits.isEmpty();
    QString integer;
    // Must follow RoundDigits, since a carry may have raised Exponent. At 0 or below the loop adds
    // nothing and the single zero below is used.
    for (int i = 0; i < decimal.Exponent; ++i)
        integer += QLatin1Char(DigitAt(decimal, i));
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString result = AGrouped ? Grouped(integer, ASettings.ThousandSeparator) : integer;
    if (ADecimals > 0) {
        result += ASettings.DecimalSeparator;
        // For small values the index starts below 0: 0.03125 with three decimals has Exponent -1,
        // reads places -1, 0 and 1, and gives 0.031.
        for (int i = 0; i < ADecimals; ++i)
            result += QLatin1Char(DigitAt(decimal, decimal.Exponent + i));
    }
    return result;
}

QString SpecialValue(double AValue)
{
    // NaN has to be tested first, because its comparison with 0 is false and would give "INF".
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString FixedText(double AValue, int ADecimals, const FormatSettings& ASettings, bool AGrouped)
{
    if (!std::isfinite(AValue))
        return SpecialValue(AValue);
    bool negative = false;
    const QString digits = FixedDigits(AValue, ADecimals, ASettings, AGrouped, negative);
    return negative ? QLatin1Char('-') + digits : digits;
}

QString ExponentDigits(int AExponent, int AMinDigits, bool APlus)
{
    QString text = AExponent < 0 ? QStringLiteral("-") : (APlus ? QStringLiteral("+") : QString());
    // Only the digits are padded, with the sign kept in front: 5 with three digits and a plus
    // gives "+005".
    return text + QString::number(std::abs(AExponent)).rightJustified(AMinDigits, QLatin1Char('0'));
}

QString ScientificText(double AValue, int APrecision, const FormatSettings& ASettings)
{
    if (!std::isfinite(AValue))
        return SpecialValue(AValue);
    Decimal decimal = ToDecimal(AValue);
    RoundDigits(decimal, APrecision);
    QString text = decimal.Negative && !decimal.Digits.isEmpty() ? QStringLiteral("-") : QString();
    text += QLatin1Char(DigitAt(decimal, 0));
    if (APrecision > 1) {
        text += ASettings.DecimalSeparator;
        for (int i = 1; i < APrecision; ++i)
            text += QLatin1Char(DigitAt(decimal, i));
    }
    // Zero has no first digit to count from and shows +000. Otherwise one digit stands before the
    // point, so the shown exponent is one less: 1234.5 with four digits is 1.235E+003.
    const int exponent = decimal.Digits.isEmpty() ? 0 : decimal.Exponent - 1;
    return text + QLatin1Char('E') + ExponentDigits(exponent, 3, true);
}

QString GeneralText(double AValue, int APrecision, const FormatSettings& ASettings)
{
    if (!std::isfinite(AValue))
        return SpecialValue(AValue);
    Decimal decimal = ToDecimal(AValue);
    RoundDigits(decimal, APrecision);
    if (decimal.Digits.isEmpty())
        return QStringLiteral("0");
    QString text = decimal.Negative ? QStringLiteral("-") : QString();
    const QByteArray& digits = decimal.Digits;
    // Scientific form is used when the integer part needs more digits than the precision, or when
    // more than four zeros would follow the point: 0.00001 stays fixed and 0.000001 becomes 1E-6.
    // The test comes after rounding because a carry can change Exponent.
    if (decimal.Exponent > APrecision || decimal.Exponent < -4) {
        text += QLatin1Char(digits.at(0));
        if (digits.size() > 1)
            text += ASettings.DecimalSeparator + QString::fromLatin1(digits.mid(1));
        return text + QLatin1Char('E') + ExponentDigits(decimal.Exponent - 1, 0, false);
    }
    if (decimal.Exponent <= 0) {
        // The digits start -Exponent places behind the point, so that many zeros come first:
        // 0.03125 has one.
        text += QLatin1Char('0') + ASettings.DecimalSeparator + QString(-decimal.Exponent, QLatin1Char('0'))
            + QString::fromLatin1(digits);
        return text;
    }
    // Digits may be shorter than the integer part, as trailing zeros are not stored: 1200 is "12"
    // with Exponent 4, and DigitAt supplies the two zeros.
    for (int i = 0; i < decimal.Exponent; ++i)
        text += QLatin1Char(DigitAt(decimal, i));
    if (digits.size() > decimal.Exponent)
        text += ASettings.DecimalSeparator + QString::fromLatin1(digits.mid(decimal.Exponent));
    return text;
}

QString CurrencyText(double AValue, int ADecimals, const FormatSettings& ASettings)
{
    if (!std::isfinite(AValue))
        return SpecialValue(AValue);
    bool negative = false;
    // The number comes without its sign; the pattern chosen below places the minus or the
    // brackets.
    const QString number = FixedDigits(AValue, ADecimals, ASettings, true, negative);
    // "$" stands for the currency text and "1" for the number.
    static const char* const positive[] = {"$1", "1$", "$ 1", "1 $"};
    // The position in each table is the value of the format setting, so the order must not change.
    // With the default 0, -1234.5 gives "($1,234.50)".
    static const char* const negativeForms[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                                "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)",
                                                "(1 $)"};
    // Settings outside the tables are cut to the nearest end, so the index stays valid.
    const char* form = negative ? negativeForms[qBound(0, ASettings.NegCurrFormat, 15)]
                                : positive[qBound(0, ASettings.CurrencyFormat, 3)];
    QString text;
    for (const char* c = form; *c; ++c) {
        if (*c == '$')
            text += ASettings.CurrencyString;
        else if (*c == '1')
            text += number;
        else
            text += QLatin1Char(*c);
    }
    return text;
}

// Goes by the stored type and not by what QVariant could convert, so a text such as "12" or a bool
// is refused for whole-number types.
bool IsWholeNumber(const QVariant& AValue)
{
    switch (AValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsWide(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    // The size of long differs between platforms, so it counts as wide only where it has 64 bits.
    return type == QMetaType::LongLong || type == QMetaType::ULongLong
        || ((type == QMetaType::Long || type == QMetaType::ULong) && sizeof(long) == 8);
}

bool IsFloat(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float || IsWholeNumber(AValue);
}

// The unsigned value as Delphi sees it: 32 bits for Integer, 64 for Int64.
quint64 UnsignedValue(const QVariant& AValue)
{
    // Unsigned types are read without passing through qint64, which could not hold their upper
    // half.
    if (AValue.metaType().id() == QMetaType::ULongLong || AValue.metaType().id() == QMetaType::ULong)
        return AValue.toULongLong();
    const qint64 value = AValue.toLongLong();
    // Narrow types are cut to 32 bits, so an int of -1 gives 4294967295, while a long long of -1
    // gives 18446744073709551615.
    return IsWide(AValue) ? static_cast<quint64>(value) : static_cast<quint32>(value);
}

QString WithLeastDigits(const QString& ADigits, std::optional<int> APrecision)
{
    // Digits are only added and never cut: "12345" with a precision of 3 stays as it is.
    if (!APrecision || ADigits.size() >= *APrecision)
        return ADigits;
    return QString(*APrecision - ADigits.size(), QLatin1Char('0')) + ADigits;
}

// Serves one pass over one format, as Run does not reset FNext and FMissing. It keeps references
// to the format, the arguments and the settings, which must outlive it.
class Formatter {
public:
    Formatter(const QString& AFormat, const QVariantList& AArgs, const FormatSettings& ASettings)
        : FFormat(AFormat), FArgs(AArgs), FSettings(ASettings)
    {
    }

    // The formatted text, or std::nullopt with FError set.
    std::optional<QString> Run()
    {
        QString out;
        qsizetype i = 0;
        const qsizetype n = FFormat.size();
        while (i < n) {
            const QChar c = FFormat.at(i);
            if (c != QLatin1Char('%')) {
                out += c;
                ++i;
                continue;
            }
            ++i;
            // "%%" takes no argument. A lone "%" at the end goes on to Specifier, which finds no
            // type letter and fails.
            if (i < n && FFormat.at(i) == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            std::optional<QString> piece = Specifier(i);
            if (!piece)
                return std::nullopt;
            out += *piece;
        }
        return out;
    }

    bool MissingArgument() const { return FMissing; }

private:
    // Reads digits or "*" (the next argument); std::nullopt when none.
    std::optional<int> Number(qsizetype& AIndex, bool& AFailed)
    {
        // A result of std::nullopt alone means that no number stands here, which is valid; AFailed
        // marks the real errors, so callers must test it.
        if (AIndex < FFormat.size() && FFormat.at(AIndex) == QLatin1Char('*')) {
            ++AIndex;
            const QVariant* arg = NextArg(AFailed);
            if (!arg)
                return std::nullopt;
            if (!IsWholeNumber(*arg)) {
                AFailed = true;
                return std::nullopt;
            }
            // Any negative value means the same as -1: no width, no
            // precision, or no such argument for an index.
            return static_cast<int>(std::clamp<qint64>(arg->toLongLong(), -1, kMaxWidth));
        }
        const qsizetype start = AIndex;
        qint64 value = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value, hence the limit to ASCII.
        while (AIndex < FFormat.size() && FFormat.at(AIndex).isDigit() && FFormat.at(AIndex).unicode() < 128) {
            // Cutting at each step keeps a long run of digits from overflowing, while the loop
            // still reads past all of them.
            value = std::min<qint64>(value * 10 + (FFormat.at(AIndex).unicode() - '0'), kMaxWidth);
            ++AIndex;
        }
        if (AIndex == start)
            return std::nullopt;
        return static_cast<int>(value);
    }

    const QVariant* NextArg(bool& AFailed)
    {
        // FNext can be -1 after a negative "*:" and can lie past the end after an index such as
        // "9:"; both count as a missing argument.
        if (FNext < 0 || FNext >= FArgs.size()) {
            FMissing = true;
            AFailed = true;
            return nullptr;
        }
        return &FArgs.at(FNext++);
    }

    // Starts with AIndex just behind the "%" and on success leaves it behind the type letter. A
    // leading number may be an index or a width, and only the character after it tells which, so
    // it is read before either is decided.
    std::optional<QString> Specifier(qsizetype& AIndex)
    {
        bool failed = false;
        const qsizetype n = FFormat.size();
        // An index "n:" moves the argument position.
        std::optional<int> number = Number(AIndex, failed);
        if (failed)
            return std::nullopt;
        if (number && AIndex < n && FFormat.at(AIndex) == QLatin1Char(':')) {
            // Later specifiers go on from here: "%1:s %s" takes arguments 1 and 2.
            FNext = *number;
            ++AIndex;
            number.reset();
        }
        bool leftJustify = false;
        // A minus is looked for only while no width has been read, so in "%5-d" it lands in the
        // place of the type and fails as unknown.
        if (!number && AIndex < n && FFormat.at(AIndex) == QLatin1Char('-')) {
            leftJustify = true;
            ++AIndex;
        }
        std::optional<int> width = number ? number : Number(AIndex, failed);
        if (failed)
            return std::nullopt;
        std::optional<int> precision;
        if (AIndex < n && FFormat.at(AIndex) == QLatin1Char('.')) {
            ++AIndex;
            precision = Number(AIndex, failed);
            if (failed)
                return std::nullopt;
            // A point without digits means 0, not the default: "%.f" of 2.5 gives "3".
            if (!precision)
                precision = 0;
        }
        if (AIndex >= n)
            return std::nullopt;
        // Other characters become 0, which Convert rejects; a plain cast to char could turn them
        // into a valid type letter.
        const char type = static_cast<char>(FFormat.at(AIndex).toUpper().unicode() < 128
                                                ? FFormat.at(AIndex).toUpper().unicode()
                                                : 0);
        ++AIndex;
        // The value is taken last, after those used up by "*", so "%*.*f" reads width, precision
        // and value in that order.
        const QVariant* arg = NextArg(failed);
        if (!arg)
            return std::nullopt;
        std::optional<QString> text = Convert(type, *arg, precision);
        if (!text)
            return std::nullopt;
        // A width only pads and never shortens; -1 from a negative "*" has no effect.
        if (width && *width > text->size())
            *text = leftJustify ? text->leftJustified(*width, QLatin1Char(' '))
                                : text->rightJustified(*width, QLatin1Char(' '));
        return text;
    }

    std::optional<QString> Convert(char AType, const QVariant& AArg, std::optional<int> APrecision) const
    {
        // The upper limit matches the 18 digits that ToDecimal delivers, and significant keeps at
        // least one digit for the leading place.
        const auto significant = [&](int ADefault) { return qBound(1, APrecision.value_or(ADefault), 18); };
        const auto decimals = [&](int ADefault) { return qBound(0, APrecision.value_or(ADefault), 18); };
        switch (AType) {
        case 'D': {
            if (!IsWholeNumber(AArg))
                return std::nullopt;
            if (AArg.metaType().id() == QMetaType::ULongLong || AArg.metaType().id() == QMetaType::ULong)
                return WithLeastDigits(QString::number(AArg.toULongLong()), APrecision);
            const qint64 value = AArg.toLongLong();
            // Subtracting in unsigned arithmetic gives the right magnitude even for the lowest
            // qint64, whose negation would overflow. The sign is added after the zeros, so -7 with
            // precision 4 is "-0007".
            const QString digits = WithLeastDigits(
                QString::number(value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value)),
                APrecision);
            return value < 0 ? QLatin1Char('-') + digits : digits;
        }
        case 'U':
            if (!IsWholeNumber(AArg))
                return std::nullopt;
            return WithLeastDigits(QString::number(UnsignedValue(AArg)), APrecision);
        case 'X':
            if (!IsWholeNumber(AArg))
                return std::nullopt;
            return WithLeastDigits(QString::number(UnsignedValue(AArg), 16).toUpper(), APrecision);
        case 'P':
            if (AArg.metaType().id() != QMetaType::VoidStar)
                return std::nullopt;
            // Padded to two digits for each byte of a pointer; the precision is not used.
            return QString::number(reinterpret_cast<quintptr>(AArg.value<void*>()), 16)
                .toUpper()
                .rightJustified(int(sizeof(void*) * 2), QLatin1Char('0'));
        // Only texts and single characters are taken; a number is refused instead of being
        // converted.
        case 'S': {
            QString text;
            if (AArg.metaType().id() == QMetaType::QString)
                text = AArg.toString();
            else if (AArg.metaType().id() == QMetaType::QChar)
                text = QString(AArg.toChar());
            else
                return std::nullopt;
            if (APrecision && *APrecision < text.size())
                text.truncate(*APrecision);
            return text;
        }
        case 'F':
            if (!IsFloat(AArg))
                return std::nullopt;
            return FixedText(AArg.toDouble(), decimals(2), FSettings, false);
        case 'N':
            if (!IsFloat(AArg))
                return std::nullopt;
            return FixedText(AArg.toDouble(), decimals(2), FSettings, true);
        case 'M':
            if (!IsFloat(AArg))
                return std::nullopt;
            return CurrencyText(AArg.toDouble(), decimals(FSettings.CurrencyDecimals), FSettings);
        case 'E':
            if (!IsFloat(AArg))
                return std::nullopt;
            return ScientificText(AArg.toDouble(), significant(15), FSettings);
        case 'G':
            if (!IsFloat(AArg))
                return std::nullopt;
            return GeneralText(AArg.toDouble(), significant(15), FSettings);
        default:
            return std::nullopt;
        }
    }

    const QString& FFormat;
    const QVariantList& FArgs;
    const FormatSettings& FSettings;
    qsizetype FNext = 0;
    bool FMissing = false;
};

}  // namespace

QString Format(const QString& AFormat, const QVariantList& AArgs)
{
    return Format(AFormat, AArgs, FormatSettings());
}

QString Format(const QString& AFormat, const QVariantList& AArgs, const FormatSettings& ASettings)
{
    Formatter formatter(AFormat, AArgs, ASettings);
    if (std::optional<QString> text = formatter.Run())
        return *text;
    const QString error = formatter.MissingArgument()
        ? QStringLiteral("No argument for format '%1'").arg(AFormat)
        : QStringLiteral("Format '%1' invalid or incompatible with argument").arg(AFormat);
    // The error contains the caller's format with its percent signs, so it is passed as an
    // argument and not as the format of qWarning.
    qWarning("%s", qPrintable(error));
    return error;
}

qint64 Round(double AValue)
{
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(AValue))
        return 0;
    // Follows the current floating-point rounding mode; halves go to the even number under the
    // default one.
    const double rounded = std::nearbyint(AValue);
    // As a double this constant is 2^63, the first value that no longer fits, so the test needs >=
    // and not >.
    if (rounded >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

QString DateToStr(const QDate& ADate)
{
    return QLocale().toString(ADate, QLocale::ShortFormat);
}

QString DateTimeToStr(const QDateTime& ADateTime)
{
    return DateToStr(ADateTime.date()) + u' ' + QLocale().toString(ADateTime.time(), QStringLiteral("HH:mm:ss"));
}

}  // namespace qov
