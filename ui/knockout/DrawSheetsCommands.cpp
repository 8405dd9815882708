// The "Draw" page's operations on its sheets: the events of the two sheets,
// the box menus, results and boards, results by message and from text
// files, and the sheet commands of the tool bar.

#include "ui/knockout/DrawSheetsPage.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovLegsets.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/DrawFileCommands.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/knockout/TournamentText.h"
#include "ui/scoring/ShowMatchWindow.h"

#include <QDialog>
#include <QMdiArea>
#include <QScrollBar>

namespace qov {

using namespace Qt::StringLiterals;

// Wires the callbacks of the main and finals sheets to the handlers below, which work on the main
// sheet and then bring the rest into line. A click in the finals is first mapped to its box in the
// main sheet, by pair or by index, and FinalsFollowMain carries the outcome back. Result changes
// end in FollowUpResult, which also saves the XML and refreshes the open list views, while wider
// reloads go to FWindow as messages. Both sheet controls must exist before HookSheets runs, since
// it reaches into them at once.
void TDrawSheetsPage::HookSheets()
{
    DrawSheet& main = drSheet->Sheet();
    DrawSheet& finals = drFinals->Sheet();
    StoreSheetPlacements(main, FConnection);
    main.OnClickedPlayer = [this](TDrawLabel& ABox, int AEntry) { DrawBoxOperation(ABox, AEntry); };
    finals.OnClickedPlayer = [this](TDrawLabel& ABox, int AEntry) { DrawBoxOperation(ABox, AEntry); };
    main.OnClickedResult = [this](TDrawLabel& ABox, int, int AEntry) { EditMainSheetResult(ABox.Index(), AEntry); };
    finals.OnClickedResult = [this](TDrawLabel& ABox, int, int AEntry) { EditFinalsSheetResult(ABox.Index(), AEntry); };
    main.OnClickBoard = [this](TDrawLabel& ABox) { EditMainSheetBoard(ABox.Index()); };
    drSheet->OnDroppedMatch = [this](const Result<TResultChange>& ADropped) { FollowUpResult(ADropped, true); };
    // A sheet operation whose rows were rolled back leaves its boxes changed:
    // once the operation has ended, its error is told and both sheets show
    // the stored rows again.
    const auto showStoredRows = [this](const DrawSheet& ASheet) {
        // The error text is copied into the lambda now, so a later write that changes
        // LastWriteError cannot alter what is told.
        QMetaObject::invokeMethod(
            this, [error = ASheet.LastWriteError()] { ShowFailure(error); }, Qt::QueuedConnection);
        // The main sheet's tournament is named even when the finals sheet failed, because the
        // finals are rebuilt from the main sheet.
        PostMessage(FWindow, msg::drawwindow::Reload, msg::drawwindow::rlMainRows, drSheet->Sheet().TournamentId());
    };
    main.OnWriteRolledBack = [showStoredRows, &main] { showStoredRows(main); };
    finals.OnWriteRolledBack = [showStoredRows, &finals] { showStoredRows(finals); };
    finals.OnClickBoard = [this](TDrawLabel& ABox) { CopyBoardFromFinals(ABox.Index()); };
    const auto editText = [this](bool ATitle) {
        if (!EditTournamentText(drSheet->Sheet(), ATitle, FConnection))
            return;
        DrawSheet& finalsSheet = drFinals->Sheet();
        // A finals sheet without a tournament keeps its own texts. Otherwise a main title "Open"
        // becomes "The Finals - Open".
        if (finalsSheet.TournamentId() > 0) {
            finalsSheet.SetTitle(QStringLiteral("The Finals - ") + drSheet->Sheet().Title());
            finalsSheet.SetDescription(drSheet->Sheet().Description());
        }
        SendMessage(FWindow, msg::drawwindow::Reload, msg::drawwindow::rlTournamentList, 0);
    };
    main.OnTournamentTitleClick = [editText] { editText(true); };
    main.OnDescriptionClick = [editText] { editText(false); };
}

// --- Boxes and results --------------------------------------------------------

void TDrawSheetsPage::DrawBoxOperation(TDrawLabel& ABox, int AEntry)
{
    // ABox can belong to either sheet, as both OnClickedPlayer callbacks lead here, so its pair is
    // looked up in the main sheet. Without a match there the click does nothing.
    DrawSheet& main = drSheet->Sheet();
    const int mainIndex = FindBoxOfPair(main, ABox);
    if (mainIndex < 0)
        return;
    TDrawLabel& mainBox = *main.GetDrawlabel(mainIndex);
    // Any entry that is not the upper player's id counts as the lower player.
    const bool upper = mainBox.PlayerId1() == AEntry;
    // The finals take part only while they hold the same tournament; otherwise the operations get
    // a null pointer.
    DrawSheet* finals = drFinals->Sheet().TournamentId() == main.TournamentId() ? &drFinals->Sheet() : nullptr;
    const TDrawOperation operation =
        drSheet->ReturnOperation(main.Matchtype(), ABox.Player1() + QStringLiteral(" v ") + ABox.Player2(),
                                 upper ? ABox.Player1() : ABox.Player2());
    switch (operation) {
    case TDrawOperation::doDeletePlayer:
        RemoveEntryFromBox(main, finals, mainIndex, AEntry);
        ShowFailure(main.LastWriteError());
        ReloadListViews();
        break;
    case TDrawOperation::doMoveTonextMatch:
        MoveEntryOn(main, finals, mainIndex, AEntry);
        ShowFailure(main.LastWriteError());
        ReloadListViews();
        break;
    case TDrawOperation::doStartMatch:
        StartMatchFromBox(main, finals, mainIndex, FArea, FConnection);
        break;
    case TDrawOperation::doViewMatch:
        // A match id of 0 or below means there is no match to open, so the user is told instead.
        if (mainBox.MatchId() <= 0)
            ShowInfo(QStringLiteral("There is no match id assigned or the match has not been played yet!"));
        else
            OpenShowMatch(0, mainBox.MatchId(), FArea, FConnection);
        break;
    case TDrawOperation::doShowFormat:
        ShowInfo(Format(QStringLiteral("Best of sets: %d\r\nBest of legs: %d"),
                        {mainBox.BestOfSets(), mainBox.BestOfLegs()}));
        break;
    case TDrawOperation::doAssignmentCard:
        OpenAssignmentCards(mainIndex, true);
        break;
    case TDrawOperation::doClearMatchId:
    case TDrawOperation::doCancel:
        break;
    }
}

// The common ending of a result change, whether edited, dropped, received by message or chosen in
// a list view. On success the finals are brought up to date first, then the XML is saved and the
// list views reload. A failed change skips all of these.
void TDrawSheetsPage::FollowUpResult(const Result<TResultChange>& AApplied, bool ATellWdf)
{
    DrawSheet& main = drSheet->Sheet();
    if (!AApplied) {
        ShowFailure(AApplied.error());
        // A filled LastWriteError means the sheet's rows could not be written, so the boxes may
        // differ from the stored rows and a reload is posted. Other failures are only told.
        if (!main.LastWriteError().isEmpty())
            PostMessage(FWindow, msg::drawwindow::Reload, msg::drawwindow::rlMainRows, main.TournamentId());
        return;
    }
    // The message goes out only when the change names a table above 0 and the caller asked for it.
    // EditFinalsSheetResult is the caller that does not.
    if (ATellWdf && AApplied.value().WdfTable > 0)
        SendMessage(FWindow, msg::drawwindow::WdfTableChanged, 0, AApplied.value().WdfTable);
    FinalsFollowMain(main, drFinals->Sheet());
    AutosaveXml();
    ReloadListViews();
}

void TDrawSheetsPage::EditMainSheetResult(int AIndex, int AEntry)
{
    const TDrawLabel* box = drSheet->Sheet().GetDrawlabel(AIndex);
    // A match against a bye takes no result, so the editor is not opened for it.
    if (!box || box->PlayerId1() == ByeId || box->PlayerId2() == ByeId)
        return;
    const TBoxPosition position = AEntry == box->PlayerId1() ? TBoxPosition::bpUpper : TBoxPosition::bpLower;
    FollowUpResult(drSheet->EditResult(AIndex, AEntry, position), true);
}

void TDrawSheetsPage::EditFinalsSheetResult(int AFinalsIndex, int AEntry)
{
    // The index counts boxes of the finals sheet and means nothing in the main sheet, so the main
    // box is found through the pair. The result itself is edited there, not in the finals.
    DrawSheet& main = drSheet->Sheet();
    const TDrawLabel* finalsBox = drFinals->Sheet().GetDrawlabel(AFinalsIndex);
    if (!finalsBox || finalsBox->PlayerId1() == ByeId || finalsBox->PlayerId2() == ByeId)
        return;
    const int mainIndex = FindBoxOfPair(main, *finalsBox);
    if (mainIndex < 0)
        return;
    // Upper or lower is read from the main box, since that is the box EditResult is given.
    const TDrawLabel& box = *main.GetDrawlabel(mainIndex);
    const TBoxPosition position = AEntry == box.PlayerId1() ? TBoxPosition::bpUpper : TBoxPosition::bpLower;
    FollowUpResult(drSheet->EditResult(mainIndex, AEntry, position), false);
}

void TDrawSheetsPage::EditMainSheetBoard(int AIndex)
{
    DrawSheet& main = drSheet->Sheet();
    if (!drSheet->EditBoard(AIndex, AIndex))
        return;
    AutosaveXml();
    ReloadListViews();
    // Saving and refreshing come before this test, so they also happen when the finals hold
    // another tournament or none.
    if (drFinals->Sheet().TournamentId() != main.TournamentId())
        return;
    const TDrawLabel* box = main.GetDrawlabel(AIndex);
    // Without a matching finals box nothing is copied. Board and time go over directly, without
    // rebuilding the finals.
    if (TDrawLabel* copy = box ? MatchingFinalsLabel(main, drFinals->Sheet(), *box) : nullptr) {
        copy->SetBoard(box->Board());
        copy->SetTime(box->Time());
    }
}

void TDrawSheetsPage::CopyBoardFromFinals(int AFinalsIndex)
{
    // Unlike a result click, this one finds the main box from the finals index rather than from
    // the pair of players.
    DrawSheet& main = drSheet->Sheet();
    const int mainIndex = MainIndexOfFinalsBox(main, AFinalsIndex);
    TDrawLabel* copy = drFinals->Sheet().GetDrawlabel(AFinalsIndex);
    if (mainIndex < 0 || !copy)
        return;
    if (drSheet->EditBoard(mainIndex, mainIndex)) {
        AutosaveXml();
        ReloadListViews();
    }
    // This runs even when EditBoard gave false, so the finals box then simply takes the board and
    // time the main box already has.
    const TDrawLabel& box = *main.GetDrawlabel(mainIndex);
    copy->SetBoard(box.Board());
    copy->SetTime(box.Time());
}

// Gives 0 when the match has no box in this sheet and 1 when it was taken care of. The 1 is also
// given when applying the result failed, as FollowUpResult has then told the user.
int TDrawSheetsPage::MatchResult(const TMatchResultMessage& AResult)
{
    DrawSheet& main = drSheet->Sheet();
    if (main.TournamentId() <= 0 || !BoxOfMatch(main, AResult.MatchId))
        return 0;
    // A result that is still running is only shown in both sheets. The XML save and the list views
    // wait for the final one.
    if (ShowRunningResult(main, AResult.MatchId, AResult.Legs1, AResult.Legs2)) {
        FinalsFollowMain(main, drFinals->Sheet());
        return 1;
    }
    // The index is -1 because the match id identifies the box here. ListViewResult does the
    // reverse and passes an index with match id 0.
    FollowUpResult(ApplyKnockoutResult(FConnection, main, {-1, AResult.MatchId, AResult.Legs1, AResult.Legs2, true}),
                   true);
    return 1;
}

// Gives 0 when the legset is missing or belongs to another tournament, 1 when the result was
// applied and -1 when applying it failed. The caller can thus tell "not mine" from "failed".
int TDrawSheetsPage::ListViewResult(int AIndex, const TQovlegsets* ALegsets)
{
    DrawSheet& main = drSheet->Sheet();
    // AIndex is a box index of this sheet, so the tournament must be the same before it is used.
    if (!ALegsets || ALegsets->Id != main.TournamentId() || main.TournamentId() <= 0)
        return 0;
    const Result<TResultChange> applied =
        ApplyKnockoutResult(FConnection, main, {AIndex, 0, ALegsets->LegSet1, ALegsets->LegSet2});
    FollowUpResult(applied, true);
    return applied ? 1 : -1;
}

void TDrawSheetsPage::ImportTextResultsCommand()
{
    DrawSheet& main = drSheet->Sheet();
    if (main.TournamentId() <= 0)
        return;
    const QString file = ChooseTextFile(u"Import results to draw"_s);
    if (file.isEmpty())
        return;
    // The file is read in full before the draw is touched, so an unreadable file leaves the sheet
    // as it was.
    const Result<TTextDraw> parsed = ReadTextDraw(file, TTextImportKind::Results, QString());
    if (!parsed) {
        ShowFailure(parsed.error());
        return;
    }
    const Result<TTextResultsOutcome> outcome = ImportTextResults(FConnection, parsed.value(), main);
    if (!outcome) {
        // The import works on the sheet directly, so after a failure the tournament is opened
        // again before the error is told.
        if (main.TournamentId() > 0)
            SendMessage(FWindow, msg::drawwindow::Reload, msg::drawwindow::rlOpenTournament, main.TournamentId());
        ShowFailure(outcome.error());
        return;
    }
    AutosaveXml();
    // With 3 results applied, 1 note and 2 skipped entries of one line each, the report has four
    // lines: the count, the note, then the skipped ones.
    QString report = u"%1 results imported."_s.arg(outcome.value().Applied);
    if (!parsed.value().Notes.isEmpty())
        report += u"\r\n"_s + parsed.value().Notes.join(u"\r\n"_s);
    if (!outcome.value().Skipped.isEmpty())
        report += u"\r\n"_s + outcome.value().Skipped.join(u"\r\n"_s);
    ShowInfo(report);
}

void TDrawSheetsPage::AutosaveXml()
{
    // A failed save is told but undoes nothing; the change that led here stays.
    if (const Result<bool> saved = AutosaveDrawXml(FConnection, drSheet->Sheet()); !saved)
        ShowFailure(saved.error());
}

// --- Sheet commands -------------------------------------------------------------

void TDrawSheetsPage::StartRandomDraw()
{
    DrawSheet& main = drSheet->Sheet();
    if (main.IsFirstRoundEmpty()) {
        ShowInfo(QStringLiteral("Sorry, all players must be filled inn to do a random draw !"));
        return;
    }
    TfrmAutoDraw form(FWindow);
    form.SetSheet(main, FConnection);
    form.Init();
    // Anything but an accepted dialog ends here without a reload.
    if (Dialogs().runDialog(form) != QDialog::Accepted)
        return;
    // A sheet without a tournament has no stored rows to reload.
    if (main.TournamentId() > 0)
        SendMessage(FWindow, msg::drawwindow::Reload, msg::drawwindow::rlMainRows, main.TournamentId());
}

void TDrawSheetsPage::ScrollToGroup(int AGroup)
{
    // The group decides only the vertical position; the view also returns to the left edge.
    drSheet->verticalScrollBar()->setValue(GroupScrollPosition(drSheet->Sheet(), AGroup));
    drSheet->horizontalScrollBar()->setValue(0);
    drSheet->viewport()->update();
}

void TDrawSheetsPage::ClearDraw()
{
    DrawSheet& main = drSheet->Sheet();
    // False covers both a cancelled question and a failure, which has already been shown, so the
    // finals stay as they are.
    if (!ClearDrawOfTournament(main, FConnection))
        return;
    FinalsFollowMain(main, drFinals->Sheet());
}

void TDrawSheetsPage::ReloadMainFormats(int ATournamentId)
{
    // The last argument tells the two format loaders apart: false here for the main sheet, true in
    // ReloadFinalsFormats.
    if (const Result<void> loaded = LoadTourFormatIntoSheet(FConnection, ATournamentId, drSheet->Sheet(), false);
        !loaded)
        ShowFailure(loaded.error());
    drSheet->Sheet().Showbestof();
}

void TDrawSheetsPage::ReloadFinalsFormats(int ATournamentId)
{
    if (const Result<void> loaded = LoadTourFormatIntoSheet(FConnection, ATournamentId, drFinals->Sheet(), true);
        !loaded)
        ShowFailure(loaded.error());
    drFinals->Sheet().Showbestof();
}

void TDrawSheetsPage::ReloadMainRows()
{
    DrawSheet& main = drSheet->Sheet();
    if (main.TournamentId() <= 0)
        return;
    // The sheet is emptied before loading so that no old box survives. Matchtype is read
    // afterwards, so this relies on Clear leaving it in place.
    main.Clear();
    const Result<void> loaded =
        main.Matchtype() == tmSingles ? LoadDrawIntoSheet(main, FConnection) : LoadDrawRows(main, FConnection);
    if (!loaded)
        ShowFailure(loaded.error());
    // These steps run after a failed load too, so the finals still mirror whatever the main sheet
    // then holds. Walkovers and groups are set before the finals follow.
    main.SetIsWalkover();
    AssignFirstRoundGroups(main);
    FinalsFollowMain(main, drFinals->Sheet());
    DoTheSheetSize();
}

void TDrawSheetsPage::ReloadFinalsRows()
{
    // The finals are derived from the main sheet here and not read from the database, so the main
    // sheet must be up to date first.
    FinalsFollowMain(drSheet->Sheet(), drFinals->Sheet());
}

void TDrawSheetsPage::ReloadGroupNumbers()
{
    AssignFirstRoundGroups(drSheet->Sheet());
}

}  // namespace qov
