/*
 * Checks the figures of the averages lists: how an average is split into whole part and decimals,
 * how a row works out its average and its percentage at doubles, and how rows are sorted.
 */
#include "domain/stats/AverageRows.h"
#include "domain/stats/QovAveSplit.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(QovAveSplit, WholePartAndDecimalsForThePrintedSheets)
{
    struct Case {
        float Average;
        int Int;
        int Frac;
        const char* StrInt;
        const char* StrFrac;
    };
    // The numbers are cut off and the texts rounded: 25.678 gives 67 but "68". Zero and negative
    // averages give "0" for the decimals, not "00".
    const Case cases[] = {
        {25.678f, 25, 67, "25", "68"},
        {33.4f, 33, 40, "33", "40"},
        {7.5f, 7, 50, "7", "50"},
        // The printed texts round together, never 25 and 00.
        {25.999f, 25, 99, "26", "00"},
        {0.0f, 0, 0, "0", "0"},
        {-3.5f, 0, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        const TQovAveSplit split(c.Average);
        EXPECT_FLOAT_EQ(split.Average(), c.Average);
        EXPECT_EQ(split.Intvalue(), c.Int) << c.Average;
        EXPECT_EQ(split.Fracvalue(), c.Frac) << c.Average;
        EXPECT_EQ(split.StrInval(), QString::fromLatin1(c.StrInt)) << c.Average;
        EXPECT_EQ(split.StrFracVal(), QString::fromLatin1(c.StrFrac)) << c.Average;
    }
}

TEST(QovAveSplit, ANonPositiveAverageKeepsThePartsOfTheLastOne)
{
    TQovAveSplit split(40.5f);
    // Only Average() follows the new value; the texts still come from 40.5.
    split.SetAverage(0);
    EXPECT_EQ(split.Average(), 0);
    EXPECT_EQ(split.StrInval(), u"40"_s);
    EXPECT_EQ(split.StrFracVal(), u"50"_s);
}

TEST(AverageRows, AverageAndHitPercentGiveZeroWithoutDarts)
{
    TAverageRow row;
    row.Points = 501;
    row.Darts = 45;
    // 501 points with 45 darts are 11.13 a dart, or 33.4 for three.
    EXPECT_NEAR(row.Average(3), 33.4, 1e-4);
    EXPECT_NEAR(row.Average(1), 501.0 / 45, 1e-4);
    EXPECT_EQ(row.HitPercent(), 0) << "no throws at a double";
    row.Hits = 1;
    row.ThrowsOnDouble = 8;
    EXPECT_DOUBLE_EQ(row.HitPercent(), 12.5);
    // The points stay at 501, so the 0 comes from the check on the darts, not from an empty row.
    row.Darts = 0;
    EXPECT_EQ(row.Average(3), 0);
}

TEST(AverageRows, SortedByAverageOrByTeamThenAverage)
{
    const auto row = [](const char* AName, const char* ATeam, int APoints) {
        TAverageRow r;
        r.Name = QString::fromLatin1(AName);
        r.Team = QString::fromLatin1(ATeam);
        r.Points = APoints;
        // Equal darts make the points decide: the averages for three darts are 30, 60, 90 and 45.
        r.Darts = 30;
        return r;
    };
    const std::vector<TAverageRow> rows{row("Anna", "RED", 300), row("Bert", "BLU", 600), row("Cleo", "RED", 900),
                                        row("Dan", "BLU", 450)};
    const auto names = [](const std::vector<TAverageRow>& ARows) {
        QStringList result;
        for (const TAverageRow& r : ARows)
            result << r.Name;
        return result.join(u',');
    };
    // Sorting works in place, so each order starts from its own copy.
    std::vector<TAverageRow> byAverage = rows;
    SortAverageRows(byAverage, false);
    EXPECT_EQ(names(byAverage), u"Cleo,Bert,Dan,Anna"_s);
    std::vector<TAverageRow> byTeam = rows;
    SortAverageRows(byTeam, true);
    // Teams go up by name, BLU before RED, while averages within a team go down: 60 and 45, then
    // 90 and 30.
    EXPECT_EQ(names(byTeam), u"Bert,Dan,Cleo,Anna"_s);
}
