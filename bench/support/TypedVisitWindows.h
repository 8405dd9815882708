// The two windows of the typed-visit pairs, each opened on a file of its own
// for visits typed into it: the classic score window with an unlimited
// singles match, and the plain window with the same widgets on a match
// logged the same way. ATypeVisits types the visits; it is given
// the window and what tells the side to throw and its points left.

#pragma once

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OpenClassicWindow.h"
#include "bench/support/PaintedWindow.h"
#include "bench/support/PlainScoreWindow.h"
#include "platform/DbEngine.h"

#include <functional>
#include <utility>

namespace qov::bench {

using TurnReader = std::function<std::pair<int, int>()>;
using VisitTyper = void (*)(benchmark::State&, QWidget&, const TurnReader&);

inline void TypeIntoClassicWindow(benchmark::State& AState, VisitTyper ATypeVisits)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenClassicWindow window(file);
    ATypeVisits(AState, *window.Frm, [&window] { return std::pair(int(window.Frm->Side()), window.PointsToThrow()); });
}

inline void TypeIntoPlainWindow(benchmark::State& AState, VisitTyper ATypeVisits)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    PlainScoreWindow window(file.Db().handle()->db, file.NewMatch());
    window.resize(1280, 800);
    ShowPainted(window);
    ATypeVisits(AState, window, [&window] { return std::pair(window.Turn(), window.PointsToThrow()); });
}

}  // namespace qov::bench
