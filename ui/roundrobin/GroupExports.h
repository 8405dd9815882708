#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"

namespace qov {

class DbConnection;
class TRoundRobinMulti;
class TRoundRobinOOP;

// The Excel exports of one group of a round robin in the standings layout:
// its table, its order of play as shown, and its fixtures grouped by round
// (blocks of "Match" columns to fill in dates) or by player. Each sheet is
// named after the group's title and sent to a new workbook in the export
// folder, which the operator may open at once (ExportSheetToExcel).

// "Num", then the standings grid's columns, one row for each of its rows.
TSheetTable GroupTableSheet(const TRoundRobinMulti& AStandings);
// "Num", "Player", "Opponent", "Result", "Round", "Fixture" for every row
// the order-of-play grid shows; the result of a match not ended is its legs
// so far with its mark ("(1)-(0) In play"), which counts for nobody.
TSheetTable OrderOfPlaySheet(const TRoundRobinOOP& AOrder);
// The group's stored fixtures by round, the entries numbered by id and
// listed below with their names (ADrawtype: 0 players, 4 triples, 7 teams;
// other kinds by number only).
Result<TSheetTable> OrderOfPlayByRoundSheet(DbConnection& AConnection, int ADrawtype, const TRoundRobinOOP& AOrder);
// The group's stored fixtures under their home entries (entries in line
// order, fixtures in the order of play), for singles (APlayertype and
// ADrawtype 0), triples and teams; the sheet has no fixtures for any other
// kind.
Result<TSheetTable> OrderOfPlayByPlayerSheet(DbConnection& AConnection, int APlayertype, int ADrawtype,
                                             const TRoundRobinOOP& AOrder);

// The commands: the sheet into a new workbook; the file written, empty when
// none was (a failure is shown).
QString ExportGroupTableToExcel(const TRoundRobinMulti& AStandings);
QString ExportOrderOfPlayToExcel(const TRoundRobinOOP& AOrder);
QString FillOrderOfPlayByRound(DbConnection& AConnection, int ADrawtype, const TRoundRobinOOP& AOrder);
QString FillOrderOfPlayByPlayer(DbConnection& AConnection, int APlayertype, int ADrawtype,
                                const TRoundRobinOOP& AOrder);

}  // namespace qov
