/*
 * Searches the items of laid-out print pages for texts by box and, where asked, by game, side, row
 * and column.
 */
#include "domain/print/SheetItems.h"

namespace qov {

namespace {

bool IsSheetTextOf(const TPrintItem& AItem, int ABox, int AGame, int ASide, int ARow, int AColumn)
{
    // A negative number matches anything, except for ABox, which is compared as it is.
    return AItem.Kind == TPrintItemKind::Text && AItem.Box == ABox && (AGame < 0 || AItem.Game == AGame)
           && (ASide < 0 || AItem.Side == ASide) && (ARow < 0 || AItem.Row == ARow)
           && (AColumn < 0 || AItem.Column == AColumn);
}

}  // namespace

std::vector<const TPrintItem*> SheetTexts(const std::vector<TPrintPage>& APages, int ABox, int AGame, int ASide,
                                          int ARow, int AColumn)
{
    // The pointers lead into APages, so they hold only while its pages and their item lists stay
    // alive and unchanged.
    std::vector<const TPrintItem*> found;
    for (const TPrintPage& page : APages)
        for (const TPrintItem& item : page.Items)
            if (IsSheetTextOf(item, ABox, AGame, ASide, ARow, AColumn))
                found.push_back(&item);
    return found;
}

int SheetPageOf(const std::vector<TPrintPage>& APages, int ABox, int AGame, int ASide, int ARow, int AColumn)
{
    // The first page with a match wins, counted from 0; -1 means that none was found.
    for (int p = 0; p < int(APages.size()); ++p)
        for (const TPrintItem& item : APages[size_t(p)].Items)
            if (IsSheetTextOf(item, ABox, AGame, ASide, ARow, AColumn))
                return p;
    return -1;
}

}  // namespace qov
