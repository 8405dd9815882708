/*
 * Plans the printout of group tables as a flat list of drawing steps, without drawing anything.
 * GroupPrintChoice turns a menu tag into group numbers and PrintedGroupOf turns a table into
 * texts; the Plan functions then walk down the page with a running top, adding steps through
 * TGroupPlanWriter, which stamps the current page and group on them. Cross tables are laid out in
 * PlanRoundRobins itself, standings grids by TStandingsPlanWriter. The order of the steps matters:
 * fills come before the texts on them, and a page break before what stands on the new page.
 * GroupsOnPages reads a finished plan back.
 */
#include "domain/roundrobin/GroupPrintPlan.h"

#include "domain/roundrobin/GroupPrinting.h"
#include "domain/roundrobin/GroupRoutines.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// Cross table widths before zooming; PlanRoundRobins scales them up together when the page is
// wider than their sum.
constexpr double NameColumnMm = 55;
constexpr double OpponentColumnMm = 5;
constexpr double TotalColumnMm = 9;
constexpr int TotalColumns = 8;
constexpr int TotalsHeaderCount = 8;
// Must keep the order in which PrintedGroupOf appends the totals, since headings and cells are
// matched by position only.
const char* const TotalHeaders[TotalsHeaderCount] = {"FOR", "AG", "LD", "WON", "DRW", "LOST", "PTS", "POS"};

// Builds the steps: keeps the current page and group on every step.
class TGroupPlanWriter {
public:
    explicit TGroupPlanWriter(TGroupPrintPlan& APlan) : FPlan(APlan) {}

    void SetGroup(int AIndex) { FGroup = AIndex; }
    void NewPage(const QString& ATitle = QString())
    {
        // Counts first, so that the step carries the number of the page it opens. Page 1 is open
        // from the start and gets no NewPage step.
        ++FPage;
        Add({TGroupPrintOp::Kind::NewPage, QRect(), ATitle, 0, false, Qt::AlignLeft});
    }
    void Fill(const QRect& ABox) { Add({TGroupPrintOp::Kind::Fill, ABox, QString(), 0, false, Qt::AlignLeft}); }
    void Frame(const QRect& ABox) { Add({TGroupPrintOp::Kind::Frame, ABox, QString(), 0, false, Qt::AlignLeft}); }
    void Text(const QRect& ABox, const QString& AText, int ASize, bool ABold, Qt::Alignment AAlign)
    {
        // Empty texts leave no step, so callers can pass blank cells without checking them.
        if (!AText.isEmpty())
            Add({TGroupPrintOp::Kind::Text, ABox, AText, ASize, ABold, AAlign});
    }
    void Wrapped(const QRect& ABox, const QString& AText, int ASize)
    {
        Add({TGroupPrintOp::Kind::WrappedText, ABox, AText, ASize, false, Qt::AlignHCenter});
    }

private:
    void Add(TGroupPrintOp AOp)
    {
        AOp.Page = FPage;
        AOp.GroupIndex = FGroup;
        FPlan.push_back(std::move(AOp));
    }

    TGroupPrintPlan& FPlan;
    int FPage = 1;
    int FGroup = 0;
};

// The standings grids: a row number, the name and the grid's other columns,
// 4 mm a row in 10 point print, and the fixtures under them 3 mm a row in 8
// point print. A line taller than its row is drawn over the row's edges,
// never cut (the painter's side).
constexpr double StandingsRowMm = 4;
constexpr double FixtureRowMm = 3;
constexpr int StandingsPoints = 10;
constexpr int FixturePoints = 8;
constexpr double NumberColumnMm = 8;
constexpr double NumberInsetMm = 2;
constexpr double StandingsNameMm = 64;
// Wider than the name column: the names may run 12 mm into the grid columns after it. That is
// where the result's text box begins, 80 mm from the name's left edge less the 4 mm that Centred
// adds.
constexpr double FixtureNameMm = 76;
constexpr double StandingsColumnMm = 8;
constexpr double HeadingStep = 1.3;
// The boxes (after the number and the name) of a fixture's result, of
// "Round" and of its cycle.
constexpr int ResultBox = 4;
constexpr int RoundCaptionBox = 6;
constexpr int RoundBox = 7;

