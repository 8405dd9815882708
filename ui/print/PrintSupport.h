#pragma once

#include <QString>

#include <memory>

class QDialog;
class QPagedPaintDevice;

namespace qov {

// The system's printers through Qt Print Support, which lies in the module
// "tolvane_print" beside the program and is loaded with the first printer or
// printer question, so that a start does without it and the libraries it
// pulls in. Printers are paged paint devices to the rest of the program.
class TPrintSupport {
public:
    virtual ~TPrintSupport() = default;

    // A printer with the system's default settings, at the printer's own
    // resolution with AHighResolution (else at the screen's).
    virtual std::unique_ptr<QPagedPaintDevice> NewPrinter(bool AHighResolution) const = 0;
    // The print dialog for APrinter (made by NewPrinter); with APages above 0
    // it offers a range of pages 1 to APages.
    virtual std::unique_ptr<QDialog> NewPrintDialog(QPagedPaintDevice& APrinter, int APages) const = 0;
    // Whether the system knows at least one printer.
    virtual bool AnyPrinterInstalled() const = 0;
    // The name of APrinter's job; nothing for a device that is no printer.
    virtual void SetDocName(QPagedPaintDevice& APrinter, const QString& AName) const = 0;
    virtual void SetCopyCount(QPagedPaintDevice& APrinter, int ACopies) const = 0;
    // The first and last page of the range chosen in the dialog (from 1; 0
    // for every page).
    virtual int FromPage(const QPagedPaintDevice& APrinter) const = 0;
    virtual int ToPage(const QPagedPaintDevice& APrinter) const = 0;
};

// The module's print support, loaded on the first call; nullptr when the
// module cannot be loaded (said once on the error output).
const TPrintSupport* PrintSupport();

}  // namespace qov
