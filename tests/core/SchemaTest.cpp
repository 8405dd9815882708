// The schema of the main database file: what a new file holds, how an older
// file is brought up to date in place, and the schema and row operations.

#include "core/FreeRoutines.h"
#include "core/QovFlags.h"
#include "core/TableNames.h"
#include "platform/DbTransaction.h"
#include "tests/core/DatabaseFileFixture.h"

#include <QDateTime>

using namespace qov;

namespace {

// Columns of each table after its ID, as the declarations give them.
const QMap<QString, int> kColumnCounts = {
    {QStringLiteral("Players"), 13},        {QStringLiteral("Teams"), 5},
    {QStringLiteral("CountyTeam"), 23},     {QStringLiteral("Scores"), 7},
    {QStringLiteral("Matchlog"), 13},       {QStringLiteral("Savedlegs"), 41},
    {QStringLiteral("DartsOut"), 10},       {QStringLiteral("FourPersTeam"), 11},
    {QStringLiteral("Pairs"), 11},          {QStringLiteral("Fkeys"), 3},
    {QStringLiteral("TeamPlayorder"), 3},   {QStringLiteral("NationPlayorder"), 4},
    {QStringLiteral("TeamMatchLog"), 10},   {QStringLiteral("Restore"), 43},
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

// Compared with == against the result of Indexes(), which sorts by name, so a new index must be
// entered at its sorted place. The order is SQLite's binary one, where capitals precede small
// letters: idxDrawMatchId comes before idxDrawMatchnum.
const QStringList kIndexes = {
    QStringLiteral("idxDartsOutMatchId"),     QStringLiteral("idxDartsOutPlayerId"),
    QStringLiteral("idxDartsOutTheDate"),     QStringLiteral("idxDrawMatchId"),
    QStringLiteral("idxDrawMatchnum"),        QStringLiteral("idxDrawPlayerId"),
    QStringLiteral("idxDrawTournamentId"),    QStringLiteral("idxSavedlegsFMatchId"),
    QStringLiteral("idxSavedlegsFPlayerId"),  QStringLiteral("idxSavedlegsFTeamId"),
    QStringLiteral("idxSeedingPlayerId"),     QStringLiteral("idxSeedingTournamentId"),
    QStringLiteral("idxSingleStatsMatchId"),  QStringLiteral("idxSingleStatsPlayerId"),
};

// The tests work on real files. Typically one connection builds a file and is closed, Upgrade or
// NewDatabase does the work, and a fresh connection then reads the result, so that the checks see
// what reached the file and not the state of the object that wrote it.
class SchemaTest : public DatabaseFileTest {
protected:
    static QStringList Indexes(DbConnection& AConnection)
    {
        // SQLite makes indexes of its own under names that begin with sqlite_. They are filtered
        // out so that the list holds just the declared ones.
        return Column(AConnection, QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    }

    // The assertion ends this helper and not the calling test, which runs on after a failed
    // statement. The SQL and the error in the message tell which of several calls it was.
    static void Exec(DbConnection& AConnection, const QString& ASql)
    {
        ASSERT_TRUE(AConnection.Execute(ASql)) << ASql.toStdString() << ": " << AConnection.LastError().toStdString();
    }

    // An empty database file that the test fills with its own tables.
    QString BareFile(const QString& AName)
    {
        // EXPECT is used because ASSERT needs a function that returns void, and this one has to
        // return the path.
        const QString file = TempPath(AName);
        EXPECT_TRUE(DbConnection::CreateFile(file));
        return file;
    }

    // Opens the file as the connect routine does and declares every table.
    static bool Upgrade(const QString& AFile, QString* AError = nullptr)
    {
        // The database object is local, so its connection goes away on return and the caller can
        // open or dump the file afterwards. The tables are declared only if the file could be
        // opened, and the error text is copied out while the object still exists.
        TQovDatabase database;
        bool ok = database.OpenDatabase(AFile, true) && database.CreateAllTables(true);
        if (AError)
            *AError = database.LastError();
        return ok;
    }
};

// Goes through the expected counts table by table, after checking that the two sets of table names
// are the same. A table added to the declarations therefore fails here until it is entered in
// kColumnCounts, and so does a column added to a table already listed.
TEST_F(SchemaTest, NewFileHoldsEveryTableWithItsColumnsAndIndexes)
{
    const QString file = NewDatabase(QStringLiteral("new.qov"));
    auto connection = Connect(file);
    QStringList tables = connection->TableNames();
    // SQLite creates this table itself as soon as a table with an AUTOINCREMENT key exists. It is
    // not among the declared tables.
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    QStringList expected = kColumnCounts.keys();
    // Both lists are sorted again by the same rule, because the keys of a QMap come in
    // case-sensitive order. There WDFPoints stands before Wdf, as a capital D sorts before a small
    // d, while without regard to case Wdf comes first.
    tables.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, expected);
    for (auto it = kColumnCounts.cbegin(); it != kColumnCounts.cend(); ++it) {
        const QStringList columns = connection->ColumnNames(it.key());
        // Stops the test for an unknown table, since first() below must not be called on an empty
        // list.
        ASSERT_FALSE(columns.isEmpty()) << it.key().toStdString();
        EXPECT_EQ(columns.first(), QStringLiteral("ID")) << it.key().toStdString();
        // ColumnNames also returns ID, which kColumnCounts leaves out. Players has 14 names, so 14
        // - 1 = 13 is compared with its entry.
        EXPECT_EQ(columns.size() - 1, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(Indexes(*connection), kIndexes);

    // Spot checks of names that are easy to get wrong.
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Players")),
              (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Firstname"),
                           QStringLiteral("Lastname"), QStringLiteral("Team"), QStringLiteral("BirthDate"),
                           QStringLiteral("Playertype"), QStringLiteral("Comments"), QStringLiteral("Player"),
                           QStringLiteral("Soundfile"), QStringLiteral("Suf"), QStringLiteral("Paid"),
                           QStringLiteral("Entry"), QStringLiteral("Tourfilter")}));
    // Positions count from 0 with ID at 0, so these are the 31st and 32nd columns after the ID.
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Restore")).mid(31, 2),
              (QStringList{QStringLiteral("TeamPlayer34R"), QStringLiteral("TeamPlayer5")}));
    EXPECT_TRUE(connection->ColumnNames(QStringLiteral("FourPersTeam")).contains(QStringLiteral("Display")));
    EXPECT_EQ(connection->ColumnNames(QStringLiteral("Savedlegs")).last(), QStringLiteral("FTeamId"));
}

TEST_F(SchemaTest, NewFileHoldsTheDefaultRows)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;

