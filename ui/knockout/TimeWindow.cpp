/*
 * Plans boards and start times for the matches of one group and writes them to a drawsheet.
 * OpenBoardsAndTimes creates the window, and SetUp fills it from the sheet before it is shown.
 * Each change of an input that affects the plan ends in ComputePlan, which rebuilds FPlan and the
 * grid; FSettingUp holds this back while code sets several fields at once. SaveToDrawsheet takes
 * the board settings from the fields but the times from the grid, so times edited by hand count.
 */
#include "ui/knockout/TimeWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/knockout/BoardTimeSave.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <numeric>

namespace qov {

namespace {

// A spin edit whose buttons run a command of the window instead of
// stepping by one.
class TTimeStepSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Gets the direction and not the number of steps. While it is empty, the spin box steps in the
    // usual way.
    std::function<void(bool AUp)> OnStep;

    // Page Up asks for ten steps at once, yet it runs the command a single time, just like one
    // click on the arrow.
    void stepBy(int ASteps) override
    {
        if (OnStep)
            OnStep(ASteps > 0);
        else
            QSpinBox::stepBy(ASteps);
    }

protected:
    // A plain spin box disables an arrow at the end of its range. Here the value may have nothing
    // to do with what the command changes, so both arrows stay active.
    StepEnabled stepEnabled() const override
    {
        return OnStep ? StepUpEnabled | StepDownEnabled : QSpinBox::stepEnabled();
    }
};

QSpinBox* TimeSpin(QWidget* AParent, const char* AName, int AMin, int AMax, int AValue, const QString& AHint = {})
{
    auto* spin = new TTimeStepSpin(AParent);
    spin->setObjectName(QLatin1StringView(AName));
    spin->setRange(AMin, AMax);
    spin->setValue(AValue);
    spin->setToolTip(AHint);
    return spin;
}

// The cast is unchecked, so pass only spin boxes made by TimeSpin, which creates this type behind
// a QSpinBox pointer.
TTimeStepSpin& Stepping(QSpinBox* ASpin)
{
    return static_cast<TTimeStepSpin&>(*ASpin);
}

// Order of the grid's columns, matching the headers in BuildWindow. The loops from pcMatch to
// pcTime rely on the values being consecutive.
enum TPlanColumn { pcMatch = 0, pcBoard = 1, pcTime = 2 };

}  // namespace

TfrmTime::TfrmTime(DbConnection& AConnection, QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::WindowStaysOnTopHint), FConnection(AConnection), hOwner(AOwner)
{
    setObjectName(QStringLiteral("frmTime"));
    setWindowTitle(QStringLiteral("Set board and time"));
    BuildWindow();
}

TfrmTime::~TfrmTime() = default;

