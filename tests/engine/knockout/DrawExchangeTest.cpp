#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbQuery.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"
#include "tests/storage/support/LikeNames.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

qint64 Count(DbConnection& AConnection, const QString& ATable)
{
    return AConnection.ScalarValue(u"SELECT COUNT(*) FROM %1"_s.arg(ATable)).toLongLong();
}

// The counts of the tables an import writes.
QString Counts(DbConnection& AConnection)
{
    QStringList counts;
    for (const QString& table : {u"Tournament"_s, u"Tourformat"_s, u"Draw"_s, u"Teams"_s, u"Players"_s, u"Pairs"_s,
                                 u"Triples"_s, u"FourPersTeam"_s})
        counts << u"%1=%2"_s.arg(table).arg(Count(AConnection, table));
    return counts.join(u' ');
}

// The places of a tournament's draw rows: box, side, legs, board, time,
// seed, toss and marker (the entry left out: its id differs by database).
QStringList PlaceRows(DbConnection& AConnection, int ATournamentId)
{
    DbQuery query(&AConnection);
    EXPECT_TRUE(query.Open(u"SELECT * FROM Draw WHERE TournamentId=? ORDER BY Matchnum,Playerpos"_s, {ATournamentId}));
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList values;
        for (const char* column : {"Matchnum", "Playerpos", "Legswon", "Board", "BTime", "Seed", "Start", "Marker"})
            values << query.AsString(QString::fromLatin1(column));
        values << (query.AsInteger(u"PlayerId"_s) == 999999 ? u"bye"_s : u"entry"_s);
        rows << values.join(u'|');
    }
    return rows;
}

// The file as text: its mark, the declarations of its tables and indexes,
// and every row of every table in the order stored, each value with its
// type (the time a format row was written, which the file's table gives it,
// left out).
QString FileText(const QString& AFile)
{
    DbConnection file;
    file.SetConnectionString(QString(), AFile);
    EXPECT_TRUE(file.OpenReadOnly());
    QStringList lines{
        u"application_id=%1 user_version=%2"_s.arg(file.ScalarValue(u"PRAGMA application_id"_s).toString(),
                                                   file.ScalarValue(u"PRAGMA user_version"_s).toString())};
    QStringList tables;
    DbQuery master(&file);
    EXPECT_TRUE(master.Open(u"SELECT type,name,sql FROM sqlite_master ORDER BY rowid"_s));
    for (master.First(); !master.Eof(); master.Next()) {
        lines << master.Value(0).toString() + u' ' + master.Value(1).toString() + u": "_s + master.Value(2).toString();
        if (master.Value(0).toString() == u"table")
            tables << master.Value(1).toString();
    }
    for (const QString& table : tables) {
        DbQuery rows(&file);
        EXPECT_TRUE(rows.Open(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(table)));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList values;
            for (int column = 0; column < rows.FieldCount(); ++column) {
                const QVariant value = rows.Value(column);
                if (table == u"Tourformat" && rows.FieldName(column) == u"TheDate")
                    values << u"(written)"_s;
                else
                    values << (value.isValid() ? u"%1:%2"_s.arg(QString::fromLatin1(value.typeName()), value.toString())
                                               : u"NULL"_s);
            }
            lines << table + u": "_s + values.join(u'|');
        }
    }
    return lines.join(u'\n') + u'\n';
}

// The names in the places of a tournament's draw, place by place; or with
// AWhat another text of a place's row (d) and player (p).
QStringList NamedPlaces(DbConnection& AConnection, int ATournamentId, const QString& AWhat = u"p.Name"_s)
{
    DbQuery query(&AConnection);
    EXPECT_TRUE(query.Open(u"SELECT d.Matchnum,d.Playerpos,%1 AS What FROM Draw d JOIN Players p ON p.Id=d.PlayerId"
                           " WHERE d.TournamentId=? ORDER BY d.Matchnum,d.Playerpos"_s.arg(AWhat),
                           {ATournamentId}));
    QStringList places;
    for (query.First(); !query.Eof(); query.Next())
        places << u"%1|%2|%3"_s.arg(query.AsString(u"Matchnum"_s), query.AsString(u"Playerpos"_s),
                                    query.AsString(u"What"_s));
    return places;
}

// Every player row as "id name".
QStringList PlayerRows(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    EXPECT_TRUE(query.Open(u"SELECT Id,Name FROM Players ORDER BY Id"_s));
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next())
        rows << query.AsString(u"Id"_s) + u' ' + query.AsString(u"Name"_s);
    return rows;
}

class DrawExchangeTest : public PlayedDrawTest {
protected:
    // A new empty database beside the test's own.
    std::unique_ptr<DbConnection> NewTarget(const QString& AName = u"target.qov"_s)
    {
        auto target = OpenNewDatabase(TempPath(AName));
        EXPECT_TRUE(target);
        return target;
    }

    // Every box of the two sheets alike: entries, legs, seeds, board, time
    // and format.
    static void ExpectSameBoxes(const DrawSheet& AExpected, const DrawSheet& AActual)
    {
        ASSERT_EQ(AExpected.BoxCount(), AActual.BoxCount());
        EXPECT_EQ(AExpected.Title(), AActual.Title());
        for (int index = 0; index < AExpected.BoxCount(); ++index) {
            const TDrawLabel& a = *AExpected.GetDrawlabel(index);
            const TDrawLabel& b = *AActual.GetDrawlabel(index);
            EXPECT_EQ(a.Player1(), b.Player1()) << index;
            EXPECT_EQ(a.Player2(), b.Player2()) << index;
            EXPECT_EQ(a.Legs1(), b.Legs1()) << index;
            EXPECT_EQ(a.Legs2(), b.Legs2()) << index;
            EXPECT_EQ(a.Seed1(), b.Seed1()) << index;
            EXPECT_EQ(a.Seed2(), b.Seed2()) << index;
            EXPECT_EQ(a.Board(), b.Board()) << index;
            EXPECT_EQ(a.Time(), b.Time()) << index;
            EXPECT_EQ(a.BestOfLegs(), b.BestOfLegs()) << index;
            EXPECT_EQ(a.BestOfSets(), b.BestOfSets()) << index;
        }
    }

