/*
 * Draws match reports, player lists and draw lists on a preview that is not shown, and saves them
 * as PDF files or sends them to a printer. Each printout gets its title first, is then painted by
 * a drawing function and is saved or printed only if that succeeded. Match reports are painted
 * first and written by Save, whereas the lists name their file before painting so that the pages
 * go straight into it. Database and drawing errors come back as a Failure; a cancelled dialog
 * counts as success.
 */
#include "ui/print/MatchPdf.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/QovVersion.h"
#include "platform/Dialogs.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/AlphaList.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/print/AlphaListPrint.h"
#include "ui/print/MatchSheetPrint.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreCanvas.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/Printers.h"
#include "ui/widgets/QovDialog.h"

#include <QPagedPaintDevice>

#include <memory>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A hidden preview set up for a PDF file, with the drawing object on it.
struct HiddenPrintout {
    // The canvas starts without a preview and is given it only after the preview has been set up
    // for the orientation at 96 dpi. Callers still have to set the title before drawing.
    explicit HiddenPrintout(QWidget* AParent, TPrinterOrientation AOrientation)
        : Preview(std::make_unique<TNicePreview>(AParent)), Canvas(nullptr)
    {
        SetupHiddenPreview(*Preview, AOrientation, 96);
        Canvas.SetPreview(Preview.get());
        Canvas.Footer = GetVersionFooter();
    }

    // Has the pages begun from now on painted straight into AFile, for a
    // printout that is only saved.
    void WriteStraightTo(const QString& AFile) { Preview->WriteStraightToPDF(AFile); }
    // Writes the pages; false when the preview reported a failure.
    bool Save(const QString& AFile) { return Preview->SaveAsPDF(AFile); }

    // The preview is declared before the canvas that points to it, so it is created first and
    // destroyed last.
    std::unique_ptr<TNicePreview> Preview;
    TQovPreCanvas Canvas;
};

}  // namespace

// Reads the leg records and tells the operator when there are none. A failed read shows no message
// here and goes back as the error. The empty list is still returned as a success, so callers must
// check for it before using the first record.
Result<std::vector<TStreamRec>> ReadMatchRecordsOrTell(int AMatchId, TLegRecordsFor AFor, bool APlainReport,
                                                       DbConnection& AConnection)
{
    Result<std::vector<TStreamRec>> records = ReadMatchLegRecords(AMatchId, AFor, APlainReport, AConnection);
    if (records && records.value().empty()) {
        MessageRequest request;
        request.text = u"Match not found in database !"_s;
        Dialogs().message(request);
    }
    return records;
}

namespace {

// The leg records of the match for the layout; empty (and the operator
// told) for a match without stored legs.
Result<std::vector<TStreamRec>> MatchRecordsFor(int AMatchId, TMatchPdfMode AMode, DbConnection& AConnection)
{
    return ReadMatchRecordsOrTell(AMatchId, TLegRecordsFor::PdfFile, AMode == TMatchPdfMode::LegReport, AConnection);
}

// Needs at least one record, because the match type is taken from the first; both callers check
// this. An error means that drawing failed and nothing was saved, while false comes from saving.
Result<bool> WriteMatchRecords(int AMatchId, const std::vector<TStreamRec>& ALegs, const QString& ATitle,
                               const QString& AExtra, TMatchPdfMode AMode, const QString& AFile, QWidget* AParent,
                               DbConnection& AConnection)
{
    WaitCursor wait;
    HiddenPrintout printout(AParent, TPrinterOrientation::poPortrait);
    printout.Canvas.Title = ATitle + u' ' + AExtra;
    const Result<void> drawn = AMode == TMatchPdfMode::LegReport
                                   ? PrintAMatch(printout.Canvas, ALegs, ALegs.front().FMatchType, AMatchId, AConnection)
                                   : PrintMatch(printout.Canvas, AMatchId, ALegs, AConnection);
    if (!drawn)
        return Failure{drawn.error()};
    return printout.Save(AFile);
}

}  // namespace

// Writes to a given file without asking for a name. False stands for two cases: the match has no
// stored legs, of which the operator has been told, or the save did not succeed.
Result<bool> WriteMatchPdf(int AMatchId, const QString& ATitle, const QString& AExtra, TMatchPdfMode AMode,
                           const QString& AFile, QWidget* AParent, DbConnection& AConnection)
{
    const Result<std::vector<TStreamRec>> records = MatchRecordsFor(AMatchId, AMode, AConnection);
    if (!records)
        return Failure{records.error()};
    if (records.value().empty())
        return false;
    return WriteMatchRecords(AMatchId, records.value(), ATitle, AExtra, AMode, AFile, AParent, AConnection);
}

