/*
 * Gives code that builds SQL one spelling of each column name, so that a mistyped constant fails
 * at compile time and not when a query runs. The constants are views on string literals and own no
 * memory. Names such as Id, MatchId and Playertype recur in several namespaces as separate
 * constants, so opening two of these with using directives makes a shared name ambiguous. Changing
 * a string here does not rename the column in an existing database file.
 */
#pragma once

#include <QLatin1StringView>

namespace qov {

// Names of the columns that the record classes write and read, one namespace
// per table (the table names are in TableNames.h). The table declarations of
// the match tables (storage/db/TablesMatches.cpp) are written with these
// constants; those of the other tables spell the same columns.

namespace columns {

namespace players {
// Being inline, a constant is one object for all source files that include the header; being
// constexpr, it is ready before any static object is built. The same holds for those below.
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Name("Name");
inline constexpr QLatin1StringView Firstname("Firstname");
inline constexpr QLatin1StringView Lastname("Lastname");
inline constexpr QLatin1StringView Team("Team");
inline constexpr QLatin1StringView BirthDate("BirthDate");
inline constexpr QLatin1StringView Playertype("Playertype");
// A whole column name here, though the same string serves as MemberPrefix in the entry tables,
// where a number follows it.
inline constexpr QLatin1StringView Player("Player");
inline constexpr QLatin1StringView Soundfile("Soundfile");
inline constexpr QLatin1StringView Suf("Suf");
inline constexpr QLatin1StringView Paid("Paid");
inline constexpr QLatin1StringView Entry("Entry");
inline constexpr QLatin1StringView Tourfilter("Tourfilter");
}  // namespace players

namespace teams {
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Name("Name");
inline constexpr QLatin1StringView ShortName("ShortName");
inline constexpr QLatin1StringView County("County");
// Constant and column differ: code says Division, the SQL gets iDiv. entries::Division carries the
// same string.
inline constexpr QLatin1StringView Division("iDiv");
inline constexpr QLatin1StringView Flagid("Flagid");
}  // namespace teams

// The entry tables Pairs, Triples, FourPersTeam and CountyTeam share these;
// the member places are MemberPrefix with their number (Player1, Player2, ...).
namespace entries {
inline constexpr QLatin1StringView Id("Id");
// Not a column by itself: place 3 of an entry is this prefix with 3 appended, Player3. Player1 and
// Player2 below spell out the first two places and must keep to the same prefix.
inline constexpr QLatin1StringView MemberPrefix("Player");
inline constexpr QLatin1StringView Player1("Player1");
inline constexpr QLatin1StringView Player2("Player2");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView TeamName("TeamName");
inline constexpr QLatin1StringView TeamId("TeamId");
inline constexpr QLatin1StringView DisplayName("DisplayName");
// FourPersTeam names its display column differently.
inline constexpr QLatin1StringView Display("Display");
inline constexpr QLatin1StringView Paid("Paid");
inline constexpr QLatin1StringView Entry("Entry");
inline constexpr QLatin1StringView Deleted("Deleted");
inline constexpr QLatin1StringView Teamtype("Teamtype");
inline constexpr QLatin1StringView Division("iDiv");
inline constexpr QLatin1StringView Players("Players");
// As with Division, the column has an i in front that the constant lacks.
inline constexpr QLatin1StringView Match("iMatch");
}  // namespace entries

// The tables of matches, legs and statistics (storage/db/TablesMatches.cpp).

// Matchlog: one row a match; its Id is the match id.
namespace matchlog {
// The statistics restrict SingleStats with MatchId IN (SELECT Id FROM Matchlog ...), so the
// MatchId there must hold values of this column.
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Title("Title");
// Lets the statistics narrow a match type to one day, inside the same subselect. An invalid date,
// or one up to 30 December 1899, adds no such condition.
inline constexpr QLatin1StringView TheDate("TheDate");
// The -1 that callers of the statistics pass for no restriction is not compared with this column;
// the condition is left out instead.
inline constexpr QLatin1StringView MatchType("MatchType");
inline constexpr QLatin1StringView LegFormat("LegFormat");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView Gametype("Gametype");
inline constexpr QLatin1StringView LegSetR("LegSetR");
inline constexpr QLatin1StringView LegSetL("LegSetL");
inline constexpr QLatin1StringView Version("Version");
inline constexpr QLatin1StringView Pentpoints("Pentpoints");
inline constexpr QLatin1StringView PlayAllLegs("PlayAllLegs");
inline constexpr QLatin1StringView Totallegs("Totallegs");
inline constexpr QLatin1StringView CueId("CueId");
}  // namespace matchlog

// Savedlegs: one row for each side of a finished leg.
namespace savedlegs {
// In this table the F in front is part of the column name; Id, Gridtext and GridtextLen do without
// it.
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView FRowcount("FRowcount");
inline constexpr QLatin1StringView FTonColor("FTonColor");
inline constexpr QLatin1StringView FShowTonColor("FShowTonColor");
inline constexpr QLatin1StringView FTonValue("FTonValue");
inline constexpr QLatin1StringView FTonPlusValue("FTonPlusValue");
inline constexpr QLatin1StringView FMaxValue("FMaxValue");
inline constexpr QLatin1StringView FAllowEdit("FAllowEdit");
inline constexpr QLatin1StringView FPlayerName("FPlayerName");
inline constexpr QLatin1StringView FCountry("FCountry");
// Score-sheet text with visits and points left in turn, as in "60,441,100,341". The splitter takes
// every other entry as a visit, beginning with the first, so whoever writes the text must keep
// that order.
inline constexpr QLatin1StringView Gridtext("Gridtext");
inline constexpr QLatin1StringView GridtextLen("GridtextLen");
// Id of the side that played the leg, which need not be a person: a rebuild for pairs or triples
// looks for the id of the pair or triple here and saves the results under the players' own ids.
inline constexpr QLatin1StringView FPlayerId("FPlayerId");
inline constexpr QLatin1StringView FIsSetActive("FIsSetActive");
inline constexpr QLatin1StringView FBestOfLegs("FBestOfLegs");
inline constexpr QLatin1StringView FTieBreak("FTieBreak");
inline constexpr QLatin1StringView FBestOfSets("FBestOfSets");
inline constexpr QLatin1StringView FTotalPoints("FTotalPoints");
inline constexpr QLatin1StringView FTotalDarts("FTotalDarts");
inline constexpr QLatin1StringView FLegswon("FLegswon");
inline constexpr QLatin1StringView FSetsWon("FSetsWon");
// A rebuild adds this up directly in singles. For pairs and triples it serves to find the darts in
// the finishing visit, while the other visits count three each.
inline constexpr QLatin1StringView FDartsUsed("FDartsUsed");
inline constexpr QLatin1StringView FTotalInLeg("FTotalInLeg");
inline constexpr QLatin1StringView FGameFormat("FGameFormat");
inline constexpr QLatin1StringView FGametype("FGametype");
inline constexpr QLatin1StringView FMatchType("FMatchType");
inline constexpr QLatin1StringView FLegStartPoints("FLegStartPoints");
inline constexpr QLatin1StringView FCurrentpos("FCurrentpos");
// 0 marks the leg as won when statistics are rebuilt; with another value it counts as played but
// not won.
inline constexpr QLatin1StringView FPointsleft("FPointsleft");
inline constexpr QLatin1StringView FHighestOutshot("FHighestOutshot");
inline constexpr QLatin1StringView FBestLeg("FBestLeg");
inline constexpr QLatin1StringView FTonplus("FTonplus");
inline constexpr QLatin1StringView FMaximums("FMaximums");
inline constexpr QLatin1StringView FTons("FTons");
inline constexpr QLatin1StringView FGameShot("FGameShot");
inline constexpr QLatin1StringView FSaveStats("FSaveStats");
inline constexpr QLatin1StringView FSide("FSide");
inline constexpr QLatin1StringView FScoreside("FScoreside");
// The match id has an F here, while DartsOut, SingleStats, Hits and Scores call it MatchId, so one
// WHERE text cannot serve both kinds of table.
inline constexpr QLatin1StringView FMatchId("FMatchId");
// The statistics read the legs of a match in this order. In DartsOut, Hits and Scores the column
// is Legnum.
inline constexpr QLatin1StringView FLegnum("FLegnum");
inline constexpr QLatin1StringView FStartedMatch("FStartedMatch");
inline constexpr QLatin1StringView FTeamId("FTeamId");
}  // namespace savedlegs

// DartsOut: the checkouts.
namespace dartsout {
// The maximum over a player's rows in a match becomes his highest checkout in TQovPlayerStats.
inline constexpr QLatin1StringView Outshot("Outshot");
// Fewer is better here: the minimum is taken as the best leg, so a row with 0 darts would beat the
// real ones.
inline constexpr QLatin1StringView Darts("Darts");
inline constexpr QLatin1StringView TheDate("TheDate");
inline constexpr QLatin1StringView PlayerId("PlayerId");
inline constexpr QLatin1StringView LegFormat("LegFormat");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView Comments("Comments");
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView MatchType("MatchType");
inline constexpr QLatin1StringView Legnum("Legnum");
}  // namespace dartsout

// SingleStats: the counters of a player in a match.
namespace singlestats {
// MatchId and PlayerId together pick out a player's row. Edit updates what matches both and
// inserts when nothing does, so a second row for the same two ids would be raised by each later
// update too and counted again in the sums.
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView PlayerId("PlayerId");
// The statistics classes spell this and the other columns of the table as literals in their SQL,
// so a rename has to be made there as well.
inline constexpr QLatin1StringView Points("Points");
inline constexpr QLatin1StringView Darts("Darts");
// The win rule compares Legswon with half of this, rounded down, so an even split of the legs is
// no win.
inline constexpr QLatin1StringView LegsPlayed("LegsPlayed");
inline constexpr QLatin1StringView Legswon("Legswon");
// A visit falls into one score band at most, so Tons, Tonplus and Maxs can be added together
// without counting a visit twice, as the average per leg in TQovPlayerStats does.
inline constexpr QLatin1StringView Tons("Tons");
inline constexpr QLatin1StringView Tonplus("Tonplus");
inline constexpr QLatin1StringView Maxs("Maxs");
// Not a running sum like the counters above: Edit keeps the higher of stored and new value unless
// told to overwrite, and a rebuild stores the best finish among the won legs.
inline constexpr QLatin1StringView BestShot("BestShot");
}  // namespace singlestats

// Hits: the throws at doubles.
namespace hits {
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView PlayerId("PlayerId");
inline constexpr QLatin1StringView ThrowsOnDouble("ThrowsOnDouble");
// The column has the name of its table; as a constant it is hits::Hits, with namespace and
// constant differing just in case.
inline constexpr QLatin1StringView Hits("Hits");
inline constexpr QLatin1StringView Legnum("Legnum");
}  // namespace hits

// Scores: the visits.
namespace scores {
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView PlayerId("PlayerId");
// Same strings as Points and Darts in singlestats, where they are totals of a match. Taking the
// wrong namespace therefore still compiles and gives the same SQL, but misleads the reader.
inline constexpr QLatin1StringView Points("Points");
inline constexpr QLatin1StringView Darts("Darts");
inline constexpr QLatin1StringView Row("Row");
inline constexpr QLatin1StringView Legnum("Legnum");
inline constexpr QLatin1StringView Outshot("Outshot");
}  // namespace scores

// Restore: the state of the match in play.
namespace restore {
inline constexpr QLatin1StringView Title("Title");
inline constexpr QLatin1StringView Matchdate("Matchdate");
// Many columns of this table come in pairs with L and R at the end, so a change to one usually
// concerns its partner as well.
inline constexpr QLatin1StringView ScoreL("ScoreL");
inline constexpr QLatin1StringView ScoreR("ScoreR");
inline constexpr QLatin1StringView Side("Side");
inline constexpr QLatin1StringView PointsL("PointsL");
inline constexpr QLatin1StringView PointsR("PointsR");
inline constexpr QLatin1StringView PlayerId("PlayerId");
inline constexpr QLatin1StringView Darts("Darts");
// This pair ends in a small l and r, unlike ScoreL and ScoreR. A name put together from a stem and
// a capital letter would differ from these constants in case.
inline constexpr QLatin1StringView Dartsl("Dartsl");
inline constexpr QLatin1StringView Dartsr("Dartsr");
inline constexpr QLatin1StringView Legshot("Legshot");
inline constexpr QLatin1StringView Rowcountpos("Rowcountpos");
inline constexpr QLatin1StringView Setactive("Setactive");
inline constexpr QLatin1StringView SetLegsWon("SetLegsWon");
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView ScoresEntered("ScoresEntered");
inline constexpr QLatin1StringView Legnum("Legnum");
inline constexpr QLatin1StringView MaxL("MaxL");
inline constexpr QLatin1StringView MaxR("MaxR");
inline constexpr QLatin1StringView TonTonpMaxL("TonTonpMaxL");
inline constexpr QLatin1StringView TonTonpMaxR("TonTonpMaxR");
inline constexpr QLatin1StringView TonTonpMaxVal("TonTonpMaxVal");
inline constexpr QLatin1StringView TotalInLeg("TotalInLeg");
inline constexpr QLatin1StringView PairPlayerL("PairPlayerL");
inline constexpr QLatin1StringView PairPlayerR("PairPlayerR");
inline constexpr QLatin1StringView TeamPlayer12L("TeamPlayer12L");
inline constexpr QLatin1StringView TeamPlayer34L("TeamPlayer34L");
inline constexpr QLatin1StringView TeamPlayer5L("TeamPlayer5L");
inline constexpr QLatin1StringView TeamPlayer12R("TeamPlayer12R");
inline constexpr QLatin1StringView TeamPlayer34R("TeamPlayer34R");
// Has no letter at the end, while TeamPlayer5L has one, so a name built from stem and side letter
// would miss this column.
inline constexpr QLatin1StringView TeamPlayer5("TeamPlayer5");
inline constexpr QLatin1StringView StartPoints("StartPoints");
// Without the F of savedlegs::FPointsleft; the two constants cannot stand in for each other.
inline constexpr QLatin1StringView Pointsleft("Pointsleft");
inline constexpr QLatin1StringView BestOfLegSets("BestOfLegSets");
inline constexpr QLatin1StringView DartsUsed("DartsUsed");
inline constexpr QLatin1StringView GameMatchFormat("GameMatchFormat");
inline constexpr QLatin1StringView MyTurnStartTie("MyTurnStartTie");
inline constexpr QLatin1StringView Legswon("Legswon");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView TeamId("TeamId");
inline constexpr QLatin1StringView PlayAllLegs("PlayAllLegs");
inline constexpr QLatin1StringView SideIds("SideIds");
inline constexpr QLatin1StringView SideValues("SideValues");
}  // namespace restore

// TeamMatchLog: the deciding leg of a team match.
namespace teammatchlog {
inline constexpr QLatin1StringView MatchId("MatchId");
inline constexpr QLatin1StringView Matchno("Matchno");
// Player, Leg, Darts and TeamId each exist with 1 and with 2, so both sides fit in one row,
// whereas SingleStats takes a row for each player.
inline constexpr QLatin1StringView Player1("Player1");
inline constexpr QLatin1StringView Player2("Player2");
inline constexpr QLatin1StringView Leg1("Leg1");
inline constexpr QLatin1StringView Leg2("Leg2");
inline constexpr QLatin1StringView Darts1("Darts1");
inline constexpr QLatin1StringView Darts2("Darts2");
inline constexpr QLatin1StringView TeamId1("TeamId1");
inline constexpr QLatin1StringView TeamId2("TeamId2");
}  // namespace teammatchlog
namespace attendance {
// The days are fixed columns, so a further day would need a change to the table as well as a
// constant here.
inline constexpr QLatin1StringView Day1("Day1");
inline constexpr QLatin1StringView Day2("Day2");
inline constexpr QLatin1StringView Venue("Venue");
}  // namespace attendance

namespace tournament {
// Many names below recur in roundrobin, among them Playertype, Groups, Drawtype, Seeds and
// Startfrom. Each table has constants of its own, so a column can be renamed in one without
// touching the other.
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Name("Name");
inline constexpr QLatin1StringView Description("Description");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView MatchType("MatchType");
inline constexpr QLatin1StringView Drawtype("Drawtype");
inline constexpr QLatin1StringView TheDate("TheDate");
inline constexpr QLatin1StringView Groups("Groups");
inline constexpr QLatin1StringView Sessions("Sessions");
inline constexpr QLatin1StringView Header("Header");
inline constexpr QLatin1StringView Footer("Footer");
inline constexpr QLatin1StringView Msg("Msg");
inline constexpr QLatin1StringView Wdftable("Wdftable");
inline constexpr QLatin1StringView Seeds("Seeds");
inline constexpr QLatin1StringView Startfrom("Startfrom");
}  // namespace tournament

// The round robins: RoundRobin (one row a round robin), RoundRobinlines (an
// entry's line in a group), RoundRobinpoints (a fixture of a group with its
// result), RRpos (the saved order of a group's fixtures), Toss (board, time,
// marker and toss of a fixture).
namespace roundrobin {
inline constexpr QLatin1StringView Id("Id");
// The round robin has a Title where the tournament has a Name, so code that handles both has to
// choose the constant by table.
inline constexpr QLatin1StringView Title("Title");
inline constexpr QLatin1StringView Playertype("Playertype");
inline constexpr QLatin1StringView Groups("Groups");
inline constexpr QLatin1StringView Players("Players");
inline constexpr QLatin1StringView Drawtype("Drawtype");
inline constexpr QLatin1StringView BestOf("BestOf");
inline constexpr QLatin1StringView PtsWin("PtsWin");
inline constexpr QLatin1StringView PtsDraw("PtsDraw");
inline constexpr QLatin1StringView Pointsprleg("Pointsprleg");
// Differs from Wdftable below by its ending alone. This table has both columns, the tournament
// just Wdftable.
inline constexpr QLatin1StringView Wdftype("Wdftype");
inline constexpr QLatin1StringView Startfrom("Startfrom");
inline constexpr QLatin1StringView Rounds("Rounds");
inline constexpr QLatin1StringView Layout("Layout");
inline constexpr QLatin1StringView Bolegs("Bolegs");
inline constexpr QLatin1StringView TheDate("TheDate");
inline constexpr QLatin1StringView Header("Header");
inline constexpr QLatin1StringView Footer("Footer");
inline constexpr QLatin1StringView PlayAllLegs("PlayAllLegs");
inline constexpr QLatin1StringView Wdftable("Wdftable");
inline constexpr QLatin1StringView Num("Num");
inline constexpr QLatin1StringView Seeds("Seeds");
}  // namespace roundrobin

namespace roundrobinpoints {
inline constexpr QLatin1StringView Groupnum("Groupnum");
inline constexpr QLatin1StringView Player("Player");
inline constexpr QLatin1StringView Opponent("Opponent");
inline constexpr QLatin1StringView Line("Line");
inline constexpr QLatin1StringView Matchnum("Matchnum");
inline constexpr QLatin1StringView Legfor("Legfor");
inline constexpr QLatin1StringView Legag("Legag");
inline constexpr QLatin1StringView Round("Round");
inline constexpr QLatin1StringView MatchId("MatchId");
}  // namespace roundrobinpoints

namespace rrpos {
// Player, Opponent and Line have the same names in roundrobinpoints, so a query that joins the two
// tables has to qualify all three.
inline constexpr QLatin1StringView Player("Player");
inline constexpr QLatin1StringView Opponent("Opponent");
inline constexpr QLatin1StringView Line("Line");
}  // namespace rrpos

namespace toss {
// Even a single column gets its own namespace, so that the code using it still names the table.
inline constexpr QLatin1StringView Marker("Marker");
}  // namespace toss

}  // namespace columns

}  // namespace qov
