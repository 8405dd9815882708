/*
 * Feeds a text of 1,048,576 characters to each import route in turn and checks what is reported
 * and what ends up in the database. The helpers of the fixture build a source as a file, in memory
 * or by exporting and editing real data, run the import into the fixture's own database and fold
 * its result into one common shape. A table of cases pairs a helper call with the expected
 * outcome, and a single loop applies the same checks to every case. All cases share one database,
 * so the loop clears the tables it checks before each one, and the helpers that first record a
 * match or draw there clear it again before importing.
 */
#include "domain/knockout/TextToDraw.h"
#include "engine/downloads/LeagueDownload.h"
#include "engine/files/MatchTransfer.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"
#include "tests/engine/play/RecorderFixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A text of a megabyte where a source gives a name.
const QString kHuge(1024 * 1024, u'x');

// Which text of a source is a megabyte long.
enum class Long { Player, Team, Tournament };

// What a source did: whether it failed as a whole, and every text it gave
// back to be shown.
struct Brought {
    // Independent of the messages: a refused line is reported with this left false, while an error
    // of the whole import sets it and puts its text in the list.
    bool Failed = false;
    QStringList Messages;
};

// A text of a megabyte through every source of players, teams and
// tournaments, beside a player of a plain name where the source has room for
// two.
class LongTextTest : public RecorderTest {
public:
    QString Lines(const QString& AName, const QStringList& ALines)
    {
        // The file starts with the UTF-8 byte order mark and has CRLF between lines, with none
        // after the last.
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // A new database file, its path.
    QString NewFile(const QString& AName, const std::function<void(DbConnection&)>& AFill)
    {
        // The counter keeps the paths apart when several cases ask for the same name:
        // 1-source.qov, then 2-source.qov.
        const QString file = TempPath(u"%1-%2"_s.arg(++FFiles).arg(AName));
        auto connection = OpenNewDatabase(file);
        EXPECT_TRUE(connection);
        // ASSERT_TRUE needs a function returning void, so the failure is only recorded above and
        // the fill is skipped by hand; the path is returned either way.
        if (connection)
            AFill(*connection);
        return file;
    }

    // Returns void so that ASSERT_TRUE can be used. A failed statement ends only this call and
    // marks the test as failed; the caller runs on. Long texts travel as bound parameters and not
    // inside the SQL.
    static void Run(DbConnection& AConnection, const QString& ASql, const DbParams& AParams = {})
    {
        ASSERT_TRUE(AConnection.Execute(ASql, AParams)) << AConnection.LastError().toStdString();
    }

    // Turns the error of a whole import into a list of one, so the test can count and search it
    // just like a list of refused lines.
    static Brought Failed(const QString& AError) { return {true, {AError}}; }

    Brought PlayersFile(const QString& AFirst, const QString& ATeam)
    {
        const Result<TImportCounts> counts = ImportPlayers(
            Db(), Lines(u"players.csv"_s, {u"0;Al;One;Kent;KEN;;;"_s, u"0;%1;Two;%2;TWO;;;"_s.arg(AFirst, ATeam)}));
        return counts ? Brought{false, counts.value().Refused} : Failed(counts.error());
    }

    Brought PairsFile(const QString& AFirst, const QString& ATeam)
    {
        const Result<TPairsImportCounts> counts = ImportPairs(
            Db(), Lines(u"pairs.csv"_s, {u"0;0;Kent;Kent A;KEN;"_s, u"1;0;Al;One;Kent;KEN;"_s,
                                         u"2;0;Bo;Two;Kent;KEN;"_s, u"0;0;%1;Kent B;TWO;"_s.arg(ATeam),
                                         u"1;0;%1;Three;Kent;KEN;"_s.arg(AFirst), u"2;0;Di;Four;Kent;KEN;"_s}));
        return counts ? Brought{false, counts.value().Refused} : Failed(counts.error());
    }

    // Reading and storing are separate steps, and the refusals come from the reading, which is not
    // given the database. The varying player is alone in the second team, so messages call him
    // player 1 of that team although his PlayerId is 2.
    Brought BdoFile(const QString& AFirst, const QString& ATeam)
    {
        const QString xml = u"<Players><G><T Teamname=\"Kent\"><P Firstname=\"Al\" Lastname=\"One\" iSex=\"0\" "
                            "PlayerId=\"1\"/></T><T Teamname=\"%1\"><P Firstname=\"%2\" Lastname=\"Two\" iSex=\"0\" "
                            "PlayerId=\"2\"/></T></G></Players>"_s.arg(ATeam, AFirst);
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml.toUtf8());
        if (!read)
            return Failed(read.error());
        const Result<TStoredPlayers> stored = ImportBdoXmlPlayers(read.value().Players, Db());
        return stored ? Brought{false, read.value().Skipped} : Failed(stored.error());
    }

