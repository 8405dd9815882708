/*
 * Turns date text and day numbers into date-times marked UTC. A text is first split into numbers,
 * a month name and a time; the numbers are then assigned to year, month and day, and the validity
 * check of QDate decides whether a reading holds. The public parsers differ only in the order they
 * prefer for ambiguous numbers. Unreadable text ends as nullopt. A text without a year takes the
 * current one, so its result depends on the day it is read.
 */
#include "platform/sql/JetDates.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <vector>

namespace qov::sql {

namespace {

enum class DateOrder { MonthFirst, DayFirst, YearFirst };

// The digit count is kept beside the value because it tells a full year from a short one: "0015"
// is the year 15, "15" is 2015.
struct Number {
    int value;
    qsizetype digits;
};

// The pieces of a date text: the numbers of the date in their order, a month
// given by name and where it stood, and the time.
struct DateParts {
    std::vector<Number> numbers;
    int namedMonth = 0;
    bool monthNameFirst = false;
    std::optional<QTime> time;
};

int fullYear(const Number& year)
{
    if (year.digits > 2)
        return year.value;
    // Two-digit years: 00-29 are this century, 30-99 the last.
    return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

// The month a word names (in English or in the program's locale, whole or
// abbreviated to at least three letters), or 0.
int monthByName(const QString& word)
{
    if (word.size() < 3)
        return 0;
    // The program's locale is tried before English, and within a locale the earliest month wins
    // when an abbreviation fits several.
    for (const QLocale& locale : {QLocale(), QLocale(QLocale::English)}) {
        for (int month = 1; month <= 12; ++month) {
            if (locale.monthName(month).startsWith(word, Qt::CaseInsensitive)
                || locale.standaloneMonthName(month).startsWith(word, Qt::CaseInsensitive)
                || locale.monthName(month, QLocale::ShortFormat).startsWith(word, Qt::CaseInsensitive))
                return month;
        }
    }
    return 0;
}

// The numbers, month name and time ("h:mm[:ss]" with an optional AM or PM)
// of a date text; nullopt for anything else in it.
std::optional<DateParts> splitDateText(QStringView text)
{
    DateParts parts;
    std::vector<int> clock;
    bool inClock = false;
    int meridiem = 0;  // 1 AM, 2 PM
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit()) {
            qsizetype end = i;
            while (end < n && text[end].isDigit())
                ++end;
            // Four digits are the longest number accepted, so a run such as "20150713" is refused.
            if (end - i > 4)
                return std::nullopt;
            const int value = text.mid(i, end - i).toInt();
            const bool clockFollows = end < n && text[end] == u':';
            // A number belongs to the time when a colon follows it or came just before it. In
            // "10:30:05" the 10 and 30 are followed by colons, and the 05 is taken through
            // inClock, which it then clears.
            if (inClock || clockFollows) {
                // A second time in the same text is refused.
                if (!inClock && !clock.empty())
                    return std::nullopt;
                clock.push_back(value);
                inClock = clockFollows;
            } else {
                parts.numbers.push_back({value, end - i});
            }
            i = end;
            if (clockFollows)
                ++i;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < n && text[end].isLetter())
                ++end;
            const QString word = text.mid(i, end - i).toString();
            // AM and PM count only after a clock with a colon, so "10 AM" is refused: the word
            // falls through to the month names, which need three letters.
            if (word.compare(u"AM", Qt::CaseInsensitive) == 0 && !clock.empty()) {
                meridiem = 1;
            } else if (word.compare(u"PM", Qt::CaseInsensitive) == 0 && !clock.empty()) {
                meridiem = 2;
            } else if (word.compare(u"T", Qt::CaseInsensitive) == 0 && !parts.numbers.empty()) {
                // The separator of the ISO form "2015-07-13T10:30".
            } else if (const int month = monthByName(word); month > 0 && parts.namedMonth == 0) {
                parts.namedMonth = month;
                parts.monthNameFirst = parts.numbers.empty();
            } else {
                return std::nullopt;
            }
            i = end;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c.isSpace()) {
            // Separators are skipped without being recorded, so they may be mixed, and a '-' never
            // makes a number negative.
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (!clock.empty()) {
        if (clock.size() < 2 || clock.size() > 3)
            return std::nullopt;
        int hour = clock[0];
        if (meridiem != 0) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM
            // gives 12, 3 PM gives 15.
            hour = hour % 12 + (meridiem == 2 ? 12 : 0);
        }
        const QTime time(hour, clock[1], clock.size() > 2 ? clock[2] : 0);
        if (!time.isValid())
            return std::nullopt;
        parts.time = time;
    }
    return parts;
}

// Needs at least two numbers. An impossible combination comes back as an invalid QDate, which
// dateOfParts uses as the signal to try the other order.
QDate dateInOrder(const std::vector<Number>& numbers, DateOrder order)
{
    const Number& a = numbers[0];
    const Number& b = numbers[1];
    switch (order) {
    case DateOrder::YearFirst:
        return numbers.size() > 2 ? QDate(fullYear(a), b.value, numbers[2].value) : QDate();
    case DateOrder::MonthFirst:
        return QDate(numbers.size() > 2 ? fullYear(numbers[2]) : QDate::currentDate().year(), a.value, b.value);
    case DateOrder::DayFirst:
        return QDate(numbers.size() > 2 ? fullYear(numbers[2]) : QDate::currentDate().year(), b.value, a.value);
    }
    return {};
}

QDate dateOfParts(const DateParts& parts, DateOrder preferred)
{
    const auto& numbers = parts.numbers;
    if (parts.namedMonth > 0) {
        // "13 July 2015", "July 13, 2015", "July 2015", "13 July".
        if (numbers.empty() || numbers.size() > 2)
            return {};
        if (numbers.size() == 1) {
            const Number& only = numbers[0];
            // A lone number beside a month name is a year if it cannot be a day: "July 2015" and
            // "July 32" give the first of July in 2015 and 1932, while "July 13" is a day of the
            // current year.
            if (only.digits > 2 || only.value > 31)
                return QDate(fullYear(only), parts.namedMonth, 1);
            return QDate(QDate::currentDate().year(), parts.namedMonth, only.value);
        }
        const bool yearFirst = numbers[0].digits > 2;
        const Number& day = yearFirst ? numbers[1] : numbers[0];
        const Number& year = yearFirst ? numbers[0] : numbers[1];
        return QDate(fullYear(year), parts.namedMonth, day.value);
    }
    if (numbers.size() < 2 || numbers.size() > 3)
        return {};
    // Month and year alone mean the first of that month, in either preferred order: "7/2015" is 1
    // July 2015.
    if (numbers.size() == 2 && numbers[1].digits > 2)
        return QDate(numbers[1].value, numbers[0].value, 1);
    // With only two numbers, as in "2015/7", this gives an invalid date.
    if (numbers[0].digits > 2)
        return dateInOrder(numbers, DateOrder::YearFirst);
    // The first number is short here and is not read as a year, so a year-first preference falls
    // back to month first.
    if (preferred == DateOrder::YearFirst)
        preferred = DateOrder::MonthFirst;
    // The preferred order wins whenever it gives a real date: month first, "7/8/2015" is 8 July,
    // and only something like "13/7/2015" reaches the swapped reading.
    const QDate first = dateInOrder(numbers, preferred);
    if (first.isValid())
        return first;
    return dateInOrder(numbers, preferred == DateOrder::MonthFirst ? DateOrder::DayFirst : DateOrder::MonthFirst);
}

std::optional<QDateTime> parseDate(QStringView text, DateOrder preferred)
{
    const auto parts = splitDateText(text.trimmed());
    if (!parts)
        return std::nullopt;
    if (parts->numbers.empty() && parts->namedMonth == 0) {
        // A time alone is a time of the day numbered 0.
        if (!parts->time)
            return std::nullopt;
        // This is the base day of DateTimeFromDayNumber too, so "6:00" equals day number 0.25.
        return NaiveDateTime(QDate(1899, 12, 30), *parts->time);
    }
    const QDate date = dateOfParts(*parts, preferred);
    if (!date.isValid())
        return std::nullopt;
    return NaiveDateTime(date, parts->time.value_or(QTime(0, 0)));
}

// Judges the order by where the first d, M and y stand in the short format: "dd/MM/yyyy" is day
// first, "M/d/yy" month first.
DateOrder localeOrder()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    if (year >= 0 && (month < 0 || year < month) && (day < 0 || year < day))
        return DateOrder::YearFirst;
    if (day >= 0 && month >= 0 && day < month)
        return DateOrder::DayFirst;
    return DateOrder::MonthFirst;
}

}  // namespace

QDateTime NaiveDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

std::optional<QDateTime> ParseDateLiteral(QStringView text)
{
    return parseDate(text, DateOrder::MonthFirst);
}

std::optional<QDateTime> ParseOperatorDate(QStringView text)
{
    return parseDate(text, localeOrder());
}

// For -1.25 the whole part is -1 and the fraction 0.25, giving 29 December 1899 at 06:00, not
// 18:00 of the day before.
QDateTime DateTimeFromDayNumber(double days)
{
    // The whole days count from the base day (also backwards); the fraction
    // is the time of that day, whatever the sign of the number.
    const double whole = std::trunc(days);
    const qint64 milliseconds = std::llround(std::fabs(days - whole) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    // Rounding can reach a full 86400000 ms, as for 0.9999999999; the cap keeps the result on its
    // own day, at 23:59:59.999.
    return NaiveDateTime(date, QTime(0, 0)).addMSecs(std::min<qint64>(milliseconds, 86399999));
}

}  // namespace qov::sql