    // The tournament of another database on a sheet.
    static void LoadSheet(DbConnection& AConnection, int ATournamentId, DrawSheet& ASheet)
    {
        ASheet.SetAdoConnection(AConnection);
        DrawSheet finals;
        const Result<void> loaded = LoadTournamentIntoSheets(AConnection, ATournamentId, ASheet, finals);
        EXPECT_TRUE(loaded) << loaded.error().toStdString();
    }

    // Exports the draw and imports it into ATarget; the new id.
    int CarryOver(int ATournamentId, DbConnection& ATarget, const QString& AFile)
    {
        const Result<TDrawExport> exported = ExportDrawToFile(Db(), ATournamentId, AFile);
        EXPECT_TRUE(exported) << exported.error().toStdString();
        EXPECT_EQ(exported.valueOr(TDrawExport::TeamDrawRefused), TDrawExport::Written);
        const Result<int> imported = ImportDrawFile(ATarget, AFile);
        EXPECT_TRUE(imported) << imported.error().toStdString();
        return imported.valueOr(0);
    }

    // A pairs draw of four pairs and four byes exported to AFile; its id.
    int ExportPairsDraw(const QString& AFile)
    {
        const std::vector<int> pairs = AddEntries(1, 4, AddPlayers(16));
        DrawSheet source;
        const int id = PlayedDraw(0, {pairs[0], pairs[1], pairs[2], pairs[3], ByeId, ByeId, ByeId, ByeId}, source, 1);
        EXPECT_TRUE(ExportDrawToFile(Db(), id, AFile));
        return id;
    }

    // Entries of a kind made of the players: pairs, triples, teams of four
    // or teams, their ids in order.
    std::vector<int> AddEntries(int AMatchType, int ACount, const std::vector<int>& APlayers)
    {
        std::vector<int> ids;
        for (int i = 0; i < ACount; ++i) {
            const auto member = [&](int APlace) { return APlayers[static_cast<std::size_t>(i * 4 + APlace)]; };
            switch (EntryKindOf(AMatchType)) {
            case TDrawEntryKind::Pair:
                ids.push_back(Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,DisplayName) VALUES (?,?,1,?)"_s,
                                     {member(0), member(1), u"Pair %1"_s.arg(i + 1)}));
                break;
            case TDrawEntryKind::Triple:
                ids.push_back(Insert(u"INSERT INTO Triples (Player1,Player2,Player3,DisplayName) VALUES (?,?,?,?)"_s,
                                     {member(0), member(1), member(2), u"Triple %1"_s.arg(i + 1)}));
                break;
            case TDrawEntryKind::TeamOfFour:
                ids.push_back(Insert(u"INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Playertype,Display)"
                                     " VALUES (?,?,?,?,3,?)"_s,
                                     {member(0), member(1), member(2), member(3), u"Four %1"_s.arg(i + 1)}));
                break;
            case TDrawEntryKind::CountyTeam:
                ids.push_back(AddTeam(u"Club %1"_s.arg(i + 1), u"C%1"_s.arg(i + 1)));
                break;
            case TDrawEntryKind::Single:
                ids.push_back(member(0));
                break;
            }
        }
        return ids;
    }
};

}  // namespace

