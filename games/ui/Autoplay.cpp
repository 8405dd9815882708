/*
 * Plays the computer's turns in a score window with two repeating timers, one for throws and one
 * for the dart sound, which SetEnabled starts and stops together. The window calls
 * FreezeWhileAutoplay to lock the input and show the wait box; when the throw timer fires,
 * DoRandomScore draws a visit from the points left, sends it to the score sheet, calls OnScore and
 * takes the box down. The timers keep running until SetEnabled(false).
 */
#include "games/ui/Autoplay.h"

#include "platform/WinMessage.h"
#include "scoring/support/CallerSounds.h"
#include "scoring/ui/ScoreGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

TAutoplay::TAutoplay(QObject* AOwner) : QObject(AOwner)
{
    FThrowTimer.setSingleShot(false);
    connect(&FThrowTimer, &QTimer::timeout, this, [this] { DoRandomScore(); });
    connect(&FSoundTimer, &QTimer::timeout, this, [this] { PlayDunk(); });
    FSoundTimer.setInterval(2400);
    SetInterval(unsigned(TAutoplaybase::ReadInterval()));
}

TAutoplay::~TAutoplay()
{
    CloseWaitForm();
}

void TAutoplay::SetEnabled(bool AValue)
{
    // Setting the same value again must not reach start(), which would begin the interval of a
    // running QTimer anew.
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    if (FEnabled) {
        FThrowTimer.start();
        FSoundTimer.start();
    } else {
        FThrowTimer.stop();
        FSoundTimer.stop();
        CloseWaitForm();
    }
}

void TAutoplay::SetInterval(unsigned AValue)
{
    FInterval = TAutoplaybase::IntervalMs(AValue);
    FThrowTimer.setInterval(int(FInterval));
    FSoundTimer.setInterval(TAutoplaybase::SoundIntervalMs(FInterval));
}

void TAutoplay::FreezeWhileAutoplay(QWidget* AForm, bool AFreeze)
{
    if (AFreeze && AForm) {
        CloseWaitForm();
        auto* box = new QWidget(AForm, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // close() therefore also destroys the box, and the QPointer FWaitForm falls to null if the
        // box dies with its parent AForm.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setFixedSize(205, 40);
        auto* panel = new QLabel(u"Throwing..."_s, box);
        panel->setAlignment(Qt::AlignCenter);
        panel->setStyleSheet(u"background: black; color: white; font: bold 16pt Arial;"_s);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        const QRect area = AForm->window()->frameGeometry();
        box->move(area.center() - box->rect().center());
        box->show();
        FWaitForm = box;
        FWaitOver = AForm;
        if (FSoundTimer.interval() >= 50)
            PlayDunk();
    }
    // Runs even when AForm is null. A release leaves the wait box alone: DoRandomScore and
    // SetEnabled(false) close it.
    if (FScoreGrid) {
        FScoreGrid->Sheet().SetAllowEdit(!AFreeze);
        FScoreGrid->Sheet().SetAutoplayOn(AFreeze);
    }
    if (FInputBox)
        FInputBox->setEnabled(!AFreeze);
}

void TAutoplay::DoRandomScore()
{
    if (!FScoreGrid)
        return;
    const int score = FBase.ChooseVisit(FScoreGrid->Sheet().PointsLeft());
    SendMessage(FScoreGrid, WM_USER + 10, 0, score);
    if (OnScore)
        OnScore(*this);
    // Only the input box is released here; the sheet's edit state is left to FreezeWhileAutoplay.
    CloseWaitForm();
    if (FInputBox) {
        FInputBox->setEnabled(true);
        FInputBox->setFocus();
    }
}

void TAutoplay::CloseWaitForm()
{
    if (FWaitForm) {
        FWaitForm->hide();
        FWaitForm->close();
    }
    FWaitForm = nullptr;
    if (FWaitOver)
        FWaitOver->update();
    FWaitOver = nullptr;
}

void TAutoplay::PlayDunk()
{
    if (!FEnabledunk || FSoundTimer.interval() < 50 || !FSoundPlayer)
        return;
    PlaySoundList(*FSoundPlayer, {u"dunk"_s}, false);
}

}  // namespace qov
