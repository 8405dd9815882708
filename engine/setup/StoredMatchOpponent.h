#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class TAutobase;
class TQovMatchAgainst;
class TQovSetupGame;
class TQovSingleplayers;
struct TMatchlogRow;

// Playing against a stored match: the matches of another database file that
// the computer can throw again, what the operator picks among them, and the
// legs the computer then replays.

// One row of the choice: a stored match, or one pairing of a stored team
// match (a split row).
struct TOpponentRow {
    int MatchId = 0;
    // The match's title, or "left v right" of a pairing.
    QString Title;
    // The legs each side won.
    int LeftWon = 0;
    int RightWon = 0;
    double LeftAve = 0;
    double RightAve = 0;
    // A pairing's two players by their ids in the file (0 for a place without
    // a player), with their full and last names.
    int LeftId = 0;
    int RightId = 0;
    QString LeftName;
    QString RightName;
    QString LeftLast;
    QString RightLast;

    // "2-1".
    QString ResultText() const;
    // "85.40-79.12".
    QString AveragesText() const;
};

// The rows of the choice.
struct TOpponentRows {
    std::vector<TOpponentRow> Rows;
    // The rows are the pairings of team matches.
    bool Split = false;
    // Set when a team match's players cannot be found; the rows before it
    // stay.
    QString Error;
};

// Whether the operator is asked to split the matches into their pairings:
// the newest match is a County or Super League match.
bool OffersSplitRows(const std::vector<TMatchlogRow>& AMatches);

// The rows of AMatches read from AFile: one for each match with both
// players' averages (AAvefactor 3 for three-dart averages), or with ASplit
// one for each pairing of the players who played each team match, the
// players of both teams paired by their places.
Result<TOpponentRows> ReadOpponentRows(DbConnection& AFile, const std::vector<TMatchlogRow>& AMatches, bool ASplit,
                                       int AAvefactor);

// What the computer replays.
struct TOpponentChoice {
    // 0 nothing, 1 the left player, 2 the right player, 3 both players, 4
    // every player of the file.
    int Level = 0;
    // The match whose legs are replayed; 0 for every match.
    int MatchId = 0;
    // The players whose legs are replayed; every player when empty.
    std::vector<int> PlayerIds;
    // The chosen player's name (one side only).
    QString Name;
    // What the panel says will be replayed.
    QString What;
    // Set instead of a choice when the chosen side won no leg.
    QString Info;
};

// The sides of a row that can be ticked.
enum class TOpponentSide { Left, Right, Both };

// The choice of side ASide of ARow in the file of AConnstring. For a match
// row the two players of a singles match are read from the file into
// APlayers (their teams stored by name on ATarget); a pairing names its
// players itself. A side that won no leg gives only the info "This player won
// no legs !".
Result<TOpponentChoice> ChooseOpponentSide(const TOpponentRow& ARow, bool ASplit, TOpponentSide ASide,
                                           DbConnection& ATarget, const QString& AConnstring,
                                           TQovSingleplayers& APlayers);

// "All": every won leg of every player of the file at the start score.
TOpponentChoice AllPlayersChoice();

// The choice into the set-up's opponent, with the file it is read from.
void SetMatchAgainst(TQovMatchAgainst& AAgainst, const TOpponentChoice& AChoice, bool ASplit,
                     const QString& AConnstring);

// The name the replaying computer shows before its first visit.
QString ReplayerNames(const TQovMatchAgainst& AAgainst);

// Loads into ABase the won legs that the set-up's stored-match opponent
// replays from the start score AGameFormat, with the darts of each checkout,
// and keeps them in a recorded-legs file of the autoplay folder named after
// ANow ("yyyymmddhhmm.mpl"). False when no leg is found (ABase then has no
// legs).
Result<bool> LoadStoredMatchOpponent(TAutobase& ABase, const TQovSetupGame& ASetup, const QDateTime& ANow);

}  // namespace qov
