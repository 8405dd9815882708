// The schema of the main database file: what a new file holds, how an older
// file is brought up to date in place, and the schema and row operations.

#include "domain/util/FreeRoutines.h"
#include "platform/DbTransaction.h"
#include "storage/db/QovFlags.h"
#include "storage/db/TableNames.h"
#include "tests/storage/db/DatabaseFileFixture.h"

#include <QDateTime>

using namespace qov;

namespace {

// Columns of each table after its ID, as the declarations give them.
const QStringList kNameKeysLogs = {QStringLiteral("PlayerNameKeysLog"), QStringLiteral("TeamNameKeysLog")};

// Counts leave the ID out: Players lists 14 columns in kTableShapes and stands here with 13. The
// keys double as the list of table names that a new file must hold, so a table added to the
// program needs an entry here, one in kTableShapes and a matching MainTableCount.
const QMap<QString, int> kColumnCounts = {
    {QStringLiteral("Players"), 13},        {QStringLiteral("Teams"), 5},
    {QStringLiteral("CountyTeam"), 23},     {QStringLiteral("Scores"), 7},
    {QStringLiteral("Matchlog"), 13},       {QStringLiteral("Savedlegs"), 41},
    {QStringLiteral("DartsOut"), 10},       {QStringLiteral("FourPersTeam"), 11},
    {QStringLiteral("Pairs"), 11},          {QStringLiteral("Fkeys"), 3},
    {QStringLiteral("TeamPlayorder"), 3},   {QStringLiteral("NationPlayorder"), 4},
    {QStringLiteral("TeamMatchLog"), 10},   {QStringLiteral("Restore"), 44},
    {QStringLiteral("Tournament"), 14},     {QStringLiteral("SingleStats"), 10},
    {QStringLiteral("Tourformat"), 7},      {QStringLiteral("Draw"), 13},
    {QStringLiteral("Hits"), 5},            {QStringLiteral("Pentlines"), 5},
    {QStringLiteral("RoundRobin"), 21},     {QStringLiteral("RoundRobinlines"), 6},
    {QStringLiteral("RoundRobinpoints"), 15}, {QStringLiteral("Pent"), 2},
    {QStringLiteral("Pentpoints"), 5},      {QStringLiteral("Pics"), 2},
    {QStringLiteral("Triples"), 10},        {QStringLiteral("Wdf"), 4},
    {QStringLiteral("WdfLines"), 14},       {QStringLiteral("WDFPoints"), 6},
    {QStringLiteral("Toss"), 8},            {QStringLiteral("RRpos"), 5},
    {QStringLiteral("Attendance"), 3},      {QStringLiteral("Leagues"), 5},
    {QStringLiteral("Gfx"), 4},             {QStringLiteral("RTBoardData"), 8},
    {QStringLiteral("RTBoardLog"), 10},     {QStringLiteral("Seeding"), 4},
    {QStringLiteral("MatchcueMain"), 2},    {QStringLiteral("Matchcue"), 4},
    {QStringLiteral("Tourfilter"), 3},      {QStringLiteral("Scoring24"), 4},
    {QStringLiteral("Scoring24Data"), 4},
};

// Kept in the byte order that Indexes() returns, because the tests compare the two lists as a
// whole. A new index has to go in at its sorted place; a name that begins another comes first, as
// idxSavedlegsFMatchId does before idxSavedlegsFMatchIdFPlayerIdFLegnum.
const QStringList kIndexes = {
    QStringLiteral("idxDartsOutMatchId"),     QStringLiteral("idxDartsOutPlayerId"),
    QStringLiteral("idxDartsOutTheDate"),     QStringLiteral("idxDrawMatchId"),
    QStringLiteral("idxDrawMatchnum"),        QStringLiteral("idxDrawPlayerId"),
    QStringLiteral("idxDrawTournamentId"),    QStringLiteral("idxHitsMatchIdPlayerId"),
    QStringLiteral("idxRestoreMatchId"),      QStringLiteral("idxSavedlegsFCountryText"),
    QStringLiteral("idxSavedlegsFMatchId"),   QStringLiteral("idxSavedlegsFMatchIdFPlayerIdFLegnum"),
    QStringLiteral("idxSavedlegsFPlayerId"),  QStringLiteral("idxSavedlegsFPlayerNameText"),
    QStringLiteral("idxSavedlegsFTeamId"),    QStringLiteral("idxScoresMatchIdLegnum"),
    QStringLiteral("idxSeedingPlayerId"),     QStringLiteral("idxSeedingTournamentId"),
    QStringLiteral("idxSingleStatsMatchId"),  QStringLiteral("idxSingleStatsPlayerId"),
    QStringLiteral("idxTeamMatchLogMatchId"),
};

// The indexes that the upgrade steps add to every file: the lookups of
// version 1, the saved legs' names as stored of versions 2 and 3.
const QStringList kLookupIndexes = {
    QStringLiteral("idxHitsMatchIdPlayerId"),
    QStringLiteral("idxRestoreMatchId"),
    QStringLiteral("idxSavedlegsFMatchIdFPlayerIdFLegnum"),
    QStringLiteral("idxScoresMatchIdLegnum"),
    QStringLiteral("idxTeamMatchLogMatchId"),
    QStringLiteral("idxSavedlegsFCountryText"),
    QStringLiteral("idxSavedlegsFPlayerNameText"),
};

// Every table of a new main file: its columns in order with the code of
// their declarations (see ColumnShapes).
const QList<std::pair<QString, QString>> kTableShapes = {
    {QStringLiteral("Players"),
     QStringLiteral("ID K,Name T,Firstname T,Lastname T,Team 0,BirthDate D,Playertype 0,Comments M,Player T"
                    ",Soundfile T,Suf T,Paid -1,Entry 0,Tourfilter 0")},
    {QStringLiteral("Teams"),
     QStringLiteral("ID K,Name T,ShortName T,County 0,iDiv 0,Flagid 0")},
    {QStringLiteral("CountyTeam"),
     QStringLiteral("ID K,Player1 0,Player2 0,Player3 0,Player4 0,Player5 0,Player6 0,Player7 0,Player8 0"
                    ",Player9 0,Player10 0,Player11 0,Player12 0,Player13 0,Playertype 0,TeamName T"
                    ",DisplayName T,Comments M,TeamId 0,Teamtype 3,iDiv 1,Players 0,iMatch 0,Deleted 0")},
    {QStringLiteral("Scores"),
     QStringLiteral("ID K,MatchId 0,PlayerId 0,Points 0,Darts 3,Row 0,Legnum 0,Outshot 0")},
    {QStringLiteral("Matchlog"),
     QStringLiteral("ID K,Title T,TheDate N,MatchType 0,LegFormat 0,Playertype 0,Gametype 0,LegSetR 0"
                    ",LegSetL 0,Version T,Pentpoints 0,PlayAllLegs 0,Totallegs 0,CueId 0")},
    {QStringLiteral("Savedlegs"),
     QStringLiteral("ID K,FRowcount 0,FTonColor 0,FShowTonColor -1,FTonValue 100,FTonPlusValue 140"
                    ",FMaxValue 180,FAllowEdit -1,FPlayerName T,FCountry T,Gridtext M,GridtextLen 0"
                    ",FPlayerId 0,FIsSetActive 0,FBestOfLegs 0,FTieBreak 0,FBestOfSets 0,FTotalPoints 0"
                    ",FTotalDarts 0,FLegswon 0,FSetsWon 0,FDartsUsed 0,FTotalInLeg 0,FGameFormat 0"
                    ",FGametype 0,FMatchType 0,FLegStartPoints 0,FCurrentpos 0,FPointsleft 0"
                    ",FHighestOutshot 0,FBestLeg 0,FTonplus 0,FMaximums 0,FTons 0,FGameShot 0,FSaveStats -1"
                    ",FSide 0,FScoreside 0,FMatchId 0,FLegnum 0,FStartedMatch 0,FTeamId 0")},
    {QStringLiteral("DartsOut"),
     QStringLiteral("ID K,Outshot 0,Darts 0,TheDate N,PlayerId 0,LegFormat 0,Playertype 0,Comments M"
                    ",MatchId 0,MatchType 0,Legnum 0")},
    {QStringLiteral("FourPersTeam"),
     QStringLiteral("ID K,Player1 0,Player2 0,Player3 0,Player4 0,Player5 0,Playertype 0,TeamName T"
                    ",Display T,Comments M,TeamId 0,Deleted 0")},
    {QStringLiteral("Pairs"),
     QStringLiteral("ID K,Player1 0,Player2 0,Player3 0,Playertype 0,TeamName T,DisplayName T,Comments M"
                    ",TeamId 0,Paid -1,Entry 0,Deleted 0")},
    {QStringLiteral("Fkeys"),
     QStringLiteral("ID K,Fkey 0,Keyvalue 0,Shift 0")},
    {QStringLiteral("TeamPlayorder"),
     QStringLiteral("ID K,Matchno 0,Player1 0,Player2 0")},
    {QStringLiteral("NationPlayorder"),
     QStringLiteral("ID K,Matchno 0,Player1 0,Player2 0,Playertype 0")},
    {QStringLiteral("TeamMatchLog"),
     QStringLiteral("ID K,MatchId 0,Matchno 0,Player1 0,Player2 0,Leg1 0,Leg2 0,Darts1 0,Darts2 0,TeamId1 0"
                    ",TeamId2 0")},
    {QStringLiteral("Restore"),
     QStringLiteral("ID K,Title T,Matchdate N,ScoreL M,ScoreR M,Side 0,PointsL 0,PointsR 0,PlayerId 0"
                    ",Darts 0,Dartsl 0,Dartsr 0,Legshot 0,Rowcountpos 0,Setactive 0,SetLegsWon 0,MatchId 0"
                    ",ScoresEntered 0,Legnum 0,MaxL 0,MaxR 0,TonTonpMaxL 0,TonTonpMaxR 0,TonTonpMaxVal 0"
                    ",TotalInLeg 0,PairPlayerL 0,PairPlayerR 0,TeamPlayer12L 0,TeamPlayer34L 0"
                    ",TeamPlayer5L 0,TeamPlayer12R 0,TeamPlayer34R 0,TeamPlayer5 0,StartPoints 0"
                    ",Pointsleft 0,BestOfLegSets 0,DartsUsed 0,GameMatchFormat 0,MyTurnStartTie 0,Legswon 0"
                    ",Playertype 0,TeamId 0,PlayAllLegs 0,SideIds M,SideValues M")},
    {QStringLiteral("Tournament"),
     QStringLiteral("ID K,Name T,Description T,Playertype 0,MatchType 0,Drawtype 0,TheDate N,Groups 1"
                    ",Sessions 1,Header T,Footer M,Msg M',Wdftable 0,Seeds 0,Startfrom 501")},
    {QStringLiteral("SingleStats"),
     QStringLiteral("ID K,MatchId 0,PlayerId 0,Points 0,Darts 0,LegsPlayed 0,Legswon 0,Tons 0,Tonplus 0"
                    ",Maxs 0,BestShot 0")},
    {QStringLiteral("Tourformat"),
     QStringLiteral("ID K,TournamentId 0,FormatFrom 0,FormatTo 0,Startfrom 0,BestOfLegs 0,BestOfSets 0"
                    ",TheDate N")},
    {QStringLiteral("Draw"),
     QStringLiteral("ID K,TournamentId 0,MatchId 0,Matchnum 0,Playerpos 0,PlayerId 0,Legswon 0"
                    ",BTime T'00:00',Board T'0',TheDate N,Paid 0,Start 0,Marker T,Seed 0")},
    {QStringLiteral("Hits"),
     QStringLiteral("ID K,MatchId 0,PlayerId 0,ThrowsOnDouble 0,Hits 0,Legnum 0")},
    {QStringLiteral("Pentlines"),
     QStringLiteral("ID K,PentId 0,PlayerId 0,Points 0,Line 0,Pos 0")},
    {QStringLiteral("RoundRobin"),
     QStringLiteral("ID K,Title T,Playertype 0,Groups 1,Players 0,Drawtype 0,BestOf 5,PtsWin 1,PtsDraw 0"
                    ",Pointsprleg 0,Wdftype 0,Startfrom 501,Rounds 1,Layout 0,Bolegs -1,TheDate N,Header T"
                    ",Footer M,PlayAllLegs 0,Wdftable 0,Num 2,Seeds 0")},
    {QStringLiteral("RoundRobinlines"),
     QStringLiteral("ID K,RRId 0,Groupnum 0,Player 0,Line 0,Outshot 0,Maxs 0")},
    {QStringLiteral("RoundRobinpoints"),
     QStringLiteral("ID K,RRId 0,Groupnum 0,Player 0,Line 0,Matchnum 0,Legfor 0,Legag 0,Posit 0,Won 0"
                    ",Draws 0,Lost 0,Points 0,Round 0,Opponent 0,MatchId 0")},
    {QStringLiteral("Pent"),
     QStringLiteral("ID K,Title T,TheDate N")},
    {QStringLiteral("Pentpoints"),
     QStringLiteral("ID K,PentId 0,PlayerId 0,Points 0,Line 0,Col 0")},
    {QStringLiteral("Pics"),
     QStringLiteral("ID K,Pict B,Pictype T")},
    {QStringLiteral("Triples"),
     QStringLiteral("ID K,Player1 0,Player2 0,Player3 0,Playertype 0,TeamName T,DisplayName T,TeamId 0"
                    ",Paid -1,Entry 0,Deleted 0")},
    {QStringLiteral("Wdf"),
     QStringLiteral("ID K,Title T,Playertype 0,RRId 0,TheDate N")},
    {QStringLiteral("WdfLines"),
     QStringLiteral("ID K,Title T,WdfId 0,Team 0,Line 0,S1 0,S2 0,S3 0,S4 0,P1 0,P2 0,RR 0,RRBonus 0,TKo 0"
                    ",Bonus 0")},
    {QStringLiteral("WDFPoints"),
     QStringLiteral("ID K,TournamentId 0,Wdftable 0,Matchnum 0,PosPoints 0,Roundnum 0,Win 0")},
    {QStringLiteral("Toss"),
     QStringLiteral("ID K,RRId 0,iGroup 0,Tossval 0,Player 0,Opponent 0,Board T,sTime T,Marker T")},
    {QStringLiteral("RRpos"),
     QStringLiteral("ID K,RRId 0,RRGroup 0,Player 0,Opponent 0,Line 0")},
    {QStringLiteral("Attendance"),
     QStringLiteral("ID K,Day1 0,Day2 0,Venue T")},
    {QStringLiteral("Leagues"),
     QStringLiteral("ID K,Name T,Divisions 0,County 0,dDate N,Extra T")},
    {QStringLiteral("Gfx"),
     QStringLiteral("ID K,Pict B,Picext T,Pictype 0,Picname T")},
    {QStringLiteral("RTBoardData"),
     QStringLiteral("ID K,PlayerId 0,Darts 0,Hits 0,Points 0,MatchId 0,Line 0,Side 0,Leg 0")},
    {QStringLiteral("RTBoardLog"),
     QStringLiteral("ID K,Title T,TheDate N,LegFormat 0,Playertype 0,Gametype 0,LegSetR 0,LegSetL 0"
                    ",Player1 0,Player2 0,Version T")},
    {QStringLiteral("Seeding"),
     QStringLiteral("ID K,TournamentId 0,PlayerId 0,Seed 0,Seedtype 0")},
    {QStringLiteral("MatchcueMain"),
     QStringLiteral("ID K,TheDate N,Title T")},
    {QStringLiteral("Matchcue"),
     QStringLiteral("ID K,TheDate N,CueId 0,MatchId 0,Pos 0")},
    {QStringLiteral("Tourfilter"),
     QStringLiteral("ID K,Name T,Filter 0,TheDate N")},
    {QStringLiteral("Scoring24"),
     QStringLiteral("ID K,Title T,TheDate N,Duration 0,Pos 0")},
    {QStringLiteral("Scoring24Data"),
     QStringLiteral("ID K,MatchId 0,Points 0,Darts 3,TheDate N")},
};

// Adds to the database file fixture what the schema tests share: the sorted list of indexes, a
// checked statement, an empty file to fill by hand and a run of the upgrade. A typical test shapes
// a file through one connection, lets that connection go at the end of a block, calls Upgrade and
// looks at the result through a new connection.
class SchemaTest : public DatabaseFileTest {
protected:
    // The names come sorted by bytes, so the result can be compared directly with kIndexes.
    // Indexes that SQLite makes for itself carry names that start with sqlite_ and are left out.
    static QStringList Indexes(DbConnection& AConnection)
    {
        return Column(AConnection, QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    }

    // A failed statement is a fatal failure of this helper, yet it returns only from here: the
    // calling test runs on with its next line. The function has to return void for ASSERT_TRUE to
    // compile.
    static void Exec(DbConnection& AConnection, const QString& ASql)
    {
        ASSERT_TRUE(AConnection.Execute(ASql)) << ASql.toStdString() << ": " << AConnection.LastError().toStdString();
    }

    // An empty database file that the test fills with its own tables.
    QString BareFile(const QString& AName)
    {
        // Nothing is declared in the file, so its schema version is still 0 and the upgrade treats
        // the tables a test adds as those of an old file.
        const QString file = TempPath(AName);
        // EXPECT_TRUE and not ASSERT_TRUE, since a fatal assertion cannot stand in a function that
        // returns a value. The path is returned even when the creation failed, and the test then
        // fails at its first connection.
        EXPECT_TRUE(DbConnection::CreateFile(file));
        return file;
    }

    // Opens the file as the connect routine does and declares every table.
    static bool Upgrade(const QString& AFile, QString* AError = nullptr)
    {
        // The database object lives for this call alone, so each upgrade starts from what the file
        // says and not from anything remembered from an earlier run.
        TQovDatabase database;
        Result<void> done = database.OpenDatabase(AFile, true);
        // Runs only after a successful opening. When the file does not open, done still holds that
        // error, and this is what the caller gets.
        if (done)
            done = database.CreateAllTables(true);
        // The text is stored whatever the outcome, so the caller should judge by the returned bool
        // and use the text to explain a failure.
        if (AError)
            *AError = done.error();
        return done.ok();
    }
};

// Compares the names of tables, columns and indexes of a new file with the lists at the top. Types
// and defaults are left to EveryColumnHasItsNameOrderTypeAndDefault.
TEST_F(SchemaTest, NewFileHoldsEveryTableWithItsColumnsAndIndexes)
{
    const QString file = NewDatabase(QStringLiteral("new.qov"));
    auto connection = Connect(file);
    // An error while reading the names becomes an empty list, which then fails the checks below
    // instead of ending the test without a word.
    QStringList tables = connection->TableNames().value_or(QStringList());
    // SQLite keeps this table for the AUTOINCREMENT ids and makes it by itself, so it belongs to
    // no declaration.
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    // The logs of changed players and teams are no table of the register.
    for (const QString& log : kNameKeysLogs)
        EXPECT_EQ(tables.removeAll(log), 1) << log.toStdString();
    QStringList expected = kColumnCounts.keys();
    // Both lists are sorted again by the same rule. The map gives its keys in case-sensitive
    // order, where WDFPoints comes before Wdf, while the file gives its tables in an order of its
    // own; without this the comparison would fail on order alone.
    tables.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, expected);
    // Ties the program's own constant to the real number of tables. The two log tables have been
    // taken out by now and do not count.
    EXPECT_EQ(tables.size(), TQovDatabase::MainTableCount);
    for (auto it = kColumnCounts.cbegin(); it != kColumnCounts.cend(); ++it) {
        const QStringList columns = connection->ColumnNames(it.key()).value_or(QStringList());
        // Fatal, because the next check calls first(), which must not be called on an empty list.
        ASSERT_FALSE(columns.isEmpty()) << it.key().toStdString();
        EXPECT_EQ(columns.first(), QStringLiteral("ID")) << it.key().toStdString();
        // Takes one off for the ID: CountyTeam has 24 columns and is listed with 23.
        EXPECT_EQ(columns.size() - 1, it.value()) << it.key().toStdString();
    }
    // Compares content and order in one go, so an index too many fails as surely as one that is
    // missing.
    EXPECT_EQ(Indexes(*connection), kIndexes);
    EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);

