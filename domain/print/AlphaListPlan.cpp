/*
 * Puts the rows of an alphabetical list in print order, then works out how many fit on a page and
 * which of them show a letter.
 */
#include "domain/print/AlphaListPlan.h"

#include "platform/DbConnection.h"

#include <algorithm>
#include <cmath>

namespace qov {

std::vector<TEntryAlphaRow> SortEntryAlphaRows(std::vector<TEntryAlphaRow> ARows, bool AByEntry)
{
    std::erase_if(ARows, [](const TEntryAlphaRow& ARow) { return ARow.Last[0].isEmpty() || ARow.First[0].isEmpty(); });
    std::stable_sort(ARows.begin(), ARows.end(), [AByEntry](const TEntryAlphaRow& A, const TEntryAlphaRow& B) {
        if (AByEntry && A.Entry != B.Entry)
            return A.Entry < B.Entry;
        for (std::size_t member = 0; member < A.Last.size(); ++member) {
            if (const int last = CompareTextNoCase(A.Last[member], B.Last[member]); last != 0)
                return last < 0;
            if (const int first = CompareTextNoCase(A.First[member], B.First[member]); first != 0)
                return first < 0;
        }
        // Equal rows must compare as false; the stable sort then leaves them in their incoming
        // order.
        return false;
    });
    return ARows;
}

bool TAlphaTemplatePlan::ShowsLetter(const std::vector<QString>& ALetters, int AIndex) const
{
    if (AIndex < 0 || AIndex >= int(ALetters.size()))
        return false;
    // Row 0 satisfies the first test, so AIndex - 1 is never read below zero.
    return AIndex % RowsPerPage == 0 || ALetters[std::size_t(AIndex)] != ALetters[std::size_t(AIndex - 1)];
}

TAlphaTemplatePlan PlanAlphaTemplate(int ARows, double ARowMm)
{
    // A4 less the margins, the page and column headers and the page footer.
    constexpr double BandMm = 297 - 2 * 10 - 9 - 12 - 6.2;
    TAlphaTemplatePlan plan;
    // The band is 249.8 mm: rows of 6 mm give 41 a page, and 100 rows give (100 + 40) / 41 = 3
    // pages.
    plan.RowsPerPage = std::max(1, int(std::floor(BandMm / std::max(ARowMm, 1.0))));
    plan.Pages = (std::max(ARows, 0) + plan.RowsPerPage - 1) / plan.RowsPerPage;
    return plan;
}

}  // namespace qov
