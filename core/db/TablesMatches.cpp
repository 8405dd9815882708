// Tables of matches, legs and statistics, with the fixed playing orders of
// team and nation matches.

#include "core/db/QovDatabase.h"

#include "core/db/TableNames.h"
#include "core/db/TableSchema.h"

namespace qov {

namespace {

// The third value depends on the type: for a text column it is the length (Title holds 120), for a
// number column the default (MatchType starts at 0). The Id that MatchIdInDate selects from
// Matchlog isn't among these fields; whether to number rows is passed separately as AAutoincId.
constexpr FieldDecl kMatchlogFields[] = {
    {qftText, "Title", 120},    {qftDateTimeNow, "TheDate"}, {qftLong, "MatchType", 0},
    {qftLong, "LegFormat", 0},  {qftLong, "Playertype", 0},  {qftLong, "Gametype", 0},
    {qftLong, "LegSetR", 0},    {qftLong, "LegSetL", 0},     {qftText, "Version", 15},
    {qftBitFalse, "Pentpoints"}, {qftBitFalse, "PlayAllLegs"}, {qftBitFalse, "Totallegs"},
    {qftLong, "CueId", 0},
};
// The declaration refers to the field array through a span and copies nothing, so the array must
// be declared first and live as long as the declaration. In this mode a column added to the array
// also reaches databases that already have the table.
constexpr TableDecl kMatchlog{tables::Matchlog, TableMode::CreateOrUpgrade, kMatchlogFields};

// FTonValue, FTonPlusValue and FMaxValue start at 100, 140 and 180, not at 0, so a row written
// without them still has usable limits. FGameFormat is read by name in FillDistinctFormats, so
// renaming it here means changing that query too.
constexpr FieldDecl kSavedlegsFields[] = {
    {qftLong, "FRowcount", 0},        {qftLong, "FTonColor", 0},       {qftBitTrue, "FShowTonColor"},
    {qftLong, "FTonValue", 100},      {qftLong, "FTonPlusValue", 140}, {qftLong, "FMaxValue", 180},
    {qftBitTrue, "FAllowEdit"},       {qftText, "FPlayerName", 50},    {qftText, "FCountry", 50},
    {qftMemo, "Gridtext"},            {qftLong, "GridtextLen", 0},     {qftLong, "FPlayerId", 0},
    {qftBitFalse, "FIsSetActive"},    {qftLong, "FBestOfLegs", 0},     {qftBitFalse, "FTieBreak"},
    {qftLong, "FBestOfSets", 0},      {qftLong, "FTotalPoints", 0},    {qftLong, "FTotalDarts", 0},
    {qftLong, "FLegswon", 0},         {qftLong, "FSetsWon", 0},        {qftLong, "FDartsUsed", 0},
    {qftLong, "FTotalInLeg", 0},      {qftLong, "FGameFormat", 0},     {qftLong, "FGametype", 0},
    {qftLong, "FMatchType", 0},       {qftLong, "FLegStartPoints", 0}, {qftLong, "FCurrentpos", 0},
    {qftLong, "FPointsleft", 0},      {qftLong, "FHighestOutshot", 0}, {qftLong, "FBestLeg", 0},
    {qftLong, "FTonplus", 0},         {qftLong, "FMaximums", 0},       {qftLong, "FTons", 0},
    {qftBitFalse, "FGameShot"},       {qftBitTrue, "FSaveStats"},      {qftBitFalse, "FSide"},
    {qftLong, "FScoreside", 0},       {qftLong, "FMatchId", 0},        {qftLong, "FLegnum", 0},
    {qftBitFalse, "FStartedMatch"},   {qftLong, "FTeamId", 0},
};
// Single-column indexes made together with the table. The combined index over match, player and
// leg comes separately from CreateLookupIndexes.
constexpr const char* kSavedlegsIndexes[] = {"FMatchId", "FPlayerId", "FTeamId"};
constexpr TableDecl kSavedlegs{tables::Savedlegs, TableMode::CreateOrUpgrade, kSavedlegsFields, kSavedlegsIndexes};

constexpr FieldDecl kDartsOutFields[] = {
    {qftLong, "Outshot", 0},    {qftLong, "Darts", 0},      {qftDateTimeNow, "TheDate"},
    {qftLong, "PlayerId", 0},   {qftLong, "LegFormat", 0},  {qftLong, "Playertype", 0},
    {qftMemo, "Comments"},      {qftLong, "MatchId", 0},    {qftLong, "MatchType", 0},
    {qftLong, "Legnum", 0},
};
// TheDate is indexed here besides the two ids, which helps queries that select or sort the
// outshots by date.
constexpr const char* kDartsOutIndexes[] = {"PlayerId", "MatchId", "TheDate"};
constexpr TableDecl kDartsOut{tables::DartsOut, TableMode::CreateOrUpgrade, kDartsOutFields, kDartsOutIndexes};

constexpr FieldDecl kSingleStatsFields[] = {
    {qftLong, "MatchId", 0}, {qftLong, "PlayerId", 0},   {qftLong, "Points", 0},  {qftLong, "Darts", 0},
    {qftLong, "LegsPlayed", 0}, {qftLong, "Legswon", 0}, {qftLong, "Tons", 0},    {qftLong, "Tonplus", 0},
    {qftLong, "Maxs", 0},    {qftLong, "BestShot", 0},
};
constexpr const char* kSingleStatsIndexes[] = {"PlayerId", "MatchId"};
constexpr TableDecl kSingleStats{tables::SingleStats, TableMode::CreateOrUpgrade, kSingleStatsFields,
                                 kSingleStatsIndexes};

constexpr FieldDecl kHitsFields[] = {
    {qftLong, "MatchId", 0}, {qftLong, "PlayerId", 0}, {qftLong, "ThrowsOnDouble", 0},
    {qftLong, "Hits", 0},    {qftLong, "Legnum", 0},
};
constexpr TableDecl kHits{tables::Hits, TableMode::CreateOrUpgrade, kHitsFields};

// Darts defaults to 3, unlike the other numbers, so a score stored without a dart count counts as
// a full throw of three.
constexpr FieldDecl kScoresFields[] = {
    {qftLong, "MatchId", 0}, {qftLong, "PlayerId", 0}, {qftLong, "Points", 0}, {qftLong, "Darts", 3},
    {qftLong, "Row", 0},     {qftLong, "Legnum", 0},   {qftLong, "Outshot", 0},
};
constexpr TableDecl kScores{tables::Scores, TableMode::CreateOrUpgrade, kScoresFields};

// State of an interrupted match, written and read by TQovRestore. Several number columns hold more
// than one value: PlayerId packs the ids of both sides as two 16-bit halves, Legshot packs four
// bytes. Others, such as PointsL and PointsR, hold one value of one side. A column renamed here
// must be renamed for TQovRestore as well.
constexpr FieldDecl kRestoreFields[] = {
    {qftText, "Title", 140},        {qftDateTimeNow, "Matchdate"},  {qftMemo, "ScoreL"},
    {qftMemo, "ScoreR"},            {qftBitFalse, "Side"},          {qftLong, "PointsL", 0},
    {qftLong, "PointsR", 0},        {qftLong, "PlayerId", 0},       {qftLong, "Darts", 0},
    {qftLong, "Dartsl", 0},         {qftLong, "Dartsr", 0},         {qftLong, "Legshot", 0},
    {qftLong, "Rowcountpos", 0},    {qftBitFalse, "Setactive"},     {qftLong, "SetLegsWon", 0},
    {qftLong, "MatchId", 0},        {qftLong, "ScoresEntered", 0},  {qftLong, "Legnum", 0},
    {qftLong, "MaxL", 0},           {qftLong, "MaxR", 0},           {qftLong, "TonTonpMaxL", 0},
    {qftLong, "TonTonpMaxR", 0},    {qftLong, "TonTonpMaxVal", 0},  {qftLong, "TotalInLeg", 0},
    {qftLong, "PairPlayerL", 0},    {qftLong, "PairPlayerR", 0},    {qftLong, "TeamPlayer12L", 0},
    {qftLong, "TeamPlayer34L", 0},  {qftLong, "TeamPlayer5L", 0},   {qftLong, "TeamPlayer12R", 0},
    {qftLong, "TeamPlayer34R", 0},  {qftLong, "TeamPlayer5", 0},    {qftLong, "StartPoints", 0},
    {qftLong, "Pointsleft", 0},     {qftLong, "BestOfLegSets", 0},  {qftLong, "DartsUsed", 0},
    {qftLong, "GameMatchFormat", 0}, {qftLong, "MyTurnStartTie", 0}, {qftLong, "Legswon", 0},
    {qftLong, "Playertype", 0},     {qftLong, "TeamId", 0},         {qftBitFalse, "PlayAllLegs"},
    // Every id and the counters of both sides whole (the packed columns above
    // keep 16 bits of each, 8 of a row count), read back in preference to them.
    {qftMemo, "SideIds"},           {qftMemo, "SideValues"},
};
constexpr TableDecl kRestore{tables::Restore, TableMode::CreateOrUpgrade, kRestoreFields};

constexpr FieldDecl kTeamMatchLogFields[] = {
    {qftLong, "MatchId", 0}, {qftLong, "Matchno", 0}, {qftLong, "Player1", 0}, {qftLong, "Player2", 0},
    {qftLong, "Leg1", 0},    {qftLong, "Leg2", 0},    {qftLong, "Darts1", 0},  {qftLong, "Darts2", 0},
    {qftLong, "TeamId1", 0}, {qftLong, "TeamId2", 0},
};
constexpr TableDecl kTeamMatchLog{tables::TeamMatchLog, TableMode::CreateOrUpgrade, kTeamMatchLogFields};

constexpr FieldDecl kTeamPlayorderFields[] = {
    {qftLong, "Matchno", 0}, {qftLong, "Player1", 0}, {qftLong, "Player2", 0},
};
// CreateOnly leaves an existing table alone, so a change to kTeamOrder reaches only databases in
// which this table is still to be made. The same holds for the nation orders below.
constexpr TableDecl kTeamPlayorder{tables::TeamPlayorder, TableMode::CreateOnly, kTeamPlayorderFields};

constexpr FieldDecl kNationPlayorderFields[] = {
    {qftLong, "Matchno", 0}, {qftLong, "Player1", 0}, {qftLong, "Player2", 0}, {qftLong, "Playertype", 0},
};
constexpr TableDecl kNationPlayorder{tables::NationPlayorder, TableMode::CreateOnly, kNationPlayorderFields};

constexpr FieldDecl kMatchcueMainFields[] = {
    {qftDateTimeNow, "TheDate"}, {qftText, "Title", 120},
};
constexpr TableDecl kMatchcueMain{tables::MatchcueMain, TableMode::CreateOrUpgrade, kMatchcueMainFields};

constexpr FieldDecl kMatchcueFields[] = {
    {qftDateTimeNow, "TheDate"}, {qftLong, "CueId", 0}, {qftLong, "MatchId", 0}, {qftLong, "Pos", 0},
};
constexpr TableDecl kMatchcue{tables::Matchcue, TableMode::CreateOrUpgrade, kMatchcueFields};

// The lookups of a match: the saved legs of a player in a leg, the scores of
// a leg, the hits of a player, the restore state and the team log of a match.
constexpr const char* kSavedlegsLookup[] = {"FMatchId", "FPlayerId", "FLegnum"};
// Match comes before leg, so the index serves a search for one leg of a match as well as a search
// for the whole match; a search by leg number alone gains nothing from it.
constexpr const char* kScoresLookup[] = {"MatchId", "Legnum"};
constexpr const char* kHitsLookup[] = {"MatchId", "PlayerId"};
constexpr const char* kRestoreLookup[] = {"MatchId"};
constexpr const char* kTeamMatchLogLookup[] = {"MatchId"};
// Each entry becomes one index in CreateLookupIndexes, which derives the index name from the table
// and its columns.
constexpr IndexDecl kLookupIndexes[] = {
    {tables::Savedlegs, kSavedlegsLookup}, {tables::Scores, kScoresLookup},
    {tables::Hits, kHitsLookup},           {tables::Restore, kRestoreLookup},
    {tables::TeamMatchLog, kTeamMatchLogLookup},
};

// Playing orders: match number, position in the first team, position in the
// second team.
struct Playorder {
    // Numbering starts at 1 in each order, and so do the positions.
    int matchno;
    int player1;
    int player2;
};

// Each of the four players of one team meets each of the other team once, which makes 4 x 4 = 16
// games. Within every block of four games each position plays exactly once: games 5 to 8 use 2, 1,
// 4, 3 against 2, 4, 1, 3. Keep both properties when changing a row.
constexpr Playorder kTeamOrder[] = {
    {1, 1, 2},  {2, 2, 1},  {3, 3, 4},  {4, 4, 3},  {5, 2, 2},  {6, 1, 4},  {7, 4, 1},  {8, 3, 3},
    {9, 4, 4},  {10, 1, 1}, {11, 2, 3}, {12, 3, 2}, {13, 1, 3}, {14, 2, 4}, {15, 3, 1}, {16, 4, 2},
};

// Five against five gives 25 games with every pairing once. Each block of five games uses each
// position of both teams once, so nobody plays twice within a block.
constexpr Playorder kNationOrderMen[] = {
    {1, 1, 1},  {2, 2, 2},  {3, 3, 3},  {4, 4, 4},  {5, 5, 5},  {6, 3, 4},  {7, 4, 5},  {8, 5, 1},  {9, 1, 2},
    {10, 2, 3}, {11, 5, 2}, {12, 1, 3}, {13, 2, 4}, {14, 3, 5}, {15, 4, 1}, {16, 2, 5}, {17, 3, 1}, {18, 4, 2},
    {19, 1, 4}, {20, 5, 3}, {21, 3, 2}, {22, 1, 5}, {23, 5, 4}, {24, 2, 1}, {25, 4, 3},
};

// Three against three gives 9 games, again with every pairing once and each position used once in
// every block of three.
constexpr Playorder kNationOrderWomen[] = {
    {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 2, 1}, {5, 3, 2}, {6, 1, 3}, {7, 2, 3}, {8, 3, 1}, {9, 1, 2},
};

void appendOrder(QList<QVariantList>& ARows, std::span<const Playorder> AOrder, std::optional<int> APlayertype)
{
    for (const Playorder& game : AOrder) {
        // The values follow the column order of the INSERT statements below. Without a player type
        // the row has three values, with one it has four, and that number must match the question
        // marks of the statement.
        QVariantList row{game.matchno, game.player1, game.player2};
        // The test asks whether a type was given, not whether it is nonzero: the men's type is 0
        // and must still be appended.
        if (APlayertype)
            row << *APlayertype;
        ARows << row;
    }
}

}  // namespace

bool TQovDatabase::CreateTableMatchlog(bool AAutoincId)
{
    return declareTable(kMatchlog, AAutoincId);
}

bool TQovDatabase::CreateTableSavedLegs(bool AAutoincId)
{
    return declareTable(kSavedlegs, AAutoincId);
}

bool TQovDatabase::CreateTableDartsOut(bool AAutoincId)
{
    return declareTable(kDartsOut, AAutoincId);
}

bool TQovDatabase::CreateTableSingleStats(bool AAutoincId)
{
    return declareTable(kSingleStats, AAutoincId);
}

bool TQovDatabase::CreateTableHitsOnDouble(bool AAutoincId)
{
    return declareTable(kHits, AAutoincId);
}

bool TQovDatabase::CreateTableScores(bool AAutoincId)
{
    return declareTable(kScores, AAutoincId);
}

bool TQovDatabase::CreateTableRestore(bool AAutoincId)
{
    return declareTable(kRestore, AAutoincId);
}

bool TQovDatabase::CreateTableTeamMatchLog(bool AAutoincId)
{
    return declareTable(kTeamMatchLog, AAutoincId);
}

bool TQovDatabase::CreateTableMatchCueMain(bool AAutoincId)
{
    return declareTable(kMatchcueMain, AAutoincId);
}

bool TQovDatabase::CreateTableMatchCue(bool AAutoincId)
{
    return declareTable(kMatchcue, AAutoincId);
}

// Can be run again at any time, since an index that exists is skipped. The tables must exist
// beforehand. The first failing statement ends the loop with false, and the indexes after it
// aren't attempted.
bool TQovDatabase::CreateLookupIndexes()
{
    for (const IndexDecl& index : kLookupIndexes) {
        // The name is "idx", the table and the columns run together: a table Scores with MatchId
        // and Legnum gives "idxScoresMatchIdLegnum". Changing the columns of an entry therefore
        // makes a new index under a new name, and the old one stays in existing databases.
        QString name = QStringLiteral("idx") + index.table;
        QStringList columns;
        for (const char* column : index.columns) {
            name += QLatin1StringView(column);
            columns << QuoteIdentifier(QString::fromLatin1(column));
        }
        if (!execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(QuoteIdentifier(name), QuoteIdentifier(QString(index.table)), columns.join(u','))))
            return false;
    }
    return true;
}

