/*
 * Builds the print menu of a round robin and translates its tags for shared pages back into group
 * numbers; the tags made in GroupPrintMenuItems and the arithmetic in GroupsOnOnePage must stay in
 * step.
 */
#include "domain/roundrobin/GroupPrinting.h"

#include "domain/util/QovUtil.h"

namespace qov {

std::vector<TGroupPrintItem> GroupPrintMenuItems(int AGroups, int ALayout, int ARounds, int APlayers,
                                                 bool AHasWdfTable, bool ALetters)
{
    std::vector<TGroupPrintItem> items;
    for (int group = 1; group <= AGroups; ++group)
        items.push_back({QStringLiteral("Group ") + (ALetters ? TQovUtil::Num2Char(group) : QString::number(group)), group - 1,
                         false});
    if (AGroups <= 1)
        return items;
    items.push_back({QStringLiteral("All groups, one page pr. group"), 100, false});
    if (ALayout != 0 || ARounds != 1 || !(AHasWdfTable || APlayers < 9))
        return items;
    if (AGroups == 2) {
        items.push_back({QStringLiteral("Groups 1-2 on one page"), 102, true});
        return items;
    }
    if (AGroups % 4 != 0)
        return items;
    // The pages of groups 5 and beyond only up to 16 groups.
    const int pages = AGroups <= 16 ? AGroups / 4 : 1;
    // Page 2 reads "Groups 5-8 on one page" and has tag 108, from which GroupsOnOnePage(8) gives 5
    // to 8 again. Only the first of these items has a separator.
    for (int page = 1; page <= pages; ++page)
        items.push_back({QStringLiteral("Groups %1-%2 on one page").arg(page * 4 - 3).arg(page * 4), 100 + page * 4,
                         page == 1});
    return items;
}

std::vector<int> GroupsOnOnePage(int APage)
{
    if (APage == 2)
        return {1, 2};
    if (APage <= 0 || APage % 4 != 0)
        return {};
    return {APage - 3, APage - 2, APage - 1, APage};
}

int PrintedColumnWidth(int APixels)
{
    // Multiplying first keeps the fraction until the end: 7 pixels give 161 / 10 = 16.
    return APixels * 23 / 10;
}

}  // namespace qov
