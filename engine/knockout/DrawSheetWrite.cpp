/*
 * Groups the writes of nested sheet operations by counting open scopes in the sheet's FWriteDepth.
 * The scope that finds the count at 0 owns the transaction, and all scopes report into the sheet's
 * one FWriteError. An empty error text at the end means commit, any other text means roll back.
 */
#include "engine/knockout/DrawSheetWrite.h"

#include "platform/DbConnection.h"

namespace qov {

DrawSheet::WriteScope::WriteScope(DrawSheet& ASheet) : FSheet(ASheet)
{
    FOutermost = FSheet.FWriteDepth++ == 0;
    if (FOutermost) {
        FSheet.FWriteError.clear();
        if (FSheet.Writable())
            FTransaction.emplace(*FSheet.FConnection);
    }
}

DrawSheet::WriteScope::~WriteScope()
{
    --FSheet.FWriteDepth;
    if (!FOutermost || !FTransaction)
        return;
    if (!Commit() && FSheet.OnWriteRolledBack)
        FSheet.OnWriteRolledBack();
}

bool DrawSheet::WriteScope::Commit()
{
    const bool committed = FSheet.FWriteError.isEmpty() && FTransaction->Commit();
    if (!committed) {
        if (FSheet.FWriteError.isEmpty())
            FSheet.FWriteError = FSheet.FConnection->LastError();
        FTransaction->Rollback();
    }
    // Dropping the transaction marks the scope as ended, so after Finish the destructor neither
    // commits again nor raises the event.
    FTransaction.reset();
    return committed;
}

Result<void> DrawSheet::WriteScope::Finish()
{
    if (FOutermost && FTransaction)
        Commit();
    if (!FSheet.FWriteError.isEmpty())
        return Failure{FSheet.FWriteError};
    return {};
}

void DrawSheet::WriteScope::Check(const Result<void>& AWritten)
{
    FSheet.NoteWrite(AWritten);
}

void DrawSheet::NoteWrite(const Result<void>& AWritten)
{
    // A failure without a text gets a substitute, because an empty FWriteError would count as
    // success and be committed.
    if (!AWritten && FWriteError.isEmpty())
        FWriteError = AWritten.error().isEmpty() ? QStringLiteral("Error !") : AWritten.error();
}

}  // namespace qov
