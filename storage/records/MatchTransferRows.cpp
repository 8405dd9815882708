#include "storage/records/MatchTransferRows.h"

#include "domain/util/NameText.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "platform/DbTransaction.h"
#include "platform/TextPoints.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QLatin1StringView kMatchTables[] = {tables::Matchlog, tables::Savedlegs,   tables::DartsOut,
                                          tables::Hits,     tables::SingleStats, tables::TeamMatchLog};

// The rows of a statement straight from the engine into a table of typed
// values.
Result<TExchangeStore> SelectStore(DbConnection& AConnection, const QString& AName, const QString& ASql,
                                   const DbParams& AParams)
{
    DbRowStream rows(AConnection, ASql, AParams);
    TExchangeStore table{AName, {}, {}};
    while (rows.Next()) {
        if (table.Rows.Count() == 0)
            table.Rows.Clear(int(rows.ColumnNames().size()));
        rows.AppendRow(table.Rows);
    }
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    table.Columns = rows.ColumnNames();
    return table;
}

}  // namespace

Result<QString> MissingMatchTable(DbConnection& AConnection)
{
    // Only tables count: a view of a table's name is not that table.
    const std::optional<QStringList> present = AConnection.TableNames();
    if (!present)
        return Failure{AConnection.LastError()};
    for (const QLatin1StringView table : kMatchTables)
        if (!present->contains(table, Qt::CaseInsensitive))
            return QString(table);
    return QString();
}

QString TRegisterTextFault::Text() const
{
    return u"Table %1, %2: %3 %4."_s.arg(Table, TExchangeRowName{Id, 0}.Text(), Column, Fault);
}

const TRegisterTextFault* TRegisterTextFaults::Stopping(const QString& ATable, int AId) const
{
    const auto found = Stops.find({ATable, AId});
    return found == Stops.end() ? nullptr : &Faults[found->second];
}

