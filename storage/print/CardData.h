#pragma once

#include "domain/print/CardSettings.h"
#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// The card texts of one singles match: both players as printed on cards
// (with their teams when the settings ask for it), entry numbers and teams,
// and the settings' board, time, format, marker, texts and numbers. A right
// player that no row has (a bye) gives an empty opponent.
Result<TQovCardData> SinglesCardData(DbConnection& AConnection, const TQovCardsettings& ASettings);
// The same for a pairs match: each pair's two players on two lines.
Result<TQovCardData> PairsCardData(DbConnection& AConnection, const TQovCardsettings& ASettings);
// The same for a triples match: each triple's three players on three lines,
// each as a singles card names him.
Result<TQovCardData> TriplesCardData(DbConnection& AConnection, const TQovCardsettings& ASettings);

// The boards, times and formats of the three matches after the card's box
// in the knockout tournament (for four cards a player); those after the
// final stay empty, and a board "0" or a time "00:00" reads as empty.
Result<void> FillLaterMatches(DbConnection& AConnection, int ATournamentId, int ADrawtype, TQovCardData& ACard);

// The card texts of the matches of one print of singles (APairs false) or
// pairs cards, in order; when the first match asks for four cards a player,
// each with its later matches in the knockout tournament ATournamentId (none
// without a tournament).
Result<std::vector<TQovCardData>> CardDataOfMatches(DbConnection& AConnection, int ATournamentId,
                                                    const std::vector<TQovCardsettings>& AMatches, bool APairs);

}  // namespace qov
