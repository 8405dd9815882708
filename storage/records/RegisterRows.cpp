/*
 * Reads and writes the rows of the tables Teams, Players and Pairs, with SQL texts kept next to
 * the functions that turn columns into structs. Register reads run a fixed select through a row
 * maker that takes its columns by position, so a select list and its maker must change together.
 * Reads by id choose between one statement per id and one for the whole list. The import class
 * builds each insert or update statement on first need and reuses it for later rows, binding new
 * values each time. Database errors are handed back as a failure carrying the engine's text.
 */
#include "storage/records/RegisterRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowWriter.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"
#include "storage/db/SqlConditions.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>

namespace qov {

namespace {

// The columns a register row is read from, and the row they make.
const QString kTeamRows = QStringLiteral("SELECT Id,Name,ShortName FROM Teams");
// PlayerRowOf reads these columns by their position, 0 for Id to 7 for BirthDate, so a column
// added or moved here must be moved there too.
const QString kPlayerRows = QStringLiteral("SELECT Id,Name,Entry,Playertype,Team,Suf,Player,BirthDate FROM Players");

TRegisterTeamRow TeamRowOf(const DbRowStream& ARow)
{
    return TRegisterTeamRow{ARow.AsInteger(0), ARow.AsString(1), ARow.AsString(2)};
}

// The day of a date column's text ("yyyy-MM-dd", a time after it), as
// QDate::fromString reads it in Qt::ISODate; the stored form read from the
// engine's bytes, as a whole register's rows are read.
QDate DayOfColumn(const DbRowStream& ARow, int AIndex)
{
    // The quick way: a text cell that DbStoredDay recognises is answered without building a
    // QString. Other cells fall through to the slower readings below.
    if (const DbRowStream::CellView cell = ARow.View(AIndex); cell.kind == DbRowStream::CellView::Kind::Text)
        if (const std::optional<QDate> stored = DbStoredDay(cell.text))
            return *stored;
    const QString text = ARow.AsString(AIndex);
    // A date and time such as "2001-05-09 00:00:00" has 10 + 1 + 8 = 19 characters. If
    // DbDateFromText finds no valid date in it, the plain reading below still gets its turn.
    if (text.size() == 19)
        if (const QDate stored = DbDateFromText(text); stored.isValid())
            return stored;
    // Only the first ten characters count, so a time after the day is ignored. An empty or
    // unreadable text gives an invalid QDate, which stands for no date of birth.
    return QDate::fromString(QStringView(text).left(10), Qt::ISODate);
}

TRegisterPlayerRow PlayerRowOf(const DbRowStream& ARow)
{
    return TRegisterPlayerRow{ARow.AsInteger(0), ARow.AsString(1), ARow.AsInteger(2), ARow.AsInteger(3),
                              ARow.AsInteger(4), ARow.AsString(5), ARow.AsString(6),  DayOfColumn(ARow, 7)};
}

// Fewer ids than this are read one by one, each by the kept statement of
// one id, which costs less than the reading of a list does to begin.
constexpr std::size_t kIdsReadOneByOne = 8;

// The rows of ASelect (which ends in its id column) for the ids AIds.
template <class Row, class Make>
Result<std::vector<Row>> RowsOfIds(DbConnection& AConnection, const QString& ASelect, const QString& AOneSelect,
                                   const std::vector<int>& AIds, Make AMake)
{
    std::vector<Row> rows;
    rows.reserve(AIds.size());
    // Seven ids run the single-id statement seven times, eight go out as one list. An empty list
    // takes this branch too and gives no rows without touching the database.
    if (AIds.size() < kIdsReadOneByOne) {
        for (const int id : AIds) {
            // An id without a row adds nothing, and an id listed twice adds its row twice on this
            // path. The first failure ends the loop and drops the rows gathered so far.
            const Result<std::vector<Row>> one = StreamRowsOf<Row>(AConnection, AOneSelect, {id}, AMake);
            if (!one)
                return Failure{one.error()};
            rows.insert(rows.end(), one.value().begin(), one.value().end());
        }
        return rows;
    }
    const Result<void> read =
        ReadRowsOfIds(AConnection, ASelect, AIds, [&](const DbRowStream& ARow) { rows.push_back(AMake(ARow)); });
    if (!read)
        return Failure{read.error()};
    return rows;
}

}  // namespace

Result<std::vector<TRegisterTeamRow>> ReadRegisterTeams(DbConnection& AConnection)
{
    return StreamRowsOf<TRegisterTeamRow>(AConnection, kTeamRows + u" ORDER BY Id", {}, TeamRowOf);
}

Result<void> ReadRegisterPlayers(DbConnection& AConnection, const std::function<void(TRegisterPlayerRow&&)>& ATake)
{
    return StreamEachRowOf(AConnection, kPlayerRows + u" ORDER BY Id", {}, PlayerRowOf, ATake);
}

Result<std::vector<TRegisterTeamRow>> ReadRegisterTeamsOf(DbConnection& AConnection, const std::vector<int>& AIds)
{
    // Left open after the id column on purpose: ReadRowsOfIds completes it with the list of ids,
    // and the text for a single id completes it with "=?".
    static const QString sql = kTeamRows + u" WHERE Id";
    static const QString one = sql + u"=?";
    return RowsOfIds<TRegisterTeamRow>(AConnection, sql, one, AIds, TeamRowOf);
}

Result<std::vector<TRegisterPlayerRow>> ReadRegisterPlayersOf(DbConnection& AConnection, const std::vector<int>& AIds)
{
    static const QString sql = kPlayerRows + u" WHERE Id";
    static const QString one = sql + u"=?";
    return RowsOfIds<TRegisterPlayerRow>(AConnection, sql, one, AIds, PlayerRowOf);
}

Result<int> CountRegisterPlayers(DbConnection& AConnection)
{
    const Result<QVariant> count = ReadScalar(AConnection, QStringLiteral("SELECT COUNT(*) FROM Players"));
    if (!count)
        return Failure{count.error()};
    return count.value().toInt();
}

Result<qint64> HighestRegisterPlayerId(DbConnection& AConnection)
{
    const Result<QVariant> highest = ReadScalar(AConnection, QStringLiteral("SELECT MAX(Id) FROM Players"));
    if (!highest)
        return Failure{highest.error()};
    // MAX over an empty table is NULL, which converts to 0. The lower bound of 0 also covers a
    // table holding only negative ids.
    return std::max<qint64>(highest.value().toLongLong(), 0);
}

Result<std::vector<std::pair<int, int>>> ReadPairMembers(DbConnection& AConnection)
{
    return ReadRowsOf<std::pair<int, int>>(
        AConnection, QStringLiteral("SELECT Player1,Player2 FROM Pairs"), {},
        [](const DbQuery& AQuery) { return std::pair<int, int>(AQuery.AsInteger(0), AQuery.AsInteger(1)); });
}

Result<QString> ReadPlayerName(DbConnection& AConnection, int APlayerId)
{
    const Result<QVariant> name =
        ReadScalar(AConnection, QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {APlayerId});
    if (!name)
        return Failure{name.error()};
    // A player stored with an empty name and an id without a row give the same empty text, so
    // callers cannot tell them apart here.
    return name.value().toString();
}

Result<std::vector<int>> RegisterTeamsOfShortName(DbConnection& AConnection, const QString& AShortName)
{
    // Answered before the query, so teams stored without a short name are not returned as holders
    // of it.
    if (AShortName.isEmpty())
        return std::vector<int>();
    return StreamRowsOf<int>(
        AConnection,
        QStringLiteral("SELECT Id FROM Teams WHERE %1 ORDER BY Id").arg(NameIs(u"ShortName", u"ShortName")),
        DbParams().bind(QStringLiteral("ShortName"), AShortName),
        [](const DbRowStream& ARow) { return ARow.AsInteger(0); });
}

Result<void> UpdateRegisterTeam(DbConnection& AConnection, int AId, const QString& AName, const QString& AShortName)
{
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE Teams SET Name=?,ShortName=? WHERE Id=?"),
                         {AName, AShortName, AId});
}

