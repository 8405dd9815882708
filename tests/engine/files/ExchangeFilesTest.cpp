/*
 * Moves a register of players and pairs out of a database into text files and back in, and checks
 * what is stored, skipped, refused or renamed on the way. A typical test fills the fixture's
 * database with SQL, writes a file by export or by hand, imports it into the same or a second
 * database, and compares both registers as rows of text. Dates in the files follow the
 * process-wide default locale, so a test with dates sets it first and the teardown puts it back.
 * Speed registration lines and draw texts take the same names and are held to the same refusal of
 * bad text.
 */
#include "domain/knockout/TextToDraw.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/SpeedRegLine.h"
#include "engine/players/SpeedRegistration.h"
#include "platform/TextEncoding.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The players and pairs files between two database files: the one of the
// fixture and a second, empty one.
class ExchangeFilesTest : public RegisterTest {
protected:
    // The base fixture is set up first, since the second database is made beside it. A fatal
    // failure here keeps the test body from running, so the tests use FOther without checking it
    // again.
    void SetUp() override
    {
        RegisterTest::SetUp();
        FOtherFile = TempPath(QStringLiteral("other.qov"));
        FOther = OpenNewDatabase(FOtherFile);
        ASSERT_TRUE(FOther);
    }

    // The default locale belongs to the whole process: without the reset, a test that set German
    // dates would change how later tests read theirs. The second connection is closed before the
    // base fixture is torn down.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        FOther.reset();
        RegisterTest::TearDown();
    }

    // A file of lines in the ANSI code page.
    QString WriteLines(const QStringList& ALines)
    {
        // The line ends stand between the lines, with none after the last, so a reader has to take
        // a last line without an end. Characters outside the code page cannot go through here;
        // tests that need them write their own bytes.
        return TempFile(QStringLiteral("in.csv"), FromUnicode(ALines.join(QStringLiteral("\r\n")), AnsiEncoding));
    }

    // The register of players as text rows, in name order: everything a
    // players file carries, and the player's team.
    static QStringList PlayerRegister(qov::DbConnection& AConnection)
    {
        // The joined text of a row looks like "Anna Smith|Anna|Smith|0|||1985-03-07
        // 00:00:00|Kent|KEN", where an absent value leaves its place empty. Ids are left out
        // because two databases number their rows differently. The inner join drops a player whose
        // team row is gone, and players of one name come in no fixed order, so tests with doubled
        // names query by Id instead.
        return QueryRows(AConnection, QStringLiteral("SELECT P.Name,P.Firstname,P.Lastname,P.Playertype,P.Suf,P.Player,"
                                                     "P.BirthDate,T.Name AS TeamName,T.ShortName FROM Players P JOIN "
                                                     "Teams T ON T.Id=P.Team ORDER BY P.Name"));
    }

    // The team's name is taken from Teams and not from the copy in the pair's own TeamName. The
    // first player's name comes before the second's, so two pairs stored with their players
    // swapped give different rows. Entry numbers are not part of the row; the test of entry
    // numbers reads them itself.
    static QStringList PairRegister(qov::DbConnection& AConnection)
    {
        return QueryRows(
            AConnection,
            QStringLiteral("SELECT A.Name,B.Name,P.Playertype,P.DisplayName,T.Name,T.ShortName FROM Pairs P"
                           " JOIN Players A ON A.Id=P.Player1 JOIN Players B ON B.Id=P.Player2 JOIN Teams T"
                           " ON T.Id=P.TeamId ORDER BY A.Name"));
    }

    // Returns the new row's Id for use in pairs. The full name is the first name, a blank and the
    // last name, the form the imports store too. The entry number is 1 for each player, and an
    // empty QVariant stands for no date of birth.
    int AddFullPlayer(const QString& AFirst, const QString& ALast, int AType, int ATeam, const QString& ASuf,
                      const QString& APlayer, const QVariant& ABirth)
    {
        return Insert(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Suf,Player,"
                                     "BirthDate,Entry) VALUES (?,?,?,?,?,?,?,?,1)"),
                      {QString(AFirst + u' ' + ALast), AFirst, ALast, AType, ATeam, ASuf, APlayer, ABirth});
    }

    // Gives the pairs in the order they were added, each with an empty text and its Id, as the
    // list an export takes. A failed query is reported with EXPECT because ASSERT returns without
    // a value and would not compile in a function that has one.
    qov::TQovItemList PairItems()
    {
        qov::TQovItemList items;
        qov::DbQuery query(&Db());
        EXPECT_TRUE(query.Open(QStringLiteral("SELECT Id FROM Pairs ORDER BY Id")));
        for (query.First(); !query.Eof(); query.Next())
            items << qov::TQovListItem{QString(), query.AsInteger(QStringLiteral("Id"))};
        return items;
    }

    // The path of the second database, inside the fixture's temporary folder.
    QString FOtherFile;
    // Owned here and open from SetUp to TearDown. A test that needs a fresh database per round
    // opens one of its own.
    std::unique_ptr<qov::DbConnection> FOther;
};

// Runs the full round trip once per locale: fill, export players, export pairs, import both into a
// new database, compare. The names are chosen to break a file written in the code page or split at
// commas.
TEST_F(ExchangeFilesTest, PlayersAndPairsReadBackIntoAnotherFileGiveTheSameRegisters)
{
    // Locales that write dates day first, month first and with two-digit years.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Set before both the export and the import, because the file's dates are written and read
        // in this locale and carry no mark of which one it was.
        QLocale::setDefault(locale);
        // The tables are emptied so that the second locale again counts exactly 4 players and 2
        // pairs.
        Exec(QStringLiteral("DELETE FROM Pairs"));
        Exec(QStringLiteral("DELETE FROM Players"));
        const int kent = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        const int oslo = AddTeam(QStringLiteral("Oslo Pub"), QStringLiteral("OSL"));
        const int anna = AddFullPlayer(QStringLiteral("Anna"), QStringLiteral("Smith"), 1, kent, QStringLiteral("Jr"),
                                       QStringLiteral("K-17"), QStringLiteral("1985-03-07 00:00:00"));
        const int jurgen = AddFullPlayer(QStringLiteral("Jürgen"), QStringLiteral("Ødegård"), 0, oslo, QString(),
                                         QString(), QVariant());
        const int bob = AddFullPlayer(QStringLiteral("Bob"), QStringLiteral("Brown"), 0, kent, QString(),
                                      QStringLiteral("77"), QStringLiteral("2001-12-31 00:00:00"));
        // Letters the ANSI code page lacks, and a team name with a comma.
        AddFullPlayer(QStringLiteral("Łukasz"), QStringLiteral("Żółć"), 0,
                      AddTeam(QStringLiteral("Łódź, Bałuty"), QStringLiteral("ŁÓD")), QStringLiteral("ł"),
                      QStringLiteral("ć-1"), QVariant());
        Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry)"
                              " VALUES (?,?,0,?,'Kent','Kent A',1)"),
               {anna, bob, kent});
        // This pair has no display name, and Anna is in both pairs, so a player may be shared as
        // long as the two players together are new.
        Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry)"
                              " VALUES (?,?,0,?,'Oslo Pub','',2)"),
               {jurgen, anna, oslo});

        const QString players = TempPath(QStringLiteral("players.csv"));
        // With -1 the players of all types are written: Anna has type 1 and the other three type
        // 0, which makes 4. A type number instead picks the players of that type.
        const Result<int> exported = ExportPlayers(Db(), players, -1);
        ASSERT_TRUE(exported) << exported.error().toStdString();
        EXPECT_EQ(exported.value(), 4);
        const QString pairs = TempPath(QStringLiteral("pairs.csv"));
        const Result<TPairsExport> pairsExported = ExportPairsToFile(Db(), pairs, PairItems(), 0);
        ASSERT_TRUE(pairsExported) << pairsExported.error().toStdString();
        EXPECT_EQ(pairsExported.value().Items, 2);
        EXPECT_TRUE(pairsExported.value().Errors.isEmpty());

        // Named after the locale, so each round imports into a database of its own and the counts
        // below are additions, not updates.
        std::unique_ptr<qov::DbConnection> other = OpenNewDatabase(TempPath(locale.name() + u".qov"));
        const Result<TImportCounts> imported = ImportPlayers(*other, players);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(imported.value().Imported, 4);
        EXPECT_EQ(imported.value().Failed, 0);
        // The pairs file holds names and teams but no birth dates or suffixes, so the players file
        // goes in first and the pairs then find their players by name.
        const Result<TPairsImportCounts> pairCounts = ImportPairs(*other, pairs);
        ASSERT_TRUE(pairCounts) << pairCounts.error().toStdString();
        EXPECT_EQ(pairCounts.value().Added, 2);
        EXPECT_EQ(pairCounts.value().Skipped, 0);

        // Compared after both imports, so this also shows that the pairs file changes no stored
        // player: Anna keeps her type 1 although both of her pairs are of type 0.
        EXPECT_EQ(PlayerRegister(*other), PlayerRegister(Db()));
        // The pair without a display name gets its team's name in the file.
        QStringList expectedPairs = PairRegister(Db());
        // "Jürgen Ødegård|Anna Smith|0||Oslo Pub|OSL" becomes "Jürgen Ødegård|Anna Smith|0|Oslo
        // Pub|Oslo Pub|OSL". The other pair has the display name Kent A and does not match the
        // pattern.
        expectedPairs.replaceInStrings(QStringLiteral("|0||Oslo Pub|"), QStringLiteral("|0|Oslo Pub|Oslo Pub|"));
        EXPECT_EQ(PairRegister(*other), expectedPairs);
    }
}

