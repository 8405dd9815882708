/*
 * Turns stored match integers into the match types, and derives the game type of a draw and the
 * size of a Six Nations match. Integers out of range fall back to a leg match, singles or men.
 */
#include "domain/scoring/MatchFormats.h"

namespace qov {

TGameType GameTypeFromIndex(int AGametyp, bool ASetactive)
{
    if (AGametyp == static_cast<int>(TGameType::gtTriples))
        return ASetactive ? TGameType::gtSetMatch : TGameType::gtLegMatch;
    return GameTypeFromOrdinal(AGametyp);
}

TGameType GameTypeFromOrdinal(int AGametype)
{
    if (AGametype < 0 || AGametype > static_cast<int>(TGameType::gtTriples))
        return TGameType::gtLegMatch;
    return static_cast<TGameType>(AGametype);
}

TMatchType MatchTypeFromIndex(int AMatchtyp)
{
    switch (AMatchtyp) {
    case 1:
    case 3:
        return TMatchType::mtDoubles;
    case 2:
        return TMatchType::mtTeam;
    case 4:
        return TMatchType::mtTriples;
    default:
        return TMatchType::mtSingles;
    }
}

TPlayerType PlayerTypeFromIndex(int APlayertyp)
{
    if (APlayertyp < 0 || APlayertyp > static_cast<int>(TPlayerType::ptMixedTriples))
        return TPlayerType::ptMen;
    return static_cast<TPlayerType>(APlayertyp);
}

TGameType GameTypeFromFormat(int ABestOfLegs, int ABestOfSets, int& AMatchType, bool APlayAllLegs)
{
    // Each index is mapped once: 4 becomes 2 and stays there instead of going on to 1. The tests
    // below read the new value.
    switch (AMatchType) {
    case 2:
    case 3:
        AMatchType = 1;
        break;
    case 4:
        AMatchType = 2;
        break;
    case 5:
        AMatchType = 4;
        break;
    default:
        break;
    }
    if (AMatchType == 2)
        return TGameType::gtTeam;
    // Best of 12 legs in singles without sets gives Premier, unless all legs are played; best of
    // 11 goes on to a leg match.
    if (ABestOfLegs > 0 && ABestOfLegs % 2 == 0 && ABestOfSets <= 0 && AMatchType != 1 && !APlayAllLegs)
        return TGameType::gtPremier;
    if (ABestOfSets > 0)
        return TGameType::gtSetMatch;
    return TGameType::gtLegMatch;
}

int SixNationsTeamSize(TPlayerType APlayerType)
{
    return static_cast<int>(APlayerType) % 2 == 0 ? 5 : 3;
}

int SixNationsFixedLegs(TPlayerType APlayerType)
{
    // Men (0) give 5 players and 25 legs, women (1) give 3 and 9.
    const int size = SixNationsTeamSize(APlayerType);
    return size * size;
}

}  // namespace qov