    // Spot checks of names that are easy to get wrong.
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Players")).value_or(QStringList()),
              (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Firstname"),
                           QStringLiteral("Lastname"), QStringLiteral("Team"), QStringLiteral("BirthDate"),
                           QStringLiteral("Playertype"), QStringLiteral("Comments"), QStringLiteral("Player"),
                           QStringLiteral("Soundfile"), QStringLiteral("Suf"), QStringLiteral("Paid"),
                           QStringLiteral("Entry"), QStringLiteral("Tourfilter")}));
    // Columns 31 and 32 counted from ID as 0. The odd pair is deliberate here: the left side has
    // TeamPlayer5L, while its counterpart after TeamPlayer34R is plain TeamPlayer5.
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Restore")).value_or(QStringList()).mid(31, 2),
              (QStringList{QStringLiteral("TeamPlayer34R"), QStringLiteral("TeamPlayer5")}));
    // CountyTeam, Pairs and Triples call the like column DisplayName; this table alone of the four
    // has Display.
    EXPECT_TRUE(connection->ColumnNames(QStringLiteral("FourPersTeam"))
                    .value_or(QStringList())
                    .contains(QStringLiteral("Display")));
    // Columns missing from an old file are appended at its end, so the last declared column is a
    // good place to notice a changed order.
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Savedlegs")).value_or(QStringList()).last(),
              QStringLiteral("FTeamId"));
}

