/*
 * Tests the way from a league's published XML to a filled database. The divisions lead to a
 * division's fixtures, a fixture to the players of its two counties, and FillLeagueDatabase writes
 * those players into a database file that must already exist. SetUp serves a small league from a
 * fake server, and the first test walks the whole chain, each step taking its input from the one
 * before. The other two tests cover display names that do not fit and documents the server does
 * not have.
 */
#include "engine/downloads/LeagueDownload.h"

#include "storage/db/DatabaseFile.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "platform/DbConnection.h"

#include <QDir>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A season of 3 divisions, 40 fixtures and 200 players by county.
class LeagueDownloadTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        test::TestEnvironment::SetUp();
        // Three divisions are listed, but only premier.xml is served below.
        Server.Serve(u"/Divisions.xml"_s,
                     {200, "<Divisions><Division name=\"BICC\">"
                           "<Divs Div=\"1\" Divname=\"Premier\" Filename=\"premier.xml\"/>"
                           "<Divs Div=\"2\" Divname=\"Division 1\" Filename=\"div1.xml\"/>"
                           "<Divs Div=\"3\" Divname=\"Division 2\" Filename=\"div2.xml\"/>"
                           "</Division></Divisions>"});
        // Left open at the end of the loop; the closing tags are added when the document is
        // served.
        QByteArray fixtures = "<Fixturedates><Division Season=\"2015\" Div=\"1\" Divname=\"Premier\">";
        // Ten weeks of four matches give the 40 fixtures. The date is computed so that it stays
        // valid: week 5 gives month 9 + 5 / 4 = 10 and day 1 + 7 * (5 % 4) = 8, so 2015-10-08.
        for (int week = 0; week < 10; ++week) {
            fixtures += "<Fixture date=\"2015-" + QByteArray::number(9 + week / 4).rightJustified(2, '0') + '-'
                + QByteArray::number(1 + 7 * (week % 4)).rightJustified(2, '0') + "\">";
            for (int match = 1; match <= 4; ++match)
                fixtures += "<match num=\"" + QByteArray::number(match) + "\" Filename=\"W" + QByteArray::number(week)
                    + "M" + QByteArray::number(match) + ".qov\" Home=\"KEN\" Away=\"ESS\">Kent v Essex</match>";
            fixtures += "</Fixture>";
        }
        Server.Serve(u"/premier.xml"_s, {200, fixtures + "</Division></Fixturedates>"});
        QByteArray players = "<Players>";
        // Four counties of 50 players each, though the fixtures name only KEN and ESS, so a test
        // can see that the other two are left out.
        for (const char* county : {"KEN", "ESS", "YOR", "LAN"}) {
            players += QByteArray("<County Shortname=\"") + county + "\">";
            // Odd numbers get sex 1 and even ones 0. The apostrophe in names such as "KEN's 7"
            // shows whether a value gets into the database unharmed.
            for (int i = 1; i <= 50; ++i)
                players += QByteArray("<Player sex=\"") + QByteArray::number(i % 2) + "\" Firstname=\"" + county
                    + QByteArray::number(i) + "\" Lastname=\"Smith\" Player=\"" + county + "'s " + QByteArray::number(i)
                    + "\"/>";
            players += "</County>";
        }
        // The year in the name matches the Season of the fixtures, from which the players'
        // document is chosen.
        Server.Serve(u"/Players2015.xml"_s, {200, players + "</Players>"});
    }

    static HttpOptions QuickClient()
    {
        HttpOptions client;
        client.TransferTimeout = 2s;
        return client;
    }

    FakeHttpServer Server;
};

TEST_F(LeagueDownloadTest, AFixturesReadyMadeDatabaseHoldsBothCountiesAndTheirPlayers)
{
    const Result<std::vector<TLeagueDivision>> divisions = FetchLeagueDivisions(Server.BaseUrl(), QuickClient());
    ASSERT_TRUE(divisions.ok()) << divisions.error().toStdString();
    ASSERT_EQ(divisions.value().size(), 3u);
    const Result<std::vector<TLeagueFixture>> fixtures =
        FetchLeagueFixtures(Server.BaseUrl(), divisions.value()[0], QuickClient());
    ASSERT_TRUE(fixtures.ok()) << fixtures.error().toStdString();
    ASSERT_EQ(fixtures.value().size(), 40u);
    // Counted from 0 with four matches a week, index 5 is week 1, match 2, hence W1M2.qov.
    const TLeagueFixture& fixture = fixtures.value()[5];
    EXPECT_EQ(fixture.Filename, u"W1M2.qov"_s);

    const Result<std::vector<TLeaguePlayer>> players = FetchLeaguePlayers(Server.BaseUrl(), fixture, QuickClient());
    ASSERT_TRUE(players.ok()) << players.error().toStdString();
    // Two counties of 50, out of the 200 players served.
    ASSERT_EQ(players.value().size(), 100u);

    const QString file = TempPath(fixture.Filename);
    ASSERT_TRUE(CreateNewDatabaseFile(file).ok());
    const Result<TLeaguePlayersSaved> saved = FillLeagueDatabase(file, players.value());
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    EXPECT_EQ(saved.value().Saved, 100);

    DbConnection db;
    db.SetConnectionString(DatabaseConnectionString(file), file);
    ASSERT_TRUE(db.Open());
    // Counts through the join, so a player stored without his team, or with a team not marked as a
    // county, is missed.
    const auto count = [&](const QString& ACounty) {
        return db.ScalarValue(u"SELECT COUNT(*) FROM Players AS P JOIN Teams AS T ON T.Id=P.Team "
                              "WHERE T.ShortName=? AND T.County=1"_s,
                              {ACounty})
            .toInt();
    };
    EXPECT_EQ(count(u"KEN"_s), 50);
    EXPECT_EQ(count(u"ESS"_s), 50);
    // The total equals the two counties together, so no player of YOR or LAN got in.
    EXPECT_EQ(db.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).toInt(), 100);
    EXPECT_EQ(db.ScalarValue(u"SELECT Player FROM Players WHERE Firstname='KEN7'"_s).toString(), u"KEN's 7"_s);
    // Player 7 has sex 7 % 2 = 1, which must arrive as Playertype 1.
    EXPECT_EQ(db.ScalarValue(u"SELECT Playertype FROM Players WHERE Firstname='ESS7'"_s).toInt(), 1);
    // Closed so that the second fill works on a file this test does not hold open; the same object
    // is opened again afterwards.
    db.Close();

    // Filled again, the same players are the same rows.
    ASSERT_TRUE(FillLeagueDatabase(file, players.value()).ok());
    ASSERT_TRUE(db.Open());
    EXPECT_EQ(db.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).toInt(), 100);
}

