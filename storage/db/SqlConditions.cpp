#include "storage/db/SqlConditions.h"

#include <QStringList>

namespace qov {

using namespace Qt::StringLiterals;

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
    QString name = u"Date"_s;
    for (const QChar c : AField)
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
    return name;
}

// The ORDER BY clause of a player-list layout: player columns prefixed with
// APlayer, the team's name and short name in the columns given.
QString playerSortClause(int ASort, const QString& APlayer, const QString& ATeamName, const QString& ATeamShort)
{
    const QString first = APlayer + u"Firstname"_s;
    const QString last = APlayer + u"Lastname"_s;
    QStringList columns;
    switch (ASort) {
    case 1:
        columns = {first, last, ATeamName};
        break;
    case 2:
        columns = {ATeamName, last, first};
        break;
    case 3:
        columns = {ATeamName, first, last};
        break;
    case 4:
        columns = {ATeamShort, last, first};
        break;
    case 5:
        columns = {ATeamShort, first, last};
        break;
    case 6:
        columns = {APlayer + u"Entry"_s, first, last, ATeamName};
        break;
    default:
        columns = {last, first};
        break;
    }
    return u" ORDER BY "_s + columns.join(u',');
}

}  // namespace

QString NameIs(QAnyStringView AColumn, QAnyStringView AParam)
{
    return u"NameLevel("_s + AColumn.toString() + u",:"_s + AParam.toString() + u") IS NOT NULL"_s;
}

QString NameOrder(QAnyStringView AColumn, QAnyStringView AParam, QAnyStringView AId)
{
    return u"NameLevel("_s + AColumn.toString() + u",:"_s + AParam.toString() + u"),"_s + AId.toString();
}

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
    if (!isRealDate(ADate))
        return {};
    TQovSqlText result = DateToSQL(ADate, u"TheDate"_s);
    result.Sql = u" AND ("_s + (APrefix ? u"F"_s : QString()) + u"MatchId IN (SELECT Id FROM Matchlog WHERE "_s
        + result.Sql + u")) "_s;
    return result;
}

QString TQovUtil::GetPlayerSortFilter(int ASort, bool AUsePandT)
{
    const QString p = AUsePandT ? u"P."_s : QString();
    const QString t = AUsePandT ? u"T."_s : QString();
    return playerSortClause(ASort, p, t + u"Name"_s, t + u"ShortName"_s);
}

QString TQovUtil::GetPlayerSortFilterEx(int ASort)
{
    return playerSortClause(ASort, QString(), u"TeamName"_s, u"ShortName"_s);
}

}  // namespace qov
