/*
 * Describes the points tables of the five kinds, ranks their rows and turns round-robin standings
 * into values for their columns. The kind selects columns, captions and titles, while the
 * round-robin type selects how wins become points; WdfTypeFitsKind ties the two together. Field
 * names link the parts, so the columns listed here must agree with the fields that
 * WdfRankingWrites names.
 */
#include "domain/knockout/WdfTables.h"

#include <algorithm>

namespace qov {

namespace {

TWdfColumn WdfColumn(const char* AFirst, const char* ASecond, const char* AField)
{
    return {QString::fromLatin1(AFirst) + QStringLiteral("\r\n") + QString::fromLatin1(ASecond),
            QString::fromLatin1(AField)};
}

}  // namespace

// The same field holds different things in different kinds: S4 is singles D in kind 0, the girls'
// round robin in kind 2 and round robin B in kind 3. A changed layout therefore also affects
// SinglesField and WdfRankingWrites.
std::vector<TWdfColumn> WdfPointColumns(int AKind)
{
    switch (AKind) {
    case 0:
    case 1:
        return {WdfColumn("Singles ", "A", "S1"), WdfColumn("Singles ", "B", "S2"), WdfColumn("Singles ", "C", "S3"),
                WdfColumn("Singles ", "D", "S4"), WdfColumn("Pairs", "A", "P1"),    WdfColumn("Pairs", "B", "P2"),
                WdfColumn("Team", "RR", "RR"),    WdfColumn("Team", "RR Bonus", "RRBonus"), WdfColumn("Team", "KO", "TKo")};
    case 2:
        return {WdfColumn("Boys", "RR", "S1"),  WdfColumn("Boys", "RR Bonus", "S2"),  WdfColumn("Boys", "KO", "S3"),
                WdfColumn("Girls", "RR", "S4"), WdfColumn("Girls", "RR Bonus", "P1"), WdfColumn("Girls", "KO", "P2"),
                WdfColumn("Pairs", "RR", "RR"), WdfColumn("Pair", "RR Bonus", "RRBonus"), WdfColumn("Pair", "KO", "TKo")};
    case 3:
        return {WdfColumn("Singles ", "A", "S1"),    WdfColumn("Singles ", "B", "S2"), WdfColumn("Singles ", "RR A", "S3"),
                WdfColumn("Singles ", "RR B", "S4"), WdfColumn("Pairs", "RR", "RR"),   WdfColumn("Pairs", "KO", "TKo")};
    case 4:
        return {WdfColumn("Singles ", "A", "S1"), WdfColumn("Singles ", "B", "S2"), WdfColumn("Singles ", "C", "S3"),
                WdfColumn("Singles ", "D", "S4"), WdfColumn("Pairs", "A", "P1"),    WdfColumn("Pairs", "B", "P2"),
                WdfColumn("Team", "RR", "RR"),    WdfColumn("Team", "KO", "TKo")};
    default:
        return {};
    }
}

QStringList WdfGridHeaders(int AKind)
{
    QStringList headers{QStringLiteral("Country")};
    for (const TWdfColumn& column : WdfPointColumns(AKind))
        headers << column.Header;
    headers << QStringLiteral("Total\r\npoints") << QStringLiteral("Pos");
    return headers;
}

QString WdfNewTableCaption(int AKind)
{
    static const char* const captions[] = {"New WDF Men's table", "New WDF Womens table",
                                           "New WDF Youth World Cup table", "New WDF Europe Cup Girls table",
                                           "New WDF Europe Cup Boys table"};
    // The bounds check protects the array index; WdfTableKinds must not exceed the number of
    // captions.
    return AKind >= 0 && AKind < WdfTableKinds ? QString::fromLatin1(captions[AKind]) : QString();
}

QString WdfProposedTitle(int AKind, int AYear)
{
    static const char* const words[] = {"Mens", "Womens", "Youth", "Girls", "Boys"};
    if (AKind < 0 || AKind >= WdfTableKinds)
        return {};
    return QStringLiteral("%1 %2 - %3")
        .arg(AKind <= 2 ? QStringLiteral("World Cup ") : QStringLiteral("Europe Cup "))
        .arg(AYear)
        .arg(QString::fromLatin1(words[AKind]));
}

// The position in this list is the type number used by WdfTypeFitsKind and WdfRankingWrites, with
// 0 for the prompt. Inserting or moving an entry would shift those numbers.
QStringList WdfRoundRobinTypeNames()
{
    return {QStringLiteral("<select Round Robin type>"),
            QStringLiteral("WDF - Mens Team"),
            QStringLiteral("WDF - Womens Pairs"),
            QStringLiteral("WDF - Boys Singles"),
            QStringLiteral("WDF - Girls Singles"),
            QStringLiteral("WDF - Youth Pairs"),
            QStringLiteral("WDF - Europe Cup Girls Pairs"),
            QStringLiteral("WDF - Europe Cup Boys Team"),
            QStringLiteral("WDF - Europe Cup Girls Singles"),
            QStringLiteral("WDF - Womens Team")};
}

bool WdfTypeFitsKind(int AType, int AKind)
{
    switch (AType) {
    case 1:
        return AKind == 0;
    case 2:
    case 9:
        return AKind == 1;
    case 3:
    case 4:
    case 5:
        return AKind == 2;
    case 6:
    case 8:
        return AKind == 3;
    case 7:
        return AKind == 4;
    default:
        return false;
    }
}

// Rows with team 0 get position 0 and keep their old total. The others are ranked through pointers
// into ARows, so the rows themselves may only be moved after the positions are set.
void RankWdfTable(std::vector<TWdfTableRow>& ARows, bool ASort)
{
    std::vector<TWdfTableRow*> ranked;
    for (TWdfTableRow& row : ARows) {
        row.Position = 0;
        if (row.Team == 0)
            continue;
        row.Total = 0;
        for (int points : row.Points)
            row.Total += points;
        ranked.push_back(&row);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const TWdfTableRow* a, const TWdfTableRow* b) { return a->Total > b->Total; });
    // Equal totals share a position and the next one skips ahead: totals 10, 8, 8 and 5 give
    // positions 1, 2, 2 and 4.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranked[i]->Position =
            i > 0 && ranked[i]->Total == ranked[i - 1]->Total ? ranked[i - 1]->Position : static_cast<int>(i) + 1;
    if (ASort)
        std::stable_sort(ARows.begin(), ARows.end(), [](const TWdfTableRow& a, const TWdfTableRow& b) {
            // Position 0 would sort first as a number, so rows without a rank are sent to the end
            // explicitly.
            if ((a.Position == 0) != (b.Position == 0))
                return b.Position == 0;
            return a.Position < b.Position;
        });
}

