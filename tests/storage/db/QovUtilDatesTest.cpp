#include "domain/util/QovUtil.h"
#include "storage/db/SqlConditions.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

class QovUtilDates : public MatchDatabaseTest {
protected:
    void AddMatch(int AId, const QString& ADate)
    {
        Exec(u"INSERT INTO Matchlog (Id,Title,TheDate) VALUES (?,'m',?)"_s, {AId, ADate});
    }

    // The ids that a statement with a date condition selects.
    QList<int> Ids(const QString& ASql, const qov::TQovSqlText& ACondition)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(ASql, ACondition.Params)) << query->LastError().toStdString();
        QList<int> ids;
        for (query->First(); !query->Eof(); query->Next())
            ids << query->Value(0).toInt();
        return ids;
    }
};

TEST_F(QovUtilDates, DateConditionMatchesTheDayWhateverTheTime)
{
    AddMatch(1, u"2015-07-13 00:00:00"_s);
    AddMatch(2, u"2015-07-13 18:05:09"_s);
    AddMatch(3, u"2015-07-14 00:00:00"_s);
    AddMatch(4, u"2015-07-12 23:59:59"_s);

    const qov::TQovSqlText condition = TQovUtil::DateToSQL(QDate(2015, 7, 13), u"TheDate"_s);
    EXPECT_EQ(condition.Sql, u" DateValue(TheDate)=DateValue(:DateTheDate) "_s);
    EXPECT_EQ(Ids(u"SELECT Id FROM Matchlog WHERE"_s + condition.Sql + u"ORDER BY Id"_s, condition),
              QList<int>({1, 2}));

    const qov::TQovSqlText prefixed = TQovUtil::DateToSQL(QDate(2015, 7, 14), u"M.TheDate"_s);
    EXPECT_EQ(prefixed.Sql, u" DateValue(M.TheDate)=DateValue(:DateMTheDate) "_s);
    EXPECT_EQ(Ids(u"SELECT M.Id FROM Matchlog AS M WHERE"_s + prefixed.Sql, prefixed), QList<int>({3}));
}

TEST_F(QovUtilDates, MatchIdInDateSelectsTheMatchesOfTheDay)
{
    AddMatch(1, u"2015-07-13 10:00:00"_s);
    AddMatch(2, u"2015-07-14 10:00:00"_s);
    for (const int match : {1, 2, 1})
        Exec(u"INSERT INTO DartsOut (MatchId,Outshot) VALUES (?,40)"_s, {match});
    Exec(u"INSERT INTO Savedlegs (FMatchId) VALUES (2)"_s);

    const qov::TQovSqlText plain = TQovUtil::MatchIdInDate(QDate(2015, 7, 13), false);
    EXPECT_TRUE(plain.Sql.startsWith(u" AND (MatchId IN (SELECT Id FROM Matchlog WHERE "_s));
    EXPECT_TRUE(plain.Sql.endsWith(u")) "_s));
    EXPECT_EQ(Ids(u"SELECT MatchId FROM DartsOut WHERE 0=0"_s + plain.Sql + u"ORDER BY Id"_s, plain),
              QList<int>({1, 1}));

    const qov::TQovSqlText prefixed = TQovUtil::MatchIdInDate(QDate(2015, 7, 14), true);
    EXPECT_TRUE(prefixed.Sql.startsWith(u" AND (FMatchId IN "_s));
    EXPECT_EQ(Ids(u"SELECT FMatchId FROM Savedlegs WHERE 0=0"_s + prefixed.Sql, prefixed), QList<int>({2}));

    for (const QDate& none : {QDate(), QDate(1899, 12, 30), QDate(1800, 1, 1)}) {
        const qov::TQovSqlText empty = TQovUtil::MatchIdInDate(none, true);
        EXPECT_TRUE(empty.Sql.isEmpty());
        EXPECT_TRUE(empty.Params.named.isEmpty());
    }
}

