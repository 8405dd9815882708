/*
 * Checks how players and teams reach the register from another database file, from a BDO player
 * file and from a Super League score file, and how exchange dates and team short names are formed.
 * The transfer tests run in two stages: a read function turns a file or its bytes into a list of
 * players or an error text, and an import function stores that list through the fixture's
 * connection. Plain SQL on the same connection then shows which rows exist. Tests that import more
 * than once build on the rows the earlier steps left, so the order of their steps matters. The
 * date tests change the default locale of the whole process and put the earlier one back at the
 * end.
 */
#include "engine/files/ExchangeFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "storage/db/QovDatabase.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

// Players of a second database file brought into the fixture's register.
class RegisterTransferTest : public RegisterTest {
protected:
    // The base set-up comes first because the rest builds on it. The handle on the source database
    // is a local variable, so no test inherits it: each test gets just the path in FSourceFile and
    // opens, copies or hashes the file itself.
    void SetUp() override
    {
        RegisterTest::SetUp();
        FSourceFile = TempPath(u"source.qov"_s);
        auto source = OpenNewDatabase(FSourceFile);
        ASSERT_TRUE(source);
        // ASSERT_TRUE returns from the function it stands in and so needs one that returns void,
        // which this lambda is. The streamed LastError names the SQL error in the test log.
        const auto add = [&](const QString& ASql, const DbParams& AParams) {
            ASSERT_TRUE(source->Execute(ASql, AParams)) << source->LastError().toStdString();
        };
        add(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RIV'),('Anchor','ANC')"_s, DbParams());
        // Names and teams are picked so that the sort orders disagree: by last name Zoe Adams
        // leads, by first name she comes last, and within Riverside she stands before Bo Cole by
        // last name but after him by first name. The last member is the player type, 1 for Zoe and
        // 0 for the others.
        const std::tuple<QString, QString, QString, int> players[] = {
            {u"Zoe"_s, u"Adams"_s, u"Riverside"_s, 1}, {u"Al"_s, u"Baker"_s, u"Anchor"_s, 0},
            {u"Bo"_s, u"Cole"_s, u"Riverside"_s, 0}};
        // The row is selected from Teams to turn a team name into its Id, so the teams have to be
        // inserted first: with no team of that name the SELECT yields nothing and the INSERT adds
        // no player without failing. The bound values follow the order of the question marks, the
        // team name last.
        for (const auto& [first, last, team, type] : players)
            add(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Playertype,Player) "
                "SELECT ?,?,?,Id,?,'X1' FROM Teams WHERE Name=?"_s,
                DbParams{QString(first + u' ' + last), first, last, type, team});
    }

    // Hashes the whole content, so a change of a single byte in the file shows, wherever it was
    // written. EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that
    // returns a value.
    static QByteArray Digest(const QString& AFile)
    {
        QFile file(AFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    // Gives each player as "First Last/Team" in the order of the list, so one comparison covers
    // the names, the team each player was joined to and the sorting.
    static QStringList Names(const std::vector<TRegisterPlayer>& APlayers)
    {
        QStringList names;
        for (const TRegisterPlayer& player : APlayers)
            names << player.FirstName + u' ' + player.LastName + u'/' + player.TeamName;
        return names;
    }

    QString FSourceFile;
};

TEST_F(RegisterTransferTest, TheSourcePlayersComeInEachOrderAndTheSourceFileStaysAsItWas)
{
    // Taken before the first read and compared after the last one, so a write made under any of
    // the four sort orders would show.
    const QByteArray before = Digest(FSourceFile);
    struct Case {
        TQovSortOrder order;
        QStringList names;
    };
    // The two team orders differ only inside Riverside: by first name Bo Cole precedes Zoe Adams,
    // by last name Adams precedes Cole. Anchor has one player, Al Baker, who leads both.
    const Case cases[] = {
        {TQovSortOrder::soLastnameFirstname, {u"Zoe Adams/Riverside"_s, u"Al Baker/Anchor"_s, u"Bo Cole/Riverside"_s}},
        {TQovSortOrder::soFirstnameLastname, {u"Al Baker/Anchor"_s, u"Bo Cole/Riverside"_s, u"Zoe Adams/Riverside"_s}},
        {TQovSortOrder::soTeamFirstLastname, {u"Al Baker/Anchor"_s, u"Bo Cole/Riverside"_s, u"Zoe Adams/Riverside"_s}},
        {TQovSortOrder::soTeamLastFirstname, {u"Al Baker/Anchor"_s, u"Zoe Adams/Riverside"_s, u"Bo Cole/Riverside"_s}},
    };
    for (const Case& c : cases) {
        const Result<TSourcePlayers> read = ReadSourcePlayers(FSourceFile, c.order);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(Names(read.value().Players), c.names) << int(c.order);
    }
    EXPECT_EQ(Digest(FSourceFile), before);
}

TEST_F(RegisterTransferTest, AClosedSourceIsReadThroughACopyAndStaysClosed)
{
    // The header is rewritten before the digest is taken, because this call itself may change the
    // file. From there on a difference can only come from ReadSourcePlayers, for instance from
    // leaving the source marked as open.
    TQovDatabase::WriteDbHeader(FSourceFile, false);
    const QByteArray closed = Digest(FSourceFile);
    const Result<TSourcePlayers> read = ReadSourcePlayers(FSourceFile, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().Players.size(), 3u);
    EXPECT_EQ(Digest(FSourceFile), closed);
}

TEST_F(RegisterTransferTest, OnlyQovFilesAreReadAndTheOpenDatabaseIsNoSource)
{
    // The copy has the same content as a readable source and differs in its extension alone. The
    // read is expected to succeed with an empty list, whereas the file of garbage below, which
    // does end in .qov, has to give an error.
    const QString renamed = TempPath(u"source.mdb"_s);
    ASSERT_TRUE(QFile::copy(FSourceFile, renamed));
    const Result<TSourcePlayers> other = ReadSourcePlayers(renamed, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other.value().Players.empty());

    const QString garbage = TempPath(u"garbage.qov"_s);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(ReadSourcePlayers(garbage, TQovSortOrder::soLastnameFirstname));

    EXPECT_TRUE(IsSameDatabaseFile(FFile, FFile));
    // The same file spelt with an extra "./" in its path must still be recognised, so comparing
    // the two path texts would not be enough.
    EXPECT_TRUE(IsSameDatabaseFile(TempPath(u"./"_s) + QFileInfo(FFile).fileName(), FFile));
    EXPECT_FALSE(IsSameDatabaseFile(FSourceFile, FFile));
}

TEST_F(RegisterTransferTest, ImportedPlayersLandInOneTransactionAndOnlyNewOnesAreCounted)
{
    // One of the three source players is stored beforehand together with his team. The import
    // therefore counts 2 new players, the table ends at 3 rows, and Anchor stays a single team
    // instead of being added again.
    AddPlayer(u"Al"_s, u"Baker"_s, 0, AddTeam(u"Anchor"_s, u"ANC"_s));
    const Result<TSourcePlayers> read = ReadSourcePlayers(FSourceFile, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read);
    const Result<TStoredPlayers> imported = ImportSourcePlayers(read.value().Players, *FConnection);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Count, 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 3);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Anchor'"_s), 1);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Name='Zoe Adams'"_s), 1);

    // A second import finds them all.
    EXPECT_EQ(ImportSourcePlayers(read.value().Players, *FConnection).value().Count, 0);

    // A player too long for the register stores none of the others.
    std::vector<TRegisterPlayer> players = read.value().Players;
    // The list is in last-name order, so the changed first entry is a new, storable player who
    // stands before the one that is refused. The count staying at 3 shows that he is taken back
    // when the later player fails, and not merely that the import stopped there.
    players[0].FirstName = u"Newcomer"_s;
    players[1].LastName = QString(300, u'x');
    EXPECT_FALSE(ImportSourcePlayers(players, *FConnection));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 3);
}

