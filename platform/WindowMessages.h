#pragma once

#include "platform/WinMessage.h"

// The private window messages of the program by name, grouped by the kind of
// window that receives them: a number means something of its own to each
// kind of receiver. Each line says what the message does and what WParam and
// LParam carry (0 when not named).

namespace qov::msg {

// The main window (TfrmMDImain).
namespace mainwindow {
// LParam a TCommand: what the main window does for the sender.
inline constexpr int Command = WM_USER + 7;
enum TCommand : int {
    mcRegistersReload = 1,   // the open registers refill their players (registerwindow::RefillPlayers)
    mcTeamDataChanged = 2,   // the score windows read their teams again (scorewindow::TeamDataChanged)
    mcMatchLogChanged = 3,   // the last match log window refreshes (matchlog::Refresh)
    mcRecoveryFlag = 4,      // the crash-recovery flag follows the open classic score windows
    mcPlayersChanged = 6,    // the player windows read the players again (registerwindow::PlayersChanged)
    mcPostToFacebook = 7,    // the picture the sender saved is posted to Facebook with a comment
    mcLogonToFacebook = 8,   // the Facebook log-on
    mcCloseUnpinned = 9,     // every child window but those with Tag 499 closes
};
// LParam a WDF table id whose points changed; passed on to every draw window.
inline constexpr int WdfTableChanged = WM_USER + 9;
// LParam a TWindowState: the main window's state.
inline constexpr int WindowState = WM_USER + 13;
enum TWindowState : int { wsNormal = 0, wsMinimised = 1, wsMaximised = 2 };
// LParam not 0: "&Undo last score" enabled.
inline constexpr int UndoEnabled = WM_USER + 18;
// LParam not 0: "Enable Tie-Break" checked.
inline constexpr int TieBreakChecked = WM_USER + 42;
// The menu colours and the window colour read again from the settings.
inline constexpr int ColoursChanged = WM_USER + 45;
// The current database file reconnected silently.
inline constexpr int ReopenDatabase = WM_USER + 52;
}  // namespace mainwindow

// The tournament window of a draw (TfrmDraw).
namespace drawwindow {
// LParam the tournament just opened: the draw commands follow it.
inline constexpr int DrawOpened = WM_USER + 6;
// LParam the WDF table id whose points changed.
inline constexpr int WdfTableChanged = WM_USER + 9;
// A draw match ended: WParam the match id, LParam the left side's legs (sets
// in a set match) shl 16 + the right side's. A window whose draw has the
// match's box applies the result to it and answers 1; others answer 0.
inline constexpr int MatchResult = WM_USER + 24;
// WParam the sending players window or 0, LParam an entry: add it to the
// round robin shown.
inline constexpr int AddRoundRobinEntry = WM_USER + 33;
// LParam a player: add him to the pentathlon sheet.
inline constexpr int AddPentathlonPlayer = WM_USER + 34;
// LParam the number of sessions the boards and times window planned.
inline constexpr int Sessions = WM_USER + 35;
// LParam the round robin that was cleared: load it again.
inline constexpr int RoundRobinCleared = WM_USER + 37;
// A draw match was stored: WParam the match id.
inline constexpr int MatchStored = WM_USER + 40;
// WParam a TReload command, LParam its argument.
inline constexpr int Reload = WM_USER + 53;
enum TReload : int {
    rlMainFormats = 0,    // LParam a tournament: its round formats into the main sheet
    rlFinalsFormats = 1,  // LParam a tournament: its round formats into The Finals
    rlMainRows = 2,       // LParam a tournament: the main sheet from its rows
    rlSinglesRows = 3,    // LParam a tournament: the singles draw with names
    rlFinalsRows = 4,     // LParam a tournament: The Finals from the rows
    rlGroupCombo = 5,     // LParam the groups: the "Go to" list
    rlGroupNumbers = 6,   // the group numbers of the boxes
    rlTournamentList = 7, // the list of tournaments
    rlOpenTournament = 8, // LParam a tournament: open it again
};
// WParam a box, LParam a PointerParam of a TQovlegsets: a result typed in the
// list view of the draw. Answers 1 when the window's draw took it, -1 when
// it was refused (and told), 0 when the window shows another draw.
inline constexpr int ListViewResult = WM_USER + 58;
// WParam the asking order-of-play window, LParam a round robin: answers 1
// while the window shows that round robin.
inline constexpr int ShowsRoundRobin = WM_USER + 59;
}  // namespace drawwindow

// The seeding window (TfrmSeed).
namespace seedwindow {
// WParam the window to tell when seeds were saved (PointerParam), LParam a
// knockout tournament: the window seeds it (nothing for an LParam below 1).
inline constexpr int InitSeeding = WM_USER + 58;
// The same for a round robin: LParam the round robin.
inline constexpr int InitSeedingRR = WM_USER + 37;
// The tournament filter list filled.
inline constexpr int FillTourFilter = WM_USER + 60;
}  // namespace seedwindow

// The players window (TfrmTourplayers) in round-robin mode.
namespace tourplayers {
// The tournament window's answer to AddRoundRobinEntry: no group has room.
inline constexpr int RoundRobinFull = WM_USER + 37;
// An entry was dropped on a round-robin standings grid: its line leaves the
// list when "Remove on drop or insert" is checked.
inline constexpr int DroppedOnStandings = WM_USER + 58;
}  // namespace tourplayers

// The group order-of-play window of a round robin (TfrmRRsched).
namespace orderofplay {
// The tournament window no longer shows the round robin: the window closes.
inline constexpr int Close = WM_USER + 13;
// The results are read again (a match ended, the refresh button or timer).
inline constexpr int Refresh = WM_USER + 40;
}  // namespace orderofplay

// The order of play of a pentathlon (TfrmOoPlayP).
namespace pentorderofplay {
// LParam a pentathlon: its players and rounds are loaded and the first
// round shown.
inline constexpr int LoadPentathlon = WM_USER + 58;
}  // namespace pentorderofplay

// The classic (TfrmMain) and the simple (TfrmScore) score window.
namespace scorewindow {
// The function keys read again.
inline constexpr int FkeysChanged = WM_USER + 1;
// WParam the side (0 left, 1 right), LParam a flag id: that flag on the strip.
inline constexpr int ShowFlag = WM_USER + 3;
// WParam not 0: the strip shows the sides' flags.
inline constexpr int ShowFlags = WM_USER + 4;
// LParam 1: the caller announces the points required.
inline constexpr int YouRequire = WM_USER + 5;
// The county or Super League pairs teams read again after team data changed.
inline constexpr int TeamDataChanged = WM_USER + 8;
// The computer-opponent template menu filled again.
inline constexpr int TemplatesChanged = WM_USER + 15;
// The last visit taken back; LParam the side of the last score (+2 when the
// running leg has no score).
inline constexpr int UndoVisit = WM_USER + 17;
// LParam not 0: the caller's sounds on (simple window).
inline constexpr int SoundOn = WM_USER + 23;
// WParam a template id, LParam its menu index: that template opponent plays.
inline constexpr int ChooseTemplate = WM_USER + 25;
// The replaying opponent has its legs and plays from the right side's turn.
inline constexpr int ReplayReady = WM_USER + 29;
// LParam FloatingBoardShow: the floating scoreboard shows this window; any
// other LParam is the board's operation.
inline constexpr int FloatingBoard = WM_USER + 30;
inline constexpr qint64 FloatingBoardShow = 2;
// The turn marked again after an undo; LParam the side.
inline constexpr int TurnAfterUndo = WM_USER + 41;
// WParam not 0: the strip and columns refreshed from the sheets; WParam 0:
// LParam 1 shows the strip's averages, any other hides them.
inline constexpr int Averages = WM_USER + 43;
// The strip (with the games the county teams won) and the columns refreshed.
inline constexpr int RefreshStrip = WM_USER + 44;
// LParam a match id: the interrupted match resumed from its backup; the
// result is 1 when it was (simple window).
inline constexpr int RestoreMatch = WM_USER + 46;
// LParam a TQovSetupGame (PointerParam): its team-of-four sides put on the
// window (simple window).
inline constexpr int TeamSides = WM_USER + 47;
// LParam a TQovSetupGame (PointerParam): its pairs or Super League pairs sides
// put on the window (simple window).
inline constexpr int PairsSides = WM_USER + 48;
// LParam a TQovSetupGame (PointerParam): the county teams of a County, Super
// League or Celtic Cup match put on the window (classic window).
inline constexpr int CountySetup = WM_USER + 49;
// LParam a TQovSetupGame (PointerParam): the whole match started from it; the
// result is 1 when it was (simple window).
inline constexpr int SetupMatch = WM_USER + 50;
// The statistics screen of the match.
inline constexpr int ShowStats = WM_USER + 51;
// The FTP and live-scoring settings read again.
inline constexpr int FtpSettingsChanged = WM_USER + 54;
// LParam the computer opponents' interval (Settings\Autoplayint / 1000).
inline constexpr int AutoplayInterval = WM_USER + 56;
// A visit: WParam its value, LParam 1 when the value is the points left; the
// result is 0 when the match is over and refused it (classic window).
inline constexpr int EnterVisit = WM_USER + 57;
// WParam a TCommand, LParam its value.
inline constexpr int Command = WM_USER + 58;
enum TCommand : int {
    scCheckoutDarts = 0,    // LParam the darts of the next imported checkout; -1 asks the operator
    scSound = 1,            // LParam 1: the caller's sounds on, any other off
    scImporting = 2,        // LParam not 0: scores are being imported
    scMatchStarter = 3,     // LParam the side that threw first in the match (0 left, 1 right)
    scSide = 4,             // LParam 1: the right side is to throw, without marking it
    scNewMatch = 5,         // the window and both sheets reset for a new match
    scResetMatch = 6,       // the match restarted on the same sides
    scShowSets = 7,         // LParam 1: the strip shows the sets
    scOrderOfPlay = 8,      // the county teams' order of play sent to live scoring
    scChainSets = 9,        // LParam a chain id: the strip shows what the chain's other matches brought
    scLegStarter = 10,      // LParam the side that throws first in the coming leg, marked
    scUseHttp = 11,         // LParam not 0: live scoring uploads by HTTP
    scTieBreak = 12,        // LParam not 0: both sheets ask for a tie-break in legs
    scExportData = 13,      // LParam not 0: the live export table is written
    scPublish = 14,         // the state published when live scoring or the live export is on
};
}  // namespace scorewindow

// The score sheet control (TScoreGrid).
namespace scoregrid {
// LParam a score typed into the bound input, then Enter pressed.
inline constexpr int TypeScore = WM_USER + 10;
// LParam the darts used for the checkout the sheet asks about.
inline constexpr int DartsAnswer = WM_USER + 100;
}  // namespace scoregrid

// The floating scoreboard (TfrmFloat).
namespace floatwindow {
// WParam a view type, LParam its option.
inline constexpr int ViewType = WM_USER + 39;
}  // namespace floatwindow

// The register "Add players and teams" (TfrmRegPl); PlayersChanged also
// goes to the maintenance, seeding and tournament-players windows.
namespace registerwindow {
// The team list relisted; the team chosen stays chosen.
inline constexpr int TeamsChanged = WM_USER + 2;
// The player list refilled.
inline constexpr int RefillPlayers = WM_USER + 19;
// LParam the entry type (1 pairs, 8 Super League pairs) whose saved pairs
// changed: relisted when it is the register's own.
inline constexpr int PairsSaved = WM_USER + 58;
// The players and the named player filters read again.
inline constexpr int PlayersChanged = WM_USER + 60;
}  // namespace registerwindow

// The window that opened the register (the match set-up): after each saved
// or deleted entry, the message of its entry type.
namespace matchsetup {
inline constexpr int SinglesSaved = WM_USER + 19;     // also Super League pairs
inline constexpr int PairsSaved = WM_USER + 20;
inline constexpr int TeamOfFourSaved = WM_USER + 21;
inline constexpr int CountySaved = WM_USER + 22;
inline constexpr int SixNationsSaved = WM_USER + 26;
inline constexpr int CelticCupSaved = WM_USER + 31;
inline constexpr int SuperLeagueSaved = WM_USER + 32;
inline constexpr int TriplesSaved = WM_USER + 36;
// The register opened beside the match set-up.
inline constexpr int AddPlayers = WM_USER + 38;
}  // namespace matchsetup

// The match chain window (TfrmMatchcue).
namespace matchcue {
// WParam a player type, LParam the match to chain; WParam Browse browses the
// chains.
inline constexpr int Init = WM_USER + 58;
inline constexpr qint64 Browse = 100;
}  // namespace matchcue

// The list view of a draw (TfrmListView).
namespace listview {
// WParam the tournament id, LParam the draw window (PointerParam).
inline constexpr int Init = WM_USER + 58;
}  // namespace listview

// Received by the cricket window.
namespace cricketwindow {
// WParam 0 (left) or 1 (right), LParam a flag id: that side's flag picture.
inline constexpr int ShowFlag = WM_USER + 3;
// LParam 0: the left side throws first, otherwise the right.
inline constexpr int FirstThrower = WM_USER + 58;
}  // namespace cricketwindow

// The new-tournament dialog (TfrmNewTournament).
namespace newtournament {
// WParam a TCommand, LParam its argument.
inline constexpr int Command = WM_USER + 58;
enum TCommand : int {
    ncMaxSeeds = 1,    // LParam a draw type: the most seeds of its size
    ncBestOfLegs = 2,  // LParam a best of legs: every round to it, without sets
};
}  // namespace newtournament

// The match log window (TfrmMatchLog).
namespace matchlog {
// The match log read again.
inline constexpr int Refresh = WM_USER + 55;
}  // namespace matchlog

}  // namespace qov::msg
