#include "engine/downloads/LeagueDownload.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "platform/TextEncoding.h"
#include "storage/db/QovDatabase.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDate>
#include <QFile>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kComposedJose = u"Jos\u00E9"_s;
const QString kDecomposedJose = u"Jose\u0301"_s;

// Which stored row each player of a whole source claims: players a source
// tells apart keep rows of their own, whatever the order of its lines.
class SourceClaimsTest : public RegisterTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        RegisterTest::TearDown();
    }

    QString WriteLines(const QStringList& ALines, const QString& AName = u"in.csv"_s)
    {
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // Every player row, in the order of ids: all the columns a source
    // writes, byte for byte.
    QStringList Rows(DbConnection& AConnection)
    {
        return QueryRows(AConnection, u"SELECT P.Name,P.Firstname,P.Lastname,P.Playertype,P.Suf,P.Player,"
                                      "P.BirthDate,P.Entry,T.Name FROM Players P LEFT JOIN Teams T ON T.Id=P.Team "
                                      "ORDER BY P.Id"_s);
    }
    QStringList Rows() { return Rows(Db()); }

    // Name, team, suffix, league id and date of birth of each row, sorted:
    // the register without the ids that the order of writing gives.
    QStringList Register(DbConnection& AConnection)
    {
        QStringList rows = QueryRows(AConnection, u"SELECT P.Name,T.Name,P.Suf,P.Player,substr(P.BirthDate,1,10) "
                                                  "FROM Players P LEFT JOIN Teams T ON T.Id=P.Team"_s);
        rows.sort();
        return rows;
    }
    QStringList Register() { return Register(Db()); }

    // A register of the look-alikes users bring: a father and son of one
    // name and team told apart by suffix, league id and date of birth, and a
    // team holding "Ann Smith" and "ann smith" and a composed and a
    // decomposed "José Ruiz".
    void StoreLookAlikes(DbConnection& AConnection)
    {
        const auto add = [&](const QString& ASql, const DbParams& AParams) {
            ASSERT_TRUE(AConnection.Execute(ASql, AParams)) << AConnection.LastError().toStdString();
        };
        add(u"INSERT INTO Teams (Name,ShortName) VALUES ('Harbour DC','HDC'),('Dockside','DOC')"_s, {});
        const std::tuple<QString, QString, QString, QString, QString, QVariant> players[] = {
            {u"Sam"_s, u"Lee"_s, u"Harbour DC"_s, u"Sr"_s, u"L-100"_s, QDate(1961, 4, 2)},
            {u"Sam"_s, u"Lee"_s, u"Harbour DC"_s, u"Jr"_s, u"L-200"_s, QDate(1990, 9, 30)},
            {u"Ann"_s, u"Smith"_s, u"Dockside"_s, QString(), QString(), QVariant()},
            {u"ann"_s, u"smith"_s, u"Dockside"_s, QString(), QString(), QVariant()},
            {kComposedJose, u"Ruiz"_s, u"Dockside"_s, QString(), QString(), QVariant()},
            {kDecomposedJose, u"Ruiz"_s, u"Dockside"_s, QString(), QString(), QVariant()},
        };
        int entry = 0;
        for (const auto& [first, last, team, suf, league, birth] : players)
            add(u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Suf,Player,BirthDate,Entry) "
                "SELECT ?,?,?,0,Id,?,?,?,? FROM Teams WHERE Name=?"_s,
                {QString(first + u' ' + last), first, last, suf, league, birth, ++entry, team});
    }
};

// The register's own export read again changes no row of its own database,
// and gives an empty database every player as a row with his own fields.
TEST_F(SourceClaimsTest, ARegisterOfLookAlikesReadBackFromItsExportKeepsEveryPlayer)
{
    StoreLookAlikes(Db());
    const QStringList before = Rows();
    const QString file = TempPath(u"export.csv"_s);
    ASSERT_EQ(ExportPlayers(Db(), file, -1).value(), 6);

    const Result<TImportCounts> again = ImportPlayers(Db(), file);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again.value().Imported, 6);
    EXPECT_EQ(Rows(), before);

    const auto empty = OpenNewDatabase(TempPath(u"empty.qov"_s));
    ASSERT_TRUE(empty);
    const Result<TImportCounts> fresh = ImportPlayers(*empty, file);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    EXPECT_EQ(fresh.value().Imported, 6);
    EXPECT_EQ(Register(*empty), Register());
}

