#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// The stored legs of a match as the leg records that the match printouts
// draw: one record per side and leg, leg 1 left, leg 1 right, leg 2 left and
// so on, with the names of who played each side.

enum class TLegRecordsFor {
    // Saving a match as a PDF file: the rows in leg and side order, the names
    // by the first row's match type, triples named too.
    PdfFile,
    // The preview window: the rows taken two at a time, left side first,
    // the names by each row's own match type, triples without names.
    Preview,
    // The match log's printouts (score sheets, detailed sheet, workbook): the
    // rows in leg and side order, the names by each row's own match type;
    // pairs named by initial and last name, the pairs of a Super League pairs
    // match after their team's pair of the leg's set, whose sets won are
    // carried too; mixed doubles without names or ids.
    MatchLog,
};

// The records of the match AMatchId; empty for a match without stored legs
// (the caller says "Match not found in database !"). APlainReport: the plain
// match report, whose team rows are named after the member at the side's
// place in the playing order (the deciding leg after its chosen player).
Result<std::vector<TStreamRec>> ReadMatchLegRecords(int AMatchId, TLegRecordsFor AFor, bool APlainReport,
                                                    DbConnection& AConnection);

}  // namespace qov
