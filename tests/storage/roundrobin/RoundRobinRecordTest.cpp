/*
 * Checks how round robins are stored and read back: their settings, group lines, seeds, results
 * and order of play. The two settings tests work on a plain object; the others run on a database
 * that SetUp fills from an SQL file. For a group, LoadRoundRobinGroup first fills a TGroupTable,
 * and BuildGroupOrderOfPlay then makes the fixtures from that table and the saved order. Rows that
 * do not fit are handed back as a list of messages instead of failing the load.
 */
#include "domain/roundrobin/GroupTable.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinSettings.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The round robins of tests/fixtures/roundrobin.sql.
class RoundRobinRecordTest : public MatchDatabaseTest {
protected:
    // The base class goes first, since the rows below need its database. A failed ASSERT in here
    // keeps the test body from running.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        QFile file(test::FixturePath(u"roundrobin.sql"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each line is executed by itself, so a statement in the file has to stand on one line.
        // Lines that do not start with INSERT are passed over.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(u"INSERT"_s))
                Exec(line);
    }

    // Also used to read a single column, such as the Groupnum of an entry.
    int Count(const QString& ASql, const DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toInt();
    }
};

TEST(RoundRobinSettingsTest, CyclesStayWithinOneToEight)
{
    // The pairs sit on both edges of the range: 0 is raised to 1, 8 stays as it is and 9 is
    // lowered to 8.
    const struct {
        int Stored;
        int Read;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 8}, {12, 8}};
    for (const auto& c : cases) {
        TQovRoundRobin settings;
        settings.SetRounds(c.Stored);
        EXPECT_EQ(settings.Rounds, c.Read) << c.Stored;
    }
}

TEST(RoundRobinSettingsTest, ClearGoesBackToTheDialogsDefaults)
{
    TQovRoundRobin settings;
    settings.Title = u"Cup"_s;
    settings.Groups = 6;
    settings.Index = 3;
    settings.Bolegs = false;
    settings.SetRounds(4);
    settings.Modalresult = 1;
    // The fields changed above have to return to their defaults; the ones left alone, such as
    // Players and Startfrom, have to hold theirs after the call as well.
    settings.Clear();
    EXPECT_EQ(settings.Title, u"Round Robin title..."_s);
    EXPECT_EQ(settings.Groups, 1);
    EXPECT_EQ(settings.Players, 8);
    EXPECT_EQ(settings.Startfrom, 501);
    EXPECT_TRUE(settings.Bolegs);
    EXPECT_FALSE(settings.Pointprleg);
    EXPECT_EQ(settings.PointsDraw, 1);
    EXPECT_EQ(settings.PointsWin, 0);
    EXPECT_EQ(settings.Rounds, 1);
    EXPECT_EQ(settings.TranstoRR, 2);
    EXPECT_EQ(settings.Index, 0);
    EXPECT_EQ(settings.Max, 32);
    EXPECT_EQ(settings.Modalresult, 0);
    EXPECT_EQ(settings.Msg, u"Enter title and choose type"_s);
}

// The dialog's settings create the round robin as they are.
TEST_F(RoundRobinRecordTest, TheDialogsSettingsAreStoredAndReadBack)
{
    TQovRoundRobin settings;
    // The apostrophe would end an SQL string early if the title were pasted into the statement as
    // it is.
    settings.Title = u"Club's league"_s;
    settings.Groups = 2;
    settings.PointsWin = 3;
    // SetRounds lowers 11 to 8 before anything is stored, which is why 8 is read back below.
    settings.SetRounds(11);
    const Result<int> id = TRoundRobinData::GetNewRoundRobinId(Db(), settings);
    ASSERT_TRUE(id) << id.error().toStdString();
    const Result<TRoundRobinData> loaded = LoadRoundRobinData(Db(), id.value());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().Title, u"Club's league"_s);
    EXPECT_EQ(loaded.value().Groups, 2);
    // Players was not set above, so this is the dialog's default on its way through the database.
    EXPECT_EQ(loaded.value().Players, 8);
    EXPECT_EQ(loaded.value().PointsWin, 3);
    EXPECT_EQ(loaded.value().PointsDraw, 1);
    EXPECT_EQ(loaded.value().Rounds, 8);
    EXPECT_EQ(loaded.value().Startfrom, 501);
}

