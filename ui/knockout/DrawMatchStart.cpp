/*
 * Starts score sheets for the matches of a draw and carries their results back to the open
 * windows. StartMatchFromBox checks the box and asks before a restart; StartDrawMatch then turns
 * the format into a game setup, opens the window, marks it and stores the new match id in the
 * draw's row and sheet. During and after play the results go out as window messages, and
 * FinishDrawMatch writes to the stored draw when no window took the result. Windows are found by
 * object name, so renaming one cuts it off from these messages.
 */
#include "ui/knockout/DrawMatchStart.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/DrawRows.h"
#include "storage/records/QovSetupGame.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowBase.h"

#include <QApplication>
#include <QMdiArea>

namespace qov {

namespace {

// The window property that marks a score window started from a draw.
constexpr char DrawMatchTag[] = "Tag";

// The windows of that name among the main window's children and the
// top-level windows.
QList<QWidget*> WindowsNamed(QWidget* AMainWindow, const QString& AName)
{
    // The two searches can overlap, since a dialog with a parent is both a child and a top-level
    // window; the contains test keeps it from being told twice. Without a main window only the
    // top-level windows are searched.
    QList<QWidget*> windows = AMainWindow ? AMainWindow->findChildren<QWidget*>(AName) : QList<QWidget*>();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == AName && !windows.contains(window))
            windows << window;
    return windows;
}

// The tournament windows' round robins and the group orders of play read
// the results of the match again.
void TellMatchStored(QWidget* AMainWindow, const QList<QWidget*>& ADrawWindows, int AMatchId)
{
    // Draw windows learn which match changed, while the schedule windows get a plain refresh
    // without an id.
    for (QWidget* window : ADrawWindows)
        SendMessage(window, msg::drawwindow::MatchStored, AMatchId, 0);
    for (const QString& name : {QStringLiteral("frmRRsched"), QStringLiteral("frmOopAll")})
        for (QWidget* window : WindowsNamed(AMainWindow, name))
            SendMessage(window, msg::orderofplay::Refresh, 0, 0);
}

}  // namespace

TfrmMain* StartDrawMatch(int ATournamentId, int AMatchnum, int ALeftId, int ARightId, int ABestOfLegs,
                         int ABestOfSets, int APlayertype, int AKind, int AStartfrom, bool APlayAllLegs,
                         const QString& ATitle, DrawSheet* ASheet, QMdiArea* AArea, DbConnection& AConnection,
                         int AStarter)
{
    int kind = AKind;
    const TGameType game = GameTypeFromFormat(ABestOfLegs, ABestOfSets, kind, APlayAllLegs);
    TQovSetupGame setup;
    setup.GameFormat = AStartfrom;
    setup.GameType = static_cast<int>(game);
    setup.MatchType = kind;
    setup.BestOfLegs = ABestOfLegs;
    // Sets count only in a set match; every other game type gets 0, whatever the caller passed.
    setup.BestOfSets = game == TGameType::gtSetMatch ? ABestOfSets : 0;
    setup.IsSetMatch = game == TGameType::gtSetMatch;
    setup.PlayerType = APlayertype;
    setup.PlayerLeft = ALeftId;
    setup.PlayerRight = ARightId;
    setup.Playalllegs = APlayAllLegs && ABestOfLegs > 0;
    // "Final" becomes "Final - " and is flagged as a prefix. An empty title stays empty without a
    // flag, so no lone dash appears.
    setup.Matchtitle = ATitle.isEmpty() ? QString() : ATitle + QStringLiteral(" - ");
    setup.MatchtitleIsPrefix = !setup.Matchtitle.isEmpty();
    setup.ModalResult = TQovSetupGame::mrScoreSheet;
    setup.Starter = AStarter;
    TfrmMain* window = OpenClassicScoreWindow(setup, AArea, AConnection);
    // Nothing has been stored up to here, so a window that did not open leaves the draw unchanged.
    if (!window)
        return nullptr;
    window->setProperty(DrawMatchTag, 1);
    const int match = window->strScore1->Sheet().MatchID();
    if (ASheet) {
        // An error is told but does not stop the start: the window is already open, so the sheet
        // still gets the match id. Without a sheet, neither the row nor a sheet is touched.
        if (const Result<void> stored = UpdateBoxMatchId(AConnection, ATournamentId, AMatchnum, match); !stored)
            ShowError(stored.error());
        ASheet->SetMatchId(AMatchnum, match);
    }
    return window;
}

bool IsDrawMatchWindow(const QWidget& AWindow)
{
    // A window without the property gives an invalid QVariant, whose toInt is 0, so it does not
    // count as a draw match.
    return AWindow.property(DrawMatchTag).toInt() == 1;
}

