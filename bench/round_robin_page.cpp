// Speed of the round-robin page of the tournament window, of the order of
// play of all its groups, and of the transfer of the best of every group
// into a knockout draw: a round robin of 16 groups of 8 with every result
// loaded onto the page, the order of play of its 448 fixtures with their
// boards, times, markers, tosses and saved order, and the top two of 16
// groups written as the seeds of an empty 32-place draw.

#include "bench/support/BenchTournament.h"
#include "bench/support/PlainSql.h"
#include "bench/support/StatementCount.h"
#include "domain/roundrobin/GroupTransfer.h"
#include "platform/DbTransaction.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "ui/roundrobin/AllGroupsOrderOfPlayWindow.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <tuple>

using namespace qov;

namespace {

// Shape of the round robin on both the page side and the bare side: 16 groups of 8 give 16 * 8 =
// 128 entries and 16 * (8 * 7 / 2) = 448 fixtures. The transfer benchmark builds its rank lists
// from the same two numbers.
constexpr int PageGroups = 16;
// The bare cross table spells out its column headers and widths for eight places, so a change here
// needs those two lists changed with it.
constexpr int PagePlaces = 8;

// A database of 128 players in a round robin of 16 groups of 8 with every
// match of every group played; gives the round robin's id.
int MakePlayedRoundRobin(DbConnection& AConnection)
{
    // Best of 5 and two points a win are repeated in PlainBestOf and PlainPointsWin; the two pairs
    // must stay equal, or the bare tables no longer match the page's.
    TRoundRobinData settings;
    settings.Title = QStringLiteral("County groups");
    settings.Groups = PageGroups;
    settings.Players = PagePlaces;
    settings.BestOfLegs = 5;
    settings.PointsWin = 2;
    // A failure here or further down comes back as id 0, which the callers test for with Id <= 0.
    const Result<int> id = TRoundRobinData::GetNewRoundRobinId(AConnection, settings);
    if (!id)
        return 0;
    // One transaction spans the 128 players, their lines and all results, so the set-up does not
    // commit row by row. An early return leaves before Commit.
    DbTransaction transaction(AConnection);
    for (int i = 1; i <= PageGroups * PagePlaces; ++i)
        AConnection.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"),
                            {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                             QStringLiteral("Last%1").arg(i)});
    for (int g = 1; g <= PageGroups; ++g) {
        // Entry ids are counted, not read back from the inserts: group 3 starts at (3 - 1) * 8 + 1
        // = 17 and takes 17 to 24. A second call on the same database therefore enters ids 1 to
        // 128 again, although it has added 128 more players.
        const int first = (g - 1) * PagePlaces + 1;
        for (int line = 1; line <= PagePlaces; ++line)
            if (!TRoundRobinData::AddEditPlayerRoundRobin(AConnection, first + line - 1, line, g, id.value()))
                return 0;
        for (int row = 1; row <= PagePlaces; ++row)
            for (int col = row + 1; col <= PagePlaces; ++col) {
                // Legs add up to 4, and the parity of the two places picks the winner: places 2
                // and 4 (sum 6) give 3-1 to place 2, places 2 and 5 (sum 7) give 1-3. Within a
                // group the even places so win four matches and the odd places three.
                const int rowLegs = (row + col) % 2 == 0 ? 3 : 1;
                // A match is stored twice, once from either entry's side, with the places and the
                // legs swapped. The bare reader depends on this, as it takes the legs against from
                // the opponent's row.
                if (!SaveRoundRobinPoints(AConnection, id.value(), first + row - 1, row, g, col, rowLegs, 4 - rowLegs, 0) ||
                    !SaveRoundRobinPoints(AConnection, id.value(), first + col - 1, col, g, row, 4 - rowLegs, rowLegs, 0))
                    return 0;
            }
    }
    transaction.Commit();
    return id.value();
}

// The played round robin in a temporary directory of its own. Id stays 0 both when the database
// did not open and when filling it failed, so one test of Id covers the two cases.
struct TPlayedRoundRobin {
    TPlayedRoundRobin()
    {
        UseSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        Connection = bench::OpenBenchDatabase(Dir.filePath(QStringLiteral("bench.qov")));
        Id = Connection ? MakePlayedRoundRobin(*Connection) : 0;
    }
    // Declared before Connection on purpose: members are destroyed in reverse order, so the
    // database is closed before the directory that holds its file is removed.
    QTemporaryDir Dir;
    std::unique_ptr<DbConnection> Connection;
    int Id = 0;
};