// A players or pairs file named by what is no regular file (a pipe, a folder,
// a device, a socket) is refused at once, naming it, for an export and for
// an import: nothing is put in its place or beside it, nothing is read from
// it, and nothing is imported.
TEST_F(ExchangeFilesTest, AFileThatIsNoRegularFileIsRefusedAtOnce)
{
    // The exports need something to write: with no players an export succeeds without making a
    // file, and an empty list of pairs fails with another message, so neither would reach the
    // check of the path.
    const int kent = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
    const int anna =
        AddFullPlayer(QStringLiteral("Anna"), QStringLiteral("Smith"), 0, kent, QString(), QString(), QVariant());
    const int bob =
        AddFullPlayer(QStringLiteral("Bob"), QStringLiteral("Brown"), 0, kent, QString(), QString(), QVariant());
    Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry)"
                          " VALUES (?,?,0,?,'Kent','Kent A',1)"),
           {anna, bob, kent});
    for (const qov::test::NonFile::Kind kind : qov::test::NonFileKinds) {
        // A folder per kind, so that the listing taken below holds nothing left by the kind
        // before.
        const QString folder = TempPath(QStringLiteral("case%1").arg(int(kind)));
        const qov::test::NonFile made(kind, folder + QStringLiteral("/players.csv"));
        SCOPED_TRACE(made.Path().toStdString());
        // Taken once the special file exists and before the first call, so a temporary file left
        // beside it by a call shows up as a difference.
        const QStringList before = qov::test::NamesIn(folder);
        const QString expected = QStringLiteral("%1 is a %2, not a file.").arg(made.Path(), made.KindName());

        // The four calls must give the same message, though two write and two read. The imports go
        // into the second, empty database, where a single stored player would be noticed after the
        // loop.
        EXPECT_EQ(ExportPlayers(Db(), made.Path(), -1).error(), expected);
        EXPECT_EQ(ExportPairsToFile(Db(), made.Path(), PairItems(), 0).error(), expected);
        EXPECT_EQ(ImportPlayers(*FOther, made.Path()).error(), expected);
        EXPECT_EQ(ImportPairs(*FOther, made.Path()).error(), expected);
        EXPECT_TRUE(made.Unchanged());
        EXPECT_EQ(qov::test::NamesIn(folder), before);
    }
    EXPECT_EQ(PlayerRegister(*FOther), QStringList());
}

// Checks the file byte by byte, since a round trip alone would also pass with a different encoding
// or line end that the import happens to read.
TEST_F(ExchangeFilesTest, PlayersFileIsUtf8WithAMarkAndCrLfAndNoDateIsBlank)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    AddFullPlayer(QStringLiteral("Łucja"), QStringLiteral("Berg"), 2,
                  AddTeam(QStringLiteral("Köln"), QStringLiteral("KOE")), QString(), QString(), QVariant());
    const QString file = TempPath(QStringLiteral("p.csv"));
    // The 2 picks the players of type 2, which is Łucja's type.
    ASSERT_TRUE(ExportPlayers(Db(), file, 2));
    // The line has eight fields: type, first name, last name, team, short name, suffix, league id
    // and date of birth, the last three empty here. The literal is split after the mark because a
    // hex escape takes in all hex digits that follow, and "\xBF2" would be read as one too large
    // character.
    EXPECT_EQ(qov::test::FileBytes(file), QByteArray("\xEF\xBB\xBF"
                                                     "2;\xC5\x81ucja;Berg;K\xC3\xB6ln;KOE;;;\r\n"));
    // The date zero of older files still reads as no date.
    std::unique_ptr<qov::DbConnection> other = OpenNewDatabase(TempPath(QStringLiteral("zero.qov")));
    // The date is in the day-first form of the British locale set above. It is stored as NULL and
    // not as a day in 1899.
    ASSERT_TRUE(ImportPlayers(*other, WriteLines({QStringLiteral("0;Al;Dee;Kent;KEN;;;30/12/1899")})));
    EXPECT_TRUE(other->ScalarValue(QStringLiteral("SELECT BirthDate FROM Players")).isNull());

    // No player has type 4. That is a success with the count 0, and no file is made, not even an
    // empty one.
    const Result<int> none = ExportPlayers(Db(), TempPath(QStringLiteral("none.csv")), 4);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), 0);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("none.csv"))));
}

TEST_F(ExchangeFilesTest, MalformedPlayerLinesAreSkippedAndCountedAndTheRestImported)
{
    // Makes 07/03/1985 the 7th of March; the expected row below has 1985-03-07. A month-first
    // locale would read it as the 3rd of July.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList lines{
        QStringLiteral("0;Anna;Smith;Kent;KEN;;;07/03/1985"),
        QStringLiteral("0;Too;Few"),                          // three fields
        QStringLiteral("0;Bad;Date;Kent;KEN;;;31/02/1985"),   // no such day
        QStringLiteral("0;Xavierxavierxavierxav;Long;Kent"),  // first name of 21
        QStringLiteral("0;Long;Team;") + QString(41, u'T'),   // team name of 41
        QStringLiteral("0;Long;Short;Kent;KENT"),             // short name of 4
        QStringLiteral("0;A;B;C;D;E;F;G;H"),                  // nine fields
        QStringLiteral("0;;;Kent"),                           // no name
        QStringLiteral("1;Bob;Brown;Kent;;;;1/2/1990"),       // 8 characters: no date, read
        QStringLiteral("2;Cy;Cole;Kent;KEN;;;"),
        QStringLiteral("0;Anna;Smith;Kent;KEN;;;07/03/1985"),  // line 1 doubled: one player
        QStringLiteral("0;  ;Two;Kent"),                       // a last name alone
        QStringLiteral("0;Madonna;;Kent"),                     // a name of one word
    };
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(counts.value().Imported, 4);
    EXPECT_EQ(counts.value().Failed, 8);
    // Bob's line gives no short name, yet his team stays KEN, so an empty field does not wipe a
    // stored value. Madonna's full name ends in a blank, as it is put together from the first
    // name, a blank and an empty last name.
    EXPECT_EQ(PlayerRegister(Db()), (QStringList{
                                        QStringLiteral("Anna Smith|Anna|Smith|0|||1985-03-07 00:00:00|Kent|KEN"),
                                        QStringLiteral("Bob Brown|Bob|Brown|1||||Kent|KEN"),
                                        QStringLiteral("Cy Cole|Cy|Cole|2||||Kent|KEN"),
                                        QStringLiteral("Madonna |Madonna||0||||Kent|KEN"),
                                    }));
    // Each failed line is named with why, in the order of the file.
    const struct {
        // Counted from 1, over the good lines as well as the bad.
        int Line;
        // The start of the reason. For the team name and the short name just the opening words are
        // compared, and the rest of the message is left open. A long value is quoted with its
        // first 20 characters and three dots.
        const char16_t* Why;
    } failed[] = {
        {2, u"it has 3 fields, a players line 4 to 8."},
        {3, u"the date of birth \"31/02/1985\" is no date."},
        {4, u"The first name \"Xavierxavierxavierxa...\" is longer than 20 characters."},
        {5, u"The team name"},
        {6, u"The team short name"},
        {7, u"it has 9 fields, a players line 4 to 8."},
        {8, u"it names no player."},
        {12, u"The first name is missing."},
    };
    // Fatal, because the loop below reads Refused by index and a shorter list would be read past
    // its end.
    ASSERT_EQ(counts.value().Refused.size(), qsizetype(std::size(failed)))
        << counts.value().Refused.join(u'|').toStdString();
    for (std::size_t index = 0; index < std::size(failed); ++index)
        EXPECT_TRUE(counts.value()
                        .Refused.at(qsizetype(index))
                        .startsWith(u"Line %1 was not imported: %2"_s.arg(failed[index].Line).arg(failed[index].Why)))
            << counts.value().Refused.at(qsizetype(index)).toStdString();
}

