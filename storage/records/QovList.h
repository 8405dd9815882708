#pragma once

#include "domain/util/EntryIds.h"
#include "domain/util/QovResult.h"
#include "domain/util/TeamListType.h"
#include "storage/records/QovStringList.h"

#include <QString>

namespace qov {

class DbConnection;

// The kind of team entry FillList lists.
enum class TListfilltype {
    lfFourPlayers = 0,
    lfSixNations = 1,
    lfCeltic = 2,
    lfCounty = 3,
    lfSuper = 4,
    lfPairs = 5,
    lfTriples = 6,
    lfSuperPairs = 7,
};

// Which players FillPlayerList lists.
enum class TPlayerlisttype {
    ptlMens = 0,
    ptlLadies = 1,
    ptlBoys = 2,
    ptlGirls = 3,
    ptlMensLadies = 4,
    ptlBoysGirls = 5,
    ptlAll = 6,
    ptlAllNoNames = 7,
};

// What the text filter of FillPlayerList applies to: the team name or the
// player's last name.
enum class TQovFilter { flTeam = 0, flPlayername = 1 };

// The kind of tournament filter listed.
enum class TFilterlisttype { ftSingles = 0 };

// Fills a picking list from the database: players of a class, a team, a
// tournament filter or a round robin, team entries of a kind, teams, leagues
// and tournament filters. The list and the connection are borrowed. Without
// a list or an open connection a filler does nothing (a list it cleared
// stays empty); a database error comes back as the failure's text.
class TQovList {
public:
    TQovList(TQovStringList* AList, DbConnection& AConnection);

    TQovStringList* List() const { return FList; }

    // The team entries of a kind (not deleted), of the player type (-1 any),
    // of APlayers members when above 0, of the round robin ARRId when above
    // 0: "Kent A - J. Smith/P. Brown" (full first names with AFullName), or
    // the upper-cased name alone with ATeamnameOnly. Each item carries the
    // entry's id.
    Result<void> FillList(TListfilltype AListType, int APlayertype, int APlayers, bool AFullName,
                          bool ATeamnameOnly, int ARRId);
    // The players of a class and of a kind of team, with a text filter on
    // the team name or the last name (matching names that start with the
    // text as typed), in the order and layout ASort. Each item carries the
    // player's id (APlayerId) or a small player; for ptlAllNoNames the text
    // is the id and the item carries a player with his names and team.
    Result<void> FillPlayerList(TPlayerlisttype AListType, int ASort, TQovFilter AFiltertype,
                                const QString& ATeamFilter, TTeamlisttype ATeamtypes, bool APlayerId);
    // The players of the tournament filter AFilter, items as FillPlayerList.
    Result<void> FillPlayerListTourFilter(int ASort, int AFilter, bool APlayerId);
    // The players of a class in team ATeamId (every team for 0); each item
    // carries the player's id.
    static Result<void> FillPlayerListEx(DbConnection& AConnection, TQovStringList& AList,
                                         TPlayerlisttype AListType, int ASort, int ATeamId);
    // The players of a round robin, with "%s - Group %d" when AShowGroup;
    // each item carries the player's id.
    static Result<void> FillPlayerListFromRR(DbConnection& AConnection, TQovStringList& AList, bool AShowGroup,
                                             int ARoundRobinId, int ASort);
    // The pairs of a round robin with their players' full names.
    static Result<void> FillPairsListFromRR(DbConnection& AConnection, TQovStringList& AList, int ARoundRobinId);
    // The teams of a kind by name, headed by "<select team from list>" when
    // AddSelect; each item carries the team's id.
    Result<void> FillTeamList(TTeamlisttype AListType, bool AddSelect, bool AUppercase);
    // The teams of a kind not yet in the tournament's draw (or the round
    // robin), never "No Team"; "bye" (ByeId) first when asked.
    Result<void> FillTeamTourList(TTeamlisttype AListType, int ATournamentId, bool AAddbye);
    Result<void> FillTeamRRList(TTeamlisttype AListType, int ARoundRobinId, bool AAddBye);
    // "Teams-Country", "BICC County", "Super League": the index is the
    // team's County value.
    void FillTeamType();
    // "<select league from list>", then the leagues, newest first.
    Result<void> FillLeagues();
    // AText (no id), then the tournament filters of the kind, newest first.
    static Result<void> FillTourfilter(DbConnection& AConnection, TQovStringList& AList, TFilterlisttype AListType,
                                       const QString& AText);

    // Free the items' objects and clear the list.
    static void FreeQovPlayer(TQovStringList& AList);
    static void FreeQovPlayerSmall(TQovStringList& AList);

private:
    bool BeginFill();

    TQovStringList* FList = nullptr;
    DbConnection& FConnection;
};

}  // namespace qov
