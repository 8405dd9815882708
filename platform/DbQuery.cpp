/*
 * Runs SQL on a SQLite connection and keeps the result in memory as a dataset with a cursor, a
 * filter and row editing. Open binds the parameters, steps the statement to its end and copies the
 * shown columns into a row store, so later reads need no live statement. A list of visible rows,
 * rebuilt by the filter, lies between the cursor and the store. Append or Edit starts an edit row,
 * SetValue fills it, and Post sends it as SQL before it reaches the store. Dates are bound as
 * fixed-form text and booleans as -1 or 0, and the typed readers turn them back.
 */
#include "platform/DbQuery.h"

#include "platform/DbEngine.h"
#include "platform/DbRowStore.h"
#include "platform/TextPoints.h"
#include "platform/sql/JetTop.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace qov {

namespace {

// The hand-written writer and reader below must keep to this same form, since both fall back on
// it: 2024-03-05 07:08:09 has to mean the same on either path.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The source of DbQuery::ResultId: shared by every query, so that no two
// results anywhere have the same number.
quint64 NextResultId()
{
    // Atomic, so that queries on different threads cannot draw the same number. The increment
    // comes before the return, so the first number given out is 1.
    static std::atomic<quint64> last{0};
    return ++last;
}

// A real as a whole number; one beyond the 64-bit range (or not a number)
// has none: it reads as 0, never as a wrapped one.
qint64 WholeNumber(double value)
{
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The test is negated so that a NaN, which fails every comparison, ends here too. The upper
    // bound is exclusive because 2^63 exists as a double but not as a qint64, and casting a value
    // out of range is undefined.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return 0;
    return qint64(rounded);
}

}  // namespace

// An invalid value gives a null string. Milliseconds are dropped, and the date and time are
// written as the value's own time zone shows them, with no offset in the text.
QString DbDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // The stored form written digit by digit: the form of every date of the
    // file, written for thousands of rows by a long task, where the general
    // formatter of Qt is slow. A year of other than four digits goes through
    // the formatter.
    const QDate date = value.date();
    const QTime time = value.time();
    if (date.year() < 1000 || date.year() > 9999)
        return value.toString(kDateTimeFormat);
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    // Fills the digits from the right, which gives short numbers their leading zeros: put(7, 2,
    // u':') writes 7 at place 1, then 7 / 10 = 0 at place 0, then the colon, and out has moved by
    // 3. An AAfter of 0 writes no separator, so the six calls fill 14 digits and 5 separators,
    // exactly the 19 units allocated.
    const auto put = [&out](int ANumber, int ADigits, char16_t AAfter) {
        for (int digit = ADigits - 1; digit >= 0; --digit, ANumber /= 10)
            out[digit] = QChar(u'0' + ANumber % 10);
        out += ADigits;
        if (AAfter)
            *out++ = QChar(AAfter);
    };
    put(date.year(), 4, u'-');
    put(date.month(), 2, u'-');
    put(date.day(), 2, u' ');
    put(time.hour(), 2, u':');
    put(time.minute(), 2, u':');
    put(time.second(), 2, 0);
    return text;
}

namespace {

// A unit of a text's UTF-16 units (QStringView) or of the engine's UTF-8
// bytes (QByteArrayView), as StoredDayAndTime compares it: the stored form's
// characters are all ASCII.
char16_t UnitOf(QChar AUnit)
{
    return AUnit.unicode();
}

char16_t UnitOf(char AByte)
{
    // Plain char may be signed: without the step through unsigned char the byte 0xC3 would become
    // 0xFFC3 instead of 0x00C3.
    return char16_t(static_cast<unsigned char>(AByte));
}

// The stored form "yyyy-MM-dd HH:mm:ss" read digit by digit: the form every
// date of the file has, read many thousand times over a long list, where the
// general parser of Qt is slow. Nothing for any other text.
template <typename Text>
std::optional<std::pair<QDate, QTime>> StoredDayAndTime(Text AText)
{
    const auto unit = [AText](qsizetype AAt) { return UnitOf(AText[AAt]); };
    // The length is tested first, which keeps the fixed positions read after it inside the text.
    if (AText.size() != 19 || unit(4) != u'-' || unit(7) != u'-' || unit(10) != u' ' || unit(13) != u':'
        || unit(16) != u':')
        return std::nullopt;
    const auto number = [&unit](qsizetype AFrom, qsizetype ALength) {
        int value = 0;
        for (qsizetype i = AFrom; i < AFrom + ALength; ++i) {
            const char16_t c = unit(i);
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The calendar and clock ranges are left to Qt: 2023-02-29 or an hour of 24 has the right
    // shape but gives nothing.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair(date, time);
}

}  // namespace

// Tries the forms from the fastest and strictest to the most lenient and returns the first valid
// value, in local time unless an ISO text names another zone. An empty text, or one that no form
// fits, gives an invalid value.
QDateTime DbDateTimeFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The day and the time are each valid by now, but the pair is checked again because a local
    // clock may skip that hour when summer time begins.
    if (const auto stored = StoredDayAndTime(QStringView(trimmed)))
        if (const QDateTime value(stored->first, stored->second); value.isValid())
            return value;
    QDateTime value = QDateTime::fromString(trimmed, kDateTimeFormat);
    if (!value.isValid())
        value = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!value.isValid()) {
        // As a last resort only the day counts: "2024-03-05 noon" still gives 5 March at 00:00.
        const QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            value = QDateTime(date, QTime(0, 0));
    }
    return value;
}