TEST_F(RegisterTransferTest, TheBdoPlayerFileNeedsItsRootAndLosesItsZeroBytes)
{
    QByteArray xml = R"(<?xml version="1.0"?>
<Players><Division name="1">
  <Team Teamname="Big - Rockets"><Player Firstname="Ann" Lastname="Lee" iSex="1" PlayerId="B7"/>
    <Player Firstname="Bob" Lastname="Hart" iSex="0" PlayerId="B8"/></Team>
  <Team Teamname="Big - Rockets"><Player Firstname="Cid" Lastname="Roe" iSex="0" PlayerId="B9"/></Team>
</Division></Players>)";
    // The leading zero byte is what makes the reader leave out the zero bytes of the file. The
    // second one lands inside the XML declaration, just before its closing "?>", where it would
    // otherwise break the markup. In a file that does not start with a zero byte, a zero inside a
    // tag is an error.
    xml.insert(0, '\0');
    xml.insert(20, '\0');
    const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read.value().Players.size(), 3u);
    EXPECT_EQ(read.value().SkippedCount, 0);
    // The file holds no short name, so it is derived from the team name: blanks and the hyphen are
    // dropped from "Big - Rockets" and the first three characters are put in upper case.
    EXPECT_EQ(read.value().Players[0].TeamShort, u"BIG"_s);
    // Bob Hart is already in the register. The BDO import counts updated players as well as new
    // ones, so it reports 3 where ImportSourcePlayers would report just the new ones, and the
    // table also ends at 3 rows. The two Team elements of one name give one row in Teams.
    AddPlayer(u"Bob"_s, u"Hart"_s);
    EXPECT_EQ(ImportBdoXmlPlayers(read.value().Players, *FConnection).value().Count, 3);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 3);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Big - Rockets'"_s), 1);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Name='Ann Lee'"_s), 1);
    EXPECT_EQ(FConnection->ScalarValue(u"SELECT Player FROM Players WHERE Name='Cid Roe'"_s).toString(), u"B9"_s);

    // A root in lower case, text that is no XML and empty input all give the bare message. Other
    // refusals append a line with the reason, so the whole text is compared here and not just its
    // start.
    for (const QByteArray& refused : {QByteArray("<players><Team/></players>"), QByteArray("no xml at all"),
                                      QByteArray()})
        EXPECT_EQ(ReadBdoXmlPlayers(refused).error(), QString::fromUtf16(NotBdoXmlText)) << refused.constData();
}

