/*
 * Turns a scoring event into a list of sound names and plays the matching wave files in order. The
 * list is built first, from the score sheets for X01 or from plain values for round the board, and
 * PlaySoundList then looks up each file and hands it to the player. The name prefixes are read
 * from the settings separately and passed in with each call. For X01 the sheets must already hold
 * the event, since the leg and set counts, the points left and the match end are read from them.
 */
#include "engine/scoring/CallerSounds.h"

#include "domain/games/AutoplayRandom.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"

#include <QFileInfo>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString NameOr(const QString& AName, const QString& ADefault)
{
    return AName.isEmpty() ? ADefault : AName;
}

// The end of a leg or a set: the match-end sound, "gameshot" past the
// numbered sounds, or the prefix and the number; then the winner's name.
void AddEndCall(QStringList& AList, bool AMatchEnd, bool APastNumbers, const QString& APrefix, int ANumber,
                const TCallerPrefixes& APrefixes)
{
    // The match end is tested first, so the last leg gets the match-end sound and its number is
    // dropped.
    if (AMatchEnd)
        AList << APrefixes[cpMatchEnd];
    else if (APastNumbers)
        AList << u"gameshot"_s;
    else
        AList << APrefix + QString::number(ANumber);
}

}  // namespace

TCallerPrefixes ReadCallerPrefixes()
{
    // The order has to follow TCallerPrefix, because the array is read by those indices.
    return {Setting::ScorePre.Read(), Setting::RestPre.Read(), Setting::Legend.Read(), Setting::Setend.Read(),
            Setting::Matchend.Read()};
}

void SetSoundOn(bool AOn)
{
    Setting::SoundOn.Write(AOn);
}

bool SoundOn()
{
    return Setting::SoundOn.Read();
}

bool CallerSoundsAvailable()
{
    const QString prefix = Setting::ScorePre.Read();
    return QFileInfo::exists(SoundFile(prefix + u"100"_s)) || QFileInfo::exists(SoundFile(u"100"_s));
}

QString SoundFile(const QString& AName)
{
    return SoundFolder() + u'/' + AName + u".wav"_s;
}

void PlaySoundList(TSoundPlayer& APlayer, const QStringList& ANames, bool AWaitForLast)
{
    for (qsizetype i = 0; i < ANames.size(); ++i) {
        const QString file = SoundFile(ANames.at(i));
        if (!QFileInfo::exists(file))
            continue;
        // Last means last in the list, not the last file found: when the final name has no file,
        // the sound before it is still played with waiting.
        const bool last = i == ANames.size() - 1;
        APlayer.Play(file, !last || AWaitForLast);
    }
}

QStringList CallVisitSounds(int ASide, int ACode, const TCallerPrefixes& APrefixes, const ScoreSheet& ALeft,
                            const ScoreSheet& ARight, const QString& ARightName, const QString& ALeftName,
                            bool AAnnounceRequired, TAutoplayRandom& ARandom)
{
    const QString leftName = NameOr(ALeftName, u"Player1"_s);
    const QString rightName = NameOr(ARightName, u"Player2"_s);
    const bool matchEnd = ALeft.Matchend() || ARight.Matchend();
    QStringList list;
    if (ACode == CallLegEnd || ACode == CallSetEnd) {
        if (ACode == CallLegEnd) {
            // The number called is the sum of both sides' legs: at 2 legs to 1 it is 3, "gl_3"
            // with the default prefix. Leg 35 is the last one numbered, while sets are numbered
            // only up to 19.
            const int legs = ALeft.LegsWon() + ARight.LegsWon();
            AddEndCall(list, matchEnd, legs > 35, APrefixes[cpLegEnd], legs, APrefixes);
        } else {
            const int sets = ALeft.SetsWon() + ARight.SetsWon();
            AddEndCall(list, matchEnd, sets >= 20, APrefixes[cpSetEnd], sets, APrefixes);
        }
        // The name comes from the sheet that reports the game shot; when neither does, the call
        // ends without a name.
        if (ALeft.GameShot())
            list << leftName;
        if (ARight.GameShot())
            list << rightName;
        return list;
    }
    if (ACode == 180) {
        // A draw of 2 gives "an_180v2" with the default prefix. There is a single draw, so when
        // that file is missing the call falls back to the plain "180", without prefix, even if
        // another variant exists.
        const QString variant = Format(u"%s%dv%d"_s, {APrefixes[cpScore], 180, ARandom.Between(1, 3)});
        list << (QFileInfo::exists(SoundFile(variant)) ? variant : u"180"_s);
    } else {
        list << APrefixes[cpScore] + QString::number(ACode);
    }
    const ScoreSheet& thrower = ASide == 0 ? ALeft : ARight;
    // With 40 points left on the left side the list gets the left name and then "yr_40" with the
    // default prefix. A value that is no legal outshot adds nothing.
    if (AAnnounceRequired && IsLegalOutshotValue(thrower.PointsLeft()))
        list << (ASide == 0 ? leftName : rightName) << APrefixes[cpRequire] + QString::number(thrower.PointsLeft());
    return list;
}

void CallVisit(TSoundPlayer& APlayer, int ASide, bool ACallerOn, bool AFilesAvailable, bool AWaitForLast,
               bool ASilent, int ACode, const TCallerPrefixes& APrefixes, const ScoreSheet& ALeft,
               const ScoreSheet& ARight, const QString& ARightName, const QString& ALeftName,
               bool AAnnounceRequired, TAutoplayRandom& ARandom)
{
    // Tested before the list is built, so a call that stays silent takes no draw from ARandom.
    if (!ACallerOn || !AFilesAvailable || ASilent)
        return;
    PlaySoundList(APlayer,
                  CallVisitSounds(ASide, ACode, APrefixes, ALeft, ARight, ARightName, ALeftName, AAnnounceRequired,
                                  ARandom),
                  AWaitForLast);
}

QStringList CallRtbVisitSounds(bool ALeftThrew, bool AMatchEnd, bool AGameShot, int ACode, int ALegNumber,
                               const TCallerPrefixes& APrefixes, const QString& ARightName,
                               const QString& ALeftName)
{
    const QString thrower = ALeftThrew ? NameOr(ALeftName, u"Player1"_s) : NameOr(ARightName, u"Player2"_s);
    QStringList list;
    if (ACode == CallLegEnd) {
        AddEndCall(list, AMatchEnd, ALegNumber > 35, APrefixes[cpLegEnd], ALegNumber, APrefixes);
        if (AGameShot)
            list << thrower;
    } else if (ACode < 180) {
        // A code of 180 or more that is not the leg end, CallSetEnd included, leaves the list
        // empty and nothing is played.
        list << APrefixes[cpScore] + QString::number(ACode) << thrower;
    }
    return list;
}

void CallRtbVisit(TSoundPlayer& APlayer, bool ALeftThrew, bool AMatchEnd, bool AGameShot, bool AWaitForLast,
                  bool ASilent, int ACode, int ALegNumber, const TCallerPrefixes& APrefixes,
                  const QString& ARightName, const QString& ALeftName)
{
    // Only silence is tested here; whoever wants the sound setting respected has to check it
    // before the call.
    if (ASilent)
        return;
    PlaySoundList(APlayer,
                  CallRtbVisitSounds(ALeftThrew, AMatchEnd, AGameShot, ACode, ALegNumber, APrefixes, ARightName,
                                     ALeftName),
                  AWaitForLast);
}

}  // namespace qov
