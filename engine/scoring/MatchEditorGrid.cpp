/*
 * Keeps the match editor's grid consistent and carries a match between its stored legs and a score
 * body. The routines hold no state of their own: they work on cells through TEditorGridCells, and
 * the row order alone ties the two sides of a leg together. LoadMatchForEditor builds the rows
 * from the stored legs. During editing EditorCanEditCell tells whether a cell is open,
 * EditorCellDone judges the new visit and recounts its row, and EditorCheckoutDarts completes the
 * row when the outcome asks for darts. EditorGridToScoreXml reads the same cells back into a score
 * body.
 */
#include "engine/scoring/MatchEditorGrid.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/util/FreeRoutines.h"
#include "domain/util/QovUtil.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/StoredMatchReads.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <tuple>

namespace qov {

namespace {

constexpr int kLeg = 1;
constexpr int kSide = 2;
constexpr int kName = 0;
constexpr int kDarts = 3;
constexpr int kShot = 4;
constexpr int kPoints = 5;
constexpr int kLeft = 6;

// Text already in the cell stays, so renumbering does not wipe the counts of a played row.
void FillWhenEmpty(TEditorGridCells& AGrid, int ACol, int ARow, const QString& AText)
{
    if (AGrid.Cell(ACol, ARow).isEmpty())
        AGrid.SetCell(ACol, ARow, AText);
}

QString VisitHeader(int ACol)
{
    // Column 7 is the first visit and reads 3, column 8 reads 6, column 9 reads 9.
    return QString::number(3 * (ACol - kEditorFirstVisitColumn + 1));
}

// The other row of the row's leg.
int PartnerRow(int ARow)
{
    // Row 3 gives 4 and row 4 gives 3. The result can lie past the last row when a leg is
    // incomplete, so callers compare it with RowCount first.
    return ARow % 2 == 1 ? ARow + 1 : ARow - 1;
}

// Reads the Points cell and not the visits, so the answer is only as fresh as the row's last
// recount.
int PointsOf(const TEditorGridCells& AGrid, int ARow)
{
    return StrToIntOrZero(AGrid.Cell(kPoints, ARow));
}

// Points and Left of the row from its visits; the Shot the checkout when the
// row reaches the start score.
void Recount(TEditorGridCells& AGrid, int ARow, int AStartFrom)
{
    // With the start score 501 and the visits 180, 180 and 141 the row gets Points 501, Left 0 and
    // Shot 141.
    const int points = SumEditorVisits(AGrid, ARow);
    AGrid.SetCell(kPoints, ARow, QString::number(points));
    AGrid.SetCell(kLeft, ARow, QString::number(AStartFrom - points));
    QString shot;
    // The checkout is the rightmost filled visit, hence the search from the right. In a row that
    // has not finished the Shot becomes empty, which also clears one left over from before a
    // correction.
    if (points == AStartFrom)
        for (int col = AGrid.ColCount() - 1; col >= kEditorFirstVisitColumn && shot.isEmpty(); --col)
            shot = AGrid.Cell(col, ARow);
    AGrid.SetCell(kShot, ARow, shot);
}

void Refuse(TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom)
{
    // A 0 instead of an empty cell leaves no gap in the visits: EditorRowDarts stops at the first
    // empty cell and EditorCanEditCell locks the cells behind it. The recount follows because
    // Points may already include the refused value.
    AGrid.SetCell(ACol, ARow, QStringLiteral("0"));
    Recount(AGrid, ARow, AStartFrom);
}

// Only the names of the list are put in upper case, so AText must arrive in upper case. An unknown
// name gives 0, the same as the first entry.
int IndexOfName(const QString& AText, int ACount, QString (*AName)(int))
{
    for (int i = 0; i < ACount; ++i)
        if (AName(i).toUpper() == AText)
            return i;
    return 0;
}

}  // namespace

TEditorRows::TEditorRows()
{
    Clear();
}

// A position outside the grid reads as empty, and SetCell ignores it, so callers may probe past
// the edges.
QString TEditorRows::Cell(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount)
        return {};
    return FRows[ARow].value(ACol);
}

void TEditorRows::SetCell(int ACol, int ARow, const QString& AText)
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount)
        return;
    FRows[ARow][ACol] = AText;
}

