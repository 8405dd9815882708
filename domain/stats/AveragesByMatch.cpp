/*
 * Turns singles figures per player and average rows per match into tables of finished text cells
 * with headers, column widths and totals. SinglesByPlayerTable counts wins and draws from each
 * player's matches, sorts the players and adds a column per match; ByMatchTable keeps the order of
 * its rows and chooses the columns by layout. Both add up the totals while building the rows, and
 * TAveTotals turns those into cells or one line of text. Headers, widths and cells belong together
 * by position alone, so a column has to be added or moved in all three.
 */
#include "domain/stats/AveragesByMatch.h"

#include <algorithm>
#include <functional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString Fixed2(double AValue)
{
    // Format 'f' with 2 keeps trailing zeros, so 26.5 becomes "26.50", with a decimal point in
    // every locale.
    return QString::number(AValue, 'f', 2);
}

QString Int(int AValue)
{
    return QString::number(AValue);
}

}  // namespace

bool SinglesMatchWon(const TSinglesMatchFigures& AMatch)
{
    // For this game type SetsWon alone decides; the legs are not looked at.
    if (AMatch.Gametype == 1)
        return AMatch.SetsWon;
    // Doubling tests for more than half the legs in whole numbers: 3 of 5 gives 6 > 5, a win; 2 of
    // 4 gives 4 > 4, no win. Game types other than 0, 1 and 7 are not counted as won.
    return (AMatch.Gametype == 0 || AMatch.Gametype == 7) && 2 * AMatch.LegsWon > AMatch.LegsPlayed;
}

bool SinglesMatchDrawn(const TSinglesMatchFigures& AMatch)
{
    // The counterpart of the test for a win: 2 of 4 legs is a draw, while an odd number of legs
    // cannot give one. Game type 1 is never drawn.
    return (AMatch.Gametype == 0 || AMatch.Gametype == 7) && 2 * AMatch.LegsWon == AMatch.LegsPlayed;
}

int TSinglesPlayer::Won() const
{
    return int(std::count_if(Matches.begin(), Matches.end(), SinglesMatchWon));
}

int TSinglesPlayer::Drawn() const
{
    return int(std::count_if(Matches.begin(), Matches.end(), SinglesMatchDrawn));
}

// The caller names the field through a member pointer, so one loop serves points, darts, tons and
// the rest. A player without matches gets 0.
int TSinglesPlayer::Sum(int TSinglesMatchFigures::*AField) const
{
    int sum = 0;
    for (const TSinglesMatchFigures& match : Matches)
        sum += match.*AField;
    return sum;
}

QString TSinglesPlayer::CheckoutsText() const
{
    return qov::CheckoutsText(Checkouts);
}

QString CheckoutsText(std::vector<int> ACheckouts)
{
    // Sorts the function's own copy, so the caller's list keeps its order: 40, 120, 81 gives
    // "120-81-40". An empty list gives an empty text.
    std::sort(ACheckouts.begin(), ACheckouts.end(), std::greater<>());
    QStringList texts;
    for (const int checkout : ACheckouts)
        texts << Int(checkout);
    return texts.join(u'-');
}

QStringList TAveTotals::Cells() const
{
    // Without points or darts both averages stay blank instead of showing 0.00; the counts are
    // still written.
    const bool averages = Points > 0 && Darts > 0;
    return {Int(Tons),
            Int(TonPlus),
            Int(Maxs),
            averages ? Fixed2(Average()) : QString(),
            averages ? Fixed2(Average3()) : QString(),
            Int(Darts),
            Int(Points),
            Int(HiOut)};
}

QString TAveTotals::Text() const
{
    // Takes the cells by index, so the order in Cells() must match the labels below.
    const QStringList cells = Cells();
    return u"Tons: %1 Ton+: %2 180's: %3 Average: %4 3 dart average: %5 Total darts: %6 Total points: %7 "
           u"Highest outshot: %8"_s.arg(cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7]);
}

