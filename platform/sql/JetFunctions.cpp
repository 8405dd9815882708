// The classic engine's text, number and null functions and its LIKE,
// registered on every connection with the NOCASE collation, and the level of
// a lookup by name.

#include "platform/DbConnection.h"
#include "platform/DbEngine.h"
#include "platform/NameKey.h"
#include "platform/sql/SqlFunctions.h"

#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string_view>

namespace qov {

namespace sql {

QString ArgText(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(value)) : QString();
}

void ResultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void RegisterFunctions(sqlite3* db, std::span<const FunctionEntry> functions)
{
    for (const FunctionEntry& entry : functions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, entry.name, entry.args, flags, nullptr, entry.body, nullptr, nullptr, nullptr);
    }
}

namespace {

// Upper or lower case letter by letter (the simple mapping: 'ß' stays one
// letter, as in the classic engine).
QString mapLetters(const QString& text, char32_t (*map)(char32_t))
{
    QString result;
    result.reserve(text.size());
    for (const char32_t letter : text.toUcs4()) {
        const char32_t mapped = map(letter);
        result += QChar::fromUcs4(mapped);
    }
    return result;
}

QString upperCase(const QString& text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString lowerCase(const QString& text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toLower(c); });
}

// vbProperCase: the first letter of each word upper case, the others lower;
// words are separated by blanks, tabs and line ends only.
QString properCase(const QString& text)
{
    QString result;
    bool wordStart = true;
    for (const char32_t letter : text.toUcs4()) {
        const bool separator = letter == U' ' || letter == U'\t' || letter == U'\r' || letter == U'\n';
        result += QChar::fromUcs4(wordStart ? QChar::toUpper(letter) : QChar::toLower(letter));
        wordStart = separator;
    }
    return result;
}

// A number as the classic CStr writes it: up to 15 significant digits, the
// locale's decimal separator, "E" before an exponent.
QString numberText(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(value));
    QString text = QString::number(sqlite3_value_double(value), 'g', 15).toUpper();
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

QString valueText(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? numberText(value) : ArgText(value);
}

void fnUpper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    ResultText(context, upperCase(valueText(argv[0])));
}

void fnLower(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    ResultText(context, lowerCase(valueText(argv[0])));
}

void fnStrConv(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString text = valueText(argv[0]);
    switch (sqlite3_value_int(argv[1])) {
    case 1:
        return ResultText(context, upperCase(text));
    case 2:
        return ResultText(context, lowerCase(text));
    case 3:
        return ResultText(context, properCase(text));
    default:
        sqlite3_result_error(context, "StrConv: conversion not supported", -1);
    }
}

void fnLen(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_result_int(context, int(valueText(argv[0]).size()));
}

void fnSpace(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const int count = std::clamp(sqlite3_value_int(argv[0]), 0, 1 << 20);
    ResultText(context, QString(count, u' '));
}

void fnMid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString text = valueText(argv[0]);
    const int start = std::max(1, sqlite3_value_int(argv[1])) - 1;
    const int length = argc > 2 ? std::max(0, sqlite3_value_int(argv[2])) : -1;
    ResultText(context, text.mid(start, length));
}

// Nz(x): in a query the classic engine gives an empty text for NULL.
void fnNz(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(context, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(context, argv[1]);
    ResultText(context, QString());
}

void fnIsNullValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_int(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// Val: the number at the start of the text, blanks inside it ignored;
// "&H" and "&O" numbers as 16- or 32-bit integers.
void fnVal(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return sqlite3_result_value(context, argv[0]);
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]"));
    QString text = ArgText(argv[0]);
    text.remove(blanks);
    if (text.startsWith(u'&') && text.size() > 1) {
        const QChar radixLetter = text.at(1).toUpper();
        const int radix = radixLetter == u'H' ? 16 : radixLetter == u'O' ? 8 : 0;
        if (radix > 0) {
            qsizetype end = 2;
            while (end < text.size() && QStringLiteral("0123456789ABCDEF").left(radix).contains(text.at(end).toUpper()))
                ++end;
            const quint64 digits = text.mid(2, end - 2).toULongLong(nullptr, radix);
            const bool shortNumber = (radix == 16 && end - 2 <= 4) || (radix == 8 && digits <= 0177777);
            const qint64 value = shortNumber ? qint16(quint16(digits)) : qint32(quint32(digits));
            return sqlite3_result_int64(context, value);
        }
    }
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][-+]?\\d+)?"));
    const auto match = number.match(text);
    QString digits = match.hasMatch() ? match.captured(0) : QString();
    digits.replace(u'd', u'e').replace(u'D', u'e');
    const double value = digits.isEmpty() ? 0.0 : digits.toDouble();
    if (value == std::floor(value) && std::fabs(value) < 9.0e18)
        sqlite3_result_int64(context, qint64(value));
    else
        sqlite3_result_double(context, value);
}