// Names that differ only by characters that show nothing (a zero-width
// space, direction marks, a soft hyphen) are one name: a players file and a
// pairs file store each player, team and pair once, as it looks.
TEST_F(ExchangeFilesTest, NamesThatLookTheSameAreStoredOnce)
{
    // The invisible characters are not in the ANSI code page, so these files are written as UTF-8
    // with a mark instead of through WriteLines.
    const auto utf8File = [this](const QString& AName, const QStringList& ALines) {
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(QStringLiteral("\r\n")).toUtf8());
    };
    // The first line is plain and the others hide characters at the end, at the start and in the
    // middle of a name. Cleaned, the four are one player of one team.
    const QStringList players{
        QStringLiteral("0;Zed;Look;Kent;KEN;;;"),
        QStringLiteral("0;Zed\u200B;Look;Kent;KEN;;;"),
        QStringLiteral("0;\u200FZed;Lo\u00ADok;Ke\u061Cnt;KEN;;;"),
        QStringLiteral("0;Zed;Look\u2060;Kent\u200D;KEN;;;"),
    };
    const Result<TImportCounts> counts = ImportPlayers(Db(), utf8File(QStringLiteral("players.csv"), players));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(PlayerRegister(Db()), QStringList{QStringLiteral("Zed Look|Zed|Look|0||||Kent|KEN")});

    // The team and the first player are already stored by the players file and have to be found in
    // spite of the hidden characters; Amy West is new and is stored without her mark.
    const QStringList pairs{
        QStringLiteral("0;0;Kent\u200B;Kent\u00AD A;KEN;"),
        QStringLiteral("1;0;Zed\u200F;Look;Kent;KEN;"),
        QStringLiteral("2;0;Amy;\u061CWest;Kent;KEN;"),
    };
    const Result<TPairsImportCounts> added = ImportPairs(Db(), utf8File(QStringLiteral("pairs.csv"), pairs));
    ASSERT_TRUE(added) << added.error().toStdString();
    EXPECT_EQ(added.value().Added, 1);
    EXPECT_EQ(PairRegister(Db()), QStringList{QStringLiteral("Zed Look|Amy West|0|Kent A|Kent|KEN")});
    // The wildcards also count a row whose name still has a hidden character at its start or end,
    // which a comparison with the plain name would miss. Zed and Amy make 2, and there is one
    // Kent.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Name LIKE '%Look' OR Name LIKE '%West'")), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name LIKE '%Kent%'")), 1);
}

TEST_F(ExchangeFilesTest, PlayerLinesOfTheClassicForms)
{
    // The separator is chosen line by line. The first line has no semicolon and is split at its
    // commas; the others are split at semicolons, and a comma inside one of their fields would
    // stay in the name.
    const QStringList lines{
        QStringLiteral("0,Anna,Smith,Kent,KEN"),            // commas separate
        QStringLiteral("1;Mary;O'Neill;East-Kent"),         // apostrophe; short name made from the team
        QStringLiteral("0;John;Smith;;"),                   // no team
        QStringLiteral("0;Al;Li;Yo"),                       // a name of under four characters
        QStringLiteral("2;Sean;D'Arcy;Cork;CRK;O'B;IE'7"),  // apostrophes in the suffix and league id too
    };
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts.value().Imported, 5);
    // Short names that the file leaves out are made from the first letters of the team: East-Kent
    // gives EAS, and Yo, which has two letters, gives YO. A player with an empty team field goes
    // to NO TEAM, whose short name is empty.
    EXPECT_EQ(PlayerRegister(Db()), (QStringList{
                                        QStringLiteral("Al Li|Al|Li|0||||Yo|YO"),
                                        QStringLiteral("Anna Smith|Anna|Smith|0||||Kent|KEN"),
                                        QStringLiteral("John Smith|John|Smith|0||||NO TEAM|"),
                                        QStringLiteral("Mary O'Neill|Mary|O'Neill|1||||East-Kent|EAS"),
                                        QStringLiteral("Sean D'Arcy|Sean|D'Arcy|2|O'B|IE'7||Cork|CRK"),
                                    }));
}

// The lines of a players file claim stored rows one to one: a player of a
// name stored twice takes the row of his team first, and no row twice; two
// lines of one spelling and team are one player, two spellings two.
TEST_F(ExchangeFilesTest, TheLinesOfAPlayersFileClaimStoredRowsOneToOne)
{
    const struct {
        // Names the case in the trace of a failure.
        const char* What;
        // Full name and team of the players stored beforehand, in the order of their Ids.
        std::vector<std::pair<const char*, const char*>> Stored;
        // The lines to import. An empty list stands for the file the register itself exports.
        QStringList Lines;
        // Name and team of each player after the import, in the order of the Ids and not of the
        // lines, so that it shows which stored row a line took.
        QStringList After;
    } cases[] = {
        {"the register's own export",
         {{"Sam Lee", "Harbour DC"}, {"Sam Lee", "NO TEAM"}},
         {},
         {u"Sam Lee|Harbour DC"_s, u"Sam Lee|NO TEAM"_s}},
        {"the other team first",
         {{"Sam Lee", "Harbour DC"}, {"Sam Lee", "NO TEAM"}},
         {u"0;Sam;Lee;NO TEAM;;;;"_s, u"0;Sam;Lee;Harbour DC;HDC;;;"_s},
         {u"Sam Lee|Harbour DC"_s, u"Sam Lee|NO TEAM"_s}},
        {"one line of the second team",
         {{"Sam Lee", "Harbour DC"}, {"Sam Lee", "NO TEAM"}},
         {u"0;Sam;Lee;NO TEAM;;;;"_s},
         {u"Sam Lee|Harbour DC"_s, u"Sam Lee|NO TEAM"_s}},
        {"a line of a third team takes the first row",
         {{"Sam Lee", "Harbour DC"}, {"Sam Lee", "NO TEAM"}},
         {u"0;Sam;Lee;Kent;KEN;;;"_s},
         {u"Sam Lee|Kent"_s, u"Sam Lee|NO TEAM"_s}},
        {"a name stored once moves to the line's team",
         {{"Sam Lee", "Harbour DC"}},
         {u"0;Sam;Lee;Kent;KEN;;;"_s},
         {u"Sam Lee|Kent"_s}},
        {"two lines of one player",
         {{"Sam Lee", "Harbour DC"}},
         {u"0;Sam;Lee;Kent;KEN;;;"_s, u"0;Sam;Lee;Kent;KEN;;;"_s},
         {u"Sam Lee|Kent"_s}},
        {"two spellings of case are two players",
         {{"Sam Lee", "Harbour DC"}},
         {u"0;SAM;LEE;Kent;KEN;;;"_s, u"0;Sam;Lee;Kent;KEN;;;"_s},
         {u"Sam Lee|Kent"_s, u"SAM LEE|Kent"_s}},
        {"two teams of one name stored once",
         {{"Sam Lee", "Harbour DC"}},
         {u"0;Sam;Lee;Kent;KEN;;;"_s, u"0;Sam;Lee;Harbour DC;HDC;;;"_s},
         {u"Sam Lee|Harbour DC"_s, u"Sam Lee|Kent"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Teams is emptied along with Players, the NO TEAM of a new database included, so the
        // teams of each case are the ones added below.
        for (const char* table : {"Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1String(table)));
        for (const auto& [name, team] : c.Stored) {
            const QString text = QString::fromLatin1(name);
            int teamId = Number(u"SELECT Id FROM Teams WHERE Name=?"_s, {QString::fromLatin1(team)});
            if (teamId == 0)
                teamId = AddTeam(QString::fromLatin1(team), QString::fromLatin1(team).left(3).toUpper());
            // The first word is the first name and the rest the last name: "Sam Lee" gives "Sam"
            // and "Lee".
            AddPlayer(text.section(u' ', 0, 0), text.section(u' ', 1), 0, teamId, 1);
        }
        // Every column of every player by Id. Reading P.* also catches a change in a column that
        // no players file carries, such as the entry number.
        const auto rows = [this] {
            qov::DbQuery query(&Db());
            EXPECT_TRUE(query.Open(u"SELECT P.* FROM Players P ORDER BY P.Id"_s));
            QStringList values;
            for (query.First(); !query.Eof(); query.Next())
                for (int column = 0; column < query.FieldCount(); ++column)
                    values << query.Value(column).toString();
            return values;
        };
        const QStringList before = rows();
        QString file = WriteLines(c.Lines);
        // Here the file is made from the rows just stored, which tests that reading back one's own
        // export changes nothing even with two players of one name.
        if (c.Lines.isEmpty()) {
            file = TempPath(u"export.csv"_s);
            ASSERT_TRUE(ExportPlayers(Db(), file, -1));
        }
        const Result<TImportCounts> counts = ImportPlayers(Db(), file);
        ASSERT_TRUE(counts) << counts.error().toStdString();
        // Ordered by Id because two players of one name cannot be told apart in a list sorted by
        // name.
        EXPECT_EQ(Text(u"SELECT group_concat(X,',') FROM (SELECT P.Name||'|'||T.Name AS X FROM Players P JOIN Teams T"
                       " ON T.Id=P.Team ORDER BY P.Id)"_s),
                  c.After.join(u','));
        // Just the register's own export has to leave all columns as they were; the other cases
        // move or add players.
        if (c.Lines.isEmpty()) {
            EXPECT_EQ(rows(), before);
        }
    }
}

TEST_F(ExchangeFilesTest, AStoredPlayerIsUpdatedInPlaceAndKeepsWhatTheFileDoesNotCarry)
{
    // The last two arguments are the County 1 and iDiv 4 that the import must leave alone.
    const int team = AddTeam(QStringLiteral("Ashford"), QStringLiteral("ASH"), 1, 4);
    const int anna = AddFullPlayer(QStringLiteral("Anna"), QStringLiteral("Smith"), 0, team, QStringLiteral("Sr"),
                                   QStringLiteral("9"), QStringLiteral("1970-01-01 00:00:00"));
    // Sets two columns that have no field in a players line, so a row that was deleted and added
    // anew instead of updated would lose them.
    Exec(QStringLiteral("UPDATE Players SET Soundfile='anna.wav',Entry=5 WHERE Id=?"), {anna});
    // Lines of four fields, without short name, suffix, league id or date. "ANNA;smith" finds Anna
    // Smith regardless of case. The team comes in three spellings, one of them the stored one.
    const Result<TImportCounts> counts =
        ImportPlayers(Db(), WriteLines({QStringLiteral("3;ANNA;smith;ashford"), QStringLiteral("3;Ben;Hall;ASHFORD"),
                                         QStringLiteral("3;Cy;Cole;Ashford")}));
    ASSERT_TRUE(counts);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 3);
    // The stored name takes the spelling of the file and the type becomes 3, while the suffix Sr,
    // absent from the line, stays. In SQL a NULL in any part would make the whole joined text
    // NULL, so this also shows that no column was emptied.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name||'|'||Playertype||'|'||Soundfile||'|'||Suf||'|'||Entry||'|'||Team"
                                  " FROM Players WHERE Id=?"),
                   {anna}),
              QStringLiteral("ANNA smith|3|anna.wav|Sr|5|%1").arg(team));
    // The team keeps its kind and division, and its name, which the file
    // spells in more ways than one.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name||'|'||County||'|'||iDiv FROM Teams WHERE Id=?"), {team}),
              QStringLiteral("Ashford|1|4"));
    // Anna's entry 5 is the highest stored, so Ben, the first player the file adds, gets 6.
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Players WHERE Name='Ben Hall'")), 6);
}

