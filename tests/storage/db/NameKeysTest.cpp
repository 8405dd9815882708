#include "platform/DbTransaction.h"
#include "storage/db/NameKeys.h"
#include "storage/db/SqlConditions.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace qov;

namespace {

class NameKeysTest : public MatchDatabaseTest {
protected:
    // Another connection on the file, as another program or window holds.
    std::unique_ptr<DbConnection> Other(bool AReadOnly = false)
    {
        auto other = NewConnection();
        other->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
        EXPECT_TRUE(AReadOnly ? other->OpenReadOnly() : other->Open());
        return other;
    }

    static int AddPlayer(DbConnection& ADb, const QString& AName)
    {
        EXPECT_TRUE(ADb.Execute(QStringLiteral("INSERT INTO Players (Name) VALUES (?)"), {AName}))
            << ADb.LastError().toStdString();
        return int(ADb.LastInsertId());
    }

    static int Found(DbConnection& ADb, const QString& AName)
    {
        const Result<int> id = PlayerIdByName(ADb, AName);
        EXPECT_TRUE(id) << id.error().toStdString();
        return id.valueOr(-1);
    }

    // The row a lookup finds by reading every row of the table.
    static int Scanned(DbConnection& ADb, const QString& AName)
    {
        return ADb
            .ScalarValue(QStringLiteral("SELECT Id FROM Players WHERE %1 ORDER BY %2 LIMIT 1")
                             .arg(NameIs(u"Name", u"Name"), NameOrder(u"Name", u"Name", u"Id")),
                         DbParams().bind(QStringLiteral("Name"), AName))
            .toInt();
    }
};

const QString kFamily = QStringLiteral("Ann \U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString kFamilyWithoutJoiners = QStringLiteral("Ann \U0001F468\U0001F469\U0001F467");

TEST_F(NameKeysTest, FindsTheRowTheWholeTableWouldGive)
{
    // Rows of one key in several spellings, in an order that puts the better
    // levels after the worse ones.
    for (const QString& stored :
         {QStringLiteral("hans  STRASSE"), QStringLiteral("Hans Strasse"), QStringLiteral("HANS STRASSE"),
          QStringLiteral("Jürgen Müller"), QStringLiteral("Ju\u0308rgen Mu\u0308ller"),
          QStringLiteral("J\u00DCRGEN M\u00DCLLER"), QStringLiteral("Hans Stra\u00DFe"), kFamilyWithoutJoiners,
          QStringLiteral("Zoe\u200B Park"), QStringLiteral("O\u2019Neil Ray"), QStringLiteral("Solo"),
          // The same but for case under another key: the ypogegrammeni
          // composes with the alpha, a capital iota does not.
          QStringLiteral("\u03B1\u0399 Nikos"), QStringLiteral("\u03B1\u0345 Eleni")})
        AddPlayer(Db(), stored);
    Exec(QStringLiteral("INSERT INTO Players (Name) VALUES (NULL)"));
    for (const QString& asked :
         {QStringLiteral("Hans Strasse"), QStringLiteral("hans strasse"), QStringLiteral(" Hans   Strasse "),
          QStringLiteral("Jürgen Müller"), QStringLiteral("jürgen müller"), QStringLiteral("Ju\u0308rgen Mu\u0308ller"),
          QStringLiteral("Hans Strasze"), QStringLiteral("HANS STRA\u00DFE"), kFamily, kFamilyWithoutJoiners,
          QStringLiteral("Zoe Park"), QStringLiteral("O'Neil Ray"), QStringLiteral("solo"), QStringLiteral(""),
          QStringLiteral("Nobody Here"), QStringLiteral("\u03B1\u0345 Nikos"), QStringLiteral("\u0391\u0399 ELENI"),
          QStringLiteral("\u03B1\u0345 eleni"), QStringLiteral("\u1FB3 Eleni")})
        EXPECT_EQ(Found(Db(), asked), Scanned(Db(), asked)) << asked.toStdString();
    for (const QString& asked : {kFamily, QStringLiteral("\u03B1\u0345 Nikos"), QStringLiteral("\u0391\u0399 ELENI")})
        EXPECT_GT(Found(Db(), asked), 0) << asked.toStdString();
}

TEST_F(NameKeysTest, FollowsTheConnectionsOwnWrites)
{
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("ann smith")), ann);
    const int bob = AddPlayer(Db(), QStringLiteral("Bob Jones"));
    Exec(QStringLiteral("UPDATE Players SET Name='Ann Jones' WHERE Id=?"), {ann});
    Exec(QStringLiteral("UPDATE Players SET Id=? WHERE Id=?"), {bob + 100, bob});
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("ANN JONES")), ann);
    EXPECT_EQ(Found(Db(), QStringLiteral("Bob Jones")), bob + 100);
    Exec(QStringLiteral("DELETE FROM Players WHERE Id=?"), {ann});
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Jones")), 0);

    // A rename to a text the same but for case under another key, and a
    // row replaced in place.
    const int eleni = AddPlayer(Db(), QStringLiteral("\u03B1\u0345 Eleni"));
    ASSERT_EQ(Found(Db(), QStringLiteral("\u1FB3 Eleni")), eleni);
    Exec(QStringLiteral("UPDATE Players SET Name=? WHERE Id=?"), {QStringLiteral("\u03B1\u0399 Eleni"), eleni});
    for (const QString& asked : {QStringLiteral("\u1FB3 Eleni"), QStringLiteral("\u03B1\u0345 eleni")})
        EXPECT_EQ(Found(Db(), asked), Scanned(Db(), asked)) << asked.toStdString();
    EXPECT_EQ(Found(Db(), QStringLiteral("\u1FB3 Eleni")), 0);
    Exec(QStringLiteral("INSERT OR REPLACE INTO Players (Id,Name) VALUES (?,'Cy Fox')"), {eleni});
    EXPECT_EQ(Found(Db(), QStringLiteral("\u03B1\u0399 Eleni")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("cy fox")), eleni);
    // A row moved onto the number of another, which goes.
    const int bo = AddPlayer(Db(), QStringLiteral("Bo Lind"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Bo Lind")), bo);
    Exec(QStringLiteral("UPDATE OR REPLACE Players SET Id=? WHERE Id=?"), {eleni, bo});
    EXPECT_EQ(Found(Db(), QStringLiteral("Cy Fox")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), eleni);
}

// An import's transaction logs its players and teams once, as it commits:
// the file's triggers are off for the connection meanwhile, the connection's
// own index follows its writes, and another connection's index, which reads
// the log, finds every row a whole reading finds. A rollback logs nothing,
// a commit past DbTransaction is refused, and a file with a trigger of its
// own keeps its triggers on.
TEST_F(NameKeysTest, AConnectionsWritesAreLoggedOnceAsItsTransactionCommits)
{
    const QString kLogged = QStringLiteral("SELECT group_concat(Row,',') FROM (SELECT Row FROM %1 WHERE Seq>? ORDER "
                                           "BY Row)");
    const auto logged = [&](const QString& ALog, qint64 AAfter) {
        return Db().ScalarValue(kLogged.arg(ALog), {AAfter}).toString();
    };
    const auto lastSeq = [&](const QString& ALog) {
        return Db().ScalarValue(QStringLiteral("SELECT IFNULL(MAX(Seq),0) FROM %1").arg(ALog)).toLongLong();
    };
    const int gone = AddPlayer(Db(), QStringLiteral("Cy Fox"));
    const int replaced = AddPlayer(Db(), QStringLiteral("Di Moss"));
    const int moved = AddPlayer(Db(), QStringLiteral("Bo Lind"));
    const std::unique_ptr<DbConnection> other = Other();
    ASSERT_EQ(Found(*other, QStringLiteral("Bo Lind")), moved);
    const qint64 players = lastSeq(QStringLiteral("PlayerNameKeysLog"));
    const qint64 teams = lastSeq(QStringLiteral("TeamNameKeysLog"));
    int ann = 0;
    int team = 0;
    {
        DbTransaction transaction(Db());
        ASSERT_TRUE(LogRegisterWritesAtCommit(Db()));
        ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
        Exec(QStringLiteral("UPDATE Players SET Name='Ann Jones' WHERE Id=?"), {ann});
        Exec(QStringLiteral("UPDATE Players SET Id=? WHERE Id=?"), {moved + 100, moved});
        Exec(QStringLiteral("DELETE FROM Players WHERE Id=?"), {gone});
        Exec(QStringLiteral("INSERT OR REPLACE INTO Players (Id,Name) VALUES (?,'Eve Hart')"), {replaced});
        Exec(QStringLiteral("INSERT INTO Teams (Name,ShortName) VALUES ('Red Lions','RL')"));
        team = int(Db().LastInsertId());
        EXPECT_EQ(lastSeq(QStringLiteral("PlayerNameKeysLog")), players) << "logged before the commit";
        EXPECT_EQ(Found(Db(), QStringLiteral("ann jones")), ann);
        EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), moved + 100);
        EXPECT_EQ(Found(Db(), QStringLiteral("Di Moss")), 0);
        ASSERT_TRUE(transaction.Commit());
    }
    std::vector<int> rows{gone, replaced, moved, moved + 100, ann};
    std::ranges::sort(rows);
    QStringList texts;
    for (const int row : rows)
        texts << QString::number(row);
    EXPECT_EQ(logged(QStringLiteral("PlayerNameKeysLog"), players), texts.join(u','));
    EXPECT_EQ(logged(QStringLiteral("TeamNameKeysLog"), teams), QString::number(team));
    for (const QString& asked : {QStringLiteral("Ann Jones"), QStringLiteral("Ann Smith"), QStringLiteral("Bo Lind"),
                                 QStringLiteral("Cy Fox"), QStringLiteral("Di Moss"), QStringLiteral("Eve Hart")})
        EXPECT_EQ(Found(*other, asked), Scanned(*other, asked)) << asked.toStdString();

    // The triggers are on again after a commit and after a rollback, which
    // leaves nothing noted behind.
    const qint64 committed = lastSeq(QStringLiteral("PlayerNameKeysLog"));
    {
        DbTransaction transaction(Db());
        ASSERT_TRUE(LogRegisterWritesAtCommit(Db()));
        AddPlayer(Db(), QStringLiteral("Gus Reed"));
    }
    EXPECT_EQ(lastSeq(QStringLiteral("PlayerNameKeysLog")), committed);
    const int hal = AddPlayer(Db(), QStringLiteral("Hal Ward"));
    EXPECT_EQ(logged(QStringLiteral("PlayerNameKeysLog"), committed), QString::number(hal));
    EXPECT_EQ(Found(*other, QStringLiteral("Gus Reed")), 0);
    EXPECT_EQ(Found(*other, QStringLiteral("Hal Ward")), hal);

    // A commit made around DbTransaction would leave the rows out: refused.
    {
        DbTransaction transaction(Db());
        ASSERT_TRUE(LogRegisterWritesAtCommit(Db()));
        AddPlayer(Db(), QStringLiteral("Ivy Cole"));
        EXPECT_FALSE(Db().Execute(QStringLiteral("COMMIT")));
    }
    EXPECT_EQ(Found(*other, QStringLiteral("Ivy Cole")), 0);
    EXPECT_EQ(Scanned(Db(), QStringLiteral("Ivy Cole")), 0);
    const int jo = AddPlayer(Db(), QStringLiteral("Jo Park"));
    EXPECT_EQ(Found(*other, QStringLiteral("Jo Park")), jo);

    // A trigger of the file's own keeps every trigger on.
    Exec(QStringLiteral("CREATE TABLE Counted (N INTEGER)"));
    Exec(QStringLiteral("CREATE TRIGGER CountPlayers AFTER INSERT ON Players BEGIN INSERT INTO Counted VALUES "
                        "(new.rowid); END"));
    {
        DbTransaction transaction(Db());
        ASSERT_TRUE(LogRegisterWritesAtCommit(Db()));
        const int kim = AddPlayer(Db(), QStringLiteral("Kim Lowe"));
        EXPECT_EQ(logged(QStringLiteral("PlayerNameKeysLog"), lastSeq(QStringLiteral("PlayerNameKeysLog")) - 1),
                  QString::number(kim));
        EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT N FROM Counted")).toInt(), kim);
        ASSERT_TRUE(transaction.Commit());
    }
}