TEST_F(RoundRobinRecordTest, ANewRoundRobinLoadsWithItsSettingsAndTheTableDefaults)
{
    TRoundRobinData settings;
    settings.Title = u"Spring league"_s;
    settings.Groups = 4;
    settings.Players = 6;
    settings.Drawtype = 1;
    settings.Playertype = 1;
    settings.BestOfLegs = 7;
    settings.PointsWin = 2;
    settings.PointsDraw = 1;
    settings.Pointprleg = true;
    settings.Startfrom = 301;
    settings.Rounds = 2;
    settings.Layout = 1;
    settings.Seeds = 3;
    settings.Bolegs = false;
    settings.PlayAllLegs = true;
    const Result<int> id = TRoundRobinData::GetNewRoundRobinId(Db(), settings);
    ASSERT_TRUE(id) << id.error().toStdString();
    const Result<TRoundRobinData> loaded = LoadRoundRobinData(Db(), id.value());
    ASSERT_TRUE(loaded);
    const TRoundRobinData& record = loaded.value();
    EXPECT_EQ(record.Id, id.value());
    EXPECT_EQ(record.Title, u"Spring league"_s);
    EXPECT_EQ(record.Groups, 4);
    EXPECT_EQ(record.Players, 6);
    EXPECT_EQ(record.BestOfLegs, 7);
    EXPECT_EQ(record.PointsDraw, 1);
    EXPECT_TRUE(record.Pointprleg);
    EXPECT_EQ(record.Startfrom, 301);
    EXPECT_EQ(record.Rounds, 2);
    EXPECT_EQ(record.Layout, 1);
    EXPECT_EQ(record.Seeds, 3);
    // No date was given in the settings, yet the record carries today's.
    EXPECT_EQ(record.TheDate.date(), QDate::currentDate());
    // The format's flags are kept too.
    EXPECT_FALSE(record.Bolegs);
    EXPECT_TRUE(record.PlayAllLegs);
    // Not written: the table's defaults.
    EXPECT_EQ(record.TranstoRR, 2);
    EXPECT_EQ(record.WDFTableId, 0);
    EXPECT_EQ(record.GetBestOf(), u"Playing 7 legs"_s);

    // An id without a row leaves the record as it was.
    TRoundRobinData kept = record;
    // A missing row is no error: the call succeeds and its value false says that nothing was
    // loaded.
    const Result<bool> none = kept.Load(Db(), 999);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());
    EXPECT_EQ(kept.Title, u"Spring league"_s);
    // For an id without a row the free function hands out a record with the default values, again
    // as a success.
    const TRoundRobinData fresh = LoadRoundRobinData(Db(), 0).value();
    EXPECT_EQ(fresh.WDFtype, -1);
    EXPECT_EQ(fresh.Startfrom, 501);
    TRoundRobinData playing;
    // An even number gives the same wording as an odd one.
    playing.BestOfLegs = 6;
    EXPECT_EQ(playing.GetBestOf(), u"Playing 6 legs"_s);
}

TEST_F(RoundRobinRecordTest, GroupLinesAreAppendedFilledAndReplaced)
{
    // Group 1 of round robin 7 holds lines 0 to 4 and 41: the first free
    // line is 5.
    EXPECT_EQ(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 50, 0, 1, 7).value(), 5);
    // A line that is given is used even when it is taken: the new entry replaces the old one, and
    // the call returns the line it wrote.
    EXPECT_EQ(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 51, 2, 1, 7).value(), 2);
    EXPECT_EQ(Count(u"SELECT Player FROM RoundRobinlines WHERE RRId=7 AND Groupnum=1 AND Line=2"_s), 51);
    // One row shows that the old entry was replaced and not joined by a second one.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=7 AND Groupnum=1 AND Line=2"_s), 1);
    // A removed entry leaves a gap, which the next entry fills.
    Exec(u"DELETE FROM RoundRobinlines WHERE RRId=7 AND Groupnum=1 AND Line=3"_s);
    EXPECT_EQ(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 52, 0, 1, 7).value(), 3);
    EXPECT_EQ(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 53, 0, 3, 7).value(), 1);
}