// Draws of every size with results, seeds, boards, times and tosses, carried
// to an empty database through the exchange file: every box as it was.
TEST_F(DrawExchangeTest, EveryDrawSizeRoundTripsThroughTheExchangeFile)
{
    const std::vector<int> players = AddPlayers(2048, u"O'Neil & \"Co\""_s);
    for (int drawtype = 0; drawtype <= 8; ++drawtype) {
        SCOPED_TRACE(drawtype);
        DrawSheet source;
        const int id = PlayedDraw(drawtype, players, source);
        Exec(u"UPDATE Draw SET Start=1,Marker='x' WHERE TournamentId=? AND Matchnum=1 AND Playerpos=-1"_s, {id});
        ASSERT_GT(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Seed>0"_s, {id}), 0);
        ASSERT_GT(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Legswon>0"_s, {id}), 0);
        auto target = NewTarget(u"target%1.qov"_s.arg(drawtype));
        const int imported = CarryOver(id, *target, TempPath(u"draw%1.dre"_s.arg(drawtype)));
        ASSERT_GT(imported, 0);
        DrawSheet copy;
        LoadSheet(*target, imported, copy);
        ExpectSameBoxes(source, copy);
        EXPECT_EQ(PlaceRows(*target, imported), PlaceRows(Db(), id));
        EXPECT_EQ(Count(*target, u"Players"_s), std::min(2048, PlacesOfSize(drawtype)));
        EXPECT_EQ(target->ScalarValue(u"SELECT Seeds FROM Tournament WHERE Id=?"_s, {imported}).toInt(), 2);
        EXPECT_EQ(target->ScalarValue(u"SELECT COUNT(*) FROM Draw WHERE MatchId<>0"_s).toInt(), 0);
    }
}

// Every kind of entry by the draw list that the file carries: pairs (also
// mixed pairs), teams of four, triples and teams are carried with their
// players.
TEST_F(DrawExchangeTest, EveryKindOfEntryRoundTrips)
{
    const std::vector<int> players = AddPlayers(32);
    const std::pair<int, const char16_t*> kinds[] = {
        {1, u"Pairs"}, {3, u"Pairs"}, {4, u"FourPersTeam"}, {5, u"Triples"}, {6, u"Teams"}};
    for (const auto& [matchType, table] : kinds) {
        SCOPED_TRACE(matchType);
        const std::vector<int> entries = AddEntries(matchType, 8, players);
        DrawSheet source;
        const int id = PlayedDraw(0, entries, source, matchType);
        auto target = NewTarget(u"kind%1.qov"_s.arg(matchType));
        const qint64 teamsBefore = Count(*target, u"Teams"_s);
        const int imported = CarryOver(id, *target, TempPath(u"kind%1.dre"_s.arg(matchType)));
        ASSERT_GT(imported, 0);
        DrawSheet copy;
        LoadSheet(*target, imported, copy);
        ExpectSameBoxes(source, copy);
        EXPECT_FALSE(copy.GetDrawlabel(0)->Player1().isEmpty());
        EXPECT_EQ(target->ScalarValue(u"SELECT MatchType FROM Tournament WHERE Id=?"_s, {imported}).toInt(), matchType);
        const QString entryTable = QString::fromUtf16(table);
        if (entryTable == u"Teams")
            EXPECT_EQ(Count(*target, u"Teams"_s), teamsBefore + 8);
        else
            EXPECT_EQ(Count(*target, entryTable), 8);
        const int members = matchType == 4 ? 4 : matchType == 5 ? 3 : matchType == 6 ? 0 : 2;
        EXPECT_EQ(Count(*target, u"Players"_s), 8 * members);
    }
}

// A draw of Mixed Youth is not exported: nothing is written, and an older
// file of the name stays as it was.
TEST_F(DrawExchangeTest, AMixedYouthDrawIsNotExported)
{
    const std::vector<int> pairs = AddEntries(1, 4, AddPlayers(16));
    DrawSheet source;
    const int id = PlayedDraw(0, {pairs[0], pairs[1], pairs[2], pairs[3], ByeId, ByeId, ByeId, ByeId}, source, 1);
    Exec(u"UPDATE Tournament SET MatchType=2 WHERE Id=?"_s, {id});
    const QString absent = TempPath(u"youth.dre"_s);
    const Result<TDrawExport> refused = ExportDrawToFile(Db(), id, absent);
    ASSERT_TRUE(refused) << refused.error().toStdString();
    EXPECT_EQ(refused.value(), TDrawExport::TeamDrawRefused);
    EXPECT_TRUE(QDir(TempPath(QString())).entryList({u"youth.dre*"_s}, QDir::Files).isEmpty());

    const QString older = TempPath(u"older.dre"_s);
    test::WriteFileBytes(older, QByteArray(5000, 'x'));
    EXPECT_EQ(ExportDrawToFile(Db(), id, older).valueOr(TDrawExport::Written), TDrawExport::TeamDrawRefused);
    EXPECT_EQ(test::FileBytes(older), QByteArray(5000, 'x'));
}

// The file of a pairs draw holds its tables and rows as the reference says,
// value for value and type for type: defaults for what the database left
// empty, flags as -1 and 0, team names trimmed, dates in the stored form.
TEST_F(DrawExchangeTest, TheFileHoldsTheRowsOfTheReference)
{
    const std::vector<int> pairs = AddEntries(1, 4, AddPlayers(16));
    DrawSheet source;
    const int id = PlayedDraw(0, {pairs[0], pairs[1], pairs[2], pairs[3], ByeId, ByeId, ByeId, ByeId}, source, 1);
    Exec(u"UPDATE Tournament SET TheDate='2026-05-02 00:00:00',Groups=NULL,Header=NULL WHERE Id=?"_s, {id});
    Exec(u"UPDATE Draw SET TheDate='2026-05-02 19:30:00' WHERE TournamentId=?"_s, {id});
    Exec(u"UPDATE Draw SET TheDate=NULL,Paid=1,Marker='x',Start=1 WHERE TournamentId=? AND Matchnum=1"_s, {id});
    Exec(u"UPDATE Teams SET Name=' '||Name||' ',County=NULL WHERE Name='Kent'"_s);
    Exec(
        u"UPDATE Players SET BirthDate='1990-01-02 00:00:00',Suf=NULL,Paid=NULL WHERE Id=(SELECT MIN(Id) FROM Players)"_s);
    Exec(u"UPDATE Players SET Paid=1,Playertype=NULL,Team=NULL WHERE Id=(SELECT Player2 FROM Pairs WHERE Id=?)"_s,
         {pairs[3]});
    Exec(u"UPDATE Pairs SET Paid=1,TeamName=NULL WHERE Id=?"_s, {pairs[1]});
    const QString file = TempPath(u"pairs.dre"_s);
    const Result<TDrawExport> exported = ExportDrawToFile(Db(), id, file);
    ASSERT_TRUE(exported) << exported.error().toStdString();
    test::ExpectFixtureText(FileText(file), u"draw_exchange/pairs-draw.txt"_s);
}

// The file is one database of the program with nothing beside it: the
// program's mark, a rollback journal (no log to carry along), and an
// export over an older file replaces it.
TEST_F(DrawExchangeTest, TheExportIsOneMarkedFileWithNothingBeside)
{
    const QString file = TempPath(u"pairs.dre"_s);
    test::WriteFileBytes(file, QByteArray(5000, 'x'));
    ExportPairsDraw(file);
    EXPECT_EQ(QDir(TempPath(QString())).entryList({u"pairs.dre*"_s}, QDir::Files), QStringList{u"pairs.dre"_s});
    const QByteArray header = test::FileBytes(file).left(100);
    ASSERT_TRUE(header.startsWith("SQLite format 3"));
    EXPECT_EQ(header.mid(18, 2), QByteArray::fromHex("0101")) << "rollback journal, no log";
    EXPECT_EQ(header.mid(68, 4), QByteArray("Tolv"));
}

// The file is opened for reading only: importing it twice leaves its bytes
// as they were and nothing beside it, and gives two tournaments of the same
// entries.
TEST_F(DrawExchangeTest, TheImportedFileIsNeverChanged)
{
    const QString file = TempPath(u"pairs.dre"_s);
    const int id = ExportPairsDraw(file);
    const QByteArray before = test::FileBytes(file);
    auto target = NewTarget();
    const QStringList folder = QDir(TempPath(QString())).entryList(QDir::Files);
    const Result<int> first = ImportDrawFile(*target, file);
    const Result<int> second = ImportDrawFile(*target, file);
    ASSERT_TRUE(first) << first.error().toStdString();
    ASSERT_TRUE(second) << second.error().toStdString();
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(test::FileBytes(file), before);
    EXPECT_EQ(QDir(TempPath(QString())).entryList(QDir::Files), folder);
    EXPECT_EQ(Count(*target, u"Tournament"_s), 2);
    EXPECT_EQ(Count(*target, u"Pairs"_s), 4);
    EXPECT_EQ(Count(*target, u"Players"_s), 8);
    EXPECT_EQ(PlaceRows(*target, first.value()), PlaceRows(*target, second.value()));
    EXPECT_EQ(target->ScalarValue(u"SELECT COUNT(*) FROM Draw WHERE PlayerId=999999"_s).toInt(),
              2 * Number(u"SELECT COUNT(*) FROM Draw WHERE PlayerId=999999 AND TournamentId=?"_s, {id}));
}

// A draw file named by what is no regular file (a pipe, a folder, a device,
// a socket), or with one as its journal, is refused at once, naming it, for
// an export and for an import: nothing is put in its place or beside it,
// nothing is read from it, and nothing is imported.
TEST_F(DrawExchangeTest, ADrawFileThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString draw = TempPath(u"pairs.dre"_s);
    const int id = ExportPairsDraw(draw);
    auto target = NewTarget();
    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        for (const QString& suffix : {QString(), u"-journal"_s}) {
            const QString folder = TempPath(u"case%1%2"_s.arg(int(kind)).arg(suffix));
            const QString file = folder + u"/pipe.dre"_s;
            ASSERT_TRUE(QDir().mkpath(folder));
            if (!suffix.isEmpty()) {
                ASSERT_TRUE(QFile::copy(draw, file));
            }
            const test::NonFile made(kind, file + suffix);
            SCOPED_TRACE(made.Path().toStdString());
            const QStringList before = test::NamesIn(folder);
            const QString expected = u"%1 is a %2, not a file."_s.arg(made.Path(), made.KindName());

            EXPECT_EQ(ImportDrawFile(*target, file).error(), expected);
            EXPECT_EQ(ExportDrawToFile(Db(), id, file).error(), expected);
            EXPECT_TRUE(made.Unchanged());
            EXPECT_EQ(test::NamesIn(folder), before);
        }
    }
    EXPECT_EQ(Count(*target, u"Tournament"_s), 0);
}

// The open database's own entries are taken: a player of the same name in
// any letter case (updated from the file), a team of the same name as it is,
// a pair of the same players in either order.
TEST_F(DrawExchangeTest, TheImportTakesTheEntriesOfTheOpenDatabase)
{
    const QString file = TempPath(u"pairs.dre"_s);
    const int id = ExportPairsDraw(file);

    auto target = NewTarget();
    const int kent = target->ScalarValue(u"SELECT Id FROM Teams WHERE Name='KENT'"_s).toInt();
    ASSERT_GT(kent, 0);
    ASSERT_TRUE(target->Execute(u"UPDATE Teams SET ShortName='KNT',Flagid=5,iDiv=2 WHERE Id=?"_s, {kent}));
    ASSERT_TRUE(target->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Tourfilter,Entry)"
                                " VALUES ('first1 LAST1','first1','LAST1',0,3,17)"_s));
    const int first = static_cast<int>(target->LastInsertId());
    ASSERT_TRUE(target->Execute(
        u"INSERT INTO Players (Name,Firstname,Lastname) VALUES ('First2 Last2','First2','Last2')"_s));
    const int second = static_cast<int>(target->LastInsertId());
    ASSERT_TRUE(target->Execute(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Ours')"_s,
                                {second, first}));
    const int pair = static_cast<int>(target->LastInsertId());

    const Result<int> imported = ImportDrawFile(*target, file);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(Count(*target, u"Pairs"_s), 4);
    EXPECT_EQ(Count(*target, u"Players"_s), 8);
    const QString placesOf = u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=?"_s;
    EXPECT_EQ(target->ScalarValue(placesOf, {imported.value(), pair}).toInt(),
              Number(placesOf, {id, Number(u"SELECT MIN(Id) FROM Pairs"_s)}));
    // The player is updated from the file but keeps his filter and entry.
    DbQuery player(target.get());
    ASSERT_TRUE(player.Open(u"SELECT * FROM Players WHERE Id=?"_s, {first}));
    EXPECT_EQ(player.AsString(u"Name"_s), u"First1 Last1"_s);
    EXPECT_EQ(player.AsInteger(u"Team"_s), kent);
    EXPECT_EQ(player.AsInteger(u"Tourfilter"_s), 3);
    EXPECT_EQ(player.AsInteger(u"Entry"_s), 17);
    // The team is taken as it is: its flag, short name and division stay.
    DbQuery team(target.get());
    ASSERT_TRUE(team.Open(u"SELECT * FROM Teams WHERE Id=?"_s, {kent}));
    EXPECT_EQ(team.AsString(u"ShortName"_s), u"KNT"_s);
    EXPECT_EQ(team.AsInteger(u"Flagid"_s), 5);
    EXPECT_EQ(team.AsInteger(u"iDiv"_s), 2);
    EXPECT_EQ(target->ScalarValue(u"SELECT COUNT(*) FROM Teams WHERE Name='Kent'"_s).toInt(), 1);
}

