/*
 * Converts order-of-play rows into titled groups of cards ready for printing. The rows are walked
 * once in the order given; each becomes one card in the group opened last, so rows of one group
 * must stand together to share a title.
 */
#include "domain/reports/OrderOfPlayReport.h"

#include "domain/util/QovUtil.h"

namespace qov {

namespace {

// Group numbers from this one on print as numbers even with letters.
constexpr int FirstNumberedGroup = 24;

QString GroupPageTitle(const QString& ATitle, const QString& ALabel)
{
    return ALabel.isEmpty() ? ATitle : ATitle + QStringLiteral(" - Group ") + ALabel;
}

}  // namespace

QString OopReportGroupLabel(int AGroups, int AGroup, bool ALetters)
{
    if (AGroups <= 1)
        return {};
    return ALetters ? TQovUtil::Num2Char(AGroup) : QString::number(AGroup);
}

std::vector<TOopReportGroup> PlanOrderOfPlayReport(const std::vector<TOopReportRow>& ARows, const QString& ATitle,
                                                   const QString& AFormat, bool AAllGroups,
                                                   const QString& AGroupLabel, bool ALetters)
{
    std::vector<TOopReportGroup> groups;
    if (ARows.empty())
        return groups;
    // One choice holds for the whole report and looks at the last row only, so it relies on the
    // highest group number coming last. A last group of 23 gives letters, 24 gives numbers
    // throughout.
    const bool letters = ALetters && ARows.back().Group < FirstNumberedGroup;
    int current = 0;
    for (const TOopReportRow& row : ARows) {
        const QString label = !AAllGroups ? AGroupLabel
            : letters                     ? TQovUtil::Num2Char(row.Group)
                                          : QString::number(row.Group);
        // The empty test opens the first group even when its number equals the starting value 0.
        if (groups.empty() || (AAllGroups && row.Group != current)) {
            groups.push_back({GroupPageTitle(ATitle, label), {}});
            current = row.Group;
        }
        TOopReportCard card;
        // A match number that is not a whole number becomes 0.
        card.Matchnum = row.Matchnum.toInt();
        card.Player1 = row.Player1;
        card.Player2 = row.Player2;
        card.Start1 = row.Toss == QStringLiteral("L") ? QStringLiteral("X") : QString();
        card.Start2 = row.Toss == QStringLiteral("R") ? QStringLiteral("X") : QString();
        // One side other than "0" is enough to print both, so 3-0 appears in full.
        if (row.Legs1 != QStringLiteral("0") || row.Legs2 != QStringLiteral("0")) {
            card.LegSetL = row.Legs1;
            card.LegSetR = row.Legs2;
        }
        card.Board = row.Board;
        card.Time = row.Time;
        card.Marker = row.Marker;
        card.Format = AFormat;
        card.Group = label;
        groups.back().Cards.push_back(card);
    }
    return groups;
}

}  // namespace qov
