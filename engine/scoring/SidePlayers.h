#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <functional>

class QObject;

namespace qov {

class DbConnection;
class ScoreSheet;
class TQovDataPanelData;
class TQovTeamData;
class TQovTopPanelData;

// Players, pairs and team players put onto the two sides of a score window:
// the scoreboard strip's names, teams and ids, and each sheet's player name,
// id, country (the team name) and team. A side's team flag goes to the window
// as msg::scorewindow::ShowFlag (the side, the flag id). Records are read
// on the connection given.

// A text for each side.
struct TSideTexts {
    QString Left;
    QString Right;
};

// The two players of a singles match by id. The strip shows last names with
// ALastNames (the Settings\Name style), else full names; ALastNamesOut gets
// the last names. Returns each player's sound file.
TSideTexts LoadSinglesPlayers(bool ALastNames, TQovTopPanelData& AStrip, TSideTexts& ALastNamesOut, QObject* AWindow,
                              ScoreSheet& ARight, ScoreSheet& ALeft, int ALeftId, int ARightId,
                              DbConnection& AConnection);

// A player chosen during a match onto the sheet's side: the strip shows his
// name in capitals (his last name with ALastName) and his team name, or the
// team's display name when it has no name. Out: his sound file and last name.
void ShowPlayerOnSide(TQovTopPanelData& AStrip, ScoreSheet& ASheet, int APlayerId, QString& ASoundFile,
                      QString& ALastNameOut, bool ALastName, DbConnection& AConnection);

// The pair AIndex (0-based) of a Super League pairs team onto the sheet's
// side: the strip shows the pair's last names (first letter and last name
// without ALastNames) and "(n) team"; the sheet takes the pair's id and its
// two players. Out: the pair's last names.
void ShowSLPairOnSide(int AIndex, const TQovTeamData& ATeam, TQovTopPanelData& AStrip, QString& ALastNamesOut,
                      bool ALastNames, ScoreSheet& ASheet);

// The two players of a team-of-four leg by their numbers in their teams
// (1-based; nothing unless both are above 0): the strip's teams show "(n)
// player", its players the teams' display names; the sheets are named after
// the teams. Returns the window caption "left v right" and gives the two
// players' last names.
QString ShowTeamOrderPlayers(TQovTopPanelData& AStrip, int ALeftNumber, int ARightNumber, const TQovTeamData& ALeft,
                             const TQovTeamData& ARight, TSideTexts& ALastNamesOut, ScoreSheet& ARightSheet,
                             ScoreSheet& ALeftSheet);

// The pairing of game AGamesPlayed (0-based) of a county-type match of
// AGamesInMatch games: each side's player is that member of its team entry
// (the last game's after the last one), on the sheet (name, id, country, team)
// and on the strip (his name by the name style, "(n) team", the team id).
// Nothing when more games are played than the match has. Out: both players'
// last names.
void ShowCountyPlayers(int AGamesPlayed, int AGamesInMatch, TQovTopPanelData& AStrip, TSideTexts& ALastNamesOut,
                       const TQovTeamData& ALeftTeam, const TQovTeamData& ARightTeam, ScoreSheet& ALeft,
                       ScoreSheet& ARight, bool ALastNames);

// The pair of each Super League pairs team that plays set ASetsPlayed
// (0-based) on the strip and the sheets, named by the Settings\Name style;
// nothing after the last set. Out: the pairs' last names.
void ShowSuperLeaguePairs(int ASetsPlayed, int ABestOfSets, const TQovTeamData& ALeftTeam,
                          const TQovTeamData& ARightTeam, TQovTopPanelData& AStrip, ScoreSheet& ALeft,
                          ScoreSheet& ARight, TSideTexts& ALastNamesOut);

// The players of the running leg or game from the team entries a window
// keeps (null where it has none) onto the strip and the sheets: a team of
// four or Six Nations match by the places of the leg, a county-type match by
// the games played, a Super League pairs match by the sets played. Out: the
// short names of the sides. Gives the new caption of a team match, else
// nothing.
QString ShowPlayersOfRunningLeg(TQovTopPanelData& AStrip, ScoreSheet& ALeft, ScoreSheet& ARight,
                                int ALeftPlace, int ARightPlace, const TQovTeamData* ATeam1,
                                const TQovTeamData* ATeam2, const TQovTeamData* ACounty1,
                                const TQovTeamData* ACounty2, TSideTexts& AShortNames);

// Exchanges the two sides before the first dart: the strip's names, teams and
// ids and the sheets' names, countries, player and team ids (pairs also their players,
// team sides their team players). Returns the new match title, stored with
// the match: singles by the players' full names, county-type games by the
// sheets' names, pairs as "F.Lastname/F.Lastname", teams by their display
// names. Each side's team flag goes to AShowFlag (side 0 left, 1 right; only
// a flag id above 0); county teams keep the flags they had.
Result<QString> SwapSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                          const std::function<void(int ASide, int AFlagId)>& AShowFlag, DbConnection& AConnection);

// The checkout tips under the points left of both sides: both empty unless
// either side has 2 to 170 left and Settings\ShowOutshotTip is on.
TSideTexts CheckoutTips(int ALeftPoints, int ARightPoints);

// A count for each side.
struct TSideCounts {
    int Left = 0;
    int Right = 0;
};

// The legs each player won against the throw in the match; a failure when
// the legs cannot be read.
Result<TSideCounts> LwatCounts(int AMatchId, int ARightPlayerId, int ALeftPlayerId, DbConnection& AConnection);

// The legs each team entry won against the throw in the match; a failure
// when the legs cannot be read.
Result<TSideCounts> EntryLwatCounts(TQovTeamData& ALeft, TQovTeamData& ARight, int AMatchId);

// The legs each player won against the throw into the side panels (a missing
// panel is skipped). Counts that cannot be read leave the panels as they are.
void ShowLwatPanels(TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel, int AMatchId, int ARightPlayerId,
                    int ALeftPlayerId, DbConnection& AConnection);

// Two team entries onto the strip: its players show each entry's members
// ("F.Lastname/F.Lastname"), its teams the display names, its team ids the
// entry ids; an entry's team flag goes to AWindow (ShowFlag). The legs each
// entry won against the throw in the match go into the panels given and are
// returned for the windows that show them in labels.
TSideCounts ShowTeamsOnStrip(TQovTeamData& ALeft, TQovTeamData& ARight, TQovTopPanelData& AStrip, QObject* AWindow,
                             int AMatchId, TQovDataPanelData* ARightPanel, TQovDataPanelData* ALeftPanel);

// The ShowFlag of a score window's sides: a flag id above 0 goes to AWindow.
std::function<void(int ASide, int AFlagId)> FlagSender(QObject* AWindow);

}  // namespace qov
