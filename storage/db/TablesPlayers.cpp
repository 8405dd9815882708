// Tables of players, teams and entries, with the default rows of Teams.

#include "storage/db/QovDatabase.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/NameKeys.h"
#include "storage/db/QovFlags.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <utility>

namespace qov {

namespace {

// The lengths of the text columns are what RegisterTextLength reports, so a change here also
// changes how long a text a reader of outside data may take over. Name holds 50, as many as
// Firstname (20) and Lastname (30) together, without a space between them.
constexpr FieldDecl kPlayersFields[] = {
    {qftText, "Name", 50},       {qftText, "Firstname", 20}, {qftText, "Lastname", 30},
    {qftLong, "Team", 0},        {qftDateTime, "BirthDate"}, {qftLong, "Playertype", 0},
    {qftMemo, "Comments"},       {qftText, "Player", 32},    {qftText, "Soundfile", 20},
    {qftText, "Suf", 4},         {qftBitTrue, "Paid"},       {qftLong, "Entry", 0},
    {qftLong, "Tourfilter", 0},
};
constexpr TableDecl kPlayers{tables::Players, TableMode::CreateOrUpgrade, kPlayersFields};

// ShortName holds 3 characters, which the default rows below keep to. County tells counties (1)
// from nations (0), and Flagid 0 means that no flag has been given.
constexpr FieldDecl kTeamsFields[] = {
    {qftText, "Name", 40}, {qftText, "ShortName", 3}, {qftLong, "County", 0},
    {qftLong, "iDiv", 0},  {qftLong, "Flagid", 0},
};
constexpr TableDecl kTeams{tables::Teams, TableMode::CreateOrUpgrade, kTeamsFields};

constexpr FieldDecl kPairsFields[] = {
    {qftLong, "Player1", 0},     {qftLong, "Player2", 0},   {qftLong, "Player3", 0},
    {qftLong, "Playertype", 0},  {qftText, "TeamName", 40}, {qftText, "DisplayName", 40},
    {qftMemo, "Comments"},       {qftLong, "TeamId", 0},    {qftBitTrue, "Paid"},
    {qftLong, "Entry", 0},       {qftBitFalse, "Deleted"},
};
constexpr TableDecl kPairs{tables::Pairs, TableMode::CreateOrUpgrade, kPairsFields};

// Unlike Pairs, this table has no Comments column, so SQL written for the one does not fit the
// other.
constexpr FieldDecl kTriplesFields[] = {
    {qftLong, "Player1", 0},    {qftLong, "Player2", 0},   {qftLong, "Player3", 0},
    {qftLong, "Playertype", 0}, {qftText, "TeamName", 40}, {qftText, "DisplayName", 40},
    {qftLong, "TeamId", 0},     {qftBitTrue, "Paid"},      {qftLong, "Entry", 0},
    {qftBitFalse, "Deleted"},
};
constexpr TableDecl kTriples{tables::Triples, TableMode::CreateOrUpgrade, kTriplesFields};

// The display name is called Display here, but DisplayName in Pairs, Triples and CountyTeam.
constexpr FieldDecl kFourPersTeamFields[] = {
    {qftLong, "Player1", 0}, {qftLong, "Player2", 0},   {qftLong, "Player3", 0},    {qftLong, "Player4", 0},
    {qftLong, "Player5", 0}, {qftLong, "Playertype", 0}, {qftText, "TeamName", 40}, {qftText, "Display", 40},
    {qftMemo, "Comments"},   {qftLong, "TeamId", 0},     {qftBitFalse, "Deleted"},
};
constexpr TableDecl kFourPersTeam{tables::FourPersTeam, TableMode::CreateOrUpgrade, kFourPersTeamFields};

// Teamtype defaults to 3 and iDiv to 1, whereas iDiv of Teams defaults to 0. RegisterTextLength
// does not cover this table.
constexpr FieldDecl kCountyTeamFields[] = {
    {qftLong, "Player1", 0},    {qftLong, "Player2", 0},     {qftLong, "Player3", 0},
    {qftLong, "Player4", 0},    {qftLong, "Player5", 0},     {qftLong, "Player6", 0},
    {qftLong, "Player7", 0},    {qftLong, "Player8", 0},     {qftLong, "Player9", 0},
    {qftLong, "Player10", 0},   {qftLong, "Player11", 0},    {qftLong, "Player12", 0},
    {qftLong, "Player13", 0},   {qftLong, "Playertype", 0},  {qftText, "TeamName", 40},
    {qftText, "DisplayName", 40}, {qftMemo, "Comments"},     {qftLong, "TeamId", 0},
    {qftLong, "Teamtype", 3},   {qftLong, "iDiv", 1},        {qftLong, "Players", 0},
    {qftLong, "iMatch", 0},     {qftBitFalse, "Deleted"},
};
constexpr TableDecl kCountyTeam{tables::CountyTeam, TableMode::CreateOrUpgrade, kCountyTeamFields};

// One default team. Whether it is a county is not part of the row; the caller of appendTeamRows
// says so for a whole group.
struct TeamRow {
    const char* name;
    // Not unique: Norway and Norfolk both have NOR, so a search by short name needs County as
    // well.
    const char* shortName;
    // For the Scottish counties this has to agree with the lists in SetScotland, which give 6 and
    // 7 to the same short names.
    int division;
};

// Inserted first into a new table: 'No Team' gets ID 1.
constexpr TeamRow kNationsFirst[] = {
    {"No Team", "", 0},         {"England", "ENG", 0}, {"Netherlands", "NL", 0},
    {"Scotland", "SCO", 0},     {"Wales", "WAL", 0},   {"Norway", "NOR", 0},
    {"Canada", "CAN", 0},       {"Republic of Ireland", "IRE", 0}, {"Northern Ireland", "NIR", 0},
};

// The counties with their divisions (6 and 7: the two Scottish divisions).
constexpr TeamRow kCounties[] = {
    {"Angus", "ANG", 6},           {"Ayrshire", "AYR", 7},         {"Bedfordshire", "BED", 0},
    {"Breconshire", "BRE", 0},     {"Buckinghamshire", "BUC", 0},  {"Berkshire", "BER", 0},
    {"Borders", "BOR", 7},         {"Cambridgeshire", "CAM", 0},   {"Central", "CEN", 6},
    {"Cheshire", "CHE", 0},        {"Cornwall", "COR", 0},         {"Clackmannanshire", "CLK", 6},
    {"Cleveland", "CLE", 0},       {"Clwyd", "CLW", 0},            {"Cumbria", "CUM", 0},
    {"County Durham", "COD", 0},   {"Derbyshire", "DER", 0},       {"Devon", "DEV", 0},
    {"Dorset", "DOR", 0},          {"Essex", "ESS", 0},            {"East Renfrewshire", "ERN", 7},
    {"East Stirlingshire", "EST", 6}, {"Fife", "FIF", 6},          {"Glamorgan", "GLA", 0},
    {"Gloucestershire", "GLO", 0}, {"Grampian", "GRA", 6},         {"Gwent", "GWE", 0},
    {"Gwynedd", "GWY", 0},         {"Hampshire", "HAM", 0},        {"Herefordshire", "HEF", 0},
    {"Hertfordshire", "HER", 0},   {"Highland", "HIG", 6},         {"Humberside", "HUM", 0},
    {"Isle Of Wight", "IOW", 0},   {"Kent", "KEN", 0},             {"Lancashire", "LAN", 0},
    {"Leicestershire", "LEI", 0},  {"Lincolnshire", "LIN", 0},     {"London", "LON", 0},
    {"Lothian", "LOT", 7},         {"Lanarkshire", "LNK", 7},      {"Merseyside", "MER", 0},
    {"Middlesex", "MID", 0},       {"Montgomery & Radnor", "MR", 0}, {"Norfolk", "NOR", 0},
    {"Northamptonshire", "NOH", 0}, {"Northumberland", "NOU", 0},  {"Nottinghamshire", "NOT", 0},
    {"Oxfordshire", "OXF", 0},     {"Pembrokeshire", "PEM", 0},    {"Perthshire", "PER", 6},
    {"Renfrewshire", "REN", 7},    {"Shropshire", "SHR", 0},       {"Somerset", "SOM", 0},
    {"Staffordshire", "STA", 0},   {"Suffolk", "SUF", 0},          {"Surrey", "SUR", 0},
    {"Sussex", "SUS", 0},          {"Tay Valley", "TV", 6},        {"Tyne & Wear", "TW", 0},
    {"Warwickshire", "WAR", 0},    {"West Lothian", "WL", 7},      {"West Midlands", "WES", 0},
    {"Worcestershire", "WOR", 0},  {"West Ayrshire", "WAY", 7},    {"West of England", "WOE", 0},
    {"Wiltshire", "WIL", 0},       {"Yorkshire", "YOR", 0},
};

// Inserted after the counties. In a new table that gets every group, the 9 first nations take IDs
// 1 to 9, the 68 counties 10 to 77 and these 78 to 87, so a row put into an earlier group moves
// the IDs of those behind it.
constexpr TeamRow kNationsLast[] = {
    {"Germany", "GER", 0}, {"Sweden", "SWE", 0},    {"Denmark", "DEN", 0},    {"Finland", "FIN", 0},
    {"Belgium", "BEL", 0}, {"Latvia", "LAT", 0},    {"Lithuania", "LIT", 0},  {"Australia", "AUS", 0},
    {"Spain", "SPA", 0},   {"France", "FRA", 0},
};

// Adds the rows of one group; with explicit ids each row carries its running
// number from 1.
void appendTeamRows(QList<QVariantList>& ARows, std::span<const TeamRow> AGroup, int ACounty, bool AExplicitIds)
{
    for (const TeamRow& team : AGroup) {
        QVariantList row;
        // The row is not in ARows yet, hence the + 1: with the 9 first nations in the list, Angus
        // gets 10. Calls for several groups must share one list for the numbers to run on.
        if (AExplicitIds)
            row << int(ARows.size() + 1);
        // Same order as the columns of both INSERT statements in CreateTableTeams: Name,
        // ShortName, County, iDiv.
        row << QString::fromLatin1(team.name) << QString::fromLatin1(team.shortName) << ACounty << team.division;
        ARows << row;
    }
}

}  // namespace

Result<void> TQovDatabase::CreateTablePlayers(bool AAutoincId)
{
    return declareTable(kPlayers, AAutoincId);
}

Result<void> TQovDatabase::CreateTablePairs(bool AAutoincId)
{
    return declareTable(kPairs, AAutoincId);
}

Result<void> TQovDatabase::CreateTableTriples(bool AAutoincId)
{
    return declareTable(kTriples, AAutoincId);
}

Result<void> TQovDatabase::CreateTableFourPersTeam(bool AAutoincId)
{
    return declareTable(kFourPersTeam, AAutoincId);
}

Result<void> TQovDatabase::CreateTableCountyTeams(bool AAutoincId)
{
    return declareTable(kCountyTeam, AAutoincId);
}

// Teams: a new table gets the nations and counties; an existing one gets its
// missing columns, the repairs of older files, and the counties again when it
// holds none. Teams without flags get them from the flag file.
Result<void> TQovDatabase::CreateTableTeams(bool ACreateTeams, bool AAutoincId, bool ANoCounty)
{
    const QString table(tables::Teams);
    // Kept as a list of its own because ExistCreateAllFields works on it and the Flagid entry is
    // asked afterwards whether it was added.
    TQovFieldList fields = FieldListOf(kTeams);
    if (Result<void> ready = ensureConnected(); !ready)
        return ready;
    // May still be empty after beginDeclaration; the end of the function tests for that and then
    // commits nothing itself.
    std::optional<DbTransaction> transaction;
    if (Result<void> begun = beginDeclaration(transaction); !begun)
        return begun;
    const Result<bool> exists = TableExist(table);
    if (!exists)
        return Failure{exists.error()};
    if (exists.value()) {
        if (Result<void> completed = ExistCreateAllFields(table, fields); !completed)
            return completed;
        // The nations belong to a new table. An existing one does not get them again, so a nation
        // that was deleted stays deleted.
        ACreateTeams = false;
        // Flagid has to lose its NULLs before the flags are counted below: NULL<1 is not true, so
        // with one NULL among 10 unflagged teams the count would be 9, and no flags would be
        // given. Each statement finds nothing more to change on a second run, since a row with the
        // short name AVO has WOE afterwards.
        const std::pair<QString, DbParams> repairs[] = {
            {QStringLiteral("UPDATE Teams SET County=0 WHERE County IS NULL"), {}},
            {QStringLiteral("UPDATE Teams SET Flagid=0 WHERE Flagid IS NULL"), {}},
            {QStringLiteral("UPDATE Teams SET Name=?,ShortName=? WHERE ShortName=?"),
             {QStringLiteral("West of England"), QStringLiteral("WOE"), QStringLiteral("AVO")}}};
        for (const auto& [sql, params] : repairs) {
            if (Result<void> repaired = execute(sql, params); !repaired)
                return repaired;
        }
    } else if (Result<void> made = CreateTable(table, fields, AAutoincId); !made) {
        return made;
    }
    // The result is used without a null test because kTeamsFields declares Flagid; a column
    // renamed there must be renamed here. A column just added starts at 0 in every row, which the
    // flag count below reads as no flag.
    if (FindField(fields, QStringLiteral("Flagid"))->Added()) {
        if (Result<void> cleared = execute(QStringLiteral("UPDATE Teams SET Flagid=0")); !cleared)
            return cleared;
    }

    bool wantCounties = false;
    if (!ANoCounty) {
        const Result<QVariant> counties =
            ReadScalar(*FConnection, QStringLiteral("SELECT COUNT(*) FROM Teams WHERE County=1"));
        if (!counties)
            return Failure{counties.error()};
        // One county is enough to stop the list from being added again, so counties that a user
        // deleted do not return as long as another is left.
        wantCounties = counties.value().toInt() == 0;
    }
    if (ACreateTeams)
        wantCounties = true;

    QList<QVariantList> rows;
    // Without automatic ids the rows bring their own, and the INSERT below then has five
    // placeholders instead of four. This flag has to decide both, or values and columns would not
    // match.
    const bool explicitIds = !AAutoincId;
    if (ACreateTeams)
        appendTeamRows(rows, kNationsFirst, 0, explicitIds);
    if (wantCounties)
        appendTeamRows(rows, kCounties, 1, explicitIds);
    if (ACreateTeams)
        appendTeamRows(rows, kNationsLast, 0, explicitIds);
    // Flagid is not among the columns: new rows start with its default, and the flags come from
    // Syncdatabase further down.
    const QString insert = explicitIds
                               ? QStringLiteral("INSERT INTO Teams (Id,Name,ShortName,County,iDiv) VALUES (?,?,?,?,?)")
                               : QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES (?,?,?,?)");
    if (Result<void> inserted = insertRows(insert, rows); !inserted)
        return inserted;

    // New rows are reason enough to assign flags. Otherwise it is done only when no team has one:
    // of 87 teams with 87 below 1 the flags are assigned, with 86 they are not, so a choice
    // already made is kept.
    bool giveFlags = !rows.isEmpty();
    if (!giveFlags) {
        const Result<QVariant> all = ReadScalar(*FConnection, QStringLiteral("SELECT COUNT(*) FROM Teams"));
        if (!all)
            return Failure{all.error()};
        const Result<QVariant> withoutFlag =
            ReadScalar(*FConnection, QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid<1"));
        if (!withoutFlag)
            return Failure{withoutFlag.error()};
        giveFlags = all.value().toInt() == withoutFlag.value().toInt();
    }
    if (giveFlags) {
        // A flags file that cannot be read leaves the new teams without
        // flags; the teams themselves are written.
        static_cast<void>(TQovFlags().Syncdatabase(*FConnection));
    }
    // Runs at each call, also for a table that was there before, and before the commit, so that
    // rows, flags and divisions are stored together.
    if (Result<void> divided = SetScotland(); !divided)
        return divided;
    // The returns above leave before this point, so a declaration that failed halfway is not
    // committed here.
    if (transaction && !transaction->Commit())
        return Failure{FConnection->LastError()};
    return {};
}

Result<void> TQovDatabase::SetScotland()
{
    // The test for iDiv=0 keeps a division set otherwise: Fife with 0 becomes 6, with 3 it stays
    // 3. County=1 keeps out a nation with the same short name. SQLite ignores the case of column
    // names, so Shortname finds ShortName.
    if (Result<void> north = execute(QStringLiteral("UPDATE Teams SET iDiv=6 WHERE County=1 AND iDiv=0 AND Shortname IN "
                                                    "('EST','TV','FIF','GRA','HIG','CEN','PER','ANG','CLK')"));
        !north)
        return north;
    return execute(QStringLiteral("UPDATE Teams SET iDiv=7 WHERE County=1 AND iDiv=0 AND Shortname IN "
                                  "('BOR','AYR','ERN','LNK','LOT','WL','REN','WAY')"));
}

int RegisterTextLength(QLatin1StringView ATable, QLatin1StringView AColumn)
{
    // The same column name can have different lengths, which is why the table is part of the
    // question: Name gives 50 for Players and 40 for Teams.
    return DeclaredTextLength({&kPlayers, &kTeams, &kPairs, &kTriples, &kFourPersTeam}, ATable, AColumn);
}

Result<void> TQovDatabase::KeepNameKeysLogs()
{
    // Players come first; if their log fails, that of the teams is not tried and the connection's
    // error is returned.
    for (const NameKeyedTable* table : {&PlayerNames, &TeamNames})
        if (!KeepNameKeysLog(*FConnection, *table))
            return Failure{FConnection->LastError()};
    return {};
}

}  // namespace qov
