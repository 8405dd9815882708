#pragma once

#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/TournamentSheets.h"

#include <QDialog>
#include <QSpinBox>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qov {

struct TTourFormat;

// A spin box whose single steps another rule corrects (seeds 0, 2, 4, 8 ...;
// sessions 1, 2, 4).
class TStepSpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;
    void stepBy(int ASteps) override;

    // The value after one step up (true) or down from the value before.
    std::function<int(int AOld, bool AUp)> Stepped;
};

// "Create a new tournament": the name and description of a knockout
// tournament, its draw size with its byes, seeds, groups and sessions, the
// player and match types, the start score, the best-of of every round and
// the ranking points of the finishing positions. The dialog keeps its
// choices consistent and stores nothing: its opener reads Settings() after
// OK. Its child widgets carry the names of the design (txtTourname,
// cmbNumPlayers, spBye, lR1 ... lR11, spP1 ... spP10, ...).
class TfrmNewTournament : public QDialog {
    Q_OBJECT

public:
    explicit TfrmNewTournament(QWidget* AOwner = nullptr);

    // Lays the dialog out for a draw-size index: no byes, the rounds of the
    // size with their captions, the ranking points it gives, the bye and
    // seed limits, the number of players and the groups offered.
    void ConfigPanels(int iNum);
    // The bye maximum of the size; the seed maximum lowered to its places.
    void SetMaxPlayers();

    // Presets of an opener.
    void SetDrawSize(int ASizeIndex);
    void SetPlayertype(int AValue);
    void SetMatchtype(int AValue);
    void SetName(const QString& AValue);
    void SetDescription(const QString& AValue);
    void SetStartfrom(int AValue);
    void SetSessions(int AValue);
    void SetSeeds(int AValue);
    void SetGroups(int AValue);
    // The stored formats of a tournament's rounds, first round first.
    void SetRoundFormats(const std::vector<TTourFormat>& ARounds);
    void SetRankingPoints(const std::vector<int>& APoints);
    // Settings editing of a made draw: titled so, showing the draw's AByes,
    // with what would change its shape locked.
    void LockDrawShape(int AByes);
    // A draw of players without byes (a draw imported from text): the match
    // type fixed at Singles, the byes at none, every round of one format.
    void LockSinglesWithoutByes();

    // The seed maximum of a draw-size index (msg::newtournament::Command, ncMaxSeeds).
    void SetMaxSeedsOfSize(int ASizeIndex);
    // Every round best of ALegs legs without sets (msg::newtournament::Command, ncBestOfLegs).
    void SetAllRoundsBestOf(int ALegs);

    // What the operator chose.
    TNewTournament Settings() const;
    int GroupsTag() const { return FGroupsTag; }

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    QWidget* BuildRounds();
    QWidget* BuildPoints();
    int SizeIndex() const;
    int Places() const;
    void DrawSizeChosen(int AIndex);
    void FillGroups();
    void GroupChosen();
    void ShowNumberOfPlayers();
    void AskNumberOfPlayers();
    void MatchtypeChosen();
    void PlayertypeChosen();
    void ApplyTypes(const TTypeChoice& AChoice);
    void DescribeByType();
    void SetsTicked(int ARound, bool AOn);
    void RoundChanged(int ARound);
    void CopyRoundToAll(int ARound);
    void SetRound(int ARound, int ALegs, int ASets);
    void LockRounds(bool ALocked);
    void CheckTexts();
    void ByePlacementChosen(int AIndex);

    static constexpr int Rounds = 11;
    static constexpr int Positions = 10;

    QLineEdit* txtTourname = nullptr;
    QLineEdit* txtDesc = nullptr;
    QComboBox* cmbNumPlayers = nullptr;
    QPushButton* txtNumPlayers = nullptr;
    QSpinBox* spBye = nullptr;
    TStepSpinBox* spSeeds = nullptr;
    QComboBox* cmbGroups = nullptr;
    TStepSpinBox* spSessions = nullptr;
    QComboBox* cmdByes = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QComboBox* cmdMatchtype = nullptr;
    QSpinBox* spStartfrom = nullptr;
    QCheckBox* chkSameFormat = nullptr;
    std::array<QGroupBox*, Rounds> grpR{};
    std::array<QSpinBox*, Rounds> lR{};
    std::array<QSpinBox*, Rounds> sR{};
    std::array<QCheckBox*, Rounds> chkS{};
    std::array<QSpinBox*, Positions> spP{};
    std::array<QLabel*, Positions> labP{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    int FGroupsTag = 1;
    int FSeedMax = 32;
    bool FCopying = false;
    bool FTyping = false;
};

}  // namespace qov
