#pragma once

#include "domain/players/PairBuilder.h"
#include "engine/players/AddPairs.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class TQovStatusBar;

// "Add pairs": pairs built from registered players by double click or drag
// and drop, with their team and display name, saved; the stored pairs of the
// player type are listed beside and can be opened again or deleted. The
// window that opened it is told after every saved or deleted pair.
class TfrmAddpair : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAddpair(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmAddpair() override;

    // The team type (0 teams, 1 counties, other all teams) and the player
    // type: the lists are filled.
    void Initvals(int ATeamtype, int APlayertype);
    // The window told after a saved or deleted pair (nullptr: nobody).
    void SetOwner(QObject* AOwner) { FOwner = AOwner; }

    // The operator's commands.
    void FillPlayers();
    void FillPairs();
    void SavePair();
    void NewPair();
    // A double click on the selected player: into the first empty place.
    void PlayerDoubleClicked();
    // The selected player dropped on the box of APlace (0 or 1).
    void DropOnPlace(int APlace);
    void OpenSavedPair();
    void DeleteSavedPair();

    const TPairBuilder& Pair() const { return FPair; }
    QListWidget* Players() const { return lstPlayers; }
    QListWidget* SavedPairs() const { return lstSavedTeams; }
    QLineEdit* Filter() const { return txtFilter; }
    QLineEdit* DisplayBox() const { return txtDisplay; }
    QLineEdit* PlayerBox(int APlace) const { return txtPlayer.at(std::size_t(APlace)); }
    QComboBox* TeamBox() const { return cmbTeams; }
    QCheckBox* AllTypes() const { return chkAll; }
    QAction* SaveAction() const { return actSave; }
    QString StatusText(int APanel) const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildWindow();
    void FillTeams();
    void TeamChosen();
    // The player into the place, unless refused; gives him.
    std::optional<TPairMember> PutPlayer(int APlace, int APlayerId);
    // Empties the pair, its boxes and the team choice.
    void ClearPair();
    void ShowPair();
    void ShowCounts();
    void UpdateSave();
    void TellOwner();

    DbConnection& FConnection;
    QPointer<QObject> FOwner;
    TPairBuilder FPair;
    int FTeamtype = 0;
    QPoint FSavedPress;

    QToolBar* tbMain = nullptr;
    QAction* actClose = nullptr;
    QAction* actSave = nullptr;
    QAction* actNewPair = nullptr;
    QLineEdit* txtFilter = nullptr;
    QCheckBox* chkAll = nullptr;
    QListWidget* lstPlayers = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QComboBox* cmbTeams = nullptr;
    QLineEdit* txtDisplay = nullptr;
    std::array<QLineEdit*, TPairBuilder::Places> txtPlayer{};
    QListWidget* lstSavedTeams = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Opens the add-pairs window in the area (on its own without one) for the
// player type and team type; AOwner is told of saved and deleted pairs.
TfrmAddpair* OpenAddPairs(QMdiArea* AArea, DbConnection& AConnection, QObject* AOwner, int APlayertype,
                          int ATeamtype);

}  // namespace qov
