#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"
#include "domain/util/SheetCells.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Writes the stored match AMatchId as the workbook AFileName: its title and
// result from the match log, then its legs from ALegs (two records a leg,
// left side first, as the match printouts read them) as MatchWorkbookSheet
// lays them out. A workbook that cannot be written leaves no file and gives
// the reason; one written tells how many texts were cut to fit a cell.
Result<TWorkbookWritten> WriteMatchWorkbook(int AMatchId, const std::vector<TStreamRec>& ALegs,
                                            const QString& AFileName, DbConnection& AConnection);

}  // namespace qov