// Turns each table into one line of text and compares it with kTableShapes. A renamed, moved,
// retyped or newly defaulted column thus shows up as a difference in a single string, with the
// table's name beside it.
TEST_F(SchemaTest, EveryColumnHasItsNameOrderTypeAndDefault)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    for (const auto& [table, shapes] : kTableShapes)
        EXPECT_EQ(ColumnShapes(*connection, table), shapes) << table.toStdString();
}

// Checks the rows a new file is born with: teams, the two playing orders and the function keys.
// Long lists are checked by their size and by the rows where one group ends and the next begins.
TEST_F(SchemaTest, NewFileHoldsTheDefaultRows)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;

    const QStringList teams = Column(db, QStringLiteral("SELECT Name FROM Teams ORDER BY ID"));
    // Fatal, because the checks that follow read fixed positions up to 77.
    ASSERT_EQ(teams.size(), 87);
    EXPECT_EQ(teams.mid(0, 3), (QStringList{QStringLiteral("No Team"), QStringLiteral("England"),
                                            QStringLiteral("Netherlands")}));
    // Positions start at 0 and ids at 1, so position 9 is the row with ID 10. Positions 9 to 76
    // are the 68 counties that the count of County=1 confirms below.
    EXPECT_EQ(teams.at(9), QStringLiteral("Angus"));
    EXPECT_EQ(teams.at(76), QStringLiteral("Yorkshire"));
    // The countries go on after the counties: positions 77 to 86 hold the last ten teams, from
    // Germany to France.
    EXPECT_EQ(teams.at(77), QStringLiteral("Germany"));
    EXPECT_EQ(teams.last(), QStringLiteral("France"));
    // The last of 87 rows has ID 87, so the ids run from 1 without a gap. Other rows refer to
    // teams by these numbers, which is why the ids matter and not just the names.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT ID FROM Teams WHERE Name='France'")).toInt(), 87);
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE County=1")).toInt(), 68);
    // No flags file is made in this test, so there is nothing to link to.
    // TeamsGetTheFlagsOfTheFlagsFile covers the case where there is one.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid<>0")).toInt(), 0);
    // The short name and the division are joined into one text, so ANG with division 6 reads ANG6.
    // Seventeen teams have a division, each of them 6 or 7, and the order is that of the ids,
    // which puts LOT before LNK.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT ShortName||iDiv FROM Teams WHERE iDiv>0 ORDER BY ID")),
              (QStringList{QStringLiteral("ANG6"), QStringLiteral("AYR7"), QStringLiteral("BOR7"),
                           QStringLiteral("CEN6"), QStringLiteral("CLK6"), QStringLiteral("ERN7"),
                           QStringLiteral("EST6"), QStringLiteral("FIF6"), QStringLiteral("GRA6"),
                           QStringLiteral("HIG6"), QStringLiteral("LOT7"), QStringLiteral("LNK7"),
                           QStringLiteral("PER6"), QStringLiteral("REN7"), QStringLiteral("TV6"),
                           QStringLiteral("WL7"), QStringLiteral("WAY7")}));
    // A name with an ampersand, to see that it reaches the table as written.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT ShortName FROM Teams WHERE Name='Montgomery & Radnor'")),
              QStringLiteral("MR"));

    // Sixteen games in which each of players 1 to 4 of one side meets each of the other side
    // exactly once. Every block of four games, such as 1-2, 2-1, 3-4 and 4-3, uses each player of
    // both sides once.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2 FROM TeamPlayorder ORDER BY ID")),
              (QStringList{QStringLiteral("1-1-2"), QStringLiteral("2-2-1"), QStringLiteral("3-3-4"),
                           QStringLiteral("4-4-3"), QStringLiteral("5-2-2"), QStringLiteral("6-1-4"),
                           QStringLiteral("7-4-1"), QStringLiteral("8-3-3"), QStringLiteral("9-4-4"),
                           QStringLiteral("10-1-1"), QStringLiteral("11-2-3"), QStringLiteral("12-3-2"),
                           QStringLiteral("13-1-3"), QStringLiteral("14-2-4"), QStringLiteral("15-3-1"),
                           QStringLiteral("16-4-2")}));
    // Together with the sixteen rows above this shows that the ids are 1 to 16, with none skipped.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT MAX(ID) FROM TeamPlayorder")).toInt(), 16);

    const QStringList nations =
        Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2||'-'||Playertype FROM NationPlayorder "
                                  "ORDER BY ID"));
    // Two orders share the table: 25 rows with Playertype 0 followed by 9 rows with Playertype 1,
    // which makes 34.
    ASSERT_EQ(nations.size(), 34);
    EXPECT_EQ(nations.at(0), QStringLiteral("1-1-1-0"));
    EXPECT_EQ(nations.at(7), QStringLiteral("8-5-1-0"));
    EXPECT_EQ(nations.at(24), QStringLiteral("25-4-3-0"));
    // Position 25 is the first row of the second order. Matchno starts again at 1 there, so a row
    // is found by Matchno and Playertype together, never by Matchno alone.
    EXPECT_EQ(nations.at(25), QStringLiteral("1-1-1-1"));
    EXPECT_EQ(nations.at(28), QStringLiteral("4-2-1-1"));
    EXPECT_EQ(nations.last(), QStringLiteral("9-1-2-1"));

    // Each line reads key, shift, value. Shift is stored as 0 or -1, the way this database keeps
    // its booleans.
    const QStringList keys =
        Column(db, QStringLiteral("SELECT Fkey||'/'||Shift||'/'||Keyvalue FROM Fkeys ORDER BY ID"));
    ASSERT_EQ(keys.size(), 24);
    EXPECT_EQ(keys.mid(0, 4), (QStringList{QStringLiteral("112/0/60"), QStringLiteral("112/-1/26"),
                                           QStringLiteral("113/0/81"), QStringLiteral("113/-1/41")}));
    // Each key has two rows, the plain one first, and the keys run from 112 to 123. Key 119 is the
    // eighth, so its plain row is at position (119-112)*2 = 14, and the last row, 123 with shift,
    // is at 23.
    EXPECT_EQ(keys.at(14), QStringLiteral("119/0/121"));
    EXPECT_EQ(keys.last(), QStringLiteral("123/-1/177"));
}

// A new file, schema and rows, as the kept reference text says: whatever
// way the file is written, it holds the same tables, indexes, triggers and
// default rows with the same ids, mark and schema version. With
// TOLVANE_UPDATE_EXPECTED set the reference is written anew instead.
TEST_F(SchemaTest, NewFileIsTheKeptReference)
{
    const QString file = NewDatabase(QStringLiteral("new.qov"));
    // The text is built from the file while no connection of this test is open; the block below
    // opens one for the settings that are appended to it.
    QString text = Dump(file);
    {
        auto connection = Connect(file);
        // These four are settings of the file and not objects in it. Each becomes a line of name
        // and value at the end of the text, so a changed page size or version also changes the
        // result.
        for (const char* pragma : {"application_id", "user_version", "page_size", "journal_mode"})
            text += QLatin1StringView(pragma) + u'='
                    + connection->ScalarValue(QStringLiteral("PRAGMA ") + QLatin1StringView(pragma)).toString() + u'\n';
    }
    const QString path = test::FixturePath(QStringLiteral("db/new-file.txt"));
    QFile reference(path);
    // With the variable set the test compares nothing and passes once the file can be opened for
    // writing. After a deliberate change of the schema, run it so once, look at the difference in
    // the reference file, and then run it without the variable.
    if (qEnvironmentVariableIsSet("TOLVANE_UPDATE_EXPECTED")) {
        // Opening with WriteOnly empties the old reference first, so nothing of a longer earlier
        // text is left behind.
        ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
        reference.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly)) << path.toStdString();
    // The file is read as bytes without translation of line ends, so a copy that was given
    // carriage returns differs. Comparing std::string lets the test library print the lines that
    // differ instead of two unreadable objects.
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(reference.readAll()).toStdString());
}

// Inserts rows that leave nearly all columns out and reads what the declarations fill in.
// EveryColumnHasItsNameOrderTypeAndDefault looks at the declarations; this one looks at their
// effect.
TEST_F(SchemaTest, ColumnDefaultsOfNewRows)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;
    // One second of slack on both sides, because a stored stamp may lack the fraction. A row
    // inserted at 5.7 seconds and stamped 5 would otherwise seem older than a start taken at 5.6.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Exec(db, QStringLiteral("INSERT INTO Draw (TournamentId,PlayerId) VALUES (1,2)"));
    Exec(db, QStringLiteral("INSERT INTO Tournament (Name) VALUES ('Open')"));
    Exec(db, QStringLiteral("INSERT INTO RoundRobin (Title) VALUES ('Groups')"));
    // Names no column at all, so the row consists of defaults and of its new id.
    Exec(db, QStringLiteral("INSERT INTO Savedlegs DEFAULT VALUES"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    DbQuery draw(&db);
    // The table holds the one row inserted above and the query stands on it after opening, so the
    // fields are read without a step to the first row.
    ASSERT_TRUE(draw.Open(QStringLiteral("SELECT * FROM Draw")));
    EXPECT_EQ(draw.AsString(QStringLiteral("BTime")), QStringLiteral("00:00"));
    EXPECT_EQ(draw.AsString(QStringLiteral("Board")), QStringLiteral("0"));
    EXPECT_FALSE(draw.AsBoolean(QStringLiteral("Paid")));
    EXPECT_EQ(draw.AsInteger(QStringLiteral("Paid")), 0);
    // Reads the stored text back into a date and time, which also shows that the default writes a
    // form this program can parse.
    const QDateTime stamped = DbDateTimeFromText(draw.AsString(QStringLiteral("TheDate")));
    EXPECT_TRUE(stamped >= before && stamped <= after) << draw.AsString(QStringLiteral("TheDate")).toStdString();

    DbQuery tournament(&db);
    ASSERT_TRUE(tournament.Open(QStringLiteral("SELECT * FROM Tournament")));
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Groups")), 1);
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Sessions")), 1);
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Startfrom")), 501);
    // The default is a whole paragraph, compared to the letter because it is text that users see.
    EXPECT_EQ(tournament.AsString(QStringLiteral("Msg")),
              QStringLiteral("Please make sure that you report to the Control Desk 10 minutes prior to your match start "
                             "time. Failure to report on time will result in your ELIMINATION from the tournament. "
                             "Winners must return with this card to the Control Desk and losers MUST stay and mark the "
                             "next game. The competition clock will be on display and this is the time that must be "
                             "adhered to at ALL TIMES. There are no microphones in use so it is YOUR responsibility to "
                             "arrive on time."));

    // One joined text checks eight columns at once. It is also sensitive to a missing default:
    // joining a NULL makes the whole text NULL, and the comparison fails.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Groups||','||BestOf||','||PtsWin||','||PtsDraw||','||Startfrom||','"
                                        "||Rounds||','||Bolegs||','||Num FROM RoundRobin")),
              QStringList{QStringLiteral("1,5,1,0,501,1,-1,2")});
    // The columns that default to -1 are the switches that start as on; FGameShot starts as 0,
    // which is off.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT FTonValue||','||FTonPlusValue||','||FMaxValue||','||FShowTonColor"
                                        "||','||FAllowEdit||','||FSaveStats||','||FGameShot FROM Savedlegs")),
              QStringList{QStringLiteral("100,140,180,-1,-1,-1,0")});
}

