#include "engine/files/MatchTransfer.h"

#include "engine/files/RegisterTransfer.h"
#include "engine/players/RegisterSaving.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/records/QovTeam.h"
#include "tests/engine/play/RecorderFixture.h"
#include "tests/storage/support/LikeNames.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The text of every column of a row but the named ones, "column=value".
QStringList RowText(const DbQuery& AQuery, const QStringList& ASkipped)
{
    QStringList values;
    for (int column = 0; column < AQuery.FieldCount(); ++column)
        if (!ASkipped.contains(AQuery.FieldName(column), Qt::CaseInsensitive))
            values << AQuery.FieldName(column) + u'=' + AQuery.Value(column).toString();
    return values;
}

// A match as the operator sees it, whatever the file's ids: the match log
// row, every leg row with its visits (its row count aside: a copy counts it
// again), the statistics rows, checkouts and throws at doubles, each naming
// its player, and the deciding-leg line.
// Players are named in capitals (a player is matched by name in any letter
// case). ACheckouts names the owner of a checkout: "UPPER(Name) FROM
// Players" (singles and team), "DisplayName FROM Pairs" or "DisplayName FROM Triples".
QStringList MatchDump(DbConnection& AConnection, int AMatchId,
                      const QString& ACheckouts = u"UPPER(Name) FROM Players"_s)
{
    QStringList dump;
    const QString player = u"(SELECT UPPER(Name) FROM Players WHERE Id=PlayerId) AS Who"_s;
    const struct {
        QString Sql;
        QStringList Skipped;
    } parts[] = {
        {u"SELECT Title,TheDate,LegFormat,MatchType,Playertype,Gametype,LegSetL,LegSetR FROM Matchlog WHERE Id=?"_s,
         {}},
        {u"SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s,
         {u"Id"_s, u"FMatchId"_s, u"FPlayerId"_s, u"FTeamId"_s, u"FRowcount"_s}},
        {u"SELECT *,%1 FROM SingleStats WHERE MatchId=? ORDER BY Who"_s.arg(player),
         {u"Id"_s, u"MatchId"_s, u"PlayerId"_s}},
        {u"SELECT *,(SELECT %1 WHERE Id=PlayerId) AS Who FROM DartsOut WHERE MatchId=? ORDER BY Id"_s.arg(ACheckouts),
         {u"Id"_s, u"MatchId"_s, u"PlayerId"_s}},
        {u"SELECT *,%1 FROM Hits WHERE MatchId=? ORDER BY rowid"_s.arg(player), {u"Id"_s, u"MatchId"_s, u"PlayerId"_s}},
        {u"SELECT Matchno,(SELECT Name FROM Players WHERE Id=Player1) AS P1,(SELECT Name FROM Players WHERE"
         " Id=Player2) AS P2,(SELECT Display FROM FourPersTeam WHERE Id=TeamId1) AS T1,(SELECT Display FROM"
         " FourPersTeam WHERE Id=TeamId2) AS T2 FROM TeamMatchLog WHERE MatchId=?"_s,
         {}},
    };
    for (const auto& part : parts) {
        DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(part.Sql, {AMatchId})) << query.LastError().toStdString();
        for (query.First(); !query.Eof(); query.Next())
            dump << RowText(query, part.Skipped).join(u'|');
        dump << u"--"_s;
    }
    return dump;
}

// Every row of every table, with the highest rowid of each table, so that a
// later dump can be cut to the rows that stood before.
struct FileDump {
    std::map<QString, QStringList> Rows;
    std::map<QString, qint64> LastRow;
};

FileDump DumpFile(DbConnection& AConnection, const FileDump* ABefore = nullptr)
{
    FileDump dump;
    for (const QString& table : AConnection.TableNames().value_or(QStringList())) {
        const qint64 last = !ABefore                        ? std::numeric_limits<qint64>::max()
                            : ABefore->LastRow.count(table) ? ABefore->LastRow.at(table)
                                                            : 0;
        DbQuery query(&AConnection);
        EXPECT_TRUE(
            query.Open(u"SELECT rowid AS RowNumber,* FROM %1 WHERE rowid<=? ORDER BY rowid"_s.arg(table), {last}));
        for (query.First(); !query.Eof(); query.Next()) {
            dump.Rows[table] << RowText(query, {}).join(u'|');
            dump.LastRow[table] = query.AsInt64(u"RowNumber"_s);
        }
    }
    return dump;
}

qint64 TableCount(DbConnection& AConnection, const QString& ATable)
{
    return AConnection.ScalarValue(u"SELECT COUNT(*) FROM %1"_s.arg(ATable)).toLongLong();
}

QString TableCounts(DbConnection& AConnection)
{
    QStringList counts;
    for (const QString& table : {u"Matchlog"_s, u"Savedlegs"_s, u"SingleStats"_s, u"DartsOut"_s, u"Hits"_s,
                                 u"Players"_s, u"Teams"_s, u"Pairs"_s, u"CountyTeam"_s, u"Draw"_s})
        counts << u"%1=%2"_s.arg(table).arg(TableCount(AConnection, table));
    return counts.join(u' ');
}

class MatchTransferTest : public RecorderTest {
protected:
    std::unique_ptr<DbConnection> NewFile(const QString& AName)
    {
        auto file = OpenNewDatabase(TempPath(AName));
        EXPECT_TRUE(file);
        return file;
    }

    // Runs the statements on the database file AFile.
    static void Spoil(const QString& AFile, const QStringList& AStatements)
    {
        DbConnection connection;
        connection.SetConnectionString(u"Data Source="_s + AFile + u';');
        ASSERT_TRUE(connection.Open());
        for (const QString& sql : AStatements)
            ASSERT_TRUE(connection.Execute(sql)) << connection.LastError().toStdString();
    }

    // A copy of the file AGood named after ACase, with the statements run
    // on it.
    QString SpoiledCopy(const QString& AGood, const char* ACase, const QStringList& AStatements)
    {
        const QString file = TempPath(QString::fromLatin1(ACase).replace(u' ', u'_') + u".qov"_s);
        EXPECT_TRUE(QFile::copy(AGood, file));
        Spoil(file, AStatements);
        return file;
    }

    // The import of match 1 of AFile into ATarget is refused with a text
    // holding AExpected, and writes nothing.
    static void ExpectRefused(const QString& AFile, DbConnection& ATarget, const QString& AExpected)
    {
        const QString counts = TableCounts(ATarget);
        auto source = OpenMatchSource(AFile, ATarget.FileName());
        ASSERT_TRUE(source) << source.error().toStdString();
        const Result<int> imported = ImportMatchFromDatabase(1, true, source.value()->Connection(), ATarget);
        ASSERT_FALSE(imported);
        EXPECT_TRUE(imported.error().contains(AExpected)) << imported.error().left(300).toStdString();
        EXPECT_EQ(TableCounts(ATarget), counts);
    }

    // Exports the match into a file of its own; its name.
    QString ExportedMatch()
    {
        const QString good = TempPath(u"good.qov"_s);
        EXPECT_TRUE(ExportMatchToDatabase(Db(), Match, good));
        return good;
    }

    // Al One (of the Ashford team) against Bo Two, best of 3 legs, won 2-1
    // by Al; Al throws 3 darts at doubles in leg 1 and hits once.
    void PlaySingles()
    {
        Exec(u"INSERT INTO Teams (Name,ShortName) VALUES ('Ashford','ASH')"_s);
        AddPlayer(1, u"Al One"_s, int(Db().LastInsertId()));
        AddPlayer(2, u"Bo Two"_s);
        Format(TMatchType::mtSingles, 3);
        Left.SetPlayerId(1);
        Left.SetPlayerName(u"Al One"_s);
        Right.SetPlayerId(2);
        Right.SetPlayerName(u"Bo Two"_s);
        NineDarter(1, 2, 1);
        Exec(u"INSERT INTO Hits (MatchId,PlayerId,ThrowsOnDouble,Hits,Legnum) VALUES (?,1,3,1,1),(?,2,2,0,1)"_s,
             {Match, Match});
        NineDarter(2, 1, 2);
        NineDarter(1, 2, 3);
    }

    // Devon (of the Devon team) against Kent, played between the two sides
    // as game type AGametype: singles by Home P1 to P3 against Away P1 to
    // P3, or for Super League pairs (9) by the pairs 31 to 33 (of Home P1
    // to P6) against 41 to 43 (of Away P1 to P6). The first member plays
    // legs 1, 2 and 5, the second legs 3 and 4; for Kent the first member
    // legs 1 and 2, the second 3 and 4, the third leg 5. Every leg ends with
    // a checkout of its winner.
    void PlaySides(int AGametype = 3)
    {
        const bool pairs = AGametype == 9;
        const int devon = int(Number(u"SELECT Id FROM Teams WHERE Name='Devon'"_s));
        ASSERT_GT(devon, 0);
        for (int i = 1; i <= (pairs ? 6 : 3); ++i) {
            AddPlayer(100 + i, u"Home P%1"_s.arg(i), devon);
            AddPlayer(200 + i, u"Away P%1"_s.arg(i));
        }
        const int home = pairs ? 30 : 100;
        const int away = pairs ? 40 : 200;
        if (pairs)
            for (int i = 1; i <= 3; ++i)
                Exec(u"INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (?,?,?,?),(?,?,?,?)"_s,
                     {home + i, 99 + 2 * i, 100 + 2 * i, u"Home pair %1"_s.arg(i), away + i, 199 + 2 * i, 200 + 2 * i,
                      u"Away pair %1"_s.arg(i)});
        Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,TeamId,Player1,Player2,Player3) VALUES"
             " (4,'Devon',3,?,?,?,?),(5,'Kent',3,0,?,?,?)"_s,
             {devon, home + 1, home + 2, home + 3, away + 1, away + 2, away + 3});
        Match = CreateMatchlogEntry(u"Devon v Kent"_s, pairs ? 1 : 0, 501, QDateTime(QDate(2024, 5, 6), QTime(19, 30)),
                                    0, AGametype, false, Db())
                    .valueOr(0);
        ASSERT_GT(Match, 0);
        const struct {
            int Leg, Home, Away;
            bool HomeWins;
        } legs[] = {{1, 1, 1, true}, {2, 1, 1, false}, {3, 2, 2, true}, {4, 2, 2, true}, {5, 1, 3, false}};
        int homeWon = 0;
        int awayWon = 0;
        for (const auto& leg : legs) {
            (leg.HomeWins ? homeWon : awayWon) += 1;
            for (const bool left : {true, false}) {
                const bool won = left == leg.HomeWins;
                const int member = left ? home + leg.Home : away + leg.Away;
                Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FPlayerName,FGametype,"
                     "FMatchType,FSetsWon,FPointsleft,FDartsUsed,FTotalInLeg,Gridtext,FLegStartPoints)"
                     " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,501)"_s,
                     {Match, leg.Leg, left ? 0 : 1, left ? 4 : 5, member, u"P%1"_s.arg(member), AGametype,
                      pairs ? 1 : 0, left ? homeWon : awayWon, won ? 0 : 141, 9, won ? 501 : 360,
                      won ? u"180;321;180;141;141;0;"_s : u"120;381;120;261;120;141;"_s});
                if (won)
                    Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,9,141,?)"_s,
                         {Match, member, leg.Leg});
            }
        }
        // Statistics rows of the players, of a pair both of its players.
        for (const auto& [member, legsPlayed, legsWon] :
             {std::tuple{home + 1, 3, 1}, {home + 2, 2, 2}, {away + 1, 2, 1}, {away + 2, 2, 0}, {away + 3, 1, 1}})
            for (const int player : pairs ? std::vector<int>{2 * member + 39 + (member > 40 ? 80 : 0),
                                                             2 * member + 40 + (member > 40 ? 80 : 0)}
                                          : std::vector<int>{member})
                Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Maxs) VALUES"
                     " (?,?,?,?,?,?,?,?)"_s,
                     {Match, player, 400 * legsPlayed, 9 * legsPlayed, legsPlayed, legsWon, legsPlayed, legsWon});
        Exec(u"UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?"_s, {homeWon, awayWon, Match});
    }

    // The Reds (triple 5 of Red P1 to P3, 11 to 13) against the Blues
    // (triple 6 of Blue P1 to P3, 21 to 23), one leg that Red P3 checks out.
    void PlayTriples()
    {
        for (int i = 1; i <= 3; ++i) {
            AddPlayer(10 + i, u"Red P%1"_s.arg(i));
            AddPlayer(20 + i, u"Blue P%1"_s.arg(i));
        }
        Exec(u"INSERT INTO Triples (Id,Player1,Player2,Player3,DisplayName) VALUES (5,11,12,13,'Reds'),"
             "(6,21,22,23,'Blues')"_s);
        Format(TMatchType::mtTriples, 1);
        Left.SetPlayerId(5);
        Left.SetPlayerName(u"Reds"_s);
        Right.SetPlayerId(6);
        Right.SetPlayerName(u"Blues"_s);
        TSideMembers members;
        members.LeftTriple = {11, 12, 13};
        members.RightTriple = {21, 22, 23};
        Recorder->SetMembers(members);
        ASSERT_TRUE(Recorder->StartMatch());
        for (int visit = 0; visit < 2; ++visit) {
            Throw(180, 11 + visit);
            Throw(60, 21 + visit);
        }
        Checkout(141, 3);
    }

    // A receiving file holding the two players of ALike (by an earlier
    // build, or with AThisBuild by this one) and Bo Two, with a draw box and
    // a pair of the second and Bo.
    struct LikeTarget {
        std::unique_ptr<DbConnection> File;
        std::array<int, 2> Ids{};
        int Bo = 0;
        int Pair = 0;
    };
    LikeTarget MakeLikeTarget(const LikeNames& ALike, bool AThisBuild, int ARound)
    {
        LikeTarget target{NewFile(u"like%1.qov"_s.arg(ARound))};
        DbConnection& file = *target.File;
        target.Ids = StoreLikeNames(file, ALike, AThisBuild, 0);
        EXPECT_TRUE(file.Execute(u"INSERT INTO Players (Name,Firstname,Lastname) VALUES ('Bo Two','Bo','Two')"_s));
        target.Bo = int(file.LastInsertId());
        EXPECT_TRUE(file.Execute(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,MatchId) VALUES"
                                 " (1,0,0,?,0),(1,0,-1,?,0)"_s,
                                 {target.Ids[1], target.Bo}));
        EXPECT_TRUE(file.Execute(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Ours')"_s,
                                 {target.Bo, target.Ids[1]}));
        target.Pair = int(file.LastInsertId());
        return target;
    }

    // The source's player AId takes the name AIndex of ALike.
    void NameSourcePlayer(int AId, const LikeNames& ALike, int AIndex)
    {
        Exec(u"UPDATE Players SET Name=?,Firstname=?,Lastname=? WHERE Id=?"_s,
             {ALike.FullName(AIndex), ALike.First[AIndex], ALike.Last[AIndex], AId});
    }

    static int Count(DbConnection& AFile, const QString& ASql, const DbParams& AParams)
    {
        return AFile.ScalarValue(ASql, AParams).toInt();
    }

    static QStringList PlayerRows(DbConnection& AFile)
    {
        QStringList rows;
        DbQuery query(&AFile);
        EXPECT_TRUE(query.Open(u"SELECT Id,Name FROM Players ORDER BY Id"_s));
        for (query.First(); !query.Eof(); query.Next())
            rows << RowText(query, {}).join(u',');
        return rows;
    }

    // Exports the match to AFile and imports it from there into ATarget;
    // the new match id in ATarget.
    int CarryOver(DbConnection& ATarget, const QString& AFile, bool AUpdateDraw = false)
    {
        const Result<void> exported = ExportMatchToDatabase(Db(), Match, AFile);
        EXPECT_TRUE(exported) << exported.error().toStdString();
        Result<std::unique_ptr<ReadOnlyDatabase>> source = OpenMatchSource(AFile, ATarget.FileName());
        EXPECT_TRUE(source) << source.error().toStdString();
        if (!source)
            return 0;
        const int exportedId = source.value()->Connection().ScalarValue(u"SELECT MAX(Id) FROM Matchlog"_s).toInt();
        const Result<int> imported =
            ImportMatchFromDatabase(exportedId, AUpdateDraw, source.value()->Connection(), ATarget);
        EXPECT_TRUE(imported) << imported.error().toStdString();
        return imported.valueOr(0);
    }
};

