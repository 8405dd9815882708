#pragma once

#include "domain/knockout/DrawHelper.h"

#include <vector>

namespace qov {

// The page arithmetic of a printed knockout draw. The draw is printed on
// landscape pages, up to five rounds side by side on a page. The pages of
// the main part show a slice of the first round (Factor matches of it on
// each page) with the matches of the later rounds that they feed; the pages
// after the main part show the last rounds down to the final.
class TQovDrawpages {
public:
    TQovDrawpages() = default;
    TQovDrawpages(TDrawType ADrawtype, int AGroups);

    TDrawType Drawtype() const { return FDrawtype; }
    void SetDrawtype(TDrawType AValue) { FDrawtype = AValue; }
    // First-round matches shown on one page of the main part.
    int Factor() const { return FFactor; }
    void SetFactor(int AValue) { FFactor = AValue; }
    // Pages of the printout.
    int Pages() const { return FPages; }
    void SetPages(int AValue) { FPages = AValue; }
    int Groups() const { return FGroups; }
    void SetGroups(int AValue) { FGroups = AValue; }
    // The page on which the last part, the finals, begins; 0 for none.
    int Lastpage() const { return FLastpage; }
    void SetLastpage(int AValue) { FLastpage = AValue; }

    // Computes factor, pages and last page from the draw type and groups.
    void FillData();

private:
    TDrawType FDrawtype = TDrawType::dr8;
    int FFactor = 16;
    int FPages = 1;
    int FGroups = 1;
    int FLastpage = 0;
};

// The match number (from 1) of the first box of column AColumn (1 = the last
// round shown on the page, counting leftwards, up to 5) on page APage (from
// 1) with AFactor first-round matches a page; 0 where no formula applies.
// Numbers below 1 lie before the draw (the column shows no round).
int PrintedDrawLine(int AColumn, int APage, int AFactor, TDrawType ADrawtype);

// One column of a printed page: AColumn as above, the first match (from 1)
// and the number of its matches on the page, and the round it belongs to
// (1 = the first round).
struct TPrintedDrawColumn {
    int Column = 0;
    int FirstMatch = 0;
    int Matches = 0;
    int Round = 0;

    friend bool operator==(const TPrintedDrawColumn&, const TPrintedDrawColumn&) = default;
};

// The columns printed on page APage, leftmost (the earliest round) first.
// Column c holds 2^(c-1) matches; the main part's pages have as many
// columns as the factor allows (16: five, 8: four, 4: three); the two pages
// of halves of the largest draws have five, and the finals page (also the
// one page of a small draw) three after pages of three, four up to 128
// places, else five; a column whose first match lies outside the draw is
// left out, and a column never runs past the end of its round.
std::vector<TPrintedDrawColumn> PrintedDrawColumns(int APage, int AFactor, TDrawType ADrawtype);

// The entry lines of the leftmost column of a page: two for each match.
int PrintedDrawLinesOnPage(int APage, int AFactor, TDrawType ADrawtype);

}  // namespace qov
