#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace qov {

// Formatting of texts by the rules of Delphi's Format, Delphi's Round, and
// its texts of dates.
//
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, where
// index (counted from 0), width and precision may be "*" (taken from the next
// argument) and "%%" gives "%". Types, in either letter case:
//   d  whole number; the precision is the least number of digits, padded
//      with zeros after the sign ("%.4d" of 7 is "0007", "%2.4d" too)
//   u  whole number as unsigned (32 bits for int, 64 bits for long long)
//   x  upper-case hexadecimal of the unsigned value; precision as for d
//   s  text or character; the precision is the most characters taken
//   f  fixed "-ddd.dd"; the precision is the number of decimals (2 unless
//      given)
//   n  as f with thousand separators ("1,234.50")
//   m  money, with the currency settings below (2 decimals unless given)
//   e  scientific "-d.ddddE+ddd" with precision significant digits (15)
//   g  the shorter of fixed and scientific with precision significant
//      digits (15), trailing zeros removed ("0.5", "1E-6")
//   p  pointer as upper-case hexadecimal
// A width pads with blanks on the left, or on the right after "-". Widths and
// precisions above 1024 count as 1024, and a negative one from "*" as 0.
// Decimal numbers round half away from zero on their decimal digits, as
// Delphi does (0.125 with two decimals is "0.13"). The float types also take
// whole numbers.
//
// Where Delphi raises an error (an unknown type, a missing argument, an
// argument of the wrong type such as a text for %d) the result is the text of
// that error: "Format '<format>' invalid or incompatible with argument" or
// "No argument for format '<format>'".

struct FormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;       // 0 "($1)" ... 15 "(1 $)", as in Delphi
    int CurrencyDecimals = 2;
};

// Format with the invariant settings above (full stop, comma, "$").
QString Format(const QString& AFormat, const QVariantList& AArgs = {});
QString Format(const QString& AFormat, const QVariantList& AArgs, const FormatSettings& ASettings);

// Delphi's Round: to the nearest whole number, halves to the even one
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values beyond the range of
// qint64 give its nearest end.
qint64 Round(double AValue);
// Round as an int, for sizes and positions.
inline int Rounded(double AValue) { return static_cast<int>(Round(AValue)); }

// Delphi's DateToStr: the date in the short date format of the default
// locale (the user's unless a test sets another).
QString DateToStr(const QDate& ADate);
// Delphi's DateTimeToStr as the program shows it: DateToStr of the date, a
// blank and the time as "HH:mm:ss".
QString DateTimeToStr(const QDateTime& ADateTime);

}  // namespace qov