// A draw holding two players whose names are one name by their key, or
// differ by a form the key keeps apart, goes back into its own database onto
// the rows it came from (nothing added or renamed) and into an empty one as
// two players, each of his own spelling; for a register of an earlier build
// and one of this build.
TEST_F(DrawExchangeTest, TwoPlayersOfLikeNamesEachKeepTheirOwnRow)
{
    int round = 0;
    for (const LikeNames& like : LikeNamePairs()) {
        for (const bool thisBuild : {false, true}) {
            ++round;
            SCOPED_TRACE(std::string(like.What) + (thisBuild ? " (this build)" : " (earlier build)"));
            for (const QString& table : {u"Draw"_s, u"Tourformat"_s, u"Tournament"_s, u"Players"_s})
                Exec(u"DELETE FROM %1"_s.arg(table));
            std::vector<int> players = AddPlayers(6);
            const int team = Number(u"SELECT Team FROM Players WHERE Id=?"_s, {players[0]});
            const std::array<int, 2> twins = StoreLikeNames(Db(), like, thisBuild, team);
            players.insert(players.begin() + 2, twins.begin(), twins.end());
            DrawSheet source;
            const int id = PlayedDraw(0, players, source);
            const QString file = TempPath(u"own%1.dre"_s.arg(round));
            ASSERT_TRUE(ExportDrawToFile(Db(), id, file));

            const QStringList before = PlayerRows(Db());
            const Result<int> own = ImportDrawFile(Db(), file);
            ASSERT_TRUE(own) << own.error().toStdString();
            EXPECT_EQ(PlayerRows(Db()), before);
            const QString entries = u"SELECT Matchnum,Playerpos,PlayerId FROM Draw WHERE TournamentId=?"
                                    " ORDER BY Matchnum,Playerpos"_s;
            const auto rows = [this](const QString& ASql, int ATournament) {
                DbQuery query(&Db());
                EXPECT_TRUE(query.Open(ASql, {ATournament}));
                QStringList values;
                for (query.First(); !query.Eof(); query.Next())
                    values << query.AsString(u"PlayerId"_s);
                return values;
            };
            EXPECT_EQ(rows(entries, own.value()), rows(entries, id));

            auto target = NewTarget(u"like%1.qov"_s.arg(round));
            const QString again = TempPath(u"like%1.dre"_s.arg(round));
            const int imported = CarryOver(id, *target, again);
            ASSERT_GT(imported, 0);
            EXPECT_EQ(Count(*target, u"Players"_s), 8);
            EXPECT_EQ(NamedPlaces(*target, imported), NamedPlaces(Db(), id));
            for (int index : {0, 1})
                EXPECT_EQ(target
                              ->ScalarValue(u"SELECT COUNT(*) FROM Players WHERE Name=? COLLATE BINARY"_s,
                                            {like.FullName(index)})
                              .toInt(),
                          1);
        }
    }
}

