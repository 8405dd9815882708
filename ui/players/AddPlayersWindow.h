#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qov {

class TQovStatusBar;

// "Add players": players typed in one after another by full name, each with
// the player type and team chosen once. A small window on top of the others
// that does not block; after each stored player its opener is told
// (msg::registerwindow::RefillPlayers) so that it refreshes its list. Closing
// hides it.
class TfrmAddpl : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAddpl(QWidget* AOwner);

    // The player type (outside 0 .. 3: "Mens"), the team (0 or less: the
    // select entry), the named player filter stored with every player and
    // the window told of each player.
    void Init(int APlayertype, int ATeamId, int ATourfilter, QObject* AOpener);

    // Enter in the name box or "Save": takes the typed name out of the box
    // and stores its player, in the team "No Team" when none is chosen; a
    // name refused or not stored comes back to the box. True when a player
    // was stored.
    bool cmdSaveClick();

    QComboBox* cmbPlayerType = nullptr;
    QComboBox* cmbTeams = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    TQovStatusBar* stBar = nullptr;

private:
    // Lists all teams after the select entry, which is chosen.
    void FillTeams();

    int FTourfilter = 0;
    QPointer<QObject> FOpener;
};

// The quick add-players window of AOwner, made on the first call and shown
// with the keyboard in its name box.
TfrmAddpl* OpenAddPlayers(QWidget* AOwner);

}  // namespace qov
