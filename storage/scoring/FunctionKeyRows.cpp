/*
 * Reads the function key scores in one of two orders and changes the score of an existing key; it
 * adds no rows.
 */
#include "storage/scoring/FunctionKeyRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RowReads.h"

namespace qov {

Result<std::vector<TFunctionKeyRow>> ReadFunctionKeyRows(DbConnection& AConnection, TFunctionKeyOrder AOrder)
{
    return ReadRowsOf<TFunctionKeyRow>(
        AConnection,
        AOrder == TFunctionKeyOrder::Id ? QStringLiteral("SELECT Fkey,Shift,Keyvalue FROM Fkeys ORDER BY Id")
                                        : QStringLiteral("SELECT Fkey,Shift,Keyvalue FROM Fkeys ORDER BY Fkey,Shift"),
        {}, [](const DbQuery& AQuery) {
            return TFunctionKeyRow{AQuery.AsInteger(0), AQuery.AsBoolean(1), AQuery.AsInteger(2)};
        });
}

Result<bool> SaveFunctionKey(DbConnection& AConnection, int AKey, bool AShift, int AScore)
{
    // Shift is matched as -1 when held and 0 when not, so in key order a key's shifted row comes
    // before its plain one. The inner SELECT picks the lowest Id, so duplicates of a key stay
    // unchanged.
    if (!AConnection.Execute(QStringLiteral("UPDATE Fkeys SET Keyvalue=? WHERE Id=(SELECT Id FROM Fkeys WHERE Fkey=? "
                                            "AND Shift=? ORDER BY Id LIMIT 1)"),
                             {AScore, AKey, AShift ? -1 : 0}))
        return Failure{AConnection.LastError()};
    return AConnection.RowsAffected() > 0;
}

}  // namespace qov