// Names are found without regard to case, in ASCII and beyond it. Searches and lookups by name
// rely on this being a property of the column, with nothing added to the statement.
TEST_F(SchemaTest, TextColumnsCompareWithoutRegardToCase)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    Exec(*connection, QStringLiteral("INSERT INTO Players (Firstname,Lastname) VALUES ('Åse','Ødegård')"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name='ENGLAND'")).toInt(), 1);
    // SQLite's built-in NOCASE folds just the letters A to Z, so a match on Ø and Å shows that the
    // comparison in use is one the program supplies.
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Firstname FROM Players WHERE Lastname='ØDEGÅRD'")),
              QStringLiteral("Åse"));
}

// Builds a file with six incomplete tables, each there for its own case, and upgrades it. Players
// and Draw lack columns, DartsOut lacks its date, Fkeys and TeamPlayorder must be left alone, and
// Savedlegs shows which indexes reach an old table.
TEST_F(SchemaTest, OlderFileGetsEveryMissingTableAndColumnAndKeepsItsRows)
{
    const QString file = BareFile(QStringLiteral("old.qov"));
    {
        auto connection = Connect(file);
        DbConnection& db = *connection;
        Exec(db, QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                "Firstname TEXT, Lastname TEXT, Team INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES ('Ann Lee','Ann','Lee',2)"));
        Exec(db, QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES ('Bo Ek','Bo','Ek',3)"));
        Exec(db, QStringLiteral("CREATE TABLE Draw (ID INTEGER PRIMARY KEY AUTOINCREMENT, TournamentId INTEGER, "
                                "PlayerId INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Draw (TournamentId,PlayerId) VALUES (4,1)"));
        Exec(db, QStringLiteral("CREATE TABLE DartsOut (ID INTEGER PRIMARY KEY AUTOINCREMENT, Outshot INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO DartsOut (Outshot) VALUES (121)"));
        // Shift is missing on purpose. This table gets no added columns, so it has to look the
        // same after the upgrade.
        Exec(db, QStringLiteral("CREATE TABLE Fkeys (ID INTEGER PRIMARY KEY AUTOINCREMENT, Fkey INTEGER, "
                                "Keyvalue INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Fkeys (Fkey,Keyvalue) VALUES (112,100)"));
        Exec(db, QStringLiteral("CREATE TABLE TeamPlayorder (ID INTEGER PRIMARY KEY AUTOINCREMENT, Matchno INTEGER, "
                                "Player1 INTEGER, Player2 INTEGER)"));
        // A single row instead of the sixteen of a new file. It shows below that the default rows
        // are not added to a table that was already there.
        Exec(db, QStringLiteral("INSERT INTO TeamPlayorder (Matchno,Player1,Player2) VALUES (1,4,4)"));
        Exec(db, QStringLiteral("CREATE TABLE Savedlegs (ID INTEGER PRIMARY KEY AUTOINCREMENT, FMatchId INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Savedlegs (FMatchId) VALUES (7)"));
    }
    QString error;
    // The error text is printed on failure, since the bool alone would not tell which table or
    // step stopped the upgrade.
    ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();

    auto connection = Connect(file);
    DbConnection& db = *connection;
    QStringList tables = db.TableNames().value_or(QStringList());
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    for (const QString& log : kNameKeysLogs)
        EXPECT_EQ(tables.removeAll(log), 1) << log.toStdString();
    // All the other tables were created beside the six, and the two logs were taken out just
    // before, so the number is the one of a new file.
    EXPECT_EQ(tables.size(), kColumnCounts.size());

    // Missing columns are appended in declaration order; old rows keep their
    // values and read the declared defaults in the new columns.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("Players")).value_or(QStringList()).mid(5),
              (QStringList{QStringLiteral("BirthDate"), QStringLiteral("Playertype"), QStringLiteral("Comments"),
                           QStringLiteral("Player"), QStringLiteral("Soundfile"), QStringLiteral("Suf"),
                           QStringLiteral("Paid"), QStringLiteral("Entry"), QStringLiteral("Tourfilter")}));
    // Team keeps the values 2 and 3 that were stored. Tourfilter and Paid did not exist and now
    // read 0 and -1, although no statement of this test wrote to these rows.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name||'/'||Team||'/'||Tourfilter||'/'||Paid FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("Ann Lee/2/0/-1"), QStringLiteral("Bo Ek/3/0/-1")}));

    // A text column added to a table gets no default.
    Exec(db, QStringLiteral("INSERT INTO Draw (TournamentId,PlayerId) VALUES (5,2)"));
    // Both rows read null, the old one and the one inserted after the upgrade. In a new file the
    // same insert gives 00:00 and 0, so code that reads these columns has to cope with NULL.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT IFNULL(BTime,'null')||'/'||IFNULL(Board,'null') FROM Draw ORDER BY ID")),
              (QStringList{QStringLiteral("null/null"), QStringLiteral("null/null")}));

    // An added date column stamps the rows inserted afterwards.
    Exec(db, QStringLiteral("INSERT INTO DartsOut (Outshot) VALUES (40)"));
    // SQLite refuses to add a column that defaults to the current time to a table with rows. The
    // old row therefore stays null, and the stamp of the new row has to come from something other
    // than an ordinary default on the added column.
    const QStringList stamps = Column(db, QStringLiteral("SELECT IFNULL(TheDate,'null') FROM DartsOut ORDER BY ID"));
    // Fatal, because first() and last() below need the two rows to be there.
    ASSERT_EQ(stamps.size(), 2);
    EXPECT_EQ(stamps.first(), QStringLiteral("null"));
    // Within five seconds of now, which allows for a slow machine and still tells a real stamp
    // from a fixed date. The absolute value accepts a difference in either direction.
    EXPECT_LE(qAbs(DbDateTimeFromText(stamps.last()).secsTo(QDateTime::currentDateTime())), 5);

    // Tables that are only ever created are left as they are.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("Fkeys")).value_or(QStringList()).size(), 3);
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Fkey||'/'||Keyvalue FROM Fkeys")), QStringList{QStringLiteral("112/100")});
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2 FROM TeamPlayorder")),
              QStringList{QStringLiteral("1-4-4")});

    // The indexes of a table's declaration come only with a new table; the
    // lookup indexes of the upgrade steps come to the old tables too.
    const QStringList indexes = Indexes(db);
    // Savedlegs and Draw existed before, so they do not get the indexes that come with their
    // declarations. Queries on such a file work the same but may take longer.
    EXPECT_FALSE(indexes.contains(QStringLiteral("idxSavedlegsFMatchId")));
    EXPECT_FALSE(indexes.contains(QStringLiteral("idxDrawTournamentId")));
    // SingleStats was not in the old file. It was created whole, and its indexes came with it.
    EXPECT_TRUE(indexes.contains(QStringLiteral("idxSingleStatsPlayerId")));
    for (const QString& lookup : kLookupIndexes)
        EXPECT_TRUE(indexes.contains(lookup)) << lookup.toStdString();
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT FMatchId FROM Savedlegs")).toInt(), 7);
    // The version is raised although the old tables differ from new ones in their defaults and
    // indexes. It says that the upgrade has run, not that the file equals a new one.
    EXPECT_EQ(db.SchemaVersion(), TQovDatabase::SchemaVersion);
}

// Goes through four states of one file: current and whole, current but short of a table, behind,
// and ahead. A dropped index serves as the probe, since it comes back only when the upgrade steps
// really run.
TEST_F(SchemaTest, SchemaVersionTellsWhetherTheFileIsLookedAt)
{
    const QString file = NewDatabase(QStringLiteral("new.qov"));
    {
        auto connection = Connect(file);
        Exec(*connection, QStringLiteral("DROP INDEX idxScoresMatchIdLegnum"));
    }
    // A file that says it is up to date, with every table, is taken at its
    // word.
    ASSERT_TRUE(Upgrade(file));
    {
        auto connection = Connect(file);
        // Still missing: with a current version and all its tables the file was not examined for
        // indexes. The next statement drops a table to bring on the second state.
        EXPECT_FALSE(Indexes(*connection).contains(QStringLiteral("idxScoresMatchIdLegnum")));
        Exec(*connection, QStringLiteral("DROP TABLE Pics"));
    }
    // One that has lost a table gets the declarations again, though its
    // version is current.
    ASSERT_TRUE(Upgrade(file));
    {
        auto connection = Connect(file);
        // The lost table is back, made from its declaration.
        EXPECT_TRUE(connection->TableNames().value_or(QStringList()).contains(QStringLiteral("Pics")));
        // The index did not come back with it. Declarations were run again, but the steps that
        // make the lookup indexes go by the version, and that was current.
        EXPECT_FALSE(Indexes(*connection).contains(QStringLiteral("idxScoresMatchIdLegnum")));
        // Version 0 is that of a file never upgraded, so the next run has to take each step.
        ASSERT_TRUE(connection->SetSchemaVersion(0));
    }
    // One that is behind gets every declaration and every step again.
    ASSERT_TRUE(Upgrade(file));
    {
        auto connection = Connect(file);
        EXPECT_TRUE(connection->TableNames().value_or(QStringList()).contains(QStringLiteral("Pics")));
        // The dropped index is back and none exists twice: steps that run on a file which already
        // has their result must leave it alone.
        EXPECT_EQ(Indexes(*connection), kIndexes);
        EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
        // A file of a later program keeps its version.
        ASSERT_TRUE(connection->SetSchemaVersion(TQovDatabase::SchemaVersion + 1));
    }
    ASSERT_TRUE(Upgrade(file));
    // Writing the older number would make the later program repeat steps it has already taken, so
    // an upgrade may raise a version but not lower it.
    EXPECT_EQ(Connect(file)->SchemaVersion(), TQovDatabase::SchemaVersion + 1);
}

