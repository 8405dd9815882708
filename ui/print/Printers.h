#pragma once

class QPrinter;

namespace qov {

// Whether the system knows at least one printer.
bool AnyPrinter();

// The print dialog for APrinter, through the dialog layer; true when the
// operator chose to print.
bool ChoosePrinter(QPrinter& APrinter);

}  // namespace qov
