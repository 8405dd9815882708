#pragma once

#include <QLatin1StringView>

namespace qov {

// Names of the columns that the record classes write and read, one namespace
// per table (the table names are in TableNames.h). The table declarations of
// core/db/Tables*.cpp spell the same columns.

namespace columns {

namespace players {
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Name("Name");
inline constexpr QLatin1StringView Firstname("Firstname");
inline constexpr QLatin1StringView Lastname("Lastname");
inline constexpr QLatin1StringView Team("Team");
inline constexpr QLatin1StringView BirthDate("BirthDate");
inline constexpr QLatin1StringView Playertype("Playertype");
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
inline constexpr QLatin1StringView Division("iDiv");
inline constexpr QLatin1StringView Flagid("Flagid");
}  // namespace teams

// The entry tables Pairs, Triples, FourPersTeam and CountyTeam share these;
// the member places are MemberPrefix with their number (Player1, Player2, ...).
namespace entries {
inline constexpr QLatin1StringView Id("Id");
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
inline constexpr QLatin1StringView Match("iMatch");
}  // namespace entries

// The function-key scores: the key's virtual-key code (112 to 123 for F1 to
// F12), Shift held (a flag) and the score.
namespace fkeys {
inline constexpr QLatin1StringView Id("Id");
inline constexpr QLatin1StringView Fkey("Fkey");
inline constexpr QLatin1StringView Shift("Shift");
inline constexpr QLatin1StringView Keyvalue("Keyvalue");
}  // namespace fkeys

}  // namespace columns

}  // namespace qov