void TEditorRows::InsertRows(int ARow, int ACount)
{
    // The lower bound keeps the header in row 0; the upper one turns a row beyond the end into an
    // append. The header is never removed, so RowCount is at least 1 and the bounds are in order.
    const int at = std::clamp(ARow, 1, RowCount());
    for (int i = 0; i < ACount; ++i)
        FRows.insert(at, QStringList(FColCount));
}

void TEditorRows::RemoveRows(int ARow, int ACount)
{
    if (ARow < 1 || ARow >= RowCount())
        return;
    FRows.remove(ARow, std::min(ACount, RowCount() - ARow));
}

void TEditorRows::AddColumn()
{
    for (QStringList& row : FRows)
        row << QString();
    // The rows have just grown by one cell, so index FColCount is the new last one. The count may
    // go up only after the header is written.
    FRows[0][FColCount] = VisitHeader(FColCount);
    ++FColCount;
}

void TEditorRows::RemoveColumn(int ACol)
{
    if (ACol < kEditorFirstVisitColumn || ACol >= FColCount)
        return;
    for (QStringList& row : FRows)
        row.removeAt(ACol);
    --FColCount;
    // The visits right of the removed column moved one to the left and need new headers: once
    // column 8 is gone, the former column 9 stands there and changes from 9 to 6.
    for (int col = ACol; col < FColCount; ++col)
        FRows[0][col] = VisitHeader(col);
}

void TEditorRows::Clear()
{
    // The column count and the header are reset together, because Cell and SetCell check a column
    // against FColCount before they index the row.
    FColCount = kEditorFirstVisitColumn;
    FRows.clear();
    FRows.append(QStringList{QStringLiteral("Player"), QStringLiteral("Leg"), QStringLiteral("Side"),
                             QStringLiteral("Darts"), QStringLiteral("Shot"), QStringLiteral("Points"),
                             QStringLiteral("Left")});
}

bool IsEditorColumnEmpty(const TEditorGridCells& AGrid, int ACol)
{
    for (int row = 1; row < AGrid.RowCount(); ++row)
        if (!AGrid.Cell(ACol, row).isEmpty())
            return false;
    return true;
}

void RenumberEditorRows(TEditorGridCells& AGrid, int AStartScore)
{
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        // Rows 1 and 2 give leg 1, rows 3 and 4 leg 2. Leg and Side are overwritten on each call,
        // since inserted or removed rows shift them.
        AGrid.SetCell(kLeg, row, QString::number((row + 1) / 2));
        AGrid.SetCell(kSide, row, row % 2 == 1 ? QStringLiteral("L") : QStringLiteral("R"));
        FillWhenEmpty(AGrid, kPoints, row, QStringLiteral("0"));
        FillWhenEmpty(AGrid, kLeft, row, QString::number(AStartScore));
        FillWhenEmpty(AGrid, kDarts, row, QStringLiteral("0"));
    }
}

// AColCount is not compared with the grid's own count: columns past the end of a TEditorRows read
// as empty and would count as free.
bool HasFreeVisitCell(const TEditorGridCells& AGrid, int ARow, int AColCount)
{
    if (AColCount <= kEditorFirstVisitColumn)
        return false;
    for (int col = kEditorFirstVisitColumn; col < AColCount; ++col)
        if (AGrid.Cell(col, ARow).isEmpty())
            return true;
    return false;
}

int SumEditorVisits(const TEditorGridCells& AGrid, int ARow)
{
    int sum = 0;
    for (int col = kEditorFirstVisitColumn; col < AGrid.ColCount(); ++col)
        sum += StrToIntOrZero(AGrid.Cell(col, ARow));
    return sum;
}

int EditorRowDarts(const TEditorGridCells& AGrid, int ARow)
{
    int visits = 0;
    // A visit of 0 is a filled cell and counts its three darts: 60, 0 and 45 make 9.
    for (int col = kEditorFirstVisitColumn; col < AGrid.ColCount() && !AGrid.Cell(col, ARow).isEmpty(); ++col)
        ++visits;
    return 3 * visits;
}

bool IsLastVisitColumn(const TEditorGridCells& AGrid, int ARow, int ACol)
{
    for (int col = AGrid.ColCount() - 1; col >= ACol; --col)
        if (!AGrid.Cell(col, ARow).isEmpty())
            return col == ACol;
    return false;
}