    const QStringList teams = Column(db, QStringLiteral("SELECT Name FROM Teams ORDER BY ID"));
    // Must hold before the positions below are read. The rows are ordered by ID and numbered from
    // 1, so the list position is the ID less one: Angus at 9 has ID 10, and France at 86 has ID
    // 87.
    ASSERT_EQ(teams.size(), 87);
    EXPECT_EQ(teams.mid(0, 3), (QStringList{QStringLiteral("No Team"), QStringLiteral("England"),
                                            QStringLiteral("Netherlands")}));
    EXPECT_EQ(teams.at(9), QStringLiteral("Angus"));
    EXPECT_EQ(teams.at(76), QStringLiteral("Yorkshire"));
    EXPECT_EQ(teams.at(77), QStringLiteral("Germany"));
    EXPECT_EQ(teams.last(), QStringLiteral("France"));
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT ID FROM Teams WHERE Name='France'")).toInt(), 87);
    // Agrees with the positions above: from Angus at 9 to Yorkshire at 76 there are 76 - 9 + 1 =
    // 68 places.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE County=1")).toInt(), 68);
    // This test makes no flags file, so no team can be given a flag.
    // TeamsGetTheFlagsOfTheFlagsFile covers the case where there is one.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid<>0")).toInt(), 0);
    // Joins the short name and the division, so 'ANG' with 6 reads ANG6. The order is that of the
    // IDs and not of the short names, which is why LOT7 comes before LNK7 and WL7 before WAY7.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT ShortName||iDiv FROM Teams WHERE iDiv>0 ORDER BY ID")),
              (QStringList{QStringLiteral("ANG6"), QStringLiteral("AYR7"), QStringLiteral("BOR7"),
                           QStringLiteral("CEN6"), QStringLiteral("CLK6"), QStringLiteral("ERN7"),
                           QStringLiteral("EST6"), QStringLiteral("FIF6"), QStringLiteral("GRA6"),
                           QStringLiteral("HIG6"), QStringLiteral("LOT7"), QStringLiteral("LNK7"),
                           QStringLiteral("PER6"), QStringLiteral("REN7"), QStringLiteral("TV6"),
                           QStringLiteral("WL7"), QStringLiteral("WAY7")}));
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT ShortName FROM Teams WHERE Name='Montgomery & Radnor'")),
              QStringLiteral("MR"));

    // The 16 rows are the 4 x 4 pairings of two teams of four, with no pairing twice. Within each
    // block of four matches every player of both sides appears once: matches 5 to 8 are 2-2, 1-4,
    // 4-1 and 3-3. An edit to the order has to keep both properties.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2 FROM TeamPlayorder ORDER BY ID")),
              (QStringList{QStringLiteral("1-1-2"), QStringLiteral("2-2-1"), QStringLiteral("3-3-4"),
                           QStringLiteral("4-4-3"), QStringLiteral("5-2-2"), QStringLiteral("6-1-4"),
                           QStringLiteral("7-4-1"), QStringLiteral("8-3-3"), QStringLiteral("9-4-4"),
                           QStringLiteral("10-1-1"), QStringLiteral("11-2-3"), QStringLiteral("12-3-2"),
                           QStringLiteral("13-1-3"), QStringLiteral("14-2-4"), QStringLiteral("15-3-1"),
                           QStringLiteral("16-4-2")}));
    // With 16 rows, a highest ID of 16 shows that they were entered once and numbered from 1
    // without gaps.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT MAX(ID) FROM TeamPlayorder")).toInt(), 16);

    // Two playing orders share this table and are told apart by the last number, Playertype. Type
    // 0 has 25 matches at positions 0 to 24, and type 1 has 9 at positions 25 to 33, where Matchno
    // starts again at 1. Together they make the 34 rows.
    const QStringList nations =
        Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2||'-'||Playertype FROM NationPlayorder "
                                  "ORDER BY ID"));
    ASSERT_EQ(nations.size(), 34);
    EXPECT_EQ(nations.at(0), QStringLiteral("1-1-1-0"));
    EXPECT_EQ(nations.at(7), QStringLiteral("8-5-1-0"));
    EXPECT_EQ(nations.at(24), QStringLiteral("25-4-3-0"));
    EXPECT_EQ(nations.at(25), QStringLiteral("1-1-1-1"));
    EXPECT_EQ(nations.at(28), QStringLiteral("4-2-1-1"));
    EXPECT_EQ(nations.last(), QStringLiteral("9-1-2-1"));

    // The rows come in pairs, first without shift (0) and then with it (-1, the stored form of
    // true). Keys 112 to 123 make 12 pairs and so 24 rows. The plain row of key 119 is at (119 -
    // 112) * 2 = 14, and the shifted row of 123 is the last, at 23.
    const QStringList keys =
        Column(db, QStringLiteral("SELECT Fkey||'/'||Shift||'/'||Keyvalue FROM Fkeys ORDER BY ID"));
    ASSERT_EQ(keys.size(), 24);
    EXPECT_EQ(keys.mid(0, 4), (QStringList{QStringLiteral("112/0/60"), QStringLiteral("112/-1/26"),
                                           QStringLiteral("113/0/81"), QStringLiteral("113/-1/41")}));
    EXPECT_EQ(keys.at(14), QStringLiteral("119/0/121"));
    EXPECT_EQ(keys.last(), QStringLiteral("123/-1/177"));
}

