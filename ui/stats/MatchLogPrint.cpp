/*
 * Prints the match log's matches, saves them as PDF and sends them to Excel. Most commands start
 * from the match of the current row and stop without a message when there is none; the A and B
 * statistics instead search the rows shown for their four matches. Titles and results come from
 * the model's cells, while the legs are read from the database when the command runs. A first
 * check of the match and game type sends BDO singles matches to their own sheet; the rest go on to
 * the general report or file writer.
 */
#include "ui/stats/MatchLogPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "engine/files/MatchWorkbook.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/BdoSheetPrint.h"
#include "ui/print/CountySheetPrint.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/GridExports.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPagedPaintDevice>

#include <algorithm>
#include <array>

namespace qov {

using namespace Qt::StringLiterals;

bool PrintsAsMatchSheet(int AMatchtype, int AGametype)
{
    const bool bdoSingles = AGametype == int(TGameType::gtLegMatch) || AGametype == int(TGameType::gtSetMatch) ||
                            AGametype == int(TGameType::gtPremier);
    // A singles match of gtLegMatch gives false, while a match of another match type with the same
    // game type gives true: the game type counts for singles matches alone.
    return AMatchtype != int(TMatchType::mtSingles) || !bdoSingles;
}

Result<bool> PrintMatchFromLog(QPagedPaintDevice& ADevice, int AMatchId, const QString& ATitle,
                               const QString& ASubtitle, TMatchPrintLayout ALayout, DbConnection& AConnection)
{
    const Result<std::vector<TStreamRec>> records = ReadMatchRecordsOrTell(
        AMatchId, TLegRecordsFor::MatchLog, ALayout == TMatchPrintLayout::ScoreSheets, AConnection);
    if (!records)
        return Failure{records.error()};
    const std::vector<TStreamRec>& legs = records.value();
    // Besides ending the job before the report is made, this check lets legs.front() below take
    // the match type from the first leg.
    if (legs.empty())
        return false;
    TDartsReport report(&ADevice);
    report.SetFooter(GetVersionFooter());
    // The blank is added even for an empty subtitle, as PrintCurrentMatch passes it, so the title
    // then ends in a blank.
    report.SetTitle(ATitle + u' ' + ASubtitle);
    report.SetPrintertitle(CleanMatchSheetTitle(ATitle));
    const Result<void> printed =
        ALayout == TMatchPrintLayout::ScoreSheets
            ? report.PrintAMatch(legs, AMatchId, int(legs.front().FMatchType), AConnection)
            : report.PrintAMatchBDOstyle2(AMatchId, legs, AConnection);
    if (!printed)
        return Failure{printed.error()};
    return true;
}

namespace {

// Whether the stored match prints as the BDO singles sheet (a singles match
// of legs, sets or Premier League).
bool PrintsAsBdoSingles(int AMatchId, DbConnection& AConnection)
{
    TQovMatchlog match(AConnection);
    // The types are looked at only after the fill has succeeded. A failed read or an unknown match
    // counts as no BDO singles match, so the caller goes on along the general path.
    return match.FillMatchData(AMatchId, false).valueOr(false) && !PrintsAsMatchSheet(match.MatchType, match.Gametype);
}

}  // namespace

void TfrmMatchLog::SaveMatchSheetPdf()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    if (PrintsAsBdoSingles(id, FConnection)) {
        SaveBDOSinglesSheetToPDF(id, FConnection);
        return;
    }
    const int row = CurrentRow();
    const Result<void> saved = SaveMatchToPDF(id, FModel->Cells(colTitle, row), FModel->Cells(colResult, row), this,
                                              TMatchPdfMode::MatchSheet, FConnection);
    // A failure with an empty error text ends the command without a message box.
    if (!saved && !saved.error().isEmpty())
        ShowError(saved.error());
}

void TfrmMatchLog::PrintCurrentMatch(TMatchPrintLayout ALayout)
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    // The layout is tested first, so printing score sheets costs no extra read of the match. A BDO
    // singles match leaves here for its own sheet in the detailed layout only; its score sheets go
    // through PrintMatchFromLog like those of other matches.
    if (ALayout == TMatchPrintLayout::DetailedWithStats && PrintsAsBdoSingles(id, FConnection)) {
        PrintBDOSinglesSheet(id, FConnection);
        return;
    }
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    const Result<bool> printed = PrintMatchFromLog(*printer.Device(), id, FModel->Cells(colTitle, CurrentRow()),
                                                   QString(), ALayout, FConnection);
    // A result of false, for a match without legs, is passed over here because the user has
    // already been told.
    if (!printed)
        ShowError(printed.error());
}