Result<TRegisterTextFaults> ReadRegisterTextFaults(DbConnection& AConnection, TRegisterTexts AWhich)
{
    const std::optional<QStringList> present = AConnection.TableNames();
    if (!present)
        return Failure{AConnection.LastError()};
    // Of each table the columns read, and of those the names that every
    // import takes in, measured against their columns.
    const struct {
        QLatin1StringView Table;
        std::initializer_list<const char*> Columns;
        std::initializer_list<const char*> Measured;
    } registers[] = {
        {tables::Players, {"Name", "Firstname", "Lastname"}, {"Firstname", "Lastname"}},
        {tables::Teams, {"Name", "ShortName"}, {"Name"}},
        {tables::Pairs, {"TeamName", "DisplayName"}, {}},
        {tables::Triples, {"TeamName", "DisplayName"}, {}},
        {tables::FourPersTeam, {"TeamName", "Display"}, {}},
        {tables::CountyTeam, {"TeamName", "DisplayName"}, {}},
    };
    static const int nameLength = RegisterTextLength(tables::Players, QLatin1StringView("Name"));
    const std::size_t checked = AWhich == TRegisterTexts::PlayersAndTeams ? 2 : std::size(registers);
    TRegisterTextFaults found;
    for (std::size_t index = 0; index < checked; ++index) {
        const auto& [table, names, measured] = registers[index];
        if (!present->contains(table, Qt::CaseInsensitive))
            continue;
        const std::optional<QStringList> held = AConnection.ColumnNames(table);
        if (!held)
            return Failure{AConnection.LastError()};
        QStringList columns;
        std::vector<int> limits;
        for (const char* name : names) {
            if (!held->contains(QLatin1StringView(name), Qt::CaseInsensitive))
                continue;
            columns << QLatin1StringView(name);
            limits.push_back(
                std::ranges::find_if(measured,
                                     [name](const char* AMeasured) { return std::string_view(AMeasured) == name; })
                        != measured.end()
                    ? RegisterTextLength(table, QLatin1StringView(name))
                    : 0);
        }
        if (columns.isEmpty())
            continue;
        DbRowStream rows(AConnection, u"SELECT rowid,%1 FROM %2 ORDER BY rowid"_s.arg(columns.join(u','), table));
        while (rows.Next()) {
            bool faulted = false;
            for (int column = 0; column < columns.size(); ++column) {
                const DbRowStream::CellView cell = rows.View(column + 1);
                const std::string_view text(cell.text.data(), std::size_t(cell.text.size()));
                // Bytes would be read as another text, and a zero byte, a
                // control or a non-character dropped, so that two names
                // could become one.
                QString fault;
                if (cell.kind == DbRowStream::CellView::Kind::Blob) {
                    fault = u"holds bytes, not a text"_s;
                } else if (cell.kind == DbRowStream::CellView::Kind::Text && !IsUtf8(text)) {
                    fault = u"is not a text in UTF-8"_s;
                } else if (cell.kind == DbRowStream::CellView::Kind::Text
                           && std::any_of(text.begin(), text.end(),
                                          [](char AByte) { return AByte == 0 || AByte & 0x80; })) {
                    if (const QString notText = NotTextFault(QString::fromUtf8(cell.text)); !notText.isEmpty())
                        fault = notText + u", which no name holds"_s;
                }
                // A name is measured as the register keeps it; a text of
                // no more bytes than the column's characters fits.
                const int limit = limits[std::size_t(column)];
                if (fault.isEmpty() && limit > 0 && cell.kind == DbRowStream::CellView::Kind::Text
                    && cell.text.size() > limit && CleanedName(QString::fromUtf8(cell.text)).size() > limit)
                    fault = u"is longer than %1 characters"_s.arg(limit);
                if (fault.isEmpty())
                    continue;
                const int id = rows.Value(0).toInt();
                found.Stops.try_emplace({QString(table), id}, found.Faults.size());
                found.Faults.push_back({QString(table), id, columns.at(column), fault});
                faulted = true;
                break;
            }
            // A player whose every name is blank is no player, nor is one of
            // a last name without a first name (StoredPlayerName refuses it);
            // one whose first and last name are each short enough may still
            // make a full name too long.
            if (!faulted && table == tables::Players) {
                const auto stop = [&](const QString& AColumn, const QString& AFault) {
                    const int id = rows.Value(0).toInt();
                    found.Stops.try_emplace({QString(table), id}, found.Faults.size());
                    found.Faults.push_back({QString(table), id, AColumn, AFault});
                };
                bool blank = true;
                for (int column = 0; blank && column < columns.size(); ++column)
                    blank = CleanedName(rows.AsString(column + 1)).isEmpty();
                const qsizetype first = columns.indexOf(u"Firstname"_s) + 1;
                const qsizetype last = columns.indexOf(u"Lastname"_s) + 1;
                if (blank)
                    stop(columns.constFirst(), u"is blank: the player has no name"_s);
                else if (first > 0 && last > 0 && CleanedName(rows.AsString(int(first))).isEmpty()
                         && !CleanedName(rows.AsString(int(last))).isEmpty())
                    stop(u"Firstname"_s, u"is blank: the player has a last name only"_s);
                else if (first > 0 && last > 0
                         && rows.View(int(first)).text.size() + rows.View(int(last)).text.size() >= nameLength
                         && CleanedName(rows.AsString(int(first))).size() + 1
                                    + CleanedName(rows.AsString(int(last))).size()
                                > nameLength)
                    stop(u"Firstname and Lastname"_s, u"are longer than %1 characters together"_s.arg(nameLength));
            }
        }
        if (!rows.Error().isEmpty())
            return Failure{rows.Error()};
    }
    // A team at fault stops its players and entries, which carry its name.
    const std::size_t own = found.Faults.size();
    for (std::size_t fault = 0; fault < own; ++fault) {
        if (found.Faults[fault].Table != tables::Teams)
            continue;
        for (std::size_t index = 0; index < checked; ++index) {
            const QLatin1StringView table = registers[index].Table;
            const QLatin1StringView teamColumn =
                table == tables::Players ? QLatin1StringView("Team") : QLatin1StringView("TeamId");
            if (table == tables::Teams || !present->contains(table, Qt::CaseInsensitive))
                continue;
            const std::optional<QStringList> held = AConnection.ColumnNames(table);
            if (!held)
                return Failure{AConnection.LastError()};
            if (!held->contains(teamColumn, Qt::CaseInsensitive))
                continue;
            DbRowStream rows(AConnection, u"SELECT rowid FROM %1 WHERE %2=?"_s.arg(table, teamColumn),
                             {found.Faults[fault].Id});
            while (rows.Next())
                found.Stops.try_emplace({QString(table), rows.Value(0).toInt()}, fault);
            if (!rows.Error().isEmpty())
                return Failure{rows.Error()};
        }
    }
    return found;
}

