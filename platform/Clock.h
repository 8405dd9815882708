#pragma once

#include <QDate>
#include <QDateTime>

namespace qov {

// The program's clock: the local date and time now, as the system's clock
// gives them. What a printout shows of the time of its printing is read
// here, so that a test can fix the time it shows.
QDateTime CurrentDateTime();
QDate CurrentDate();

// The clock stands still at AAt from now on; an invalid time lets it follow
// the system's clock again. For tests, which set it before they print.
void FixClock(const QDateTime& AAt);

}  // namespace qov
