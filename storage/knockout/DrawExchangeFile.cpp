#include "storage/knockout/DrawExchangeFile.h"

#include "domain/util/EntryIds.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableSchema.h"

#include <QFileInfo>

#include <utility>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// What a draw exchange file may be at most: a draw of 2048 places of teams
// of four with all their players needs well under a megabyte.
constexpr qint64 kMaxExchangeFileBytes = 64 * 1024 * 1024;

// The tables a file holds, in the order they are read.
const QStringList& ExchangeTableNames()
{
    static const QStringList names{u"Tournament"_s, u"Tourformat"_s,   u"Draw"_s,    u"Teams"_s,
                                   u"Players"_s,    u"Pairs"_s,        u"Triples"_s, u"FourPersTeam"_s};
    return names;
}

// The rows a table of a file may hold at most: one tournament with its 11
// ranges of formats, a row for each place of a draw of 2048 places, that
// many entries of up to five players each, and the teams of a register.
qint64 MaxExchangeRows(const QString& ATable)
{
    constexpr qint64 places = 2048;
    if (ATable == u"Tournament"_s)
        return 1;
    if (ATable == u"Tourformat"_s)
        return 11;
    if (ATable == u"Draw"_s)
        return 2 * (places - 1);
    if (ATable == u"Teams"_s)
        return 20000;
    if (ATable == u"Players"_s)
        return 5 * places;
    return places;
}

// The statement that selects the entries of the tournament's draw from
// ATable: the ids of ATable's column AColumn in the rows of the draw's
// entries (AColumn "Id": the entries themselves).
QString DrawEntriesIn(const QString& ATable, const QString& AColumn)
{
    return u"SELECT %2 FROM %1 WHERE Id IN (SELECT DISTINCT PlayerId FROM Draw WHERE PlayerId<>:Bye"
           " AND TournamentId=:Tournament)"_s.arg(ATable, AColumn);
}

Result<void> CreateFileTables(TQovDatabase& ADatabase)
{
    const std::function<Result<void>()> steps[] = {
        [&] { return ADatabase.CreateTableTournament(false); },
        [&] { return ADatabase.CreateTableTourFormat(false); },
        [&] { return ADatabase.CreateTableDraw(false); },
        [&] { return ADatabase.CreateTableTeams(false, false, true); },
        [&] { return ADatabase.CreateTablePlayers(false); },
        [&] { return ADatabase.CreateTablePairs(false); },
        [&] { return ADatabase.CreateTableTriples(false); },
        [&] { return ADatabase.CreateTableFourPersTeam(false); },
    };
    for (const auto& step : steps) {
        if (Result<void> made = step(); !made)
            return made;
    }
    return {};
}

// The rows a statement selects, read one after another as a table of a
// file straight from the engine.
class StatementRows final : public ExchangeTableRows {
public:
    StatementRows(DbConnection& AConnection, QString AName, const QString& ASql, const DbParams& AParams)
        : FName(std::move(AName)), FRows(AConnection, ASql, AParams)
    {
    }
    const QString& Name() const override { return FName; }
    bool Next() override
    {
        const bool row = FRows.Next();
        FCount += row ? 1 : 0;
        return row;
    }
    const QStringList& Columns() const override { return FRows.ColumnNames(); }
    // Whole numbers, nulls and texts are read in place; a real number or
    // bytes through their value.
    TExchangeCell Cell(qsizetype AIndex) const override
    {
        const DbRowStream::CellView view = FRows.View(int(AIndex));
        TExchangeCell cell;
        switch (view.kind) {
        case DbRowStream::CellView::Kind::Null:
            break;
        case DbRowStream::CellView::Kind::Integer:
            cell.Type = TExchangeCell::Kind::Whole;
            cell.Whole = view.integer;
            break;
        case DbRowStream::CellView::Kind::Text:
            cell.Type = TExchangeCell::Kind::Text;
            cell.Utf8 = view.text;
            break;
        case DbRowStream::CellView::Kind::Real:
        case DbRowStream::CellView::Kind::Blob:
            FValue = FRows.Value(int(AIndex));
            cell.Type = TExchangeCell::Kind::Other;
            cell.Value = &FValue;
            break;
        }
        return cell;
    }

