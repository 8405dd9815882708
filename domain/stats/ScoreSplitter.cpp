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
template <class Char>
bool IsDigit(Char ALetter)
{
    return ALetter >= u'0' && ALetter <= u'9';
}

char16_t Code(QChar ALetter)
{
    return ALetter.unicode();
}

char16_t Code(QUtf8StringView::storage_type ALetter)
{
    return static_cast<unsigned char>(ALetter);
}

// The visit of an entry's letters, without blanks around them.
template <class Char>
int VisitOfLetters(const Char* AFirst, const Char* AEnd)
{
    bool negative = false;
    if (AFirst != AEnd && (*AFirst == u'+' || *AFirst == u'-')) {
        negative = *AFirst == u'-';
        ++AFirst;
    }
    if (AFirst == AEnd)
        return 0;
    int value = 0;
    for (; AFirst != AEnd; ++AFirst) {
        if (!IsDigit(*AFirst))
            return 0;
        value = std::min(10 * value + (Code(*AFirst) - u'0'), 1000);
    }
    return negative || value > 180 ? 0 : value;
}

int VisitOf(QStringView AEntry)
{
    // Entries as the sheets write them have nothing to trim.
    const QStringView entry = IsDigit(AEntry.front()) && IsDigit(AEntry.back()) ? AEntry : AEntry.trimmed();
    return VisitOfLetters(entry.begin(), entry.end());
}

// An entry of a text in UTF-8 bytes: as the sheets write it, read in place;
// any other read as its UTF-16 text, so that blanks are trimmed alike.
int VisitOf(QUtf8StringView AEntry)
{
    if (IsDigit(AEntry.front()) && IsDigit(AEntry.back()))
        return VisitOfLetters(AEntry.begin(), AEntry.end());
    return VisitOf(AEntry.toString());
}

// Calls AVisit with the text of each visit of a score-sheet text (a view of
// UTF-16 letters or of UTF-8 bytes): every other entry from the first, an
// empty one left out.
template <class View, class TVisit>
void ForEachVisitText(View AText, TVisit AVisit)
{
    const auto* const end = AText.end();
    bool visit = true;
    for (const auto* start = AText.begin();;) {
        const auto* separator = start;
        // Digits, most of every text, are passed over first.
        while (separator != end
               && (IsDigit(*separator)
                   || (*separator != u',' && *separator != u';' && *separator != u'\n'
                       && !(*separator == u'\r' && separator + 1 != end && separator[1] == u'\n'))))
            ++separator;
        if (visit && separator != start)
            AVisit(View(start, separator));
        if (separator == end)
            return;
        visit = !visit;
        start = separator + (*separator == u'\r' ? 2 : 1);
    }
}

// The text before its first "@", if any.
template <class View>
View BeforeAt(View AText)
{
    return View(AText.begin(), std::find(AText.begin(), AText.end(), u'@'));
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
    return Visits(BeforeAt(QStringView(AText)));
}

qint64 TQovScoresplitter::VisitSum(const QString& AText)
{
    qint64 sum = 0;
    ForEachVisitText(BeforeAt(QStringView(AText)), [&sum](QStringView AVisit) { sum += VisitOf(AVisit); });
    return sum;
}

void TQovScoresplitter::CountLeg(SplitKind AKind, QStringView AText, int ADartsInLeg, bool AWonLeg,
                                 PartnerCounts APartners)
{
    CountText(AKind, AText, ADartsInLeg, AWonLeg, APartners);
}

void TQovScoresplitter::CountLeg(SplitKind AKind, QUtf8StringView AText, int ADartsInLeg, bool AWonLeg,
                                 PartnerCounts APartners)
{
    CountText(AKind, AText, ADartsInLeg, AWonLeg, APartners);
}

template <class View>
void TQovScoresplitter::CountText(SplitKind AKind, View AText, int ADartsInLeg, bool AWonLeg, PartnerCounts APartners)
{
    Clear();
    FVisits.clear();
    const bool partners = APartners == PartnerCounts::Kept;
    int last = 0;
    ForEachVisitText(BeforeAt(AText), [this, AKind, partners, &last](View AVisit) {
        last = VisitOf(AVisit);
        CountVisit(AKind, FRows++, last, partners);
    });
    CountEnd(AKind, last, ADartsInLeg, AWonLeg, true, partners);
}

void TQovScoresplitter::CountVisit(SplitKind AKind, int AVisitIndex, int AVisit, bool APartners)
{
    CountInto(FData, AVisit, FMaxvalue, AKind == SplitKind::Singles);
    FData.Points += AVisit;
    if (AKind == SplitKind::Pentathlon) {
        FData.Scorepoints += qov::TQovUtil::ScoreToPentathlonPoints(AVisit);
        return;
    }
    if (!APartners)
        return;
    TQovMatchdata& partner = Partner(AKind, AVisitIndex);
    CountInto(partner, AVisit, FMaxvalue, AKind == SplitKind::Singles);
    // Points and darts per partner are kept for pairs and triples only.
    if (AKind == SplitKind::Pairs || AKind == SplitKind::Triples) {
        partner.Points += AVisit;
        partner.Darts += 3;
    }
}

void TQovScoresplitter::CountEnd(SplitKind AKind, int ALast, int ADartsInLeg, bool AWonLeg, bool ACount, bool APartners)
{
    if (FRows == 0)
        return;
    FData.Outshot = ALast;
    if (AKind == SplitKind::Pentathlon || !APartners)
        return;
    Partner(AKind, FRows - 1).Outshot = ALast;
    // The finishing visit counts the darts really thrown.
    if ((AKind == SplitKind::Pairs || AKind == SplitKind::Triples) && ACount && AWonLeg) {
        const int darts = qov::TQovUtil::DartsInCheckout(ADartsInLeg);
        Partner(AKind, FRows - 1).Darts -= 3 - darts;
    }
}

void TQovScoresplitter::CountVisits(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, int AStartfrom)
{
    const std::vector<int>& visits = FVisits;
    FRows = static_cast<int>(visits.size());
    int rest = AStartfrom;
    if (ACount) {
        for (int i = 0; i < FRows; ++i) {
            const int visit = visits[static_cast<std::size_t>(i)];
            CountVisit(AKind, i, visit, true);
            rest -= visit;
        }
    }
    CountEnd(AKind, FRows > 0 ? visits.back() : 0, ADartsInLeg, AWonLeg, ACount, true);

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

    const QStringView text = BeforeAt(QStringView(FData.Score));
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
    ForEachVisitText(QStringView(AScore), [&rows](QStringView) { ++rows; });
    return rows;
}

bool TQovScoresplitter::DropEmptyCells(QString& AText)
{
    // Of two letters side by side one stands at an odd place: the text is
    // read there, and a ";" found there is tried with its neighbours.
    const QStringView text(AText);
    for (qsizetype at = 1; at < text.size(); at += 2) {
        if (text[at] == u';' && (text[at - 1] == u';' || (at + 1 < text.size() && text[at + 1] == u';'))) {
            AText.remove(QStringLiteral(";;"));
            return true;
        }
    }
    return false;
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
