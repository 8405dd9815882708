#pragma once

#include "engine/scoring/CallerSounds.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;

namespace qov {

class ScoreSheet;
class TAutoplayRandom;

// The caller of a score window. A sheet tells when a visit is done; what the
// caller says is taken then, while the sheets still show the leg, set or
// match end, and said once the visit's rows are stored. The player only
// queues the words, so the input box takes the next visit while it speaks.
class TScoreWindowCaller {
public:
    TScoreWindowCaller(const ScoreSheet& ALeft, const ScoreSheet& ARight, QLineEdit& AInput);
    ~TScoreWindowCaller();

    // Settings SoundOn, Yourequire and the sound prefixes; whether the
    // caller's files are there.
    void ReadSettings();
    // The menu item "Sound" switched: the caller goes on only when its files
    // are there (else the operator is told); gives whether it is on, which
    // is stored as Settings\SoundOn.
    bool SwitchSound(bool AOn);
    // The caller on or off as the preferences say; its files looked for again.
    void SetSoundOn(bool AOn);
    // The caller on or off; off stops it at once: what it still had to say
    // is dropped.
    void SetPlaySound(bool AOn);
    void SetSoundPlayer(std::unique_ptr<TSoundPlayer> APlayer);

    // A visit is about to be entered: nothing is pending.
    void Forget();
    // The visit being entered ended a set.
    void SetEnded() { FSetEnded = true; }
    // A sheet's visit is done: the caller's words for it are taken.
    void ScoreDone(const ScoreSheet& ASheet, int AScore);
    // Says the words taken, if any.
    void Play();

    // The caller is switched on, and its files are there.
    bool bPlaySound = false;
    bool bPDC = false;
    // The points a player requires are announced.
    bool bYouRequire = true;
    TCallerPrefixes sPre;
    // The name sounds of the left and the right side.
    QString sPlayerOne = QStringLiteral("Player1");
    QString sPlayerTwo = QStringLiteral("Player2");

private:
    const ScoreSheet& FLeft;
    const ScoreSheet& FRight;
    QLineEdit& FInput;
    std::unique_ptr<TSoundPlayer> FSoundPlayer;
    std::unique_ptr<TAutoplayRandom> FRandom;
    QStringList FPendingCall;
    bool FSetEnded = false;
};

}  // namespace qov
