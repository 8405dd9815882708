/*
 * Checks how the live page's message is edited as results and orders of play come in. Some tests
 * pass message strings straight to the functions that replace or insert lines; others fill the
 * players, statistics, match log and team tables first and let the texts be built from them. The
 * publishing tests go the whole way: they store a message with SaveLiveText, publish, and read it
 * back with GetLiveText. A text whose line is already in the message takes that line's place, and
 * otherwise it goes to the top.
 */
#include "engine/scoring/LivePageTexts.h"

#include "storage/db/QovRegistry.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// The live page's message as the finished pairings and team games change it.
class LivePageTexts : public MatchDatabaseTest {
protected:
    // The search text is the same for each pairing, so a test varies the published line and the
    // message around it.
    static TQovLivetext Pairing(const QString& AResult)
    {
        TQovLivetext text;
        text.Texttofind = u"John Smith v Jane Doe"_s;
        text.Texttopublish = AResult;
        return text;
    }
};

TEST_F(LivePageTexts, TheFinishedPairingReplacesItsLineOrGoesFirst)
{
    struct Case {
        QString message;
        QString expected;
    };
    const QString result = u"John Smith (100.20) <b>3-1</b> (45.00) Jane Doe"_s;
    // The second row names the players in reverse order with other words between them and still
    // counts as their line; its bare line feed comes out as a carriage return and line feed. An
    // empty message yields the result with no line break after it.
    const Case cases[] = {
        {u"Board 1: John Smith v Jane Doe\r\nBoard 2: Ann v Bob"_s, result + u"\r\nBoard 2: Ann v Bob"_s},
        {u"Board 2: Ann v Bob\nJane Doe against John Smith"_s, u"Board 2: Ann v Bob\r\n"_s + result},
        {u"Board 2: Ann v Bob"_s, result + u"\r\nBoard 2: Ann v Bob"_s},
        {QString(), result},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithMatchResultLine(c.message, Pairing(u"  "_s + result + u' ')), c.expected) << c.message.toStdString();
}

TEST_F(LivePageTexts, TheResultLineCarriesNamesAveragesAndTheMatchResult)
{
    // With this setting on, averages are per three darts: 501 points in 15 darts give 100.20, and
    // 300 in 20 give 45.00.
    NewRegistry(u"Average"_s)->Write(u"Average3"_s, true);
    Exec(u"INSERT INTO Players (Id,Name) VALUES (1,'John Smith'),(2,'Jane Doe')"_s);
    Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,Legswon) VALUES (5,1,501,15,3),(5,2,300,20,1)"_s);
    // The match log says 2-1 while the statistics say 3-1, so the expected lines show which table
    // each function takes its result from. The flag passed to the two functions puts the result in
    // bold or leaves it plain.
    Exec(u"INSERT INTO Matchlog (Id,Title,LegSetL,LegSetR) VALUES (5,'final',2,1)"_s);
    const TQovLivetext players = BuildLivetextPlayers(5, 1, 2, true, Db()).value();
    EXPECT_EQ(players.Texttofind, u"John Smith v Jane Doe"_s);
    EXPECT_EQ(players.Texttopublish, u"John Smith (100.20) <b>2-1</b> (45.00) Jane Doe"_s);
    EXPECT_EQ(BuildLivetextStats(5, 1, 2, false, Db()).value().Texttopublish, u"John Smith (100.20) 3-1 (45.00) Jane Doe"_s);

    SaveLiveText(u"Board 1: John Smith v Jane Doe\r\nBoard 2: Ann v Bob"_s);
    ASSERT_TRUE(PublishMatchResultLine(5, 1, 2, Db()));
    EXPECT_EQ(GetLiveText(), u"John Smith (100.20) <b>2-1</b> (45.00) Jane Doe\r\nBoard 2: Ann v Bob"_s);
}

TEST_F(LivePageTexts, ATeamGameUpdatesItsPairingAndTheTeamLine)
{
    // Two lines change in place, the pairing and the team header. The header is found as
    // "Devon-Kent" inside its bold tags and keeps the tags once the score is in it.
    const QString message = u"<b>Devon-Kent</b>\r\nJohn Smith v Jane Doe\r\nAnn v Bob"_s;
    EXPECT_EQ(WithTeamResultLine(message, Pairing(u"John Smith (1.00) <b>3-0</b> (2.00) Jane Doe"_s), u"Devon"_s,
                                 u"Kent"_s, 1, 0),
              u"<b>Devon 1-0 Kent</b>\r\nJohn Smith (1.00) <b>3-0</b> (2.00) Jane Doe\r\nAnn v Bob"_s);
    // No line of the pairing or the teams: the result goes first, the old
    // message follows once.
    EXPECT_EQ(WithTeamResultLine(u"Ann v Bob"_s, Pairing(u"R"_s), u"Devon"_s, u"Kent"_s, 1, 0), u"R\r\nAnn v Bob"_s);
}