    // The engine's text of a failed read; empty otherwise.
    const QString& Error() const { return FRows.Error(); }
    // How many rows have been read.
    int Count() const { return FCount; }

private:
    QString FName;
    DbRowStream FRows;
    int FCount = 0;
    mutable QVariant FValue;
};

// A date as the file keeps it: the stored text, NULL for none.
QVariant FileDate(const QDateTime& AMoment)
{
    return AMoment.isValid() ? QVariant(AMoment) : QVariant();
}

template <class TRow>
using TCheckRead = void (DrawExchangeCheck::*)(ExchangeTableRows&, const std::function<void(const TRow&)>&);

// The rows that ASelect reads from the open database, checked by ARead of
// ACheck and written into the file with AInsert, each row's values bound by
// ABind (with its number from 1) as it comes; nothing is written after a
// fault.
template <class TRow, class TBind>
Result<void> CopyRows(DbConnection& ASource, DbConnection& AFile, DrawExchangeCheck& ACheck, TCheckRead<TRow> ARead,
                      const QString& ATable, const QString& ASelect, const DbParams& AParams, const QString& AInsert,
                      TBind ABind)
{
    StatementRows rows(ASource, ATable, ASelect, AParams);
    DbRowWriter insert(AFile, AInsert);
    bool written = true;
    int number = 0;
    (ACheck.*ARead)(rows, [&](const TRow& ARow) {
        if (!written || ACheck.Failed())
            return;
        ABind(insert, ARow, ++number);
        written = insert.Execute();
    });
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    if (!written)
        return WriteFailed(AFile.LastError());
    return {};
}

