/*
 * Reads the three XML documents of a league: its divisions, its fixtures, and the players of the
 * two counties in a fixture. Each parser takes the text and gives a list or an error. The short
 * county names found in a fixture as Home and Away are of the kind ParseLeaguePlayers takes to
 * pick its counties. File names are handled in two ways: a division's path may name a folder below
 * the service, while a fixture keeps just the base name.
 */
#include "domain/downloads/LeagueXml.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(LeagueXmlTest, DivisionsAreReadInOrderAndFilesOutsideTheServiceRefused)
{
    const Result<std::vector<TLeagueDivision>> divisions = ParseLeagueDivisions(
        "<?xml version=\"1.0\"?><Divisions><Division name=\"BICC\">"
        "<Divs Div=\"1\" Divname=\"Premier\" Filename=\"bicc/premier.xml\"/>"
        "<Divs Div=\"2\" Divname=\"Division 1\" Filename=\"div1.xml\"/></Division></Divisions>");
    ASSERT_TRUE(divisions.ok()) << divisions.error().toStdString();
    ASSERT_EQ(divisions.value().size(), 2u);
    EXPECT_EQ(divisions.value()[0].Name, u"Premier"_s);
    // A relative path with a folder in it is allowed and kept whole.
    EXPECT_EQ(divisions.value()[0].Filename, u"bicc/premier.xml"_s);
    EXPECT_EQ(divisions.value()[1].Div, 2);

    // The first three texts differ only in Filename: one climbs out of the folder, one is a full
    // address, one starts at the root. The others concern the document itself: a DOCTYPE, whose
    // entity is not even used, a second root, missing end tags, another root element and no text.
    const char* const hostile[] = {
        "<Divisions><Division><Divs Divname=\"X\" Filename=\"../secret.xml\"/></Division></Divisions>",
        "<Divisions><Division><Divs Divname=\"X\" Filename=\"http://elsewhere/x.xml\"/></Division></Divisions>",
        "<Divisions><Division><Divs Divname=\"X\" Filename=\"/etc/passwd\"/></Division></Divisions>",
        "<!DOCTYPE Divisions [<!ENTITY a \"aaaa\">]><Divisions><Division/></Divisions>",
        "<Divisions><Division/></Divisions><Divisions/>",
        "<Divisions><Division>",
        "<Other/>",
        "",
    };
    for (const char* text : hostile)
        EXPECT_FALSE(ParseLeagueDivisions(text).ok()) << text;
}

TEST(LeagueXmlTest, FixturesCarryTheirDateSeasonCountiesAndBaseFileName)
{
    // Three levels are flattened into each fixture: the season comes from Division, the date from
    // Fixture and the rest from match.
    const Result<std::vector<TLeagueFixture>> fixtures = ParseLeagueFixtures(
        "<Fixturedates><Division Season=\"2015\" Div=\"1\" Divname=\"Premier\">"
        "<Fixture date=\"2015-09-01\"><match num=\"1\" Filename=\"KenEss.qov\" Home=\"KEN\" Away=\"ESS\">"
        "Kent v Essex</match><match num=\"2\" Filename=\"..\\..\\evil\\YorLan.qov\" Home=\"YOR\" Away=\"LAN\">"
        " Yorkshire &amp; co v\n Lancashire </match></Fixture>"
        "<Fixture date=\"2015-09-08\"/></Division></Fixturedates>");
    ASSERT_TRUE(fixtures.ok()) << fixtures.error().toStdString();
    // One entry for each match, not for each date; the date of 8 September has no match and adds
    // nothing.
    ASSERT_EQ(fixtures.value().size(), 2u);
    const TLeagueFixture& first = fixtures.value()[0];
    EXPECT_EQ(first.Date, QDate(2015, 9, 1));
    EXPECT_EQ(first.Season, 2015);
    EXPECT_EQ(first.Num, 1);
    EXPECT_EQ(first.Home, u"KEN"_s);
    EXPECT_EQ(first.Away, u"ESS"_s);
    EXPECT_EQ(first.Matchname, u"Kent v Essex"_s);
    // The folders before the last backslash are dropped and the fixture is kept, where a division
    // with such a path is refused.
    EXPECT_EQ(fixtures.value()[1].Filename, u"YorLan.qov"_s);
    // The entity becomes "&", the line break with its blanks becomes one blank, and the blanks at
    // both ends go.
    EXPECT_EQ(fixtures.value()[1].Matchname, u"Yorkshire & co v Lancashire"_s);

    const Result<std::vector<TLeagueFixture>> undated = ParseLeagueFixtures(
        "<Fixturedates><Division Season=\"2015\"><Fixture date=\"2015-9-1\"><match num=\"1\"/></Fixture>"
        "</Division></Fixturedates>");
    ASSERT_FALSE(undated.ok());
    // The date needs two digits for month and day. A single bad date refuses the document, and the
    // error quotes it as written.
    EXPECT_TRUE(undated.error().contains(u"2015-9-1"_s));
}

TEST(LeagueXmlTest, EachCountyOfAFixtureIsTakenOnceWithItsPlayers)
{
    // The home county listed twice: its second entry is passed over and the
    // away county is still taken. A county without players does not count.
    const QByteArray xml = "<Players>"
                           "<County Shortname=\"ESS\" Longname=\"Essex\"/>"
                           "<County Shortname=\"KEN\"><Player sex=\"0\" Firstname=\"Ann\" Lastname=\"O'Neil\" "
                           "Player=\"Ann &quot;Ace&quot; O'Neil\"/></County>"
                           "<County Shortname=\"LAN\"><Player sex=\"0\" Firstname=\"Other\" Lastname=\"One\"/></County>"
                           "<County Shortname=\"KEN\"><Player sex=\"1\" Firstname=\"Twice\" Lastname=\"Listed\"/></County>"
                           "<County Shortname=\"ESS\"><Player sex=\"1\" Firstname=\"Bea\" Lastname=\"Hart\"/>"
                           "<Player sex=\"0\" Firstname=\"Cid\" Lastname=\"Fox\"/></County>"
                           "</Players>";
    // KEN is the home side and ESS the away side; LAN has a player but is in neither role, so it
    // is left out.
    const Result<std::vector<TLeaguePlayer>> players = ParseLeaguePlayers(xml, u"KEN"_s, u"ESS"_s);
    ASSERT_TRUE(players.ok()) << players.error().toStdString();
    QStringList names;
    for (const TLeaguePlayer& player : players.value())
        names << player.County + u':' + player.Firstname + u' ' + player.Lastname;
    // The first ESS entry is empty and does not use up the county, so the later one supplies Bea
    // and Cid. KEN was taken at its first entry, so "Twice Listed" is missing.
    EXPECT_EQ(names, (QStringList{u"KEN:Ann O'Neil"_s, u"ESS:Bea Hart"_s, u"ESS:Cid Fox"_s}));
    // Display comes from the Player attribute with its quotes decoded, apart from the first and
    // last names.
    EXPECT_EQ(players.value()[0].Display, u"Ann \"Ace\" O'Neil"_s);
    EXPECT_EQ(players.value()[1].Sex, 1);
}

}  // namespace
