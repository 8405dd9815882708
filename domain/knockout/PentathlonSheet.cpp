/*
 * Keeps the pentathlon score sheet consistent and works out how a grid shows it. Points, subtotals
 * and the total share one array per line, indexed by grid column, so the column tests decide which
 * cells are input and which are derived. A change of points flows from the cell to the line's
 * totals and from there to the positions of all lines; ranking reads the totals and must therefore
 * come last. The cursor, colour and order of play functions only read, and take their layout from
 * the same column tests and the schedule.
 */
#include "domain/knockout/PentathlonSheet.h"

#include <algorithm>

namespace qov {

namespace {

// Odd lines and the columns of the games that are not 501.
const QColor kPentShade(0xEA, 0xF4, 0xFF);
const QColor kPentSubtotalBack(0xFF, 0xCC, 0x99);
const QColor kPentBlue(0x00, 0x00, 0xFF);
const QColor kPentRed(0xFF, 0x00, 0x00);
const QColor kPentCornflower(0x64, 0x95, 0xED);
const QColor kPentGreen(0x00, 0x80, 0x00);

// The sheet's layout hangs on this list: score columns, game numbers, totals and cursor moves are
// all derived from it. It has to match the headers, which put a "Tot" after each game that is not
// 501; game 5 is in column 6, so its subtotal is in column 7.
constexpr int kPentSubtotalColumns[] = {7, 13, 18, 23, 28, PentTotalColumn};

}  // namespace

QStringList PentathlonSheetHeaders()
{
    QStringList headers{QString(), QStringLiteral("Player")};
    for (int game = 1; game <= PentathlonRounds; ++game) {
        // Column positions follow from this test: two leading texts, 24 games, five subtotals and
        // two closing texts make the 33 columns. Another special round in the schedule would shift
        // every later header away from the fixed column numbers.
        const bool other = PentathlonMatchType(game) != TQovPentMatchType::pmt501;
        headers << (other ? QStringLiteral("*") : QString()) + QString::number(game);
        if (other)
            headers << QStringLiteral("Tot");
    }
    headers << QStringLiteral("Total") << QStringLiteral("Pos");
    return headers;
}

bool IsPentSubtotalColumn(int ACol)
{
    return std::find(std::begin(kPentSubtotalColumns), std::end(kPentSubtotalColumns), ACol)
        != std::end(kPentSubtotalColumns);
}

bool IsPentScoreColumn(int ACol)
{
    return ACol >= PentFirstPointColumn && ACol < PentTotalColumn && !IsPentSubtotalColumn(ACol);
}

int PentathlonGameOfColumn(int ACol)
{
    if (!IsPentScoreColumn(ACol))
        return 0;
    // Counts the score columns up to and including this one, so subtotals are skipped without a
    // second table. Column 8 gives 6: columns 2 to 6 count five, column 7 is passed over and
    // column 8 is the sixth.
    int game = 0;
    for (int col = PentFirstPointColumn; col <= ACol; ++col)
        if (IsPentScoreColumn(col))
            ++game;
    return game;
}

TPentSheetLine* TPentSheet::Line(int ALine)
{
    return ALine >= 1 && ALine <= PentathlonPlayers ? &Lines[static_cast<size_t>(ALine - 1)] : nullptr;
}

const TPentSheetLine* TPentSheet::Line(int ALine) const
{
    return ALine >= 1 && ALine <= PentathlonPlayers ? &Lines[static_cast<size_t>(ALine - 1)] : nullptr;
}

void TPentSheet::Clear()
{
    Lines = {};
}

int TPentSheet::FirstFreeSheetLine() const
{
    // The loop stays within 1 to 20, so Line never returns null here. A line is free when its name
    // is empty, whatever id or points it holds.
    for (int line = 1; line <= PentathlonPlayers; ++line)
        if (!Line(line)->HasPlayer())
            return line;
    return 0;
}

bool TPentSheet::IsPlayerInSheet(int APlayerId) const
{
    return std::any_of(Lines.cbegin(), Lines.cend(), [APlayerId](const TPentSheetLine& ALine) {
        // An empty line has the id 0, so without the test for a player a search for id 0 would
        // match every free line.
        return ALine.HasPlayer() && ALine.PlayerId == APlayerId;
    });
}

void TPentSheet::SetPlayer(int ALine, int APlayerId, const QString& AName)
{
    // Only name and id change: points already on the line stay, and positions are not ranked again
    // until SetPoints or Recompute runs. An empty name makes the line count as free.
    if (TPentSheetLine* line = Line(ALine)) {
        line->PlayerId = APlayerId;
        line->Name = AName;
    }
}

void TPentSheet::ClearLine(int ALine)
{
    // The other lines keep their positions until the next ranking, so after clearing the leader
    // the second still stands at 2 until Recompute is called.
    if (TPentSheetLine* line = Line(ALine))
        *line = TPentSheetLine{};
}

bool TPentSheet::SetPoints(int ALine, int ACol, int APoints)
{
    TPentSheetLine* line = Line(ALine);
    if (!line || !IsPentScoreColumn(ACol))
        return false;
    line->Cells[static_cast<size_t>(ACol)] = APoints;
    // Only this line's totals can have changed, but its new total may move any other line, so the
    // whole sheet is ranked.
    PentathlonRowTotals(*line);
    RankPentathlonSheet(*this);
    return true;
}

void TPentSheet::Recompute()
{
    for (TPentSheetLine& line : Lines)
        PentathlonRowTotals(line);
    RankPentathlonSheet(*this);
}

void PentathlonRowTotals(TPentSheetLine& ALine)
{
    // The sum is never reset, so each subtotal includes the earlier ones, and subtotal cells are
    // overwritten, not added, which would count points twice. With 3 points in game 1 and 4 in
    // game 6, column 7 gets 3 and column 13 gets 7.
    int sum = 0;
    for (int col = PentFirstPointColumn; col <= PentTotalColumn; ++col) {
        int& cell = ALine.Cells[static_cast<size_t>(col)];
        if (IsPentSubtotalColumn(col))
            cell = sum;
        else
            sum += cell;
    }
}

std::array<int, PentBestColumns> PentathlonColumnBest(const TPentSheet& ASheet)
{
    std::array<int, PentBestColumns> best{};
    for (const TPentSheetLine& line : ASheet.Lines)
        for (int col = PentFirstPointColumn; col <= PentTotalColumn; ++col) {
            int& value = best[static_cast<size_t>(col - PentFirstPointColumn)];
            value = std::max(value, line.Cells[static_cast<size_t>(col)]);
        }
    return best;
}

int PentathlonSheetTotal(const TPentSheet& ASheet)
{
    int sum = 0;
    // Reads the stored totals, so they must be up to date. Lines without a player are added too.
    for (const TPentSheetLine& line : ASheet.Lines)
        sum += line.Cells[PentTotalColumn];
    return sum;
}

void RankPentathlonSheet(TPentSheet& ASheet)
{
    // A position is one more than the number of players with a higher
    // total, which is what the ranking by sorted totals gives.
    for (TPentSheetLine& line : ASheet.Lines) {
        if (!line.HasPlayer()) {
            line.Position = 0;
            continue;
        }
        const int total = line.Cells[PentTotalColumn];
        // The comparison is strict, so neither the line itself nor an equal total counts: totals
        // of 40, 40 and 30 give 1, 1 and 3. Lines without a player are left out and push nobody
        // down.
        line.Position = 1
            + static_cast<int>(std::count_if(ASheet.Lines.cbegin(), ASheet.Lines.cend(),
                                             [total](const TPentSheetLine& AOther) {
                                                 return AOther.HasPlayer() && AOther.Cells[PentTotalColumn] > total;
                                             }));
    }
}

std::optional<std::pair<int, int>> PentathlonSheetEnter(int ACol, int ARow)
{
    if (ACol <= PentPlayerColumn || IsPentSubtotalColumn(ACol) || ARow < 1 || ARow > PentathlonPlayers)
        return std::nullopt;
    if (ARow < PentathlonPlayers)
        return std::pair{ACol, ARow + 1};
    // Column 30 holds the last game; going on from it would skip the total and land on the
    // position column.
    if (ACol >= 30)
        return std::nullopt;
    const int next = IsPentSubtotalColumn(ACol + 1) ? ACol + 2 : ACol + 1;
    return std::pair{next, 1};
}

TPentCellLook PentathlonCellLook(int ACol, int ARow, const TPentSheet& ASheet,
                                 const std::array<int, PentBestColumns>& ABest)
{
    TPentCellLook look;
    if (ARow % 2 == 1)
        look.Background = kPentShade;
    // Later choices override earlier ones: the column's background replaces the shade of odd
    // lines, and the best value below turns a subtotal's red text blue.
    if (IsPentSubtotalColumn(ACol)) {
        look.Background = kPentSubtotalBack;
        look.Text = kPentRed;
        look.Bold = true;
    } else if (const int game = PentathlonGameOfColumn(ACol);
               game > 0 && PentathlonMatchType(game) != TQovPentMatchType::pmt501) {
        look.Background = kPentShade;
    }
    const TPentSheetLine* line = ASheet.Line(ARow);
    if (!line)
        return look;
    if (ACol >= PentFirstPointColumn && ACol <= PentTotalColumn) {
        const int value = line->Cells[static_cast<size_t>(ACol)];
        // Without the test for more than 0, a column nobody has scored in would be highlighted on
        // every line. Lines that tie for the best are all highlighted. ABest must come from the
        // sheet's current values.
        if (value > 0 && value == ABest[static_cast<size_t>(ACol - PentFirstPointColumn)]) {
            look.Text = kPentBlue;
            look.Bold = true;
        }
    } else if (ACol == PentPosColumn && line->Position > 0) {
        look.Bold = true;
        const int pos = line->Position;
        look.Text = pos == 1 ? kPentBlue : pos <= 5 ? kPentRed : pos <= 10 ? kPentCornflower : pos <= 20 ? kPentGreen
                                                                                                        : kPentBlue;
    }
    return look;
}

QString PentathlonRulesText()
{
    return QStringLiteral("Games: 501 x 2 in each match, 1001, Shanghai (numbers: 1-9),2001.\r\n"
                          "Halve it (numbers: 20, 16, D7, 14, T10, 17, 50).\r\n"
                          "Round the board on doubles (numbers: 1-20).\r\n\r\n"
                          "Points to be awarded for games of 501, 1001 and 2001.\r\n"
                          "Scores of:\r\n1 point :  95 - 130\r\n2 points: 131 - 159\r\n3 points: 160 - 180\r\n\r\n"
                          "+ 2 points for winning Double\r\n\r\n"
                          "Additional points for 501 games finished in:\r\n"
                          "9 Darts : 10 points\r\n10 - 12 : 4 points\r\n13 - 15 : 3 points\r\n"
                          "16 - 18 : 2 points\r\n19 - 21 : 1 point");
}

std::vector<TPentOrderRow> PentathlonOrderOfPlay(int ARound)
{
    std::vector<TPentOrderRow> rows;
    if (ARound < 0 || ARound > PentathlonRounds)
        return rows;
    // Filtering keeps the schedule's order, giving 10 rows for one round and 240 for 0. The rows
    // carry sheet line numbers, which TPentSheet::Line resolves to players.
    for (const TQovPentdata& entry : BuildPentathlonSchedule()) {
        if (ARound > 0 && entry.Match != ARound)
            continue;
        rows.push_back({entry.Match, entry.Board, entry.Player(0), entry.Player(1),
                        PentathlonMatchTypeText(entry.Match), PentathlonIs01(entry.Match)});
    }
    return rows;
}

}  // namespace qov