// The index changes nothing of how the file's own triggers run: a trigger
// that writes its own table runs once for each write, not within itself.
TEST_F(NameKeysTest, TheFilesOwnTriggersRunAsTheyDoWithoutTheIndex)
{
    Exec(QStringLiteral("CREATE TABLE Chain (N INTEGER)"));
    Exec(QStringLiteral("CREATE TRIGGER ChainOn AFTER INSERT ON Chain WHEN new.N<5"
                        " BEGIN INSERT INTO Chain VALUES (new.N+1); END"));
    Exec(QStringLiteral("CREATE TRIGGER Stamp AFTER UPDATE ON Players"
                        " BEGIN UPDATE Players SET Tourfilter=IFNULL(Tourfilter,0)+1 WHERE Id=new.Id; END"));
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);  // the index is built
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("PRAGMA recursive_triggers")).toInt(), 0);
    Exec(QStringLiteral("INSERT INTO Chain VALUES (1)"));
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT GROUP_CONCAT(N) FROM Chain")).toString(), QStringLiteral("1,2"));
    Exec(QStringLiteral("UPDATE Players SET Name='Ann Jones' WHERE Id=?"), {ann});
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Tourfilter FROM Players WHERE Id=?"), {ann}).toInt(), 1);
    EXPECT_EQ(Found(Db(), QStringLiteral("ann jones")), ann);
}