// Two players of one name ("Sam Lee"), the later row first in the draw: a
// file read twice into an empty database and twice into its own puts each
// row of the file on the same stored row every time, so a result stays the
// win of the player who won it.
TEST_F(DrawExchangeTest, EachRowOfAFileReadAgainLandsOnTheSameStoredRow)
{
    std::vector<int> players = AddPlayers(6);
    const int team = Number(u"SELECT Team FROM Players WHERE Id=?"_s, {players[0]});
    const int earlier = AddPlayer(u"Sam"_s, u"Lee"_s, 0, team, 7);
    const int later = AddPlayer(u"Sam"_s, u"Lee"_s, 0, team, 8);
    players.insert(players.begin(), {later, earlier});
    DrawSheet source;
    const int id = PlayedDraw(0, players, source);
    const QString file = TempPath(u"samlee.dre"_s);
    ASSERT_TRUE(ExportDrawToFile(Db(), id, file));
    // The entries of a tournament's places with their legs won.
    const auto places = [](DbConnection& AConnection, int ATournament) {
        return NamedPlaces(AConnection, ATournament, u"d.PlayerId||'|'||d.Legswon"_s);
    };
    auto target = NewTarget();
    for (DbConnection* into : {target.get(), &Db()}) {
        SCOPED_TRACE(into == &Db() ? "its own database" : "an empty database");
        const Result<int> first = ImportDrawFile(*into, file);
        ASSERT_TRUE(first) << first.error().toStdString();
        const QStringList rows = PlayerRows(*into);
        const Result<int> second = ImportDrawFile(*into, file);
        ASSERT_TRUE(second) << second.error().toStdString();
        EXPECT_EQ(PlayerRows(*into), rows);
        EXPECT_EQ(places(*into, second.value()), places(*into, first.value()));
        if (into == &Db()) {
            EXPECT_EQ(places(*into, first.value()), places(Db(), id));
        }
        // The file's rows take the stored rows of their name in the order of
        // their ids.
        const QString placeOf = u"SELECT Matchnum||'|'||Playerpos FROM Draw WHERE TournamentId=? AND PlayerId=?"_s;
        const QString stored = u"SELECT %1(Id) FROM Players WHERE Name='Sam Lee'"_s;
        for (const auto& [row, which] : {std::pair{earlier, u"MIN"_s}, std::pair{later, u"MAX"_s}})
            EXPECT_EQ(into->ScalarValue(placeOf, {first.value(), into->ScalarValue(stored.arg(which))}).toString(),
                      Db().ScalarValue(placeOf, {id, row}).toString());
    }
}