// Teams that the register spells apart, of letter case or of composition,
// each with a "Sam Lee": their players export read into an empty database,
// its lines in either order, gives each team and each player again, and read
// into its own changes no row.
TEST_F(SourceClaimsTest, TeamsSpeltApartStayApartWithTheirPlayersThroughThePlayersExport)
{
    const QString composed = u"Zo\u00EB Club"_s;
    const QString decomposed = u"Zoe\u0308 Club"_s;
    for (const auto& [first, second] : {std::pair{u"Delta"_s, u"DELTA"_s}, std::pair{composed, decomposed}}) {
        SCOPED_TRACE(second.toStdString());
        Exec(u"DELETE FROM Players"_s);
        Exec(u"DELETE FROM Teams"_s);
        Exec(u"INSERT INTO Teams (Name,ShortName) VALUES (?,'T1'),(?,'T2')"_s, {first, second});
        int entry = 0;
        for (const QString& team : {first, second})
            Exec(u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry) "
                 "SELECT 'Sam Lee','Sam','Lee',0,Id,? FROM Teams WHERE Name=? COLLATE BINARY"_s,
                 {++entry, team});
        const QStringList before = Rows();
        const QString file = TempPath(u"export.csv"_s);
        ASSERT_EQ(ExportPlayers(Db(), file, -1).value(), 2);
        const Result<TImportCounts> again = ImportPlayers(Db(), file);
        ASSERT_TRUE(again) << again.error().toStdString();
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(again.value().RenamedTeams, 0);

        QFile exported(file);
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        QStringList lines =
            QString::fromUtf8(exported.readAll()).remove(u'\uFEFF').split(u"\r\n"_s, Qt::SkipEmptyParts);
        for (const bool reversed : {false, true}) {
            if (reversed)
                std::ranges::reverse(lines);
            const auto empty = OpenNewDatabase(TempPath(u"empty%1.qov"_s.arg(reversed)));
            ASSERT_TRUE(empty);
            const Result<TImportCounts> fresh = ImportPlayers(*empty, WriteLines(lines, u"lines.csv"_s));
            ASSERT_TRUE(fresh) << fresh.error().toStdString();
            EXPECT_EQ(Register(*empty), Register()) << "reversed " << reversed;
        }
    }
}

// The lines of a players file claim the same rows in every order.
TEST_F(SourceClaimsTest, ThePlayersFileClaimsTheSameRowsInEveryOrderOfItsLines)
{
    const struct {
        const char* What;
        QStringList Lines;
    } cases[] = {
        {"father and son",
         {u"0;Sam;Lee;Harbour DC;HDC;Sr;L-100;02/04/1961"_s, u"0;Sam;Lee;Harbour DC;HDC;Jr;L-200;30/09/1990"_s,
          u"0;Sam;Lee;Dockside;DOC;;;"_s}},
        {"look-alikes of case and composition",
         {u"0;Ann;Smith;Dockside;DOC;;;"_s, u"0;ann;smith;Dockside;DOC;;;"_s,
          u"0;%1;Ruiz;Dockside;DOC;;;"_s.arg(kComposedJose), u"0;%1;Ruiz;Dockside;DOC;;;"_s.arg(kDecomposedJose),
          u"0;ANN;SMITH;Harbour DC;HDC;;;"_s}},
        {"a composed line beside a decomposed row", {u"0;Zo\u00EB;Ray;Tzc;TZC;;;"_s, u"0;Zoe\u0308;Ray;Tzd;TZD;;;"_s}},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QStringList lines = c.Lines;
        std::ranges::sort(lines);
        std::optional<std::pair<QStringList, QStringList>> first;
        do {
            for (const char* table : {"Players", "Teams"})
                Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
            StoreLookAlikes(Db());
            const int team = AddTeam(u"Tzd"_s, u"TZD"_s);
            AddPlayer(u"Zoe\u0308"_s, u"Ray"_s, 0, team, 7);
            const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
            ASSERT_TRUE(counts) << counts.error().toStdString();
            EXPECT_EQ(counts.value().Imported, lines.size());
            // The stored rows as they are after the import, and the register.
            const std::pair<QStringList, QStringList> after{Rows().mid(0, 7), Register()};
            if (!first)
                first = after;
            EXPECT_EQ(after, *first) << lines.join(u'/').toStdString();
        } while (std::ranges::next_permutation(lines).found);
    }
    // The decomposed line keeps its own row; the composed one is a new row.
    EXPECT_EQ(Text(u"SELECT T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name=?"_s, {u"Zoe\u0308 Ray"_s}),
              u"Tzd"_s);
    EXPECT_EQ(Text(u"SELECT T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name=?"_s, {u"Zo\u00EB Ray"_s}),
              u"Tzc"_s);
}

