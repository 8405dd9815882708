#pragma once

#include "domain/util/RandomEngine.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMimeData;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace qov {

class DbConnection;
class TDrawSheet;

// The entry list of the players window: its lines can be dragged (the
// window gives the drag's payload and hears whether it was dropped), and
// Enter, a double click and Delete act on the selected line.
class TTourplayerList : public QListWidget {
    Q_OBJECT

public:
    explicit TTourplayerList(QWidget* AParent);

    std::function<std::unique_ptr<QMimeData>()> OnDragData;
    std::function<void(bool ADropped)> OnDragEnded;
    std::function<void()> OnInsert;
    std::function<void()> OnDelete;

protected:
    void startDrag(Qt::DropActions ASupported) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
};

// "Drag and drop player to tournament": a small stay-on-top tool window
// beside the tournament window listing the entries that can still go into
// the open knockout draw (players, pairs, teams of four, triples or teams,
// by the tournament's match type) with a "bye" line first, into a round
// robin's groups, or onto the pentathlon sheet. An entry goes in when it is
// dragged onto its target, double-clicked (or Enter), or all of them at
// random ("Add to draw"); the draw sheet takes it directly, the round robin
// and the pentathlon sheet through messages to the tournament window. With
// "Remove on drop or insert" the lines placed leave the list (never the
// "bye" line). The list can be narrowed to a player type, a team and a
// named player filter.
class TfrmTourplayers : public QWidget {
    Q_OBJECT

public:
    TfrmTourplayers(DbConnection& AConnection, QWidget* AOwner);
    ~TfrmTourplayers() override;

    // Draw mode: the sheet to fill, its player type, the mode of its match
    // type; the list is then loaded.
    void InitForDraw(TDrawSheet& ASheet);
    // Round-robin mode: the entries of the round robin's entry type (0
    // singles .. 7 teams) go to ATournamentWindow, which places them in the
    // groups of round robin ARoundRobinId; the list is then loaded.
    void InitForRoundRobin(QWidget* ATournamentWindow, int ARoundRobinId, int AEntrytype);
    // Pentathlon mode: players of every type go to the pentathlon sheet of
    // ATournamentWindow; the list is then loaded.
    void InitForPentathlon(QWidget* ATournamentWindow);
    // Shows the window beside ATournamentWindow, along its right edge, where
    // it covers neither the main window's menu nor the groups at the left;
    // it is wide enough for its title.
    void ShowBeside(const QWidget& ATournamentWindow);
    // Builds the filters and loads the list for the mode.
    void DoLoad();
    int Mode() const { return FMode; }

    // The ids of the lines, in list order.
    std::vector<int> LineIds() const;
    QString CountText() const;
    // Selects line ARow (from 0); false when there is none.
    bool SelectLine(int ARow);
    // The drag payload of the selected line; nothing without one.
    std::unique_ptr<QMimeData> SelectedDragData() const;
    // A drag of the selected line ended, on a target or not.
    void DragEnded(bool ADropped);
    // Double click or Enter: the selected entry into the first free place.
    void InsertSelected();
    // "Add to draw" ("Add to RR"): every entry listed into the draw (the
    // round robin, the pentathlon sheet) in random order, until the target is
    // full; at most PentathlonFillLimit players go to a pentathlon sheet.
    void AddAllAtRandom();
    // The Delete key: the selected line leaves the list (nothing stored).
    void DeleteSelected();
    // "Refresh": the list read again.
    void Refresh();
    // "Add player": the quick add-players window with the player type, team
    // and named player filter the list shows, so that the players added
    // join the filter; it tells this window of each one.
    void AddPlayer();
    // "Open maintenance screen": the players maintenance window.
    void OpenMaintenanceScreen();

    QCheckBox& RemoveOnInsert() const { return *chkRem; }
    QCheckBox& AllTypes() const { return *chkAll; }
    QComboBox& PlayerTypes() const { return *cmbPlayerType; }
    QComboBox& Teams() const { return *cmbTeams; }
    QComboBox& Tourfilters() const { return *cmbTourfilter; }

protected:
    bool event(QEvent* AEvent) override;

private:
    void BuildWindow();
    void FillTeams();
    void FillTourfilters();
    void LoadList();
    void AddLine(const QString& AText, int AId, int APlayertype);
    void RemoveLineOfId(int AId);
    void ShowCount();
    void ChooseSort(int ASort);
    void AddTourfilter();
    bool HasByeLine() const;
    bool FilterModes() const;
    // The player type the list shows (-1 every type).
    int ShownPlayertype() const;
    bool StandsInSheet(int AId) const;
    // Places the entry (the draw sheet, or a message to the round robin or
    // the pentathlon sheet: AFill tells the round robin that the random fill
    // sends it); false when it was not placed.
    bool PlaceEntry(int AId, bool AFill);
    // Whether the list has a target to place its entries into.
    bool HasTarget() const;

    DbConnection& FConnection;
    QPointer<TDrawSheet> dSheet;
    int FMode = 0;
    int FPlayertype = 0;
    bool bDo = false;
    // Round-robin and pentathlon mode: the tournament window that places the
    // entries, the round robin, and the round robin's answer that it is full.
    QPointer<QWidget> hRR;
    int FRoundRobinId = 0;
    bool bRR = false;
    bool bRRIsFull = false;
    int FSort = 0;
    TRandomEngine FRandom;

    QLabel* labD = nullptr;
    TTourplayerList* lstPlayers = nullptr;
    QCheckBox* chkRem = nullptr;
    QCheckBox* chkAll = nullptr;
    QLabel* labPlType = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QComboBox* cmbTeams = nullptr;
    QComboBox* cmbTourfilter = nullptr;
    QToolButton* cmdSb = nullptr;
    QPushButton* cmdAddFilt = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdReload = nullptr;
    QPushButton* cmdAddPl = nullptr;
    QPushButton* cmdMaint = nullptr;
    QLabel* labPl = nullptr;
    QProgressBar* pgBar = nullptr;
};

// "Add players" of the round-robin page: the players window of round robin
// ARoundRobinId (entry type AEntrytype) owned by ATournamentWindow, shown
// without waiting. An open window referred to by AWindow is closed first;
// AWindow then refers to the new one.
TfrmTourplayers* OpenRRPlayersWindow(QPointer<TfrmTourplayers>& AWindow, QWidget* ATournamentWindow,
                                     int ARoundRobinId, int AEntrytype, DbConnection& AConnection);

}  // namespace qov
