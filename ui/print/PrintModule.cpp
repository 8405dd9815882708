// The module "tolvane_print": the system's printers through Qt Print Support,
// for the program's printing (PrintSupport.h), which loads the module with
// its first printer.

#include "ui/print/PrintSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qov {

namespace {

// Devices arrive as QPagedPaintDevice and are cast back to QPrinter here: the setters skip a
// device of another kind and the page queries answer 0 for it. The object has no state, so one
// instance serves all callers.
class TQtPrintSupport final : public TPrintSupport {
public:
    std::unique_ptr<QPagedPaintDevice> NewPrinter(bool AHighResolution) const override
    {
        return std::make_unique<QPrinter>(AHighResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    }

    std::unique_ptr<QDialog> NewPrintDialog(QPagedPaintDevice& APrinter, int APages) const override
    {
        // The cast to a reference throws std::bad_cast for a device that is no QPrinter. The
        // dialog keeps the pointer and writes the choices into the printer, which must therefore
        // outlive it.
        auto dialog = std::make_unique<QPrintDialog>(&dynamic_cast<QPrinter&>(APrinter));
        if (APages > 0) {
            dialog->setOption(QAbstractPrintDialog::PrintPageRange);
            dialog->setMinMax(1, APages);
        }
        return dialog;
    }

    bool AnyPrinterInstalled() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    void SetDocName(QPagedPaintDevice& APrinter, const QString& AName) const override
    {
        if (auto* printer = dynamic_cast<QPrinter*>(&APrinter))
            printer->setDocName(AName);
    }

    void SetCopyCount(QPagedPaintDevice& APrinter, int ACopies) const override
    {
        if (auto* printer = dynamic_cast<QPrinter*>(&APrinter))
            printer->setCopyCount(ACopies);
    }

    int FromPage(const QPagedPaintDevice& APrinter) const override
    {
        const auto* printer = dynamic_cast<const QPrinter*>(&APrinter);
        return printer ? printer->fromPage() : 0;
    }

    int ToPage(const QPagedPaintDevice& APrinter) const override
    {
        const auto* printer = dynamic_cast<const QPrinter*>(&APrinter);
        return printer ? printer->toPage() : 0;
    }
};

}  // namespace

}  // namespace qov

// The module's print support, for the whole run.
extern "C" Q_DECL_EXPORT const qov::TPrintSupport* tolvane_print_support()
{
    // Made on the first call and owned by the module, so callers must not delete it. C linkage
    // keeps the exported name plain, as PrintSupport() looks it up by that text.
    static const qov::TQtPrintSupport support{};
    return &support;
}