TEST_F(RegisterTransferTest, ASuperLeagueFileStopsAtEachRegisteredNameUntilItIsAnswered)
{
    AddPlayer(u"Ann"_s, u"Lee"_s);
    AddPlayer(u"Bob"_s, u"Hart"_s);
    TScoreXmlBody body;
    body.Format.PlayerLeft = u"Kent A"_s;
    body.Format.PlayerRight = u"Harbour"_s;
    body.Format.GameType = u"SUPER LEAGUE"_s;
    body.Format.BoSets = 2;
    // The first leg spells Ann Lee in lower case and the second has her on the other side. She has
    // to match the stored row and also herself, while Cy Fox is the one name the register does not
    // hold.
    for (const auto& [left, right] : {std::pair{u"ann lee"_s, u"Cy Fox"_s}, std::pair{u"Bob Hart"_s, u"Ann Lee"_s}}) {
        TScoreXmlLeg leg;
        leg.Left.Player = left;
        leg.Right.Player = right;
        body.Legs.push_back(leg);
    }
    const qint64 players = Number(u"SELECT COUNT(*) FROM Players"_s);
    struct Case {
        TSameNameAnswers answers;
        QString taken;
    };
    // Answers are used up in the order in which registered names turn up. With none the import
    // stops at "ann lee", reported as the file spells it; with one answer it gets past her and
    // stops at "Bob Hart". A stop is a successful result with TakenName set and nothing saved, so
    // the caller can ask and call again with a longer list.
    const Case stops[] = {{{}, u"ann lee"_s}, {{TSameName::Overwrite}, u"Bob Hart"_s}};
    for (const Case& c : stops) {
        const Result<TScoreXmlTeamsImport> stopped = ImportScoreXmlTeams(body, c.answers, *FConnection);
        ASSERT_TRUE(stopped) << stopped.error().toStdString();
        EXPECT_EQ(stopped.value().TakenName, c.taken);
        EXPECT_EQ(stopped.value().Saved, 0);
    }
    // An empty optional in place of an answer is expected to end the import with an empty error
    // text, which differs from a stop that reports a name. The counts that follow show that
    // neither the stops nor this call stored a player or a team, although the first name had been
    // answered with Overwrite.
    EXPECT_EQ(ImportScoreXmlTeams(body, {TSameName::Overwrite, std::nullopt}, *FConnection).error(), QString());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), players);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name IN ('Kent A','Harbour')"_s), 0);

    // Ann Lee on both sides is one player, asked about once.
    const Result<TScoreXmlTeamsImport> done =
        ImportScoreXmlTeams(body, {TSameName::Overwrite, TSameName::Overwrite}, *FConnection);
    ASSERT_TRUE(done) << done.error().toStdString();
    // Saved counts the entries of the two sides, not players. The table grows by one row, Cy Fox,
    // as Ann Lee and Bob Hart keep the rows they had.
    EXPECT_EQ(done.value().Saved, 2);
    EXPECT_TRUE(done.value().TakenName.isEmpty());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), players + 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE DisplayName='Harbour' AND Player2="
                     "(SELECT Id FROM Players WHERE Name='Ann Lee')"_s),
              1);

    // The game type has to match as a whole: one that merely begins with "SUPER LEAGUE" saves no
    // entry and still gives a result.
    body.Format.GameType = u"SUPER LEAGUE PAIRS"_s;
    EXPECT_EQ(ImportScoreXmlTeams(body, {}, *FConnection).value().Saved, 0);
}

// Each side's Super League entry gets as many places as the file has games,
// filled by its players in the order they first throw; places left over stay
// empty, also all of them for a side whose legs name nobody.
TEST_F(RegisterTransferTest, ASuperLeagueEntryHasAPlaceForEachGameOfTheFile)
{
    // The expected texts read "team type, number of places: names", with "-" for an empty place.
    // In the second case Gil Day throws two of the three games but takes one place, so Hal Orr
    // moves up to the second and the third stays empty. A name of blanks counts as no name.
    const struct {
        const char* Name;
        QStringList Left;
        QStringList Right;
        QString LeftPlaces;
        QString RightPlaces;
    } cases[] = {
        {"full sides",
         {u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Fox"_s},
         {u"Di Moe"_s, u"Ed Roe"_s, u"Flo Ash"_s},
         u"5 3: Ann Lee, Bob Hart, Cy Fox"_s,
         u"5 3: Di Moe, Ed Roe, Flo Ash"_s},
        {"a side with empty places",
         {u"Gil Day"_s, u"Gil Day"_s, u"Hal Orr"_s},
         {u"Ida Lin"_s, u"Jo Kay"_s, u"Kit Ng"_s},
         u"5 3: Gil Day, Hal Orr, -"_s,
         u"5 3: Ida Lin, Jo Kay, Kit Ng"_s},
        {"a side without names",
         {u""_s, u" "_s, u""_s},
         {u"Lu Poe"_s, u"Mo Rix"_s, u"Ned Sim"_s},
         u"5 3: -, -, -"_s,
         u"5 3: Lu Poe, Mo Rix, Ned Sim"_s},
    };
    int match = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one register, so the number keeps their teams apart: "Kent 1", "Kent 2"
        // and so on. The player names also differ between the cases, because the import gets no
        // answers and would stop at a name it finds registered.
        ++match;
        TScoreXmlBody body;
        body.Format.PlayerLeft = u"Kent %1"_s.arg(match);
        body.Format.PlayerRight = u"Harbour %1"_s.arg(match);
        body.Format.GameType = u"SUPER LEAGUE"_s;
        body.Format.BoSets = 3;
        for (qsizetype leg = 0; leg < c.Left.size(); ++leg) {
            TScoreXmlLeg played;
            played.Num = int(leg) + 1;
            played.Left.Player = c.Left[leg];
            played.Right.Player = c.Right[leg];
            body.Legs.push_back(played);
        }
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, *FConnection);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(imported.value().Saved, 2);
        // The entry's team type and number of places, then its places.
        const auto places = [this](const QString& ATeam) -> QString {
            QStringList names;
            // The number of places is read from the entry itself and decides how many columns are
            // looked at, so an entry made with too few or too many places shows up in the text.
            const int count = int(Number(u"SELECT Players FROM CountyTeam WHERE DisplayName=?"_s, {ATeam}));
            // The place number becomes part of the column name, Player1 to Player3 here, and a
            // column name cannot be bound as a parameter. IFNULL turns a place that leads to no
            // player into "-".
            for (int place = 1; place <= count; ++place)
                names << Text(u"SELECT IFNULL((SELECT Name FROM Players WHERE Id=C.Player%1),'-') FROM CountyTeam AS C "
                              "WHERE C.DisplayName=?"_s.arg(place),
                              {ATeam});
            return Text(u"SELECT Teamtype FROM CountyTeam WHERE DisplayName=?"_s, {ATeam}) + u' '
                   + QString::number(count) + u": "_s + names.join(u", "_s);
        };
        EXPECT_EQ(places(body.Format.PlayerLeft), c.LeftPlaces);
        EXPECT_EQ(places(body.Format.PlayerRight), c.RightPlaces);
    }
}

