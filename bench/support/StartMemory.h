// The peak memory of a start, measured in a process of its own: the
// benchmark program started again with the option below starts one program
// and prints its peak resident memory in KiB.

#pragma once

#include <QString>

namespace qov::bench {

inline constexpr char kStartMemoryOption[] = "--peak-memory-at-start=";

// Starts the program ("program": the data module and the main window with
// its database, as the program starts) or a minimal Qt program ("plain": a
// shown main window with a menu bar), prints the process's peak resident
// memory in KiB and gives the exit code.
int PrintPeakMemoryAtStart(const QString& AWhich);

}  // namespace qov::bench
