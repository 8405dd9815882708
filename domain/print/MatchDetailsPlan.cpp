#include "domain/print/MatchDetailsPlan.h"

#include "domain/scoring/MatchFormats.h"

#include <algorithm>
#include <utility>

namespace qov {

using namespace Qt::StringLiterals;

QString TDetailsPrintGrid::Cell(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        return {};
    return Rows[std::size_t(ARow)].value(ACol);
}

int TDetailsPrintGrid::RowHeight(int ARow) const
{
    if (ARow < 0 || ARow >= int(RowHeights.size()))
        return DefaultRowHeight;
    return RowHeights[std::size_t(ARow)];
}

int MatchDetailsPrintType(int AGametype, bool ATriples, int AViewKind)
{
    switch (static_cast<TGameType>(AGametype)) {
    case TGameType::gtCounty:
    case TGameType::gtSixNations:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return AGametype;
    default:
        break;
    }
    if (ATriples)
        return int(TDetailsPrintType::Triples);
    return AViewKind;
}

namespace {

constexpr double RowHeightMm = 4.6;
constexpr double SideMarginMm = 10;
constexpr int RulePen = 8;

// Places the grid's cells with a moving top line: a cell of height k moves
// the top down by k units and fills the k units below it.
class TDetailsPlanner {
public:
    TDetailsPlanner(const TDetailsPrintGrid& AGrid, const TPrinterPage& APage, int AStartTop, double AUnitShare,
                    double ASize)
        : Top(AStartTop), FGrid(AGrid), FPage(APage), FUnit(int(AUnitShare * APage.MmToPixY(RowHeightMm))), FSize(ASize)
    {
        const double factor = APage.Landscape ? 2.4 : 3.2;
        FLeft = APage.MmToPixX(SideMarginMm) - APage.PrintOffset.x();
        FRight = FLeft + APage.PageRes.x() - 2 * APage.MmToPixX(SideMarginMm);
        double mm = 0;
        FColLefts.push_back(FLeft);
        for (const int width : AGrid.ColWidths) {
            mm += width / factor;
            FColLefts.push_back(FLeft + APage.MmToPixX(mm));
        }
    }

    int Top;
    std::vector<TDetailsStep> Steps;

    int Px(double AUnits) const { return int(AUnits * FUnit); }
    int Mm(double AMm) const { return FPage.MmToPixY(AMm); }
    void Down(double AUnits) { Top += Px(AUnits); }
    void Up(double AUnits) { Top -= Px(AUnits); }
    int Columns() const { return FGrid.ColCount(); }
    int RowCount() const { return FGrid.RowCount(); }
    QString Text(int ACol, int ARow) const { return FGrid.Cell(ACol, ARow); }

    // The extents: the full width, a column, the text width (after column
    // 0 to the right margin).
    std::pair<int, int> Full() const { return {FLeft, FRight}; }
    std::pair<int, int> Column(int ACol) const
    {
        const std::size_t col = std::size_t(std::clamp(ACol, 0, Columns()));
        return {FColLefts[col], FColLefts[std::min(col + 1, FColLefts.size() - 1)]};
    }
    std::pair<int, int> TextWidth() const { return {Column(0).second, FRight}; }

    // Moves down by AUnits and places the text of the cell in the extent
    // below; gives the text's box.
    QRect Cell(int ACol, int ARow, double AUnits, std::pair<int, int> AExtent, TSheetAlign AAlign, bool ABold,
               double ASize = 0)
    {
        Down(AUnits);
        return Place(ACol, ARow, Text(ACol, ARow), Top, Px(AUnits), AExtent, AAlign, ABold, ASize);
    }
    // A cell's own text replaced (a column heading in a label row).
    QRect CellText(int ACol, int ARow, const QString& AText, double AUnits, std::pair<int, int> AExtent,
                   TSheetAlign AAlign, bool ABold, double ASize = 0)
    {
        Down(AUnits);
        return Place(ACol, ARow, AText, Top, Px(AUnits), AExtent, AAlign, ABold, ASize);
    }
    // Wrapped lines of the cell from AFrom down, AUnits high.
    void Block(int ACol, int ARow, int AFrom, double AUnits, std::pair<int, int> AExtent, double ASize)
    {
        Steps.push_back({TDetailsStepKind::Block,
                         QRect(AExtent.first, AFrom, AExtent.second - AExtent.first, Px(AUnits)), Text(ACol, ARow),
                         ASize, false, TSheetAlign::Left, 0, ACol, ARow});
    }
    void Rule(int AY)
    {
        TDetailsStep step;
        step.Kind = TDetailsStepKind::Rule;
        step.Box = QRect(FLeft, AY, FRight - FLeft, 0);
        step.Pen = RulePen;
        Steps.push_back(step);
    }