TEST_F(SchemaTest, ColumnDefaultsOfNewRows)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;
    // The second of slack at either end lets the comparison hold if the stored time has no
    // fractions. A row written at 10:00:05.7 and stored as 10:00:05 would otherwise lie before the
    // start of its own test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Each of these inserts names as few columns as it can, or none with DEFAULT VALUES. What is
    // read back from the other columns is therefore the declared default and not a value supplied
    // here.
    Exec(db, QStringLiteral("INSERT INTO Draw (TournamentId,PlayerId) VALUES (1,2)"));
    Exec(db, QStringLiteral("INSERT INTO Tournament (Name) VALUES ('Open')"));
    Exec(db, QStringLiteral("INSERT INTO RoundRobin (Title) VALUES ('Groups')"));
    Exec(db, QStringLiteral("INSERT INTO Savedlegs DEFAULT VALUES"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    DbQuery draw(&db);
    ASSERT_TRUE(draw.Open(QStringLiteral("SELECT * FROM Draw")));
    EXPECT_EQ(draw.AsString(QStringLiteral("BTime")), QStringLiteral("00:00"));
    EXPECT_EQ(draw.AsString(QStringLiteral("Board")), QStringLiteral("0"));
    // Read both as a boolean and as a number, to pin the stored value as well as its meaning. The
    // column of the same name in Players defaults to -1 instead, as the upgrade test shows.
    EXPECT_FALSE(draw.AsBoolean(QStringLiteral("Paid")));
    EXPECT_EQ(draw.AsInteger(QStringLiteral("Paid")), 0);
    const QDateTime stamped = DbDateTimeFromText(draw.AsString(QStringLiteral("TheDate")));
    EXPECT_TRUE(stamped >= before && stamped <= after) << draw.AsString(QStringLiteral("TheDate")).toStdString();

    DbQuery tournament(&db);
    ASSERT_TRUE(tournament.Open(QStringLiteral("SELECT * FROM Tournament")));
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Groups")), 1);
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Sessions")), 1);
    EXPECT_EQ(tournament.AsInteger(QStringLiteral("Startfrom")), 501);
    // The beginning and the end of the default notice are checked, so its wording in between can
    // change without failing this test.
    const QString notice = tournament.AsString(QStringLiteral("Msg"));
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Please make sure that you report to the Control Desk 10 minutes")));
    EXPECT_TRUE(notice.endsWith(QStringLiteral("it is YOUR responsibility to arrive on time.")));

    // In SQL, joining NULL to a text gives NULL. One column without its default would thus blank
    // the whole string, and the comparison fails for a missing default as well as for a wrong one.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Groups||','||BestOf||','||PtsWin||','||PtsDraw||','||Startfrom||','"
                                        "||Rounds||','||Bolegs||','||Num FROM RoundRobin")),
              QStringList{QStringLiteral("1,5,1,0,501,1,-1,2")});
    // The first three values are numbers and the last four are flags, where -1 stands for true and
    // 0 for false.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT FTonValue||','||FTonPlusValue||','||FMaxValue||','||FShowTonColor"
                                        "||','||FAllowEdit||','||FSaveStats||','||FGameShot FROM Savedlegs")),
              QStringList{QStringLiteral("100,140,180,-1,-1,-1,0")});
}