// A match exported into a file of its own and imported into an empty file
// and into a busy one keeps its legs, visits and statistics; its players are
// matched by name, and the busy file's other rows stay as they were.
TEST_F(MatchTransferTest, AnExportedMatchImportsWholeIntoAnEmptyAndABusyFile)
{
    PlaySingles();
    const QStringList original = MatchDump(Db(), Match);
    ASSERT_GT(original.size(), 10);

    auto empty = NewFile(u"empty.qov"_s);
    const int intoEmpty = CarryOver(*empty, TempPath(u"AlOneBoTwo.qov"_s));
    EXPECT_EQ(MatchDump(*empty, intoEmpty), original);
    EXPECT_EQ(TableCount(*empty, u"Players"_s), 2);
    EXPECT_EQ(empty->ScalarValue(u"SELECT T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name='Al One'"_s)
                  .toString(),
              u"Ashford"_s);

    // The busy file holds Al already (another case, entry, team and paid
    // mark), other matches and a pair.
    auto busy = NewFile(u"busy.qov"_s);
    for (const QString& sql :
         {u"INSERT INTO Teams (Name,ShortName) VALUES ('Dover','DOV')"_s,
          u"INSERT INTO Players (Name,Firstname,Lastname,Team,Entry,Paid,Playertype) VALUES"
          " ('Zed Zero','Zed','Zero',1,1,0,0),('AL ONE','AL','ONE',1,9,-1,1)"_s,
          u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (1,2,'Zeds')"_s,
          u"INSERT INTO Matchlog (Title,TheDate,MatchType) VALUES ('Old match','2020-01-01 10:00:00',0)"_s,
          u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext) VALUES (1,1,0,1,'60;441;')"_s})
        ASSERT_TRUE(busy->Execute(sql)) << busy->LastError().toStdString();
    const FileDump before = DumpFile(*busy);
    const int intoBusy = CarryOver(*busy, TempPath(u"again.qov"_s));
    EXPECT_EQ(MatchDump(*busy, intoBusy), original);
    EXPECT_EQ(busy->ScalarValue(u"SELECT COUNT(*) FROM Players WHERE Name LIKE 'al one'"_s).toInt(), 1);
    EXPECT_EQ(
        busy->ScalarValue(u"SELECT COUNT(DISTINCT FPlayerId) FROM Savedlegs WHERE FMatchId=?"_s, {intoBusy}).toInt(),
        2);
    EXPECT_EQ(
        busy->ScalarValue(u"SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? AND FScoreside=0 LIMIT 1"_s, {intoBusy})
            .toInt(),
        2);
    EXPECT_EQ(DumpFile(*busy, &before).Rows, before.Rows) << "rows that stood before are unchanged";
}

// The two sides of a match of sides, their names, team and members in
// order, and the members who played, as the leg rows of match AMatchId name
// them. AMembers names a member: "UPPER(Name) FROM Players" or
// "DisplayName FROM Pairs".
QStringList SidesDump(DbConnection& AConnection, int AMatchId, const QString& AMembers = u"UPPER(Name) FROM Players"_s)
{
    QStringList dump;
    DbQuery query(&AConnection);
    EXPECT_TRUE(query.Open(
        u"SELECT C.DisplayName,C.Players,(SELECT Name FROM Teams WHERE Id=C.TeamId) AS Team,"
        " (SELECT %1 WHERE Id=C.Player1) AS P1,(SELECT %1 WHERE Id=C.Player2) AS P2,(SELECT %1 WHERE Id=C.Player3)"
        " AS P3,(SELECT GROUP_CONCAT(Who,',') FROM (SELECT DISTINCT (SELECT %1 WHERE Id=L.FPlayerId) AS Who"
        " FROM Savedlegs L WHERE L.FMatchId=S.FMatchId AND L.FTeamId=C.Id ORDER BY Who)) AS Played"
        " FROM (SELECT DISTINCT FMatchId,FTeamId,FScoreside FROM Savedlegs WHERE FMatchId=?) S"
        " JOIN CountyTeam C ON C.Id=S.FTeamId ORDER BY S.FScoreside"_s.arg(AMembers),
        {AMatchId}))
        << query.LastError().toStdString();
    for (query.First(); !query.Eof(); query.Next())
        dump << RowText(query, {}).join(u'|');
    return dump;
}

// A county match (and the same with Six Nations and Super League game
// types) brings its two sides with their players; imported into an empty
// and into a busy file its legs, statistics and checkouts are the same,
// players and sides of the same names are taken as they are, and the busy
// file's rows stay as they were.
// A giving file whose legs lack a column the claims read (a team id) is
// read whole, as every match of it is.
TEST_F(MatchTransferTest, AGivingFileWithoutATeamIdOnItsLegsImports)
{
    PlaySingles();
    const QStringList original = MatchDump(Db(), Match);
    const QString file = TempPath(u"no-team-id.qov"_s);
    ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, file));
    {
        auto giving = NewConnection();
        giving->SetConnectionString(u"Data Source="_s + file + u';');
        ASSERT_TRUE(giving->Open());
        for (const QString& sql :
             {u"DROP INDEX IF EXISTS idxSavedlegsFTeamId"_s, u"DROP INDEX IF EXISTS idxSavedlegsFCountryText"_s,
              u"DROP INDEX IF EXISTS idxSavedlegsFPlayerNameText"_s, u"ALTER TABLE Savedlegs DROP COLUMN FTeamId"_s})
            ASSERT_TRUE(giving->Execute(sql)) << giving->LastError().toStdString();
    }
    auto empty = NewFile(u"empty.qov"_s);
    Result<std::unique_ptr<ReadOnlyDatabase>> source = OpenMatchSource(file, empty->FileName());
    ASSERT_TRUE(source) << source.error().toStdString();
    const int exportedId = source.value()->Connection().ScalarValue(u"SELECT MAX(Id) FROM Matchlog"_s).toInt();
    const Result<int> imported = ImportMatchFromDatabase(exportedId, false, source.value()->Connection(), *empty);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(MatchDump(*empty, imported.value()), original);
    EXPECT_EQ(TableCount(*empty, u"Players"_s), 2);
}

TEST_F(MatchTransferTest, AMatchOfTwoSidesBringsItsSidesAndTheirPlayers)
{
    PlaySides();
    for (const int gametype : {3, 5, 6}) {
        SCOPED_TRACE(gametype);
        Exec(u"UPDATE Savedlegs SET FGametype=?"_s, {gametype});
        Exec(u"UPDATE Matchlog SET Gametype=?"_s, {gametype});
        const QStringList original = MatchDump(Db(), Match);
        const QStringList sides = SidesDump(Db(), Match);
        ASSERT_EQ(sides.size(), 2);
        ASSERT_EQ(original.filter(u"Outshot=141"_s).size(), 5) << original.join(u'\n').toStdString();
        auto empty = NewFile(u"empty%1.qov"_s.arg(gametype));
        const int intoEmpty = CarryOver(*empty, TempPath(u"sides%1.qov"_s.arg(gametype)));
        EXPECT_EQ(MatchDump(*empty, intoEmpty), original);
        EXPECT_EQ(SidesDump(*empty, intoEmpty), sides);
        EXPECT_EQ(TableCount(*empty, u"Players"_s), 6);
        EXPECT_EQ(TableCount(*empty, u"CountyTeam"_s), 2);
        EXPECT_EQ(TableCount(*empty, u"Hits"_s), 0);
    }

    // The busy file holds the Devon players (one in another case) and the
    // Devon side of the same players, and another side.
    const QStringList original = MatchDump(Db(), Match);
    auto busy = NewFile(u"busy.qov"_s);
    for (const QString& sql :
         {u"INSERT INTO Teams (Name,ShortName) VALUES ('Dover Town','DVT')"_s,
          u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team) SELECT 1,'Zed Zero','Zed','Zero',Id FROM Teams"
          " WHERE Name='Dover Town'"_s,
          u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team) SELECT 2,'HOME P2','HOME','P2',Id FROM Teams"
          " WHERE Name='Devon' UNION SELECT 3,'Home P1','Home','P1',Id FROM Teams WHERE Name='Devon'"
          " UNION SELECT 4,'Home P3','Home','P3',Id FROM Teams WHERE Name='Devon'"_s,
          u"INSERT INTO CountyTeam (Id,DisplayName,Players,TeamId,Player1,Player2,Player3) SELECT 1,'Dover',1,Id,1,0,0"
          " FROM Teams WHERE Name='Dover Town' UNION SELECT 2,'Devon',3,Id,3,2,4 FROM Teams WHERE Name='Devon'"_s,
          u"INSERT INTO Matchlog (Title,TheDate,MatchType) VALUES ('Old match','2020-01-01 10:00:00',0)"_s,
          u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FGametype,Gridtext) VALUES"
          " (1,1,0,1,1,3,'60;441;')"_s})
        ASSERT_TRUE(busy->Execute(sql)) << busy->LastError().toStdString();
    const FileDump before = DumpFile(*busy);
    const int intoBusy = CarryOver(*busy, TempPath(u"busy-sides.qov"_s));
    EXPECT_EQ(MatchDump(*busy, intoBusy), original);
    EXPECT_EQ(TableCount(*busy, u"Players"_s), 7) << "the three Kent players are added";
    EXPECT_EQ(TableCount(*busy, u"CountyTeam"_s), 3) << "Devon is taken, Kent is added";
    EXPECT_EQ(busy->ScalarValue(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FScoreside=0 AND FTeamId=2"_s,
                                {intoBusy})
                  .toInt(),
              5);
    EXPECT_EQ(DumpFile(*busy, &before).Rows, before.Rows) << "rows that stood before are unchanged";
}

// A Super League pairs match brings its two sides with their pairs and the
// pairs' players; a second import takes the sides and pairs the first made.
TEST_F(MatchTransferTest, ASuperLeaguePairsMatchBringsItsSidesAndTheirPairs)
{
    PlaySides(9);
    const QString pairs = u"DisplayName FROM Pairs"_s;
    const QStringList original = MatchDump(Db(), Match, pairs);
    const QStringList sides = SidesDump(Db(), Match, pairs);
    ASSERT_EQ(sides.size(), 2);
    ASSERT_EQ(original.filter(u"Who=Home pair"_s).size(), 3) << original.join(u'\n').toStdString();
    ASSERT_EQ(original.filter(u"Who=HOME P"_s).size(), 4) << original.join(u'\n').toStdString();
    auto target = NewFile(u"target.qov"_s);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const int copied = CarryOver(*target, TempPath(u"slpairs%1.qov"_s.arg(time)), true);
        EXPECT_EQ(MatchDump(*target, copied, pairs), original);
        EXPECT_EQ(SidesDump(*target, copied, pairs), sides);
        EXPECT_EQ(TableCount(*target, u"Players"_s), 12);
        EXPECT_EQ(TableCount(*target, u"Pairs"_s), 6);
        EXPECT_EQ(TableCount(*target, u"CountyTeam"_s), 2);
    }
}

// A match of two sides whose leg names a player its side does not hold
// writes nothing and says so.
TEST_F(MatchTransferTest, AMatchOfTwoSidesWithAPlayerOutsideItsSideIsRefused)
{
    PlaySides();
    Exec(u"INSERT INTO Players (Id,Name) VALUES (300,'Stray One')"_s);
    Exec(u"UPDATE Savedlegs SET FPlayerId=300 WHERE FLegnum=3 AND FScoreside=1"_s);
    const QString file = TempPath(u"stray.qov"_s);
    const Result<void> refused = ExportMatchToDatabase(Db(), Match, file);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(u"names the player of the side 300"_s)) << refused.error().toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