// The team names of a players file that differ only in letter case: names
// no team was stored under are teams of their own, a stored team takes every
// name alike where it is the one alike and keeps its own name where the file
// spells it two ways, and a name like two stored teams is refused. Every
// order of the lines gives the same teams with the same players, and the same
// lines refused.
TEST_F(SourceClaimsTest, TeamNamesOfOneCaseTakeTheSameTeamsInEveryOrderOfTheLines)
{
    const struct {
        const char* What;
        QStringList Stored;
        QStringList Lines;
        // Each team by its name, with its players; then how many lines were refused.
        QStringList Teams;
        int Refused;
    } cases[] = {
        {"three spellings into an empty register",
         {},
         {u"0;Ann;Ash;Delta;;;;"_s, u"0;Bob;Bay;DELTA;;;;"_s, u"0;Cy;Cole;delta;;;;"_s},
         {u"DELTA|Bob Bay"_s, u"Delta|Ann Ash"_s, u"delta|Cy Cole"_s},
         0},
        {"one spelling of a stored team gives it that spelling",
         {u"Delta"_s},
         {u"0;Bob;Bay;DELTA;;;;"_s, u"0;Cy;Cole;DELTA;;;;"_s},
         {u"DELTA|Bob Bay+Cy Cole+Stored 1"_s},
         0},
        {"two spellings of a stored team leave it its own",
         {u"Delta"_s},
         {u"0;Bob;Bay;DELTA;;;;"_s, u"0;Cy;Cole;delta;;;;"_s, u"0;Di;Dee;Delta;;;;"_s},
         {u"Delta|Bob Bay+Cy Cole+Di Dee+Stored 1"_s},
         0},
        {"each stored spelling keeps its lines, and a third is refused",
         {u"Delta"_s, u"DELTA"_s},
         {u"0;Ann;Ash;Delta;;;;"_s, u"0;Bob;Bay;DELTA;;;;"_s, u"0;Cy;Cole;delta;;;;"_s},
         {u"DELTA|Bob Bay+Stored 2"_s, u"Delta|Ann Ash+Stored 1"_s},
         1},
        {"a spelling like two stored teams is refused",
         {u"Delta"_s, u"DELTA"_s},
         {u"0;Ann;Ash;Dockside;;;;"_s, u"0;Cy;Cole;delta;;;;"_s},
         {u"DELTA|Stored 2"_s, u"Delta|Stored 1"_s, u"Dockside|Ann Ash"_s},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QStringList lines = c.Lines;
        std::ranges::sort(lines);
        do {
            for (const char* table : {"Players", "Teams"})
                Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
            int number = 0;
            for (const QString& team : c.Stored) {
                ++number;
                AddPlayer(u"Stored"_s, QString::number(number), 0, AddTeam(team, u"S%1"_s.arg(number)), number);
            }
            const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
            ASSERT_TRUE(counts) << counts.error().toStdString();
            QStringList teams = QueryRows(Db(), u"SELECT T.Name||'|'||group_concat(P.Name,'+') FROM Teams T "
                                                "JOIN (SELECT Name,Team FROM Players ORDER BY Name) P "
                                                "ON P.Team=T.Id GROUP BY T.Id"_s);
            teams.sort();
            const std::string order = lines.join(u'/').toStdString();
            EXPECT_EQ(teams, c.Teams) << order;
            EXPECT_EQ(counts.value().Refused.size(), c.Refused) << order;
        } while (std::ranges::next_permutation(lines).found);
    }
}

// Each line of the file is his own player: the lines of look-alike names
// each get a row, the stored rows each keep their fields.
TEST_F(SourceClaimsTest, EveryPlayerOfAPlayersFileKeepsARowOfHisOwn)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList lines{
        u"0;Sam;Lee;Harbour DC;HDC;Sr;L-100;02/04/1961"_s,
        u"0;Sam;Lee;Harbour DC;HDC;Jr;L-200;30/09/1990"_s,
        u"0;Ann;Smith;Dockside;DOC;;;"_s,
        u"0;ann;smith;Dockside;DOC;;;"_s,
        u"0;%1;Ruiz;Dockside;DOC;;;"_s.arg(kComposedJose),
        u"0;%1;Ruiz;Dockside;DOC;;;"_s.arg(kDecomposedJose),
    };
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(counts.value().Imported, 6);
    EXPECT_EQ(Register(), (QStringList{
                              u"Ann Smith|Dockside|||"_s,
                              u"%1 Ruiz|Dockside|||"_s.arg(kDecomposedJose),
                              u"%1 Ruiz|Dockside|||"_s.arg(kComposedJose),
                              u"Sam Lee|Harbour DC|Jr|L-200|1990-09-30"_s,
                              u"Sam Lee|Harbour DC|Sr|L-100|1961-04-02"_s,
                              u"ann smith|Dockside|||"_s,
                          }));
}

