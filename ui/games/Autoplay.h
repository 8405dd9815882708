#pragma once

#include "domain/games/AutoplayThrow.h"
#include "ui/games/ComputerPlayer.h"

#include <functional>

class QWidget;

namespace qov {

// The template computer player of a score window: when the computer is to
// throw, the window freezes its input and enables it; after the interval it
// chooses one visit (TAutoplaybase) and types it into the computer's score
// sheet through the sheet's own entry path (msg::scoregrid::TypeScore), then tells the
// window through OnScore. A wait box says "Throwing..." meanwhile, with the
// dart sound now and then.
class TAutoplay : public TComputerPlayer {
public:
    explicit TAutoplay(QObject* AOwner = nullptr);

    // The rules and the draws of the computer.
    TAutoplaybase& Base() { return FBase; }

    // A value below 50 counts as seconds.
    void SetInterval(unsigned AValue);
    bool Enabledunk() const { return FEnabledunk; }
    void SetEnabledunk(bool AValue) { FEnabledunk = AValue; }

    // Fired after each visit has been sent.
    std::function<void(TAutoplay& Sender)> OnScore;

    // AFreeze: the wait box over AForm, the sheet not editable and the input
    // disabled; otherwise the sheet and the input are released.
    void FreezeWhileAutoplay(QWidget* AForm, bool AFreeze);
    // One visit into the sheet (the throw timer calls it).
    void DoRandomScore();
    void CloseWaitForm() { ClosePopup(); }
    // The wait box while the computer throws; null otherwise.
    QWidget* WaitForm() const { return Popup(); }

protected:
    // Switching off closes the wait box.
    void SwitchedOff() override { ClosePopup(); }

private:
    void Dunk();

    TAutoplaybase FBase;
    bool FEnabledunk = true;
};

}  // namespace qov
