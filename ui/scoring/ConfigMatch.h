#pragma once

#include "domain/util/QovResult.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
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
class TQovLastUsed;
class TQovSetupGame;
class TfrmMain;
class TfrmRegPl;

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

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    std::unique_ptr<TQovSetupGame> recSetup;
    std::unique_ptr<TQovLastUsed> qovSettings;
    std::unique_ptr<TMatchSetupRules> FRules;
    std::unique_ptr<TMatchSetupSides> FSides;
    QPointer<TfrmMain> hMain;
    int FResult = 0;
};

// Opens the match set-up as a child of AArea (a window of its own without
// one) and shows it.
TfrmConfigMatch* ShowMatchSetup(DbConnection& AConnection, QMdiArea* AArea);

}  // namespace qov
