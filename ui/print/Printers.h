#pragma once

class QPrinter;

namespace qov {

// Whether the system knows at least one printer.
bool AnyPrinter();

// The print dialog for APrinter, through the dialog layer; true when the
// operator chose to print. With APages above 0 the dialog offers a range of
// pages 1 to APages, kept in the printer's from and to page.
bool ChoosePrinter(QPrinter& APrinter, int APages = 0);

}  // namespace qov
