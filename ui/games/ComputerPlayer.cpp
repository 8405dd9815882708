/*
 * Runs the two timers of a computer player and looks after its pop-up. SetEnabled starts or stops
 * both timers, whose ticks call the functions given to the constructor. SetIntervals has to come
 * before enabling, because a QTimer left at 0 fires without pause.
 */
#include "ui/games/ComputerPlayer.h"

#include "engine/scoring/CallerSounds.h"
#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/ScoreGrid.h"

#include <QLineEdit>

namespace qov {

using namespace Qt::StringLiterals;

TComputerPlayer::TComputerPlayer(QObject* AOwner, std::function<void()> AThrow, std::function<void()> ASound)
    : QObject(AOwner)
{
    connect(&FThrowTimer, &QTimer::timeout, this, std::move(AThrow));
    connect(&FSoundTimer, &QTimer::timeout, this, std::move(ASound));
}

TComputerPlayer::~TComputerPlayer()
{
    // The pop-up is a child of the form, not of this object, so it would otherwise outlive the
    // player.
    ClosePopup();
}

TScoreGrid* TComputerPlayer::ScoreGrid() const
{
    return FScoreGrid;
}

void TComputerPlayer::SetScoreGrid(TScoreGrid* AValue)
{
    FScoreGrid = AValue;
}

QLineEdit* TComputerPlayer::InputBox() const
{
    return FInputBox;
}

void TComputerPlayer::SetInputBox(QLineEdit* AValue)
{
    FInputBox = AValue;
}

void TComputerPlayer::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    if (FEnabled) {
        FThrowTimer.start();
        FSoundTimer.start();
    } else {
        FThrowTimer.stop();
        FSoundTimer.stop();
        SwitchedOff();
    }
}

void TComputerPlayer::SetIntervals(unsigned AInterval, int ASoundInterval)
{
    FInterval = AInterval;
    FThrowTimer.setInterval(int(AInterval));
    FSoundTimer.setInterval(ASoundInterval);
}

void TComputerPlayer::SetSoundPlayer(std::unique_ptr<TSoundPlayer> AValue)
{
    FSoundPlayer = std::move(AValue);
}

void TComputerPlayer::PlayDunk()
{
    if (!FSoundPlayer)
        FSoundPlayer = std::make_unique<TQtSoundPlayer>();
    PlaySoundList(*FSoundPlayer, {u"dunk"_s}, false);
}

QWidget* TComputerPlayer::ShowPopup(QWidget* AForm, QSize ASize)
{
    ClosePopup();
    if (!AForm)
        return nullptr;
    auto* popup = new QWidget(AForm, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFixedSize(ASize);
    const QRect area = AForm->window()->frameGeometry();
    // Both are screen coordinates: a window centred at (500, 400) puts a 275 x 80 pop-up, whose
    // own centre is (137, 39), at (363, 361).
    popup->move(area.center() - popup->rect().center());
    FPopup = popup;
    FPopupOver = AForm;
    return popup;
}

void TComputerPlayer::ClosePopup()
{
    if (FPopup) {
        FPopup->hide();
        FPopup->close();
    }
    // Cleared at once, since WA_DeleteOnClose frees the widget only later, from the event loop.
    FPopup = nullptr;
    if (FPopupOver)
        FPopupOver->update();
    FPopupOver = nullptr;
}

}  // namespace qov