TEST_F(SchemaTest, TextColumnsCompareWithoutRegardToCase)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    // SQLite's own NOCASE comparison folds the letters A to Z and no others. Finding Ødegård by
    // ØDEGÅRD needs å and Å to be equal, so the text columns must be compared by a rule that goes
    // beyond it. The search for ENGLAND covers the plain letters.
    Exec(*connection, QStringLiteral("INSERT INTO Players (Firstname,Lastname) VALUES ('Åse','Ødegård')"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name='ENGLAND'")).toInt(), 1);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Firstname FROM Players WHERE Lastname='ØDEGÅRD'")),
              QStringLiteral("Åse"));
}

// Builds a file with six cut-down tables, runs one upgrade over it and checks how the tables fare.
// Some get their missing columns, some are left as they stand, and those that are absent are
// created. The old rows hold values that differ from the defaults, so a row that was replaced or
// filled again would be noticed.
TEST_F(SchemaTest, OlderFileGetsEveryMissingTableAndColumnAndKeepsItsRows)
{
    const QString file = BareFile(QStringLiteral("old.qov"));
    {
        // The inner block closes this connection before Upgrade opens the same file.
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
        // Has no Shift column, which a new file does have, and one row with a key value that is
        // not among the first defaults checked for a new file.
        Exec(db, QStringLiteral("CREATE TABLE Fkeys (ID INTEGER PRIMARY KEY AUTOINCREMENT, Fkey INTEGER, "
                                "Keyvalue INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Fkeys (Fkey,Keyvalue) VALUES (112,100)"));
        Exec(db, QStringLiteral("CREATE TABLE TeamPlayorder (ID INTEGER PRIMARY KEY AUTOINCREMENT, Matchno INTEGER, "
                                "Player1 INTEGER, Player2 INTEGER)"));
        // Match 1 is 4-4 here but 1-2 in the default order, so the two cannot be confused below.
        Exec(db, QStringLiteral("INSERT INTO TeamPlayorder (Matchno,Player1,Player2) VALUES (1,4,4)"));
        Exec(db, QStringLiteral("CREATE TABLE Savedlegs (ID INTEGER PRIMARY KEY AUTOINCREMENT, FMatchId INTEGER)"));
        Exec(db, QStringLiteral("INSERT INTO Savedlegs (FMatchId) VALUES (7)"));
    }
    QString error;
    ASSERT_TRUE(Upgrade(file, &error)) << error.toStdString();

    auto connection = Connect(file);
    DbConnection& db = *connection;
    QStringList tables = db.TableNames();
    tables.removeAll(QStringLiteral("sqlite_sequence"));
    // Compares the number of tables and not their names; the test of a new file does that.
    EXPECT_EQ(tables.size(), kColumnCounts.size());

    // Missing columns are appended in declaration order; old rows keep their
    // values and read the declared defaults in the new columns.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("Players")).mid(5),
              (QStringList{QStringLiteral("BirthDate"), QStringLiteral("Playertype"), QStringLiteral("Comments"),
                           QStringLiteral("Player"), QStringLiteral("Soundfile"), QStringLiteral("Suf"),
                           QStringLiteral("Paid"), QStringLiteral("Entry"), QStringLiteral("Tourfilter")}));
    // mid(5) above skipped the ID and the four columns the old table already had. In this query
    // Tourfilter and Paid are new, so 'Ann Lee/2/0/-1' is the old name and team followed by the
    // defaults 0 and -1.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name||'/'||Team||'/'||Tourfilter||'/'||Paid FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("Ann Lee/2/0/-1"), QStringLiteral("Bo Ek/3/0/-1")}));

    // A text column added to a table gets no default.
    Exec(db, QStringLiteral("INSERT INTO Draw (TournamentId,PlayerId) VALUES (5,2)"));
    // Both rows read null, the old one and the one inserted after the upgrade. In a new file the
    // same two columns default to '00:00' and '0', so upgraded and new files differ here, and code
    // that reads Draw must cope with NULL. IFNULL is needed because a single NULL would blank the
    // joined text.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT IFNULL(BTime,'null')||'/'||IFNULL(Board,'null') FROM Draw ORDER BY ID")),
              (QStringList{QStringLiteral("null/null"), QStringLiteral("null/null")}));

    // An added date column stamps the rows inserted afterwards.
    Exec(db, QStringLiteral("INSERT INTO DartsOut (Outshot) VALUES (40)"));
    const QStringList stamps = Column(db, QStringLiteral("SELECT IFNULL(TheDate,'null') FROM DartsOut ORDER BY ID"));
    ASSERT_EQ(stamps.size(), 2);
    // The row that was there before the upgrade keeps an empty date. Its real time is unknown, and
    // it does not get the time of the upgrade.
    EXPECT_EQ(stamps.first(), QStringLiteral("null"));
    // The distance is taken without its sign, so a stamp up to five seconds to either side of now
    // passes.
    EXPECT_LE(qAbs(DbDateTimeFromText(stamps.last()).secsTo(QDateTime::currentDateTime())), 5);

    // Tables that are only ever created are left as they are.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("Fkeys")).size(), 3);
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Fkey||'/'||Keyvalue FROM Fkeys")), QStringList{QStringLiteral("112/100")});
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Matchno||'-'||Player1||'-'||Player2 FROM TeamPlayorder")),
              QStringList{QStringLiteral("1-4-4")});

    // Indexes come only with a new table.
    const QStringList indexes = Indexes(db);
    // Savedlegs and Draw existed already, so they got their missing columns but no indexes.
    // SingleStats was absent and was created whole, with its indexes.
    EXPECT_FALSE(indexes.contains(QStringLiteral("idxSavedlegsFMatchId")));
    EXPECT_FALSE(indexes.contains(QStringLiteral("idxDrawTournamentId")));
    EXPECT_TRUE(indexes.contains(QStringLiteral("idxSingleStatsPlayerId")));
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT FMatchId FROM Savedlegs")).toInt(), 7);
}