// The records are read before the file dialog opens, so nobody is asked for a name when there is
// nothing to save. The same records are then drawn without a second read.
Result<void> SaveMatchToPDF(int AMatchId, const QString& ATitle, const QString& AExtra, QWidget* AParent,
                            TMatchPdfMode AMode, DbConnection& AConnection)
{
    const Result<std::vector<TStreamRec>> records = MatchRecordsFor(AMatchId, AMode, AConnection);
    if (!records)
        return Failure{records.error()};
    if (records.value().empty())
        return {};
    TQovDialog dialog(TQovFiletypes::ftPDF);
    dialog.SetFilename(CleanFileTitle(ATitle) + u".pdf"_s);
    if (!dialog.Save())
        return {};
    const Result<bool> written =
        WriteMatchRecords(AMatchId, records.value(), ATitle, AExtra, AMode, dialog.Filename(), AParent, AConnection);
    if (!written)
        return Failure{written.error()};
    return {};
}

Result<void> SavePlayerListToPDF(const QString& ATitle, const QString& AFileName, int APlayertype, bool AEntry,
                                 bool APaid, bool ANonPaidOnly, QWidget* AParent, DbConnection& AConnection)
{
    HiddenPrintout printout(AParent, TPrinterOrientation::poPortrait);
    printout.Canvas.Title = ATitle;
    // Must come before the drawing call, since only pages begun after it go straight into the
    // file. Save is then given the same name.
    printout.WriteStraightTo(AFileName);
    const Result<void> drawn =
        PrintPlayersAlphabeticallyToPDF(printout.Canvas, APlayertype, AEntry, APaid, ANonPaidOnly, AConnection);
    if (!drawn)
        return drawn;
    printout.Save(AFileName);
    return {};
}

namespace {

// The draw list of ATournament, read once by the caller.
Result<void> DrawTournamentDrawList(TQovPreCanvas& ACanvas, const TQovTournaments& ATournament, int ATourId,
                                    int APlayers, DbConnection& AConnection)
{
    // The number of places follows from the draw type. The same value goes to the queries and to
    // the painting, so both work with one size of draw.
    const int places =
        TDDrawhelper::DrawtypeToValue(static_cast<TDrawType>(ATournament.Drawtype), TDHelpertype::hpPlayers);
    const Result<TDrawAlphaLists> lists = OpenDrawAlphaListQueries(AConnection, ATournament.Matchtype, ATourId, places);
    if (!lists)
        return Failure{lists.error()};
    return PrintDrawAlphabetically(ACanvas, lists.value(), ATourId, ATournament.Groups, APlayers, ATournament.Sessions,
                                   ATournament.Matchtype, places, AConnection);
}

}  // namespace

// For a caller that brings its own canvas: it loads the tournament and draws, but leaves the
// title, saving and printing to the caller.
Result<void> DrawDrawList(TQovPreCanvas& ACanvas, int ATourId, int APlayers, DbConnection& AConnection)
{
    return DrawTournamentDrawList(ACanvas, LoadTournament(ATourId, AConnection), ATourId, APlayers, AConnection);
}

Result<void> SaveDrawListToPDF(int ATourId, int APlayers, const QString& AFileName, QWidget* AParent,
                               DbConnection& AConnection)
{
    HiddenPrintout printout(AParent, TPrinterOrientation::poPortrait);
    // Loaded here because the title needs the tournament's name before drawing starts; the record
    // is then passed on, which spares a second load.
    const TQovTournaments tournament = LoadTournament(ATourId, AConnection);
    printout.Canvas.Title = tournament.Tournamentname;
    printout.WriteStraightTo(AFileName);
    const Result<void> drawn = DrawTournamentDrawList(printout.Canvas, tournament, ATourId, APlayers, AConnection);
    if (!drawn)
        return drawn;
    printout.Save(AFileName);
    return {};
}

// Lets ADraw paint on a hidden portrait preview and then offers the pages for printing. Without an
// installed printer ADraw is not called at all. That case, a drawing without pages and a declined
// printer dialog all return success.
Result<void> PrintListPages(const QString& ATitle, const QString& AJobTitle,
                            const std::function<Result<void>(TQovPreCanvas&)>& ADraw)
{
    if (!PrinterInstalled())
        return {};
    HiddenPrintout printout(nullptr, TPrinterOrientation::poPortrait);
    printout.Canvas.Title = ATitle;
    printout.Canvas.Printertitle = AJobTitle;
    if (const Result<void> drawn = ADraw(printout.Canvas); !drawn)
        return drawn;
    // Closes the last page before the pages are counted. The count decides whether there is
    // anything to print and is passed on to the printer dialog.
    printout.Preview->EndPage();
    if (printout.Preview->PageCount() == 0)
        return {};
    TPrinter printer(false);
    // Matches the portrait layout in which the pages were painted.
    printer.SetPageOrientation(QPageLayout::Portrait);
    if (ChoosePrinter(printer, printout.Preview->PageCount()))
        printout.Preview->PrintAll(printer);
    return {};
}

}  // namespace qov