    // Rows 0, 1 and 2: column 0 over the full width, then each column in its
    // extent; rules above and below the first heading, the lower one ABelow
    // millimetres under its bottom.
    void Summary(bool AAllHeadingsBold, bool AColumn1Left, double ABelow)
    {
        const QRect heading = Cell(0, 0, 1, Full(), TSheetAlign::Left, true);
        Cell(0, 1, 1.3, Full(), TSheetAlign::Left, false);
        Cell(0, 2, 1, Full(), TSheetAlign::Left, false);
        Up(3.3);
        Rule(heading.top() - Mm(0.5));
        Rule(heading.top() + heading.height() + Mm(ABelow));
        for (int col = 1; col < Columns(); ++col) {
            const TSheetAlign align = col == 1 && AColumn1Left ? TSheetAlign::Left : TSheetAlign::Centre;
            Cell(col, 0, 1, Column(col), align, AAllHeadingsBold);
            Cell(col, 1, 1.3, Column(col), align, false);
            Cell(col, 2, 1, Column(col), align, false);
            Up(3.3);
        }
    }

    // A group's name row: column 0 bold between rules, then column 1 (and
    // column 2 with AOwnCols 2) with the row's own cell and the further
    // columns with their headings. AColumn2Own: column 2 also gets the row's
    // own cell.
    void LabelRow(int ARow, bool ABold, int AOwnCols, bool AColumn2Own, double ALowerRule)
    {
        LabelName(ARow, ALowerRule);
        Up(1.3);
        for (int col = 1; col < Columns(); ++col) {
            const QString text = col <= AOwnCols ? Text(col, ARow) : Text(col, 0);
            CellText(col, ARow, text, 1.3, Column(col), TSheetAlign::Centre, ABold);
            if (col == 2 && AColumn2Own) {
                Up(1.3);
                Cell(col, ARow, 1.3, Column(col), TSheetAlign::Centre, ABold);
            }
            Up(1.3);
        }
    }

    // Column 0 of a label row, bold, with a rule at its top and one
    // ALowerRule millimetres above its bottom.
    QRect LabelName(int ARow, double ALowerRule)
    {
        const QRect box = Cell(0, ARow, 1.3, Column(0), TSheetAlign::Left, true);
        Rule(box.top());
        Rule(box.top() + box.height() - Mm(ALowerRule));
        return box;
    }

    // Rows AFirst .. AFirst + ACount - 1: the first 1.3 high, the others 1,
    // column 0 left-aligned, then each further column centred.
    void PlayerRows(int AFirst, int ACount)
    {
        if (ACount <= 0)
            return;
        for (int col = 0; col < Columns(); ++col) {
            for (int i = 0; i < ACount; ++i)
                Cell(col, AFirst + i, i == 0 ? 1.3 : 1, Column(col), col == 0 ? TSheetAlign::Left : TSheetAlign::Centre,
                     false);
            Up(ACount + 0.3);
        }
    }