TEST_F(ExchangeFilesTest, PlayersFileEncodingsFollowTheByteOrderMarkOrValidUtf8)
{
    const QString utf8 = TempFile(QStringLiteral("u8.csv"), "\xEF\xBB\xBF" "0;J\xC3\xBCrgen;Berg;K\xC3\xB6ln\r\n");
    // The byte E9 would start a sequence of three bytes in UTF-8, but a semicolon follows. The
    // file is therefore not valid UTF-8 and is read in the code page, where E9 is é.
    const QString ansi = TempFile(QStringLiteral("an.csv"), "0;Ren\xE9;Roux;Lyon\n");
    // UTF-8 without a mark, as today's editors save it.
    const QString bare = TempFile(QStringLiteral("b8.csv"), "0;J\xC3\xB6rg;M\xC3\xBCller;K\xC3\xB6ln\r\n");
    // In the code page, with a byte that would start a UTF-8 sequence.
    const QString mixed = TempFile(QStringLiteral("mx.csv"), "0;\xC3lf;Dahl;Oslo\n");
    // UTF-16 with the low byte first: the mark FF FE, then for ë (U+00EB) the bytes EB 00. The
    // last line has no line end.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("0;Zoë;Hart;Bath"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QString wide = TempFile(QStringLiteral("u16.csv"), utf16);
    // Imported one after the other into one database, so the names below, ordered by Id, come in
    // the order of this list.
    for (const QString& file : {utf8, ansi, wide, bare, mixed})
        ASSERT_TRUE(ImportPlayers(Db(), file));
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(Name,',') FROM (SELECT Name FROM Players ORDER BY Id)")),
              QStringLiteral("Jürgen Berg,René Roux,Zoë Hart,Jörg Müller,Ãlf Dahl"));
}

TEST_F(ExchangeFilesTest, AFileThatIsNoPlayersFileOrAFailedWriteStoresNothing)
{
    // The line has no player type in front. That refuses the file as a whole, unlike a malformed
    // line in a players file, which is counted and skipped.
    const Result<TImportCounts> wrong = ImportPlayers(Db(), WriteLines({QStringLiteral("Anna;Smith;Kent;KEN")}));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), QStringLiteral("The file is not a legal Qov import file. Import aborted."));

    const QString good = WriteLines({QStringLiteral("0;Anna;Smith;Ashford"), QStringLiteral("0;Bob;Brown;Ashford")});
    {
        // Held to the end of the block, so the import cannot write. The team is stored along with
        // its players, so the counts below check that neither remains after the failure.
        const auto lock = HoldWriteLock();
        EXPECT_FALSE(ImportPlayers(Db(), good));
    }
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name='Ashford'")), 0);

    // For players an empty file is a success with nothing in it, whereas the pairs import reports
    // an empty file as an error.
    const Result<TImportCounts> empty = ImportPlayers(Db(), TempFile(QStringLiteral("e.csv"), QByteArray()));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value().Imported + empty.value().Failed, 0);
}

TEST_F(ExchangeFilesTest, PlayersAndPairsFilesLargerThanTheLimitAreRefusedUnread)
{
    const qint64 limit = MaxRegisterFileBytes;
    const int teams = Number(QStringLiteral("SELECT COUNT(*) FROM Teams"));
    // Two bytes over the limit even without the line put in front of it. That first line is a good
    // one, so an import that read the start of the file before measuring it would store Anna and
    // the counts below would show it.
    const QByteArray huge = QByteArray(limit, 'x') + "\r\n";
    const QString players = TempFile(QStringLiteral("big.csv"), "0;Anna;Smith;Kent\r\n" + huge);
    const Result<TImportCounts> counts = ImportPlayers(Db(), players);
    ASSERT_FALSE(counts);
    EXPECT_EQ(counts.error(),
              QStringLiteral("The file %1 is larger than %2 bytes and is not read.").arg(players).arg(limit));
    const QString pairs = TempFile(QStringLiteral("bigpairs.csv"), "0;0;Kent;Kent A;KEN;\r\n" + huge);
    const Result<TPairsImportCounts> pairCounts = ImportPairs(Db(), pairs);
    ASSERT_FALSE(pairCounts);
    EXPECT_TRUE(pairCounts.error().startsWith(QStringLiteral("The file %1 is larger than").arg(pairs)));
    // Compared with the count taken at the start, since a new database already has teams.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams")), teams);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 0);

    // A file of just the limit is read.
    const QByteArray line = "0;Anna;Smith;Kent\r\n";
    // The line takes 19 bytes and the rest is filled with line feeds, which makes exactly the
    // limit. The limit itself is thus still allowed, and the empty lines do no harm to the one
    // player.
    const QString full = TempFile(QStringLiteral("full.csv"), line + QByteArray(limit - line.size(), '\n'));
    const Result<TImportCounts> read = ImportPlayers(Db(), full);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().Imported, 1);
}

