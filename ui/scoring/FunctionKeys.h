#pragma once

#include "engine/scoring/QovFkeys.h"

#include <memory>

namespace qov {

class DbConnection;

// The score keys of the database for a window that scores: keys that cannot
// be read are reported in the error box, and the window scores without them.
std::unique_ptr<TQovFkeys> WindowFunctionKeys(DbConnection& AConnection);

}  // namespace qov