namespace {

constexpr char kSavedlegsSql[] = "SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside,Id LIMIT ?";

// The refusal of a match whose table ATable holds more than AMaxRows rows
// of it.
Failure TooManyRows(int AMatchId, int AMaxRows, QLatin1StringView ATable)
{
    return Failure{
        u"The match %1 has more than %2 rows in the table %3; it was not imported."_s.arg(AMatchId).arg(AMaxRows).arg(
            ATable)};
}

// The rows of ATable that ASql gives for the match, refused beyond AMaxRows.
Result<TExchangeStore> MatchRowsOf(DbConnection& AConnection, QLatin1StringView ATable, const char* ASql, int AMatchId,
                                   int AMaxRows)
{
    // One row beyond the bound tells that the table holds too many.
    Result<TExchangeStore> table = SelectStore(AConnection, ATable, QLatin1StringView(ASql), {AMatchId, AMaxRows + 1});
    if (!table)
        return Failure{table.error()};
    if (table.value().Rows.Count() > AMaxRows)
        return TooManyRows(AMatchId, AMaxRows, ATable);
    return table;
}

// The columns of the saved legs that name a match's sides, and their order
// within a match.
constexpr QLatin1StringView kLegSideColumns("FMatchType,FGametype,FScoreside,FPlayerId,FTeamId");
constexpr QLatin1StringView kLegOrder("FLegnum,FScoreside,Id");

// A value of the order of a match's legs (kLegOrder) as the engine orders
// it, where it is a whole number within an int or a null: a null before
// every number. Nothing for a value of another kind.
using TLegKey = std::pair<bool, qint64>;

std::optional<TLegKey> LegKey(const DbRowStream::CellView& ACell)
{
    if (ACell.kind == DbRowStream::CellView::Kind::Null)
        return TLegKey{false, 0};
    if (ACell.kind == DbRowStream::CellView::Kind::Integer && ACell.integer >= std::numeric_limits<int>::min()
        && ACell.integer <= std::numeric_limits<int>::max())
        return TLegKey{true, ACell.integer};
    return std::nullopt;
}

// The legs of a match as the index of their match ids and leg numbers
// tells them, read in any order: how many rows it has, and the rowids of the
// rows of its lowest and of its highest leg number, which hold its first row
// (whose kind is the match's) and, where the highest leg has a row of each
// side, the last row of each side. Irregular where the engine alone knows
// the order: a leg number or rowid that is no whole number within an int.
struct TLegSpan {
    int Rows = 0;
    bool Irregular = false;
    TLegKey Low;
    TLegKey High;
    std::vector<int> LowRows;
    std::vector<int> HighRows;

