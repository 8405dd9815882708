#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qov {

class DbConnection;

// What the operator sees of a running upload: Started as the transfer
// begins, Finished when it ended, just before its outcome is shown.
struct TransferWatch {
    std::function<void()> Started;
    std::function<void()> Finished;
};

// The main window's commands that act on its children: the match in the
// active score window, the broadcasts to groups of children, the window menu,
// and the small information commands.

class TfrmMDImain;

// "&New match": the match set-up as a child of the main window; with fewer
// than two players in the register the operator is told first.
void NewMatchCommand(TfrmMDImain& AMainWindow);

// Each match command first checks that a score window is open ("No match
// started !") and that the active child is one ("No match window is active or
// in focus !").

// Takes back the last score of the active score window: UndoVisit with the
// side of the last score (+2 when no score is in the current leg), then
// TurnAfterUndo with the side.
void UndoLastScore(TfrmMDImain& AMainWindow);
// Inverts "Enable Tie-Break"; in a match played in sets both sheets follow.
void ToggleTieBreak(TfrmMDImain& AMainWindow);
// Asks for a new title of the active match and stores it when it changed and
// is longer than one character; the window takes it as its caption.
void EditMatchTitle(TfrmMDImain& AMainWindow);
// ShowStats to the active score window (no messages without one).
void ShowCurrentMatchStats(TfrmMDImain& AMainWindow);
// The start score the leg statistics open with: that of the active score
// window; 501 without a score window or with an active window of Tag 0;
// nothing (the statistics stay closed) when another window is active.
std::optional<int> CurrentStartScore(TfrmMDImain& AMainWindow);

// FloatingBoard with ALParam to every score window (2 show, 3 hide the
// floating scoreboard, 9 description, 10 title changed).
void BroadcastToScoreWindows(TfrmMDImain& AMainWindow, int ALParam);
// The floating-scoreboard popup items (2 show, 3 hide, 4 averages and 5
// darts on or off) go to the score windows; while no score window is open
// they act on the program's board directly, so the board can be opened and
// set up before a match.
void FloatingBoardCommand(TfrmMDImain& AMainWindow, int ATag);
// The bottom title (ATitle) or the addition to the best-of text: edited, and
// on OK stored and announced to the score windows (10 or 9).
void EditFloatingBoardText(TfrmMDImain& AMainWindow, bool ATitle);

// "Add players and teams": AddPlayers to the match wizard when it is open
// (it opens the register beside itself), otherwise the register as a child
// window for singles.
void AddPlayersCommand(TfrmMDImain& AMainWindow);

// PlayersChanged to the player registers, the maintenance and seeding windows and
// to every entry window of the program.
void BroadcastPlayersChanged(TfrmMDImain& AMainWindow);
// Refresh to the last match log window.
void RefreshMatchLogWindow(TfrmMDImain& AMainWindow);

// The "&Window" menu: its two commands followed by the open children.
void ListChildWindows(TfrmMDImain& AMainWindow);
void MinimizeAllChildren(TfrmMDImain& AMainWindow);

// "Current database: <file>".
void ShowDatabaseInfo();
// "Super League match chain": the chain window, to browse the chains.
void OpenMatchChainEditor();
// The about window with its Continue button.
void ShowAboutWindow(TfrmMDImain& AMainWindow);
// "Backup current database": the information box names the archive; the
// error box tells why it failed.
void BackupDatabase();
// "Upload current database" (AByMail false) and "Mail current database to
// author" (true), after the check of the connection to its host: the outcome
// is shown to the operator.
void UploadDatabase(bool AByMail, const QString& ADescription, const TransferWatch& AWatch = {});
// "Upload any file or database": a file chosen by the operator, with the note
// user name + "-" + user id.
void UploadAnyFile(const QString& AUserName, const QString& AUserId, const TransferWatch& AWatch = {});
// The small tool window "Working....." with "UPLOADING....." and a running
// indicator, centred on the screen while an upload to the maker runs; the
// operator goes on working meanwhile.
TransferWatch UploadWatch();
// The public live-score page in the browser.
void OpenLiveScorePage();
// The live page's title and message: AKind 0 (the main window's menu) and 2
// (the score windows) edit them in the "Live Scoring" dialog; after Save the
// main window's kind asks whether to publish them now and sends them under
// the installation's identity, the live page opening afterwards. Kind 1 does
// nothing.
void OfferLiveScorePublish(QWidget* AWindow, int AKind);

// mcPostToFacebook: asks for a comment in the memo box "Post screenshot to
// Facebook" and on OK posts the picture that the sender saved to the
// Facebook picture file with it; a post that failed is shown with its reason.
void PostScreenshotToFacebook();

// "Configure autoplay": the template editor as a child window.
void OpenPracticeTemplates(TfrmMDImain& AMainWindow);
// The open database for a command that opens a window on it; null, with the
// reason shown, when none is open.
DbConnection* OpenConnectionOrSay();
// TemplatesChanged to every child with Tag 1: the computer-opponent templates may
// have changed.
void NotifyAutoplayChanged(TfrmMDImain& AMainWindow);
// "Download latest version": fetches the newest installer named by the web
// service's update information into the download folder, whatever version
// runs now, and opens that folder for an ".msi" installer. It runs on a
// worker: the command is off meanwhile, and the working window
// "frmUpdateProgress" shows the download's progress and stops it with its
// button "Cancel".
void DownloadLatestVersion(TfrmMDImain& AMainWindow);

}  // namespace qov
