#pragma once

#include "domain/util/LegalResult.h"
#include "storage/roundrobin/RoundRobinSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qov {

class TRoundRobinData;

// The settings dialog of a round robin ("Round Robin" for a new one, "Edit
// Round Robin" for one that exists): title, entry type, start score, cycles,
// groups, entries per group, best of, points, seeds and the format's flags.
class TfrmDlgRR : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDlgRR(QWidget* AParent = nullptr);

    // The entry type's code (0 singles, 1 pairs, 2 mixed pairs, 3 team of 4
    // or 5, 4 triples, 7 teams) selected, and the rules that follow it run.
    void SelectType(int ACode);
    int SelectedType() const;

    QLineEdit* txtTitle = nullptr;
    QComboBox* cmbType = nullptr;
    QSpinBox* spFormat = nullptr;
    QSpinBox* spRounds = nullptr;
    QSpinBox* spGroups = nullptr;
    QSpinBox* spMaxPlayers = nullptr;
    QSpinBox* spBestOf = nullptr;
    QSpinBox* spWinP = nullptr;
    QSpinBox* spDrawP = nullptr;
    QSpinBox* spSeeds = nullptr;
    QLabel* labSeed = nullptr;
    QCheckBox* chkBestOf = nullptr;
    QCheckBox* chkPointP = nullptr;
    QCheckBox* chkMulti = nullptr;
    QCheckBox* chkEven = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The rules of the controls, as their changes run them.
    void TypeChanged();
    void RoundsChanged();
    void GroupsChanged();
    void MaxPlayersChanged();
    void MultiClicked();
    void PointPerLegClicked();
};

// The dialog for a new round robin of entry type AType and start score
// AStartFrom: its settings and its modal result (1 OK) whichever button
// closed it.
TQovRoundRobin NewRoundRobinDialog(int AType, int AStartFrom, QWidget* AParent = nullptr);

// The dialog on a stored round robin: on OK the record and ATitle take the
// values shown and the result is 1; on Cancel nothing changes and the result
// is 0.
int EditRoundRobinDialog(TRoundRobinData& ARecord, QString& ATitle, QWidget* AParent = nullptr);

// The legs that typing the loser's legs fills in for the winner in a result
// dialog of a round robin: the winning number of the format when AAuto and
// the setting "Autoset opponent result" (AutoresultRR) are on and the format
// has no draws; 0 for no automatic result.
int RoundRobinAutoWins(bool AAuto, const TResultFormat& AFormat);

// "Enter match result": the legs of both sides of a match of the format, the
// edit of side AFocus (0 or 1) focused, each edit limited to the legs one
// side can win; with AAuto (and the setting AutoresultRR on) typing the
// loser's legs of a format without draws fills in the winner's. OK takes a
// legal result only. The legs, or nothing on Cancel.
struct TEnteredLegs {
    int Legs1 = 0;
    int Legs2 = 0;
};
std::optional<TEnteredLegs> EnterMatchResult(bool AAuto, int ALegs1, int ALegs2, int AFocus, const TResultFormat& AFormat,
                                             const QString& AName1, const QString& AName2, QWidget* AParent = nullptr);

// The same dialog with the automatic result given as the legs that win (0
// for none), for the result dialogs that follow another setting.
std::optional<TEnteredLegs> EnterResultLegs(int AAutoWins, int ALegs1, int ALegs2, int AFocus,
                                            const TResultFormat& AFormat, const QString& AName1, const QString& AName2,
                                            QWidget* AParent = nullptr);

}  // namespace qov
