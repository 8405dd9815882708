#pragma once

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolBar;
class QWidget;

namespace qov {

// The dynamic property that carries a control's number (its tag).
inline constexpr char TagProperty[] = "Tag";

class TQovStatusBar;
struct TQovAttendance;

// The small routines of the utility unit that work on a window's controls.

// Fills the combo box with the division names and selects the first
// ("<select division>"); the item index is the division.
void FillDivisions(QComboBox* ACombo);

// The attendance row of the shared connection. Modes 0 and 2 read it: into
// AAttendance when one is given, else into the two day boxes and the venue
// memo; any other mode writes the two boxes (a box that holds no whole
// number counts 0) and the memo into it, appending the row when the table
// has none. A database failure is shown; false then.
bool LoadSaveAttendance(QPlainTextEdit* AMemo, QLineEdit* ADay1, QLineEdit* ADay2, int AMode,
                        TQovAttendance* AAttendance);

// The tool bar at the top left of the form, as wide as the form's client
// area.
void PlaceToolbarTop(QToolBar& AToolbar, const QWidget& AForm);

// Status panel 0 "%d players" with the rows of APlayers, panel 1 "%d teams"
// with those of ATeams; a missing list leaves its panel as it is.
void ShowPlayerTeamCounts(TQovStatusBar& AStatusBar, const QListWidget* APlayers, const QListWidget* ATeams);

// Whether another box "txtPlayer1" to "txtPlayer<ALastEdit>" of AEdit's form
// holds the player APlayerId already; then "Sorry, this player is already in
// use !" is shown (captioned with the program's name) and the answer is
// true.
bool CheckPlayerInUse(const QLineEdit& AEdit, int APlayerId, int ALastEdit);

// Lists the teams of the type (with "<select team from list>" first) in the
// combo box, selects that first item, sets the combo box's Tag to 0, keeps
// the type as the setting TeamTypeIndex and empties AEdit when one is given.
void ChangeTeamType(QComboBox& ACombo, int ATeamType, QLineEdit* AEdit);

}  // namespace qov