// The names cover the four signs "=", "+", "-" and "@" in first names, last names, suffix, league
// id, team, short name and display name, so each kind of text field is written at least once with
// a sign in front.
TEST_F(ExchangeFilesTest, NamesASpreadsheetWouldRunAsFormulasAreWrittenAsTextAndReadBackAsTheyWere)
{
    const int team = AddTeam(QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("@AB"));
    const QString names[][2] = {
        {QStringLiteral("=1+1"), QStringLiteral("Smith")},
        {QStringLiteral("+Ann"), QStringLiteral("-Lee")},
        {QStringLiteral("@Cy"), QStringLiteral("Cole")},
        {QStringLiteral("Di"), QStringLiteral("=cmd|\"/c calc\"!A0")},
    };
    std::vector<int> ids;
    for (const auto& [first, last] : names)
        ids.push_back(AddFullPlayer(first, last, 0, team, QStringLiteral("-"), QStringLiteral("+44"), QVariant()));
    // One statement adds both pairs. The display names begin with "-" and "@"; no pair has an
    // empty one, so both registers can be compared as they are.
    Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry)"
                          " VALUES (?,?,0,?,'=HYPERLINK(\"http://x\")','-A',1),(?,?,0,?,'','@B',2)"),
           {ids[0], ids[1], team, ids[2], ids[3], team});

    const QString players = TempPath(QStringLiteral("players.csv"));
    ASSERT_TRUE(ExportPlayers(Db(), players, -1));
    const QString pairs = TempPath(QStringLiteral("pairs.csv"));
    ASSERT_TRUE(ExportPairsToFile(Db(), pairs, PairItems(), 0));
    // No field of either file begins with a character that starts a formula.
    for (const QString& file : {players, pairs}) {
        const QStringList lines = QString::fromUtf8(qov::test::FileBytes(file))
                                      .remove(QChar(0xFEFF))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Without this an empty file would pass, as the loops below would have nothing to check.
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            for (const QString& field : line.split(u';'))
                EXPECT_FALSE(!field.isEmpty() && QStringLiteral("=+-@").contains(field.front())) << line.toStdString();
    }
    EXPECT_TRUE(QString::fromUtf8(qov::test::FileBytes(players)).contains(QStringLiteral(";'=1+1;Smith;'=HYPERLINK")));

    const Result<TImportCounts> imported = ImportPlayers(*FOther, players);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Imported, 4);
    ASSERT_TRUE(ImportPairs(*FOther, pairs));
    // The apostrophes put in front for the file are gone again, so no replacement is needed in the
    // expected rows.
    EXPECT_EQ(PlayerRegister(*FOther), PlayerRegister(Db()));
    EXPECT_EQ(PairRegister(*FOther), PairRegister(Db()));
}

// The files have no quotes: a ";" in a name would split its field and move
// every field after it. It is written as ",", which a line of ";" keeps.
TEST_F(ExchangeFilesTest, ASemicolonInANameStaysInItsFieldAsAComma)
{
    // There is a semicolon in each text field a players line has, and in the display name of the
    // pair.
    const int team = AddTeam(QStringLiteral("Bar; Grill"), QStringLiteral("B;G"));
    const int jo = AddFullPlayer(QStringLiteral("Jo;Jo"), QStringLiteral("Lee"), 1, team, QStringLiteral("J;r"),
                                 QStringLiteral("7;7"), QVariant());
    const int cy =
        AddFullPlayer(QStringLiteral("Cy"), QStringLiteral("Semi;Colon"), 0, team, QString(), QString(), QVariant());
    Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry)"
                          " VALUES (?,?,0,?,'Bar; Grill','A;B',1)"),
           {jo, cy, team});

    const QString players = TempPath(QStringLiteral("players.csv"));
    ASSERT_TRUE(ExportPlayers(Db(), players, -1));
    const QString pairs = TempPath(QStringLiteral("pairs.csv"));
    ASSERT_TRUE(ExportPairsToFile(Db(), pairs, PairItems(), 0));
    // The line has semicolons between its fields, so the commas now inside them do not split it.
    // With a field too many it would fail or shift, which the Failed count and the registers would
    // show.
    const Result<TImportCounts> imported = ImportPlayers(*FOther, players);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Failed, 0);
    const Result<TPairsImportCounts> pairCounts = ImportPairs(*FOther, pairs);
    ASSERT_TRUE(pairCounts) << pairCounts.error().toStdString();
    EXPECT_EQ(pairCounts.value().Skipped, 0);

    QStringList expectedPlayers = PlayerRegister(Db());
    // The rows are joined with "|", so the replacement touches names alone: "Jo;Jo Lee" is
    // expected as "Jo,Jo Lee" and the team as "Bar, Grill". The change is not undone when the file
    // is read.
    expectedPlayers.replaceInStrings(QStringLiteral(";"), QStringLiteral(","));
    EXPECT_EQ(PlayerRegister(*FOther), expectedPlayers);
    QStringList expectedPairs = PairRegister(Db());
    expectedPairs.replaceInStrings(QStringLiteral(";"), QStringLiteral(","));
    EXPECT_EQ(PairRegister(*FOther), expectedPairs);
}

// Writing and reading must be exact opposites. Text that already starts with an apostrophe before
// a sign gets a second one: "'=x" is written as "''=x" and read back as "'=x". If it were written
// unchanged, reading would take its own apostrophe away. An apostrophe alone, or one inside a word
// as in O'Neill, is left as it is.
TEST(ExchangeFieldsTest, AFormulaGetsOneApostropheMoreAndLosesItWhenRead)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("+44"), QStringLiteral("'+44")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("@A"), QStringLiteral("'@A")},
        {QStringLiteral("'=x"), QStringLiteral("''=x")},
        {QStringLiteral("O'Neill"), QStringLiteral("O'Neill")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QStringLiteral("'"), QStringLiteral("'")},
        {QString(), QString()},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(ExchangeFieldText(text), field);
        EXPECT_EQ(ExchangeFieldFromText(field), text);
    }
}

// Three lines make a pair: 0 with team, display name and short name, then 1 and 2 with the two
// players. The second field is the type. A bad line costs its own pair and leaves the next group
// whole.
TEST_F(ExchangeFilesTest, MalformedPairLinesAreSkippedAndCountedAndTheRestImported)
{
    const QStringList lines{
        QStringLiteral("0;0;Kent;Kent A;KEN;"),
        QStringLiteral("1;0;Anna;Smith;Kent;KEN;"),
        QStringLiteral("2;0;Bob;Brown;Kent;KEN;"),
        QStringLiteral("0;0;Oslo;Oslo A;"),            // a team line without its short name
        QStringLiteral("1;0;Cy;Cole;Oslo;OSL;"),
        QStringLiteral("2;0;Di;Dunn;Oslo;OSL;"),
        QStringLiteral("0;1;Bath;Bath A;BAT;"),
        QStringLiteral("1;1;Ed;Eve;Bath;"),            // five fields
        QStringLiteral("2;1;Flo;Fay;Bath;BAT;"),
        QStringLiteral("0;1;York;York A;YOR;"),
        QStringLiteral("1;1;Bob;Brown;Kent;KEN;"),     // the first pair again, the other way round
        QStringLiteral("2;1;Anna;Smith;Kent;KEN;"),
        QStringLiteral("0;2;Hull;Hull A;HUL;"),
        QStringLiteral("1;2;Gus;Gray;Hull;HUL;"),
        QStringLiteral("2;2;Hal;Hunt;Hull;HUL;"),
    };
    const Result<TPairsImportCounts> counts = ImportPairs(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    // Of five groups, Kent and Hull are added. Oslo lacks a field in its team line and Bath in its
    // first player, which makes 2 skipped lines. York is well formed but names Anna and Bob again,
    // who are a pair already, although with type 0 instead of 1, so it is neither added nor
    // skipped.
    EXPECT_EQ(counts.value().Lines, 15);
    EXPECT_EQ(counts.value().Skipped, 2);
    EXPECT_EQ(counts.value().Added, 2);
    EXPECT_EQ(PairRegister(Db()), (QStringList{
                                      QStringLiteral("Anna Smith|Bob Brown|0|Kent A|Kent|KEN"),
                                      QStringLiteral("Gus Gray|Hal Hunt|2|Hull A|Hull|HUL"),
                                  }));
    // The players of the skipped pairs are stored all the same.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 7);

    // A second import of the same file finds its pairs and adds none.
    const Result<TPairsImportCounts> again = ImportPairs(Db(), WriteLines(lines));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value().Added, 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs")), 2);
}

// The line of the second player is the one that counts as malformed. Ivy is stored from the first
// line, so Ivy, Jo and Kit make 3 players but one pair.
TEST_F(ExchangeFilesTest, APairOfOnePlayerWithHimselfIsAMalformedLine)
{
    const QStringList lines{
        QStringLiteral("0;3;Rye;Rye A;RYE;"),
        QStringLiteral("1;3;Ivy;Ince;Rye;RYE;"),
        // The same player again, with a blank that shows nothing.
        QStringLiteral("2;3;Ivy ;Ince;Rye;RYE;"),
        QStringLiteral("0;3;Ely;Ely A;ELY;"),
        QStringLiteral("1;3;Jo;Judd;Ely;ELY;"),
        QStringLiteral("2;3;Kit;Kay;Ely;ELY;"),
    };
    const Result<TPairsImportCounts> counts = ImportPairs(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(counts.value().Skipped, 1);
    EXPECT_EQ(counts.value().Added, 1);
    EXPECT_EQ(PairRegister(Db()), QStringList{QStringLiteral("Jo Judd|Kit Kay|3|Ely A|Ely|ELY")});
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 3);
}

// Entry numbers go on from the highest of the pair's type. Type 0 has 7 stored, so New A gets 8
// and New D 9. Type 1 has 3 and 2, so New B gets 4 and New F 5. Type 2 has none, so New E gets 1.
// New C repeats the pair of New A and uses up no number.
TEST_F(ExchangeFilesTest, PairsAddedByAFileTakeTheNextEntryNumbersOfTheirType)
{
    const int kent = AddTeam(u"Kent Pairs"_s, u"KP"_s);
    // Adds two players named Stored and their pair with a given entry number.
    const auto storedPair = [&](const QString& AFirst, const QString& ASecond, int AType, int AEntry) {
        const int one = AddPlayer(AFirst, u"Stored"_s, AType, kent);
        const int two = AddPlayer(ASecond, u"Stored"_s, AType, kent);
        Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,TeamName,DisplayName,Entry) "
               "VALUES (?,?,?,?,'Kent Pairs','Stored',?)"_s,
               {one, two, AType, kent, AEntry});
    };
    storedPair(u"Al"_s, u"Bo"_s, 0, 7);
    // The higher number of type 1 is stored first, so taking the number of the last row plus 1
    // would give 3 and not 4.
    storedPair(u"Cy"_s, u"Di"_s, 1, 3);
    storedPair(u"Ed"_s, u"Fi"_s, 1, 2);
    const QStringList lines{
        u"0;0;Kent Pairs;New A;KP;"_s,
        u"1;0;Gus;New;Kent Pairs;KP;"_s,
        u"2;0;Hal;New;Kent Pairs;KP;"_s,
        // A stored pair, its players the other way round, adds nothing.
        u"0;0;Kent Pairs;Stored;KP;"_s,
        u"1;0;Bo;Stored;Kent Pairs;KP;"_s,
        u"2;0;Al;Stored;Kent Pairs;KP;"_s,
        u"0;1;Kent Pairs;New B;KP;"_s,
        u"1;1;Ivy;New;Kent Pairs;KP;"_s,
        u"2;1;Jo;New;Kent Pairs;KP;"_s,
        // So does a pair the file added, the other way round.
        u"0;0;Kent Pairs;New C;KP;"_s,
        u"1;0;Hal;New;Kent Pairs;KP;"_s,
        u"2;0;Gus;New;Kent Pairs;KP;"_s,
        u"0;0;Kent Pairs;New D;KP;"_s,
        u"1;0;Kit;New;Kent Pairs;KP;"_s,
        u"2;0;Gus;New;Kent Pairs;KP;"_s,
        u"0;2;Kent Pairs;New E;KP;"_s,
        u"1;2;Lou;New;Kent Pairs;KP;"_s,
        u"2;2;Max;New;Kent Pairs;KP;"_s,
        u"0;1;Kent Pairs;New F;KP;"_s,
        u"1;1;Ivy;New;Kent Pairs;KP;"_s,
        u"2;1;Cy;Stored;Kent Pairs;KP;"_s,
    };
    const Result<TPairsImportCounts> counts = ImportPairs(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(counts.value().Added, 5);
    // Ordered by Id, which is the order of the file. The three stored pairs are left out by their
    // display name.
    EXPECT_EQ(QueryRows(Db(), u"SELECT DisplayName,Playertype,Entry FROM Pairs WHERE DisplayName<>'Stored' "
                              "ORDER BY Id"_s),
              (QStringList{u"New A|0|8"_s, u"New B|1|4"_s, u"New D|0|9"_s, u"New E|2|1"_s, u"New F|1|5"_s}));

    const Result<TPairsImportCounts> again = ImportPairs(Db(), WriteLines(lines));
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again.value().Added, 0);
    // The 3 stored pairs and the 5 added by the first import.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 8);
}

