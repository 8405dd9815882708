/*
 * Changes the format of the match in the score window, starts it anew or restores a stored one.
 * The sheets of strScore1 and strScore2 are the shared state: they are brought up to date first,
 * and the strip, the data panels and the status bar are then filled from them. NewMatch and
 * ResetMatch both begin with Reset, which starts the recorder's match. ResetMatch also creates a
 * new match log entry and puts its id on both sheets before StartMatch runs.
 */
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/play/FormatChange.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/scoring/Starters.h"
#include "engine/scoring/StoredMatchReads.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovTeamData.h"
#include "ui/scoring/ChangeFormatDialog.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/RestartPrompt.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

void TfrmMain::ChangeFormat()
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    // The dialog stands where the tie-break button would.
    if (CanChangeFormat(int(left.GameType())))
        cmdTieOn->hide();
    const std::optional<QString> format = ChangeFormatOfRunningMatch(left, right, stBar->PanelText(2), *connection);
    if (!format)
        return;
    // The sheets already carry the new format and the recounted legs and sets; the steps from here
    // on bring the window in line with them.
    left.UpdateTheData();
    right.UpdateTheData();
    Showsets(left.IsSetActive());
    stBar->SetPanelText(2, *format);
    UpdateStripAverages(panTop->Data(), &panDataLeft->Data(), &panDataRight->Data(), left, right);
    RefreshFloatingWindow();
    FocusInput();
}

void TfrmMain::Reset()
{
    Arrow1->setEnabled(true);
    arrow2->setEnabled(true);
    stBar->SetPanelText(4, QString());
    // A failure is shown but not handed back, so NewMatch and ResetMatch go on to their sheets in
    // either case.
    if (const Result<void> started = FRecorder->StartMatch(); !started)
        ShowError(started.error());
    TellUndoState();
}

void TfrmMain::NewMatch()
{
    Reset();
    strScore1->Sheet().InitNewMatch();
    strScore2->Sheet().InitNewMatch();
}

void TfrmMain::ResetMatch()
{
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Restart match?"_s) != mrYes)
        return;
    Reset();
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    AskRestartStartScore(left, right);
    left.InitRestartMatch();
    right.InitRestartMatch();
    // The rows of the earlier attempt stay under their own match id.
    const Result<int> match =
        CreateMatchlogEntry(ShownTitle(*this), int(left.MatchType()), right.GameFormat(), QDateTime::currentDateTime(),
                            int(left.PlayerType()), int(left.GameType()), left.Playalllegs(), *SharedConnection());
    // Without a new entry the sheets get no new match id, the panels keep their figures and
    // StartMatch does not run.
    if (!match) {
        ShowError(match.error());
        return;
    }
    left.SetMatchID(match.value());
    right.SetMatchID(match.value());
    panTop->Data().ClearData();
    panDataLeft->Data().ClearData();
    panDataRight->Data().ClearData();
    StartMatch(ShownTitle(*this));
    if (right.StartedMatch())
        ResumeAutoplay();
}

// False without a connection, when the recorder fails or answers false, and when the sides cannot
// be put on. Of these, only the recorder's failure is reported here; its plain false ends
// silently.
bool TfrmMain::DoRestore(int AMatchId)
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return false;
    TQovTopPanelData& strip = panTop->Data();
    strip.ShowGames = false;
    const Result<bool> restored = FRecorder->Restore(AMatchId);
    if (!restored)
        ShowError(restored.error());
    if (!restored || !restored.value())
        return false;
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    left.UpdateTheData();
    right.UpdateTheData();
    if (!PutRestoredSidesOn(AMatchId, *connection))
        return false;
    ShowRestoredFigures(*connection);
    cmdSwitch->hide();
    Sett_pil(Side(), false);
    // In the middle of a leg the strip marks who threw first in it.
    strip.Bulletside = LeftStartsRunningLeg(left, right) ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    // StripShowsSets can turn the sets on for a game type even when the running format has none.
    Showsets(left.IsSetActive() || StripShowsSets(left.GameType()));
    stBar->SetPanelText(2, left.GetBestOfLegSetsText());
    stBar->SetPanelText(4, FRecorder->DartsOutText(50));
    UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), left, right);
    ArrangeControls();
    TellUndoState();
    // Comes last, so that the sheets, strip and panels already show the restored match when the
    // tie break is opened.
    if (DecidingTeamLegUnchosen(left, right))
        TeamTieBreak();
    return true;
}

// Fills the bpLwat figures of both data panels. Only a county match with both rCounty1 and
// rCounty2 present and Resetstats off is counted by its entries; everything else goes by player
// ids through ShowLwatPanels.
void TfrmMain::ShowBreaks(DbConnection& AConnection)
{
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    const int match = left.MatchID();
    if (SidesKindOf(left.MatchType(), left.GameType()) != TSidesKind::skCounty || !rCounty1 || !rCounty2
        || left.Resetstats()) {
        ShowLwatPanels(&panDataLeft->Data(), &panDataRight->Data(), match, right.PlayerId(), left.PlayerId(),
                       AConnection);
        return;
    }
    // Both entries are dereferenced here, which relies on the null tests above having left the
    // method first.
    const Result<TSideCounts> counts = EntryLwatCounts(*rCounty1, *rCounty2, match);
    if (!counts) {
        ShowError(counts.error());
        return;
    }
    panDataLeft->Data().SetValue(TQovBoxpos::bpLwat, counts.value().Left);
    panDataRight->Data().SetValue(TQovBoxpos::bpLwat, counts.value().Right);
}

void TfrmMain::ShowRestoredFigures(DbConnection& AConnection)
{
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    const int match = left.MatchID();
    strip.PlayerIds.SetLeftvalue(left.PlayerId());
    strip.PlayerIds.SetRightvalue(right.PlayerId());
    const TGameType game = left.GameType();
    ShowBreaks(AConnection);
    // Unlike the test in ShowBreaks, this one does not look at Resetstats, so the strip is
    // refreshed for such a county match too.
    if (SidesKindOf(left.MatchType(), game) == TSidesKind::skCounty && rCounty1 && rCounty2)
        SendMessage(this, msg::scorewindow::RefreshStrip);
    if (game == TGameType::gtSuperLeague || game == TGameType::gtSuperLeaguePairs) {
        // The sets of the match chain are shown only when the log row is found and its Cueid is
        // above 0. A missing row or a Cueid of 0 passes without a message.
        TQovMatchlog log(AConnection);
        const Result<bool> found = log.FillMatchData(match, false);
        if (!found)
            ShowError(found.error());
        else if (found.value() && log.Cueid > 0)
            if (const Result<void> shown = ShowMatchChainSets(strip, match, log.Cueid, AConnection); !shown)
                ShowError(shown.error());
    }
}

void TfrmMain::ReadFloatReg()
{
    const bool on = Setting::Float.Read();
    mnuShowFloat->setChecked(on);
    // A stored "off" only unticks the menu item; a floating window that is already open is not
    // closed here.
    if (on)
        ShowFloatingWindow();
}

}  // namespace qov