TEST_F(RegisterTransferTest, BdoPlayersWithoutANameOrOfAnUnknownTypeAreLeftOutAndListed)
{
    const QByteArray xml = R"(<Players><Division>
  <Team Teamname="Rockets">
    <Player Firstname="Ann" Lastname="Lee" iSex="1" PlayerId="B7"/>
    <Player><Firstname>Bob</Firstname><Lastname>Hart</Lastname><iSex>0</iSex></Player>
    <Player Firstname="Cid" Lastname="Roe" iSex="-5"/>
    <Player Firstname="Dee" Lastname="Fox" iSex="man"/>
    <Player Firstname="Eve" Lastname="Ash"/>
    <Player Firstname=" " Lastname="" iSex="0"/>
    <Player Firstname="Gus" Lastname="Day" iSex=" 3 "/>
  </Team></Division></Players>)";
    const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml);
    ASSERT_TRUE(read) << read.error().toStdString();
    // Two of the seven are left. Bob's data stands in child elements, but names are taken from
    // attributes, so he counts as nameless. Gus passes because the blanks around his type " 3 "
    // are trimmed.
    EXPECT_EQ(Names(read.value().Players), (QStringList{u"Ann Lee/Rockets"_s, u"Gus Day/Rockets"_s}));
    EXPECT_EQ(read.value().Players[1].Playertype, 3);
    // The number in a reason is the position among all Player elements of the team, skipped ones
    // included, hence 2 and 6. The name is judged before the type: player 2 has no iSex attribute
    // either, yet gets a single reason, and that one is about the name.
    const QStringList skipped{
        u"Player 2 of team \"Rockets\" has no name."_s,
        u"Cid Roe of team \"Rockets\" has the unknown player type \"-5\"."_s,
        u"Dee Fox of team \"Rockets\" has the unknown player type \"man\"."_s,
        u"Eve Ash of team \"Rockets\" has the unknown player type \"\"."_s,
        u"Player 6 of team \"Rockets\" has no name."_s,
    };
    EXPECT_EQ(read.value().Skipped, skipped);
    EXPECT_EQ(read.value().SkippedCount, 5);

    const Result<TStoredPlayers> imported = ImportBdoXmlPlayers(read.value().Players, *FConnection);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Playertype NOT IN (0,1,2,3) OR TRIM(Name)=''"_s), 0);
    EXPECT_EQ(BdoXmlImportReport(imported.value(), read.value()),
              u"XML import done !\r\nPlayers imported/updated: 2\r\nPlayers left out: 5\r\n"_s
                  + skipped.join(u"\r\n"_s));

    // Past the first reasons only the count grows.
    QByteArray many = "<Players><D><Team Teamname=\"T\">";
    // With five more nameless players than the list may hold, SkippedCount goes on to the full
    // number while Skipped stays at the limit. The report then ends with the last listed reason
    // and "...". The literal 20 expected there is the value of MaxListedBdoSkips and has to change
    // along with it.
    for (int i = 0; i < MaxListedBdoSkips + 5; ++i)
        many += "<Player/>";
    many += "</Team></D></Players>";
    const Result<TBdoXmlPlayers> nameless = ReadBdoXmlPlayers(many);
    ASSERT_TRUE(nameless);
    EXPECT_EQ(nameless.value().SkippedCount, MaxListedBdoSkips + 5);
    EXPECT_EQ(nameless.value().Skipped.size(), MaxListedBdoSkips);
    EXPECT_TRUE(BdoXmlImportReport({}, nameless.value()).endsWith(u"Player 20 of team \"T\" has no name.\r\n..."_s));
}