TEST_F(ExchangeFilesTest, PairsFilesThatAreNoneAreRefused)
{
    // A file that does not exist is a success with no lines, while one that exists and is empty is
    // an error.
    EXPECT_EQ(ImportPairs(Db(), TempPath(QStringLiteral("missing.csv"))).value().Lines, 0);
    const Result<TPairsImportCounts> empty = ImportPairs(Db(), TempFile(QStringLiteral("e.csv"), QByteArray()));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), QStringLiteral("File is empty !"));
    // The line has the six fields of a team line, but 7 in the place of the type; with that as its
    // first line the whole file is refused.
    const Result<TPairsImportCounts> wrong = ImportPairs(Db(), WriteLines({QStringLiteral("0;7;Kent;Kent;KEN;")}));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), QStringLiteral("The file is not a legal Qov pairs import file. Import aborted."));
}

TEST_F(ExchangeFilesTest, ExportingPairsReportsWhatItCannotWriteWithoutAMessageBox)
{
    const QString file = TempPath(QStringLiteral("p.csv"));
    const Result<TPairsExport> empty = ExportPairsToFile(Db(), file, {}, 0);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), QStringLiteral("List empty, nothing to export !"));

    // No pair has the Id 99. The export still succeeds and counts the item, so Items is the number
    // asked for and Errors has to be read as well. The two blanks in the message come from the
    // empty text of the item, and its number counts from 1.
    const Result<TPairsExport> unread = ExportPairsToFile(Db(), file, {{QString(), 99}}, 0);
    ASSERT_TRUE(unread) << unread.error().toStdString();
    EXPECT_EQ(unread.value().Items, 1);
    EXPECT_EQ(unread.value().Errors, QStringList{QStringLiteral("Error exporting pair  (pair number 1)")});

    const QString folderless = TempPath(QStringLiteral("no/such/folder/p.csv"));
    // The same unreadable item, but here the file cannot be written, and that makes the whole call
    // fail.
    const Result<TPairsExport> unwritten = ExportPairsToFile(Db(), folderless, {{QString(), 99}}, 0);
    ASSERT_FALSE(unwritten);
    EXPECT_EQ(unwritten.error(), QStringLiteral("Cannot write %1 !").arg(folderless));
    // Errors come back as values: none of the three calls above put up a message.
    EXPECT_TRUE(Script().Shown().empty());
}

