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

bool ChoosePrinter(QPrinter& APrinter, int APages)
{
    QPrintDialog dialog(&APrinter);
    if (APages > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, APages);
    }
    return Dialogs().runDialog(dialog) == QDialog::Accepted;
}

}  // namespace qov