// In a file of 8-bit units a zero byte is a zero character, which the
// cleaning would drop so that "Bo\0x Two" met "Box Two": a player whose name
// or team name holds one, or a character that is no text, is left out alone
// with his reason, and the others are read.
TEST_F(RegisterTransferTest, APlayerOfABdoFileWhoseNameIsNoTextIsLeftOutAlone)
{
    AddPlayer(u"Box"_s, u"Two"_s);
    // Each "@" stands for a zero byte, put in afterwards because a zero inside the literal would
    // end the text when it is turned into a QByteArray. The escapes are UTF-8: C2 85 is U+0085 and
    // EF B7 90 is U+FDD0. The "@" behind the last tag checks that a zero byte after the root
    // element does not refuse the file.
    QByteArray xml = "<Players><D><Team Teamname=\"Rockets\">"
                     "<Player Firstname=\"Ann\" Lastname=\"Lee\" iSex=\"1\"/>"
                     "<Player Firstname=\"Bo@x\" Lastname=\"Two\" iSex=\"0\"/>"
                     "<Player Firstname=\"Cid\" Lastname=\"Roe@\" iSex=\"0\"/>"
                     "<Player Firstname=\"Di\" Lastname=\"O\xC2\x85rr\" iSex=\"0\"/>"
                     "<Player Firstname=\"Ed\" Lastname=\"Poe\xEF\xB7\x90\" iSex=\"0\"/>"
                     "<Player Firstname=\"Fay\" Lastname=\"Gil\" iSex=\"0\"/>"
                     "</Team><Team Teamname=\"Bo@x Town\">"
                     "<Player Firstname=\"Guy\" Lastname=\"Yew\" iSex=\"0\"/></Team></D></Players>@";
    // The length is given explicitly, as a view made from the literal alone would be empty and the
    // marks would just be removed.
    xml.replace('@', QByteArrayView("\0", 1));
    // The count starts again with each team, so Guy Yew is player 1 of the second one. He is left
    // out for the name of his team, in which the zero character is shown as a blank.
    const QStringList skipped{
        u"Player 2 of team \"Rockets\": the name holds a zero character."_s,
        u"Player 3 of team \"Rockets\": the name holds a zero character."_s,
        u"Player 4 of team \"Rockets\": the name holds the control character U+0085."_s,
        u"Player 5 of team \"Rockets\": the name holds the non-character U+FDD0."_s,
        u"Player 1 of team \"Bo x Town\": the team name holds a zero character."_s,
    };
    // The same bytes are read without and with a UTF-8 byte-order mark and must give the same
    // result. The second round imports into the register the first one filled, so the three names
    // stay the same, and "Box Two" is there because it was stored at the start.
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.size());
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(mark + xml);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(Names(read.value().Players), (QStringList{u"Ann Lee/Rockets"_s, u"Fay Gil/Rockets"_s}));
        EXPECT_EQ(read.value().Skipped, skipped);
        EXPECT_EQ(read.value().SkippedCount, 5);
        ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, *FConnection));
        EXPECT_EQ(Text(u"SELECT group_concat(Name,'|') FROM (SELECT Name FROM Players ORDER BY Name)"_s),
                  u"Ann Lee|Box Two|Fay Gil"_s);
    }

    // A zero byte in the markup breaks the file, and it is refused where the
    // byte stands.
    QByteArray broken = "<Players><D><Team Teamname=\"R\"><Pla@yer Firstname=\"Ann\"/></Team></D></Players>";
    broken.replace('@', QByteArrayView("\0", 1));
    const Result<TBdoXmlPlayers> refused = ReadBdoXmlPlayers(broken);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().startsWith(QString::fromUtf16(NotBdoXmlText)
                                           + u"\r\nIt is not well-formed XML (line 1, column"_s))
        << refused.error().toStdString();
}

// A file in 16-bit units is read as its units say: with a byte-order mark
// in either order, little-endian without one, and of one that starts with a
// zero byte (big-endian without a mark) the zero bytes are left out.
TEST_F(RegisterTransferTest, ABdoFileInSixteenBitUnitsIsReadAsSuch)
{
    // The umlauts make the test tell decoding from dropping zero bytes: in 16-bit units U+00F6 is
    // F6 with a zero byte, and a lone F6 is not valid UTF-8.
    const QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Players><D><Team Teamname=\"K\u00F6ln\">"
                        "<Player Firstname=\"Zo\u00EB\" Lastname=\"\u00DCnal\" iSex=\"1\"/>"
                        "<Player Firstname=\"Ann\" Lastname=\"Lee\" iSex=\"0\"/></Team></D></Players>"_s;
    // The encoders write no byte-order mark unless asked to, so both arrays hold the bare units
    // and the table below adds the marks by hand.
    const QByteArray little = QStringEncoder(QStringConverter::Utf16LE).encode(xml);
    const QByteArray big = QStringEncoder(QStringConverter::Utf16BE).encode(xml);
    const QStringList names{u"Zo\u00EB \u00DCnal/K\u00F6ln"_s, u"Ann Lee/K\u00F6ln"_s};
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"little-endian with its mark", "\xFF\xFE" + little},
        {"big-endian with its mark", "\xFE\xFF" + big},
        {"little-endian without a mark", little},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(file.Bytes);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(Names(read.value().Players), names);
        EXPECT_EQ(read.value().SkippedCount, 0);
    }
    // Big-endian without a mark begins with 00 3C for "<". Leaving out the zero bytes gives back
    // plain 8-bit text as long as the characters are ASCII, 00 41 becoming 41 for "A", so this
    // text keeps to ASCII and has no declaration that names UTF-16.
    const QByteArray ascii = QStringEncoder(QStringConverter::Utf16BE)
                                 .encode(u"<Players><D><Team Teamname=\"Kent\"><Player Firstname=\"Ann\" "
                                         "Lastname=\"Lee\" iSex=\"0\"/></Team></D></Players>"_s);
    const Result<TBdoXmlPlayers> stripped = ReadBdoXmlPlayers(ascii);
    ASSERT_TRUE(stripped) << stripped.error().toStdString();
    EXPECT_EQ(Names(stripped.value().Players), QStringList{u"Ann Lee/Kent"_s});
}

TEST_F(RegisterTransferTest, ABdoFileNestedDeepIsReadOnceAndItsPlayersComeThrough)
{
    // Two hundred thousand levels below a player and below a group: the
    // players around them are read and the nesting is passed over.
    const int levels = 200000;
    // One opening run is 600,000 bytes and one closing run 800,000, so the two nestings make up
    // about 2.8 million bytes of the file.
    const QByteArray open = QByteArray("<x>").repeated(levels);
    const QByteArray close = QByteArray("</x>").repeated(levels);
    const QByteArray xml = "<Players><D><Team Teamname=\"Rockets\">"
                           "<Player Firstname=\"Ann\" Lastname=\"Lee\" iSex=\"1\">"
                           + open + close
                           + "</Player><Player Firstname=\"Bob\" Lastname=\"Hart\" iSex=\"0\"/>"
                             "</Team></D><G>"
                           + open + close + "</G></Players>";
    // Were the file over the limit, it would be refused for its size and the test would say
    // nothing about depth.
    ASSERT_LE(xml.size(), MaxRegisterFileBytes);
    const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(Names(read.value().Players), (QStringList{u"Ann Lee/Rockets"_s, u"Bob Hart/Rockets"_s}));
    // Below the root the elements count by their depth and not by their names: G is taken for a
    // division, the first x below it for a team without a name and the second for its player. That
    // gives one nameless player, and the levels further down add none.
    EXPECT_EQ(read.value().Skipped, QStringList{u"Player 1 of team \"\" has no name."_s});
}