// Each old row stands for one case. England has a NULL County that becomes 0, and Avon is renamed
// to West of England with the short name WOE. Fife and West Lothian get their divisions 6 and 7,
// while Kent has none and keeps 0. The added Flagid reads 0 throughout.
TEST_F(SchemaTest, OlderTeamsTableIsRepaired)
{
    const QString file = BareFile(QStringLiteral("teams.qov"));
    {
        auto connection = Connect(file);
        Exec(*connection, QStringLiteral("CREATE TABLE Teams (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                         "ShortName TEXT, County INTEGER, iDiv INTEGER)"));
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES "
                                         "('England','ENG',NULL,0),('Avon','AVO',1,0),('Fife','FIF',1,0),"
                                         "('West Lothian','WL',1,0),('Kent','KEN',1,0)"));
    }
    ASSERT_TRUE(Upgrade(file));
    auto connection = Connect(file);
    // The order by ID shows that the rows were changed in place. A County left at NULL would turn
    // the whole text of its row into NULL.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Name||'/'||ShortName||'/'||County||'/'||iDiv||'/'||Flagid "
                                                 "FROM Teams ORDER BY ID")),
              (QStringList{QStringLiteral("England/ENG/0/0/0"), QStringLiteral("West of England/WOE/1/0/0"),
                           QStringLiteral("Fife/FIF/1/6/0"), QStringLiteral("West Lothian/WL/1/7/0"),
                           QStringLiteral("Kent/KEN/1/0/0")}))
        << "counties are present, so none are added";
}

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
    // The last argument decides on the counties: with true the table keeps its one club, with
    // false they are added below.
    ASSERT_TRUE(database.CreateTableTeams(false, true, true));
    EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 1)
        << "no rows at all while counties are not wanted";
    ASSERT_TRUE(database.CreateTableTeams(false, true, false));
    auto& db = *database.Connection();
    // One club and 68 counties. The club keeps ID 1, so the first county, Angus, gets ID 2 here
    // and not 10 as in a new file.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 69);
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT Name FROM Teams WHERE ID=2")).toString(), QStringLiteral("Angus"));
    // The same call once more finds counties in the table and adds none, so the routine can be run
    // at each opening without doubling them.
    ASSERT_TRUE(database.CreateTableTeams(false, true, false));
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), 69);
}

