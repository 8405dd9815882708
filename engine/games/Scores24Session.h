#pragma once

#include "domain/games/Scores24.h"
#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

namespace qov {

class DbConnection;

// One session of scoring around the clock: its title and the seconds still
// to go, whether it is open (Enabled) and its clock runs, and the count of
// its visits. Every visit is stored as it is entered; the seconds left are
// written with every tick of the clock and when the session stops. The
// window drives the clock and shows what the session holds.
class TQovScores24 {
public:
    // A new session of ATitle for AHours and AMinutes: the open one is
    // stopped first, the count cleared, the session stored and opened.
    Result<void> New(const QString& ATitle, int AHours, int AMinutes, DbConnection& AConnection);
    // The clock runs.
    void Start();
    // The clock stops, the session closes and its seconds left are stored.
    Result<void> Stop(DbConnection& AConnection);
    // One second of the clock: stored; at 0 the session stops. Gives
    // whether it stopped.
    Result<bool> Tick(DbConnection& AConnection);

    // A visit: stored, then counted.
    Result<void> Addscore(int AScore, DbConnection& AConnection);
    // Takes the newest counted visit off the count and the database; the one
    // before it becomes the newest. Nothing without darts.
    Result<void> Undo(DbConnection& AConnection);
    // Every count, the id, the seconds and the last score back to nothing.
    void Clear();

    int Id() const { return FId; }
    const QString& Title() const { return FTitle; }
    int Duration() const { return FDuration; }
    bool Enabled() const { return FEnabled; }
    bool Running() const { return FRunning; }
    int Lastscore() const { return FLastscore; }
    int LastScoreId() const { return FLastScoreId; }
    const TScores24Tally& Tally() const { return FTally; }
    QDateTime Starttime() const { return FStarttime; }
    QDateTime Stoptime() const { return FStoptime; }

private:
    int FId = 0;
    QString FTitle;
    int FDuration = 0;
    bool FEnabled = false;
    bool FRunning = false;
    int FLastscore = 0;
    int FLastScoreId = 0;
    TScores24Tally FTally;
    QDateTime FStarttime = QDateTime::currentDateTime();
    QDateTime FStoptime;
};

}  // namespace qov
