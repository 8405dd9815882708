/*
 * Turns the text of a score sheet into visit scores and counts them up. The public split methods
 * differ in the arguments they hand to Split, which cuts the text into visits and, when counting
 * is asked for, counts them in FData and, except in the pentathlon, for the partner whose turn it
 * was. The text has to be in Data().Score before the call, and the split rewrites it in a
 * normalised form. Counts add up from call to call unless AClear is set.
 */
#include "stats/values/ScoreSplitter.h"

#include "core/db/QovUtilDatabase.h"
#include "platform/DelphiFormat.h"
#include "scoring/rules/ScoreRules.h"

#include <vector>

namespace qov {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The visit scores of a score-sheet text: its entries lie between "," and
// ";" and line breaks ("\r\n" or "\n"), and every other entry is a visit
// (the ones between are the points left). Empty entries are skipped; an entry
// that is no number of a visit (0 to 180) counts as 0, so that no sum can
// wrap. One pass over the text, without a list of entries.
std::vector<int> Visits(QStringView AText)
{
    std::vector<int> visits;
    qsizetype entry = 0;
    qsizetype start = 0;
    const qsizetype size = AText.size();
    // The loop runs one step past the last character so that the end of the text closes the last
    // entry like a separator.
    for (qsizetype i = 0; i <= size; ++i) {
        qsizetype separator = 0;
        if (i == size || AText[i] == u',' || AText[i] == u';' || AText[i] == u'\n')
            separator = 1;
        else if (AText[i] == u'\r' && i + 1 < size && AText[i + 1] == u'\n')
            separator = 2;
        if (separator == 0)
            continue;
        // In "60,441,100,341" the entries 0 and 2 are taken, giving 60 and 100. An empty entry
        // still advances the number, so "60,,100" gives the same visits.
        if (entry % 2 == 0 && i > start) {
            const int visit = AText.sliced(start, i - start).trimmed().toInt();
            visits.push_back(visit >= 0 && visit <= 180 ? visit : 0);
        }
        ++entry;
        // Steps over the second character of "\r\n", which would otherwise close an empty entry of
        // its own and turn visits into points left.
        i += separator - 1;
        start = i + 1;
    }
    return visits;
}

void CountInto(TQovMatchdata& AData, int AVisit, int AMaxvalue, bool ATonsSum)
{
    const qov::ScoreBand band = qov::ScoreBandOf(AVisit);
    switch (band) {
    case qov::ScoreBand::Ton:
        ++AData.Tons;
        break;
    case qov::ScoreBand::TonPlus:
        ++AData.TonPlus;
        break;
    case qov::ScoreBand::Maximum:
        ++AData.Max;
        break;
    case qov::ScoreBand::None:
        break;
    }
    // Counts the visits from the threshold up to 179; a 180 is left out here. With a threshold of
    // 171, a 177 counts and a 170 does not.
    if (AVisit >= AMaxvalue && AVisit <= 179)
        ++AData.Max177;
    if (ATonsSum && band != qov::ScoreBand::None)
        AData.TonsSum += AVisit;
}

}  // namespace

QString TQovMatchdata::TotalsText() const
{
    // A TotalTons of 3 and a TotalMax of 2 give "3+2"; without maximums it is just "3", and with
    // neither the text is empty.
    if (TotalMax() > 0)
        return qov::Format(QStringLiteral("%d+%d"), {TotalTons(), TotalMax()});
    if (TotalTons() > 0)
        return QString::number(TotalTons());
    return {};
}

// Score is left alone on purpose: Split stores the normalised text first and clears the figures
// afterwards.
void TQovMatchdata::Clear()
{
    Won = false;
    Points = 0;
    TonPlus = 0;
    Tons = 0;
    Outshot = 0;
    Darts = 0;
    Max = 0;
    Max177 = 0;
    TonsSum = 0;
    Scorepoints = 0;
    Bonuspoints = 0;
}

void TQovScores::Clear()
{
    Score.clear();
    Rest.clear();
}

TQovScoresplitter::TQovScoresplitter() : FMaxvalue(qov::TQovUtil::SuperLeagueMaxValue()) {}

void TQovScoresplitter::Clear()
{
    FData.Clear();
    FPlayer1.Clear();
    FPlayer2.Clear();
    FPlayer3.Clear();
    FRows = 0;
}

QString TQovScoresplitter::Splitscore(bool AFillTons, bool AClear)
{
    return Split(SplitKind::Singles, 0, false, AFillTons, AClear, 0);
}

QString TQovScoresplitter::SplitPairsScore(int ADartsInLeg, bool AWonLeg, bool AFillTons, bool AClear)
{
    return Split(SplitKind::Pairs, ADartsInLeg, AWonLeg, AFillTons, AClear, 0);
}

QString TQovScoresplitter::SplitTriplesscore(int ADartsInLeg, bool AWonLeg, bool AFillTons, bool AClear)
{
    return Split(SplitKind::Triples, ADartsInLeg, AWonLeg, AFillTons, AClear, 0);
}

QString TQovScoresplitter::SplitPentathlonScore(int AStartfrom, bool AClear)
{
    return Split(SplitKind::Pentathlon, 0, false, true, AClear, AStartfrom);
}

