#pragma once

#include "domain/util/QovResult.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/DbTransaction.h"

#include <optional>

namespace qov {

// The writes of one sheet operation, as one transaction: the outermost scope
// of an operation begins it on the sheet's connection and commits it, or
// rolls it back and tells the operator when a write failed. Inner scopes
// (an entry moved on while another is placed) join it.
class DrawSheet::WriteScope {
public:
    explicit WriteScope(DrawSheet& ASheet);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // Whether the sheet writes rows (a tournament and an open connection).
    bool Active() const { return FSheet.Writable(); }
    // Notes the outcome of one write: the first failure is told at the end.
    void Check(const Result<void>& AWritten);

private:
    DrawSheet& FSheet;
    std::optional<qov::DbTransaction> FTransaction;
    bool FOutermost = false;
};

}  // namespace qov
