#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// The list of the leg statistics window: the fastest legs or the highest
// checkouts stored in the database, for singles and teams, pairs and triples
// alike.

enum class TLegStatsKind {
    Legs = 0,       // fewest darts first, legs of one start score
    Checkouts = 1,  // highest checkout first, every start score
};

// One stored checkout row of the list.
struct TLegStatsRow {
    int DartsOutId = 0;
    int MatchId = 0;
    // The darts of the leg, or the checkout.
    int Value = 0;
    // The player, or the pair's or triple's names joined by "-".
    QString Name;
    // The player's team, or the pair's team or the triple's display name.
    QString Team;
    int MatchType = 0;
    QDateTime Date;
    int LegFormat = 0;
    int Legnum = 0;
};

// The rows of player type APlayerType with a value above 0, ordered by the
// value (legs ascending, checkouts descending) and then by date. Legs are
// those of start score AStartScore; a valid ADate keeps only the matches of
// that day.
Result<std::vector<TLegStatsRow>> ReadLegStats(DbConnection& AConnection, int AStartScore, int APlayerType,
                                               TLegStatsKind AKind, const QDate& ADate);

// "Singles", "Pairs", "Team", "Triples", "Triples" for the stored 0 to 4;
// empty for other numbers.
QString LegStatsMatchTypeText(int AMatchType);

// The texts of the list's columns 1 to 7 for a row: value, name, team, match
// type, date, start score and leg number (column 0 is the row's number).
QStringList LegStatsCells(const TLegStatsRow& ARow);

// What a row of the list belongs to: "%s\r\nDate: %s\r\nGametype: %s %s"
// with the match's title, short date, player type and match type; "Match not
// found !..." for a match that is no longer stored.
Result<QString> MatchInfoText(int AMatchId, DbConnection& AConnection);

}  // namespace qov
