#pragma once

#include "domain/util/QovResult.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/DbTransaction.h"

#include <optional>

namespace qov {

// The writes of one sheet operation, as one transaction: the outermost scope
// of an operation begins it on the sheet's connection and commits it at its
// end. When a write failed or the commit did, it rolls back, keeps the error
// as the sheet's LastWriteError and raises OnWriteRolledBack. Inner scopes
// (an entry moved on while another is placed) join it.
class DrawSheet::WriteScope {
public:
    explicit WriteScope(DrawSheet& ASheet);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // Whether the sheet writes rows (a tournament and an open connection).
    bool Active() const { return FSheet.Writable(); }
    // Notes the outcome of one write: the first failure is kept.
    void Check(const Result<void>& AWritten);
    // Ends an outermost scope before its end, for an operation that reports
    // its own outcome: commits, or rolls back and gives the error, without
    // raising OnWriteRolledBack. An inner scope gives the first failure so
    // far.
    Result<void> Finish();

private:
    // Commits, or rolls back and keeps the error.
    bool Commit();

    DrawSheet& FSheet;
    std::optional<qov::DbTransaction> FTransaction;
    bool FOutermost = false;
};

}  // namespace qov
