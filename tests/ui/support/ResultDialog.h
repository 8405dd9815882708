#pragma once

#include "tests/support/ScriptedDialogs.h"
#include "ui/knockout/NumberEdit.h"

#include <QDialog>
#include <QString>

namespace qov::test {

// The next result dialog of a match (the legs dialog of draws and round
// robins) answered with AHome legs in "L1" and AAway in "L2", then OK.
inline void AnswerResult(ScriptedDialogs& AScript, int AHome, int AAway)
{
    AScript.Dialog([AHome, AAway](QDialog& ADialog) {
        ADialog.findChild<TNumberEdit*>(QStringLiteral("L1"))->SetiValue(AHome);
        ADialog.findChild<TNumberEdit*>(QStringLiteral("L2"))->SetiValue(AAway);
        return int(QDialog::Accepted);
    });
}

}  // namespace qov::test