// The page's first load: a page that shows no round robin yet makes and
// fills the controls of every group. A page loaded before the timing does
// the process's own first work (the font database), as the plain side's
// check does.
void BM_RoundRobinPageLoadsSixteenGroupsOfEight(benchmark::State& AState)
{
    TPlayedRoundRobin played;
    if (played.Id <= 0) {
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    auto page = std::make_unique<TRoundRobinPage>(*played.Connection, nullptr);
    page->SelectRoundRobin(played.Id);
    // Replacing the page destroys the one before it, and that falls into the paused stretch
    // together with building the new one. What is timed is SelectRoundRobin on a page that has
    // shown nothing yet.
    for (auto _ : AState) {
        AState.PauseTiming();
        page = std::make_unique<TRoundRobinPage>(*played.Connection, nullptr);
        page->resize(1200, 800);
        AState.ResumeTiming();
        page->SelectRoundRobin(played.Id);
        benchmark::DoNotOptimize(page->CrossTables().data());
    }
    // Checked once after the loop, on the last page loaded. The size is compared first, so back()
    // is not reached on an empty list.
    if (!page || page->CrossTables().size() != std::size_t(PageGroups)
        || page->CrossTables().back()->PlayersInGroup() != PagePlaces)
        AState.SkipWithError("the page did not show every group");
}
BENCHMARK(BM_RoundRobinPageLoadsSixteenGroupsOfEight)->Unit(benchmark::kMillisecond);

// The page turned from one round robin of 16 groups of 8 to another one of
// the same make: each load shows a round robin other than the one on show.
void BM_RoundRobinPageLoadsAnotherRoundRobin(benchmark::State& AState)
{
    TPlayedRoundRobin played;
    // The second round robin goes into the same database, so the page can turn between the two
    // over one connection.
    const int other = played.Connection ? MakePlayedRoundRobin(*played.Connection) : 0;
    if (played.Id <= 0 || other <= 0) {
        AState.SkipWithError("the round robins could not be made");
        return;
    }
    TRoundRobinPage page(*played.Connection, nullptr);
    page.resize(1200, 800);
    // Flips on each turn, so the load asked for differs from the one before it; the page itself is
    // kept for the whole run and its set-up stays outside the loop.
    bool first = true;
    for (auto _ : AState) {
        page.SelectRoundRobin(first ? played.Id : other);
        first = !first;
        benchmark::DoNotOptimize(page.CrossTables().data());
    }
    if (page.CrossTables().size() != std::size_t(PageGroups) ||
        page.CrossTables().back()->PlayersInGroup() != PagePlaces)
        AState.SkipWithError("the page did not show every group");
}
BENCHMARK(BM_RoundRobinPageLoadsAnotherRoundRobin)->Unit(benchmark::kMillisecond);

// The round robin's lines, results and names read with the bare engine, one
// statement each, and its 16 cross tables filled with bare widgets as the
// page shows them: a caption, the table with its headers, cells, colours and
// hints, and the "Sort" and "OOP" buttons of every group under the format
// line, on a content widget put into the scroll box.
struct TPlainCrossTables {
    // Handed to the scroll area at the end of the filling, which then owns it. The tables are its
    // children, so the pointers below hold only as long as that scroll area lives.
    QWidget* Content = nullptr;
    std::vector<QTableWidget*> Tables;
};

// Must equal the settings written by MakePlayedRoundRobin; the number of legs that wins a match
// and the format line are derived from it.
constexpr int PlainBestOf = 5;
constexpr int PlainPointsWin = 2;

// Works in two stages: three statements fill a map of groups with entries, legs and names, then
// each group in turn gets its totals, its ranking and its widgets. The widgets need the finished
// totals, as points and positions stand in the same rows as the results. The caller keeps AScroll
// alive for as long as it uses the returned pointers.
TPlainCrossTables FillPlainCrossTables(sqlite3* ADb, int AId, QScrollArea& AScroll)
{
    using bench::ColumnText;
    using bench::Prepare;
    // What is known of one place in a group. Legs holds the legs this place won, indexed by the
    // opponent's place; index 0 is unused, here and in the arrays of places, so that places count
    // from 1 as in the database.
    struct TPlainPlace {
        int Entry = 0;
        QString Name;
        std::array<int, PagePlaces + 1> Legs{};
    };
    // An ordered map, because the loop over it stacks the tables down the page in the order of
    // their group numbers.
    std::map<int, std::array<TPlainPlace, PagePlaces + 1>> groups;
    sqlite3_stmt* read =
        Prepare(ADb, "SELECT Groupnum,Player,Line FROM RoundRobinlines WHERE RRId=? ORDER BY Groupnum,Line");
    sqlite3_bind_int(read, 1, AId);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const int line = sqlite3_column_int(read, 2);
        // The line is used as an array index, so a row outside places 1 to 8 is dropped rather
        // than written past the array.
        if (line >= 1 && line <= PagePlaces)
            groups[sqlite3_column_int(read, 0)][std::size_t(line)].Entry = sqlite3_column_int(read, 1);
    }
    sqlite3_finalize(read);
    // Legs against are not read: each match has a row for both sides, so they are found as the
    // opponent's own legs.
    read = Prepare(ADb, "SELECT Groupnum,Line,Matchnum,Legfor FROM RoundRobinpoints WHERE RRId=?");
    sqlite3_bind_int(read, 1, AId);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const int line = sqlite3_column_int(read, 1);
        const int match = sqlite3_column_int(read, 2);
        // Both the line and the match number become indexes, so both are checked. Matchnum is the
        // place of the opponent.
        if (line >= 1 && line <= PagePlaces && match >= 1 && match <= PagePlaces)
            groups[sqlite3_column_int(read, 0)][std::size_t(line)].Legs[std::size_t(match)] =
                sqlite3_column_int(read, 3);
    }
    sqlite3_finalize(read);
    QHash<int, QString> names;
    // One statement for the names of all groups, so the number of statements does not grow with
    // the number of groups or entries.
    read = Prepare(ADb, "SELECT Id,Name FROM Players WHERE Id IN (SELECT Player FROM RoundRobinlines WHERE RRId=?)");
    sqlite3_bind_int(read, 1, AId);
    while (sqlite3_step(read) == SQLITE_ROW)
        names.insert(sqlite3_column_int(read, 0), ColumnText(read, 1));
    sqlite3_finalize(read);

    // Seventeen columns: the name, eight opponents and eight totals. The widths below run in step
    // with this list and are read by the same index, so the two must keep the same length and
    // order.
    const QStringList headers{QStringLiteral("Player"), QStringLiteral("1"),   QStringLiteral("2"),
                              QStringLiteral("3"),      QStringLiteral("4"),   QStringLiteral("5"),
                              QStringLiteral("6"),      QStringLiteral("7"),   QStringLiteral("8"),
                              QStringLiteral("FOR"),    QStringLiteral("AG"),  QStringLiteral("LD"),
                              QStringLiteral("WON"),    QStringLiteral("DRW"), QStringLiteral("LOST"),
                              QStringLiteral("PTS"),    QStringLiteral("POS")};
    const int widths[] = {200, 18, 18, 18, 18, 18, 18, 18, 18, 30, 30, 30, 33, 33, 33, 31, 31};
    const QColor oddRow(0xE8, 0xF8, 0xF4);
    const QColor diagonal(0xC0, 0xC0, 0xC0);
    const QColor totalsShade(0xEA, 0xF4, 0xFF);
    const QColor navy(0, 0, 128);
    // More than half of the legs: 5 / 2 + 1 = 3.
    const int winning = PlainBestOf / 2 + 1;

    TPlainCrossTables shown;
    shown.Content = new QWidget;
    auto* formatLine = new QLabel(shown.Content);
    QFont bold = formatLine->font();
    bold.setBold(true);
    formatLine->setFont(bold);
    formatLine->setText(QStringLiteral("Best of %1 legs").arg(PlainBestOf));
    formatLine->setGeometry(2, 0, 400, 16);
    int y = 16;
    int width = 0;
    // Goes through the groups by ascending number; y carries the top of the next group down the
    // content widget and width the widest extent so far.
    for (auto& [group, places] : groups) {
        struct TTotals {
            int For = 0, Ag = 0, Won = 0, Lost = 0, Pts = 0, Pos = 0;
        };
        std::array<TTotals, PagePlaces + 1> totals{};
        for (int r = 1; r <= PagePlaces; ++r) {
            TTotals& row = totals[std::size_t(r)];
            for (int c = 1; c <= PagePlaces; ++c) {
                if (c == r)
                    continue;
                // The two halves of a match: for places 2 and 5 own is Legs[5] of place 2, which
                // is 1, and opp is Legs[2] of place 5, which is 3.
                const int own = places[std::size_t(r)].Legs[std::size_t(c)];
                const int opp = places[std::size_t(c)].Legs[std::size_t(r)];
                row.For += own;
                row.Ag += opp;
                // A win needs the full three legs, a loss just fewer than the opponent, so a match
                // at 0-0 counts as neither.
                row.Won += own >= winning ? 1 : 0;
                row.Lost += own < opp ? 1 : 0;
            }
            row.Pts = row.Won * PlainPointsWin;
        }
        // Points, then leg difference, then the match between the two.
        std::array<int, PagePlaces> order{};
        // Starts from the places in ascending order; with a stable sort, entries equal on all
        // three tests stay in that order.
        std::iota(order.begin(), order.end(), 1);
        // With the results stored here the even places have four wins, 15-13 in legs and 8 points,
        // the odd ones three wins, 13-15 and 6 points. Points part the two halves, leg difference
        // ties within each, and the direct match puts the lower place first: 2, 4, 6, 8, 1, 3, 5,
        // 7.
        std::stable_sort(order.begin(), order.end(), [&](int A, int B) {
            const TTotals& a = totals[std::size_t(A)];
            const TTotals& b = totals[std::size_t(B)];
            if (a.Pts != b.Pts)
                return a.Pts > b.Pts;
            if (a.For - a.Ag != b.For - b.Ag)
                return a.For - a.Ag > b.For - b.Ag;
            return places[std::size_t(A)].Legs[std::size_t(B)] > places[std::size_t(B)].Legs[std::size_t(A)];
        });
        // Turns the ranking round, from position to place into place to position: order[0] is
        // place 2, so place 2 gets Pos 1.
        for (int k = 0; k < PagePlaces; ++k)
            totals[std::size_t(order[std::size_t(k)])].Pos = k + 1;

        auto* caption = new QLabel(QStringLiteral("Group %1").arg(group), shown.Content);
        auto* table = new QTableWidget(PagePlaces, int(headers.size()), shown.Content);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setWordWrap(false);
        table->setMouseTracking(true);
        table->setAcceptDrops(true);
        // Scroll bars can be off because the geometry set below is wide and high enough for all
        // rows and columns.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->horizontalHeader()->setHighlightSections(false);
        // The smallest allowed section is lowered in both headers so that rows of 16 pixels and
        // columns of 18 are not held to a larger minimum from the style.
        table->horizontalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(16);
        table->setHorizontalHeaderLabels(headers);
        for (int col = 0; col < int(headers.size()); ++col)
            table->setColumnWidth(col, widths[col]);
        QFont boldCell = table->font();
        boldCell.setBold(true);
        for (int r = 1; r <= PagePlaces; ++r) {
            const int row = r - 1;
            const QString& name = names[places[std::size_t(r)].Entry];
            // Odd places are shaded. For even places the colour is invalid, which the code below
            // takes as "set no background", leaving the cell on the table's default.
            const QColor rowColor = r % 2 == 1 ? oddRow : QColor();
            auto* label = new QTableWidgetItem(QString::number(r));
            label->setForeground(QColor(Qt::red));
            table->setVerticalHeaderItem(row, label);
            auto* player = new QTableWidgetItem(name);
            if (rowColor.isValid())
                player->setBackground(rowColor);
            // The wording and the line break count: ShownCells compares hints as text, so a
            // difference from the page's hint makes the plain benchmark refuse to run.
            player->setToolTip(QStringLiteral("To delete ") + name
                               + QStringLiteral(" permanently from this RR,\r\nclick the players name and then press "
                                                "DEL on your keyboard"));
            table->setItem(row, 0, player);
            for (int c = 1; c <= PagePlaces; ++c) {
                auto* cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                // An entry has no match against itself: the cell on the diagonal gets its grey
                // background and no text or hint.
                if (c == r) {
                    cell->setBackground(diagonal);
                    table->setItem(row, c, cell);
                    continue;
                }
                const int own = places[std::size_t(r)].Legs[std::size_t(c)];
                const int opp = places[std::size_t(c)].Legs[std::size_t(r)];
                cell->setText(QString::number(own));
                if (rowColor.isValid())
                    cell->setBackground(rowColor);
                // A 0-0 match keeps its zeros in the default font and colour. Once a leg is won,
                // the own score is red for 0, navy for the winning 3 and black for anything
                // between, so a 3-1 shows navy on one side and black on the other.
                if (own > 0 || opp > 0) {
                    cell->setForeground(own == 0 ? QColor(Qt::red) : own == winning ? navy : QColor(Qt::black));
                    cell->setFont(boldCell);
                }
                cell->setToolTip(name + QStringLiteral("\r\n") + names[places[std::size_t(c)].Entry]);
                table->setItem(row, c, cell);
            }
            const TTotals& t = totals[std::size_t(r)];
            const int diff = t.For - t.Ag;
            // The eight totals in the order of the last eight headers. A positive leg difference
            // carries a sign, so 15-13 shows as +2 and 13-15 as -2. The drawn column is a fixed 0,
            // since the stored results are all 3-1 or 1-3.
            const QString texts[] = {QString::number(t.For),
                                     QString::number(t.Ag),
                                     diff > 0 ? QStringLiteral("+%1").arg(diff) : QString::number(diff),
                                     QString::number(t.Won),
                                     QStringLiteral("0"),
                                     QString::number(t.Lost),
                                     QString::number(t.Pts),
                                     QString::number(t.Pos)};
            // Runs parallel to the texts; an invalid colour leaves the default text colour in
            // place.
            const QColor colours[] = {QColor(Qt::blue),
                                      QColor(Qt::red),
                                      diff < 0 ? QColor(Qt::red) : QColor(Qt::blue),
                                      QColor(),
                                      QColor(),
                                      QColor(),
                                      QColor(),
                                      navy};
            for (int k = 0; k < 8; ++k) {
                auto* cell = new QTableWidgetItem(texts[k]);
                cell->setTextAlignment(Qt::AlignCenter);
                // The first total, legs for, is the one that stays in normal weight.
                if (k >= 1)
                    cell->setFont(boldCell);
                // Leg difference and position keep their own shade in all rows, in place of the
                // odd-row colour.
                const QColor background = k == 2 || k == 7 ? totalsShade : rowColor;
                if (background.isValid())
                    cell->setBackground(background);
                if (colours[k].isValid())
                    cell->setForeground(colours[k]);
                // The totals start right after the name and the eight opponents: k = 0 lands in
                // column 9 and k = 7 in column 16.
                table->setItem(row, PagePlaces + 1 + k, cell);
            }
        }
        // Taken after the row labels are set, as the vertical header's size hint depends on them.
        // The column widths add 200 + 8 * 18 + 3 * 30 + 3 * 33 + 2 * 31 = 595 pixels.
        int tableWidth = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
        for (const int w : widths)
            tableWidth += w;
        table->setGeometry(2, y + 18, tableWidth,
                           table->horizontalHeader()->sizeHint().height() + 16 * PagePlaces + 2 * table->frameWidth());
        // The caption must have its final size before it is moved, because its height decides
        // where its bottom edge meets the table.
        caption->adjustSize();
        caption->move(table->x(), table->y() - caption->height() + 1);
        auto* sort = new QPushButton(QStringLiteral("Sort"), shown.Content);
        sort->setGeometry(table->x() + table->width() + 1, table->y(), 55, 22);
        auto* oop = new QPushButton(QStringLiteral("OOP"), shown.Content);
        oop->setToolTip(QStringLiteral("Order of play"));
        oop->setGeometry(table->x() + table->width() + 1, table->y() + 23, 54, 22);
        // The 60 pixels leave room for the buttons, which start 1 pixel right of the table and are
        // up to 55 wide.
        width = std::max(width, table->x() + table->width() + 60);
        // The next table begins 18 below y, so 36 here leaves a gap of 36 pixels between two
        // tables, with the caption of the lower one inside it.
        y += table->height() + 36;
        shown.Tables.push_back(table);
    }
    // The content widget has no layout to give it a size, so it is sized by hand before the scroll
    // area takes it over.
    shown.Content->resize(std::max(width, 200), y + 8);
    AScroll.setWidget(shown.Content);
    return shown;
}