// A player the open database holds as the file has him is taken without a
// write: a second import of the same file writes no Players row.
TEST_F(DrawExchangeTest, ASecondImportOfTheSameFileWritesNoPlayer)
{
    const QString file = TempPath(u"pairs.dre"_s);
    ExportPairsDraw(file);
    auto target = NewTarget();
    ASSERT_TRUE(ImportDrawFile(*target, file));
    ASSERT_TRUE(target->Execute(u"CREATE TEMP TABLE PlayerWrites (Id INTEGER)"_s));
    ASSERT_TRUE(target->Execute(u"CREATE TEMP TRIGGER PlayerWritten AFTER UPDATE ON main.Players"
                                " BEGIN INSERT INTO PlayerWrites VALUES (NEW.Id); END"_s));
    const QString players = u"SELECT * FROM Players ORDER BY Id"_s;
    const auto rows = [&target](const QString& ASql) {
        DbQuery query(target.get());
        EXPECT_TRUE(query.Open(ASql));
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            for (int column = 0; column < query.FieldCount(); ++column)
                values << query.Value(column).toString();
        return values;
    };
    const QStringList before = rows(players);
    const Result<int> again = ImportDrawFile(*target, file);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(Count(*target, u"temp.PlayerWrites"_s), 0);
    EXPECT_EQ(rows(players), before);
    EXPECT_EQ(Count(*target, u"Tournament"_s), 2);
}

// A file that is no draw file, or whose rows do not make a draw, is refused
// with the fault named; the open database and the file stay as they were.
TEST_F(DrawExchangeTest, ABadFileIsRefusedAndNothingIsWritten)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet source;
    const int id = PlayedDraw(0, players, source);
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString expected;
    };
    const auto spoil = [this, id](const QString& ASql) {
        return [this, id, ASql](const QString& AFile) {
            ASSERT_TRUE(ExportDrawToFile(Db(), id, AFile));
            DbConnection file;
            file.SetConnectionString(QString(), AFile);
            ASSERT_TRUE(file.Open());
            for (const QString& statement : ASql.split(u';'))
                ASSERT_TRUE(file.Execute(statement)) << file.LastError().toStdString();
            ASSERT_TRUE(file.Execute(u"PRAGMA journal_mode=DELETE"_s));
        };
    };
    const Case cases[] = {
        {"a text file",
         [](const QString& AFile) {
             QFile text(AFile);
             ASSERT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("Smith v Jones\r\n");
         },
         u"cannot be read as a draw file"_s},
        {"an entry that is not in the file", spoil(u"UPDATE Draw SET PlayerId=4242 WHERE Id=3"_s),
         u"Table Draw, the row of Id 3: PlayerId is 4242, an entry the file does not hold."_s},
        {"no tournament", spoil(u"DROP TABLE Tournament"_s), u"The file has no table Tournament."_s},
        {"a player without a name",
         spoil(u"UPDATE Players SET Firstname='',Lastname=NULL WHERE Id=(SELECT MAX(Id) FROM Players)"_s),
         u"Table Players, the row of Id 8: the player has neither a first nor a last name."_s},
        {"a name that is not UTF-8",
         spoil(u"UPDATE Players SET Firstname=CAST(X'426FFF' AS TEXT) WHERE Id=(SELECT MAX(Id) FROM Players)"_s),
         u"Table Players, the row of Id 8: Firstname is not a text in UTF-8."_s},
        {"a zero character in a player's name",
         spoil(u"UPDATE Players SET Lastname=CAST(X'426F0078' AS TEXT) WHERE Id=(SELECT MAX(Id) FROM Players)"_s),
         u"Table Players, the row of Id 8: Lastname holds a zero character."_s},
        {"a zero character in the tournament's name", spoil(u"UPDATE Tournament SET Name=CAST(X'436F0070' AS TEXT)"_s),
         u"Table Tournament, the row of Id 1: Name holds a zero character."_s},
        {"a zero character in a team's name", spoil(u"UPDATE Teams SET Name=CAST(X'4B00656E74' AS TEXT)"_s),
         u"Name holds a zero character."_s},
        {"a non-character in a player's name",
         spoil(u"UPDATE Players SET Lastname='Bo'||char(65535)||'x' WHERE Id=(SELECT MAX(Id) FROM Players)"_s),
         u"Table Players, the row of Id 8: Lastname holds the non-character U+FFFF."_s},
        {"a control character in a team's name", spoil(u"UPDATE Teams SET Name='K'||char(133)||'ent'"_s),
         u"Name holds the control character U+0085."_s},
        {"a result that is no number", spoil(u"UPDATE Draw SET Legswon='two' WHERE Id=1"_s),
         u"Table Draw, the row of Id 1: Legswon is \"two\", not a whole number."_s},
        {"a round of best of 0 legs", spoil(u"UPDATE Tourformat SET BestOfLegs=0 WHERE Id=2"_s),
         u"Table Tourformat, the row of Id 2: BestOfLegs is 0, not a number from 1 to 99."_s},
        {"a place given twice",
         spoil(u"INSERT INTO Draw SELECT Id+1000,TournamentId,MatchId,Matchnum,Playerpos,"
               "PlayerId,Legswon,BTime,Board,TheDate,Paid,Start,Marker,Seed FROM Draw WHERE Id=2"_s),
         u"Table Draw, the row of Id 1002: Matchnum 0 and Playerpos 0 name the place of the row of Id 2 again."_s},
        {"one entry in every place", spoil(u"UPDATE Draw SET PlayerId=(SELECT MIN(Id) FROM Players)"_s),
         u"a draw holds an entry once a round"_s},
        {"a draw table without its columns", spoil(u"DROP TABLE Draw; CREATE TABLE Draw (Id INTEGER)"_s),
         u"Table Draw lacks the column"_s},
        {"a draw table padded with rows",
         spoil(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200000) "
               "INSERT INTO Teams (Id,Name) SELECT 100000+i,'Pad'||i FROM n"_s),
         u"its table Teams holds 200"_s},
    };
    auto target = NewTarget();
    const QString counts = Counts(*target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = TempPath(QString::fromLatin1(c.name).replace(u' ', u'_') + u".dre"_s);
        c.make(file);
        const QByteArray before = test::FileBytes(file);
        const Result<int> imported = ImportDrawFile(*target, file);
        ASSERT_FALSE(imported);
        EXPECT_TRUE(imported.error().contains(c.expected)) << imported.error().toStdString();
        EXPECT_EQ(Counts(*target), counts);
        EXPECT_EQ(test::FileBytes(file), before);
    }
    const Result<int> missing = ImportDrawFile(*target, TempPath(u"none.dre"_s));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains(u"does not exist"_s));

    // The open database is never a draw file, by any name, even with the
    // one tournament a draw file holds.
    const QString counts2 = Counts(Db());
    const QString link = TempPath(u"link.dre"_s);
    ASSERT_TRUE(QFile::link(Db().FileName(), link));
    for (const QString& name : {Db().FileName(), link}) {
        const Result<int> itself = ImportDrawFile(Db(), name);
        ASSERT_FALSE(itself);
        EXPECT_TRUE(itself.error().contains(u"is the open database"_s)) << itself.error().toStdString();
    }
    EXPECT_EQ(Counts(Db()), counts2);
}