QDate DbDateFromText(const QString& text)
{
    // The day is taken without building a QDateTime, so it does not depend on whether the local
    // clock has that time. Other forms take the slower way through DbDateTimeFromText, where no
    // match ends as an invalid date.
    if (const auto stored = StoredDayAndTime(QStringView(text).trimmed()))
        return stored->first;
    return DbDateTimeFromText(text).date();
}

// Works on the UTF-8 bytes without making a QString. It neither trims nor tries other forms, so an
// empty result means "not exactly the stored form" and not "no date".
std::optional<QDate> DbStoredDay(QByteArrayView text)
{
    if (const auto stored = StoredDayAndTime(text))
        return stored->first;
    return std::nullopt;
}

QVariant ToDbValue(const QVariant& value)
{
    // A value that holds nothing is stored as NULL: a null text, an invalid
    // date, null bytes.
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True becomes -1. AsBoolean takes any whole number other than 0 as true, so a 1 in the
        // file reads as true as well.
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
        return value.toString().isNull() ? QVariant() : value;
    case QMetaType::QByteArray:
        return value.toByteArray().isNull() ? QVariant() : value;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(DbDateTimeText(value.toDateTime())) : QVariant();
    case QMetaType::QDate:
        // The day at midnight as a clock without summer time shows it: a
        // local midnight that the clock skips is no time at all.
        return value.toDate().isValid() ? QVariant(DbDateTimeText(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)))
                                        : QVariant();
    // A time alone needs a day to fit the stored form, so 08:30 is written as 1899-12-30 08:30:00.
    case QMetaType::QTime:
        return value.toTime().isValid()
            ? QVariant(DbDateTimeText(QDateTime(QDate(1899, 12, 30), value.toTime())))
            : QVariant();
    default:
        return value;
    }
}

// The index counts from 1, as SQLite counts parameters. The result is false when SQLite refuses
// the value, for instance because the index is out of range.
bool BindValue(sqlite3_stmt* statement, int index, const QVariant& raw)
{
    // The values most statements bind are read in place, without the copy
    // that ToDbValue makes.
    switch (raw.typeId()) {
    case QMetaType::Int:
        return sqlite3_bind_int64(statement, index, *static_cast<const int*>(raw.constData())) == SQLITE_OK;
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, *static_cast<const qlonglong*>(raw.constData())) == SQLITE_OK;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(raw.constData());
        // Only a null text becomes NULL; an empty text that is not null is bound as an empty text.
        if (text.isNull())
            return sqlite3_bind_null(statement, index) == SQLITE_OK;
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is needed because the
        // local array is gone when this block ends, while the statement reads its parameters
        // later, when it is stepped.
        return sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        break;
    }
    // The remaining types are first brought to their stored form: a bool arrives below as the int
    // -1 or 0, and a date, time or date-time as text.
    const QVariant value = ToDbValue(raw);
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    // An empty array that is not null still has a data pointer, so it is bound as a blob of length
    // 0 and not as NULL.
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    // Takes the dates that ToDbValue turned into text, and any type without a case of its own by
    // its text form.
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    }
}

namespace {

// The index of a named parameter; like the classic provider, the case of the
// name does not matter.
int namedParameterIndex(sqlite3_stmt* statement, const QString& name)
{
    // A bare name is taken as the colon form: "id" looks for ":id". A parameter written with @ or
    // $ has to be named with that sign.
    const QString key = name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$') ? name : u':' + name;
    // The exact spelling is tried first; the slower scan over all parameters, which ignores case,
    // runs only when that fails.
    if (const int index = sqlite3_bind_parameter_index(statement, key.toUtf8().constData()); index > 0)
        return index;
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const char* parameter = sqlite3_bind_parameter_name(statement, i);
        if (parameter && key.compare(QString::fromUtf8(parameter), Qt::CaseInsensitive) == 0)
            return i;
    }
    // SQLite numbers parameters from 1, so 0 is free to mean "not found".
    return 0;
}

}  // namespace