// A display name is cleaned first and then measured: one longer than its
// column is cut at a character and its player kept, the cut named; one that
// is no text is left out and its player kept; the tags after an emoji are
// cleaned away before the text is measured.
TEST_F(LeagueDownloadTest, APlayerIsKeptWhateverHisDisplayNameAndALongOneIsCutAtACharacter)
{
    // The text before the emoji has 31 UTF-16 units, the emoji takes units 32 and 33, and " Clubs"
    // brings the length to 39.
    const QString longDisplay = u"Annabel Featherstonehaugh Kent "_s + QString::fromUcs4(U"\U0001F3AF") + u" Clubs"_s;
    // Four units for "Ann ", two for the emoji and 300 tags of two units each make 606. Without
    // the tags 6 remain, so a measure taken before the cleaning would wrongly report this name as
    // too long.
    const QString tagged = QString::fromUcs4(U"Ann \U0001F600") + QString::fromUcs4(U"\U000E0061").repeated(300);
    const std::vector<TLeaguePlayer> players{
        {u"KEN"_s, 0, u"Annabel"_s, u"Featherstonehaugh"_s, longDisplay},
        {u"KEN"_s, 1, u"Ann"_s, u"Smiley"_s, tagged},
        {u"KEN"_s, 0, u"Bo"_s, u"Zero"_s, u"Bo\u0000Zero"_s},
        {u"KEN"_s, 0, u"Cy"_s, u"Plain"_s, u"  Cy P.  "_s},
    };
    // The cut expected below depends on this exact length, so a changed literal stops the test
    // here.
    ASSERT_EQ(longDisplay.size(), 39);
    const QString file = TempPath(u"display.qov"_s);
    ASSERT_TRUE(CreateNewDatabaseFile(file).ok());
    const Result<TLeaguePlayersSaved> saved = FillLeagueDatabase(file, players);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    // All four are saved and none skipped: a bad display name costs the player only that name.
    EXPECT_EQ(saved.value().Saved, 4);
    EXPECT_TRUE(saved.value().Skipped.isEmpty()) << saved.value().Skipped.join(u'|').toStdString();

    DbConnection db;
    db.SetConnectionString(DatabaseConnectionString(file), file);
    ASSERT_TRUE(db.Open());
    const auto display = [&](const QString& AFirst) {
        return db.ScalarValue(u"SELECT Player FROM Players WHERE Firstname=?"_s, {AFirst}).toString();
    };
    // 32 units would end in half of the emoji: the cut leaves it out whole.
    EXPECT_EQ(display(u"Annabel"_s), u"Annabel Featherstonehaugh Kent"_s);
    EXPECT_EQ(display(u"Ann"_s), QString::fromUcs4(U"Ann \U0001F600"));
    // Qt treats a null and an empty string as equal here, so this holds for an empty value as well
    // as for NULL.
    EXPECT_EQ(display(u"Bo"_s), QString());
    EXPECT_EQ(display(u"Cy"_s), u"Cy P."_s);
    // Players are numbered from 1 by their place in the list. Ann and Cy are not named: removing
    // tags or outer spaces is no loss worth telling.
    EXPECT_EQ(saved.value().Shortened,
              (QStringList{u"Player 1 of KEN: the display name is longer than 32 characters; "
                           "\"Annabel Featherstonehaugh Kent\" was kept."_s,
                           u"Player 3 of KEN: the display name holds a zero character; it was left out."_s}));
}

TEST_F(LeagueDownloadTest, MissingDocumentsAndPlayersOfAnUnknownSeasonAreFailures)
{
    // Only the file name is set, as that is what leads to the document; div9.xml is not served.
    TLeagueDivision missing;
    missing.Filename = u"div9.xml"_s;
    const Result<std::vector<TLeagueFixture>> none = FetchLeagueFixtures(Server.BaseUrl(), missing, QuickClient());
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(none.error().contains(u"404"_s)) << none.error().toStdString();
    TLeagueFixture future;
    // Only the players of 2015 are served, so another season must end as a failure and not as an
    // empty list.
    future.Season = 2099;
    EXPECT_FALSE(FetchLeaguePlayers(Server.BaseUrl(), future, QuickClient()).ok());
}

}  // namespace
