#include "domain/knockout/TextToDraw.h"
#include "engine/files/ExchangeFile.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "storage/db/QovDatabase.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kComposedZurich = u"Z\u00FCrich"_s;
const QString kDecomposedZurich = u"Zu\u0308rich"_s;
const QString kDecomposedZug = u"Zu\u0308g"_s;

// How the sources of players treat a team: by the spelling it is stored in,
// with the short name it holds, and by one rule for a name that is like two
// stored teams.
class SourceTeamsTest : public RegisterTest {
protected:
    QString WriteLines(const QString& AName, const QStringList& ALines)
    {
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // Every team of players, by its bytes: the spelling it is stored in, its
    // short name and its players' names.
    static QStringList TeamsOf(DbConnection& AConnection)
    {
        QStringList rows = QueryRows(AConnection, u"SELECT hex(T.Name),T.ShortName,(SELECT group_concat(Name,'+') "
                                                  "FROM (SELECT Name FROM Players WHERE Team=T.Id ORDER BY Name)) "
                                                  "FROM Teams T WHERE T.Id IN (SELECT Team FROM Players)"_s);
        rows.sort();
        return rows;
    }

    // A Super League score file of one leg between the teams ALeft and
    // ARight, "Sam Lee" for the left and ARightPlayer for the right.
    static TScoreXmlBody SuperLeague(const QString& ALeft, const QString& ARight, const QString& ARightPlayer)
    {
        TScoreXmlBody body;
        body.Format.PlayerLeft = ALeft;
        body.Format.PlayerRight = ARight;
        body.Format.GameType = u"SUPER LEAGUE"_s;
        body.Format.BoSets = 1;
        TScoreXmlLeg leg;
        leg.Left.Player = u"Sam Lee"_s;
        leg.Right.Player = ARightPlayer;
        body.Legs.push_back(leg);
        return body;
    }

    static QString Hex(const QString& AText) { return QString::fromLatin1(AText.toUtf8().toHex().toUpper()); }

    int FFiles = 0;
};

// Teams named "Zürich" with the "ü" as one character and as "u" and a
// combining mark, each with players of its own, and a team "Züg" stored only
// in the decomposed form: the register's own players export read back
// changes no row and renames no team, and into an empty register keeps every
// team apart in its own bytes, where a later line of either spelling finds its
// own team.
TEST_F(SourceTeamsTest, ATeamKeepsItsSpellingThroughThePlayersExport)
{
    const int composed = AddTeam(kComposedZurich, u"ZUR"_s);
    const int decomposed = AddTeam(kDecomposedZurich, u"ZU2"_s);
    const int zug = AddTeam(kDecomposedZug, u"ZUG"_s);
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, composed, 1);
    AddPlayer(u"Bob"_s, u"Ray"_s, 0, composed, 2);
    AddPlayer(u"Cy"_s, u"Fox"_s, 0, decomposed, 3);
    AddPlayer(u"Di"_s, u"Moss"_s, 0, decomposed, 4);
    AddPlayer(u"Ed"_s, u"Bay"_s, 0, zug, 5);
    const QStringList before = TeamsOf(Db());
    ASSERT_EQ(before.size(), 3);

    const QString file = TempPath(u"players.csv"_s);
    ASSERT_EQ(ExportPlayers(Db(), file, -1).value(), 5);
    const Result<TImportCounts> again = ImportPlayers(Db(), file);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again.value().RenamedTeams, 0);
    EXPECT_EQ(TeamsOf(Db()), before);

    const auto empty = OpenNewDatabase(TempPath(u"empty.qov"_s));
    ASSERT_TRUE(empty);
    const Result<TImportCounts> fresh = ImportPlayers(*empty, file);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    EXPECT_EQ(TeamsOf(*empty), before);

    const Result<TImportCounts> later =
        ImportPlayers(*empty, WriteLines(u"later.csv"_s, {u"0;Flo;Six;%1;;;;"_s.arg(kDecomposedZurich),
                                                          u"0;Guy;Ten;%1;;;;"_s.arg(kComposedZurich)}));
    ASSERT_TRUE(later) << later.error().toStdString();
    EXPECT_EQ(later.value().RenamedTeams, 0);
    const QString teamOf = u"SELECT hex(T.Name) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name=?"_s;
    EXPECT_EQ(empty->ScalarValue(teamOf, {u"Flo Six"_s}).toString(), Hex(kDecomposedZurich));
    EXPECT_EQ(empty->ScalarValue(teamOf, {u"Guy Ten"_s}).toString(), Hex(kComposedZurich));
}

