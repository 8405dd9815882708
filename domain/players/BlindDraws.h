#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace qov {

class TQovRandomEngine;

// The random pairs and triples of a blind draw over the players listed in
// the register: every listed player goes into at most one group, and those
// that do not fill a last group are left over.

// A listed player: type 0 counts as a man, any other type as a woman.
struct TBlindPlayer {
    int Id = 0;
    int Playertype = 0;
};

enum class TBlindDrawKind { bdPairs, bdMixedPairs, bdTriples, bdMixedTriples };

struct TBlindDraw {
    // The groups to save, in draw order, each of 2 or 3 player ids.
    std::vector<std::vector<int>> Groups;
    // The players drawn last that fill no group, in draw order (the pairs
    // and triples of one type leave them in the member boxes).
    std::vector<int> Leftover;
    // The number of players that form no group ("%d players left over").
    int LeftoverCount = 0;
    int Men = 0;
    int Women = 0;
};

// The size of a group of the kind: 2 or 3.
int BlindGroupSize(TBlindDrawKind AKind);
bool IsMixedBlindDraw(TBlindDrawKind AKind);

// Draws the groups. A single-type draw takes the players in the order of
// AEngine; a mixed draw takes each group's men from AMenEngine and its
// women from AWomenEngine (a pair: a man and a woman; a triple: two men and
// a woman), filling in from the other sex when one runs out. A mixed draw
// without women draws nothing (see BlindNoWomenText).
TBlindDraw DrawBlind(TBlindDrawKind AKind, const std::vector<TBlindPlayer>& AListed, TQovRandomEngine& AEngine,
                     TQovRandomEngine& AWomenEngine);

// The error of a mixed draw without women.
QString BlindNoWomenText(TBlindDrawKind AKind);
// The notice of a mixed draw whose women are fewer or more than its groups;
// none when they are as many, or for a draw of one type.
std::optional<QString> BlindWomenNotice(TBlindDrawKind AKind, int AListed, int AWomen);
// "%d players left over :)" (pairs) or "%d player(s) left over :)".
QString BlindLeftoverText(TBlindDrawKind AKind, int ALeftover);
// The notice of the listed players left out of a draw because they stand
// in a pair (triple) already.
QString BlindEnteredText(TBlindDrawKind AKind, int ALeftOut);
// "Created %d blind pairs" and the like.
QString BlindCreatedText(TBlindDrawKind AKind, int ACreated);
// The display name of the entry numbered ANumber: "BlindPair 7", "BP 7",
// "BlindTriples 7", "BT 7".
QString BlindDisplayName(TBlindDrawKind AKind, int ANumber);

}  // namespace qov
