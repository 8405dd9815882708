/*
 * Turns one knockout match into a list of awards, each naming a side, a points column and a value.
 * WdfAwards branches on the match type: singles and pairs first find each side's column and then
 * share AwardResult, while team matches are settled in place. The match is only read, and applying
 * the awards is left to the caller.
 */
#include "domain/knockout/WdfPoints.h"

namespace qov {

namespace {

bool IsIndividualKind(int AKind)
{
    return AKind == 0 || AKind == 1 || AKind == 4;
}

// Kind 2 ignores the suffix: the first side's player type picks P2 or S3 for both sides, the
// knockout columns for girls and boys in WdfPointColumns. Kinds 0, 1, 3 and 4 go by the suffix,
// and the earlier choice remains only for a suffix outside A to D.
TWdfField SinglesField(int AKind, const TWdfSide& AFirst, const TWdfSide& ASide)
{
    TWdfField field = TWdfField::S1;
    if (AKind == 2 || AKind == 3)
        field = AFirst.PlayerType == 3 ? TWdfField::P2 : TWdfField::S3;
    if (!IsIndividualKind(AKind) && AKind != 3)
        return field;
    if (ASide.Suffix == QLatin1String("A"))
        return TWdfField::S1;
    if (ASide.Suffix == QLatin1String("B"))
        return TWdfField::S2;
    if (ASide.Suffix == QLatin1String("C"))
        return TWdfField::S3;
    if (ASide.Suffix == QLatin1String("D"))
        return TWdfField::S4;
    return field;
}

// The column depends on how the display name ends: a name ending in " B" or "-B" gives P2, any
// other name P1.
TWdfField PairsField(const TWdfMatch& AMatch, const TWdfSide& ASide)
{
    if (AMatch.Matchtype == 2 || AMatch.TableKind == 3)
        return TWdfField::TKo;
    const bool second = ASide.TeamName.endsWith(QLatin1String(" B")) || ASide.TeamName.endsWith(QLatin1String("-B"));
    return second ? TWdfField::P2 : TWdfField::P1;
}

// The result of a singles or pairs box: with no legs entered the sides get
// the loser points when AAllGetLoser, otherwise those that went through; with
// a winner the loser gets the loser points when ALoserAlways, otherwise only
// after a round it went through, and the winner the winner points.
void AwardResult(const TWdfMatch& AMatch, const std::array<TWdfField, 2>& AFields, bool AAllGetLoser,
                 bool ALoserAlways, std::vector<TWdfAward>& AAwards)
{
    const TWdfSide& one = AMatch.Sides[0];
    const TWdfSide& two = AMatch.Sides[1];
    if (one.Legs == 0 && two.Legs == 0) {
        for (int side = 0; side < 2; ++side)
            if (AAllGetLoser || AMatch.Sides[static_cast<std::size_t>(side)].WentThrough)
                AAwards.push_back({side, AFields[static_cast<std::size_t>(side)], AMatch.LoserPoints});
        return;
    }
    const int winner = one.Legs > two.Legs ? 0 : 1;
    const int loser = 1 - winner;
    // The winner's award carries WinnerPoints alone; the loser points are not added to it.
    if (ALoserAlways || (!AMatch.FirstRound && AMatch.Sides[static_cast<std::size_t>(loser)].WentThrough))
        AAwards.push_back({loser, AFields[static_cast<std::size_t>(loser)], AMatch.LoserPoints});
    AAwards.push_back({winner, AFields[static_cast<std::size_t>(winner)], AMatch.WinnerPoints});
}

}  // namespace

QString WdfFieldName(TWdfField AField)
{
    switch (AField) {
    case TWdfField::TKo:
        return QStringLiteral("TKo");
    case TWdfField::P1:
        return QStringLiteral("P1");
    case TWdfField::P2:
        return QStringLiteral("P2");
    case TWdfField::S1:
        return QStringLiteral("S1");
    case TWdfField::S2:
        return QStringLiteral("S2");
    case TWdfField::S3:
        return QStringLiteral("S3");
    case TWdfField::S4:
        return QStringLiteral("S4");
    }
    return QStringLiteral("TKo");
}

std::vector<TWdfAward> WdfAwards(const TWdfMatch& AMatch)
{
    std::vector<TWdfAward> awards;
    // Loser points of 0 switch off the whole match, the winner's points included.
    if (AMatch.LoserPoints == 0)
        return awards;
    const int kind = AMatch.TableKind;
    switch (AMatch.Matchtype) {
    case 0: {
        if (!AMatch.Done)
            break;
        const std::array<TWdfField, 2> fields{SinglesField(kind, AMatch.Sides[0], AMatch.Sides[0]),
                                              SinglesField(kind, AMatch.Sides[0], AMatch.Sides[1])};
        // For kinds 2 and 3 both sides earn loser points even without legs. For kinds 0, 1 and 4 a
        // match without legs counts only after the first round, and then only for a side that went
        // through.
        const bool bothGetLoser = kind == 2 || kind == 3;
        const bool noLegs = AMatch.Sides[0].Legs == 0 && AMatch.Sides[1].Legs == 0;
        if (noLegs && !bothGetLoser && (AMatch.FirstRound || !IsIndividualKind(kind)))
            break;
        AwardResult(AMatch, fields, bothGetLoser, bothGetLoser, awards);
        break;
    }
    case 1:
    case 2: {
        const std::array<TWdfField, 2> fields{PairsField(AMatch, AMatch.Sides[0]), PairsField(AMatch, AMatch.Sides[1])};
        // Done is not asked for here, so a pairs match without legs already gives both sides the
        // loser points in the first round or for kinds other than 0, 1 and 4.
        const bool other = !IsIndividualKind(kind);
        AwardResult(AMatch, fields, AMatch.FirstRound || other, AMatch.Matchtype == 2 || other, awards);
        break;
    }
    case 4: {
        if (!IsIndividualKind(kind))
            break;
        // An unfinished team match gives both sides the loser points; once done, the winner's
        // award holds the winner points instead.
        if (!AMatch.Done) {
            awards.push_back({0, TWdfField::TKo, AMatch.LoserPoints});
            awards.push_back({1, TWdfField::TKo, AMatch.LoserPoints});
            break;
        }
        const int winner = AMatch.Sides[0].Legs > AMatch.Sides[1].Legs ? 0 : 1;
        awards.push_back({winner, TWdfField::TKo, AMatch.WinnerPoints});
        awards.push_back({1 - winner, TWdfField::TKo, AMatch.LoserPoints});
        break;
    }
    default:
        break;
    }
    return awards;
}

}  // namespace qov
