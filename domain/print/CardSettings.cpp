/*
 * Decides which assignment cards stand on which page and in which place, and turns list indexes
 * into a print option, a font name and a font size. PlanCardPages walks the cards once and writes
 * faces that name a card by its index, so the pages are only meaningful together with the same
 * list in the same order. Nothing is drawn here.
 */
#include "domain/print/CardSettings.h"

#include <algorithm>

namespace qov {

TQovCardPrintOptions CardPrintOptionOf(int AIndex)
{
    switch (AIndex) {
    case 1:
        return TQovCardPrintOptions::cpoTwo;
    case 2:
        return TQovCardPrintOptions::cpoFour;
    case 3:
        return TQovCardPrintOptions::cpoTwoPlusTwo;
    default:
        return TQovCardPrintOptions::cpoNormal;
    }
}

const QStringList& CardHeaderFontSizes()
{
    static const QStringList sizes{QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                                   QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("32"),
                                   QStringLiteral("36"), QStringLiteral("48")};
    return sizes;
}

QString CardFontName(const QStringList& AItems, int AIndex)
{
    if (AIndex < 0 || AIndex >= AItems.size() || AItems[AIndex].isEmpty())
        return QStringLiteral("Arial");
    return AItems[AIndex];
}

int CardFontSize(const QStringList& AItems, int AIndex)
{
    if (AIndex < 0 || AIndex >= AItems.size())
        return 26;
    // The offered sizes 18 and 20 come out as 22, and so does an item that is no number, because
    // toInt gives 0 for it.
    return std::max(22, AItems[AIndex].toInt());
}

namespace {

int SwappedStart(int AStart)
{
    // A swapped card prints the right entry on top, so 1 and 2 change places; other values become
    // 0, not decided.
    return AStart == 1 ? 2 : AStart == 2 ? 1 : 0;
}

TQovCardPos PositionOf(int AIndex)
{
    return static_cast<TQovCardPos>(AIndex % 4);
}

}  // namespace

std::vector<TCardPage> PlanCardPages(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption)
{
    std::vector<TCardPage> pages;
    auto page = [&pages]() -> TCardPage& {
        if (pages.empty())
            pages.emplace_back();
        return pages.back();
    };
    for (int i = 0; i < int(ACards.size()); ++i) {
        const TQovCardData& card = ACards[i];
        switch (AOption) {
        case TQovCardPrintOptions::cpoNormal:
            // Even indexes open a page and odd ones join it: of three cards, 0 and 1 share a page
            // and 2 stands alone.
            if (i % 2 == 0)
                pages.emplace_back();
            page().push_back({i, false, 0, i % 2 == 0 ? TQovCardPos::csTop : TQovCardPos::csThird, card.Start});
            break;
        case TQovCardPrintOptions::cpoTwo:
            pages.push_back({{i, false, 0, TQovCardPos::csTop, card.Start},
                             {i, false, 0, TQovCardPos::csThird, card.Start}});
            break;
        case TQovCardPrintOptions::cpoTwoPlusTwo:
            if (i % 2 == 0)
                pages.emplace_back();
            // Card 0 fills places 0 and 1, card 1 places 2 and 3.
            for (int copy = 0; copy < 2; ++copy)
                page().push_back({i, false, 0, PositionOf(2 * (i % 2) + copy), card.Start});
            break;
        case TQovCardPrintOptions::cpoFour: {
            const bool sides = !card.Opponent.isEmpty();
            for (int side = 0; side < (sides ? 2 : 1); ++side) {
                TCardPage own;
                // Only match 0 gets a starter; the later three carry 0.
                for (int match = 0; match < 4; ++match)
                    own.push_back({i, side == 1, match, PositionOf(match),
                                   match == 0 ? (side == 1 ? SwappedStart(card.Start) : card.Start) : 0});
                pages.push_back(own);
            }
            break;
        }
        }
    }
    return pages;
}

}  // namespace qov