    // A label row ARow with its lines below: the names in column 0 and
    // column 1 over the text width, the first line 1.3 high, the others 1.
    // ABoxWidth above 0: column 1 of the label row in a box that wide after
    // column 0.
    void TextBlock(int ARow, int ALines, int ABoxWidth, double ALowerRule)
    {
        LabelName(ARow, ALowerRule);
        if (ABoxWidth > 0) {
            Up(1.3);
            const int left = Column(0).second;
            Cell(1, ARow, 1.3, {left, left + ABoxWidth}, TSheetAlign::Left, false);
        }
        for (int col : {0, 1}) {
            for (int i = 1; i <= ALines; ++i)
                Cell(col, ARow + i, i == 1 ? 1.3 : 1, col == 0 ? Column(0) : TextWidth(), TSheetAlign::Left, false);
            if (col == 0)
                Up(ALines + 0.3);
        }
    }

private:
    QRect Place(int ACol, int ARow, const QString& AText, int ATop, int AHeight, std::pair<int, int> AExtent,
                TSheetAlign AAlign, bool ABold, double ASize)
    {
        const QRect box(AExtent.first, ATop, AExtent.second - AExtent.first, AHeight);
        Steps.push_back({TDetailsStepKind::Text, box, AText, ASize > 0 ? ASize : FSize, ABold, AAlign, 0, ACol, ARow});
        return box;
    }

