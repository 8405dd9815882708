/*
 * Builds the texts shown for order-of-play rows and decides which entry starts each match of a
 * group. The text functions, the result format and the toss test are independent of one another
 * and keep no state. TossGroupRows changes the caller's rows in place and depends on their order,
 * since later rows are decided by the starts counted from earlier ones.
 */
#include "domain/roundrobin/OrderOfPlayRows.h"

#include <map>

namespace qov {

QString OopRowBoardTimeMarkerText(const QString& ABoard, const QString& ATime, const QString& AMarker)
{
    QString text = ABoard;
    if (!ATime.isEmpty())
        text = ABoard.isEmpty() ? QString(QStringLiteral("    Time: ") + ATime)
                                : QString(text + QStringLiteral("  Time: ") + ATime);
    if (!AMarker.isEmpty())
        text += QStringLiteral("  Marker: ") + AMarker;
    return text;
}

QString OopRowPlayersText(const QString& AHome, const QString& AAway)
{
    return AHome + AAway;
}

QString TossText(int ATossvalue)
{
    switch (ATossvalue) {
    case 1:
        return QStringLiteral("L");
    case 2:
        return QStringLiteral("R");
    default:
        return QStringLiteral("N");
    }
}

TResultFormat RoundRobinResultFormat(int ABestOf, bool APlayed)
{
    // An even number of legs can be shared equally: best of 6 can end 3-3, best of 5 cannot.
    return {ABestOf, ABestOf % 2 == 0, APlayed};
}

bool IsTossDone(const std::vector<TTossRow>& ARows)
{
    for (const TTossRow& row : ARows)
        if (row.Toss != QStringLiteral("N"))
            return true;
    return false;
}

void TossGroupRows(std::vector<TTossRow>& ARows, int AEntries, const std::function<int()>& ADraw)
{
    if (AEntries <= 0)
        return;
    // Holds only the starts given out during this call; toss texts already in the rows are not
    // counted.
    std::map<int, int> starts;
    const auto startsOf = [&starts](int APlace) { return APlace >= 1 ? starts[APlace] : 0; };
    const auto count = [&starts](int APlace) {
        if (APlace >= 1)
            ++starts[APlace];
    };
    // An entry with a place below 1 can still be drawn as the starter, but its start is not
    // counted.
    const auto draw = [&](TTossRow& ARow) {
        if (ADraw() % 2 == 0) {
            ARow.Toss = QStringLiteral("L");
            count(ARow.HomePlace);
        } else {
            ARow.Toss = QStringLiteral("R");
            count(ARow.AwayPlace);
        }
    };
    // For 5 entries this is 3. The limit applies to the row index, so a bye row among the first
    // rows uses up one of these draws.
    const std::size_t drawn = std::size_t((AEntries + 1) / 2);
    for (std::size_t i = 0; i < ARows.size(); ++i) {
        TTossRow& row = ARows[i];
        if (row.Bye)
            continue;
        if (i < drawn) {
            draw(row);
            continue;
        }
        if (row.HomePlace < 1 || row.AwayPlace < 1)
            continue;
        const int home = startsOf(row.HomePlace);
        const int away = startsOf(row.AwayPlace);
        // If place 1 has one start and place 3 has none, the row 1-3 becomes "R" and both then
        // stand at one.
        if (away < home) {
            row.Toss = QStringLiteral("R");
            count(row.AwayPlace);
        } else if (home < away) {
            row.Toss = QStringLiteral("L");
            count(row.HomePlace);
        } else {
            draw(row);
        }
    }
}

}  // namespace qov
