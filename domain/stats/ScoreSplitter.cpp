#include "domain/stats/ScoreSplitter.h"

#include "domain/scoring/ScoreRules.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qov {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The visit scores of a score-sheet text: its entries lie between "," and
// ";" and line breaks ("\r\n" or "\n"), and every other entry is a visit
// (the ones between are the points left). Empty entries are skipped; an entry
// that is no number of a visit (0 to 180) counts as 0, so that no sum can
// wrap. One pass over the text, without a list of entries.
// An entry as a visit: a whole number (blanks around it, a sign before it)
// from 0 to 180; anything else is 0.
bool IsDigit(QChar ALetter)
{
    return ALetter >= u'0' && ALetter <= u'9';
}

int VisitOf(QStringView AEntry)
{
    // Entries as the sheets write them have nothing to trim.
    const QStringView entry = IsDigit(AEntry.front()) && IsDigit(AEntry.back()) ? AEntry : AEntry.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (!entry.isEmpty() && (entry[0] == u'+' || entry[0] == u'-')) {
        negative = entry[0] == u'-';
        ++at;
    }
    if (at == entry.size())
        return 0;
    int value = 0;
    for (; at < entry.size(); ++at) {
        const char16_t letter = entry[at].unicode();
        if (letter < u'0' || letter > u'9')
            return 0;
        value = std::min(10 * value + (letter - u'0'), 1000);
    }
    return negative || value > 180 ? 0 : value;
}

// Calls AVisit with the text of each visit of a score-sheet text: every
// other entry from the first, an empty one left out.
template <class TVisit>
void ForEachVisitText(QStringView AText, TVisit AVisit)
{
    const QChar* const end = AText.end();
    bool visit = true;
    for (const QChar* start = AText.begin();;) {
        const QChar* separator = start;
        while (separator != end && *separator != u',' && *separator != u';' && *separator != u'\n'
               && !(*separator == u'\r' && separator + 1 != end && separator[1] == u'\n'))
            ++separator;
        if (visit && separator != start)
            AVisit(QStringView(start, separator));
        if (separator == end)
            return;
        visit = !visit;
        start = separator + (*separator == u'\r' ? 2 : 1);
    }
}

void VisitsInto(QStringView AText, std::vector<int>& visits)
{
    visits.clear();
    // At most one visit in every two letters: one allocation for the list.
    visits.reserve(std::size_t(AText.size() / 2 + 1));
    ForEachVisitText(AText, [&visits](QStringView AVisit) { visits.push_back(VisitOf(AVisit)); });
}

std::vector<int> Visits(QStringView AText)
{
    std::vector<int> visits;
    VisitsInto(AText, visits);
    return visits;
}

// The text of every visit (0 to 180), made once and shared by every list.
// Each refers to a fixed table of letters instead of owning them, so that a
// copy (thousands in a list of stored legs) counts no references.
const QString& VisitText(int AVisit)
{
    static const std::array<char16_t, 181 * 3> letters = [] {
        std::array<char16_t, 181 * 3> all{};
        for (int visit = 0; visit <= 180; ++visit) {
            char16_t* out = all.data() + 3 * visit;
            if (visit >= 100)
                *out++ = char16_t(u'0' + visit / 100);
            if (visit >= 10)
                *out++ = char16_t(u'0' + visit / 10 % 10);
            *out = char16_t(u'0' + visit % 10);
        }
        return all;
    }();
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        all.reserve(181);
        for (int visit = 0; visit <= 180; ++visit) {
            const qsizetype length = visit >= 100 ? 3 : visit >= 10 ? 2 : 1;
            all.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(letters.data() + 3 * visit), length));
        }
        return all;
    }();
    return texts[static_cast<std::size_t>(AVisit)];
}