// The file name proposed for an export.
TEST_F(MatchTransferTest, TheExportFileIsNamedAfterTheMatchAndItsMonth)
{
    const struct {
        QString Title;
        QDate Date;
        QString Expected;
    } cases[] = {
        {u"Home Club v Away Club"_s, QDate(2015, 7, 4), u"HomeClubAwayClub072015.qov"_s},
        {u"Club A - Club B"_s, QDate(2015, 3, 1), u"ClubAClubB032015.qov"_s},
        {u"Ann VS Bob: (final), 2/3"_s, QDate(2021, 11, 30), u"AnnBobfinal23112021.qov"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportMatchFileName(c.Title, c.Date), c.Expected) << c.Title.toStdString();
}

// A pairs match brings its pairs: a pair of the same two players in the
// receiving file (in the other order) is taken, and the statistics of all
// four players come along.
TEST_F(MatchTransferTest, APairsMatchFindsThePairOfTheSamePlayers)
{
    PlayPairs();
    const QString pairs = u"DisplayName FROM Pairs"_s;
    const QStringList original = MatchDump(Db(), Match, pairs);
    auto target = NewFile(u"target.qov"_s);
    for (const QString& sql : {u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (50,'Bo Two','Bo','Two'),"
                               "(51,'Al One','Al','One')"_s,
                               u"INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (70,50,51,'One/Two')"_s})
        ASSERT_TRUE(target->Execute(sql)) << target->LastError().toStdString();
    const int copied = CarryOver(*target, TempPath(u"pairs.qov"_s));
    EXPECT_EQ(MatchDump(*target, copied, pairs), original);
    EXPECT_EQ(TableCount(*target, u"Pairs"_s), 2);
    EXPECT_EQ(
        target->ScalarValue(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPlayerId=70"_s, {copied}).toInt(),
        2);
    EXPECT_EQ(target->ScalarValue(u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=?"_s, {copied}).toInt(), 4);
}

// A team of four brings its two entries with their members, the members'
// statistics and checkouts and the deciding leg's line; a second import
// takes the entries it made the first time.
TEST_F(MatchTransferTest, ATeamMatchBringsItsEntriesAndTheDecidingLeg)
{
    PlayTeamOfFour();
    const QStringList original = MatchDump(Db(), Match);
    ASSERT_TRUE(original.filter(u"Matchno=17"_s).size() == 1) << original.join(u'\n').toStdString();
    auto target = NewFile(u"target.qov"_s);
    const int first = CarryOver(*target, TempPath(u"team.qov"_s));
    EXPECT_EQ(MatchDump(*target, first), original);
    EXPECT_EQ(TableCount(*target, u"FourPersTeam"_s), 2);
    EXPECT_EQ(TableCount(*target, u"Players"_s), 8);
    const int second = CarryOver(*target, TempPath(u"team2.qov"_s));
    EXPECT_EQ(MatchDump(*target, second), original);
    EXPECT_EQ(TableCount(*target, u"FourPersTeam"_s), 2);
    EXPECT_EQ(TableCount(*target, u"Players"_s), 8);
}

// A triples match: its entries, named by their members, and the checkouts
// of each triple.
TEST_F(MatchTransferTest, ATriplesMatchBringsItsTriples)
{
    PlayTriples();
    const QString triples = u"DisplayName FROM Triples"_s;
    const QStringList original = MatchDump(Db(), Match, triples);
    ASSERT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=?"_s, {Match}), 1);
    auto target = NewFile(u"target.qov"_s);
    const int copied = CarryOver(*target, TempPath(u"triples.qov"_s));
    EXPECT_EQ(MatchDump(*target, copied, triples), original);
    EXPECT_EQ(TableCount(*target, u"Triples"_s), 2);
}

// An import that fails writes nothing and says why; the source file is
// never changed.
TEST_F(MatchTransferTest, AFailedImportWritesNothingAndSaysWhy)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString counts = TableCounts(*target);
    const QString good = TempPath(u"good.qov"_s);
    ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, good));

    // A file that is no database.
    const QString corrupt = TempPath(u"corrupt.qov"_s);
    {
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const auto opened = OpenMatchSource(corrupt, target->FileName());
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().contains(u"cannot be read as a database"_s)) << opened.error().toStdString();
    // A database of another program: no match log.
    const QString other = TempPath(u"other.qov"_s);
    {
        ASSERT_TRUE(DbConnection::CreateFile(other));
        DbConnection connection;
        connection.SetConnectionString(u"Data Source="_s + other + u';');
        ASSERT_TRUE(connection.Open());
        ASSERT_TRUE(connection.Execute(u"CREATE TABLE Things (Id INTEGER)"_s));
    }
    EXPECT_EQ(OpenMatchSource(other, target->FileName()).error(), QString::fromUtf16(NoMatchlogText));
    // The open database itself, by its name or through a link.
    const QString link = TempPath(u"link.qov"_s);
    ASSERT_TRUE(QFile::link(target->FileName(), link));
    for (const QString& name : {target->FileName(), link})
        EXPECT_EQ(OpenMatchSource(name, target->FileName()).error(), QString::fromUtf16(SameSourceMatchText));

    // Sources whose rows point nowhere: a player not stored, and a leg of a
    // third player the two sides do not hold.
    const struct {
        const char* Name;
        QString Spoil;
        QString Expected;
    } spoiled[] = {
        {"player not stored", u"DELETE FROM Players WHERE Name='Bo Two'"_s, u"names the player"_s},
        {"leg of a third player", u"UPDATE Savedlegs SET FPlayerId=77 WHERE FLegnum=1 AND FScoreside=1"_s,
         u"names the side 77"_s},
        {"a side not stored", u"UPDATE Savedlegs SET FGametype=3"_s, u"names the team"_s},
        {"a pairs side not stored", u"UPDATE Savedlegs SET FGametype=9"_s, u"names the team"_s},
        {"a kind without players", u"UPDATE Savedlegs SET FMatchType=3"_s, u"names no players"_s},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.Name);
        const QString file = SpoiledCopy(good, c.Name, {c.Spoil});
        const QByteArray bytes = qov::test::FileBytes(file);
        {
            auto source = OpenMatchSource(file, target->FileName());
            ASSERT_TRUE(source) << source.error().toStdString();
            const Result<int> imported = ImportMatchFromDatabase(1, true, source.value()->Connection(), *target);
            ASSERT_FALSE(imported);
            EXPECT_TRUE(imported.error().contains(c.Expected)) << imported.error().toStdString();
            EXPECT_EQ(TableCounts(*target), counts);
        }
        EXPECT_EQ(qov::test::FileBytes(file), bytes);
    }

    // A receiving file that is full: a match with long score-sheet texts
    // needs pages it cannot have.
    {
        DbConnection connection;
        connection.SetConnectionString(u"Data Source="_s + good + u';');
        ASSERT_TRUE(connection.Open());
        ASSERT_TRUE(connection.Execute(
            u"UPDATE Savedlegs SET Gridtext=replace(hex(zeroblob(497)),'00','0;1000000;')||Gridtext"_s));
    }
    auto source = OpenMatchSource(good, target->FileName());
    ASSERT_TRUE(source);
    ASSERT_TRUE(target->Execute(u"VACUUM"_s));
    const qint64 pages = target->ScalarValue(u"PRAGMA page_count"_s).toLongLong();
    EXPECT_EQ(target->ScalarValue(u"PRAGMA max_page_count=%1"_s.arg(pages)).toLongLong(), pages);
    const Result<int> full = ImportMatchFromDatabase(1, false, source.value()->Connection(), *target);
    ASSERT_FALSE(full);
    EXPECT_TRUE(full.error().contains(u"full"_s)) << full.error().toStdString();
    EXPECT_EQ(TableCounts(*target), counts);
}

// A list of matches lands in one import: every match whole, each player
// named by several of them added once. A match that cannot be imported is
// named by its title and leaves nothing behind; the matches before it stay.
TEST_F(MatchTransferTest, AListOfMatchesLandsMatchByMatchUpToOneThatIsRefused)
{
    PlaySingles();
    const int singles = Match;
    PlaySides();
    const int sides = Match;
    const QString source = TempPath(u"source.qov"_s);
    ASSERT_TRUE(Db().BackupTo(source));
    // Three more copies of the singles match, the last of them naming a
    // player the file does not hold.
    QStringList copies;
    for (int copy = 1; copy <= 3; ++copy)
        copies << u"INSERT INTO Matchlog (Title,TheDate,MatchType,Gametype,Playertype,LegSetL,LegSetR,LegFormat)"
                  " SELECT 'Copy %1',TheDate,MatchType,Gametype,Playertype,LegSetL,LegSetR,LegFormat FROM Matchlog"
                  " WHERE Id=%2"_s.arg(QString::number(copy), QString::number(singles))
               << u"DROP TABLE IF EXISTS temp.Legs"_s
               << u"CREATE TEMP TABLE Legs AS SELECT * FROM Savedlegs WHERE FMatchId=%1"_s.arg(singles)
               << u"UPDATE temp.Legs SET Id=NULL,FMatchId=(SELECT MAX(Id) FROM Matchlog)"_s
               << u"INSERT INTO Savedlegs SELECT * FROM temp.Legs"_s;
    copies << u"UPDATE Savedlegs SET FPlayerId=9 WHERE FScoreside=1"
              " AND FMatchId=(SELECT Id FROM Matchlog WHERE Title='Copy 3')"_s;
    Spoil(source, copies);
    auto opened = OpenMatchSource(source, Db().FileName());
    ASSERT_TRUE(opened) << opened.error().toStdString();
    DbConnection& from = opened.value()->Connection();
    const auto idOf = [&from](const QString& ATitle) {
        return from.ScalarValue(u"SELECT Id FROM Matchlog WHERE Title=?"_s, {ATitle}).toInt();
    };
    const std::vector<int> good{singles, idOf(u"Copy 1"_s), sides, idOf(u"Copy 2"_s)};
    const int bad = idOf(u"Copy 3"_s);

    // A refused match stops the import: the matches before it land, it and
    // those after it leave nothing behind.
    auto target = NewFile(u"target.qov"_s);
    const QString counts = TableCounts(*target);
    const Result<TImportedMatches> first = ImportMatchesFromDatabase({bad, singles}, true, from, *target);
    ASSERT_TRUE(first) << first.error().toStdString();
    EXPECT_TRUE(first.value().Ids.empty());
    EXPECT_TRUE(first.value().Failure.startsWith(u"The match \"Copy 3\" was not imported:"_s))
        << first.value().Failure.toStdString();
    EXPECT_TRUE(first.value().Failure.contains(u"player 9"_s)) << first.value().Failure.toStdString();
    EXPECT_EQ(TableCounts(*target), counts);

    auto partly = NewFile(u"partly.qov"_s);
    const Result<TImportedMatches> third =
        ImportMatchesFromDatabase({singles, sides, bad, good[1]}, true, from, *partly);
    ASSERT_TRUE(third) << third.error().toStdString();
    ASSERT_EQ(third.value().Ids.size(), 2u);
    EXPECT_TRUE(third.value().Failure.startsWith(u"The match \"Copy 3\" was not imported:"_s));
    EXPECT_EQ(MatchDump(*partly, third.value().Ids[0]), MatchDump(from, singles));
    EXPECT_EQ(MatchDump(*partly, third.value().Ids[1]), MatchDump(from, sides));
    EXPECT_EQ(TableCount(*partly, u"Matchlog"_s), 2);

    const Result<TImportedMatches> imported = ImportMatchesFromDatabase(good, true, from, *target);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_TRUE(imported.value().Failure.isEmpty());
    ASSERT_EQ(imported.value().Ids.size(), good.size());
    for (std::size_t index = 0; index < good.size(); ++index) {
        QStringList expected = MatchDump(from, good[index]);
        EXPECT_EQ(MatchDump(*target, imported.value().Ids[index]), expected) << index;
    }
    // Al and Bo, and the three players of each side.
    EXPECT_EQ(TableCount(*target, u"Players"_s), 8);
    EXPECT_EQ(TableCount(*target, u"CountyTeam"_s), 2);
    EXPECT_EQ(TableCount(*target, u"Matchlog"_s), 4);
}

