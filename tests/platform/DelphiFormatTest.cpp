/*
 * Checks Delphi-style formatting, rounding to a whole number, and date texts. Most Format tests
 * are tables of cases run through ExpectFormats; the tables for size limits and errors pair each
 * case with a QString built at run time. The date test swaps the default locale, which is shared
 * by the whole process, and puts it back at the end.
 */
#include "platform/DelphiFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qov::Format;

namespace {

// Both texts are UTF-8. Where a table pairs the case with a QString, expected stays empty and is
// not read.
struct FormatCase {
    const char* format;
    QVariantList args;
    const char* expected;
};

// All cases share one check, so the format is printed to tell which of them failed.
void ExpectFormats(const std::vector<FormatCase>& ACases)
{
    for (const FormatCase& c : ACases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

QString s(const char* AText)
{
    return QString::fromUtf8(AText);
}

TEST(DelphiFormat, WholeNumbersPadWithZerosUpToThePrecision)
{
    // Precision counts digits without the sign, so -5 with .3 gives -005. Width then pads with
    // spaces: 9 in %5.3d becomes 009 and then two spaces and 009. Neither cuts a longer number.
    // The smallest int is listed because its negation does not fit in an int.
    ExpectFormats({
        {"%d", {5}, "5"},
        {"Id=%d", {-17}, "Id=-17"},
        {"%.4d", {7}, "0007"},
        {"%2.4d", {5}, "0005"},
        {"%4.4d", {12345}, "12345"},
        {"%.3d", {-5}, "-005"},
        {"%2.2d", {7}, "07"},
        {"%5d|", {-42}, "  -42|"},
        {"%-5d|", {42}, "42   |"},
        {"%5.3d", {9}, "  009"},
        {"%d", {qlonglong(9000000000LL)}, "9000000000"},
        {"%d", {std::numeric_limits<int>::min()}, "-2147483648"},
        {"%D", {3}, "3"},
        {"F%d_%d", {3, 1}, "F3_1"},
    });
}

TEST(DelphiFormat, UnsignedAndHexadecimalFollowTheWidthOfTheArgument)
{
    // The argument's own type sets the number of bits: -1 as an int gives 4294967295 or FFFFFFFF,
    // and as a qlonglong the 64-bit values.
    ExpectFormats({
        {"%u", {-1}, "4294967295"},
        {"%u", {qlonglong(-1)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.2x", {10}, "0A"},
        {"%.2x", {0x1AB}, "1AB"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {qlonglong(-1)}, "FFFFFFFFFFFFFFFF"},
        {"%4x|", {10}, "   A|"},
    });
}

TEST(DelphiFormat, TextsTakeWidthAndPrecision)
{
    // For texts the precision is an upper limit, unlike for whole numbers: %.2s cuts abcdef to ab.
    ExpectFormats({
        {"%s", {s("Tolvane")}, "Tolvane"},
        {"lang%s.ini", {s("201507131200")}, "lang201507131200.ini"},
        {"%5s|", {s("ab")}, "   ab|"},
        {"%-5s|", {s("ab")}, "ab   |"},
        {"%.2s", {s("abcdef")}, "ab"},
        {"%s", {QChar(u'é')}, "é"},
        {"%s", {QString()}, ""},
        {"%s%%", {s("50")}, "50%"},
        {"100%%", {}, "100%"},
    });
}

TEST(DelphiFormat, FixedNumbersHaveTwoDecimalsUnlessGivenAndRoundHalfAwayFromZero)
{
    // 0.125 and 2.5 are exact in binary, so they are true halves and go away from zero. The double
    // nearest to 1.005 lies just below it and gives 1.00. A result that rounds to zero loses its
    // minus sign, as -0.001 shows. A lone number such as the 2 in %2f is the width, not the
    // decimals.
    ExpectFormats({
        {"%f", {1.0 / 3.0}, "0.33"},
        {"%2f", {3.14159}, "3.14"},
        {"%2.2f", {2.5}, "2.50"},
        {"%.2f", {99.995}, "100.00"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {1.005}, "1.00"},
        {"%3.1f", {-2.25}, "-2.3"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.2f", {5}, "5.00"},
        {"%6.1f|", {1.25}, "   1.3|"},
        {"%-6.1f|", {1.25}, "1.3   |"},
        {"%f", {1234567.0}, "1234567.00"},
        {"%.3f", {0.0005}, "0.001"},
        {"%.1f", {0.04}, "0.0"},
        {"%f", {0.0}, "0.00"},
    });
}

TEST(DelphiFormat, NumbersAndMoneyGroupThousands)
{
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gets its comma. With
    // the default settings negative money stands in brackets.
    ExpectFormats({
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234.5}, "1,235"},
        {"%2.2n", {-1234.5}, "-1,234.50"},
        {"%n", {999.999}, "1,000.00"},
        {"%n", {12.0}, "12.00"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-3.0}, "($3.00)"},
        {"%.0m", {7.5}, "$8"},
    });
    qov::FormatSettings euro;
    euro.DecimalSeparator = QLatin1Char(',');
    euro.ThousandSeparator = QLatin1Char('.');
    euro.CurrencyString = QStringLiteral("€");
    // Here 3 puts the currency after the amount with a space between, and 8 does the same with a
    // leading minus.
    euro.CurrencyFormat = 3;
    euro.NegCurrFormat = 8;
    EXPECT_EQ(Format(s("%n"), {1234.5}, euro), s("1.234,50"));
    EXPECT_EQ(Format(s("%m"), {1234.5}, euro), s("1.234,50 €"));
    EXPECT_EQ(Format(s("%m"), {-2.0}, euro), s("-2,00 €"));
}

TEST(DelphiFormat, ScientificAndGeneralNumbers)
{
    // For %e the precision counts all digits, not decimals: .3 gives 1.23. Rounding -9.96 to two
    // digits carries into the exponent, hence -1.0E+001. %g drops trailing zeros and turns to an
    // exponent when the whole part has more digits than the precision, as 1234.5 does with .3, or
    // when the number is very small: 0.0001 stays plain, 0.000001 does not.
    ExpectFormats({
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {0.00012345}, "1.23E-004"},
        {"%.2e", {-9.96}, "-1.0E+001"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%g", {0.5}, "0.5"},
        {"%g", {123.456}, "123.456"},
        {"%g", {100.0}, "100"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.000001}, "1E-6"},
        {"%g", {1e20}, "1E20"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%.3g", {-0.0012345}, "-0.00123"},
        {"%g", {0.0}, "0"},
        {"%g", {1.0 / 3.0}, "0.333333333333333"},
        {"%f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
        {"%f", {-std::numeric_limits<double>::infinity()}, "-INF"},
    });
}

TEST(DelphiFormat, IndexesAndStarsTakeArgumentsByPosition)
{
    // An index also moves the position for what follows: after %0:s a plain %s takes argument 1. A
    // star takes its argument before the value, so {5, 42} means width 5 and value 42.
    ExpectFormats({
        {"%1:s %0:s", {s("a"), s("b")}, "b a"},
        {"%0:s %s %0:s", {s("a"), s("b")}, "a b a"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%s v.%s %s", {s("Tolvane"), s("1.0.0.0"), s("line")}, "Tolvane v.1.0.0.0 line"},
    });
}

TEST(DelphiFormat, WidthsAndPrecisionsAreCutTo1024)
{
    // A format or a "*" argument read from a file must not make the text as
    // long as it asks: 200 million characters once took all memory.
    const QString padded1024 = QString(1023, QLatin1Char(' ')) + QLatin1Char('7');
    const QString zeros1024 = QString(1023, QLatin1Char('0')) + QLatin1Char('7');
    // The limit must hold for digits in the format as well as for star arguments. 99999999999 does
    // not fit in an int, and 1 shifted left by 40 would turn into 0 if it were narrowed to 32
    // bits. Negative star values add neither padding nor text, which leaves just the bar.
    const std::vector<std::pair<FormatCase, QString>> cases = {
        {{"%*d", {200000000, 7}, ""}, padded1024},
        {{"%99999999999d", {7}, ""}, padded1024},
        {{"%1025d", {7}, ""}, padded1024},
        {{"%.*d", {200000000, 7}, ""}, zeros1024},
        {{"%.2000000x", {7}, ""}, zeros1024},
        {{"%-*s|", {qlonglong(1) << 40, s("7")}, ""}, s("7") + QString(1023, QLatin1Char(' ')) + u'|'},
        {{"%.*f", {200000000, 1.5}, ""}, s("1.500000000000000000")},
        {{"%*.*s|", {-200000000, -3, s("abc")}, ""}, s("|")},
        {{"%1024d", {7}, ""}, padded1024},
    };
    for (const auto& [c, expected] : cases)
        EXPECT_EQ(Format(s(c.format), c.args), expected) << c.format;
}

TEST(DelphiFormat, BadFormatsAndArgumentsGiveTheErrorTextInsteadOfACrash)
{
    // The error text replaces the whole result and quotes the whole format: %d %d with one
    // argument returns no trace of the first number. Types are not converted to fit, so %d refuses
    // 2.5, true and a text, and %s refuses 5.
    const QString invalid = s("Format '%1' invalid or incompatible with argument");
    const QString missing = s("No argument for format '%1'");
    const std::vector<std::pair<FormatCase, QString>> cases = {
        {{"%d", {s("x")}, ""}, invalid},
        {{"%d", {2.5}, ""}, invalid},
        {{"%d", {true}, ""}, invalid},
        {{"%s", {5}, ""}, invalid},
        {{"%f", {s("1.5")}, ""}, invalid},
        {{"%k", {1}, ""}, invalid},
        {{"abc %", {1}, ""}, invalid},
        {{"%d %d", {1}, ""}, missing},
        {{"%s", {}, ""}, missing},
        {{"%3:d", {1}, ""}, missing},
        {{"%*d", {s("x"), 1}, ""}, invalid},
    };
    for (const auto& [c, message] : cases)
        EXPECT_EQ(Format(s(c.format), c.args), message.arg(s(c.format))) << c.format;
}

TEST(DelphiRound, HalvesGoToTheEvenNumber)
{
    // This differs from Format, where %.0f turns 2.5 into 3. 1e15 + 0.5 is still exact in a
    // double, so it is a true half and goes down to the even number.
    const std::pair<double, qint64> cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},    {1.5, 2},  {-0.5, 0},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7}, {1e15 + 0.5, 1000000000000000},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(qov::Round(value), expected) << value;
    // C++ leaves the conversion of NaN or an out-of-range double to an integer undefined, so these
    // results need explicit handling: zero, or the nearest limit.
    EXPECT_EQ(qov::Round(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(qov::Round(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(qov::Round(-1e30), std::numeric_limits<qint64>::min());
}

TEST(DelphiDates, DatesTakeTheLocalesShortFormatAndTimesHaveSeconds)
{
    // A default-constructed QLocale takes the current default, so it must be made before the loop
    // changes it.
    const QLocale previous;
    const QDateTime morning(QDate(2015, 7, 3), QTime(9, 5, 7));
    const std::tuple<QLocale, const char*, const char*> cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "03.07.15", "03.07.15 09:05:07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "7/3/15", "7/3/15 09:05:07"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2015-07-03", "2015-07-03 09:05:07"},
    };
    for (const auto& [locale, date, dateTime] : cases) {
        QLocale::setDefault(locale);
        EXPECT_EQ(qov::DateToStr(morning.date()), s(date)) << date;
        EXPECT_EQ(qov::DateTimeToStr(morning), s(dateTime)) << dateTime;
        // Midnight is still written out, not dropped.
        EXPECT_EQ(qov::DateTimeToStr(QDateTime(morning.date(), QTime(0, 0))), s(date) + u" 00:00:00");
    }
    // The checks above use EXPECT, which goes on after a failure, so this line is reached even
    // then. Without it later tests would run under the Swedish locale.
    QLocale::setDefault(previous);
}

}  // namespace