// A name, team name or line that holds a zero character, a control character
// or a non-character, or bytes that are not text in a file marked UTF-8 or
// UTF-16, is refused on every text path
// with the line it stands in, and nothing of it is written: no player, team
// or pair, not the cleaned name ("Bo\0x Two" would meet "Box Two") nor one
// with replacement characters (which another file's other bytes would meet).
TEST_F(ExchangeFilesTest, ANameThatIsNoTextIsRefusedOnEveryTextPathAndNothingIsWritten)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    // The player that "Bo\0x Two" would match if the zero were just dropped.
    AddFullPlayer(u"Box"_s, u"Two"_s, 0, kent, QString(), QString(), QVariant());
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    // The length is given because a QByteArray made from the literal alone would end at the zero
    // and hold just "Bo".
    const QByteArray zero("Bo\0x", 4);
    const struct {
        const char* Name;
        QByteArray Mark;
        QByteArray Bad;
        QString Fault;
    } faults[] = {
        {"a zero character", {}, zero, u"holds a zero character"_s},
        {"a zero character in a file marked UTF-8", utf8Mark, zero, u"holds a zero character"_s},
        {"bytes that are not UTF-8 in a file marked UTF-8", utf8Mark, "Bo\xFF\xFE", u"holds bytes that are not text"_s},
        {"a sequence cut short in a file marked UTF-8", utf8Mark, "Bo\xE2\x82", u"holds bytes that are not text"_s},
        {"a non-character", {}, "Bo\xEF\xBF\xBFx", u"holds the non-character U+FFFF"_s},
        {"a control character", utf8Mark, "Bo\xC2\x85x", u"holds the control character U+0085"_s},
        {"a byte the code page lacks", {}, "Bo\x81x \xE9", u"holds the control character U+0081"_s},
    };
    // Each source's lines, the bad text standing for "@" in a name or a team.
    const struct {
        const char* Name;
        QList<QByteArray> Lines;
        int Line;
    } sources[] = {
        {"players file, first name", {"0;Ann;Lee;Kent;KEN", "0;@;Two;Kent;KEN"}, 2},
        {"players file, team", {"0;Ann;Lee;Kent;KEN", "0;Cy;Fox;@ Town;"}, 2},
        {"pairs file, player", {"0;0;Kent;Kent Pair;KEN;", "1;0;Ann;Lee;Kent;KEN;", "2;0;@;Two;Kent;KEN;"}, 3},
        {"pairs file, team line", {"0;0;@ Town;Town Pair;TOW;", "1;0;Ann;Lee;Kent;KEN;", "2;0;Cy;Fox;Kent;KEN;"}, 1},
        {"speed file, name", {"", "@ Two;Kent"}, 2},
        {"speed file, team", {"", "Cy Fox;@ Town"}, 2},
        {"typed speed line", {"@ Two"}, 1},
        {"text draw", {"Ann Lee v Cy Fox", "Di Orr v Ed Poe", "@ Two v Fay Gil", "Hal Ivy v Jo Kay"}, 3},
        {"results text", {"Ann Lee 3 v 1 Cy Fox", "@ Two 3 v 0 Fay Gil"}, 2},
    };
    // The teams are listed by themselves because a team without players or pairs appears in
    // neither of the other registers.
    const auto registers = [this] {
        return PlayerRegister(Db()) + PairRegister(Db())
               + QStringList{Text(u"SELECT group_concat(Name,'|') FROM (SELECT Name FROM Teams ORDER BY Id)"_s)};
    };
    const QStringList before = registers();
    for (const auto& fault : faults) {
        for (const auto& source : sources) {
            SCOPED_TRACE(std::string(fault.Name) + ", " + source.Name);
            QByteArray bytes;
            // The line is copied because replace changes the array it is called on. Each line gets
            // an end, the last one too.
            for (const QByteArray& line : source.Lines)
                bytes += QByteArray(line).replace("@", fault.Bad) + "\r\n";
            const QByteArray file = fault.Mark + bytes;
            const QString path = TempFile(u"bad.txt"_s, file);
            const QString kind = QString::fromLatin1(source.Name);
            QString error;
            if (kind.startsWith(u"players"_s)) {
                error = ImportPlayers(Db(), path).error();
            } else if (kind.startsWith(u"pairs"_s)) {
                error = ImportPairs(Db(), path).error();
            } else if (kind.startsWith(u"speed"_s)) {
                // The speed import takes lines already decoded, so the fault has to be recognised
                // in the decoded text. Splitting leaves an empty last line, which must not be
                // reported, as one skipped entry is expected.
                const QStringList lines = DecodeText(file, AnsiEncoding).split(u"\r\n"_s);
                const Result<TSpeedImport> imported =
                    ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifTeamNames, 0, 0);
                ASSERT_TRUE(imported);
                EXPECT_TRUE(imported.value().Saved.empty());
                // Fatal, since the next checks read the first skipped entry.
                ASSERT_EQ(imported.value().Skipped.size(), 1u);
                EXPECT_EQ(imported.value().Skipped.front().Line, source.Line);
                error = u"line %1 %2"_s.arg(source.Line).arg(imported.value().Skipped.front().Reason);
            } else if (kind.startsWith(u"typed"_s)) {
                const QString typed = DecodeText(file, AnsiEncoding).trimmed();
                error = u"line 1 "_s + SaveSpeedEntry(Db(), TSpeedKind::skPlayers, typed, 0, kent).error();
            } else {
                const TTextImportKind lines =
                    kind.startsWith(u"text"_s) ? TTextImportKind::Draw : TTextImportKind::Results;
                error = ParseDrawText(DecodeText(file, AnsiEncoding), lines).error();
            }
            EXPECT_TRUE(error.contains(u"ine %1 "_s.arg(source.Line), Qt::CaseInsensitive)) << error.toStdString();
            EXPECT_TRUE(error.contains(fault.Fault)) << error.toStdString();
            // Checked after each call, so the following one starts from the same register.
            EXPECT_EQ(registers(), before);
        }
    }
}

TEST_F(ExchangeFilesTest, SpeedRegistrationLinesFindOrAddTheirTeam)
{
    const int ashford = AddTeam(QStringLiteral("Ashford"), QStringLiteral("ASH"));
    TQovImportplayer line(Db());

    // With 1 as the second argument the field after the name is the team's name, and what follows
    // it is ignored. The team is not stored yet, so it is added, with a short name made from its
    // letters.
    ASSERT_TRUE(line.SplitString(QStringLiteral("Ann Lee;West & East;ignored"), 1, 2));
    EXPECT_EQ(line.Name(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(line.Playertype(), 2);
    EXPECT_EQ(line.Team().TeamName(), QStringLiteral("West & East"));
    EXPECT_EQ(line.Team().TeamShort(), QStringLiteral("WES"));
    EXPECT_GT(line.Team().Id(), ashford);

    line.Clear();
    // With 3 the second field is a short name, matched regardless of case: "ash" finds Ashford and
    // adds nothing. Clear comes before each reuse of the object so that no team of the line before
    // stays in it.
    ASSERT_TRUE(line.SplitString(QStringLiteral("Bo Ray;ash"), 3, 0));
    EXPECT_EQ(line.Team().Id(), ashford);

    // A short name that is not stored: the team NO TEAM, which a new file has.
    line.Clear();
    ASSERT_TRUE(line.SplitString(QStringLiteral("Cy Ames;ZZZ"), 3, 0));
    EXPECT_EQ(line.Team().Id(), Number(QStringLiteral("SELECT MIN(Id) FROM Teams WHERE Name='No Team'")));

    // Without it, a team of the field's name.
    Exec(QStringLiteral("DELETE FROM Teams WHERE Name='No Team'"));
    line.Clear();
    ASSERT_TRUE(line.SplitString(QStringLiteral("Di Ames;QQ"), 3, 0));
    EXPECT_EQ(line.Team().TeamName(), QStringLiteral("QQ"));
    EXPECT_GT(line.Team().Id(), 0);

    // The dot, the blanks and the word "vs" are left out before the text is cut to three letters;
    // with "vs" kept, the result would be ABV.
    EXPECT_EQ(SpeedRegShortName(QStringLiteral("a.b vs c,d")), QStringLiteral("ABC"));
    // Cleaned before it is cut, and cut between two characters.
    EXPECT_EQ(SpeedRegShortName(u"\u200Ba\u200Bbc"_s), u"ABC"_s);
    // The emoji takes two UTF-16 units, so a cut after three units would leave half of it. It is
    // dropped as a whole.
    EXPECT_EQ(SpeedRegShortName(u"ab"_s + QString::fromUcs4(U"\U0001F600")), u"AB"_s);
}

}  // namespace

// A team of a file spelt as none of two stored teams alike ("HARBOUR DC"
// with "Harbour Dc" and "harbour dc") refuses its line, which the message
// names with both teams, and the other lines go on; a team keeps a short
// name another team holds for none (a stored team keeps its own, a new one
// gets one made free); a stored team renamed to the file's spelling is
// counted. The same in either order of the lines.
TEST_F(ExchangeFilesTest, ATeamOfTheFileThatCouldBeEitherOfTwoStoredTeamsRefusesItsLine)
{
    // The part after the line number, shared by the players file and the pairs file.
    const QString refusal =
        u"was not imported: The team name \"HARBOUR DC\" is like the stored teams \"Harbour Dc\" and \"harbour dc\" but "
        "spelt as none of them, so it is not known which of them it names."_s;
    const QStringList players{u"0;Al;One;HARBOUR DC;HDC"_s, u"0;Bo;Two;Harbour Dc;HDC"_s, u"0;Cy;Three;Cornish;COR"_s,
                              u"0;Di;Four;DELTA;DEL"_s};
    // In both orders the same three players and the same short names must come out; just the
    // number of the refused line moves from 1 to 4.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "lines reversed" : "lines in order");
        Exec(u"DELETE FROM Players"_s);
        // Name has to compare without regard to case here. The first round leaves the team spelt
        // DELTA and a "harbour dc" beside "Harbour Dc", and a leftover of them would change the
        // counts of the second.
        Exec(u"DELETE FROM Teams WHERE Name IN ('Harbour Dc','Cornish','Delta')"_s);
        AddTeam(u"Harbour Dc"_s, u"HD"_s);
        AddTeam(u"harbour dc"_s, u"HDC"_s);
        AddTeam(u"Delta"_s, u"DEL"_s);
        QStringList lines = players;
        if (reversed)
            std::reverse(lines.begin(), lines.end());
        const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
        ASSERT_TRUE(counts) << counts.error().toStdString();
        EXPECT_EQ(counts.value().Imported, 3);
        EXPECT_EQ(counts.value().Failed, 1);
        EXPECT_EQ(counts.value().Refused, QStringList{u"Line %1 "_s.arg(reversed ? 4 : 1) + refusal});
        EXPECT_EQ(counts.value().RenamedTeams, 1);
        // Harbour Dc asks for HDC, which "harbour dc" holds, and keeps its HD. Cornish is new and
        // finds COR taken, so it gets two letters and a number, CO2. Delta takes the file's
        // spelling, which is the one renamed team.
        EXPECT_EQ(PlayerRegister(Db()),
                  (QStringList{u"Bo Two|Bo|Two|0||||Harbour Dc|HD"_s, u"Cy Three|Cy|Three|0||||Cornish|CO2"_s,
                               u"Di Four|Di|Four|0||||DELTA|DEL"_s}));
        // COLLATE BINARY compares the exact spelling, so Harbour Dc cannot be counted in place of
        // the other team.
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='harbour dc' COLLATE BINARY AND ShortName='HDC'"_s),
                  1);
    }

    // The pairs file: a team line and a player line of that team are
    // refused, and the pair after them is added.
    Exec(u"DELETE FROM Teams WHERE Name='DELTA'"_s);
    AddTeam(u"Delta"_s, u"DEL"_s);
    const Result<TPairsImportCounts> pairs = ImportPairs(
        Db(), WriteLines({u"0;0;HARBOUR DC;Harbour A;HDC;"_s, u"1;0;Al;One;Kent;KEN;"_s, u"2;0;Bo;Two;Kent;KEN;"_s,
                          u"0;0;delta;Delta A;DEL;"_s, u"1;0;Ed;Five;HARBOUR DC;HDC;"_s, u"1;0;Ed;Five;Kent;KEN;"_s,
                          u"2;0;Fi;Six;Kent;KEN;"_s}));
    ASSERT_TRUE(pairs) << pairs.error().toStdString();
    EXPECT_EQ(pairs.value().Added, 1);
    EXPECT_EQ(pairs.value().Skipped, 2);
    EXPECT_EQ(pairs.value().Refused, (QStringList{u"Line 1 "_s + refusal, u"Line 5 "_s + refusal}));
    EXPECT_EQ(pairs.value().RenamedTeams, 1);
    EXPECT_EQ(PairRegister(Db()), QStringList{u"Ed Five|Fi Six|0|Delta A|delta|DEL"_s});
}