// What a cross table shows, cell by cell with the headers: texts, colours,
// boldness and hints, and its size.
QStringList ShownCells(const QTableWidget& ATable)
{
    const auto describe = [](const QTableWidgetItem* AItem) -> QString {
        // A cell without an item gives a dash, so a missing item and an empty one do not compare
        // as equal.
        if (!AItem)
            return QStringLiteral("-");
        return AItem->text() + u'|' + AItem->data(Qt::ForegroundRole).value<QColor>().name() + u'|'
               + AItem->data(Qt::BackgroundRole).value<QColor>().name() + u'|' + QString::number(AItem->font().bold())
               + u'|' + AItem->toolTip();
    };
    // The table's size leads the list, so a difference in layout alone is found as well.
    QStringList cells{QStringLiteral("%1x%2").arg(ATable.width()).arg(ATable.height())};
    for (int col = 0; col < ATable.columnCount(); ++col)
        cells << describe(ATable.horizontalHeaderItem(col));
    for (int row = 0; row < ATable.rowCount(); ++row) {
        cells << describe(ATable.verticalHeaderItem(row));
        for (int col = 0; col < ATable.columnCount(); ++col)
            cells << describe(ATable.item(row, col));
    }
    return cells;
}

void BM_RoundRobinPageLoadsSixteenGroupsOfEightPlain(benchmark::State& AState)
{
    // The bare side reads the same database file through a second connection, while the one that
    // filled it stays open.
    TPlayedRoundRobin played;
    sqlite3* db = nullptr;
    if (played.Id <= 0
        || sqlite3_open_v2(QFile::encodeName(played.Dir.filePath(QStringLiteral("bench.qov"))).constData(), &db,
                           SQLITE_OPEN_READWRITE, nullptr)
               != SQLITE_OK) {
        // Also right when the open was not tried or failed: SQLite ignores a null handle, and a
        // handle from a failed open still has to be closed.
        sqlite3_close(db);
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    // The bare tables show what the page's do.
    {
        // This check runs in a block of its own, so its page and scroll area are gone before the
        // timed loop starts. It also does the process's first font and widget work outside the
        // timing.
        TRoundRobinPage page(*played.Connection, nullptr);
        page.SelectRoundRobin(played.Id);
        QScrollArea scroll;
        const TPlainCrossTables plain = FillPlainCrossTables(db, played.Id, scroll);
        // The number of tables is compared first, which keeps the index in the loop below valid
        // for both lists.
        bool same = plain.Tables.size() == page.CrossTables().size();
        for (std::size_t g = 0; same && g < plain.Tables.size(); ++g)
            same = ShownCells(*plain.Tables[g]) == ShownCells(*page.CrossTables()[g]);
        if (!same) {
            sqlite3_close(db);
            AState.SkipWithError("the bare tables differ from the page's");
            return;
        }
    }
    // Held outside the loop so that the old widgets are destroyed when the next turn replaces
    // them, while timing is paused.
    std::unique_ptr<QWidget> page;
    for (auto _ : AState) {
        AState.PauseTiming();
        page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(page.get());
        auto* scroll = new QScrollArea(page.get());
        layout->addWidget(scroll);
        page->resize(1200, 800);
        AState.ResumeTiming();
        const TPlainCrossTables shown = FillPlainCrossTables(db, played.Id, *scroll);
        benchmark::DoNotOptimize(shown.Tables.data());
    }
    page.reset();
    sqlite3_close(db);
}
BENCHMARK(BM_RoundRobinPageLoadsSixteenGroupsOfEightPlain)->Unit(benchmark::kMillisecond);

// One fixture of the order of play as the tournament window's group tables
// hold it: both entries with their places and legs.
struct TPlainFixture {
    QString Home;
    QString Away;
    int HomeId = 0;
    int AwayId = 0;
    int HomePlace = 0;
    int AwayPlace = 0;
    int HomeLegs = 0;
    int AwayLegs = 0;
};

// The played round robin on the page, every fixture with a board, time,
// marker and toss stored, and every group's fixtures stored in reverse
// order; the fixtures of every group as the page's tables give them.
struct TPlayedOrderOfPlay {
    // Builds the page first, as the fixtures are taken from the group tables it loaded, then
    // writes tosses and orders in one transaction. Any failure returns early with Ready still
    // false, which is what the benchmarks test.
    TPlayedOrderOfPlay()
    {
        if (Played.Id <= 0)
            return;
        Page = std::make_unique<TRoundRobinPage>(*Played.Connection, nullptr);
        Page->SelectRoundRobin(Played.Id);
        DbTransaction transaction(*Played.Connection);
        for (const TRoundRobin* control : Page->CrossTables()) {
            const TGroupTable& table = control->Table();
            const TQovRoundList fixtures = GroupFixtures(table);
            std::vector<TPlainFixture> group;
            std::vector<TSavedFixturePos> order;
            int line = int(fixtures.size());
            for (const TQovRound& fixture : fixtures) {
                // The fields follow the order of TPlainFixture. Legs is asked with the opponent's
                // place first, so the home side's legs are Legs(Away, Home) and the away side's
                // Legs(Home, Away).
                group.push_back({fixture.Homeplayer, fixture.Awayplayer, fixture.HomeId, fixture.AwayId, fixture.Home,
                                 fixture.Away, table.Legs(fixture.Away, fixture.Home),
                                 table.Legs(fixture.Home, fixture.Away)});
                const TFixtureToss toss{Played.Id,
                                        control->Group,
                                        fixture.HomeId,
                                        fixture.AwayId,
                                        QString::number(line % 6 + 1),
                                        QStringLiteral("19:%1").arg(line, 2, 10, QChar(u'0')),
                                        fixture.Homeplayer,
                                        1 + line % 2,
                                        0};
                if (!SaveFixtureToss(*Played.Connection, toss))
                    return;
                // The line is lowered here, after the toss has used it; moved up, it would give
                // the toss the next fixture's number.
                order.push_back({line--, fixture.HomeId, fixture.AwayId});
            }
            if (!SaveFixtureOrder(*Played.Connection, Played.Id, control->Group, order))
                return;
            Groups.push_back(std::move(group));
        }
        Ready = transaction.Commit();
    }

    // Comes first so that it is destroyed last: the page was built on its connection and has to go
    // before it.
    TPlayedRoundRobin Played;
    std::unique_ptr<TRoundRobinPage> Page;
    std::vector<std::vector<TPlainFixture>> Groups;
    bool Ready = false;
};

void BM_AllGroupsOrderOfPlaySixteenGroupsOfEight(benchmark::State& AState)
{
    TPlayedOrderOfPlay played;
    if (!played.Ready) {
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    bench::StatementCount count;
    // Watching starts after the set-up, so the inserts that made the round robin are not counted.
    count.Watch(*played.Played.Connection);
    int rows = 0;
    for (auto _ : AState) {
        // The window is owned by the loop body, so closing it down is part of each timed turn, as
        // it is on the bare side.
        std::unique_ptr<TfrmOopAll> window(OpenAllGroupsOrderOfPlay(
            nullptr, played.Played.Id, played.Page->CrossTables(), nullptr, *played.Played.Connection));
        window->repaint();
        // Reset on each turn, so the counter gives the rows of one window, 16 * 28 = 448, and not
        // a sum over the turns.
        rows = 0;
        for (int group = 1; group <= window->GroupCount(); ++group)
            rows += window->GroupGrid(group)->Rows();
    }
    count.Stop();
    count.Report(AState);
    AState.counters["rows"] = rows;
}
BENCHMARK(BM_AllGroupsOrderOfPlaySixteenGroupsOfEight)->Unit(benchmark::kMillisecond);

// The "Assignment card" and "Start" buttons of the bare order of play,
// painted into their cells.
class PlainButtonCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // Columns 5 and 12 are the print column and the last of the two headed "Start"; column 6,
        // also headed "Start", shows the toss as text. A column added to the bare table shifts
        // these numbers.
        if (AIndex.column() != 5 && AIndex.column() != 12) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        // Drawn through the application's style, so a button costs a paint call and not a widget
        // per row.
        QStyleOptionButton button;
        button.rect = AOption.rect;
        button.text = AIndex.column() == 5 ? QStringLiteral("Assignment card") : QStringLiteral("Start");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = AOption.palette;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, APainter, AOption.widget);
    }
};

