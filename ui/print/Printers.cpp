/*
 * Gives the program its printers: PrintSupport() loads the print module, TPrinter owns a device
 * made by it, and ChoosePrinter runs the dialog on that device. A TPrinter without a device stays
 * usable, as its setters do nothing and its page queries answer 0.
 */
#include "ui/print/Printers.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "platform/OnDemandLibrary.h"
#include "ui/print/PrintSupport.h"

#include <QDialog>
#include <QPagedPaintDevice>
#include <QtDebug>

namespace qov {

const TPrintSupport* PrintSupport()
{
    // The static runs the loading once, so a failure is also kept: later calls return nullptr
    // without another attempt or warning.
    static const TPrintSupport* const support = [] {
        OnDemandLibrary& module = LibraryOnDemand(ProgramModuleFile(QStringLiteral("tolvane_print")));
        const TPrintSupport* (*printSupport)() = nullptr;
        if (!module.Resolve("tolvane_print_support", printSupport)) {
            qWarning().noquote() << "Nothing can be printed:" << module.Error();
            return static_cast<const TPrintSupport*>(nullptr);
        }
        return printSupport();
    }();
    return support;
}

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

TPrinter::TPrinter(bool AHighResolution)
{
    if (const TPrintSupport* support = PrintSupport())
        FDevice = support->NewPrinter(AHighResolution);
}

// Defined here because the header only forward-declares QPagedPaintDevice, and deleting FDevice
// needs the complete type.
TPrinter::~TPrinter() = default;

void TPrinter::SetDocName(const QString& AName)
{
    if (FDevice)
        SetPrintJobName(*FDevice, AName);
}

void TPrinter::SetCopyCount(int ACopies)
{
    // PrintSupport() cannot be nullptr here: FDevice was made by it, and its result stays the same
    // for the whole run.
    if (FDevice)
        PrintSupport()->SetCopyCount(*FDevice, ACopies);
}

void TPrinter::SetPageOrientation(QPageLayout::Orientation AOrientation)
{
    if (FDevice)
        FDevice->setPageOrientation(AOrientation);
}

int TPrinter::FromPage() const
{
    return FDevice ? PrintSupport()->FromPage(*FDevice) : 0;
}

int TPrinter::ToPage() const
{
    return FDevice ? PrintSupport()->ToPage(*FDevice) : 0;
}

bool ChoosePrinter(TPrinter& APrinter, int APages)
{
    // PrinterInstalled() is asked first, so that the operator gets the message before the missing
    // device ends the call quietly.
    if (!PrinterInstalled() || !APrinter.Device())
        return false;
    const std::unique_ptr<QDialog> dialog = PrintSupport()->NewPrintDialog(*APrinter.Device(), APages);
    return Dialogs().runDialog(*dialog) == QDialog::Accepted;
}

void SetPrintJobName(QPagedPaintDevice& ADevice, const QString& AName)
{
    if (const TPrintSupport* support = PrintSupport())
        support->SetDocName(ADevice, AName);
}

}  // namespace qov
