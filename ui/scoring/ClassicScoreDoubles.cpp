#include "domain/scoring/ScoreRules.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace qov {

// --- Throws at doubles ---------------------------------------------------------------
// The operator tells how many darts of a visit went at a double: after the
// checkout of a singles leg and after every singles visit that leaves 50 or
// less from a finish. The panel keeps the keyboard while it is open: the
// input takes no visit then, and its plus key goes to the panel.

bool TfrmMain::AskThrowsOnDouble(int ASide, int APointsBefore, bool AGameShot)
{
    const std::optional<int> offered = ThrowsOnDoubleOffered(APointsBefore);
    if (!offered)
        return false;
    // The computer waits for the answer.
    FAutoplay->Pause();
    numThrows->setValue(*offered);
    iIsGameShot = AGameShot ? 1 : 0;
    imgLeft->setVisible(ASide == 0);
    imgRight->setVisible(ASide != 0);
    panHitsond->show();
    panHitsond->raise();
    numThrows->setFocus(Qt::OtherFocusReason);
    numThrows->selectAll();
    return true;
}

void TfrmMain::numThrowsEnterPressed()
{
    const int throws = numThrows->value();
    panHitsond->hide();
    if (throws > 0) {
        const Result<void> saved = FRecorder->AddThrowsOnDouble(imgLeft->isVisibleTo(panHitsond) ? 0 : 1, throws,
                                                                iIsGameShot);
        if (!saved)
            ShowError(saved.error());
    }
    FocusInput();
    FAutoplay->Continue(Side());
    if (numThrows->property("Tag").toInt() == 1) {
        numThrows->setProperty("Tag", 0);
        ShowMatchStats();
    }
}

}  // namespace qov
