#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace qov {

class DbConnection;
class TQovTeamData;

// Rows of numbered controls handled together: the control of number N in the
// group P is the owner's child named P followed by N ("txtPlayer1", ...).
// Many groups keep the database id of the entry shown in a box in its Tag
// (0 or less: none). A number without a control is skipped unless stated
// otherwise; a range AFrom..ATo with ATo < AFrom is empty.
namespace TQovUtil {

// Clears the text of each box and sets its Tag to 0.
void ClearEditRange(const QString& AEditname, QObject* AOwner, int AFrom, int ATo);
// Enabled, background (the window colour, or grey blue when disabled) and
// visible of each box; with AClear also the text and Tag cleared.
void EnableEditRange(const QString& AEditname, QObject* AOwner, int AFrom, int ATo, bool AEnable, bool AClear,
                     bool AVisible);
void EnableLabelRange(const QString& ALabelname, QObject* AOwner, int AFrom, int ATo, bool AEnable, bool AVisible);
void Enable(const QList<QLineEdit*>& AEdits, bool AEnable);

// True when no box of the range holds an id or a text.
bool IsEmpty(const QString& AEditname, QObject* AOwner, int AFrom, int ATo);
// The first number whose box, other than the box named ASkipname, holds
// AId; -1 when none (the entry is not placed in another box).
int IsThere(const QString& AEditname, const QString& ASkipname, QObject* AOwner, int AFrom, int ATo, int AId);
// The first enabled box of 1..ATo without an id or without a text; a missing
// number ends the search; null when none.
QLineEdit* GetAvailable(const QString& AEditname, QObject* AOwner, int ATo);
// Whether the boxes 1..ATo all hold an id; false when none exists.
bool EditTagHasValue(const QString& AEditname, QObject* AOwner, int ATo);
// Box k gets member k of the entry: its id as Tag and its name as text; for
// a pairs team (team type 9) the pair, named as "A.Lee/B.Day".
void FillPlayersInBoxes(const TQovTeamData& ATeam, const QString& AEditname, QObject* AOwner);
// Disables and clears the boxes "txtPlayer" APlayers+1..AMax, then enables
// and clears "txtPlayer" 3..APlayers, all visible; "%d players team".
QString DoEnableEdits(int APlayers, int AMax, QObject* AOwner);
// Every edit box of the owner whose Tag lies in AFrom..ATo (Tags 0 to 255):
// cleared, "0" for the Tag 101; date boxes back to their minimum date (a
// date box cannot be empty).
void ClearTagRange(QObject* AOwner, int AFrom, int ATo);
// Moves each control down by AMoveby pixels (up when negative).
void MoveControls(const QString& AName, QObject* AOwner, int AFrom, int ATo, int AMoveby);
// Each label of the group gets the caption APrefix followed by its number.
void SetCaptions(const QString& AName, const QString& APrefix, QObject* AOwner, int AFrom, int ATo);
// Shows one control in place of the other: the source hidden when the
// destination is shown, and the destination on the source's parent and
// bounds.
void CloneControlProps(QWidget* ASource, QWidget* ADest, bool ADestvisible);

// The number stored with the selected item (its item data); 0 without a
// selection.
int IntValue(const QComboBox* ACombo);
// The widest item text of the combo box + APicWidth + 8, at least ADefWidth.
int TextMaxWidth(const QComboBox* AList, int ADefWidth, int APicWidth);
// Deletes the team selected in the combo box (its item data is the team's
// id). "No team selected !" without a selection or with the first item
// (the prompt) selected; the team record's refusal is shown as its error. On
// success "Team name deleted from database." is shown and the combo box's Tag
// becomes 0.
bool DeleteTeam(QComboBox* ATeamCombo, DbConnection& AConn);

}  // namespace TQovUtil

// Removes the items of the combo box and the numbers they carried.
void ClearComboObjects(QComboBox* ACombo);

// Shows, hides, enables or disables a row of controls at once.
class TQovControls {
public:
    enum class TOperation { Hide = 0, Show = 1, Enable = 2, Disable = 3 };

    // Operations 0 to 3 as above; any other number does nothing.
    static void SetOperation(const QList<QLabel*>& ALabels, int AOperation);
    static void SetOperation(const QList<QLineEdit*>& AEdits, int AOperation);
};

}  // namespace qov
