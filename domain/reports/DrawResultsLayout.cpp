/*
 * Places the entries of a results list on pages and rows, and picks the columns that suit the
 * match type.
 */
#include "domain/reports/DrawResultsLayout.h"

#include "domain/knockout/TournamentRules.h"

namespace qov {

std::vector<TResultListLine> ResultListLayout(int AEntries, int ARowsPerPage)
{
    std::vector<TResultListLine> lines;
    if (AEntries <= 0)
        return lines;
    lines.push_back({1, 0, QStringLiteral("1"), -1});
    if (AEntries > 1)
        lines.push_back({1, 2, QStringLiteral("2"), -1});
    int page = 1;
    int row = 0;
    int places = 2;
    QString label;
    for (int entry = 0; entry < AEntries; ++entry) {
        if (row >= ARowsPerPage) {
            ++page;
            row = 0;
        }
        // Leaves row 1 empty, so the runner-up lands on row 2 beside the label already added
        // above.
        if (entry == 1)
            ++row;
        lines.push_back({page, row, label, entry});
        label.clear();
        ++row;
        const int number = entry + 1;
        // A group of places is full and entries remain. After entry 4 of 6 the label becomes
        // "5-8", one row is skipped and places grows to 8; the label waits for the next entry, so
        // both share a page.
        if (number >= places && number < AEntries) {
            ++row;
            if (row >= ARowsPerPage) {
                ++page;
                row = 0;
            }
            label = QStringLiteral("%1-%2").arg(places + 1).arg(2 * places);
            places *= 2;
        }
    }
    return lines;
}

TResultListColumns ResultListColumns(int AMatchtype, bool APrinter)
{
    TResultListColumns columns;
    if (AMatchtype == tmPairs) {
        columns.TeamFrom = 130;
        columns.TeamTo = 160;
    }
    columns.Player = AMatchtype == tmSingles;
    columns.Team = !(APrinter && AMatchtype == tmTriples);
    return columns;
}

}  // namespace qov