// AVisit is the index of the visit in the leg, from 0. Outside triples the visits alternate, so 0,
// 2 and 4 go to the first partner and 1, 3 and 5 to the second; a singles split is divided the
// same way.
TQovMatchdata& TQovScoresplitter::Partner(SplitKind AKind, int AVisit)
{
    if (AKind == SplitKind::Triples) {
        switch (WhoThrowsTriples(AVisit)) {
        case 0:
            return FPlayer1;
        case 1:
            return FPlayer2;
        default:
            return FPlayer3;
        }
    }
    return AVisit % 2 == 0 ? FPlayer1 : FPlayer2;
}

// What follows an "@" is no part of the scores and is cut off, as in Split.
std::vector<int> TQovScoresplitter::VisitScores(const QString& AText)
{
    const qsizetype at = AText.indexOf(u'@');
    return Visits(QStringView(AText).left(at >= 0 ? at : AText.size()));
}

QString TQovScoresplitter::Split(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, bool AClear,
                                 int AStartfrom)
{
    // An empty text resets the row count but leaves the other figures from the last split in
    // place, even with AClear set.
    FRows = 0;
    if (FData.Score.isEmpty())
        return {};

    QString text = FData.Score;
    const qsizetype at = text.indexOf(u'@');
    if (at >= 0)
        text.truncate(at);
    const std::vector<int> visits = Visits(text);

    // Separators become line breaks, which Visits reads too, so splitting the stored text again
    // yields the same visits.
    QString normalised = text;
    normalised.replace(u',', LineBreak);
    normalised.replace(u';', LineBreak);
    FData.Score = normalised;
    if (AKind != SplitKind::Pentathlon) {
        FPlayer1.Score = normalised;
        FPlayer2.Score = normalised;
        if (AKind == SplitKind::Triples)
            FPlayer3.Score = normalised;
    }

    // Clearing must come before the counting and before FRows is set, since Clear puts FRows back
    // to 0.
    if (ACount && AClear)
        Clear();
    FRows = static_cast<int>(visits.size());

    const bool partners = AKind != SplitKind::Pentathlon;
    const bool perPartnerDarts = AKind == SplitKind::Pairs || AKind == SplitKind::Triples;
    int rest = AStartfrom;
    QString result;
    for (int i = 0; i < FRows; ++i) {
        const int visit = visits[static_cast<std::size_t>(i)];
        // The returned text has one visit a line, without the points left, and is built even when
        // nothing is counted.
        result += QString::number(visit) + LineBreak;
        if (!ACount)
            continue;
        CountInto(FData, visit, FMaxvalue, AKind == SplitKind::Singles);
        FData.Points += visit;
        if (partners) {
            TQovMatchdata& partner = Partner(AKind, i);
            CountInto(partner, visit, FMaxvalue, AKind == SplitKind::Singles);
            // Points and darts per partner are kept for pairs and triples only.
            if (perPartnerDarts) {
                // Each visit is taken as three darts for now; the finishing one is corrected after
                // the loop.
                partner.Points += visit;
                partner.Darts += 3;
            }
        }
        if (AKind == SplitKind::Pentathlon) {
            FData.Scorepoints += qov::TQovUtil::ScoreToPentathlonPoints(visit);
            rest -= visit;
        }
    }

    // Outshot is the last visit whether or not the leg was won, so the caller has to look at the
    // winner before using it as a checkout.
    if (FRows > 0) {
        const int last = visits.back();
        FData.Outshot = last;
        if (partners)
            Partner(AKind, FRows - 1).Outshot = last;
    }

    // The finishing visit counts the darts really thrown.
    if (perPartnerDarts && ACount && AWonLeg && FRows > 0) {
        // A partner with four visits stands at 12 darts; if the checkout took 2, 3 - 2 = 1 is
        // taken off and 11 remain.
        const int darts = qov::TQovUtil::DartsInCheckout(ADartsInLeg);
        Partner(AKind, FRows - 1).Darts -= 3 - darts;
    }

    // The bonus needs a start from 501, an exact finish and 3 to 7 visits. 180, 180 and 141 bring
    // rest to 0 in 3 visits and pass on 9 darts; two visits reach 360 at most.
    if (AKind == SplitKind::Pentathlon && AStartfrom == 501 && rest == 0 && FRows >= 3 && FRows <= 7)
        FData.Bonuspoints += qov::TQovUtil::DartsToPentBonusPoints(3 * FRows, 501, true);

    return result;
}

// Counts visits, not entries: "60,441,100,341" gives 2.
int TQovScoresplitter::CountRows(const QString& AScore)
{
    if (AScore.isEmpty())
        return 0;
    return static_cast<int>(Visits(AScore).size());
}

std::unique_ptr<TQovScores> TQovScoresplitter::GetSplittedScores(const QString& AText)
{
    auto scores = std::make_unique<TQovScores>();
    // One kind of separator is used for the whole text: if it holds a ";" anywhere, commas stay
    // inside the entries.
    const QStringList entries = AText.split(AText.contains(u';') ? u';' : u',');
    for (int i = 0; i < entries.size(); ++i) {
        // Skipped entries keep their index, so the ones after them still land in the right list.
        // Entries stay text and are not checked for range.
        if (entries[i].isEmpty())
            continue;
        if (i % 2 == 0)
            scores->Score << entries[i];
        else
            scores->Rest << entries[i];
    }
    return scores;
}

}  // namespace qov
