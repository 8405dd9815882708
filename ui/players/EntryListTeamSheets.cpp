/*
 * Prints the team sheets for chosen rows of the entry list. TeamSheetRows turns a round into grid
 * rows, and PrintTeamSheets collects the sheets of those rows and shows them together in one
 * preview.
 */
#include "ui/players/EntryListWindow.h"

#include "domain/knockout/EntryListRules.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/RecordConnection.h"
#include "domain/util/QovUtil.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/print/TeamSheetData.h"
#include "ui/print/TeamCardPrint.h"
#include "ui/widgets/QovGrid.h"

namespace qov {

// A round of 0 or less selects each data row. The rounds list starts at grid row 1, so its index
// is one below the row number.
std::vector<int> TEntryListWindow::TeamSheetRows(int ARound) const
{
    std::vector<int> rows;
    if (ARound > 0) {
        QStringList rounds;
        for (int row = 1; row < strD->RowCount(); ++row)
            rounds << strD->Cells(FLayout.Round, row);
        return RowsOfRound(rounds, ARound);
    }
    for (int row = 1; row < strD->RowCount(); ++row)
        rows.push_back(row);
    return rows;
}

TfrmPreview* TEntryListWindow::PrintTeamSheets(const std::vector<int>& ARows)
{
    if (ARows.empty())
        return nullptr;
    std::vector<TTeamSheet> sheets;
    for (int row : ARows) {
        const QString board = TeamSheetBoardText(strD->Cells(FLayout.Board, row), strD->Cells(FLayout.Time, row),
                                                 strD->Cells(FLayout.Marker, row));
        // Sheets pile up in one vector over the rows. One failure drops those collected so far, so
        // no partial set is printed.
        if (const Result<void> added =
                AddTeamsheets(FConnection, strD->Objects(FLayout.LeftId, row), strD->Objects(FLayout.RightId, row),
                              TQovUtil::Tossvalue(strD->Cells(FLayout.Toss, row)), sheets, board);
            !added) {
            ShowRecordError(added.error(), this);
            return nullptr;
        }
    }
    const QString title = LoadTournament(FTournamentId, FConnection).Tournamentname;
    // A single match names the print job after its two teams, several matches after the
    // tournament.
    const QString jobname = ARows.size() == 1
        ? strD->Cells(FLayout.LeftName, ARows.front()) + strD->Cells(FLayout.RightName, ARows.front())
        : title;
    return ShowTeamCards(FArea, sheets, title, jobname);
}

}  // namespace qov
