#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "storage/records/QovPlayer.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace Qt::StringLiterals;

namespace {

class RegisterImportTest : public RegisterTest {
protected:
    // A Super League file of two sides, each with one player.
    static TScoreXmlBody SuperLeague(const QString& ALeftTeam, const QString& ALeftPlayer)
    {
        TScoreXmlBody body;
        body.Format.PlayerLeft = ALeftTeam;
        body.Format.PlayerRight = u"Harbour"_s;
        body.Format.GameType = u"SUPER LEAGUE"_s;
        body.Format.BoSets = 1;
        TScoreXmlLeg leg;
        leg.Left.Player = ALeftPlayer;
        leg.Right.Player = u"Cy Fox"_s;
        body.Legs.push_back(leg);
        return body;
    }

    QString Counts()
    {
        QStringList counts;
        for (const char* table : {"Players", "Teams", "CountyTeam"})
            counts << QString::number(Number(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1StringView(table))));
        return counts.join(u' ');
    }
};

// Team, entry and player names of a Super League file are held to their
// columns: one beyond refuses the file and nothing is written.
TEST_F(RegisterImportTest, ASuperLeagueFileWithANameBeyondItsColumnWritesNothing)
{
    const QString huge(100011, u'x');
    const struct {
        const char* Name;
        QString Team;
        QString Player;
        QString Expected;
    } cases[] = {
        {"a team of 100011 characters", huge, u"Ann Lee"_s, u"The team name \"xxx"_s},
        {"a team one beyond", QString(41, u't'), u"Ann Lee"_s, u"is longer than 40 characters."_s},
        {"a player of 100011 characters", u"Kent A"_s, u"Ann "_s + huge, u"The last name \"xxx"_s},
        {"a first name beyond", u"Kent A"_s, QString(21, u'f') + u" Lee"_s, u"The first name"_s},
    };
    const QString before = Counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(SuperLeague(c.Team, c.Player), {}, Db());
        ASSERT_FALSE(imported);
        EXPECT_TRUE(imported.error().contains(c.Expected)) << imported.error().left(200).toStdString();
        EXPECT_EQ(Counts(), before);
    }
    const Result<TScoreXmlTeamsImport> fits =
        ImportScoreXmlTeams(SuperLeague(QString(40, u't'), QString(20, u'f') + u" Lee"_s), {}, Db());
    ASSERT_TRUE(fits) << fits.error().toStdString();
    EXPECT_EQ(fits.value().Saved, 2);
}

// Names come in cleaned as every other import cleans them: direction
// overrides, zero widths and the controls below U+0080 are left out; a
// non-character or a control of U+0080..U+009F, which the cleaning would
// drop too, refuses the name.
TEST_F(RegisterImportTest, ASuperLeagueFileAndARegisterImportCleanTheirNames)
{
    const Result<TScoreXmlTeamsImport> imported =
        ImportScoreXmlTeams(SuperLeague(u"Kent\u202E\u200B A"_s, u"Ann\u200B \u202ELee\u0007"_s), {}, Db());
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Kent A'"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE DisplayName='Kent A' AND TeamName='Kent A'"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee' AND Firstname='Ann' AND Lastname='Lee'"_s), 1);

    RegisterImport store(Db());
    ASSERT_TRUE(store.Load());
    TRegisterPlayer player;
    player.FirstName = u"Bo\u2066"_s;
    player.LastName = u"Hart\u0007"_s;
    player.TeamName = u"\u202EDover"_s;
    const Result<int> stored = store.StorePlayer(player);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name='Bo Hart'"
                     " AND T.Name='Dover' AND T.ShortName='DOV'"_s),
              1);

    const QString before = Counts();
    const struct {
        QString Team;
        QString Player;
        QString Expected;
    } refused[] = {
        {u"Kent\uFFFE A"_s, u"Ann Lee"_s, u"The team name holds the non-character U+FFFE."_s},
        {u"Kent A"_s, u"Ann\uFFFF Lee"_s, u"The name holds the non-character U+FFFF."_s},
        {u"Kent A"_s, u"Ann \u0085Lee"_s, u"The name holds the control character U+0085."_s},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Expected.toStdString());
        EXPECT_EQ(ImportScoreXmlTeams(SuperLeague(c.Team, c.Player), {}, Db()).error(), c.Expected);
        EXPECT_EQ(Counts(), before);
    }
    player.LastName = u"Hart\uFFFF"_s;
    EXPECT_EQ(store.StorePlayer(player).error(), u"The last name holds the non-character U+FFFF."_s);
    EXPECT_EQ(Counts(), before);
}