// Clearing keeps the settings (and the boards and markers) and removes
// every entry, fixture, saved order and round-robin seed.
TEST_F(RoundRobinRecordTest, ClearingRemovesTheContentsAndTheSavedOrder)
{
    EXPECT_FALSE(TRoundRobinData::IsRREmpty(Db(), 7).value());
    ASSERT_TRUE(TRoundRobinData::ClearRR(Db(), 7));
    EXPECT_TRUE(TRoundRobinData::IsRREmpty(Db(), 7).value());
    for (const QString& table : {u"RoundRobinlines"_s, u"RoundRobinpoints"_s, u"RRpos"_s})
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE RRId=7"_s), 0) << table.toStdString();
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE TournamentId=7 AND Seedtype=1"_s), 0);
    // Knockout seeds share the table and may have the same TournamentId; only Seedtype tells them
    // apart, so a delete has to look at both.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE TournamentId=7 AND Seedtype=0"_s), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin WHERE Id=7"_s), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Toss WHERE RRId=7"_s), 1);
    // The rows of round robin 8 must not be touched.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=8"_s), 3);
}

TEST_F(RoundRobinRecordTest, ATransferCountAndSeedsColumn)
{
    EXPECT_EQ(TRoundRobinData::ReadNumTransferToRR(Db(), 7).value(), 2);
    ASSERT_TRUE(TRoundRobinData::SaveNumTransferToRR(Db(), 4, 7));
    EXPECT_EQ(TRoundRobinData::ReadNumTransferToRR(Db(), 7).value(), 4);
    // Without a row the count falls back to 2, the same value the table gives TranstoRR by
    // default.
    EXPECT_EQ(TRoundRobinData::ReadNumTransferToRR(Db(), 999).value(), 2);
    // Saving to an id without a row succeeds but creates none, as the count below shows.
    ASSERT_TRUE(TRoundRobinData::SaveNumTransferToRR(Db(), 4, 999));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin WHERE Id=999"_s), 0);
    ASSERT_TRUE(TRoundRobinData::SaveSeedsToRR(Db(), 5, 7));
    EXPECT_EQ(TRoundRobinData::ReadSeedsInRR(Db(), 7).value(), 5);
    // The number of seeds falls back to 0 for an id without a row, unlike the transfer count.
    EXPECT_EQ(TRoundRobinData::ReadSeedsInRR(Db(), 999).value(), 0);
}

TEST_F(RoundRobinRecordTest, SeedsAreUpdatedBySeedNumberAndSeatedInTheirGroups)
{
    // Seed 1 is stored for entry 11; seed 3 is new. Four groups: seed 3
    // plays in group 3, seed 1 in group 1.
    const TQovSeedinglist seeds{{1, 41, false}, {3, 43, false}};
    ASSERT_TRUE(TRoundRobinData::SaveSeeds(Db(), 7, 4, seeds, true));
    const TQovSeedinglist stored = TRoundRobinData::GetSeeds(Db(), 7).value();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(std::pair(stored[0].Seed, stored[0].PlayerId), std::pair(1, 41));
    // Seed 2 is not in the list that was saved, so it keeps its entry.
    EXPECT_EQ(std::pair(stored[1].Seed, stored[1].PlayerId), std::pair(2, 21));
    EXPECT_EQ(std::pair(stored[2].Seed, stored[2].PlayerId), std::pair(3, 43));
    EXPECT_EQ(Count(u"SELECT Groupnum FROM RoundRobinlines WHERE RRId=7 AND Player=43"_s), 3);
    EXPECT_EQ(Count(u"SELECT Groupnum FROM RoundRobinlines WHERE RRId=7 AND Player=41"_s), 1);
    // The knockout seed of tournament 7 is no round-robin seed.
    EXPECT_EQ(TRoundRobinData::DeleteSeed(Db(), 7, 99).value(), 0);
    // The result is the number of seeds removed: 1 here, and 0 above for an entry that has none.
    EXPECT_EQ(TRoundRobinData::DeleteSeed(Db(), 7, 43).value(), 1);
}

