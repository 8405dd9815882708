#pragma once

#include "domain/print/CardSettings.h"
#include "domain/print/TeamSheetPlan.h"

#include <QString>

#include <vector>

namespace qov {

// The score cards handed to the players of a singles or pairs match: four
// cards of 69 mm on an A4 portrait page, each with the header strip, board,
// time, group and session on the left, both entries with their entry
// numbers and names, the marker, the START and RESULT boxes, the match
// format and the footer with the card message. The plan says what is drawn
// where, in millimetres from the paper's top-left corner.

enum class TScoreCardKind { Singles, Pairs };

// One card as printed.
struct TScoreCardRow {
    QString Player1;
    QString Player2;
    int PlayerId1 = 0;
    int PlayerId2 = 0;
    QString Board;
    QString Time;
    // "X" on the side that throws first.
    QString Start1;
    QString Start2;
    QString GameFormat;
    QString Header;
    // The card message and the footer, one line after the other.
    QString Footer;
    QString Res1;
    QString Res2;
    QString Marker;
    int Round = 0;
    int Session = 0;
    int Group = 0;
};

// The cards of the matches by the print option: one a match, two alike a
// match, or, with four a player, the match and the player's next three
// (those of ACards' Later) for the left entry and, when there is one, for
// the right entry on top of its own four. Who starts, the marker and the
// result belong to the match itself: they stand on its card only, seen from
// the side on top. The header is upper-cased; a board "0" or a time "00:00"
// is left empty; pairs cards have empty result boxes.
std::vector<TScoreCardRow> ScoreCardRows(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption,
                                         TScoreCardKind AKind);

inline constexpr int ScoreCardsPerPage = 4;
inline constexpr double ScoreCardHeight = 69;

// The pages of the cards, four a page from the top margin down; no page
// without cards. AWidth measures Arial, the cards' font.
std::vector<std::vector<TTeamSheetStep>> PlanScoreCardPages(const std::vector<TScoreCardRow>& ARows,
                                                            TScoreCardKind AKind, const TTextWidth& AWidth);

// The font family of the cards.
QString ScoreCardFamily();

}  // namespace qov
