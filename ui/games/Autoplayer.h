#pragma once

#include "engine/games/Autobase.h"
#include "ui/games/ComputerPlayer.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace qov {

// The replaying computer player of a score window: at the computer's turn
// the window freezes its input and enables it; the player prepares the next
// recorded visit (TAutobase) and announces its three darts, one by one, in a
// small black pop-up over the window; after the interval it types the visit
// into the computer's score sheet through the sheet's own entry path
// (msg::scoregrid::TypeScore) and tells the window through OnScore.
class TAutoplayer : public TComputerPlayer {
public:
    explicit TAutoplayer(QObject* AOwner = nullptr);

    // The recorded legs and the choice of the visits.
    TAutobase& Base() { return FBase; }
    const TAutobase& Base() const { return FBase; }

    // 1 to 49 count as seconds; the value in force changes nothing.
    void SetInterval(unsigned AValue);
    int CurrentScore() const { return FBase.CurrentScore(); }
    // 1 while the window has chosen this player as its opponent.
    int Tag = 0;

    // Fired after each visit has been sent.
    std::function<void(TAutoplayer& Sender)> OnScore;
    // Fired when a visit is prepared, with who threw the recorded leg.
    std::function<void(TAutoplayer& Sender, const QString& AWho)> OnChangeWho;

    // AFreeze: the next visit prepared and its darts shown over AForm, the
    // input hidden, the sheet not editable and the input disabled;
    // otherwise the pop-up closed and the sheet and the input released.
    void FreezeWhileAutoplay(QWidget* AForm, bool AFreeze);
    // The throw timer's tick: the prepared visit into the sheet.
    void ThrowVisit();
    // The next dart in the pop-up (the sound timer's tick).
    void AnnounceDart();
    void CloseDartForm() { ClosePopup(); }
    // The pop-up while the computer throws; null otherwise.
    QWidget* DartForm() const { return Popup(); }
    // The darts shown in the pop-up so far.
    QStringList ShownDarts() const;

private:
    void ShowDartForm(QWidget* AForm);

    TAutobase FBase;
    QStringList FDarts;
    int FDartIndex = 0;
    std::array<QPointer<QLabel>, 3> FDartLabels;
};

}  // namespace qov