    // Takes the row ARow stands on: FLegnum and rowid.
    void Add(const DbRowStream& ARow)
    {
        ++Rows;
        if (Irregular)
            return;
        const std::optional<TLegKey> leg = LegKey(ARow.View(0));
        const std::optional<TLegKey> rowId = LegKey(ARow.View(1));
        if (!leg || !rowId || !rowId->first) {
            Irregular = true;
            return;
        }
        Keep(Low, LowRows, *leg, int(rowId->second), std::less<>());
        Keep(High, HighRows, *leg, int(rowId->second), std::greater<>());
    }

private:
    template <class TBeyond>
    static void Keep(TLegKey& AEnd, std::vector<int>& ARows, const TLegKey& ALeg, int ARowId, TBeyond ABeyond)
    {
        if (ARows.empty() || ABeyond(ALeg, AEnd)) {
            AEnd = ALeg;
            ARows.assign(1, ARowId);
        } else if (ALeg == AEnd) {
            ARows.push_back(ARowId);
        }
    }
};

// A whole number as QVariant::toInt gives it of a value that is a whole
// number within an int or a null; nothing for another value.
std::optional<int> WholeOf(const DbRowStream::CellView& ACell)
{
    const std::optional<TLegKey> key = LegKey(ACell);
    return key ? std::optional<int>(int(key->second)) : std::nullopt;
}

// The sides that the rows of a match's lowest and highest leg tell, read in
// their order (FMatchId, then the columns of the order and those of the
// sides, kLegEnds): Told where the highest leg has a row of each side
// (FScoreside 0 or null, and any other), no two rows stand in one place of
// the order, and each value is a whole number within an int or a null;
// otherwise the match is read whole.
constexpr QLatin1StringView kLegEnds("FMatchId,FLegnum,FScoreside,Id,FMatchType,FGametype,FPlayerId,FTeamId");
struct TLegEnds {
    TLegSides Sides;
    bool Whole = true;
    bool Left = false;
    bool Right = false;
    std::optional<std::array<TLegKey, 3>> Last;

    // Takes the row ARow stands on; AHigh is the highest leg of the match.
    void Add(const DbRowStream& ARow, const TLegKey& AHigh)
    {
        const std::optional<TLegKey> leg = LegKey(ARow.View(1));
        const std::optional<TLegKey> side = LegKey(ARow.View(2));
        const std::optional<TLegKey> id = LegKey(ARow.View(3));
        std::optional<int> values[4];
        for (int column = 0; column < 4; ++column)
            values[column] = WholeOf(ARow.View(4 + column));
        if (!leg || !side || !id || (Last && *Last == std::array{*leg, *side, *id})
            || !std::all_of(std::begin(values), std::end(values),
                            [](const auto& AValue) { return AValue.has_value(); })) {
            Whole = false;
            return;
        }
        if (!Last) {
            Sides.MatchType = *values[0];
            Sides.Gametype = *values[1];
        }
        Last = std::array{*leg, *side, *id};
        const bool right = side->second != 0;
        (right ? Sides.Players.second : Sides.Players.first) = *values[2];
        (right ? Sides.Teams.second : Sides.Teams.first) = *values[3];
        if (*leg == AHigh)
            (right ? Right : Left) = true;
    }
    bool Told() const { return Whole && Left && Right; }
};
}  // namespace

Result<TExchangeStore> ReadMatchLegSides(DbConnection& AConnection, int AMatchId, int AMaxRows)
{
    const QByteArray sql =
        u"SELECT %1 FROM Savedlegs WHERE FMatchId=? ORDER BY %2 LIMIT ?"_s.arg(kLegSideColumns, kLegOrder).toLatin1();
    Result<TExchangeStore> sides = MatchRowsOf(AConnection, tables::Savedlegs, sql.constData(), AMatchId, AMaxRows);
    // A file of an earlier build may lack one of the columns: its rows are
    // read whole.
    if (sides)
        return sides;
    return MatchRowsOf(AConnection, tables::Savedlegs, kSavedlegsSql, AMatchId, AMaxRows);
}