    // Plain SQL puts the long text into the source, so it is the reading of that source that has
    // to refuse it. The fixed team Ids 101 and 102 let the players refer to their teams directly.
    // A long first name makes the Name column long as well, yet the test expects one message for
    // the row, naming Firstname.
    Brought AnotherDatabase(const QString& AFirst, const QString& ATeam)
    {
        const QString file = NewFile(u"source.qov"_s, [&](DbConnection& ASource) {
            Run(ASource, u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Kent','KEN'),(102,?,'TWO')"_s, {ATeam});
            Run(ASource,
                u"INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES ('Al One','Al','One',101),"
                "(?,?,'Two',102)"_s,
                {QString(AFirst + u" Two"_s), AFirst});
        });
        const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
        if (!read)
            return Failed(read.error());
        const Result<TStoredPlayers> stored = ImportSourcePlayers(read.value().Players, Db());
        return stored ? Brought{false, read.value().LeftOut} : Failed(stored.error());
    }

    // The rows are built in memory, so nothing is downloaded. The varying player is the second row
    // of KEN, hence "Player 2 of KEN" in the expected message.
    Brought LeagueDownload(const QString& AFirst)
    {
        const Result<TLeaguePlayersSaved> saved = FillLeaguePlayers(
            Db(), {{u"KEN"_s, 0, u"Al"_s, u"One"_s, u"Al One"_s}, {u"KEN"_s, 0, AFirst, u"Two"_s, u"Two"_s}});
        return saved ? Brought{false, saved.value().Skipped} : Failed(saved.error());
    }

    Brought SuperLeagueFile(const QString& AFirst, const QString& ATeam)
    {
        TScoreXmlBody body;
        body.Format.PlayerLeft = ATeam;
        body.Format.PlayerRight = u"Harbour"_s;
        body.Format.GameType = u"SUPER LEAGUE"_s;
        body.Format.BoSets = 1;
        TScoreXmlLeg leg;
        // A leg carries only a full name, so the long first name goes in as the front part of it,
        // while the expected error still speaks of the first name.
        leg.Left.Player = AFirst + u" Two"_s;
        leg.Right.Player = u"Al One"_s;
        body.Legs.push_back(leg);
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, Db());
        // Success gives no message at all, which the test's demand for exactly one message turns
        // into a failure.
        return imported ? Brought{} : Failed(imported.error());
    }