// A source match beyond what a stored match holds is refused before anything
// is written, naming the table and the row at fault: a leg of too many
// visits or too long a text, leg numbers out of range, a date that is no
// date, bytes as the legs' text, a side's name or team that is no text (not
// UTF-8, or with a zero character), a player of blank names, too many
// statistics rows, a title too
// long for its column, a second row of a side in a leg, a leg without
// visits, points left or darts, and a match row without its date, kind or
// result.
TEST_F(MatchTransferTest, AMatchBeyondWhatAStoredMatchHoldsIsRefusedNamingTheRow)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString good = ExportedMatch();
    const struct {
        const char* Name;
        QString Spoil;
        QString Expected;
    } spoiled[] = {
        {"a million visits",
         u"UPDATE Savedlegs SET Gridtext=replace(hex(zeroblob(1000000)),'0','1;') WHERE FLegnum=2"_s,
         u"Table Savedlegs, the row of Id 3: Gridtext is longer than"_s},
        {"601 visits", u"UPDATE Savedlegs SET Gridtext=replace(hex(zeroblob(601)),'00','1;1;') WHERE FLegnum=3"_s,
         u"Table Savedlegs, the row of Id 5: Gridtext holds 601 visits; a leg has at most 500."_s},
        {"a visit of a word", u"UPDATE Savedlegs SET Gridtext='60;441;lots;' WHERE FLegnum=1"_s,
         u"Table Savedlegs, the row of Id 1: Gridtext: Entry 3"_s},
        {"leg 2^40", u"UPDATE Savedlegs SET FLegnum=1099511627776 WHERE FLegnum=3"_s,
         u"Table Savedlegs, the row of Id 5: FLegnum is 1099511627776, not a number from 1 to 999."_s},
        {"leg -3", u"UPDATE Savedlegs SET FLegnum=-3 WHERE FLegnum=3"_s,
         u"Table Savedlegs, the row of Id 5: FLegnum is -3, not a number from 1 to 999."_s},
        {"checkout of leg 2^40", u"UPDATE DartsOut SET Legnum=1099511627776"_s,
         u"Table DartsOut, the row of Id 1: Legnum is 1099511627776"_s},
        {"a date of yesterday", u"UPDATE Matchlog SET TheDate='yesterday'"_s,
         u"Table Matchlog, the row of Id 1: TheDate is \"yesterday\", not a date."_s},
        {"a blob as the legs' text", u"UPDATE Savedlegs SET Gridtext=zeroblob(64) WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: Gridtext holds bytes, not a text."_s},
        {"a player's name that is not UTF-8",
         u"UPDATE Players SET Lastname=CAST(X'426FFE' AS TEXT) WHERE Id=(SELECT MAX(Id) FROM Players)"_s,
         u"Table Players, the row of Id 2: Lastname is not a text in UTF-8."_s},
        {"a player of blank names",
         u"UPDATE Players SET Name=' ',Firstname='\u200B',Lastname='' WHERE Id=(SELECT MAX(Id) FROM Players)"_s,
         u"Table Players, the row of Id 2: Name is blank: the player has no name."_s},
        {"a team's name that is not UTF-8", u"UPDATE Teams SET Name=CAST(X'C0AF' AS TEXT)"_s,
         u": Name is not a text in UTF-8. It stops the team of that row"_s},
        {"a side's name that is not UTF-8",
         u"UPDATE Savedlegs SET FPlayerName=CAST(X'426FFF' AS TEXT) WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FPlayerName is not a text in UTF-8."_s},
        {"a side's team that is not UTF-8",
         u"UPDATE Savedlegs SET FCountry=CAST(X'C0AF' AS TEXT) WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FCountry is not a text in UTF-8."_s},
        {"a side's name with a zero character",
         u"UPDATE Savedlegs SET FPlayerName=CAST(X'426F0078' AS TEXT) WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FPlayerName holds a zero character."_s},
        {"a side's team with a zero character",
         u"UPDATE Savedlegs SET FCountry=CAST(X'426F0078' AS TEXT) WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FCountry holds a zero character."_s},
        {"a side's name with a non-character",
         u"UPDATE Savedlegs SET FPlayerName='Bo'||char(131070)||'x' WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FPlayerName holds the non-character U+1FFFE."_s},
        {"a side's team with a control character",
         u"UPDATE Savedlegs SET FCountry='Bo'||char(133)||'x' WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 4: FCountry holds the control character U+0085."_s},
        {"200000 statistics rows",
         u"INSERT INTO SingleStats (MatchId,PlayerId,Points) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1"
         " FROM n WHERE i<200000) SELECT 1,1+i%2,i FROM n"_s,
         u"The match 1 has more than 1998 rows in the table SingleStats"_s},
        {"two statistics rows of a player",
         u"INSERT INTO SingleStats (MatchId,PlayerId,Points) SELECT MatchId,PlayerId,1 FROM SingleStats LIMIT 1"_s,
         u"Table SingleStats, the row of Id 3: the player"_s},
        {"a title of 100000 characters", u"UPDATE Matchlog SET Title=replace(hex(zeroblob(50000)),'0','x')"_s,
         u"Table Matchlog, the row of Id 1: Title is longer than 120 characters."_s},
        {"a player name of 51 characters",
         u"UPDATE Savedlegs SET FPlayerName=replace(hex(zeroblob(51)),'00','y') WHERE FLegnum=1"_s,
         u"Table Savedlegs, the row of Id 1: FPlayerName is longer than 50 characters."_s},
        {"a second row of a side",
         u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPointsleft,FLegStartPoints,FDartsUsed,"
         "Gridtext) SELECT FMatchId,FLegnum,FScoreside,FPlayerId,FPointsleft,FLegStartPoints,FDartsUsed,Gridtext"
         " FROM Savedlegs WHERE FLegnum=2 AND FScoreside=1"_s,
         u"Table Savedlegs, the row of Id 7: a second row of leg 2 for side 1."_s},
        {"legs without visits, points or darts",
         u"UPDATE Savedlegs SET Gridtext=NULL,FPointsleft=NULL,FTotalPoints=NULL,FDartsUsed=NULL,FTotalDarts=NULL"_s,
         u"Table Savedlegs, the row of Id 1: FPointsleft is missing."_s},
        {"legs without visits", u"UPDATE Savedlegs SET Gridtext=NULL"_s,
         u"Table Savedlegs, the row of Id 1: leg 1 holds no visits."_s},
        {"a leg without visits", u"UPDATE Savedlegs SET Gridtext='' WHERE FLegnum=3"_s,
         u"Table Savedlegs, the row of Id 5: leg 3 holds no visits."_s},
        {"a leg without darts", u"UPDATE Savedlegs SET FDartsUsed=NULL WHERE FLegnum=2 AND FScoreside=0"_s,
         u"Table Savedlegs, the row of Id 3: FDartsUsed is missing."_s},
        {"a match row of NULLs",
         u"UPDATE Matchlog SET Title=NULL,TheDate=NULL,MatchType=NULL,Gametype=NULL,Playertype=NULL,LegFormat=NULL,"
         "LegSetL=NULL,LegSetR=NULL,Version=NULL,Pentpoints=NULL,PlayAllLegs=NULL,Totallegs=NULL,CueId=NULL"_s,
         u"Table Matchlog, the row of Id 1: TheDate is missing."_s},
        {"a match row without its result", u"UPDATE Matchlog SET LegSetR=NULL"_s,
         u"Table Matchlog, the row of Id 1: LegSetR is missing."_s},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(SpoiledCopy(good, c.Name, {c.Spoil}), *target, c.Expected);
    }
}

// A match whose rows contradict each other is refused before anything is
// written, naming the table, the row and what contradicts. The match: Al
// (left) wins legs 1 and 3, Bo leg 2; rows 1 to 6 are the legs' left and
// right rows in turn.
TEST_F(MatchTransferTest, AMatchWhoseRowsContradictEachOtherIsRefusedNamingTheRow)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString good = ExportedMatch();
    const QString won = u"Gridtext='180;321;180;141;141;0;',FPointsleft=0,FDartsUsed=9"_s;
    const struct {
        const char* Name;
        QStringList Spoil;
        QString Expected;
    } spoiled[] = {
        {"the same player on both sides",
         {u"UPDATE Savedlegs SET FPlayerId=1"_s},
         u"Table Savedlegs, the row of Id 2: the player 1 plays on both sides of the match."_s},
        {"the players change sides",
         {u"UPDATE Savedlegs SET FPlayerId=3-FPlayerId WHERE FLegnum=2"_s},
         u"Table Savedlegs, the row of Id 3: the player 2 plays on both sides of the match."_s},
        {"a leg won by both sides",
         {u"UPDATE Savedlegs SET %1 WHERE FLegnum=1"_s.arg(won)},
         u"Table Savedlegs, the row of Id 2: leg 1 is won by both sides."_s},
        {"a leg won by neither side",
         {u"UPDATE Savedlegs SET Gridtext='180;321;180;141;',FPointsleft=141 WHERE FLegnum=1 AND FScoreside=0"_s},
         u"Table Savedlegs, the row of Id 2: leg 1 is won by neither side."_s},
        {"a leg with one side's row",
         {u"DELETE FROM Savedlegs WHERE FLegnum=3 AND FScoreside=1"_s},
         u"Table Savedlegs, the row of Id 5: leg 3 has no row of side 1."_s},
        {"a leg won in no darts",
         {u"UPDATE Savedlegs SET FDartsUsed=0 WHERE FLegnum=2 AND FScoreside=1"_s},
         u"Table Savedlegs, the row of Id 4: FDartsUsed is 0 in the row that wins leg 2."_s},
        {"a leg from 0 points",
         {u"UPDATE Savedlegs SET FLegStartPoints=0 WHERE FLegnum=3 AND FScoreside=0"_s},
         u"Table Savedlegs, the row of Id 5: FLegStartPoints is 0, not a number from 1 to 1000000."_s},
        {"a match from 0 points",
         {u"UPDATE Matchlog SET LegFormat=0"_s},
         u"Table Matchlog, the row of Id 1: LegFormat is 0, not a number from 1 to 1000000."_s},
        {"points left the visits do not leave",
         {u"UPDATE Savedlegs SET FPointsleft=100 WHERE FLegnum=1 AND FScoreside=0"_s},
         u"Table Savedlegs, the row of Id 1: FPointsleft is 100, but leg 1 starts from 501 and its visits score 501."_s},
        {"a result the legs do not give",
         {u"UPDATE Matchlog SET LegSetL=3,LegSetR=0"_s},
         u"Table Matchlog, the row of Id 1: LegSetL and LegSetR give 3-0, but the legs give 2-1 in legs and 0-0 in sets."_s},
        {"sets the legs do not give",
         {u"UPDATE Matchlog SET LegSetL=3,LegSetR=0"_s, u"UPDATE Savedlegs SET FSetsWon=3-3*FScoreside"_s},
         u"Table Matchlog, the row of Id 1: LegSetL and LegSetR give 3-0, but the legs give 2-1 in legs and 3-0 in sets."_s},
        {"a gap in the legs",
         {u"UPDATE Savedlegs SET FLegnum=7 WHERE FLegnum=3"_s},
         u"Table Savedlegs, the row of Id 5: leg 7 follows leg 2; the legs of a match are numbered from 1 without a gap."_s},
        {"no leg 1",
         {u"UPDATE Savedlegs SET FLegnum=FLegnum+1"_s, u"UPDATE DartsOut SET Legnum=Legnum+1"_s},
         u"Table Savedlegs, the row of Id 1: leg 2 follows leg 0;"_s},
        {"a checkout of a leg beyond the match",
         {u"UPDATE DartsOut SET Legnum=4 WHERE Legnum=3"_s},
         u"Table DartsOut, the row of Id 3: Legnum is 4: a checkout of a leg the match does not hold."_s},
        {"a checkout of leg 0",
         {u"UPDATE DartsOut SET Legnum=0 WHERE Legnum=2"_s},
         u"Table DartsOut, the row of Id 2: Legnum is 0: a checkout of a leg the match does not hold."_s},
        {"throws at doubles of a leg beyond the match",
         {u"UPDATE Hits SET Legnum=7 WHERE PlayerId=2"_s},
         u"Table Hits, the row of Id 2: Legnum is 7: throws at doubles in a leg the match does not hold."_s},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(SpoiledCopy(good, c.Name, c.Spoil), *target, c.Expected);
    }
}

// A match of two sides with an entry on both sides is refused.
TEST_F(MatchTransferTest, AMatchWithAnEntryOnBothSidesIsRefused)
{
    PlaySides();
    auto target = NewFile(u"target.qov"_s);
    const QString good = ExportedMatch();
    ExpectRefused(SpoiledCopy(good, "one entry", {u"UPDATE Savedlegs SET FTeamId=4 WHERE FLegnum=5"_s}), *target,
                  u"Table Savedlegs, the row of Id 10: the entry 4 plays on both sides of the match."_s);
}

// A match stored without a date of its own is dated when it is stored, and
// so it can be carried to another file.
TEST_F(MatchTransferTest, AMatchStoredWithoutADateIsDatedAndImports)
{
    PlaySingles();
    Match = CreateMatchlogEntry(u"Undated"_s, 0, 501, QDateTime(), 0, 0, false, Db()).valueOr(0);
    ASSERT_GT(Match, 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=? AND TheDate IS NOT NULL"_s, {Match}), 1);
    auto target = NewFile(u"target.qov"_s);
    const int copied = CarryOver(*target, TempPath(u"undated.qov"_s));
    EXPECT_EQ(MatchDump(*target, copied), MatchDump(Db(), Match));
}

// The match import cleans and bounds names as every other import does: the
// title, the names on the legs, players and teams come in without direction
// overrides, zero widths and the controls below U+0080 (a non-character or a
// control of U+0080..U+009F refuses the match), and a team name beyond its
// column refuses the match.
TEST_F(MatchTransferTest, TheNamesOfAnImportedMatchAreCleanedAndBounded)
{
    PlaySingles();
    const QString file = SpoiledCopy(
        ExportedMatch(), "names",
        {u"UPDATE Matchlog SET Title='Al One'||char(8238)||' v Bo Two'||char(8203)"_s,
         u"UPDATE Players SET Firstname='Al'||char(8203),Name='Al'||char(8203)||' One' WHERE Name='Al One'"_s,
         u"UPDATE Teams SET Name='Ash'||char(8238)||'ford' WHERE Name='Ashford'"_s,
         u"UPDATE Savedlegs SET FPlayerName=char(8238)||FPlayerName||char(7),FCountry='Ash'||char(8203)||'ford'"_s});
    auto target = NewFile(u"target.qov"_s);
    {
        auto source = OpenMatchSource(file, target->FileName());
        ASSERT_TRUE(source) << source.error().toStdString();
        const Result<int> imported = ImportMatchFromDatabase(1, false, source.value()->Connection(), *target);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(target->ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {imported.value()}).toString(),
                  u"Al One v Bo Two"_s);
        EXPECT_EQ(target
                      ->ScalarValue(u"SELECT GROUP_CONCAT(DISTINCT FPlayerName||'/'||FCountry) FROM Savedlegs"
                                    " WHERE FScoreside=0"_s)
                      .toString(),
                  u"Al One/Ashford"_s);
        EXPECT_EQ(target
                      ->ScalarValue(u"SELECT P.Name||'/'||T.Name FROM Players P JOIN Teams T ON T.Id=P.Team"
                                    " WHERE P.Firstname='Al'"_s)
                      .toString(),
                  u"Al One/Ashford"_s);
    }
    Spoil(file, {u"UPDATE Teams SET Name=replace(hex(zeroblob(50000)),'0','t')"_s,
                 u"UPDATE Players SET Name='Al Other',Lastname='Other' WHERE Firstname<>'Bo'"_s});
    ExpectRefused(file, *target, u"Name is longer than 40 characters. It stops the team of that row"_s);
}

// A file written by an earlier build may hold a name with its accent typed
// as a mark of its own: the import credits the match to that player and his
// team, and adds no second one.
TEST_F(MatchTransferTest, APlayerAndTeamStoredInAnotherSpellingAreTheOnesTheMatchIsCreditedTo)
{
    PlaySingles();
    Exec(u"UPDATE Players SET Name='Jos\u00E9 Man',Firstname='Jos\u00E9',Lastname='Man' WHERE Id=1"_s);
    Exec(u"UPDATE Teams SET Name='Z\u00FCrich' WHERE Name='Ashford'"_s);
    auto target = NewFile(u"target.qov"_s);
    ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Zu\u0308rich','ZUR')"_s));
    const int team = int(target->LastInsertId());
    ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES"
                                " ('JOSE\u0301 MAN','JOSE\u0301','MAN',?,1)"_s,
                                {team}));
    const int jose = int(target->LastInsertId());
    const int imported = CarryOver(*target, TempPath(u"JoseManBoTwo.qov"_s));
    ASSERT_GT(imported, 0);
    EXPECT_EQ(TableCount(*target, u"Players"_s), 2);
    EXPECT_EQ(
        target->ScalarValue(u"SELECT COUNT(*) FROM Teams WHERE NameLevel(Name,'Z\u00FCrich') IS NOT NULL"_s).toInt(),
        1);
    EXPECT_EQ(target->ScalarValue(u"SELECT Team FROM Players WHERE Id=?"_s, {jose}).toInt(), team);
    EXPECT_EQ(target
                  ->ScalarValue(
                      u"SELECT MIN(FPlayerId)||'/'||MAX(FPlayerId) FROM Savedlegs WHERE FMatchId=? AND FScoreside=0"_s,
                      {imported})
                  .toString(),
              u"%1/%1"_s.arg(jose));
    EXPECT_EQ(
        target->ScalarValue(u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {imported, jose})
            .toInt(),
        1);
}

