#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUtf8StringView>

#include <memory>
#include <vector>

namespace qov {

// Splitting of a stored score-sheet text ("60;441;100;341;...;", the visit
// score and the points left after it, in turn) into its visits, with the
// counts of tons, ton-plus, maximums and near-maximums for the side and for
// the partner who threw each visit.

// The counters of one side, or of one partner of a side.
class TQovMatchdata {
public:
    bool Won = false;
    int Points = 0;
    int TonPlus = 0;
    int Tons = 0;
    int Outshot = 0;
    int Darts = 0;
    int Max = 0;
    QString Score;
    int Max177 = 0;
    int TonsSum = 0;
    int Scorepoints = 0;
    int Bonuspoints = 0;

    int TotalTons() const { return Tons + TonPlus + Max; }
    int TotalMax() const { return Max + Max177; }
    // "tons+maximums" when there are maximums, "tons" when there are tons,
    // else empty.
    QString TotalsText() const;
    // Every number to 0 and Won to false; Score keeps its text.
    void Clear();
};

// The entries of a score-sheet text: visit scores and points left.
class TQovScores {
public:
    QStringList Score;
    QStringList Rest;

    int Rowcount() const { return static_cast<int>(Score.size()); }
    void Clear();
};

class TQovScoresplitter {
public:
    enum class SplitKind { Singles, Pairs, Triples, Pentathlon };

    // AMaxvalue: the lowest visit counted as a near-maximum (a setting).
    explicit TQovScoresplitter(int AMaxvalue);
    TQovScoresplitter(const TQovScoresplitter&) = delete;
    TQovScoresplitter& operator=(const TQovScoresplitter&) = delete;

    // The text to split goes into Data().Score before each split.
    TQovMatchdata& Data() { return FData; }
    TQovMatchdata& Player1() { return FPlayer1; }
    TQovMatchdata& Player2() { return FPlayer2; }
    TQovMatchdata& Player3() { return FPlayer3; }
    const TQovMatchdata& Data() const { return FData; }
    const TQovMatchdata& Player1() const { return FPlayer1; }
    const TQovMatchdata& Player2() const { return FPlayer2; }
    const TQovMatchdata& Player3() const { return FPlayer3; }

    int Rows() const { return FRows; }
    // Lowest visit counted as a near-maximum (up to 179).
    int Maxvalue() const { return FMaxvalue; }
    void SetMaxvalue(int AValue) { FMaxvalue = AValue; }

    void Clear();

    // Each split returns the visits, one per line, and leaves the normalised
    // text in Data().Score. With AFillTons the visits are counted (the
    // counters cleared first with AClear).
    QString Splitscore(bool AFillTons, bool AClear);
    QString SplitPairsScore(int ADartsInLeg, bool AWonLeg, bool AFillTons, bool AClear);
    QString SplitTriplesscore(int ADartsInLeg, bool AWonLeg, bool AFillTons, bool AClear);
    QString SplitPentathlonScore(int AStartfrom, bool AClear);
    // Whether a count keeps the figures of each partner (Player1 to Player3)
    // as well as the side's (Data()); a side of one player has no use for
    // them.
    enum class PartnerCounts { Kept, Skipped };
    // The counters of a split of AText of the kind (as counted by
    // Splitscore, SplitPairsScore or SplitTriplesscore with AFillTons and
    // AClear) without making any text: the Score texts stay as they are.
    // For the many legs of a statistics run: one pass over the text, no
    // list of its visits (VisitList is empty afterwards). With
    // PartnerCounts::Skipped only the side's counters are counted; the
    // partners' stay cleared.
    void CountLeg(SplitKind AKind, QStringView AText, int ADartsInLeg, bool AWonLeg,
                  PartnerCounts APartners = PartnerCounts::Kept);
    // The same of a text in UTF-8 bytes, as the engine stores it, read in
    // place.
    void CountLeg(SplitKind AKind, QUtf8StringView AText, int ADartsInLeg, bool AWonLeg,
                  PartnerCounts APartners = PartnerCounts::Kept);
    // The visits of the last split, each as its text, in order.
    QStringList VisitList() const;

    // The visit scores of a text (cut at "@"), in order; changes nothing.
    static std::vector<int> VisitScores(const QString& AText);
    // What the visit scores of a text (cut at "@") add up to.
    static qint64 VisitSum(const QString& AText);
    // Visit scores (0 to 180) as their texts, in order.
    static QStringList VisitTexts(const std::vector<int>& AVisits);
    // Visits in a text, "@" suffix included; changes nothing.
    static int CountRows(const QString& AScore);
    // Takes the empty cells (";;") out of a text; true when it held any.
    static bool DropEmptyCells(QString& AText);
    static std::unique_ptr<TQovScores> GetSplittedScores(const QString& AText);

private:
    QString Split(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, bool AClear, int AStartfrom);
    // Counts the visits of FVisits into the counters (with ACount) and sets
    // the checkout.
    void CountVisits(SplitKind AKind, int ADartsInLeg, bool AWonLeg, bool ACount, int AStartfrom);
    template <class View>
    void CountText(SplitKind AKind, View AText, int ADartsInLeg, bool AWonLeg, PartnerCounts APartners);
    // Counts visit number AVisitIndex (from 0) of a split, for its partner
    // too with APartners.
    void CountVisit(SplitKind AKind, int AVisitIndex, int AVisit, bool APartners);
    // The checkout of the FRows visits of a split, the last ALast, and the
    // darts of its finishing visit (for its partner too with APartners).
    void CountEnd(SplitKind AKind, int ALast, int ADartsInLeg, bool AWonLeg, bool ACount, bool APartners);
    TQovMatchdata& Partner(SplitKind AKind, int AVisit);

    TQovMatchdata FData;
    TQovMatchdata FPlayer1;
    TQovMatchdata FPlayer2;
    TQovMatchdata FPlayer3;
    std::vector<int> FVisits;
    int FRows = 0;
    int FMaxvalue = 177;
};

}  // namespace qov
