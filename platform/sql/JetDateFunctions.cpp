// The classic engine's date functions. Dates are stored as text
// "YYYY-MM-DD HH:MM:SS"; the functions take that text, a day number of the
// classic engine or a date as the operator writes it, and give the text back,
// so that date arithmetic is written with DateAdd and DateDiff.

#include "platform/DbQuery.h"
#include "platform/sql/JetDates.h"
#include "platform/sql/SqlFunctions.h"

#include <sqlite3.h>

#include <cmath>

namespace qov::sql {

namespace {

// The stored form, read without the locale: "YYYY-MM-DD" with an optional
// " HH:MM[:SS]".
std::optional<QDateTime> storedDate(QStringView text)
{
    auto digits = [&text](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (i >= text.size() || !text[i].isDigit())
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    // The length is tested first, so that the separators can be read by index.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    if (!date.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return NaiveDateTime(date, QTime(0, 0));
    // Only 16 characters (no seconds) or 19 fit; "2024-03-05 10:20" is read with 0 seconds.
    if ((text.size() != 16 && text.size() != 19) || text[10] != u' ' || text[13] != u':'
        || (text.size() == 19 && text[16] != u':'))
        return std::nullopt;
    // A part that is not all digits arrives as -1, which QTime does not accept.
    const QTime time(digits(11, 2), digits(14, 2), text.size() == 19 ? digits(17, 2) : 0);
    if (!time.isValid())
        return std::nullopt;
    return NaiveDateTime(date, time);
}

// Reads a date argument of any kind: numbers as day numbers, text first in the stored form and
// only then as an operator writes it. NULL and blobs give no date, which the callers turn into a
// NULL result.
std::optional<QDateTime> dateArg(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return DateTimeFromDayNumber(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const QString text = ArgText(value);
        if (const auto stored = storedDate(text))
            return stored;
        return ParseOperatorDate(text);
    }
    default:
        return std::nullopt;
    }
}

void resultDate(sqlite3_context* context, const QDateTime& value)
{
    ResultText(context, DbDateTimeText(value));
}

void fnDateValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto value = dateArg(argv[0]);
    if (!value)
        return sqlite3_result_null(context);
    // The time is dropped: 17:30 on a day becomes 00:00 of that day.
    resultDate(context, NaiveDateTime(value->date(), QTime(0, 0)));
}

void fnNow(sqlite3_context* context, int, sqlite3_value**)
{
    // Local time, unlike SQLite's own datetime('now'), which is UTC.
    resultDate(context, QDateTime::currentDateTime());
}

void fnDate(sqlite3_context* context, int, sqlite3_value**)
{
    resultDate(context, QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// One body serves Year, Month and Day; the template argument names the QDate getter to call. For
// "2024-03-05" they give 2024, 3 and 5.
template <int (QDate::*Part)() const>
void fnDatePart(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto value = dateArg(argv[0]);
    if (!value)
        return sqlite3_result_null(context);
    sqlite3_result_int(context, (value->date().*Part)());
}

// Day and Weekday add the same in DateAdd but count differently in DateDiff, so they stay
// separate.
enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

std::optional<Interval> intervalArg(sqlite3_value* value)
{
    // Case and surrounding blanks do not matter. Note that "m" is the month and "n" the minute.
    const QString text = ArgText(value).trimmed().toLower();
    if (text == u"yyyy")
        return Interval::Year;
    if (text == u"q")
        return Interval::Quarter;
    if (text == u"m")
        return Interval::Month;
    if (text == u"y" || text == u"d")
        return Interval::Day;
    if (text == u"w")
        return Interval::Weekday;
    if (text == u"ww")
        return Interval::Week;
    if (text == u"h")
        return Interval::Hour;
    if (text == u"n")
        return Interval::Minute;
    if (text == u"s")
        return Interval::Second;
    return std::nullopt;
}

// DateAdd(interval, number, date): the number rounded to a whole one (half
// to even); months that lack the day end on the month's last day.
void fnDateAdd(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto interval = intervalArg(argv[0]);
    // An unknown interval is a mistake in the statement and makes it fail, whereas an unreadable
    // date below is a matter of data and gives NULL.
    if (!interval)
        return sqlite3_result_error(context, "DateAdd: unknown interval", -1);
    const auto date = dateArg(argv[2]);
    if (!date)
        return sqlite3_result_null(context);
    // 2.5 becomes 2 and 3.5 becomes 4, under the default rounding mode. SQLite reads text that
    // does not start with a number as 0, which leaves the date unchanged.
    const qint64 number = qint64(std::nearbyint(sqlite3_value_double(argv[1])));
    QDateTime result;
    switch (*interval) {
    case Interval::Year:
        result = date->addYears(int(number));
        break;
    case Interval::Quarter:
        // A quarter is three months, with the same cut at the month's end: 30 November 2023 plus
        // one quarter is 29 February 2024.
        result = date->addMonths(int(number * 3));
        break;
    case Interval::Month:
        result = date->addMonths(int(number));
        break;
    case Interval::Day:
    case Interval::Weekday:
        result = date->addDays(number);
        break;
    case Interval::Week:
        result = date->addDays(number * 7);
        break;
    case Interval::Hour:
        result = date->addSecs(number * 3600);
        break;
    case Interval::Minute:
        result = date->addSecs(number * 60);
        break;
    case Interval::Second:
        result = date->addSecs(number);
        break;
    }
    // Checked after the arithmetic, for every interval alike. A result outside the years 100 to
    // 9999 fails the statement instead of giving NULL.
    if (!result.isValid() || result.date().year() < 100 || result.date().year() > 9999)
        return sqlite3_result_error(context, "DateAdd: date out of range", -1);
    resultDate(context, result);
}

// Division rounded down, for a positive or negative a. Plain division cuts towards zero, so -1800
// / 3600 would be 0; here it is -1, which places a time before midnight in the hour before it.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// DateDiff(interval, date1, date2[, firstdayofweek]): the number of interval
// boundaries from date1 to date2 ("yyyy" from 31 December to 1 January is
// 1); "w" counts whole weeks, "ww" the first days of a week (Sunday unless
// firstdayofweek, 1 = Sunday ... 7 = Saturday, names another) after date1 up
// to date2.
void fnDateDiff(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto interval = intervalArg(argv[0]);
    if (!interval)
        return sqlite3_result_error(context, "DateDiff: unknown interval", -1);
    const auto first = dateArg(argv[1]);
    const auto second = dateArg(argv[2]);
    if (!first || !second)
        return sqlite3_result_null(context);
    const QDate a = first->date();
    const QDate b = second->date();
    // Negative when the second date is the earlier one; the counts below then come out negative or
    // zero.
    const qint64 seconds = first->secsTo(*second);
    // The hour and minute counts start from midnight of the first date, so that their boundaries
    // fall on full hours and minutes of the clock.
    const qint64 firstSecond = qint64(first->time().msecsSinceStartOfDay() / 1000);
    qint64 result = 0;
    switch (*interval) {
    case Interval::Year:
        result = b.year() - a.year();
        break;
    case Interval::Quarter:
        // Numbers the quarters through the years: from 31 December 2023 to 1 January 2024 it is
        // 8096 - 8095 = 1.
        result = (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
        break;
    case Interval::Month:
        // Days play no part: 31 January to 1 February is 1, and 1 to 31 January is 0.
        result = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
        break;
    case Interval::Day:
        result = a.daysTo(b);
        break;
    case Interval::Weekday:
        // Cuts towards zero: 13 days give 1 and -13 days give -1.
        result = a.daysTo(b) / 7;
        break;
    // A first day of the week that is absent or outside 1 to 7 falls back to Sunday.
    case Interval::Week: {
        // Qt numbers Monday 1 ... Sunday 7; the classic engine Sunday 1 ...
        // Saturday 7.
        const int firstDay = argc > 3 && sqlite3_value_int(argv[3]) >= 1 && sqlite3_value_int(argv[3]) <= 7
            ? sqlite3_value_int(argv[3])
            : 1;
        // Goes back to the first day of the week that holds the day. Wednesday 6 March 2024 is
        // classic day 4; with Monday (2) as first day it goes back (4 - 2 + 7) % 7 = 2 days, to 4
        // March. The added 7 keeps the remainder from going negative, as for a Sunday: 1 - 2 + 7 =
        // 6.
        auto weekStart = [firstDay](const QDate& day) {
            const int classicDay = day.dayOfWeek() % 7 + 1;
            return day.addDays(-((classicDay - firstDay + 7) % 7));
        };
        // Both starts fall on the same weekday, so the division is exact. Saturday 9 to Sunday 10
        // March 2024 gives 1 with weeks from Sunday, where "w" gives 0.
        result = weekStart(a).daysTo(weekStart(b)) / 7;
        break;
    }
    case Interval::Hour:
        // Counts full hours passed on the clock, not hours elapsed: from 10:59 to 11:01 it is
        // 39660 / 3600 - 39540 / 3600 = 11 - 10 = 1.
        result = floorDiv(firstSecond + seconds, 3600) - floorDiv(firstSecond, 3600);
        break;
    case Interval::Minute:
        result = floorDiv(firstSecond + seconds, 60) - floorDiv(firstSecond, 60);
        break;
    case Interval::Second:
        result = seconds;
        break;
    }
    sqlite3_result_int64(context, result);
}

// DateDiff stands twice because its last argument is optional; fnDateDiff tells the two forms
// apart by argc.
constexpr FunctionEntry kDateFunctions[] = {
    {"DateValue", 1, fnDateValue, true},
    {"Now", 0, fnNow, false},
    {"Date", 0, fnDate, false},
    {"Year", 1, fnDatePart<&QDate::year>, true},
    {"Month", 1, fnDatePart<&QDate::month>, true},
    {"Day", 1, fnDatePart<&QDate::day>, true},
    {"DateAdd", 3, fnDateAdd, true},
    {"DateDiff", 3, fnDateDiff, true},
    {"DateDiff", 4, fnDateDiff, true},
};

}  // namespace

// SQLite keeps functions per connection, so each connection whose statements use these names needs
// this call.
void RegisterDateFunctions(sqlite3* db)
{
    RegisterFunctions(db, kDateFunctions);
}

}  // namespace qov::sql
