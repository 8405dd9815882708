/*
 * Builds the one-line description of a match from a set-up record: a header with player type,
 * match type and start score, then a format sentence chosen by game type. Leg and set matches
 * share the two part builders, which Triples picks between by its set-match flag. The result is
 * either header plus format or the bare format, and a positive handicap adds its own line to both.
 * Nothing is stored, so the text is as current as the record passed in.
 */
#include "engine/setup/MatchFormatText.h"

#include "domain/scoring/MatchFormats.h"
#include "storage/records/QovSetupGame.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString CountOrUnlimited(int AValue)
{
    return AValue == 0 ? u"unlimited"_s : QString::number(AValue);
}

QString Plural(int AValue)
{
    // Both 0 and 1 count as singular here, so 1 gives "1 leg" and 3 gives "3 legs".
    return AValue < 2 ? QString() : u"s"_s;
}

// AEvenAndPlayAll lets the text say "Playing" where the leg count is not a race to a majority;
// Cricket passes false and reads "Best of" for each limited count.
QString LegsPart(const TQovSetupGame& ASetup, bool AEvenAndPlayAll)
{
    const int legs = ASetup.BestOfLegs;
    if (legs == 0)
        return u". Best of unlimited legs."_s;
    // An even count can end level, so 4 legs read "Playing 4 legs" even without the play-all flag,
    // while 5 legs need the flag for that wording.
    if (AEvenAndPlayAll && (ASetup.Playalllegs || legs % 2 == 0))
        return u". Playing %1 legs. "_s.arg(legs);
    return u". Best of %1 legs. "_s.arg(legs);
}

QString SetsPart(const TQovSetupGame& ASetup)
{
    const QString legs = QString::number(ASetup.BestOfLegs) + u" leg"_s + Plural(ASetup.BestOfLegs);
    if (ASetup.Playalllegs)
        return u". Best of %1 sets, playing %2. "_s.arg(CountOrUnlimited(ASetup.BestOfSets), legs);
    return u". Best of %1 sets, %2. "_s.arg(CountOrUnlimited(ASetup.BestOfSets), legs);
}

}  // namespace

QString MatchFormatText(const QString& APlayerTypeText, const QString& AMatchTypeText, const TQovSetupGame& ASetup,
                        bool ACompact)
{
    const int start = ASetup.GameFormat;
    const int legs = ASetup.BestOfLegs;
    const int sets = ASetup.BestOfSets;
    QString header = u"%1: %2 %3"_s.arg(APlayerTypeText, AMatchTypeText).arg(start);
    QString format;
    switch (GameTypeFromOrdinal(ASetup.GameType)) {
    case TGameType::gtLegMatch:
        format = LegsPart(ASetup, true);
        break;
    case TGameType::gtSetMatch:
        format = SetsPart(ASetup);
        break;
    case TGameType::gtTeam:
        format = u". Best of %1 legs. "_s.arg(legs);
        break;
    case TGameType::gtCounty:
        header = u"%1: County singles %2"_s.arg(APlayerTypeText).arg(start);
        format = u". %1 sets, %2 legs. "_s.arg(sets).arg(legs);
        break;
    case TGameType::gtSixNations: {
        const int size = SixNationsTeamSize(PlayerTypeFromIndex(ASetup.PlayerType));
        header = u"%1: %2 players team Six Nations %3"_s.arg(APlayerTypeText).arg(size).arg(start);
        // Zero legs in the record means that everybody plays everybody: a team size of 4 would
        // give 4 * 4 = 16 legs.
        format = legs > 0 ? u". Best of %1 legs. "_s.arg(legs) : u". Playing all %1 legs. "_s.arg(size * size);
        break;
    }
    case TGameType::gtSuperLeague:
        header = u"%1: Super League %2"_s.arg(APlayerTypeText).arg(start);
        // "Playing" needs both the play-all flag and an odd leg count; the sets field holds the
        // number of players here.
        format = ASetup.Playalllegs && legs % 2 == 1 ? u". %1 players, playing %2 legs. "_s.arg(sets).arg(legs)
                                                     : u". %1 players, best of %2 legs. "_s.arg(sets).arg(legs);
        break;
    case TGameType::gtCelticCup:
        header = u"%1: Celtic Cup %2"_s.arg(APlayerTypeText).arg(start);
        format = u". %1 sets, %2 legs. "_s.arg(sets).arg(legs);
        break;
    case TGameType::gtPremier:
        header = u"%1: Premier League %2"_s.arg(APlayerTypeText).arg(start);
        // The majority comes from integer division: 12 legs give 12 / 2 + 1 = 7.
        format = ASetup.Playalllegs ? u". Best of %1 legs. "_s.arg(legs)
                                    : u". %1 legs, or first to %2 legs."_s.arg(legs).arg(legs / 2 + 1);
        break;
    case TGameType::gtCricket:
        header = u"%1: Cricket"_s.arg(APlayerTypeText);
        format = LegsPart(ASetup, false);
        break;
    case TGameType::gtSuperLeaguePairs:
        header = u"%1: Super League Pairs %2"_s.arg(APlayerTypeText).arg(start);
        format = u". %1 pairs, best of %2 leg%3 pr. set. "_s.arg(sets).arg(legs).arg(Plural(legs));
        break;
    case TGameType::gtTriples:
        header = u"%1: Triples %2"_s.arg(APlayerTypeText).arg(start);
        format = ASetup.IsSetMatch ? SetsPart(ASetup) : LegsPart(ASetup, true);
        break;
    }
    QString text;
    if (ACompact)
        text = format.remove(u". "_s).remove(u'.');
    else
        text = header + format;
    // The handicap is subtracted from the start score: 501 with a handicap of 100 shows 401.
    if (ASetup.Handicap > 0)
        text += u"\r\nPlayer on the left plays with a handicap from  %1.\r\n"_s.arg(start - ASetup.Handicap);
    return text;
}

}  // namespace qov
