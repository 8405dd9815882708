#include "engine/knockout/DrawSheetWrite.h"

#include "domain/util/MessageBoxes.h"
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
    if (FSheet.FWriteError.isEmpty() && FTransaction->Commit())
        return;
    const QString error = FSheet.FWriteError.isEmpty() ? FSheet.FConnection->LastError() : FSheet.FWriteError;
    FTransaction->Rollback();
    qov::ShowError(error);
    if (FSheet.OnWriteRolledBack)
        FSheet.OnWriteRolledBack();
}

void DrawSheet::WriteScope::Check(const Result<void>& AWritten)
{
    FSheet.NoteWrite(AWritten);
}

void DrawSheet::NoteWrite(const Result<void>& AWritten)
{
    if (!AWritten && FWriteError.isEmpty())
        FWriteError = AWritten.error().isEmpty() ? QStringLiteral("Error !") : AWritten.error();
}

}  // namespace qov
