/*
 * Overwrites the first row of table Export with the given column values, or appends it, and posts
 * them together.
 */
#include "storage/publishing/ExportRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

namespace qov {

Result<void> WriteExportRow(DbConnection& AConnection, std::span<const TExportValue> AValues)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM Export")))
        return Failure{AConnection.LastError()};
    query.First();
    query.EditOrAppend();
    // An unknown column returns before Post, so the values set until then are not posted.
    for (const auto& [column, value] : AValues)
        if (!query.SetValue(QString::fromLatin1(column), value))
            return Failure{QStringLiteral("The export table has no column %1").arg(QString::fromLatin1(column))};
    if (!query.Post())
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace qov