// A match of Bo Two of Riverside imported into a file where Bo Two plays
// for Harbour DC beside a team Riverside: each leg holds the name of the
// team its id names, there and after the teams of the receiving file are
// renamed; a leg that held another text than its team's keeps it until its
// team is renamed.
TEST_F(MatchTransferTest, AnImportedLegHoldsTheNameOfTheTeamItsIdNames)
{
    PlaySingles();
    Exec(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RIV')"_s);
    Exec(u"UPDATE Players SET Team=? WHERE Id=2"_s, {int(Db().LastInsertId())});
    Exec(u"UPDATE Savedlegs SET FTeamId=(SELECT Team FROM Players WHERE Id=FPlayerId),"
         "FCountry=CASE WHEN FLegnum=3 THEN 'Played as' ELSE (SELECT T.Name FROM Players P JOIN Teams T ON"
         " T.Id=P.Team WHERE P.Id=FPlayerId) END"_s);
    auto target = NewFile(u"target.qov"_s);
    ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Harbour DC','HDC')"_s));
    const int harbour = int(target->LastInsertId());
    ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RIV')"_s));
    const int riverside = int(target->LastInsertId());
    ASSERT_TRUE(target->Execute(
        u"INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES ('Bo Two','Bo','Two',?,1)"_s, {harbour}));
    const int imported = CarryOver(*target, TempPath(u"BoTwo.qov"_s));
    ASSERT_GT(imported, 0);
    // The legs by side and leg: their team's name and the team's.
    const auto legs = [&] {
        return target
            ->ScalarValue(u"SELECT group_concat(X,',') FROM (SELECT L.FCountry||'/'||IFNULL(T.Name,'') AS X FROM"
                          " Savedlegs L LEFT JOIN Teams T ON T.Id=L.FTeamId WHERE L.FMatchId=? ORDER BY L.FScoreside,"
                          " L.FLegnum)"_s,
                          {imported})
            .toString();
    };
    EXPECT_EQ(legs(), u"Ashford/Ashford,Ashford/Ashford,Played as/Ashford,"
                      "Harbour DC/Harbour DC,Harbour DC/Harbour DC,Played as/Harbour DC"_s);
    const struct {
        int Team;
        const char* NewName;
        const char* Legs;
    } renames[] = {
        {riverside, "Riverton",
         "Ashford/Ashford,Ashford/Ashford,Played as/Ashford,Harbour DC/Harbour DC,Harbour DC/Harbour DC,"
         "Played as/Harbour DC"},
        {harbour, "Harbour",
         "Ashford/Ashford,Ashford/Ashford,Played as/Ashford,Harbour/Harbour,Harbour/Harbour,Harbour/Harbour"},
    };
    for (const auto& rename : renames) {
        SCOPED_TRACE(rename.NewName);
        TTeam team;
        team.SetId(rename.Team);
        team.SetTeamName(QString::fromLatin1(rename.NewName));
        team.SetTeamShort(u"ABC"_s);
        const Result<int> saved = SaveEditedTeam(team, true, *target);
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_EQ(legs(), QString::fromLatin1(rename.Legs));
    }
}

// Two teams of like names ("Delta" and "DELTA"; "Zoë Club" with its "ë" as
// one character and as "e" and a combining mark), each with a pair of the
// match whose legs hold its name: the file the export writes keeps them two
// teams, and the match imported from the file it was played in or from that
// file into a file holding both teams credits each pair to the team spelt as
// its own, its legs holding that team's name.
TEST_F(MatchTransferTest, TwoTeamsOfLikeNamesStayTwoTeamsThroughAnExportAndAnImport)
{
    PlayPairs();
    const std::pair<QString, QString> names[] = {{u"Delta"_s, u"DELTA"_s}, {u"Zo\u00EB Club"_s, u"Zoe\u0308 Club"_s}};
    const QString sideOf = u"SELECT DISTINCT T.Name||'/'||L.FCountry FROM Savedlegs L JOIN Pairs P ON P.Id=L.FPlayerId"
                           " JOIN Teams T ON T.Id=P.TeamId WHERE L.FMatchId=? AND L.FScoreside=?"_s;
    const QString likeTeams = u"SELECT COUNT(*) FROM Teams WHERE NameLevel(Name,?) IS NOT NULL"_s;
    int round = 0;
    for (const auto& [first, second] : names) {
        SCOPED_TRACE(second.toStdString());
        ++round;
        Exec(u"DELETE FROM Teams"_s);
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (1,?,'DEL'),(2,?,'DEL')"_s, {first, second});
        Exec(u"UPDATE Pairs SET TeamId=CASE Id WHEN 100 THEN 1 ELSE 2 END"_s);
        Exec(u"UPDATE Pairs SET TeamName=(SELECT Name FROM Teams WHERE Id=TeamId)"_s);
        Exec(u"UPDATE Savedlegs SET FCountry=(SELECT TeamName FROM Pairs WHERE Id=FPlayerId) WHERE FMatchId=?"_s,
             {Match});
        const QString file = TempPath(u"like-teams%1.qov"_s.arg(round));
        ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, file));
        for (const bool fromExport : {false, true}) {
            SCOPED_TRACE(fromExport ? "from the file the export wrote" : "from the file it was played in");
            auto target = NewFile(u"like-target%1%2.qov"_s.arg(round).arg(int(fromExport)));
            // The team of the other spelling has the lower id.
            for (const QString& name : {second, first})
                ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES (?,'DEL')"_s, {name}));
            int imported = 0;
            if (fromExport) {
                auto source = OpenMatchSource(file, target->FileName());
                ASSERT_TRUE(source) << source.error().toStdString();
                DbConnection& exported = source.value()->Connection();
                EXPECT_EQ(Count(exported, likeTeams, {first}), 2);
                for (const QString& name : {first, second})
                    EXPECT_EQ(Count(exported, u"SELECT COUNT(*) FROM Teams WHERE hex(Name)=hex(?)"_s, {name}), 1);
                EXPECT_EQ(Count(exported, u"SELECT COUNT(DISTINCT TeamId) FROM Pairs"_s, {}), 2);
                const Result<int> copied = ImportMatchFromDatabase(
                    exported.ScalarValue(u"SELECT MAX(Id) FROM Matchlog"_s).toInt(), false, exported, *target);
                ASSERT_TRUE(copied) << copied.error().toStdString();
                imported = copied.value();
            } else {
                const Result<int> copied = ImportMatchFromDatabase(Match, false, Db(), *target);
                ASSERT_TRUE(copied) << copied.error().toStdString();
                imported = copied.value();
            }
            EXPECT_EQ(Count(*target, likeTeams, {first}), 2);
            EXPECT_EQ(target->ScalarValue(sideOf, {imported, 0}).toString(), first + u'/' + first);
            EXPECT_EQ(target->ScalarValue(sideOf, {imported, 1}).toString(), second + u'/' + second);
        }
    }
}

// The pairs of the teams "DELTA" and "delta" of the giving file, imported
// into a file holding "Delta" alone: the stored team is like both and spelt
// as neither, so it is neither's, whichever of them comes first; each is a
// team of its own, and "Delta" keeps no leg of the match.
TEST_F(MatchTransferTest, AStoredTeamLikeTwoTeamsOfTheSourceIsNeithers)
{
    PlayPairs();
    const QString sideOf = u"SELECT DISTINCT T.Name FROM Savedlegs L JOIN Pairs P ON P.Id=L.FPlayerId"
                           " JOIN Teams T ON T.Id=P.TeamId WHERE L.FMatchId=? AND L.FScoreside=?"_s;
    for (const bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst ? "DELTA first" : "delta first");
        Exec(u"DELETE FROM Teams"_s);
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (1,?,'DL1'),(2,?,'DL2')"_s,
             {upperFirst ? u"DELTA"_s : u"delta"_s, upperFirst ? u"delta"_s : u"DELTA"_s});
        Exec(u"UPDATE Pairs SET TeamId=CASE Id WHEN 100 THEN 1 ELSE 2 END"_s);
        Exec(u"UPDATE Pairs SET TeamName=(SELECT Name FROM Teams WHERE Id=TeamId)"_s);
        Exec(u"UPDATE Savedlegs SET FCountry=(SELECT TeamName FROM Pairs WHERE Id=FPlayerId) WHERE FMatchId=?"_s,
             {Match});
        auto target = NewFile(u"alike-target%1.qov"_s.arg(int(upperFirst)));
        ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Delta','DEL')"_s));
        const Result<int> copied = ImportMatchFromDatabase(Match, false, Db(), *target);
        ASSERT_TRUE(copied) << copied.error().toStdString();
        EXPECT_EQ(target
                      ->ScalarValue(u"SELECT group_concat(Name,'/') FROM (SELECT Name FROM Teams "
                                    "WHERE NameLevel(Name,'delta') IS NOT NULL ORDER BY Name COLLATE BINARY)"_s)
                      .toString(),
                  u"DELTA/Delta/delta"_s);
        EXPECT_EQ(target->ScalarValue(sideOf, {copied.value(), 0}).toString(), upperFirst ? u"DELTA"_s : u"delta"_s);
        EXPECT_EQ(target->ScalarValue(sideOf, {copied.value(), 1}).toString(), upperFirst ? u"delta"_s : u"DELTA"_s);
    }
}

// A pair of a team "delta" in the giving file, imported into a file holding
// the teams "Delta" and "DELTA": the team names neither, so the match is
// refused alone, naming both, the file and the team's row, and nothing of it
// is stored; with "Delta" stored alone it is that team.
TEST_F(MatchTransferTest, ATeamTextLikeTwoStoredTeamsRefusesTheMatch)
{
    PlayPairs();
    Exec(u"DELETE FROM Teams"_s);
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (5,'delta','DEL'),(6,'Kent','KEN')"_s);
    Exec(u"UPDATE Pairs SET TeamId=CASE Id WHEN 100 THEN 5 ELSE 6 END"_s);
    Exec(u"UPDATE Pairs SET TeamName=(SELECT Name FROM Teams WHERE Id=TeamId)"_s);
    for (const bool both : {true, false}) {
        SCOPED_TRACE(both ? "beside Delta and DELTA" : "beside Delta alone");
        auto target = NewFile(both ? u"delta-both.qov"_s : u"delta-one.qov"_s);
        ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Delta','DEL')"_s));
        const int delta = int(target->LastInsertId());
        if (both) {
            ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('DELTA','DLT')"_s));
        }
        const Result<TImportedMatches> imported =
            ImportMatchesFromDatabase({Match}, false, Db(), *target, u"club.qov"_s);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        if (!both) {
            ASSERT_EQ(imported.value().Ids.size(), 1u) << imported.value().NotImportedText().toStdString();
            EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Pairs WHERE TeamId=?"_s, {delta}), 1);
            EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Teams WHERE NameLevel(Name,'delta') IS NOT NULL"_s, {}), 1);
            continue;
        }
        EXPECT_TRUE(imported.value().Ids.empty());
        ASSERT_EQ(imported.value().Refused.size(), 1);
        const QString refused = imported.value().Refused.front();
        for (const QString& part : {u"\"Delta\""_s, u"\"DELTA\""_s, u"club.qov"_s, u"Table Teams, the row of Id 5"_s})
            EXPECT_TRUE(refused.contains(part)) << refused.toStdString();
        for (const char* table : {"Matchlog", "Savedlegs", "Pairs", "Players"})
            EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1StringView(table)), {}), 0) << table;
        EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Teams WHERE NameLevel(Name,'delta') IS NOT NULL"_s, {}), 2);
    }
}

// A pairs or triples match whose legs hold the name of their side's team in
// the giving file ("Riverside", as a rename of that team wrote it), imported
// into a file where the side stands in another team: the legs hold that
// team's name, and its rename reaches them.
TEST_F(MatchTransferTest, AnImportedPairsOrTriplesLegHoldsTheNameOfItsTeamHere)
{
    PlayPairs();
    const int pairs = Match;
    PlayTriples();
    const int triples = Match;
    Exec(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RVS')"_s);
    const int riverside = int(Db().LastInsertId());
    for (const char* table : {"Pairs", "Triples"})
        Exec(u"UPDATE %1 SET TeamId=?,TeamName='Riverside'"_s.arg(QLatin1StringView(table)), {riverside});
    Exec(u"UPDATE Savedlegs SET FCountry='Riverside' WHERE FScoreside=0"_s);
    const struct {
        const char* What;
        int Match;
        const char* Entry;
        QStringList Members;
        const char* Display;
    } kinds[] = {
        {"pairs", pairs, "Pairs (Player1,Player2", {u"Al One"_s, u"Bo Two"_s}, "One/Two"},
        {"triples", triples, "Triples (Player1,Player2,Player3", {u"Red P1"_s, u"Red P2"_s, u"Red P3"_s}, "Reds"},
    };
    int round = 0;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        auto target = NewFile(u"harbour%1.qov"_s.arg(++round));
        ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Harbour DC','HDC')"_s));
        const int harbour = int(target->LastInsertId());
        QStringList ids;
        for (const QString& name : kind.Members) {
            ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,?)"_s,
                                        {name, name.section(u' ', 0, 0), name.section(u' ', 1), harbour}));
            ids << QString::number(target->LastInsertId());
        }
        ASSERT_TRUE(target->Execute(u"INSERT INTO %1,TeamId,TeamName,DisplayName) VALUES (%2,?,'Harbour DC',?)"_s.arg(
                                        QLatin1StringView(kind.Entry), ids.join(u',')),
                                    {harbour, QString::fromLatin1(kind.Display)}));
        const int entry = int(target->LastInsertId());
        const Result<int> imported = ImportMatchFromDatabase(kind.Match, false, Db(), *target);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        const QString leftLegs = u"SELECT group_concat(DISTINCT FPlayerId||'/'||FCountry) FROM Savedlegs WHERE"
                                 " FMatchId=? AND FScoreside=0"_s;
        EXPECT_EQ(target->ScalarValue(leftLegs, {imported.value()}).toString(), u"%1/Harbour DC"_s.arg(entry));
        TTeam team;
        team.SetId(harbour);
        team.SetTeamName(u"Harbour"_s);
        team.SetTeamShort(u"HBR"_s);
        ASSERT_TRUE(SaveEditedTeam(team, true, *target));
        EXPECT_EQ(target->ScalarValue(leftLegs, {imported.value()}).toString(), u"%1/Harbour"_s.arg(entry));
    }
}