// Puts standings grids on pages. The boxes are the number box, the name box
// and one box a further grid column, all as wide as the first grid needs;
// every box of a row shares its top and height.
class TStandingsPlanWriter {
public:
    // AColumns counts the name column but not the number column, so there are AColumns + 1 boxes.
    // FLefts holds one entry more than that, the last being the right edge of the table.
    TStandingsPlanWriter(TGroupPrintPlan& APlan, const TGroupPrintArea& AArea, int AColumns)
        : FOut(APlan), FArea(AArea)
    {
        std::vector<int> widths{Mm(NumberColumnMm), Mm(StandingsNameMm)};
        for (int c = 1; c < AColumns; ++c)
            widths.push_back(Mm(StandingsColumnMm));
        int tableWidth = 0;
        for (const int width : widths)
            tableWidth += width;
        FLefts.push_back(AArea.CentreX - tableWidth / 2);
        for (const int width : widths)
            FLefts.push_back(FLefts.back() + width);
    }

    void Group(int AIndex, const TPrintedStandings& AGroup, bool APrintOOP, bool ANewPage, const QString& ATitle)
    {
        FOut.SetGroup(AIndex);
        if (ANewPage)
            FOut.NewPage(ATitle);
        FTop = FArea.Top;
        FRow = Mm(StandingsRowMm);
        Headings(AGroup.Headings);
        for (int r = 1; r <= int(AGroup.Cells.size()); ++r)
            Entry(r, AGroup.Names.value(r - 1), AGroup.Cells[std::size_t(r - 1)]);
        if (!APrintOOP || AGroup.OrderOfPlay.empty())
            return;
        FRow = Mm(FixtureRowMm);
        // The empty line between grid and fixtures is a row too and may itself open the next page;
        // a fixture always follows it, as the list is not empty here.
        BeginRow();
        FTop += FRow;
        for (int m = 1; m <= int(AGroup.OrderOfPlay.size()); ++m)
            Fixture(m, AGroup.OrderOfPlay[std::size_t(m - 1)]);
    }

private:
    int Mm(double AMm) const { return int(AMm * FArea.PixelsPerMm); }
    int Boxes() const { return int(FLefts.size()) - 1; }
    QRect Box(int ABox) const
    {
        // QRect's second corner lies inside the box, hence the - 1: neighbouring boxes touch
        // without sharing a pixel. The box uses the current FTop and FRow, so it must be taken
        // before FTop moves on.
        const std::size_t box = std::size_t(ABox);
        return QRect(QPoint(FLefts[box], FTop), QPoint(FLefts[box + 1] - 1, FTop + FRow - 1));
    }
    // A centred text keeps its box's middle but may run half a column into
    // the boxes beside it, so that "Round" or "10-10" in small print is not
    // cut at an 8 mm box's edges.
    QRect Centred(int ABox) const
    {
        const int spill = Mm(StandingsColumnMm) / 2;
        return Box(ABox).adjusted(-spill, 0, spill, 0);
    }
    // The number box of the rows after the heading.
    QRect NumberBox() const { return Box(0).adjusted(0, 0, -Mm(NumberInsetMm), 0); }

    // A row that would reach the bottom of the print band goes to the next
    // page; a page never ends on a break with nothing after it.
    void BeginRow()
    {
        // A row that just touches Bottom moves as well: with a band from 0 to 100 and rows of 10,
        // the row at 90 goes over. The second test keeps a row taller than the band from leaving
        // an empty page behind.
        if (FTop + FRow >= FArea.Bottom && FTop > FArea.Top) {
            FOut.NewPage();
            FTop = FArea.Top;
        }
    }

