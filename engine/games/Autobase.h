#pragma once

#include "domain/games/RecordedLegs.h"
#include "domain/util/QovResult.h"
#include "domain/util/RandomEngine.h"

#include <QString>
#include <QVector>

#include <vector>

namespace qov {

class ScoreSheet;

// The rules of the replaying computer player: it throws again the won legs of
// stored matches, one recorded leg for each leg of the new match, one
// recorded visit for each of its turns. The legs come from the saved legs of
// a database or from a recorded-legs file and are shuffled; after the last
// one the list starts again in a new order. The component that times the
// throws and shows the darts holds one of these.
class TAutobase {
public:
    TAutobase() = default;

    // The engine of the shuffles (tests give a seeded one).
    void SetRandomEngine(const TRandomEngine& AEngine) { FEngine = AEngine; }

    // Loads the won sides of stored legs, in leg order, then shuffles them.
    // AMatchId above 0 takes the legs of that match, otherwise those thrown
    // from the start score AStartScore; only the legs of the players
    // APlayerIds (of every player when empty), each with the darts of its
    // checkout. A leg whose visits do not add up to its start score is left
    // out: thrown again it would not end where it ended. False, with the list as it was, when no leg matches; a
    // failure when the file cannot be opened or read.
    Result<bool> FillTheScores(const QString& sConnstring, int AMatchId, int AStartScore,
                               const std::vector<int>& APlayerIds);
    // A uniformly random order of the legs.
    void RandomizeLegs();
    // The legs into a recorded-legs file, in their current order.
    Result<void> SaveDataToDisk(const QString& sFilename) const;
    // The legs of a recorded-legs file, in its order; the first leg, no
    // visit prepared. A file that cannot be read leaves everything as it was.
    Result<void> GetDataFromDisk(const QString& sFilename);

    const QVector<TThelegs>& Legs() const { return FLegs; }
    void SetLegs(const QVector<TThelegs>& ALegs);
    // The index of the recorded leg being thrown.
    int CurrentLeg() const { return FCurrentLeg; }

    // Prepares the computer's next visit on ASheet: each new leg of the
    // match moves on to the next recorded leg (after the last, to the first of a
    // new order), and the visit is the recorded one at the sheet's position
    // in the leg; past the recorded visits it is 0. False, with a visit of 0,
    // when there are no legs.
    bool PrepareVisit(const ScoreSheet& ASheet);
    // The visit that will be thrown next; 0 after a throw.
    int CurrentScore() const { return FCurrentScore; }
    // The darts of the prepared visit that the checkout leaves unthrown: those
    // the recorded leg's last visit did not need; 0 for any other visit.
    int SpareDarts() const { return FSpareDarts; }
    void SetCurrentScore(int AValue) { FCurrentScore = AValue; }
    // Who threw the recorded leg of the prepared visit.
    QString CurrentWho() const;
    // The visit sent with APointsLeft to go: the prepared one, or 0 when it
    // would bust (more than the points left, or a leave of 1), since the
    // sheet refuses those.
    int ThrowScore(int APointsLeft) const;

    // The computer's display name.
    QString Names = QStringLiteral("Computer Player");

    // The throw interval of a setting: 1 to 49 count as seconds.
    static unsigned IntervalMs(unsigned AValue);
    // The tick of the darts for a throw interval: 30 ms below 1000 ms, else
    // a third of it, rounded (halves to even).
    static int SoundIntervalMs(unsigned AIntervalMs);

private:
    QVector<TThelegs> FLegs;
    TRandomEngine FEngine;
    int FCurrentLeg = 0;
    // The leg of the match that the current recorded leg is thrown in; -1
    // before the first visit.
    int FSheetLeg = -1;
    int FCurrentScore = 0;
    int FSpareDarts = 0;
};

}  // namespace qov