TEST_F(NameKeysTest, FindsWhatAnotherConnectionWrote)
{
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);  // the index is built
    const std::unique_ptr<DbConnection> other = Other();
    const int juergen = AddPlayer(*other, QStringLiteral("Jürgen Müller"));
    const int cara = AddPlayer(*other, QStringLiteral("Cara Lee"));
    EXPECT_EQ(Found(Db(), QStringLiteral("JÜRGEN MÜLLER")), juergen);
    EXPECT_EQ(Found(Db(), QStringLiteral("Cara Lee")), cara);

    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Players SET Name='Ann Jones' WHERE Id=?"), {ann}));
    ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM Players WHERE Id=?"), {juergen}));
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Jones")), ann);
    EXPECT_EQ(Found(Db(), QStringLiteral("Jürgen Müller")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("Cara Lee")), cara);
}

// A write of the connection to a row that another connection changed since
// the index last looked, taken in by the next lookup before it meets the
// other's commit: the row is found by the name the other gave it, no longer
// by its name before, and its type's highest entry goes with it.
TEST_F(NameKeysTest, OwnWritesToARowAnotherConnectionChangedKeepTheOthersChange)
{
    const QString composed = QStringLiteral("J\u00FCrgen M\u00FCller");
    const QString decomposed = QStringLiteral("Ju\u0308rgen Mu\u0308ller");
    Exec(QStringLiteral("INSERT INTO Players (Id,Name,Playertype,Entry) VALUES (1,'Bo Lind',2,39),(2,?,1,20)"),
         {decomposed});
    ASSERT_EQ(Found(Db(), QStringLiteral("Bo Lind")), 1);  // the index is built
    ASSERT_EQ(HighestPlayerEntry(Db(), 2).valueOr(-1), 39);
    const std::unique_ptr<DbConnection> other = Other();
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Players SET Name=?,Playertype=0 WHERE Id=1"), {composed}));
    Exec(QStringLiteral("UPDATE Players SET Entry=40 WHERE Id=1"));
    EXPECT_EQ(Found(Db(), composed), 1);
    EXPECT_EQ(Found(Db(), composed), Scanned(Db(), composed));
    EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), 0);
    EXPECT_EQ(HighestPlayerEntry(Db(), 2).valueOr(-1), 0);
    EXPECT_EQ(HighestPlayerEntry(Db(), 0).valueOr(-1), 40);
}

TEST_F(NameKeysTest, AReadOnlyConnectionKeepsAnIndexToo)
{
    const std::unique_ptr<DbConnection> reader = Other(true);
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(Found(*reader, QStringLiteral("ann smith")), ann);
    const int cara = AddPlayer(Db(), QStringLiteral("Cara Lee"));
    EXPECT_EQ(Found(*reader, QStringLiteral("Cara Lee")), cara);
    EXPECT_EQ(reader->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toInt(), 2);
}

TEST_F(NameKeysTest, AnIndexBuiltInATransactionThatRollsBackIsBuiltAgain)
{
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    {
        DbTransaction outer(Db());
        DbTransaction inner(Db());
        ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);
        AddPlayer(Db(), QStringLiteral("Dan Roe"));
        inner.Rollback();
        EXPECT_EQ(Found(Db(), QStringLiteral("Dan Roe")), 0);
        EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);
    }
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);
    const int dan = AddPlayer(Db(), QStringLiteral("Dan Roe"));
    EXPECT_EQ(Found(Db(), QStringLiteral("dan roe")), dan);
}

TEST_F(NameKeysTest, WritesTakenInByALookupThatRollsBackAreTakenInAgain)
{
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);  // the index is built
    // Several writes before one lookup: the row's last name counts.
    const int gil = AddPlayer(Db(), QStringLiteral("Gil Ward"));
    Exec(QStringLiteral("UPDATE Players SET Name='Hal Ward' WHERE Id=?"), {gil});
    const int dan = AddPlayer(Db(), QStringLiteral("Dan Roe"));
    Exec(QStringLiteral("UPDATE Players SET Name='Ann Smith' WHERE Id=?"), {ann});
    {
        DbTransaction outer(Db());
        EXPECT_EQ(Found(Db(), QStringLiteral("Gil Ward")), 0);  // takes the writes in
        const int eve = AddPlayer(Db(), QStringLiteral("Eve Ash"));
        {
            DbTransaction inner(Db());
            ASSERT_EQ(Found(Db(), QStringLiteral("eve ash")), eve);
            Exec(QStringLiteral("UPDATE Players SET Name='Eve Bay' WHERE Id=?"), {eve});
            ASSERT_EQ(Found(Db(), QStringLiteral("Eve Bay")), eve);
            inner.Rollback();
        }
        EXPECT_EQ(Found(Db(), QStringLiteral("Eve Bay")), 0);
        EXPECT_EQ(Found(Db(), QStringLiteral("Eve Ash")), eve);
        outer.Rollback();
    }
    EXPECT_EQ(Found(Db(), QStringLiteral("Eve Ash")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("HAL WARD")), gil);
    EXPECT_EQ(Found(Db(), QStringLiteral("Dan Roe")), dan);
    EXPECT_EQ(Found(Db(), QStringLiteral("ann smith")), ann);
}

TEST_F(NameKeysTest, TheRowsOfManyNamesReadTogetherAreThoseOfEachNameReadAlone)
{
    // More names than one statement of a reading takes; names of one key in
    // several spellings and beyond ASCII among them.
    QStringList names = {QStringLiteral("Hans Stra\u00DFe"),
                         QStringLiteral("hans strasse"),
                         QStringLiteral("Ju\u0308rgen Mu\u0308ller"),
                         QStringLiteral("J\u00DCRGEN M\u00DCLLER"),
                         kFamily,
                         QStringLiteral("\u03B1\u0345")};
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("Player %1").arg(i);
    for (const QString& name : names)
        AddPlayer(Db(), name);
    ASSERT_GT(Found(Db(), QStringLiteral("Player 1")), 0);  // the index is built
    // Writes the reading has to take in: another connection's and its own.
    const std::unique_ptr<DbConnection> other = Other();
    const int others = AddPlayer(*other, QStringLiteral("PLAYER 7"));
    const int own = AddPlayer(Db(), QStringLiteral("Hans Strasse"));
    names << QStringLiteral("\u03B1\u0399") << QStringLiteral("Nobody Here");
    std::vector<QByteArray> probes;
    for (const QString& name : names)
        for (const QByteArray& probe : NameProbes(name))
            probes.push_back(probe);
    const Result<std::vector<int>> together = IdsUnder(Db(), PlayerNames, probes);
    ASSERT_TRUE(together) << together.error().toStdString();
    std::vector<int> alone;
    for (const QByteArray& probe : probes) {
        const Result<std::vector<int>> ids = IdsUnder(Db(), PlayerNames, std::span(&probe, 1));
        ASSERT_TRUE(ids) << ids.error().toStdString();
        alone.insert(alone.end(), ids.value().begin(), ids.value().end());
    }
    // Names of one key share their probes: each row counts once.
    const std::set<int> read(together.value().begin(), together.value().end());
    EXPECT_EQ(read, std::set<int>(alone.begin(), alone.end()));
    EXPECT_TRUE(read.contains(others));
    EXPECT_TRUE(read.contains(own));
}