// A file as the builds before leave it: version 1, every table and index but
// the saved legs' name indexes, and version 2, whose name indexes hold every
// leg. The upgrade leaves the name indexes that hold only the legs a team
// rename finds by their texts, and changes no row; the file stays whole.
TEST_F(SchemaTest, FileOfAnEarlierVersionGetsTheLegNameIndexesAndKeepsItsRows)
{
    // NULL is shown as a dash, because joining a NULL would turn the whole line into NULL and hide
    // changes to the other columns.
    const QString kLegs = QStringLiteral("SELECT ID||'|'||IFNULL(FCountry,'-')||'|'||IFNULL(FPlayerName,'-')||'|'"
                                         "||IFNULL(FTeamId,'-') FROM Savedlegs ORDER BY ID");
    // What each earlier version had in the way of name indexes. Version 1 had none, so its list is
    // empty. Version 2 had two, whose names lack the ending Text of the present ones.
    const struct {
        int Version;
        QStringList Indexes;
    } earlier[] = {
        {1, {}},
        {2,
         {QStringLiteral("CREATE INDEX idxSavedlegsFCountry ON Savedlegs (FCountry COLLATE BINARY)"),
          QStringLiteral("CREATE INDEX idxSavedlegsFPlayerName ON Savedlegs (FPlayerName COLLATE BINARY)")}},
    };
    for (const auto& version : earlier) {
        SCOPED_TRACE(version.Version);
        // The version is part of the file name, so the two rounds do not meet in one file.
        const QString file = NewDatabase(QStringLiteral("version%1.qov").arg(version.Version));
        QStringList rows;
        {
            auto connection = Connect(file);
            DbConnection& db = *connection;
            // Three legs for three cases: names with a team, the same country in other letters
            // with no player name, and no country with accented letters in the name. In a new file
            // their ids are 1, 2 and 3, which the searches below count on.
            Exec(db,
                 QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FCountry,FPlayerName,FTeamId) VALUES"
                                " (1,1,'Harbour DC','Sam Lee',88),(1,1,'harbour dc',NULL,0),(2,1,NULL,'Café Olé',3)"));
            // Starts from a new file and takes it back: the present indexes go, those of the
            // earlier version are made, and the version number is set last.
            Exec(db, QStringLiteral("DROP INDEX idxSavedlegsFCountryText"));
            Exec(db, QStringLiteral("DROP INDEX idxSavedlegsFPlayerNameText"));
            for (const QString& index : version.Indexes)
                Exec(db, index);
            ASSERT_TRUE(db.SetSchemaVersion(version.Version));
            // Taken before the upgrade and compared after it, in order of ID, so a lost, added or
            // altered leg shows up.
            rows = Column(db, kLegs);
        }
        QString error;
        ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();
        auto connection = Connect(file);
        // For version 2 this also proves that the two old indexes are gone, since the whole list
        // has to match that of a new file.
        EXPECT_EQ(Indexes(*connection), kIndexes);
        EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
        EXPECT_EQ(Column(*connection, kLegs), rows);
        // Besides the pages of the file, this check of SQLite compares the entries of each index
        // with the rows of its table, so a wrongly built index would be reported.
        EXPECT_EQ(connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The names compare as before: without regard to case but where the
        // statement asks for the text as stored.
        EXPECT_EQ(
            Column(*connection, QStringLiteral("SELECT ID FROM Savedlegs WHERE FCountry='HARBOUR DC' ORDER BY ID")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // With the text compared as stored, the leg spelled Harbour DC is no match and ID 2 alone
        // is found. The search above, by the column's own rule, found both.
        EXPECT_EQ(
            Column(*connection, QStringLiteral("SELECT ID FROM Savedlegs WHERE FCountry='harbour dc' COLLATE BINARY")),
            QStringList{QStringLiteral("2")});
        // Accented letters are stored and compared exactly as well, so an index on the stored text
        // finds this leg.
        EXPECT_EQ(
            Column(*connection, QStringLiteral("SELECT ID FROM Savedlegs WHERE FPlayerName='Café Olé' COLLATE BINARY")),
            QStringList{QStringLiteral("3")});
    }
}

// A file of version 1 that holds a table, a view or a trigger a user made
// under the name of an index the upgrade makes (in any case of its letters).
// The upgrade keeps the user's object as it was and makes the index, under
// the name followed by a number where a table or view holds the name (a
// trigger's name is no index's), with every other index of a new file; an
// upgrade run again finds it and makes no other.
TEST_F(SchemaTest, AnUpgradeKeepsAUsersObjectOfItsIndexsName)
{
    // Cuts each definition down to the part from ON onwards, which drops the index's name. An
    // index made under another name therefore compares equal when it covers the same columns.
    // Indexes that SQLite made itself have no text and are skipped.
    const QString kDefinitions = QStringLiteral("SELECT substr(sql,instr(sql,' ON ')) FROM sqlite_master"
                                                " WHERE type='index' AND sql IS NOT NULL ORDER BY 1");
    // Finds the user's object whatever the case of its name, and leaves indexes out so that the
    // program's own index is not taken for it. Type, name and text together show whether the
    // object was touched.
    const QString kObject = QStringLiteral("SELECT type||'|'||name||'|'||sql FROM sqlite_master WHERE type<>'index'"
                                           " AND lower(name)='idxsavedlegsfcountrytext'");
    QStringList definitions;
    {
        const QString file = NewDatabase(QStringLiteral("plain.qov"));
        // An untouched new file gives the definitions that each upgraded file has to reach.
        definitions = Column(*Connect(file), kDefinitions);
    }
    // The expected names when the wanted one is taken: the same list with a 2 behind that name.
    // Sorting again keeps it in the order Indexes() returns, without relying on the new name
    // falling into the old place.
    QStringList renamed = kIndexes;
    renamed.replace(renamed.indexOf(QStringLiteral("idxSavedlegsFCountryText")),
                    QStringLiteral("idxSavedlegsFCountryText2"));
    renamed.sort();
    // Tables, views and indexes share one set of names in SQLite, so the first two cases push the
    // index to another name. Triggers have their own, so in the third case the index keeps its
    // usual one.
    const struct {
        QString Object;
        QStringList Indexes;
    } cases[] = {
        {QStringLiteral("CREATE TABLE idxSavedlegsFCountryText (X TEXT)"), renamed},
        {QStringLiteral("CREATE VIEW IDXSAVEDLEGSFCOUNTRYTEXT AS SELECT FCountry FROM Savedlegs"), renamed},
        {QStringLiteral("CREATE TRIGGER idxSavedlegsFCountryText AFTER DELETE ON Savedlegs BEGIN SELECT 1; END"),
         kIndexes},
    };
    int made = 0;
    for (const auto& user : cases) {
        SCOPED_TRACE(user.Object.toStdString());
        const QString file = NewDatabase(QStringLiteral("user%1.qov").arg(++made));
        QStringList object;
        {
            auto connection = Connect(file);
            // The index has to go before the user's object is made, as the name would still be in
            // use for the table and the view.
            Exec(*connection, QStringLiteral("DROP INDEX idxSavedlegsFCountryText"));
            Exec(*connection, QStringLiteral("DROP INDEX idxSavedlegsFPlayerNameText"));
            Exec(*connection, user.Object);
            // Version 1 makes the upgrade run the step that creates the name indexes.
            ASSERT_TRUE(connection->SetSchemaVersion(1));
            object = Column(*connection, kObject);
            // Were nothing found here, the later comparisons would hold two empty lists against
            // each other and prove nothing.
            ASSERT_EQ(object.size(), 1);
        }
        // The second round upgrades a file that already has the index, perhaps under its numbered
        // name. It must be recognised there; otherwise an index ending in 3 would appear and the
        // list would no longer match.
        for (int upgrade = 0; upgrade < 2; ++upgrade) {
            QString error;
            ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();
            auto connection = Connect(file);
            EXPECT_EQ(Column(*connection, kObject), object);
            EXPECT_EQ(Indexes(*connection), user.Indexes);
            // The same set of definitions as in the plain file: nothing is missing and none has
            // been made twice under another name.
            EXPECT_EQ(Column(*connection, kDefinitions), definitions);
            EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
            EXPECT_EQ(connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString(),
                      QStringLiteral("ok"));
            // Puts the version back so that the second round takes the steps again instead of
            // passing the file as current.
            ASSERT_TRUE(connection->SetSchemaVersion(1));
        }
    }
}

// The logs of the players and teams that any connection changes: a file of
// version 3 gets them, and each write to the tables, of any connection,
// names its rows there, a row that an update moves under both ids. A user's
// object of a log's name is kept, and the tables are written without that
// log: none of its objects is made.
TEST_F(SchemaTest, AFileGetsTheLogsOfChangedPlayersAndTeamsBesideAUsersObjectOfTheirName)
{
    // Joins the logged ids in the order of Seq, the order in which they were written. The ordering
    // is done in the inner query so that group_concat receives the rows already sorted.
    const QString kLogged = QStringLiteral("SELECT group_concat(Row,',') FROM (SELECT Row FROM %1 ORDER BY Seq)");
    const QString kTriggers = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name LIKE ?");
    // Object is what the user made, and empty means nothing. Players is what the log should hold
    // after the statements below, where empty means that this log must not exist. The third case
    // blocks just the name of one trigger, and that is enough to give up the whole log.
    const struct {
        QString Object;
        QString Players;
    } cases[] = {
        {QString(), QStringLiteral("1,1,1,5,5")},
        {QStringLiteral("CREATE TABLE PLAYERNAMEKEYSLOG (X TEXT)"), QString()},
        {QStringLiteral("CREATE VIEW PlayerNameKeysLogUpdate AS SELECT 1"), QString()},
    };
    int made = 0;
    for (const auto& user : cases) {
        SCOPED_TRACE(user.Object.toStdString());
        const QString file = NewDatabase(QStringLiteral("logs%1.qov").arg(++made));
        {
            auto connection = Connect(file);
            // Insert, Update, Move and Delete sit on Players or Teams and would survive the
            // dropping of the log. They would then write to a table that is gone, and each change
            // of a player or team would fail, so they are dropped before it.
            for (const QString& log : kNameKeysLogs)
                for (const char* trigger : {"Insert", "Update", "Move", "Delete", "Prune"})
                    Exec(*connection, QStringLiteral("DROP TRIGGER %1%2").arg(log, QLatin1StringView(trigger)));
            for (const QString& log : kNameKeysLogs)
                Exec(*connection, QStringLiteral("DROP TABLE %1").arg(log));
            if (!user.Object.isEmpty())
                Exec(*connection, user.Object);
            // Version 3 is the last one without logs, so the upgrade has to make both.
            ASSERT_TRUE(connection->SetSchemaVersion(3));
        }
        QString error;
        ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();
        auto connection = Connect(file);
        EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
        // For the first case the log grows like this: the insert logs 1, the changed comment
        // nothing, the new name 1, the move from 1 to 5 logs 1 and 5, and the deletion 5. That
        // gives 1,1,1,5,5.
        Exec(*connection, QStringLiteral("INSERT INTO Players (Id,Name) VALUES (1,'Ann Smith')"));
        Exec(*connection, QStringLiteral("UPDATE Players SET Comments='left as it is' WHERE Id=1"));
        Exec(*connection, QStringLiteral("UPDATE Players SET Name='Ann Jones' WHERE Id=1"));
        Exec(*connection, QStringLiteral("UPDATE Players SET Id=5 WHERE Id=1"));
        Exec(*connection, QStringLiteral("DELETE FROM Players WHERE Id=5"));
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (900,'Red Lions')"));
        // Here the statements above have already shown that players can still be written: a
        // trigger left behind would have failed on the missing or foreign log.
        if (user.Players.isEmpty()) {
            EXPECT_EQ(connection->ScalarValue(kTriggers, {QStringLiteral("PlayerNameKeysLog%")}).toInt(), 0);
        } else {
            EXPECT_EQ(connection->ScalarValue(kLogged.arg(kNameKeysLogs[0])).toString(), user.Players);
        }
        // The log of teams works in all three cases, so an obstacle to one log does not cost the
        // other. The 900 stands alone, which also shows that the default teams were not logged.
        EXPECT_EQ(connection->ScalarValue(kLogged.arg(kNameKeysLogs[1])).toString(), QStringLiteral("900"));
        EXPECT_EQ(connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// A file of version 4 logged an update in one trigger of two statements:
// the upgrade replaces that trigger, known by its exact text, with the
// log's update and move triggers, which log the same rows. A user's own
// trigger of its name is kept, and no log trigger is added beside it.
TEST_F(SchemaTest, AFileOfVersion4GetsTheUpdateTriggersOfOneStatementUnlessAUsersStandsThere)
{
    // The rows each log names, in the order of their ids: an update that moves
    // a row and changes its values fires two triggers in either order.
    const QString kLogged = QStringLiteral("SELECT group_concat(Row,',') FROM (SELECT Row FROM %1 ORDER BY Row)");
    // Gives the full text of a trigger, or a null value when there is none; both are used below.
    const QString kTrigger = QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' AND name=?");
    // Must stay letter for letter as written, spaces included. The upgrade replaces a trigger only
    // if its text is known, so a reformatted line here would be treated as a user's trigger and
    // kept.
    const QString earlier[] = {
        QStringLiteral("CREATE TRIGGER PlayerNameKeysLogUpdate AFTER UPDATE ON Players WHEN old.rowid<>new.rowid OR "
                       "old.Name IS NOT new.Name COLLATE BINARY OR old.Playertype IS NOT new.Playertype OR old.Entry "
                       "IS NOT new.Entry BEGIN INSERT INTO PlayerNameKeysLog (Row) VALUES (old.rowid); INSERT INTO "
                       "PlayerNameKeysLog (Row) SELECT new.rowid WHERE new.rowid<>old.rowid; END"),
        QStringLiteral("CREATE TRIGGER TeamNameKeysLogUpdate AFTER UPDATE ON Teams WHEN old.rowid<>new.rowid OR "
                       "old.Name IS NOT new.Name COLLATE BINARY BEGIN INSERT INTO TeamNameKeysLog (Row) VALUES "
                       "(old.rowid); INSERT INTO TeamNameKeysLog (Row) SELECT new.rowid WHERE new.rowid<>old.rowid; "
                       "END"),
    };
    // Logs the negative of the id, so the rows written by the user's trigger can be told apart
    // from those of the program's triggers.
    const QString users = QStringLiteral("CREATE TRIGGER PlayerNameKeysLogUpdate AFTER UPDATE ON Players BEGIN "
                                         "INSERT INTO PlayerNameKeysLog (Row) VALUES (-old.rowid); END");
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "a user's trigger" : "the trigger of version 4");
        const QString file = NewDatabase(QStringLiteral("logs4%1.qov").arg(int(user)));
        {
            auto connection = Connect(file);
            // Index 0 is the log of players and 1 that of teams. Only the first ever gets the
            // user's trigger; the teams carry the earlier program's trigger in both rounds and
            // show that the two are handled separately.
            for (std::size_t log = 0; log < 2; ++log) {
                // Takes away the present pair of triggers, which leaves the names free for the
                // single one of version 4.
                for (const char* trigger : {"Update", "Move"})
                    Exec(*connection, QStringLiteral("DROP TRIGGER %1%2").arg(kNameKeysLogs[qsizetype(log)],
                                                                             QLatin1StringView(trigger)));
                Exec(*connection, user && log == 0 ? users : earlier[log]);
            }
            ASSERT_TRUE(connection->SetSchemaVersion(4));
        }
        QString error;
        ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();
        auto connection = Connect(file);
        EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
        // After the upgrade either the user's text stands here unchanged or a new one that is
        // neither empty nor the earlier text.
        const QString update = connection->ScalarValue(kTrigger, {QStringLiteral("PlayerNameKeysLogUpdate")}).toString();
        if (user)
            EXPECT_EQ(update, users);
        else
            EXPECT_TRUE(!update.isEmpty() && update != earlier[0]) << update.toStdString();
        // The move trigger is absent exactly when the user's trigger is there. Were it added
        // beside it, a move would be logged by both.
        EXPECT_EQ(connection->ScalarValue(kTrigger, {QStringLiteral("PlayerNameKeysLogMove")}).isNull(), user);
        // Replaced in both rounds, since what stands at the players' trigger has no bearing on the
        // teams.
        EXPECT_NE(connection->ScalarValue(kTrigger, {QStringLiteral("TeamNameKeysLogUpdate")}).toString(), earlier[1]);
        EXPECT_FALSE(connection->ScalarValue(kTrigger, {QStringLiteral("TeamNameKeysLogMove")}).isNull());
        // A row added, updated without a change the log names, renamed, moved,
        // moved with a change, and deleted.
        for (const char* sql :
             {"INSERT INTO Players (Id,Name) VALUES (1,'Ann Smith')", "UPDATE Players SET Comments='kept' WHERE Id=1",
              "UPDATE Players SET Name='Ann Jones' WHERE Id=1", "UPDATE Players SET Id=5 WHERE Id=1",
              "UPDATE Players SET Id=6,Entry=3 WHERE Id=5", "DELETE FROM Players WHERE Id=6",
              "INSERT INTO Teams (Id,Name) VALUES (900,'Red Lions')", "UPDATE Teams SET Name='Red Lion' WHERE Id=900",
              "UPDATE Teams SET Id=901 WHERE Id=900"})
            Exec(*connection, QString::fromLatin1(sql));
        // Without the user's trigger: insert 1, rename 1, move 1 and 5, move with a change 5, 5
        // and 6 because both triggers fire, deletion 6. With it, each of the four updates logs its
        // old id once as a negative number, even the changed comment, and the insert and the
        // deletion add 1 and 6 as before.
        EXPECT_EQ(connection->ScalarValue(kLogged.arg(kNameKeysLogs[0])).toString(),
                  user ? QStringLiteral("-5,-1,-1,-1,1,6") : QStringLiteral("1,1,1,5,5,5,6,6"));
        // The insert and the new name log 900 each, and the move logs 900 and 901. The result is
        // the same in both rounds.
        EXPECT_EQ(connection->ScalarValue(kLogged.arg(kNameKeysLogs[1])).toString(), QStringLiteral("900,900,900,901"));
    }
}

// Files of versions 4 and 5 numbered the logs AUTOINCREMENT: the upgrade
// makes each log's table anew, known by its exact text, with its pruning
// trigger, and the log's triggers on the tables write into it.
TEST_F(SchemaTest, AFileOfVersion5GetsTheLogsNumberedWithoutATableOfNumbers)
{
    const QString kSql = QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?");
    const QString file = NewDatabase(QStringLiteral("logs5.qov"));
    {
        auto connection = Connect(file);
        for (const QString& log : kNameKeysLogs) {
            // Dropping the table takes its Prune trigger along, as that one sits on the log
            // itself. The triggers on Players and Teams stay and find the new table by its name.
            Exec(*connection, QStringLiteral("DROP TABLE %1").arg(log));
            Exec(*connection,
                 QStringLiteral("CREATE TABLE %1 (Seq INTEGER PRIMARY KEY AUTOINCREMENT, Row INTEGER)").arg(log));
            // The 1024 survives the call of arg: Qt reads at most two digits after the percent
            // sign, so it sees marker 10 there and replaces only the lowest, which is 1. The
            // trigger acts on each 1024th number and keeps the newest 65536 rows: at Seq 66560 it
            // deletes those up to 1024.
            Exec(*connection, QStringLiteral("CREATE TRIGGER %1Prune AFTER INSERT ON %1 WHEN new.Seq%1024=0 BEGIN "
                                             "DELETE FROM %1 WHERE Seq<=new.Seq-65536; END")
                                  .arg(log));
        }
        // The insert and the deletion each log a row, which brings the running number to 2 and
        // puts old rows into the table that the upgrade will replace.
        Exec(*connection, QStringLiteral("INSERT INTO Players (Id,Name) VALUES (7,'Ann Smith')"));
        Exec(*connection, QStringLiteral("DELETE FROM Players WHERE Id=7"));
        // Makes sure the setup really has an AUTOINCREMENT log with a kept number. Otherwise the
        // check for its absence after the upgrade could pass without showing anything.
        ASSERT_EQ(connection->ScalarValue(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"),
                                          {kNameKeysLogs[0]})
                      .toInt(),
                  2);
        ASSERT_TRUE(connection->SetSchemaVersion(5));
    }
    QString error;
    ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();
    auto connection = Connect(file);
    EXPECT_EQ(connection->SchemaVersion(), TQovDatabase::SchemaVersion);
    for (const QString& log : kNameKeysLogs) {
        // Compared as exact text, because later upgrades know a log by its text too.
        EXPECT_EQ(connection->ScalarValue(kSql, {log}).toString(),
                  QStringLiteral("CREATE TABLE %1 (Seq INTEGER PRIMARY KEY, Row INTEGER)").arg(log));
        EXPECT_EQ(connection->ScalarValue(kSql, {QString(log + QStringLiteral("Prune"))}).toString(),
                  QStringLiteral("CREATE TRIGGER %1Prune AFTER INSERT ON %1 WHEN new.Seq%1024=0 BEGIN DELETE FROM %1 "
                                 "WHERE Seq<=new.Seq-65536; END")
                      .arg(log));
        // The kept number goes away with the old table. From now on SQLite numbers a row one above
        // the highest present, and since pruning takes the oldest rows, the numbers keep rising.
        EXPECT_TRUE(connection->ScalarValue(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {log})
                        .isNull());
    }
    Exec(*connection, QStringLiteral("INSERT INTO Players (Id,Name) VALUES (3,'Bob Stone')"));
    Exec(*connection, QStringLiteral("UPDATE Players SET Name='Bob Stones' WHERE Id=3"));
    Exec(*connection, QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (900,'Red Lions')"));
    // Numbering starts again at 1 and the two rows about player 7 are gone: the new log begins
    // empty. The insert and the new name of player 3 give 1:3 and 2:3, which shows that the old
    // triggers write into the new table.
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT group_concat(Seq||':'||Row,',') FROM (SELECT * FROM %1 "
                                                     "ORDER BY Seq)")
                                          .arg(kNameKeysLogs[0]))
                  .toString(),
              QStringLiteral("1:3,2:3"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT group_concat(Row,',') FROM %1").arg(kNameKeysLogs[1]))
                  .toString(),
              QStringLiteral("900"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Each row needs one repair or none. A missing County becomes 0, Avon becomes West of England with
// the short name WOE, Fife gets division 6 and West Lothian 7, and Kent stays as it is. Flagid is
// a new column that reads 0.
TEST_F(SchemaTest, OlderTeamsTableIsRepaired)
{
    const QString file = BareFile(QStringLiteral("teams.qov"));
    {
        auto connection = Connect(file);
        // Has no Flagid, so the upgrade must add the column as well as correct the rows.
        Exec(*connection, QStringLiteral("CREATE TABLE Teams (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                         "ShortName TEXT, County INTEGER, iDiv INTEGER)"));
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES "
                                         "('England','ENG',NULL,0),('Avon','AVO',1,0),('Fife','FIF',1,0),"
                                         "('West Lothian','WL',1,0),('Kent','KEN',1,0)"));
    }
    ASSERT_TRUE(Upgrade(file));
    auto connection = Connect(file);
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Name||'/'||ShortName||'/'||County||'/'||iDiv||'/'||Flagid "
                                                 "FROM Teams ORDER BY ID")),
              (QStringList{QStringLiteral("England/ENG/0/0/0"), QStringLiteral("West of England/WOE/1/0/0"),
                           QStringLiteral("Fife/FIF/1/6/0"), QStringLiteral("West Lothian/WL/1/7/0"),
                           QStringLiteral("Kent/KEN/1/0/0")}))
        << "counties are present, so none are added";
}

// Calls the creation of the teams table directly, to set the argument that decides about counties.
// The table already exists and holds one club without County set.
TEST_F(SchemaTest, TeamsWithoutCountiesGetTheCountyRows)
{
    const QString file = BareFile(QStringLiteral("teams.qov"));
    {
        auto connection = Connect(file);
        Exec(*connection, QStringLiteral("CREATE TABLE Teams (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                         "ShortName TEXT, County INTEGER, iDiv INTEGER, Flagid INTEGER)"));
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv,Flagid) VALUES "
                                         "('Club A','CLA',0,0,0)"));
    }
    TQovDatabase database;
    ASSERT_TRUE(database.OpenDatabase(file, true));
    // The last argument holds the counties back: the table is left with its single row.
    ASSERT_TRUE(database.CreateTableTeams(false, true, true));
    EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 1)
        << "no rows at all while counties are not wanted";
    // Now the 68 counties are added to the one club, which makes 69 rows. The other default teams,
    // such as the countries, do not come with them.
    ASSERT_TRUE(database.CreateTableTeams(false, true, false));
    auto& db = *database.Connection();
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 69);
    // The counties follow the rows that are there, so Angus gets ID 2 here and not the 10 it has
    // in a new file. Code must not take a county's id for granted.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT Name FROM Teams WHERE ID=2")).toString(), QStringLiteral("Angus"));
    // A repeat finds counties in the table and adds none, so the number stays at 69.
    ASSERT_TRUE(database.CreateTableTeams(false, true, false));
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 69);
}

