#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbNameKeys.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/TableNames.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <span>
#include <vector>

namespace qov {

// The register's tables as the connection's index of name keys
// (platform/DbNameKeys.h) finds their rows by name: the players by Name and
// the teams by Name. The players' index keeps the highest entry number of
// each player type too.
inline constexpr NameKeyedTable PlayerNames{tables::Players,
                                            columns::players::Name,
                                            columns::players::Id,
                                            QLatin1StringView("PlayerNameKeys"),
                                            columns::players::Playertype,
                                            columns::players::Entry};
inline constexpr NameKeyedTable TeamNames{tables::Teams, columns::teams::Name, columns::teams::Id,
                                          QLatin1StringView("TeamNameKeys")};

// The id of the row of ANames' table that AName finds, as every lookup by
// name ranks the rows (NameLevel); 0 when none does.
Result<int> IdByName(DbConnection& AConnection, const NameKeyedTable& ANames, const QString& AName);
// The highest entry number of the players of a type (a player without a
// type is of type 0); 0 when none has one.
Result<int> HighestPlayerEntry(DbConnection& AConnection, int APlayertype);
// Within the connection's transaction, the players and teams it writes are
// logged for the other connections' indexes once, as the transaction
// commits (LogNameKeysAtCommit): for an import of many rows.
Result<void> LogRegisterWritesAtCommit(DbConnection& AConnection);
// The ids of the rows of ANames' table held under any of AProbes (each one
// of the NameProbes of a name): with those of its other probes, every row a
// name finds at any level; AWrites tells whether the connection's writes not
// yet in the index may be left to the reader (FindIdsUnder).
Result<std::vector<int>> IdsUnder(DbConnection& AConnection, const NameKeyedTable& ANames,
                                  std::span<const QByteArray> AProbes, NameKeysWrites AWrites = NameKeysWrites::TakeIn);

// Fills the connection's indexes of the players' and the teams' names where
// nobody waits: a part of a few hundred rows each time the event loop has
// nothing else to do (a zero timer), so that a key typed meanwhile waits for
// one part at most, and the first lookup or import after a start finds the
// index filled. While the connection is inside a transaction (a question
// asked in the middle of an import) it tries again a little later; it ends
// once a round finds both filled and ready, when the connection is closed,
// or on an error, which the next lookup meets again and reports. A commit
// that leaves rows to take in (an import that leaves its own to the next
// lookup) begins it again, so that it takes them in a part at a time.
class NameKeysFiller {
public:
    explicit NameKeysFiller(DbConnection& AConnection);
    ~NameKeysFiller();
    NameKeysFiller(const NameKeysFiller&) = delete;
    NameKeysFiller& operator=(const NameKeysFiller&) = delete;

    // Begins filling, again for a file opened anew.
    void Start();
    // Whether it still fills.
    bool Filling() const;

private:
    void Step();

    DbConnection& FConnection;
    QTimer FTimer;
};

}  // namespace qov
