#include "domain/print/DrawPages.h"

#include <gtest/gtest.h>

#include <set>

using namespace qov;

namespace {

TQovDrawpages Filled(TDrawType AType, int AGroups)
{
    TQovDrawpages pages(AType, AGroups);
    pages.FillData();
    return pages;
}

}  // namespace

// Every size with one group: the factor, the pages, the page the finals
// begin on, and the entry lines of the first and the last page.
TEST(DrawPages, OneGroupOfEverySize)
{
    const struct {
        TDrawType type;
        int factor;
        int pages;
        int lastpage;
        int firstPageLines;
        int lastPageLines;
    } cases[] = {
        {TDrawType::dr8, 16, 1, 0, 8, 8},         {TDrawType::dr16, 16, 1, 0, 16, 16},
        {TDrawType::dr32, 16, 1, 0, 32, 32},      {TDrawType::dr64, 16, 3, 2, 32, 16},
        {TDrawType::dr128, 16, 5, 2, 32, 16},     {TDrawType::dr256, 16, 9, 2, 32, 32},
        {TDrawType::dr512, 16, 17, 2, 32, 32},    {TDrawType::dr1024, 16, 33, 2, 32, 32},
        {TDrawType::dr2048, 16, 67, 5, 32, 32},
    };
    for (const auto& c : cases) {
        const TQovDrawpages pages = Filled(c.type, 1);
        const int places = TDDrawhelper::DrawtypeToValue(c.type, TDHelpertype::hpPlayers);
        SCOPED_TRACE(places);
        EXPECT_EQ(pages.Factor(), c.factor);
        EXPECT_EQ(pages.Pages(), c.pages);
        EXPECT_EQ(pages.Lastpage(), c.lastpage);
        EXPECT_EQ(PrintedDrawLinesOnPage(1, pages.Factor(), c.type), c.firstPageLines);
        EXPECT_EQ(PrintedDrawLinesOnPage(pages.Pages(), pages.Factor(), c.type), c.lastPageLines);
    }
}

// Split by groups: fewer first-round matches a page and more pages.
TEST(DrawPages, SplitByGroups)
{
    const struct {
        TDrawType type;
        int groups;
        int factor;
        int pages;
        int lastpage;
    } cases[] = {
        {TDrawType::dr32, 2, 8, 3, 3},       {TDrawType::dr32, 4, 4, 5, 5},     {TDrawType::dr64, 4, 8, 5, 5},
        {TDrawType::dr64, 8, 4, 9, 9},       {TDrawType::dr128, 8, 8, 9, 9},    {TDrawType::dr256, 16, 8, 17, 17},
        {TDrawType::dr512, 32, 8, 33, 33},   {TDrawType::dr1024, 64, 8, 67, 67}, {TDrawType::dr2048, 128, 8, 131, 131},
        {TDrawType::dr128, 2, 16, 5, 5},     {TDrawType::dr256, 4, 16, 9, 9},
    };
    for (const auto& c : cases) {
        const TQovDrawpages pages = Filled(c.type, c.groups);
        SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.groups);
        EXPECT_EQ(pages.Factor(), c.factor);
        EXPECT_EQ(pages.Pages(), c.pages);
        EXPECT_EQ(pages.Lastpage(), c.lastpage);
        EXPECT_EQ(PrintedDrawLinesOnPage(1, pages.Factor(), c.type), 2 * c.factor);
    }
}