TEST_F(RoundRobinRecordTest, SeedsThatCannotAllBeSeatedLeaveNothingBehind)
{
    // The trigger makes the database refuse entry 44 at the moment it is seated. In SQLite, ABORT
    // takes back only the failing statement, so undoing the earlier ones is up to SaveSeeds.
    Exec(u"CREATE TRIGGER refuse AFTER INSERT ON RoundRobinlines WHEN NEW.Player=44 "
         u"BEGIN SELECT RAISE(ABORT,'refused'); END"_s);
    // Entry 45 stands first in the list, so its rows may already be written when 44 is refused.
    // The counts of 0 below show that the save is all or nothing.
    const TQovSeedinglist seeds{{5, 45, false}, {6, 44, false}};
    const Result<void> saved = TRoundRobinData::SaveSeeds(Db(), 7, 2, seeds, true);
    EXPECT_FALSE(saved);
    // The database's own message has to reach the caller.
    EXPECT_TRUE(saved.error().contains(u"refused"_s));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE Seed IN (5,6)"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE Player=45"_s), 0);
}

// Lines and match numbers outside the group are named and skipped, never
// used as places; the rest of the group loads and ranks.
TEST_F(RoundRobinRecordTest, AGroupLoadsWithoutTheRowsOutsideItsPlaces)
{
    TGroupTable table;
    table.SetPlayers(4);
    const Result<QStringList> skipped =
        LoadRoundRobinGroup(Db(), 7, 1, [](int AId) { return u"Entry %1"_s.arg(AId); }, table);
    ASSERT_TRUE(skipped) << skipped.error().toStdString();
    EXPECT_EQ(skipped.value().size(), 5) << skipped.value().join(u'\n').toStdString();
    EXPECT_TRUE(skipped.value().join(u'\n').contains(u"line 41"_s));
    EXPECT_EQ(table.PlayersInGroup(), 4);
    EXPECT_EQ(table.Player(2), u"Entry 12"_s);
    EXPECT_EQ(table.Totals(1).For, 7);
    EXPECT_EQ(table.Totals(2).Diff, 2);
    for (int place = 1; place <= 4; ++place)
        EXPECT_EQ(table.Totals(place).Pos, place) << place;
}

// The rows of every group read at once fill each group as its own read does.
TEST_F(RoundRobinRecordTest, TheRowsOfAllGroupsFillEachGroupAsItsOwnRowsDo)
{
    const Result<TRoundRobinRows> all = ReadRoundRobinRows(Db(), 7);
    ASSERT_TRUE(all) << all.error().toStdString();
    const auto named = [](int AId) { return u"Entry %1"_s.arg(AId); };
    // Group 3 has no lines, so a group without entries is compared as well.
    for (const int group : {1, 2, 3}) {
        TGroupTable own;
        own.SetPlayers(4);
        TGroupTable shared;
        shared.SetPlayers(4);
        const Result<QStringList> ownSkipped = LoadRoundRobinGroup(Db(), 7, group, named, own);
        // No database is passed here: the group is picked out of the rows already read, so one
        // read serves all groups.
        const Result<QStringList> sharedSkipped = FillRoundRobinGroup(all.value(), group, named, shared);
        ASSERT_TRUE(ownSkipped && sharedSkipped) << group;
        // The messages have to agree in text and order, not just in number.
        EXPECT_EQ(sharedSkipped.value(), ownSkipped.value()) << group;
        EXPECT_EQ(shared.PlayersInGroup(), own.PlayersInGroup()) << group;
        for (int place = 1; place <= 4; ++place) {
            EXPECT_EQ(shared.Player(place), own.Player(place)) << group << ' ' << place;
            EXPECT_EQ(shared.Totals(place).For, own.Totals(place).For) << group << ' ' << place;
            EXPECT_EQ(shared.Totals(place).Pos, own.Totals(place).Pos) << group << ' ' << place;
        }
    }
    // Lines is keyed by the group number, with the rows of a group collected under it.
    EXPECT_EQ(all.value().Lines.count(1), 1u);
    EXPECT_TRUE(all.value().Lines.at(1).size() >= 4u);
}