// A numbered short name is the lowest free one, also where a team of the
// file let one go after a number above it was taken.
// A file of a thousand lines or more writes its rows into the file's log of
// changed rows once, as it commits: another connection that looked names
// up before finds each imported or updated player after it, and a write
// after the import is logged by the file's triggers again.
TEST_F(ExchangeFilesTest, ALargeFileIsLoggedAtItsCommitForAnotherConnectionsLookups)
{
    const int team = AddTeam(u"Harbour"_s, u"HAR"_s);
    const int stored = AddFullPlayer(u"Ann"_s, u"Stored"_s, 1, team, QString(), QString(), QVariant());
    auto watcher = qov::NewConnection();
    watcher->SetConnectionString(u"Data Source="_s + FFile + u';');
    ASSERT_TRUE(watcher->Open());
    // These two lookups come before the import on purpose: they make the second connection read
    // the names once, including the answer 0 for a name not yet stored.
    ASSERT_EQ(qov::PlayerIdByName(*watcher, u"Ann Stored"_s).valueOr(-1), stored);
    ASSERT_EQ(qov::PlayerIdByName(*watcher, u"First7 Last7"_s).valueOr(-1), 0);
    // The end of the log before the import, or 0 while it is empty; the rows above it are the
    // import's.
    const qint64 logged = Db().ScalarValue(u"SELECT IFNULL(MAX(Seq),0) FROM PlayerNameKeysLog"_s).toLongLong();
    // The stored player changes his type.
    QStringList lines{u"2;Ann;Stored;Harbour;HAR"_s};
    for (int line = 1; line < 1200; ++line)
        lines << u"1;First%1;Last%1;Club %2"_s.arg(line).arg(line % 40);
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    ASSERT_EQ(counts.value().Imported, 1200);
    // Asks for the updated player, an early one, the last one and one in the middle, two of them
    // in another case than stored. The expected Id is read straight from the table through the
    // same connection.
    for (const QString& asked : {u"Ann Stored"_s, u"First7 Last7"_s, u"first1199 last1199"_s, u"FIRST600 LAST600"_s})
        EXPECT_EQ(qov::PlayerIdByName(*watcher, asked).valueOr(-1),
                  watcher->ScalarValue(u"SELECT Id FROM Players WHERE Name=? COLLATE NOCASE"_s, {asked}).toInt())
            << asked.toStdString();
    // DISTINCT, so what counts is that each of the 1200 players is in the log, whether once or
    // more often.
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(DISTINCT Row) FROM PlayerNameKeysLog WHERE Seq>?"_s, {logged}).toInt(),
              1200);
    const qint64 imported = Db().ScalarValue(u"SELECT MAX(Seq) FROM PlayerNameKeysLog"_s).toLongLong();
    const int after = AddFullPlayer(u"Bo"_s, u"After"_s, 1, team, QString(), QString(), QVariant());
    // With one logged row the text is its Id. With two it would be a list such as "5,6", which
    // converts to 0, and with none it is NULL, also 0, so this checks for exactly one.
    EXPECT_EQ(Db().ScalarValue(u"SELECT group_concat(Row) FROM PlayerNameKeysLog WHERE Seq>?"_s, {imported}).toInt(),
              after);
    EXPECT_EQ(qov::PlayerIdByName(*watcher, u"Bo After"_s).valueOr(-1), after);
}

// Abbeyfield finds ABB and AB2 taken and gets AB3. Abbot Road then changes to ABR and lets AB2 go,
// so Abbotsford gets AB2 and Abbotsley, with 2 and 3 in use, AB4. Counting on from the last number
// given would have left AB2 unused.
TEST_F(ExchangeFilesTest, ANewTeamTakesTheLowestNumberedShortNameFreedByAnEarlierLine)
{
    // Removes the teams a new database has, so that their short names do not take part.
    Exec(u"DELETE FROM Teams"_s);
    AddTeam(u"Abbey"_s, u"ABB"_s);
    AddTeam(u"Abbot Road"_s, u"AB2"_s);
    QStringList lines;
    for (const QString& team : {u"Abbeyfield"_s, u"Abbot Road;ABR"_s, u"Abbotsford"_s, u"Abbotsley"_s})
        lines << u"0;Player;Of %1;%2"_s.arg(lines.size()).arg(team);
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(QueryRows(Db(), u"SELECT Name,ShortName FROM Teams ORDER BY Id"_s),
              (QStringList{u"Abbey|ABB"_s, u"Abbot Road|ABR"_s, u"Abbeyfield|AB3"_s, u"Abbotsford|AB2"_s,
                           u"Abbotsley|AB4"_s}));
}

TEST_F(ExchangeFilesTest, NewTeamsOfAFileTakeFreeShortNamesAlsoPastTheFirstFewRead)
{
    // The import reads the first short names it asks one at a time and then
    // every team's at once: the short names are the same on both sides.
    Exec(u"DELETE FROM Teams"_s);
    AddTeam(u"Abbey"_s, u"ABB"_s);
    AddTeam(u"Abbot Road"_s, u"AB2"_s);
    AddTeam(u"Kent"_s, u"KEN"_s);
    AddTeam(u"Luton"_s, u"LUT"_s);
    // Stored in small letters to show that short names are compared regardless of case: Ash cannot
    // have ASH and gets AS2, and Jura gets JU2.
    AddTeam(u"Ashby"_s, u"ash"_s);
    AddTeam(u"Jurby"_s, u"jur"_s);
    QStringList lines;
    // A short name is let go near the start and again near the end of the file. Kent changes to
    // KNT and leaves KEN to Kenilworth; Luton changes to LTN and leaves LUT to Lutterworth. Both
    // must work however the short names in use were read.
    for (const QString& team :
         {u"Ash"_s, u"Kent;KNT"_s, u"Kenilworth"_s, u"Abbeyfield"_s, u"Bath"_s, u"Cork"_s, u"Deal"_s, u"Eton"_s,
          u"Fife"_s, u"Gala"_s, u"Hove"_s, u"Jura"_s, u"Abbotsford"_s, u"Luton;LTN"_s, u"Lutterworth"_s, u"Ashford"_s})
        lines << u"0;Player;Of %1;%2"_s.arg(lines.size()).arg(team);
    const Result<TImportCounts> counts = ImportPlayers(Db(), WriteLines(lines));
    ASSERT_TRUE(counts) << counts.error().toStdString();
    EXPECT_EQ(counts.value().Imported, 16);
    // By Id, the six stored teams come first and then the 14 new ones in the order of the file;
    // Kent and Luton keep their rows.
    EXPECT_EQ(QueryRows(Db(), u"SELECT Name,ShortName FROM Teams ORDER BY Id"_s),
              (QStringList{u"Abbey|ABB"_s,      u"Abbot Road|AB2"_s, u"Kent|KNT"_s,        u"Luton|LTN"_s,
                           u"Ashby|ash"_s,      u"Jurby|jur"_s,      u"Ash|AS2"_s,         u"Kenilworth|KEN"_s,
                           u"Abbeyfield|AB3"_s, u"Bath|BAT"_s,       u"Cork|COR"_s,        u"Deal|DEA"_s,
                           u"Eton|ETO"_s,       u"Fife|FIF"_s,       u"Gala|GAL"_s,        u"Hove|HOV"_s,
                           u"Jura|JU2"_s,       u"Abbotsford|AB4"_s, u"Lutterworth|LUT"_s, u"Ashford|AS3"_s}));
}