// The BDO file tells its players apart by their PlayerId; the league
// download by their county: look-alikes and one name twice are a row each.
TEST_F(SourceClaimsTest, TheBdoFileAndTheLeagueDownloadKeepEveryPlayerTheyBring)
{
    const QByteArray bdo = u"<Players><Group><Team Teamname=\"League Lions\">"
                           "<Player Firstname=\"Ann\" Lastname=\"Smith\" iSex=\"1\" PlayerId=\"61\"/>"
                           "<Player Firstname=\"ann\" Lastname=\"smith\" iSex=\"1\" PlayerId=\"62\"/>"
                           "<Player Firstname=\"%1\" Lastname=\"Ruiz\" iSex=\"0\" PlayerId=\"63\"/>"
                           "<Player Firstname=\"%2\" Lastname=\"Ruiz\" iSex=\"0\" PlayerId=\"64\"/>"
                           "<Player Firstname=\"Sam\" Lastname=\"Lee\" iSex=\"0\" PlayerId=\"70\"/>"
                           "<Player Firstname=\"Sam\" Lastname=\"Lee\" iSex=\"0\" PlayerId=\"71\"/>"
                           "<Player Firstname=\"Cy\" Lastname=\"Fox\" iSex=\"0\" PlayerId=\"72\"/>"
                           "</Team></Group></Players>"_s.arg(kComposedJose, kDecomposedJose)
                               .toUtf8();
    const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(bdo);
    ASSERT_TRUE(read) << read.error().toStdString();
    const Result<TStoredPlayers> imported = ImportBdoXmlPlayers(read.value().Players, Db());
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Count, 7);
    EXPECT_EQ(Text(u"SELECT group_concat(X,',') FROM (SELECT Name||'/'||Player AS X FROM Players ORDER BY Player)"_s),
              u"Ann Smith/61,ann smith/62,%1 Ruiz/63,%2 Ruiz/64,Sam Lee/70,Sam Lee/71,Cy Fox/72"_s.arg(
                  kComposedJose, kDecomposedJose));
    // Read again, every player finds his own row.
    const QStringList before = Rows();
    ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, Db()));
    EXPECT_EQ(Rows(), before);

    const auto league = OpenNewDatabase(TempPath(u"league.qov"_s));
    ASSERT_TRUE(league);
    ASSERT_TRUE(
        league->Execute(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Kent','KEN',1),('Essex','ESS',1)"_s));
    std::vector<TLeaguePlayer> players{
        {u"KEN"_s, 0, u"Sam"_s, u"Lee"_s, u"Sam Lee"_s},     {u"KEN"_s, 1, u"Ann"_s, u"Smith"_s, u"Ann Smith"_s},
        {u"KEN"_s, 0, kComposedJose, u"Ruiz"_s, u"Jose"_s},  {u"ESS"_s, 0, u"Sam"_s, u"Lee"_s, u"Sam Lee"_s},
        {u"ESS"_s, 1, u"ann"_s, u"smith"_s, u"ann smith"_s}, {u"ESS"_s, 0, kDecomposedJose, u"Ruiz"_s, u"Jose"_s},
        {u"ESS"_s, 0, u" "_s, u"\u200B"_s, u"blank"_s},
    };
    const Result<TLeaguePlayersSaved> saved = FillLeaguePlayers(*league, players);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(saved.value().Saved, 6);
    EXPECT_EQ(saved.value().Skipped, QStringList{u"Player 4 of ESS has no name."_s});
    EXPECT_EQ(Register(*league), (QStringList{
                                     u"Ann Smith|Kent||Ann Smith|"_s,
                                     u"%1 Ruiz|Essex||Jose|"_s.arg(kDecomposedJose),
                                     u"%1 Ruiz|Kent||Jose|"_s.arg(kComposedJose),
                                     u"Sam Lee|Essex||Sam Lee|"_s,
                                     u"Sam Lee|Kent||Sam Lee|"_s,
                                     u"ann smith|Essex||ann smith|"_s,
                                 }));
}

// A blank name is no player: the pairs file skips its line, and players of
// another database leave his row out, naming it.
TEST_F(SourceClaimsTest, ABlankNameIsSkippedWithItsLineOrRow)
{
    const Result<TPairsImportCounts> pairs = ImportPairs(
        Db(), WriteLines({u"0;0;Kent;Kent A;KEN;"_s, u"1;0; ;\u200B;Kent;KEN;"_s, u"2;0;Amy;West;Kent;KEN;"_s,
                          u"0;0;Kent;Kent B;KEN;"_s, u"1;0;Bo;Cole;Kent;KEN;"_s, u"2;0;Cy;Fox;Kent;KEN;"_s}));
    ASSERT_TRUE(pairs) << pairs.error().toStdString();
    EXPECT_EQ(pairs.value().Added, 1);
    EXPECT_EQ(pairs.value().Skipped, 1);
    EXPECT_EQ(Text(u"SELECT group_concat(Name,',') FROM (SELECT Name FROM Players ORDER BY Name)"_s),
              u"Amy West,Bo Cole,Cy Fox"_s);

    const QString sourceFile = TempPath(u"source.qov"_s);
    {
        const auto source = OpenNewDatabase(sourceFile);
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RIV')"_s));
        ASSERT_TRUE(source->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES "
                                    "('Al One','Al','One',1),('  ','  ','',1),('Di Two','Di','Two',1)"_s))
            << source->LastError().toStdString();
    }
    const Result<TSourcePlayers> read = ReadSourcePlayers(sourceFile, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read.value().Players.size(), 2u);
    ASSERT_EQ(read.value().LeftOut.size(), 1);
    EXPECT_TRUE(read.value().LeftOut.first().contains(u"the row of Id 2:"_s))
        << read.value().LeftOut.first().toStdString();
    EXPECT_TRUE(read.value().LeftOut.first().contains(u"no name"_s)) << read.value().LeftOut.first().toStdString();
}

}  // namespace