TEST_F(SchemaTest, TeamsWithPlainIdsCarryTheirRunningNumbers)
{
    const QString file = BareFile(QStringLiteral("exchange.qov"));
    TQovDatabase database;
    ASSERT_TRUE(database.OpenDatabase(file, true));
    // With the first argument true the ID column is an ordinary number that the database does not
    // fill in. The routine has to write the numbers itself, and they must equal those a new file
    // gets from its key: 10 for Angus and 87 for France.
    ASSERT_TRUE(database.CreateTableTeams(true, false, false));
    auto& db = *database.Connection();
    EXPECT_EQ(Column(db, QStringLiteral("SELECT ID||'='||Name FROM Teams WHERE ID IN (1,10,87) ORDER BY ID")),
              (QStringList{QStringLiteral("1=No Team"), QStringLiteral("10=Angus"), QStringLiteral("87=France")}));
    // A second row with ID 1 is accepted here; a primary key would refuse it.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Teams (ID,Name) VALUES (1,'Same id')")))
        << "the id is a plain number, not a key";
}

// The flags are entered in an order unlike that of the teams, so Wales gets ID 1, England 2 and
// Scotland 3. A match by position would give England 1; the expected England=2 can come only from
// a match by name.
TEST_F(SchemaTest, TeamsGetTheFlagsOfTheFlagsFile)
{
    {
        // The flags file must be complete and closed before NewDatabase runs, because the teams
        // look up their flags while their table is being filled.
        TQovDatabase flags;
        ASSERT_TRUE(flags.CreateDatabase(FProgram + QString::fromUtf16(FlagsDatabaseName), false));
        ASSERT_TRUE(CreateTableFlags(flags, true));
        auto& db = *flags.Connection();
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('Wales','.bmp')")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('England','.bmp')")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Flags (Picname,Picext) VALUES ('Scotland','.bmp')")));
    }
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Name||'='||Flagid FROM Teams WHERE Flagid>0 AND County=0 "
                                                 "ORDER BY ID")),
              (QStringList{QStringLiteral("England=2"), QStringLiteral("Scotland=3"), QStringLiteral("Wales=1")}));
    // Fife has no flag under its own name and takes the one of Scotland. Kent stays at 0 although
    // there is a flag for England, so the fallback does not extend to that county.
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='Fife'")).toInt(), 3);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='Kent'")).toInt(), 0);
}

// Uses a new file and an upgraded old one, as they reach their final state by different routes.
// The old file holds the cases where a repeat could do harm: a county that is renamed, missing
// columns and tables to be filled with default rows.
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
        Exec(*connection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES ('Avon','AVO',1,0)"));
        Exec(*connection, QStringLiteral("CREATE TABLE Matchlog (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT)"));
    }
    // The first upgrade is meant to change the old file, so it runs before the dump is taken. What
    // the loop compares is the effect of the next one.
    ASSERT_TRUE(Upgrade(old));
    for (const QString& file : {fresh, old}) {
        const QString before = Dump(file);
        ASSERT_TRUE(Upgrade(file)) << file.toStdString();
        EXPECT_EQ(Dump(file), before) << file.toStdString();
    }
}

// Players lacks nearly all its columns, so columns added to it before the failure at Scores would
// show in the second dump. Equal dumps mean that the upgrade takes effect as a whole or not at
// all.
TEST_F(SchemaTest, FailedUpgradeLeavesTheFileAsItWas)
{
    const QString file = BareFile(QStringLiteral("odd.qov"));
    {
        auto connection = Connect(file);
        Exec(*connection, QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)"));
        Exec(*connection, QStringLiteral("INSERT INTO Players (Name) VALUES ('Ann Lee')"));
        // A view where a table is declared: the declaration cannot make it.
        Exec(*connection, QStringLiteral("CREATE VIEW Scores AS SELECT 1 AS Points"));
    }
    const QString before = Dump(file);
    QString error;
    EXPECT_FALSE(Upgrade(file, &error));
    // The message has to name the table that could not be made, so that the cause can be found
    // among the many declarations.
    EXPECT_TRUE(error.contains(QStringLiteral("Scores"))) << error.toStdString();
    EXPECT_EQ(Dump(file), before);
    EXPECT_FALSE(IsFileInUse(file)) << "the connection is closed after the failure";
}