// A stored team keeps the short name the user gave it wherever a source
// gives none but one made from the team's name; a new team takes the one
// made, and a short name the file gives is the team's.
TEST_F(SourceTeamsTest, AStoredTeamKeepsItsShortNameWhereTheSourceMakesOne)
{
    const struct {
        const char* What;
        std::function<bool()> Bring;
        const char* Harbour;
        const char* Dockside;
    } sources[] = {
        {"BDO file",
         [&] {
             const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(
                 "<Players><G><T Teamname=\"Harbour DC\"><P Firstname=\"Sam\" Lastname=\"Lee\" iSex=\"0\" "
                 "PlayerId=\"7\"/></T><T Teamname=\"Dock &amp; Co\"><P Firstname=\"Al\" Lastname=\"Roe\" "
                 "iSex=\"0\" PlayerId=\"8\"/></T></G></Players>");
             return read && ImportBdoXmlPlayers(read.value().Players, Db()).ok();
         },
         "HDC", "DOC"},
        {"players file without short names",
         [&] {
             return ImportPlayers(Db(),
                                  WriteLines(u"four.csv"_s, {u"0;Sam;Lee;Harbour DC"_s, u"0;Al;Roe;Dock & Co;"_s}))
                 .ok();
         },
         "HDC", "DOC"},
        {"players file of short names",
         [&] {
             return ImportPlayers(
                        Db(), WriteLines(u"given.csv"_s, {u"0;Sam;Lee;Harbour DC;HBR"_s, u"0;Al;Roe;Dock & Co;DCO"_s}))
                 .ok();
         },
         "HBR", "DCO"},
        {"Super League score file",
         [&] { return ImportScoreXmlTeams(SuperLeague(u"Harbour DC"_s, u"Dock & Co"_s, u"Al Roe"_s), {}, Db()).ok(); },
         "HDC", "DOC"},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.What);
        for (const char* table : {"CountyTeam", "Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        AddTeam(u"Harbour DC"_s, u"HDC"_s);
        ASSERT_TRUE(source.Bring());
        EXPECT_EQ(QueryRows(Db(), u"SELECT Name||'/'||ShortName FROM Teams ORDER BY Id"_s),
                  (QStringList{u"Harbour DC/"_s + QString::fromLatin1(source.Harbour),
                               u"Dock & Co/"_s + QString::fromLatin1(source.Dockside)}));
    }
}

// A short name made from a team's name, or made free of another team's,
// holds whole characters only: an emoji, a flag or a letter with its mark is
// kept whole or left out, never cut in half.
TEST_F(SourceTeamsTest, AShortNameNeverCutsACharacterInHalf)
{
    const struct {
        QString Team;
        QString Made;
    } made[] = {
        {u"AB\U0001F3AF Club"_s, u"AB"_s},
        {u"\U0001F3AF Club"_s, u"\U0001F3AFC"_s},
        {u"A\U0001F1EC\U0001F1E7 Club"_s, u"A"_s},
        {u"Zu\u0308rich"_s, u"ZU\u0308"_s},
        {u"Abe\u0301x"_s, u"AB"_s},
    };
    for (const auto& [team, shortName] : made)
        EXPECT_EQ(ShortNameFromTeamName(team), shortName) << team.toStdString();

    // Short names held by a stored team, and what a new team of the same
    // one gets instead.
    const struct {
        QString Held;
        QString Free;
    } held[] = {
        {u"X\U0001F3AF"_s, u"X2"_s},
        {u"\U0001F3AFX"_s, u"\U0001F3AF2"_s},
        {u"A\u0301B"_s, u"\u00C1B2"_s},
    };
    int round = 0;
    for (const auto& [taken, free] : held) {
        SCOPED_TRACE(taken.toStdString());
        AddTeam(u"Holder %1"_s.arg(++round), taken.normalized(QString::NormalizationForm_C));
        const Result<TImportCounts> imported = ImportPlayers(
            Db(), WriteLines(u"held%1.csv"_s.arg(round), {u"0;New;One;New Club %1;%2"_s.arg(round).arg(taken)}));
        ASSERT_TRUE(imported) << imported.error().toStdString();
        ASSERT_EQ(imported.value().Refused, QStringList());
        EXPECT_EQ(
            Db().ScalarValue(u"SELECT ShortName FROM Teams WHERE Name=?"_s, {u"New Club %1"_s.arg(round)}).toString(),
            free);
    }
    const Result<TImportCounts> emoji =
        ImportPlayers(Db(), WriteLines(u"emoji.csv"_s, {u"0;Cy;Fox;AB\U0001F3AF Club"_s}));
    ASSERT_TRUE(emoji) << emoji.error().toStdString();
    EXPECT_EQ(Db().ScalarValue(u"SELECT ShortName FROM Teams WHERE Name=?"_s, {u"AB\U0001F3AF Club"_s}).toString(),
              u"AB"_s);
}

// With "Delta" and "DELTA" stored, the team text "delta" names neither: every
// source refuses the line or row that brings it, naming both teams, and
// stores nothing of it; "DELTA" itself is that team everywhere.
TEST_F(SourceTeamsTest, ATeamTextLikeTwoStoredTeamsIsRefusedByEverySource)
{
    // Each source brings "Sam Lee" of the team AText; the messages it gives
    // back (empty for a source that stored him without a word).
    const auto players = [&](const QString& AText) -> QStringList {
        const Result<TImportCounts> counts =
            ImportPlayers(Db(), WriteLines(u"p%1.csv"_s.arg(++FFiles), {u"0;Sam;Lee;%1;;;;"_s.arg(AText)}));
        return counts ? counts.value().Refused : QStringList{counts.error()};
    };
    const auto pairs = [&](const QString& AText) -> QStringList {
        const Result<TPairsImportCounts> counts = ImportPairs(
            Db(),
            WriteLines(u"q%1.csv"_s.arg(++FFiles),
                       {u"0;0;Kent;Kent A;KEN;"_s, u"1;0;Sam;Lee;%1;DEL;"_s.arg(AText), u"2;0;Cy;Fox;Kent;KEN;"_s}));
        return counts ? counts.value().Refused : QStringList{counts.error()};
    };
    const auto bdo = [&](const QString& AText) -> QStringList {
        const Result<TBdoXmlPlayers> read =
            ReadBdoXmlPlayers(u"<Players><G><T Teamname=\"%1\"><P Firstname=\"Sam\" Lastname=\"Lee\" iSex=\"0\" "
                              "PlayerId=\"7\"/></T></G></Players>"_s.arg(AText)
                                  .toUtf8());
        if (!read)
            return {read.error()};
        const Result<TStoredPlayers> stored = ImportBdoXmlPlayers(read.value().Players, Db());
        return stored ? QStringList() : QStringList{stored.error()};
    };
    const auto database = [&](const QString& AText) -> QStringList {
        const QString file = TempPath(u"source%1.qov"_s.arg(++FFiles));
        {
            const auto source = OpenNewDatabase(file);
            EXPECT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES (?,'DEL')"_s, {AText}));
            EXPECT_TRUE(source->Execute(
                u"INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES ('Sam Lee','Sam','Lee',?)"_s,
                {source->LastInsertId()}));
        }
        const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
        if (!read)
            return {read.error()};
        const Result<TStoredPlayers> stored = ImportSourcePlayers(read.value().Players, Db());
        return stored ? QStringList() : QStringList{stored.error()};
    };
    const auto speed = [&](TSpeedKind AKind, const QString& AText) -> QStringList {
        const QString line = AKind == TSpeedKind::skPlayers ? u"Sam Lee;%1"_s : u"Sam Lee/Bo Ray;%1"_s;
        const Result<TSpeedImport> imported = ImportSpeedEntries(Db(), AKind, {line.arg(AText)}, sifTeamNames, 0, 0);
        if (!imported)
            return {imported.error()};
        QStringList skipped;
        for (const TSpeedSkippedLine& line : imported.value().Skipped)
            skipped << line.Reason;
        return skipped;
    };
    const auto score = [&](const QString& AText) -> QStringList {
        const Result<TScoreXmlTeamsImport> imported =
            ImportScoreXmlTeams(SuperLeague(AText, u"Kent"_s, u"Bo Ray"_s), {}, Db());
        return imported ? QStringList() : QStringList{imported.error()};
    };
    const auto drawFile = [&](const QString& AText) -> QStringList {
        const Result<TTextDraw> parsed = ParseDrawText(
            u"Sam Lee v Bo Ray\nAl One v Di Two\nEd Three v Flo Four\nGuy Five v Hal Six\n"_s, TTextImportKind::Draw);
        if (!parsed)
            return {parsed.error()};
        AddTeam(u"NO TEAM"_s, QString());
        DrawSheet sheet;
        sheet.SetAdoConnection(Db());
        StoreSheetPlacements(sheet, Db());
        const Result<int> id = ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), sheet);
        if (!id)
            return {id.error()};
        const QString file = TempPath(u"draw%1.dre"_s.arg(++FFiles));
        EXPECT_TRUE(ExportDrawToFile(Db(), id.value(), file));
        {
            DbConnection edit;
            edit.SetConnectionString(QString(), file);
            EXPECT_TRUE(edit.Open());
            EXPECT_TRUE(edit.Execute(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (77,?,'DEL')"_s, {AText}));
            EXPECT_TRUE(edit.Execute(u"UPDATE Players SET Team=77"_s));
            EXPECT_TRUE(edit.Execute(u"DELETE FROM Teams WHERE Id<>77"_s));
            EXPECT_TRUE(edit.Execute(u"PRAGMA journal_mode=DELETE"_s));
        }
        for (const char* table : {"Draw", "Tourformat", "Tournament", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        const Result<int> imported = ImportDrawFile(Db(), file);
        return imported ? QStringList() : QStringList{imported.error()};
    };
    const std::pair<const char*, std::function<QStringList(const QString&)>> sources[] = {
        {"players file", players},
        {"pairs file", pairs},
        {"BDO file", bdo},
        {"another database", database},
        {"speed file of players", [&](const QString& AText) { return speed(TSpeedKind::skPlayers, AText); }},
        {"speed file of pairs", [&](const QString& AText) { return speed(TSpeedKind::skPairs, AText); }},
        {"Super League score file", score},
        {"draw file", drawFile},
    };
    for (const auto& [what, bring] : sources) {
        for (const QString& text : {u"delta"_s, u"DELTA"_s}) {
            SCOPED_TRACE(what + (" with the team " + text.toStdString()));
            for (const char* table : {"CountyTeam", "Pairs", "Players", "Teams"})
                Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
            const int delta = AddTeam(u"Delta"_s, u"DEL"_s);
            const int upper = AddTeam(u"DELTA"_s, u"DLT"_s);
            const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
            AddPlayer(u"Cy"_s, u"Fox"_s, 0, kent, 1);
            const QStringList messages = bring(text);
            const QString joined = messages.join(u"\n"_s);
            const int team = Number(u"SELECT IFNULL(MAX(Team),0) FROM Players WHERE Name='Sam Lee'"_s);
            if (text == u"delta"_s) {
                EXPECT_TRUE(joined.contains(u"\"Delta\""_s) && joined.contains(u"\"DELTA\""_s)) << joined.toStdString();
                EXPECT_EQ(team, 0);
            } else {
                EXPECT_EQ(team, upper) << joined.toStdString();
            }
            EXPECT_EQ(QueryRows(Db(), u"SELECT Id||'/'||Name||'/'||ShortName FROM Teams WHERE "
                                      "NameLevel(Name,'delta') IS NOT NULL ORDER BY Id"_s),
                      (QStringList{u"%1/Delta/DEL"_s.arg(delta), u"%1/DELTA/DLT"_s.arg(upper)}));
        }
    }
}

}  // namespace
