#include "ui/print/Printers.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qov {

bool AnyPrinter()
{
    return Dialogs().printerInstalled();
}

const QString kNoPrinterText =
    QStringLiteral("No printer is installed, so nothing was printed. The print preview can still save the printout as "
                   "a PDF file.");

bool PrinterInstalled()
{
    if (AnyPrinter())
        return true;
    ShowInfo(kNoPrinterText);
    return false;
}

bool ChoosePrinter(QPrinter& APrinter, int APages)
{
    if (!PrinterInstalled())
        return false;
    QPrintDialog dialog(&APrinter);
    if (APages > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, APages);
    }
    return Dialogs().runDialog(dialog) == QDialog::Accepted;
}

}  // namespace qov