QStringList AveTotalsHeaders()
{
    // Same order as the cells of TAveTotals::Cells() and the widths in AveTotalsWidths().
    return {u"100+"_s, u"140+"_s, u"180"_s, u"Ave"_s, u"3dAve"_s, u"Darts"_s, u"Points"_s, u"HiOut"_s};
}

std::vector<int> AveTotalsWidths()
{
    return {40, 40, 40, 45, 50, 70, 70, 36};
}

TAveTable SinglesByPlayerTable(std::vector<TSinglesPlayer> APlayers, int AFactor)
{
    TAveTable table;
    table.Headers = {u"Id"_s,   u"No"_s,   u"Name"_s, QString(), u"P"_s,   u"W"_s,      u"D"_s,    u"L"_s,
                     u"100+"_s, u"140+"_s, u"180"_s,  u"SDA"_s,  u"3DA"_s, u"Points"_s, u"Darts"_s};
    table.Widths = {0, 24, 140, 95, 20, 20, 20, 20, 29, 29, 29, 34, 40, 45, 38};
    // The player with the most matches sets the number of match columns, which must be known
    // before headers and rows are made. Players with 2 and 5 matches give Match1 to Match5.
    for (const TSinglesPlayer& player : APlayers)
        table.MatchColumns = std::max(table.MatchColumns, player.Played());
    for (int match = 1; match <= table.MatchColumns; ++match) {
        table.Headers << u"Match%1"_s.arg(match);
        table.Widths.push_back(50);
    }
    table.Headers << u"100+ Checkouts"_s;
    table.Widths.push_back(120);

    // Most wins first, then most matches played; players equal in both keep the order they came
    // in. The sort works on the function's own copy, and it must come before the numbering below.
    std::stable_sort(APlayers.begin(), APlayers.end(), [](const TSinglesPlayer& A, const TSinglesPlayer& B) {
        const int a = A.Won(), b = B.Won();
        return a != b ? a > b : A.Played() > B.Played();
    });
    int number = 0;
    for (const TSinglesPlayer& player : APlayers) {
        const int points = player.Sum(&TSinglesMatchFigures::Points);
        const int darts = player.Sum(&TSinglesMatchFigures::Darts);
        const int tons = player.Sum(&TSinglesMatchFigures::Tons);
        const int tonPlus = player.Sum(&TSinglesMatchFigures::TonPlus);
        const int maxs = player.Sum(&TSinglesMatchFigures::Maxs);
        const double average = TQovUtil::Average(points, darts, 1);
        QStringList cells{Int(player.PlayerId),
                          Int(++number),
                          player.Name,
                          player.Team,
                          Int(player.Played()),
                          Int(player.Won()),
                          Int(player.Drawn()),
                          Int(player.Lost()),
                          Int(tons),
                          Int(tonPlus),
                          Int(maxs),
                          Fixed2(average),
                          Fixed2(TQovUtil::Average(points, darts, 3)),
                          Int(points),
                          Int(darts)};
        // Shorter players are padded with blank cells, so that the checkouts still land under the
        // last header. AFactor applies to these match averages only; the two overall averages have
        // fixed factors of 1 and 3.
        for (int match = 0; match < table.MatchColumns; ++match)
            cells << (match < player.Played() ? Fixed2(TQovUtil::Average(
                          player.Matches[std::size_t(match)].Points, player.Matches[std::size_t(match)].Darts, AFactor))
                                              : QString());
        cells << player.CheckoutsText();
        table.Rows.push_back(cells);
        table.Totals.Tons += tons;
        table.Totals.TonPlus += tonPlus;
        table.Totals.Maxs += maxs;
        table.Totals.Points += points;
        table.Totals.Darts += darts;
        // The highest outshot comes from the checkout lists here; ByMatchTable takes it from
        // BestShot.
        for (const int checkout : player.Checkouts)
            table.Totals.HiOut = std::max(table.Totals.HiOut, checkout);
    }
    return table;
}

