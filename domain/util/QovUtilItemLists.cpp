/*
 * Reads the number behind a list position and finds where a number belongs in an ascending list.
 */
#include "domain/util/QovUtilItemLists.h"

namespace qov {

int TQovUtil::IntvalueFromList(const TQovItemList& AList, int AIndex)
{
    return AIndex >= 0 && AIndex < AList.size() ? AList[AIndex].Object : 0;
}

int TQovUtil::FindOrderInList(const TQovItemList& AList, int AValue)
{
    // In 10, 20, 30 the value 20 gives 1, ahead of its equal.
    const int count = int(AList.size());
    for (int k = 0; k < count; ++k) {
        if (AList[k].Object > AValue)
            return k;
        if (k == count - 1 || AList[k + 1].Object >= AValue)
            return k + 1;
    }
    return 0;
}

}  // namespace qov
