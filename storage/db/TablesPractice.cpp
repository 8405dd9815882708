// Tables of practice and other games, the picture store, and the scores of
// the function keys with their default rows.

#include "storage/db/QovDatabase.h"

#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

namespace qov {

namespace {

// Declares the columns of nine tables as compile-time data and creates each table through its own
// method. Every method hands one declaration and the caller's AAutoincId to declareTable and
// returns its result, so no method spells out a table's columns itself. Fkeys alone also passes a
// function that fills in default rows. A field array must stand before the declaration that refers
// to it.
constexpr FieldDecl kFkeysFields[] = {
    {qftLong, "Fkey", 0}, {qftLong, "Keyvalue", 0}, {qftBitFalse, "Shift"},
};
constexpr TableDecl kFkeys{tables::Fkeys, TableMode::CreateOnly, kFkeysFields};

constexpr FieldDecl kGfxFields[] = {
    {qftLongBinary, "Pict"}, {qftText, "Picext", 10}, {qftLong, "Pictype", 0}, {qftText, "Picname", 50},
};
constexpr TableDecl kGfx{tables::Gfx, TableMode::CreateOnly, kGfxFields};

constexpr FieldDecl kPentFields[] = {
    {qftText, "Title", 60}, {qftDateTimeNow, "TheDate"},
};
constexpr TableDecl kPent{tables::Pent, TableMode::CreateOnly, kPentFields};

constexpr FieldDecl kPentlinesFields[] = {
    {qftLong, "PentId", 0}, {qftLong, "PlayerId", 0}, {qftLong, "Points", 0}, {qftLong, "Line", 0},
    {qftLong, "Pos", 0},
};
constexpr TableDecl kPentlines{tables::Pentlines, TableMode::CreateOrUpgrade, kPentlinesFields};

// Differs from the fields of Pentlines in the last column alone: Col here, Pos there.
constexpr FieldDecl kPentpointsFields[] = {
    {qftLong, "PentId", 0}, {qftLong, "PlayerId", 0}, {qftLong, "Points", 0}, {qftLong, "Line", 0},
    {qftLong, "Col", 0},
};
constexpr TableDecl kPentpoints{tables::Pentpoints, TableMode::CreateOrUpgrade, kPentpointsFields};

constexpr FieldDecl kRTBoardDataFields[] = {
    {qftLong, "PlayerId", 0}, {qftLong, "Darts", 0}, {qftLong, "Hits", 0}, {qftLong, "Points", 0},
    {qftLong, "MatchId", 0},  {qftLong, "Line", 0},  {qftLong, "Side", 0}, {qftLong, "Leg", 0},
};
constexpr TableDecl kRTBoardData{tables::RTBoardData, TableMode::CreateOrUpgrade, kRTBoardDataFields};

constexpr FieldDecl kRTBoardLogFields[] = {
    {qftText, "Title", 100},   {qftDateTimeNow, "TheDate"}, {qftLong, "LegFormat", 0},
    {qftLong, "Playertype", 0}, {qftLong, "Gametype", 0},   {qftLong, "LegSetR", 0},
    {qftLong, "LegSetL", 0},   {qftLong, "Player1", 0},     {qftLong, "Player2", 0},
    {qftText, "Version", 15},
};
constexpr TableDecl kRTBoardLog{tables::RTBoardLog, TableMode::CreateOrUpgrade, kRTBoardLogFields};

// A new session gets the same number in Duration and Pos; WriteScoring24Pos later rewrites Pos
// alone, so Duration keeps the planned length.
constexpr FieldDecl kScoring24Fields[] = {
    {qftText, "Title", 100}, {qftDateTimeNow, "TheDate"}, {qftLong, "Duration", 0}, {qftLong, "Pos", 0},
};
constexpr TableDecl kScoring24{tables::Scoring24, TableMode::CreateOrUpgrade, kScoring24Fields};

// MatchId takes the ID of a Scoring24 row, as AddScoring24Visit writes it. Darts carries 3 where
// the other numbers carry 0, the same count that function stores. The storage code names these
// columns in its SQL, so a rename must be made in both places.
constexpr FieldDecl kScoring24DataFields[] = {
    {qftLong, "MatchId", 0}, {qftLong, "Points", 0}, {qftLong, "Darts", 3}, {qftDateTimeNow, "TheDate"},
};
constexpr TableDecl kScoring24Data{tables::Scoring24Data, TableMode::CreateOrUpgrade, kScoring24DataFields};

// The score of each function key F1 to F12 (virtual-key codes 112 to 123),
// without and with Shift.
struct FkeyScores {
    int fkey;
    int plain;
    int shifted;
};

// F1 (112) gives 60, or 26 with Shift; F12 (123) gives 180, or 177 with Shift.
constexpr FkeyScores kFkeyScores[] = {
    {112, 60, 26},  {113, 81, 41},   {114, 85, 43},   {115, 95, 45},   {116, 97, 55},   {117, 99, 59},
    {118, 100, 66}, {119, 121, 105}, {120, 125, 123}, {121, 135, 131}, {122, 140, 137}, {123, 180, 177},
};

// Flags hold -1 for true and 0 for false.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

}  // namespace

Result<void> TQovDatabase::CreateTableFkeys(bool AAutoincId)
{
    return declareTable(kFkeys, AAutoincId, [this] {
        QList<QVariantList> rows;
        // Every key gives two rows, so the twelve keys make 24: F1 becomes (112, 60, 0) and (112,
        // 26, -1).
        for (const FkeyScores& key : kFkeyScores) {
            rows << QVariantList{key.fkey, key.plain, kFalse};
            rows << QVariantList{key.fkey, key.shifted, kTrue};
        }
        // The column list must keep the order of the values in the rows above. The table name is
        // spelled out here and must agree with tables::Fkeys in the declaration.
        return insertRows(QStringLiteral("INSERT INTO Fkeys (Fkey,Keyvalue,Shift) VALUES (?,?,?)"), rows);
    });
}

Result<void> TQovDatabase::CreateTableGraphics(bool AAutoincId)
{
    return declareTable(kGfx, AAutoincId);
}

Result<void> TQovDatabase::CreateTablePentathlon(bool AAutoincId)
{
    return declareTable(kPent, AAutoincId);
}

Result<void> TQovDatabase::CreateTablePentathlonLines(bool AAutoincId)
{
    return declareTable(kPentlines, AAutoincId);
}

Result<void> TQovDatabase::CreateTablePentathlonPoints(bool AAutoincId)
{
    return declareTable(kPentpoints, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRoundTheBoard(bool AAutoincId)
{
    return declareTable(kRTBoardData, AAutoincId);
}

Result<void> TQovDatabase::CreateTableRTBMatchLog(bool AAutoincId)
{
    return declareTable(kRTBoardLog, AAutoincId);
}

Result<void> TQovDatabase::CreateTableScoring24(bool AAutoincId)
{
    return declareTable(kScoring24, AAutoincId);
}

Result<void> TQovDatabase::CreateTableScoring24Data(bool AAutoincId)
{
    return declareTable(kScoring24Data, AAutoincId);
}

}  // namespace qov