TEST_F(RoundRobinRecordTest, AGroupsOrderOfPlayFollowsTheSavedOrderAndItsMarkers)
{
    TGroupTable table;
    table.SetPlayers(4);
    // The table has to be filled first, because the order of play is made from the entries in it.
    ASSERT_TRUE(LoadRoundRobinGroup(Db(), 7, 1, [](int AId) { return QString::number(AId); }, table));
    QStringList skipped;
    const Result<TQovRoundList> fixtures = BuildGroupOrderOfPlay(Db(), table, 7, 1, &skipped);
    ASSERT_TRUE(fixtures);
    std::vector<std::pair<int, int>> pairs;
    for (const TQovRound& round : fixtures.value())
        pairs.push_back({round.HomeId, round.AwayId});
    // Four entries give 4 * 3 / 2 = 6 fixtures, so each pair is listed once, with the home entry
    // first.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{12, 13}, {11, 14}, {11, 13}, {12, 14}, {11, 12}, {13, 14}}));
    EXPECT_EQ(fixtures.value()[1].Markerplayer, u"Marker Mary"_s);
    EXPECT_EQ(skipped.size(), 2);

    // Fewer than three entries have no order of play.
    TGroupTable small;
    small.SetPlayers(3);
    // The table has three places, but group 2 has only entry 21 in it, which is too few for a
    // fixture.
    ASSERT_TRUE(LoadRoundRobinGroup(Db(), 7, 2, {}, small));
    EXPECT_TRUE(BuildGroupOrderOfPlay(Db(), small, 7, 2).value().empty());
}

// Markers are chosen on the order that is played: of two fixtures played
// side by side (positions 0 and 1, 2 and 3, ...), neither's marker plays in
// the other, whatever order the fixtures were rearranged into.
TEST_F(RoundRobinRecordTest, MarkersOfARearrangedOrderOfPlayStandOutsideBothFixturesOfTheirPair)
{
    TGroupTable table;
    table.SetPlayers(6);
    // The entries 61 to 66 go straight into the table, so no group lines are needed for round
    // robin 90. AddPlayer answers with a number above 0 when it has seated the entry.
    for (int line = 1; line <= 6; ++line)
        ASSERT_GT(table.AddPlayer(u"P%1"_s.arg(line), 60 + line, line), 0);
    const Result<TQovRoundList> generated = BuildGroupOrderOfPlay(Db(), table, 90, 1);
    ASSERT_TRUE(generated) << generated.error().toStdString();
    const std::size_t count = generated.value().size();
    // Six entries meet in 6 * 5 / 2 = 15 fixtures. The odd count leaves the last one without a
    // partner.
    ASSERT_EQ(count, 15u);

    // Position tells where a generated fixture moves to. With 15 fixtures, "reversed" sends 0 to
    // 14 and "moved on by one" sends 14 to 0. Both split the generated pairs: fixtures 0 and 1
    // moved on by one land at 1 and 2, which belong to different pairs, so markers chosen before
    // the rearranging could be playing.
    const struct {
        const char* Name;
        std::size_t (*Position)(std::size_t AFrom, std::size_t ACount);
    } arrangements[] = {
        {"as generated", [](std::size_t AFrom, std::size_t) { return AFrom; }},
        {"reversed", [](std::size_t AFrom, std::size_t ACount) { return ACount - 1 - AFrom; }},
        {"moved on by one", [](std::size_t AFrom, std::size_t ACount) { return (AFrom + 1) % ACount; }},
    };
    // Each arrangement is saved under its own group, from 2 on, so no saved order overwrites
    // another. The same table serves them all.
    int group = 1;
    for (const auto& arrangement : arrangements) {
        ++group;
        std::vector<TSavedFixturePos> order(count);
        for (std::size_t from = 0; from < count; ++from) {
            const TQovRound& fixture = generated.value()[from];
            const std::size_t to = arrangement.Position(from, count);
            // Saved positions count from 1, the vector from 0.
            order[to] = {int(to) + 1, fixture.HomeId, fixture.AwayId};
        }
        ASSERT_TRUE(SaveFixtureOrder(Db(), 90, group, order));
        QStringList skipped;
        const Result<TQovRoundList> played = BuildGroupOrderOfPlay(Db(), table, 90, group, &skipped);
        ASSERT_TRUE(played) << played.error().toStdString();
        EXPECT_TRUE(skipped.isEmpty()) << arrangement.Name;
        const TQovRoundList& fixtures = played.value();
        ASSERT_EQ(fixtures.size(), count) << arrangement.Name;
        for (std::size_t at = 0; at < count; ++at) {
            // Confirms that the saved order was really followed; otherwise the marker checks would
            // say nothing about a rearranged one.
            EXPECT_EQ(fixtures[at].HomeId, order[at].Player) << arrangement.Name << ' ' << at;
            // Marker is a place in the group, like Home and Away. Two fixtures occupy at most four
            // of the six places, so there is always somebody free to mark.
            ASSERT_GT(fixtures[at].Marker, 0) << arrangement.Name << ' ' << at;
            // Even positions are paired with the next one, odd ones with the one before. The last
            // position, 14, has no successor, so std::min makes it its own partner and the index
            // stays inside the list.
            const TQovRound& partner = fixtures[at % 2 == 0 ? std::min(at + 1, count - 1) : at - 1];
            for (const int playing : {fixtures[at].Home, fixtures[at].Away, partner.Home, partner.Away})
                EXPECT_NE(fixtures[at].Marker, playing) << arrangement.Name << ": fixture " << at;
            EXPECT_EQ(fixtures[at].Markerplayer, table.Player(fixtures[at].Marker)) << arrangement.Name << ' ' << at;
        }
    }
}