namespace {

// The columns an update writes: the first always, the others when given.
constexpr const char* kPlayerColumns[] = {"Name",      "Firstname", "Lastname", "Playertype", "Entry",    "Team",
                                          "Soundfile", "Paid",      "Suf",      "Player",     "BirthDate"};
// Counts the leading entries of kPlayerColumns, Name to Entry. The six after them are optional and
// own bits 0 to 5 in the order Team, Soundfile, Paid, Suf, Player, BirthDate. BindUpdateValues and
// the flags in Update follow the same order, so a column moved in one place must be moved in all
// three.
constexpr std::size_t kAlwaysWritten = 5;
constexpr std::size_t kMaybeWritten = std::size(kPlayerColumns) - kAlwaysWritten;

// The update of the columns whose bits AGiven sets (bit 0: the first column
// that may be left out): it sets them, and touches the row only where one
// of them differs from what is stored (in any way, the letter case of a
// name too). Its values are bound twice: in the SET list and in the test.
const QString& UpdatePlayerText(unsigned AGiven)
{
    // Built once, on the first call, for all 2^6 = 64 combinations of optional columns; later
    // calls only index the array.
    static const std::array<QString, 1u << kMaybeWritten> texts = [] {
        std::array<QString, 1u << kMaybeWritten> made;
        for (unsigned given = 0; given < made.size(); ++given) {
            QStringList assignments;
            QStringList differences;
            for (std::size_t column = 0; column < std::size(kPlayerColumns); ++column) {
                // Paid is column 7, so its bit is 7 - 5 = 2. With AGiven 5 (bits 0 and 2) the text
                // names the five fixed columns, then Team and Paid.
                if (column >= kAlwaysWritten && !(given & (1u << (column - kAlwaysWritten))))
                    continue;
                const QLatin1StringView name(kPlayerColumns[column]);
                assignments << name + QStringLiteral("=?");
                // IS NOT treats NULL as a value like others, so a stored NULL differs from a given
                // text. With <> the test would yield NULL and the row would stay unwritten.
                differences << name + QStringLiteral(" IS NOT ? COLLATE BINARY");
            }
            // The parentheses keep the id test in force for every difference: AND binds tighter
            // than OR, so without them a difference in a later column would update other players'
            // rows.
            made[given] = QStringLiteral("UPDATE Players SET %1 WHERE Id=? AND (%2)")
                              .arg(assignments.join(u','), differences.join(QStringLiteral(" OR ")));
        }
        return made;
    }();
    // The index is not checked; AGiven must stay below 64, which holds while only the six optional
    // bits are set.
    return texts[AGiven];
}

// The values of an update bound from position AFirst on: the five always
// written, then those given, in the order UpdatePlayerText names them.
void BindUpdateValues(DbRowWriter& AWriter, int AFirst, const TRegisterPlayerValues& AValues)
{
    AWriter.Bind(AFirst, AValues.Name).Bind(AFirst + 1, AValues.Firstname).Bind(AFirst + 2, AValues.Lastname);
    AWriter.Bind(AFirst + 3, AValues.Playertype).Bind(AFirst + 4, AValues.Entry);
    // The position advances only for a value that is present, so the bound values close up without
    // gaps. With AFirst 1 and only Team and Paid given, Team goes to 6 and Paid to 7.
    int at = AFirst + int(kAlwaysWritten);
    if (AValues.Team)
        AWriter.Bind(at++, *AValues.Team);
    if (AValues.Soundfile)
        AWriter.Bind(at++, *AValues.Soundfile);
    if (AValues.Paid)
        AWriter.BindFlag(at++, *AValues.Paid);
    if (AValues.Suf)
        AWriter.Bind(at++, *AValues.Suf);
    if (AValues.Player)
        AWriter.Bind(at++, *AValues.Player);
    if (AValues.BirthDate)
        AWriter.Bind(at++, *AValues.BirthDate);
}

}  // namespace

