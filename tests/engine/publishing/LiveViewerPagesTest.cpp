/*
 * Checks how pages of the live score service are read back: the list page into entries for a
 * selection box, a match page into a snapshot, checkout texts into display lines, and a match id
 * into its position in the list. Malformed dates and numbers must come back as a failed result,
 * not as default values. Position 0 of the list belongs to the prompt, which lets the lookup use 0
 * for "not found".
 */
#include "engine/publishing/LiveViewerPages.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace qov {
namespace {

using namespace Qt::StringLiterals;

TEST(LiveViewerPages, TagValueNeedsBothTagsInOrder)
{
    struct Case {
        const char* line;
        const char* value;
    };
    // A missing closing tag, tags in the wrong order, another tag and an empty value all give the
    // same empty string, so a caller cannot tell them apart.
    const Case cases[] = {
        {"<left1>301</left1>", "301"},
        {"x <left1>Final</left1> y", "Final"},
        {"<left1>301", ""},
        {"</left1>301<left1>", ""},
        {"<left1></left1>", ""},
        {"<left2>301</left2>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagValue(QString::fromLatin1(c.line), u"left1"_s), QString::fromLatin1(c.value)) << c.line;
}

TEST(LiveViewerPages, ListEntriesShowDateTimeAndTitleInThePagesOrder)
{
    // The lines end partly in CR LF and partly in LF, and the line without tags must add no entry.
    const QByteArray page = "<html>\n"
                            "<id1>1</id1><title1>Final</title1><updated>2015-07-13 20:15:00</updated>"
                            "<matchid>4711SMI</matchid>\r\n"
                            "<p>no entry</p>\n"
                            "<id1>2</id1><title1>Semi</title1><matchid>99JON</matchid>\n";
    const Result<QList<TLiveListEntry>> list = ParseLiveList(page);
    ASSERT_TRUE(list.ok()) << list.error().toStdString();
    ASSERT_EQ(list.value().size(), 3);
    EXPECT_EQ(list.value().at(0).Text, u"<select live score to view>"_s);
    EXPECT_TRUE(list.value().at(0).Data.MatchId.isEmpty());
    // The entry shows the date in the system's short format, so the expected text is built with
    // the same locale. The seconds are dropped.
    const QString date = QLocale::system().toString(QDate(2015, 7, 13), QLocale::ShortFormat);
    EXPECT_EQ(list.value().at(1).Text, date + u" 20:15 - Final"_s);
    EXPECT_EQ(list.value().at(1).Data.MatchId, u"4711SMI"_s);
    // Without "updated" the entry never takes the date of the line before.
    EXPECT_EQ(list.value().at(2).Text, u"  - Semi"_s);
    EXPECT_EQ(list.value().at(2).Data.MatchId, u"99JON"_s);
}

TEST(LiveViewerPages, AListWithoutMatchesHoldsOnlyThePromptAndABadDateIsRefused)
{
    const Result<QList<TLiveListEntry>> empty = ParseLiveList("<html>\n</html>\n");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value().size(), 1);
    // Month 13 and day 45 make the whole list fail, not just this entry.
    EXPECT_FALSE(ParseLiveList("<id1>1</id1><updated>2015-13-45 20:15:00</updated>\n").ok());
}

TEST(LiveViewerPages, AMatchPageFillsTheSnapshotByTheFirstTagOfEachLine)
{
    // Only the first tag of a line counts: the 999 behind score1 is ignored, and left1 comes from
    // the next line as 441. The message tag is not carried over into the snapshot.
    const QByteArray page = "<player1>JOHN O'BRIEN</player1>\n"
                            "<player2>JANE DOE</player2>\n"
                            "<score1>60</score1><left1>999</left1>\n"
                            "<left1>441</left1>\n"
                            "<scores1>60,45</scores1>\n"
                            "<start>1</start>\n"
                            "<startfrom>501</startfrom>\n"
                            "<totaldrt1>3</totaldrt1>\n"
                            "<legstext>18, 21</legstext>\n"
                            "<updated>2015-07-13 20:15:42</updated>\n"
                            "<message>ignored</message>\n";
    const Result<TQovLivescore> match = ParseLiveMatch(page, u"4711SMI"_s, QDateTime());
    ASSERT_TRUE(match.ok()) << match.error().toStdString();
    const TQovLivescore& m = match.value();
    EXPECT_EQ(m.MatchId, u"4711SMI"_s);
    EXPECT_EQ(m.Player1, u"JOHN O'BRIEN"_s);
    EXPECT_EQ(m.Player2, u"JANE DOE"_s);
    EXPECT_EQ(m.Score1, 60);
    EXPECT_EQ(m.Left1, 441);
    EXPECT_EQ(m.Scores1, u"60,45"_s);
    EXPECT_EQ(m.Start1, 1);
    EXPECT_EQ(m.Startfrom, 501);
    EXPECT_EQ(m.Totaldarts1, 3);
    EXPECT_EQ(m.Legstext, u"18, 21"_s);
    EXPECT_EQ(m.Updated, QDateTime(QDate(2015, 7, 13), QTime(20, 15, 42)));
    EXPECT_TRUE(m.MsgText.isEmpty());
}

TEST(LiveViewerPages, AnEmptyMatchPageLeavesNoMatchAndBadValuesAreRefused)
{
    // An empty page is no error. The result is a snapshot without a match id, even though an id
    // was passed in.
    EXPECT_TRUE(ParseLiveMatch("", u"4711SMI"_s, QDateTime()).value().MatchId.isEmpty());
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    // An empty time takes the time passed in, whereas an empty score in the loop below is refused.
    EXPECT_EQ(ParseLiveMatch("<updated></updated>\n", u"X"_s, now).value().Updated, now);
    for (const char* page : {"<left1>abc</left1>\n", "<score1></score1>\n", "<updated>2015-02-30 10:00:00</updated>\n"})
        EXPECT_FALSE(ParseLiveMatch(page, u"X"_s, now).ok()) << page;
}

TEST(LiveViewerPages, CheckoutLinesPutTheNewestFirst)
{
    // The two lists are paired by position and then reversed: 21 goes with 40, 18 with 100. Lists
    // of different length give no lines at all.
    EXPECT_EQ(CheckoutLines(u"18, 21"_s, u"100, 40"_s), (QStringList{u"DO:\t 21/40"_s, u"DO:\t18/100"_s}));
    EXPECT_TRUE(CheckoutLines(u"18, 21"_s, u"100"_s).isEmpty());
    EXPECT_TRUE(CheckoutLines(QString(), QString()).isEmpty());
}

TEST(LiveViewerPages, FindLiveEntrySkipsThePrompt)
{
    const QList<TLiveListEntry> entries{{u"prompt"_s, {}}, {u"a"_s, {u"A"_s, u"1"_s, {}, {}}},
                                        {u"b"_s, {u"B"_s, u"2"_s, {}, {}}}};
    // The position counts the prompt, so the second match is at 2.
    EXPECT_EQ(FindLiveEntry(u"2"_s, entries), 2);
    EXPECT_EQ(FindLiveEntry(u"3"_s, entries), 0);
    // The prompt's own match id is empty, yet an empty id still yields 0.
    EXPECT_EQ(FindLiveEntry(QString(), entries.mid(0, 1)), 0);
}

}  // namespace
}  // namespace qov