TEST_F(NameKeysTest, TheHighestEntryOfATypeFollowsEveryWrite)
{
    const auto expectTheFilesHighest = [&](const char* AAfter, DbConnection* AConnection = nullptr) {
        DbConnection& db = AConnection ? *AConnection : Db();
        for (const int type : {0, 1, 2, 3}) {
            // A value that is no number counts as none.
            const int scanned =
                db.ScalarValue(QStringLiteral("SELECT MAX(Entry) FROM Players WHERE"
                                              " IFNULL(Playertype,0)=? AND typeof(Entry) IN ('integer','real')"),
                               {type})
                    .toInt();
            const Result<int> kept = HighestPlayerEntry(db, type);
            ASSERT_TRUE(kept) << kept.error().toStdString();
            EXPECT_EQ(kept.value(), scanned) << AAfter << ", type " << type;
        }
    };
    Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('A',1,5),('B',1,9),('C',NULL,4),"
                        "('D',2,NULL),('E',0,7)"));
    ASSERT_EQ(Found(Db(), QStringLiteral("A")), 1);  // the index is built
    expectTheFilesHighest("filling");
    const std::unique_ptr<DbConnection> other = Other();
    const char* writes[] = {
        "INSERT INTO Players (Name,Playertype,Entry) VALUES ('F',1,12)",
        "UPDATE Players SET Entry=3 WHERE Name='F'",
        "UPDATE Players SET Playertype=2 WHERE Name='B'",
        "DELETE FROM Players WHERE Name='E'",
        "UPDATE Players SET Playertype=NULL,Entry=8 WHERE Name='D'",
        "UPDATE Players SET Entry=NULL WHERE Playertype=2",
        "INSERT INTO Players (Name,Playertype,Entry) VALUES ('G',3,2),('H',3,2)",
        "DELETE FROM Players WHERE Name='G'",
        "UPDATE Players SET Id=40,Entry=6 WHERE Name='A'",
        "INSERT INTO Players (Name,Playertype,Entry) VALUES ('L',1,60)",
        "REPLACE INTO Players (Id,Name,Playertype,Entry) SELECT Id,'M',1,1 FROM Players WHERE Name='L'",
        "UPDATE Players SET Entry=61 WHERE Name='M'",
        "UPDATE OR REPLACE Players SET Id=(SELECT Id FROM Players WHERE Name='M') WHERE Name='F'",
        "UPDATE Players SET Entry='n/a' WHERE Name='F'",
    };
    for (const char* write : writes) {
        Exec(QString::fromLatin1(write));
        expectTheFilesHighest(write);
    }
    // Another connection's write, and writes that roll back.
    ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('I',1,30)")));
    expectTheFilesHighest("another connection's insert");
    {
        DbTransaction outer(Db());
        Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('J',1,50)"));
        expectTheFilesHighest("an insert in a transaction");
        {
            DbTransaction inner(Db());
            Exec(QStringLiteral("DELETE FROM Players WHERE Name IN ('J','I')"));
            expectTheFilesHighest("a delete in a savepoint");
            inner.Rollback();
        }
        expectTheFilesHighest("the savepoint rolled back");
        outer.Rollback();
    }
    expectTheFilesHighest("the transaction rolled back");
    // An entry that is no number, for a connection that fills its index with
    // it too.
    Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('K',3,'x12')"));
    expectTheFilesHighest("an entry of text");
    const std::unique_ptr<DbConnection> third = Other();
    expectTheFilesHighest("a filling with an entry of text", third.get());
}

TEST_F(NameKeysTest, ATableMadeAgainIsIndexedAgain)
{
    const int ann = AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), ann);
    Exec(QStringLiteral("CREATE TABLE PlayersCopy AS SELECT * FROM Players"));
    Exec(QStringLiteral("DROP TABLE Players"));
    Exec(QStringLiteral("ALTER TABLE PlayersCopy RENAME TO Players"));
    Exec(QStringLiteral("UPDATE Players SET Name='Ann Jones'"));
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Jones")), ann);
    // The copy's Id is a column of its own, no longer the row's number.
    Exec(QStringLiteral("INSERT INTO Players (Id,Name) VALUES (50,'Cara Lee')"));
    EXPECT_EQ(Found(Db(), QStringLiteral("Cara Lee")), 50);
}

TEST_F(NameKeysTest, TeamsAreFoundByNameThroughTheirOwnIndex)
{
    TTeam team;
    team.SetConnection(Db());
    team.SetTeamName(QStringLiteral("Red Lions"));
    ASSERT_EQ(team.LoadTeam(TLoadTeamBy::ltLoadByName).valueOr(true), false);
    const std::unique_ptr<DbConnection> other = Other();
    ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Teams (Name,ShortName) VALUES ('Red Lions','RL')")));
    const int lions = int(other->LastInsertId());
    team.SetTeamName(QStringLiteral("red lions"));
    ASSERT_TRUE(team.LoadTeam(TLoadTeamBy::ltLoadByName).valueOr(false));
    EXPECT_EQ(team.Id(), lions);
    // A player of the same name is no team.
    AddPlayer(Db(), QStringLiteral("Blue Bats"));
    team.SetTeamName(QStringLiteral("Blue Bats"));
    EXPECT_EQ(team.LoadTeam(TLoadTeamBy::ltLoadByName).valueOr(true), false);
}

// The players filled a part at a time, with writes of the connection and of
// another one between the parts: every lookup, before and after the index
// holds every row, finds the row a reading of the whole table gives.
TEST_F(NameKeysTest, AnIndexFilledInPartsFindsWhatTheWholeTableWould)
{
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << (i % 3 == 0 ? QStringLiteral("J\u00FCrgen M\u00FCller %1").arg(i)
                             : QStringLiteral("Ann Smith %1").arg(i));
    names << QStringLiteral("\u03B1\u0345 Eleni") << QStringLiteral("Hans Stra\u00DFe");
    std::vector<int> ids;
    for (const QString& name : names)
        ids.push_back(AddPlayer(Db(), name));
    const auto expectTheWholeTable = [&](const char* AAfter) {
        QStringList asked = names;
        asked << QStringLiteral("JÜRGEN MÜLLER 3") << QStringLiteral("\u1FB3 eleni") << QStringLiteral("hans strasse")
              << QStringLiteral("Bo Lind") << QStringLiteral("Cy Fox") << QStringLiteral("Dee Ray");
        for (const QString& name : asked)
            EXPECT_EQ(Found(Db(), name), Scanned(Db(), name)) << AAfter << ": " << name.toStdString();
    };
    const auto part = [&](int ARows) {
        const std::optional<NameKeysFill> fill = FillNameKeys(Db(), PlayerNames, ARows);
        EXPECT_TRUE(fill) << Db().LastError().toStdString();
        return fill.value_or(NameKeysFill::Waits);
    };
    ASSERT_EQ(part(4), NameKeysFill::Partly);
    // Own writes to a row keyed and to rows not yet keyed, a row moved from
    // the part keyed beyond it and one added.
    Exec(QStringLiteral("UPDATE Players SET Name='Bo Lind' WHERE Id=?"), {ids[1]});
    Exec(QStringLiteral("UPDATE Players SET Name='Cy Fox' WHERE Id=?"), {ids[9]});
    Exec(QStringLiteral("DELETE FROM Players WHERE Id IN (?,?)"), {ids[2], ids[10]});
    Exec(QStringLiteral("UPDATE Players SET Id=? WHERE Id=?"), {ids.back() + 50, ids[0]});
    AddPlayer(Db(), QStringLiteral("ann smith 4"));
    ASSERT_EQ(part(4), NameKeysFill::Partly);
    Exec(QStringLiteral("UPDATE Players SET Name='Ann Smith 1' WHERE Id=?"), {ids[7]});
    ASSERT_EQ(part(4), NameKeysFill::Partly);
    // Another connection's write, taken in between the parts.
    const std::unique_ptr<DbConnection> other = Other();
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Players SET Name='Dee Ray' WHERE Id=?"), {ids[4]}));
    ASSERT_EQ(part(4), NameKeysFill::Partly);
    Exec(QStringLiteral("UPDATE Players SET Name='Jürgen Müller 3' WHERE Id=?"), {ids[5]});
    for (int parts = 0; parts < 10 && part(4) == NameKeysFill::Partly; ++parts)
        ;
    expectTheWholeTable("every part filled");

    // A lookup in the middle of a filling keys the rest: a change of the
    // file's schema begins the filling anew.
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Players SET Name='Bo Lind' WHERE Id=?"), {ids[12]}));
    ASSERT_TRUE(other->Execute(QStringLiteral("CREATE TABLE Scratch (X)")));
    ASSERT_EQ(part(3), NameKeysFill::Partly);
    expectTheWholeTable("a lookup before the last part");
    EXPECT_EQ(part(3), NameKeysFill::Whole);
}

