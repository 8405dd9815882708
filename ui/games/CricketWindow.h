#pragma once

#include "domain/games/CricketEngine.h"

#include <QWidget>

#include <map>

class QLabel;
class QMdiArea;
class QSpinBox;

namespace qov {

class DbConnection;
class TQovStatusBar;
class TQovTopPanel;
class TQovSetupGame;

// "Cricket": the scoring window of a cricket match between two sides. The
// operator marks hits per number and side with the function keys (F5 to
// F10 for 15 to 20, B for the bull, M or N for a miss, Space to change side)
// or the mouse; the match (TCricketMatch) keeps the marks, points, turns and
// legs, and the window shows them: "-" for an open mark, "X" for a hit, the
// points beyond three marks, and the numbers both sides have closed struck
// out. Nothing is stored in the database.
class TfrmCricket : public QWidget {
    Q_OBJECT

public:
    explicit TfrmCricket(QWidget* AParent = nullptr);
    ~TfrmCricket() override;

    const TCricketMatch& Match() const { return FMatch; }
    TQovTopPanel& panTop() const { return *FTop; }
    // A control by its name ("labL201", "labRP19", "sp25L", "lab20").
    QWidget* FindTheComponent(TComptype AType, int ANumber, TCricketside ASide) const;

    // "Maximum number of hits (9) pr. turn has been reached, press SPACE to
    // switch side!" after a shake and a beep.
    static QString MaxHitsText();

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateControls();
    void LayoutControls();
    // Shows the state of the match in every control.
    void ShowMatch();
    // What an entry came to: the maximum message, or the game shot.
    void Outcome(TCricketEntry AEntry);
    void ShowMaxHits();
    void WindowShake();
    void FirstThrower(bool ALeftStarts);

    TCricketMatch FMatch;
    TQovTopPanel* FTop = nullptr;
    QLabel* imgH = nullptr;
    QLabel* imgV = nullptr;
    QWidget* panL = nullptr;
    QWidget* panR = nullptr;
    QWidget* panAL = nullptr;
    QWidget* panAR = nullptr;
    TQovStatusBar* stBar = nullptr;
    std::map<QString, QWidget*> FControls;
    // While the window writes the spins, their changes are not entries.
    bool FShowing = false;
};

// Opens the cricket window for the set-up's two players as the match set-up
// does: names, ids and teams on the strip, each side's flag, the question
// who starts.
TfrmCricket* OpenCricketWindow(const TQovSetupGame& ASetup, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