// A Super League file of no games is no team match: its entries would have
// no places while its players were registered.
TEST_F(RegisterImportTest, ASuperLeagueFileOfNoGamesIsRefusedBeforeAnythingIsWritten)
{
    const QString before = Counts();
    for (const int games : {0, -3}) {
        SCOPED_TRACE(games);
        TScoreXmlBody body = SuperLeague(u"Kent A"_s, u"Ann Lee"_s);
        body.Format.BoSets = games;
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, Db());
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error(), u"The score file is no team match: its FORMAT BOSETS is %1, so its teams play no "
                                    "games. Nothing was imported."_s.arg(games));
        EXPECT_EQ(Counts(), before);
    }
}

// A name is one name whatever its Unicode form: an accent typed as a
// letter of its own or as a mark on the letter before. A team the import
// added in one form and meets in the other is another team of the source,
// each kept as spelt.
TEST_F(RegisterImportTest, NamesThatLookTheSameAreOnePlayerAndOneTeam)
{
    RegisterImport store(Db());
    ASSERT_TRUE(store.Load());
    TRegisterPlayer composed;
    composed.FirstName = u"Jos\u00E9"_s;
    composed.LastName = u"Ruiz"_s;
    composed.TeamName = u"Caf\u00E9 Ol\u00E9"_s;
    TRegisterPlayer decomposed;
    decomposed.FirstName = u"Jose\u0301"_s;
    decomposed.LastName = u"Ruiz"_s;
    decomposed.TeamName = u"Cafe\u0301 Ole\u0301"_s;
    const Result<int> first = store.StorePlayer(composed);
    ASSERT_TRUE(first) << first.error().toStdString();
    const Result<int> second = store.StorePlayer(decomposed);
    ASSERT_TRUE(second) << second.error().toStdString();
    EXPECT_EQ(second.value(), first.value());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
    EXPECT_EQ(Text(u"SELECT Name FROM Players"_s), u"Jos\u00E9 Ruiz"_s);
    EXPECT_EQ(QueryRows(Db(), u"SELECT Name FROM Teams WHERE Name LIKE 'Caf%' ORDER BY Id"_s),
              (QStringList{u"Caf\u00E9 Ol\u00E9"_s, u"Cafe\u0301 Ole\u0301"_s}));

    // A store loaded afresh finds them in the file too.
    RegisterImport again(Db());
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.IsStored(decomposed));
}