namespace {

// What a source did with one name: stored it as a new row, took the stored
// row of the register, or stored nothing of it (refused or left out, naming
// its line or row).
enum class Outcome { NewRow, StoredRow, NotStored };

const char* OutcomeText(Outcome AOutcome)
{
    switch (AOutcome) {
    case Outcome::NewRow:
        return "a new row";
    case Outcome::StoredRow:
        return "the stored row";
    case Outcome::NotStored:
        return "nothing stored";
    }
    return "";
}

// One name through every source that brings many players, into an empty
// register and into one holding a look-alike of the name.
class EverySourceTest : public SourceClaimsTest {
protected:
    // Brings the player AFirst ALast of team "Kent" (county KEN) into the
    // register through the source ASource; whether it failed as a whole.
    bool Bring(const QString& ASource, const QString& AFirst, const QString& ALast)
    {
        const QString line = u"0;%1;%2;Kent;KEN;;;"_s.arg(AFirst, ALast);
        if (ASource == u"players file")
            return !ImportPlayers(Db(), WriteLines({line}, u"players.csv"_s)).ok();
        if (ASource == u"pairs file")
            return !ImportPairs(Db(),
                                WriteLines({u"0;0;Kent;Kent A;KEN;"_s, u"1;0;%1;%2;Kent;KEN;"_s.arg(AFirst, ALast),
                                            u"2;0;Cy;Fox;Kent;KEN;"_s},
                                           u"pairs.csv"_s))
                        .ok();
        if (ASource == u"BDO file") {
            const QString xml =
                u"<Players><G><T Teamname=\"Kent\"><P Firstname=\"%1\" Lastname=\"%2\" iSex=\"0\" "
                "PlayerId=\"7\"/></T></G></Players>"_s.arg(AFirst.toHtmlEscaped(), ALast.toHtmlEscaped());
            const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml.toUtf8());
            return !read || !ImportBdoXmlPlayers(read.value().Players, Db());
        }
        if (ASource == u"another database") {
            const QString file = TempPath(u"source%1.qov"_s.arg(++FSources));
            {
                const auto source = OpenNewDatabase(file);
                EXPECT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Kent','KEN')"_s));
                EXPECT_TRUE(source->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,1)"_s,
                                            {QString(AFirst + u' ' + ALast), AFirst, ALast}));
            }
            const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
            return !read || !ImportSourcePlayers(read.value().Players, Db());
        }
        if (ASource == u"league download") {
            return !FillLeaguePlayers(Db(), {{u"KEN"_s, 0, AFirst, ALast, QString(AFirst + u' ' + ALast)}});
        }
        ADD_FAILURE() << "no source " << ASource.toStdString();
        return true;
    }

    int FSources = 0;
};

