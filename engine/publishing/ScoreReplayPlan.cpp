#include "engine/publishing/ScoreReplayPlan.h"

#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"

#include <algorithm>

namespace qov {

namespace {

void ReplayLeg(const TScoreXmlLeg& ALeg, std::vector<TReplayMessage>& AMessages)
{
    using namespace msg::scorewindow;
    AMessages.push_back({Command, scCheckoutDarts, std::max(ALeg.Left.Codarts, ALeg.Right.Codarts)});
    const bool leftFirst = ALeg.Left.Start == 0;
    AMessages.push_back({Command, scLegStarter, leftFirst ? 0 : 1});
    const TScoreXmlScores& first = leftFirst ? ALeg.Left : ALeg.Right;
    const TScoreXmlScores& second = leftFirst ? ALeg.Right : ALeg.Left;
    for (qsizetype i = 0; i < first.Scores.size(); ++i) {
        AMessages.push_back({EnterVisit, first.Scores[i], 0, true});
        if (i < second.Scores.size())
            AMessages.push_back({EnterVisit, second.Scores[i], 0});
    }
}

}  // namespace

std::vector<TReplayMessage> ScoreReplayMessages(const TScoreXmlBody& ABody)
{
    using namespace msg::scorewindow;
    std::vector<TReplayMessage> messages{
        {Command, scSound, 0},
        {Command, scCheckoutDarts, -1},
        {Command, scImporting, 1},
    };
    if (!ABody.Legs.empty()) {
        messages.push_back({Command, scMatchStarter, ABody.Legs.front().Left.Start});
        for (const TScoreXmlLeg& leg : ABody.Legs)
            ReplayLeg(leg, messages);
    }
    messages.push_back({Command, scImporting, 0});
    return messages;
}

}  // namespace qov
