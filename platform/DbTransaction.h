#pragma once

#include <QString>

namespace qov {

// A transaction that rolls back unless committed. Nested transactions become
// savepoints, so a routine that writes several rows can run inside a larger
// task and still land whole or not at all.

class DbConnection;

class DbTransaction {
public:
    explicit DbTransaction(DbConnection& connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // False when the transaction could not begin (then Commit fails too).
    bool Active() const;
    bool Commit();
    void Rollback();

private:
    DbConnection& FConnection;
    QString FSavepoint;
    bool FActive = false;
};

}  // namespace qov