bool BindParams(sqlite3_stmt* statement, const DbParams& params, QString& error)
{
    // The positional values go to the "?" parameters in their order, past the
    // named ones that the translation may have put before them.
    int index = 0;
    // With the parameters ":a, ?, ?" and the values x and y, index 1 is passed over because its
    // name starts with a colon, x goes to 2 and y to 3. A plain "?" has a null name, which also
    // ends the inner loop. Fewer values than parameters is no error here.
    for (const QVariant& value : params.positional) {
        do {
            ++index;
        } while (index <= sqlite3_bind_parameter_count(statement) && sqlite3_bind_parameter_name(statement, index)
                 && sqlite3_bind_parameter_name(statement, index)[0] != '?');
        if (index > sqlite3_bind_parameter_count(statement)) {
            error = QStringLiteral("More values than parameters in: ") + QString::fromUtf8(sqlite3_sql(statement));
            return false;
        }
        BindValue(statement, index, value);
    }
    // A name that occurs several times in the SQL has one index in SQLite, so binding it once
    // serves every place.
    for (const auto& [name, value] : params.named) {
        const int named = namedParameterIndex(statement, name);
        if (named == 0) {
            error = QStringLiteral("Unknown parameter ") + name;
            return false;
        }
        BindValue(statement, named, value);
    }
    return true;
}

// A text as a value: a text that is not UTF-8 (a hostile or damaged file)
// is kept as its bytes, so that a reader can tell it from a text.
static QVariant TextValue(const char* bytes, int size)
{
    if (IsUtf8(std::string_view(bytes, std::size_t(size))))
        return QString::fromUtf8(bytes, size);
    return QByteArray(bytes, size);
}

// Keeps the type SQLite reports for this very row, since values of one column may differ in type.
// NULL gives an invalid QVariant, which DbQuery::IsNull reports as null.
QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return TextValue(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                         sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

// The types met most are read in place. A real goes through WholeNumber, so 1e300 reads as 0, and
// a text is parsed: "12" gives 12, "abc" gives 0.
qint64 WholeNumberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return *static_cast<const qint64*>(value.constData());
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        return WholeNumber(*static_cast<const double*>(value.constData()));
    default:
        return value.toLongLong();
    }
}

