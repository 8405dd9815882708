#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"

#include <QString>

#include <functional>

namespace qov {

// The check every record class makes before it touches the database: the
// borrowed connection is assigned and open; otherwise the failure says which
// ("Connection not assigned !" / "Connection not connected !"), and the
// command or window shows it.
Result<void> CheckConnection(const DbConnection* AConnection);

// The same test for a lookup that finds a row or nothing.
bool ConnectionOpen(const DbConnection* AConnection);

// The failure of a task whose transaction could not begin (another
// connection or program holds the write lock): the task has written nothing.
Failure TransactionNotBegun(const DbConnection& AConnection);

// The failure of a statement or of the commit, with the engine's text; the
// task's transaction rolls back, so nothing of it stays written.
Failure WriteFailed(const QString& AEngineText);

// One statement (values bound); a failure carries the engine's text.
Result<void> ExecuteOrFail(DbConnection& AConnection, const QString& ASql, const DbParams& AParams = {});

// Runs AWork inside one transaction (a savepoint inside another); nothing
// is written unless AWork succeeds.
Result<void> InTransaction(DbConnection& AConnection, const std::function<Result<void>()>& AWork);

// The first column of the first row of a query; an invalid value when it
// gives no row, a failure when it cannot be run.
Result<QVariant> ReadScalar(DbConnection& AConnection, const QString& ASql, const DbParams& AParams = {});

// The one way a name enters a text column of the register (a team's name
// and short name, an entry's team and display name): refused when it is no
// text (NotTextFault: "The team name holds a zero character."), cleaned
// (CleanedName), and refused when longer than the column of ATable ("The
// team name \"...\" is longer than 40 characters."), AWhat naming it.
Result<QString> StoredRegisterText(const QString& AText, QLatin1StringView ATable, QLatin1StringView AColumn,
                                   const QString& AWhat);
// The same with the column's declared length (RegisterTextLength) given.
Result<QString> StoredRegisterText(const QString& AText, int ALimit, const QString& AWhat);

}  // namespace qov
