#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// The round-robin XML file of a round robin and the ranked tables of its
// groups (per group, the cells of each row of its table, header row left
// out; a group without a table is written without players).

// Writes the file AFileName.
Result<void> WriteRoundRobinXml(DbConnection& AConnection, int ARRId,
                                const std::vector<std::vector<QStringList>>& ATables, const QString& AFileName);

}  // namespace qov
