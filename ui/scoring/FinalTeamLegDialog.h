#pragma once

#include "domain/scoring/FormatDialogRules.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qov {

class TALabel;
class TMatchRecorder;
class TQovTeamData;
class TQovTopPanelData;

// "Pick players to play final leg": one player of each team of a
// team-of-four match that stands level after its fixed legs. The caller
// puts the team names into the group captions and fills the players; the
// dialog only collects the choice.
class TfrmFinalTeamLeg : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFinalTeamLeg(QWidget* AParent = nullptr);

    // The four players of team ATeam (0 left, 1 right) beside its boxes.
    void SetPlayers(int ATeam, const std::array<TFinalLegPick::Player, 4>& APlayers);
    const TFinalLegPick& Pick() const { return FPick; }

    QGroupBox* grpLeft = nullptr;
    QGroupBox* grpRight = nullptr;
    std::array<TALabel*, 4> txtL{};
    std::array<TALabel*, 4> txtR{};
    std::array<QCheckBox*, 4> chkL{};
    std::array<QCheckBox*, 4> chkR{};
    TALabel* txtFinalL = nullptr;
    TALabel* txtFinalR = nullptr;
    QPushButton* cmdOk = nullptr;

private:
    QGroupBox* NewTeamGroup(int ATeam, const QString& ACaption, int ALeft);
    void CheckReleased(int ATeam, int APosition);
    // The controls show the choice.
    void ShowPick();

    TFinalLegPick FPick;
};

// The names and ids of a team entry's players 1 to 4 into the labels of a
// side of the dialog.
void FillFinalLegLabels(TfrmFinalTeamLeg& ADialog, bool ALeft, const TQovTeamData& ATeam);

// The deciding leg of a team-of-four match at ALegsAll legs each: the notice,
// then the dialog with both teams; on OK the chosen players throw the leg
// (the recorder stores them) and the strip shows them with their places.
// False when the dialog was closed without a choice or the choice could not
// be stored.
bool DecidingTeamLeg(TMatchRecorder& ARecorder, int ALegsAll, const TQovTeamData& ALeftTeam,
                     const TQovTeamData& ARightTeam, const QString& ALeftName, const QString& ARightName,
                     TQovTopPanelData& AStrip);

}  // namespace qov