// A lookup that keys the rest of a filling inside a transaction that rolls
// back leaves the index as far as the parts before had filled it, and a part
// waits while the connection is inside a transaction.
TEST_F(NameKeysTest, TheRestOfAFillingKeyedInATransactionThatRollsBackIsKeyedAgain)
{
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(AddPlayer(Db(), QStringLiteral("Ann Smith %1").arg(i)));
    ASSERT_EQ(FillNameKeys(Db(), PlayerNames, 3), NameKeysFill::Partly);
    {
        DbTransaction transaction(Db());
        EXPECT_EQ(FillNameKeys(Db(), PlayerNames, 3), NameKeysFill::Waits);
        EXPECT_EQ(Found(Db(), QStringLiteral("ann smith 8")), ids[8]);
        AddPlayer(Db(), QStringLiteral("Ann Smith 10"));
        Exec(QStringLiteral("UPDATE Players SET Name='Bo Lind' WHERE Id=?"), {ids[1]});
        ASSERT_EQ(Found(Db(), QStringLiteral("Bo Lind")), ids[1]);
        transaction.Rollback();
    }
    EXPECT_EQ(FillNameKeys(Db(), PlayerNames, 3), NameKeysFill::Partly);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith %1").arg(i)), ids[i]) << i;
    EXPECT_EQ(Found(Db(), QStringLiteral("Ann Smith 10")), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), 0);
}

// The highest entry of a type is read when it is first asked for: a write
// to a type not asked for yet, with a lower entry than the type's highest,
// leaves it to that reading.
TEST_F(NameKeysTest, TheHighestEntryOfATypeNotYetAskedForIsReadWhenAsked)
{
    Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('A',1,5),('B',2,120),('C',2,7)"));
    ASSERT_EQ(FillNameKeys(Db(), PlayerNames, 1), NameKeysFill::Partly);
    ASSERT_EQ(HighestPlayerEntry(Db(), 1).valueOr(-1), 5);
    Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('D',2,99),('E',1,6)"));
    ASSERT_EQ(Found(Db(), QStringLiteral("D")), 4);  // takes the writes in
    EXPECT_EQ(HighestPlayerEntry(Db(), 2).valueOr(-1), 120);
    EXPECT_EQ(HighestPlayerEntry(Db(), 1).valueOr(-1), 6);
    EXPECT_EQ(HighestPlayerEntry(Db(), 3).valueOr(-1), 0);
}

// The writes of the connection that a filling takes in a part at a time:
// a row renamed there and back, renamed again, moved, replaced and deleted,
// its changes split between the parts. The parts leave fewer changes to take
// in each time, and then every lookup finds the row of the whole table.
TEST_F(NameKeysTest, WritesTakenInAPartAtATimeFindWhatTheWholeTableWould)
{
    std::vector<int> ids;
    for (const QString& name : {QStringLiteral("Ann Smith"), QStringLiteral("Bo Lind"), QStringLiteral("Cy Fox"),
                                QStringLiteral("Dee Ray"), QStringLiteral("J\u00FCrgen M\u00FCller")})
        ids.push_back(AddPlayer(Db(), name));
    while (FillNameKeys(Db(), PlayerNames, 100) != NameKeysFill::Whole)
        ;
    const char* writes[] = {
        "UPDATE Players SET Name='Ann Jones' WHERE Name='Ann Smith'",
        "UPDATE Players SET Name='Ann Smith' WHERE Name='Ann Jones'",
        "UPDATE Players SET Name='ANN SMITH' WHERE Name='Ann Smith'",
        "UPDATE Players SET Name='Eve Ash' WHERE Name='Bo Lind'",
        "UPDATE Players SET Id=Id+100 WHERE Name='Cy Fox'",
        "REPLACE INTO Players (Id,Name) SELECT Id,'Gil Ward' FROM Players WHERE Name='Dee Ray'",
        "DELETE FROM Players WHERE Name LIKE 'J%'",
        "INSERT INTO Players (Name) VALUES ('Jurgen Muller')",
        "UPDATE Players SET Name='Hal Ward' WHERE Name='Eve Ash'",
    };
    for (const char* write : writes)
        Exec(QString::fromLatin1(write));
    const auto noted = [&] {
        return Db().ScalarValue(QStringLiteral("SELECT COUNT(*) FROM temp.PlayerNameKeysChanges")).toInt();
    };
    // Fewer changes than a part takes are the last.
    for (int left = noted(); left > 0; left = noted()) {
        ASSERT_EQ(FillNameKeys(Db(), PlayerNames, 2), left >= 2 ? NameKeysFill::Partly : NameKeysFill::Whole);
        ASSERT_EQ(noted(), std::max(left - 2, 0));
    }
    EXPECT_EQ(FillNameKeys(Db(), PlayerNames, 2), NameKeysFill::Whole);
    for (const QString& asked : {QStringLiteral("Ann Smith"), QStringLiteral("Ann Jones"), QStringLiteral("ann smith"),
                                 QStringLiteral("Bo Lind"), QStringLiteral("Eve Ash"), QStringLiteral("Hal Ward"),
                                 QStringLiteral("Cy Fox"), QStringLiteral("Dee Ray"), QStringLiteral("Gil Ward"),
                                 QStringLiteral("J\u00FCrgen M\u00FCller"), QStringLiteral("jurgen muller")})
        EXPECT_EQ(Found(Db(), asked), Scanned(Db(), asked)) << asked.toStdString();
    EXPECT_EQ(Found(Db(), QStringLiteral("Cy Fox")), ids[2] + 100);
}

