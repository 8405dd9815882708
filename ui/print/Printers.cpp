#include "ui/print/Printers.h"

#include "platform/Dialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qov {

bool AnyPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool ChoosePrinter(QPrinter& APrinter)
{
    QPrintDialog dialog(&APrinter);
    return Dialogs().runDialog(dialog) == QDialog::Accepted;
}

}  // namespace qov
