/*
 * Gives the record classes one shared way to check a connection, run statements and word their
 * failures. InTransaction wraps a piece of work: it begins, runs the work, and commits only on
 * success, while every earlier return leaves the rollback to the transaction object.
 * StoredRegisterText prepares names for storing, in the fixed order of refusing, cleaning and
 * measuring.
 */
#include "storage/db/RecordConnection.h"

#include "domain/util/NameText.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/TableSchema.h"

namespace qov {

Result<void> CheckConnection(const DbConnection* AConnection)
{
    if (!AConnection)
        return Failure{QStringLiteral("Connection not assigned !")};
    if (!AConnection->Connected())
        return Failure{QStringLiteral("Connection not connected !")};
    return {};
}

bool ConnectionOpen(const DbConnection* AConnection)
{
    return AConnection && AConnection->Connected();
}

Failure TransactionNotBegun(const DbConnection& AConnection)
{
    return Failure{QStringLiteral("The database is busy, nothing was written.\r\n") + AConnection.LastError()};
}

Result<void> ExecuteOrFail(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return Failure{AConnection.LastError()};
    return {};
}

Result<void> InTransaction(DbConnection& AConnection, const std::function<Result<void>()>& AWork)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The work's own failure is passed on unchanged, so its text and not a general write error
    // reaches the user.
    if (const Result<void> done = AWork(); !done)
        return done;
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<QVariant> ReadScalar(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    DbQuery query(&AConnection);
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    // An empty result is not a failure: the caller gets an invalid QVariant and must tell it from
    // a value.
    if (query.IsEmpty())
        return QVariant();
    return query.Value(0);
}

Failure WriteFailed(const QString& AEngineText)
{
    return Failure{QStringLiteral("Could not write to the database, nothing was written.\r\n") + AEngineText};
}

Result<QString> StoredRegisterText(const QString& AText, QLatin1StringView ATable, QLatin1StringView AColumn,
                                   const QString& AWhat)
{
    return StoredRegisterText(AText, RegisterTextLength(ATable, AColumn), AWhat);
}

Result<QString> StoredRegisterText(const QString& AText, int ALimit, const QString& AWhat)
{
    // Cleaning would drop a zero character, so that "Bo\0x" met "Box".
    if (const QString fault = NotTextFault(AText); !fault.isEmpty())
        return Failure{QStringLiteral("The %1 %2.").arg(AWhat, fault)};
    const QString text = CleanedName(AText);
    // The cleaned text is measured, as that is what gets stored. A limit of 0 or less means no
    // limit; with 40, a text of 40 passes and 41 is refused. QString counts UTF-16 units, so a
    // character beyond the basic plane counts as two.
    if (ALimit > 0 && text.size() > ALimit)
        return Failure{QStringLiteral("The %1 \"%2...\" is longer than %3 characters.")
                           .arg(AWhat, CutAtCharacter(text, ALimit))
                           .arg(ALimit)};
    return text;
}

}  // namespace qov
