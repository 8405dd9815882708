#pragma once

#include "domain/knockout/DrawHelper.h"

#include <QRect>
#include <QString>

#include <array>

namespace qov {

class TDrawLabel;

// What the pages of a printed knockout draw are, as their headings and
// winner captions name them. Pages are numbered as the footers show them,
// from 1: first the group pages, each with a slice of the early rounds;
// in the largest draws (2048 places, and 1024 places printed eight
// first-round matches a page) then two group-finals pages, the upper and
// the lower half of the last rounds before the final; last the finals page.
// A draw printed on one page has that page only, and it is its finals page.
struct TDrawPrintPlan {
    // The group pages (0 for a one-page draw).
    int GroupPages = 0;
    // The finals page.
    int FinalsPage = 1;
    // Whether the two pages before the finals page are group-finals pages.
    bool GroupFinals = false;

    friend bool operator==(const TDrawPrintPlan&, const TDrawPrintPlan&) = default;
};

// The plan of a draw printed with AFactor first-round matches a page.
TDrawPrintPlan DrawPrintPlan(TDrawType ADrawtype, int AFactor);

// Whether each group fills two pages (its halves "A" and "B"): the pages
// follow the groups (ASplit) and there are more group pages than groups.
bool DrawGroupsOnTwoPages(const TDrawPrintPlan& APlan, int AGroups, bool ASplit);

// The heading at the top right of page APage of a draw of AGroups groups
// played in ASessions sessions; empty for a draw of one group. The finals
// page reads "FINALS", the group-finals pages "GROUP FINALS 1" and "2", a
// group page names its group (and half) and, with two sessions, the
// session of the group: the first half of the groups plays in "SESSION 1".
// With four sessions only AFourSessionLabels names them, and only on the
// group pages of the largest draws, a quarter of the group pages a session.
QString DrawPageHeading(const TDrawPrintPlan& APlan, int APage, int AGroups, int ASessions, bool ASplit,
                        bool AFourSessionLabels);

// The caption of the winner box at the bottom right of page APage:
// "CHAMPION" on the finals page, "FINALIST 1" and "FINALIST 2" on the
// group-finals pages, else the winner of the page's group (or half).
QString DrawWinnerCaption(const TDrawPrintPlan& APlan, int APage, int AGroups, bool ASplit);

// The number column at the left of a match box, four lines from the top:
// the match number, the start time (empty for "00:00"), then the word
// "Board" and the board (both empty when no board is set: "", "0" or "-").
std::array<QString, 4> DrawBoxNumberTexts(const TDrawLabel& ABox);

// Where the number column of the box ABox stands: its left sixth (an eighth
// of the box's column with the gaps beside the box), the four lines each a
// quarter of the box's height.
struct TDrawBoxNumberCells {
    QRect Column;
    std::array<QRect, 4> Lines;
};
TDrawBoxNumberCells DrawBoxNumberCells(const QRect& ABox);

// An entry's average as printed beside its name: two decimals, empty when
// there is none (0 or less).
QString DrawAverageText(double AAverage);

}  // namespace qov
