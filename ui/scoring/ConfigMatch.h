#pragma once

#include "domain/util/QovResult.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QTemporaryDir;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QToolButton;
class QPagedPaintDevice;

namespace qov {

class DbConnection;
class THLabel;
class TMatchSetupRules;
class TMatchSetupSides;
class TQovGrid;
class TQovLastUsed;
class TQovSetupGame;
class TQovSingleplayers;
class TfrmMain;
class TfrmRegPl;
struct TOpponentChoice;
struct TOpponentRows;

// "Match setup": the window in which the operator prepares a new X01 match:
// player type, format, start score, handicap, legs or sets and options in
// the column on the left, the two sides, the match title and a computer
// opponent on the right, and the Start menu. The rules of the format column
// and of the sides are plain classes; the window shows them and forwards
// every change. A start hands the set-up to a new classic score window and
// closes the set-up, which remembers its values for the next one.
class TfrmConfigMatch : public QWidget {
    Q_OBJECT

public:
    // Window results: a start from the Start menu, a chained start, and the
    // ways out that keep the remembered values as they were.
    static constexpr int mrStartMatch = 1;
    static constexpr int mrCancelled = 2;
    static constexpr int mrStoredMatchStart = 5;
    static constexpr int mrResume = 6;
    static constexpr int mrChainStart = 14;

    // The records are read on AConnection; new score windows go into AArea
    // (top-level windows without one).
    TfrmConfigMatch(DbConnection& AConnection, QMdiArea* AArea = nullptr, QWidget* AParent = nullptr);
    ~TfrmConfigMatch() override;

    const TQovSetupGame& Setup() const { return *recSetup; }
    const TMatchSetupRules& Rules() const { return *FRules; }
    const TMatchSetupSides& Sides() const { return *FSides; }
    // The classic score window opened by the last start.
    TfrmMain* ScoreWindow() const;
    int WindowResult() const { return FResult; }

    // "Add": the player register for the entry type of the format, which
    // tells this window of every save so that the side lists follow.
    TfrmRegPl* cmdAddPlClick();

    // The Start menu's commands.
    void actClassicExecute();
    void actSimpleExecute();
    void cmdStartCueCExecute();
    // "Resume a match": the set-up closes and the resume list opens.
    void cmdContClick();
    // "Print order of play": refuses without both teams, else offers the
    // sheet (County and Super League) and the list; the two printouts after
    // the printer dialog.
    void cmdPrintCClick();
    void mnuPscoresheetClick();
    void mnuPasListClick();

    // "Play against match or players": refuses without both sides or for
    // anything but singles of men, women, boys or girls; else the operator
    // picks a database file (or a zip file holding one) and its matches
    // fill the panel over the sides.
    void cmdMatchClick();
    // The matches of the database AFilename, replayable from the start
    // score, in the panel; nothing happens when the file does not exist.
    void OpenOpponentDatabase(const QString& AFilename);
    // A check box of the panel's grid ticked or unticked: column 4 the left
    // player, 5 the right player, 6 both, of data row ARow.
    void strGCheckBoxMouseUp(int ACol, int ARow, bool AChecked);
    // "All" ticked or unticked.
    void chkAllMMouseUp();
    // "Cancel": the panel closes and the set-up is as before.
    void cmdCloseClick();
    // "Start": the match against the chosen legs.
    void cmdStartMatchClick();

    QComboBox* cmdPlayertype = nullptr;
    QComboBox* cmdMatchtype = nullptr;
    QCheckBox* chkSIxNat = nullptr;
    QSpinBox* spFormat = nullptr;
    QLabel* labHcp = nullptr;
    QSpinBox* spHcp = nullptr;
    QComboBox* cmbGametype = nullptr;
    QComboBox* cmbPlayers = nullptr;
    QSpinBox* spLegs = nullptr;
    QSpinBox* spSets = nullptr;
    QCheckBox* chkPentpoints = nullptr;
    QCheckBox* chkPlayAll = nullptr;
    QCheckBox* chkShowLegs = nullptr;
    QPushButton* cmdCont = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSaveJPG = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* labMatchConfig = nullptr;
    THLabel* txtPlayer1 = nullptr;
    THLabel* txtPlayer2 = nullptr;
    QListWidget* lstPlayer1 = nullptr;
    QListWidget* lstPlayer2 = nullptr;
    QPushButton* cmdAddPl = nullptr;
    QPushButton* cmdClear = nullptr;
    QToolButton* cmdSort = nullptr;
    QMenu* mnuSortPlayer = nullptr;
    QPushButton* cmdPrintC = nullptr;
    QMenu* mnuPc = nullptr;
    QAction* mnuPscoresheet = nullptr;
    QAction* mnuPasList = nullptr;
    QCheckBox* chkListAll = nullptr;
    QLineEdit* txtMatchtitle = nullptr;
    QLabel* labTmp = nullptr;
    QComboBox* cmbAutoplay = nullptr;
    QPushButton* cmdMatch = nullptr;
    QToolButton* cmdStart = nullptr;
    QMenu* mnuStart = nullptr;
    QAction* mnuClassic = nullptr;
    QAction* mnuStartCC = nullptr;
    QAction* mnuLarge = nullptr;
    QWidget* panMatch = nullptr;
    TQovGrid* strG = nullptr;
    QLabel* labWhat = nullptr;
    QCheckBox* chkAllM = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdStartMatch = nullptr;

protected:
    bool event(QEvent* AEvent) override;

private:
    void CreateControls();
    void ConnectControls();
    // Shows the rules' fields in the controls, without their change signals.
    void ShowRules();
    void ShowSides();
    void FillPlayerLists(bool AQuiet);
    void FillAutoplayList();
    void PickSide(int ASide);
    void ClearSide(int ASide);
    void SortPlayers(int ASort);
    void UpdateStartMenu();
    // Asks and opens the classic score window for the kind of start, or the
    // simple one.
    void StartMatch(int AModalResult, bool ASimple = false);
    void Finish(int AResult);
    using TOrderOfPlayPrint = Result<void> (*)(QPagedPaintDevice&, int, int, const QString&, DbConnection&);
    void PrintOrderOfPlay(TOrderOfPlayPrint APrint);
    void CreateOpponentPanel();
    void FillOpponentGrid(DbConnection& AFile, int AStartScore);
    // The check boxes of the grid unticked, without their signals.
    void UntickOpponentGrid();
    // The controls that the open panel freezes.
    void EnableOutsidePanel(bool AEnabled);

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    std::unique_ptr<TQovSetupGame> recSetup;
    std::unique_ptr<TQovLastUsed> qovSettings;
    std::unique_ptr<TMatchSetupRules> FRules;
    std::unique_ptr<TMatchSetupSides> FSides;
    QPointer<TfrmMain> hMain;
    int FResult = 0;
    // The stored-match opponent: the file's connection string, its rows,
    // the choice, the players of the chosen match and the folder a zipped
    // file was unpacked into.
    QString FOpponentConnstring;
    std::unique_ptr<TOpponentRows> FOpponentRows;
    std::unique_ptr<TOpponentChoice> FOpponentChoice;
    std::unique_ptr<TQovSingleplayers> pubPl;
    std::unique_ptr<QTemporaryDir> FUnzipFolder;
    bool FFillingGrid = false;
};

// Opens the match set-up as a child of AArea (a window of its own without
// one) and shows it.
TfrmConfigMatch* ShowMatchSetup(DbConnection& AConnection, QMdiArea* AArea);

}  // namespace qov