TEST_F(QovUtilDates, XmlDateTexts)
{
    EXPECT_EQ(TQovUtil::DateTimeToXML(QDateTime(QDate(2015, 7, 13), QTime(18, 5, 9))), u"2015-07-13T18:05:09"_s);
    EXPECT_EQ(TQovUtil::DateTimeToXML(QDateTime(QDate(2015, 1, 2), QTime(3, 4, 5))), u"2015-01-02T03:04:05"_s);

    struct Case {
        QString text;
        bool dateOnly;
        QDateTime value;
    };
    const QDate day(2015, 7, 13);
    const Case cases[] = {
        {u"2015-07-13T18:05:09.250"_s, false, QDateTime(day, QTime(18, 5, 9, 250))},
        {u"2015-07-13T18:05:09"_s, false, QDateTime(day, QTime(18, 5, 9))},
        {u"2015-07-13T18:05:xx"_s, false, QDateTime(day, QTime(18, 5, 0))},
        {u"2015-07-13T18:05"_s, false, QDateTime(day, QTime(0, 0))},
        {u"2015-07-13T18:05:09"_s, true, QDateTime(day, QTime(0, 0))},
        {u"2015-07-13"_s, false, QDateTime(day, QTime(0, 0))},
        {u"2015-02-30T10:00:00"_s, false, QDateTime()},
        {u"year-07-13"_s, true, QDateTime()},
        {u"2015-07-13Txx:05:09"_s, false, QDateTime()},
        {u"2015-07-13T25:05:09"_s, false, QDateTime()},
        {QString(), true, QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQovUtil::XMLDateTimeFromString(c.text, c.dateOnly), c.value) << c.text.toStdString();

    const QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 58));
    EXPECT_EQ(TQovUtil::XMLDateTimeFromString(TQovUtil::DateTimeToXML(now), false), now);
}

TEST_F(QovUtilDates, PlayerSortClauses)
{
    const QString withPrefixes[] = {
        u" ORDER BY P.Lastname,P.Firstname"_s,
        u" ORDER BY P.Firstname,P.Lastname,T.Name"_s,
        u" ORDER BY T.Name,P.Lastname,P.Firstname"_s,
        u" ORDER BY T.Name,P.Firstname,P.Lastname"_s,
        u" ORDER BY T.ShortName,P.Lastname,P.Firstname"_s,
        u" ORDER BY T.ShortName,P.Firstname,P.Lastname"_s,
        u" ORDER BY P.Entry,P.Firstname,P.Lastname,T.Name"_s,
    };
    for (int sort = 0; sort < 7; ++sort)
        EXPECT_EQ(TQovUtil::GetPlayerSortFilter(sort, true), withPrefixes[sort]) << sort;
    EXPECT_EQ(TQovUtil::GetPlayerSortFilter(9, true), withPrefixes[0]);
    EXPECT_EQ(TQovUtil::GetPlayerSortFilter(2, false), u" ORDER BY Name,Lastname,Firstname"_s);
    EXPECT_EQ(TQovUtil::GetPlayerSortFilter(6, false), u" ORDER BY Entry,Firstname,Lastname,Name"_s);

    const QString withTeamColumns[] = {
        u" ORDER BY Lastname,Firstname"_s,
        u" ORDER BY Firstname,Lastname,TeamName"_s,
        u" ORDER BY TeamName,Lastname,Firstname"_s,
        u" ORDER BY TeamName,Firstname,Lastname"_s,
        u" ORDER BY ShortName,Lastname,Firstname"_s,
        u" ORDER BY ShortName,Firstname,Lastname"_s,
        u" ORDER BY Entry,Firstname,Lastname,TeamName"_s,
    };
    for (int sort = 0; sort < 7; ++sort)
        EXPECT_EQ(TQovUtil::GetPlayerSortFilterEx(sort), withTeamColumns[sort]) << sort;
}

TEST_F(QovUtilDates, SortClausesOrderTheRealTables)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Beta Club','AAA'),(102,'Alpha Club','ZZZ')"_s);
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Entry) VALUES "
         u"(1,'Cy Adams','Cy','Adams',101,3),(2,'Al Brown','Al','Brown',102,1),(3,'Bo Adams','Bo','Adams',102,2)"_s);
    const QString joined = u"SELECT P.Id FROM Players AS P INNER JOIN Teams AS T ON P.Team=T.Id"_s;
    const QString named = u"SELECT P.Id,P.Firstname,P.Lastname,P.Entry,T.Name AS TeamName,T.ShortName "
                          u"FROM Players AS P INNER JOIN Teams AS T ON P.Team=T.Id"_s;
    const QList<int> orders[] = {{3, 1, 2}, {2, 3, 1}, {3, 2, 1}, {2, 3, 1}, {1, 3, 2}, {1, 2, 3}, {2, 3, 1}};
    for (int sort = 0; sort < 7; ++sort) {
        EXPECT_EQ(Ids(joined + TQovUtil::GetPlayerSortFilter(sort, true), {}), orders[sort]) << sort;
        EXPECT_EQ(Ids(named + TQovUtil::GetPlayerSortFilterEx(sort), {}), orders[sort]) << sort;
    }
}