void FinishDrawMatch(QWidget* AMainWindow, int AMatchId, int ALeft, int ARight, DbConnection& AConnection)
{
    const QList<QWidget*> drawWindows = WindowsNamed(AMainWindow, QStringLiteral("frmDraw"));
    // A window that shows the match's draw applies the result to it; without
    // one, the draw is applied from its rows.
    bool applied = false;
    // SendMessage has to stand left of the ||. The other way round, the first window that applied
    // the result would keep the rest from getting the message.
    for (QWidget* window : drawWindows)
        applied = SendMessage(window, msg::drawwindow::MatchResult, AMatchId, PackMatchResult(ALeft, ARight)) == 1
            || applied;
    if (const Result<int> tournament = TournamentOfMatch(AConnection, AMatchId); !tournament) {
        // Without a known tournament there are no rows to apply the result to, yet the windows are
        // still told below.
        ShowError(tournament.error());
    } else if (!applied && tournament.value() > 0) {
        const Result<TStoredDrawResult> stored =
            ApplyStoredDrawResult(AConnection, tournament.value(), {-1, AMatchId, ALeft, ARight, true});
        // A stored result can carry an autosave error of its own, so success and failure both end
        // in this call.
        ShowRecordError(stored ? stored.value().AutosaveError : stored.error(), nullptr);
    }
    // Comes last because the receivers read the results again and must find the new one.
    TellMatchStored(AMainWindow, drawWindows, AMatchId);
}

void TellLegResult(QWidget* AMainWindow, int AMatchId, int ALeft, int ARight)
{
    // Sends the same message as FinishDrawMatch but ignores the answers and never writes to the
    // stored draw itself.
    const QList<QWidget*> drawWindows = WindowsNamed(AMainWindow, QStringLiteral("frmDraw"));
    for (QWidget* window : drawWindows)
        SendMessage(window, msg::drawwindow::MatchResult, AMatchId, PackMatchResult(ALeft, ARight));
    TellMatchStored(AMainWindow, drawWindows, AMatchId);
}

void TellMatchChanged(QWidget* AMainWindow, int AMatchId)
{
    TellMatchStored(AMainWindow, WindowsNamed(AMainWindow, QStringLiteral("frmDraw")), AMatchId);
}

bool IsMatchOnScoreWindow(int AMatchId)
{
    // A box whose match has not started has no id above 0 and cannot be on a score window.
    if (AMatchId <= 0)
        return false;
    const auto plays = [AMatchId](QWidget* AWindow) {
        // The cast is the real test, as an object name alone does not prove the type; it gives
        // null for any other widget.
        auto* score = dynamic_cast<TScoreWindowBase*>(AWindow);
        return score && score->PlaysMatch(AMatchId);
    };
    // Each top-level window is tested itself and then searched for score windows inside it, such
    // as those in an MDI area.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (plays(top))
            return true;
        for (const QString& name : {QStringLiteral("frmMain"), QStringLiteral("frmScore")})
            for (QWidget* window : top->findChildren<QWidget*>(name))
                if (plays(window))
                    return true;
    }
    return false;
}

bool StartMatchFromBox(DrawSheet& AMain, DrawSheet* AFinals, int AIndex, QMdiArea* AArea,
                       DbConnection& AConnection)
{
    TDrawLabel* box = AMain.GetDrawlabel(AIndex);
    if (!box)
        return false;
    // An empty text means that the match may start.
    if (const QString refusal = StartMatchRefusal(AMain.Matchtype(), *box); !refusal.isEmpty()) {
        ShowInfo(refusal);
        return false;
    }
    // A match id means the match was started before. The operator confirms first, and only then is
    // an open score sheet looked for, which blocks the restart until it is closed.
    if (box->MatchId() > 0) {
        if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                     QStringLiteral("This match is in progress or has been played.\r\nDo you want to restart this "
                                    "match ?"),
                     false)
            != mrYes)
            return false;
        if (IsMatchOnScoreWindow(box->MatchId())) {
            ShowError(QStringLiteral("This match is in progress. Close the score sheet window before you restart "
                                     "the match !"));
            return false;
        }
    }
    const QString round = DrawSheet::RoundTextEx(AIndex, AMain.DrawType());
    TfrmMain* window = StartDrawMatch(AMain.TournamentId(), AIndex, box->PlayerId1(), box->PlayerId2(),
                                      box->BestOfLegs(), box->BestOfSets(), AMain.Playertype(), AMain.Matchtype(),
                                      AMain.Startfrom(), false, round, &AMain, AArea, AConnection);
    if (!window)
        return false;
    // Must follow StartDrawMatch, which has put the new id into AMain, so box->MatchId() now gives
    // the match just started and not the one before it.
    if (AFinals)
        SetMatchIdOfPair(box->PlayerId1(), box->PlayerId2(), box->MatchId(), *AFinals);
    return true;
}

}  // namespace qov
