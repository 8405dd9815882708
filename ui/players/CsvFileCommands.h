#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"
#include "engine/files/ExchangeFile.h"
#include "engine/files/PairsFile.h"

#include <QDate>
#include <QString>

class QObject;

namespace qov {

class DbConnection;

// The questions around the players and pairs files.

// Asks for a players file (in the export folder) and imports it; reports a
// failure in the error box of AHandle's window and the counts in an
// information box. Gives the number imported, 0 when the question is
// cancelled.
int ImportPlayersFromCSV(DbConnection& AConnection, const TQovProgress& AProgress, QObject* AHandle);

// The file name a pairs export proposes: "ExpPairs", the player type's text
// without blanks and the date as ddmmyyyy, ".csv".
QString PairsExportFileName(const QString& APlayertypeText, const QDate& ADate);

// Asks for the file ("Export pairs to CSV file", proposing AFilename, in
// AInitdir or the folder used last for these files, which is kept for the
// next time) and writes the pairs of APairlist into it (ExportPairsToFile).
// An empty list fails before the question; a cancelled question gives a
// failure without text.
Result<TPairsExport> ExportPairsToCSV(DbConnection& AConnection, const QString& AFilename, const QString& AInitdir,
                                      const TQovItemList& APairlist, int APlayertype,
                                      const TQovProgress& AProgress = {});

}  // namespace qov