TEST_F(RegisterTransferTest, BdoFilesTooLargeWithADocumentTypeOrBrokenAreRefusedWithTheReason)
{
    const QString notBdo = QString::fromUtf16(NotBdoXmlText);
    const QByteArray player = R"(<Player Firstname="Ann" Lastname="Lee" iSex="1"/>)";
    // In turn: a document type that declares an entity, a Team that is not closed, a second root
    // element, and a file 19 bytes over the limit, since the blanks alone fill it and the two
    // Players tags come on top. Only the start of each error is compared, which leaves the column
    // and the parser's own words open.
    const struct {
        QByteArray Xml;
        QString Reason;
    } cases[] = {
        {"<!DOCTYPE Players [<!ENTITY a \"aaaa\">]><Players/>", u"It declares a document type."_s},
        {"<Players><D><Team>" + player + "</D></Players>", u"It is not well-formed XML (line 1, column"_s},
        {"<Players><D><Team>" + player + "</Team></D></Players><Players/>", u"It is not well-formed XML"_s},
        {"<Players>" + QByteArray(MaxRegisterFileBytes, ' ') + "</Players>",
         u"It is larger than %1 bytes."_s.arg(MaxRegisterFileBytes)},
    };
    for (const auto& c : cases) {
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(c.Xml);
        ASSERT_FALSE(read) << c.Reason.toStdString();
        EXPECT_TRUE(read.error().startsWith(notBdo + u"\r\n"_s + c.Reason)) << read.error().toStdString();
    }

    // A file is read up to the limit only.
    const QString big = TempFile(u"big.xml"_s, "<Players>" + QByteArray(MaxRegisterFileBytes, ' ') + "</Players>");
    EXPECT_EQ(LoadBdoXmlPlayers(big).error(),
              u"The file %1 is larger than %2 bytes and is not read."_s.arg(big).arg(MaxRegisterFileBytes));
    const QString good =
        TempFile(u"good.xml"_s, "<Players><D><Team Teamname=\"R\">" + player + "</Team></D></Players>");
    const Result<TBdoXmlPlayers> loaded = LoadBdoXmlPlayers(good);
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(Names(loaded.value().Players), QStringList{u"Ann Lee/R"_s});
}

}  // namespace

namespace {

// The players of the source: pairs of names that the key holds for one name
// or that read as one text once cleaned, and two rows of one exact name.
const std::pair<QString, QString> kSourceNames[] = {
    {u"Ann\u00A0Marie"_s, u"Lee"_s}, {u"Ann Marie"_s, u"Lee"_s},   {u"Max"_s, u"Roe  Jr"_s},
    {u"Max"_s, u"Roe Jr"_s},         {u"Ann"_s, u"Smith"_s},       {u"ann"_s, u"smith"_s},
    {u"Jos\u00E9"_s, u"Ruiz"_s},     {u"Jose\u0301"_s, u"Ruiz"_s}, {u"Zo\u00EB"_s, u"Ray"_s},
    {u"Zo\u00EB"_s, u"Ray"_s},
};

// Lists the rows as "Id:Name" in the order of their Ids. Two equal lists taken before and after an
// import show that no row was added, removed, replaced or renamed, which a count could not tell.
QStringList StoredNames(DbConnection& AConnection)
{
    QStringList names;
    DbQuery query(&AConnection);
    EXPECT_TRUE(query.Open(u"SELECT Id,Name FROM Players ORDER BY Id"_s));
    for (query.First(); !query.Eof(); query.Next())
        names << query.AsString(u"Id"_s) + u':' + query.AsString(u"Name"_s);
    return names;
}

}  // namespace

// "Players of another database" keeps two rows of its source two rows,
// whatever their names: into an empty register each gets a row of its own
// spelling, read again it adds and renames nothing, and a register that
// holds them as an earlier build did (plain SQL, in either order) adds
// nothing either.
TEST_F(RegisterTransferTest, EveryRowOfTheSourceKeepsARowOfItsOwn)
{
    const QString file = TempPath(u"spellings.qov"_s);
    {
        auto source = OpenNewDatabase(file);
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Anchor','ANC')"_s, DbParams()))
            << source->LastError().toStdString();
        // MAX(Id) picks the one team of this new file, and as an aggregate it gives exactly one
        // row. The names go in by plain SQL, so their spelling reaches the table without passing
        // through the import.
        for (const auto& [first, last] : kSourceNames)
            ASSERT_TRUE(
                source->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team) SELECT ?,?,?,MAX(Id) FROM Teams"_s,
                                {QString(first + u' ' + last), first, last}));
    }
    const Result<TSourcePlayers> read = ReadSourcePlayers(file, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read) << read.error().toStdString();
    const int count = int(std::size(kSourceNames));
    ASSERT_EQ(int(read.value().Players.size()), count);

    const Result<TStoredPlayers> imported = ImportSourcePlayers(read.value().Players, *FConnection);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    // All ten count as new, also the second "Zoë Ray", which equals the first to the last
    // character.
    EXPECT_EQ(imported.value().Count, count);
    QStringList spelled;
    for (const auto& [first, last] : kSourceNames)
        spelled << QString(first + u' ' + last).simplified();
    QStringList stored;
    // Everything after the first colon is the name, so the Id is cut off. Simplifying turns the
    // no-break space and the double blank into single blanks, and it leaves letter case and
    // combining accents alone.
    for (const QString& row : StoredNames(*FConnection))
        stored << row.section(u':', 1).simplified();
    // Blanks simplified in both lists, so that they sort alike.
    std::ranges::sort(spelled);
    std::ranges::sort(stored);
    EXPECT_EQ(stored, spelled);
    // The binary collation compares the stored characters themselves, so the row with the
    // combining accent is found apart from the composed "José Ruiz".
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name=? COLLATE BINARY"_s, {u"Jose\u0301 Ruiz"_s}), 1);

    const QStringList rows = StoredNames(*FConnection);
    const Result<TStoredPlayers> again = ImportSourcePlayers(read.value().Players, *FConnection);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again.value().Count, 0);
    EXPECT_EQ(StoredNames(*FConnection), rows);

    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "stored in reverse" : "stored in order");
        auto earlier = OpenNewDatabase(TempPath(u"earlier%1.qov"_s.arg(int(reversed))));
        ASSERT_TRUE(earlier);
        for (int index = 0; index < count; ++index) {
            // In reverse, index 0 takes the tenth name and index 9 the first. That gives the
            // spellings of one name their Ids in the opposite order, so matching that relied on
            // the lower Id coming first would fail in one of the two rounds.
            const auto& [first, last] = kSourceNames[reversed ? count - 1 - index : index];
            ASSERT_TRUE(earlier->Execute(u"INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"_s,
                                         {QString(first + u' ' + last), first, last}));
        }
        const QStringList before = StoredNames(*earlier);
        const Result<TStoredPlayers> into = ImportSourcePlayers(read.value().Players, *earlier);
        ASSERT_TRUE(into) << into.error().toStdString();
        EXPECT_EQ(into.value().Count, 0);
        EXPECT_EQ(StoredNames(*earlier), before);
    }
}

