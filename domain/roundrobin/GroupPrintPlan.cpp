#include "domain/roundrobin/GroupPrintPlan.h"

#include "domain/roundrobin/GroupPrinting.h"
#include "domain/roundrobin/GroupRoutines.h"

#include <cmath>

namespace qov {

namespace {

constexpr double NameColumnMm = 55;
constexpr double OpponentColumnMm = 5;
constexpr double TotalColumnMm = 9;
constexpr int TotalColumns = 8;
constexpr int TotalsHeaderCount = 8;
const char* const TotalHeaders[TotalsHeaderCount] = {"FOR", "AG", "LD", "WON", "DRW", "LOST", "PTS", "POS"};

// Builds the steps: keeps the current page and group on every step.
class TGroupPlanWriter {
public:
    explicit TGroupPlanWriter(TGroupPrintPlan& APlan) : FPlan(APlan) {}

    void SetGroup(int AIndex) { FGroup = AIndex; }
    void NewPage()
    {
        ++FPage;
        Add({TGroupPrintOp::Kind::NewPage, QRect(), QString(), 0, false, Qt::AlignLeft});
    }
    void Fill(const QRect& ABox) { Add({TGroupPrintOp::Kind::Fill, ABox, QString(), 0, false, Qt::AlignLeft}); }
    void Frame(const QRect& ABox) { Add({TGroupPrintOp::Kind::Frame, ABox, QString(), 0, false, Qt::AlignLeft}); }
    void Text(const QRect& ABox, const QString& AText, int ASize, bool ABold, Qt::Alignment AAlign)
    {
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
    const std::vector<int> page = ATag > 100 ? GroupsOnOnePage(ATag - 100) : std::vector<int>{};
    for (const int g : page)
        if (g <= AGroups)
            choice.Groups.push_back(g);
    choice.OnePerPage = false;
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
    if (AGroups.empty() || !AArea.RowHeight)
        return plan;
    TGroupPlanWriter out(plan);
    const auto mm = [&AArea](double AMm) { return int(AMm * AArea.PixelsPerMm); };

    // Column widths from the first group, widened to the available width
    // but never narrowed.
    const int places = AGroups.front().Places;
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
        const int columns = std::min(group.Places, places);
        if (AArea.Printer) {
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
            for (int t = 0; t < TotalColumns; ++t) {
                const QRect box = cell(places + 1 + t, top);
                out.Frame(box);
                if (!(group.NoPoints && t == TotalColumns - 1))
                    out.Text(box, shown(group.Places + t), cellSize, false, Qt::AlignCenter);
            }
            top += row;
            if (!AArea.Printer && top + row >= AArea.Bottom && place < group.Places) {
                out.NewPage();
                top = AArea.Top;
            }
        }
        const bool oopLine = APrintOOP && !group.OrderOfPlay.isEmpty();
        if (oopLine)
            out.Wrapped(QRect(lefts.front(), top + row / 4, tableWidth, row), group.OrderOfPlay, 9);
        if (k + 1 == count)
            break;
        // Where the next group begins.
        if (AOnePerPage) {
            out.NewPage();
            top = AArea.Top;
            onPage = 0;
        } else if (count == 2) {
            top = AArea.PaperHeight / 2;
        } else if (!AArea.Printer) {
            const int next = k + 1;
            if (next % 4 == 0)
                out.NewPage();
            top = AArea.Top + quarter * (next % 4);
        } else if (count % 4 == 0) {
            if (onPage == 4) {
                out.NewPage();
                onPage = 0;
            }
            top = AArea.Top + quarter * onPage;
        } else {
            top += oopLine ? row / 4 + 2 * row : 2 * row;
        }
    }
    return plan;
}

std::vector<std::vector<int>> GroupsOnPages(const TGroupPrintPlan& APlan)
{
    std::vector<std::vector<int>> pages;
    for (const TGroupPrintOp& op : APlan) {
        if (int(pages.size()) < op.Page)
            pages.resize(std::size_t(op.Page));
        if (op.What == TGroupPrintOp::Kind::NewPage)
            continue;
        std::vector<int>& groups = pages[std::size_t(op.Page - 1)];
        if (groups.empty() || groups.back() != op.GroupIndex)
            groups.push_back(op.GroupIndex);
    }
    return pages;
}

}  // namespace qov
