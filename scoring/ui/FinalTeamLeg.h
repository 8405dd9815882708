#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qov {

class ScoreSheet;
class TALabel;
class TMatchRecorder;
class TQovTeamData;
class TQovTopPanelData;

// "Pick players to play final leg": one player of each team for the deciding
// leg of a team-of-four match. A check box beside a player chooses him (and
// clears the other boxes of his side); OK is enabled once each side has a
// player.
class TfrmFinalTeamLeg : public QDialog {
public:
    explicit TfrmFinalTeamLeg(QWidget* AParent = nullptr);

    // The ids of the four players of each side, beside their labels.
    std::array<int, 4> LeftIds{};
    std::array<int, 4> RightIds{};
    // The chosen player's id (0: none) and place (1 to 4) of each side.
    int FinalLeftId() const { return FFinalId[0]; }
    int FinalRightId() const { return FFinalId[1]; }
    int LeftPlace() const { return FPlace[0]; }
    int RightPlace() const { return FPlace[1]; }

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
    // A box of a side released: its player becomes the side's choice when
    // it is checked, the side's other boxes are cleared.
    void ChooseClicked(int ASide, int AIndex);

    std::array<int, 2> FFinalId{};
    std::array<int, 2> FPlace{};
};

// The names of a team's players 1 to 4 into a side's labels, their ids beside
// them.
void FillFinalLegLabels(TfrmFinalTeamLeg& ADialog, bool ALeft, const TQovTeamData& ATeam);

// The deciding leg of a team-of-four match at ALegsAll legs each: the notice,
// then the dialog with both teams; on OK the chosen players throw the leg
// (the recorder stores them) and the strip shows them with their places.
// False when the dialog was closed without a choice.
bool DecidingTeamLeg(TMatchRecorder& ARecorder, int ALegsAll, const TQovTeamData& ALeftTeam,
                     const TQovTeamData& ARightTeam, const QString& ALeftName, const QString& ARightName,
                     TQovTopPanelData& AStrip);

}  // namespace qov
