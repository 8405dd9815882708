#include "platform/Dialogs.h"
#include "platform/ui/QtDialogs.h"
#include "shell/ui/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qov::SetDialogLayer(std::make_unique<qov::QtDialogs>());
    return qov::RunTolvane(application);
}
