#pragma once

#include <QString>

namespace qov {

// The checkout tip shown to a player for the points left: one or two ways to
// finish with at most three darts, the last a double (Dn) or the bull (BULL;
// 25 is the outer bull), "T" for a treble. "NO OUTSHOT" for 1 and for the
// numbers up to 170 that three darts cannot finish; empty for 0, negative
// numbers and anything above 170.
QString CheckoutSuggestion(int ARemaining);

}  // namespace qov