// Numbers go straight into the cell without a QVariant, which keeps large results cheap; texts and
// blobs are handed to the row store as other values. For NULL the cell is left untouched, so the
// caller must pass one that is already null.
void StoreColumn(DbRowStore& rows, DbCell& cell, sqlite3_stmt* statement, int column)
{
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        rows.SetInteger(cell, sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        rows.SetReal(cell, sqlite3_value_double(value));
        break;
    case SQLITE_TEXT:
        rows.SetOther(cell,
                      TextValue(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
        break;
    case SQLITE_NULL:
        break;
    default:
        rows.SetOther(cell, ColumnValue(statement, column));
        break;
    }
}

namespace {

// Separates the columns a caller may see from helper columns. The shown list holds statement
// positions, while names and tables are indexed by result position: with A, a helper and B, shown
// is {0, 2} and the names are {A, B}.
ResultColumns shownColumns(sqlite3_stmt* statement)
{
    ResultColumns columns;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        // Tested before the prefix, so that the keep column is recorded even if its name also
        // starts with the prefix of the hidden ones.
        if (name == sql::kTopKeepColumn) {
            columns.keepColumn = i;
        } else if (!name.startsWith(sql::kTopColumnPrefix)) {
            columns.shown.push_back(i);
            columns.names << name;
            // Null for a computed column such as COUNT(*); an empty name is stored then, so that
            // tables stays as long as names. The function needs an SQLite built with column
            // metadata.
            const char* table = sqlite3_column_table_name(statement, i);
            columns.tables << (table ? QString::fromUtf8(table) : QString());
        }
    }
    // The first of equal names is the one found by name.
    for (qsizetype i = columns.names.size() - 1; i >= 0; --i) {
        // The loop runs backwards because insert replaces an entry: for ID, Name, ID the index 2
        // goes in first and is then overwritten by 0.
        columns.byName.insert(columns.names.at(i), int(i));
        columns.byName.insert(columns.names.at(i).toLower(), int(i));
    }
    return columns;
}

}  // namespace

const ResultColumns& PreparedStatement::resultColumns()
{
    // SQLite recompiles a statement by itself after a schema change, and a SELECT * may then have
    // other columns. The counter shows this; the last argument 0 leaves it running, as the
    // comparison with the remembered count requires.
    const int compiled = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (compiled != compilations) {
        columns = shownColumns(statement);
        compilations = compiled;
    }
    return columns;
}

// Steps past the rows whose keep column is 0 and stops at the first row to show; without a keep
// column every row counts. Returns SQLITE_ROW for such a row, otherwise the code that ended the
// stepping: SQLITE_DONE or an error.
int StepKeptRow(PreparedStatement& prepared)
{
    int rc;
    while ((rc = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
        // Asked after each step and not once before the loop, because a step can recompile the
        // statement and move the column.
        const int keep = prepared.resultColumns().keepColumn;
        if (keep < 0 || sqlite3_column_int(prepared.statement, keep) != 0)
            break;
    }
    return rc;
}

// The state behind a query. The field lists run parallel by index, and during an edit editRow and
// changed have one entry for each field. The cursor ranges from -1, before the first row, to the
// number of visible rows, past the last.
struct DbQuery::Private {
    DbConnection* connection = nullptr;
    QString sql;
    DbParams params;
    QString error;
    QString table;
    bool active = false;
    DbState state = DbState::Inactive;
    int rowsAffected = 0;
    // Renewed whenever the columns are replaced, extended or cleared, so that field positions
    // remembered by a DbFieldReader cache are seen to be out of date.
    quint64 resultId = NextResultId();

    QStringList fields;
    QStringList fieldTables;
    // By name as the result spells it and in lower case; the first of equal
    // names.
    QHash<QString, int> fieldIndex;
    DbRowStore rows;
    // If the filter keeps rows 1 and 3 of five, this is {1, 3}, and a cursor of 1 means row 3 of
    // the store.
    std::vector<int> visible;      // indexes into rows
    int cursor = 0;                // index into visible
    std::function<bool(const DbQuery&)> filter;

    QVector<QVariant> editRow;     // the row being appended or edited
    // Marks the values that SetValue has touched. Post sends only these, so a new row gets the
    // table's defaults for the others.
    QVector<bool> changed;

    // Whether the connection is assigned and open; otherwise the error says
    // which of the two it is not.
    bool connectionReady()
    {
        if (connection && connection->Connected())
            return true;
        error = connection ? QStringLiteral("Connection not connected !") : QStringLiteral("Connection not assigned !");
        return false;
    }

    // A column that is not in the result yet (Append without rows, SetValue
    // of another column).
    void addField(const QString& name, const QString& table)
    {
        resultId = NextResultId();
        // Taken before the name is appended, so the size is the position the new field will have:
        // 3 when there are three fields.
        fieldIndex.insert(name, int(fields.size()));
        fieldIndex.insert(name.toLower(), int(fields.size()));
        fields << name;
        fieldTables << table;
    }

    void clearFields()
    {
        resultId = NextResultId();
        fields.clear();
        fieldTables.clear();
        fieldIndex.clear();
    }

    // Whether the cursor stands on a visible row (not before the first nor
    // past the last).
    bool onRow() const { return cursor >= 0 && cursor < int(visible.size()); }

    // Whether a row is being appended or edited.
    bool editing() const { return state == DbState::Edit || state == DbState::Insert; }

    // A column of the current row: a cell of the buffer, or a value of the
    // row being edited (as a cell that holds another value); a null cell
    // when there is no such column or row.
    struct Field {
        DbCell cell;
        // Points into editRow or the row store, so it must be used before either changes. It is
        // set exactly when the kind is Other, which lets the readers dereference it after their
        // switch.
        const QVariant* other = nullptr;
    };

    Field fieldAt(int index) const
    {
        // During an edit every read comes from the edit row, so a value just set can be read back
        // before Post, whatever the cursor points at.
        if (editing()) {
            if (index < 0 || index >= editRow.size())
                return {};
            Field field;
            field.cell.kind = DbCell::Kind::Other;
            field.other = &editRow.at(index);
            return field;
        }
        const DbCell* row = current();
        if (!row || index < 0 || index >= rows.Width())
            return {};
        const DbCell& cell = row[index];
        return {cell, cell.kind == DbCell::Kind::Other ? &rows.Other(cell) : nullptr};
    }

    QVariant valueAt(int index) const
    {
        const Field field = fieldAt(index);
        return field.other ? *field.other : rows.Value(field.cell);
    }

    // The cells of the row at the cursor; null off the rows.
    const DbCell* current() const
    {
        if (cursor < 0 || cursor >= int(visible.size()))
            return nullptr;
        return rows.Row(visible[std::size_t(cursor)]);
    }
};

DbQuery::DbQuery(DbConnection* connection) : d(std::make_unique<Private>())
{
    d->connection = connection;
}

DbQuery::~DbQuery() = default;

// The buffered rows came from the former connection, so they are dropped first. The SQL, its
// parameters and the filter stay.
void DbQuery::SetConnection(DbConnection* connection)
{
    Close();
    d->connection = connection;
}

DbConnection* DbQuery::Connection() const
{
    return d->connection;
}

// Also forgets the parameters, so Bind has to be called after it and not before.
void DbQuery::SetSql(const QString& sql)
{
    Close();
    d->sql = sql;
    d->params = {};
}

const QString& DbQuery::Sql() const
{
    return d->sql;
}

DbQuery& DbQuery::Bind(const QString& name, const QVariant& value)
{
    d->params.bind(name, value);
    return *this;
}

// Counts from 0, unlike SQLite. A gap is filled with invalid values, which are bound as NULL:
// Bind(2, x) on an empty list leaves values 0 and 1 as NULL.
DbQuery& DbQuery::Bind(int index, const QVariant& value)
{
    if (index >= d->params.positional.size())
        d->params.positional.resize(index + 1);
    d->params.positional[index] = value;
    return *this;
}

DbQuery& DbQuery::BindAll(const DbParams& params)
{
    d->params = params;
    return *this;
}

bool DbQuery::Open(const QString& sql, const DbParams& params)
{
    SetSql(sql);
    // Must follow SetSql, which clears the parameters.
    d->params = params;
    return Open();
}

// Reads the whole result at once, so its memory grows with the number of rows. On failure the
// query is left closed with the reason in LastError.
bool DbQuery::Open()
{
    Close();
    if (!d->connectionReady())
        return false;
    auto* handle = d->connection->handle();
    PreparedStatement* prepared = handle->prepareBound(d->sql, d->params);
    if (!prepared) {
        d->error = handle->error;
        return false;
    }
    sqlite3_stmt* statement = prepared->statement;
    // The first step comes before the columns are read, because it may recompile the statement and
    // so change them.
    int rc = StepKeptRow(*prepared);
    const ResultColumns& columns = prepared->resultColumns();
    d->fields = columns.names;
    d->fieldTables = columns.tables;
    d->fieldIndex = columns.byName;
    d->resultId = NextResultId();
    d->rows.Clear(int(columns.shown.size()));
    for (; rc == SQLITE_ROW; rc = StepKeptRow(*prepared)) {
        DbCell* cell = d->rows.AppendRow();
        for (const int column : columns.shown)
            StoreColumn(d->rows, *cell++, statement, column);
    }
    // Ends the read, so that the statement holds no lock and can run again. A reset after a failed
    // step keeps that step's error, so the message read below still describes it.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        d->error = QString::fromUtf8(sqlite3_errmsg(handle->db)) + QStringLiteral(" in: ") + d->sql;
        // Anything but SQLITE_DONE means the result broke off; the rows read so far are dropped
        // rather than shown as if complete.
        d->rows.Clear(0);
        d->clearFields();
        return false;
    }
    d->active = true;
    d->state = DbState::Browse;
    // Needed even without a filter, since it is what fills the visible list that Close emptied.
    // The filter outlives Close and so applies to each new result.
    SetFilter(std::move(d->filter));
    return true;
}

bool DbQuery::ExecSQL(const QString& sql, const DbParams& params)
{
    SetSql(sql);
    d->params = params;
    return ExecSQL();
}

bool DbQuery::ExecSQL()
{
    Close();
    if (!d->connectionReady())
        return false;
    const bool ok = d->connection->Execute(d->sql, d->params);
    d->error = ok ? QString() : d->connection->LastError();
    d->rowsAffected = d->connection->RowsAffected();
    return ok;
}

// Drops the result and any unposted edit, but keeps the SQL, parameters, filter and last error, so
// Open can run the same query again.
void DbQuery::Close()
{
    d->active = false;
    d->state = DbState::Inactive;
    d->clearFields();
    d->rows.Clear(0);
    d->visible.clear();
    d->cursor = 0;
    d->editRow.clear();
    d->changed.clear();
}

bool DbQuery::Active() const
{
    return d->active;
}

DbState DbQuery::State() const
{
    return d->state;
}

int DbQuery::RowsAffected() const
{
    return d->rowsAffected;
}

const QString& DbQuery::LastError() const
{
    return d->error;
}

int DbQuery::RecordCount() const
{
    return int(d->visible.size());
}

int DbQuery::RecNo() const
{
    // Counts from 1 and is 0 only for an empty result. A cursor off the rows is drawn to the
    // nearest one: with 5 rows, -1 gives 1 and 5 gives 5.
    return d->visible.empty() ? 0 : std::clamp(d->cursor, 0, int(d->visible.size()) - 1) + 1;
}

void DbQuery::SetRecNo(int recNo)
{
    if (!d->visible.empty())
        d->cursor = std::clamp(recNo, 1, int(d->visible.size())) - 1;
}

void DbQuery::First()
{
    d->cursor = 0;
}

void DbQuery::Last()
{
    d->cursor = std::max(0, int(d->visible.size()) - 1);
}

void DbQuery::Next()
{
    // Stops one past the last row: with 3 rows the cursor runs 0, 1, 2, 3, and Eof is true at 3.
    if (d->cursor < int(d->visible.size()))
        ++d->cursor;
}

void DbQuery::Prior()
{
    // Stops at -1, the place that Bof reports; one Next from there leads back to the first row.
    if (d->cursor >= 0)
        --d->cursor;
}

bool DbQuery::Eof() const
{
    // On an empty result both Eof and Bof are true, so a loop in either direction ends at once.
    return d->visible.empty() || d->cursor >= int(d->visible.size());
}

bool DbQuery::Bof() const
{
    return d->visible.empty() || d->cursor < 0;
}

bool DbQuery::IsEmpty() const
{
    return d->visible.empty();
}

int DbQuery::FieldCount() const
{
    return int(d->fields.size());
}

QString DbQuery::FieldName(int index) const
{
    return d->fields.value(index);
}

// Ignores case and returns -1 for an unknown name, which the readers by index take as a null
// value.
int DbQuery::FieldIndex(const QString& name) const
{
    const int dot = name.indexOf(u'.');
    if (dot < 0) {
        // Most names come as the result spells them: no lower-case copy.
        if (const auto found = d->fieldIndex.constFind(name); found != d->fieldIndex.cend())
            return found.value();
        return d->fieldIndex.value(name.toLower(), -1);
    }
    const QStringView table = QStringView(name).left(dot);
    const QStringView column = QStringView(name).mid(dot + 1);
    // A dotted name matches a column that is itself called "a.b", or column b that came from table
    // a. The first match wins.
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields.at(i).compare(name, Qt::CaseInsensitive) == 0
            || (d->fields.at(i).compare(column, Qt::CaseInsensitive) == 0
                && d->fieldTables.at(i).compare(table, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

bool DbQuery::HasField(const QString& name) const
{
    return FieldIndex(name) >= 0;
}

bool DbQuery::IsAutoIncField(int index) const
{
    if (index < 0 || index >= d->fields.size() || !d->connection || !d->connection->Connected())
        return false;
    // A column without a source table is looked up in the table of the query itself.
    const QString table = d->fieldTables.at(index).isEmpty() ? Table() : d->fieldTables.at(index);
    const QByteArray tableName = table.toUtf8();
    const QByteArray column = d->fields.at(index).toUtf8();
    int autoIncrement = 0;
    if (sqlite3_table_column_metadata(d->connection->handle()->db, nullptr, tableName.constData(),
                                      column.constData(), nullptr, nullptr, nullptr, nullptr, &autoIncrement)
        != SQLITE_OK)
        return false;
    // SQLite sets this only for a column declared AUTOINCREMENT; a plain INTEGER PRIMARY KEY gives
    // false although SQLite numbers it too.
    return autoIncrement != 0;
}

QVariant DbQuery::Value(int index) const
{
    return d->valueAt(index);
}

QVariant DbQuery::Value(const QString& name) const
{
    return Value(FieldIndex(name));
}

bool DbQuery::IsNull(const QString& name) const
{
    // A column that does not exist, or a cursor off the rows, reads as null as well.
    const QVariant value = Value(name);
    return !value.isValid() || value.isNull();
}

int DbQuery::AsInteger(const QString& name) const
{
    return AsInteger(FieldIndex(name));
}

qint64 DbQuery::AsInt64(const QString& name) const
{
    return AsInt64(FieldIndex(name));
}

double DbQuery::AsFloat(const QString& name) const
{
    return AsFloat(FieldIndex(name));
}

QString DbQuery::AsString(const QString& name) const
{
    return AsString(FieldIndex(name));
}

bool DbQuery::AsBoolean(const QString& name) const
{
    return AsBoolean(FieldIndex(name));
}

QDateTime DbQuery::AsDateTime(const QString& name) const
{
    return AsDateTime(FieldIndex(name));
}

QByteArray DbQuery::AsBytes(const QString& name) const
{
    return Value(name).toByteArray();
}

int DbQuery::AsInteger(int index) const
{
    const qint64 value = AsInt64(index);
    // A number that does not fit an int reads as 0: 3000000000 gives 0 and not the wrapped
    // -1294967296.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? int(value) : 0;
}

qint64 DbQuery::AsInt64(int index) const
{
    const Private::Field field = d->fieldAt(index);
    switch (field.cell.kind) {
    case DbCell::Kind::Integer:
        return field.cell.integer;
    case DbCell::Kind::Real:
        return WholeNumber(field.cell.real);
    case DbCell::Kind::Null:
        return 0;
    case DbCell::Kind::Other:
        break;
    }
    return WholeNumberOf(*field.other);
}

double DbQuery::AsFloat(int index) const
{
    const Private::Field field = d->fieldAt(index);
    switch (field.cell.kind) {
    case DbCell::Kind::Integer:
        return double(field.cell.integer);
    case DbCell::Kind::Real:
        return field.cell.real;
    case DbCell::Kind::Null:
        return 0;
    case DbCell::Kind::Other:
        break;
    }
    const QVariant& value = *field.other;
    // Numbers and nulls of the buffer were answered above, but the edit row holds all its values
    // as QVariant, so they need their cases here too.
    switch (value.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(value.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qint64*>(value.constData()));
    case QMetaType::UnknownType:
        return 0;
    default:
        return value.toDouble();
    }
}

QString DbQuery::AsString(int index) const
{
    const Private::Field field = d->fieldAt(index);
    if (field.other && field.other->typeId() == QMetaType::QString)
        return *static_cast<const QString*>(field.other->constData());
    return d->valueAt(index).toString();
}

bool DbQuery::AsBoolean(int index) const
{
    const Private::Field field = d->fieldAt(index);
    if (field.cell.kind == DbCell::Kind::Integer)
        return field.cell.integer != 0;
    const QVariant value = d->valueAt(index);
    if (value.typeId() == QMetaType::LongLong)
        return *static_cast<const qint64*>(value.constData()) != 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // So "TRUE" and "-1" are true, while "0", "yes" and an empty text are false.
        return text.compare(u"true", Qt::CaseInsensitive) == 0 || (text.toLongLong() != 0);
    }
    return value.toLongLong() != 0;
}

QDateTime DbQuery::AsDateTime(int index) const
{
    return DbDateTimeFromText(d->valueAt(index).toString());
}

quint64 DbQuery::ResultId() const
{
    return d->resultId;
}

void DbQuery::SetTable(const QString& table)
{
    d->table = table;
}

// A name given by SetTable wins. Otherwise it is the first plain name after a FROM: "SELECT * FROM
// [Orders] o" gives Orders, and a FROM before a bracketed subquery is passed over for the one
// inside. A join yields its first table only, so posting to another one needs SetTable.
QString DbQuery::Table() const
{
    if (!d->table.isEmpty())
        return d->table;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([\\[\"`]?)([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(d->sql);
    return match.hasMatch() ? match.captured(2) : QString();
}

void DbQuery::Append()
{
    // An edit not yet posted is discarded, not saved.
    if (d->editing())
        Cancel();
    // Lets a row be added without opening a result first: the fields come from the table's
    // columns, and the store gets their width before any row is put in.
    if (d->fields.isEmpty() && d->connection && d->connection->Connected()) {
        const QString table = Table();
        // Columns that cannot be read leave the row without fields: its Post fails.
        for (const QString& column : d->connection->ColumnNames(table).value_or(QStringList()))
            d->addField(column, table);
        d->rows.Clear(int(d->fields.size()));
        d->active = true;
    }
    d->editRow = QVector<QVariant>(d->fields.size());
    d->changed = QVector<bool>(d->fields.size(), false);
    d->state = DbState::Insert;
}

void DbQuery::Edit()
{
    // A second Edit keeps the values set so far, and during an Append it leaves the new row as it
    // is.
    if (d->editing())
        return;
    if (!d->current())
        return;
    d->editRow = d->rows.RowValues(d->visible[std::size_t(d->cursor)]);
    d->changed = QVector<bool>(d->fields.size(), false);
    d->state = DbState::Edit;
}

void DbQuery::EditOrAppend()
{
    if (IsEmpty())
        Append();
    else
        Edit();
}

bool DbQuery::SetValue(const QString& name, const QVariant& value)
{
    if (!d->editing()) {
        d->error = QStringLiteral("Dataset not in edit mode");
        return false;
    }
    int index = FieldIndex(name);
    if (index < 0) {
        // The field list, the store, the edit row and its flags must all grow together, since one
        // index is used for all of them.
        d->addField(name, Table());
        d->rows.AddColumn();
        d->editRow.append(QVariant());
        d->changed.append(false);
        index = int(d->fields.size()) - 1;
    }
    // Converted here and not only when bound, so that reading the field back gives the stored
    // form: true reads as -1.
    d->editRow[index] = ToDbValue(value);
    d->changed[index] = true;
    return true;
}

// Returns the ID of the written row. Every failure leaves the edit row and the state as they are,
// so the caller can correct a value and post again, or call Cancel.
std::optional<qint64> DbQuery::Post()
{
    if (!d->editing()) {
        d->error = QStringLiteral("Dataset not in edit mode");
        return std::nullopt;
    }
    // The edited row is written back into the buffer at the cursor: with the
    // cursor moved off the rows since Edit there is no row to write it to.
    if (d->state == DbState::Edit && !d->onRow()) {
        d->error = QStringLiteral("No current row to post");
        return std::nullopt;
    }
    if (!d->connectionReady())
        return std::nullopt;
    const QString table = Table();
    if (table.isEmpty()) {
        d->error = QStringLiteral("No table to post to in: ") + d->sql;
        return std::nullopt;
    }
    const int idIndex = FieldIndex(QStringLiteral("ID"));
    QStringList columns;
    DbParams params;
    for (int i = 0; i < d->fields.size(); ++i) {
        if (!d->changed.at(i))
            continue;
        columns << u'"' + d->fields.at(i) + u'"';
        params.positional << d->editRow.at(i);
    }
    qint64 id = 0;
    bool ok;
    if (d->state == DbState::Insert) {
        QString sql;
        // SQL does not allow an empty column list, so a new row with nothing set needs this form.
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\" DEFAULT VALUES");
        } else {
            QStringList marks(QVector<QString>(columns.size(), QStringLiteral("?")));
            sql = QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\" (") + columns.join(u',')
                + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        }
        ok = d->connection->Execute(sql, params);
        id = d->connection->LastInsertId();
    } else {
        if (idIndex < 0) {
            d->error = QStringLiteral("The row has no ID to post by");
            return std::nullopt;
        }
        id = d->editRow.at(idIndex).toLongLong();
        ok = true;
        // An edit without changed values runs no SQL and counts as a success.
        if (!columns.isEmpty()) {
            // Comes last to match the final mark: for the columns A and B the text is SET
            // "A"=?,"B"=? WHERE ID=?, with the ID as third value.
            params.positional << id;
            ok = d->connection->Execute(QStringLiteral("UPDATE \"") + table + QStringLiteral("\" SET ")
                                            + columns.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE ID=?"),
                                        params);
        }
    }
    if (!ok) {
        d->error = d->connection->LastError();
        return std::nullopt;
    }
    d->rowsAffected = d->connection->RowsAffected();
    // Read a new row back so that the defaults and the new ID show; an
    // edited row holds what was written.
    QVector<QVariant> stored = d->editRow;
    if (d->state == DbState::Insert) {
        // A query of its own, so that this one keeps its SQL and buffer. If the row cannot be read
        // back, the values as entered are kept.
        DbQuery reread(d->connection);
        if (reread.Open(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" WHERE ID=?"), {id})
            && !reread.IsEmpty()) {
            for (int i = 0; i < d->fields.size(); ++i) {
                const int source = reread.FieldIndex(d->fields.at(i));
                // A field that came from another table of a join keeps its entered value, since a
                // column of the same name in this table is a different one.
                if (source >= 0 && (d->fieldTables.at(i).isEmpty()
                                    || d->fieldTables.at(i).compare(table, Qt::CaseInsensitive) == 0))
                    stored[i] = reread.Value(source);
            }
        }
    }
    if (d->state == DbState::Insert) {
        d->rows.AppendRow(stored);
        // The new row goes to the end and is visible at once, without asking the filter and
        // whatever order the SQL has.
        d->visible.push_back(d->rows.Count() - 1);
        d->cursor = int(d->visible.size()) - 1;
    } else {
        d->rows.SetRow(d->visible[std::size_t(d->cursor)], stored);
    }
    d->editRow.clear();
    d->changed.clear();
    d->state = DbState::Browse;
    d->active = true;
    return id;
}

void DbQuery::Cancel()
{
    d->editRow.clear();
    d->changed.clear();
    // After an Append on a query that never became active this leads back to Inactive. With no
    // edit under way the state stays as it is.
    if (d->editing())
        d->state = d->active ? DbState::Browse : DbState::Inactive;
}

bool DbQuery::Delete()
{
    // Must come before the ID is read: during an edit the value would come from the edit row and
    // not from the row at the cursor.
    Cancel();
    if (!d->onRow()) {
        d->error = QStringLiteral("No current row to delete");
        return false;
    }
    if (!d->connection || !d->connection->Connected())
        return false;
    const int idIndex = FieldIndex(QStringLiteral("ID"));
    if (idIndex < 0) {
        d->error = QStringLiteral("The row has no ID to delete by");
        return false;
    }
    const qint64 id = Value(idIndex).toLongLong();
    if (!d->connection->Execute(QStringLiteral("DELETE FROM \"") + Table() + QStringLiteral("\" WHERE ID=?"), {id})) {
        d->error = d->connection->LastError();
        return false;
    }
    const int rowIndex = d->visible[std::size_t(d->cursor)];
    // The rows behind the erased one move up, so larger indexes drop by one. With visible {1, 3,
    // 4} and the cursor at 1, row 3 goes and the list becomes {1, 3}. The cursor then stands on
    // the following row, so a loop that deletes must not call Next as well.
    d->rows.EraseRow(rowIndex);
    d->visible.erase(d->visible.begin() + d->cursor);
    for (auto& index : d->visible)
        if (index > rowIndex)
            --index;
    return true;
}

void DbQuery::SetFilter(std::function<bool(const DbQuery&)> filter)
{
    d->filter = std::move(filter);
    d->visible.clear();
    const DbState state = d->state;
    // The filter has to read the buffered rows; in an edit state its reads would all come from the
    // edit row.
    d->state = DbState::Browse;
    for (int i = 0; i < d->rows.Count(); ++i) {
        if (d->filter) {
            // The row is made visible and current before the filter is asked, because the filter
            // reads it through this query like any caller. A refused row is taken out again.
            d->visible.push_back(i);
            d->cursor = int(d->visible.size()) - 1;
            if (!d->filter(*this))
                d->visible.pop_back();
        } else {
            d->visible.push_back(i);
        }
    }
    d->state = state;
    d->cursor = 0;
}

DbFieldReader::DbFieldReader(const DbQuery& query, Cache& cache) : FQuery(query), FCache(cache)
{
    // Result numbers are unique across all queries, so a cache left from another query or an
    // earlier result is recognised and emptied.
    if (FCache.result != FQuery.ResultId()) {
        FCache.result = FQuery.ResultId();
        FCache.indexes.clear();
    }
}

// Remembers lookups by their place in the order of calls. When a new reader for each row asks for
// the same names in the same order, only the first row pays for them. A missing field is
// remembered too, as -1.
int DbFieldReader::Index(QLatin1StringView name)
{
    const std::size_t at = FNext++;
    // Compares the address and not the characters. The names must therefore be literals, or texts
    // that live unchanged as long as the cache.
    if (at < FCache.indexes.size() && FCache.indexes[at].first == name.data())
        return FCache.indexes[at].second;
    const int index = FQuery.FieldIndex(QString(name));
    // Another name at this place, as when a branch reads other fields, is looked up and replaces
    // the entry; the answer stays right and only the saving is lost.
    if (at < FCache.indexes.size())
        FCache.indexes[at] = {name.data(), index};
    else
        FCache.indexes.emplace_back(name.data(), index);
    return index;
}

}  // namespace qov
