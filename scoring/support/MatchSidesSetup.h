#pragma once

#include "core/util/QovOrdertype.h"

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

// The two sides of a new match put on a classic score window: its two
// sheets, its scoreboard strip, the team entries it keeps, the short names
// of the sides and its caption. The window holds one while it sets up a
// match and takes the caption and the entries over.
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
void SetupPlayerSides(TScoreWindowSides& AWindow, int ALeftPair, int ARightPair, const QString& APrefix,
                      const QString& ACaption);
// The pair APairId on the sheet and its side of the strip; gives the pair's
// short name (both last names).
QString LoadPairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int APairId);

// A team-of-four or Six Nations match: both team entries with the players
// of leg 1 by the playing order AOrdertype.
void SetupTeamSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, TOrdertype AOrdertype,
                    const QString& APrefix, const QString& ACaption);
// The four- or five-player entry ATeamId on the sheet and its side of the
// strip: the side's team line names the player of leg 1 by his place in the
// order ("(2) Ann Lee"), the name line the entry. Gives the loaded entry.
std::unique_ptr<TQovTeamData> LoadTeamOrderSide(TScoreWindowSides& AWindow, TQovTeamOrder& AOrder, int ATeamId,
                                                TOrdertype AOrdertype, ScoreSheet& ASheet);

// A triples match.
void SetupTriplesSides(TScoreWindowSides& AWindow, int ALeftId, int ARightId, const QString& APrefix,
                       const QString& ACaption);
std::unique_ptr<TQovTeamData> LoadTriplesSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATriplesId);

// A Super League pairs match: each team's first pair throws first.
void SetupSuperLeaguePairsSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& APrefix,
                                const QString& ACaption);
std::unique_ptr<TQovTeamData> LoadSuperLeaguePairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATeamId);

// A county or Super League team on one side (ARightSide) of a strip's name,
// team and id pairs and on the sheet: its first player throws first. Gives
// the loaded entry; ALastName takes the first player's last name.
std::unique_ptr<TQovTeamData> LoadCountyTeamSide(TQovStringData& APlayers, TQovStringData& ATeams,
                                                 TQovIntData& ATeamIds, QString& ALastName,
                                                 const std::function<void(int, int)>& AShowFlag, int ATeamId,
                                                 ScoreSheet& ASheet, bool ARightSide, DbConnection& AConnection);

// A County, Super League or Celtic Cup match: both county teams with the
// pairing of the first game, the caption from the set-up's title or the team
// names; a Super League match shows its legs as sets and its total legs as
// the set-up says; statistics restart after every game by Indstats.
void SetupCountySides(TScoreWindowSides& AWindow, const TQovSetupGame& ASetup);

// The setting Indstats on both sheets: statistics restart after
// every team round.
void ApplyIndividualStats(ScoreSheet& ALeft, ScoreSheet& ARight);

// Asks who starts (AskLeftSideStarts) and marks it: the left sheet starts
// the match when the left side does, the right sheet otherwise; AFlag1 :=
// the right side starts, AFlag2 := false; ATurn is told AFlag1; the strip's
// marker stands at the starting side.
void DecideWhoStarts(ScoreSheet& ALeft, ScoreSheet& ARight, bool ARightDefault,
                     const std::function<void(bool AFlag)>& ATurn, TQovTopPanelData& AStrip, bool& AFlag1,
                     bool& AFlag2);

}  // namespace qov