bool HasPreviousVisit(const TEditorGridCells& AGrid, int ARow, int ACol)
{
    const int previous = ACol - 1;
    return previous > kEditorFirstVisitColumn && !AGrid.Cell(previous, ARow).isEmpty();
}

int FindEditorRowByMatch(int AMatchId, const TEditorGridCells& ARowsGrid, const TEditorGridCells& AObjectsGrid)
{
    // The row count comes from one grid and the match ids from the other, so both must list the
    // matches in the same order. Row 0 is the header, which leaves 0 free for "not found".
    for (int row = 1; row < ARowsGrid.RowCount(); ++row)
        if (AObjectsGrid.Object(1, row) == AMatchId)
            return row;
    return 0;
}

bool AllLegsDecided(const TEditorGridCells& AGrid, int AStartScore)
{
    if (AGrid.RowCount() <= 2)
        return false;
    // Points are compared as text, so a cell must hold the plain number the way Recount writes it.
    const QString start = QString::number(AStartScore);
    // A last row without its partner is left out of the test.
    for (int row = 1; row + 1 < AGrid.RowCount(); row += 2) {
        const QString left = AGrid.Cell(kPoints, row);
        const QString right = AGrid.Cell(kPoints, row + 1);
        if (left.isEmpty() || right.isEmpty() || (left != start && right != start))
            return false;
    }
    return true;
}

Result<std::optional<TEditorMatch>> LoadMatchForEditor(int AMatchId, DbConnection& AConnection)
{
    const Result<std::optional<TScoreXmlBody>> read = StoredMatchScoreXml(AMatchId, AConnection);
    if (!read)
        return Failure{read.error()};
    if (!read.value())
        return std::optional<TEditorMatch>();
    const TScoreXmlBody& body = *read.value();
    const Result<TPlayers> sides = GetMatchSides(AMatchId, AConnection);
    if (!sides)
        return Failure{sides.error()};

    TEditorMatch match;
    TEditorFormat& format = match.Format;
    format.StartFrom = body.Format.StartFrom;
    format.BestOfLegs = body.Format.BoLegs;
    format.BestOfSets = body.Format.BoSets;
    format.LegsOrSets = body.Format.MatchType == QStringLiteral("SETS") ? 1 : 0;
    format.Kind = IndexOfName(body.Format.GameType, 11, &TQovUtil::MatchFormatName);
    format.MatchType = IndexOfName(body.Format.MatchTypeX, 5, &TQovUtil::MatchTypeToText);
    format.PlayerType = IndexOfName(body.Format.PlayerType, 7, &TQovUtil::PlayertypeToText);
    format.ThrowFirst = body.Format.ThrowFirst;
    format.Date = TQovUtil::XMLDateTimeFromString(body.Format.Date, false);
    match.LeftName = sides.value().PlayerLeft();
    match.RightName = sides.value().PlayerRight();

    // Singles, team and triples legs (and Super League pairs) name the two
    // who threw them; other pairs the match's sides.
    const auto type = TMatchType(format.MatchType);
    const bool perLeg = type == TMatchType::mtSingles || type == TMatchType::mtTeam || type == TMatchType::mtTriples
                        || (type == TMatchType::mtDoubles && format.Kind == 9);
    TEditorRows& rows = match.Rows;
    for (const TScoreXmlLeg& leg : body.Legs) {
        // Only matches with names per leg need the extra read for each leg; one failed read gives
        // up the whole load.
        TPlayers names = sides.value();
        if (perLeg) {
            const Result<TPlayers> thrown = GetLegSides(AMatchId, leg.Num, AConnection);
            if (!thrown)
                return Failure{thrown.error()};
            names = thrown.value();
        }
        // The left side is appended before the right one. With the header in row 0 this puts it on
        // the odd rows, which PartnerRow relies on.
        for (const auto& [side, name, letter] : {std::tuple{&leg.Left, names.PlayerLeft(), QStringLiteral("L")},
                                                 std::tuple{&leg.Right, names.PlayerRight(), QStringLiteral("R")}}) {
            const int row = rows.RowCount();
            rows.InsertRows(row, 1);
            rows.SetCell(kName, row, name);
            rows.SetCell(kLeg, row, QString::number(leg.Num));
            rows.SetCell(kSide, row, letter);
            rows.SetCell(kDarts, row, QString::number(side->Darts));
            // Points are the stored total of the leg, not a sum of the visits. With 501 and a
            // total of 441, Left becomes 60.
            rows.SetCell(kPoints, row, QString::number(side->Pointsinleg));
            rows.SetCell(kLeft, row, QString::number(format.StartFrom - side->Pointsinleg));
            if (side->Pointsinleg == format.StartFrom && !side->Scores.isEmpty())
                rows.SetCell(kShot, row, QString::number(side->Scores.back()));
            for (int i = 0; i < side->Scores.size(); ++i) {
                // AddColumn widens the rows already there, and later rows start at the new width,
                // so the longest leg sets the width: 20 visits make 27 columns.
                while (rows.ColCount() <= kEditorFirstVisitColumn + i)
                    rows.AddColumn();
                rows.SetCell(kEditorFirstVisitColumn + i, row, QString::number(side->Scores[i]));
            }
        }
    }
    return std::optional<TEditorMatch>(std::move(match));
}

