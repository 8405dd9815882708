#include "ui/print/Printers.h"

#include "platform/Dialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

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

bool ChoosePrinter(QPrinter& APrinter, int APages)
{
    QPrintDialog dialog(&APrinter);
    dialog.setMinMax(1, std::max(APages, 1));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, APages > 1);
    return Dialogs().runDialog(dialog) == QDialog::Accepted;
}

}  // namespace qov
