/*
 * Checks where a draw's results land on paper, as page, row, place label and entry, and which
 * columns a match type gets. Lines and Labels run the layout and flatten it into short texts, and
 * Texts builds the expected list, so a failed comparison shows the rows at fault. In the expected
 * texts pages count from 1 and rows from 0.
 */
#include "domain/reports/DrawResultsLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>

using namespace qov;

namespace {

QStringList Texts(std::initializer_list<const char*> ATexts)
{
    QStringList texts;
    for (const char* text : ATexts)
        texts << QString::fromLatin1(text);
    return texts;
}

// The lines as "page:row label #entry" texts (entries counted from 1).
QStringList Lines(int AEntries, int ARowsPerPage)
{
    QStringList lines;
    for (const TResultListLine& line : ResultListLayout(AEntries, ARowsPerPage)) {
        QString text = QStringLiteral("%1:%2").arg(line.Page).arg(line.Row);
        if (!line.Label.isEmpty())
            text += u' ' + line.Label;
        // A negative Entry marks a line that carries a label alone, as in "1:0 1". Real entries
        // count from 0 in the layout.
        if (line.Entry >= 0)
            text += QStringLiteral(" #%1").arg(line.Entry + 1);
        lines << text;
    }
    return lines;
}

QStringList Labels(int AEntries, int ARowsPerPage)
{
    QStringList labels;
    for (const TResultListLine& line : ResultListLayout(AEntries, ARowsPerPage))
        if (!line.Label.isEmpty())
            labels << line.Label;
    return labels;
}

TEST(DrawResultsLayout, EightEntriesStandUnderTheirPlaces)
{
    // Labels 1 and 2 are lines of their own, listed ahead of the entries whose rows they share.
    // From 3-4 on, a label shares the line of its first entry. One row stays free between the
    // groups, here rows 1, 3 and 6.
    EXPECT_EQ(Lines(8, 60), Texts({"1:0 1", "1:2 2", "1:0 #1", "1:2 #2", "1:4 3-4 #3", "1:5 #4",
                                         "1:7 5-8 #5", "1:8 #6", "1:9 #7", "1:10 #8"}));
}

TEST(DrawResultsLayout, LabelsFollowTheDrawSize)
{
    EXPECT_EQ(Labels(16, 60), Texts({"1", "2", "3-4", "5-8", "9-16"}));
    EXPECT_EQ(Labels(2, 60), Texts({"1", "2"}));
    EXPECT_EQ(Labels(1, 60), Texts({"1"}));
    EXPECT_TRUE(Lines(0, 60).isEmpty());
    // A draw short of entries ends its last label's places early.
    EXPECT_EQ(Labels(5, 60), Texts({"1", "2", "3-4", "5-8"}));
    EXPECT_EQ(Labels(2048, 60).back(), QStringLiteral("1025-2048"));
}

// Pages of 10 rows: the 9th entry goes to the next page, and a label that
// would stand below the page's last row moves there with its first entry.
TEST(DrawResultsLayout, ALongListRunsOnToTheNextPages)
{
    const QStringList lines = Lines(16, 10);
    // The first seven lines, up to "1:7 5-8 #5", are skipped. Entry 8 opens page 2 at row 0, and
    // row 1 stays free before the next label.
    EXPECT_EQ(lines.mid(7), Texts({"1:8 #6", "1:9 #7", "2:0 #8", "2:2 9-16 #9", "2:3 #10", "2:4 #11", "2:5 #12",
                                         "2:6 #13", "2:7 #14", "2:8 #15", "2:9 #16"}));
    // Entry 4 fills row 5, the last of six. After a free row the next label would need row 7, so
    // it opens page 2 at row 0 with no gap above it.
    const QStringList moved = Lines(8, 6);
    EXPECT_EQ(moved.mid(5), Texts({"1:5 #4", "2:0 5-8 #5", "2:1 #6", "2:2 #7", "2:3 #8"}));
    for (const TResultListLine& line : ResultListLayout(2048, 60))
        EXPECT_LT(line.Row, 60);
}

TEST(DrawResultsLayout, ColumnsByMatchType)
{
    const TResultListColumns singles = ResultListColumns(0, true);
    EXPECT_TRUE(singles.Player);
    EXPECT_TRUE(singles.Team);
    EXPECT_EQ(singles.TeamFrom, 120);
    const TResultListColumns pairs = ResultListColumns(1, true);
    EXPECT_FALSE(pairs.Player);
    EXPECT_EQ(pairs.TeamFrom, 130);
    EXPECT_EQ(pairs.TeamTo, 160);
    EXPECT_EQ(ResultListColumns(3, true).TeamFrom, 120);
    // For match type 5 the flag decides: true hides the team column and false shows it.
    EXPECT_FALSE(ResultListColumns(5, true).Team);
    EXPECT_TRUE(ResultListColumns(5, false).Team);
}

}  // namespace
