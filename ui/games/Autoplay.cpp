/*
 * Plays the computer's visit: the base class is handed DoRandomScore and Dunk as its two
 * callbacks, FreezeWhileAutoplay locks the window's input, and DoRandomScore enters a score and
 * gives the input box back.
 */
#include "ui/games/Autoplay.h"

#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/ScoreGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

TAutoplay::TAutoplay(QObject* AOwner)
    : TComputerPlayer(AOwner, [this] { DoRandomScore(); }, [this] { Dunk(); })
{
    SetInterval(unsigned(Setting::Autoplayint.Read()));
}

void TAutoplay::SetInterval(unsigned AValue)
{
    // The sound interval is derived from the converted milliseconds, not from AValue, which may be
    // in seconds.
    const unsigned interval = TAutoplaybase::IntervalMs(AValue);
    SetIntervals(interval, TAutoplaybase::SoundIntervalMs(interval));
}

void TAutoplay::FreezeWhileAutoplay(QWidget* AForm, bool AFreeze)
{
    if (AFreeze) {
        // Without a popup only the box and its first sound are skipped; the sheet and the input
        // are still locked below.
        if (QWidget* box = ShowPopup(AForm, QSize(205, 40))) {
            auto* panel = new QLabel(u"Throwing..."_s, box);
            panel->setAlignment(Qt::AlignCenter);
            panel->setStyleSheet(u"background: black; color: white; font: bold 16pt Arial;"_s);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(panel);
            box->show();
            Dunk();
        }
    }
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
    // Chosen from the points left before the visit is sent, since sending it enters the score.
    const int score = FBase.ChooseVisit(FScoreGrid->Sheet().PointsLeft());
    SendMessage(FScoreGrid, msg::scoregrid::TypeScore, 0, score);
    if (OnScore)
        OnScore(*this);
    CloseWaitForm();
    if (FInputBox) {
        FInputBox->setEnabled(true);
        FInputBox->setFocus();
    }
}

void TAutoplay::Dunk()
{
    // Sound intervals under 50 stay silent.
    if (FEnabledunk && SoundInterval() >= 50)
        PlayDunk();
}

}  // namespace qov