bool EditorCanEditCell(const TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom)
{
    if (ACol < kEditorFirstVisitColumn || ARow < 1 || ARow >= AGrid.RowCount())
        return false;
    for (int col = kEditorFirstVisitColumn; col < ACol; ++col)
        if (AGrid.Cell(col, ARow).isEmpty())
            return false;
    // A filled visit stays open in a finished leg too, so that it can still be corrected.
    return !AGrid.Cell(ACol, ARow).isEmpty() || PointsOf(AGrid, ARow) != AStartFrom;
}

TEditorCellOutcome EditorCellDone(TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom)
{
    TEditorCellOutcome outcome;
    const QString text = AGrid.Cell(ACol, ARow);
    const int value = StrToIntOrZero(text);
    // An emptied cell skips this test and counts as 0 points, so a visit can be taken out.
    if (!text.isEmpty() && !IsLegalScoreValue(value)) {
        Refuse(AGrid, ACol, ARow, AStartFrom);
        outcome.Errors << Format(QStringLiteral("%d is not a legal score !"), {value})
                       << QStringLiteral("Illegal score !\r\nPlease enter correct score.");
        return outcome;
    }
    // The checks below read Points, so the recount has to come first. With 360 points and 180
    // typed the row reaches 540, above 501, and the visit is set to 0.
    Recount(AGrid, ARow, AStartFrom);
    const int points = PointsOf(AGrid, ARow);
    if (points > AStartFrom) {
        Refuse(AGrid, ACol, ARow, AStartFrom);
        outcome.Errors << QStringLiteral("Sum of points are to high !\r\nPlease correct score.");
        return outcome;
    }
    const int partner = PartnerRow(ARow);
    if (points == AStartFrom && partner < AGrid.RowCount() && PointsOf(AGrid, partner) == AStartFrom) {
        Refuse(AGrid, ACol, ARow, AStartFrom);
        outcome.Info = QStringLiteral("Both players can not win the same leg.\r\nPlease correct score(s).");
        return outcome;
    }
    // Three darts a visit hold only for an unfinished row, since a finishing visit may take fewer.
    if (points != AStartFrom) {
        AGrid.SetCell(kDarts, ARow, QString::number(EditorRowDarts(AGrid, ARow)));
        return outcome;
    }
    // When an earlier visit was edited, its value is not the checkout and must not be judged as
    // one.
    if (!IsLastVisitColumn(AGrid, ARow, ACol))
        return outcome;
    if (!IsLegalOutshotValue(value)) {
        Refuse(AGrid, ACol, ARow, AStartFrom);
        outcome.Errors << text + QStringLiteral(" is not a legal outshot !");
        return outcome;
    }
    // After 180, 180 and 141 there are 6 darts before the checkout, so the question is needed.
    outcome.AskDarts = EditorDartsBeforeCheckout(AGrid, ARow) > 0;
    return outcome;
}

int EditorDartsBeforeCheckout(const TEditorGridCells& AGrid, int ARow)
{
    // A row without visits would give -3; the bound makes it 0.
    return std::max(0, EditorRowDarts(AGrid, ARow) - 3);
}

