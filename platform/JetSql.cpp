#include "platform/DbConnection.h"
#include "platform/DbEngine.h"
#include "platform/DbQuery.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace qov {

namespace {

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Splits the text into pieces outside and inside literals; calls the
// function on every piece outside string literals and quoted names.
QString mapOutsideLiterals(const QString& sql, const std::function<QString(const QString&)>& map)
{
    QString result;
    QString plain;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            result += map(plain);
            plain.clear();
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int end = std::min(j + 1, n);
            QString literal = sql.mid(i, end - i);
            if (c == u'[' && literal.endsWith(u']'))
                literal = u'"' + literal.mid(1, literal.size() - 2) + u'"';
            result += literal;
            i = end;
            continue;
        }
        plain += c;
        ++i;
    }
    result += map(plain);
    return result;
}

QString translatePlain(const QString& text)
{
    static const QRegularExpression deleteStar(QStringLiteral("\\bDELETE\\s+\\*\\s+FROM\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(deleteStar, QStringLiteral("DELETE FROM"));
    // Whole-word True/False and "&" joins of texts.
    QString result;
    result.reserve(out.size() + 8);
    int i = 0;
    const int n = out.size();
    while (i < n) {
        const QChar c = out.at(i);
        if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && isIdentChar(out.at(j)))
                ++j;
            const QStringView word = QStringView(out).mid(i, j - i);
            const bool afterDot = i > 0 && out.at(i - 1) == u'.';
            int k = j;
            while (k < n && out.at(k).isSpace())
                ++k;
            const bool isCall = k < n && out.at(k) == u'(';
            if (!afterDot && isCall
                && (word.compare(u"left", Qt::CaseInsensitive) == 0 || word.compare(u"right", Qt::CaseInsensitive) == 0))
                // LEFT and RIGHT are join keywords to the engine: their text
                // functions are registered under other names.
                result += QStringLiteral("Jet") + word;
            else if (!afterDot && word.compare(u"true", Qt::CaseInsensitive) == 0)
                result += QStringLiteral("-1");
            else if (!afterDot && word.compare(u"false", Qt::CaseInsensitive) == 0)
                result += QStringLiteral("0");
            else
                result += word;
            i = j;
            continue;
        }
        if (c == u'&') {
            result += QStringLiteral("||");
            ++i;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

}  // namespace

QString TranslateJetSql(const QString& sql)
{
    QString text = sql.trimmed();
    static const QRegularExpression parameters(QStringLiteral("^PARAMETERS\\b[^;]*;\\s*"),
                                               QRegularExpression::CaseInsensitiveOption);
    text.remove(parameters);
    text = mapOutsideLiterals(text, translatePlain);
    static const QRegularExpression top(QStringLiteral("^SELECT(\\s+DISTINCT)?\\s+TOP\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = top.match(text);
    if (match.hasMatch()) {
        const QString limit = match.captured(2);
        text = QStringLiteral("SELECT") + match.captured(1) + u' ' + text.mid(match.capturedEnd());
        while (text.endsWith(u';'))
            text.chop(1);
        text += QStringLiteral(" LIMIT ") + limit;
    }
    return text;
}

namespace {

QString argText(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(value)) : QString();
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

int collateNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    if (lengthA == lengthB && std::memcmp(a, b, std::size_t(lengthA)) == 0)
        return 0;
    // Names compare as a reader expects: accents beside their base letter and
    // case ignored, the same on every machine.
    thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int result = collator.compare(sa, sb);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

QDateTime argDateTime(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER || sqlite3_value_type(value) == SQLITE_FLOAT) {
        // A day number of the classic engine: days since 1899-12-30.
        const double days = sqlite3_value_double(value);
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return base.addMSecs(qint64(std::llround(days * 86400000.0)));
    }
    return DbDateTimeFromText(argText(value));
}

void fnDateValue(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QDateTime value = argDateTime(argv[0]);
    if (!value.isValid())
        return sqlite3_result_null(context);
    resultText(context, DbDateTimeText(QDateTime(value.date(), QTime(0, 0))));
}

void fnNow(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, DbDateTimeText(QDateTime::currentDateTime()));
}

void fnDate(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, DbDateTimeText(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void fnDatePart(sqlite3_context* context, int argc, sqlite3_value** argv, int part)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QDateTime value = argDateTime(argv[0]);
    if (!value.isValid())
        return sqlite3_result_null(context);
    const int result = part == 0 ? value.date().year() : part == 1 ? value.date().month() : value.date().day();
    sqlite3_result_int(context, result);
}

void fnYear(sqlite3_context* c, int n, sqlite3_value** v) { fnDatePart(c, n, v, 0); }
void fnMonth(sqlite3_context* c, int n, sqlite3_value** v) { fnDatePart(c, n, v, 1); }
void fnDay(sqlite3_context* c, int n, sqlite3_value** v) { fnDatePart(c, n, v, 2); }

void fnUpper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).toLower());
}

void fnLen(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_result_int(context, int(argText(argv[0]).size()));
}

void fnSpace(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const int count = std::clamp(sqlite3_value_int(argv[0]), 0, 1 << 20);
    resultText(context, QString(count, u' '));
}

void fnLeft(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).left(std::max(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).right(std::max(0, sqlite3_value_int(argv[1]))));
}

void fnMid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString text = argText(argv[0]);
    const int start = std::max(1, sqlite3_value_int(argv[1])) - 1;
    const int length = argc > 2 ? std::max(0, sqlite3_value_int(argv[2])) : -1;
    resultText(context, text.mid(start, length));
}

void fnNz(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(context, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(context, argv[1]);
    sqlite3_result_int(context, 0);
}

void fnIsNull(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_int(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

void fnVal(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_int(context, 0);
    // Reads the leading number of the text, as the classic Val does.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto match = number.match(argText(argv[0]));
    const double value = match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
    if (value == std::floor(value) && std::fabs(value) < 9.0e18)
        sqlite3_result_int64(context, qint64(value));
    else
        sqlite3_result_double(context, value);
}

void fnInt(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, qint64(std::floor(sqlite3_value_double(argv[0]))));
}

void fnCLng(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, qint64(std::nearbyint(sqlite3_value_double(argv[0]))));
}

void fnCStr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]));
}

struct FunctionEntry {
    const char* name;
    int args;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

}  // namespace

void RegisterJetFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase);
    static const FunctionEntry functions[] = {
        {"DateValue", 1, fnDateValue, true},
        {"Now", 0, fnNow, false},
        {"Date", 0, fnDate, false},
        {"Year", 1, fnYear, true},
        {"Month", 1, fnMonth, true},
        {"Day", 1, fnDay, true},
        {"UCase", 1, fnUpper, true},
        {"LCase", 1, fnLower, true},
        {"upper", 1, fnUpper, true},
        {"lower", 1, fnLower, true},
        {"Len", 1, fnLen, true},
        {"Space", 1, fnSpace, true},
        {"JetLeft", 2, fnLeft, true},
        {"JetRight", 2, fnRight, true},
        {"Mid", 2, fnMid, true},
        {"Mid", 3, fnMid, true},
        {"Nz", 1, fnNz, true},
        {"Nz", 2, fnNz, true},
        {"IsNull", 1, fnIsNull, true},
        {"Val", 1, fnVal, true},
        {"Int", 1, fnInt, true},
        {"CLng", 1, fnCLng, true},
        {"CInt", 1, fnCLng, true},
        {"CStr", 1, fnCStr, true},
    };
    for (const auto& entry : functions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, entry.name, entry.args, flags, nullptr, entry.function, nullptr,
                                   nullptr, nullptr);
    }
}

}  // namespace qov
