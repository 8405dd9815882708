#pragma once

#include "domain/print/PageFrames.h"
#include "domain/print/TeamSheetPlan.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The printout of the match details window: one printer page on which every
// text is a cell of the window's grid and every column is as wide as on the
// screen, scaled down (2.4 screen pixels a millimetre on landscape paper,
// 3.2 on portrait). Seven layouts by the kind of match place the grid's rows
// in bands under the report's page header. The plan says what is drawn
// where in device pixels; the report only carries the steps out.

// The window's grid as the printout reads it: row 0 holds the column
// headings.
struct TDetailsPrintGrid {
    std::vector<QStringList> Rows;
    // Screen pixels of each column and each row, and the grid's default row
    // height.
    std::vector<int> ColWidths;
    std::vector<int> RowHeights;
    int DefaultRowHeight = 1;

    int RowCount() const { return int(Rows.size()); }
    int ColCount() const { return int(ColWidths.size()); }
    // Empty outside the grid.
    QString Cell(int ACol, int ARow) const;
    // The default row height outside the grid.
    int RowHeight(int ARow) const;
};

// The layouts by print type.
enum class TDetailsPrintType {
    Singles = 0,
    Pairs = 1,
    TeamOfFour = 2,
    County = 3,
    SixNations = 4,
    SuperLeague = 5,
    CelticCup = 6,
    SuperLeaguePairs = 9,
    Triples = 10,
};

// The print type of a match: its game type for the county kinds, Six
// Nations and Super League pairs, 10 for a triples match, else the window's
// layout kind (0 singles, 1 pairs, 2 team of four).
int MatchDetailsPrintType(int AGametype, bool ATriples, int AViewKind);

enum class TDetailsStepKind {
    // One line, vertically centred in the box.
    Text,
    // Lines wrapped to the box's width from its top.
    Block,
    // A horizontal line along the box's top from its left to its right.
    Rule,
};

struct TDetailsStep {
    TDetailsStepKind Kind = TDetailsStepKind::Text;
    QRect Box;
    QString Text;
    // Points.
    double Size = 10;
    bool Bold = false;
    TSheetAlign Align = TSheetAlign::Left;
    // Device pixels of a rule's pen.
    int Pen = 0;
    // The grid cell of a text.
    int Col = -1;
    int Row = -1;
};

// The steps of the layout of AType between the page header and the footer,
// on APage, AStartTop being the print area's top; none for a type without a
// layout. The orientation of APage sets the scale.
std::vector<TDetailsStep> PlanMatchDetails(int AType, const TDetailsPrintGrid& AGrid, const TPrinterPage& APage,
                                           int AStartTop);

}  // namespace qov
