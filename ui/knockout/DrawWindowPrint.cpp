// The tournament window's printouts and files: the draw printed, previewed,
// saved and uploaded as PDF, the window's picture, the draw cleared, listed
// and its results sent to a workbook, and the alpha list's printouts.

#include "ui/knockout/DrawWindow.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "engine/knockout/DrawLists.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "ui/knockout/DrawSettingsPage.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/PentathlonPage.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

// --- Building ---------------------------------------------------------------

void TfrmDraw::ConnectPrintCommands()
{
    // Connects the output commands. The tool bar, the "Draw" page and the list's context menu must
    // exist by now: the commands are looked up by name, and mnuListView is created in
    // HookTournamentList.
    connect(Command(u"cmdPrint"_s), &QAction::triggered, this, &TfrmDraw::PrintDrawSheet);
    connect(Command(u"mnuPre"_s), &QAction::triggered, this, &TfrmDraw::PreviewDraw);
    // SaveSheetPdf returns the file's name, which SaveAndUploadPdf needs; the lambda drops it for
    // the plain save.
    connect(Command(u"mnuSavePdf"_s), &QAction::triggered, this, [this] { SaveSheetPdf(); });
    connect(Command(u"mnuUpPDF"_s), &QAction::triggered, this, &TfrmDraw::SaveAndUploadPdf);
    connect(Command(u"cmsJpg"_s), &QAction::triggered, this, &TfrmDraw::SaveWindowJpeg);
    connect(Command(u"cmdClear"_s), &QAction::triggered, this, &TfrmDraw::ClearDraw);
    connect(Command(u"mnuResExcel"_s), &QAction::triggered, this, &TfrmDraw::ResultsToExcel);
    // The numbers are the AKind of OutputAlphaList: 0 prints, 1 makes a PDF, 2 is the FTP command.
    const std::pair<const char*, int> alphaKinds[] = {{"mnuPrintA", 0}, {"mnuAlpToPDF", 1}, {"mnuAlphftp", 2}};
    for (const auto& [name, kind] : alphaKinds)
        connect(Command(QLatin1StringView(name)), &QAction::triggered, this, [this, kind] { OutputAlphaList(kind); });
    // The page's request concerns the open tournament, while the context menu below acts on the
    // selected one, which may be another.
    connect(tbDraw, &TDrawSheetsPage::ListViewRequested, this, [this] { ShowDrawListView(OpenTournamentId()); });
    mnuListView->setEnabled(true);
    connect(mnuListView, &QAction::triggered, this, [this] {
        if (const TQovTournaments* tournament = SelectedTournament())
            ShowDrawListView(tournament->Id);
    });
    // These can be enabled without a draw because their handlers check for one themselves or, as
    // with the window's picture, need none.
    for (const char* name : {"cmdPrintPrview", "mnuPre", "mnuSavePdf", "cmsJpg"})
        SetCommandEnabled(name, true);
    SetCommandEnabled("mnuUpPDF", false);
}

// --- The draw's printouts -----------------------------------------------------

void TfrmDraw::OutputAlphaList(int AKind)
{
    const DrawSheet& sheet = MainSheet().Sheet();
    if (sheet.TournamentId() <= 0)
        return;
    // Singles and pairs pass the tournament's id and turn AKind into two flags: 0 gives false and
    // false, 1 true and false, 2 false and true. The other match types hand over the sheet and the
    // number itself.
    switch (sheet.Matchtype()) {
    case tmSingles:
        PrintTournamentAlphaList(sheet.TournamentId(), TAlphaListKind::Singles, AKind == 1, AKind == 2, FConnection,
                                 FArea);
        return;
    case tmPairs:
    case tmMixedPairs:
        PrintTournamentAlphaList(sheet.TournamentId(), TAlphaListKind::Pairs, AKind == 1, AKind == 2, FConnection,
                                 FArea);
        return;
    default:
        OutputDrawAlphaList(sheet, AKind, FConnection);
    }
}

void TfrmDraw::PrintDrawSheet()
{
    // The Pentathlon page prints its own sheet and needs no open knockout tournament, so it comes
    // before that check.
    if (CurrentPage() == TDrawPage::Pentathlon) {
        tbPenth->PrintSheet();
        return;
    }
    if (CurrentPage() != TDrawPage::Draw || OpenTournamentId() <= 0)
        return;
    const DrawSheet& sheet = tbDraw->ShownSheet().Sheet();
    // The controls are compared by address, which tells whether the finals are shown whatever they
    // contain. The finals take their own set of print options.
    const bool finals = &tbDraw->ShownSheet() == &FinalsSheet();
    const TDrawPrintOptions options =
        finals ? FinalsPrintOptions(tbSettings->UpperCase(), tbSettings->OwnFontSize(), tbSettings->PrintFontSize())
               : MainSheetPrintOptions(sheet, tbSettings->UpperCase(), tbSettings->OwnFontSize(),
                                       tbSettings->PrintFontSize());
    PrintKnockoutDrawSheet(sheet, options, FConnection);
}