TEST_F(EverySourceTest, EachNameHasTheSameOutcomeThroughEverySource)
{
    const QStringList sources{u"players file"_s, u"pairs file"_s, u"BDO file"_s, u"another database"_s,
                              u"league download"_s};
    const struct {
        const char* What;
        QString First;
        QString Last;
        // The look-alike the register holds in the second round.
        QString StoredFirst;
        QString StoredLast;
        Outcome IntoEmpty;
        Outcome BesideLookAlike;
    } names[] = {
        {"plain", u"Ann"_s, u"Smith"_s, u"ann"_s, u"smith"_s, Outcome::NewRow, Outcome::StoredRow},
        {"case", u"ann"_s, u"smith"_s, u"Ann"_s, u"Smith"_s, Outcome::NewRow, Outcome::StoredRow},
        {"composed", kComposedJose, u"Ruiz"_s, kDecomposedJose, u"Ruiz"_s, Outcome::NewRow, Outcome::StoredRow},
        {"decomposed", kDecomposedJose, u"Ruiz"_s, kComposedJose, u"Ruiz"_s, Outcome::NewRow, Outcome::StoredRow},
        {"emoji", u"Ann"_s, u"\U0001F600"_s, u"ANN"_s, u"\U0001F600"_s, Outcome::NewRow, Outcome::StoredRow},
        {"zero-width space", u"Ann\u200B"_s, u"Smith"_s, u"ann"_s, u"smith"_s, Outcome::NewRow, Outcome::StoredRow},
        {"zero character", u"Bo\u0000x"_s, u"Two"_s, u"Box"_s, u"Two"_s, Outcome::NotStored, Outcome::NotStored},
        {"noncharacter", u"Bo\uFFFFx"_s, u"Two"_s, u"Box"_s, u"Two"_s, Outcome::NotStored, Outcome::NotStored},
        {"C1 control", u"Bo\u0085x"_s, u"Two"_s, u"Box"_s, u"Two"_s, Outcome::NotStored, Outcome::NotStored},
        {"empty", QString(), QString(), u"Cy"_s, u"Dee"_s, Outcome::NotStored, Outcome::NotStored},
        {"blanks", u"  "_s, u"\u00A0"_s, u"Cy"_s, u"Dee"_s, Outcome::NotStored, Outcome::NotStored},
        // A name of one word is a first name alone; a last name without a
        // first name is refused, as the register's dialog refuses it.
        {"one word", u"Madonna"_s, QString(), u"MADONNA"_s, QString(), Outcome::NewRow, Outcome::StoredRow},
        {"last name alone", u"  "_s, u"Two"_s, u"Cy"_s, u"Two"_s, Outcome::NotStored, Outcome::NotStored},
        {"last name after a zero-width space", u"\u200B"_s, u"Two"_s, u"Cy"_s, u"Two"_s, Outcome::NotStored,
         Outcome::NotStored},
    };
    for (const auto& name : names) {
        for (const QString& source : sources) {
            for (const bool lookAlike : {false, true}) {
                SCOPED_TRACE(std::string(name.What) + " through the " + source.toStdString()
                             + (lookAlike ? " beside a look-alike" : " into an empty register"));
                for (const char* table : {"Pairs", "Players", "Teams"})
                    Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
                const int kent = Insert(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Kent','KEN',1)"_s);
                // Of the other player type, so that a source taking the row
                // changes it.
                const int stored = lookAlike ? AddPlayer(name.StoredFirst, name.StoredLast, 1, kent, 1) : 0;
                const QStringList before = Rows();
                const bool failed = Bring(source, name.First, name.Last);
                const QString cleaned = u"%1 %2"_s.arg(name.First, name.Last).remove(u'\u200B');
                const int row = Number(u"SELECT Id FROM Players WHERE NameLevel(Name,?)<3 AND Name<>'Cy Fox'"_s
                                       u" ORDER BY NameLevel(Name,?),Id"_s,
                                       {cleaned, cleaned});
                const int players = Number(u"SELECT COUNT(*) FROM Players WHERE Name<>'Cy Fox'"_s);
                Outcome outcome = Outcome::NotStored;
                if (players > (lookAlike ? 1 : 0))
                    outcome = Outcome::NewRow;
                else if (lookAlike && row == stored && Rows() != before)
                    outcome = Outcome::StoredRow;
                // What is not stored makes no pair either.
                EXPECT_TRUE(outcome != Outcome::NotStored || Number(u"SELECT COUNT(*) FROM Pairs"_s) == 0);
                const Outcome expected = lookAlike ? name.BesideLookAlike : name.IntoEmpty;
                EXPECT_STREQ(OutcomeText(outcome), OutcomeText(expected));
                EXPECT_TRUE(!failed || outcome == Outcome::NotStored);
            }
        }
    }
}

}  // namespace

