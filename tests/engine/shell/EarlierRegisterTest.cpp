#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/shell/StartupDatabase.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "tests/engine/shell/ShellFixture.h"

#include <QFile>
#include <QLocale>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The register of tests/fixtures/earlier_register.sql, as an earlier build
// wrote it, opened by this one: the start and the ordinary imports add,
// merge and rename nothing that the operator did not ask for.
class EarlierRegisterTest : public GlobalDatabaseFixture {
protected:
    void SetUp() override
    {
        GlobalDatabaseFixture::SetUp();
        File = TempPath(u"earlier.qov"_s);
        ASSERT_TRUE(CreateNewDatabaseFile(File));
        DbConnection earlier;
        earlier.SetConnectionString(DatabaseConnectionString(File));
        ASSERT_TRUE(earlier.Open());
        QFile rows(test::FixturePath(Fixture));
        ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(rows.readAll()).split(u'\n')) {
            if (line.startsWith(u"INSERT"_s)) {
                ASSERT_TRUE(earlier.Execute(line)) << earlier.LastError().toStdString();
            }
        }
    }

    // Every row of every table but the engine's own and the logs of changed
    // players and teams (rowids that the index of names reads), as text, in
    // the order of the rows; a row that names one of ALeftOut is left out.
    QStringList Rows(DbConnection& AConnection, const QStringList& ALeftOut = {})
    {
        QStringList rows;
        for (const QString& table : AConnection.TableNames().value_or(QStringList())) {
            if (table.startsWith(u"sqlite_"_s) || table.endsWith(u"NameKeysLog"_s))
                continue;
            DbQuery query(&AConnection);
            EXPECT_TRUE(query.Open(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(table))) << table.toStdString();
            for (query.First(); !query.Eof(); query.Next()) {
                QStringList values{table};
                for (int column = 0; column < query.FieldCount(); ++column)
                    values << query.Value(column).toString();
                const QString row = values.join(u'|');
                if (std::ranges::none_of(ALeftOut, [&](const QString& AName) { return row.contains(AName); }))
                    rows << row;
            }
        }
        return rows;
    }

    // The rows of AAfter that ABefore does not hold ("+") and those it
    // holds that AAfter lacks ("-").
    static QStringList Changed(const QStringList& ABefore, const QStringList& AAfter)
    {
        QStringList changed;
        for (const QString& row : AAfter)
            if (!ABefore.contains(row))
                changed << u'+' + row;
        for (const QString& row : ABefore)
            if (!AAfter.contains(row))
                changed << u'-' + row;
        return changed;
    }

    QString PlayersFile(const QString& AName, const QByteArray& ALines)
    {
        const QString path = TempPath(AName);
        test::WriteFileBytes(path, "\xEF\xBB\xBF" + ALines);
        return path;
    }

    // The rows of the file as the earlier build left it, opened by the start
    // of the program, which changes none of them.
    QStringList RowsOfTheStart()
    {
        QStringList before;
        {
            DbConnection plain;
            plain.SetConnectionString(DatabaseConnectionString(File));
            EXPECT_TRUE(plain.Open());
            before = Rows(plain);
        }
        const Result<void> started = ConnectDatabase(FConnection, File);
        EXPECT_TRUE(started) << started.error().toStdString();
        EXPECT_EQ(Changed(before, Rows(FConnection)), QStringList());
        return before;
    }

    // Reads the register's own players export back into it.
    void ReadOwnPlayersExport()
    {
        const QString own = TempPath(u"own.csv"_s);
        ASSERT_TRUE(ExportPlayers(FConnection, own, -1));
        const Result<TImportCounts> counts = ImportPlayers(FConnection, own);
        ASSERT_TRUE(counts) << counts.error().toStdString();
        EXPECT_EQ(counts.value().Failed, 0);
    }

    QString File;
    // The rows of the register, under tests/fixtures.
    QString Fixture = u"earlier_register.sql"_s;
};

// The register of tests/fixtures/fields_register.sql, written by the build
// before the players were claimed by their fields.
class FieldsRegisterTest : public EarlierRegisterTest {
protected:
    void SetUp() override
    {
        Fixture = u"fields_register.sql"_s;
        EarlierRegisterTest::SetUp();
    }
};

