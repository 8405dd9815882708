// The peak memory of a start, measured in a process of its own: the
// benchmark program started again with the option below and a folder starts
// the program there and prints its peak resident memory in KiB and its
// loaded libraries (ProcessFigures.h).

#pragma once

#include <QString>

namespace qov::bench {

inline constexpr char kStartMemoryOption[] = "--peak-memory-at-start=";

// Starts the program (the data module and the main window with its
// database, as the program starts) with its settings and folders in
// AFolder, prints its figures and gives the exit code.
int PrintPeakMemoryAtStart(const QString& AFolder);

}  // namespace qov::bench
