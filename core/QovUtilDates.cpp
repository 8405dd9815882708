/*
 * Builds SQL date conditions and sort clauses, and turns date-times into XML text and back. A
 * condition travels as a TQovSqlText: its text names a parameter, Params holds the value, and
 * BindTo hands the values to the query that runs the text. MatchIdInDate wraps the condition
 * DateToSQL makes; the sort clauses are plain text without parameters.
 */
#include "core/QovUtil.h"

#include "platform/DbQuery.h"

// Date conditions for SQL, the date texts of the XML files and the sort
// clauses of the player lists.

namespace qov {

using namespace Qt::StringLiterals;

void TQovSqlText::BindTo(DbQuery& AQuery) const
{
    for (const auto& [name, value] : Params.named)
        AQuery.Bind(name, value);
}

namespace {

// Dates up to the zero date of the classic date type count as no date.
bool isRealDate(const QDate& ADate)
{
    return ADate.isValid() && ADate > QDate(1899, 12, 30);
}

// The parameter name of a date compared with a column: "Date" + the column's
// letters and digits ("M.TheDate" gives "DateMTheDate").
QString dateParamName(const QString& AField)
{
    // Columns that differ only in punctuation get the same name: "M.TheDate" and "MTheDate" both
    // give "DateMTheDate", so one statement can't bind a different date to each.
    QString name = u"Date"_s;
    for (const QChar c : AField)
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
    return name;
}

// Digits of a text by 1-based character positions; nullopt when they are not
// a whole number.
std::optional<int> numberAt(const QString& AText, int AFrom, int ALength)
{
    // mid stops at the end of the text, so a position past it yields an empty piece, on which
    // toInt fails.
    bool ok = false;
    const int value = AText.mid(AFrom - 1, ALength).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

// AField goes into the SQL as it stands and only the date is bound. "TheDate" gives "
// DateValue(TheDate)=DateValue(:DateTheDate) ".
TQovSqlText TQovUtil::DateToSQL(const QDate& ADate, const QString& AField)
{
    TQovSqlText result;
    const QString name = dateParamName(AField);
    result.Sql = u" DateValue("_s + AField + u")=DateValue(:"_s + name + u") "_s;
    result.Params.bind(name, ADate);
    return result;
}

TQovSqlText TQovUtil::MatchIdInDate(const QDate& ADate, bool APrefix)
{
    // Without a real date the result is empty and adds no restriction. Otherwise the text starts
    // with AND, so the caller's statement needs a condition before it.
    if (!isRealDate(ADate))
        return {};
    TQovSqlText result = DateToSQL(ADate, u"TheDate"_s);
    result.Sql = u" AND ("_s + (APrefix ? u"F"_s : QString()) + u"MatchId IN (SELECT Id FROM Matchlog WHERE "_s
                 + result.Sql + u")) "_s;
    return result;
}

QString TQovUtil::DateTimeToXML(const QDateTime& ADateTime)
{
    return ADateTime.toString(u"yyyy-MM-dd'T'HH:mm:ss"_s);
}

QDateTime TQovUtil::XMLDateTimeFromString(const QString& ADate, bool ADateOnly)
{
    const auto year = numberAt(ADate, 1, 4);
    const auto month = numberAt(ADate, 6, 2);
    const auto day = numberAt(ADate, 9, 2);
    if (!year || !month || !day)
        return {};
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return {};
    // The time is read only from 17 characters on; a shorter text means midnight of its day.
    if (ADateOnly || ADate.size() <= 16)
        return QDateTime(date, QTime(0, 0));
    const auto hours = numberAt(ADate, 12, 2);
    const auto minutes = numberAt(ADate, 15, 2);
    if (!hours || !minutes)
        return {};
    // Seconds and milliseconds may be missing and then count as 0, while hours and minutes are
    // required.
    const QTime time(*hours, *minutes, numberAt(ADate, 18, 2).value_or(0), numberAt(ADate, 21, 3).value_or(0));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QString TQovUtil::GetPlayerSortFilter(int ASort, bool AUsePandT)
{
    const QString p = AUsePandT ? u"P."_s : QString();
    const QString t = AUsePandT ? u"T."_s : QString();
    // Any other number sorts by last name, then first name, without a team column.
    switch (ASort) {
    case 1:
        return u" ORDER BY "_s + p + u"Firstname,"_s + p + u"Lastname,"_s + t + u"Name"_s;
    case 2:
        return u" ORDER BY "_s + t + u"Name,"_s + p + u"Lastname,"_s + p + u"Firstname"_s;
    case 3:
        return u" ORDER BY "_s + t + u"Name,"_s + p + u"Firstname,"_s + p + u"Lastname"_s;
    case 4:
        return u" ORDER BY "_s + t + u"ShortName,"_s + p + u"Lastname,"_s + p + u"Firstname"_s;
    case 5:
        return u" ORDER BY "_s + t + u"ShortName,"_s + p + u"Firstname,"_s + p + u"Lastname"_s;
    case 6:
        return u" ORDER BY "_s + p + u"Entry,"_s + p + u"Firstname,"_s + p + u"Lastname,"_s + t + u"Name"_s;
    default:
        return u" ORDER BY "_s + p + u"Lastname,"_s + p + u"Firstname"_s;
    }
}

// The same numbers give the same orders as in GetPlayerSortFilter, for results that name the team
// column TeamName.
QString TQovUtil::GetPlayerSortFilterEx(int ASort)
{
    switch (ASort) {
    case 1:
        return u" ORDER BY Firstname,Lastname,TeamName"_s;
    case 2:
        return u" ORDER BY TeamName,Lastname,Firstname"_s;
    case 3:
        return u" ORDER BY TeamName,Firstname,Lastname"_s;
    case 4:
        return u" ORDER BY ShortName,Lastname,Firstname"_s;
    case 5:
        return u" ORDER BY ShortName,Firstname,Lastname"_s;
    case 6:
        return u" ORDER BY Entry,Firstname,Lastname,TeamName"_s;
    default:
        return u" ORDER BY Lastname,Firstname"_s;
    }
}

}  // namespace qov