    void Headings(const QStringList& AHeadings)
    {
        FOut.Fill(Box(0));
        for (int box = 1; box <= std::min(int(AHeadings.size()), Boxes() - 1); ++box)
            FOut.Fill(Box(box));
        FOut.Text(Box(1), AHeadings.value(0), StandingsPoints, true, Qt::AlignLeft | Qt::AlignVCenter);
        // Heading c belongs in box c + 1, because the number box stands before the name. Headings
        // beyond the boxes laid out from the first grid are dropped.
        for (int c = 1; c + 1 < Boxes() && c < int(AHeadings.size()); ++c)
            FOut.Text(Box(c + 1), AHeadings[c], 9, true, Qt::AlignRight | Qt::AlignVCenter);
        // The grey fill is one row high and the step 1.3 rows, which leaves a small gap above the
        // first entry: a row of 10 pixels moves the top by 13.
        FTop += int(std::lround(HeadingStep * FRow));
    }

    void Entry(int ARow, const QString& AName, const QStringList& ACells)
    {
        BeginRow();
        if (!AName.isEmpty())
            FOut.Text(NumberBox(), QString::number(ARow), 8, false, Qt::AlignRight | Qt::AlignVCenter);
        FOut.Text(Box(1), AName, StandingsPoints, false, Qt::AlignLeft | Qt::AlignVCenter);
        // ACells starts at the second grid column, so its index 0 goes to box 2.
        for (int c = 1; c + 1 < Boxes() && c <= int(ACells.size()); ++c)
            FOut.Text(Box(c + 1), ACells[c - 1], StandingsPoints, false, Qt::AlignRight | Qt::AlignVCenter);
        FTop += FRow;
    }

    void Fixture(int AIndex, const TPrintedFixture& AFixture)
    {
        BeginRow();
        FOut.Fill(NumberBox());
        FOut.Text(NumberBox(), QString::number(AIndex), FixturePoints, false, Qt::AlignRight | Qt::AlignVCenter);
        const QRect names(Box(1).left(), FTop, Mm(FixtureNameMm), FRow);
        FOut.Text(names, AFixture.Left + QStringLiteral(" v ") + AFixture.Right, FixturePoints, false,
                  Qt::AlignLeft | Qt::AlignVCenter);
        // A running match takes precedence over legs. Without one, a sum of 0 legs prints nothing,
        // so an unplayed fixture does not show as 0-0. The box tests drop what a narrow grid has
        // no room for: the result needs 4 grid columns, the round 7 and the note 8.
        if (AFixture.SoFar && ResultBox < Boxes())
            FOut.Text(Centred(ResultBox), MatchSoFarCount(*AFixture.SoFar), FixturePoints, false, Qt::AlignCenter);
        else if (AFixture.LegsFor + AFixture.Legsagainst > 0 && ResultBox < Boxes())
            FOut.Text(Centred(ResultBox), QStringLiteral("%1-%2").arg(AFixture.LegsFor).arg(AFixture.Legsagainst),
                      FixturePoints, false, Qt::AlignCenter);
        if (RoundBox < Boxes()) {
            FOut.Text(Centred(RoundCaptionBox), QStringLiteral("Round"), FixturePoints, false, Qt::AlignCenter);
            FOut.Text(Centred(RoundBox), QString::number(AFixture.Round), FixturePoints, false, Qt::AlignCenter);
        }
        // The note gets the remaining boxes as one, from the box after the round to the table's
        // right edge.
        if (AFixture.SoFar && RoundBox + 1 < Boxes())
            FOut.Text(QRect(Box(RoundBox + 1).topLeft(), Box(Boxes() - 1).bottomRight()),
                      MatchSoFarNote(*AFixture.SoFar), FixturePoints, false, Qt::AlignLeft | Qt::AlignVCenter);
        FTop += FRow;
    }

