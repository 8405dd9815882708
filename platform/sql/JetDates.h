#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace qov::sql {

// Dates as the classic engine reads them. A date-time is naive (no time
// zone): the values here carry Qt::UTC only so that no daylight-saving gap
// moves them.

// A date literal of the classic dialect, the text between the '#' signs: a
// date and/or a time, the date always month first ("7/13/2015"), year first
// when the year has four digits ("2015-07-13"), or with a month name. A date
// that cannot be read month first (13/7/2015) is read day first, as the
// classic engine does.
std::optional<QDateTime> ParseDateLiteral(QStringView text);

// A date as the operator types it: the stored form ("2015-07-13 10:00:00"),
// or a date in the order of the program's locale (QLocale()), read in the
// other order when it is not a date in that one, with an optional time.
std::optional<QDateTime> ParseOperatorDate(QStringView text);

// The date-time of a day number of the classic engine: days since
// 30 December 1899, the time as the fraction.
QDateTime DateTimeFromDayNumber(double days);

// A naive date-time from the stored text form or a local QDateTime.
QDateTime NaiveDateTime(const QDate& date, const QTime& time);

}  // namespace qov::sql