    // Ann Lee of Kent against Bob Ray, exported, Bob's first name or Kent's
    // name made long in the file.
    Brought MatchImport(Long ALong)
    {
        Exec(u"INSERT INTO Teams (Name,ShortName) VALUES ('Kent','KEN')"_s);
        // The Id of the team just inserted is read while the arguments are evaluated, before
        // Singles can insert rows of its own.
        Singles(1, 0, TGameType::gtLegMatch, int(Db().LastInsertId()));
        NineDarter(11, 22, 1);
        const QString file = TempPath(u"match.qov"_s);
        EXPECT_TRUE(ExportMatchToDatabase(Db(), Match, file));
        {
            // Only the exported copy is edited, so the match is recorded and exported with
            // ordinary names. The block ends this connection's life before the file is opened as a
            // source.
            DbConnection edit;
            edit.SetConnectionString(u"Data Source="_s + file + u';');
            EXPECT_TRUE(edit.Open());
            Run(edit,
                ALong == Long::Player ? u"UPDATE Players SET Firstname=? WHERE Name='Bob Ray'"_s
                                      : u"UPDATE Teams SET Name=? WHERE Name='Kent'"_s,
                {kHuge});
        }
        // Removes the match just recorded, since the test counts Matchlog and Players and expects
        // zero after the refusal. The loop in the test does not clear Matchlog, so later cases
        // rely on this as well.
        for (const char* table : {"Matchlog", "Savedlegs", "SingleStats", "DartsOut", "Hits", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        Exec(u"DELETE FROM Teams WHERE Name NOT LIKE 'no team'"_s);
        auto source = OpenMatchSource(file, Db().FileName());
        if (!source)
            return Failed(source.error());
        // Takes the match's Id from the file itself, so it need not equal the Id the match had in
        // the fixture's database.
        const int match = int(source.value()->Connection().ScalarValue(u"SELECT MAX(Id) FROM Matchlog"_s).toInt());
        const Result<TImportedMatches> imported =
            ImportMatchesFromDatabase({match}, false, source.value()->Connection(), Db(), file);
        if (!imported)
            return Failed(imported.error());
        // An import that returns a value can still carry a failure text, so both are looked at.
        // The long-text cases expect the message among the refusals and the failure text empty.
        Brought brought{!imported.value().Failure.isEmpty(), imported.value().Refused};
        // Added only when there is one, because an empty entry would still count as a message.
        if (brought.Failed)
            brought.Messages << imported.value().Failure;
        return brought;
    }

    // A text draw of four lines naming a long player, or for a long team or
    // tournament its draw exported to a file with the text made long there
    // and that file imported.
    Brought Draw(bool AFile, Long ALong)
    {
        // The route through a file needs a text draw that imports well first, so the long name
        // goes into the text only when no file is asked for.
        const QString first = AFile ? u"Al"_s : kHuge;
        const Result<TTextDraw> parsed = ParseDrawText(
            u"Al One v Bo Two\nCy Three v Di Four\nEd Five v Flo Six\n%1 Seven v Guy Eight\n"_s.arg(first),
            TTextImportKind::Draw);
        if (!parsed)
            return Failed(parsed.error());
        DrawSheet sheet;
        sheet.SetAdoConnection(Db());
        StoreSheetPlacements(sheet, Db());
        const Result<int> id = ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), sheet);
        // Without a file the work ends here and ALong is not consulted. With a file, an error at
        // this point is returned as the outcome.
        if (!AFile || !id)
            return id ? Brought{} : Failed(id.error());
        const QString file = TempPath(u"draw.dre"_s);
        EXPECT_TRUE(ExportDrawToFile(Db(), id.value(), file));
        {
            DbConnection edit;
            edit.SetConnectionString(QString(), file);
            EXPECT_TRUE(edit.Open());
            // The player is found by the last name Seven from the fourth line. The other two
            // updates have no condition and lengthen every row, yet one message is expected, as
            // the import stops as a whole.
            Run(edit,
                ALong == Long::Player ? u"UPDATE Players SET Firstname=? WHERE Lastname='Seven'"_s
                : ALong == Long::Team ? u"UPDATE Teams SET Name=?"_s
                                      : u"UPDATE Tournament SET Name=?"_s,
                {kHuge});
            // Leaving SQLite's write-ahead mode moves pending changes into the main file, so the
            // edit is in the .dre file itself when it is imported.
            Run(edit, u"PRAGMA journal_mode=DELETE"_s);
        }
        // The text draw above was stored in this same database; left there, its players and
        // tournament would be counted as if the refused file had stored them.
        for (const char* table : {"Draw", "Tourformat", "Tournament", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        const Result<int> imported = ImportDrawFile(Db(), file);
        return imported ? Brought{} : Failed(imported.error());
    }

private:
    // Counts up over all cases of one test; GoogleTest builds a new fixture object for each test,
    // so it starts from 0 there.
    int FFiles = 0;
};

// Each source refuses a text longer than its column, naming the line, row or
// player that holds it, in a message that quotes no more than the start of
// it; a source that goes on after a bad line stores the rest, one that
// stands or falls whole (a draw, the one match of a score file) stores
// nothing; no stored text is longer than its column.
TEST_F(LongTextTest, ALongTextIsRefusedWithItsRowThroughEverySource)
{
    const struct {
        const char* Source;
        Long What;
        // Takes the fixture by its own type, which is why the helpers are public: a test's class
        // derives from the fixture and could not reach protected members through such a reference.
        std::function<Brought(LongTextTest&)> Bring;
        // Whether the source goes on after a bad line or row, storing the
        // plain player "Al One", or stores nothing; and whether it fails as
        // a whole.
        bool GoesOn;
        // Not simply the opposite of GoesOn: the match import stores nothing and yet reports a
        // refusal without failing, so both are false there.
        bool Fails;
        // Where in the source the message must point. Some of these stop before the row's number,
        // which is then left unchecked.
        QString Named;
        // Importers of text quote the start of the value, while those reading a database name the
        // column and its limit.
        QString Why;
    } cases[] = {
        {"players file", Long::Player, [](LongTextTest& T) { return T.PlayersFile(kHuge, u"Kent"_s); }, true, false,
         u"Line 2 was not imported:"_s, u"The first name \"xxx"_s},
        {"players file", Long::Team, [](LongTextTest& T) { return T.PlayersFile(u"Bo"_s, kHuge); }, true, false,
         u"Line 2 was not imported:"_s, u"The team name \"xxx"_s},
        {"pairs file", Long::Player, [](LongTextTest& T) { return T.PairsFile(kHuge, u"Dover"_s); }, true, false,
         u"Line 5 was not imported:"_s, u"The first name \"xxx"_s},
        {"pairs file", Long::Team, [](LongTextTest& T) { return T.PairsFile(u"Cy"_s, kHuge); }, true, false,
         u"Line 4 was not imported:"_s, u"The team name \"xxx"_s},
        {"BDO file", Long::Player, [](LongTextTest& T) { return T.BdoFile(kHuge, u"Dover"_s); }, true, false,
         u"Player 1 of team \"Dover\":"_s, u"The first name \"xxx"_s},
        {"BDO file", Long::Team, [](LongTextTest& T) { return T.BdoFile(u"Bo"_s, kHuge); }, true, false,
         u"Player 1 of team \"xxx"_s, u"The team name \"xxx"_s},
        {"another database", Long::Player, [](LongTextTest& T) { return T.AnotherDatabase(kHuge, u"Dover"_s); }, true,
         false, u"Table Players, the row of Id 2:"_s, u"Firstname is longer than 20 characters."_s},
        {"another database", Long::Team, [](LongTextTest& T) { return T.AnotherDatabase(u"Bo"_s, kHuge); }, true, false,
         u"Table Teams, the row of Id "_s, u"Name is longer than 40 characters."_s},
        {"league download", Long::Player, [](LongTextTest& T) { return T.LeagueDownload(kHuge); }, true, false,
         u"Player 2 of KEN:"_s, u"The first name \"xxx"_s},
        {"Super League file", Long::Player, [](LongTextTest& T) { return T.SuperLeagueFile(kHuge, u"Kent"_s); }, false,
         true, QString(), u"The first name \"xxx"_s},
        {"Super League file", Long::Team, [](LongTextTest& T) { return T.SuperLeagueFile(u"Bo"_s, kHuge); }, false,
         true, QString(), u"The team name \"xxx"_s},
        {"match import", Long::Player, [](LongTextTest& T) { return T.MatchImport(Long::Player); }, false, false,
         u"Table Players, the row of Id "_s, u"Firstname is longer than 20 characters."_s},
        {"match import", Long::Team, [](LongTextTest& T) { return T.MatchImport(Long::Team); }, false, false,
         u"Table Teams, the row of Id "_s, u"Name is longer than 40 characters."_s},
        {"text draw", Long::Player, [](LongTextTest& T) { return T.Draw(false, Long::Player); }, false, true,
         u"Line 4:"_s, u"The first name \"xxx"_s},
        {"draw file", Long::Player, [](LongTextTest& T) { return T.Draw(true, Long::Player); }, false, true,
         u"Table Players, the row of Id "_s, u"Firstname is longer than 20 characters."_s},
        {"draw file", Long::Team, [](LongTextTest& T) { return T.Draw(true, Long::Team); }, false, true,
         u"Table Teams, the row of Id 1:"_s, u"Name is longer than 40 characters."_s},
        {"draw file", Long::Tournament, [](LongTextTest& T) { return T.Draw(true, Long::Tournament); }, false, true,
         u"Table Tournament, the row of Id "_s, u"Name is longer than 60 characters."_s},
    };
    for (const auto& c : cases) {
        // The checks are shared by all cases, so a failure needs this to tell which source and
        // which text it belongs to.
        SCOPED_TRACE(std::string(c.Source) + " with a long "
                     + (c.What == Long::Player ? "player"
                        : c.What == Long::Team ? "team"
                                               : "tournament"));
        // Without this a player Al One left by the case before could satisfy or spoil the count of
        // exactly one below.
        for (const char* table : {"Draw", "Tourformat", "Tournament", "Pairs", "CountyTeam", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        // Keeps the row named "no team". LIKE without wildcards compares the whole name, ignoring
        // the case of ASCII letters.
        Exec(u"DELETE FROM Teams WHERE Name NOT LIKE 'no team'"_s);
        const Brought brought = c.Bring(*this);
        const QString said = brought.Messages.join(u'\n');
        // One long text must give one message, not one for each column or row it touches. The
        // output is cut to 600 characters so that a failure does not print a megabyte.
        EXPECT_EQ(brought.Messages.size(), 1) << said.left(600).toStdString();
        // Shows that the quoted text was shortened: a message holding the full value would be over
        // a million characters.
        for (const QString& message : brought.Messages)
            EXPECT_LT(message.size(), 300) << message.left(600).toStdString();
        EXPECT_TRUE(said.contains(c.Named)) << said.left(600).toStdString();
        EXPECT_TRUE(said.contains(c.Why)) << said.left(600).toStdString();
        EXPECT_EQ(brought.Failed, c.Fails) << said.left(600).toStdString();
        // Exactly one Al One shows that the good neighbour was stored, and once only. Otherwise
        // the three counts are added, and as none can be negative a sum of 0 means each table is
        // empty. Teams is left out of that sum.
        if (c.GoesOn)
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Al One'"_s), 1);
        else
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s) + Number(u"SELECT COUNT(*) FROM Matchlog"_s)
                          + Number(u"SELECT COUNT(*) FROM Players"_s),
                      0);
        // Runs for refusing sources too, where a table may be empty: MAX then gives NULL, which
        // IFNULL turns into 0. The first row spells out std::tuple to fix the element type for the
        // other rows.
        for (const auto& [table, column, limit] : {std::tuple{"Players", "Firstname", 20},
                                                   {"Players", "Name", 50},
                                                   {"Teams", "Name", 40},
                                                   {"Tournament", "Name", 60}})
            EXPECT_LE(Number(u"SELECT IFNULL(MAX(length(%1)),0) FROM %2"_s.arg(QLatin1StringView(column),
                                                                               QLatin1StringView(table))),
                      limit)
                << table << '.' << column;
    }
}

}  // namespace
