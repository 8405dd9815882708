/*
 * Checks the path from leg results to a ranked group, and from there to page rows, WDF country
 * points and an XML file. The fixture stores six results for group 1 and none for group 2, then
 * keeps the round robin in Record. Tests change Record in memory to alter the format, and the
 * loading functions work from that copy. RoundRobinXmlFileTest builds on the same data: it turns
 * the ranking into page rows, writes them to a file and parses it again. One test fills a group
 * table by hand and needs no database.
 */
#include "engine/roundrobin/GroupRankings.h"
#include "engine/roundrobin/RoundRobinXmlFile.h"
#include "platform/XmlText.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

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
        // The round robin needs its id before any line or result can refer to it, and Record is
        // read back from the database so that it carries that id.
        const Result<int> id = TRoundRobinData::GetNewRoundRobinId(Db(), settings);
        ASSERT_TRUE(id) << id.error().toStdString();
        Record = LoadRoundRobinData(Db(), id.value()).value();
        for (int c = 1; c <= 4; ++c) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Land%1"_s.arg(c)});
            // The newest row has the highest id, so max(Id) straight after the insert yields the
            // team, and below in the same way the player.
            const int team = Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt();
            Exec(u"INSERT INTO Players (Firstname,Lastname,Team,Suf) VALUES ('P',?,?,'A')"_s, {u"Name%1"_s.arg(c), team});
            Players.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Players"_s).toInt());
            Countries.push_back(team);
            Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (?,1,?,?)"_s, {Record.Id, Players.back(), c});
        }
        // Place 3 wins all three, place 1 beats places 2 and 4, place 2 beats place 4.
        Store(3, 1, 3, 1);
        // Results can only be stored now, since Store looks up the player ids collected in the
        // loop above.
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
    // Indexed by place minus one, as is Countries: the player in place 3 is Players[2] and plays
    // for Countries[2].
    std::vector<int> Players;
    std::vector<int> Countries;
};

TEST_F(GroupRankingsTest, WinsDrawsAndLossesComeFromTheLegs)
{
    const Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(Db(), Record);
    ASSERT_TRUE(groups) << groups.error().toStdString();
    ASSERT_EQ(groups.value().size(), 2u);
    // A group without entries still gets its element, so the index of a group stays its number
    // minus one.
    EXPECT_TRUE(groups.value()[1].Rows.empty());
    const std::vector<TRankedGroupRow>& rows = groups.value()[0].Rows;
    ASSERT_EQ(rows.size(), 4u);
    const int expectedOrder[] = {3, 1, 2, 4};
    const int expectedWon[] = {3, 2, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].EntryId, Players[static_cast<std::size_t>(expectedOrder[i] - 1)]) << i;
        EXPECT_EQ(rows[i].Totals.Pos, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].Totals.Won, expectedWon[i]);
        // Everyone plays three matches, and an odd best of cannot end level, so what is not won is
        // lost.
        EXPECT_EQ(rows[i].Totals.Lost, 3 - expectedWon[i]);
        EXPECT_EQ(rows[i].Totals.Drw, 0);
        EXPECT_EQ(rows[i].Totals.Pts, 2 * expectedWon[i]);
    }
    // Place 3 won 3-1, 3-0 and 3-2: nine legs for, three against.
    EXPECT_EQ(rows[0].Totals.For, 9);
    EXPECT_EQ(rows[0].Totals.Ag, 3);
}

