#pragma once

class QPrinter;

namespace qov {

// Whether the system knows at least one printer.
bool AnyPrinter();

// The print dialog for APrinter, through the dialog layer; true when the
// operator chose to print.
bool ChoosePrinter(QPrinter& APrinter);
// The same for a printout of APages pages: the dialog offers to print a
// range of them (the printer keeps the range chosen).
bool ChoosePrinter(QPrinter& APrinter, int APages);

}  // namespace qov
