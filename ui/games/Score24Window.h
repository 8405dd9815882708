#pragma once

#include "engine/games/Scores24Session.h"
#include "storage/games/Scoring24.h"

#include <QDialog>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QSpinBox;
class QTimer;

namespace qov {

class DbConnection;
class TNumEdit;
class TQovFkeys;
class TQovStatusBar;
class TSoundPlayer;

// "Setup scoring around the clock": the title and the length of a session.
// OK needs a title and a length above 0; the minutes step from 60 on to 0
// and one more hour. In report mode ("Show report") it lists the stored
// sessions instead, and OK needs one selected.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* AParent = nullptr);

    // Report mode with the sessions, newest first: the date and time, "-"
    // and the title of each.
    void ShowSessionList(const std::vector<TScoring24Session>& ASessions);
    // The id of the session selected in report mode; 0 for none.
    int SelectedSession() const;

    QLineEdit* txtTitle = nullptr;
    QSpinBox* spHours = nullptr;
    QSpinBox* spMinutes = nullptr;
    QComboBox* cmdList = nullptr;
    QPushButton* cmdOk = nullptr;

private:
    void UpdateOk();

    QLabel* labTitle = nullptr;
    QLabel* labHours = nullptr;
    QLabel* labMinutes = nullptr;
    bool FReportMode = false;
};

// "Scoring": a timed scoring session. The operator types each visit's score
// (or presses a function key of the score keys, or clicks its button) while
// the clock counts down; the window shows the total, the darts, the visits,
// the average, the last score and the score bands. Every visit is stored.
class TfrmScore24 : public QWidget {
    Q_OBJECT

public:
    explicit TfrmScore24(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmScore24() override;

    void actNewExecute();
    void actStartExecute();
    void actStopExecute();
    void actUndoExecute();
    // Asks for a stored session and shows its report.
    void actShowrepExecute();
    // A score from the input, a key or a button.
    void AddScore(int AScore);
    // One second of the clock.
    void TimerTick();

    const TQovScores24& Session() const { return FSession; }
    QLabel* labScore = nullptr;
    QLabel* labTimer = nullptr;
    QLabel* labAverage = nullptr;
    QLabel* labPrevscore = nullptr;
    QLabel* labDarts = nullptr;
    QLabel* labVisits = nullptr;
    QLabel* labName = nullptr;
    TNumEdit* numScore = nullptr;
    QAction* actNew = nullptr;
    QAction* actStart = nullptr;
    QAction* actStop = nullptr;
    QAction* actUndo = nullptr;
    QAction* actShowrep = nullptr;
    QAction* actSound = nullptr;
    std::vector<QLabel*> FBandLabels;
    std::vector<QPushButton*> FButtons;
    QTimer* Timer = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void CreateControls();
    void ArrangeControls();
    void ShowData();
    void EnableButtons();
    void ShowSound();
    bool FunctionKey(QKeyEvent& AEvent);

    DbConnection& FConnection;
    TQovScores24 FSession;
    std::unique_ptr<TQovFkeys> FKeys;
    std::unique_ptr<TSoundPlayer> FSound;
    bool FPlaysound = false;
    QWidget* FTopPanel = nullptr;
    QWidget* FToolBar = nullptr;
    TQovStatusBar* stBar = nullptr;
};

TfrmScore24* OpenScore24(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
