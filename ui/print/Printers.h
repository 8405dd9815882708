#pragma once

#include <QString>

class QPrinter;

namespace qov {

// Whether the system knows at least one printer (through the dialog layer).
bool AnyPrinter();

// AnyPrinter(); without a printer the operator is told so (kNoPrinterText).
bool PrinterInstalled();

// The print dialog for APrinter, through the dialog layer; true when the
// operator chose to print. With APages above 0 the dialog offers a range of
// pages 1 to APages, kept in the printer's from and to page. Without a
// printer the operator is told so (PrinterInstalled) and it is false.
bool ChoosePrinter(QPrinter& APrinter, int APages = 0);

extern const QString kNoPrinterText;

}  // namespace qov
