#pragma once

#include "storage/records/QovList.h"

namespace qov {

// The picking lists, read on the connection given.

// The teams: counties for ATypeIndex 1, teams for 0, every team otherwise;
// "<select team from list>" first when AddSelect.
Result<void> ListTeams(TQovStringList& AList, int ATypeIndex, bool AddSelect, DbConnection& AConnection);
// The team entries of a kind, of the player type (-1 any) and of APlayers
// members (0 any); each item carries the entry's id.
Result<void> ListEntries(TQovStringList& AList, int APlayertype, int APlayers, TListfilltype AListType,
                         bool AFullName, DbConnection& AConnection);
// FillPlayerList with the player list kind of a player-type index of the
// windows' selectors: -1 and 6 all, 0 men, 1 ladies, 2 boys, 3 girls,
// 4 boys and girls (mixed youth), 5 men and ladies (mixed pairs), 7 all by
// id with their records.
Result<void> ListPlayers(TQovStringList& AList, TQovFilter AFiltertype, int APlayertypeIndex, int ASort,
                         const QString& ATeamFilter, TTeamlisttype ATeamtypes, bool APlayerId,
                         DbConnection& AConnection);
// The players of a player type (-1 every type, women and girls then marked
// " (W)") by last name, "Smith, John - Kent Jr"; ATeamFilter (unless empty
// or "*") keeps the teams whose name starts with it as typed. Each item
// carries a small player (ASmallObjects) or the player's id.
Result<void> ListPlayersWithTeams(TQovStringList& AList, int APlayertype, bool ASmallObjects,
                                  const QString& ATeamFilter, DbConnection& AConnection);
// The pairs of a player type, deleted ones too, by display name:
// "Kent A - John Smith/Peter Brown" (AFullNames) or "Kent A - J.Smith/P.Brown";
// each item carries the pair's id.
Result<void> ListPairsForWizard(TQovStringList& AList, bool AFullNames, int APlayertype, DbConnection& AConnection);

}  // namespace qov