TEST(DrawPages, FirstMatchesOfTheColumns)
{
    // 128 places, factor 16: page 1 holds the first 16 matches and what
    // they feed; page 2 starts at match 17.
    EXPECT_EQ(PrintedDrawLine(5, 1, 16, TDrawType::dr128), 1);
    EXPECT_EQ(PrintedDrawLine(4, 1, 16, TDrawType::dr128), 65);
    EXPECT_EQ(PrintedDrawLine(3, 1, 16, TDrawType::dr128), 97);
    EXPECT_EQ(PrintedDrawLine(2, 1, 16, TDrawType::dr128), 113);
    EXPECT_EQ(PrintedDrawLine(1, 1, 16, TDrawType::dr128), 121);
    EXPECT_EQ(PrintedDrawLine(5, 2, 16, TDrawType::dr128), 17);
    // 8 places: the final and the first semi-final on every page.
    for (const int page : {1, 2, 3}) {
        EXPECT_EQ(PrintedDrawLine(1, page, 16, TDrawType::dr8), 7);
        EXPECT_EQ(PrintedDrawLine(2, page, 16, TDrawType::dr8), 5);
    }
    // 2048 places: the two pages after the main part show the two halves of
    // the last 64, the last page the last 32 down to the final.
    EXPECT_EQ(PrintedDrawLine(1, 65, 16, TDrawType::dr2048), 2045);
    EXPECT_EQ(PrintedDrawLine(5, 65, 16, TDrawType::dr2048), 1985);
    EXPECT_EQ(PrintedDrawLine(1, 66, 16, TDrawType::dr2048), 2046);
    EXPECT_EQ(PrintedDrawLine(5, 66, 16, TDrawType::dr2048), 2001);
    EXPECT_EQ(PrintedDrawLine(1, 67, 16, TDrawType::dr2048), 2047);
    // A factor without a formula for the later rounds.
    EXPECT_EQ(PrintedDrawLine(1, 1, 2, TDrawType::dr64), 0);
}

TEST(DrawPages, ColumnsOfAPageStopAtTheDrawAndAtTheirRound)
{
    EXPECT_EQ(PrintedDrawColumns(1, 16, TDrawType::dr8),
              (std::vector<TPrintedDrawColumn>{{3, 1, 4, 1}, {2, 5, 2, 2}, {1, 7, 1, 3}}));
    // 64 places in four groups: four rounds on the pages of the main part.
    EXPECT_EQ(PrintedDrawColumns(2, 8, TDrawType::dr64),
              (std::vector<TPrintedDrawColumn>{{4, 9, 8, 1}, {3, 37, 4, 2}, {2, 51, 2, 3}, {1, 58, 1, 4}}));
    // The finals page after pages of four rounds: the second round to the
    // final, not the first round again; after pages of three: three rounds.
    EXPECT_EQ(PrintedDrawColumns(3, 8, TDrawType::dr32),
              (std::vector<TPrintedDrawColumn>{{4, 17, 8, 2}, {3, 25, 4, 3}, {2, 29, 2, 4}, {1, 31, 1, 5}}));
    EXPECT_EQ(PrintedDrawColumns(9, 4, TDrawType::dr64),
              (std::vector<TPrintedDrawColumn>{{3, 57, 4, 4}, {2, 61, 2, 5}, {1, 63, 1, 6}}));
    EXPECT_EQ(PrintedDrawColumns(67, 16, TDrawType::dr2048).size(), 5u);
    EXPECT_EQ(PrintedDrawColumns(65, 16, TDrawType::dr2048).front(), (TPrintedDrawColumn{5, 1985, 16, 6}));
}

// Every match of the draw appears on some page of its printout.
TEST(DrawPages, EveryMatchIsPrinted)
{
    const std::pair<TDrawType, int> draws[] = {
        {TDrawType::dr8, 1},    {TDrawType::dr16, 1},    {TDrawType::dr32, 1},     {TDrawType::dr32, 2},
        {TDrawType::dr32, 4},   {TDrawType::dr64, 1},    {TDrawType::dr64, 4},     {TDrawType::dr64, 8},
        {TDrawType::dr128, 1},  {TDrawType::dr128, 8},   {TDrawType::dr256, 1},    {TDrawType::dr256, 16},
        {TDrawType::dr512, 1},  {TDrawType::dr512, 32},  {TDrawType::dr1024, 1},   {TDrawType::dr1024, 64},
        {TDrawType::dr2048, 1},
    };
    for (const auto& [type, groups] : draws) {
        const TQovDrawpages pages = Filled(type, groups);
        const int places = TDDrawhelper::DrawtypeToValue(type, TDHelpertype::hpPlayers);
        SCOPED_TRACE(places * 1000 + groups);
        std::set<int> printed;
        for (int page = 1; page <= pages.Pages(); ++page) {
            for (const TPrintedDrawColumn& column : PrintedDrawColumns(page, pages.Factor(), type))
                for (int match = column.FirstMatch; match < column.FirstMatch + column.Matches; ++match)
                    printed.insert(match);
        }
        EXPECT_EQ(static_cast<int>(printed.size()), places - 1);
        EXPECT_EQ(*printed.begin(), 1);
        EXPECT_EQ(*printed.rbegin(), places - 1);
    }
}