// A line of a register file names the row that holds its own spelling: with
// "José Ruiz" stored once composed and once with a combining acute (plain
// SQL, in either order), each spelling updates its own row, whose name stays
// as stored, and the other row is left as it was.
TEST_F(RegisterTransferTest, ALineUpdatesTheRowOfItsOwnComposition)
{
    const QString composed = u"Jos\u00E9"_s;
    const QString decomposed = u"Jose\u0301"_s;
    for (const bool decomposedFirst : {false, true}) {
        for (const QString& line : {composed, decomposed}) {
            SCOPED_TRACE((decomposedFirst ? "decomposed stored first, line " : "composed stored first, line ")
                         + line.toStdString());
            // The four combinations of stored order and line share one connection, so each starts
            // from an empty table and the counts below hold for it alone.
            ASSERT_TRUE(FConnection->Execute(u"DELETE FROM Players"_s));
            for (const QString& first :
                 decomposedFirst ? QStringList{decomposed, composed} : QStringList{composed, decomposed})
                ASSERT_TRUE(FConnection->Execute(
                    u"INSERT INTO Players (Name,Firstname,Lastname,Player) VALUES (?,?,'Ruiz','old')"_s,
                    {QString(first + u" Ruiz"_s), first}));
            TRegisterPlayer player;
            player.FirstName = line;
            player.LastName = u"Ruiz"_s;
            player.TeamName = u"Anchor"_s;
            player.Player = u"new"_s;
            const Result<TStoredPlayers> imported = ImportBdoXmlPlayers({player}, *FConnection);
            ASSERT_TRUE(imported) << imported.error().toStdString();
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
            // Exactly one row has both the spelling of the line and the new value, which rules out
            // that the other row was updated or that the name was rewritten. With two rows in all,
            // the one still holding 'old' is the other spelling.
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name=? COLLATE BINARY AND Player='new'"_s,
                             {QString(line + u" Ruiz"_s)}),
                      1);
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Player='old'"_s), 1);
        }
    }
}

// A date of an exchange file is written and read in the short format of the
// default locale at the time, with two-digit days and months and four-digit
// years.
TEST(ExchangeDates, FollowTheDefaultLocaleWhenItChanges)
{
    // A default-constructed QLocale takes over the default of this moment, so it must be made
    // before the first setDefault. It is set again at the end because later tests of the same
    // process would otherwise run under the last locale.
    const QLocale before;
    const QDate date(1987, 3, 4);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(qov::ExchangeDateText(date), u"04/03/1987"_s);
    EXPECT_EQ(qov::ExchangeDateFromText(u"04/03/1987"_s), date);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(qov::ExchangeDateText(date), u"04.03.1987"_s);
    // Blanks around the date are ignored, but the separator has to be that of the current locale,
    // so the British text is refused under the German one.
    EXPECT_EQ(qov::ExchangeDateFromText(u" 04.03.1987 "_s), date);
    EXPECT_FALSE(qov::ExchangeDateFromText(u"04/03/1987"_s));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(qov::ExchangeDateText(date), u"03/04/1987"_s);
    QLocale::setDefault(before);
}

