/*
 * Pins the exact text the live score upload sends: the encoding of one name=value pair, the match
 * key, and the complete bodies and paths for snapshots and texts. Expected values are written out
 * as literals, so a change of field order, escaping or time format shows up as a plain difference.
 * The body tests share one sample snapshot and one fixed time, which keeps the time stamp in the
 * expected text constant.
 */
#include "engine/publishing/LiveForm.h"

#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

namespace qov {
namespace {

// The pair is UTF-16 and the expected text is decoded as UTF-8, so both can hold characters beyond
// Latin-1.
struct EncodingCase {
    const char16_t* pair;
    const char* encoded;
};

// GoogleTest finds this overload through the namespace of EncodingCase, so it has to stay beside
// the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const EncodingCase& ACase, std::ostream* AOut)
{
    *AOut << QString::fromUtf16(ACase.pair).toStdString();
}

class UrlEncodePairTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(UrlEncodePairTest, EncodesEachCharacterAsTheWebServiceReadsIt)
{
    EXPECT_EQ(UrlEncodePair(QString::fromUtf16(GetParam().pair)), QString::fromUtf8(GetParam().encoded));
}

// The apostrophe first becomes a numeric entity, whose ampersand and hash are then escaped while
// 39 and the semicolon stay. Some characters beyond Latin-1 become a percent sign and four hex
// digits, as the euro sign U+20AC gives %20AC, but U+20AB passes unchanged. The name is part of
// the input, and neither equals sign in a=x=y is escaped.
INSTANTIATE_TEST_SUITE_P(
    Characters, UrlEncodePairTest,
    ::testing::Values(EncodingCase{u"player1=O'Brien", "player1=O%26%2339;Brien"},
                      EncodingCase{u"a=b c", "a=b%20c"}, EncodingCase{u"a=1+2", "a=1%2B2"},
                      EncodingCase{u"a=R&D", "a=R%26D"}, EncodingCase{u"a=x=y", "a=x=y"},
                      EncodingCase{u"a=Jos\u00e9", "a=Jos\u00e9"}, EncodingCase{u"a=5\u20ac", "a=5%20AC"},
                      EncodingCase{u"a=#%*<>", "a=%23%25%2A%3C%3E"}, EncodingCase{u"a=x\ny\t", "a=x%0Ay%09"},
                      EncodingCase{u"a=\u20ab\u2122", "a=\u20ab%2122"}, EncodingCase{u"a=\u4e2d", "a=%4E2D"}));

TEST(LiveMatchKeyTest, TakesThreeCharactersOfTheUserInCapitalsThenTrims)
{
    EXPECT_EQ(LiveMatchKey(QStringLiteral("4711"), QStringLiteral("smith")), QStringLiteral("4711SMI"));
    EXPECT_EQ(LiveMatchKey(QStringLiteral("4711"), QStringLiteral("al")), QStringLiteral("4711AL"));
    // The user is cut to three characters before any trimming: two spaces and "b" are taken, and
    // the spaces survive inside the key. Trimming applies to the joined key, which is why " 12"
    // with no user gives "12".
    EXPECT_EQ(LiveMatchKey(QStringLiteral("4711"), QStringLiteral("  bob")), QStringLiteral("4711  B"));
    EXPECT_EQ(LiveMatchKey(QStringLiteral(" 12"), QStringLiteral("")), QStringLiteral("12"));
    EXPECT_EQ(LiveMatchKey(QStringLiteral("1"), QStringLiteral("\u00e9ve")), QStringLiteral("1\u00e9VE"));
}

// The two values of each player pair differ, so swapped fields change the body. Scores2 is a null
// string to show that its field is still sent, with nothing after the equals sign.
TQovLivescore sampleSnapshot()
{
    TQovLivescore s;
    s.MatchId = QStringLiteral("4711SMI");
    s.Player1 = QStringLiteral("JOHN O'BRIEN");
    s.Player2 = QStringLiteral("A & B+C");
    s.Team1 = QStringLiteral("\u00c9IRE");
    s.Team2 = QStringLiteral("EURO \u20ac");
    s.Score1 = 100;
    s.Score2 = 0;
    s.Left1 = 301;
    s.Left2 = 501;
    s.Legs1 = 1;
    s.Legs2 = 2;
    s.Sets1 = 3;
    s.Sets2 = 4;
    s.Games1 = 5;
    s.Games2 = 6;
    s.Tons1 = 7;
    s.Tons2 = 8;
    s.Bleg1 = 9;
    s.Bleg2 = 10;
    s.HiOut1 = 11;
    s.HiOut2 = 12;
    s.Tonplus1 = 13;
    s.Tonplus2 = 14;
    s.Max1 = 15;
    s.Max2 = 16;
    s.Dartsinleg1 = 17;
    s.Dartsinleg2 = 18;
    s.Start1 = 1;
    s.Start2 = 0;
    s.Totaldarts1 = 19;
    s.Totaldarts2 = 20;
    s.TotalPoints1 = 21;
    s.TotalPoints2 = 22;
    s.Lwat1 = 23;
    s.Lwat2 = 24;
    s.Avefactor = 3;
    s.MatchType = 1;
    s.Title = QStringLiteral("Final");
    s.MsgText = QStringLiteral("Line 1\r\nLine 2");
    s.Legstext = QStringLiteral("18, 21");
    s.Outshots = QStringLiteral("100, 40");
    s.Gameformat = QStringLiteral("Best of 5 legs.");
    s.TheUser = QStringLiteral("smith");
    s.Startfrom = 501;
    s.Scores1 = QStringLiteral("100,60");
    s.Scores2 = QString();
    return s;
}

const QDateTime kNow(QDate(2015, 7, 13), QTime(20, 15, 0));

TEST(LiveSnapshotBodyTest, SendsEveryFieldInOrderEncodedInTheSingleByteCodePage)
{
    // É is the single byte C9 here, while the euro sign was already turned into %20AC before the
    // conversion to bytes. The order on the wire is not the order in which the sample is filled:
    // the hiout and bleg fields follow startfrom.
    const QByteArray expected =
        "matchid=4711SMI&player1=JOHN%20O%26%2339;BRIEN&player2=A%20%26%20B%2BC&team1=\xc9IRE&team2=EURO%20%20AC"
        "&score1=100&score2=0&left1=301&left2=501&legs1=1&legs2=2&sets1=3&sets2=4&games1=5&games2=6"
        "&tons1=7&tons2=8&tonplus1=13&tonplus2=14&max1=15&max2=16&dil1=17&dil2=18&start1=1&start2=0"
        "&avefact=3&totalpts1=21&totalpts2=22&totaldrt1=19&totaldrt2=20&lwat1=23&lwat2=24&matchtype=1"
        "&title=Final&message=Line%201%0D%0ALine%202&updated=2015-07-13%2020:15:00"
        "&legstext=18,%2021&outshots=100,%2040&gameformat=Best%20of%205%20legs.&theuser=smith&startfrom=501"
        "&hiout1=11&hiout2=12&bleg1=9&bleg2=10&scores1=100,60&scores2=&Submit=Submit";
    EXPECT_EQ(LiveSnapshotBody(sampleSnapshot(), kNow), expected);
    EXPECT_EQ(LiveSnapshotPath(sampleSnapshot()), QStringLiteral("/liveup/uploadlive.php"));
}

TEST(LiveSnapshotBodyTest, TitleAndMessageTravelOnlyWhenNeitherIsUnchanged)
{
    struct Case {
        const char* title;
        const char* message;
        const char* path;
        bool textsSent;
    };
    // An asterisk stands for an unchanged text. The data path is chosen only when both are
    // asterisks, but the texts travel only when neither is, so the two mixed cases use the live
    // path without title or message.
    const Case cases[] = {{"*", "*", "/liveup/uploaddata.php", false},
                          {"Final", "*", "/liveup/uploadlive.php", false},
                          {"*", "News", "/liveup/uploadlive.php", false},
                          {"Final", "News", "/liveup/uploadlive.php", true}};
    for (const Case& c : cases) {
        TQovLivescore s = sampleSnapshot();
        s.Title = QString::fromLatin1(c.title);
        s.MsgText = QString::fromLatin1(c.message);
        const QByteArray body = LiveSnapshotBody(s, kNow);
        EXPECT_EQ(LiveSnapshotPath(s), QString::fromLatin1(c.path)) << c.title << c.message;
        EXPECT_EQ(body.contains("&matchtype=1&title="), c.textsSent) << c.title << c.message;
        EXPECT_EQ(body.contains("&message="), c.textsSent) << c.title << c.message;
        EXPECT_TRUE(body.contains(c.textsSent ? "&message=News&updated=" : "&matchtype=1&updated="));
    }
}

TEST(LiveTextBodyTest, SendsKeyTitleMessageTimeAndUser)
{
    // The key holds only SMI from the user, while theuser carries the full name.
    EXPECT_EQ(LiveTextBody(QStringLiteral("smith"), QStringLiteral("4711"), QStringLiteral("Club night"),
                           QStringLiteral("A v B"), kNow),
              QByteArray("matchid=4711SMI&title=Club%20night&message=A%20v%20B&updated=2015-07-13%2020:15:00"
                         "&theuser=smith&Submit=Submit"));
}

}  // namespace
}  // namespace qov