    TGroupPlanWriter FOut;
    // Held by reference, as is the plan inside FOut: both must outlive the writer.
    const TGroupPrintArea& FArea;
    std::vector<int> FLefts;
    int FTop = 0;
    int FRow = 0;
};

}  // namespace

TGroupPrintChoice GroupPrintChoice(int ATag, int AGroups, bool APrintOOP, bool APdf)
{
    TGroupPrintChoice choice;
    choice.PrintOOP = APrintOOP;
    if (ATag >= 0 && ATag < AGroups) {
        choice.Groups = {ATag + 1};
        choice.OneGroup = true;
        return choice;
    }
    if (ATag == 100) {
        for (int g = 1; g <= AGroups; ++g)
            choice.Groups.push_back(g);
        return choice;
    }
    // Tag 108 gives 8 and so groups 5 to 8. Tags that fit no case end with an empty page and a
    // choice without groups.
    const std::vector<int> page = ATag > 100 ? GroupsOnOnePage(ATag - 100) : std::vector<int>{};
    for (const int g : page)
        if (g <= AGroups)
            choice.Groups.push_back(g);
    choice.OnePerPage = false;
    // Judged by the full page of four, before groups beyond AGroups were left out.
    if (page.size() == 4 && APdf)
        choice.PrintOOP = false;
    return choice;
}

TPrintedGroup PrintedGroupOf(const TGroupTable& ATable, int AGroup, const QString& AOrderOfPlay)
{
    TPrintedGroup group;
    group.Group = AGroup;
    group.Places = ATable.Places();
    group.NoPoints = ATable.IsNoPoints();
    group.OrderOfPlay = AOrderOfPlay;
    for (int place = 1; place <= group.Places; ++place) {
        group.Names << ATable.Player(place);
        QStringList cells;
        // The entry's own column stays as an empty text, so that the totals begin at index Places:
        // with 4 places, 0 to 3 are opponents and 4 to 11 the totals.
        for (int c = 1; c <= group.Places; ++c)
            cells << (c == place ? QString() : QString::number(ATable.Legs(c, place)));
        const TGroupTable::TTotals& totals = ATable.Totals(place);
        cells << QString::number(totals.For) << QString::number(totals.Ag)
              << (totals.Diff > 0 ? QStringLiteral("+%1").arg(totals.Diff) : QString::number(totals.Diff))
              << QString::number(totals.Won) << QString::number(totals.Drw) << QString::number(totals.Lost)
              << QString::number(totals.Pts) << QString::number(totals.Pos);
        group.Cells.push_back(cells);
    }
    return group;
}

