/*
 * Turns a finished visit into a list of sounds and speaks it later. ScoreDone puts the list into
 * FPendingCall while the sheets still show the result, and Play takes it out and hands it to the
 * player. For one visit Forget comes first, then SetEnded if a set ended, then ScoreDone, because
 * Forget clears the set flag.
 */
#include "ui/scoring/ScoreWindowCaller.h"

#include "domain/games/AutoplayRandom.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/QtSoundPlayer.h"

#include <QLineEdit>

namespace qov {

using namespace Qt::StringLiterals;

TScoreWindowCaller::TScoreWindowCaller(const ScoreSheet& ALeft, const ScoreSheet& ARight, QLineEdit& AInput)
    : FLeft(ALeft), FRight(ARight), FInput(AInput)
{
}

TScoreWindowCaller::~TScoreWindowCaller() = default;

void TScoreWindowCaller::ReadSettings()
{
    bYouRequire = Setting::Yourequire.Read();
    bPlaySound = SoundOn();
    bPDC = CallerSoundsAvailable();
    sPre = ReadCallerPrefixes();
}

bool TScoreWindowCaller::SwitchSound(bool AOn)
{
    bPDC = CallerSoundsAvailable();
    if (bPDC || !AOn) {
        SetPlaySound(AOn);
        // The qov:: prefix picks the free function that stores the setting; without it the member
        // of the same name would be called and nothing stored.
        qov::SetSoundOn(AOn);
        return AOn;
    }
    ShowInfo(u"No compatible sound files found in \"qovsound\" folder !"_s);
    return false;
}

void TScoreWindowCaller::SetSoundOn(bool AOn)
{
    SetPlaySound(AOn);
    bPDC = CallerSoundsAvailable();
}

void TScoreWindowCaller::SetPlaySound(bool AOn)
{
    bPlaySound = AOn;
    if (!AOn && FSoundPlayer)
        FSoundPlayer->Silence();
}

void TScoreWindowCaller::SetSoundPlayer(std::unique_ptr<TSoundPlayer> APlayer)
{
    FSoundPlayer = std::move(APlayer);
}

void TScoreWindowCaller::Forget()
{
    FPendingCall.clear();
    FSetEnded = false;
}

void TScoreWindowCaller::ScoreDone(const ScoreSheet& ASheet, int AScore)
{
    // The flag is used up even when the caller is off, so it cannot turn a later leg end into a
    // set end.
    const bool setEnded = std::exchange(FSetEnded, false);
    if (!bPlaySound || !bPDC)
        return;
    // After the left side's visit the right side's points required are
    // announced, and the other way round.
    const int announced = &ASheet == &FLeft ? 1 : 0;
    int code = AScore;
    if (ASheet.GameShot())
        code = setEnded ? CallSetEnd : CallLegEnd;
    if (!FRandom)
        FRandom = std::make_unique<TAutoplayRandom>();
    FPendingCall =
        CallVisitSounds(announced, code, sPre, FLeft, FRight, sPlayerTwo, sPlayerOne, bYouRequire, *FRandom);
}

void TScoreWindowCaller::Play()
{
    // Emptying the list here keeps a second Play silent until ScoreDone fills it again.
    const QStringList call = std::exchange(FPendingCall, {});
    if (call.isEmpty())
        return;
    if (!FSoundPlayer)
        FSoundPlayer = std::make_unique<TQtSoundPlayer>();
    FInput.clear();
    PlaySoundList(*FSoundPlayer, call, false);
}

}  // namespace qov