TEST_F(GroupRankingsTest, AnEvenBestOfCountsDrawsAndNoGroupsReadAsOne)
{
    Record.BestOfLegs = 4;
    Record.PointsDraw = 1;
    Record.Groups = 0;
    // Both rows of the match between places 1 and 2 become 2-2; changing one alone would leave the
    // two sides disagreeing.
    Exec(u"UPDATE RoundRobinpoints SET Legfor=2,Legag=2 WHERE RRId=? AND ((Line=1 AND Matchnum=2) OR (Line=2 AND Matchnum=1))"_s,
         {Record.Id});
    const Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(Db(), Record);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups.value().size(), 1u);
    for (const TRankedGroupRow& row : groups.value()[0].Rows) {
        // The rows come in ranking order, so the two drawn players are found by id. Each beat
        // place 4, drew with the other and lost to place 3: 2 + 1 + 0 = 3 points.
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
    // Only the Record in memory is linked to the table, which is enough because
    // SaveGroupPointsToWdf is handed that Record.
    Record.WDFTableId = table.value();
    Record.WDFtype = 3;  // boys singles
    const Result<TRankedGroup> group = LoadRankedGroup(Db(), Record, 1);
    ASSERT_TRUE(group);
    const Result<bool> written = SaveGroupPointsToWdf(Db(), Record, group.value(), 0);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_TRUE(written.value());
    const Result<std::vector<TWdfTableRow>> loaded = LoadWdfLines(Db(), table.value(), 2);
    ASSERT_TRUE(loaded);
    // RankWdfTable works on the vector in place, so it needs a copy that is not const.
    std::vector<TWdfTableRow> rows = loaded.value();
    RankWdfTable(rows, true);
    // Land3: S1 3 + bonus 3; Land1: S1 2 + bonus 2; Land2: 1; Land4: 0.
    std::vector<std::pair<int, int>> totals;
    for (const TWdfTableRow& row : rows)
        totals.emplace_back(row.Team, row.Total);
    EXPECT_EQ(totals, (std::vector<std::pair<int, int>>{
                          {Countries[2], 6}, {Countries[0], 4}, {Countries[1], 1}, {Countries[3], 0}}));
}

TEST(GroupRankingTableTest, AGroupOfFiveRanksThePlaceThatWonMostFirst)
{
    TGroupTable table;
    table.SetPlayers(5);
    table.SetBestOf(5);
    table.SetWonPoints(2);
    // Names and ids run together: place 1 is A with id 101, place 5 is E with id 105.
    for (int place = 1; place <= 5; ++place)
        table.AddPlayer(QString(QChar(u'A' + place - 1)), 100 + place, 0);
    // Place 3 wins all four, place 5 beats 1, 2 and 4, place 1 beats 2;
    // places 2 and 4 win none, 4 with the better leg difference.
    for (int other : {1, 2, 4, 5})
        ASSERT_TRUE(table.SetResult(103, 100 + other, 3, 1));
    for (int other : {1, 2, 4})
        ASSERT_TRUE(table.SetResult(105, 100 + other, 3, 2));
    ASSERT_TRUE(table.SetResult(101, 102, 3, 0));
    // The table's own positions are stale: SetResult leaves them.
    const TRankedGroup ranked = RankGroupTable(table, 4);
    EXPECT_EQ(ranked.Group, 4);
    std::vector<int> order;
    for (const TRankedGroupRow& row : ranked.Rows)
        order.push_back(row.EntryId);
    // Wins are 4, 3, 1, 0 and 0. The last two are split by legs: 104 has 3-6, a difference of -3,
    // while 102 has 3-9, which is -6.
    EXPECT_EQ(order, (std::vector<int>{103, 105, 101, 104, 102}));
    EXPECT_EQ(ranked.Rows[0].Totals.Pos, 1);
    EXPECT_EQ(ranked.Rows[0].Totals.Won, 4);
    EXPECT_EQ(ranked.Rows[0].Totals.Pts, 8);

    // Seven rows are asked for and five are ranked, so the last two are padding of ten empty
    // cells.
    const std::vector<QStringList> rows = RankingTableRows(ranked, 7);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (QStringList{u"1"_s, u"C"_s, u"12"_s, u"4"_s, u"+8"_s, u"4"_s, u"0"_s, u"0"_s, u"8"_s, u"1"_s}));
    EXPECT_EQ(rows[4].value(4), u"-6"_s);
    EXPECT_EQ(rows[6], QStringList(10, QString()));
}

