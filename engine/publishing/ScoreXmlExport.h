#pragma once

#include "domain/util/QovResult.h"
#include "engine/publishing/ScoreXmlFile.h"

#include <QString>

#include <optional>
#include <vector>

namespace qov {

class DbConnection;

// A stored match as a score XML file: its match log row gives the format,
// its saved legs the legs, leg by leg with both sides' visits and figures.

// The score file of the match AMatchId; std::nullopt when the match has no
// saved legs. A failure when the rows cannot be read.
Result<std::optional<TScoreXmlBody>> StoredMatchScoreXml(int AMatchId, DbConnection& AConnection);

// Writes the match into the file AFilename. False, with nothing written,
// when the match has no saved legs; a failure when the rows cannot be read
// or the file cannot be written.
Result<bool> ExportMatchToXML(int AMatchId, const QString& AFilename, DbConnection& AConnection);

// The name a score file of a match is offered under: its title without the
// characters that file names and the other programs refuse, then ".xml".
QString ScoreXmlFileName(const QString& ATitle);

// One match of a listed log: its id, its title and its row number.
struct TScoreXmlExportRow {
    int MatchId = 0;
    QString Title;
    int Row = 0;
};

// Every listed match with an id above 0 into AFolder, one file each, named
// by its title and its row number ("_0007" for row 7), so that matches of
// the same title get files of their own. Returns the number of files
// written; a failure at the first match that cannot be read or written (the
// files before it stay).
Result<int> ExportMatchesToXML(const std::vector<TScoreXmlExportRow>& ARows, const QString& AFolder,
                               DbConnection& AConnection);

}  // namespace qov
