#pragma once

#include "engine/knockout/DrawSheet.h"

#include <QString>

#include <optional>

class QWidget;

namespace qov {

// What the operator chose in the menu of a box.
enum class TDrawOperation {
    doDeletePlayer = 0,
    doMoveTonextMatch = 1,
    doStartMatch = 2,
    doViewMatch = 3,
    doClearMatchId = 4,
    doCancel = 5,
    doShowFormat = 6,
    doAssignmentCard = 7,
};

// The small dialogs of a draw box, each built in code and run through the
// dialog layer.

struct TEditedResult {
    int Legs1 = 0;
    int Legs2 = 0;
};

// The legs that typing the loser's legs fills in for the winner in a result
// dialog of a knockout match of the best of (legs or sets): the number that
// wins when AAutoset ("Autoset opponent result") is on, 0 for no automatic
// result.
int KnockoutAutoWins(bool AAutoset, int ABestOf);

// "Edit result...": the legs (or sets) of both places, each field limited to
// the number that wins when ALimit is set (then typing the loser's legs
// fills in the winner's); OK takes a legal result only. Nothing when
// cancelled.
std::optional<TEditedResult> AskBoxResult(const TCustomDrawLabel& ABox, bool ALimit, TBoxPosition APos,
                                          QWidget* AParent);

struct TEditedBoardTime {
    QString Board;
    QString Time;
};

// "Board and board time": the start time and the board; nothing when
// cancelled.
std::optional<TEditedBoardTime> AskBoxBoardTime(const TCustomDrawLabel& ABox, QWidget* AParent);

// "What to do...": the operation chosen for an entry of a box; doCancel when
// cancelled. The sixth item prints a match sheet for teams of four (match
// type 4) and makes an assignment card otherwise.
TDrawOperation AskBoxOperation(int AMatchtype, const QString& AMatch, const QString& ACaption, QWidget* AParent);

}  // namespace qov