// With the first argument true the ID is an ordinary column. The rows then have to bring their
// numbers with them, and these must be the ones that a new file hands out by itself.
TEST_F(SchemaTest, TeamsWithPlainIdsCarryTheirRunningNumbers)
{
    const QString file = BareFile(QStringLiteral("exchange.qov"));
    TQovDatabase database;
    ASSERT_TRUE(database.OpenDatabase(file, true));
    ASSERT_TRUE(database.CreateTableTeams(true, false, false));
    auto& db = *database.Connection();
    // The first row, the first county and the last row, with the same ids as in
    // NewFileHoldsTheDefaultRows.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT ID||'='||Name FROM Teams WHERE ID IN (1,10,87) ORDER BY ID")),
              (QStringList{QStringLiteral("1=No Team"), QStringLiteral("10=Angus"), QStringLiteral("87=France")}));
    // With a primary key this second row of ID 1 would be refused. That it is accepted shows the
    // column is not one.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Teams (ID,Name) VALUES (1,'Same id')")))
        << "the id is a plain number, not a key";
}

// The flags file must be complete before the register is created, because the teams pick up their
// flags while their rows are being made.
TEST_F(SchemaTest, TeamsGetTheFlagsOfTheFlagsFile)
{
    {
        TQovDatabase flags;
        // Lies in the program folder under the name the program looks for. The block closes this
        // database before the register is opened.
        ASSERT_TRUE(flags.CreateDatabase(FProgram + QString::fromUtf16(FlagsDatabaseName), false));
        ASSERT_TRUE(CreateTableFlags(flags, true));
        auto& db = *flags.Connection();
        // The order gives Wales flag 1, England 2 and Scotland 3, which differs from the order of
        // the teams. A link made by position instead of by name would give other numbers.
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('Wales','.bmp')")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('England','.bmp')")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('Scotland','.bmp')")));
    }
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    // Countries whose name has a picture get its id. The others keep 0 and are left out by the
    // condition.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Name||'='||Flagid FROM Teams WHERE Flagid>0 AND County=0 "
                                                 "ORDER BY ID")),
              (QStringList{QStringLiteral("England=2"), QStringLiteral("Scotland=3"), QStringLiteral("Wales=1")}));
    // A Scottish county has no picture of its own here and takes the flag of Scotland, 3. Kent
    // below stays at 0, although England has a flag in the file.
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='Fife'")).toInt(), 3);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='Kent'")).toInt(), 0);
}

