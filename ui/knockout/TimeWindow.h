#pragma once

#include "domain/knockout/BoardTimePlan.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace qov {

class DbConnection;
class TDrawSheet;
class TQovGrid;

// "Set board and time": plans the boards and start times of one round of a
// knockout draw, group by group (BoardTimePlan holds the rules), shows one
// group's plan and writes the plan into the draw's boxes and rows. It also
// sets the tournament's number of sessions through the window that opened it.
class TfrmTime : public QWidget {
    Q_OBJECT

public:
    TfrmTime(DbConnection& AConnection, QWidget* AOwner);
    ~TfrmTime() override;

    // The opener's part: the window to tell the sessions, their number and
    // the sheet planned; the round list and the groups follow its draw type.
    void SetUp(QWidget* AOwner, int ASessions, TDrawSheet* ASheet);

    // The commands, as the buttons run them.
    void StepGroups(bool AUp);
    void StepSessions(bool AUp);
    void StepTime(bool AUp);
    void SaveToDrawsheet();

    // The plan shown (empty when the round has fewer matches than groups).
    const std::vector<TGroupPlanRow>& Plan() const { return FPlan; }
    TQovGrid* Grid() const { return strGrid; }

private:
    void BuildWindow();
    // The plan of one group, computed again and shown.
    void ComputePlan();
    // Sessions or the session changed: the start time of the session, the
    // owner told, the plan again.
    void SessionsChanged();
    std::vector<QString> GridTimes() const;

    DbConnection& FConnection;
    QPointer<QWidget> hOwner;
    QPointer<TDrawSheet> dr;
    std::vector<TBoardTimeRound> FRounds;
    std::vector<TGroupPlanRow> FPlan;
    bool FSettingUp = false;

    QSpinBox* spGroups = nullptr;
    QSpinBox* spBoards = nullptr;
    QLineEdit* txtBoards = nullptr;
    QSpinBox* spSessions = nullptr;
    QSpinBox* spSession = nullptr;
    QSpinBox* spBoardNo = nullptr;
    QComboBox* cmbRound = nullptr;
    QLineEdit* txtT = nullptr;
    QSpinBox* spTime = nullptr;
    QSpinBox* spInterval = nullptr;
    TQovGrid* strGrid = nullptr;
    QCheckBox* chkBoards = nullptr;
    QPushButton* cmdSave = nullptr;
    QProgressBar* pgBar = nullptr;
};

// "Set time and board" of the tournament window: a boards and times window
// owned by AOwner for the sheet, shown without waiting.
TfrmTime* OpenBoardsAndTimes(QWidget* AOwner, TDrawSheet& ASheet, DbConnection& AConnection);

}  // namespace qov
