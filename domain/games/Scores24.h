#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qov {

// Scoring around the clock: a player throws visit after visit for a set
// time; every visit is counted into the total, the darts, the average and
// the score bands. This is the count of one session, without clock or
// database.

// The score bands by the tag of their label, in the order of the labels.
struct TScoreBand {
    int Tag;       // the band's label tag
    int Low;
    int High;
    const char* Heading;
};
inline constexpr std::array<TScoreBand, 10> ScoreBands{{
    {45, 0, 45, "0-45"},
    {80, 46, 80, "46-80"},
    {99, 81, 99, "81-99"},
    {100, 100, 139, "TONS"},
    {125, 100, 125, "100-125"},
    {139, 126, 139, "126-139"},
    {140, 140, 177, "TONPLUS"},
    {169, 140, 169, "140-169"},
    {177, 170, 177, "170-177"},
    {180, 180, 180, "180"},
}};

class TScores24Tally {
public:
    // A visit counted (AAdd 1) or taken off (AAdd -1): the total, the darts
    // and every band that holds the score.
    void AddDecScore(int AScore, int AAdd);
    void Clear();

    int Totalscore() const { return FTotal; }
    int Darts() const { return FDarts; }
    int Visits() const { return FDarts / 3; }
    // The count of the band with that label tag; 0 for no band.
    int Band(int ATag) const;
    int Tons() const { return Band(100); }
    int Tonplus() const { return Band(140); }
    int Maxs() const { return Band(180); }

    // The total with thousands separators.
    QString ScoreText() const;
    // Points per dart with two decimals and "." as separator; "0.00" while
    // there are no darts or no points.
    QString AverageText() const;

private:
    int FTotal = 0;
    int FDarts = 0;
    std::array<int, ScoreBands.size()> FBands{};
};

// The clock: "hh:mm:ss" of the seconds, "00:00:00" when not positive.
QString Scores24ClockText(int ASeconds);

// The sounds that call a score: below 180 the prefix and the score; a 180 as
// the prefix, "180v" and AVariant (1 to 3) when that file exists (AVariantExists),
// else "180"; nothing above 180 or below 0.
QString Scores24SoundName(const QString& APrefix, int AScore, int AVariant, bool AVariantExists);

// The session report prints the visits in four columns a page, each column
// filled from the top before the next, and numbers them from 1.
inline constexpr int Scores24ReportColumns = 4;
struct TScores24ReportCell {
    int Page;    // from 0
    int Column;  // 0 to Scores24ReportColumns - 1
    int Row;     // from 0
};
// Where the visit of AIndex (from 0) stands with ARowsPerColumn lines in a
// column (taken as 1 when smaller).
TScores24ReportCell Scores24ReportCell(int AIndex, int ARowsPerColumn);

}  // namespace qov