TLegSides LegSidesOf(const TExchangeStore& ALegs)
{
    TLegSides sides;
    if (ALegs.Rows.Count() == 0)
        return sides;
    const auto whole = [&ALegs](int ARow, int AColumn) { return TransferInt(ALegs, ARow, AColumn); };
    const int side = TransferColumn(ALegs, u"FScoreside"_s);
    const int player = TransferColumn(ALegs, u"FPlayerId"_s);
    const int team = TransferColumn(ALegs, u"FTeamId"_s);
    sides.MatchType = whole(0, TransferColumn(ALegs, u"FMatchType"_s));
    sides.Gametype = whole(0, TransferColumn(ALegs, u"FGametype"_s));
    for (int row = 0; row < ALegs.Rows.Count(); ++row) {
        const bool right = whole(row, side) != 0;
        (right ? sides.Players.second : sides.Players.first) = whole(row, player);
        (right ? sides.Teams.second : sides.Teams.first) = whole(row, team);
    }
    return sides;
}

Result<TMatchLegSides> ReadMatchesLegSides(DbConnection& AConnection, const std::vector<int>& AMatchIds, int AMaxRows)
{
    // The leg numbers of every match from the index of match ids and leg
    // numbers, in whatever order the engine finds them; the rows of each
    // match come one after another, and its entry is looked up once for
    // them.
    std::map<int, TLegSpan> spans;
    std::pair<int, TLegSpan*> current{0, nullptr};
    const Result<void> scanned =
        ReadRowsOfIds(AConnection, u"SELECT FLegnum,rowid,FMatchId FROM Savedlegs WHERE FMatchId"_s, AMatchIds,
                      [&](const DbRowStream& ARow) {
                          const int match = ARow.AsInteger(2);
                          if (!current.second || current.first != match)
                              current = {match, &spans[match]};
                          current.second->Add(ARow);
                      });
    if (!scanned)
        return Failure{scanned.error()};
    TMatchLegSides sides;
    std::vector<int> ends;
    std::vector<int> whole;
    for (const auto& [match, span] : spans) {
        if (span.Rows > AMaxRows) {
            sides.emplace(match, TooManyRows(match, AMaxRows, tables::Savedlegs));
        } else if (span.Irregular) {
            whole.push_back(match);
        } else {
            ends.insert(ends.end(), span.LowRows.begin(), span.LowRows.end());
            ends.insert(ends.end(), span.HighRows.begin(), span.HighRows.end());
        }
    }
    const QString order = u" ORDER BY FMatchId,%1"_s.arg(kLegOrder);
    std::map<int, TLegEnds> told;
    const Result<void> endsRead = ReadRowsOfIds(
        AConnection, u"SELECT %1 FROM Savedlegs WHERE rowid"_s.arg(kLegEnds), ends,
        [&](const DbRowStream& ARow) {
            const int match = ARow.AsInteger(0);
            if (const auto span = spans.find(match); span != spans.end())
                told[match].Add(ARow, span->second.High);
        },
        order);
    // A file of an earlier build may lack one of the columns: its matches
    // are read whole, as is a match whose ends do not tell its sides.
    if (!endsRead)
        told.clear();
    for (const auto& [match, span] : spans) {
        const auto legs = told.find(match);
        if (span.Rows <= AMaxRows && !span.Irregular && (legs == told.end() || !legs->second.Told()))
            whole.push_back(match);
    }
    for (const auto& [match, legs] : told)
        if (legs.Told())
            sides.emplace(match, legs.Sides);
    // The rows of each match read whole, in the order of its legs.
    const auto readWhole = [&](const QString& AColumns) -> Result<std::map<int, TExchangeStore>> {
        std::map<int, TExchangeStore> matches;
        const Result<void> read = ReadRowsOfIds(
            AConnection, u"SELECT FMatchId,%1 FROM Savedlegs WHERE FMatchId"_s.arg(AColumns), whole,
            [&](const DbRowStream& ARow) {
                TExchangeStore& legs = matches[ARow.AsInteger(0)];
                if (legs.Rows.Count() == 0) {
                    legs.Name = tables::Savedlegs;
                    legs.Columns = ARow.ColumnNames();
                    legs.Rows.Clear(int(legs.Columns.size()));
                }
                ARow.AppendRow(legs.Rows);
            },
            order);
        if (!read)
            return Failure{read.error()};
        return matches;
    };
    Result<std::map<int, TExchangeStore>> read = readWhole(kLegSideColumns);
    if (!read)
        read = readWhole(u"*"_s);
    if (!read)
        return Failure{read.error()};
    for (const auto& [match, legs] : read.value())
        sides.emplace(match, LegSidesOf(legs));
    return sides;
}

