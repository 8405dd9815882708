#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace qov {

struct TScoreXmlBody;

// The private messages that play a score file into a classic score window,
// in the order they are sent: sound off, no preset checkout darts, import on;
// who threw first in the match; then leg by leg the darts of its checkout,
// who throws first in it and the visits of both sides in turn; import off.
struct TReplayMessage {
    int Msg = 0;
    qint64 WParam = 0;
    qint64 LParam = 0;
    // Pending events are served after this message (after each visit of
    // the side that throws first), so the window repaints as legs arrive.
    bool ServeQueue = false;

    bool operator==(const TReplayMessage&) const = default;
};

std::vector<TReplayMessage> ScoreReplayMessages(const TScoreXmlBody& ABody);

// Why the legs of the file cannot be played into a score window visit by
// visit, naming the element ("LEG 2 RIGHT SCORE 5 ..."); empty when every
// leg can. Each visit must be a score three darts can make and leave at least
// 2, or check out with a legal finish as the side's last visit; the sides
// alternate from the one that throws first; exactly one side of each leg
// checks out, with the darts of its finishing visit given: no fewer than
// the finish needs and no more than 3 (IsPossibleCheckout). A score
// window would refuse what breaks these, and every visit after it would go
// to the wrong side or leg.
QString ScoreReplayFault(const TScoreXmlBody& ABody);

}  // namespace qov
