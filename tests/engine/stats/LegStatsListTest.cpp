/*
 * Checks the lists of best legs and highest checkouts read from stored checkouts. Every test
 * starts from the same eight DartsOut rows, and most compare the row ids a list returns, which
 * covers both the selection and the order. The remaining tests look at the names, teams and cell
 * texts of the rows.
 */
#include "engine/stats/LegStatsList.h"
#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Two matches on two days: singles and team legs by Ann (club Reds) and Bob
// (no club), a pairs leg of Ann and Bob, a triples leg of Ann, Bob and Cid,
// and legs of another player type and start score that the lists leave out.
class LegStatsListTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Teams (Id, Name) VALUES (9001, 'Reds')"_s);
        // Team 999998 gets no row in Teams, and Bob's team is expected to come out empty.
        Exec(u"INSERT INTO Players (Id, Name, Team) VALUES (1, 'Ann', 9001), (2, 'Bob', 999998), (3, 'Cid', 9001)"_s);
        // A pairs or triples leg stores this table's id in DartsOut.PlayerId, so 20 and 30 there
        // are sides, not players.
        Exec(u"INSERT INTO Pairs (Id, Player1, Player2, TeamName) VALUES (20, 1, 2, 'Pair club')"_s);
        Exec(u"INSERT INTO Triples (Id, Player1, Player2, Player3, DisplayName) VALUES (30, 1, 2, 3, 'ABC')"_s);
        Exec(u"INSERT INTO Matchlog (Id, TheDate) VALUES (100, '2024-03-01 19:00:00'), "
             u"(101, '2024-03-02 20:00:00')"_s);
        // Id, Darts, Outshot, PlayerId, LegFormat, Playertype, MatchId, MatchType, Legnum, TheDate
        AddLeg(1, 15, 100, 1, 501, 0, 100, 0, 1, u"2024-03-01 19:10:00"_s);
        AddLeg(2, 12, 81, 2, 501, 0, 100, 0, 2, u"2024-03-01 19:20:00"_s);
        AddLeg(3, 18, 121, 20, 501, 0, 101, 1, 1, u"2024-03-02 20:10:00"_s);
        AddLeg(4, 21, 40, 30, 301, 0, 101, 4, 2, u"2024-03-02 20:20:00"_s);
        AddLeg(5, 12, 60, 2, 501, 0, 101, 2, 3, u"2024-03-02 20:30:00"_s);
        // With 9 darts and a 141 checkout this leg would head both lists if the player type were
        // ignored.
        AddLeg(6, 9, 141, 1, 501, 1, 101, 0, 4, u"2024-03-02 20:40:00"_s);
        // A leg of 0 darts would sort first among the fewest darts, yet it is expected in neither
        // list.
        AddLeg(7, 0, 0, 1, 501, 0, 101, 0, 5, u"2024-03-02 20:50:00"_s);
        // Also expected in neither list. Its 14 darts would place it between legs 5 and 1, its 90
        // checkout between legs 1 and 2.
        AddLeg(8, 14, 90, 1, 501, 0, 101, 3, 6, u"2024-03-02 20:55:00"_s);
    }

    // ASSERT_TRUE returns from this helper only, so a failed statement marks the test as failed
    // but the caller runs on.
    void Exec(const QString& ASql)
    {
        DbQuery query(&Db());
        ASSERT_TRUE(query.ExecSQL(ASql)) << query.LastError().toStdString();
    }

    // Nearly all arguments are ints, so the compiler won't notice two swapped values; keep to the
    // column order noted in SetUp.
    void AddLeg(int AId, int ADarts, int AOutshot, int APlayer, int AFormat, int APlayertype, int AMatch,
                int AMatchType, int ALeg, const QString& ADate)
    {
        DbQuery query(&Db());
        ASSERT_TRUE(query.ExecSQL(
            u"INSERT INTO DartsOut (Id, Darts, Outshot, PlayerId, LegFormat, Playertype, MatchId, MatchType, "
            u"Legnum, TheDate) VALUES (:Id, :Darts, :Outshot, :PlayerId, :LegFormat, :Playertype, :MatchId, "
            u":MatchType, :Legnum, :TheDate)"_s,
            DbParams()
                .bind(u"Id"_s, AId)
                .bind(u"Darts"_s, ADarts)
                .bind(u"Outshot"_s, AOutshot)
                .bind(u"PlayerId"_s, APlayer)
                .bind(u"LegFormat"_s, AFormat)
                .bind(u"Playertype"_s, APlayertype)
                .bind(u"MatchId"_s, AMatch)
                .bind(u"MatchType"_s, AMatchType)
                .bind(u"Legnum"_s, ALeg)
                .bind(u"TheDate"_s, ADate)))
            << query.LastError().toStdString();
    }

    // Returns the ids in list order. The default null date asks for every day. The player type
    // comes last here but third in ReadLegStats.
    std::vector<int> Ids(int AStartScore, TLegStatsKind AKind, const QDate& ADate = {}, int APlayertype = 0)
    {
        const auto rows = ReadLegStats(Db(), AStartScore, APlayertype, AKind, ADate);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a read error the loop runs over an empty list.
        EXPECT_TRUE(rows) << rows.error().toStdString();
        std::vector<int> ids;
        for (const TLegStatsRow& row : rows.valueOr({}))
            ids.push_back(row.DartsOutId);
        return ids;
    }
};

