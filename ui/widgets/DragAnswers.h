#pragma once

#include <QDropEvent>

namespace qov {

// A drag entering or moving over a drop target: taken with its proposed
// action where the target accepts it, else ignored.
inline void AnswerDragOver(QDropEvent& AEvent, bool AAccepted)
{
    if (AAccepted)
        AEvent.acceptProposedAction();
    else
        AEvent.ignore();
}

}  // namespace qov