// A date of the format's own shape is read at once, any other text as the
// locale reads it: both give the same dates, and refuse the same texts.
TEST(ExchangeDates, ReadTheSameDatesInEveryShapeOfTheText)
{
    const QLocale before;
    // Date tells three outcomes apart: std::nullopt for a refused text, a valid date, and an
    // optional holding a null QDate for a text that is accepted but means no date, as 30/12/1899
    // does.
    struct Case {
        QLocale::Language Language;
        QLocale::Territory Territory;
        QString Text;
        std::optional<QDate> Date;
    };
    const QDate date(1987, 3, 4);
    // Among the refused texts are single-digit parts, days the month does not have, a wrong
    // separator, a letter O for a zero, an Arabic-Indic digit, a fifth digit of the year and the
    // year 0, while the year 1 is accepted. 29 February passes for 1988 and fails for 1987.
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedKingdom, u"04/03/1987"_s, date},
        {QLocale::English, QLocale::UnitedKingdom, u"  04/03/1987\t"_s, date},
        {QLocale::English, QLocale::UnitedKingdom, u"4/3/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"29/02/1988"_s, QDate(1988, 2, 29)},
        {QLocale::English, QLocale::UnitedKingdom, u"29/02/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"31/04/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"00/03/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"04/13/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"04-03-1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"O4/03/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"\u0664/03/1987"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"04/03/19870"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"04/03/0000"_s, std::nullopt},
        {QLocale::English, QLocale::UnitedKingdom, u"04/03/0001"_s, QDate(1, 3, 4)},
        {QLocale::English, QLocale::UnitedKingdom, u"30/12/1899"_s, QDate()},
        {QLocale::English, QLocale::UnitedKingdom, u""_s, std::nullopt},
        {QLocale::English, QLocale::UnitedStates, u"03/04/1987"_s, date},
        {QLocale::English, QLocale::UnitedStates, u"13/04/1987"_s, std::nullopt},
        {QLocale::German, QLocale::Germany, u"04.03.1987"_s, date},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(c.Language, c.Territory));
        EXPECT_EQ(qov::ExchangeDateFromText(c.Text), c.Date)
            << c.Text.toStdString() << " in " << QLocale().name().toStdString();
    }
    // Locales of other separators, orders and digits read back what they
    // write.
    for (const QLocale& locale :
         {QLocale(QLocale::Korean, QLocale::SouthKorea), QLocale(QLocale::Chinese, QLocale::China),
          QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale(QLocale::Arabic, QLocale::Egypt),
          QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        QLocale::setDefault(locale);
        // The days cover one-digit and two-digit parts, and 2004-12-31 has a day that cannot be
        // read as a month, so swapped parts would show.
        for (const QDate day : {date, QDate(2004, 12, 31), QDate(1950, 1, 1)})
            EXPECT_EQ(qov::ExchangeDateFromText(qov::ExchangeDateText(day)), day)
                << qov::ExchangeDateText(day).toStdString() << " in " << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(ExchangeTeams, AShortNameIsTheFirstThreeCharactersLeftOfTheNameUpperCased)
{
    // Blanks, dots and hyphens are dropped, other characters such as an apostrophe, a tilde or a
    // tab stay. Upper-casing may lengthen the text: "ß" becomes "SS", and "Abßey" is cut to "ABS".
    // In "Avény" with a combining accent the third place would part the E from its accent, so the
    // result is just "AV".
    const std::pair<QString, QString> cases[] = {
        {u"Red Lions"_s, u"RED"_s}, {u"a.b-c d"_s, u"ABC"_s}, {u"St. Ives"_s, u"STI"_s}, {u"O'Neil"_s, u"O'N"_s},
        {u"\u00DF"_s, u"SS"_s},     {u"- . -"_s, QString()},  {QString(), QString()},
        {u"ab"_s, u"AB"_s},         {u"Ab\u00DFey"_s, u"ABS"_s}, {u"Ave\u0301ny"_s, u"AV"_s},
        {u"a~z{x"_s, u"A~Z"_s},     {u"a b\tc"_s, u"AB\t"_s},
    };
    for (const auto& [name, shortName] : cases)
        EXPECT_EQ(qov::ShortNameFromTeamName(name), shortName) << name.toStdString();
}

// The players of another database file and of a BDO file rename a stored
// team spelt otherwise ("RIVERSIDE") to their spelling and say how many
// teams they renamed; a team spelt as none of two stored teams alike refuses
// the import, naming both, and nothing is stored.
TEST_F(RegisterTransferTest, TheImportsOfPlayersSayWhichTeamsTheyRenamedAndRefuseATeamOfTwo)
{
    const Result<TSourcePlayers> read = ReadSourcePlayers(FSourceFile, TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(read) << read.error().toStdString();
    // The stored team differs from the source's "Riverside" in case alone, so the import takes
    // that row and renames it. Anchor is added as a new team and is not counted as renamed. The
    // binary collation in the check below makes sure that the new spelling is the one stored.
    AddTeam(u"RIVERSIDE"_s, u"RIV"_s);
    const Result<TStoredPlayers> imported = ImportSourcePlayers(read.value().Players, *FConnection);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().RenamedTeams, 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Riverside' COLLATE BINARY"_s), 1);

    const Result<TBdoXmlPlayers> bdo = ReadBdoXmlPlayers(
        R"(<Players><D><Team Teamname="ANCHOR"><Player Firstname="Cy" Lastname="Dee" iSex="0"/></Team></D></Players>)");
    ASSERT_TRUE(bdo) << bdo.error().toStdString();
    const Result<TStoredPlayers> fromBdo = ImportBdoXmlPlayers(bdo.value().Players, *FConnection);
    ASSERT_TRUE(fromBdo) << fromBdo.error().toStdString();
    EXPECT_EQ(BdoXmlImportReport(fromBdo.value(), bdo.value()),
              u"XML import done !\r\nPlayers imported/updated: 1\r\nTeams renamed to the spelling of the file: 1"_s);

    // The BDO import has just renamed "Anchor" to "ANCHOR", so the register now holds "ANCHOR" and
    // "anchor". The source's "Anchor" equals neither exactly and resembles both, which leaves no
    // single row to rename.
    AddTeam(u"anchor"_s, u"AN"_s);
    const qint64 players = Number(u"SELECT COUNT(*) FROM Players"_s);
    // Both imports have run by the time the loop body checks the first result, as the list is
    // built beforehand. The count after the loop therefore covers the two of them together.
    for (const auto& import : {ImportSourcePlayers(read.value().Players, *FConnection),
                               ImportBdoXmlPlayers(read.value().Players, *FConnection)}) {
        ASSERT_FALSE(import);
        EXPECT_TRUE(import.error().contains(u"The team name \"Anchor\" is like the stored teams \"ANCHOR\" and "
                                            "\"anchor\""_s))
            << import.error().toStdString();
    }
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), players);
}
