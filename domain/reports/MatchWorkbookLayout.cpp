/*
 * Turns the stored legs of a match into a styled sheet of cells, row by row from the top. The
 * writer holds a reference to the sheet and appends to it, while the row position is passed along:
 * each side's block takes its first row and returns the next free one. Frames are drawn after a
 * block's cells exist, because they add edges to cells already there. The width of the name column
 * is set last, when all names have been seen.
 */
#include "domain/reports/MatchWorkbookLayout.h"

#include "domain/print/PrintTexts.h"
#include "domain/reports/ScoreSheetLayout.h"

#include <algorithm>

namespace qov {

namespace {

// Lays out the cells row by row.
class MatchWorkbookWriter {
public:
    // Rows and columns count from 0 here, so this is the sheet's fourth row.
    static constexpr int kFirstLegRow = 3;

    explicit MatchWorkbookWriter(TStyledSheet& ASheet) : FSheet(ASheet) {}

    void Heading(const QString& ATitle, int AResultLeft, int AResultRight)
    {
        TCellStyle heading;
        heading.Bold = true;
        heading.FontSize = kHeadingFontSize;
        Text(0, kLabelColumn, ATitle, heading);
        // "@" is the spreadsheet format for text; it keeps a result such as "3 - 2" from being
        // read as a date or formula. The title above is written before it is set and keeps the
        // default format.
        heading.NumberFormat = QStringLiteral("@");
        Text(1, kLabelColumn, QStringLiteral("%1 - %2").arg(AResultLeft).arg(AResultRight), heading);
        FSheet.RowHeights[0] = kHeadingHeight;
        FSheet.RowHeights[1] = kHeadingHeight;
    }

    // The side's block from row ARow; gives the row after it.
    int SideBlock(int ARow, const TStreamRec& ASide)
    {
        TFakeGrid grid;
        SplitScoresheetText(grid, ASide.Text);
        int row = ARow;
        Label(row, QStringLiteral("DARTS"));
        Value(row, kFirstValueColumn, QString::number(ASide.FDartsUsed), TCellStyle());
        ++row;
        // Equal lengths make sure that the last score belongs to the visit that left 0. A won leg
        // has at least one points-left entry, so they also mean that there is a last score to
        // read.
        if (ScoreSheetLegWon(grid) && grid.Score.size() == grid.Rest.size()) {
            Label(row, QStringLiteral("SHOT"));
            Value(row, kFirstValueColumn, grid.Score.back(), ScoreStyle(grid.Score.back()));
            ++row;
        }
        const int scoreRow = row;
        Text(row, kNameColumn, ASide.FPlayerName, TCellStyle());
        FLongestName = std::max(FLongestName, int(ASide.FPlayerName.size()));
        Label(row, QStringLiteral("SCORE"));
        for (std::size_t visit = 0; visit < grid.Score.size(); ++visit) {
            const int col = kFirstValueColumn + int(visit);
            Value(row, col, grid.Score[visit], ScoreStyle(grid.Score[visit]));
            FSheet.ColumnWidths[col] = kVisitWidth;
        }
        ++row;
        Label(row, QStringLiteral("REST"));
        for (std::size_t visit = 0; visit < grid.Rest.size(); ++visit)
            Value(row, kFirstValueColumn + int(visit), grid.Rest[visit], TCellStyle());
        // The frame's width follows the points left, not the scores. It must come after both rows
        // are written, or the blank frame cells would double the later ones.
        Outline(scoreRow, row, kFirstValueColumn + int(grid.Rest.size()) - 1);
        return row + 1;
    }

    // Call once after the last block. The width is the longest name plus one character; without
    // any name the column keeps its default width.
    void Finish()
    {
        if (FLongestName > 0)
            FSheet.ColumnWidths[kNameColumn] = FLongestName + 1;
    }

private:
    static constexpr int kNameColumn = 0;
    static constexpr int kLabelColumn = 1;
    static constexpr int kFirstValueColumn = 2;
    static constexpr double kHeadingHeight = 48;
    static constexpr double kHeadingFontSize = 20;
    static constexpr double kLabelFontSize = 7;
    static constexpr double kLabelWidth = 5;
    static constexpr double kVisitWidth = 3;
    static constexpr unsigned kRed = 0xFF0000;
    static constexpr int kRedScore = 100;

