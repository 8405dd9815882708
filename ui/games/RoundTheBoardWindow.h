#pragma once

#include "storage/records/QovPracticelog.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QMdiArea;
class QPushButton;

namespace qov {

class DbConnection;
class TNumEdit;
class TQovRoundTheBoardPanel;
class TQovStatusBar;
class TQovTopPanel;
class TSoundPlayer;

// "Round the board on doubles" for one player or two in turn: each aims at
// the doubles 1 to 20 in order within 42 darts; every double counts 2 and a
// board finished early adds the darts left. The operator types the doubles
// hit in each visit (0 to 3; Space and F1 to F3 enter 0 to 3 at once), the
// boards (TQovRoundTheBoardPanel) keep the legs, and every visit is stored
// in the practice log.
class TfrmRoundtheBoard : public QWidget {
    Q_OBJECT

public:
    explicit TfrmRoundtheBoard(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmRoundtheBoard() override;

    // A new practice match of ASides (1 or 2) players chosen in the select
    // players dialog.
    void NewMatch(int ASides);
    // "Reset": a new practice match of the same players.
    void cmdResetClick();
    // The hits in the input as a visit of the side whose turn it is.
    void EnterHits();
    // The turn passes to the other side (the arrows).
    void ChangeTurn();

    TQovTopPanel* panTop = nullptr;
    TQovRoundTheBoardPanel* rtb1 = nullptr;
    TQovRoundTheBoardPanel* rtb2 = nullptr;
    QLabel* Arrow1 = nullptr;
    QLabel* arrow2 = nullptr;
    TNumEdit* txtInput = nullptr;
    QPushButton* cmdRules = nullptr;
    QPushButton* cmd1 = nullptr;
    QPushButton* cmd2 = nullptr;
    QPushButton* cmdLog = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdHs = nullptr;
    QCheckBox* chkSound = nullptr;
    TQovStatusBar* stBar = nullptr;
    // Whose turn it is: the lit arrow.
    bool LeftTurn() const;
    const TQovPracticelog& Log() const { return pLog; }

    static QString RulesText();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    // Space, F1, F2 or F3 while the left board is enabled: 0 to 3 hits put
    // into the box and entered; false for any other key.
    bool EnterHitsOfKey(int AKey);
    void SetupWindow();
    void LayoutControls();
    void EnableControls(int AState);
    void SetTurnArrows(bool ALeftLit);
    // The question "Who starts the match?" and the starter's marks.
    void AskStarter();
    void SetStarter(bool ALeft);
    void OnShowData(int ASide, int ADarts, int APoints, int AHits, int APlayerId, int ALine, int ALeg,
                    int ALegDarts, bool ALegend);
    void OnGameShot(int& ADarts, int AHits);
    Result<int> NewPracticeMatch();
    void ShowLegPointsList(int ASide, int APlayerId);

    DbConnection& FConnection;
    TQovPracticelog pLog;
    std::unique_ptr<TSoundPlayer> FSound;
};

// Opens the window as a child of the main window.
TfrmRoundtheBoard* OpenRoundTheBoard(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
