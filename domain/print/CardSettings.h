#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qov {

// How many assignment cards a match gets: one per match, one for each
// player, four for each player (the match and the player's next three) or
// two per match filling the four places of a page in turn.
enum class TQovCardPrintOptions { cpoNormal = 0, cpoTwo = 1, cpoFour = 2, cpoTwoPlusTwo = 3 };

// The print option of an item index of the entry lists' option box.
TQovCardPrintOptions CardPrintOptionOf(int AIndex);

// The font sizes offered for a card's header text.
const QStringList& CardHeaderFontSizes();

// One match to print as assignment cards, as a window describes it.
struct TQovCardsettings {
    int PlayerLeft = 0;
    int PlayerRight = 0;
    QString Board;
    QString Time;
    QString Marker;
    int Start = 0;  // 0 not decided, 1 the left entry, 2 the right entry
    int Fontsize = 0;
    QString Fontname;
    TQovCardPrintOptions Printoption = TQovCardPrintOptions::cpoNormal;
    QString Matchformat;
    QString Cardheader;
    QString Cardfooter;
    QString Title;
    bool Showteamname = true;
    int Groupnum = 0;
    int Session = 0;
    int Matchnum = 0;
    int Round = 1;
    int Drawtype = 0;
    QString Legs1;
    QString Legs2;
    QString Msg;
};

// Board, time and format of one of a player's later matches.
struct TQovLaterMatch {
    QString Board;
    QString Time;
    QString Format;
};

// The final texts of one card.
struct TQovCardData {
    QString Player;    // the left entry as printed (lines split by CR LF)
    QString Opponent;  // the right entry; empty for none
    QString Team;
    QString Oteam;
    QString Board;
    QString Time;
    QString Entry1;
    QString Entry2;
    QString Format;
    QString Marker;
    QString Header;
    QString Footer;
    int Group = 0;
    int Start = 0;
    QString Legs1;
    QString Legs2;
    int Session = 0;
    QString Filetext;
    bool Ignorestart = true;
    int Matchnum = 0;
    int Round = 0;
    QString Msg;
    // The next three matches of the entry (four cards for each player).
    std::array<TQovLaterMatch, 3> Later;
};

// "Arial" for an index outside the list or an empty item, else the item.
QString CardFontName(const QStringList& AItems, int AIndex);
// 26 for an index outside the list, else the item as a number, at least 22.
int CardFontSize(const QStringList& AItems, int AIndex);

// The four places of a card on a page, from the top.
enum class TQovCardPos { csTop = 0, csSecond = 1, csThird = 2, csFourth = 3 };

// One card on a page: which card data, whether its right entry is printed
// on top (the opponent's own cards), which of the entry's matches it shows
// (0 the match itself, 1..3 the later ones of Later), its place and who
// throws first (0 none, 1 top, 2 bottom).
struct TCardFace {
    int Card = 0;
    bool Swapped = false;
    int Match = 0;
    TQovCardPos Position = TQovCardPos::csTop;
    int Start = 0;
};
using TCardPage = std::vector<TCardFace>;

// The pages of a print job of the cards by the print option: one card per
// match two matches a page (at the top and the third place); one per player
// one match a page; four per player, the player's four on one page and the
// opponent's four on the next; two per match filling the four places in
// turn.
std::vector<TCardPage> PlanCardPages(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption);

}  // namespace qov