    // Bold red for a score of 100 or more.
    static TCellStyle ScoreStyle(const QString& AScore)
    {
        // The flag tells a real number from text, for which toInt gives 0. So "100" is marked,
        // while "99" and any other text stay plain.
        bool number = false;
        const int score = AScore.toInt(&number);
        TCellStyle style;
        if (number && score >= kRedScore) {
            style.Bold = true;
            style.FontColor = kRed;
        }
        return style;
    }

    // The returned reference points into the cell list, so use it before adding another cell.
    TStyledCell& Text(int ARow, int ACol, const QString& AText, const TCellStyle& AStyle)
    {
        return FSheet.Cells.emplace_back(TStyledCell{ARow, ACol, AText, std::nullopt, AStyle});
    }

    // A score-sheet entry: a number when it reads as a whole number.
    void Value(int ARow, int ACol, const QString& AText, const TCellStyle& AStyle)
    {
        // The text is kept beside the number, and an empty or non-numeric entry remains text only.
        TStyledCell& cell = Text(ARow, ACol, AText, AStyle);
        bool number = false;
        const int value = AText.toInt(&number);
        if (number)
            cell.Number = value;
    }

    void Label(int ARow, const QString& ALabel)
    {
        TCellStyle style;
        style.Bold = true;
        style.FontSize = kLabelFontSize;
        Text(ARow, kLabelColumn, ALabel, style);
        FSheet.ColumnWidths[kLabelColumn] = kLabelWidth;
    }

    // A thin line around the cells from the label column of ATop to
    // ALastCol of ABottom; cells of the frame not yet written are added
    // blank.
    void Outline(int ATop, int ABottom, int ALastCol)
    {
        // Without visits ALastCol is 1, the label column itself, so the frame closes around the
        // labels alone.
        const int last = std::max(kLabelColumn, ALastCol);
        for (int row = ATop; row <= ABottom; ++row)
            for (int col = kLabelColumn; col <= last; ++col) {
                unsigned edges = 0;
                if (col == kLabelColumn)
                    edges |= ceLeft;
                if (row == ATop)
                    edges |= ceTop;
                if (col == last)
                    edges |= ceRight;
                if (row == ABottom)
                    edges |= ceBottom;
                if (edges == 0)
                    continue;
                const auto written =
                    std::find_if(FSheet.Cells.begin(), FSheet.Cells.end(),
                                 [row, col](const TStyledCell& A) { return A.Row == row && A.Col == col; });
                // The edges are combined with those already set and the rest of the cell's style
                // is kept.
                if (written != FSheet.Cells.end())
                    written->Style.Edges |= edges;
                else
                    Text(row, col, QString(), TCellStyle()).Style.Edges = edges;
            }
    }

    TStyledSheet& FSheet;
    int FLongestName = 0;
};

}  // namespace

TStyledSheet MatchWorkbookSheet(const QString& ATitle, int AResultLeft, int AResultRight,
                                const std::vector<TStreamRec>& ALegs)
{
    TStyledSheet sheet;
    sheet.Name = QStringLiteral("Sheet1");
    MatchWorkbookWriter writer(sheet);
    int row = MatchWorkbookWriter::kFirstLegRow;
    // Testing left + 1 skips a last record without a partner: 5 records give 2 legs. It also
    // avoids subtracting from an unsigned size of 0.
    for (std::size_t left = 0; left + 1 < ALegs.size(); left += 2) {
        // The heading is tied to the first complete leg; without one the sheet has a name but no
        // cells.
        if (left == 0)
            writer.Heading(ATitle, AResultLeft, AResultRight);
        row = writer.SideBlock(row, ALegs[left]);
        row = writer.SideBlock(row, ALegs[left + 1]);
        // If only the left side won, its block takes rows 3-6 and the right one 7-9; row 10 stays
        // empty and the next leg starts at 11.
        ++row;
    }
    writer.Finish();
    return sheet;
}

}  // namespace qov