    const TDetailsPrintGrid& FGrid;
    const TPrinterPage& FPage;
    int FUnit;
    double FSize;
    int FLeft = 0;
    int FRight = 0;
    std::vector<int> FColLefts;
};

// A section of the singles layout: the heading row at full width between
// two rules, then the two players' names each with its wrapped text beside
// it; the second name's line as far below the first as the first text's
// lines on the screen.
void SinglesSection(TDetailsPlanner& APlan, const TDetailsPrintGrid& AGrid, int AHeading, double ASecondText,
                    double ASecondDrop)
{
    const QRect heading = APlan.Cell(0, AHeading, 3, APlan.Full(), TSheetAlign::Left, true, 12);
    const int bottom = heading.top() + heading.height();
    APlan.Rule(bottom - APlan.Mm(9.5));
    APlan.Rule(bottom - APlan.Mm(3.5));
    const QRect first = APlan.Cell(0, AHeading + 1, 2, APlan.Column(0), TSheetAlign::Left, false, 12);
    APlan.Block(1, AHeading + 1, first.top() + APlan.Px(0.4), 2.4, APlan.TextWidth(), 11);
    // A row is at least one line, also where the screen drew it lower than
    // the default height.
    const double lines =
        std::max(1, AGrid.DefaultRowHeight > 0 ? (AGrid.RowHeight(AHeading + 1) + 2) / AGrid.DefaultRowHeight : 1);
    const QRect second = APlan.Cell(0, AHeading + 2, lines + 0.4, APlan.Column(0), TSheetAlign::Left, false, 12);
    APlan.Block(1, AHeading + 2, second.top() + APlan.Px(ASecondDrop), lines + ASecondText, APlan.TextWidth(), 11);
}

void PlanSingles(TDetailsPlanner& APlan, const TDetailsPrintGrid& AGrid)
{
    const int start = APlan.Top;
    APlan.Cell(0, 0, 1, APlan.Full(), TSheetAlign::Left, true, 12);
    APlan.Cell(0, 1, 1.5, APlan.Full(), TSheetAlign::Left, false, 12);
    APlan.Cell(0, 2, 1.4, APlan.Full(), TSheetAlign::Left, false, 12);
    const int middle = start + APlan.Px(1.5);
    APlan.Rule(middle - APlan.Mm(3));
    APlan.Rule(middle + APlan.Mm(3));
    SinglesSection(APlan, AGrid, 3, 0.4, 0.4);
    SinglesSection(APlan, AGrid, 6, 0.4, 0.4);
    if (AGrid.RowCount() > 9) {
        SinglesSection(APlan, AGrid, 9, 0.6, 0.2);
        const QRect scores = APlan.Cell(0, 12, 3, APlan.Full(), TSheetAlign::Left, true, 12);
        APlan.Rule(scores.top() + scores.height() - APlan.Mm(9.5));
        APlan.Rule(scores.top() + scores.height() - APlan.Mm(3.5));
        APlan.Cell(0, 13, 2, APlan.Full(), TSheetAlign::Left, false, 12);
    }
    for (int col = 1; col < APlan.Columns(); ++col) {
        APlan.Top = start;
        const TSheetAlign align = col == 1 ? TSheetAlign::Left : TSheetAlign::Centre;
        const double size = col == 1 ? 12 : 11;
        APlan.Cell(col, 0, 1, APlan.Column(col), align, true, 12);
        APlan.Cell(col, 1, 1.5, APlan.Column(col), align, false, size);
        APlan.Cell(col, 2, 1.4, APlan.Column(col), align, false, size);
    }
}

// A pair's band of the pairs layout: its name bold between rules, its two
// players under it, and beside them the figures under their headings.
void PairBand(TDetailsPlanner& APlan, int ARow)
{
    const QRect name = APlan.Cell(0, ARow, 1, APlan.Column(0), TSheetAlign::Left, true);
    APlan.Rule(name.top() - APlan.Mm(0.5));
    APlan.Rule(name.top() + name.height());
    APlan.Cell(0, ARow + 1, 1.3, APlan.Column(0), TSheetAlign::Left, false);
    APlan.Cell(0, ARow + 2, 1, APlan.Column(0), TSheetAlign::Left, false);
    APlan.Up(3.3);
    for (int col = 1; col < APlan.Columns(); ++col) {
        if (col == 2)
            continue;
        const TSheetAlign align = col == 1 ? TSheetAlign::Left : TSheetAlign::Centre;
        APlan.CellText(col, ARow, APlan.Text(col, 0), 1, APlan.Column(col), align, false);
        APlan.Cell(col, ARow + 1, 1.3, APlan.Column(col), align, false);
        APlan.Cell(col, ARow + 2, 1, APlan.Column(col), align, false);
        APlan.Up(3.3);
    }
}

// A label row with the names of its two lines under it and, with ATexts,
// their texts over the text width.
void PairTextBand(TDetailsPlanner& APlan, int ARow, bool ATexts)
{
    APlan.LabelName(ARow, 0.5);
    APlan.Cell(0, ARow + 1, 1.3, APlan.Column(0), TSheetAlign::Left, false);
    APlan.Cell(0, ARow + 2, 1, APlan.Column(0), TSheetAlign::Left, false);
    if (!ATexts)
        return;
    APlan.Up(2.3);
    APlan.Cell(1, ARow + 1, 1, APlan.TextWidth(), TSheetAlign::Left, false);
    APlan.Cell(1, ARow + 2, 1, APlan.TextWidth(), TSheetAlign::Left, false);
}

void PlanPairs(TDetailsPlanner& APlan)
{
    int band = APlan.Top;
    APlan.Summary(false, true, 0);
    for (const int row : {3, 6}) {
        band += APlan.Px(4.3);
        APlan.Top = band;
        PairBand(APlan, row);
    }
    for (const int row : {9, 12}) {
        band += APlan.Px(4.3);
        APlan.Top = band;
        PairTextBand(APlan, row, true);
    }
    if (APlan.RowCount() > 15) {
        APlan.Top = band + APlan.Px(4.3);
        PairTextBand(APlan, 15, false);
    }
}

// How the team layouts draw their label rows.
struct TTeamLabels {
    bool Bold = true;
    // Columns from 1 that show the label row's own cell.
    int OwnCols = 1;
    // Column 2 also shows the row's own cell.
    bool Column2Own = false;
    // Millimetres the lower rule lies above the label's bottom.
    double LowerRule = 0.5;
};

// A team's label row at ATop and its ACount player rows 1.3 below; gives
// the player rows' top.
int TeamBand(TDetailsPlanner& APlan, int ATop, int ALabel, int ACount, const TTeamLabels& ALabels)
{
    APlan.Top = ATop;
    APlan.LabelRow(ALabel, ALabels.Bold, ALabels.OwnCols, ALabels.Column2Own, ALabels.LowerRule);
    APlan.Top = ATop + APlan.Px(1.3);
    const int players = APlan.Top;
    APlan.PlayerRows(ALabel + 1, ACount);
    return players;
}

// The team of four, Six Nations and triples layouts: the summary, both
// teams with ACount players each, the text blocks of ATextBlocks label
// rows with ACount lines each, and the two totals blocks from ATotals on.
// ABox: the width of the text blocks' label box.
int PlanTeams(TDetailsPlanner& APlan, int ACount, const TTeamLabels& ALabels, bool AAllHeadingsBold,
              double ASummaryRule, const std::vector<int>& ATextBlocks, int ABox, int ATotals)
{
    const int start = APlan.Top;
    APlan.Summary(AAllHeadingsBold, false, ASummaryRule);
    const double next = ACount + 0.3;
    int band = start + APlan.Px(3.5);
    band = TeamBand(APlan, band, 3, ACount, ALabels) + APlan.Px(next);
    band = TeamBand(APlan, band, ACount + 4, ACount, ALabels) + APlan.Px(next);
    const double blockStep = ACount + 1.6;
    for (const int row : ATextBlocks) {
        APlan.Top = band;
        APlan.TextBlock(row, ACount, ABox, ALabels.LowerRule);
        band += APlan.Px(blockStep);
    }
    for (const int row : {ATotals, ATotals + 3}) {
        APlan.Top = band;
        APlan.TextBlock(row, 2, 0, ALabels.LowerRule);
        band += APlan.Px(3.6);
    }
    return band;
}

// Players per team of a Six Nations grid: by the row of the second team's
// label ("LegsW" in column 1), five when it lies in row 9 or 10 or is not
// found there.
int SixNationsPlayers(const TDetailsPlanner& APlan)
{
    for (int row = 4; row <= 10; ++row)
        if (APlan.Text(1, row) == u"LegsW"_s)
            return row <= 8 ? row - 4 : 5;
    return 5;
}

// Players of the first team of a county grid: up to the row that names the
// second team in column 0.
int CountyPlayers(const TDetailsPlanner& APlan)
{
    const QString second = APlan.Text(0, 2);
    for (int row = 4; row < APlan.RowCount(); ++row)
        if (APlan.Text(0, row) == second)
            return row - 4;
    return 0;
}

// The county layouts up to the second team's players; gives their top.
int PlanCountyTeams(TDetailsPlanner& APlan, int AMembers, const TTeamLabels& ALabels)
{
    const int start = APlan.Top;
    APlan.Summary(true, false, 0);
    const int first = TeamBand(APlan, start + APlan.Px(5.5), 3, AMembers, ALabels);
    return TeamBand(APlan, first + APlan.Px(AMembers + 1.3), AMembers + 4, AMembers, ALabels);
}

void PlanCounty(TDetailsPlanner& APlan)
{
    const int members = CountyPlayers(APlan);
    APlan.Top = PlanCountyTeams(APlan, members, {true, 1, true, 0.5}) + APlan.Px(members);
    // The closing rows only where they follow the teams' rows.
    if (APlan.RowCount() - 2 <= 2 * members + 4)
        return;
    const QRect scores = APlan.Cell(0, APlan.RowCount() - 2, 3, APlan.Full(), TSheetAlign::Left, true);
    APlan.Rule(scores.top() + scores.height() - APlan.Mm(7.5));
    APlan.Rule(scores.top() + scores.height() - APlan.Mm(3.5));
    APlan.Cell(0, APlan.RowCount() - 1, 2, APlan.Full(), TSheetAlign::Left, false);
}

// One line of the Super League pairs' closing groups: column 0 and, on the
// same line, column 1 over the text width.
void SuperLeagueLine(TDetailsPlanner& APlan, int ARow, double AUnits)
{
    APlan.Cell(0, ARow, AUnits, APlan.Column(0), TSheetAlign::Left, false);
    APlan.Up(AUnits);
    APlan.Cell(1, ARow, AUnits, APlan.TextWidth(), TSheetAlign::Left, false);
}

void PlanSuperLeaguePairs(TDetailsPlanner& APlan)
{
    const int members = CountyPlayers(APlan);
    APlan.Top = PlanCountyTeams(APlan, members, {true, 2, false, 0.5}) + APlan.Px(members + 1);
    const int last = APlan.RowCount();
    if (last - 11 <= 2 * members + 4)
        return;
    QRect label = APlan.Cell(0, last - 11, 1, APlan.Full(), TSheetAlign::Left, true);
    for (int group = 0; group < 4; ++group) {
        APlan.Rule(label.top());
        APlan.Rule(label.top() + label.height());
        const int first = last - 10 + 3 * group;
        SuperLeagueLine(APlan, first, 1.3);
        if (group == 3)
            break;
        SuperLeagueLine(APlan, first + 1, 1);
        APlan.Down(2);
        APlan.Up(1);
        label = APlan.Cell(0, first + 2, 1, APlan.Full(), TSheetAlign::Left, true);
    }
}

void PlanTriples(TDetailsPlanner& APlan)
{
    APlan.Top = PlanTeams(APlan, 3, {}, true, 0, {}, 0, 11);
    if (APlan.RowCount() < 18)
        return;
    const QRect sets = APlan.Cell(0, APlan.RowCount() - 2, 1.5, APlan.Full(), TSheetAlign::Left, true);
    APlan.Rule(sets.top() + APlan.Mm(0.5));
    APlan.Rule(sets.top() + sets.height() - APlan.Mm(0.5));
    APlan.Cell(0, APlan.RowCount() - 1, 1.5, APlan.Full(), TSheetAlign::Left, false);
}

}  // namespace

std::vector<TDetailsStep> PlanMatchDetails(int AType, const TDetailsPrintGrid& AGrid, const TPrinterPage& APage,
                                           int AStartTop)
{
    switch (static_cast<TDetailsPrintType>(AType)) {
    case TDetailsPrintType::Singles: {
        TDetailsPlanner plan(AGrid, APage, AStartTop, 1, 12);
        PlanSingles(plan, AGrid);
        return plan.Steps;
    }
    case TDetailsPrintType::Pairs: {
        TDetailsPlanner plan(AGrid, APage, AStartTop, 1, 12);
        PlanPairs(plan);
        return plan.Steps;
    }
    case TDetailsPrintType::TeamOfFour: {
        TDetailsPlanner plan(AGrid, APage, AStartTop, 0.8, 10);
        PlanTeams(plan, 4, {}, true, 0, {13, 18, 23, 28}, plan.Column(0).second - plan.Column(0).first, 33);
        return plan.Steps;
    }
    case TDetailsPrintType::SixNations: {
        TDetailsPlanner plan(AGrid, APage, AStartTop, 0.85, 10);
        const int n = SixNationsPlayers(plan);
        PlanTeams(plan, n, {false, 1, false, 0}, false, 0.5, {2 * n + 5, 3 * n + 6, 4 * n + 7, 5 * n + 8},
                  APage.MmToPixX(20), 6 * n + 9);
        return plan.Steps;
    }
    case TDetailsPrintType::County:
    case TDetailsPrintType::SuperLeague:
    case TDetailsPrintType::CelticCup: {
        TDetailsPlanner plan(AGrid, APage, AStartTop - APage.MmToPixY(5), 0.85, 10);
        PlanCounty(plan);
        return plan.Steps;
    }
    case TDetailsPrintType::SuperLeaguePairs: {
        TDetailsPlanner plan(AGrid, APage, AStartTop - APage.MmToPixY(5), 0.85, 10);
        PlanSuperLeaguePairs(plan);
        return plan.Steps;
    }
    case TDetailsPrintType::Triples: {
        TDetailsPlanner plan(AGrid, APage, AStartTop, 0.8, 10);
        PlanTriples(plan);
        return plan.Steps;
    }
    }
    return {};
}

}  // namespace qov