// Rows the connection adds under any rowid: in a gap below the others, over
// a row of the rowid that a row given none shows, under a rowid that a
// deleted row held, over another row and under the highest rowid there is;
// looked up after each write and after all of them.
TEST_F(NameKeysTest, RowsAddedAreFoundWhateverRowidTheyTake)
{
    const char* writes[] = {
        "INSERT INTO Players (Id,Name) VALUES (5,'Gil Ward')",
        "INSERT OR REPLACE INTO Players (Id,Name) VALUES (-1,'Hal Ward')",
        "INSERT INTO Players (Id,Name) VALUES (NULL,'Ivy Lee')",
        "INSERT INTO Players (Name) VALUES ('Kim Roe'),('Lou Fry')",
        "DELETE FROM Players WHERE Name='Cy Fox'",
        "INSERT INTO Players (Id,Name) VALUES (3,'Mo Dunn')",
        "INSERT OR REPLACE INTO Players (Id,Name) VALUES (2,'Ned Kay')",
        "INSERT INTO Players (Id,Name) VALUES (9223372036854775807,'Jo Park')",
    };
    const QStringList asked = {QStringLiteral("Ann Smith"), QStringLiteral("Bo Lind"), QStringLiteral("Cy Fox"),
                               QStringLiteral("Dee Ray"),   QStringLiteral("Eve Ash"), QStringLiteral("Gil Ward"),
                               QStringLiteral("Hal Ward"),  QStringLiteral("Ivy Lee"), QStringLiteral("Jo Park"),
                               QStringLiteral("Kim Roe"),   QStringLiteral("Lou Fry"), QStringLiteral("Mo Dunn"),
                               QStringLiteral("ned kay")};
    for (const bool eachWrite : {true, false}) {
        Exec(QStringLiteral("DELETE FROM Players"));
        Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name='Players'"));
        Exec(QStringLiteral("INSERT INTO Players (Id,Name) VALUES (1,'Ann Smith'),(2,'Bo Lind'),(3,'Cy Fox'),"
                            "(-1,'Dee Ray'),(10,'Eve Ash')"));
        ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), 1);
        for (const char* write : writes) {
            Exec(QString::fromLatin1(write));
            for (const QString& name : asked) {
                if (eachWrite) {
                    EXPECT_EQ(Found(Db(), name), Scanned(Db(), name)) << write << ": " << name.toStdString();
                }
            }
        }
        for (const QString& name : asked)
            EXPECT_EQ(Found(Db(), name), Scanned(Db(), name)) << eachWrite << ": " << name.toStdString();
    }
}

// Rows added and taken in by a lookup inside a savepoint that rolls back
// are taken in again; rows taken in inside a transaction that rolls back go
// with it, and a row added afterwards under the same rowid is found by its
// own name.
TEST_F(NameKeysTest, RowsAddedAndTakenInWhereARollbackFollowsAreFoundAsTheyAre)
{
    AddPlayer(Db(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(Found(Db(), QStringLiteral("Ann Smith")), 1);
    int bo = 0;
    {
        DbTransaction outer(Db());
        bo = AddPlayer(Db(), QStringLiteral("Bo Lind"));
        {
            DbTransaction inner(Db());
            EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), bo);
            const int cy = AddPlayer(Db(), QStringLiteral("Cy Fox"));
            EXPECT_EQ(Found(Db(), QStringLiteral("Cy Fox")), cy);
            inner.Rollback();
        }
        EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), bo);
        EXPECT_EQ(Found(Db(), QStringLiteral("Cy Fox")), 0);
        ASSERT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Found(Db(), QStringLiteral("Bo Lind")), bo);
    int dee = 0;
    {
        DbTransaction transaction(Db());
        dee = AddPlayer(Db(), QStringLiteral("Dee Ray"));
        EXPECT_EQ(Found(Db(), QStringLiteral("Dee Ray")), dee);
        transaction.Rollback();
    }
    EXPECT_EQ(Found(Db(), QStringLiteral("Dee Ray")), 0);
    const int eve = AddPlayer(Db(), QStringLiteral("Eve Ash"));
    EXPECT_EQ(eve, dee);
    EXPECT_EQ(Found(Db(), QStringLiteral("Eve Ash")), eve);
    EXPECT_EQ(Found(Db(), QStringLiteral("Dee Ray")), 0);
    // The filling's parts take in what is left the same way.
    while (FillNameKeys(Db(), PlayerNames, 1) != NameKeysFill::Whole)
        ;
    for (const QString& name : {QStringLiteral("Ann Smith"), QStringLiteral("Bo Lind"), QStringLiteral("Eve Ash")})
        EXPECT_EQ(Found(Db(), name), Scanned(Db(), name)) << name.toStdString();
}

// The highest entry of each type as the filling's parts read it, with a
// write between the parts to a row read already, to one not read yet or
// beside them; asked for only once every part is keyed, with a type no
// part met yet asked for between the parts, which takes the write in while
// the parts still read, and with a lookup between them, which keys the rest
// at once.
TEST_F(NameKeysTest, TheHighestEntryOfATypeReadByTheFillingsPartsIsTheFilesHighest)
{
    const char* writes[] = {
        "UPDATE Players SET Entry=4 WHERE Name='M'",
        "DELETE FROM Players WHERE Name='M'",
        "UPDATE Players SET Playertype=2,Entry=90 WHERE Name='B'",
        "UPDATE Players SET Playertype=7,Entry=3 WHERE Name='B'",
        "UPDATE Players SET Entry=95 WHERE Name='E'",
        "INSERT INTO Players (Id,Name,Playertype,Entry) VALUES (0,'Z',2,99)",
        "INSERT INTO Players (Name,Playertype,Entry) VALUES ('Z',NULL,99)",
        "INSERT OR REPLACE INTO Players (Id,Name,Playertype,Entry) VALUES (-1,'Z',1,2)",
        "UPDATE Players SET Entry='n/a' WHERE Name='A'",
    };
    const std::unique_ptr<DbConnection> other = Other();
    enum class Between { Nothing, Asked, LookedUp };
    for (const Between between : {Between::Nothing, Between::Asked, Between::LookedUp})
        for (const char* write : writes) {
            // Another connection's writes, and a change of the file's schema
            // that begins the filling anew.
            ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM Players")));
            ASSERT_TRUE(other->Execute(
                QStringLiteral("INSERT INTO Players (Id,Name,Playertype,Entry) VALUES (-1,'M',1,80),(1,'A',1,50),"
                               "(2,'B',1,40),(3,'C',2,30),(4,'D',NULL,20),(5,'E',2,10),(6,'F',0,5),(7,'G',1,85)")));
            ASSERT_TRUE(other->Execute(QStringLiteral("CREATE TABLE Scratch (X)")));
            ASSERT_TRUE(other->Execute(QStringLiteral("DROP TABLE Scratch")));
            ASSERT_EQ(FillNameKeys(Db(), PlayerNames, 3), NameKeysFill::Partly);
            Exec(QString::fromLatin1(write));
            if (between == Between::Asked) {
                EXPECT_TRUE(HighestPlayerEntry(Db(), 0));
            }
            if (between == Between::LookedUp) {
                EXPECT_EQ(Found(Db(), QStringLiteral("F")), 6);
            }
            for (int parts = 0; parts < 10 && FillNameKeys(Db(), PlayerNames, 2) != NameKeysFill::Whole; ++parts)
                ;
            for (const int type : {0, 1, 2, 7}) {
                const int scanned = Db().ScalarValue(QStringLiteral("SELECT MAX(Entry) FROM Players WHERE"
                                                                    " IFNULL(Playertype,0)=? AND typeof(Entry)="
                                                                    "'integer'"),
                                                     {type})
                                        .toInt();
                EXPECT_EQ(HighestPlayerEntry(Db(), type).valueOr(-1), scanned)
                    << write << ", type " << type << ", between the parts " << int(between);
            }
        }
}

