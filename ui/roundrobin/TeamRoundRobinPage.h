#pragma once

#include "domain/roundrobin/TeamRoundRobin.h"
#include "domain/util/RandomEngine.h"
#include "ui/widgets/QovGrid.h"

#include <QSpinBox>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qov {

// A spin edit of the group and seed counts: its arrows step through 2, 4,
// 8, 16 (PowerOfTwoStep).
class TPowerOfTwoSpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;
    void stepBy(int ASteps) override;
};

// The grid of the team round robin: takes teams dragged from the teams list
// of the WDF draw page (the list named "lstTeams") and nothing else.
class TTeamRRGrid : public TQovGrid {
    Q_OBJECT

public:
    using TQovGrid::TQovGrid;

    static bool AcceptsDragFrom(const QObject* ASource);
    // The list item dropped on a data row.
    std::function<void(int ARow, const QListWidgetItem& AItem)> OnTeamDropped;

protected:
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dragMoveEvent(QDragMoveEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;
};

// The "Teams RR" sub-page of the WDF draw page: a worksheet that puts the
// teams of a national-team event into round-robin groups, the seeded teams
// first by the fixed group tables, the others at random from the page's
// teams list. The worksheet is not stored.
class TTeamRoundRobinPage : public QWidget {
    Q_OBJECT

public:
    // ATeams is the WDF draw page's teams list (each item's text a team name,
    // its Qt::UserRole data the team's id); its items leave it as they are
    // placed at random.
    explicit TTeamRoundRobinPage(QListWidget& ATeams, QWidget* AParent = nullptr);

    const TTeamRoundRobin& Sheet() const { return FSheet; }
    TQovGrid* Grid() const { return strRRt; }

    // "New...": an empty worksheet of the spin edits' teams, seeds and groups.
    void NewTeamList();
    // "Add teams by random": the listed teams onto the rows below the seeds,
    // then the groups.
    void AddTeamsAtRandom();
    // "Randomize non seeded teams", then the groups.
    void RandomizeUnseededTeams();
    // A double click on the teams list: the team into the first empty row.
    void InsertTeam(const QListWidgetItem& AItem);
    // A team dropped on a row.
    void DropTeam(int ARow, const QListWidgetItem& AItem);

    // The teams list is to be reloaded from the register.
    std::function<void()> OnRefreshTeams;
    // The teams list lost items.
    std::function<void()> OnTeamsListChanged;

private:
    void ShowSheet();
    void ShowTeamsPerGroup();

    QListWidget& FTeams;
    TTeamRoundRobin FSheet;
    TQovRandomEngine FRandom;
    QPushButton* cmdNewRRt = nullptr;
    QSpinBox* spTeamRR = nullptr;
    TPowerOfTwoSpinBox* spGrpsRR = nullptr;
    TPowerOfTwoSpinBox* spSeedRR = nullptr;
    QLabel* labTig = nullptr;
    QPushButton* cmdAddTrr = nullptr;
    QPushButton* cmdRndRRt = nullptr;
    TTeamRRGrid* strRRt = nullptr;
};

// The "Youth RR" sub-page: both players of every country of a youth singles
// event with the group each goes to (8 groups, 2 players a country).
class TYouthRoundRobinPage : public QWidget {
    Q_OBJECT

public:
    explicit TYouthRoundRobinPage(QWidget* AParent = nullptr);

    TQovGrid* Grid() const { return strYouth; }
    // Lists the players of the teams, by group.
    void ShowTeams(const std::vector<TYouthTeam>& ATeams);

private:
    TQovGrid* strYouth = nullptr;
};

}  // namespace qov