// A receiving file holding two players of like names as two rows (written
// by an earlier build, or by this one at the answer "New"): a match of the
// second is credited to his row and enters the draw box he stands in; a
// match between the two into an empty file adds each of them.
TEST_F(MatchTransferTest, APlayerOfALikeNameIsCreditedOnHisOwnRow)
{
    const QString legsOf = u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPlayerId=?"_s;
    PlaySingles();
    int round = 0;
    for (const LikeNames& like : LikeNamePairs()) {
        for (const bool thisBuild : {false, true}) {
            ++round;
            SCOPED_TRACE(std::string(like.What) + (thisBuild ? " (this build)" : " (earlier build)"));
            const LikeTarget target = MakeLikeTarget(like, thisBuild, round);
            const QStringList before = PlayerRows(*target.File);
            // The player 1 of the source is the second.
            NameSourcePlayer(1, like, 1);
            const int single = CarryOver(*target.File, TempPath(u"single%1.qov"_s.arg(round)), true);
            ASSERT_GT(single, 0);
            EXPECT_EQ(PlayerRows(*target.File), before);
            EXPECT_EQ(Count(*target.File, legsOf, {single, target.Ids[1]}), 3);
            EXPECT_EQ(Count(*target.File, legsOf, {single, target.Ids[0]}), 0);
            EXPECT_EQ(Count(*target.File, u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s,
                            {single, target.Ids[1]}),
                      1);
            EXPECT_EQ(Count(*target.File, u"SELECT COUNT(*) FROM Draw WHERE MatchId=? AND PlayerId IN (?,?)"_s,
                            {single, target.Ids[1], target.Bo}),
                      2);

            // The first against the second, into an empty file.
            NameSourcePlayer(1, like, 0);
            NameSourcePlayer(2, like, 1);
            auto empty = NewFile(u"empty%1.qov"_s.arg(round));
            const int between = CarryOver(*empty, TempPath(u"between%1.qov"_s.arg(round)));
            ASSERT_GT(between, 0);
            EXPECT_EQ(TableCount(*empty, u"Players"_s), 2);
            for (int index : {0, 1}) {
                const int id =
                    Count(*empty, u"SELECT Id FROM Players WHERE Name=? COLLATE BINARY"_s, {like.FullName(index)});
                EXPECT_GT(id, 0);
                EXPECT_EQ(Count(*empty,
                                u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FScoreside=? AND"
                                " FPlayerId=?"_s,
                                {between, index, id}),
                          3);
            }
            Exec(u"UPDATE Players SET Name='Bo Two',Firstname='Bo',Lastname='Two' WHERE Id=2"_s);
        }
    }
}

// A pairs match of the second of two players of like names finds his pair
// and adds none.
TEST_F(MatchTransferTest, APairOfAPlayerOfALikeNameIsFound)
{
    PlayPairs();
    int round = 0;
    for (const LikeNames& like : LikeNamePairs()) {
        for (const bool thisBuild : {false, true}) {
            ++round;
            SCOPED_TRACE(std::string(like.What) + (thisBuild ? " (this build)" : " (earlier build)"));
            const LikeTarget target = MakeLikeTarget(like, thisBuild, round);
            NameSourcePlayer(1, like, 1);
            const int copied = CarryOver(*target.File, TempPath(u"pairs%1.qov"_s.arg(round)));
            ASSERT_GT(copied, 0);
            EXPECT_EQ(Count(*target.File, u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPlayerId=?"_s,
                            {copied, target.Pair}),
                      2);
            EXPECT_EQ(
                Count(*target.File,
                      u"SELECT COUNT(*) FROM Pairs WHERE (Player1=? AND Player2=?) OR (Player1=? AND Player2=?)"_s,
                      {target.Bo, target.Ids[1], target.Ids[1], target.Bo}),
                1);
            EXPECT_EQ(
                Count(*target.File, u"SELECT COUNT(*) FROM Pairs WHERE ? IN (Player1,Player2)"_s, {target.Ids[0]}), 0);
        }
    }
}

// A source without one of the tables of the matches, or with a view in the
// place of one, is no file of matches: it is refused when it is opened, and
// an import from it writes nothing.
TEST_F(MatchTransferTest, ASourceWithoutTheMatchTablesIsRefused)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString counts = TableCounts(*target);
    const QString good = ExportedMatch();
    const struct {
        const char* Name;
        QStringList Spoil;
        QString Expected;
    } spoiled[] = {
        {"no legs", {u"DROP TABLE Savedlegs"_s}, u"Error: Import aborted. Savedlegs not found !"_s},
        {"legs as a view",
         {u"ALTER TABLE Savedlegs RENAME TO Legs"_s, u"CREATE VIEW Savedlegs AS SELECT * FROM Legs"_s},
         u"Error: Import aborted. Savedlegs not found !"_s},
        {"no statistics", {u"DROP TABLE SingleStats"_s}, u"Error: Import aborted. SingleStats not found !"_s},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.Name);
        const QString file = SpoiledCopy(good, c.Name, c.Spoil);
        EXPECT_EQ(OpenMatchSource(file, target->FileName()).error(), c.Expected);
        DbConnection connection;
        connection.SetConnectionString(u"Data Source="_s + file + u';');
        ASSERT_TRUE(connection.Open());
        const Result<int> imported = ImportMatchFromDatabase(1, true, connection, *target);
        ASSERT_FALSE(imported);
        EXPECT_TRUE(imported.error().contains(u"has no table"_s)) << imported.error().toStdString();
        EXPECT_EQ(TableCounts(*target), counts);
    }
}

// The file a match comes from stays byte for byte as it was, also one that
// the program closed (its header marker read through a copy).
TEST_F(MatchTransferTest, TheSourceFileIsNeverChanged)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString file = TempPath(u"source.qov"_s);
    ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, file));
    const QStringList folder = QDir(TempPath(QString())).entryList(QDir::Files);
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        if (closed)
            TQovDatabase::WriteDbHeader(file, false);
        const QByteArray bytes = qov::test::FileBytes(file);
        {
            auto source = OpenMatchSource(file, target->FileName());
            ASSERT_TRUE(source) << source.error().toStdString();
            const Result<int> imported = ImportMatchFromDatabase(1, true, source.value()->Connection(), *target);
            ASSERT_TRUE(imported) << imported.error().toStdString();
        }
        EXPECT_EQ(qov::test::FileBytes(file), bytes);
        EXPECT_EQ(QDir(TempPath(QString())).entryList(QDir::Files), folder) << "no side files are left beside it";
    }
    EXPECT_EQ(TableCount(*target, u"Matchlog"_s), 2) << "the same match imported twice is there twice";
}

// A source whose log holds committed rows that were never folded into the
// file, without the log's index beside it: its rows are imported, with the
// open header marker and with the marker of a file the program closed, and
// the source is read as it is: its file and log keep their bytes and times,
// and nothing appears beside them, neither while it is open nor after.
TEST_F(MatchTransferTest, ASourceIsReadWithTheRowsOfItsLogAndLeftAsItWas)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString good = ExportedMatch();
    QByteArray fileBytes;
    QByteArray logBytes;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(good).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        for (const char* statement :
             {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0", "UPDATE Matchlog SET Title='From the log'"})
            ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        fileBytes = qov::test::FileBytes(good);
        logBytes = qov::test::FileBytes(good + u"-wal"_s);
        sqlite3_close(db);
    }
    ASSERT_GT(logBytes.size(), 0);

    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const QString folder = TempPath(closed ? u"closed"_s : u"open"_s);
        const QString file = folder + u"/logged.qov"_s;
        qov::test::WriteFileBytes(file, closed ? QByteArray(fileBytes).replace(0, 15, "Foxpro database") : fileBytes);
        qov::test::WriteFileBytes(file + u"-wal"_s, logBytes);
        ASSERT_EQ(TQovDatabase::DatabaseMarker(file), closed ? TDbReturnval::rvClosed : TDbReturnval::rvOpen);
        const QByteArray bytes = qov::test::FileBytes(file);
        const QDateTime fileTime = QFileInfo(file).lastModified();
        const QDateTime logTime = QFileInfo(file + u"-wal"_s).lastModified();
        const QStringList before = qov::test::NamesIn(folder);
        ASSERT_EQ(before, (QStringList{u"logged.qov"_s, u"logged.qov-wal"_s}));
        {
            auto source = OpenMatchSource(file, target->FileName());
            ASSERT_TRUE(source) << source.error().toStdString();
            const Result<int> imported = ImportMatchFromDatabase(1, true, source.value()->Connection(), *target);
            ASSERT_TRUE(imported) << imported.error().toStdString();
            EXPECT_EQ(target->ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {imported.value()}).toString(),
                      u"From the log"_s);
            EXPECT_EQ(qov::test::NamesIn(folder), before) << "nothing is made beside the source while it is read";
        }
        EXPECT_EQ(qov::test::NamesIn(folder), before);
        EXPECT_EQ(qov::test::FileBytes(file), bytes);
        EXPECT_EQ(qov::test::FileBytes(file + u"-wal"_s), logBytes);
        EXPECT_EQ(QFileInfo(file).lastModified(), fileTime);
        EXPECT_EQ(QFileInfo(file + u"-wal"_s).lastModified(), logTime);
    }
}

// A source is read wherever it lies and left as it was. An exported match
// (WAL mode, nothing beside it), the same file in rollback mode, one whose
// log holds committed rows, and one whose log has beside it an index made
// before the log's last rows (stale): each imports with the rows of its log,
// from a folder where anything may be written and from one where nothing
// may (a write-protected stick, a read-only share), and the file and every
// file beside it keep their bytes and times, with nothing new beside them
// and no private copy left. Read-only folders do not stop root.
TEST_F(MatchTransferTest, ASourceIsReadWhereverItLiesAndEverythingBesideItIsLeftAsItWas)
{
    QOV_RUN_AS_A_USER_WHOM_READ_ONLY_FOLDERS_STOP();
    // The private copies go into a database folder of the case's own.
    const QString databaseFolder = TempPath(u"program/database"_s);
    SetProgramFolder(TempPath(u"program"_s));
    const std::shared_ptr<void> programFolder(nullptr, [](void*) { SetProgramFolder(QString()); });
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString exported = ExportedMatch();
    const QString title = Db().ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {Match}).toString();
    ASSERT_FALSE(title.isEmpty());

    // The files of each layout by suffix ("" for the file itself), taken
    // while a writer of another program held the file open.
    using Files = std::map<QString, QByteArray>;
    const auto written = [&](const std::vector<const char*>& AStatements, const QStringList& ASuffixes) {
        const QString file = TempPath(u"writer.qov"_s);
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(exported, file));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        Files files;
        for (const char* statement : AStatements) {
            if (std::strcmp(statement, "index") == 0) {
                files[u"-shm"_s] = qov::test::FileBytes(file + u"-shm"_s);
                continue;
            }
            EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        }
        for (const QString& suffix : ASuffixes)
            if (!files.count(suffix))
                files[suffix] = qov::test::FileBytes(file + suffix);
        sqlite3_close(db);
        return files;
    };
    const std::vector<const char*> logged = {"PRAGMA wal_autocheckpoint=0", "UPDATE Matchlog SET Title='From the log'"};
    struct Case {
        const char* Name;
        Files Layout;
        QString Title;
    };
    const Case cases[] = {
        {"exported", Files{{QString(), qov::test::FileBytes(exported)}}, title},
        {"rollback mode", written({"PRAGMA journal_mode=DELETE"}, {QString()}), title},
        {"log", written(logged, {QString(), u"-wal"_s}), u"From the log"_s},
        {"log with a stale index",
         written({"PRAGMA wal_autocheckpoint=0", "UPDATE Matchlog SET Title='Before'", "index",
                  "UPDATE Matchlog SET Title='From the log'"},
                 {QString(), u"-wal"_s}),
         u"From the log"_s},
    };
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(cases[0].Layout.at(QString()).mid(18, 2), QByteArray("\2\2")) << "the export is in WAL mode";
    ASSERT_EQ(cases[1].Layout.at(QString()).mid(18, 2), QByteArray("\1\1")) << "rollback mode";
    ASSERT_EQ(cases[3].Layout.size(), 3u);

    for (const Case& c : cases) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (readOnly ? ", read-only folder" : ""));
            const QString folder = TempPath(u"%1-%2"_s.arg(QString::fromLatin1(c.Name)).arg(readOnly));
            const QString file = folder + u"/match.qov"_s;
            for (const auto& [suffix, bytes] : c.Layout)
                qov::test::WriteFileBytes(file + suffix, bytes);
            std::map<QString, QDateTime> times;
            for (const auto& [suffix, bytes] : c.Layout)
                times[suffix] = QFileInfo(file + suffix).lastModified();
            const QStringList before = qov::test::NamesIn(folder);
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
                        || !readOnly);
            const std::shared_ptr<void> writable(nullptr, [folder](void*) {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            });
            {
                auto source = OpenMatchSource(file, target->FileName());
                ASSERT_TRUE(source) << source.error().toStdString();
                const Result<int> imported = ImportMatchFromDatabase(1, true, source.value()->Connection(), *target);
                ASSERT_TRUE(imported) << imported.error().toStdString();
                EXPECT_EQ(
                    target->ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {imported.value()}).toString(),
                    c.Title);
                EXPECT_EQ(qov::test::NamesIn(folder), before) << "nothing is made beside the source while it is read";
                const Result<TSourcePlayers> players = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
                ASSERT_TRUE(players) << players.error().toStdString();
                EXPECT_EQ(players.value().Players.size(), 1u) << "the player with a team";
            }
            EXPECT_EQ(qov::test::NamesIn(folder), before);
            for (const auto& [suffix, bytes] : c.Layout) {
                EXPECT_EQ(qov::test::FileBytes(file + suffix), bytes) << suffix.toStdString();
                EXPECT_EQ(QFileInfo(file + suffix).lastModified(), times[suffix]) << suffix.toStdString();
            }
            EXPECT_EQ(qov::test::NamesIn(databaseFolder), QStringList()) << "no private copy is left";
        }
    }
}

