#pragma once

#include "domain/knockout/PentathlonSheet.h"
#include "domain/print/TablePrintPlan.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QMdiArea;
class QMenu;
class QToolButton;

namespace qov {

class DbConnection;
class TfrmOoPlayP;
class TfrmPreview;
class TfrmTourplayers;
class TQovGrid;

// The "Pentathlon" page of the tournament window: the pentathlons of the
// database in a list, the sheet of the loaded one with its twenty players,
// their points in the 24 games, the running totals, the best value of each
// column and the positions. Points typed into the sheet are stored at once.
// Players come from the players window by double click (a message to this
// page) or by drag and drop.
class TPentathlonPage : public QWidget {
    Q_OBJECT

public:
    TPentathlonPage(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);
    ~TPentathlonPage() override;

    // The loaded pentathlon (the list's tag), 0 for none.
    int LoadedId() const { return FLoadedId; }
    const TPentSheet& Sheet() const { return FSheet; }
    TQovGrid& Grid() const { return *strPent; }
    QComboBox& List() const { return *cmbPent; }
    QString SumPoints() const;
    TfrmTourplayers* PlayersWindow() const;
    TfrmOoPlayP* OrderOfPlayWindow() const;

    // Refills the list ("<select from list>" first, newest first) and
    // selects the pentathlon with the id (the prompt for 0 or an unknown id).
    void FillPentathlonList(int ASelectId = 0);
    void SelectPentathlon(int AId);

    // The commands, as the buttons and the list's menu run them.
    // "New": asks the title and creates, lists and loads the pentathlon;
    // gives its id, 0 when none was made.
    int NewPentathlonCmd();
    void EditPentathlonTitle();
    void DeletePentathlonCmd();
    void AddPlayersCmd();
    void ShowRules();
    void ExportToExcel();
    // The sheet as it prints: in landscape, fitted to the page's width,
    // titled with the pentathlon's name.
    TTablePrint PrintTable() const;
    // The loaded sheet's printout in a preview window; null without one.
    TfrmPreview* PrintSheet();
    void ShowOrderOfPlay();

    // A player put on the first free line (double click in the players
    // window, or a drop): refused with a message when the sheet is full or
    // holds him already, or when his line cannot be stored. True when he
    // went on the sheet.
    bool AddPlayerToPentSheet(int APlayerId);
    // The points typed into a cell stored and the sheet recomputed.
    void SavePentPoint(int ACol, int ARow);
    // The Delete key on the current cell.
    void DeleteKey();
    // The Enter key on the current cell.
    void EnterKey();

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildToolbar(QWidget* APanel);
    void PentathlonChosen();
    void ClearPentSheet();
    void LoadPentSheet();
    void ShowSheet();
    void EnableCommands();
    bool Editable(int ACol, int ARow) const;

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    TPentSheet FSheet;
    std::array<int, PentBestColumns> FBest{};
    int FLoadedId = 0;
    bool FFilling = false;
    QPointer<TfrmTourplayers> FPlayers;
    QPointer<TfrmOoPlayP> FOrderOfPlay;

    QComboBox* cmbPent = nullptr;
    QMenu* mnuPent = nullptr;
    QToolButton* cmdNewP = nullptr;
    QToolButton* cmdInsPl = nullptr;
    QToolButton* cmdPoints = nullptr;
    QToolButton* cmdPexcel = nullptr;
    QToolButton* cmdOopp = nullptr;
    QLineEdit* txtPSum = nullptr;
    TQovGrid* strPent = nullptr;
};

}  // namespace qov