// Two player rows of a file that hold one exact name ("Zoë Ray" once
// composed and once spelt "Zoe" with a combining diaeresis, stored composed)
// are two players: in one pair or in two pairs of a round, each is imported
// onto a row of his own, a new one into an empty database, and the rows of
// that text in the order of their ids when the file is read again.
TEST_F(DrawExchangeTest, TwoPlayerRowsOfOneNameEachKeepARowOfTheirOwn)
{
    const QString file = TempPath(u"pairs.dre"_s);
    ExportPairsDraw(file);
    const QString twins = u"UPDATE Players SET Firstname=?,Lastname='Ray' WHERE Id IN (%1)"_s;
    const QString twinRows = u"SELECT Id FROM Players WHERE Name=? COLLATE BINARY ORDER BY Id"_s;
    const QString name = u"Zo\u00EB Ray"_s;
    const QString cases[] = {
        u"SELECT Player1 FROM Pairs WHERE Id=(SELECT MIN(Id) FROM Pairs) "
        "UNION SELECT Player2 FROM Pairs WHERE Id=(SELECT MIN(Id) FROM Pairs)"_s,
        u"SELECT Player1 FROM Pairs ORDER BY Id LIMIT 2"_s,
    };
    int round = 0;
    for (const QString& members : cases) {
        SCOPED_TRACE(members.toStdString());
        auto target = NewTarget(u"twins%1.qov"_s.arg(++round));
        const QString spoilt = TempPath(u"twins%1.dre"_s.arg(round));
        ASSERT_TRUE(QFile::copy(file, spoilt));
        int fileRows = 0;
        {
            DbConnection edit;
            edit.SetConnectionString(QString(), spoilt);
            ASSERT_TRUE(edit.Open());
            ASSERT_TRUE(edit.Execute(twins.arg(members), {u"Zo\u00EB"_s})) << edit.LastError().toStdString();
            ASSERT_EQ(edit.ScalarValue(u"SELECT COUNT(*) FROM Players WHERE Lastname='Ray'"_s).toInt(), 2);
            fileRows = edit.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).toInt();
        }
        const int players = Count(*target, u"Players"_s);
        const Result<int> imported = ImportDrawFile(*target, spoilt);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        const auto ids = [&] {
            DbQuery query(target.get());
            EXPECT_TRUE(query.Open(twinRows, {name}));
            QStringList values;
            for (query.First(); !query.Eof(); query.Next())
                values << query.AsString(u"Id"_s);
            return values;
        };
        const QStringList twinIds = ids();
        EXPECT_EQ(twinIds.size(), 2);
        const QString places = u"SELECT GROUP_CONCAT(PlayerId) FROM (SELECT P.Player1 AS PlayerId FROM Draw D"
                               " JOIN Pairs P ON P.Id=D.PlayerId WHERE D.TournamentId=? UNION ALL SELECT P.Player2"
                               " FROM Draw D JOIN Pairs P ON P.Id=D.PlayerId WHERE D.TournamentId=?)"_s;
        const QString first = target->ScalarValue(places, {imported.value(), imported.value()}).toString();

        const int afterFirst = Count(*target, u"Players"_s);
        EXPECT_EQ(afterFirst, players + fileRows);
        const Result<int> again = ImportDrawFile(*target, spoilt);
        ASSERT_TRUE(again) << again.error().toStdString();
        EXPECT_EQ(ids(), twinIds);
        EXPECT_EQ(Count(*target, u"Players"_s), afterFirst);
        EXPECT_EQ(target->ScalarValue(places, {again.value(), again.value()}).toString(), first);
    }
}

// A write that the open database refuses half-way leaves no tournament and
// no entry behind.
TEST_F(DrawExchangeTest, AnImportThatFailsHalfWayWritesNothing)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet source;
    const int id = PlayedDraw(0, players, source);
    const QString file = TempPath(u"draw.dre"_s);
    const Result<TDrawExport> exported = ExportDrawToFile(Db(), id, file);
    ASSERT_TRUE(exported) << exported.error().toStdString();
    auto target = NewTarget();
    ASSERT_TRUE(target->Execute(
        u"CREATE TRIGGER NoDraw BEFORE INSERT ON Draw BEGIN SELECT RAISE(ABORT,'no draw'); END"_s));
    const QString counts = Counts(*target);
    const Result<int> imported = ImportDrawFile(*target, file);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.error().contains(u"no draw"_s)) << imported.error().toStdString();
    EXPECT_EQ(Counts(*target), counts);
}