TEST_F(RoundRobinRecordTest, AStoredOrderOfPlayReadsByCycleAndLine)
{
    // The rows come sorted, so the checks below can rely on fixed indexes.
    const std::vector<TStoredOrderRow> rows = ReadOrderOfPlay(Db(), 8, 1).value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Player, 31);
    EXPECT_EQ(rows[0].Opponent, 32);
    EXPECT_EQ(rows[0].Legfor, 2);
    EXPECT_EQ(rows[0].MatchId, 501);
    EXPECT_EQ(rows[2].Player, 32);

    // Every group's at once: a group without stored rows has no entry.
    const std::map<int, std::vector<TStoredOrderRow>> all = ReadOrdersOfPlay(Db(), 8).value();
    // Round robin 8 has a stored order in one group only, and that is the only key in the map.
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all.at(1).size(), rows.size());
    // Both ways of reading have to give the same rows in the same sequence.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::tie(all.at(1)[i].Player, all.at(1)[i].Opponent, all.at(1)[i].Legag),
                  std::tie(rows[i].Player, rows[i].Opponent, rows[i].Legag));
    const std::map<int, std::vector<TStoredOrderRow>> club = ReadOrdersOfPlay(Db(), 7).value();
    EXPECT_EQ(club.count(1), 1u);
    // Group 2 has an entry but no stored order. Its key is absent, so at(2) would throw and
    // callers have to look first.
    EXPECT_EQ(club.count(2), 0u);
}

TEST_F(RoundRobinRecordTest, TheLinesOfEveryGroupReadByGroupAndLine)
{
    const std::map<int, std::vector<TGroupLine>> lines = ReadRoundRobinLines(Db(), 7).value();
    const auto entries = [&lines](int AGroup) {
        std::vector<int> found;
        for (const TGroupLine& line : lines.at(AGroup))
            found.push_back(line.Entry);
        return found;
    };
    // Checked before the entries are read, because at() throws for a group that is not in the map.
    // Groups without lines have no key.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(entries(1), (std::vector<int>{16, 11, 12, 13, 14, 15}));
    EXPECT_EQ(entries(2), std::vector<int>{21});
    // A group number as the last argument limits the read to that group; the result is still a
    // map.
    EXPECT_EQ(ReadRoundRobinLines(Db(), 7, 2).value().size(), 1u);
    // An unknown round robin gives an empty map and no error.
    EXPECT_TRUE(ReadRoundRobinLines(Db(), 99).value().empty());
}

}  // namespace