Result<TMatchTransferRows> ReadMatchTransferRows(DbConnection& AConnection, int AMatchId, int AMaxRows)
{
    TMatchTransferRows rows;
    const struct {
        TExchangeStore* Rows;
        QLatin1StringView Table;
        const char* Sql;
    } reads[] = {
        {&rows.Matchlog, tables::Matchlog, "SELECT * FROM Matchlog WHERE Id=? ORDER BY Id LIMIT ?"},
        {&rows.Savedlegs, tables::Savedlegs, kSavedlegsSql},
        {&rows.DartsOut, tables::DartsOut, "SELECT * FROM DartsOut WHERE MatchId=? ORDER BY rowid LIMIT ?"},
        {&rows.Hits, tables::Hits, "SELECT * FROM Hits WHERE MatchId=? ORDER BY rowid LIMIT ?"},
        {&rows.SingleStats, tables::SingleStats, "SELECT * FROM SingleStats WHERE MatchId=? ORDER BY rowid LIMIT ?"},
        {&rows.TeamMatchLog, tables::TeamMatchLog, "SELECT * FROM TeamMatchLog WHERE MatchId=? ORDER BY rowid LIMIT ?"},
    };
    for (const auto& read : reads) {
        // Only a team match (its first leg row tells) has a deciding-leg line.
        if (read.Rows == &rows.TeamMatchLog) {
            const int kind = TransferColumn(rows.Savedlegs, u"FMatchType"_s);
            if (kind < 0 || rows.Savedlegs.Rows.Count() == 0 || TransferInt(rows.Savedlegs, 0, kind) != 2)
                continue;
        }
        Result<TExchangeStore> table = MatchRowsOf(AConnection, read.Table, read.Sql, AMatchId, AMaxRows);
        if (!table)
            return Failure{table.error()};
        *read.Rows = table.take();
    }
    return rows;
}

