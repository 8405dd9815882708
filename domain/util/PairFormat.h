#pragma once

namespace qov {

// The name layouts of players, pairs and team entries in lists, sheets and
// cards; callers also pass them as plain numbers.
enum class TPairformat {
    pfFirstletterLastname = 0,
    pfFirstTwoLettersLastname = 1,
    pfFullName = 2,
    pfLastnames = 3,
    pfDisplay = 4,
    pfLastnamesShortT = 5,
    pfFirstletterLastnameShortT = 6,
    pfFullNameDisplay = 7,
};

}  // namespace qov
