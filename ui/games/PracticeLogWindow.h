#pragma once

#include "ui/widgets/QovGrid.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;

namespace qov {

class DbConnection;

// "Practicelog": the practice matches of round the board on doubles, newest
// first, with their totals; or, as "Highscores - Round the board on
// doubles", every player's legs, the best first. A practice match (or, in
// the high scores, a leg) is deleted from the row menu or with the Delete
// key.
class TfrmPracticelog : public QWidget {
    Q_OBJECT

public:
    explicit TfrmPracticelog(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Switches to the high-score list and fills it.
    void InitHighscoreRTB();
    // The practice matches of a practice type (-1 all).
    void FillMatchlog(int AFilter);
    void FillRTBHighscore();
    // Fills the list of the window's mode again (the run button).
    void cmdRunClick();
    // The list written into a new workbook, which the operator may open.
    void SendToExcel();
    // Asks and deletes the practice match or the leg of a row.
    void DeleteRow(int ARow);

    TQovGrid* strGrid = nullptr;
    QComboBox* cmbFilter = nullptr;
    QMenu* mnuMatchLog = nullptr;
    QAction* mnuNone = nullptr;
    QAction* mnuDelmatch = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void PrepareGrid(int ARows);
    void AddRowButton(int ARow);

    DbConnection& FConnection;
    QLabel* labFiltr = nullptr;
    // The filter's label and box on the tool bar.
    std::vector<QAction*> FFilterActions;
    // 0 practice matches, 1 high scores.
    int FMode = 0;
};

// The practice log of a practice type as a child of the main window.
TfrmPracticelog* OpenPracticeLog(int APracticetype, QMdiArea* AArea, DbConnection& AConnection);
// The high scores of round the board.
TfrmPracticelog* OpenRtbHighscores(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
