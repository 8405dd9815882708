#include "engine/publishing/ScoreReplayPlan.h"

#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WinMessage.h"

#include <algorithm>

namespace qov {

namespace {

constexpr int kCommand = WM_USER + 58;
constexpr int kVisit = WM_USER + 57;

// The window's commands.
constexpr int kCheckoutDarts = 0;
constexpr int kSound = 1;
constexpr int kImport = 2;
constexpr int kMatchStarter = 3;
constexpr int kLegStarter = 10;

void ReplayLeg(const TScoreXmlLeg& ALeg, std::vector<TReplayMessage>& AMessages)
{
    AMessages.push_back({kCommand, kCheckoutDarts, std::max(ALeg.Left.Codarts, ALeg.Right.Codarts)});
    const bool leftFirst = ALeg.Left.Start == 0;
    AMessages.push_back({kCommand, kLegStarter, leftFirst ? 0 : 1});
    const TScoreXmlScores& first = leftFirst ? ALeg.Left : ALeg.Right;
    const TScoreXmlScores& second = leftFirst ? ALeg.Right : ALeg.Left;
    for (qsizetype i = 0; i < first.Scores.size(); ++i) {
        AMessages.push_back({kVisit, first.Scores[i], 0, true});
        if (i < second.Scores.size())
            AMessages.push_back({kVisit, second.Scores[i], 0});
    }
}

}  // namespace

std::vector<TReplayMessage> ScoreReplayMessages(const TScoreXmlBody& ABody)
{
    std::vector<TReplayMessage> messages{
        {kCommand, kSound, 0},
        {kCommand, kCheckoutDarts, -1},
        {kCommand, kImport, 1},
    };
    if (!ABody.Legs.empty()) {
        messages.push_back({kCommand, kMatchStarter, ABody.Legs.front().Left.Start});
        for (const TScoreXmlLeg& leg : ABody.Legs)
            ReplayLeg(leg, messages);
    }
    messages.push_back({kCommand, kImport, 0});
    return messages;
}

}  // namespace qov