void TfrmMatchLog::SendMatchToExcel()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    const Result<std::vector<TStreamRec>> records =
        ReadMatchRecordsOrTell(id, TLegRecordsFor::MatchLog, false, FConnection);
    if (!records) {
        ShowError(records.error());
        return;
    }
    if (records.value().empty())
        return;
    const QString title = CleanFileTitle(FModel->Cells(colTitle, CurrentRow()));
    // The writer holds records by reference, so it has to run before this function returns. A
    // title of which nothing is left after cleaning gives the name "Match"; otherwise the cleaned
    // title is followed by an underscore.
    ExportWorkbookToExcel(
        [this, id, &records](const QString& AFile) {
            return WriteMatchWorkbook(id, records.value(), AFile, FConnection);
        },
        title.isEmpty() ? u"Match"_s : title + u'_');
}

void TfrmMatchLog::PreviewCountySheet()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    const int row = CurrentRow();
    const auto* frame = qobject_cast<QMdiSubWindow*>(window());
    ShowCountySheetPreview(id, FModel->Cells(colTitle, row) + u' ' + FModel->Cells(colResult, row), FConnection,
                           frame ? frame->mdiArea() : nullptr);
}

void TfrmMatchLog::SaveCountySheetPdf()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    const int row = CurrentRow();
    // While FBusy is set the window refuses to close, and refreshes, deletions and clicks in the
    // grid are ignored, so the row cannot be changed by them during the save.
    FBusy = true;
    SaveCountySheetToPDF(id, FModel->Cells(colTitle, row) + u' ' + FModel->Cells(colResult, row), FConnection);
    FBusy = false;
}

void TfrmMatchLog::PrintCountyABStats()
{
    // With no match shown, row 1 is the empty row that stands in for the matches.
    if (FModel->Cells(colTitle, 1).isEmpty())
        return;
    // Men's A, women's A, men's B, women's B.
    std::array<int, 4> ids{0, 0, 0, 0};
    QString menA;
    QString menB;
    int counted = 0;
    // The search takes the first four county matches of men or women from the top of the rows as
    // shown, so the sort order and the find text decide which ones are met.
    for (int row = 1; row < FModel->RowCount() && counted < 4; ++row) {
        const int id = MatchIdOfRow(row);
        const QString type = FModel->Cells(colPT, row);
        if (id <= 0 || FModel->Cells(colMT, row) != u"County"_s || (type != u"Mens"_s && type != u"Women"_s))
            continue;
        ++counted;
        TQovCounties counties;
        counties.SetConnection(FConnection);
        if (const Result<void> teams = counties.FillTeamsPlayedTheMatch(id); !teams) {
            ShowError(teams.error());
            return;
        }
        const int letter = counties.Team1().Match();
        if (letter != 0 && letter != 1)
            continue;
        const int women = type == u"Women"_s ? 1 : 0;
        // The letter is 0 for A and 1 for B. The women's B match lands at 1 * 2 + 1 = 3, the men's
        // B match at 2.
        ids[size_t(letter * 2 + women)] = id;
        if (women == 0)
            (letter == 0 ? menA : menB) = FModel->Cells(colTitle, row);
    }
    // A slot still 0 means the set is incomplete. As four matches at most are counted, two for the
    // same slot, or one with another letter, also end here.
    if (std::find(ids.begin(), ids.end(), 0) != ids.end()) {
        ShowInfo(u"All four A and B matches mut be compleded in order to use this function !"_s);
        return;
    }
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    const QString title = menA.isEmpty() ? menB : menA;
    printer.SetDocName(TQovUtil::RemoveFromText(title, u" vs , v ,-,&,+, ,1,2,3,4,5,6,7,8,9,0"_s));
    if (const Result<void> printed = PrintTheCountyData(*printer.Device(), ids[0], ids[1], ids[2], ids[3], FConnection);
        !printed)
        ShowError(printed.error());
}

}  // namespace qov
