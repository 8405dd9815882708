// Tables of matches, legs and statistics, with the fixed playing orders of
// team and nation matches.

#include "storage/db/QovDatabase.h"

#include "storage/db/ColumnNames.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <string_view>

namespace qov {

namespace {

using namespace columns;

// Columns are named by the constants of ColumnNames.h, so a misspelt one stops the compile. The
// second constructor of FieldDecl takes them by their data pointer and drops the length, which
// requires that each constant views a whole zero-terminated literal.
constexpr FieldDecl kMatchlogFields[] = {
    {qftText, matchlog::Title, 120}, {qftDateTimeNow, matchlog::TheDate}, {qftLong, matchlog::MatchType, 0},
    {qftLong, matchlog::LegFormat, 0}, {qftLong, matchlog::Playertype, 0}, {qftLong, matchlog::Gametype, 0},
    {qftLong, matchlog::LegSetR, 0}, {qftLong, matchlog::LegSetL, 0}, {qftText, matchlog::Version, 15},
    {qftBitFalse, matchlog::Pentpoints}, {qftBitFalse, matchlog::PlayAllLegs},
    {qftBitFalse, matchlog::Totallegs}, {qftLong, matchlog::CueId, 0},
};
constexpr TableDecl kMatchlog{tables::Matchlog, TableMode::CreateOrUpgrade, kMatchlogFields};

// The three score limits default to 100, 140 and 180. FPlayerName and FCountry hold 50 characters,
// enough for a Players name (50) and a Teams name (40); widening either of those calls for a look
// at these two, since MatchTextLength reports the length declared here.
constexpr FieldDecl kSavedlegsFields[] = {
    {qftLong, savedlegs::FRowcount, 0}, {qftLong, savedlegs::FTonColor, 0},
    {qftBitTrue, savedlegs::FShowTonColor}, {qftLong, savedlegs::FTonValue, 100},
    {qftLong, savedlegs::FTonPlusValue, 140}, {qftLong, savedlegs::FMaxValue, 180},
    {qftBitTrue, savedlegs::FAllowEdit}, {qftText, savedlegs::FPlayerName, 50},
    {qftText, savedlegs::FCountry, 50}, {qftMemo, savedlegs::Gridtext}, {qftLong, savedlegs::GridtextLen, 0},
    {qftLong, savedlegs::FPlayerId, 0}, {qftBitFalse, savedlegs::FIsSetActive},
    {qftLong, savedlegs::FBestOfLegs, 0}, {qftBitFalse, savedlegs::FTieBreak},
    {qftLong, savedlegs::FBestOfSets, 0}, {qftLong, savedlegs::FTotalPoints, 0},
    {qftLong, savedlegs::FTotalDarts, 0}, {qftLong, savedlegs::FLegswon, 0}, {qftLong, savedlegs::FSetsWon, 0},
    {qftLong, savedlegs::FDartsUsed, 0}, {qftLong, savedlegs::FTotalInLeg, 0},
    {qftLong, savedlegs::FGameFormat, 0}, {qftLong, savedlegs::FGametype, 0},
    {qftLong, savedlegs::FMatchType, 0}, {qftLong, savedlegs::FLegStartPoints, 0},
    {qftLong, savedlegs::FCurrentpos, 0}, {qftLong, savedlegs::FPointsleft, 0},
    {qftLong, savedlegs::FHighestOutshot, 0}, {qftLong, savedlegs::FBestLeg, 0},
    {qftLong, savedlegs::FTonplus, 0}, {qftLong, savedlegs::FMaximums, 0}, {qftLong, savedlegs::FTons, 0},
    {qftBitFalse, savedlegs::FGameShot}, {qftBitTrue, savedlegs::FSaveStats}, {qftBitFalse, savedlegs::FSide},
    {qftLong, savedlegs::FScoreside, 0}, {qftLong, savedlegs::FMatchId, 0}, {qftLong, savedlegs::FLegnum, 0},
    {qftBitFalse, savedlegs::FStartedMatch}, {qftLong, savedlegs::FTeamId, 0},
};
// The index list is a span of C strings, hence data(). These single-column indexes are made with
// the table; the wider one in kSavedlegsLookup is added by CreateLookupIndexes, to new and
// existing files alike.
constexpr const char* kSavedlegsIndexes[] = {savedlegs::FMatchId.data(), savedlegs::FPlayerId.data(),
                                             savedlegs::FTeamId.data()};
constexpr TableDecl kSavedlegs{tables::Savedlegs, TableMode::CreateOrUpgrade, kSavedlegsFields, kSavedlegsIndexes};

constexpr FieldDecl kDartsOutFields[] = {
    {qftLong, dartsout::Outshot, 0}, {qftLong, dartsout::Darts, 0}, {qftDateTimeNow, dartsout::TheDate},
    {qftLong, dartsout::PlayerId, 0}, {qftLong, dartsout::LegFormat, 0}, {qftLong, dartsout::Playertype, 0},
    {qftMemo, dartsout::Comments}, {qftLong, dartsout::MatchId, 0}, {qftLong, dartsout::MatchType, 0},
    {qftLong, dartsout::Legnum, 0},
};
// TheDate is indexed beside the two ids, so a search over a period does not have to read the whole
// table.
constexpr const char* kDartsOutIndexes[] = {dartsout::PlayerId.data(), dartsout::MatchId.data(),
                                            dartsout::TheDate.data()};
constexpr TableDecl kDartsOut{tables::DartsOut, TableMode::CreateOrUpgrade, kDartsOutFields, kDartsOutIndexes};

constexpr FieldDecl kSingleStatsFields[] = {
    {qftLong, singlestats::MatchId, 0}, {qftLong, singlestats::PlayerId, 0}, {qftLong, singlestats::Points, 0},
    {qftLong, singlestats::Darts, 0}, {qftLong, singlestats::LegsPlayed, 0}, {qftLong, singlestats::Legswon, 0},
    {qftLong, singlestats::Tons, 0}, {qftLong, singlestats::Tonplus, 0}, {qftLong, singlestats::Maxs, 0},
    {qftLong, singlestats::BestShot, 0},
};
constexpr const char* kSingleStatsIndexes[] = {singlestats::PlayerId.data(), singlestats::MatchId.data()};
constexpr TableDecl kSingleStats{tables::SingleStats, TableMode::CreateOrUpgrade, kSingleStatsFields,
                                 kSingleStatsIndexes};

// Declared without indexes of its own; the lookup by match and player is served by kHitsLookup.
constexpr FieldDecl kHitsFields[] = {
    {qftLong, hits::MatchId, 0}, {qftLong, hits::PlayerId, 0}, {qftLong, hits::ThrowsOnDouble, 0},
    {qftLong, hits::Hits, 0}, {qftLong, hits::Legnum, 0},
};
constexpr TableDecl kHits{tables::Hits, TableMode::CreateOrUpgrade, kHitsFields};

// Darts defaults to 3, so a score stored without a dart count stands for three darts; the other
// columns start at 0.
constexpr FieldDecl kScoresFields[] = {
    {qftLong, scores::MatchId, 0}, {qftLong, scores::PlayerId, 0}, {qftLong, scores::Points, 0},
    {qftLong, scores::Darts, 3}, {qftLong, scores::Row, 0}, {qftLong, scores::Legnum, 0},
    {qftLong, scores::Outshot, 0},
};
constexpr TableDecl kScores{tables::Scores, TableMode::CreateOrUpgrade, kScoresFields};

// The packed columns stay beside SideIds and SideValues because a Restore table made without these
// two gets them by upgrade, and a row written before that has nothing but the packed values. Those
// have narrow limits: an id of 70000 does not fit in 16 bits (at most 65535), nor a row count of
// 300 in 8 bits (at most 255).
constexpr FieldDecl kRestoreFields[] = {
    {qftText, restore::Title, 140}, {qftDateTimeNow, restore::Matchdate}, {qftMemo, restore::ScoreL},
    {qftMemo, restore::ScoreR}, {qftBitFalse, restore::Side}, {qftLong, restore::PointsL, 0},
    {qftLong, restore::PointsR, 0}, {qftLong, restore::PlayerId, 0}, {qftLong, restore::Darts, 0},
    {qftLong, restore::Dartsl, 0}, {qftLong, restore::Dartsr, 0}, {qftLong, restore::Legshot, 0},
    {qftLong, restore::Rowcountpos, 0}, {qftBitFalse, restore::Setactive}, {qftLong, restore::SetLegsWon, 0},
    {qftLong, restore::MatchId, 0}, {qftLong, restore::ScoresEntered, 0}, {qftLong, restore::Legnum, 0},
    {qftLong, restore::MaxL, 0}, {qftLong, restore::MaxR, 0}, {qftLong, restore::TonTonpMaxL, 0},
    {qftLong, restore::TonTonpMaxR, 0}, {qftLong, restore::TonTonpMaxVal, 0}, {qftLong, restore::TotalInLeg, 0},
    {qftLong, restore::PairPlayerL, 0}, {qftLong, restore::PairPlayerR, 0},
    {qftLong, restore::TeamPlayer12L, 0}, {qftLong, restore::TeamPlayer34L, 0},
    {qftLong, restore::TeamPlayer5L, 0}, {qftLong, restore::TeamPlayer12R, 0},
    {qftLong, restore::TeamPlayer34R, 0}, {qftLong, restore::TeamPlayer5, 0},
    {qftLong, restore::StartPoints, 0}, {qftLong, restore::Pointsleft, 0}, {qftLong, restore::BestOfLegSets, 0},
    {qftLong, restore::DartsUsed, 0}, {qftLong, restore::GameMatchFormat, 0},
    {qftLong, restore::MyTurnStartTie, 0}, {qftLong, restore::Legswon, 0}, {qftLong, restore::Playertype, 0},
    {qftLong, restore::TeamId, 0}, {qftBitFalse, restore::PlayAllLegs},
    // Every id and the counters of both sides whole (the packed columns above
    // keep 16 bits of each, 8 of a row count), read back in preference to them.
    {qftMemo, restore::SideIds}, {qftMemo, restore::SideValues},
};
constexpr TableDecl kRestore{tables::Restore, TableMode::CreateOrUpgrade, kRestoreFields};

constexpr FieldDecl kTeamMatchLogFields[] = {
    {qftLong, teammatchlog::MatchId, 0}, {qftLong, teammatchlog::Matchno, 0},
    {qftLong, teammatchlog::Player1, 0}, {qftLong, teammatchlog::Player2, 0}, {qftLong, teammatchlog::Leg1, 0},
    {qftLong, teammatchlog::Leg2, 0}, {qftLong, teammatchlog::Darts1, 0}, {qftLong, teammatchlog::Darts2, 0},
    {qftLong, teammatchlog::TeamId1, 0}, {qftLong, teammatchlog::TeamId2, 0},
};
constexpr TableDecl kTeamMatchLog{tables::TeamMatchLog, TableMode::CreateOrUpgrade, kTeamMatchLogFields};

// The column names are literals here and again in the INSERT of CreateTableTeamPlayorder, so both
// places must change together.
constexpr FieldDecl kTeamPlayorderFields[] = {
    {qftLong, "Matchno", 0}, {qftLong, "Player1", 0}, {qftLong, "Player2", 0},
};
// CreateOnly keeps the rows of an existing table: a change to kTeamOrder reaches files in which
// the table is made new.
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
constexpr const char* kSavedlegsLookup[] = {savedlegs::FMatchId.data(), savedlegs::FPlayerId.data(),
                                            savedlegs::FLegnum.data()};
// The order of the columns matters: SQLite can search an index by its leading columns, so this one
// serves a search by match or by match and leg, but not one by leg alone.
constexpr const char* kScoresLookup[] = {scores::MatchId.data(), scores::Legnum.data()};
constexpr const char* kHitsLookup[] = {hits::MatchId.data(), hits::PlayerId.data()};
constexpr const char* kRestoreLookup[] = {restore::MatchId.data()};
constexpr const char* kTeamMatchLogLookup[] = {teammatchlog::MatchId.data()};
// CreateLookupIndexes makes these in this order. Their names come from the table and columns, so
// another column order gives a new index and leaves the old one in the file.
constexpr IndexDecl kLookupIndexes[] = {
    {tables::Savedlegs, kSavedlegsLookup}, {tables::Scores, kScoresLookup},
    {tables::Hits, kHitsLookup},           {tables::Restore, kRestoreLookup},
    {tables::TeamMatchLog, kTeamMatchLogLookup},
};

// The saved legs that hold a name as stored, through which a team rename
// finds the legs of the team's old name: the text of a side's team in
// FCountry, an entry's name in FPlayerName. Compared as stored (BINARY), an
// index reads the same on every connection, whatever NOCASE it registers.
// Only the legs the rename finds by their texts are in them (LegNamedByText),
// and only those that hold a text: the legs of a player's side with a team,
// which the rename finds by their team id, and the legs without a name
// cost their writes nothing.
constexpr const char* kSavedlegsCountryLookup[] = {savedlegs::FCountry.data()};
constexpr const char* kSavedlegsPlayerNameLookup[] = {savedlegs::FPlayerName.data()};
// IFNULL makes a missing number count as 0; without it a NULL could turn the whole condition into
// NULL, and the leg would drop out of the index. Traced: match type 0, game type 1 and team id 7
// meet every part inside NOT, so the leg is left out. With team id 0, or with game type 3, one
// part fails and the leg is in, provided that its text is not NULL.
constexpr QLatin1StringView kLegText("%1 IS NOT NULL AND NOT (IFNULL(FMatchType,0)=0 AND IFNULL(FGametype,0)<>3 AND "
                                     "IFNULL(FGametype,0)<>5 AND IFNULL(FGametype,0)<>6 AND IFNULL(FTeamId,0)<>0)");
// SQLite uses a partial index for a query only when the query's conditions imply those of the
// index. A query that compares the column with a text implies the IS NOT NULL part; the rest has
// to stand in the query in the same words, which is LegNamedByText. If one of the two texts is
// edited alone, the compile stops here instead of the index silently going unused.
static_assert(std::string_view(kLegText.data(), std::size_t(kLegText.size()))
                  .ends_with(std::string_view(LegNamedByText.data(), std::size_t(LegNamedByText.size()))));
// Keeps the names apart from those of kWholeStoredTextIndexes: idxSavedlegsFCountryText against
// idxSavedlegsFCountry. Under the same name, IF NOT EXISTS would find the index of every leg and
// keep it.
constexpr QLatin1StringView kLegTextSuffix("Text");
// For an equality search SQLite picks an index only if its collation is that of the comparison, so
// a query has to compare these columns as BINARY to profit.
constexpr IndexDecl kStoredTextIndexes[] = {
    {tables::Savedlegs, kSavedlegsCountryLookup, QLatin1StringView("BINARY"), kLegText, kLegTextSuffix},
    {tables::Savedlegs, kSavedlegsPlayerNameLookup, QLatin1StringView("BINARY"), kLegText, kLegTextSuffix},
};
// The indexes of the names that version 2 made of every leg.
constexpr const char* kWholeStoredTextIndexes[] = {"idxSavedlegsFCountry", "idxSavedlegsFPlayerName"};

// Playing orders: match number, position in the first team, position in the
// second team.
struct Playorder {
    // Counts from 1 within its own order, so it is the key of a game only together with the order
    // it belongs to.
    int matchno;
    // A position in the team's line-up, counted from 1, not a player's ID.
    int player1;
    int player2;
};

// Sixteen games in which each of the four players of one team meets each of the other once. They
// come in blocks of four, and in each block every player has one game: in games 5 to 8 the first
// team plays 2, 1, 4, 3 against 2, 4, 1, 3. A swapped row should keep both properties.
constexpr Playorder kTeamOrder[] = {
    {1, 1, 2},  {2, 2, 1},  {3, 3, 4},  {4, 4, 3},  {5, 2, 2},  {6, 1, 4},  {7, 4, 1},  {8, 3, 3},
    {9, 4, 4},  {10, 1, 1}, {11, 2, 3}, {12, 3, 2}, {13, 1, 3}, {14, 2, 4}, {15, 3, 1}, {16, 4, 2},
};

// Twenty-five games for teams of five, built in the same way in blocks of five: games 6 to 10 pair
// 3, 4, 5, 1, 2 with 4, 5, 1, 2, 3.
constexpr Playorder kNationOrderMen[] = {
    {1, 1, 1},  {2, 2, 2},  {3, 3, 3},  {4, 4, 4},  {5, 5, 5},  {6, 3, 4},  {7, 4, 5},  {8, 5, 1},  {9, 1, 2},
    {10, 2, 3}, {11, 5, 2}, {12, 1, 3}, {13, 2, 4}, {14, 3, 5}, {15, 4, 1}, {16, 2, 5}, {17, 3, 1}, {18, 4, 2},
    {19, 1, 4}, {20, 5, 3}, {21, 3, 2}, {22, 1, 5}, {23, 5, 4}, {24, 2, 1}, {25, 4, 3},
};

// Nine games for teams of three, in blocks of three: games 4 to 6 pair 2, 3, 1 with 1, 2, 3.
constexpr Playorder kNationOrderWomen[] = {
    {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 2, 1}, {5, 3, 2}, {6, 1, 3}, {7, 2, 3}, {8, 3, 1}, {9, 1, 2},
};

// Turns an order into parameter rows for insertRows. The number of values has to match the
// placeholders of the caller's INSERT: three without a player type, four with one, which then
// comes last.
void appendOrder(QList<QVariantList>& ARows, std::span<const Playorder> AOrder, std::optional<int> APlayertype)
{
    for (const Playorder& game : AOrder) {
        QVariantList row{game.matchno, game.player1, game.player2};
        if (APlayertype)
            row << *APlayertype;
        // The row is itself a list, but as the element type of ARows it is added as one entry and
        // not spread out.
        ARows << row;
    }
}

}  // namespace

int MatchTextLength(QLatin1StringView ATable, QLatin1StringView AColumn)
{
    // Title of Matchlog gives 120 and FPlayerName of Savedlegs 50. FTonValue gives 0, since its
    // 100 is the default of a number column, and so does a column of Restore, which is not
    // searched.
    return DeclaredTextLength({&kMatchlog, &kSavedlegs}, ATable, AColumn);
}

Result<void> TQovDatabase::CreateTableMatchlog(bool AAutoincId)
{
    return declareTable(kMatchlog, AAutoincId);
}

Result<void> TQovDatabase::CreateTableSavedLegs(bool AAutoincId)
{
    return declareTable(kSavedlegs, AAutoincId);
}

Result<void> TQovDatabase::CreateTableDartsOut(bool AAutoincId)
{
    return declareTable(kDartsOut, AAutoincId);
}

Result<void> TQovDatabase::CreateTableSingleStats(bool AAutoincId)
{
    return declareTable(kSingleStats, AAutoincId);
}

Result<void> TQovDatabase::CreateTableHitsOnDouble(bool AAutoincId)
{
    return declareTable(kHits, AAutoincId);
}

Result<void> TQovDatabase::CreateTableScores(bool AAutoincId)
{
    return declareTable(kScores, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRestore(bool AAutoincId)
{
    return declareTable(kRestore, AAutoincId);
}

Result<void> TQovDatabase::CreateTableTeamMatchLog(bool AAutoincId)
{
    return declareTable(kTeamMatchLog, AAutoincId);
}

Result<void> TQovDatabase::CreateTableMatchCueMain(bool AAutoincId)
{
    return declareTable(kMatchcueMain, AAutoincId);
}

Result<void> TQovDatabase::CreateTableMatchCue(bool AAutoincId)
{
    return declareTable(kMatchcue, AAutoincId);
}

Result<void> TQovDatabase::CreateLookupIndexes()
{
    // The tables have to exist by now, as SQLite refuses an index on a missing one. Running this
    // again changes nothing, because an index that is there is kept.
    return createIndexes(kLookupIndexes);
}

Result<void> TQovDatabase::CreateStoredTextIndexes()
{
    // Makes the narrowed indexes without dropping others; a file that may hold those of
    // kWholeStoredTextIndexes goes through NarrowStoredTextIndexes.
    return createIndexes(kStoredTextIndexes);
}

Result<void> TQovDatabase::NarrowStoredTextIndexes()
{
    // The wide indexes go first: left in place they would still be written with every saved leg,
    // which the narrowed ones are there to spare. IF EXISTS lets a file without them pass.
    for (const char* index : kWholeStoredTextIndexes)
        if (Result<void> dropped = execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1StringView(index)));
            !dropped)
            return dropped;
    return createIndexes(kStoredTextIndexes);
}

// Builds each index's name and SQL from its declaration and stops at the first failure. The
// indexes made before that stay, unless the caller has a transaction that takes them back.
Result<void> TQovDatabase::createIndexes(std::span<const IndexDecl> AIndexes)
{
    for (const IndexDecl& index : AIndexes) {
        // For Savedlegs, FCountry and the suffix Text this grows to idxSavedlegsFCountryText. The
        // name thus depends on table, columns and suffix, but not on collation or condition, so
        // two declarations that differ only in those need different suffixes.
        QString name = QStringLiteral("idx") + index.table;
        QStringList columns;
        for (const char* column : index.columns) {
            name += QLatin1StringView(column);
            // Without a collation the index takes the column's own; with one, the entry becomes
            // the quoted column followed by, for example, COLLATE BINARY.
            columns << QuoteIdentifier(QString::fromLatin1(column))
                           + (index.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + index.collation);
        }
        name += index.suffix;
        // A table or view of the file (one a user made) keeps its name: the
        // index takes the name followed by the first number that none holds,
        // which it finds again at a later upgrade. Nothing names the index.
        const QString wanted = name;
        // If a table holds idxSavedlegsFCountryText, the next name tried ends in Text2, then
        // Text3. The number is put after the name first wanted, not after the last one tried,
        // which would give Text23.
        for (int number = 2;; ++number) {
            // IF NOT EXISTS does not help against a table or view of that name: SQLite reports an
            // error. The list asked here has tables and views but no indexes, so an index made by
            // an earlier run does not count as a holder and its name is chosen again.
            const QVariant held = FConnection->ScalarValue(
                QStringLiteral("SELECT COUNT(*) FROM pragma_table_list(?) WHERE schema='main'"), {name});
            // COUNT(*) gives a row even when nothing matches, so a missing value means that the
            // query failed, not that the name is free.
            if (!held.isValid())
                return Failure{FConnection->LastError()};
            if (held.toInt() == 0)
                break;
            name = wanted + QString::number(number);
        }
        // The condition names the first column, so a declaration with a condition must have at
        // least one. The name goes in unquoted and has to be a plain identifier.
        const QString where =
            index.where.isEmpty()
                ? QString()
                : QStringLiteral(" WHERE ") + QString(index.where).arg(QLatin1StringView(index.columns[0]));
        // The four texts are put in by one call of arg, which does not look for markers inside
        // what it inserts. IF NOT EXISTS compares the name and not the definition: a declaration
        // with a changed condition or collation needs a new name or a DROP INDEX first, as in
        // NarrowStoredTextIndexes.
        if (Result<void> made = execute(
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
                    .arg(QuoteIdentifier(name), QuoteIdentifier(QString(index.table)), columns.join(u','), where));
            !made)
            return made;
    }
    return {};
}

Result<void> TQovDatabase::CreateTableTeamPlayorder(bool AAutoincId)
{
    // The function passed along supplies the default rows of a table that is made new; an existing
    // one keeps the order it has.
    return declareTable(kTeamPlayorder, AAutoincId, [this] {
        QList<QVariantList> rows;
        // No player type is given, so the rows have three values for the three placeholders below.
        appendOrder(rows, kTeamOrder, std::nullopt);
        return insertRows(QStringLiteral("INSERT INTO TeamPlayorder (Matchno,Player1,Player2) VALUES(?,?,?)"), rows);
    });
}

Result<void> TQovDatabase::CreateTableNationPlayorder(bool AAutoincId, bool AWomenonly)
{
    return declareTable(kNationPlayorder, AAutoincId, [this, AWomenonly] {
        QList<QVariantList> rows;
        // Both orders start at match number 1, so the table holds games 1 to 9 twice and a reader
        // has to select by Playertype: 0 for the order of 25 games, 1 for that of 9. That makes 34
        // rows, or 9 when AWomenonly leaves out the first order.
        if (!AWomenonly)
            appendOrder(rows, kNationOrderMen, 0);
        appendOrder(rows, kNationOrderWomen, 1);
        // The placeholders follow the order in which appendOrder fills a row, with the player type
        // last.
        return insertRows(
            QStringLiteral("INSERT INTO NationPlayorder (Matchno,Player1,Player2,Playertype) VALUES(?,?,?,?)"), rows);
    });
}

}  // namespace qov
