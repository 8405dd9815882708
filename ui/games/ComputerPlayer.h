#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

namespace qov {

class TScoreGrid;
class TSoundPlayer;

// What both computer players of a score window share: the computer's score
// sheet and the window's input box, the throw timer and the dart-sound
// timer that run while the player is enabled, and the small pop-up it shows
// over the window while it throws.
class TComputerPlayer : public QObject {
public:
    ~TComputerPlayer() override;

    TScoreGrid* ScoreGrid() const;
    void SetScoreGrid(TScoreGrid* AValue);
    QLineEdit* InputBox() const;
    void SetInputBox(QLineEdit* AValue);
    // Plays the dart sound; the program's own player when none is given.
    void SetSoundPlayer(std::unique_ptr<TSoundPlayer> AValue);

    bool Enabled() const { return FEnabled; }
    // Starts or stops the throw and the sound timers.
    void SetEnabled(bool AValue);
    unsigned Interval() const { return FInterval; }
    int SoundInterval() const { return FSoundTimer.interval(); }

protected:
    // AThrow runs on each tick of the throw timer, ASound on each tick of
    // the sound timer.
    TComputerPlayer(QObject* AOwner, std::function<void()> AThrow, std::function<void()> ASound);

    // The throw timer gets AInterval, the sound timer ASoundInterval.
    void SetIntervals(unsigned AInterval, int ASoundInterval);
    // Called when the player is switched off.
    virtual void SwitchedOff() {}
    // The dart sound, "dunk".
    void PlayDunk();

    // A new borderless pop-up of ASize, centred over AForm's window and not
    // shown yet (the earlier one closed); it closes with ClosePopup. Null
    // without a form.
    QWidget* ShowPopup(QWidget* AForm, QSize ASize);
    QWidget* Popup() const { return FPopup; }
    // Hides and frees the pop-up and repaints the form it stood over.
    void ClosePopup();

    QPointer<TScoreGrid> FScoreGrid;
    QPointer<QLineEdit> FInputBox;

private:
    std::unique_ptr<TSoundPlayer> FSoundPlayer;
    bool FEnabled = false;
    unsigned FInterval = 0;
    QTimer FThrowTimer;
    QTimer FSoundTimer;
    QPointer<QWidget> FPopup;
    QPointer<QWidget> FPopupOver;
};

}  // namespace qov
