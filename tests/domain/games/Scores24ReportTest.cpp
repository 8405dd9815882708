#include "domain/games/Scores24.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

struct CellCase {
    int Index;
    int Rows;
    TScores24ReportCell Cell;
};

TEST(Scores24Report, VisitsFillEachColumnFromTheTopThenTheNextPage)
{
    const CellCase cases[] = {
        {0, 3, {0, 0, 0}},   // the first visit heads the first column
        {2, 3, {0, 0, 2}},   // the last line of the first column
        {3, 3, {0, 1, 0}},   // the next column starts at the top
        {11, 3, {0, 3, 2}},  // the last line of the page
        {12, 3, {1, 0, 0}},  // the next page starts in its first column
        {25, 3, {2, 0, 1}},
        {5, 0, {1, 1, 0}},   // no room for a line still places one a column
        {7, -4, {1, 3, 0}},
    };
    for (const CellCase& c : cases) {
        const TScores24ReportCell cell = Scores24ReportCell(c.Index, c.Rows);
        EXPECT_EQ(cell.Page, c.Cell.Page) << c.Index << " in " << c.Rows;
        EXPECT_EQ(cell.Column, c.Cell.Column) << c.Index << " in " << c.Rows;
        EXPECT_EQ(cell.Row, c.Cell.Row) << c.Index << " in " << c.Rows;
    }
}

}  // namespace