bool TQovDatabase::CreateTableTeamPlayorder(bool AAutoincId)
{
    // The function passed along supplies the default rows of a newly made table. It builds them
    // only when called and returns whether the insert succeeded.
    return declareTable(kTeamPlayorder, AAutoincId, [this] {
        QList<QVariantList> rows;
        appendOrder(rows, kTeamOrder, std::nullopt);
        return insertRows(QStringLiteral("INSERT INTO TeamPlayorder (Matchno,Player1,Player2) VALUES(?,?,?)"), rows);
    });
}

bool TQovDatabase::CreateTableNationPlayorder(bool AAutoincId, bool AWomenonly)
{
    // A full table gets 25 + 9 = 34 rows, a women-only one just 9.
    return declareTable(kNationPlayorder, AAutoincId, [this, AWomenonly] {
        QList<QVariantList> rows;
        if (!AWomenonly)
            appendOrder(rows, kNationOrderMen, 0);
        // The women's games carry type 1 and are numbered from 1 again, so in a full table Matchno
        // 1 to 9 occurs twice. A reader has to select by Playertype too.
        appendOrder(rows, kNationOrderWomen, 1);
        return insertRows(
            QStringLiteral("INSERT INTO NationPlayorder (Matchno,Player1,Player2,Playertype) VALUES(?,?,?,?)"), rows);
    });
}

}  // namespace qov
