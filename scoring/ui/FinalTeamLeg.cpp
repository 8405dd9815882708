/*
 * Lets the operator pick one player per team for the deciding leg and puts the choice into effect.
 * DecidingTeamLeg announces the leg, fills the dialog from the two teams and runs it; each click
 * on a box updates the choice and the OK button. After OK the recorder has to accept the players
 * before the strip shows them, so a cancelled or refused choice leaves the strip as it was.
 */
#include "scoring/ui/FinalTeamLeg.h"

#include "core/records/QovPlayer.h"
#include "core/records/QovTeamData.h"
#include "core/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "scoring/board/TopPanelData.h"
#include "scoring/support/MatchRecorder.h"
#include "shell/controls/ValueLabels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov {

// Box, label and id of a player share one index from 0 to 3 across the arrays, and side 0 is the
// left team. The click handler relies on both.
TfrmFinalTeamLeg::TfrmFinalTeamLeg(QWidget* AParent) : QDialog(AParent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Pick players to play final leg"));
    resize(554, 221);
    auto* sides = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        auto* group = new QGroupBox(side == 0 ? QStringLiteral("TEAM A") : QStringLiteral("TEAM B"), this);
        auto* grid = new QGridLayout(group);
        auto& labels = side == 0 ? txtL : txtR;
        auto& boxes = side == 0 ? chkL : chkR;
        for (int i = 0; i < 4; ++i) {
            labels[std::size_t(i)] = new TALabel(group);
            boxes[std::size_t(i)] = new QCheckBox(QStringLiteral("Player %1").arg(i + 1), group);
            grid->addWidget(boxes[std::size_t(i)], i, 0);
            grid->addWidget(labels[std::size_t(i)], i, 1);
            // The clicked signal comes from the user's click and not from setChecked, so clearing
            // the other boxes in ChooseClicked does not call it again. Side and index are captured
            // by value because the loop moves on.
            connect(boxes[std::size_t(i)], &QCheckBox::clicked, this, [this, side, i] { ChooseClicked(side, i); });
        }
        grid->addWidget(new QLabel(QStringLiteral("Player to play the final leg"), group), 4, 0);
        auto* chosen = new TALabel(group);
        grid->addWidget(chosen, 4, 1);
        (side == 0 ? grpLeft : grpRight) = group;
        (side == 0 ? txtFinalL : txtFinalR) = chosen;
        sides->addWidget(group);
    }
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setEnabled(false);
    // The result 1 is what DecidingTeamLeg takes as a choice; every other result counts as
    // cancelled.
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(cmdOk, 0, Qt::AlignRight);
}

// The side's choice is wiped first and set again only if the box is now checked, so unchecking a
// box leaves the id at 0 and disables OK. Checking the box at index 2 stores the third id and
// place 3, and clears boxes 0, 1 and 3. The place is not wiped, so it means something only while
// the id is not 0.
void TfrmFinalTeamLeg::ChooseClicked(int ASide, int AIndex)
{
    TALabel* chosen = ASide == 0 ? txtFinalL : txtFinalR;
    auto& boxes = ASide == 0 ? chkL : chkR;
    const auto& labels = ASide == 0 ? txtL : txtR;
    const auto& ids = ASide == 0 ? LeftIds : RightIds;
    chosen->Clear();
    FFinalId[std::size_t(ASide)] = 0;
    if (boxes[std::size_t(AIndex)]->isChecked()) {
        chosen->SetText(labels[std::size_t(AIndex)]->Text());
        FFinalId[std::size_t(ASide)] = ids[std::size_t(AIndex)];
        FPlace[std::size_t(ASide)] = AIndex + 1;
    }
    for (int i = 0; i < 4; ++i)
        if (i != AIndex)
            boxes[std::size_t(i)]->setChecked(false);
    // Both name and id are required, so an empty place in a team, with no name and id 0, cannot be
    // confirmed.
    cmdOk->setEnabled(!txtFinalL->Text().isEmpty() && !txtFinalR->Text().isEmpty() && FFinalId[0] != 0
                      && FFinalId[1] != 0);
}

// Must run before the dialog is shown, since a click copies name and id from here. A missing
// player gets an empty label and id 0, which also overwrites earlier values.
void FillFinalLegLabels(TfrmFinalTeamLeg& ADialog, bool ALeft, const TQovTeamData& ATeam)
{
    auto& labels = ALeft ? ADialog.txtL : ADialog.txtR;
    auto& ids = ALeft ? ADialog.LeftIds : ADialog.RightIds;
    for (int i = 0; i < 4; ++i) {
        const TQovPlayer* player = ATeam.Player(i);
        labels[std::size_t(i)]->SetText(player ? player->PName() : QString());
        ids[std::size_t(i)] = player ? player->PlayerId() : 0;
    }
}

bool DecidingTeamLeg(TMatchRecorder& ARecorder, int ALegsAll, const TQovTeamData& ALeftTeam,
                     const TQovTeamData& ARightTeam, const QString& ALeftName, const QString& ARightName,
                     TQovTopPanelData& AStrip)
{
    ShowInfo(Format(QStringLiteral("The score is now %d legs all. There will be a deciding leg !"), {ALegsAll}));
    TfrmFinalTeamLeg dialog;
    dialog.grpLeft->setTitle(ALeftName);
    dialog.grpRight->setTitle(ARightName);
    FillFinalLegLabels(dialog, true, ALeftTeam);
    FillFinalLegLabels(dialog, false, ARightTeam);
    if (Dialogs().runDialog(dialog) != 1)
        return false;
    // Stored before the strip changes; on an error the strip goes on showing the old players.
    if (const Result<void> chosen = ARecorder.SetDecidingLegPlayers(dialog.FinalLeftId(), dialog.FinalRightId());
        !chosen) {
        ShowError(chosen.error());
        return false;
    }
    // The place goes in front of the name: Ann in third place becomes "(3) Ann".
    AStrip.Teams.Leftvalue = QStringLiteral("(%1) %2").arg(dialog.LeftPlace()).arg(dialog.txtFinalL->Text());
    AStrip.Teams.Rightvalue = QStringLiteral("(%1) %2").arg(dialog.RightPlace()).arg(dialog.txtFinalR->Text());
    AStrip.PlayerIds.SetLeftvalue(dialog.FinalLeftId());
    AStrip.PlayerIds.SetRightvalue(dialog.FinalRightId());
    AStrip.Repaint();
    return true;
}

}  // namespace qov