namespace {

// A father and son of one name told apart by their fields, as every source
// brings them.
class PersonFieldsTest : public SourceClaimsTest {
protected:
    void SetUp() override
    {
        SourceClaimsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    struct Person {
        QString Suf;
        QString League;
        QDate Birth;
    };

    // Stores Sam Lee of team ATeam once for each person, in their order;
    // the ids of the rows.
    std::vector<int> StoreSamLees(const QString& ATeam, const std::vector<Person>& APersons)
    {
        const int team = AddTeam(ATeam, ATeam.left(3).toUpper());
        std::vector<int> ids;
        for (const Person& person : APersons) {
            ids.push_back(AddPlayer(u"Sam"_s, u"Lee"_s, 0, team, int(ids.size()) + 1));
            Exec(u"UPDATE Players SET Suf=?,Player=?,BirthDate=? WHERE Id=?"_s,
                 {person.Suf, person.League, person.Birth.isValid() ? QVariant(person.Birth) : QVariant(), ids.back()});
        }
        return ids;
    }

    // "name|team|suffix|league id|date of birth" of the row AId.
    QString RowOf(int AId)
    {
        return Text(u"SELECT P.Name||'|'||IFNULL(T.Name,'')||'|'||IFNULL(P.Suf,'')||'|'||IFNULL(P.Player,'')||'|'"
                    "||IFNULL(substr(P.BirthDate,1,10),'') FROM Players P LEFT JOIN Teams T ON T.Id=P.Team "
                    "WHERE P.Id=?"_s,
                    {AId});
    }

    // Brings the Sam Lees APersons of team ATeam, in their order, through
    // the source ASource (each carries what that source can carry).
    void Bring(const QString& ASource, const QString& ATeam, const std::vector<Person>& APersons)
    {
        if (ASource == u"players file") {
            QStringList lines;
            for (const Person& person : APersons)
                lines << u"0;Sam;Lee;%1;;%2;%3;%4"_s.arg(ATeam, person.Suf, person.League,
                                                         person.Birth.isValid() ? person.Birth.toString(u"dd/MM/yyyy"_s)
                                                                                : QString());
            const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
            ASSERT_TRUE(counts) << counts.error().toStdString();
        } else if (ASource == u"BDO file") {
            QString xml = u"<Players><G><T Teamname=\"%1\">"_s.arg(ATeam);
            for (const Person& person : APersons)
                xml += u"<P Firstname=\"Sam\" Lastname=\"Lee\" iSex=\"0\" PlayerId=\"%1\"/>"_s.arg(person.League);
            const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers((xml + u"</T></G></Players>"_s).toUtf8());
            ASSERT_TRUE(read) << read.error().toStdString();
            ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, Db()));
        } else if (ASource == u"another database") {
            const QString file = TempPath(u"source%1.qov"_s.arg(++FSources));
            {
                const auto source = OpenNewDatabase(file);
                ASSERT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES (?,'SRC')"_s, {ATeam}));
                const int team = int(source->LastInsertId());
                for (const Person& person : APersons)
                    ASSERT_TRUE(source->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Suf,Player,"
                                                "BirthDate) VALUES ('Sam Lee','Sam','Lee',?,?,?,?)"_s,
                                                {team, person.Suf, person.League,
                                                 person.Birth.isValid() ? QVariant(person.Birth) : QVariant()}));
            }
            const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
            ASSERT_TRUE(read) << read.error().toStdString();
            ASSERT_TRUE(ImportSourcePlayers(read.value().Players, Db()));
        } else {
            FAIL() << "no source " << ASource.toStdString();
        }
    }

    int FSources = 0;
};

// Father and son of team Lions arrive from a source that names their club
// Tigers, the son first and the father first, with league ids sorting
// either way against the rows: each takes his own row, by the fields the
// source carries, and moves to Tigers.
TEST_F(PersonFieldsTest, FatherAndSonOfAnotherTeamTakeTheirOwnRows)
{
    const QDate fatherBorn(1961, 4, 2);
    const QDate sonBorn(1990, 9, 30);
    for (const auto& [fatherId, sonId] : {std::pair{u"L-100"_s, u"L-200"_s}, std::pair{u"L-200"_s, u"L-100"_s}}) {
        const Person father{u"Sr"_s, fatherId, fatherBorn};
        const Person son{u"Jr"_s, sonId, sonBorn};
        for (const QString& source : {u"players file"_s, u"BDO file"_s, u"another database"_s}) {
            for (const bool sonFirst : {true, false}) {
                SCOPED_TRACE(source.toStdString() + (sonFirst ? ", the son first, " : ", the father first, ")
                             + fatherId.toStdString());
                for (const char* table : {"Players", "Teams"})
                    Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
                const std::vector<int> rows = StoreSamLees(u"Lions"_s, {father, son});
                // The BDO file carries the league id alone.
                const bool idOnly = source == u"BDO file";
                const auto given = [idOnly](const Person& APerson) {
                    return idOnly ? Person{QString(), APerson.League, QDate()} : APerson;
                };
                Bring(source, u"Tigers"_s,
                      sonFirst ? std::vector{given(son), given(father)} : std::vector{given(father), given(son)});
                EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
                EXPECT_EQ(RowOf(rows[0]), u"Sam Lee|Tigers|Sr|%1|1961-04-02"_s.arg(fatherId));
                EXPECT_EQ(RowOf(rows[1]), u"Sam Lee|Tigers|Jr|%1|1990-09-30"_s.arg(sonId));
            }
        }
    }
}

