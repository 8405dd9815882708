#pragma once

#include <QPointer>

class QMdiArea;

namespace qov {

class DbConnection;
class TDrawSheet;

// The tournament window's lists of the draw of its main sheet: the
// alphabetical list of its entrants and its results, printed, previewed, as
// PDF or in a workbook.
class TDrawListCommands {
public:
    TDrawListCommands(DbConnection& AConnection, QMdiArea* AArea, const TDrawSheet& AMain);

    // "Export alpha list to Excel": the first round's entrants in a workbook.
    void ExportAlphaListToExcel();
    // "Print alpha list of players" (0), "Save alpha list of players to PDF"
    // (1) and "FTP alpha list of players in PDF format" (2): singles and pairs
    // in the layout of their own, the other match types grouped under the
    // initial letters.
    void OutputAlphaList(int AKind);
    // "Print results from draw" and its preview: refused for generic teams
    // and for a draw whose final is not yet set.
    void PrintResults(bool APreview);
    // "Open results in Excel".
    void ResultsToExcel();

private:
    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    const TDrawSheet& FMain;
};

}  // namespace qov
