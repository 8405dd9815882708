/*
 * Keeps the one footer picture in table Pics: saving overwrites the row with the lowest Id,
 * loading reads that same row, and deleting clears the table. Both statements order by Id so that
 * they agree on the row.
 */
#include "storage/knockout/FooterPicture.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<void> SaveFooterPicture(DbConnection& AConnection, const TFooterPicture& APicture)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM Pics ORDER BY Id"_s))
        return WriteFailed(query.LastError());
    // Edits the first row of the result, or appends one if the table is empty; further rows stay
    // untouched.
    query.EditOrAppend();
    query.SetValue(u"Pictype"_s, APicture.Pictype);
    query.SetValue(u"Pict"_s, APicture.Pict);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

Result<std::optional<TFooterPicture>> LoadFooterPicture(DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT Pict,Pictype FROM Pics ORDER BY Id LIMIT 1"_s))
        return Failure{query.LastError()};
    // An empty table is a success without a value, which callers must tell apart from a Failure.
    if (query.IsEmpty())
        return std::optional<TFooterPicture>();
    return std::optional<TFooterPicture>(TFooterPicture{query.AsBytes(u"Pict"_s), query.AsString(u"Pictype"_s)});
}

Result<void> DeleteFooterPictures(DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    if (!AConnection.Execute(u"DELETE FROM Pics"_s))
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