// An export target or an import source that is a pipe, a folder, a device or
// a socket, or that has one as its log or journal, is refused at once,
// naming it: no file is built beside it, nothing stands in its place, and
// nothing is imported.
TEST_F(MatchTransferTest, ATargetOrSourceThatIsNoRegularFileIsRefusedAtOnce)
{
    PlaySingles();
    auto target = NewFile(u"target.qov"_s);
    const QString counts = TableCounts(*target);
    for (const qov::test::NonFile::Kind kind : qov::test::NonFileKinds) {
        for (const QString& suffix : {QString(), u"-wal"_s, u"-journal"_s}) {
            const QString folder = TempPath(u"case%1%2"_s.arg(int(kind)).arg(suffix));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString file = folder + u"/match.qov"_s;
            if (!suffix.isEmpty()) {
                ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, file));
            }
            const qov::test::NonFile made(kind, file + suffix);
            SCOPED_TRACE(made.Path().toStdString());
            const QStringList before = qov::test::NamesIn(folder);
            const QString expected = u"%1 is a %2, not a file."_s.arg(made.Path(), made.KindName());

            EXPECT_EQ(ExportMatchToDatabase(Db(), Match, file).error(), expected);
            EXPECT_EQ(OpenMatchSource(file, target->FileName()).error(), expected);
            EXPECT_TRUE(made.Unchanged());
            EXPECT_EQ(qov::test::NamesIn(folder), before);
        }
    }
    EXPECT_EQ(TableCounts(*target), counts);
}

// A failed export leaves no file, neither the new one nor a half one, and an
// older file of the name as it was; the open database is never a target.
TEST_F(MatchTransferTest, AFailedExportLeavesNoFile)
{
    PlaySingles();
    const QString file = TempPath(u"export.qov"_s);
    Exec(u"UPDATE Savedlegs SET FPlayerId=99 WHERE FLegnum=2 AND FScoreside=1"_s);
    const Result<void> refused = ExportMatchToDatabase(Db(), Match, file);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(u"names the side 99"_s)) << refused.error().toStdString();
    EXPECT_EQ(QDir(TempPath(QString())).entryList({u"export*"_s}), QStringList());

    {
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    EXPECT_FALSE(ExportMatchToDatabase(Db(), Match, file));
    EXPECT_EQ(qov::test::FileBytes(file), QByteArray("older"));
    EXPECT_EQ(QDir(TempPath(QString())).entryList({u"export*"_s}), QStringList{u"export.qov"_s});

    const QByteArray open = qov::test::FileBytes(Db().FileName());
    const Result<void> itself = ExportMatchToDatabase(Db(), Match, Db().FileName());
    ASSERT_FALSE(itself);
    EXPECT_TRUE(itself.error().contains(u"is the open database"_s));
    auto held = NewFile(u"held.qov"_s);
    const Result<void> inUse = ExportMatchToDatabase(Db(), Match, held->FileName());
    ASSERT_FALSE(inUse);
    EXPECT_TRUE(inUse.error().contains(u"is in use"_s));
    EXPECT_EQ(TableCount(*held, u"Matchlog"_s), 0);
}

// The draw update enters a singles match into the first open match of its
// two players within one tournament, never into places without a player,
// played matches, or two half matches of different tournaments.
TEST_F(MatchTransferTest, TheDrawUpdateEntersTheFirstOpenMatchOfBothPlayersInOneTournament)
{
    PlaySingles();
    const QString file = TempPath(u"draw.qov"_s);
    ASSERT_TRUE(ExportMatchToDatabase(Db(), Match, file));
    auto target = NewFile(u"target.qov"_s);
    // Al is 11 and Bo 12 in the target. Tournament 1: box 0 Al against
    // Zed, box 3 Al against Bo, box 5 Al against Bo again. Tournament 2: box
    // 1 Bo against Zed; box 2 played already by Al and Bo.
    ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (11,'Al One','Al','One'),"
                                "(12,'Bo Two','Bo','Two'),(13,'Zed Zero','Zed','Zero')"_s));
    ASSERT_TRUE(target->Execute(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,MatchId) VALUES"
                                " (1,0,0,11,0),(1,0,-1,13,0),(2,0,0,12,0),(2,0,-1,0,0),"
                                " (2,2,0,11,40),(2,2,-1,12,40),"
                                " (1,3,0,11,0),(1,3,-1,12,0),(1,5,0,12,0),(1,5,-1,11,0)"_s));
    const auto rows = [&target] {
        QStringList found;
        DbQuery query(target.get());
        EXPECT_TRUE(query.Open(
            u"SELECT TournamentId,Matchnum,PlayerId,MatchId,Legswon FROM Draw ORDER BY TournamentId,Matchnum,PlayerId"_s));
        for (query.First(); !query.Eof(); query.Next())
            found << RowText(query, {}).join(u',');
        return found;
    };
    const QStringList before = rows();
    auto source = OpenMatchSource(file, target->FileName());
    ASSERT_TRUE(source);
    const Result<int> untouched = ImportMatchFromDatabase(1, false, source.value()->Connection(), *target);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(rows(), before) << "without the draw update the draw stays";
    const Result<int> entered = ImportMatchFromDatabase(1, true, source.value()->Connection(), *target);
    ASSERT_TRUE(entered);
    QStringList expected = before;
    for (QString& row : expected)
        if (row.startsWith(u"TournamentId=1,Matchnum=3,"_s))
            row.replace(u"MatchId=0,Legswon=0"_s, row.contains(u"PlayerId=11"_s)
                                                      ? u"MatchId=%1,Legswon=2"_s.arg(entered.value())
                                                      : u"MatchId=%1,Legswon=1"_s.arg(entered.value()));
    EXPECT_EQ(rows(), expected);
}

// A score-sheet text with empty cells is stored without them, and every
// copied leg row counts its rows from the visits of its text: the recorder's
// rows (which count the sheet's empty rows too) and a side stored with a row
// too many come over with their visits; a side without a visit (a loser
// who never threw, his points left as he started) keeps its count.
TEST_F(MatchTransferTest, EveryCopiedLegCountsItsRowsFromTheVisitsOfItsText)
{
    PlaySingles();
    const struct {
        int Leg;
        int Side;
        QString Stored;
        int StoredRows;
        QString Copied;
        int CopiedRows;
    } cases[] = {
        {1, 0, u"180;321;;;180;141;141;0;"_s, 9, u"180;321;180;141;141;0;"_s, 3},
        {1, 1, u"60;441;60;381;"_s, 3, u"60;441;60;381;"_s, 2},
        {2, 0, QString(), 1, QString(), 1},
    };
    for (const auto& c : cases)
        Exec(u"UPDATE Savedlegs SET Gridtext=?,FRowcount=? WHERE FLegnum=? AND FScoreside=?"_s,
             {c.Stored, c.StoredRows, c.Leg, c.Side});
    Exec(u"UPDATE Savedlegs SET FPointsleft=FLegStartPoints WHERE IFNULL(Gridtext,'')=''"_s);
    ASSERT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FLegnum=3 AND FRowcount<>3"_s), 2)
        << "the recorder's rows count more rows than visits";
    auto target = NewFile(u"target.qov"_s);
    const int copied = CarryOver(*target, TempPath(u"cells.qov"_s));
    DbQuery query(target.get());
    for (const auto& c : cases) {
        ASSERT_TRUE(query.Open(u"SELECT Gridtext,FRowcount FROM Savedlegs WHERE FMatchId=? AND FLegnum=?"
                               " AND FScoreside=?"_s,
                               {copied, c.Leg, c.Side}));
        EXPECT_EQ(query.AsString(u"Gridtext"_s), c.Copied) << c.Stored.toStdString();
        EXPECT_EQ(query.AsInteger(u"FRowcount"_s), c.CopiedRows) << c.Stored.toStdString();
    }
    ASSERT_TRUE(query.Open(u"SELECT FScoreside,FRowcount FROM Savedlegs WHERE FMatchId=? AND FLegnum=3"
                           " ORDER BY FScoreside"_s,
                           {copied}));
    EXPECT_EQ(query.AsInteger(u"FRowcount"_s), 3) << "the winner of leg 3 in three visits";
    query.Next();
    EXPECT_EQ(query.AsInteger(u"FRowcount"_s), 2) << "the loser in two";
}

}  // namespace

namespace {

// The source's match of Al One (player 1) against Bo Two copied as a second
// match in which the player AFor stands for player 1; its id.
int CopyOfTheMatch(DbConnection& ASource, int AMatch, int AFor)
{
    const int copy = ASource.ScalarValue(u"SELECT MAX(Id)+1 FROM Matchlog"_s).toInt();
    const QString player = u"CASE PlayerId WHEN 1 THEN %1 ELSE PlayerId END"_s.arg(AFor);
    const QStringList statements = {
        u"CREATE TEMP TABLE m AS SELECT * FROM Matchlog WHERE Id=%1"_s.arg(AMatch),
        u"UPDATE m SET Id=%1"_s.arg(copy),
        u"INSERT INTO Matchlog SELECT * FROM m"_s,
        u"CREATE TEMP TABLE l AS SELECT * FROM Savedlegs WHERE FMatchId=%1"_s.arg(AMatch),
        u"UPDATE l SET Id=NULL,FMatchId=%1,FPlayerId=CASE FPlayerId WHEN 1 THEN %2 ELSE FPlayerId END"_s.arg(copy).arg(
            AFor),
        u"INSERT INTO Savedlegs SELECT * FROM l"_s,
        u"CREATE TEMP TABLE s AS SELECT * FROM SingleStats WHERE MatchId=%1"_s.arg(AMatch),
        u"UPDATE s SET Id=NULL,MatchId=%1,PlayerId=%2"_s.arg(copy).arg(player),
        u"INSERT INTO SingleStats SELECT * FROM s"_s,
        u"DROP TABLE m"_s,
        u"DROP TABLE l"_s,
        u"DROP TABLE s"_s,
    };
    for (const QString& sql : statements)
        EXPECT_TRUE(ASource.Execute(sql)) << sql.toStdString() << ASource.LastError().toStdString();
    return copy;
}

}  // namespace

// One import of several matches claims every name of every match before the
// first is mapped: whatever the order asked, each spelling of the source is
// credited to the row that holds it exactly, and no row of a stored name is
// made again. The register as an earlier build left it (plain SQL).
TEST_F(MatchTransferTest, TheMatchesOfOneImportAreCreditedAlikeInEveryOrder)
{
    PlaySingles();
    Exec(u"UPDATE Players SET Name='ann smith',Firstname='ann',Lastname='smith' WHERE Id=1"_s);
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (3,'Ann Smith','Ann','Smith')"_s);
    const int lower = Match;
    const int upper = CopyOfTheMatch(Db(), Match, 3);
    const QString legsOf = u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPlayerId=?"_s;
    const struct {
        const char* What;
        std::vector<int> Order;
    } orders[] = {{"lower case first", {lower, upper}}, {"as stored first", {upper, lower}}};
    int round = 0;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.What);
        auto target = NewFile(u"order%1.qov"_s.arg(++round));
        ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname) VALUES"
                                    " ('Ann Smith','Ann','Smith'),('Bo Two','Bo','Two')"_s));
        const Result<TImportedMatches> imported = ImportMatchesFromDatabase(order.Order, false, Db(), *target);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        ASSERT_EQ(imported.value().Ids.size(), 2u) << imported.value().Failure.toStdString();
        EXPECT_EQ(PlayerRows(*target),
                  (QStringList{u"ID=1,Name=Ann Smith"_s, u"ID=2,Name=Bo Two"_s, u"ID=3,Name=ann smith"_s}));
        const int upperNew = imported.value().Ids[order.Order[0] == upper ? 0 : 1];
        const int lowerNew = imported.value().Ids[order.Order[0] == lower ? 0 : 1];
        EXPECT_EQ(Count(*target, legsOf, {upperNew, 1}), 3);
        EXPECT_EQ(Count(*target, legsOf, {lowerNew, 3}), 3);
        EXPECT_EQ(Count(*target, legsOf, {lowerNew, 1}), 0);
    }
}

// The legs of the matches of one import are read for their claims at once:
// a match among them with more leg rows than a stored match holds stops the
// import at it, and the matches before it land as they would alone.
TEST_F(MatchTransferTest, AMatchOfTooManyLegRowsInAListStopsTheImportAtIt)
{
    PlaySingles();
    const int first = Match;
    const int crowded = CopyOfTheMatch(Db(), Match, 1);
    const int last = CopyOfTheMatch(Db(), Match, 2);
    Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) WITH RECURSIVE n(i) AS (SELECT 1"
         " UNION ALL SELECT i+1 FROM n WHERE i<2000) SELECT %1,1+i/2,i%2,1+i%2 FROM n"_s.arg(crowded));
    auto target = NewFile(u"target.qov"_s);
    const Result<TImportedMatches> imported = ImportMatchesFromDatabase({first, crowded, last}, false, Db(), *target);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    ASSERT_EQ(imported.value().Ids.size(), 1u);
    EXPECT_TRUE(imported.value().Failure.contains(u"has more than 1998 rows in the table Savedlegs"_s))
        << imported.value().Failure.toStdString();
    EXPECT_EQ(MatchDump(*target, imported.value().Ids[0]), MatchDump(Db(), first));
    EXPECT_EQ(TableCount(*target, u"Matchlog"_s), 1);
}