// Upgrading a file that is already up to date must leave the same dump, for one made new and for
// one grown from an old file. The repairs would otherwise be applied again at each start of the
// program.
TEST_F(SchemaTest, SecondOpeningChangesNothing)
{
    const QString fresh = NewDatabase(QStringLiteral("new.qov"));
    const QString old = BareFile(QStringLiteral("old.qov"));
    {
        auto connection = Connect(old);
        Exec(*connection, QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)"));
        Exec(*connection, QStringLiteral("INSERT INTO Players (Name) VALUES ('Ann Lee')"));
        Exec(*connection, QStringLiteral("CREATE TABLE Teams (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                         "ShortName TEXT, County INTEGER, iDiv INTEGER)"));
        // This row is one that the upgrade renames, so the second run also shows that a repaired
        // row is not changed once more.
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES ('Avon','AVO',1,0)"));
        Exec(*connection, QStringLiteral("CREATE TABLE Matchlog (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT)"));
    }
    // Brings the old file up to date first. The comparison below is about the run after this one.
    ASSERT_TRUE(Upgrade(old));
    for (const QString& file : {fresh, old}) {
        const QString before = Dump(file);
        ASSERT_TRUE(Upgrade(file)) << file.toStdString();
        EXPECT_EQ(Dump(file), before) << file.toStdString();
    }
}

// An upgrade is all or nothing: after an error the file has to look as it did before, so that the
// user can go on with it in the program that made it.
TEST_F(SchemaTest, FailedUpgradeLeavesTheFileAsItWas)
{
    const QString file = BareFile(QStringLiteral("odd.qov"));
    {
        auto connection = Connect(file);
        // A table the upgrade would extend with columns. Finding it unchanged afterwards shows
        // that partial work does not stay in the file.
        Exec(*connection, QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)"));
        Exec(*connection, QStringLiteral("INSERT INTO Players (Name) VALUES ('Ann Lee')"));
        // A view where a table is declared: the declaration cannot make it.
        Exec(*connection, QStringLiteral("CREATE VIEW Scores AS SELECT 1 AS Points"));
    }
    // Taken after the view was made, so the dump covers the obstacle as well as the player's row.
    const QString before = Dump(file);
    QString error;
    EXPECT_FALSE(Upgrade(file, &error));
    // The message has to name the object in the way, because that is what lets a user find the
    // cause.
    EXPECT_TRUE(error.contains(QStringLiteral("Scores"))) << error.toStdString();
    EXPECT_EQ(Dump(file), before);
    EXPECT_EQ(Connect(file)->SchemaVersion(), 0) << "the version comes only with the whole upgrade";
    EXPECT_FALSE(IsFileInUse(file)) << "the connection is closed after the failure";
}

// Covers the table operations one by one: creating, refusing to create twice, defaults, and the
// two questions of existence, asked on an open connection and through a connection text.
TEST_F(SchemaTest, CreateTableAndTheTestsOfTablesAndColumns)
{
    const QString file = BareFile(QStringLiteral("bare.qov"));
    TQovDatabase database;
    // Not connected: an error, not "no such table".
    EXPECT_EQ(database.TableExist(QStringLiteral("Empty")).error(), QStringLiteral("Connection not connected !"));
    EXPECT_EQ(database.FieldExist(QStringLiteral("Empty"), QStringLiteral("ID")).error(),
              QStringLiteral("Connection not connected !"));
    ASSERT_TRUE(database.OpenDatabase(file, true));
    // No fields at all: the ID comes from CreateTable itself, so the table ends up with that one
    // column.
    TQovFieldList none;
    ASSERT_TRUE(database.CreateTable(QStringLiteral("Empty"), none, true));
    EXPECT_EQ(database.Connection()->ColumnNames(QStringLiteral("Empty")).value_or(QStringList()),
              QStringList { QStringLiteral("ID") });
    const Result<void> again = database.CreateTable(QStringLiteral("Empty"), none, true);
    // Creating a table that exists is an error with a text and not a quiet success. Callers that
    // are unsure have to ask TableExist first.
    EXPECT_FALSE(again);
    EXPECT_FALSE(again.error().isEmpty());

    TQovFieldList fields;
    // The apostrophe would end the quoted default early if it were put into the statement as it
    // is.
    DeclareField(fields, qftText, QStringLiteral("Name"), 40, QStringLiteral("O'Neil"));
    // For a number the value 7 comes back as the default of the column, while the last text stays
    // empty; for the text field above, the default is the last argument.
    DeclareField(fields, qftLong, QStringLiteral("Count"), 7, QString());
    ASSERT_TRUE(database.CreateTable(QStringLiteral("Named"), fields, true));
    // CreateTable marks the fields it has made, so a caller can tell from the list what was added.
    EXPECT_TRUE(fields.at(0).Added() && fields.at(1).Added());
    ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("INSERT INTO Named DEFAULT VALUES")));
    // Both defaults in one text: the name with its apostrophe intact and the 7 right behind it.
    EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT Name||Count FROM Named")),
              QStringLiteral("O'Neil7"));

    // Names of tables and columns are compared without regard to case, as SQLite itself does.
    // Errors count as false here, so they fail the check.
    EXPECT_TRUE(database.TableExist(QStringLiteral("NAMED")).valueOr(false));
    EXPECT_TRUE(database.FieldExist(QStringLiteral("Named"), QStringLiteral("count")).valueOr(false));
    // The fallback is true because the expected answer is no. An error would otherwise look like
    // the right answer.
    EXPECT_FALSE(database.FieldExist(QStringLiteral("Named"), QStringLiteral("Other")).valueOr(true));
    const QString connectionString = OpenConnectionString(file, database.Password());
    // Closed first, so the questions below are answered by the file that the text names and not by
    // this connection.
    database.Close();
    TQovDatabase other;
    EXPECT_TRUE(other.TableExist(QStringLiteral("named"), connectionString).valueOr(false));
    EXPECT_TRUE(other.FieldExist(QStringLiteral("Named"), QStringLiteral("NAME"), connectionString).valueOr(false));
    EXPECT_FALSE(other.TableExist(QStringLiteral("Other"), connectionString).valueOr(true));

    // A file named by the text that does not open is an error, not a file
    // without the table.
    for (const QString& missing : {OpenConnectionString(TempPath(QStringLiteral("missing.qov")), QString()),
                                   OpenConnectionString(TempPath(QStringLiteral("no/folder/x.qov")), QString())}) {
        // The first text names a file that is not there in a folder that exists, the second a
        // folder that is missing too. In both cases the result must be an error and not a false
        // that reads as an answer.
        const Result<bool> table = other.TableExist(QStringLiteral("named"), missing);
        EXPECT_FALSE(table.ok()) << missing.toStdString();
        EXPECT_FALSE(table.error().isEmpty());
        EXPECT_FALSE(other.FieldExist(QStringLiteral("Named"), QStringLiteral("NAME"), missing).ok());
    }
}

