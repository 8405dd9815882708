/*
 * Reads the function-key scores from the database and writes single scores back, handing a query's
 * error text to the caller as a Failure.
 */
#include "engine/shell/FunctionKeyTable.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/TableNames.h"

namespace qov {

namespace fkeysCol = columns::fkeys;

Result<std::vector<TFunctionKeyRow>> ReadFunctionKeyRows(DbConnection& AConnection)
{
    static const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tables::Fkeys, fkeysCol::Id);
    DbQuery query(&AConnection);
    if (!query.Open(sql))
        return Failure{query.LastError()};
    std::vector<TFunctionKeyRow> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({query.AsInteger(fkeysCol::Fkey), query.AsBoolean(fkeysCol::Shift), query.AsInteger(fkeysCol::Keyvalue)});
    return rows;
}

Result<bool> SaveFunctionKey(DbConnection& AConnection, int AKey, bool AShift, int AScore)
{
    // The inner SELECT narrows the update to the lowest id, so further rows with the same key and
    // Shift state keep their scores.
    static const QString sql =
        QStringLiteral("UPDATE %1 SET %2=:Score WHERE %3=(SELECT %3 FROM %1 WHERE %4=:Key AND %5=:Shift ORDER BY %3 LIMIT 1)")
            .arg(tables::Fkeys, fkeysCol::Keyvalue, fkeysCol::Id, fkeysCol::Fkey, fkeysCol::Shift);
    DbQuery query(&AConnection);
    // True is bound as -1, so the lookup matches rows whose Shift is stored as that number.
    const DbParams params =
        DbParams().bind(QStringLiteral("Score"), AScore).bind(QStringLiteral("Key"), AKey).bind(QStringLiteral("Shift"), AShift ? -1 : 0);
    if (!query.ExecSQL(sql, params))
        return Failure{query.LastError()};
    // Without a matching row the inner SELECT gives NULL, which equals no id, so nothing is
    // updated and the result is false, not a Failure.
    return query.RowsAffected() > 0;
}

}  // namespace qov