TGroupPrintPlan PlanRoundRobins(const std::vector<TPrintedGroup>& AGroups, const TGroupPrintArea& AArea,
                                bool AOnePerPage, bool APrintOOP, int AFirstGroup, bool ALetters)
{
    TGroupPrintPlan plan;
    // Calling an empty RowHeight would throw, so an area without one gives an empty plan.
    if (AGroups.empty() || !AArea.RowHeight)
        return plan;
    TGroupPlanWriter out(plan);
    const auto mm = [&AArea](double AMm) { return int(AMm * AArea.PixelsPerMm); };

    // Column widths from the first group, widened to the available width
    // but never narrowed.
    const int places = AGroups.front().Places;
    // With 4 places this is 55 + 20 + 72 = 147 mm. The zoom derived from it scales the columns,
    // the font sizes and the row height alike, so the table keeps its proportions.
    const double baseMm = NameColumnMm + places * OpponentColumnMm + TotalColumns * TotalColumnMm;
    const double basePixels = baseMm * AArea.PixelsPerMm;
    const double zoom = AArea.AvailableWidth > basePixels ? AArea.AvailableWidth / basePixels : 1.0;
    std::vector<int> widths;
    widths.push_back(int(mm(NameColumnMm) * zoom));
    for (int c = 0; c < places; ++c)
        widths.push_back(int(mm(OpponentColumnMm) * zoom));
    for (int c = 0; c < TotalColumns; ++c)
        widths.push_back(int(mm(TotalColumnMm) * zoom));
    int tableWidth = 0;
    for (const int width : widths)
        tableWidth += width;
    std::vector<int> lefts{AArea.CentreX - tableWidth / 2};
    for (const int width : widths)
        lefts.push_back(lefts.back() + width);
    // Measured at 11 points for text printed at 10, which gives the line some air; at least 1
    // pixel, so that the top always advances.
    const int row = std::max(1, AArea.RowHeight(int(11 * zoom)));
    const int cellSize = int(10 * zoom);
    const int headSize = int(9 * zoom);
    const int quarter = (AArea.Bottom - AArea.Top) / 4;
    const int numberBox = mm(5 * zoom - 1);
    const int nameInset = mm(1.5);
    const auto cell = [&](int ACol, int ATop) { return QRect(QPoint(lefts[std::size_t(ACol)], ATop),
                                                             QPoint(lefts[std::size_t(ACol) + 1] - 1, ATop + row - 1)); };

    int top = AArea.Top;
    int onPage = 0;
    const int count = int(AGroups.size());
    for (int k = 0; k < count; ++k) {
        const TPrintedGroup& group = AGroups[std::size_t(k)];
        out.SetGroup(k);
        // The column grid follows the first group. A smaller group gets empty frames in the
        // columns it lacks, and a larger one shows only the opponents that have a column.
        const int columns = std::min(group.Places, places);
        if (AArea.Printer) {
            // Moves the whole table, heading included, to a new page rather than splitting it. The
            // test of onPage keeps a table too tall for any page from leaving an empty one before
            // it.
            if (onPage > 0 && top + (group.Places + 1) * row >= AArea.Bottom) {
                out.NewPage();
                top = AArea.Top;
                onPage = 0;
            }
            ++onPage;
        }
        // The heading row.
        const int number = AArea.Printer ? group.Group : AFirstGroup + k;
        for (int col = 0; col < int(widths.size()); ++col)
            out.Fill(cell(col, top));
        out.Text(cell(0, top), GroupTitle(QString(), number, ALetters), cellSize, true, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 1; c <= places; ++c)
            out.Text(cell(c, top), QString::number(c), headSize, true, Qt::AlignCenter);
        for (int t = 0; t < TotalColumns; ++t)
            out.Text(cell(places + 1 + t, top), QLatin1StringView(TotalHeaders[t]), headSize, true, Qt::AlignCenter);
        top += row;
        // The places.
        for (int place = 1; place <= group.Places; ++place) {
            const bool named = !group.Names.value(place - 1).isEmpty();
            const QStringList& cells = group.Cells[std::size_t(place - 1)];
            // Blanks the cells of a place without a name, and zeros while the group has no points.
            const auto shown = [&](int AIndex) {
                const QString text = cells.value(AIndex);
                if (!named || (group.NoPoints && text == QStringLiteral("0")))
                    return QString();
                return text;
            };
            const QRect nameCell = cell(0, top);
            out.Frame(nameCell);
            if (named) {
                const QRect numberRect(nameCell.left(), top, numberBox, row);
                out.Text(numberRect, QString::number(place), cellSize, false, Qt::AlignRight | Qt::AlignVCenter);
                out.Text(QRect(QPoint(numberRect.right() + 1 + nameInset, top), nameCell.bottomRight()),
                         group.Names.value(place - 1), cellSize, false, Qt::AlignLeft | Qt::AlignVCenter);
            }
            for (int c = 1; c <= places; ++c) {
                const QRect box = cell(c, top);
                if (c == place)
                    out.Fill(box);
                out.Frame(box);
                if (c != place && c <= columns)
                    out.Text(box, shown(c - 1), cellSize, false, Qt::AlignCenter);
            }
            // The totals are read after the group's own places but drawn after the first group's:
            // with 3 places under a first group of 4, index 3 prints in column 5.
            for (int t = 0; t < TotalColumns; ++t) {
                const QRect box = cell(places + 1 + t, top);
                out.Frame(box);
                if (!(group.NoPoints && t == TotalColumns - 1))
                    out.Text(box, shown(group.Places + t), cellSize, false, Qt::AlignCenter);
            }
            top += row;
            // Looks ahead to the next row and breaks only if this group has one, so the last row
            // never opens a page by itself. The heading is not repeated on the new page.
            if (!AArea.Printer && top + row >= AArea.Bottom && place < group.Places) {
                out.NewPage();
                top = AArea.Top;
            }
        }
        const bool oopLine = APrintOOP && !group.OrderOfPlay.isEmpty();
        if (oopLine)
            out.Wrapped(QRect(lefts.front(), top + row / 4, tableWidth, row), group.OrderOfPlay, 9);
        // No positioning after the last group, which would otherwise end the plan with an empty
        // page.
        if (k + 1 == count)
            break;
        // Where the next group begins.
        if (AOnePerPage) {
            out.NewPage();
            top = AArea.Top;
            onPage = 0;
        } else if (count == 2) {
            // Taken from the paper's height and not from the print band. This case comes before
            // the tests of Printer, so it holds for printer and preview alike.
            top = AArea.PaperHeight / 2;
        } else if (!AArea.Printer) {
            const int next = k + 1;
            if (next % 4 == 0)
                out.NewPage();
            top = AArea.Top + quarter * (next % 4);
        } else if (count % 4 == 0) {
            // Uses the count of groups on this page and not k, because the check at the top of the
            // loop may have started a page early and restarted the count.
            if (onPage == 4) {
                out.NewPage();
                onPage = 0;
            }
            top = AArea.Top + quarter * onPage;
        } else {
            // The line of play starts a quarter row down and is one row high: with rows of 20 the
            // next group begins 45 pixels down, or 40 without the line.
            top += oopLine ? row / 4 + 2 * row : 2 * row;
        }
    }
    return plan;
}

