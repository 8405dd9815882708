/*
 * Lets the user pick one or two players for a practice game from lists filtered by player type.
 * SelectPracticePlayers fills the type box first, then calls Init, which sets the number of sides
 * and fills the lists, and then runs the dialog. A click goes through PlayerClicked to
 * ShowSelectedPlayer, which stores the choice in that side's label. The Id of the two labels is
 * the shared state: it enables Ok and is read back at the end. A new type or sort order refills
 * the lists but leaves the labels alone.
 */
#include "ui/games/SelectPlayersDialog.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/TeamListType.h"
#include "platform/Dialogs.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/PlayerSortMenu.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace qov {

namespace {

// The widths follow from the list positions in the constructor: the left list ends at 8 + 250 =
// 258, the right one at 272 + 250 = 522. Move a list and these have to move with it.
constexpr int kOneSideWidth = 273;
constexpr int kTwoSidesWidth = 530;
// The last entry of the player types: every type.
constexpr int kAllPlayertypes = 4;

}  // namespace

TfrmSelpl::TfrmSelpl(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Select players"));
    resize(kTwoSidesWidth, 400);
    const auto side = [this](const QString& AHeader, int ALeft) {
        auto* label = new THLabel(this);
        label->setGeometry(ALeft, 24, 250, 34);
        label->SetHeaderText(AHeader);
        auto* list = new QListWidget(this);
        list->setGeometry(ALeft, 64, 250, 270);
        list->setToolTip(QStringLiteral("Click to select player ot team...."));
        return std::pair{label, list};
    };
    std::tie(txtPlayer1, lstPlayer1) = side(QStringLiteral("LEFT SIDE"), 8);
    std::tie(txtPlayer2, lstPlayer2) = side(QStringLiteral("RIGHT SIDE"), 272);
    connect(lstPlayer1, &QListWidget::itemClicked, this, [this] { PlayerClicked(0); });
    connect(lstPlayer2, &QListWidget::itemClicked, this, [this] { PlayerClicked(1); });

    cmdPlayertype = new QComboBox(this);
    cmdPlayertype->setGeometry(8, 342, 160, 24);
    cmdPlayertype->setToolTip(QStringLiteral("Select type of player"));
    // activated is emitted for the user's choice only, not for setCurrentIndex, so a type
    // preselected in code does not fill the lists by itself.
    connect(cmdPlayertype, &QComboBox::activated, this, [this](int AIndex) { FillSelplLists(AIndex, gPlayers); });

    // The number handed to the callback is ignored, because FillSelplLists reads the stored sort
    // order itself.
    mnuSortPlayer = NewPlayerSortMenu(this, [this](int) { FillSelplLists(cmdPlayertype->currentIndex(), gPlayers); });
    cmdSort = new QToolButton(this);
    cmdSort->setGeometry(176, 342, 24, 24);
    cmdSort->setText(QStringLiteral("A-Z"));
    cmdSort->setToolTip(QStringLiteral("Sort order - Singles players"));
    cmdSort->setMenu(mnuSortPlayer);
    cmdSort->setPopupMode(QToolButton::InstantPopup);

    cmdStart = new QPushButton(QStringLiteral("Ok"), this);
    cmdStart->setGeometry(364, 370, 75, 25);
    cmdStart->setEnabled(false);
    connect(cmdStart, &QPushButton::clicked, this, &QDialog::accept);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(447, 370, 75, 25);
    cmdCancel->setToolTip(QStringLiteral("Cancel match and close form"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelpl::Init(int APlayers, int APlayertype)
{
    const int width = APlayers > 1 ? kTwoSidesWidth : kOneSideWidth;
    setFixedWidth(width);
    // Kept for the type box, the sort menu and PlayerClicked, which all run after Init and need
    // the number of sides.
    gPlayers = APlayers;
    for (THLabel* label : {txtPlayer1, txtPlayer2}) {
        label->SetCaption(QString());
        label->SetHeaderText(QStringLiteral("PLAYER"));
        // Id 0 means that no player is chosen on this side; Ok and the check for the same player
        // rely on it.
        label->Id = 0;
    }
    lstPlayer2->setEnabled(APlayers > 1);
    cmdStart->setEnabled(false);
    if (APlayers <= 1) {
        // Ok and the player types end at the right edge of the left list.
        const int right = lstPlayer1->geometry().right();
        // QRect::right() is left + width - 1, hence the + 1. The left list gives 257, so Ok lands
        // at 257 - 75 + 1 = 183 and Cancel at 183 - 75 - 8 = 100.
        cmdStart->move(right - cmdStart->width() + 1, cmdStart->y());
        cmdCancel->move(cmdStart->x() - cmdCancel->width() - 8, cmdCancel->y());
        cmdPlayertype->move(right - cmdPlayertype->width() + 1, cmdPlayertype->y());
        cmdSort->move(cmdPlayertype->x() - cmdSort->width() - 8, cmdSort->y());
    }
    CheckSortMenuItem(ReadPlayerSortOrder(), *mnuSortPlayer);
    FillSelplLists(APlayertype, APlayers);
}

void TfrmSelpl::FillSelplLists(int APlayertypeIndex, int APlayers)
{
    // Indexes 0 to 3 are passed on as the type itself; index 4, the last entry, becomes -1, which
    // stands for no restriction by type.
    const int type = APlayertypeIndex > 3 ? -1 : APlayertypeIndex;
    for (QListWidget* list : {lstPlayer1, lstPlayer2}) {
        // Cleared before the test for one side, so that the unused right list ends up empty
        // instead of keeping old entries.
        ClearListBoxObjects(*list);
        if (list == lstPlayer2 && APlayers < 2)
            continue;
        TQovStringList players;
        if (const Result<void> filled =
                ListPlayers(players, TQovFilter::flPlayername, type, ReadPlayerSortOrder(), QString(),
                            TTeamlisttype::tltAll, false, *SharedConnection());
            !filled) {
            ShowError(filled.error());
            return;
        }
        ShowItemsInListBox(*list, players);
    }
}

void TfrmSelpl::PlayerClicked(int ASide)
{
    QListWidget& list = ASide == 0 ? *lstPlayer1 : *lstPlayer2;
    if (list.currentRow() < 0)
        return;
    const int id = ListBoxItemId(list, list.currentRow());
    const THLabel& other = ASide == 0 ? *txtPlayer2 : *txtPlayer1;
    // An id of 0 is left out of the comparison, since an empty other side also holds 0.
    if (id != 0 && other.Id == id) {
        ShowError(QStringLiteral("Yo are not allowed to select the same player on both sides!"));
        return;
    }
    ShowSelectedPlayer(ASide == 0 ? *txtPlayer1 : *txtPlayer2, id);
    // Worked out from the labels and not from the click: when loading fails, ShowSelectedPlayer
    // leaves the label as it was and the earlier choice still counts. With two sides, both ids
    // must be set.
    cmdStart->setEnabled(txtPlayer1->Id != 0 && (gPlayers < 2 || txtPlayer2->Id != 0));
}

void TfrmSelpl::ShowSelectedPlayer(THLabel& ALabel, int APlayerId)
{
    const Result<std::unique_ptr<TQovPlayer>> loaded = LoadPlayer(APlayerId, *SharedConnection());
    if (!loaded) {
        ShowRecordError(loaded.error(), this);
        return;
    }
    const std::unique_ptr<TQovPlayer>& player = loaded.value();
    // Upper case serves the header and also makes the comparison below independent of case: "No
    // team" becomes "NO TEAM" and gives an empty header.
    const QString team = player->Team().TeamName().toUpper();
    ALabel.SetCaption(player->PName());
    ALabel.SetHeaderText(team == QStringLiteral("NO TEAM") ? QString() : team);
    ALabel.Id = player->PlayerId();
}

TQovIds SelectPracticePlayers(int APlayertype, int APlayers, int& AModalResult)
{
    TfrmSelpl dialog;
    TQovItemList types;
    TQovUtil::FillPlayerTypes(0, kAllPlayertypes, types, true);
    for (const TQovListItem& type : types)
        dialog.cmdPlayertype->addItem(type.Text, type.Object);
    // The entries have to be in the box before one can be selected. This selection fills no list;
    // Init does that with the same index.
    dialog.cmdPlayertype->setCurrentIndex(APlayertype);
    dialog.Init(APlayers, APlayertype);
    AModalResult = Dialogs().runDialog(dialog);
    TQovIds ids;
    // After Cancel the labels may still hold clicked players, so their ids are taken only on Ok.
    // With one side the second id is the 0 set by Init.
    if (AModalResult == QDialog::Accepted) {
        ids.SetPlayer1(dialog.txtPlayer1->Id);
        ids.SetPlayer2(dialog.txtPlayer2->Id);
    }
    return ids;
}

}  // namespace qov
