#pragma once

#include "domain/util/PairFormat.h"

#include <QString>
#include <QStringList>

namespace qov {

// The names under which a draw shows its entries, in the styles the operator
// chooses for single players and for pairs and triples. The ordinals are
// stored in the settings.

// The kinds of entry a draw holds, by its match type (the new-tournament
// window's list: 0 singles, 1 pairs, 2 mixed youth and 3 mixed pairs are
// pairs, 4 a team of four, 5 triples, 6 teams).
enum class TDrawEntryKind { Single, Pair, TeamOfFour, Triple, CountyTeam };
TDrawEntryKind EntryKindOf(int AMatchtype);

enum class TSinglesnameshow {
    snFirstlastShort = 0,
    snFirstLastFull = 1,
    snShortFirstLast = 2,
    snFullFirstLast = 3,
    snLastFirstShort = 4,
    snLastFirstFull = 5,
    snFirstLast = 6,
    snLastFirst = 7,
    snFirstLastEntry = 8,
    snFirstLastSuffix = 9,
    snSuffixFirstLast = 10,
    snFirstLastTeamSuffix = 11,
    snFirstLastShortteamSuffix = 12,
};

enum class TPairsnameshow {
    pnLastLastShort = 0,
    pnLastLastDisplay = 1,
    pnShortLastLast = 2,
    pnDisplayLastLast = 3,
    pnDisplayOnly = 4,
    pnFirstTwoLastShort = 5,
    pnFirstTwoLastDisplay = 6,
    pnLastLastEntry = 7,
    pnLastLast = 8,
    pnFirstLastFirstLast = 9,
    pnFLastFLast = 10,
};

// What a single player's name is made of.
struct TSingleNameParts {
    QString Name;  // the full display name
    QString FirstName;
    QString LastName;
    QString Suffix;
    int Entry = 0;
    QString TeamName;
    QString TeamShort;
};

// What the name of a pair or a triple is made of: its members' first and
// last names, its display name, the short name of its team, its entry number.
struct TTeamNameParts {
    QStringList FirstNames;
    QStringList LastNames;
    QString Display;
    QString TeamShort;
    int Entry = 0;
    QString TeamName;
};

// A player without a full name gets an empty name.
QString SinglesName(const TSingleNameParts& AParts, TSinglesnameshow AStyle);
// A pair without a display name gets an empty name.
QString PairsName(const TTeamNameParts& AParts, TPairsnameshow AStyle);
// Triples have no condition on the whole name: the short-name parts are added
// when the short name is set and the display parts when the display name is.
QString TriplesName(const TTeamNameParts& AParts, TPairsnameshow AStyle);
// The members' names of a pair or team in a pair format: last names, first
// letter and last name, ..., with the team's short name after them in the
// ShortT formats; pfDisplay gives the display name, or the team's name
// without one. Empty when any member's first or last name has fewer than
// two letters.
QString MemberNamesFormatted(const TTeamNameParts& AParts, TPairformat AFormat);

}  // namespace qov
