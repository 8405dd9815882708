#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace qov {

class ScoreSheet;
class TAutoplayRandom;

// The caller of a match: after each visit the score is spoken, the points a
// player still requires when he is on a finish, and at a leg, set or match
// end the game shot with the number and the player's name. An announcement is
// a list of sound names; a sound named N is the wave file N + ".wav" in the
// sound folder, and the names are played one after the other.

// Plays wave files. The program's player goes through Qt Multimedia; tests
// record what would sound.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Plays AFile after the sounds before it; with AWait the next sound
    // waits for its end, without it the next takes its place.
    virtual void Play(const QString& AFile, bool AWait) = 0;
    // Drops the sounds still to come and stops the one that plays.
    virtual void Silence() {}
};

// The five name prefixes of a caller, by index: score, "you require", leg
// end, set end, and the match-end sound itself.
using TCallerPrefixes = std::array<QString, 5>;
enum TCallerPrefix { cpScore = 0, cpRequire = 1, cpLegEnd = 2, cpSetEnd = 3, cpMatchEnd = 4 };
// Settings ScorePre, RestPre, Legend, Setend and Matchend with their defaults
// "an_", "yr_", "gl_", "gls_", "gsm".
TCallerPrefixes ReadCallerPrefixes();

// The codes of CallVisit beyond the visit scores 0 to 180.
inline constexpr int CallLegEnd = 201;
inline constexpr int CallSetEnd = 202;

// Settings\SoundOn.
void SetSoundOn(bool AOn);
bool SoundOn();
// Whether caller files are installed: the sound folder holds ScorePre +
// "100.wav", or else "100.wav". Without them the caller stays off.
bool CallerSoundsAvailable();
// The wave file of sound AName.
QString SoundFile(const QString& AName);

// Plays the sounds of the list in order, each to its end before the next;
// the last one gives way to a sound that follows unless AWaitForLast. Sounds
// without a file are skipped.
void PlaySoundList(TSoundPlayer& APlayer, const QStringList& ANames, bool AWaitForLast);

// What the caller says after an X01 event: ACode is the visit's score (0 to
// 180), CallLegEnd or CallSetEnd; ASide (0 left, 1 right) is the side whose
// points required are announced when AAnnounceRequired. Names default to
// "Player1" (left) and "Player2" (right). The 180 variant is drawn from
// ARandom.
QStringList CallVisitSounds(int ASide, int ACode, const TCallerPrefixes& APrefixes, const ScoreSheet& ALeft,
                            const ScoreSheet& ARight, const QString& ARightName, const QString& ALeftName,
                            bool AAnnounceRequired, TAutoplayRandom& ARandom);
// Plays CallVisitSounds when the caller is on, its files are available and
// the window is not silent.
void CallVisit(TSoundPlayer& APlayer, int ASide, bool ACallerOn, bool AFilesAvailable, bool AWaitForLast,
               bool ASilent, int ACode, const TCallerPrefixes& APrefixes, const ScoreSheet& ALeft,
               const ScoreSheet& ARight, const QString& ARightName, const QString& ALeftName,
               bool AAnnounceRequired, TAutoplayRandom& ARandom);

// The same for round the board on doubles: ACode is the number of doubles hit
// (0 to 3) or CallLegEnd. ALeftThrew names the side that threw: its name
// follows the visit and the leg-end call (the default names stand for the
// sides, "Player1" the left one).
QStringList CallRtbVisitSounds(bool ALeftThrew, bool AMatchEnd, bool AGameShot, int ACode, int ALegNumber,
                               const TCallerPrefixes& APrefixes, const QString& ARightName,
                               const QString& ALeftName);
void CallRtbVisit(TSoundPlayer& APlayer, bool ALeftThrew, bool AMatchEnd, bool AGameShot, bool AWaitForLast,
                  bool ASilent, int ACode, int ALegNumber, const TCallerPrefixes& APrefixes,
                  const QString& ARightName, const QString& ALeftName);

}  // namespace qov
