/*
 * Checks how score cards are spread over pages and how the font of the card title is chosen. Card
 * makes the data of one match, PlanCardPages deals the cards out by print option, and Pages turns
 * the result into short texts so that a whole plan can be compared at once. Those texts are the
 * expected values, so a change to their form in Pages touches every page test.
 */
#include "domain/print/CardSettings.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TQovCardData Card(bool AOpponent, int AStart)
{
    TQovCardData card;
    card.Player = u"Ann Smith"_s;
    if (AOpponent)
        card.Opponent = u"Bob Jones"_s;
    card.Start = AStart;
    // A start of 0 means that no thrower is marked.
    card.Ignorestart = AStart == 0;
    return card;
}

// Each page as "card:position:start" with a "~" for an opponent's own card
// and "+n" for a later match.
std::vector<QStringList> Pages(const std::vector<TCardPage>& APages)
{
    std::vector<QStringList> pages;
    for (const TCardPage& page : APages) {
        QStringList faces;
        for (const TCardFace& face : page)
            faces << u"%1%2%3:%4:%5"_s.arg(face.Card)
                         .arg(face.Swapped ? u"~"_s : QString())
                         .arg(face.Match > 0 ? u"+%1"_s.arg(face.Match) : QString())
                         .arg(int(face.Position))
                         .arg(face.Start);
        pages.push_back(faces);
    }
    return pages;
}

}  // namespace

TEST(CardSettings, FontNameAndSizeOfTheCardTitle)
{
    const QStringList sizes{u"18"_s, u"30"_s, u"big"_s};
    // An index outside the list gives 26. An entry that is too small (18) or no number at all
    // gives 22.
    EXPECT_EQ(CardFontSize(sizes, -1), 26);
    EXPECT_EQ(CardFontSize(sizes, 3), 26);
    EXPECT_EQ(CardFontSize(sizes, 0), 22);
    EXPECT_EQ(CardFontSize(sizes, 1), 30);
    EXPECT_EQ(CardFontSize(sizes, 2), 22);
    EXPECT_EQ(CardFontName({u"Verdana"_s, QString()}, 0), u"Verdana"_s);
    // An empty name falls back to Arial just as a bad index does.
    EXPECT_EQ(CardFontName({u"Verdana"_s, QString()}, 1), u"Arial"_s);
    EXPECT_EQ(CardFontName({u"Verdana"_s}, -1), u"Arial"_s);
    EXPECT_EQ(CardFontName({u"Verdana"_s}, 5), u"Arial"_s);
    EXPECT_TRUE(TQovCardsettings().Showteamname);
    EXPECT_EQ(TQovCardsettings().Round, 1);
}

TEST(CardSettings, OneCardAMatchPutsTwoMatchesOnAPage)
{
    const std::vector<TQovCardData> cards{Card(true, 1), Card(true, 0), Card(true, 2)};
    // The two cards of a page take positions 0 and 2, so the third card opens a second page.
    EXPECT_EQ(Pages(PlanCardPages(cards, TQovCardPrintOptions::cpoNormal)),
              (std::vector<QStringList>{{u"0:0:1"_s, u"1:2:0"_s}, {u"2:0:2"_s}}));
}

TEST(CardSettings, OneCardAPlayerPutsEachMatchOnAPageOfItsOwn)
{
    const std::vector<TQovCardData> cards{Card(true, 1), Card(true, 2), Card(true, 0)};
    // Both cards of a page belong to one match and carry the same start value.
    EXPECT_EQ(Pages(PlanCardPages(cards, TQovCardPrintOptions::cpoTwo)),
              (std::vector<QStringList>{{u"0:0:1"_s, u"0:2:1"_s}, {u"1:0:2"_s, u"1:2:2"_s}, {u"2:0:0"_s, u"2:2:0"_s}}));
}

TEST(CardSettings, FourCardsAPlayerGiveEachSideAPageAndTheOpponentsCardMarksTheRightThrower)
{
    // The player on top throws first on his card; on the opponent's own card
    // (the opponent on top) the mark moves to the bottom.
    const std::vector<TQovCardData> cards{Card(true, 1), Card(false, 0)};
    // The swapped card turns start 1 into 2, and only the first match of each page has a mark. The
    // second card has no opponent, so it gets one page instead of two.
    EXPECT_EQ(Pages(PlanCardPages(cards, TQovCardPrintOptions::cpoFour)),
              (std::vector<QStringList>{{u"0:0:1"_s, u"0+1:1:0"_s, u"0+2:2:0"_s, u"0+3:3:0"_s},
                                        {u"0~:0:2"_s, u"0~+1:1:0"_s, u"0~+2:2:0"_s, u"0~+3:3:0"_s},
                                        {u"1:0:0"_s, u"1+1:1:0"_s, u"1+2:2:0"_s, u"1+3:3:0"_s}}));
}

TEST(CardSettings, TwoPlusTwoFillsTheFourPlacesInTurn)
{
    const std::vector<TQovCardData> cards{Card(true, 0), Card(true, 0), Card(true, 0)};
    // Each card takes two places in a row: cards 0 and 1 fill a page and card 2 starts the next.
    EXPECT_EQ(Pages(PlanCardPages(cards, TQovCardPrintOptions::cpoTwoPlusTwo)),
              (std::vector<QStringList>{{u"0:0:0"_s, u"0:1:0"_s, u"1:2:0"_s, u"1:3:0"_s}, {u"2:0:0"_s, u"2:1:0"_s}}));
    EXPECT_TRUE(PlanCardPages({}, TQovCardPrintOptions::cpoNormal).empty());
}
