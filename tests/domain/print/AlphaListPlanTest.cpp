#include "domain/print/AlphaListPlan.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEntryAlphaRow Entry(int AEntry, const QString& ALast1, const QString& AFirst1, const QString& ALast2,
                     const QString& AFirst2 = u"A"_s)
{
    TEntryAlphaRow row;
    row.Entry = AEntry;
    row.Last = {ALast1, ALast2, QString()};
    row.First = {AFirst1, AFirst2, QString()};
    return row;
}

std::vector<int> Entries(const std::vector<TEntryAlphaRow>& ARows)
{
    std::vector<int> entries;
    for (const TEntryAlphaRow& row : ARows)
        entries.push_back(row.Entry);
    return entries;
}

// By the members' names in turn (letter case aside), or by entry number
// first; an entry whose first member has no last or first name is dropped.
TEST(AlphaListPlan, EntriesSortByMembersOrByEntryNumber)
{
    const std::vector<TEntryAlphaRow> rows = {
        Entry(4, u"smith"_s, u"Jo"_s, u"Young"_s),  Entry(1, u"Smith"_s, u"Jo"_s, u"Adams"_s),
        Entry(3, u"Adams"_s, u"Ruth"_s, u"Zane"_s), Entry(2, u"Adams"_s, u"Bob"_s, u"Zane"_s),
        Entry(5, u""_s, u"Nameless"_s, u"Any"_s),   Entry(6, u"Firstless"_s, u""_s, u"Any"_s),
    };
    EXPECT_EQ(Entries(SortEntryAlphaRows(rows, false)), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(Entries(SortEntryAlphaRows(rows, true)), (std::vector<int>{1, 2, 3, 4}));
}

// 43 rows of 5.8 mm (41 of 6 mm) fit between the headers and the footer;
// the letter shows where it changes and at the top of every page.
TEST(AlphaListPlan, TemplatePagesAndLetters)
{
    struct Case {
        int Rows;
        double RowMm;
        int PerPage;
        int Pages;
    };
    for (const Case& c : {Case{0, 5.8, 43, 0}, Case{1, 5.8, 43, 1}, Case{43, 5.8, 43, 1}, Case{44, 5.8, 43, 2},
                          Case{2048, 5.8, 43, 48}, Case{82, 6, 41, 2}, Case{83, 6, 41, 3}}) {
        const TAlphaTemplatePlan plan = PlanAlphaTemplate(c.Rows, c.RowMm);
        EXPECT_EQ(plan.RowsPerPage, c.PerPage) << c.Rows;
        EXPECT_EQ(plan.Pages, c.Pages) << c.Rows;
    }
    const TAlphaTemplatePlan plan = PlanAlphaTemplate(50, 5.8);
    EXPECT_EQ(plan.PageOfRow(42), 1);
    EXPECT_EQ(plan.PageOfRow(43), 2);
    std::vector<QString> letters(50, u"A"_s);
    letters[10] = letters[11] = u"B"_s;
    std::vector<int> shown;
    for (int row = 0; row < 50; ++row)
        if (plan.ShowsLetter(letters, row))
            shown.push_back(row);
    EXPECT_EQ(shown, (std::vector<int>{0, 10, 12, 43}));
}

}  // namespace