RegisterImportRows::RegisterImportRows(DbConnection& AConnection) : FConnection(AConnection) {}

// Defined here because the header only declares DbRowWriter, and destroying the unique_ptr members
// needs the complete type.
RegisterImportRows::~RegisterImportRows() = default;

Result<int> RegisterImportRows::Insert(const TRegisterPlayerValues& AValues)
{
    // The column order differs from that of the update, so the positions bound below belong to
    // this text alone. Tourfilter is a fixed 0 and takes no parameter.
    if (!FInsert)
        FInsert = std::make_unique<DbRowWriter>(
            FConnection,
            QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Playertype,Player,Suf,BirthDate,Entry,"
                           "Soundfile,Paid,Tourfilter) VALUES (?,?,?,?,?,?,?,?,?,?,?,0)"));
    DbRowWriter& insert = *FInsert;
    insert.Bind(1, AValues.Name).Bind(2, AValues.Firstname).Bind(3, AValues.Lastname);
    insert.Bind(4, AValues.Team.value_or(0)).Bind(5, AValues.Playertype);
    insert.Bind(6, AValues.Player.value_or(QString())).Bind(7, AValues.Suf.value_or(QString()));
    // A birth date left out is bound as a null variant, while the texts left out are bound as
    // empty strings.
    insert.Bind(8, AValues.BirthDate.value_or(QVariant())).Bind(9, AValues.Entry);
    insert.Bind(10, AValues.Soundfile.value_or(QString())).BindFlag(11, AValues.Paid.value_or(false));
    if (!insert.Execute())
        return Failure{FConnection.LastError()};
    // Read straight after the insert, since another insert on the same connection would replace
    // the id.
    return static_cast<int>(FConnection.LastInsertId());
}

