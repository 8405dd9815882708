/*
 * Brings up Qt and the dialog layer, then takes the exit code from RunTolvane.
 */
#include "platform/Dialogs.h"
#include "ui/shell/ProgramStart.h"
#include "ui/widgets/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qov::SetDialogLayer(std::make_unique<qov::QtDialogs>());
    return qov::RunTolvane(application);
}