// Unlike printing, the preview also works away from the "Draw" page and then shows the main sheet.
// The finals are previewed only while they are the sheet shown.
void TfrmDraw::PreviewDraw()
{
    const bool onDraw = CurrentPage() == TDrawPage::Draw;
    if (OpenTournamentId() <= 0) {
        ShowInfo(u"Preview of draw sheets only available when a drawsheet is loaded !"_s);
        return;
    }
    const bool finals = onDraw && &tbDraw->ShownSheet() == &FinalsSheet();
    const DrawSheet& sheet = finals ? FinalsSheet().Sheet() : MainSheet().Sheet();
    // The preview splits a draw by its groups only when it has fewer groups
    // than places div 32, so never a draw of 32 places.
    TDrawPrintOptions options =
        finals ? FinalsPrintOptions(tbSettings->UpperCase(), tbSettings->OwnFontSize(), tbSettings->PrintFontSize())
               : MainSheetPrintOptions(sheet, tbSettings->UpperCase(), tbSettings->OwnFontSize(),
                                       tbSettings->PrintFontSize());
    // A draw of 128 places gives 128 / 32 = 4, so 2 groups are split and 4 groups are not. This
    // replaces the Split that MainSheetPrintOptions chose; the finals keep theirs.
    if (!finals)
        options.Split = sheet.Groups() < sheet.Places() / 32;
    PreviewDrawSheet(sheet, options, FConnection, FArea);
}

// Returns the name of the saved file, or an empty string when nothing was saved. On the "Draw"
// page it takes the sheet shown, on other pages the main sheet.
QString TfrmDraw::SaveSheetPdf()
{
    // Index 0 is upper case, index 1 the own font size; both branches below pass them in that
    // order.
    const bool options[] = {tbSettings->UpperCase(), tbSettings->OwnFontSize()};
    if (CurrentPage() == TDrawPage::Draw) {
        const DrawSheet& sheet = tbDraw->ShownSheet().Sheet();
        if (sheet.TournamentId() <= 0)
            return {};
        return SaveDrawToPDF(sheet, FinalsPrintOptions(options[0], options[1], tbSettings->PrintFontSize()),
                             FConnection);
    }
    if (OpenTournamentId() <= 0) {
        ShowInfo(u"Printing draw sheets are only available when a drawsheet is loaded !"_s);
        return {};
    }
    const DrawSheet& sheet = MainSheet().Sheet();
    TDrawPrintOptions main = MainSheetPrintOptions(sheet, options[0], options[1], tbSettings->PrintFontSize());
    // The same rule for splitting by groups as in PreviewDraw; the two should be changed together.
    main.Split = sheet.Groups() < sheet.Places() / 32;
    return SaveDrawToPDF(sheet, main, FConnection);
}

void TfrmDraw::SaveAndUploadPdf()
{
    if (OpenTournamentId() <= 0)
        return;
    const QString file = SaveSheetPdf();
    // An empty name means that there is no file, so there is nothing to upload.
    if (!file.isEmpty())
        UploadFileFtpAndTell(file);
}

void TfrmDraw::SaveWindowJpeg()
{
    SaveFormAsJpeg(ChildFrame(*this), QString());
}

void TfrmDraw::ClearDraw()
{
    DrawSheet& main = MainSheet().Sheet();
    // A false result ends the command with the finals untouched. After a real clearing the finals
    // sheet is brought in line with the main one, whose winners fill it.
    if (!ClearDrawOfTournament(main, FConnection))
        return;
    FinalsFollowMain(main, FinalsSheet().Sheet());
}

// --- Lists and workbooks ----------------------------------------------------------

void TfrmDraw::ShowDrawListView(int ATournamentId)
{
    const TQovTournaments tournament = LoadTournament(ATournamentId, FConnection);
    // A record without a positive id means that no such tournament was loaded, so no window is
    // opened.
    if (tournament.Id <= 0)
        return;
    auto* window = new TfrmListView;
    // Init tells the new window its tournament and which window opened it. It has to come before
    // Reload, which is given nothing but the connection.
    SendMessage(window, msg::listview::Init, tournament.Id, PointerParam(static_cast<QWidget*>(this)));
    window->Reload(FConnection);
    window->strGrid->resizeColumnsToContents();
    ShowAsChild(*window, FArea);
    // A closed list window leaves a null QPointer behind. Dropping those here keeps FListViews
    // from growing with each window opened and closed.
    std::erase_if(FListViews, [](const QPointer<TfrmListView>& AList) { return AList.isNull(); });
    FListViews.emplace_back(window);
}

// Refreshes the open list windows that show the main sheet's tournament. Windows of other
// tournaments are left alone, and entries whose window has been closed are passed over.
void TfrmDraw::ReloadListViews()
{
    const int tournament = MainSheet().Sheet().TournamentId();
    for (const QPointer<TfrmListView>& list : FListViews)
        if (list && tournament > 0 && list->TournamentId() == tournament)
            list->Reload(FConnection);
}

void TfrmDraw::ResultsToExcel()
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    if (!main.IsDrawFull()) {
        ShowInfo(u"Sorry, the results can only be printed when all matches are completed !"_s);
        return;
    }
    // The table is built from the database by the tournament's id; the sheet serves only for the
    // checks above.
    const Result<TSheetTable> table = TournamentResultsSheet(FConnection, main.TournamentId());
    if (!table) {
        ShowError(table.error());
        return;
    }
    ExportSheetToExcel(table.value(), u"Results"_s);
}

}  // namespace qov
