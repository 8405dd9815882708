/*
 * Puts the file dialogs around the CSV import of players and the CSV export of pairs, while
 * ImportPlayers and ExportPairsToFile do the reading and writing. The import shows its errors and
 * counts itself and gives back a plain number. The export shows nothing about its outcome and
 * hands the whole result to its caller, who has to report it.
 */
#include "ui/players/CsvFileCommands.h"

#include "domain/util/MessageBoxes.h"
#include "engine/files/PlayersFile.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/RecordConnection.h"
#include "ui/widgets/QovDialog.h"

namespace qov {

namespace {

// The export reads and writes its last folder under this one key, so both calls must keep using
// it.
const QString kLastFolderKey = QStringLiteral("CSVImpExpDir");

}  // namespace

int ImportPlayersFromCSV(DbConnection& AConnection, const TQovProgress& AProgress, QObject* AHandle)
{
    FileRequest request;
    request.caption = QStringLiteral("Import players from CSV file...");
    request.filter = DialogFilter(QStringLiteral("CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt"));
    request.defaultExt = QStringLiteral("csv");
    request.initialDir = GetExportFolder(false);
    const QStringList chosen = Dialogs().fileNames(request);
    if (chosen.isEmpty())
        return 0;
    const Result<TImportCounts> counts = ImportPlayers(AConnection, chosen.first(), AProgress);
    // A failed import gives 0 just as a cancelled dialog does, so the caller can't tell them apart
    // by the number.
    if (!counts) {
        ShowRecordError(counts.error(), AHandle);
        return 0;
    }
    const TImportCounts& done = counts.value();
    // With both counts at zero no box appears. With 12 imported and 3 failed the first line reads
    // "12 players imported, 3 failed", followed by the renamed teams and the refused lines.
    if (done.Imported + done.Failed > 0) {
        QStringList lines{QStringLiteral("%1 players imported, %2 failed").arg(done.Imported).arg(done.Failed)};
        if (const QString renamed = RenamedTeamsText(done.RenamedTeams); !renamed.isEmpty())
            lines << renamed;
        ShowInfoMsg((lines + done.Refused).join(QStringLiteral("\r\n")));
    }
    return done.Imported;
}

QString PairsExportFileName(const QString& APlayertypeText, const QDate& ADate)
{
    // "Mixed Pairs" on 5 March 2024 gives "ExpPairsMixedPairs05032024.csv".
    return QStringLiteral("ExpPairs%1%2.csv").arg(QString(APlayertypeText).remove(u' '), ADate.toString(u"ddMMyyyy"));
}

Result<TPairsExport> ExportPairsToCSV(DbConnection& AConnection, const QString& AFilename, const QString& AInitdir,
                                      const TQovItemList& APairlist, int APlayertype, const TQovProgress& AProgress)
{
    // Nothing to export is said before any question.
    if (APairlist.isEmpty())
        return ExportPairsToFile(AConnection, QString(), APairlist, APlayertype, AProgress);
    TQovDialog dialog(TQovFiletypes::ftCsv);
    dialog.SetTitle(QStringLiteral("Export pairs to CSV file"));
    dialog.SetInitdir(AInitdir.isEmpty() ? dialog.Getlastpath(kLastFolderKey) : AInitdir);
    dialog.SetFilename(AFilename);
    if (!dialog.Save())
        return Failure{};
    Result<TPairsExport> exported = ExportPairsToFile(AConnection, dialog.Filename(), APairlist, APlayertype, AProgress);
    // The folder is remembered only after a successful export, so a failed one leaves the earlier
    // folder in place.
    if (exported)
        dialog.Writepath(dialog.Filepath(), kLastFolderKey);
    return exported;
}

}  // namespace qov