TEST_F(LivePageTexts, TheOrderOfPlayOfTwoTeamEntriesIsPublishedOnceAndUnevenTeamsAreRefused)
{
    // The entries name their players out of id order, so the lines follow
    // the places in each team, not the register.
    Exec(u"INSERT INTO Players (Id,Name) VALUES (1,'John Smith'),(2,'Ann Lee'),(3,'Jane Doe'),(4,'Bob Ray'),"
         "(5,'Sam Fox')"_s);
    // Kent lists player 4 before player 3, so Devon's first player meets Bob Ray and not Jane Doe.
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES (10,'Devon',2,1,2),"
         "(20,'Kent',2,4,3)"_s);
    // Essex has three players against two in the other teams, which makes a pairing line by line
    // impossible.
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES (30,'Essex',3,5,2,1)"_s);
    EXPECT_EQ(BuildOrderOfPlayText(10, 20, false, Db()).value(), u"<b>Devon-Kent</b>\r\nJohn Smith v Bob Ray\r\nAnn Lee v Jane Doe"_s);
    // The flag set to true gives the form with "@" between the names and no bold tags, the same
    // form OrderOfPlayExists is given in the next test.
    EXPECT_EQ(BuildOrderOfPlayText(20, 10, true, Db()).value(), u"Kent@Devon\r\nBob Ray@John Smith\r\nJane Doe@Ann Lee"_s);
    EXPECT_EQ(BuildOrderOfPlayText(10, 30, false, Db()).error(), QString(OrderOfPlayUneven));

    SaveLiveText(u"Welcome"_s);
    EXPECT_EQ(PublishOrderOfPlay(10, 20, Db()).value(), QString(OrderOfPlayInserted));
    const QString published = GetLiveText();
    EXPECT_EQ(published, u"<b>Devon-Kent</b>\r\nJohn Smith v Bob Ray\r\nAnn Lee v Jane Doe\r\nWelcome"_s);
    // Publishing the same order again is no error: it returns a value with another text and leaves
    // the message alone.
    EXPECT_EQ(PublishOrderOfPlay(10, 20, Db()).value(), QString(OrderOfPlayExistsText));
    EXPECT_EQ(GetLiveText(), published);
    EXPECT_EQ(PublishOrderOfPlay(30, 20, Db()).error(), QString(OrderOfPlayUneven));
    EXPECT_EQ(GetLiveText(), published);
}

TEST_F(LivePageTexts, AnOrderMatchesOnlyLineAfterLine)
{
    // The order uses "@" while the message uses a hyphen, "v" and bold tags, and the two still
    // match. An unrelated line before the block does no harm, but swapped pairings or a missing
    // last line do.
    const QStringList order{u"Devon@Kent"_s, u"John@Jane"_s, u"Ann@Bob"_s};
    EXPECT_TRUE(OrderOfPlayExists(order, {u"x"_s, u"<b>Devon-Kent</b>"_s, u"John v Jane"_s, u"Ann v Bob"_s}));
    EXPECT_FALSE(OrderOfPlayExists(order, {u"<b>Devon-Kent</b>"_s, u"Ann v Bob"_s, u"John v Jane"_s}));
    EXPECT_FALSE(OrderOfPlayExists(order, {u"<b>Devon-Kent</b>"_s, u"John v Jane"_s}));
}

TEST_F(LivePageTexts, AppendingPutsTheTextBeforeOrAfterTheMessage)
{
    SaveLiveText(u"old"_s);
    // The third argument is put before the old message and not before the new text: "old" becomes
    // ">old", and "new" follows on its own line.
    AppendLiveText(u"new"_s, true, u">"_s);
    EXPECT_EQ(GetLiveText(), u">old\r\nnew"_s);
    AppendLiveText(u"top"_s, false, QString());
    EXPECT_EQ(GetLiveText(), u"top\r\n>old\r\nnew"_s);
    EXPECT_TRUE(ReadAddResult());
}

}  // namespace