TEST_F(SchemaTest, CreateTableAndTheTestsOfTablesAndColumns)
{
    const QString file = BareFile(QStringLiteral("bare.qov"));
    TQovDatabase database;
    // Without a connection both questions are answered with false, and the same object can be
    // opened afterwards.
    EXPECT_FALSE(database.TableExist(QStringLiteral("Empty"))) << "not connected";
    EXPECT_FALSE(database.FieldExist(QStringLiteral("Empty"), QStringLiteral("ID")));
    ASSERT_TRUE(database.OpenDatabase(file, true));
    TQovFieldList none;
    // An empty field list is allowed and gives a table with the ID alone. Making the table a
    // second time fails and leaves a text in LastError.
    ASSERT_TRUE(database.CreateTable(QStringLiteral("Empty"), none, true));
    EXPECT_EQ(database.Connection()->ColumnNames(QStringLiteral("Empty")), QStringList{QStringLiteral("ID")});
    EXPECT_FALSE(database.CreateTable(QStringLiteral("Empty"), none, true));
    EXPECT_FALSE(database.LastError().isEmpty());

    TQovFieldList fields;
    // The apostrophe would end the SQL text early if the default were not escaped. For a text
    // field the default is the last argument, while for the number below it is the fourth, as the
    // row O'Neil7 confirms.
    DeclareField(fields, qftText, QStringLiteral("Name"), 40, QStringLiteral("O'Neil"));
    DeclareField(fields, qftLong, QStringLiteral("Count"), 7, QString());
    ASSERT_TRUE(database.CreateTable(QStringLiteral("Named"), fields, true));
    // CreateTable marks the fields in the caller's list once they are in the table, so the list
    // tells afterwards which of them were added.
    EXPECT_TRUE(fields.at(0).Added() && fields.at(1).Added());
    ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("INSERT INTO Named DEFAULT VALUES")));
    EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT Name||Count FROM Named")),
              QStringLiteral("O'Neil7"));

    EXPECT_TRUE(database.TableExist(QStringLiteral("NAMED")));
    EXPECT_TRUE(database.FieldExist(QStringLiteral("Named"), QStringLiteral("count")));
    EXPECT_FALSE(database.FieldExist(QStringLiteral("Named"), QStringLiteral("Other")));
    // Taken while the database is still open. The second object is never opened itself; it answers
    // the questions through the connection string it is given.
    const QString connectionString = OpenConnectionString(file, database.Password());
    database.Close();
    TQovDatabase other;
    EXPECT_TRUE(other.TableExist(QStringLiteral("named"), connectionString));
    EXPECT_TRUE(other.FieldExist(QStringLiteral("Named"), QStringLiteral("NAME"), connectionString));
    EXPECT_FALSE(other.TableExist(QStringLiteral("Other"), connectionString));
}

// The result is true just when a column was added. A missing table, a column already there in
// other capitals (ENTRY for Entry) and a null connection each give false, so a caller cannot tell
// these cases apart by the result.
TEST_F(SchemaTest, AddColumnIfMissing)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    DbConnection& db = *connection;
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
        EXPECT_EQ(AddColumnIfMissing(&db, c.table, c.column, c.clause, c.type, 20), c.added)
            << c.column.toStdString();
    }
    Exec(db, QStringLiteral("INSERT INTO Players (Name,Nick) VALUES ('Ann Lee','annie')"));
    // The row was inserted without Rating and Active, so both show their defaults; True is stored
    // as -1.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT Rating||'/'||Active FROM Players")), QStringLiteral("5/-1"));
    // Nick was added with type 0 and is found in capitals, so an added text column compares like
    // the declared ones.
    EXPECT_EQ(db.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Nick='ANNIE'")).toInt(), 1);
    EXPECT_FALSE(AddColumnIfMissing(nullptr, QStringLiteral("Players"), QStringLiteral("X"), QString(), 3, 0));
}

