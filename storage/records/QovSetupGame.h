#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// The replaying computer opponent chosen for a new match: it plays back the
// visits of stored legs.
class TQovMatchAgainst {
public:
    void Clear() { *this = TQovMatchAgainst(); }

    // The stored match was chosen as one pairing of a team match.
    bool IsTwo = false;
    // The players whose legs are replayed, by their ids in that database;
    // every player when empty.
    std::vector<int> PlayerIds;
    // 1 or 2: one player of a stored match (PlayerIds, Name); 3: a stored
    // match (the two players of a pairing when IsTwo); 4: every won leg of
    // every player at the match's start score.
    int Level = 0;
    // The stored match whose legs are replayed.
    int MatchId = 0;
    // The connection string of the database the legs are read from.
    QString Connstring;
    // The name shown for the replayed player.
    QString Name;
};

// The parameters of a new X01 match, collected by the match set-up and handed
// to the score window it opens.
class TQovSetupGame {
public:
    // How the match set-up was left (ModalResult).
    static constexpr int mrScoreSheet = 1;
    static constexpr int mrStart = 5;
    static constexpr int mrResume = 6;
    static constexpr int mrChainAndStart = 14;

    void Clear();

    // The largest team size among the county and league team entries of the
    // player type and team type; 0 when there is none.
    static Result<int> GetSuperLeagueIndex(int APlayertype, int ATeamtype, DbConnection& AConnection);

    // The start score (301, 501, ...).
    int GameFormat = 0;
    // Ordinals of TGameType, TMatchType and TPlayerType.
    int GameType = 0;
    int MatchType = 0;
    // Legs of the format (0: unlimited) and sets (0 when legs are played).
    int BestOfLegs = 0;
    int BestOfSets = 0;
    int PlayerType = 0;
    int ModalResult = 0;
    // Level of the template computer opponent (0: none) and its place in the
    // set-up's list, less one.
    int Autoplaylevel = 0;
    int AutoplayIndex = 0;
    // Ids of the left and the right side (a player, or an entry of another
    // match type).
    int PlayerLeft = 0;
    int PlayerRight = 0;
    TQovMatchAgainst MatchAg;
    QString Matchtitle;
    // Matchtitle only begins the title: the sides' "left v right" follows it
    // (a draw match is titled by its round).
    bool MatchtitleIsPrefix = false;
    bool Legends = false;
    QString Lastnameleft;
    QString Lastnameright;
    bool Playalllegs = false;
    bool IsSetMatch = false;
    bool Showpentpoints = false;
    // Handicap in points, applied by the score window.
    int Handicap = 0;
    bool ShowTotalLegs = false;
    // The match chain the new match joins (0: none).
    int CueId = 0;
    // The date and time the match log row gets; now when invalid (a match
    // rebuilt from a score file keeps the date of the match it replaces).
    QDateTime StartTime;
    // Who throws first: 0 the operator is asked, 1 the left side, 2 the
    // right side (a toss made before the match).
    int Starter = 0;
};

}  // namespace qov
