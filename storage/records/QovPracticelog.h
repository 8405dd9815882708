#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// The kinds of practice game; stored in RTBoardLog.Gametype.
enum class TPracticetype { ptRoundTheBoard = 0 };

// "Round the board" for practice type 0; empty for a type without a name.
QString PracticetypeText(int APracticetype);
// The player type of a practice match: "Mens", "Women", "Boys", "Girls";
// "All" for any other value.
QString PracticePlayertypeText(int APlayertype);

// One practice match of the log.
struct TPracticeLogRow {
    int MatchId = 0;
    QString Title;
    int LegSetL = 0;
    int LegSetR = 0;
    QDateTime TheDate;
    int Gametype = 0;
    int Playertype = 0;

    // The left total alone when the right one is below 1, else "%d-%d".
    QString PointsText() const;
};

// One leg of a player in the high scores.
struct TRtbHighscoreRow {
    QString Name;
    int Points = 0;
    QDateTime TheDate;
    int MatchId = 0;
    int Leg = 0;
    int PlayerId = 0;
    int Playertype = 0;
};

// The practice log of round the board on doubles: one RTBoardLog row per
// practice match, on the connection given at creation.
class TQovPracticelog {
public:
    explicit TQovPracticelog(DbConnection& AConnection);

    // The current practice match.
    int MatchId() const { return FMatchId; }
    void SetMatchId(int AValue) { FMatchId = AValue; }

    // A new practice match of the players (0 for none): its title is the
    // players' names joined by " vs. ", its player type the first player's
    // (4 when the second player's differs), with the program's version.
    // Returns the new id.
    Result<int> GetNewMatchId(int APlayer1, int APlayer2, TPracticetype APracticetype);

    // One visit of the current practice match: the row of the player, line,
    // side and leg is written (added when new), then the side's total goes
    // into the match's log row; both in one transaction.
    Result<void> AddScore(int AHits, int APoints, int ALeg, int ASide, int ALine, int APlayerId, int ADarts);

    // The player's total in the match: the sum of his legs' best points.
    static Result<int> GetSumPointsByPlayer(int APlayerId, int AMatchId, DbConnection& AConnection);
    // The player's leg results, the latest leg first.
    static Result<QStringList> GetPointsByLegs(int APlayerId, int AMatchId, DbConnection& AConnection);

    // Deletes a practice match with its visits; gives the number of log rows
    // deleted.
    static Result<int> DeleteMatchFromLog(int AMatchId, DbConnection& AConnection);
    // Deletes one leg of a player; gives the number of rows deleted.
    static Result<int> DeleteRTBLeg(int AMatchId, int APlayerId, int ALeg, DbConnection& AConnection);

    // The practice matches, newest first; a filter above 0 keeps that
    // practice type only.
    static Result<std::vector<TPracticeLogRow>> ListMatches(int AFilter, DbConnection& AConnection);
    // Every player's legs, the best first.
    static Result<std::vector<TRtbHighscoreRow>> ListRTBHighscores(DbConnection& AConnection);

private:
    DbConnection& FConnection;
    int FMatchId = 0;
};

}  // namespace qov
