#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace qov {

// Whether the system knows at least one printer (through the dialog layer).
bool AnyPrinter();

// AnyPrinter(); without a printer the operator is told so (kNoPrinterText).
bool PrinterInstalled();

// A printer of the system with its default settings, made by the print
// module (PrintSupport.h); Device() is nullptr when the module cannot be
// loaded. What is printed is painted on Device().
class TPrinter {
public:
    // At the printer's own resolution with AHighResolution, else at the
    // screen's.
    explicit TPrinter(bool AHighResolution);
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QPagedPaintDevice* Device() const { return FDevice.get(); }
    void SetDocName(const QString& AName);
    void SetCopyCount(int ACopies);
    void SetPageOrientation(QPageLayout::Orientation AOrientation);
    // The range of pages chosen in the print dialog (from 1; 0 for every
    // page).
    int FromPage() const;
    int ToPage() const;

private:
    std::unique_ptr<QPagedPaintDevice> FDevice;
};

// The print dialog for APrinter, through the dialog layer; true when the
// operator chose to print. With APages above 0 the dialog offers a range of
// pages 1 to APages, kept in the printer's from and to page. Without a
// printer the operator is told so (PrinterInstalled) and it is false.
bool ChoosePrinter(TPrinter& APrinter, int APages = 0);

// The name of the print job on ADevice when it is a printer.
void SetPrintJobName(QPagedPaintDevice& ADevice, const QString& AName);

extern const QString kNoPrinterText;

}  // namespace qov