void TfrmTime::BuildWindow()
{
    spGroups = TimeSpin(this, "spGroups", 2, 512, 2);
    // The command sets the value itself through StepTimeGroups, so the arrows need not move by one
    // as they do in a plain spin box.
    Stepping(spGroups).OnStep = [this](bool AUp) { StepGroups(AUp); };
    spBoards = TimeSpin(this, "spBoards", 1, 32, 2);
    txtBoards = new QLineEdit(this);
    txtBoards->setObjectName(QStringLiteral("txtBoards"));
    txtBoards->setReadOnly(true);
    spSessions = TimeSpin(this, "spSessions", 1, 4, 1);
    Stepping(spSessions).OnStep = [this](bool AUp) { StepSessions(AUp); };
    // The range is a single session until SetUp or StepSessions raises the maximum to the number
    // of sessions.
    spSession = TimeSpin(this, "spSession", 1, 1, 1);
    spBoardNo = TimeSpin(this, "spBoardNo", 1, 256, 1, QStringLiteral("Start numbering from this number"));
    cmbRound = new QComboBox(this);
    cmbRound->setObjectName(QStringLiteral("cmbRound"));
    txtT = new QLineEdit(QStringLiteral("11:00"), this);
    txtT->setObjectName(QStringLiteral("txtT"));
    txtT->setInputMask(QStringLiteral("99:99"));
    spTime = TimeSpin(this, "spTime", 0, 23, 11);
    spTime->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Narrow enough to leave little but the arrows, which move the time in txtT beside it. The
    // number in this box is not read here.
    spTime->setFixedWidth(20);
    Stepping(spTime).OnStep = [this](bool AUp) { StepTime(AUp); };
    spInterval = TimeSpin(this, "spInterval", 0, 60, 20, QStringLiteral("Interval in minutes between matches"));
    // Set by their buttons only.
    for (QSpinBox* spin : {spInterval, spSessions})
        if (auto* typed = spin->findChild<QLineEdit*>())
            typed->setReadOnly(true);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->SetColCount(3);
    strGrid->SetFixedRows(1);
    strGrid->SetHeaders({QStringLiteral("Match"), QStringLiteral("Board"), QStringLiteral("Time")});
    strGrid->ShadeOddRows(QColor(0xEA, 0xF4, 0xFF));
    strGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    auto* labHint = new QLabel(QStringLiteral("The number in the \"Board\" column is the board index in the "
                                              "group,\nnot the board number."),
                               this);
    chkBoards = new QCheckBox(QStringLiteral("Set boards only"), this);
    chkBoards->setObjectName(QStringLiteral("chkBoards"));
    chkBoards->setToolTip(QStringLiteral("Save only the board numbers to the drawsheet"));
    chkBoards->setChecked(Setting::BoardsOnly.Read());
    cmdSave = new QPushButton(QStringLiteral("Save to drawsheet"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    pgBar = new QProgressBar(this);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    pgBar->setTextVisible(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Groups"), spGroups);
    form->addRow(QStringLiteral("Boards pr group"), spBoards);
    form->addRow(QStringLiteral("Boards"), txtBoards);
    form->addRow(QStringLiteral("Sessions"), spSessions);
    form->addRow(QStringLiteral("Session"), spSession);
    form->addRow(QStringLiteral("First board #"), spBoardNo);
    form->addRow(QStringLiteral("Round"), cmbRound);
    auto* time = new QHBoxLayout;
    time->setSpacing(0);
    time->addWidget(txtT);
    time->addWidget(spTime);
    form->addRow(QStringLiteral("Start time"), time);
    form->addRow(QStringLiteral("Interval (min)"), spInterval);
    auto* right = new QVBoxLayout;
    right->addWidget(strGrid, 1);
    right->addWidget(labHint);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkBoards);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(pgBar);
    resize(560, 420);

    // Shared by the inputs that affect the plan. The flag keeps SetUp from planning on half-filled
    // fields, which could also bring up the message box of ComputePlan.
    const auto replan = [this] {
        if (!FSettingUp)
            ComputePlan();
    };
    // Waits until typing is done, so entering 16 does not plan for 1 on the way. setValue does not
    // emit this signal, which is why StepGroups calls ComputePlan itself. The first board number
    // has no connection at all, as it matters only for the save.
    connect(spGroups, &QSpinBox::editingFinished, this, replan);
    connect(spBoards, &QSpinBox::valueChanged, this, replan);
    connect(spInterval, &QSpinBox::valueChanged, this, replan);
    connect(cmbRound, &QComboBox::currentIndexChanged, this, replan);
    connect(txtT, &QLineEdit::editingFinished, this, replan);
    connect(spSession, &QSpinBox::valueChanged, this, [this] {
        if (!FSettingUp)
            SessionsChanged();
    });
    // The choice is stored as soon as the user clicks, whether or not anything is then saved to
    // the drawsheet.
    connect(chkBoards, &QCheckBox::clicked, this, [](bool AChecked) { Setting::BoardsOnly.Write(AChecked); });
    connect(cmdSave, &QPushButton::clicked, this, &TfrmTime::SaveToDrawsheet);
}

// Without a sheet the window still plans, as for the draw type dr8, but SaveToDrawsheet then does
// nothing. The start time is left alone and the owner gets no message, because SessionsChanged is
// not run.
void TfrmTime::SetUp(QWidget* AOwner, int ASessions, TDrawSheet* ASheet)
{
    FSettingUp = true;
    hOwner = AOwner;
    dr = ASheet;
    spSessions->setValue(TimeSessionsOf(ASessions));
    // The session number can't exceed the number of sessions, so its limit follows each change of
    // that number, here and in StepSessions.
    spSession->setMaximum(spSessions->value());
    const TDrawType type = ASheet ? ASheet->Sheet().DrawType() : TDrawType::dr8;
    FRounds = BoardTimeRounds(type);
    cmbRound->clear();
    // The items are added in the order of FRounds, so the box's index also serves as the index
    // into FRounds when saving. The number of matches is the item's data, for ComputePlan.
    for (const TBoardTimeRound& round : FRounds)
        cmbRound->addItem(round.Text, round.Matches);
    cmbRound->setCurrentIndex(0);
    spGroups->setValue(DefaultTimeGroups(type));
    // Released before the call below, so the plan is computed once, from the finished fields.
    FSettingUp = false;
    ComputePlan();
}

void TfrmTime::StepGroups(bool AUp)
{
    spGroups->setValue(StepTimeGroups(spGroups->value(), AUp));
    ComputePlan();
}

void TfrmTime::StepSessions(bool AUp)
{
    // The wanted number, one up or down, goes in together with the direction, and StepTimeSessions
    // settles the number that is used.
    spSessions->setValue(StepTimeSessions(spSessions->value() + (AUp ? 1 : -1), AUp));
    // A lower maximum can change the session number and so emit valueChanged. The flag stops that
    // from running SessionsChanged here, in addition to the call at the end.
    FSettingUp = true;
    spSession->setMaximum(spSessions->value());
    if (spSession->value() > spSessions->value())
        spSession->setValue(1);
    FSettingUp = false;
    SessionsChanged();
}

void TfrmTime::StepTime(bool AUp)
{
    // The step is the match interval: with 20 minutes the time moves by 20 or -20. setText does
    // not emit editingFinished, so the plan is recomputed here.
    txtT->setText(MoveTime(txtT->text(), AUp ? spInterval->value() : -spInterval->value()));
    ComputePlan();
}

// Runs when the session or the number of sessions changes. The start time is replaced by the full
// hour of the session, so a time typed before is lost; the sheet and the owner then learn the
// number of sessions.
void TfrmTime::SessionsChanged()
{
    txtT->setText(QStringLiteral("%1:00").arg(SessionStartHour(spSession->value())));
    if (dr)
        dr->Sheet().SetSessions(spSessions->value());
    if (hOwner)
        SendMessage(hOwner, msg::drawwindow::Sessions, 0, spSessions->value());
    ComputePlan();
}

// Rebuilds the plan and the grid from the fields. Times edited in the grid are overwritten, so
// change the other fields first and edit the times last.
void TfrmTime::ComputePlan()
{
    // Total over the groups: 4 groups with 2 boards each give 8.
    txtBoards->setText(QString::number(spGroups->value() * spBoards->value()));
    // Emptied before planning, so that when no plan can be made there is nothing for
    // SaveToDrawsheet to write. The grid shrinks to the header and one blank row.
    FPlan.clear();
    strGrid->SetRowCount(2);
    for (int col = pcMatch; col <= pcTime; ++col)
        strGrid->SetCells(col, 1, QString());
    const int matches = cmbRound->currentData().toInt();
    const std::optional<std::vector<TGroupPlanRow>> plan =
        PlanGroup(matches, spGroups->value(), spBoards->value(), txtT->text(), spInterval->value());
    if (!plan) {
        ShowInfo(QStringLiteral("The number of matches left are less than boards.\r\nYou must set the rest of the "
                                "matches manually :) "));
        return;
    }
    FPlan = *plan;
    // One row more than the plan, for the header in row 0. Grid row 1 therefore shows element 0 of
    // FPlan.
    strGrid->SetRowCount(int(FPlan.size()) + 1);
    for (int row = 1; row <= int(FPlan.size()); ++row) {
        const TGroupPlanRow& line = FPlan[std::size_t(row - 1)];
        strGrid->SetCells(pcMatch, row, QString::number(row));
        strGrid->SetCells(pcBoard, row, QString::number(line.Board));
        strGrid->SetCells(pcTime, row, line.Time);
        for (int col = pcMatch; col <= pcTime; ++col) {
            // SetCells counts the header as row 0, but the table's own items start below it, hence
            // the row less one.
            if (QTableWidgetItem* item = strGrid->item(row - 1, col)) {
                const Qt::ItemFlags flags = item->flags();
                // Match and board are fixed by the plan; the time alone can be edited.
                item->setFlags(col == pcTime ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
            }
        }
    }
}

// Reads the cells rather than FPlan, which still holds the computed times after an edit. FPlan
// gives just the number of rows, and the order stays that of the plan.
std::vector<QString> TfrmTime::GridTimes() const
{
    std::vector<QString> times;
    for (int row = 1; row <= int(FPlan.size()); ++row)
        times.push_back(strGrid->Cells(pcTime, row));
    return times;
}

void TfrmTime::SaveToDrawsheet()
{
    // Does nothing without a plan, without a sheet, or when the sheet has no tournament id to save
    // under.
    if (FPlan.empty() || !dr || dr->Sheet().TournamentId() <= 0)
        return;
    const int round = cmbRound->currentIndex();
    // Matches are numbered on through the rounds, so those of the earlier rounds are added up
    // first. With 16 matches in the first round and 8 in the second, choosing the second gives 16,
    // and a session range of 1 to 4 becomes matches 17 to 20.
    const int before = std::accumulate(FRounds.begin(), FRounds.begin() + round, 0,
                                       [](int ASum, const TBoardTimeRound& ARound) { return ASum + ARound.Matches; });
    // The part of the round that belongs to the chosen session, counted within the round.
    const TMatchRange range =
        SessionMatchRange(FRounds[std::size_t(round)].Matches, spSessions->value(), spSession->value());
    TBoardTimeSave save;
    save.FirstMatch = before + range.First;
    save.LastMatch = before + range.Last;
    save.FirstBoard = spBoardNo->value();
    save.BoardsPerGroup = spBoards->value();
    save.Times = GridTimes();
    save.BoardsOnly = chkBoards->isChecked();
    save.Interval = spInterval->value();
    // The index counts from 0, so 1 is the second entry in the round box.
    save.SecondRound = round == 1;
    save.FirstRoundMatches = FRounds.front().Matches;
    save.SheetGroups = dr->Sheet().Groups();
    // The range includes both ends: matches 17 to 20 make 4 steps. At least 1 is used, because a
    // QProgressBar with a range of 0 to 0 shows a busy indicator instead.
    pgBar->setRange(0, std::max(1, save.LastMatch - save.FirstMatch + 1));
    const Result<void> saved = SaveBoardsAndTimes(FConnection, dr->Sheet(), save, [this](int ADone) {
        pgBar->setValue(ADone);
        // The save holds up the event loop, so a normal update would wait until it ended; repaint
        // draws the bar at once.
        pgBar->repaint();
    });
    pgBar->setValue(0);
    if (!saved)
        ShowError(saved.error());
    // Redraws the sheet after a failed save as well as after a successful one.
    if (dr)
        dr->viewport()->update();
}

// The window deletes itself when closed, so a caller must not use the returned pointer after that.
// The sheet is passed on by address and used for as long as the window works on it.
TfrmTime* OpenBoardsAndTimes(QWidget* AOwner, TDrawSheet& ASheet, DbConnection& AConnection)
{
    auto* window = new TfrmTime(AConnection, AOwner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetUp(AOwner, ASheet.Sheet().Sessions(), &ASheet);
    FitToScreen(*window);
    window->show();
    return window;
}

}  // namespace qov
