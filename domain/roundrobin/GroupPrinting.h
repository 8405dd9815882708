#pragma once

#include <QString>

#include <vector>

namespace qov {

// What goes into the print menu of a round robin's groups, which groups a
// page of several groups holds, and how wide a grid's column prints.

struct TGroupPrintItem {
    QString Caption;
    // The group's index from 0; 100 all groups one page each; 100 + k the
    // page of groups k - 3 .. k (k = 2: groups 1 and 2).
    int Tag = 0;
    bool SeparatorBefore = false;
    bool operator==(const TGroupPrintItem&) const = default;
};

// The menu: one item a group ("Group 3", or "Group C" with ALetters), "All
// groups, one page pr. group" for more than one group, and for a one-cycle
// cross table of several groups that is linked to a WDF table or has at
// most 8 entries a group, the pages of four groups (or of the two groups).
std::vector<TGroupPrintItem> GroupPrintMenuItems(int AGroups, int ALayout, int ARounds, int APlayers,
                                                 bool AHasWdfTable, bool ALetters);

// The groups (from 1) of the page of menu tag 100 + APage: APage - 3 ..
// APage when it is divisible by 4, groups 1 and 2 for 2; none otherwise.
std::vector<int> GroupsOnOnePage(int APage);

// The printed width of a grid column APixels wide: 2.3 times, cut to a whole
// number.
int PrintedColumnWidth(int APixels);

}  // namespace qov
