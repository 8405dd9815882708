#include "domain/scoring/Numdarts.h"

#include "domain/scoring/ScoreRules.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace qov {

int TQovNumdarts::GetDartsUsed(int AScore)
{
    DartsRequest request;
    // A score with no finish still offers three darts: the pop-up knows no
    // fewer buttons than one.
    request.fewest = std::min(NumOfDartsOutshot(AScore), 3);
    const std::optional<int> darts = Dialogs().chooseDarts(request);
    if (!darts || *darts < request.fewest || *darts > 3)
        return Cancelled;
    return *darts;
}

}  // namespace qov
