/*
 * Creates a numbered database file and, if the operator agrees, makes it the active one. The offer
 * is a separate step that takes a file already created; declining it leaves the current connection
 * and the open windows as they are.
 */
#include "shell/ui/DatabaseCommands.h"

#include "core/db/DatabaseFile.h"
#include "core/db/Datamodule.h"
#include "core/util/MessageBoxes.h"
#include "shell/DatabaseCommands.h"
#include "shell/ui/MainRoutines.h"
#include "shell/ui/MainWindow.h"

namespace qov {

void CreateNumberedDatabase(TfrmMDImain& AMainWindow)
{
    const QString file = NextNumberedDatabaseName(GetDatabaseFolder());
    if (file.isEmpty() || !OpenCreateDatabaseFile(file))
        return;
    OfferActivateNewDatabase(file, AMainWindow);
}

void OfferActivateNewDatabase(const QString& AFilename, TfrmMDImain& AMainWindow)
{
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"),
                 QStringLiteral("Database %1 has been created.").arg(AFilename)
                     + QStringLiteral("\r\nOpen the new database and set the database to active ?"))
        != mrYes)
        return;
    // The children are told to close before the connection moves to the other file.
    CloseChildWindows(AMainWindow);
    // When the switch fails, the status bar text is left alone.
    if (SwitchDatabase(AFilename, AMainWindow.Datamodule().adoConn, false))
        AMainWindow.ShowDatabaseInStatusBar();
}

}  // namespace qov