TEST_F(EarlierRegisterTest, TheStartAndTheOrdinaryImportsChangeNoRowOfItsOwn)
{
    const QStringList before = RowsOfTheStart();
    ASSERT_TRUE(before.contains(u"Players|9|Jose\u0301 Ruiz|Jose\u0301|Ruiz|88||0|||||0|9|0"_s));

    const QString copy = TempPath(u"copy.qov"_s);
    ASSERT_TRUE(QFile::copy(File, copy));
    const int harbour = 88;
    const std::pair<const char*, std::function<void()>> imports[] = {
        {"the players file it was given, with a new player",
         [&] {
             const Result<TImportCounts> counts = ImportPlayers(
                 FConnection, PlayersFile(u"again.csv"_s, "0;Dan;Oak;Harbour DC;HDC;;;\r\n0;Fay;Ash;Thistle;THI;;;\r\n"
                                                          "0;Zed;New;Harbour DC;HDC;;;\r\n"));
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Imported, 3);
         }},
        {"its own players export", [&] { ReadOwnPlayersExport(); }},
        {"its players as another database",
         [&] {
             const Result<TSourcePlayers> source = ReadSourcePlayers(copy, TQovSortOrder::soLastnameFirstname);
             ASSERT_TRUE(source) << source.error().toStdString();
             EXPECT_EQ(source.value().LeftOut, QStringList());
             const Result<TStoredPlayers> added = ImportSourcePlayers(source.value().Players, FConnection);
             ASSERT_TRUE(added) << added.error().toStdString();
             EXPECT_EQ(added.value().Count, 0);
         }},
        {"a typed speed line",
         [&] {
             const Result<TSpeedEntry> typed =
                 SaveSpeedEntry(FConnection, TSpeedKind::skPlayers, u"Yan Typed"_s, 0, harbour);
             ASSERT_TRUE(typed) << typed.error().toStdString();
         }},
    };
    for (const auto& [name, import] : imports) {
        SCOPED_TRACE(name);
        import();
        EXPECT_EQ(Changed(before, Rows(FConnection, {u"Zed|New"_s, u"Yan|Typed"_s})), QStringList());
    }
    EXPECT_EQ(FConnection.ScalarValue(u"SELECT COUNT(*) FROM Players WHERE Name IN ('Zed New','Yan Typed')"_s).toInt(),
              2);
}

// Its father and son, look-alikes and players of one name in two teams
// come back from its own exports, from a copy of it and from a club's file
// that leaves their fields blank onto their own rows: nothing is added,
// merged or renamed.
TEST_F(FieldsRegisterTest, ItsOwnExportsAndAClubsFileChangeNoRowOfItsOwn)
{
    const QStringList before = RowsOfTheStart();
    ASSERT_TRUE(before.contains(u"Players|2|Sam Lee|Sam|Lee|88|1990-09-30 00:00:00|0||L-200||Jr|0|2|0"_s));

    const QString copy = TempPath(u"copy.qov"_s);
    ASSERT_TRUE(QFile::copy(File, copy));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const std::pair<const char*, std::function<void()>> imports[] = {
        {"its own players export", [&] { ReadOwnPlayersExport(); }},
        {"its own pairs export",
         [&] {
             const QString own = TempPath(u"pairs.csv"_s);
             ASSERT_TRUE(ExportPairsToFile(FConnection, own, {{QString(), 1}, {QString(), 2}}, 0));
             const Result<TPairsImportCounts> counts = ImportPairs(FConnection, own);
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Added, 0);
         }},
        {"its players as another database",
         [&] {
             const Result<TSourcePlayers> source = ReadSourcePlayers(copy, TQovSortOrder::soLastnameFirstname);
             ASSERT_TRUE(source) << source.error().toStdString();
             const Result<TStoredPlayers> added = ImportSourcePlayers(source.value().Players, FConnection);
             ASSERT_TRUE(added) << added.error().toStdString();
             EXPECT_EQ(added.value().Count, 0);
         }},
        {"a club's file with fields left blank",
         [&] {
             const Result<TImportCounts> counts = ImportPlayers(
                 FConnection,
                 PlayersFile(u"club.csv"_s, "0;Sam;Lee;Lions;LIO;;;\r\n0;Sam;Lee;Lions;LIO;Jr;L-200;\r\n"
                                            "0;Ann;Smith;Dockside;DOC;;;\r\n0;Cy;Fox;Harbour DC;HAR;;;\r\n"));
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Imported, 4);
         }},
    };
    for (const auto& [name, import] : imports) {
        SCOPED_TRACE(name);
        import();
        EXPECT_EQ(Changed(before, Rows(FConnection)), QStringList());
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