Result<int> RegisterImportRows::InsertTeam(const QString& AName, const QString& AShortName, int ACounty, int ADivision,
                                           int AFlagId)
{
    if (!FInsertTeam)
        FInsertTeam = std::make_unique<DbRowWriter>(
            FConnection, QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv,Flagid) VALUES (?,?,?,?,?)"));
    DbRowWriter& insert = *FInsertTeam;
    insert.Bind(1, AName).Bind(2, AShortName).Bind(3, ACounty).Bind(4, ADivision).Bind(5, AFlagId);
    if (!insert.Execute())
        return Failure{FConnection.LastError()};
    return static_cast<int>(FConnection.LastInsertId());
}

Result<void> RegisterImportRows::Update(int AId, const TRegisterPlayerValues& AValues)
{
    // A value left out keeps the stored one.
    unsigned given = 0;
    // Entry n here sets bit n of the mask, so the order must match the optional part of
    // kPlayerColumns.
    const bool present[kMaybeWritten] = {AValues.Team.has_value(),   AValues.Soundfile.has_value(),
                                         AValues.Paid.has_value(),   AValues.Suf.has_value(),
                                         AValues.Player.has_value(), AValues.BirthDate.has_value()};
    int count = int(kAlwaysWritten);
    for (std::size_t bit = 0; bit < kMaybeWritten; ++bit) {
        if (present[bit]) {
            given |= 1u << bit;
            ++count;
        }
    }
    // A reference into the map: a combination seen for the first time creates an empty slot, and
    // the writer made below is stored in it for later rows of the same shape.
    std::unique_ptr<DbRowWriter>& kept = FUpdates[given];
    if (!kept)
        kept = std::make_unique<DbRowWriter>(FConnection, UpdatePlayerText(given));
    // The values are bound for the SET list, then the id, then the values again for the
    // comparison. With Team and Paid given, count is 7: positions 1 to 7, the id at 8, and 9 to
    // 15.
    BindUpdateValues(*kept, 1, AValues);
    kept->Bind(count + 1, AId);
    BindUpdateValues(*kept, count + 2, AValues);
    if (!kept->Execute())
        return Failure{FConnection.LastError()};
    // Success does not tell whether the row was changed or already held the values.
    return {};
}

}  // namespace qov
