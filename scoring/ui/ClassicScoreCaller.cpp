#include "games/AutoplayRandom.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/QtSoundPlayer.h"
#include "scoring/ui/ScoreGrid.h"

#include <QLineEdit>

namespace qov {

// --- The caller --------------------------------------------------------------------------
// A sheet tells when a visit is done; what the caller says is taken then,
// while the sheets still show the leg, set or match end, and said once the
// visit's rows are stored.

void TfrmMain::SetSoundPlayer(std::unique_ptr<TSoundPlayer> APlayer)
{
    FSoundPlayer = std::move(APlayer);
}

void TfrmMain::SheetScoreDone(const ScoreSheet& ASheet, int AScore)
{
    const bool setEnded = FSetEnded;
    FSetEnded = false;
    if (!bPlaySound || !bPDC)
        return;
    // After the left side's visit the right side's points required are
    // announced, and the other way round.
    const int announced = &ASheet == &strScore1->Sheet() ? 1 : 0;
    int code = AScore;
    if (ASheet.GameShot())
        code = setEnded ? CallSetEnd : CallLegEnd;
    if (!FRandom)
        FRandom = std::make_unique<TAutoplayRandom>();
    FPendingCall = CallVisitSounds(announced, code, sPre, strScore1->Sheet(), strScore2->Sheet(), sPlayerTwo,
                                   sPlayerOne, bYouRequire, *FRandom);
}

void TfrmMain::PlayVisitSounds()
{
    const QStringList call = std::exchange(FPendingCall, {});
    if (call.isEmpty())
        return;
    if (!FSoundPlayer)
        FSoundPlayer = std::make_unique<TQtSoundPlayer>();
    // Nothing is entered while the caller speaks.
    txtInput->clear();
    txtInput->repaint();
    txtInput->setEnabled(false);
    PlaySoundList(*FSoundPlayer, call, false);
    txtInput->setEnabled(true);
}

}  // namespace qov
