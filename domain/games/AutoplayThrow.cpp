#include "domain/games/AutoplayThrow.h"

#include "domain/scoring/ScoreRules.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

TAutoplaybase::TAutoplaybase() : TAutoplaybase(std::make_unique<TAutoplayRandom>()) {}

TAutoplaybase::TAutoplaybase(std::unique_ptr<TAutoplayRandom> ADraws) : FDraws(std::move(ADraws)) {}

TAutoplaybase::~TAutoplaybase() = default;

void TAutoplaybase::SetDraws(std::unique_ptr<TAutoplayRandom> ADraws)
{
    FDraws = std::move(ADraws);
}

void TAutoplaybase::FillRandomscore(const QVector<int>& AScores)
{
    FScores = AScores;
    FHighestScore = FScores.isEmpty() ? 0 : *std::max_element(FScores.cbegin(), FScores.cend());
}

int TAutoplaybase::ChooseVisit(int APointsLeft)
{
    const int left = APointsLeft;
    int score = 0;
    if (!FScores.isEmpty()) {
        FRandomIndex = FDraws->Between(0, int(FScores.size()) - 1);
        score = FScores.at(FRandomIndex);
    }
    FCurrentScore = score;

    // Only a legal checkout is a chance: aiming at 159 or 169 would send a
    // visit the sheet refuses, so such a leave is treated as beyond reach.
    const bool finish = IsLegalOutshotValue(left);
    if (score >= left && left <= FMaxOutshot && finish)
        score = CheckoutChance(left);
    if (score != left || !finish)
        score = PlaceVisit(score, left);

    if (score < 0)
        score = 0;
    if (!IsLegalScoreValue(score))
        score = 140;
    return score;
}

int TAutoplaybase::CheckoutChance(int APointsLeft)
{
    const int left = APointsLeft;
    int score = left;
    if (left <= 40) {
        if (FDraws->Between(0, 7) % 2 == 1)
            score = left > 8 ? left - 8 : left - 2;
    } else {
        const int miss = FDraws->Between(1, 10);
        if (miss == 2 || miss == 3 || miss == 8 || miss == 9)
            score = left - LeaveA[FDraws->Between(0, 7)];
    }
    FMissed = score == left ? 0 : FMissed + 1;
    // After two or three chances missed in a row the computer checks out.
    const int limit = FDraws->Between(1, 10) % 2 == 1 ? 3 : 2;
    if (FMissed >= limit) {
        FMissed = 0;
        score = left;
    }
    return score;
}

int TAutoplaybase::PlaceVisit(int AScore, int APointsLeft)
{
    const int left = APointsLeft;
    int score = AScore;
    if (score >= left) {
        // A bust, or a finish beyond the template's reach: leave 32, or the
        // highest checkout when that is lower.
        score = FMaxOutshot >= 32 ? left - 32 : left - FMaxOutshot;
    } else if (const int leave = left - score; leave % 2 != 0 && leave >= 41 && leave <= 69) {
        score -= 1;
    }
    if (const int leave = left - score; leave > 2 && leave < 40 && FHighestScore > score) {
        const int candidate = left - LeaveA[FDraws->Between(0, 7)];
        score = candidate > score + 10 ? left - LeaveB[FDraws->Between(0, 3)] : candidate;
    }
    // The big finishes come now and then, whatever the template's reach.
    if (left == 170) {
        if (const int draw = FDraws->Between(0, 19); draw == 5 || draw == 10)
            score = 170;
    } else if (left == 161 || left == 164) {
        if (const int draw = FDraws->Between(0, 15); draw == 5 || draw == 10)
            score = left;
    }
    return score;
}

unsigned TAutoplaybase::IntervalMs(unsigned AValue)
{
    return AValue < 50 ? AValue * 1000 : AValue;
}

int TAutoplaybase::SoundIntervalMs(unsigned AIntervalMs)
{
    if (AIntervalMs < 1000)
        return 30;
    return int(Round(AIntervalMs / 2.5));
}

}  // namespace qov
