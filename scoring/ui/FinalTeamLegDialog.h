#pragma once

#include "scoring/rules/FormatDialogRules.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qov {

class TALabel;

// "Pick players to play final leg": one player of each team of a
// team-of-four match that stands level after its fixed legs. The caller
// fills the team names and players; the dialog only collects the choice.
class TfrmFinalTeamLeg : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFinalTeamLeg(QWidget* AParent = nullptr);

    // Team ATeam (0 left, 1 right): its name in the group caption and its
    // four players.
    void SetTeam(int ATeam, const QString& AName, const std::array<TFinalLegPick::Player, 4>& APlayers);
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

// The two players picked for the deciding leg (left team, right team).
struct TFinalLegPlayers {
    TFinalLegPick::Player Left;
    TFinalLegPick::Player Right;
};

// Shows the dialog for the two teams; the picked players on OK, none when it
// was closed.
std::optional<TFinalLegPlayers> PickFinalLegPlayers(const QString& ALeftTeam,
                                                    const std::array<TFinalLegPick::Player, 4>& ALeftPlayers,
                                                    const QString& ARightTeam,
                                                    const std::array<TFinalLegPick::Player, 4>& ARightPlayers);

}  // namespace qov