// The tournament's rows copied into the file table by table (Tournament,
// Tourformat, Draw, Teams and, by the draw's kind, Players and the entries'
// table), each value bound by its type; the rows of the formats and the
// draw numbered from 1.
Result<void> CopyDrawRows(DbConnection& ASource, DbConnection& AFile, const TExchangeTournament& ATournament,
                          DrawExchangeCheck& ACheck)
{
    const TExchangeTournament& t = ATournament;
    {
        DbRowWriter insert(AFile,
                           u"INSERT INTO Tournament (Id,Name,Description,Playertype,MatchType,Drawtype,TheDate,"
                           "Groups,Sessions,Header,Footer,Seeds,Startfrom) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
        insert.Bind(1, t.Id).Bind(2, t.Name).Bind(3, t.Description).Bind(4, t.Playertype).Bind(5, t.MatchType);
        insert.Bind(6, t.Drawtype).Bind(7, FileDate(t.TheDate)).Bind(8, t.Groups).Bind(9, t.Sessions);
        insert.Bind(10, t.Header).Bind(11, t.Footer).Bind(12, t.Seeds).Bind(13, t.Startfrom);
        if (!insert.Execute())
            return WriteFailed(AFile.LastError());
    }
    const DbParams tournament{t.Id};
    Result<void> copied = CopyRows<TExchangeFormat>(
        ASource, AFile, ACheck, &DrawExchangeCheck::ReadFormats, u"Tourformat"_s,
        u"SELECT * FROM Tourformat WHERE TournamentId=? ORDER BY Id"_s, tournament,
        u"INSERT INTO Tourformat (Id,TournamentId,FormatFrom,FormatTo,Startfrom,BestOfLegs,BestOfSets) "
        "VALUES (?,?,?,?,?,?,?)"_s,
        [&t](DbRowWriter& AInsert, const TExchangeFormat& A, int ANumber) {
            AInsert.Bind(1, ANumber).Bind(2, t.Id).Bind(3, A.FormatFrom).Bind(4, A.FormatTo).Bind(5, A.Startfrom);
            AInsert.Bind(6, A.BestOfLegs).Bind(7, A.BestOfSets);
        });
    if (copied)
        copied = CopyRows<TExchangeDrawRow>(
            ASource, AFile, ACheck, &DrawExchangeCheck::ReadDraw, u"Draw"_s,
            u"SELECT * FROM Draw WHERE TournamentId=? ORDER BY Matchnum,Playerpos"_s, tournament,
            u"INSERT INTO Draw (Id,TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,Board,TheDate,Paid,"
            "Start,Marker,Seed) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
            [&t](DbRowWriter& AInsert, const TExchangeDrawRow& A, int ANumber) {
                AInsert.Bind(1, ANumber).Bind(2, t.Id).Bind(3, 0).Bind(4, A.Matchnum).BindFlag(5, A.Upper);
                AInsert.Bind(6, A.PlayerId).Bind(7, A.Legswon).Bind(8, A.BTime).Bind(9, A.Board);
                AInsert.Bind(10, A.TheDate.isEmpty() ? QString() : A.TheDate).BindFlag(11, A.Paid).Bind(12, A.Start);
                AInsert.Bind(13, A.Marker).Bind(14, A.Seed);
            });
    if (copied)
        copied = CopyRows<TExchangeTeam>(
            ASource, AFile, ACheck, &DrawExchangeCheck::ReadTeams, u"Teams"_s, u"SELECT * FROM Teams ORDER BY Id"_s, {},
            u"INSERT INTO Teams (Id,Name,ShortName,County,iDiv,Flagid) VALUES (?,?,?,?,?,?)"_s,
            [](DbRowWriter& AInsert, const TExchangeTeam& A, int) {
                AInsert.Bind(1, A.Id).Bind(2, A.Name).Bind(3, A.ShortName).Bind(4, A.County).Bind(5, A.Division);
                AInsert.Bind(6, A.FlagId);
            });
    const TDrawEntryKind kind = EntryKindOf(t.MatchType);
    if (!copied || kind == TDrawEntryKind::CountyTeam)
        return copied;
    DbParams entries;
    entries.bind(u"Bye"_s, ByeId).bind(u"Tournament"_s, t.Id);
    const int places = MemberPlacesOf(kind);
    const QString table = EntryTableOf(kind);
    QString players = DrawEntriesIn(u"Players"_s, u"*"_s) + u" ORDER BY Id"_s;
    if (places > 0) {
        QStringList members;
        for (int place = 1; place <= places; ++place)
            members << DrawEntriesIn(table, u"Player%1"_s.arg(place));
        players = u"SELECT * FROM Players WHERE Id IN (%1) ORDER BY Id"_s.arg(members.join(u" UNION "_s));
    }
    copied = CopyRows<TExchangePlayer>(
        ASource, AFile, ACheck, &DrawExchangeCheck::ReadPlayers, u"Players"_s, players, entries,
        u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team,BirthDate,Playertype,Player,Soundfile,Suf,Paid) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s,
        [](DbRowWriter& AInsert, const TExchangePlayer& A, int) {
            AInsert.Bind(1, A.Id).Bind(2, A.Name).Bind(3, A.Firstname).Bind(4, A.Lastname).Bind(5, A.Team);
            AInsert.Bind(6, FileDate(A.BirthDate.isValid() ? QDateTime(A.BirthDate, QTime(0, 0)) : QDateTime()));
            AInsert.Bind(7, A.Playertype).Bind(8, A.Player).Bind(9, A.Soundfile).Bind(10, A.Suf).BindFlag(11, A.Paid);
        });
    if (!copied || places == 0)
        return copied;
    QStringList columns{u"Id"_s};
    for (int place = 1; place <= places; ++place)
        columns << u"Player%1"_s.arg(place);
    columns << u"Playertype"_s << u"TeamName"_s
            << (kind == TDrawEntryKind::TeamOfFour ? u"Display"_s : u"DisplayName"_s) << u"TeamId"_s;
    const bool paid = kind != TDrawEntryKind::TeamOfFour;
    if (paid)
        columns << u"Paid"_s;
    const QString marks = QStringList(columns.size(), u"?"_s).join(u',');
    return CopyRows<TExchangeEntry>(
        ASource, AFile, ACheck, &DrawExchangeCheck::ReadEntries, table,
        DrawEntriesIn(table, u"*"_s) + u" ORDER BY Id"_s, entries,
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u','), marks),
        [paid](DbRowWriter& AInsert, const TExchangeEntry& A, int) {
            int at = 1;
            AInsert.Bind(at++, A.Id);
            for (int member : A.Members)
                AInsert.Bind(at++, member);
            AInsert.Bind(at, A.Playertype).Bind(at + 1, A.TeamName).Bind(at + 2, A.DisplayName);
            AInsert.Bind(at + 3, A.TeamId);
            if (paid)
                AInsert.BindFlag(at + 4, A.Paid);
        });
}