// Writes of every kind at random (rows added, renamed, moved, replaced and
// deleted), of the connection in transactions and savepoints that commit or
// roll back and of another one, alone or several in a transaction, with the
// filler running on the event loop and parts of the filling between them:
// every lookup finds the row a reading of the whole table gives, and every
// type's highest entry is the file's. The names are few spellings of a few
// names, composed and decomposed, in several cases, so that a lookup has rows
// of every level to choose from. Each seed is a run of its own: most on a
// file that keeps the log of changed players, which now and then loses its
// entries, every fourth on a file without it, as earlier builds leave it.
class NameKeysAtRandomTest : public NameKeysTest, public testing::WithParamInterface<int> {};

TEST_P(NameKeysAtRandomTest, WritesFindWhatTheWholeTableWould)
{
    const QStringList names = {QStringLiteral("Ann Smith"),
                               QStringLiteral("ANN SMITH"),
                               QStringLiteral("ann  smith"),
                               QStringLiteral("J\u00FCrgen M\u00FCller"),
                               QStringLiteral("Ju\u0308rgen Mu\u0308ller"),
                               QStringLiteral("J\u00DCRGEN M\u00DCLLER"),
                               QStringLiteral("jU\u0308RGEN mu\u0308ller"),
                               QStringLiteral("Jurgen Muller"),
                               QStringLiteral("Hans Stra\u00DFe"),
                               QStringLiteral("hans strasse"),
                               QStringLiteral("\u03B1\u0345 Eleni"),
                               QStringLiteral("\u1FB3 ELENI"),
                               QStringLiteral("Bo Lind"),
                               QStringLiteral("Cy Fox")};
    const std::unique_ptr<DbConnection> other = Other();
    // TOLVANE_NAME_KEYS_SEEDS_FROM runs the seeds from another first one, so
    // that more seeds can be run by hand.
    const int seed = qEnvironmentVariableIntValue("TOLVANE_NAME_KEYS_SEEDS_FROM") + GetParam();
    if (seed % 4 == 3)
        for (const char* trigger : {"Insert", "Update", "Delete", "Prune"})
            Exec(QStringLiteral("DROP TRIGGER PlayerNameKeysLog") + QLatin1StringView(trigger));
    std::mt19937 random(20261216u + unsigned(seed));
    const auto pick = [&](int AFrom, int ATo) { return std::uniform_int_distribution<int>(AFrom, ATo)(random); };
    const auto name = [&] { return names.at(pick(0, int(names.size()) - 1)); };
    // The row the other connection wrote last, which the connection's own
    // writes often write again before a lookup meets the other's commit.
    int othersRow = 0;
    const auto write = [&](DbConnection& ADb) {
        int id = pick(0, 3) == 0 ? pick(-2, 320) : pick(-2, 12);
        if (&ADb == other.get())
            othersRow = id;
        else if (pick(0, 2) == 0)
            id = othersRow;
        switch (pick(0, 8)) {
        case 0:
        case 1:
            return ADb.Execute(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES (?,?,?)"),
                               {name(), pick(0, 2), pick(0, 40)});
        case 2:
            return ADb.Execute(QStringLiteral("INSERT OR REPLACE INTO Players (Id,Name,Playertype,Entry) VALUES "
                                              "(?,?,?,?)"),
                               {id, name(), pick(0, 2), pick(0, 40)});
        case 3:
        case 4:
            return ADb.Execute(QStringLiteral("UPDATE Players SET Name=? WHERE Id=?"), {name(), id});
        case 5:
            return ADb.Execute(QStringLiteral("UPDATE Players SET Entry=?,Playertype=? WHERE Id=?"),
                               {pick(0, 40), pick(0, 2), id});
        case 6:
            return ADb.Execute(QStringLiteral("UPDATE OR REPLACE Players SET Id=? WHERE Id=?"), {pick(-2, 320), id});
        case 7:
            return ADb.Execute(QStringLiteral("INSERT INTO Scores (MatchId,Legnum) VALUES (1,?)"), {id});
        default:
            return ADb.Execute(QStringLiteral("DELETE FROM Players WHERE Id=?"), {id});
        }
    };
    const auto expectTheWholeTable = [&](int AStep) {
        for (const QString& asked : names)
            ASSERT_EQ(Found(Db(), asked), Scanned(Db(), asked)) << "step " << AStep << ": " << asked.toStdString();
        for (const int type : {0, 1, 2}) {
            const int scanned = Db().ScalarValue(QStringLiteral("SELECT MAX(Entry) FROM Players WHERE"
                                                                " IFNULL(Playertype,0)=?"),
                                                 {type})
                                    .toInt();
            ASSERT_EQ(HighestPlayerEntry(Db(), type).valueOr(-1), scanned) << "step " << AStep << ", type " << type;
        }
    };
    // More rows than a part of the filler keys, the names' rows among them.
    {
        DbTransaction transaction(Db());
        for (int i = 0; i < 300; ++i)
            AddPlayer(Db(), i % 10 == 0 ? name() : QStringLiteral("Player %1").arg(i));
        ASSERT_TRUE(transaction.Commit());
    }
    NameKeysFiller filler(Db());
    filler.Start();
    std::vector<std::unique_ptr<DbTransaction>> open;
    for (int step = 0; step < 400; ++step) {
        const int what = pick(0, 21);
        if (what < 8) {
            ASSERT_TRUE(write(Db())) << Db().LastError().toStdString();
        } else if (what < 10 && open.empty()) {
            // Now and then a change of the file's schema, which begins the
            // filling anew, and now and then several writes committed at once.
            if (pick(0, 7) == 0) {
                ASSERT_TRUE(other->Execute(QStringLiteral("CREATE TABLE Scratch (X)")));
                ASSERT_TRUE(other->Execute(QStringLiteral("DROP TABLE Scratch")));
            }
            const bool logLost = pick(0, 7) == 0;
            DbTransaction transaction(*other);
            // Now and then the writes of an import, logged as it commits,
            // and now and then rolled back.
            const bool batch = pick(0, 2) == 0;
            if (batch) {
                ASSERT_TRUE(LogRegisterWritesAtCommit(*other));
            }
            for (int writes = pick(1, batch ? 12 : 3); writes > 0; --writes)
                ASSERT_TRUE(write(*other)) << other->LastError().toStdString();
            if (logLost) {
                ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM PlayerNameKeysLog WHERE Seq<(SELECT MAX(Seq)"
                                                          " FROM PlayerNameKeysLog)")));
            }
            if (batch && pick(0, 4) == 0) {
                transaction.Rollback();
            } else {
                ASSERT_TRUE(transaction.Commit());
            }
        } else if (what == 10 && open.size() < 3) {
            open.push_back(std::make_unique<DbTransaction>(Db()));
            if (pick(0, 2) == 0) {
                ASSERT_TRUE(LogRegisterWritesAtCommit(Db()));
            }
        } else if (what == 11 && !open.empty()) {
            if (pick(0, 1) == 0)
                ASSERT_TRUE(open.back()->Commit());
            else
                open.back()->Rollback();
            open.pop_back();
        } else if (what < 14) {
            ASSERT_TRUE(FillNameKeys(Db(), PlayerNames, pick(1, 4)));
        } else if (what < 17) {
            if (pick(0, 3) == 0)
                filler.Start();
            QCoreApplication::processEvents();
        } else if (what < 18) {
            ASSERT_TRUE(HighestPlayerEntry(Db(), pick(0, 2)));
        } else {
            expectTheWholeTable(step);
        }
    }
    while (!open.empty()) {
        open.back()->Rollback();
        open.pop_back();
    }
    expectTheWholeTable(-1);
    for (int round = 0; round < 100 && filler.Filling(); ++round)
        QCoreApplication::processEvents();
    expectTheWholeTable(-2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NameKeysAtRandomTest, testing::Range(0, 40));

