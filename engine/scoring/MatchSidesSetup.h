#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovOrdertype.h"
#include "domain/util/QovResult.h"
#include "engine/scoring/LegRecording.h"

#include <QString>

#include <functional>
#include <memory>

namespace qov {

class DbConnection;
class ScoreSheet;
class TQovTeamData;
class TQovTeamOrder;
class TQovTopPanelData;
class TQovIntData;
class TQovSetupGame;
struct TQovStringData;

// The two sides of a match put on a score window: its two sheets, its
// scoreboard strip, the team entries it keeps, the short names of the sides
// and its caption. The window holds one while it sets up a new or a resumed
// match and takes the caption and the entries over. The loaders below put on
// the players of the leg or game the sheets stand at: the first one of a new
// match, the running one of a resumed match.
struct TScoreWindowSides {
    TScoreWindowSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip, DbConnection& AConnection);
    ~TScoreWindowSides();

    ScoreSheet& strScore1;
    ScoreSheet& strScore2;
    TQovTopPanelData& panTop;
    DbConnection& Connection;
    // The team entries of a team match and its playing order.
    std::unique_ptr<TQovTeamData> rTeam1;
    std::unique_ptr<TQovTeamData> rTeam2;
    std::unique_ptr<TQovTeamOrder> rTeamOrdx;
    // Triples teams, and the teams of a Super League pairs match.
    std::unique_ptr<TQovTeamData> rCounty1;
    std::unique_ptr<TQovTeamData> rCounty2;
    QString sLastL;
    QString sLastR;
    QString Caption;
    // Shows the flag AFlagId on side ASidePos (0 left, 1 right); called only
    // for a flag id above 0.
    std::function<void(int ASidePos, int AFlagId)> ShowFlag;
};

// The caption, or APrefix "left v right" when the caption is empty.
void SetMatchCaption(const QString& ACaption, const QString& ALeftName, const QString& ARightName,
                     const QString& APrefix, TScoreWindowSides& AWindow);

// A pairs match: both pairs on their sheets and the strip.
Result<void> SetupPlayerSides(TScoreWindowSides& AWindow, int ALeftPair, int ARightPair, const QString& APrefix,
                              const QString& ACaption);
// The pair APairId on the sheet and its side of the strip; gives the pair's
// short name (both last names).
Result<QString> LoadPairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int APairId);

// A team-of-four or Six Nations match: both team entries with the players
// of the running leg by the playing order AOrdertype (the players chosen for
// the deciding leg of a team of four).
Result<void> SetupTeamSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, TOrdertype AOrdertype,
                            const QString& APrefix, const QString& ACaption);
// The four- or five-player entry ATeamId on the sheet and its side of the
// strip: the side's team line names the player of the running leg by his
// place in the team ("(2) Ann Lee"), the name line the entry. Gives the
// loaded entry.
Result<std::unique_ptr<TQovTeamData>> LoadTeamOrderSide(TScoreWindowSides& AWindow, TQovTeamOrder& AOrder, int ATeamId,
                                                        TOrdertype AOrdertype, ScoreSheet& ASheet);

// A triples match.
Result<void> SetupTriplesSides(TScoreWindowSides& AWindow, int ALeftId, int ARightId, const QString& APrefix,
                               const QString& ACaption);
Result<std::unique_ptr<TQovTeamData>> LoadTriplesSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATriplesId);

// A Super League pairs match: the pair of the running game of each team
// (the first at the start) on the sheets and the strip.
Result<void> SetupSuperLeaguePairsSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam,
                                        const QString& APrefix, const QString& ACaption);
Result<std::unique_ptr<TQovTeamData>> LoadSuperLeaguePairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet,
                                                              int ATeamId);

// A county, Super League or Celtic Cup team (by the sheet's game type) on one
// side (ARightSide) of a strip's name, team and id pairs and on the sheet:
// its first player throws first. Gives the loaded entry; ALastName takes the
// first player's last name.
Result<std::unique_ptr<TQovTeamData>> LoadCountyTeamSide(TQovStringData& APlayers, TQovStringData& ATeams,
                                                         TQovIntData& ATeamIds, QString& ALastName,
                                                         const std::function<void(int, int)>& AShowFlag, int ATeamId,
                                                         ScoreSheet& ASheet, bool ARightSide,
                                                         DbConnection& AConnection);

// A County, Super League or Celtic Cup match: both county teams with the
// pairing of the running game, the caption ACaption or the team names;
// statistics restart after every game by Indstats.
Result<void> PutCountySides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& ACaption);
// The county teams of a set-up; a Super League match shows its legs as sets
// and its total legs as the set-up says.
Result<void> SetupCountySides(TScoreWindowSides& AWindow, const TQovSetupGame& ASetup);

// The kinds of sides a match has.
enum class TSidesKind { skSingles, skPairs, skSuperLeaguePairs, skTeam, skTriples, skCounty };
// The kind of sides of a match and game type: singles of County, Super
// League and Celtic Cup are county teams.
TSidesKind SidesKindOf(TMatchType AMatchType, TGameType AGameType);
// The sides of every kind but singles on the sheets and the strip, for the
// leg or game the sheets stand at: the ids are the pairs of a pairs match and
// the team entries of the others. False (nothing done) for singles. Every
// loader here fails when an entry or the playing order cannot be read (the
// sides then hold what was put on before).
Result<bool> PutEntrySides(TScoreWindowSides& AWindow, TSidesKind AKind, int ALeftId, int ARightId,
                           const QString& ACaption);
// The team entries put on handed over to the window that keeps them; gives
// the members of its triples and team entries, whom the match recorder
// credits.
TSideMembers TakeSideEntries(TScoreWindowSides& AWindow, std::unique_ptr<TQovTeamData>& ATeam1,
                             std::unique_ptr<TQovTeamData>& ATeam2, std::unique_ptr<TQovTeamData>& ACounty1,
                             std::unique_ptr<TQovTeamData>& ACounty2);
// After a swap of the sides: the team entries a window keeps and the members
// the recorder credits change sides with their players.
void SwapSideEntries(std::unique_ptr<TQovTeamData>& ATeam1, std::unique_ptr<TQovTeamData>& ATeam2,
                     std::unique_ptr<TQovTeamData>& ACounty1, std::unique_ptr<TQovTeamData>& ACounty2,
                     TSideMembers& AMembers);

// The setting Indstats on both sheets: statistics restart after
// every team round.
void ApplyIndividualStats(ScoreSheet& ALeft, ScoreSheet& ARight);

// Marks who starts, as the operator answered: the left sheet starts the
// match when the left side does, the right sheet otherwise; AFlag1 := the
// right side starts, AFlag2 := false; ATurn is told AFlag1; the strip's
// marker stands at the starting side.
void DecideWhoStarts(ScoreSheet& ALeft, ScoreSheet& ARight, bool ALeftStarts,
                     const std::function<void(bool AFlag)>& ATurn, TQovTopPanelData& AStrip, bool& AFlag1,
                     bool& AFlag2);

}  // namespace qov
