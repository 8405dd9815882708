#pragma once

#include "engine/files/MatchImportPlayers.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace qov {

class THLabel;

// "Select players": the player of the left side of a practice game and, for
// two sides, of the right side. Each side's label shows the chosen player's
// name, his team (unless "NO TEAM") as its header and his id.
class TfrmSelpl : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSelpl(QWidget* AParent = nullptr);

    // One or two sides (APlayers) of players of the type at APlayertype in
    // cmdPlayertype: the width of one or two lists, both lists filled, both
    // sides emptied; the right list is enabled only for two sides.
    void Init(int APlayers, int APlayertype);
    // Both lists with the players of a type index (above 3: all types), in
    // the stored sort order.
    void FillSelplLists(int APlayertypeIndex, int APlayers);

    THLabel* txtPlayer1 = nullptr;
    THLabel* txtPlayer2 = nullptr;
    QListWidget* lstPlayer1 = nullptr;
    QListWidget* lstPlayer2 = nullptr;
    QComboBox* cmdPlayertype = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The sort orders of the lists; a choice refills them, the chosen
    // players stay.
    QToolButton* cmdSort = nullptr;
    QMenu* mnuSortPlayer = nullptr;

private:
    // A click in a list: the player goes onto that side unless the other side
    // has him already.
    void PlayerClicked(int ASide);
    void ShowSelectedPlayer(THLabel& ALabel, int APlayerId);

    int gPlayers = 1;
};

// Shows the dialog for APlayers sides with the player type APlayertype
// selected. AModalResult gets the dialog's result; the ids of the chosen
// players when it ended with Ok, otherwise none.
TQovIds SelectPracticePlayers(int APlayertype, int APlayers, int& AModalResult);

}  // namespace qov
