/*
 * Collects one player's figures for one match and adds them to that match's row in SingleStats.
 * Edit works on top of what is stored, so calling it twice with the same object counts the figures
 * twice. The averages, the Won flag and the object's own match and player ids are not used by it.
 */
#include "stats/QovStats.h"

#include "platform/DbQuery.h"

#include <algorithm>

TQovStats::TQovStats()
{
    Clear();
}

void TQovStats::Clear()
{
    FMatchId = 0;
    FPlayerId = 0;
    FLegsplayed = 0;
    FLegsWon = 0;
    FDarts = 0;
    FPoints = 0;
    FTons = 0;
    FTonPlus = 0;
    FMax = 0;
    FBestShot = 0;
    FId = 0;
    FWon = false;
    FAverage = 0;
    FAverage3 = 0;
}

bool TQovStats::Edit(int AMatchid, int APlayerid, std::unique_ptr<qov::DbQuery> AQuery, bool ASaveBestshot)
{
    // The query must not be null. The parameter owns it, so it is freed on each return.
    qov::DbQuery& query = *AQuery;
    if (!query.Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"), {AMatchid, APlayerid}))
        return false;
    if (query.IsEmpty())
        query.Append();
    else
        query.Edit();
    // An empty column counts as 0.
    const auto add = [&query](const QString& AColumn, int AValue) {
        // With 30 darts stored and 15 in the object, the row gets 45.
        query.SetValue(AColumn, query.AsInteger(AColumn) + AValue);
    };
    query.SetValue(QStringLiteral("PlayerId"), APlayerid);
    query.SetValue(QStringLiteral("MatchId"), AMatchid);
    add(QStringLiteral("Darts"), FDarts);
    add(QStringLiteral("Points"), FPoints);
    add(QStringLiteral("LegsPlayed"), FLegsplayed);
    add(QStringLiteral("Legswon"), FLegsWon);
    add(QStringLiteral("Tons"), FTons);
    add(QStringLiteral("Tonplus"), FTonPlus);
    add(QStringLiteral("Maxs"), FMax);
    const int stored = query.AsInteger(QStringLiteral("BestShot"));
    // With 80 stored and 64 in the object the row keeps 80, but ASaveBestshot writes 64, so it can
    // also lower the value.
    query.SetValue(QStringLiteral("BestShot"), ASaveBestshot ? FBestShot : std::max(stored, FBestShot));
    return query.Post().has_value();
}