// A database that has no room left: the import says so, in the engine's
// words, and writes nothing.
TEST_F(DrawExchangeTest, AnImportIntoAFullDatabaseSaysTheDiskIsFull)
{
    const std::vector<int> players = AddPlayers(256);
    DrawSheet source;
    const int id = PlayedDraw(5, players, source);
    const QString file = TempPath(u"draw.dre"_s);
    ASSERT_TRUE(ExportDrawToFile(Db(), id, file));
    auto target = NewTarget();
    const QString counts = Counts(*target);
    ASSERT_TRUE(target->Execute(u"VACUUM"_s)) << target->LastError().toStdString();
    const qint64 pages = target->ScalarValue(u"PRAGMA page_count"_s).toLongLong();
    EXPECT_EQ(target->ScalarValue(u"PRAGMA max_page_count=%1"_s.arg(pages)).toLongLong(), pages);
    const Result<int> imported = ImportDrawFile(*target, file);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.error().contains(u"full"_s)) << imported.error().toStdString();
    EXPECT_EQ(Counts(*target), counts);
}

// The export refuses what it cannot carry and never leaves a half file: an
// older file of the name stays.
TEST_F(DrawExchangeTest, TheExportRefusesADrawItCannotCarry)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet source;
    const int id = PlayedDraw(0, players, source);
    const QString file = TempPath(u"draw.dre"_s);
    const Result<TDrawExport> exported = ExportDrawToFile(Db(), id, file);
    ASSERT_TRUE(exported) << exported.error().toStdString();
    const QByteArray before = test::FileBytes(file);

    EXPECT_EQ(ExportDrawToFile(Db(), 0, file).error(), u"Tournament not found !"_s);
    EXPECT_EQ(ExportDrawToFile(Db(), id + 100, file).error(), u"Tournament not found !"_s);
    Exec(u"UPDATE Draw SET PlayerId=4242 WHERE TournamentId=? AND Matchnum=2 AND Playerpos=0"_s, {id});
    const Result<TDrawExport> refused = ExportDrawToFile(Db(), id, file);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(u"PlayerId is 4242"_s)) << refused.error().toStdString();
    EXPECT_EQ(test::FileBytes(file), before);
    EXPECT_EQ(QDir(TempPath(QString())).entryList({u"draw.dre*"_s}, QDir::Files), QStringList{u"draw.dre"_s});
}

// Rows of the open database that a file may not hold are refused as the
// reader of the file refuses them, naming the table and the row (of several
// faults the one met first in the order Tournament, Tourformat, Teams,
// Players, Draw), and no file is written: an older one stays as it was.
TEST_F(DrawExchangeTest, TheExportRefusesTheRowsAFileMayNotHold)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet source;
    const int id = PlayedDraw(0, players, source);
    const QString file = TempPath(u"draw.dre"_s);
    ASSERT_TRUE(ExportDrawToFile(Db(), id, file));
    const QByteArray before = test::FileBytes(file);
    const QString firstPlace = u" WHERE TournamentId=%1 AND Matchnum=0 AND Playerpos=-1"_s.arg(id);
    const QString lastPlayer = u" WHERE Id=(SELECT MAX(Id) FROM Players)"_s;
    const std::pair<QStringList, QString> cases[] = {
        {{u"UPDATE Tournament SET Drawtype=9 WHERE Id=%1"_s.arg(id)},
         u"Table Tournament, the row of Id 1: Drawtype is 9, not a number from 0 to 8."_s},
        {{u"UPDATE Tourformat SET BestOfLegs=0 WHERE TournamentId=%1"_s.arg(id)},
         u"Table Tourformat, the row of Id 1: BestOfLegs is 0, not a number from 1 to 99."_s},
        {{u"UPDATE Draw SET Legswon='two'"_s + firstPlace},
         u"Table Draw, the row of Id 1: Legswon is \"two\", not a whole number."_s},
        {{u"UPDATE Draw SET TheDate='yesterday'"_s + firstPlace},
         u"Table Draw, the row of Id 1: TheDate is \"yesterday\", not a date."_s},
        {{u"UPDATE Teams SET Name=' ' WHERE Name='Kent'"_s}, u"the team has no name."_s},
        {{u"UPDATE Players SET Firstname=' ',Lastname=NULL"_s + lastPlayer},
         u"Table Players, the row of Id 8: the player has neither a first nor a last name."_s},
        {{u"UPDATE Draw SET Legswon='two'"_s + firstPlace,
          u"UPDATE Players SET Firstname=' ',Lastname=NULL"_s + lastPlayer},
         u"Table Players, the row of Id 8: the player has neither a first nor a last name."_s},
        {{u"UPDATE Players SET Id=4242"_s + lastPlayer, u"UPDATE Draw SET Legswon=-1"_s + firstPlace},
         u"Table Draw, the row of Id 1: Legswon is -1, not a number from 0 to 100000."_s},
    };
    for (const auto& [spoil, expected] : cases) {
        SCOPED_TRACE(spoil.join(u"; "_s).toStdString());
        DbTransaction undo(Db());
        for (const QString& statement : spoil)
            Exec(statement);
        const Result<TDrawExport> refused = ExportDrawToFile(Db(), id, file);
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().startsWith(u"The draw cannot be exported to a file:\r\nTable "_s))
            << refused.error().toStdString();
        EXPECT_TRUE(refused.error().endsWith(expected)) << refused.error().toStdString();
        EXPECT_EQ(test::FileBytes(file), before);
        EXPECT_EQ(QDir(TempPath(QString())).entryList({u"draw.dre*"_s}, QDir::Files), QStringList{u"draw.dre"_s});
    }
    ASSERT_TRUE(ExportDrawToFile(Db(), id, file));
}
