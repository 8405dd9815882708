#pragma once

#include "platform/DbConnection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

namespace qov {

// A query over a borrowed connection that reads its rows into a buffer, in the
// manner of the ADO dataset the record classes use: RecordCount, RecNo,
// First/Next/Prior/Eof, typed access by column name (also "Table.Column"),
// Append/Edit/Post of a row by its ID, Delete, and a row filter.

enum class DbState { Inactive, Browse, Edit, Insert };

class DbQuery {
public:
    explicit DbQuery(DbConnection* connection = nullptr);
    ~DbQuery();
    DbQuery(const DbQuery&) = delete;
    DbQuery& operator=(const DbQuery&) = delete;

    void SetConnection(DbConnection* connection);
    DbConnection* Connection() const;

    // The SQL text; setting it closes the query and clears the bound values.
    void SetSql(const QString& sql);
    const QString& Sql() const;
    // Binds ":Name" (name without the colon) or, with an index, the n-th "?".
    DbQuery& Bind(const QString& name, const QVariant& value);
    DbQuery& Bind(int index, const QVariant& value);
    DbQuery& BindAll(const DbParams& params);

    // Runs the text and buffers its rows. False on an error (LastError).
    bool Open();
    bool Open(const QString& sql, const DbParams& params = {});
    // Runs a statement that returns no rows.
    bool ExecSQL();
    bool ExecSQL(const QString& sql, const DbParams& params = {});
    void Close();
    bool Active() const;
    DbState State() const;
    int RowsAffected() const;
    const QString& LastError() const;

    // Navigation over the visible (filtered) rows. RecNo is 1-based, 0 when
    // there are none.
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;

    // Columns of the result.
    int FieldCount() const;
    QString FieldName(int index) const;
    // Index of a column by name ("Col" or "Table.Col", case-insensitive), -1
    // when there is none.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const;
    bool IsAutoIncField(int index) const;

    // Values of the current row. A missing column or an empty result reads as
    // a null value (typed readers give 0, "" or an invalid date). A number
    // beyond the range of AsInteger or AsInt64 reads as 0, never wrapped.
    QVariant Value(const QString& name) const;
    QVariant Value(int index) const;
    bool IsNull(const QString& name) const;
    int AsInteger(const QString& name) const;
    qint64 AsInt64(const QString& name) const;
    double AsFloat(const QString& name) const;
    QString AsString(const QString& name) const;
    bool AsBoolean(const QString& name) const;
    QDateTime AsDateTime(const QString& name) const;
    QByteArray AsBytes(const QString& name) const;
    // The same by the index of the column (FieldIndex).
    int AsInteger(int index) const;
    qint64 AsInt64(int index) const;
    double AsFloat(int index) const;
    QString AsString(int index) const;
    bool AsBoolean(int index) const;
    QDateTime AsDateTime(int index) const;

    // A number that changes whenever the columns of the result may have
    // changed (each Open, Close, and a column added by Append or SetValue),
    // never the same for two results: what a reader keeps its column indexes
    // by.
    quint64 ResultId() const;

    // Changing rows. The table is the one named after FROM in the text unless
    // SetTable names another. Append starts a new row, Edit the current one;
    // SetValue changes a column of it; Post writes it and gives back its ID
    // (std::nullopt on an error); Cancel forgets the change.
    void SetTable(const QString& table);
    QString Table() const;
    void Append();
    void Edit();
    // Edit of the current row, or Append when the result has no row: the
    // row of an insert-or-update.
    void EditOrAppend();
    bool SetValue(const QString& name, const QVariant& value);
    std::optional<qint64> Post();
    void Cancel();
    bool Delete();

    // A row filter over the buffered rows; an empty function shows all rows.
    void SetFilter(std::function<bool(const DbQuery&)> filter);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Reads the current row of a query by column names that are spelled once
// (constants with static storage, as in storage/db/ColumnNames.h). A record
// reads its columns in the same order on every row, so the index of each name
// is looked up on the first row of a result and kept in the cache for every
// row after it; a name read out of that order is looked up again.
class DbFieldReader {
public:
    // What a reader keeps from row to row: held by the record that is filled
    // from many rows.
    struct Cache {
        quint64 result = 0;
        std::vector<std::pair<const char*, int>> indexes;
    };

    DbFieldReader(const DbQuery& query, Cache& cache);

    int Integer(QLatin1StringView name) { return FQuery.AsInteger(Index(name)); }
    qint64 Int64(QLatin1StringView name) { return FQuery.AsInt64(Index(name)); }
    double Float(QLatin1StringView name) { return FQuery.AsFloat(Index(name)); }
    QString String(QLatin1StringView name) { return FQuery.AsString(Index(name)); }
    bool Boolean(QLatin1StringView name) { return FQuery.AsBoolean(Index(name)); }
    QDateTime DateTime(QLatin1StringView name) { return FQuery.AsDateTime(Index(name)); }

private:
    int Index(QLatin1StringView name);

    const DbQuery& FQuery;
    Cache& FCache;
    std::size_t FNext = 0;
};

// Values as the files keep them: dates as ISO text, flags as -1 and 0.
QVariant ToDbValue(const QVariant& value);
QString DbDateTimeText(const QDateTime& value);
QDateTime DbDateTimeFromText(const QString& text);
// The day of a stored date, as its text names it: without building the
// clock time of the stored form, whose day no time zone moves.
QDate DbDateFromText(const QString& text);
// The day of a date in the stored form "yyyy-MM-dd HH:mm:ss" as the engine's
// UTF-8 bytes (DbRowStream::View) hold it, as DbDateFromText reads it;
// nothing for any other text.
std::optional<QDate> DbStoredDay(QByteArrayView text);

}  // namespace qov
