#pragma once

#include "domain/knockout/WdfTables.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qov {

class DbConnection;

// The rows of the Wdf and WdfLines tables: the WDF points tables and their
// country lines.

struct TWdfTableInfo {
    int Id = 0;
    QString Title;
    int Kind = 0;  // Wdf.Playertype
};

// Every table, newest first.
Result<std::vector<TWdfTableInfo>> ListWdfTables(DbConnection& AConnection);

// The table of the id, or nothing when it is gone.
Result<std::optional<TWdfTableInfo>> ReadWdfTable(DbConnection& AConnection, int ATableId);

// Appends a table of the kind and gives its id.
Result<int> CreateWdfTable(DbConnection& AConnection, int AKind, const QString& ATitle);

Result<void> RenameWdfTable(DbConnection& AConnection, int ATableId, const QString& ATitle);

// Deletes the table's row; its lines stay in WdfLines.
Result<void> DeleteWdfTable(DbConnection& AConnection, int ATableId);

// The lines of a table in line order with the points of the kind's columns;
// lines are renumbered 1, 2, 3, ... in the database so that gaps close.
Result<std::vector<TWdfTableRow>> LoadWdfLines(DbConnection& AConnection, int ATableId, int AKind);

// Sets every point column of the table's lines to 0.
Result<void> ClearWdfPoints(DbConnection& AConnection, int ATableId);

// Teams that may join the table: no county teams, none already in it, not
// "NO TEAM"; by name, with their ids.
Result<std::vector<std::pair<int, QString>>> ListTeamsNotInWdfTable(DbConnection& AConnection, int ATableId);

// Puts the team on line ALine of the table: the line's row is appended or,
// when it exists, keeps its points and takes the team.
Result<void> AddTeamToWdfTable(DbConnection& AConnection, int ATableId, int ATeam, int ALine);

// Stores a value in one point column of a country's line; a country without
// a line writes nothing. AField must be a point column of WdfLines.
Result<void> SaveWdfPoints(DbConnection& AConnection, int ATableId, int ATeam, const QString& AField, int AValue);

Result<void> DeleteWdfTableLine(DbConnection& AConnection, int ATableId, int ATeam);

// The country (team id) of a round-robin entry of the WDF type and, for a
// player, the player's team suffix; 0 when the entry is gone.
Result<int> WdfEntryCountry(DbConnection& AConnection, int AType, int AEntryId, QString* ASuffix = nullptr);

// One ranked entry of a group: its id and its wins.
struct TWdfRankedEntry {
    int EntryId = 0;
    int Wins = 0;
};

// Writes a group's final ranking into the table (one transaction). Gives
// whether any line was written; a missing table is a failure with the text
// "WDF table not found !".
Result<bool> SaveRankingPointsToWdf(DbConnection& AConnection, int ATableId, int AType,
                                    const std::vector<TWdfRankedEntry>& ARanking, int APlayersThrough);

}  // namespace qov
