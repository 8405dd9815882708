#pragma once

#include "domain/util/QovResult.h"
#include "engine/play/PlayStats.h"

#include <QString>

#include <array>
#include <vector>

namespace qov {

class DbConnection;
class ScoreSheet;
class TQovTopPanelData;

// Who gets a visit and a finished leg credited in the statistics rows, by the
// match type of the sheet, and the rows a finished leg writes besides: the
// running result in the match log, the knockout draw and the round-robin
// points. Plain routines over the sheets; the recorder runs them in order.

// The members of the two sides where a side is more than one player: the
// three players of each triple (by their throwing place) and the players of
// each team of four (number 1 at index 0; 0 where there is none).
struct TSideMembers {
    std::array<int, 3> LeftTriple{};
    std::array<int, 3> RightTriple{};
    std::array<int, 5> LeftTeam{};
    std::array<int, 5> RightTeam{};
};

// The id of player ANumber (counted from 1) of a team side; 0 outside it.
int TeamPlayerId(const std::array<int, 5>& ATeam, int ANumber);

// The places (counted from 1) of the two players of a team leg in their
// teams; 0 where nobody is known.
struct TTeamPlaces {
    int Left = 0;
    int Right = 0;
};
// Who plays leg ALegnum of the sheet's team-of-four or Six Nations match by
// its playing order. The deciding leg of a team of four has none: the players
// chosen for it play it. A failure when the order cannot be read.
Result<TTeamPlaces> TeamLegOrder(const ScoreSheet& ASheet, int ALegnum, DbConnection& AConnection);
// The team player of the sheet's side at the places: the right team's player
// at the right place for the right sheet, the left team's at the left place
// for the left sheet.
int TeamPlayerOfSide(const TSideMembers& AMembers, const TTeamPlaces& APlaces, const ScoreSheet& ASheet);
// The winner and the loser of the team leg the sheet has just won: by the
// playing order of the leg, the stored players of a team of four's deciding
// leg, else the sheet's two pair players (the deciding-leg choice). A
// failure when the order or the deciding leg cannot be read.
Result<std::array<int, 2>> TeamLegPlayers(const ScoreSheet& ASheet, int ABestOfLegs, const TSideMembers& AMembers,
                                  DbConnection& AConnection);
// The places of the next leg, where the format has an order for it: a team of
// four before its deciding leg, a Six Nations match while its legs last and
// nobody has won it. Otherwise the places stay as they are.
Result<void> TeamOrderForNextLeg(TTeamPlaces& AOrder, const ScoreSheet& ASheet, DbConnection& AConnection);

// The darts of a leg's last visit that were not thrown: 0 when the leg's darts
// are a multiple of 3, else (darts mod 3) - 3.
int DartsCorrection(int ADartsUsed);

// The credit of one accepted visit of the sheet (raised by its score-entered
// event): a singles and team side's player, the pair partner whose turn the
// visit was (nothing for a pair's checkout, which the leg end credits), the
// triple's member who threw it, a team side's current player ATeamPlayer (the
// sheet's first pair player when that is 0). Player 0 when nobody is
// credited.
TStatsCredit VisitCredit(const ScoreSheet& ASheet, int AScore, const TSideMembers& AMembers, int ATeamPlayer = 0);

// The leg-end credits of a pairs match: the partner who checked out gets the
// checkout's points, darts (ACorrection + 3), the best shot and the leg; his
// partner the leg; both opponents a leg played.
std::vector<TStatsCredit> PairsLegEnd(const ScoreSheet& ASheet, int ACorrection, int ACheckout);
// The leg-end credits of a triples match: every opponent a leg played; the
// member who checked out the best shot, the leg and the darts correction;
// each partner the leg.
std::vector<TStatsCredit> TriplesLegEnd(const ScoreSheet& ASheet, int ACorrection, int ACheckout,
                                        const TSideMembers& AMembers);

// What a finished leg gives the statistics rows and whose the DartsOut row is.
struct TLegCredits {
    std::vector<TStatsCredit> Credits;
    int DartsOutPlayer = 0;
};
// The leg-end credits of the winning sheet by its match type (team legs take
// their two players from ATeamPlayers: winner, loser).
TLegCredits LegEndCredits(const ScoreSheet& AWinner, int ADartsUsed, int ACheckout, const TSideMembers& AMembers,
                          std::array<int, 2> ATeamPlayers = {});

// The running result of the match: sets won (total legs when the sheets show
// legs as sets) in a sets match, else legs won.
struct TLegResult {
    int Left = 0;
    int Right = 0;
};
// The counts as RecordLegResult stores them; for Super League the strip's
// extra sets or legs are added when given (the match log only).
TLegResult LegResultCounts(const ScoreSheet& ALeft, const ScoreSheet& ARight);
// The counts as the match log keeps them: with the strip's extras in Super
// League (when given).
TLegResult LoggedLegResult(const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData* AStrip);
// Prepares the statements that the end of a leg of a running match writes
// with (its checkout, both saved legs, the result, a player's best shot), so
// that the match's first leg end finds them prepared. A statement refused
// now is prepared again at its first run, which reports the failure.
void PrepareLegEndWrites(DbConnection& AConnection);
// Writes the result into the match log and the knockout draw (with the
// strip's extras in Super League) and, once the match is over, into the
// round-robin points (without them; 0-0 while the match runs). Returns the
// counts without extras.
Result<TLegResult> RecordLegResult(const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData* AStrip,
                                   DbConnection& AConnection);
// Legs for and against of both players in the match's round-robin rows;
// nothing for a match that is no round-robin fixture.
Result<void> UpdateRoundRobinPoints(int AMatchId, int ALeftId, int ARightId, int ARightCount, int ALeftCount,
                                    DbConnection& AConnection);
// Deletes the stored legs and checkouts of the match from leg ALegnum on.
Result<void> DeleteLegsFrom(int AMatchId, int ALegnum, DbConnection& AConnection);
// The darts of the match's won legs, oldest first, joined by ","; at most the
// AMaxLegs newest legs.
QString DartsOutListText(int AMatchId, int AMaxLegs, DbConnection& AConnection);
// An even best-of legs match and a play-all-legs match end when the legs won
// by both sides add up to the best of legs.
bool AllLegsPlayed(const ScoreSheet& ALeft, const ScoreSheet& ARight);
// Whether the match on the sheets is over, by either way of ending it; it is
// open again once a visit is undone, the match restarts or its format gets
// longer.
bool MatchFinished(const ScoreSheet& ALeft, const ScoreSheet& ARight);

}  // namespace qov