// The filler of the program's connection fills both indexes on the event
// loop, waits while the connection is inside a transaction, takes in what a
// commit left, and ends with the connection closed.
TEST_F(NameKeysTest, TheFillerFillsBothIndexesOnTheEventLoop)
{
    for (int i = 0; i < 450; ++i)
        AddPlayer(Db(), QStringLiteral("Player %1").arg(i));
    Exec(QStringLiteral("INSERT INTO Teams (Name,ShortName) VALUES ('Red Lions','RL')"));
    NameKeysFiller filler(Db());
    const auto runUntilFilled = [&] {
        // Each round of the event loop fills one part at least.
        for (int round = 0; round < 100 && filler.Filling(); ++round)
            QCoreApplication::processEvents();
    };
    {
        DbTransaction transaction(Db());
        filler.Start();
        QCoreApplication::processEvents();
        EXPECT_EQ(FillNameKeys(Db(), PlayerNames, 1), NameKeysFill::Waits);
        EXPECT_TRUE(filler.Filling());
    }
    filler.Start();
    runUntilFilled();
    EXPECT_FALSE(filler.Filling());
    EXPECT_EQ(FillNameKeys(Db(), PlayerNames, 1), NameKeysFill::Whole);
    EXPECT_EQ(FillNameKeys(Db(), TeamNames, 1), NameKeysFill::Whole);
    EXPECT_EQ(Found(Db(), QStringLiteral("player 449")), 450);

    // A commit that leaves rows to take in begins it again.
    {
        DbTransaction transaction(Db());
        for (int i = 0; i < 450; ++i)
            AddPlayer(Db(), QStringLiteral("Added %1").arg(i));
        EXPECT_FALSE(filler.Filling());
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_TRUE(filler.Filling());
    runUntilFilled();
    EXPECT_FALSE(filler.Filling());
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT COUNT(*) FROM temp.PlayerNameKeysChanges")).toInt(), 0);
    EXPECT_EQ(Found(Db(), QStringLiteral("added 449")), 900);

    const std::unique_ptr<DbConnection> other = Other();
    ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Players (Name) VALUES ('Cy Fox')")));
    filler.Start();
    Db().Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(filler.Filling());
}

// The filler beside another program that commits between every round of the
// event loop, mostly to another table and now and then to the players: a
// row the filling keyed already or not yet renamed, deleted, added or given
// another entry. The filling ends within a few rounds more than its parts,
// and every lookup finds the row of the whole table, every type its highest
// entry.
TEST_F(NameKeysTest, TheFillerBesideAnotherConnectionThatKeepsCommittingEnds)
{
    constexpr int kPlayers = 4000;
    {
        DbTransaction transaction(Db());
        for (int i = 0; i < kPlayers; ++i)
            Exec(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES (?,?,?)"),
                 {QStringLiteral("Player %1").arg(i), i % 3, i});
        ASSERT_TRUE(transaction.Commit());
    }
    const std::unique_ptr<DbConnection> other = Other();
    const char* players[] = {
        "UPDATE Players SET Name='Ann Smith' WHERE Id=5",
        "UPDATE Players SET Name='ann smith' WHERE Id=1990",
        "DELETE FROM Players WHERE Id=7",
        "INSERT INTO Players (Name,Playertype,Entry) VALUES ('Bo Lind',1,5000)",
        "UPDATE Players SET Entry=4000 WHERE Id=3",
        "UPDATE Players SET Entry=1 WHERE Name='Bo Lind'",
        "UPDATE Players SET Name='Player 5' WHERE Id=1500",
        "UPDATE Players SET Id=9000 WHERE Id=9",
    };
    NameKeysFiller filler(Db());
    filler.Start();
    int rounds = 0;
    for (; rounds < 100 && filler.Filling(); ++rounds) {
        const QString write = rounds % 2 == 1 && rounds / 2 < int(std::size(players))
                                  ? QString::fromLatin1(players[rounds / 2])
                                  : QStringLiteral("INSERT INTO Scores (MatchId,Legnum) VALUES (1,%1)").arg(rounds);
        ASSERT_TRUE(other->Execute(write)) << write.toStdString() << ": " << other->LastError().toStdString();
        QCoreApplication::processEvents();
    }
    // A part of 200 rows a round, and the rounds that take the writes in.
    EXPECT_FALSE(filler.Filling());
    EXPECT_LE(rounds, kPlayers / 200 + 10);
    for (const QString& asked :
         {QStringLiteral("Ann Smith"), QStringLiteral("ANN SMITH"), QStringLiteral("Player 5"),
          QStringLiteral("Player 7"), QStringLiteral("Player 9"), QStringLiteral("Player 1990"),
          QStringLiteral("bo lind"), QStringLiteral("Player 1500"), QStringLiteral("Player 1999")})
        EXPECT_EQ(Found(Db(), asked), Scanned(Db(), asked)) << asked.toStdString();
    for (const int type : {0, 1, 2})
        EXPECT_EQ(HighestPlayerEntry(Db(), type).valueOr(-1),
                  Number(QStringLiteral("SELECT MAX(Entry) FROM Players WHERE Playertype=?"), {type}))
            << type;
}

}  // namespace
