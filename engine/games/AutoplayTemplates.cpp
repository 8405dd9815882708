/*
 * Feeds a computer opponent from a stored template and edits the template's visit scores. Loading
 * copies the highest checkout and scores into the player. Editing checks a number first, then
 * places it in a list that stays ascending.
 */
#include "engine/games/AutoplayTemplates.h"

#include "domain/games/AutoplayThrow.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/SheetMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovRegistry.h"
#include "storage/games/QovAutoplay.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

void LoadAutoplayTemplate(TAutoplaybase& AAutoplay, int AId)
{
    AAutoplay.SetHighestOut(60);
    QVector<int> scores;
    auto standalone = TQovDatabase::GetAutoplayQuery();
    // A failed read is not reported: the player then keeps 60 and gets an empty score list.
    if (const Result<TAutoplayThrows> throws = ReadAutoplayThrows(standalone->Connection(), AId); throws) {
        if (throws.value().HighestOut)
            AAutoplay.SetHighestOut(*throws.value().HighestOut);
        scores = throws.value().Scores;
    }
    AAutoplay.FillRandomscore(scores);
}

void InsertScoreSorted(TQovItemList& AList, int AScore)
{
    // The search relies on a list already ascending by Object: 60 put into 45, 60, 100 lands
    // before 100.
    const auto place = std::upper_bound(AList.begin(), AList.end(), AScore,
                                        [](int AValue, const TQovListItem& AItem) { return AValue < AItem.Object; });
    AList.insert(place, {QString::number(AScore), AScore});
}

Result<void> AddLegalScore(TQovItemList& AList, int AScore)
{
    if (AScore == 0 || !IsLegalScoreValue(AScore))
        return Failure{NotLegalScoreText(AScore)};
    InsertScoreSorted(AList, AScore);
    return {};
}

int StepToLegalScore(int AStep, int AValue)
{
    int value = AValue;
    // The range is tested before each step, so 180 with step -1 comes back as 180, since 179 is
    // still above 170.
    while (!IsLegalOutshotValue(value) && value + AStep >= 2 && value + AStep <= 170)
        value += AStep;
    return value;
}

int ReplayInterval(int AValue, bool ARead)
{
    auto registry = NewRegistry(u"Settings"_s);
    if (ARead)
        return registry->Read(u"Replayinterval"_s, 5);
    registry->Write(u"Replayinterval"_s, AValue);
    return 1;
}

}  // namespace qov
