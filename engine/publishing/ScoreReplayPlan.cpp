/*
 * Checks the legs of a score file and turns them into the messages that play them into the score
 * window. ScoreReplayFault walks each side's visits and returns the first fault as text, naming
 * leg, side and visit counted from 1. ScoreReplayMessages does no checks of its own, so it should
 * get only a body for which the fault is empty: it pairs the visits of both sides and relies on
 * the counts LegFault has verified.
 */
#include "engine/publishing/ScoreReplayPlan.h"

#include "domain/scoring/ScoreRules.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The fault of one side's visits from AStartFrom; empty when they are
// playable. ACheckedOut tells whether the side ended on 0.
QString SideFault(const TScoreXmlScores& ASide, int AStartFrom, const QString& AWhere, bool& ACheckedOut)
{
    ACheckedOut = false;
    int left = AStartFrom;
    const auto where = [&](qsizetype AVisit) -> QString {
        return AWhere + u" SCORE %1 (%2)"_s.arg(AVisit + 1).arg(ASide.Scores[AVisit]);
    };
    for (qsizetype i = 0; i < ASide.Scores.size(); ++i) {
        const int score = ASide.Scores[i];
        if (!IsLegalScoreValue(score))
            return where(i) + u" is not a legal score"_s;
        if (ACheckedOut)
            return where(i) + u" follows the checkout"_s;
        // From 501, the visits 180, 180 and 141 leave 321, 141 and 0, and the last one counts as
        // the checkout.
        left -= score;
        if (left == 0) {
            if (!IsLegalOutshotValue(score))
                return where(i) + u" is not a legal outshot"_s;
            ACheckedOut = true;
        } else if (left < 2) {
            // Covers a rest of 1, which no double can finish, and a score above the rest: with 40
            // left, 39 leaves 1 and 45 leaves -5.
            return where(i) + u" leaves %1"_s.arg(left);
        }
    }
    if (!ACheckedOut)
        return {};
    // Tested only for a side that reached 0; the loser's Codarts is not looked at. A checkout also
    // guarantees at least one visit, which Scores.last() below needs.
    if (ASide.Codarts < 1 || ASide.Codarts > 3)
        return AWhere + u" checks out without the darts of its finishing visit"_s;
    // The score window takes a checkout only with the darts it can be
    // thrown with.
    if (const int finish = ASide.Scores.last(); !IsPossibleCheckout(finish, ASide.Codarts))
        return where(ASide.Scores.size() - 1)
               + u" is a checkout of at least %1 darts, not %2"_s.arg(NumOfDartsOutshot(finish)).arg(ASide.Codarts);
    return {};
}

QString LegFault(const TScoreXmlLeg& ALeg, int AIndex, int AStartFrom)
{
    const QString where = u"LEG %1"_s.arg(AIndex + 1);
    bool leftOut = false;
    bool rightOut = false;
    if (QString fault = SideFault(ALeg.Left, AStartFrom, where + u" LEFT"_s, leftOut); !fault.isEmpty())
        return fault;
    if (QString fault = SideFault(ALeg.Right, AStartFrom, where + u" RIGHT"_s, rightOut); !fault.isEmpty())
        return fault;
    // Equal flags mean two winners or none. The visit count below needs exactly one, because it
    // tells from the left side's flag alone who won.
    if (leftOut == rightOut)
        return where + (leftOut ? u" is won by both sides"_s : u" has no winner"_s);
    const bool leftFirst = ALeg.Left.Start == 0;
    const qsizetype first = (leftFirst ? ALeg.Left : ALeg.Right).Scores.size();
    const qsizetype second = (leftFirst ? ALeg.Right : ALeg.Left).Scores.size();
    // The first thrower has one visit more when he won, else as many.
    const bool firstWon = leftFirst == leftOut;
    // When the first thrower wins on his third visit the counts are 3 and 2; when the other side
    // wins on its third they are 3 and 3.
    if (first != second + (firstWon ? 1 : 0))
        return where + u" holds %1 visits of the side that throws first and %2 of the other"_s.arg(first).arg(second);
    return {};
}

void ReplayLeg(const TScoreXmlLeg& ALeg, std::vector<TReplayMessage>& AMessages)
{
    using namespace msg::scorewindow;
    // Goes out ahead of the visits, so that the window has the number before the finishing visit
    // arrives.
    AMessages.push_back({Command, scCheckoutDarts, std::max(ALeg.Left.Codarts, ALeg.Right.Codarts)});
    const bool leftFirst = ALeg.Left.Start == 0;
    AMessages.push_back({Command, scLegStarter, leftFirst ? 0 : 1});
    const TScoreXmlScores& first = leftFirst ? ALeg.Left : ALeg.Right;
    const TScoreXmlScores& second = leftFirst ? ALeg.Right : ALeg.Left;
    // Alternates the sides as they threw: counts of 3 and 2 give first, second, first, second,
    // first. The inner test skips the missing last visit of the second side.
    for (qsizetype i = 0; i < first.Scores.size(); ++i) {
        // The fourth value is set only for the side that throws first.
        AMessages.push_back({EnterVisit, first.Scores[i], 0, true});
        if (i < second.Scores.size())
            AMessages.push_back({EnterVisit, second.Scores[i], 0});
    }
}

}  // namespace

QString ScoreReplayFault(const TScoreXmlBody& ABody)
{
    // Every leg starts from the same score, and the search stops at the first leg with a fault.
    for (std::size_t i = 0; i < ABody.Legs.size(); ++i)
        if (QString fault = LegFault(ABody.Legs[i], int(i), ABody.Format.StartFrom); !fault.isEmpty())
            return fault;
    return {};
}

std::vector<TReplayMessage> ScoreReplayMessages(const TScoreXmlBody& ABody)
{
    using namespace msg::scorewindow;
    // The visits must lie between importing 1 and importing 0. A body without legs still gives
    // this pair, with no visit in between.
    std::vector<TReplayMessage> messages{
        {Command, scSound, 0},
        {Command, scCheckoutDarts, -1},
        {Command, scImporting, 1},
    };
    if (!ABody.Legs.empty()) {
        // The first leg also decides who starts the match; each leg then names its own starter in
        // ReplayLeg.
        messages.push_back({Command, scMatchStarter, ABody.Legs.front().Left.Start});
        for (const TScoreXmlLeg& leg : ABody.Legs)
            ReplayLeg(leg, messages);
    }
    messages.push_back({Command, scImporting, 0});
    return messages;
}

}  // namespace qov
