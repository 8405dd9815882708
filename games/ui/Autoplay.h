#pragma once

#include "games/AutoplayThrow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

namespace qov {

class TScoreGrid;
class TSoundPlayer;

// The template computer player of a score window: when the computer is to
// throw, the window freezes its input and enables it; after the interval it
// chooses one visit (TAutoplaybase) and types it into the computer's score
// sheet through the sheet's own entry path (WM_USER+10), then tells the
// window through OnScore. A wait box says "Throwing..." meanwhile, with the
// dart sound now and then.
class TAutoplay : public QObject {
public:
    explicit TAutoplay(QObject* AOwner = nullptr);
    ~TAutoplay() override;

    // The rules and the draws of the computer.
    TAutoplaybase& Base() { return FBase; }

    TScoreGrid* ScoreGrid() const { return FScoreGrid; }
    void SetScoreGrid(TScoreGrid* AValue) { FScoreGrid = AValue; }
    QLineEdit* InputBox() const { return FInputBox; }
    void SetInputBox(QLineEdit* AValue) { FInputBox = AValue; }
    // Plays the dart sound; none is played without one.
    void SetSoundPlayer(TSoundPlayer* AValue) { FSoundPlayer = AValue; }

    bool Enabled() const { return FEnabled; }
    // Starts or stops the throw and the sound timers; off closes the wait box.
    void SetEnabled(bool AValue);
    unsigned Interval() const { return FInterval; }
    // A value below 50 counts as seconds.
    void SetInterval(unsigned AValue);
    int SoundInterval() const { return FSoundTimer.interval(); }
    bool Enabledunk() const { return FEnabledunk; }
    void SetEnabledunk(bool AValue) { FEnabledunk = AValue; }

    // Fired after each visit has been sent.
    std::function<void(TAutoplay& Sender)> OnScore;

    // AFreeze: the wait box over AForm, the sheet not editable and the input
    // disabled; otherwise the sheet and the input are released.
    void FreezeWhileAutoplay(QWidget* AForm, bool AFreeze);
    // One visit into the sheet (the throw timer calls it).
    void DoRandomScore();
    void CloseWaitForm();
    // The wait box while the computer throws; null otherwise.
    QWidget* WaitForm() const { return FWaitForm; }

private:
    void PlayDunk();

    TAutoplaybase FBase;
    QPointer<TScoreGrid> FScoreGrid;
    QPointer<QLineEdit> FInputBox;
    TSoundPlayer* FSoundPlayer = nullptr;
    bool FEnabled = false;
    unsigned FInterval = 0;
    bool FEnabledunk = true;
    QTimer FThrowTimer;
    QTimer FSoundTimer;
    QPointer<QWidget> FWaitForm;
    QPointer<QWidget> FWaitOver;
};

}  // namespace qov