TEST_F(SchemaTest, CloneTableCopiesEveryRowButTheIds)
{
    auto source = Connect(NewDatabase(QStringLiteral("source.qov")));
    auto target = Connect(NewDatabase(QStringLiteral("target.qov")));
    Exec(*source, QStringLiteral("INSERT INTO Players (Name,Team,Paid,Comments) VALUES ('Ann Lee',2,0,'left')"));
    Exec(*source, QStringLiteral("INSERT INTO Players (Name,Team,Paid) VALUES ('Bo Ek',3,-1)"));
    Exec(*target, QStringLiteral("INSERT INTO Players (Name) VALUES ('Kept')"));
    Exec(*target, QStringLiteral("INSERT INTO Players (Name) VALUES ('Also kept')"));
    // Deleting the row with ID 2 leaves a gap that AUTOINCREMENT does not fill again. The copies
    // must therefore get 3 and 4. Had the source IDs 1 and 2 been carried over, the first would
    // clash with the row 'Kept'.
    Exec(*target, QStringLiteral("DELETE FROM Players WHERE Name='Also kept'"));

    auto from = NewQueryOn(source.get());
    // The queries are given their SQL but are not opened here. They are then moved into CloneTable
    // and must not be used after the call.
    from->SetSql(QStringLiteral("SELECT * FROM Players"));
    auto to = NewQueryOn(target.get());
    to->SetSql(QStringLiteral("SELECT * FROM Players"));
    QString error;
    ASSERT_TRUE(TQovDatabase::CloneTable(std::move(from), std::move(to), true, &error)) << error.toStdString();
    // Ann's Paid of 0 differs from the default -1, so it shows that the value was copied and not
    // filled in.
    EXPECT_EQ(Column(*target, QStringLiteral("SELECT ID||'/'||Name||'/'||Team||'/'||Paid||'/'||IFNULL(Comments,'-') "
                                             "FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("1/Kept/0/-1/-"), QStringLiteral("3/Ann Lee/2/0/left"),
                           QStringLiteral("4/Bo Ek/3/-1/-")}));
}

TEST_F(SchemaTest, CloneRowsCopiesByNameIntoARowBeingEdited)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    Exec(*connection, QStringLiteral("INSERT INTO Players (Name,Firstname,Team) VALUES ('Ann Lee','Ann',5)"));
    DbQuery source(connection.get());
    // The columns stand in another order than in the table, and Firstname goes by a name the
    // target lacks. Copying by position would mix up the values; copying by name fills Team and
    // Name, and leaves Firstname NULL in the new row.
    ASSERT_TRUE(source.Open(QStringLiteral("SELECT Team,Name,ID,Firstname AS Nickname FROM Players")));
    DbQuery target(connection.get());
    ASSERT_TRUE(target.Open(QStringLiteral("SELECT * FROM Players")));

    // The target is still browsing, so the call reports this in a message and copies nothing.
    // Append must come before CloneRows, and Post after it to write the row.
    TQovDatabase::CloneRows(source, target, false);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Dataset not in edit mode")});
    EXPECT_EQ(target.State(), DbState::Browse);

    target.Append();
    TQovDatabase::CloneRows(source, target, false);
    ASSERT_TRUE(target.Post());
    // The copy has ID 2, although the source row also offered its own ID of 1.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID||'/'||Name||'/'||Team||'/'||IFNULL(Firstname,'-') "
                                                 "FROM Players ORDER BY ID")),
              (QStringList{QStringLiteral("1/Ann Lee/5/Ann"), QStringLiteral("2/Ann Lee/5/-")}));
}

TEST_F(SchemaTest, GetSavedlegsSelectsTheLegsOfAMatch)
{
    auto connection = Connect(NewDatabase(QStringLiteral("new.qov")));
    {
        DbTransaction transaction(*connection);
        for (int leg = 1; leg <= 6; ++leg) {
            // Side 1 is inserted before side 0, so an order by side cannot come about by the order
            // of insertion alone.
            for (int side = 1; side >= 0; --side) {
                ASSERT_TRUE(connection->Execute(
                    QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside) VALUES (?,?,?)"), {12, leg, side}));
            }
        }
        // A leg of another match, which must not turn up in the results for match 12.
        ASSERT_TRUE(connection->Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum) VALUES (13,1)")));
        ASSERT_TRUE(transaction.Commit());
    }
    // Runs one selection for match 12 and returns its rows as leg/side, so leg 3 of side 1 reads
    // "3/1".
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
    // A side of -1 takes both sides. An upper bound of 0 leaves the end open, so 4 and 0 give legs
    // 4 to 6, and 0 and 2 give legs 1 and 2. An upper bound of -1 lifts the lower one too: 3 and
    // -1 give all six legs.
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
        // Without the order by side, the sides are cut off and the leg numbers alone are compared:
        // "3/1" becomes "3". Otherwise both parts count, and side 0 must come first within each
        // leg.
        for (const QString& leg : found)
            shown << (c.orderBySide ? leg : leg.section(u'/', 0, 0));
        EXPECT_EQ(shown.join(u' '), c.expected) << c.side << " " << c.from << " " << c.to;
    }
}

}  // namespace