// ARows must come in finishing order, because the index serves as the place. Each row yields one
// write for its wins, and the first two places may yield a bonus write as well.
std::vector<TWdfRankingWrite> WdfRankingWrites(int AType, int AKind, const std::vector<TWdfRankingRow>& ARows,
                                               int APlayersThrough)
{
    std::vector<TWdfRankingWrite> writes;
    if (!WdfTypeFitsKind(AType, AKind))
        return writes;
    const bool teamType = AType == 1 || AType == 9 || AType == 7;
    // Stays empty for types 6, 7 and 8, which earn no bonus; their kinds 3 and 4 have no bonus
    // column either.
    QString bonusField;
    if (AType == 1 || AType == 2 || AType == 5 || AType == 9)
        bonusField = QStringLiteral("RRBonus");
    else if (AType == 3)
        bonusField = QStringLiteral("S2");
    else if (AType == 4)
        bonusField = QStringLiteral("P1");
    // Drops only when a bonus is given: normally first place gets 3 and second 2, but if the first
    // has no wins, a second with wins gets 3.
    int bonus = 3;
    int extra = 0;
    for (std::size_t index = 0; index < ARows.size(); ++index) {
        const int i = static_cast<int>(index) + 1;
        const TWdfRankingRow& row = ARows[index];
        const int wins = row.Wins;
        QString field = QStringLiteral("RR");
        int value = wins;
        switch (AType) {
        case 2:
        case 6:
            // Only type 6 fits kind 3, so type 2 keeps its plain wins. With 2 players through, a
            // third place with 3 wins gets 2 + 3 = 5, while one without wins gets 0.
            if (APlayersThrough > 0 && AKind == 3)
                extra = wins > 0 && i > APlayersThrough ? 2 : 0;
            value = extra + wins;
            break;
        case 3:
        case 4:
            field = AType == 3 ? QStringLiteral("S1") : QStringLiteral("S4");
            value = extra + wins;
            break;
        case 5:
            value = extra + wins;
            break;
        case 7:
            // Places below those going through get 4 on top of at least one win: with 2 through, a
            // third place with 1 win gets 5.
            value = APlayersThrough < 1 ? wins : (wins >= 1 && i > APlayersThrough ? 4 + wins : wins);
            break;
        case 8:
            if (APlayersThrough > 0)
                extra = wins > 0 && i > APlayersThrough ? 1 : 0;
            // These are the round robin A and B columns of kind 3; any suffix other than A counts
            // as B.
            field = row.Suffix == u"A" ? QStringLiteral("S3") : QStringLiteral("S4");
            value = extra + wins;
            break;
        default:
            break;
        }
        writes.push_back({row.Country, field, value, teamType && i != 3});
        if (!bonusField.isEmpty() && i <= 2 && wins > 0)
            writes.push_back({row.Country, bonusField, bonus--, false});
    }
    return writes;
}

}  // namespace qov