// The same order of play with bare engine calls and bare widgets: the round
// robin's title, the tosses of all fixtures and the saved order of all
// groups read with one statement each, then one table widget per group with
// the same cells, colours and painted buttons, under its caption in a
// scroll box, shown.
void BM_AllGroupsOrderOfPlaySixteenGroupsOfEightPlain(benchmark::State& AState)
{
    TPlayedOrderOfPlay played;
    sqlite3* db = nullptr;
    if (!played.Ready
        || sqlite3_open_v2(QFile::encodeName(played.Played.Dir.filePath(QStringLiteral("bench.qov"))).constData(), &db,
                           SQLITE_OPEN_READWRITE, nullptr)
               != SQLITE_OK) {
        sqlite3_close(db);
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    // Copies the handle when the lambda is made, so it must stand after the open. The caller
    // finalizes the statement it gets.
    const auto prepare = [db](const char* ASql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, ASql, -1, &statement, nullptr);
        return statement;
    };
    // A NULL column gives a null pointer, which fromUtf8 turns into an empty string.
    const auto text = [](sqlite3_stmt* AStatement, int ACol) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStatement, ACol)));
    };
    const QStringList headers{QStringLiteral("No"),     QStringLiteral("Player"), QStringLiteral("No"),
                              QStringLiteral("Player"), QStringLiteral("No"),     QStringLiteral("Print"),
                              QStringLiteral("Start"),  QStringLiteral("Legs"),   QStringLiteral("Legs"),
                              QStringLiteral("Board"),  QStringLiteral("Time"),   QStringLiteral("Marker"),
                              QStringLiteral("Start")};
    // Indexed by the stored toss value; value() gives an empty text for a number outside the list.
    const QStringList tossTexts{QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R")};
    const QColor shade(0xE8, 0xF8, 0xF4);
    bench::StatementCount count;
    count.Watch(db);
    int rows = 0;
    for (auto _ : AState) {
        QString title;
        sqlite3_stmt* read = prepare("SELECT Title FROM RoundRobin WHERE ID=?");
        sqlite3_bind_int(read, 1, played.Played.Id);
        if (sqlite3_step(read) == SQLITE_ROW)
            title = text(read, 0);
        sqlite3_finalize(read);
        struct TToss {
            int Toss = 0;
            QString Board;
            QString Time;
            QString Marker;
        };
        // Keyed by group, home entry and away entry, the same three values with which a fixture
        // looks up its toss below.
        std::map<std::tuple<int, int, int>, TToss> tosses;
        read = prepare("SELECT iGroup,Player,Opponent,Tossval,Board,sTime,Marker FROM Toss WHERE RRId=? ORDER BY ID");
        sqlite3_bind_int(read, 1, played.Played.Id);
        // try_emplace keeps what is already there, so if a fixture had several tosses, the one
        // with the lowest ID would count.
        while (sqlite3_step(read) == SQLITE_ROW)
            tosses.try_emplace({sqlite3_column_int(read, 0), sqlite3_column_int(read, 1), sqlite3_column_int(read, 2)},
                               TToss{sqlite3_column_int(read, 3), text(read, 4), text(read, 5), text(read, 6)});
        sqlite3_finalize(read);
        std::map<int, std::vector<std::tuple<int, int, int>>> saved;
        read = prepare("SELECT RRGroup,Line,Player,Opponent FROM RRpos WHERE RRId=? ORDER BY RRGroup,Line,ID");
        sqlite3_bind_int(read, 1, played.Played.Id);
        while (sqlite3_step(read) == SQLITE_ROW)
            saved[sqlite3_column_int(read, 0)].emplace_back(sqlite3_column_int(read, 1), sqlite3_column_int(read, 2),
                                                            sqlite3_column_int(read, 3));
        sqlite3_finalize(read);

        QWidget window;
        window.setWindowTitle(QStringLiteral("Order of play - ") + title);
        window.resize(900, 640);
        auto* layout = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea(&window);
        layout->addWidget(scroll);
        auto* content = new QWidget;
        auto* delegate = new PlainButtonCells(content);
        int top = 0;
        int width = 0;
        rows = 0;
        for (std::size_t g = 0; g < played.Groups.size(); ++g) {
            const int group = int(g) + 1;
            // A copy, since the saved order is applied by swapping and the next turn has to start
            // from the unsorted list again.
            std::vector<TPlainFixture> fixtures = played.Groups[g];
            for (const auto& [line, home, away] : saved[group]) {
                const auto at = std::find_if(fixtures.begin(), fixtures.end(), [&](const TPlainFixture& AFixture) {
                    return AFixture.HomeId == home && AFixture.AwayId == away;
                });
                if (at != fixtures.end() && line >= 1 && line <= int(fixtures.size()))
                    std::iter_swap(at, fixtures.begin() + (line - 1));
            }
            auto* label = new QLabel(QStringLiteral("Group %1").arg(group), content);
            label->move(3, top + 2);
            auto* grid = new QTableWidget(int(fixtures.size()), int(headers.size()), content);
            grid->setHorizontalHeaderLabels(headers);
            grid->verticalHeader()->hide();
            grid->verticalHeader()->setDefaultSectionSize(18);
            // One delegate serves all grids. A view does not own its delegate, so the content
            // widget is its parent and deletes it.
            grid->setItemDelegate(delegate);
            for (int row = 0; row < int(fixtures.size()); ++row) {
                const TPlainFixture& fixture = fixtures[std::size_t(row)];
                // A fixture without a toss gets a default one here: value 0, shown as "N", and
                // empty board, time and marker.
                const TToss toss = tosses[{group, fixture.HomeId, fixture.AwayId}];
                // One text per header, in the same order. The two empty ones are the button
                // columns, whose captions the delegate paints.
                const QString cells[] = {QString::number(row + 1),
                                         fixture.Home,
                                         QString::number(fixture.HomePlace),
                                         fixture.Away,
                                         QString::number(fixture.AwayPlace),
                                         QString(),
                                         tossTexts.value(toss.Toss),
                                         QString::number(fixture.HomeLegs),
                                         QString::number(fixture.AwayLegs),
                                         toss.Board,
                                         toss.Time,
                                         toss.Marker,
                                         QString()};
                for (int col = 0; col < int(headers.size()); ++col) {
                    auto* cell = new QTableWidgetItem(cells[col]);
                    if (row % 2 == 0)
                        cell->setBackground(shade);
                    if (col == 0 || col == 2 || col == 4 || col == 6 || col == 7 || col == 8) {
                        QFont bold = grid->font();
                        bold.setBold(true);
                        cell->setFont(bold);
                        // Row number and toss are red, the two places blue, the two leg counts
                        // dark blue.
                        cell->setForeground(col == 0 || col == 6 ? QColor(Qt::red)
                                            : col <= 4           ? QColor(Qt::blue)
                                                                 : QColor(Qt::darkBlue));
                    }
                    // Set after the row shading so that the yellow of a played match replaces it.
                    if ((col == 7 || col == 8) && (fixture.HomeLegs > 0 || fixture.AwayLegs > 0))
                        cell->setBackground(QColor(Qt::yellow));
                    grid->setItem(row, col, cell);
                }
            }
            // Run when all cells are in, as the widths come from their contents. The toss and
            // marker columns are left out because they get fixed widths below.
            for (int col = 0; col < grid->columnCount(); ++col)
                if (col != 6 && col != 11)
                    grid->resizeColumnToContents(col);
            // The cells of these columns hold no text, so fitting to contents does not see the
            // painted captions; their width is measured here, with 16 pixels added for the
            // button's edges.
            for (const int col : {5, 12})
                grid->setColumnWidth(
                    col, std::max(grid->columnWidth(col),
                                  grid->fontMetrics().horizontalAdvance(col == 5 ? QStringLiteral("Assignment card")
                                                                                 : QStringLiteral("Start"))
                                      + 16));
            grid->setColumnWidth(11, 80);
            grid->setColumnWidth(6, 36);
            int gridWidth = 2 * grid->frameWidth();
            for (int col = 0; col < grid->columnCount(); ++col)
                gridWidth += grid->columnWidth(col);
            // Sized to show all rows without scrolling inside the grid: 28 rows of 18 pixels are
            // 504, plus header and frame. The scroll box around the content does the scrolling.
            grid->setGeometry(2, top + 18, gridWidth,
                              grid->horizontalHeader()->sizeHint().height() + 18 * grid->rowCount()
                                  + 2 * grid->frameWidth());
            // The next caption and grid hang from the bottom of this one, 2 and 18 pixels further
            // down.
            top = grid->y() + grid->height();
            width = std::max(width, grid->x() + grid->width());
            rows += grid->rowCount();
        }
        content->resize(width + 4, top + 18);
        scroll->setWidget(content);
        window.show();
        // Paints at once instead of waiting for the event loop, which is not run here, so that
        // painting is part of the time measured.
        window.repaint();
    }
    // Counting ends while the watched handle is still open; the report needs just the numbers.
    count.Stop();
    sqlite3_close(db);
    count.Report(AState);
    AState.counters["rows"] = rows;
}
BENCHMARK(BM_AllGroupsOrderOfPlaySixteenGroupsOfEightPlain)->Unit(benchmark::kMillisecond);