TGroupPrintPlan PlanRoundRobinMulti(const TPrintedStandings& AGroup, const TGroupPrintArea& AArea, bool APrintOOP)
{
    TGroupPrintPlan plan;
    TStandingsPlanWriter(plan, AArea, int(AGroup.Headings.size())).Group(0, AGroup, APrintOOP, false, QString());
    return plan;
}

TGroupPrintPlan PlanRoundRobinMultiGroups(const std::vector<TPrintedStandings>& AGroups,
                                          const TGroupPrintArea& AArea, bool APrintOOP)
{
    TGroupPrintPlan plan;
    if (AGroups.empty())
        return plan;
    TStandingsPlanWriter out(plan, AArea, int(AGroups.front().Headings.size()));
    for (int k = 0; k < int(AGroups.size()); ++k) {
        const TPrintedStandings& group = AGroups[std::size_t(k)];
        // The first group uses the page that is already open. Continuation pages are opened
        // without a title, so a group's title stays until the next group's page.
        out.Group(k, group, APrintOOP, k > 0, group.Title);
    }
    return plan;
}

std::vector<std::vector<int>> GroupsOnPages(const TGroupPrintPlan& APlan)
{
    std::vector<std::vector<int>> pages;
    for (const TGroupPrintOp& op : APlan) {
        // Pages are filled up to the step's number, so that index page - 1 is valid even for a
        // page with nothing but its break.
        if (int(pages.size()) < op.Page)
            pages.resize(std::size_t(op.Page));
        // A break between cross tables still carries the group just finished; counting it would
        // list that group on the following page too.
        if (op.What == TGroupPrintOp::Kind::NewPage)
            continue;
        std::vector<int>& groups = pages[std::size_t(op.Page - 1)];
        // Comparing with the last one is enough, since a group's steps stand together in the plan.
        if (groups.empty() || groups.back() != op.GroupIndex)
            groups.push_back(op.GroupIndex);
    }
    return pages;
}

}  // namespace qov