TAveTable ByMatchTable(TAveLayout ALayout, const std::vector<TMatchAverageRow>& ARows)
{
    TAveTable table;
    switch (ALayout) {
    case TAveLayout::Singles:
        // Singles have their own function, so this layout returns an empty table and ARows is not
        // read.
        return table;
    case TAveLayout::Pairs:
    case TAveLayout::Triples:
        table.Headers = {u"No"_s,   u"Name"_s, u"Team"_s, u"Title"_s, u"Ave"_s,   u"P"_s,      u"W"_s,    u"L"_s,
                         u"Tons"_s, u"Ton+"_s, u"180"_s,  u"Bleg"_s,  u"Bshot"_s, u"Points"_s, u"Darts"_s};
        table.Widths = {24, 140, 80, 150, 36, 20, 20, 20, 32, 32, 32, 34, 40, 45, 38};
        break;
    case TAveLayout::Team:
        table.Headers = {u"No"_s,   u"Name"_s, u"Team"_s,  u"Title"_s, u"Ave"_s,   u"P"_s,      u"W"_s,    u"L"_s,
                         u"Tons"_s, u"Ton+"_s, u"180's"_s, u"Bleg"_s,  u"Bshot"_s, u"Points"_s, u"Darts"_s};
        table.Widths = {24, 140, 34, 130, 36, 20, 20, 20, 29, 29, 29, 34, 40, 45, 38};
        break;
    case TAveLayout::County:
        table.Headers = {u"No"_s,    u"Name"_s, u"Team"_s,  u"Title"_s,  u"Ave"_s,  u"Ave3"_s,
                         u"LP"_s,    u"LW"_s,   u"LL"_s,    u"W"_s,      u"Tons"_s, u"Ton+"_s,
                         u"180's"_s, u"Bleg"_s, u"Bshot"_s, u"Points"_s, u"Darts"_s};
        table.Widths = {24, 140, 34, 150, 36, 42, 22, 22, 22, 18, 29, 29, 29, 34, 40, 45, 38};
        break;
    }
    int number = 0;
    for (const TMatchAverageRow& row : ARows) {
        const double average = TQovUtil::Average(row.Points, row.Darts, 1);
        const int lost = row.LegsPlayed - row.LegsWon;
        QStringList cells{Int(++number), row.Name, row.Team, row.Title, Fixed2(average)};
        // County rows carry five cells here, the others three, matching their longer header list.
        // "Y" needs more legs won than lost: 3 of 5 gives "Y", 2 of 4 gives "N".
        if (ALayout == TAveLayout::County)
            cells << Fixed2(TQovUtil::Average(row.Points, row.Darts, 3)) << Int(row.LegsPlayed) << Int(row.LegsWon)
                  << Int(lost) << (lost < row.LegsWon ? u"Y"_s : u"N"_s);
        else
            cells << Int(row.LegsPlayed) << Int(row.LegsWon) << Int(lost);
        cells << Int(row.Tons) << Int(row.TonPlus) << Int(row.Maxs) << Int(row.BestLeg) << Int(row.BestShot)
              << Int(row.Points) << Int(row.Darts);
        table.Rows.push_back(cells);
        table.Totals.Tons += row.Tons;
        table.Totals.TonPlus += row.TonPlus;
        table.Totals.Maxs += row.Maxs;
        table.Totals.Points += row.Points;
        table.Totals.Darts += row.Darts;
        table.Totals.HiOut = std::max(table.Totals.HiOut, row.BestShot);
    }
    return table;
}

int AveNumberColumn(TAveLayout ALayout)
{
    // The singles table starts with the Id, which has width 0, so its running number is in column
    // 1; the other layouts start with the number.
    return ALayout == TAveLayout::Singles ? 1 : 0;
}

}  // namespace qov
