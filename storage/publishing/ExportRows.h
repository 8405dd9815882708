#pragma once

#include "domain/util/QovResult.h"

#include <QVariant>

#include <span>
#include <utility>

namespace qov {

class DbConnection;

// The one row of table Export of an export database: the running match as
// other programs read it.

using TExportValue = std::pair<const char*, QVariant>;

// The values into the first row (appended when the table has none); a
// failure names a column the table lacks.
Result<void> WriteExportRow(DbConnection& AConnection, std::span<const TExportValue> AValues);

}  // namespace qov