// The text with every "," and ";" made a line break, in one pass.
QString WithLineBreaks(QStringView AText)
{
    QString text(2 * AText.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const QChar letter : AText) {
        if (letter == u',' || letter == u';') {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = letter;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

// The visits (0 to 180), each on a line of its own.
QString VisitLines(const std::vector<int>& AVisits)
{
    QString text(5 * qsizetype(AVisits.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const int visit : AVisits) {
        if (visit >= 100)
            *out++ = QChar(u'0' + visit / 100);
        if (visit >= 10)
            *out++ = QChar(u'0' + visit / 10 % 10);
        *out++ = QChar(u'0' + visit % 10);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    text.truncate(out - text.constData());
    return text;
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
    if (AVisit >= AMaxvalue && AVisit <= 179)
        ++AData.Max177;
    if (ATonsSum && band != qov::ScoreBand::None)
        AData.TonsSum += AVisit;
}

}  // namespace

QString TQovMatchdata::TotalsText() const
{
    if (TotalMax() > 0)
        return qov::Format(QStringLiteral("%d+%d"), {TotalTons(), TotalMax()});
    if (TotalTons() > 0)
        return QString::number(TotalTons());
    return {};
}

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

TQovScoresplitter::TQovScoresplitter(int AMaxvalue) : FMaxvalue(AMaxvalue) {}

void TQovScoresplitter::Clear()
{
    FData.Clear();
    FPlayer1.Clear();
    FPlayer2.Clear();
    FPlayer3.Clear();
    FRows = 0;
}

QStringList TQovScoresplitter::VisitList() const
{
    return VisitTexts(FVisits);
}

QStringList TQovScoresplitter::VisitTexts(const std::vector<int>& AVisits)
{
    QStringList list;
    list.reserve(qsizetype(AVisits.size()));
    for (const int visit : AVisits)
        list.append(VisitText(visit));
    return list;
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

std::vector<int> TQovScoresplitter::VisitScores(const QString& AText)
{
    const qsizetype at = AText.indexOf(u'@');
    return Visits(QStringView(AText).left(at >= 0 ? at : AText.size()));
}

void TQovScoresplitter::CountLeg(SplitKind AKind, QStringView AText, int ADartsInLeg, bool AWonLeg)
{
    Clear();
    FVisits.clear();
    if (AText.isEmpty())
        return;
    const qsizetype at = AText.indexOf(u'@');
    VisitsInto(AText.left(at >= 0 ? at : AText.size()), FVisits);
    CountVisits(AKind, ADartsInLeg, AWonLeg, true, 0);
}

void TQovScoresplitter::CountVisits(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, int AStartfrom)
{
    const std::vector<int>& visits = FVisits;
    FRows = static_cast<int>(visits.size());

    const bool partners = AKind != SplitKind::Pentathlon;
    const bool perPartnerDarts = AKind == SplitKind::Pairs || AKind == SplitKind::Triples;
    int rest = AStartfrom;
    for (int i = 0; i < FRows; ++i) {
        const int visit = visits[static_cast<std::size_t>(i)];
        if (!ACount)
            continue;
        CountInto(FData, visit, FMaxvalue, AKind == SplitKind::Singles);
        FData.Points += visit;
        if (partners) {
            TQovMatchdata& partner = Partner(AKind, i);
            CountInto(partner, visit, FMaxvalue, AKind == SplitKind::Singles);
            // Points and darts per partner are kept for pairs and triples only.
            if (perPartnerDarts) {
                partner.Points += visit;
                partner.Darts += 3;
            }
        }
        if (AKind == SplitKind::Pentathlon) {
            FData.Scorepoints += qov::TQovUtil::ScoreToPentathlonPoints(visit);
            rest -= visit;
        }
    }

    if (FRows > 0) {
        const int last = visits.back();
        FData.Outshot = last;
        if (partners)
            Partner(AKind, FRows - 1).Outshot = last;
    }

    // The finishing visit counts the darts really thrown.
    if (perPartnerDarts && ACount && AWonLeg && FRows > 0) {
        const int darts = qov::TQovUtil::DartsInCheckout(ADartsInLeg);
        Partner(AKind, FRows - 1).Darts -= 3 - darts;
    }

    if (AKind == SplitKind::Pentathlon && AStartfrom == 501 && rest == 0 && FRows >= 3 && FRows <= 7)
        FData.Bonuspoints += qov::TQovUtil::DartsToPentBonusPoints(3 * FRows, 501, true);
}

QString TQovScoresplitter::Split(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, bool AClear,
                                 int AStartfrom)
{
    FRows = 0;
    FVisits.clear();
    if (FData.Score.isEmpty())
        return {};

    const qsizetype at = FData.Score.indexOf(u'@');
    const QStringView text = QStringView(FData.Score).left(at >= 0 ? at : FData.Score.size());
    VisitsInto(text, FVisits);
    const std::vector<int>& visits = FVisits;

    const QString normalised = WithLineBreaks(text);
    FData.Score = normalised;
    if (AKind != SplitKind::Pentathlon) {
        FPlayer1.Score = normalised;
        FPlayer2.Score = normalised;
        if (AKind == SplitKind::Triples)
            FPlayer3.Score = normalised;
    }

    if (ACount && AClear)
        Clear();
    CountVisits(AKind, ADartsInLeg, AWonLeg, ACount, AStartfrom);
    return VisitLines(visits);
}

int TQovScoresplitter::CountRows(const QString& AScore)
{
    int rows = 0;
    ForEachVisitText(AScore, [&rows](QStringView) { ++rows; });
    return rows;
}

std::unique_ptr<TQovScores> TQovScoresplitter::GetSplittedScores(const QString& AText)
{
    auto scores = std::make_unique<TQovScores>();
    const QStringList entries = AText.split(AText.contains(u';') ? u';' : u',');
    for (int i = 0; i < entries.size(); ++i) {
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
