/*
 * Gives the tables of the database files one spelling in C++, as compile-time constants that own
 * no memory: each is a view of a string literal, which lives as long as the program. The table and
 * index declarations take their names from here, and the name of a lookup index is built from the
 * table's name as well. Some SQL texts spell a table out by hand, so a string changed here has to
 * be changed there too, and a file made earlier would still hold the table under its former name.
 */
#pragma once

#include <QLatin1StringView>

namespace qov {

// Names of the tables of the database files. The table declarations in
// storage/db/Tables*.cpp and storage/db/SideDatabases.cpp use the same constants.

namespace tables {

// Players, teams and entries.
inline constexpr QLatin1StringView Players("Players");
// CreateTableTeams and SetScotland write Teams out in their SQL, so this string and theirs must
// stay the same.
inline constexpr QLatin1StringView Teams("Teams");
inline constexpr QLatin1StringView CountyTeam("CountyTeam");
inline constexpr QLatin1StringView FourPersTeam("FourPersTeam");
inline constexpr QLatin1StringView Pairs("Pairs");
inline constexpr QLatin1StringView Triples("Triples");

// Matches, legs and statistics.
inline constexpr QLatin1StringView Scores("Scores");
inline constexpr QLatin1StringView Matchlog("Matchlog");
// The start of index names too: NarrowStoredTextIndexes drops idxSavedlegsFCountry by its full
// name, which is "idx", this string and the column.
inline constexpr QLatin1StringView Savedlegs("Savedlegs");
inline constexpr QLatin1StringView DartsOut("DartsOut");
inline constexpr QLatin1StringView SingleStats("SingleStats");
inline constexpr QLatin1StringView Hits("Hits");
inline constexpr QLatin1StringView Restore("Restore");
inline constexpr QLatin1StringView TeamMatchLog("TeamMatchLog");
// The INSERT that fills in the default playing order names this table literally.
inline constexpr QLatin1StringView TeamPlayorder("TeamPlayorder");
// Spelled out as well in the INSERT of CreateTableNationPlayorder.
inline constexpr QLatin1StringView NationPlayorder("NationPlayorder");
inline constexpr QLatin1StringView MatchcueMain("MatchcueMain");
inline constexpr QLatin1StringView Matchcue("Matchcue");

// Competitions.
inline constexpr QLatin1StringView Tournament("Tournament");
inline constexpr QLatin1StringView Tourformat("Tourformat");
inline constexpr QLatin1StringView Draw("Draw");
inline constexpr QLatin1StringView Seeding("Seeding");
inline constexpr QLatin1StringView Pics("Pics");
inline constexpr QLatin1StringView RoundRobin("RoundRobin");
inline constexpr QLatin1StringView RoundRobinlines("RoundRobinlines");
inline constexpr QLatin1StringView RoundRobinpoints("RoundRobinpoints");
inline constexpr QLatin1StringView RRpos("RRpos");
inline constexpr QLatin1StringView Toss("Toss");
inline constexpr QLatin1StringView Wdf("Wdf");
inline constexpr QLatin1StringView WdfLines("WdfLines");
inline constexpr QLatin1StringView WDFPoints("WDFPoints");
inline constexpr QLatin1StringView Tourfilter("Tourfilter");
inline constexpr QLatin1StringView Leagues("Leagues");
inline constexpr QLatin1StringView Attendance("Attendance");

// Practice, other games and pictures.
inline constexpr QLatin1StringView Fkeys("Fkeys");
inline constexpr QLatin1StringView Gfx("Gfx");
inline constexpr QLatin1StringView Pent("Pent");
inline constexpr QLatin1StringView Pentlines("Pentlines");
inline constexpr QLatin1StringView Pentpoints("Pentpoints");
inline constexpr QLatin1StringView RTBoardData("RTBoardData");
inline constexpr QLatin1StringView RTBoardLog("RTBoardLog");
inline constexpr QLatin1StringView Scoring24("Scoring24");
inline constexpr QLatin1StringView Scoring24Data("Scoring24Data");

// Side database files: computer-opponent templates, live-score export.
inline constexpr QLatin1StringView Autoplay("Autoplay");
inline constexpr QLatin1StringView AutoplaySc("AutoplaySc");
inline constexpr QLatin1StringView Export("Export");

// The key column of every table.
inline constexpr QLatin1StringView Id("ID");

}  // namespace tables

}  // namespace qov
