#pragma once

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

}  // namespace qov