// A whole number of a value read from a file as the classic engine makes it:
// an error "Overflow" (as the classic engine raises) when it lies outside
// AMinimum..AMaximum, never a wrapped number.
void resultWhole(sqlite3_context* context, double whole, double AMinimum, double AMaximum)
{
    if (std::isnan(whole) || whole < AMinimum || whole > AMaximum)
        return sqlite3_result_error(context, "Overflow", -1);
    sqlite3_result_int64(context, qint64(whole));
}

// The largest whole doubles below 2^63 in size: the range a 64-bit integer
// holds exactly.
constexpr double kInt64Minimum = -9223372036854775808.0;
constexpr double kInt64Maximum = 9223372036854774784.0;

void fnInt(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    resultWhole(context, std::floor(sqlite3_value_double(argv[0])), kInt64Minimum, kInt64Maximum);
}

// CLng (32 bits) and CInt (16 bits) round half to even.
void fnCLng(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    resultWhole(context, std::nearbyint(sqlite3_value_double(argv[0])), -2147483648.0, 2147483647.0);
}

void fnCInt(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    resultWhole(context, std::nearbyint(sqlite3_value_double(argv[0])), -32768.0, 32767.0);
}

void fnCStr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    ResultText(context, valueText(argv[0]));
}

// LIKE with '%' and '_', every letter compared without its case.
bool likeMatches(const QList<uint>& pattern, const QList<uint>& text, char32_t escape)
{
    auto same = [](char32_t a, char32_t b) { return a == b || QChar::toCaseFolded(a) == QChar::toCaseFolded(b); };
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && escape != 0 && pattern[p] == escape && p + 1 < pattern.size()) {
            if (same(pattern[p + 1], text[t])) {
                p += 2;
                ++t;
                continue;
            }
        } else if (p < pattern.size() && pattern[p] == U'%') {
            starP = ++p;
            starT = t;
            continue;
        } else if (p < pattern.size() && (pattern[p] == U'_' || same(pattern[p], text[t]))) {
            ++p;
            ++t;
            continue;
        }
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

void ResultLevel(sqlite3_context* context, const NameMatcher& matcher, sqlite3_value* stored)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    const NameLevel level = matcher.OfUtf8(std::string_view(text, std::size_t(sqlite3_value_bytes(stored))));
    if (level == NameLevel::Other)
        return sqlite3_result_null(context);
    sqlite3_result_int(context, int(level));
}

// How a stored name stands to a name asked for (NameLevel of
// platform/NameKey.h): 0 the same text, 1 the same but for case, 2 the same
// name by its key, 3 the name as earlier builds stored it, NULL another
// name. A statement finds a row by name with
// "WHERE NameLevel(Name,:Name) IS NOT NULL ORDER BY NameLevel(Name,:Name),Id".
// The asked name's key is made once for the statement's run.
void fnNameLevel(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    if (const auto* kept = static_cast<const NameMatcher*>(sqlite3_get_auxdata(context, 1)))
        return ResultLevel(context, *kept, argv[0]);
    const auto* asked = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    auto matcher = std::make_unique<NameMatcher>(QString::fromUtf8(asked, sqlite3_value_bytes(argv[1])));
    ResultLevel(context, *matcher, argv[0]);
    sqlite3_set_auxdata(context, 1, matcher.release(),
                        [](void* AMatcher) { delete static_cast<NameMatcher*>(AMatcher); });
}

void fnLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc > 2) {
        const QList<uint> escapeText = ArgText(argv[2]).toUcs4();
        if (escapeText.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        escape = escapeText.front();
    }
    sqlite3_result_int(context, likeMatches(ArgText(argv[0]).toUcs4(), valueText(argv[1]).toUcs4(), escape) ? 1 : 0);
}

constexpr FunctionEntry kTextFunctions[] = {
    {"UCase", 1, fnUpper, true},     {"LCase", 1, fnLower, true},
    {"upper", 1, fnUpper, true},     {"lower", 1, fnLower, true},
    {"StrConv", 2, fnStrConv, true}, {"Len", 1, fnLen, true},
    {"Space", 1, fnSpace, true},     {"Mid", 2, fnMid, true},
    {"Mid", 3, fnMid, true},         {"Nz", 1, fnNz, true},
    {"Nz", 2, fnNz, true},           {"IsNullValue", 1, fnIsNullValue, true},
    {"Val", 1, fnVal, true},         {"Int", 1, fnInt, true},
    {"CLng", 1, fnCLng, true},       {"CInt", 1, fnCInt, true},
    {"CStr", 1, fnCStr, true},       {"like", 2, fnLike, true},
    {"like", 3, fnLike, true},       {"NameLevel", 2, fnNameLevel, true},
};

}  // namespace

void RegisterTextFunctions(sqlite3* db)
{
    RegisterFunctions(db, kTextFunctions);
}

}  // namespace sql

void RegisterJetFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, sql::CollateNoCase);
    sql::RegisterTextFunctions(db);
    sql::RegisterDateFunctions(db);
    sql::RegisterFormatFunction(db);
}

}  // namespace qov