QString EditorCheckoutDarts(TEditorGridCells& AGrid, int ARow, int ADarts)
{
    // With 6 darts before the checkout and ADarts 2 the leg is stored with 8.
    const int darts = EditorDartsBeforeCheckout(AGrid, ARow) + ADarts;
    AGrid.SetCell(kDarts, ARow, QString::number(darts));
    return Format(QStringLiteral("Darts in this leg: %d"), {darts});
}

QString EditorEndKey(TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom)
{
    if (ACol < kEditorFirstVisitColumn || ARow < 1 || ARow >= AGrid.RowCount() || !HasPreviousVisit(AGrid, ARow, ACol))
        return {};
    const int partner = PartnerRow(ARow);
    if (partner < AGrid.RowCount() && PointsOf(AGrid, partner) == AStartFrom)
        return QStringLiteral(
            "Both players can not win the same leg.\r\nPlease correct your opponents score(s) first.");
    // Left must be current, so the row has to be recounted after its last change. Only the visit
    // cell is written here; Points, Left and Shot follow when EditorCellDone handles that cell.
    const int left = StrToIntOrZero(AGrid.Cell(kLeft, ARow));
    if (IsLegalOutshotValue(left))
        AGrid.SetCell(ACol, ARow, QString::number(left));
    return {};
}

TScoreXmlBody EditorGridToScoreXml(const TEditorGridCells& AGrid, const TEditorFormat& AFormat)
{
    TScoreXmlBody body;
    TScoreXmlFormat& format = body.Format;
    format.PlayerLeft = AGrid.Cell(kName, 1);
    format.PlayerRight = AGrid.Cell(kName, 2);
    format.BoLegs = AFormat.BestOfLegs;
    format.BoSets = AFormat.BestOfSets;
    format.Date = TQovUtil::DateTimeToXML(AFormat.Date);
    format.GameType = TQovUtil::MatchFormatName(AFormat.Kind).toUpper();
    format.MatchType = TQovUtil::LegSetText(AFormat.LegsOrSets == 1);
    format.MatchTypeX = format.GameType;
    format.PlayerType = TQovUtil::PlayertypeToText(AFormat.PlayerType);
    format.StartFrom = AFormat.StartFrom;
    format.ThrowFirst = AFormat.ThrowFirst;
    // The division drops a last row without a partner. Leg k stands on rows 2k - 1 and 2k, so leg
    // 2 is read from rows 3 and 4.
    format.Legs = (AGrid.RowCount() - 1) / 2;
    const int s = AFormat.StartFrom;
    for (int k = 1; k <= format.Legs; ++k) {
        const int rowL = 2 * k - 1;
        const int rowR = 2 * k;
        TScoreXmlLeg& leg = body.Legs.emplace_back();
        leg.Num = k;
        // Who started is worked out from the darts and points left of both sides together, so it
        // is found once and given to both.
        const int start = TQovUtil::WhoStartedThisLeg(
            StrToIntOrZero(AGrid.Cell(kDarts, rowL)), StrToIntOrZero(AGrid.Cell(kDarts, rowR)),
            s - StrToIntOrZero(AGrid.Cell(kPoints, rowL)), s - StrToIntOrZero(AGrid.Cell(kPoints, rowR)));
        for (const auto& [side, row] : {std::pair{&leg.Left, rowL}, std::pair{&leg.Right, rowR}}) {
            side->Start = start;
            side->Darts = StrToIntOrZero(AGrid.Cell(kDarts, row));
            side->Pointsinleg = StrToIntOrZero(AGrid.Cell(kPoints, row));
            // Only a side that reached the start score has checkout darts; they are derived from
            // its total of darts.
            side->Codarts = side->Pointsinleg == s ? TQovUtil::DartsInCheckout(side->Darts) : 0;
            // Empty cells are passed over, while a 0 stays in Scores as a visit.
            for (int col = kEditorFirstVisitColumn; col < AGrid.ColCount(); ++col)
                if (const QString cell = AGrid.Cell(col, row); !cell.isEmpty())
                    side->Scores << StrToIntOrZero(cell);
        }
    }
    return body;
}

int EditorNewGameType(const TEditorFormat& AFormat)
{
    // Kinds 0, 1, 8 and 10 reach the default and give 0 for legs or 1 for sets.
    switch (AFormat.Kind) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
        return AFormat.Kind;
    default:
        return AFormat.LegsOrSets;
    }
}

}  // namespace qov
