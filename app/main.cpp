#include "platform/Dialogs.h"
#include "ui/shell/ProgramStart.h"
#include "ui/widgets/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    int exitCode = 0;
    {
        QApplication application(argc, argv);
        qov::SetDialogLayer(std::make_unique<qov::QtDialogs>());
        exitCode = qov::RunTolvane(application);
    }
    return qov::EndProcess(exitCode);
}
