/*
 * Replays a recorded visit as the computer's turn. FreezeWhileAutoplay locks the input, prepares
 * the visit in FBase and opens the pop-up with the first dart; sound ticks then reveal the other
 * darts, and the throw tick runs ThrowVisit, which sends the score to the sheet. FDarts must be
 * filled before ShowDartForm, because that method announces the first dart at once.
 */
#include "ui/games/Autoplayer.h"

#include "domain/games/DartTexts.h"
#include "domain/util/MessageBoxes.h"
#include "platform/WindowMessages.h"
#include "ui/scoring/ScoreGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace qov {

using namespace Qt::StringLiterals;

TAutoplayer::TAutoplayer(QObject* AOwner)
    : TComputerPlayer(
          AOwner, [this] { ThrowVisit(); },
          [this] {
              // Below 50 ms no tick reveals a dart, so the pop-up keeps just the one announced by
              // ShowDartForm; at exactly 50 the darts appear but AnnounceDart plays no sound.
              if (SoundInterval() >= 50)
                  AnnounceDart();
          })
{
    const unsigned interval = 6000;
    SetIntervals(interval, TAutobase::SoundIntervalMs(interval));
}

void TAutoplayer::SetInterval(unsigned AValue)
{
    // Compared in milliseconds; returning here spares a running timer the restart that setInterval
    // would cause.
    if (AValue == Interval())
        return;
    const unsigned interval = TAutobase::IntervalMs(AValue);
    SetIntervals(interval, TAutobase::SoundIntervalMs(interval));
}

void TAutoplayer::FreezeWhileAutoplay(QWidget* AForm, bool AFreeze)
{
    if (AFreeze) {
        if (FInputBox)
            FInputBox->hide();
        // Used when no visit can be prepared, so the darts of the earlier turn are not shown
        // again.
        FDarts = DartTexts(0, 0);
        if (FScoreGrid) {
            const ScoreSheet& sheet = FScoreGrid->Sheet();
            if (FBase.PrepareVisit(sheet)) {
                FDarts = DartTexts(FBase.ThrowScore(sheet.PointsLeft()), sheet.PointsLeft());
                if (OnChangeWho)
                    OnChangeWho(*this, FBase.CurrentWho());
            } else {
                ShowError(u"ERROR: No scores !"_s);
            }
        }
        ShowDartForm(AForm);
    } else {
        CloseDartForm();
    }
    if (FScoreGrid) {
        FScoreGrid->Sheet().SetAllowEdit(!AFreeze);
        FScoreGrid->Sheet().SetAutoplayOn(AFreeze);
    }
    if (FInputBox) {
        FInputBox->setEnabled(!AFreeze);
        if (!AFreeze)
            FInputBox->show();
    }
}

void TAutoplayer::ShowDartForm(QWidget* AForm)
{
    QWidget* form = ShowPopup(AForm, QSize(275, 80));
    FDartLabels = {};
    FDartIndex = 0;
    if (!form)
        return;
    form->setStyleSheet(u"background: black;"_s);
    for (std::size_t i = 0; i < FDartLabels.size(); ++i) {
        auto* label = new QLabel(form);
        label->setGeometry(2, 3 + 26 * int(i), 271, 26);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(u"color: white; font: bold 14pt Arial;"_s);
        FDartLabels[i] = label;
    }
    form->show();
    AnnounceDart();
}

void TAutoplayer::AnnounceDart()
{
    // FDartIndex stops at 3, so further sound ticks change nothing.
    if (!DartForm() || FDartIndex >= 3)
        return;
    if (QLabel* label = FDartLabels[std::size_t(FDartIndex)])
        label->setText(FDarts.value(FDartIndex));
    ++FDartIndex;
    if (SoundInterval() > 50)
        PlayDunk();
}

void TAutoplayer::ThrowVisit()
{
    if (!FScoreGrid)
        return;
    if (FInputBox)
        FInputBox->hide();
    ScoreSheet& sheet = FScoreGrid->Sheet();
    // Set before the score is sent, so the sheet already has the spare darts when it handles the
    // entry.
    sheet.SetAutoplaySpareDarts(FBase.SpareDarts());
    SendMessage(FScoreGrid, msg::scoregrid::TypeScore, 0, FBase.ThrowScore(sheet.PointsLeft()));
    if (OnScore)
        OnScore(*this);
    CloseDartForm();
    if (FInputBox) {
        FInputBox->show();
        FInputBox->setEnabled(true);
        FInputBox->setFocus();
    }
    // Reset last, so that an OnScore handler can still read CurrentScore().
    FBase.SetCurrentScore(0);
}

QStringList TAutoplayer::ShownDarts() const
{
    QStringList shown;
    for (const QPointer<QLabel>& label : FDartLabels)
        if (label && !label->text().isEmpty())
            shown << label->text();
    return shown;
}

}  // namespace qov
