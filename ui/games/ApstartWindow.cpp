/*
 * Builds two pages in one fixed area and switches between them by hiding and showing controls. The
 * constructor creates everything once and ends in cmdBackClick, which shows the page with the two
 * large buttons; cmdApClick records the kind in FKind and lays out the second page. cmdStartClick
 * reads that choice, opens the match set-up, preselects player and template there and closes this
 * window.
 */
#include "ui/games/ApstartWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "storage/db/ProgramFolders.h"
#include "storage/games/QovAutoplay.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovStringList.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qov {

namespace {

// The size follows from the large buttons: 13 + 382 + 13 = 408 across, and the lower one ends at
// 162 + 151 = 313, 7 above the bottom edge.
constexpr int kApstartWidth = 408;
constexpr int kApstartHeight = 320;
constexpr int kApstartPlayerRole = Qt::UserRole;

}  // namespace

// The connection is kept as a reference and used again by cmdStartClick, so it must outlive the
// window.
TfrmApstart::TfrmApstart(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setWindowTitle(QStringLiteral("Practice setup"));
    setObjectName(QStringLiteral("frmApstart"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setMinimumSize(kApstartWidth, kApstartHeight);

    cmdAp = new QPushButton(QStringLiteral("Play against the computer using the autoplay templates"), this);
    cmdDb = new QPushButton(QStringLiteral("Play against the matches or players in a Qov database"), this);
    cmdAp->setGeometry(13, 8, 382, 151);
    cmdDb->setGeometry(13, 162, 382, 151);
    for (QPushButton* button : {cmdAp, cmdDb})
        connect(button, &QPushButton::clicked, this, [this, button] { cmdApClick(button); });

    labSel = new QLabel(QStringLiteral("Play against the computer"), this);
    cmbAutoplay = new QComboBox(this);
    cmbAutoplay->setToolTip(QStringLiteral("Select a template if you want to play against the computer"));
    TQovItemList templates;
    // Without a file name the list stays empty and its current index is -1, which cmdStartClick
    // refuses in the same way as item 0.
    if (const Result<QString> file = GetAutoplayFilename(); file.ok())
        TQovUtil::FillAutoplayList(templates, file.value(), true);
    for (const TQovListItem& item : templates)
        cmbAutoplay->addItem(item.Text, item.Object);
    if (cmbAutoplay->count() > 0)
        cmbAutoplay->setCurrentIndex(0);

    txtPlayer = new THLabel(this);
    txtPlayer->SetCaption(QStringLiteral("PLAYER"));
    txtPlayer->SetHeaderText(QStringLiteral("TEAM"));
    lstPlayers = new QListWidget(this);
    lstPlayers->setToolTip(QStringLiteral("Click to select player ot team...."));
    TQovStringList players;
    // A failure is reported but does not stop the window from opening; the recorded matches can
    // still be chosen without a player.
    if (const Result<void> listed = ListPlayersWithTeams(players, -1, true, QString(), FConnection); !listed)
        ShowError(listed.error());
    for (const TQovStringItem& player : players) {
        auto* item = new QListWidgetItem(player.Text, lstPlayers);
        // The id of the attached Small object goes first, the entry's own Id serves when there is
        // none. cmdStartClick looks for this number in the set-up's player list.
        item->setData(kApstartPlayerRole, player.Small ? player.Small->Id() : player.Id);
    }

    cmdBack = new QPushButton(QStringLiteral("Back"), this);
    cmdStart = new QPushButton(QStringLiteral("Start"), this);
    connect(cmdBack, &QPushButton::clicked, this, &TfrmApstart::cmdBackClick);
    connect(cmdStart, &QPushButton::clicked, this, &TfrmApstart::cmdStartClick);
    // Needs every control to exist, as it hides or shows each of them to form the first page.
    cmdBackClick();
}

void TfrmApstart::cmdApClick(QPushButton* AButton)
{
    FKind = AButton == cmdAp ? 0 : 1;
    cmdAp->hide();
    cmdDb->hide();
    // A hidden widget keeps its geometry, so the button can still serve as the measure for the
    // second page. Both buttons share left edge and width, which gives either kind the same
    // columns.
    const QRect at = AButton->geometry();
    cmdBack->setGeometry(at.left(), kApstartHeight - 36, 80, 28);
    cmdStart->setGeometry(at.right() - 80, kApstartHeight - 36, 80, 28);
    cmdBack->show();
    cmdStart->show();
    const bool templates = FKind == 0;
    labSel->setGeometry(at.left(), 8, at.width(), 24);
    cmbAutoplay->setGeometry(at.left(), 36, at.width(), 24);
    txtPlayer->setGeometry(at.left(), 66, at.width(), 34);
    // From 104 with a height of 320 - 148 = 172 the list ends at 276, 8 above the Back and Start
    // buttons at 284.
    lstPlayers->setGeometry(at.left(), 104, at.width(), kApstartHeight - 148);
    for (QWidget* control : std::initializer_list<QWidget*>{labSel, cmbAutoplay, txtPlayer, lstPlayers})
        control->setVisible(templates);
}

// FKind and the selections in the hidden lists are left alone, so returning to the templates finds
// the earlier choice.
void TfrmApstart::cmdBackClick()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{labSel, cmbAutoplay, txtPlayer, lstPlayers, cmdBack, cmdStart})
        control->hide();
    cmdAp->show();
    cmdDb->show();
    resize(kApstartWidth, kApstartHeight);
}

void TfrmApstart::cmdStartClick()
{
    int player = 0;
    if (FKind == 0) {
        const QListWidgetItem* chosen = lstPlayers->currentItem();
        // Index 0 counts as no template, and so does -1 for an empty list.
        if (cmbAutoplay->currentIndex() < 1 || !chosen) {
            ShowInfo(QStringLiteral("Select a template and a player."));
            return;
        }
        player = chosen->data(kApstartPlayerRole).toInt();
    }
    // Stays 0 for recorded matches, which skips the preselection below and opens the set-up as it
    // is.
    const int level = FKind == 0 ? cmbAutoplay->currentData().toInt() : 0;
    TfrmConfigMatch* setup = ShowMatchSetup(FConnection, FArea);
    if (level > 0) {
        // Matched by stored id and not by row, so the two lists need not share an order. If no row
        // matches, the set-up keeps its own selection.
        for (int row = 0; row < setup->lstPlayer1->count(); ++row)
            if (setup->lstPlayer1->item(row)->data(Qt::UserRole).toInt() == player)
                setup->lstPlayer1->setCurrentRow(row);
        const int index = setup->cmbAutoplay->findData(level);
        if (index >= 0)
            setup->cmbAutoplay->setCurrentIndex(index);
    }
    ChildFrame(*this).close();
}

TfrmApstart* OpenPracticeSetup(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmApstart(AConnection, AArea);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