// Asks for columns that exist, that do not, and on a table that is missing. The result tells two
// things apart: whether the call succeeded and whether it added a column.
TEST_F(SchemaTest, AddColumnIfMissing)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;
    // The first two add nothing: one has no table, and ENTRY is already there as Entry in other
    // letters. The last three are new columns, a number, a truth value and a text.
    const struct {
        QString table;
        QString column;
        QString clause;
        int type;
        bool added;
    } cases[] = {
        {QStringLiteral("NoSuchTable"), QStringLiteral("Extra"), QStringLiteral("DEFAULT 0"), 3, false},
        {QStringLiteral("Players"), QStringLiteral("ENTRY"), QStringLiteral("DEFAULT 0"), 3, false},
        {QStringLiteral("Players"), QStringLiteral("Rating"), QStringLiteral("DEFAULT 5"), 3, true},
        {QStringLiteral("Players"), QStringLiteral("Active"), QStringLiteral("DEFAULT True"), 1, true},
        {QStringLiteral("Players"), QStringLiteral("Nick"), QString(), 0, true},
    };
    for (const auto& c : cases) {
        const Result<bool> added = AddColumnIfMissing(db, c.table, c.column, c.clause, c.type, 20);
        // Adding nothing still counts as success, so the result is tested for an error first and
        // for its value afterwards.
        ASSERT_TRUE(added) << added.error().toStdString();
        EXPECT_EQ(added.value(), c.added) << c.column.toStdString();
    }
    Exec(db, QStringLiteral("INSERT INTO Players (Name,Nick) VALUES ('Ann Lee','annie')"));
    // True has become -1, the form in which this database stores it. SQLite's own true would read
    // as 1.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT Rating||'/'||Active FROM Players")), QStringLiteral("5/-1"));
    // An added text column compares without regard to case like the declared ones, so annie is
    // found as ANNIE.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Nick='ANNIE'")).toInt(), 1);
    DbConnection closed;
    // Without an open connection the answer is that nothing was added, not an error. A caller that
    // needs the column must know that it is connected.
    EXPECT_FALSE(AddColumnIfMissing(closed, QStringLiteral("Players"), QStringLiteral("X"), QString(), 3, 0).value());
    // An error of the engine comes back with its text.
    const Result<bool> refused =
        AddColumnIfMissing(db, QStringLiteral("Players"), QStringLiteral("Bad"), QStringLiteral("DEFAULT ("), 3, 0);
    // The open bracket makes the statement invalid, so the engine refuses it and the column is not
    // made.
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().isEmpty());
}

// Rows are copied to the end of the target under new ids. What refers to a row by its old id is
// not carried over, so a caller who copies related tables has to translate the ids.
TEST_F(SchemaTest, CloneTableCopiesEveryRowButTheIds)
{
    auto source = Connect(NewDatabase(QStringLiteral("source.qov")));
    auto target = Connect(NewDatabase(QStringLiteral("target.qov")));
    Exec(*source, QStringLiteral("INSERT INTO Players (Name,Team,Paid,Comments) VALUES ('Ann Lee',2,0,'left')"));
    Exec(*source, QStringLiteral("INSERT INTO Players (Name,Team,Paid) VALUES ('Bo Ek',3,-1)"));
    Exec(*target, QStringLiteral("INSERT INTO Players (Name) VALUES ('Kept')"));
    // Added and then deleted to use up ID 2. With AUTOINCREMENT a used number does not come back,
    // so the first copied row gets 3.
    Exec(*target, QStringLiteral("INSERT INTO Players (Name) VALUES ('Also kept')"));
    Exec(*target, QStringLiteral("DELETE FROM Players WHERE Name='Also kept'"));

    // Both queries get their statement but are not opened here; CloneTable takes them in that
    // state.
    DbQuery from(source.get());
    from.SetSql(QStringLiteral("SELECT * FROM Players"));
    DbQuery to(target.get());
    to.SetSql(QStringLiteral("SELECT * FROM Players"));
    QString error;
    ASSERT_TRUE(TQovDatabase::CloneTable(from, to, true, &error)) << error.toStdString();
    // The source rows had ids 1 and 2 and appear as 3 and 4. The row that was in the target keeps
    // its ID and its defaults, and a comment that was NULL in the source is NULL in the copy.
    EXPECT_EQ(Column(*target, QStringLiteral("SELECT ID||'/'||Name||'/'||Team||'/'||Paid||'/'||IFNULL(Comments,'-') "
                                             "FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("1/Kept/0/-1/-"), QStringLiteral("3/Ann Lee/2/0/left"),
                           QStringLiteral("4/Bo Ek/3/-1/-")}));
}

// Copies the fields of one row into another row that is being edited, matching them by name. The
// caller puts the target into edit mode and stores the row itself.
TEST_F(SchemaTest, CloneRowsCopiesByNameIntoARowBeingEdited)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    Exec(*connection, QStringLiteral("INSERT INTO Players (Name,Firstname,Team) VALUES ('Ann Lee','Ann',5)"));
    DbQuery source(connection.get());
    // The columns come in another order than in the target, so a copy by position would mix up
    // team and name. ID is included, and Firstname is renamed to something the target does not
    // have.
    ASSERT_TRUE(source.Open(QStringLiteral("SELECT Team,Name,ID,Firstname AS Nickname FROM Players")));
    DbQuery target(connection.get());
    ASSERT_TRUE(target.Open(QStringLiteral("SELECT * FROM Players")));

    // The target is only being read at this point. The refusal comes back as a result, shows no
    // message to the user, and leaves the target's state as it was.
    EXPECT_EQ(TQovDatabase::CloneRows(source, target, false).error(), QStringLiteral("Dataset not in edit mode"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(target.State(), DbState::Browse);

    target.Append();
    ASSERT_TRUE(TQovDatabase::CloneRows(source, target, false));
    ASSERT_TRUE(target.Post());
    // Name and Team arrived in their own columns. ID was not taken over, so the new row has 2, and
    // Firstname is empty because no source field had that name.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID||'/'||Name||'/'||Team||'/'||IFNULL(Firstname,'-') "
                                                 "FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("1/Ann Lee/5/Ann"), QStringLiteral("2/Ann Lee/5/-")}));
}

// Stores six legs of two sides for match 12 and one leg of match 13, then checks which legs each
// choice of side and range selects.
TEST_F(SchemaTest, GetSavedlegsSelectsTheLegsOfAMatch)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    {
        // One transaction around the thirteen inserts, so the file is written once and not for
        // each row.
        DbTransaction transaction(*connection);
        for (int leg = 1; leg <= 6; ++leg) {
            // Side 1 is stored before side 0. Rows that come back with side 0 first have therefore
            // been sorted by the query and not merely read in the order of insertion.
            for (int side = 1; side >= 0; --side) {
                ASSERT_TRUE(connection->Execute(
                    QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside) VALUES (?,?,?)"), {12, leg, side}));
            }
        }
        // Belongs to another match and must not turn up in any of the cases.
        ASSERT_TRUE(connection->Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum) VALUES (13,1)")));
        ASSERT_TRUE(transaction.Commit());
    }
    // GetSavedlegs prepares the statement and the lambda opens it. Each row becomes leg, slash,
    // side, so 3/1 is side 1 of leg 3.
    auto legs = [&](bool AOrderBySide, int ASide, int AFrom, int ATo) {
        DbQuery query(connection.get());
        TQovDatabase::GetSavedlegs(12, query, AOrderBySide, ASide, AFrom, ATo);
        EXPECT_TRUE(query.Open()) << query.LastError().toStdString();
        QStringList result;
        for (query.First(); !query.Eof(); query.Next()) {
            result << QString::number(query.AsInteger(QStringLiteral("FLegnum"))) + u'/'
                          + QString::number(query.AsInteger(QStringLiteral("FScoreside")));
        }
        return result;
    };
    // A side of -1 means both. A range of 0 and 0 takes all legs, 3 to 5 includes both ends, 4 and
    // 0 runs from leg 4 to the last, and 0 and 2 takes the first two. An end of -1 switches the
    // range off, so 3 and -1 gives all six legs.
    const struct {
        bool orderBySide;
        int side;
        int from;
        int to;
        QString expected;
    } cases[] = {
        {false, -1, 0, 0, QStringLiteral("1 1 2 2 3 3 4 4 5 5 6 6")},
        {false, -1, 3, -1, QStringLiteral("1 1 2 2 3 3 4 4 5 5 6 6")},
        {false, -1, 3, 5, QStringLiteral("3 3 4 4 5 5")},
        {false, -1, 4, 0, QStringLiteral("4 4 5 5 6 6")},
        {false, -1, 0, 2, QStringLiteral("1 1 2 2")},
        {false, 1, 0, 0, QStringLiteral("1 2 3 4 5 6")},
        {true, -1, 2, 3, QStringLiteral("2/0 2/1 3/0 3/1")},
    };
    for (const auto& c : cases) {
        const QStringList found = legs(c.orderBySide, c.side, c.from, c.to);
        QStringList shown;
        // The order of the two sides within a leg is promised only when it is asked for. In the
        // other cases the side is cut off, 3/1 becoming 3, so that the test does not depend on it.
        for (const QString& leg : found)
            shown << (c.orderBySide ? leg : leg.section(u'/', 0, 0));
        EXPECT_EQ(shown.join(u' '), c.expected) << c.side << " " << c.from << " " << c.to;
    }
}

}  // namespace