// A source that carries a person whose fields no stored row of his name
// agrees with leaves a row that holds other fields to its own person: he is
// added, and a row of his name without those fields is his.
TEST_F(PersonFieldsTest, ARowHoldingAnotherPersonsFieldsIsNeverTaken)
{
    const Person father{u"Sr"_s, u"L-100"_s, QDate(1961, 4, 2)};
    const Person son{u"Jr"_s, u"L-200"_s, QDate(1990, 9, 30)};
    for (const QString& source : {u"players file"_s, u"another database"_s}) {
        SCOPED_TRACE(source.toStdString());
        for (const char* table : {"Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        const int fatherRow = StoreSamLees(u"Lions"_s, {father}).front();
        Bring(source, u"Lions"_s, {son});
        EXPECT_EQ(RowOf(fatherRow), u"Sam Lee|Lions|Sr|L-100|1961-04-02"_s);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Player='L-200' AND Suf='Jr'"_s), 1);

        // Beside a bare row of his name, the son takes that one.
        const int bare = AddPlayer(u"Sam"_s, u"Lee"_s, 0, Number(u"SELECT Id FROM Teams WHERE Name='Lions'"_s), 9);
        Exec(u"DELETE FROM Players WHERE Suf='Jr'"_s);
        Bring(source, u"Lions"_s, {son});
        EXPECT_EQ(RowOf(fatherRow), u"Sam Lee|Lions|Sr|L-100|1961-04-02"_s);
        EXPECT_EQ(RowOf(bare), u"Sam Lee|Lions|Jr|L-200|1990-09-30"_s);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    }
}

// A field the source leaves empty leaves the stored value as it is.
TEST_F(PersonFieldsTest, AnEmptyFieldOfTheSourceKeepsTheStoredOne)
{
    for (const QString& source : {u"players file"_s, u"BDO file"_s, u"another database"_s}) {
        SCOPED_TRACE(source.toStdString());
        for (const char* table : {"Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        const int row = StoreSamLees(u"Lions"_s, {{u"Sr"_s, u"L-100"_s, QDate(1961, 4, 2)}}).front();
        Exec(u"UPDATE Players SET Soundfile='sam.wav' WHERE Id=?"_s, {row});
        Bring(source, u"Lions"_s, {Person{}});
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
        EXPECT_EQ(RowOf(row), u"Sam Lee|Lions|Sr|L-100|1961-04-02"_s);
        EXPECT_EQ(Text(u"SELECT Soundfile FROM Players WHERE Id=?"_s, {row}), u"sam.wav"_s);
    }
}

// A bare line of his name and team beside his own full line keeps the only
// stored Sam Lee one row, in both orders; a register that holds a bare and
// a full Sam Lee keeps both through its export, into itself and into an
// empty register.
// A line of a name alone, beside a stored row of that name with fields and
// one without: the row without is his, whichever has the lower id, and the
// row with fields keeps its team.
TEST_F(PersonFieldsTest, ABareLineTakesTheRowWithoutFieldsOfHisName)
{
    const Person full{u"Sr"_s, u"L-100"_s, QDate(1961, 4, 2)};
    for (const char* source : {"players file", "another database"})
        for (const bool bareFirst : {true, false}) {
            SCOPED_TRACE(std::string(source) + (bareFirst ? ", the bare row first" : ", the full row first"));
            for (const char* table : {"Players", "Teams"})
                Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
            const std::vector<int> ids =
                StoreSamLees(u"Lions"_s, bareFirst ? std::vector{Person{}, full} : std::vector{full, Person{}});
            Bring(QString::fromLatin1(source), u"Tigers"_s, {Person{}});
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
            EXPECT_EQ(RowOf(ids[bareFirst ? 0 : 1]), u"Sam Lee|Tigers|||"_s);
            EXPECT_EQ(RowOf(ids[bareFirst ? 1 : 0]), u"Sam Lee|Lions|Sr|L-100|1961-04-02"_s);
        }
}

TEST_F(PersonFieldsTest, ABareLineBesideHisFullLineIsNoSecondPerson)
{
    const Person full{u"Sr"_s, u"L-100"_s, QDate(1961, 4, 2)};
    for (const bool bareFirst : {true, false}) {
        SCOPED_TRACE(bareFirst ? "the bare line first" : "the full line first");
        for (const char* table : {"Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        const int row = StoreSamLees(u"Lions"_s, {full}).front();
        Bring(u"players file"_s, u"Lions"_s, bareFirst ? std::vector{Person{}, full} : std::vector{full, Person{}});
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
        EXPECT_EQ(RowOf(row), u"Sam Lee|Lions|Sr|L-100|1961-04-02"_s);
    }

    AddPlayer(u"Sam"_s, u"Lee"_s, 0, Number(u"SELECT Id FROM Teams WHERE Name='Lions'"_s), 2);
    const QStringList before = Rows();
    const QString file = TempPath(u"export.csv"_s);
    ASSERT_EQ(ExportPlayers(Db(), file, -1).value(), 2);
    ASSERT_TRUE(ImportPlayers(Db(), file));
    EXPECT_EQ(Rows(), before);
    const auto empty = OpenNewDatabase(TempPath(u"empty.qov"_s));
    ASSERT_TRUE(ImportPlayers(*empty, file));
    EXPECT_EQ(Register(*empty), Register());
}

}  // namespace