// An import of a few names reads only the rows its names find: each name
// finds the row that a reading of the whole register gives it, and a new
// player is numbered after the highest entry of his type all the same.
TEST_F(RegisterImportTest, AnImportThatReadsByNameFindsWhatTheWholeRegisterGives)
{
    const QString family = u"Ann \U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
    const QString familyWithoutJoiners = u"Ann \U0001F468\U0001F469\U0001F467"_s;
    int entry = 0;
    for (const QString& name : {u"hans  STRASSE"_s, u"Hans Strasse"_s, u"Hans Stra\u00DFe"_s,
                                u"J\u00DCRGEN M\u00DCLLER"_s, u"Ju\u0308rgen Mu\u0308ller"_s, u"\u03B1\u0399 Nikos"_s,
                                u"\u03B1\u0345 Eleni"_s, familyWithoutJoiners, u"Zoe\u200B Park"_s, u"Far Away"_s})
        Exec(u"INSERT INTO Players (Name,Playertype,Entry) VALUES (?,1,?)"_s, {name, ++entry});
    Exec(u"UPDATE Players SET Entry=40 WHERE Name='Far Away'"_s);
    Exec(u"INSERT INTO Players (Name,Playertype,Entry) VALUES ('Other Type',2,7)"_s);
    Exec(u"INSERT INTO Teams (Name,ShortName) VALUES ('Red Lions','RL'),('red  lions','RL2')"_s);

    RegisterImport whole(Db());
    ASSERT_TRUE(whole.Load());
    RegisterImport byName(Db());
    byName.LoadByName();
    for (const QString& asked :
         {u"Hans Strasse"_s, u"HANS STRASSE"_s, u" hans   strasse "_s, u"Hans Strasze"_s, u"hans stra\u00DFe"_s,
          u"J\u00FCrgen M\u00FCller"_s, u"Ju\u0308rgen Mu\u0308ller"_s, u"\u03B1\u0345 Nikos"_s,
          u"\u0391\u0399 ELENI"_s, family, u"Zoe Park"_s, u"Nobody Here"_s})
        EXPECT_EQ(byName.PlayerIdOfName(asked), whole.PlayerIdOfName(asked)) << asked.toStdString();
    for (const QString& asked : {u"RED LIONS"_s, u"red lions"_s, u"Red  Lions"_s, u"Blue Bats"_s})
        EXPECT_EQ(byName.TeamIdOfName(asked), whole.TeamIdOfName(asked)) << asked.toStdString();
    EXPECT_GT(byName.PlayerIdOfName(u"\u0391\u0399 ELENI"_s), 0);
    EXPECT_TRUE(byName.ReadFailure());

    const auto stored = [&](const QString& AFirst, const QString& ALast, int AType) {
        TRegisterPlayer player;
        player.FirstName = AFirst;
        player.LastName = ALast;
        player.Playertype = AType;
        const Result<int> id = byName.StorePlayerInTeam(player, std::nullopt);
        EXPECT_TRUE(id) << id.error().toStdString();
        return Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {id.valueOr(0)});
    };
    EXPECT_EQ(stored(u"New"_s, u"One"_s, 1), 41);
    EXPECT_EQ(stored(u"New"_s, u"Three"_s, 3), 1);
    // The highest of a type moves to another: the next of the type follows
    // the highest that is left.
    EXPECT_EQ(stored(u"New"_s, u"One"_s, 2), 41);
    EXPECT_EQ(stored(u"New"_s, u"Two"_s, 1), 41);
    EXPECT_EQ(stored(u"New"_s, u"Four"_s, 2), 42);
    EXPECT_EQ(stored(u"Far"_s, u"Away"_s, 2), 40);
    EXPECT_EQ(stored(u"New"_s, u"Five"_s, 1), 42);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 16);
    // The rows the import wrote, which it found itself, are found by the
    // next lookup of anyone.
    EXPECT_EQ(PlayerIdByName(Db(), u"new  FIVE"_s).valueOr(0),
              Number(u"SELECT Id FROM Players WHERE Name='New Five'"_s));
}

// A name of nothing but blank fillers, combining marks or variation
// selectors shows nothing: it is refused or left out where an empty name is.
TEST_F(RegisterImportTest, ANameThatShowsNothingIsAnEmptyName)
{
    const QString nothing[] = {
        u"\u3164"_s, u"\u115F\u1160"_s, u"\uFFA0 \u2800"_s, u"\u0301\u0308"_s, u"\u034F\uFE0F"_s,
    };
    for (const QString& name : nothing) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(SpeedEntryRefusal(TSpeedKind::skPlayers, 1, CleanedName(name)), u"Blank name not allowed!"_s);

        const QByteArray xml = "<Players><D><Team Teamname=\"Rockets\"><Player Firstname=\"" + name.toUtf8()
                               + "\" Lastname=\"" + name.toUtf8() + "\" iSex=\"0\"/></Team></D></Players>";
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(xml);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_TRUE(read.value().Players.empty());
        EXPECT_EQ(read.value().Skipped, QStringList{u"Player 1 of team \"Rockets\" has no name."_s});

        // A Super League side of such a team, or such a player, is no side.
        TScoreXmlBody body = SuperLeague(name, name);
        body.Legs.front().Right.Player = name;
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, Db());
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(imported.value().Saved, 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 0);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE TRIM(Name)='' OR Name IS NULL"_s), 0);
    }
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE DisplayName<>'Harbour'"_s), 0);
}

}  // namespace
