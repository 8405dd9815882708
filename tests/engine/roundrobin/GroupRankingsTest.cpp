#include "engine/roundrobin/GroupRankings.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A singles round robin of two groups of four, best of 5 legs, 2 points a
// win; results stored as the score window stores them: legs only, the Won,
// Draws and Lost columns left at 0.
class GroupRankingsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        TRoundRobinData settings;
        settings.Title = u"Cup groups"_s;
        settings.Groups = 2;
        settings.Players = 4;
        settings.BestOfLegs = 5;
        settings.PointsWin = 2;
        const Result<int> id = TRoundRobinData::GetNewRoundRobinId(Db(), settings);
        ASSERT_TRUE(id) << id.error().toStdString();
        Record = LoadRoundRobinData(Db(), id.value()).value();
        for (int c = 1; c <= 4; ++c) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Land%1"_s.arg(c)});
            const int team = Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt();
            Exec(u"INSERT INTO Players (Firstname,Lastname,Team,Suf) VALUES ('P',?,?,'A')"_s, {u"Name%1"_s.arg(c), team});
            Players.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Players"_s).toInt());
            Countries.push_back(team);
            Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (?,1,?,?)"_s, {Record.Id, Players.back(), c});
        }
        // Place 3 wins all three, place 1 beats places 2 and 4, place 2 beats place 4.
        Store(3, 1, 3, 1);
        Store(3, 2, 3, 0);
        Store(3, 4, 3, 2);
        Store(1, 2, 3, 2);
        Store(1, 4, 3, 1);
        Store(2, 4, 3, 0);
    }

    void Store(int APlace1, int APlace2, int ALegs1, int ALegs2)
    {
        for (const auto& [own, other, legsFor, legsAg] :
             {std::tuple{APlace1, APlace2, ALegs1, ALegs2}, std::tuple{APlace2, APlace1, ALegs2, ALegs1}})
            Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Line,Matchnum,Legfor,Legag) VALUES (?,1,?,?,?,?,?)"_s,
                 {Record.Id, Players[static_cast<std::size_t>(own - 1)], own, other, legsFor, legsAg});
    }

    TRoundRobinData Record;
    std::vector<int> Players;
    std::vector<int> Countries;
};

TEST_F(GroupRankingsTest, WinsDrawsAndLossesComeFromTheLegs)
{
    const Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(Db(), Record);
    ASSERT_TRUE(groups) << groups.error().toStdString();
    ASSERT_EQ(groups.value().size(), 2u);
    EXPECT_TRUE(groups.value()[1].Rows.empty());
    const std::vector<TRankedGroupRow>& rows = groups.value()[0].Rows;
    ASSERT_EQ(rows.size(), 4u);
    const int expectedOrder[] = {3, 1, 2, 4};
    const int expectedWon[] = {3, 2, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].EntryId, Players[static_cast<std::size_t>(expectedOrder[i] - 1)]) << i;
        EXPECT_EQ(rows[i].Totals.Pos, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].Totals.Won, expectedWon[i]);
        EXPECT_EQ(rows[i].Totals.Lost, 3 - expectedWon[i]);
        EXPECT_EQ(rows[i].Totals.Drw, 0);
        EXPECT_EQ(rows[i].Totals.Pts, 2 * expectedWon[i]);
    }
    EXPECT_EQ(rows[0].Totals.For, 9);
    EXPECT_EQ(rows[0].Totals.Ag, 3);
}

TEST_F(GroupRankingsTest, AnEvenBestOfCountsDrawsAndNoGroupsReadAsOne)
{
    Record.BestOfLegs = 4;
    Record.PointsDraw = 1;
    Record.Groups = 0;
    Exec(u"UPDATE RoundRobinpoints SET Legfor=2,Legag=2 WHERE RRId=? AND ((Line=1 AND Matchnum=2) OR (Line=2 AND Matchnum=1))"_s,
         {Record.Id});
    const Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(Db(), Record);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups.value().size(), 1u);
    for (const TRankedGroupRow& row : groups.value()[0].Rows) {
        if (row.EntryId != Players[0] && row.EntryId != Players[1])
            continue;
        EXPECT_EQ(row.Totals.Won, 1);
        EXPECT_EQ(row.Totals.Drw, 1);
        EXPECT_EQ(row.Totals.Lost, 1);
        EXPECT_EQ(row.Totals.Pts, 3);
    }
}

TEST_F(GroupRankingsTest, TheRankingFillsTheWdfTable)
{
    const Result<int> table = CreateWdfTable(Db(), 2, u"Youth"_s);
    ASSERT_TRUE(table);
    for (std::size_t c = 0; c < Countries.size(); ++c)
        ASSERT_TRUE(AddTeamToWdfTable(Db(), table.value(), Countries[c], static_cast<int>(c) + 1));
    Record.WDFTableId = table.value();
    Record.WDFtype = 3;  // boys singles
    const Result<TRankedGroup> group = LoadRankedGroup(Db(), Record, 1);
    ASSERT_TRUE(group);
    const Result<bool> written = SaveGroupPointsToWdf(Db(), Record, group.value(), 0);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_TRUE(written.value());
    const Result<std::vector<TWdfTableRow>> loaded = LoadWdfLines(Db(), table.value(), 2);
    ASSERT_TRUE(loaded);
    std::vector<TWdfTableRow> rows = loaded.value();
    RankWdfTable(rows, true);
    // Land3: S1 3 + bonus 3; Land1: S1 2 + bonus 2; Land2: 1; Land4: 0.
    std::vector<std::pair<int, int>> totals;
    for (const TWdfTableRow& row : rows)
        totals.emplace_back(row.Team, row.Total);
    EXPECT_EQ(totals, (std::vector<std::pair<int, int>>{
                          {Countries[2], 6}, {Countries[0], 4}, {Countries[1], 1}, {Countries[3], 0}}));
}

}  // namespace