void BM_TransferOfSixteenGroupsIntoThirtyTwo(benchmark::State& AState)
{
    QTemporaryDir dir;
    UseSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    std::unique_ptr<DbConnection> connection = bench::OpenBenchDatabase(dir.filePath(QStringLiteral("bench.qov")));
    TQovTournaments tournament;
    tournament.Tournamentname = QStringLiteral("Last 32");
    tournament.Drawtype = 2;
    if (!connection || !tournament.Save(*connection, 0)) {
        AState.SkipWithError("the tournament could not be made");
        return;
    }
    // Two of each of the 16 groups fill the 32 places. The ids are computed and run downwards
    // within a list: group 0 holds 8 to 1, group 1 holds 16 to 9.
    std::vector<TRankList> groups(PageGroups);
    for (int g = 0; g < PageGroups; ++g)
        for (int place = PagePlaces; place >= 1; --place)
            groups[std::size_t(g)].push_back({QString(), g * PagePlaces + place});
    for (auto _ : AState) {
        // Choosing the rows is timed together with saving them.
        const Result<TTransferOutcome> saved =
            SaveTransferToDraw(*connection, tournament.Id, 32, BuildTransferRows(groups, 2));
        if (!saved || saved.value() != TTransferOutcome::Done)
            AState.SkipWithError("the transfer was refused");
        // Clearing both tables untimed gives the next turn an empty draw again, so that each
        // transfer starts from the same state.
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        connection->Execute(QStringLiteral("DELETE FROM Seeding"));
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_TransferOfSixteenGroupsIntoThirtyTwo)->Unit(benchmark::kMillisecond);

}  // namespace
