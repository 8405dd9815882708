/*
 * Collects one player per team for a deciding leg and hands the pair to the match recorder. A
 * click on a box goes through CheckReleased into FPick, and ShowPick copies the outcome back to
 * the boxes, the name labels and the OK button, so FPick alone decides what is chosen.
 * DecidingTeamLeg runs the sequence: notice, captions, players, modal dialog, storing, strip. The
 * strip changes only after the recorder has accepted both ids.
 */
#include "ui/scoring/FinalTeamLegDialog.h"

#include "domain/board/TopPanelData.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/ValueLabels.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qov {

TfrmFinalTeamLeg::TfrmFinalTeamLeg(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Pick players to play final leg"));
    // These hints leave a title bar without a close button. Escape still rejects the dialog, with
    // a result other than the 1 that OK gives.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(554, 221);
    grpLeft = NewTeamGroup(0, QStringLiteral("TEAM A"), 8);
    grpRight = NewTeamGroup(1, QStringLiteral("TEAM B"), 280);

    auto* caption = new QLabel(QStringLiteral("Player to play the final leg"), this);
    caption->setGeometry(8, 150, 538, 17);
    caption->setAlignment(Qt::AlignCenter);
    txtFinalL = new TALabel(this);
    txtFinalL->setGeometry(16, 170, 250, 21);
    txtFinalR = new TALabel(this);
    txtFinalR->setGeometry(288, 170, 250, 21);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setGeometry(240, 194, 75, 25);
    cmdOk->setEnabled(false);
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
}

QGroupBox* TfrmFinalTeamLeg::NewTeamGroup(int ATeam, const QString& ACaption, int ALeft)
{
    auto* group = new QGroupBox(ACaption, this);
    group->setGeometry(ALeft, 4, 266, 140);
    std::array<TALabel*, 4>& labels = ATeam == 0 ? txtL : txtR;
    std::array<QCheckBox*, 4>& boxes = ATeam == 0 ? chkL : chkR;
    for (int position = 1; position <= 4; ++position) {
        // Rows stand 28 pixels apart: position 1 starts at 20, position 4 at 104.
        const int top = 20 + (position - 1) * 28;
        auto* label = new TALabel(group);
        label->setGeometry(8, top, 160, 21);
        auto* box = new QCheckBox(QStringLiteral("Player %1").arg(position), group);
        box->setGeometry(176, top + 2, 82, 17);
        // clicked comes only from the operator, while toggled would also fire for the setChecked
        // calls in ShowPick and lead back into CheckReleased.
        connect(box, &QCheckBox::clicked, this, [this, ATeam, position] { CheckReleased(ATeam, position); });
        labels[std::size_t(position - 1)] = label;
        boxes[std::size_t(position - 1)] = box;
    }
    return group;
}

void TfrmFinalTeamLeg::SetPlayers(int ATeam, const std::array<TFinalLegPick::Player, 4>& APlayers)
{
    if (ATeam < 0 || ATeam > 1)
        return;
    // Only the players are replaced. Ticks and a final choice already in FPick stay, and ShowPick
    // is not called, so both teams are filled before the dialog runs.
    FPick.Teams[std::size_t(ATeam)].Players = APlayers;
    const std::array<TALabel*, 4>& labels = ATeam == 0 ? txtL : txtR;
    for (std::size_t index = 0; index < labels.size(); ++index)
        labels[index]->SetText(APlayers[index].Name);
}

void TfrmFinalTeamLeg::CheckReleased(int ATeam, int APosition)
{
    const std::array<QCheckBox*, 4>& boxes = ATeam == 0 ? chkL : chkR;
    // The box has already changed when clicked arrives, so this passes its new state; ShowPick may
    // then set it differently if the rules say so. Positions count from 1, the arrays from 0.
    FPick.CheckReleased(ATeam, APosition, boxes[std::size_t(APosition - 1)]->isChecked());
    ShowPick();
}

void TfrmFinalTeamLeg::ShowPick()
{
    for (int team = 0; team < 2; ++team) {
        const TFinalLegPick::Team& pick = FPick.Teams[std::size_t(team)];
        const std::array<QCheckBox*, 4>& boxes = team == 0 ? chkL : chkR;
        for (std::size_t index = 0; index < boxes.size(); ++index)
            boxes[index]->setChecked(pick.Checked[index]);
        (team == 0 ? txtFinalL : txtFinalR)->SetText(pick.FinalName);
    }
    cmdOk->setEnabled(FPick.OkEnabled());
}

void FillFinalLegLabels(TfrmFinalTeamLeg& ADialog, bool ALeft, const TQovTeamData& ATeam)
{
    std::array<TFinalLegPick::Player, 4> players;
    // A place without a player keeps its default-constructed entry, so SetPlayers still gets four.
    for (int index = 0; index < int(players.size()); ++index)
        if (const TQovPlayer* player = ATeam.Player(index))
            players[std::size_t(index)] = {player->PName(), player->PlayerId()};
    ADialog.SetPlayers(ALeft ? 0 : 1, players);
}

bool DecidingTeamLeg(TMatchRecorder& ARecorder, int ALegsAll, const TQovTeamData& ALeftTeam,
                     const TQovTeamData& ARightTeam, const QString& ALeftName, const QString& ARightName,
                     TQovTopPanelData& AStrip)
{
    ShowInfo(Format(QStringLiteral("The score is now %d legs all. There will be a deciding leg !"), {ALegsAll}));
    TfrmFinalTeamLeg dialog;
    dialog.grpLeft->setTitle(MenuItemText(ALeftName));
    dialog.grpRight->setTitle(MenuItemText(ARightName));
    FillFinalLegLabels(dialog, true, ALeftTeam);
    FillFinalLegLabels(dialog, false, ARightTeam);
    // Result 1 alone is not enough: the rules must also hold a complete choice before its ids are
    // used.
    if (Dialogs().runDialog(dialog) != 1 || !dialog.Pick().OkEnabled())
        return false;
    const TFinalLegPick::Team& left = dialog.Pick().Teams[0];
    const TFinalLegPick::Team& right = dialog.Pick().Teams[1];
    // Storing comes first, so a failure leaves the strip with the names it had.
    if (const Result<void> chosen = ARecorder.SetDecidingLegPlayers(left.FinalId, right.FinalId); !chosen) {
        ShowError(chosen.error());
        return false;
    }
    // A tag of 3 and the name Ann give "(3) Ann".
    AStrip.Teams.Leftvalue = Format(QStringLiteral("(%d) %s"), {left.GroupTag, left.FinalName});
    AStrip.Teams.Rightvalue = Format(QStringLiteral("(%d) %s"), {right.GroupTag, right.FinalName});
    AStrip.PlayerIds.SetLeftvalue(left.FinalId);
    AStrip.PlayerIds.SetRightvalue(right.FinalId);
    AStrip.Repaint();
    return true;
}

}  // namespace qov
