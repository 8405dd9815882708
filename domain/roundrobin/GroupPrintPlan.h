#pragma once

#include "domain/roundrobin/GroupTable.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qov {

// The printout of a round robin's groups as a plan: which groups a choice of
// the groups' print menu covers, and every step that puts the cross tables
// or the standings on pages (grey fills, cell frames, texts, page breaks).
// A surface (printer or preview) carries the steps out in order; tests read
// them.

// What a choice of the print menu (its tag, see GroupPrintMenuItems) prints.
struct TGroupPrintChoice {
    // The groups (from 1) in print order; empty when the choice prints
    // nothing.
    std::vector<int> Groups;
    // Every group on a page of its own; else several groups share a page.
    bool OnePerPage = true;
    // A single group's printout (titled with the group's caption).
    bool OneGroup = false;
    // The order of play under each table.
    bool PrintOOP = true;
};

// The choice of menu tag ATag for a round robin of AGroups groups: a group
// (tag = its index from 0), all groups one a page (100), or the groups of one
// page (102, 104, ... 116). APrintOOP is the setting; a PDF of four groups
// on a page leaves the order of play out.
TGroupPrintChoice GroupPrintChoice(int ATag, int AGroups, bool APrintOOP, bool APdf);

// A cross table as it prints: the entries by place and, for each place, the
// texts of the opponent columns 1..places and of the eight total columns.
struct TPrintedGroup {
    int Group = 1;
    int Places = 3;
    // By place from 1 (index place - 1); empty for an empty place.
    QStringList Names;
    // Cells[place - 1][c - 1] for the columns c = 1 .. places + 8.
    std::vector<QStringList> Cells;
    // No entry has points yet: "0" and the positions print blank.
    bool NoPoints = true;
    // The one-line order of play; empty when there is none.
    QString OrderOfPlay;
};

TPrintedGroup PrintedGroupOf(const TGroupTable& ATable, int AGroup, const QString& AOrderOfPlay);

// Where the tables go, in surface pixels.
struct TGroupPrintArea {
    // The printer breaks pages only between groups and captions a group by
    // its own number; preview pages break after any row and caption the
    // groups by their place in the list.
    bool Printer = false;
    // The print band of a page.
    int Top = 0;
    int Bottom = 0;
    // The width a table may fill, and the middle line it is centred on.
    int AvailableWidth = 0;
    int CentreX = 0;
    int PaperHeight = 0;
    double PixelsPerMm = 96 / 25.4;
    // The height of the text "Y" in Tahoma at a size in points.
    std::function<int(int)> RowHeight;
};

struct TGroupPrintOp {
    enum class Kind { NewPage, Fill, Frame, Text, WrappedText };
    Kind What = Kind::Text;
    QRect Box;
    // The text of a Text step; on a NewPage step the page header's title
    // from that page on (empty: the title stays).
    QString Text;
    int Size = 10;
    bool Bold = false;
    Qt::Alignment Align = Qt::AlignLeft;
    // The page (from 1) and the group (its index in the list) of the step.
    int Page = 1;
    int GroupIndex = 0;
};

using TGroupPrintPlan = std::vector<TGroupPrintOp>;

// The plan of the groups AGroups: one a page (AOnePerPage) or several a
// page (two: the second from half the paper's height; else four a page in
// quarters), each with its order of play under APrintOOP. AFirstGroup is
// the number the first group of the list is captioned with on preview
// pages; ALetters captions groups by letters.
TGroupPrintPlan PlanRoundRobins(const std::vector<TPrintedGroup>& AGroups, const TGroupPrintArea& AArea,
                                bool AOnePerPage, bool APrintOOP, int AFirstGroup, bool ALetters);

// A standings grid of the multi-group layout as it prints, with the order of
// play it was computed from.
struct TPrintedFixture {
    QString Left;
    QString Right;
    // The left side's legs.
    int LegsFor = 0;
    int Legsagainst = 0;
    int Round = 0;
    // The match started for the fixture while it has not ended (side 1 the
    // left side): printed with its count so far and its mark, never as a
    // result.
    std::optional<TMatchSoFar> SoFar;
};

struct TPrintedStandings {
    // The group's caption: the page header of its pages when several groups
    // print.
    QString Title;
    // The grid's heading row, one text a column ("Player", "180", ...).
    QStringList Headings;
    // The rows after the heading (from row 1): the texts of the columns
    // after the first.
    std::vector<QStringList> Cells;
    // The entries' names by row (index row - 1); a row without an entry
    // prints without its number.
    QStringList Names;
    // The rows of the order of play as shown; empty when there is none.
    std::vector<TPrintedFixture> OrderOfPlay;
};

// The plan of one standings grid: a number column, the names and the grid's
// other columns at 4 mm a row, centred on the area's middle line, breaking
// to a new page before a row that does not fit; under APrintOOP its order
// of play follows in small print, 3 mm a match, with the result once legs
// were played and the cycle; a match not ended shows its count so far in
// the result's place and its note (MatchSoFarNote) after the cycle. A text
// box is its row: a line of a font taller than the row is drawn over it.
TGroupPrintPlan PlanRoundRobinMulti(const TPrintedStandings& AGroup, const TGroupPrintArea& AArea, bool APrintOOP);

// Several standings grids, each from a new page whose header (like the
// header of its continuation pages) carries the group's title; the columns
// are laid out from the first grid. The surface's first page header is
// the first group's title (TGroupPrintOp's NewPage titles the others).
TGroupPrintPlan PlanRoundRobinMultiGroups(const std::vector<TPrintedStandings>& AGroups,
                                          const TGroupPrintArea& AArea, bool APrintOOP);

// The groups (their indexes in the list) on each page of a plan.
std::vector<std::vector<int>> GroupsOnPages(const TGroupPrintPlan& APlan);

}  // namespace qov
