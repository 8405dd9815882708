#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace qov {

class TTeam;

// The team dialog "Teams": name, short name, kind and flag of a team. The
// openers below show it to add teams one after another, to edit or add one
// team, or to ask for a new team that the caller keeps.
class TfrmNewTeam : public QDialog {
    Q_OBJECT

public:
    explicit TfrmNewTeam(QWidget* AParent = nullptr);

    QLineEdit* txtTeamName = nullptr;
    QLineEdit* txtShortName = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbFlags = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QStatusBar* stBar = nullptr;

    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }

    // The flag id of the selected flag entry; 0 for the first entry.
    int SelectedFlagId() const;
    // Selects the flag entry of AFlagId when there is one.
    void SelectFlag(int AFlagId);
    // Stops the team name from switching OK on and off.
    void RemoveTeamNameKeyUp();

    // Stores the typed team (the name capitalised word by word when it has
    // more than one) and empties the boxes for the next one.
    void cmdSaveClick();

    // The flag list's menu: a new picture added to the flags file and
    // selected; the selected flag renamed.
    void mnuAddFlagClick();
    void mnuEdNameClick();

private:
    // Lists the flags ("<select flag from list>" first) and selects
    // ASelectId.
    void FillFlags(int ASelectId);

    void NameKeyUp();

    int FTag = 0;
    QMetaObject::Connection FTeamNameKeyUp;
};

// Shows the team dialog modally through the dialog layer; returns its modal
// result (1 OK, 2 Cancel).
int ShowTeamDialog(TfrmNewTeam& ADialog);

// Adds teams one after another with the dialog's own Save button; true when
// it was closed with "Done". With ASetTag the dialog's Tag is 1.
bool OpenTeamEditor(bool ASetTag);
// Edits the team ATeamId (0: a new team of kind ATypeIndex) and saves it,
// renaming its uses when the name changed; ATeamId receives the stored id.
// False when the dialog was cancelled.
bool EditTeamDialog(int& ATeamId, int ATypeIndex);
// Asks for the name and short name of a new team; nothing is stored. Without
// OK the record is empty.
std::unique_ptr<TTeam> AskNewTeam();

}  // namespace qov