// The round-robin XML file of the fixture, read back as (name, for,
// against, legdiff, won, lost, points, pos) per row of each group.
class RoundRobinXmlFileTest : public GroupRankingsTest {
protected:
    // The checks in this helper and in ReadBack are EXPECT, since ASSERT returns without a value
    // and does not compile in a function that returns one.
    std::vector<std::vector<QStringList>> PageTables()
    {
        const Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(Db(), Record);
        EXPECT_TRUE(groups);
        std::vector<std::vector<QStringList>> tables;
        for (const TRankedGroup& group : groups.value())
            tables.push_back(RankingTableRows(group, Record.Players));
        return tables;
    }

    std::vector<std::vector<QStringList>> ReadBack(const QString& AFile, QStringList* AGroupNames = nullptr)
    {
        QFile file(AFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml;
        EXPECT_TRUE(FeedXmlReader(xml, file.readAll()).isEmpty());
        std::vector<std::vector<QStringList>> groups;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == "Group"_L1) {
                groups.emplace_back();
                if (AGroupNames)
                    *AGroupNames << a.value("name"_L1).toString();
            } else if (xml.name() == "Player"_L1) {
                QStringList cells;
                for (const char* name : {"name", "for", "against", "legdiff", "won", "draw", "lost", "points", "pos"})
                    cells << a.value(QLatin1StringView(name)).toString();
                // A Player element belongs to the Group opened last, so a Group must come before
                // its first Player.
                groups.back().push_back(cells);
            }
        }
        // The loop also ends on malformed XML, because atEnd() is true after an error; this check
        // tells the two apart.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return groups;
    }
};

TEST_F(RoundRobinXmlFileTest, TheFileHoldsTheRankingOfThePage)
{
    const std::vector<std::vector<QStringList>> tables = PageTables();
    const QString file = TempPath(u"groups.xml"_s);
    const Result<void> written = WriteRoundRobinXml(Db(), Record.Id, tables, file);
    ASSERT_TRUE(written) << written.error().toStdString();
    QStringList names;
    const std::vector<std::vector<QStringList>> read = ReadBack(file, &names);
    EXPECT_EQ(names, (QStringList{u"Group 1"_s, u"Group 2"_s}));
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(read[0].size(), 4u);
    // Group 2 has no entries: four empty rows.
    ASSERT_EQ(read[1].size(), 4u);
    // An empty row keeps an empty name, but its blank numbers are written as 0.
    EXPECT_EQ(read[1][0], (QStringList{QString(), u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    for (std::size_t r = 0; r < 4; ++r) {
        const QStringList& page = tables[0][r];
        QStringList expected{page[1]};
        // Page cells 2 to 9 match the attributes from "for" to "pos". Going through toInt drops
        // the plus sign the page shows: "+6" on the page is "6" in the file, while "-6" stays as
        // it is.
        for (int c = 2; c <= 9; ++c)
            expected << QString::number(page[c].toInt());
        EXPECT_EQ(read[0][r], expected) << r;
    }
    EXPECT_EQ(read[0][0].value(8), u"1"_s);
    EXPECT_EQ(read[0][3].value(3), u"-6"_s);
}

TEST_F(RoundRobinXmlFileTest, GroupsAreNamedByLetterWhenTheSettingSaysSo)
{
    // The setting must be written before the file, as the group names are fixed when it is
    // produced.
    Setting::Groupletter.Write(true);
    const QString file = TempPath(u"letters.xml"_s);
    ASSERT_TRUE(WriteRoundRobinXml(Db(), Record.Id, PageTables(), file));
    QStringList names;
    ReadBack(file, &names);
    EXPECT_EQ(names, (QStringList{u"GROUP A"_s, u"GROUP B"_s}));
}

TEST_F(RoundRobinXmlFileTest, ARoundRobinThatIsGoneWritesNoFile)
{
    Exec(u"DELETE FROM RoundRobin WHERE Id=?"_s, {Record.Id});
    const QString file = TempPath(u"gone.xml"_s);
    // PageTables still delivers, as it works from Record in memory; the writer gets only the id
    // and has to fail on the deleted row.
    const Result<void> written = WriteRoundRobinXml(Db(), Record.Id, PageTables(), file);
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
