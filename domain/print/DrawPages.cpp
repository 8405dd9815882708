#include "domain/print/DrawPages.h"

#include "domain/knockout/BoxNumbering.h"

#include <algorithm>
#include <array>

namespace qov {

namespace {

constexpr int MaxColumns = 5;
// The pages of a one-group printout of each draw type.
constexpr std::array<int, 9> BasePages{1, 1, 1, 3, 5, 9, 17, 33, 67};

int PlacesOf(TDrawType ADrawtype)
{
    return TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers);
}

// 2^c - 2: the first match of the c-th round counted back from the final.
int BackFromFinal(int AColumn)
{
    return (1 << AColumn) - 2;
}

// The upper half of the last 64: 2^(c+1) - 2.
int BackUpperHalf(int AColumn)
{
    return (1 << (AColumn + 1)) - 2;
}

// The lower half of the last 64: 3 x 2^(c-1) - 2.
int BackLowerHalf(int AColumn)
{
    return 3 * (1 << (AColumn - 1)) - 2;
}

// The columns a main-part page has for a factor; other factors keep all
// five (only the first round's column has a formula then).
int ColumnsOfFactor(int AFactor)
{
    switch (AFactor) {
    case 8:
        return 4;
    case 4:
        return 3;
    default:
        return MaxColumns;
    }
}

// Whether the two pages after the main part show the halves of the last
// rounds before the final (the largest draws).
bool HalvesPages(TDrawType ADrawtype, int AFactor)
{
    return (ADrawtype == TDrawType::dr1024 && AFactor == 8)
           || (ADrawtype == TDrawType::dr2048 && (AFactor == 8 || AFactor == 16));
}

// The columns of the finals page: three after pages of three columns, four
// up to 128 places, else five.
int FinalsColumns(int APlaces, int AFactor)
{
    if (AFactor == 4)
        return 3;
    return APlaces <= 128 ? 4 : MaxColumns;
}

// The pages of the main part: P div (2N).
int MainPages(int APlaces, int AFactor)
{
    return AFactor > 0 ? APlaces / (2 * AFactor) : 0;
}

}  // namespace

TQovDrawpages::TQovDrawpages(TDrawType ADrawtype, int AGroups) : FDrawtype(ADrawtype), FGroups(AGroups) {}

void TQovDrawpages::FillData()
{
    const int type = static_cast<int>(FDrawtype);
    const int places = PlacesOf(FDrawtype);
    const int groups = std::max(1, FGroups);
    FPages = BasePages[static_cast<std::size_t>(std::clamp(type, 0, 8))];
    FFactor = 16;
    if (type >= 2 && places / 32 < groups) {
        FFactor = std::max(1, (places / groups) / 2);
        FPages = 3;
        switch (type) {
        case 2:
            if (FFactor == 4)
                FPages = 5;
            break;
        case 3:
            FPages = FFactor == 4 ? 9 : 5;
            break;
        case 4:
            FPages = 9;
            break;
        case 5:
            FPages = 17;
            break;
        case 6:
            FPages = 33;
            break;
        case 7:
            FPages = FFactor == 8 ? 67 : 65;
            break;
        default:
            FPages = 131;
            break;
        }
    }
    FLastpage = groups + 1;
    if (groups == 1 && type < 3)
        FLastpage = 0;
    else if (groups > 1 && places / groups > 32)
        FLastpage = 2 * groups + 1;
    if (type == 8)
        FLastpage = FFactor == 8 ? groups + 3 : 2 * groups + 3;
    else if (type == 7 && FFactor == 8)
        FLastpage = groups + 3;
}

int PrintedDrawLine(int AColumn, int APage, int AFactor, TDrawType ADrawtype)
{
    const int type = static_cast<int>(ADrawtype);
    const int places = PlacesOf(ADrawtype);
    const int last = places - 1;
    const int f = MainPages(places, AFactor);
    const int k = APage;
    const int c = AColumn;
    const int byDefault = last - BackFromFinal(c);
    if (type <= 1)
        return byDefault;
    const auto pick = [c](std::array<int, MaxColumns> AColumns) {
        return c >= 1 && c <= MaxColumns ? AColumns[static_cast<std::size_t>(c - 1)] : 0;
    };
    if (k > f) {
        const bool halves = HalvesPages(ADrawtype, AFactor);
        if (halves && k == f + 1)
            return last - BackUpperHalf(c);
        if (halves && k == f + 2)
            return last - BackLowerHalf(c);
        return byDefault;
    }
    const int p = places;
    const std::array<int, MaxColumns> byEight{p - p / 8 + k, p - p / 4 + 2 * k - 1, p - p / 2 + 4 * k - 3,
                                              8 * k - 7, 16 * k - 15};
    if (type == 2) {
        if (AFactor == 16)
            return byDefault;
        if (AFactor == 4)
            return pick({k + 24, 2 * k - 1 + 16, 4 * k - 3, 0, 0});
        std::array<int, MaxColumns> columns = byEight;
        columns[4] = 0;
        return pick(columns);
    }
    if (type == 3 && AFactor == 4)
        return pick({k + 48, 2 * k - 1 + 32, 4 * k - 3, 0, 0});
    if (AFactor == 16)
        return pick({30 * f + k, 28 * f + 2 * k - 1, 24 * f + 4 * k - 3, 16 * f + 8 * k - 7, 16 * k - 15});
    if (AFactor == 8)
        return pick(byEight);
    return pick({0, 0, 0, 0, 16 * k - 15});
}

std::vector<TPrintedDrawColumn> PrintedDrawColumns(int APage, int AFactor, TDrawType ADrawtype)
{
    const int places = PlacesOf(ADrawtype);
    const int mainPages = MainPages(places, AFactor);
    const bool mainPart = APage <= mainPages && static_cast<int>(ADrawtype) >= 2;
    const bool halvesPage = HalvesPages(ADrawtype, AFactor) && APage > mainPages && APage <= mainPages + 2;
    const int columns =
        mainPart ? ColumnsOfFactor(AFactor) : halvesPage ? MaxColumns : FinalsColumns(places, AFactor);
    std::vector<TPrintedDrawColumn> result;
    for (int column = columns; column >= 1; --column) {
        const int first = PrintedDrawLine(column, APage, AFactor, ADrawtype);
        if (first < 1 || first > places - 1)
            continue;
        const int round = RoundOfBox(places, first - 1);
        const int roundEnd = FirstBoxOfRound(places, round) + BoxesInRound(places, round);
        const int matches = std::min(1 << (column - 1), roundEnd - (first - 1));
        result.push_back({column, first, matches, round});
    }
    return result;
}

int PrintedDrawLinesOnPage(int APage, int AFactor, TDrawType ADrawtype)
{
    const std::vector<TPrintedDrawColumn> columns = PrintedDrawColumns(APage, AFactor, ADrawtype);
    return columns.empty() ? 0 : 2 * columns.front().Matches;
}

}  // namespace qov
