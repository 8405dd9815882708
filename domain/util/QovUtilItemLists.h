#pragma once

#include "domain/util/QovItemList.h"

namespace qov::TQovUtil {

// The number item AIndex stands for; 0 when the index is outside the list.
int IntvalueFromList(const TQovItemList& AList, int AIndex);

// Where AValue goes in a list kept in ascending order of the items'
// numbers: walking from the first item, at an item above AValue, or just
// after an item not above it that is the last or is followed by one of at
// least AValue. 0 for an empty list or a value below the first item's.
int FindOrderInList(const TQovItemList& AList, int AValue);

}  // namespace qov::TQovUtil
