#pragma once

#include <QString>

#include <vector>

namespace qov {

// What goes where on the printed results of a knockout draw: the entries in
// finishing order, one a row, under the position labels "1", "2", "3-4",
// "5-8" ... "1025-2048".

// One line of the list: a position label (bold, larger) and/or an entry.
// Rows count from 0 on each page; row 0 is the taller first row.
struct TResultListLine {
    int Page = 1;
    int Row = 0;
    QString Label;   // empty: no label in this row
    int Entry = -1;  // index into the entries in finishing order; -1: none
};

// The lines of AEntries entries on pages of ARowsPerPage rows for entries
// (rows from that one on would reach the page's bottom band). The winner
// stands beside "1" in row 0 and the runner-up beside "2" in row 2; every
// later label stands after one empty row, beside the first entry of its
// places. A label that would not fit on the page moves with that entry to
// the next page.
std::vector<TResultListLine> ResultListLayout(int AEntries, int ARowsPerPage);

// The columns of the list in millimetres from the paper's left edge.
struct TResultListColumns {
    double LabelFrom = 50;
    double NameFrom = 70;
    double TeamFrom = 120;
    double TeamTo = 150;
    bool Team = true;
    bool Player = false;
    double PlayerFrom = 170;
    double PlayerTo = 220;
};
// The columns for a match type (0 singles, 1 pairs, 3 mixed pairs, 5
// triples): pairs move the team to 130-160, singles add the nickname, and
// the printer writes no team for triples (APrinter).
TResultListColumns ResultListColumns(int AMatchtype, bool APrinter);

}  // namespace qov
