// Tables of competitions: knockout tournaments, round robins, ranking
// points, player filters, leagues and attendance.

#include "storage/db/QovDatabase.h"

#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

namespace qov {

namespace {

// The third value means two things: for a text column it is the length (Name holds 60 characters),
// for a number column the default. A tournament stored without these columns therefore has 1
// group, 1 session and a Startfrom of 501.
constexpr FieldDecl kTournamentFields[] = {
    {qftText, "Name", 60},      {qftText, "Description", 40}, {qftLong, "Playertype", 0},
    {qftLong, "MatchType", 0},  {qftLong, "Drawtype", 0},     {qftDateTimeNow, "TheDate"},
    {qftLong, "Groups", 1},     {qftLong, "Sessions", 1},     {qftText, "Header", 100},
    {qftMemo, "Footer"},        {qftMemoNotice, "Msg"},       {qftLong, "Wdftable", 0},
    {qftLong, "Seeds", 0},      {qftLong, "Startfrom", 501},
};
// The declaration holds a span over the field array and copies nothing, so the array has to stand
// before it and live as long as the program, as a constant at namespace scope does.
constexpr TableDecl kTournament{tables::Tournament, TableMode::CreateOrUpgrade, kTournamentFields};

// Startfrom defaults to 0 here, but to 501 in Tournament and RoundRobin, so the column of the same
// name cannot be read alike in the three tables.
constexpr FieldDecl kTourformatFields[] = {
    {qftLong, "TournamentId", 0}, {qftLong, "FormatFrom", 0}, {qftLong, "FormatTo", 0},
    {qftLong, "Startfrom", 0},    {qftLong, "BestOfLegs", 0}, {qftLong, "BestOfSets", 0},
    {qftDateTimeNow, "TheDate"},
};
constexpr TableDecl kTourformat{tables::Tourformat, TableMode::CreateOrUpgrade, kTourformatFields};

// BTime and Board are texts with both a length and a default text: 10 characters with "00:00", and
// 10 characters with "0". Leaving out the length would put the default in the wrong argument.
constexpr FieldDecl kDrawFields[] = {
    {qftLong, "TournamentId", 0},   {qftLong, "MatchId", 0},        {qftLong, "Matchnum", 0},
    {qftBitFalse, "Playerpos"},     {qftLong, "PlayerId", 0},       {qftLong, "Legswon", 0},
    {qftText, "BTime", 10, "00:00"}, {qftText, "Board", 10, "0"},   {qftDateTimeNow, "TheDate"},
    {qftBitFalse, "Paid"},          {qftLong, "Start", 0},          {qftText, "Marker", 40},
    {qftLong, "Seed", 0},
};
// Indexed when the table is made. A column added to this list serves Draw tables made from then
// on; a file that already has the table needs an IndexDecl run by an upgrade step.
constexpr const char* kDrawIndexes[] = {"TournamentId", "Matchnum", "PlayerId", "MatchId"};
constexpr TableDecl kDraw{tables::Draw, TableMode::CreateOrUpgrade, kDrawFields, kDrawIndexes};

// TournamentId and PlayerId are plain numbers. A FieldDecl has no place for a foreign key, so
// nothing declared here removes these rows together with their tournament or player.
constexpr FieldDecl kSeedingFields[] = {
    {qftLong, "TournamentId", 0}, {qftLong, "PlayerId", 0}, {qftLong, "Seed", 0}, {qftLong, "Seedtype", 0},
};
constexpr const char* kSeedingIndexes[] = {"PlayerId", "TournamentId"};
constexpr TableDecl kSeeding{tables::Seeding, TableMode::CreateOrUpgrade, kSeedingFields, kSeedingIndexes};

constexpr FieldDecl kPicsFields[] = {
    {qftLongBinary, "Pict"}, {qftText, "Pictype", 10},
};
// With CreateOnly an existing Pics table is left as it is: a column added to kPicsFields would
// reach new files but not old ones, unless the mode changes too.
constexpr TableDecl kPics{tables::Pics, TableMode::CreateOnly, kPicsFields};

// Rows stored without these columns start as best of 5 with 1 point for a win, 0 for a draw, 1
// group, 1 round, a Num of 2 and a Startfrom of 501. Changing a number here changes a default, not
// a length.
constexpr FieldDecl kRoundRobinFields[] = {
    {qftText, "Title", 60},     {qftLong, "Playertype", 0}, {qftLong, "Groups", 1},
    {qftLong, "Players", 0},    {qftLong, "Drawtype", 0},   {qftLong, "BestOf", 5},
    {qftLong, "PtsWin", 1},     {qftLong, "PtsDraw", 0},    {qftBitFalse, "Pointsprleg"},
    {qftLong, "Wdftype", 0},    {qftLong, "Startfrom", 501}, {qftLong, "Rounds", 1},
    {qftLong, "Layout", 0},     {qftBitTrue, "Bolegs"},     {qftDateTimeNow, "TheDate"},
    {qftText, "Header", 100},   {qftMemo, "Footer"},        {qftBitFalse, "PlayAllLegs"},
    {qftLong, "Wdftable", 0},   {qftLong, "Num", 2},        {qftLong, "Seeds", 0},
};
constexpr TableDecl kRoundRobin{tables::RoundRobin, TableMode::CreateOrUpgrade, kRoundRobinFields};

// The group column has another name in each of the tables that refer to a round robin by RRId:
// Groupnum here and in RoundRobinpoints, RRGroup in RRpos, iGroup in Toss. A query that joins them
// must use each table's own name.
constexpr FieldDecl kRoundRobinlinesFields[] = {
    {qftLong, "RRId", 0}, {qftLong, "Groupnum", 0}, {qftLong, "Player", 0},
    {qftLong, "Line", 0}, {qftLong, "Outshot", 0},  {qftLong, "Maxs", 0},
};
constexpr TableDecl kRoundRobinlines{tables::RoundRobinlines, TableMode::CreateOrUpgrade, kRoundRobinlinesFields};

constexpr FieldDecl kRoundRobinpointsFields[] = {
    {qftLong, "RRId", 0},   {qftLong, "Groupnum", 0}, {qftLong, "Player", 0},   {qftLong, "Line", 0},
    {qftLong, "Matchnum", 0}, {qftLong, "Legfor", 0}, {qftLong, "Legag", 0},    {qftLong, "Posit", 0},
    {qftLong, "Won", 0},    {qftLong, "Draws", 0},    {qftLong, "Lost", 0},     {qftLong, "Points", 0},
    {qftLong, "Round", 0},  {qftLong, "Opponent", 0}, {qftLong, "MatchId", 0},
};
// An existing table gets the columns it lacks, so a new column can simply be added to the field
// list; its default then has to make sense for the rows already stored.
constexpr TableDecl kRoundRobinpoints{tables::RoundRobinpoints, TableMode::CreateOrUpgrade,
                                      kRoundRobinpointsFields};

constexpr FieldDecl kRRposFields[] = {
    {qftLong, "RRId", 0}, {qftLong, "RRGroup", 0}, {qftLong, "Player", 0}, {qftLong, "Opponent", 0},
    {qftLong, "Line", 0},
};
constexpr TableDecl kRRpos{tables::RRpos, TableMode::CreateOrUpgrade, kRRposFields};

// Board is 20 characters here but 10 in Draw, so a board text taken from this table may be longer
// than Draw declares.
constexpr FieldDecl kTossFields[] = {
    {qftLong, "RRId", 0},     {qftLong, "iGroup", 0},   {qftLong, "Tossval", 0}, {qftLong, "Player", 0},
    {qftLong, "Opponent", 0}, {qftText, "Board", 20},   {qftText, "sTime", 20},  {qftText, "Marker", 40},
};
constexpr TableDecl kToss{tables::Toss, TableMode::CreateOrUpgrade, kTossFields};

constexpr FieldDecl kWdfFields[] = {
    {qftText, "Title", 60}, {qftLong, "Playertype", 0}, {qftLong, "RRId", 0}, {qftDateTimeNow, "TheDate"},
};
constexpr TableDecl kWdf{tables::Wdf, TableMode::CreateOrUpgrade, kWdfFields};

constexpr FieldDecl kWdfLinesFields[] = {
    {qftText, "Title", 60}, {qftLong, "WdfId", 0}, {qftLong, "Team", 0},    {qftLong, "Line", 0},
    {qftLong, "S1", 0},     {qftLong, "S2", 0},    {qftLong, "S3", 0},      {qftLong, "S4", 0},
    {qftLong, "P1", 0},     {qftLong, "P2", 0},    {qftLong, "RR", 0},      {qftLong, "RRBonus", 0},
    {qftLong, "TKo", 0},    {qftLong, "Bonus", 0},
};
constexpr TableDecl kWdfLines{tables::WdfLines, TableMode::CreateOrUpgrade, kWdfLinesFields};

// Wdftable is also a column of Tournament and RoundRobin, with the default 0 in all three.
constexpr FieldDecl kWDFPointsFields[] = {
    {qftLong, "TournamentId", 0}, {qftLong, "Wdftable", 0}, {qftLong, "Matchnum", 0},
    {qftLong, "PosPoints", 0},    {qftLong, "Roundnum", 0}, {qftBitFalse, "Win"},
};
constexpr TableDecl kWDFPoints{tables::WDFPoints, TableMode::CreateOrUpgrade, kWDFPointsFields};

constexpr FieldDecl kTourfilterFields[] = {
    {qftText, "Name", 50}, {qftLong, "Filter", 0}, {qftDateTimeNow, "TheDate"},
};
constexpr TableDecl kTourfilter{tables::Tourfilter, TableMode::CreateOrUpgrade, kTourfilterFields};

// The date column is dDate here, where the other dated tables of competitions call it TheDate.
constexpr FieldDecl kLeaguesFields[] = {
    {qftText, "Name", 60}, {qftLong, "Divisions", 0}, {qftLong, "County", 0}, {qftDateTimeNow, "dDate"},
    {qftText, "Extra", 200},
};
constexpr TableDecl kLeagues{tables::Leagues, TableMode::CreateOrUpgrade, kLeaguesFields};

constexpr FieldDecl kAttendanceFields[] = {
    {qftLong, "Day1", 0}, {qftLong, "Day2", 0}, {qftText, "Venue", 200},
};
// Left alone once it exists, like Pics, so a later change to its columns needs an upgrade of its
// own.
constexpr TableDecl kAttendance{tables::Attendance, TableMode::CreateOnly, kAttendanceFields};

}  // namespace

int TournamentTextLength(QLatin1StringView ATable, QLatin1StringView AColumn)
{
    // Just the one table is searched: Name of Tournament gives 60 and Header 100. Startfrom gives
    // 0, because its 501 is a default and not a length, and a column of Draw gives 0 because that
    // table is not in the list.
    return DeclaredTextLength({&kTournament}, ATable, AColumn);
}

Result<void> TQovDatabase::CreateTableTournament(bool AAutoincId)
{
    // The functions from here on differ only in the declaration they hand over. A change to a
    // table therefore belongs in its field list, index list or mode, and a failure comes back to
    // the caller as it is.
    return declareTable(kTournament, AAutoincId);
}

Result<void> TQovDatabase::CreateTableTourFormat(bool AAutoincId)
{
    return declareTable(kTourformat, AAutoincId);
}

Result<void> TQovDatabase::CreateTableDraw(bool AAutoincId)
{
    return declareTable(kDraw, AAutoincId);
}

Result<void> TQovDatabase::CreateTableSeeding(bool AAutoincId)
{
    return declareTable(kSeeding, AAutoincId);
}

Result<void> TQovDatabase::CreateTablePics(bool AAutoincId)
{
    return declareTable(kPics, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRoundRobin(bool AAutoincId)
{
    return declareTable(kRoundRobin, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRoundRobinLines(bool AAutoincId)
{
    return declareTable(kRoundRobinlines, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRoundRobinPoints(bool AAutoincId)
{
    return declareTable(kRoundRobinpoints, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRRpos(bool AAutoincId)
{
    return declareTable(kRRpos, AAutoincId);
}

Result<void> TQovDatabase::CreateTableToss(bool AAutoincId)
{
    return declareTable(kToss, AAutoincId);
}

Result<void> TQovDatabase::CreateTableWdf(bool AAutoincId)
{
    return declareTable(kWdf, AAutoincId);
}

Result<void> TQovDatabase::CreateTableWdfLines(bool AAutoincId)
{
    return declareTable(kWdfLines, AAutoincId);
}

Result<void> TQovDatabase::CreateTableWDFpoints(bool AAutoincId)
{
    return declareTable(kWDFPoints, AAutoincId);
}

Result<void> TQovDatabase::CreateTableTourfilter(bool AAutoincId)
{
    return declareTable(kTourfilter, AAutoincId);
}

Result<void> TQovDatabase::CreateTableLeagues(bool AAutoincId)
{
    return declareTable(kLeagues, AAutoincId);
}

Result<void> TQovDatabase::CreateTableAttendance(bool AAutoincId)
{
    return declareTable(kAttendance, AAutoincId);
}

}  // namespace qov