// Two players of the source whose names differ only in how their letters are
// composed ("José" with "é" and with "e" and a combining acute) are two
// players: into an empty register each gets a row of his own spelling, and a
// register holding both rows (in either order) credits each to his own.
TEST_F(MatchTransferTest, TwoSpellingsDifferingOnlyInCompositionStayTwoPlayers)
{
    PlaySingles();
    const QString composed = u"Jos\u00E9"_s;
    const QString decomposed = u"Jose\u0301"_s;
    Exec(u"UPDATE Players SET Name=?,Firstname=?,Lastname='Ruiz' WHERE Id=1"_s,
         {QString(composed + u" Ruiz"_s), composed});
    Exec(u"UPDATE Players SET Name=?,Firstname=?,Lastname='Ruiz' WHERE Id=2"_s,
         {QString(decomposed + u" Ruiz"_s), decomposed});
    const QString sideOf = u"SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? AND FScoreside=? LIMIT 1"_s;
    const QString nameOf = u"SELECT Name FROM Players WHERE Id=?"_s;
    const struct {
        const char* What;
        QStringList Stored;
    } registers[] = {
        {"empty", {}}, {"composed first", {composed, decomposed}}, {"decomposed first", {decomposed, composed}}};
    int round = 0;
    for (const auto& c : registers) {
        SCOPED_TRACE(c.What);
        auto target = NewFile(u"composed%1.qov"_s.arg(++round));
        for (const QString& first : c.Stored)
            ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,'Ruiz')"_s,
                                        {QString(first + u" Ruiz"_s), first}));
        const Result<int> imported = ImportMatchFromDatabase(Match, false, Db(), *target);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(TableCount(*target, u"Players"_s), 2);
        const int left = Count(*target, sideOf, {imported.value(), 0});
        const int right = Count(*target, sideOf, {imported.value(), 1});
        EXPECT_NE(left, right);
        EXPECT_EQ(target->ScalarValue(nameOf, {left}).toString(), composed + u" Ruiz"_s);
        EXPECT_EQ(target->ScalarValue(nameOf, {right}).toString(), decomposed + u" Ruiz"_s);
        // Read again, the match adds and renames nothing.
        const QStringList rows = PlayerRows(*target);
        const Result<int> again = ImportMatchFromDatabase(Match, false, Db(), *target);
        ASSERT_TRUE(again) << again.error().toStdString();
        EXPECT_EQ(PlayerRows(*target), rows);
        EXPECT_EQ(Count(*target, sideOf, {again.value(), 0}), left);
        EXPECT_EQ(Count(*target, sideOf, {again.value(), 1}), right);
    }
}

// A name of the source that is no text (bytes, a text that is not UTF-8, a
// zero character, a control character or a non-character inside) refuses only what it stops: its player, or its team
// with the team's players, and the matches they play in. The match import
// takes the other matches and "Players of another database" lists the other
// players, and both name the chosen file, the row and what it stops. Al One
// (row 1) of Ashford and Bo Two play the singles match; the county match of
// Devon and Kent is played by others.
TEST_F(MatchTransferTest, ANameThatIsNoTextRefusesOnlyWhatItStops)
{
    PlaySingles();
    const int singles = Match;
    PlaySides();
    const int sides = Match;
    const QString good = TempPath(u"good.qov"_s);
    ASSERT_TRUE(Db().BackupTo(good));
    const Result<TSourcePlayers> all = ReadSourcePlayers(good, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(all) << all.error().toStdString();
    const QString ashford = QString::number(Number(u"SELECT Id FROM Teams WHERE Name='Ashford'"_s));
    const struct {
        const char* Name;
        QString Spoil;
        QString Expected;
        QString LeftOut;
    } spoiled[] = {
        {"bytes as a first name", u"UPDATE Players SET Firstname=X'426FFF' WHERE Name='Al One'"_s,
         u"Table Players, the row of Id 1: Firstname holds bytes, not a text."_s,
         u"The player of that row is left out."_s},
        {"bytes that are UTF-8", u"UPDATE Players SET Lastname=CAST('Two' AS BLOB) WHERE Name='Al One'"_s,
         u"Table Players, the row of Id 1: Lastname holds bytes, not a text."_s,
         u"The player of that row is left out."_s},
        {"a zero character", u"UPDATE Players SET Firstname=CAST(X'426F0078' AS TEXT) WHERE Name='Al One'"_s,
         u"Table Players, the row of Id 1: Firstname holds a zero character, which no name holds."_s,
         u"The player of that row is left out."_s},
        {"a non-character", u"UPDATE Players SET Firstname='Bo'||char(65535)||'x' WHERE Name='Al One'"_s,
         u"Table Players, the row of Id 1: Firstname holds the non-character U+FFFF, which no name holds."_s,
         u"The player of that row is left out."_s},
        {"a control character", u"UPDATE Players SET Lastname='On'||char(133)||'e' WHERE Name='Al One'"_s,
         u"Table Players, the row of Id 1: Lastname holds the control character U+0085, which no name holds."_s,
         u"The player of that row is left out."_s},
        {"a team name with a non-character", u"UPDATE Teams SET Name='Ash'||char(64976) WHERE Name='Ashford'"_s,
         u"Table Teams, the row of Id %1: Name holds the non-character U+FDD0, which no name holds."_s.arg(ashford),
         u"The team of that row is left out with its 1 players."_s},
        {"a team name that is not UTF-8", u"UPDATE Teams SET Name=CAST(X'C0AF' AS TEXT) WHERE Name='Ashford'"_s,
         u"Table Teams, the row of Id %1: Name is not a text in UTF-8."_s.arg(ashford),
         u"The team of that row is left out with its 1 players."_s},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.Name);
        const QString file = SpoiledCopy(good, c.Name, {c.Spoil});
        auto target = NewFile(QString::fromLatin1(c.Name).replace(u' ', u'_') + u"_target.qov"_s);
        auto source = OpenMatchSource(file, target->FileName());
        ASSERT_TRUE(source) << source.error().toStdString();
        DbConnection& from = source.value()->Connection();
        const Result<TImportedMatches> imported =
            ImportMatchesFromDatabase({singles, sides}, true, from, *target, file);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_TRUE(imported.value().Failure.isEmpty()) << imported.value().Failure.toStdString();
        ASSERT_EQ(imported.value().Ids.size(), 1u);
        EXPECT_EQ(MatchDump(*target, imported.value().Ids[0]), MatchDump(from, sides));
        EXPECT_EQ(TableCount(*target, u"Matchlog"_s), 1);
        EXPECT_EQ(imported.value().RefusedMatches, std::vector<int>{singles});
        ASSERT_EQ(imported.value().Refused.size(), 1);
        const QString& refused = imported.value().Refused[0];
        EXPECT_TRUE(refused.startsWith(
            u"The match \"Left v Right\" was not imported: in the file %1, %2"_s.arg(file, c.Expected)))
            << refused.toStdString();

        const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read.value().Players.size(), all.value().Players.size() - 1);
        EXPECT_EQ(read.value().LeftOut, QStringList{u"In the file %1, %2 %3"_s.arg(file, c.Expected, c.LeftOut)});
    }
}

namespace {

// Ten matches of Al and Bo in one file, one or two of them with a leg whose
// name or team holds a zero character: each such match alone is refused,
// naming the file and the leg by its id, whatever its place among the other
// matches; the other matches land whole, and the message says how many.
TEST_F(MatchTransferTest, AMatchWithALegAtFaultIsRefusedAloneAndTheOthersLand)
{
    PlaySingles();
    std::vector<int> matches{Match};
    while (matches.size() < 10)
        matches.push_back(CopyOfTheMatch(Db(), Match, 1));
    for (std::size_t index = 0; index < matches.size(); ++index)
        Exec(u"UPDATE Matchlog SET Title=? WHERE Id=?"_s, {u"Match %1"_s.arg(index + 1), matches[index]});
    const QString good = TempPath(u"ten.qov"_s);
    ASSERT_TRUE(Db().BackupTo(good));
    // The third leg row of a match: its id is not its place in the match.
    const auto legOf = [this](int AMatch) {
        return int(Number(u"SELECT Id FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 1 OFFSET 2"_s,
                          {AMatch}));
    };
    const struct {
        const char* Name;
        std::vector<std::size_t> Bad;
        QString Column;
    } cases[] = {
        {"a name of match 1", {0}, u"FPlayerName"_s},
        {"a team of match 3", {2}, u"FCountry"_s},
        {"names of matches 1 and 3", {0, 2}, u"FPlayerName"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList spoil;
        QStringList expected;
        std::vector<int> refused;
        for (const std::size_t bad : c.Bad) {
            const int leg = legOf(matches[bad]);
            spoil << u"UPDATE Savedlegs SET %1=CAST(X'426F0078' AS TEXT) WHERE Id=%2"_s.arg(c.Column).arg(leg);
            expected << u"The match \"Match %1\" was not imported: in the file %2, Table Savedlegs, the row of Id %3:"
                        " %4 holds a zero character."_s.arg(bad + 1)
                            .arg(TempPath(QString::fromLatin1(c.Name).replace(u' ', u'_') + u".qov"_s))
                            .arg(leg)
                            .arg(c.Column);
            refused.push_back(matches[bad]);
        }
        const QString file = SpoiledCopy(good, c.Name, spoil);
        auto target = NewFile(QString::fromLatin1(c.Name).replace(u' ', u'_') + u"_target.qov"_s);
        auto source = OpenMatchSource(file, target->FileName());
        ASSERT_TRUE(source) << source.error().toStdString();
        DbConnection& from = source.value()->Connection();
        const Result<TImportedMatches> imported = ImportMatchesFromDatabase(matches, false, from, *target, file);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_TRUE(imported.value().Failure.isEmpty()) << imported.value().Failure.toStdString();
        EXPECT_EQ(imported.value().RefusedMatches, refused);
        EXPECT_EQ(imported.value().Refused, expected);
        const std::size_t landed = matches.size() - refused.size();
        EXPECT_EQ(
            imported.value().NotImportedText(),
            (expected + QStringList{u"Matches imported: %1 of 10; not imported: %2."_s.arg(landed).arg(refused.size())})
                .join(u"\r\n"_s));
        ASSERT_EQ(imported.value().Ids.size(), landed);
        std::size_t copy = 0;
        for (const int match : matches) {
            if (std::ranges::find(refused, match) == refused.end()) {
                EXPECT_EQ(MatchDump(*target, imported.value().Ids[copy++]), MatchDump(from, match)) << match;
            }
        }
        EXPECT_EQ(TableCount(*target, u"Matchlog"_s), qint64(landed));
        EXPECT_EQ(TableCount(*target, u"Savedlegs"_s), qint64(6 * landed));
        EXPECT_EQ(TableCount(*target, u"Players"_s), 2);
    }
}

// A row of the register at fault is named by its id, whatever rows were
// deleted before it: Bo Two (of Ashford, so that the register lists him) as
// player 6 of a file whose players 2 and 3 were deleted, its fourth row of
// players.
TEST_F(MatchTransferTest, ARowAtFaultIsNamedByItsIdAfterDeletedRows)
{
    PlaySingles();
    const QString good = TempPath(u"good.qov"_s);
    ASSERT_TRUE(Db().BackupTo(good));
    const QString file = SpoiledCopy(
        good, "deleted rows",
        {u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (3,'Cy Three','Cy','Three'),"
         "(4,'Di Four','Di','Four'),(5,'Ed Five','Ed','Five')"_s,
         u"UPDATE Players SET Id=6,Lastname=CAST(X'54770078' AS TEXT),Team=(SELECT Team FROM Players WHERE Id=1)"
         " WHERE Id=2"_s,
         u"DELETE FROM Players WHERE Id=3"_s, u"UPDATE Savedlegs SET FPlayerId=6 WHERE FPlayerId=2"_s,
         u"UPDATE SingleStats SET PlayerId=6 WHERE PlayerId=2"_s, u"UPDATE Hits SET PlayerId=6 WHERE PlayerId=2"_s,
         u"UPDATE DartsOut SET PlayerId=6 WHERE PlayerId=2"_s});
    const QString fault = u"Table Players, the row of Id 6: Lastname holds a zero character, which no name holds."_s;
    auto target = NewFile(u"target.qov"_s);
    auto source = OpenMatchSource(file, target->FileName());
    ASSERT_TRUE(source) << source.error().toStdString();
    const Result<TImportedMatches> imported =
        ImportMatchesFromDatabase({Match}, false, source.value()->Connection(), *target, file);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_TRUE(imported.value().Ids.empty());
    EXPECT_EQ(imported.value().Refused,
              QStringList{u"The match \"Left v Right\" was not imported: in the file %1, %2 It stops the player of that"
                          " row and the matches played by it."_s.arg(file, fault)});

    const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().LeftOut,
              QStringList{u"In the file %1, %2 The player of that row is left out."_s.arg(file, fault)});
}

// Al One of Ashford is credited on the row of Al One of Ashford, though the
// receiving file holds an Al One of another team first, and the players of
// another database take that row too; where his team is not stored, the row
// his name finds first is his, and he moves to his team.
TEST_F(MatchTransferTest, APlayerIsCreditedOnTheRowOfHisTeam)
{
    PlaySingles();
    const struct {
        const char* What;
        QString FirstTeam;
        QString SecondTeam;
        int Credited;
    } cases[] = {
        {"his team second", u"Harbour DC"_s, u"Ashford"_s, 1},
        {"his team first", u"Ashford"_s, u"Harbour DC"_s, 0},
        {"his team not stored", u"Harbour DC"_s, u"Dockside"_s, 0},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto target = NewFile(u"target%1.qov"_s.arg(++round));
        int ids[2] = {};
        for (const int index : {0, 1}) {
            ASSERT_TRUE(target->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES (?,?)"_s,
                                        {index == 0 ? c.FirstTeam : c.SecondTeam, u"T%1"_s.arg(index)}));
            const int team = int(target->LastInsertId());
            ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) "
                                        "VALUES ('Al One','Al','One',?,?)"_s,
                                        {team, index + 1}));
            ids[index] = int(target->LastInsertId());
        }
        const QString file = TempPath(u"AlOne%1.qov"_s.arg(round));
        const int imported = CarryOver(*target, file);
        ASSERT_GT(imported, 0);
        EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FScoreside=0 AND FPlayerId=?"_s,
                        {imported, ids[c.Credited]}),
                  3);
        EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Players WHERE Name='Al One'"_s, {}), 2);

        // The players of the exported file take the same row.
        const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
        ASSERT_TRUE(read) << read.error().toStdString();
        ASSERT_TRUE(ImportSourcePlayers(read.value().Players, *target));
        EXPECT_EQ(Count(*target, u"SELECT COUNT(*) FROM Players WHERE Name='Al One'"_s, {}), 2);
        EXPECT_EQ(target
                      ->ScalarValue(u"SELECT T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Id=?"_s,
                                    {ids[c.Credited]})
                      .toString(),
                  u"Ashford"_s);
    }
}

}  // namespace