TEST_F(LegStatsListTest, LegsOfOneStartScoreFewestDartsFirstThenByDate)
{
    // Legs 2 and 5 took 12 darts each; the earlier one comes first.
    EXPECT_EQ(Ids(501, TLegStatsKind::Legs), (std::vector<int>{2, 5, 1, 3}));
    EXPECT_EQ(Ids(301, TLegStatsKind::Legs), (std::vector<int>{4}));
    EXPECT_EQ(Ids(701, TLegStatsKind::Legs), (std::vector<int>{}));
    EXPECT_EQ(Ids(501, TLegStatsKind::Legs, {}, 1), (std::vector<int>{6}));
}

TEST_F(LegStatsListTest, CheckoutsOfEveryStartScoreHighestFirst)
{
    // The outshots are 121, 100, 81, 60 and 40. Leg 4 started from 301 but is listed under 501
    // too: checkouts ignore the start score, as the call with 0 confirms.
    EXPECT_EQ(Ids(501, TLegStatsKind::Checkouts), (std::vector<int>{3, 1, 2, 5, 4}));
    EXPECT_EQ(Ids(0, TLegStatsKind::Checkouts), (std::vector<int>{3, 1, 2, 5, 4}));
}

TEST_F(LegStatsListTest, ADateKeepsTheMatchesOfThatDay)
{
    EXPECT_EQ(Ids(501, TLegStatsKind::Checkouts, QDate(2024, 3, 1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(501, TLegStatsKind::Checkouts, QDate(2024, 3, 2)), (std::vector<int>{3, 5, 4}));
    EXPECT_EQ(Ids(501, TLegStatsKind::Checkouts, QDate(2024, 3, 3)), (std::vector<int>{}));
}

TEST_F(LegStatsListTest, RowsCarryTheNamesOfEachKindOfSide)
{
    const auto rows = ReadLegStats(Db(), 501, 0, TLegStatsKind::Checkouts, {});
    ASSERT_TRUE(rows);
    // Fatal, since the loop below indexes five rows without checking.
    ASSERT_EQ(rows.value().size(), 5u);
    struct Expected {
        QString name, team, type;
        int match, value, format, leg;
    };
    // In checkout order, so value is the outshot. A pair's team comes from Pairs.TeamName and a
    // triple's from its DisplayName, while a team leg names the single player.
    const Expected expected[] = {
        {u"Ann-Bob"_s, u"Pair club"_s, u"Pairs"_s, 101, 121, 501, 1},
        {u"Ann"_s, u"Reds"_s, u"Singles"_s, 100, 100, 501, 1},
        {u"Bob"_s, QString(), u"Singles"_s, 100, 81, 501, 2},
        {u"Bob"_s, QString(), u"Team"_s, 101, 60, 501, 3},
        {u"Ann-Bob-Cid"_s, u"ABC"_s, u"Triples"_s, 101, 40, 301, 2},
    };
    for (size_t k = 0; k < std::size(expected); ++k) {
        const TLegStatsRow& row = rows.value()[k];
        EXPECT_EQ(row.Name, expected[k].name) << k;
        EXPECT_EQ(row.Team, expected[k].team) << k;
        EXPECT_EQ(LegStatsMatchTypeText(row.MatchType), expected[k].type) << k;
        EXPECT_EQ(row.MatchId, expected[k].match) << k;
        EXPECT_EQ(row.Value, expected[k].value) << k;
        EXPECT_EQ(row.LegFormat, expected[k].format) << k;
        EXPECT_EQ(row.Legnum, expected[k].leg) << k;
    }
    // 19:10 is the leg's own time; its match began at 19:00.
    EXPECT_EQ(rows.value()[1].Date, QDateTime(QDate(2024, 3, 1), QTime(19, 10)));
    // Row 4 is the triples leg, stored with match type 4. Type 3 gives the same text below, and an
    // unknown type such as 5 gives none.
    const QStringList cells = LegStatsCells(rows.value()[4]);
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[0], u"40"_s);
    EXPECT_EQ(cells[3], u"Triples"_s);
    EXPECT_EQ(cells[5], u"301"_s);
    EXPECT_EQ(cells[6], u"2"_s);
    EXPECT_EQ(LegStatsMatchTypeText(3), u"Triples"_s);
    EXPECT_EQ(LegStatsMatchTypeText(5), QString());
}

TEST_F(LegStatsListTest, APairWithAMissingPlayerHasNoName)
{
    // The Pairs row still points to Bob. The leg stays listed, first with its 121, and loses its
    // whole name rather than showing Ann alone; the team text doesn't depend on the players.
    Exec(u"DELETE FROM Players WHERE Id=2"_s);
    const auto rows = ReadLegStats(Db(), 501, 0, TLegStatsKind::Checkouts, {});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows.value()[0].Name, QString());
    EXPECT_EQ(rows.value()[0].Team, u"Pair club"_s);
}

}  // namespace
