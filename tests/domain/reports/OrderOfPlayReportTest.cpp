/*
 * Checks how a flat list of order-of-play rows turns into titled groups with one card a match. Row
 * fills a row with texts that contain its match number, so a card can be traced back to the row it
 * came from, and Titles collects the group titles. The plan either keeps all rows in one group
 * under a given label or splits them by group number, and the tests cover both.
 */
#include "domain/reports/OrderOfPlayReport.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The defaults describe a card with no start mark and empty result boxes: toss "N" marks neither
// side, and 0 - 0 counts as no result.
TOopReportRow Row(int AGroup, const QString& AMatch, const QString& AToss = u"N"_s, const QString& ALegs1 = u"0"_s,
                  const QString& ALegs2 = u"0"_s)
{
    TOopReportRow row;
    row.Group = AGroup;
    row.Matchnum = AMatch;
    row.Player1 = u"Home %1"_s.arg(AMatch);
    row.Player2 = u"Away %1"_s.arg(AMatch);
    row.Toss = AToss;
    row.Legs1 = ALegs1;
    row.Legs2 = ALegs2;
    row.Board = u"B%1"_s.arg(AMatch);
    row.Time = u"19:%1"_s.arg(AMatch);
    row.Marker = u"M%1"_s.arg(AMatch);
    return row;
}

QStringList Titles(const std::vector<TOopReportGroup>& AGroups)
{
    QStringList titles;
    for (const TOopReportGroup& group : AGroups)
        titles << group.Title;
    return titles;
}

}  // namespace

TEST(OrderOfPlayReportTest, AGroupLabelIsEmptyForOneGroupAndALetterOnlyWhenAsked)
{
    // The arguments are the number of groups, the group's own number and whether letters are
    // wanted: group 3 of 4 is "3" or "C".
    EXPECT_EQ(OopReportGroupLabel(1, 1, true), QString());
    EXPECT_EQ(OopReportGroupLabel(4, 3, false), u"3"_s);
    EXPECT_EQ(OopReportGroupLabel(4, 3, true), u"C"_s);
}

TEST(OrderOfPlayReportTest, OneGroupIsOneRunOfCardsUnderItsTitle)
{
    const std::vector<TOopReportRow> rows{Row(2, u"1"_s, u"L"_s, u"2"_s, u"0"_s), Row(2, u"2"_s, u"R"_s),
                                          Row(2, u"3"_s, u"N"_s, u"1"_s, u"1"_s)};
    // With splitting off, the title takes the label passed in, B, and not the group number 2 that
    // the rows carry.
    const std::vector<TOopReportGroup> labelled =
        PlanOrderOfPlayReport(rows, u"Club night"_s, u"Best of 3 legs"_s, false, u"B"_s, false);
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_EQ(labelled[0].Title, u"Club night - Group B"_s);
    ASSERT_EQ(labelled[0].Cards.size(), 3u);
    const TOopReportCard& first = labelled[0].Cards[0];
    // The match number is text in the row and a number on the card.
    EXPECT_EQ(first.Matchnum, 1);
    EXPECT_EQ(first.Player1, u"Home 1"_s);
    EXPECT_EQ(first.Player2, u"Away 1"_s);
    EXPECT_EQ(first.Board, u"B1"_s);
    EXPECT_EQ(first.Time, u"19:1"_s);
    EXPECT_EQ(first.Marker, u"M1"_s);
    EXPECT_EQ(first.Format, u"Best of 3 legs"_s);
    EXPECT_EQ(first.Group, u"B"_s);
    // Who starts is marked at that side; a played result shows, "0" - "0"
    // leaves both boxes empty, a drawn result shows both.
    EXPECT_EQ(QStringList({first.Start1, first.Start2}), QStringList({u"X"_s, QString()}));
    EXPECT_EQ(QStringList({first.LegSetL, first.LegSetR}), QStringList({u"2"_s, u"0"_s}));
    const TOopReportCard& second = labelled[0].Cards[1];
    EXPECT_EQ(QStringList({second.Start1, second.Start2}), QStringList({QString(), u"X"_s}));
    EXPECT_EQ(QStringList({second.LegSetL, second.LegSetR}), QStringList({QString(), QString()}));
    const TOopReportCard& third = labelled[0].Cards[2];
    EXPECT_EQ(QStringList({third.Start1, third.Start2}), QStringList({QString(), QString()}));
    EXPECT_EQ(QStringList({third.LegSetL, third.LegSetR}), QStringList({u"1"_s, u"1"_s}));

    // An empty label leaves the bare title without a group part. No rows give no groups at all,
    // not one group without cards.
    EXPECT_EQ(Titles(PlanOrderOfPlayReport(rows, u"Club night"_s, QString(), false, QString(), false)),
              QStringList{u"Club night"_s});
    EXPECT_TRUE(PlanOrderOfPlayReport({}, u"Club night"_s, QString(), false, QString(), false).empty());
}

TEST(OrderOfPlayReportTest, AllGroupsStartAGroupWhereTheGroupNumberChanges)
{
    // Match numbers start again in each group, so the change in Group is what separates the cards.
    const std::vector<TOopReportRow> rows{Row(1, u"1"_s), Row(1, u"2"_s), Row(2, u"1"_s), Row(3, u"1"_s),
                                          Row(3, u"2"_s)};
    const std::vector<TOopReportGroup> numbers =
        PlanOrderOfPlayReport(rows, u"Cup"_s, u"Best of 5 legs"_s, true, QString(), false);
    EXPECT_EQ(Titles(numbers), (QStringList{u"Cup - Group 1"_s, u"Cup - Group 2"_s, u"Cup - Group 3"_s}));
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].Cards.size(), 2u);
    EXPECT_EQ(numbers[1].Cards.size(), 1u);
    EXPECT_EQ(numbers[2].Cards.back().Group, u"3"_s);

    EXPECT_EQ(Titles(PlanOrderOfPlayReport(rows, u"Cup"_s, QString(), true, QString(), true)),
              (QStringList{u"Cup - Group A"_s, u"Cup - Group B"_s, u"Cup - Group C"_s}));
    // From group 24 on the labels stay numbers even with letters.
    const std::vector<TOopReportRow> many{Row(1, u"1"_s), Row(24, u"1"_s)};
    // One group numbered 24 switches the whole report to numbers, so group 1 prints as 1 and not
    // as A. The group's number matters here, not how many groups there are, since the list has
    // just two.
    EXPECT_EQ(Titles(PlanOrderOfPlayReport(many, u"Cup"_s, QString(), true, QString(), true)),
              (QStringList{u"Cup - Group 1"_s, u"Cup - Group 24"_s}));
}