// Makes the file AFilename (which must not exist) with the tables and the
// rows that AInsertRows writes into it.
Result<void> BuildFile(const QString& AFilename, const std::function<Result<void>(DbConnection&)>& AInsertRows)
{
    // One file without a log beside it, so that it can be carried and read
    // where nothing may be written; its mark, tables and rows go in with one
    // commit.
    TQovDatabase database;
    if (Result<void> made = database.OpenNewDatabase(AFilename); !made)
        return made;
    DbConnection& connection = *database.Connection();
    {
        DbTransaction transaction(connection);
        if (!transaction.Active())
            return TransactionNotBegun(connection);
        if (!connection.WriteMark())
            return WriteFailed(connection.LastError());
        database.DeferIndexes();
        if (Result<void> made = database.DeclareTogether([&database] { return CreateFileTables(database); }); !made)
            return made;
        if (Result<void> inserted = AInsertRows(connection); !inserted)
            return inserted;
        if (Result<void> indexed = database.CreateDeferredIndexes(); !indexed)
            return indexed;
        if (!transaction.Commit())
            return WriteFailed(connection.LastError());
    }
    database.Close();
    return {};
}

}  // namespace

Result<TExchangeTable> SelectTable(DbConnection& AConnection, const QString& AName, const QString& ASql,
                                   const DbParams& AParams)
{
    // The rows are read one after another straight from the engine into the
    // table.
    DbRowStream rows(AConnection, ASql, AParams);
    TExchangeTable table{AName, {}, {}};
    while (rows.Next()) {
        const qsizetype width = rows.ColumnNames().size();
        QVariantList& row = table.Rows.emplace_back();
        row.reserve(width);
        for (qsizetype column = 0; column < width; ++column)
            row << rows.Value(int(column));
    }
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    table.Columns = rows.ColumnNames();
    return table;
}

Result<TExchangeTournament> ReadExchangeTournamentRow(DbConnection& AConnection, int ATournamentId,
                                                      DrawExchangeCheck& ACheck)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    StatementRows rows(AConnection, u"Tournament"_s, u"SELECT * FROM Tournament WHERE Id=?"_s, {ATournamentId});
    TExchangeTournament tournament = ACheck.ReadTournament(rows);
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    if (rows.Count() == 0)
        return Failure{u"Tournament not found !"_s};
    return tournament;
}

Result<void> WriteExchangeFile(DbConnection& AConnection, const TExchangeTournament& ATournament,
                               DrawExchangeCheck& ACheck, const QString& AFilename)
{
    return WriteFileWhole(AFilename, [&](const QString& ABuilding) {
        return BuildFile(ABuilding, [&](DbConnection& AFile) -> Result<void> {
            if (Result<void> copied = CopyDrawRows(AConnection, AFile, ATournament, ACheck); !copied)
                return copied;
            if (const ExchangeFault& fault = ACheck.Finish(); fault.Found())
                return Failure{fault.Text()};
            return {};
        });
    });
}

