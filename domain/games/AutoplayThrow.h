#pragma once

#include "domain/games/AutoplayRandom.h"

#include <QVector>

#include <memory>

namespace qov {

// The rules of the template computer player: which visit it throws with a
// given number of points left. It draws a score of its template at random
// and bends it near a checkout, so that the computer misses doubles, sets up
// finishes and rarely takes out the big ones. The component that times the
// throws and types the visit into the score sheet holds one of these.
class TAutoplaybase {
public:
    // Draws from an engine seeded from the clock.
    TAutoplaybase();
    explicit TAutoplaybase(std::unique_ptr<TAutoplayRandom> ADraws);
    ~TAutoplaybase();
    TAutoplaybase(const TAutoplaybase&) = delete;
    TAutoplaybase& operator=(const TAutoplaybase&) = delete;

    // The draws from here on come from ADraws.
    void SetDraws(std::unique_ptr<TAutoplayRandom> ADraws);

    // The template's visit scores, in the given order; each occurrence makes
    // its score more likely.
    void FillRandomscore(const QVector<int>& AScores);
    const QVector<int>& Scores() const { return FScores; }
    // The highest checkout the computer may take.
    void SetHighestOut(int AValue) { FMaxOutshot = AValue; }
    int MaxOutshot() const { return FMaxOutshot; }

    // Index and value of the last drawn template score, before adjustment.
    int RandomIndex() const { return FRandomIndex; }
    int CurrentScore() const { return FCurrentScore; }
    // Checkout chances missed in a row; a checkout resets it. It survives
    // between throws and legs.
    int Missed() const { return FMissed; }
    void SetMissed(int AValue) { FMissed = AValue; }

    // The visit thrown with APointsLeft to go: always a legal visit score.
    // A template without scores throws 0.
    int ChooseVisit(int APointsLeft);

    // The two tables of the points the computer leaves after a missed or set-up
    // visit.
    static constexpr int LeaveA[8] = {16, 24, 36, 12, 8, 32, 20, 28};
    static constexpr int LeaveB[4] = {32, 40, 36, 28};

    // The throw interval of a setting: a value below 50 counts as seconds.
    static unsigned IntervalMs(unsigned AValue);
    // The tick of the dart sound for a throw interval: 30 ms below 1000 ms,
    // else the interval / 2.5 rounded (halves to even).
    static int SoundIntervalMs(unsigned AIntervalMs);

private:
    // The checkout chance of a draw that reaches zero within the template's
    // reach: the computer may miss, and takes it after two or three misses.
    int CheckoutChance(int APointsLeft);
    // A visit that does not check out: a leave the computer can finish, an
    // even leave, a set-up, and now and then a big finish.
    int PlaceVisit(int AScore, int APointsLeft);

    std::unique_ptr<TAutoplayRandom> FDraws;
    QVector<int> FScores;
    int FHighestScore = 0;
    int FMaxOutshot = 60;
    int FRandomIndex = 0;
    int FCurrentScore = 0;
    int FMissed = 0;
};

}  // namespace qov