int TransferColumn(const TExchangeStore& ATable, const QString& AColumn)
{
    for (int column = 0; column < ATable.Columns.size(); ++column)
        // Letter case folds one letter to one, so names of another length
        // are never the same.
        if (ATable.Columns[column].size() == AColumn.size()
            && ATable.Columns[column].compare(AColumn, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

int TransferInt(const TExchangeStore& ATable, int ARow, int AColumn)
{
    if (AColumn < 0)
        return 0;
    const DbCell& cell = ATable.Rows.Row(ARow)[AColumn];
    if (cell.kind == DbCell::Kind::Integer && cell.integer >= std::numeric_limits<int>::min()
        && cell.integer <= std::numeric_limits<int>::max())
        return int(cell.integer);
    return ATable.Rows.Value(cell).toInt();
}

Result<TTransferTarget::TTableColumns*> TTransferTarget::ColumnsOf(const TExchangeStore& ARows)
{
    if (const auto found = FTables.find(ARows.Name);
        found != FTables.end() && found->second.SourceColumns == ARows.Columns)
        return &found->second;
    const std::optional<QStringList> present = FConnection.ColumnNames(ARows.Name);
    if (!present)
        return Failure{FConnection.LastError()};
    TTableColumns table;
    table.SourceColumns = ARows.Columns;
    for (int column = 0; column < ARows.Columns.size(); ++column) {
        const QString& name = ARows.Columns[column];
        if (name.compare(u"Id"_s, Qt::CaseInsensitive) != 0 && present->contains(name, Qt::CaseInsensitive)) {
            table.Columns << name;
            table.Sources << column;
        }
    }
    if (table.Columns.isEmpty())
        return Failure{u"The table %1 of the database has none of the columns to copy."_s.arg(ARows.Name)};
    return &(FTables[ARows.Name] = std::move(table));
}

Result<void> TTransferTarget::Append(const TExchangeStore& ARows)
{
    const std::size_t rows = std::size_t(ARows.Rows.Count());
    if (rows == 0)
        return {};
    const Result<TTableColumns*> found = ColumnsOf(ARows);
    if (!found)
        return Failure{found.error()};
    TTableColumns& table = *found.value();
    // The rows in as few statements as the engine's bound values allow,
    // each batch a power of two rows: all their cells bound.
    constexpr qsizetype kMaxBoundValues = 32766;
    const std::size_t perStatement = std::size_t(std::max<qsizetype>(1, kMaxBoundValues / table.Columns.size()));
    std::size_t first = 0;
    while (first < rows) {
        std::size_t batch = 1;
        while (batch * 2 <= std::min(perStatement, rows - first))
            batch *= 2;
        std::unique_ptr<DbRowWriter>& insert = table.Inserts[batch];
        if (!insert) {
            const QString rowMarks = u"("_s + QStringList(table.Columns.size(), u"?"_s).join(u',') + u')';
            insert = std::make_unique<DbRowWriter>(
                FConnection,
                u"INSERT INTO %1 (%2) VALUES %3"_s.arg(ARows.Name, table.Columns.join(u','),
                                                       QStringList(qsizetype(batch), rowMarks).join(u',')));
        }
        int mark = 1;
        for (std::size_t row = first; row < first + batch; ++row) {
            const DbCell* cells = ARows.Rows.Row(int(row));
            for (int source : table.Sources)
                insert->Bind(mark++, ARows.Rows, cells[source]);
        }
        if (!insert->Execute())
            return WriteFailed(FConnection.LastError());
        first += batch;
    }
    return {};
}

Result<bool> EnterMatchIntoOpenDraw(DbConnection& AConnection, int AMatchId, int AFirst, int ASecond, int AFirstLegs,
                                    int ASecondLegs)
{
    if (AFirst <= 0 || ASecond <= 0 || AFirst == ASecond)
        return false;
    DbQuery query(&AConnection);
    // Both rows of the match within one tournament, neither played yet.
    if (!query.Open(u"SELECT TournamentId,Matchnum FROM Draw WHERE IFNULL(MatchId,0)=0 AND PlayerId IN (?,?)"
                    " GROUP BY TournamentId,Matchnum HAVING COUNT(*)=2 AND COUNT(DISTINCT PlayerId)=2"
                    " AND (SELECT COUNT(*) FROM Draw AS D WHERE D.TournamentId=Draw.TournamentId"
                    " AND D.Matchnum=Draw.Matchnum)=2"
                    " ORDER BY Matchnum,TournamentId LIMIT 1"_s,
                    {AFirst, ASecond}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return false;
    const int tournament = query.AsInteger(u"TournamentId"_s);
    const int matchnum = query.AsInteger(u"Matchnum"_s);
    query.Close();
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (const auto& [entry, legs] : {std::pair{AFirst, AFirstLegs}, std::pair{ASecond, ASecondLegs}})
        if (!AConnection.Execute(u"UPDATE Draw SET MatchId=?,Legswon=? WHERE TournamentId=? AND Matchnum=?"
                                 " AND PlayerId=? AND IFNULL(MatchId,0)=0"_s,
                                 {AMatchId, legs, tournament, matchnum, entry}))
            return WriteFailed(AConnection.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return true;
}

}  // namespace qov