Result<TExchangeTables> ReadExchangeFile(const QString& AFilename)
{
    if (const QString problem = DatabaseNonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    const QFileInfo info(AFilename);
    if (!info.isFile())
        return Failure{u"The file %1 does not exist."_s.arg(AFilename)};
    if (info.size() > kMaxExchangeFileBytes)
        return Failure{u"The file %1 is larger than %2 bytes."_s.arg(AFilename).arg(kMaxExchangeFileBytes)};
    DbConnection connection;
    connection.SetConnectionString(OpenConnectionString(AFilename, QString()), AFilename);
    if (!connection.OpenReadOnly())
        return Failure{u"The file %1 cannot be read as a draw file: %2"_s.arg(AFilename, connection.LastError())};
    const std::optional<QStringList> present = connection.TableNames();
    if (!present)
        return Failure{connection.LastError()};
    // Counted before anything is read, so that a file padded with rows is
    // refused at once.
    for (const QString& name : ExchangeTableNames()) {
        if (!present->contains(name, Qt::CaseInsensitive))
            continue;
        const Result<QVariant> count = ReadScalar(connection, u"SELECT COUNT(*) FROM %1"_s.arg(name));
        if (!count)
            return Failure{count.error()};
        if (const qint64 rows = count.value().toLongLong(); rows > MaxExchangeRows(name))
            return Failure{u"The file %1 is no draw file: its table %2 holds %3 rows, a draw file at most %4."_s
                               .arg(AFilename, name)
                               .arg(rows)
                               .arg(MaxExchangeRows(name))};
    }
    TExchangeTables tables;
    for (const QString& name : ExchangeTableNames()) {
        if (!present->contains(name, Qt::CaseInsensitive))
            continue;
        Result<TExchangeTable> table = SelectTable(connection, name, u"SELECT * FROM %1 ORDER BY rowid"_s.arg(name));
        if (!table)
            return Failure{table.error()};
        tables.push_back(table.take());
    }
    return tables;
}

int ExchangeTextLimit(const QString& ATable, const QString& AColumn)
{
    const QByteArray table = ATable.toLatin1();
    const QByteArray column = AColumn.toLatin1();
    if (const int limit = RegisterTextLength(QLatin1StringView(table), QLatin1StringView(column)); limit > 0)
        return limit;
    return TournamentTextLength(QLatin1StringView(table), QLatin1StringView(column));
}

Result<void> AppendExchangeDrawRows(DbConnection& AConnection, int ATournamentId,
                                    const std::vector<TExchangeDrawRow>& ARows,
                                    const std::function<int(int)>& AEntryIdOf)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    DbRowWriter insert(AConnection, u"INSERT INTO Draw (TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,"
                                    "Board,TheDate,Paid,Start,Marker,Seed) VALUES (?,0,?,?,?,?,?,?,?,?,?,?,?)"_s);
    const QString now = DbDateTimeText(QDateTime::currentDateTime());
    insert.Bind(1, ATournamentId);
    for (const TExchangeDrawRow& row : ARows) {
        const int entry = row.PlayerId == 0 || row.PlayerId == ByeId ? row.PlayerId : AEntryIdOf(row.PlayerId);
        insert.Bind(2, row.Matchnum).BindFlag(3, row.Upper).Bind(4, entry).Bind(5, row.Legswon);
        insert.Bind(6, row.BTime).Bind(7, row.Board).Bind(8, row.TheDate.isEmpty() ? now : row.TheDate);
        insert.BindFlag(9, row.Paid).Bind(10, row.Start).Bind(11, row.Marker).Bind(12, row.Seed);
        if (!insert.Execute())
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
