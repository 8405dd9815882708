/*
 * Keeps one timed scoring session in memory and in the database together. New opens it, Start sets
 * the clock going, and each Tick takes one second off and stores the rest until zero closes the
 * session. Visits are written before they are counted, so a failed write leaves the tally as it
 * was.
 */
#include "engine/games/Scores24Session.h"

#include "storage/games/Scoring24.h"

namespace qov {

Result<void> TQovScores24::New(const QString& ATitle, int AHours, int AMinutes, DbConnection& AConnection)
{
    // Stopping must come before Clear, which resets the id and seconds that Stop writes for the
    // old session.
    if (FEnabled)
        if (Result<void> stopped = Stop(AConnection); !stopped)
            return stopped;
    Clear();
    // Kept in seconds: 1 hour 30 minutes gives 3600 + 1800 = 5400.
    const int duration = AHours * 3600 + AMinutes * 60;
    const Result<int> id = AddScoring24Session(ATitle, duration, AConnection);
    if (!id)
        return Failure{id.error()};
    FTitle = ATitle;
    FDuration = duration;
    FId = id.value();
    FEnabled = true;
    return {};
}

void TQovScores24::Start()
{
    if (!FEnabled)
        return;
    FRunning = true;
    FStarttime = QDateTime::currentDateTime();
}

Result<void> TQovScores24::Stop(DbConnection& AConnection)
{
    FRunning = false;
    FEnabled = false;
    FStoptime = QDateTime::currentDateTime();
    // Without a stored session there is no row to write the seconds to.
    if (FId <= 0)
        return {};
    return WriteScoring24Pos(FId, FDuration, AConnection);
}

Result<bool> TQovScores24::Tick(DbConnection& AConnection)
{
    if (!FRunning)
        return false;
    --FDuration;
    // At zero Stop does the writing, so the ordinary write below is skipped; it also clears
    // FRunning, so later ticks do nothing.
    if (FDuration <= 0) {
        FDuration = 0;
        if (Result<void> stopped = Stop(AConnection); !stopped)
            return Failure{stopped.error()};
        return true;
    }
    if (Result<void> written = WriteScoring24Pos(FId, FDuration, AConnection); !written)
        return Failure{written.error()};
    return false;
}

Result<void> TQovScores24::Addscore(int AScore, DbConnection& AConnection)
{
    const Result<int> id = AddScoring24Visit(FId, AScore, AConnection);
    if (!id)
        return Failure{id.error()};
    FLastScoreId = id.value();
    FLastscore = AScore;
    FTally.AddDecScore(AScore, 1);
    return {};
}

Result<void> TQovScores24::Undo(DbConnection& AConnection)
{
    if (FTally.Darts() <= 0)
        return {};
    if (FLastScoreId > 0)
        if (Result<void> deleted = DeleteScoring24Visit(FLastScoreId, AConnection); !deleted)
            return deleted;
    // The count of -1 reverses what Addscore added; the visit before it is then read back from the
    // database, with 0 for id and score when none is left.
    FTally.AddDecScore(FLastscore, -1);
    const Result<std::optional<TScoring24Visit>> last = LastScoring24Visit(FId, AConnection);
    if (!last)
        return Failure{last.error()};
    FLastScoreId = last.value() ? last.value()->Id : 0;
    FLastscore = last.value() ? last.value()->Points : 0;
    return {};
}

void TQovScores24::Clear()
{
    FTally.Clear();
    FId = 0;
    FDuration = 0;
    FLastscore = 0;
    FLastScoreId = 0;
}

}  // namespace qov
