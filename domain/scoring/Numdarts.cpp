#include "domain/scoring/Numdarts.h"

#include "domain/scoring/ScoreRules.h"
#include "platform/Dialogs.h"

namespace qov {

int TQovNumdarts::GetDartsUsed(int AScore)
{
    DartsRequest request;
    // A score with no finish offers no count, but three darts are still
    // taken as the answer.
    request.fewest = NumOfDartsOutshot(AScore);
    const std::optional<int> darts = Dialogs().chooseDarts(request);
    if (!darts || (*darts < request.fewest && *darts != 3) || *darts > 3)
        return Cancelled;
    return *darts;
}

}  // namespace qov
