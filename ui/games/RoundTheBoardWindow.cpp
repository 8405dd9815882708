/*
 * Runs a practice game on doubles for one or two players and logs its visits. A number typed in
 * the input box, or a hit key, goes through EnterHits to the boards; these report back through
 * callbacks, where OnShowData updates the strip, stores the visit, starts a new leg when one is
 * over and passes the turn. Whose turn it is lives in the Tag property of the left arrow, which
 * LeftTurn reads. A match needs its player ids on both legs before NewPracticeMatch creates the
 * match id, and the boards must be enabled or disabled before the arrows are set, because the
 * arrows follow them.
 */
#include "ui/games/RoundTheBoardWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/scoring/Numdarts.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/CallerSounds.h"
#include "engine/scoring/RoundTheBoardSides.h"
#include "platform/Dialogs.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/games/PracticeLogWindow.h"
#include "ui/games/SelectPlayersDialog.h"
#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/RoundTheBoardControls.h"
#include "ui/scoring/RoundTheBoardPanel.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/StatusBar.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// LayoutControls places the strip, the arrows, the input box and the boards from this one height,
// so they move together when it changes.
constexpr int kRtbStripHeight = 145;
// The checkout score whose darts question offers the darts a finishing visit
// of 1, 2 or 3 doubles can have taken.
constexpr int kFinishScores[] = {40, 60, 120};

// Without the auto-fill flag a child widget would not paint its palette's window colour.
void SetBackground(QWidget& AWidget, int AWinColour)
{
    AWidget.setAutoFillBackground(true);
    QPalette colours = AWidget.palette();
    colours.setColor(QPalette::Window, WinColor(AWinColour));
    AWidget.setPalette(colours);
}

// A turn arrow: lit (Tag 1) red, otherwise grey.
void PaintArrow(QLabel& AArrow, bool ALit)
{
    // The property is the game's record of the turn, not just decoration: LeftTurn reads it from
    // the left arrow.
    AArrow.setProperty("Tag", ALit ? 1 : 0);
    AArrow.setStyleSheet(ALit ? QStringLiteral("color: red;") : QStringLiteral("color: grey;"));
}

}  // namespace

TfrmRoundtheBoard::TfrmRoundtheBoard(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), pLog(AConnection), FSound(std::make_unique<TQtSoundPlayer>())
{
    setWindowTitle(QStringLiteral("Round the board on doubles"));
    setObjectName(QStringLiteral("frmRoundtheBoard"));
    setMinimumSize(775, 526);
    MarkArrangesToItsSize(*this);
    SetupWindow();
}

TfrmRoundtheBoard::~TfrmRoundtheBoard() = default;

QString TfrmRoundtheBoard::RulesText()
{
    return QStringLiteral(
        "Starting at No.1 and then 2 and so on, finishing at 20. Each player will be allowed 42 darts. If a player "
        "finishes before he has used his 42 darts, the amount of darts left will count as extra points.\r\nEach "
        "double will count as 2 points. Example: Player finishes on 34 dart then he gets 40 + 8 = 48 points.Player "
        "still needing say double 16 and has used up his 42 darts, then his score will be 30 points.");
}

void TfrmRoundtheBoard::SetupWindow()
{
    SetBackground(*this, Setting::BgroundMainM.Read());
    panTop = new TQovTopPanel(this);
    TQovTopPanelData& strip = panTop->Data();
    strip.Color = Setting::BgroundMainT.Read();
    strip.LegSetBgColour = Setting::BgroundS.Read();
    const int foreground = Setting::FgroundS.Read();
    strip.LegsFont.Color = strip.SetsFont.Color = strip.AveFont.Color = foreground;
    strip.Avesizesmall = true;
    strip.LegsetText = QStringLiteral("POINTS THIS LEG");
    strip.Avetext = QStringLiteral("DARTS");
    strip.Averages = {QStringLiteral("0"), QStringLiteral("0")};
    strip.Showdivider = false;
    strip.ShowAverages = true;
    strip.Showleg = true;
    strip.Showpoints = true;
    // Both sides stay disabled on the strip until NewMatch has players for them.
    strip.Enableleft = false;
    strip.EnableRight = false;

    rtb1 = new TQovRoundTheBoardPanel(this);
    rtb2 = new TQovRoundTheBoardPanel(this);
    rtb2->Panelside = TQovPanelSide::pasRight;
    for (TQovRoundTheBoardPanel* board : {rtb1, rtb2}) {
        board->Settings().Colour = Setting::BgroundMainM.Read();
        // LayoutControls sizes the boards to the window, so they must not size themselves.
        board->Autosize = false;
        // 0 is left and 1 is right. The lambda copies the number, and it then serves as the index
        // into the strip, the log and the status bar.
        const int side = board == rtb1 ? 0 : 1;
        board->OnShowData = [this, side](TQovRoundTheBoardPanel&, int ADarts, int ATotalDarts, int APoints, int AHits,
                                         int APlayerId, int, int ALine, int ALeg, bool ALegend) {
            OnShowData(side, ADarts, APoints, AHits, APlayerId, ALine, ALeg, ATotalDarts, ALegend);
        };
        // After a refused entry the box goes back to 0 and takes the focus, ready for the visit to
        // be entered again.
        board->OnRTBError = [this](TQovRoundTheBoardPanel&, int, int, int, int) {
            txtInput->setFocus();
            ResetNumberEdit(*txtInput, 0);
        };
        // The dart count is passed on by reference, so the number OnGameShot sets reaches the
        // board that asked. Taking it by value would lose the answer.
        board->OnGameShot = [this](TQovRoundTheBoardPanel&, int& ADarts, int AHits, int) { OnGameShot(ADarts, AHits); };
    }

    Arrow1 = new QLabel(QStringLiteral("\u25B6"), this);
    arrow2 = new QLabel(QStringLiteral("\u25C0"), this);
    for (QLabel* arrow : {Arrow1, arrow2}) {
        arrow->setToolTip(QStringLiteral("Click to change order"));
        arrow->setAlignment(Qt::AlignCenter);
        // A label has no click signal, so eventFilter turns the mouse press into a change of turn.
        arrow->installEventFilter(this);
    }
    PaintArrow(*Arrow1, true);
    PaintArrow(*arrow2, false);

    txtInput = new TNumEdit(this);
    // A visit has three darts, so it can hit at most three doubles.
    txtInput->SetMinValue(0);
    txtInput->SetMaxValue(3);
    txtInput->SetiValue(0);
    txtInput->setAlignment(Qt::AlignCenter);
    txtInput->OnEnterPressed = [this](TNumEdit&) { EnterHits(); };
    txtInput->installEventFilter(this);

    auto* panBottom = new QWidget(this);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    SetBackground(*panBottom, Setting::BgroundMainT.Read());
    const auto button = [panBottom](const QString& ACaption, const QString& AHint) {
        auto* push = new QPushButton(ACaption, panBottom);
        push->setToolTip(AHint);
        // The buttons leave the focus in the input box; with the focus on a button, Space would
        // press it instead of entering a miss.
        push->setFocusPolicy(Qt::NoFocus);
        return push;
    };
    cmdRules = button(QStringLiteral("Rules"), QStringLiteral("Show the rules"));
    cmd1 = button(QStringLiteral("1 Player"), QStringLiteral("Round the board with 1 player"));
    cmd2 = button(QStringLiteral("2 Players"), QStringLiteral("Round the board with 2 players"));
    cmdLog = button(QStringLiteral("Log"), QStringLiteral("Show the practice log"));
    cmdReset = button(QStringLiteral("Reset"), QStringLiteral("Reset and start a new match using the same player(s)"));
    cmdHs = button(QStringLiteral("Highscores"), QStringLiteral("Show list of highscores"));
    chkSound = new QCheckBox(QStringLiteral("Sound"), panBottom);
    chkSound->setStyleSheet(QStringLiteral("color: white;"));
    chkSound->setFocusPolicy(Qt::NoFocus);
    chkSound->setEnabled(CallerSoundsAvailable());
    chkSound->setChecked(chkSound->isEnabled() && SoundOn());
    connect(cmdRules, &QPushButton::clicked, this, [] { ShowInfo(RulesText()); });
    connect(cmd1, &QPushButton::clicked, this, [this] { NewMatch(1); });
    connect(cmd2, &QPushButton::clicked, this, [this] { NewMatch(2); });
    connect(cmdReset, &QPushButton::clicked, this, &TfrmRoundtheBoard::cmdResetClick);
    // The log windows open beside this one, as children of the main window.
    const auto area = [this] {
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        return frame ? frame->mdiArea() : nullptr;
    };
    connect(cmdLog, &QPushButton::clicked, this, [this, area] { OpenPracticeLog(0, area(), FConnection); });
    connect(cmdHs, &QPushButton::clicked, this, [this, area] { OpenRtbHighscores(area(), FConnection); });
    // This uses clicked, which setChecked does not emit. Unticking the box below therefore does
    // not run the handler again, and setting it up above does not write the setting.
    connect(chkSound, &QCheckBox::clicked, this, [this](bool AChecked) {
        if (AChecked && !CallerSoundsAvailable()) {
            ShowInfo(QStringLiteral("No compatible sound files found in \"qovsound\" folder !"));
            chkSound->setChecked(false);
        }
        // The state is read from the box rather than from AChecked, because the box may just have
        // been unticked for lack of sound files.
        SetSoundOn(chkSound->isChecked());
        if (!chkSound->isChecked())
            FSound->Silence();
    });

    stBar = new TQovStatusBar(this);
    stBar->AddPanel(width() / 2);
    stBar->AddPanel(0);
    // State 6 is the one used without a match: here at the start, and in NewMatch when no match id
    // could be created. NewMatch passes 5 for two players and 0 for one.
    EnableControls(6);
}

// Stacks the status bar and the buttons from the bottom and the strip from the top, and gives the
// boards what is left. At a width of 775 the input box is 55 wide (775 / 14.05) and starts at 360.
// A board is (775 - 55) / 2 - 16 = 344 wide, so the left one spans 6 to 350 and the right one
// starts at 425, with a gap of 10 on either side of the box.
void TfrmRoundtheBoard::LayoutControls()
{
    const int cw = width();
    const int ch = height();
    const int statusHeight = stBar->sizeHint().height();
    stBar->setGeometry(0, ch - statusHeight, cw, statusHeight);
    stBar->Panel(0)->setFixedWidth(cw / 2);
    const int bottomHeight = 40;
    // The bar is not a member and is found by its object name, which must stay the one given in
    // SetupWindow.
    auto* panBottom = findChild<QWidget*>(QStringLiteral("panBottom"));
    panBottom->setGeometry(0, ch - statusHeight - bottomHeight, cw, bottomHeight);
    int x = 6;
    for (QWidget* control : std::initializer_list<QWidget*>{cmdRules, cmd1, cmd2, cmdLog, cmdReset, cmdHs, chkSound}) {
        control->setGeometry(x, 8, 90, 24);
        x += 96;
    }
    panTop->setGeometry(0, 0, cw, kRtbStripHeight);
    const int inputWidth = int(std::lround(cw / 14.05));
    const int inputHeight = ch > 0 ? int(std::lround(ch / 15.29)) : txtInput->height();
    const int arrowSize = 24;
    const int inputTop = kRtbStripHeight + arrowSize + 5;
    txtInput->setGeometry((cw - inputWidth) / 2, inputTop, inputWidth, inputHeight);
    if (ch > 0) {
        QFont font = txtInput->font();
        font.setPointSize(std::max(6, int(std::lround(cw / 39.6))));
        txtInput->setFont(font);
    }
    // The arrows are centred on the left and right edges of the input box, hence half an arrow's
    // size is taken off.
    Arrow1->setGeometry(txtInput->x() - arrowSize / 2, kRtbStripHeight + 2, arrowSize, arrowSize);
    arrow2->setGeometry(txtInput->x() + inputWidth - arrowSize / 2, kRtbStripHeight + 2, arrowSize, arrowSize);
    const int boardTop = kRtbStripHeight + 2;
    const int boardHeight = ch - statusHeight - bottomHeight - boardTop - 4;
    const int boardWidth = (cw - inputWidth) / 2 - 16;
    // A window given less room than it was designed for shrinks its boards,
    // which paint to their size, below their own smallest size.
    for (TQovRoundTheBoardPanel* board : {rtb1, rtb2})
        board->setMinimumSize(board->minimumSize().boundedTo(QSize(std::max(0, boardWidth), std::max(0, boardHeight))));
    // A widget cannot be made smaller than its minimum size, so the minimum has to be lowered
    // before these calls.
    rtb1->setGeometry(6, boardTop, boardWidth, boardHeight);
    rtb2->setGeometry(cw - boardWidth - 6, boardTop, boardWidth, boardHeight);
}

void TfrmRoundtheBoard::EnableControls(int AState)
{
    EnableRtbControls(rtb1, rtb2, txtInput, AState, arrow2, Arrow1, cmdReset);
    // The panel's own flag is copied from the widget state that EnableRtbControls has just set, so
    // this must come after it.
    rtb1->SetEnablepanel(rtb1->isEnabled());
    rtb2->SetEnablepanel(rtb2->isEnabled());
}

// Anything but a lit left arrow counts as the right side's turn, also when neither arrow is lit.
bool TfrmRoundtheBoard::LeftTurn() const
{
    return Arrow1->property("Tag").toInt() == 1;
}

// The wish for a side gives way to the boards. With only the left board enabled, asking for the
// right yields left = true, and the left arrow stays lit. With both disabled, neither arrow is lit
// whichever side is asked for.
void TfrmRoundtheBoard::SetTurnArrows(bool ALeftLit)
{
    // An arrow whose board is disabled is never lit.
    const bool left = ALeftLit ? rtb1->isEnabled() : !rtb2->isEnabled();
    PaintArrow(*Arrow1, left && rtb1->isEnabled());
    PaintArrow(*arrow2, !left && rtb2->isEnabled());
}

// Keeps the starter in step in three places: the mark on the strip, the started flags of the two
// legs, which are always opposite, and the turn, since the starter throws first.
void TfrmRoundtheBoard::SetStarter(bool ALeft)
{
    panTop->Data().Bulletside = ALeft ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    rtb1->Leg().Startedleg = ALeft;
    rtb2->Leg().Startedleg = !ALeft;
    SetTurnArrows(ALeft);
    panTop->update();
}

void TfrmRoundtheBoard::AskStarter()
{
    ChoiceRequest request;
    request.text = QStringLiteral("Who starts the match?");
    request.buttons = {QStringLiteral("Left"), QStringLiteral("Right")};
    // Only answer 1, the second button, makes the right side start; whatever else comes back
    // counts as left.
    SetStarter(Dialogs().choose(request) != 1);
}

// Takes the players from the legs, so their ids must be set before the call. On failure it returns
// before the log or a leg gets a new id.
Result<int> TfrmRoundtheBoard::NewPracticeMatch()
{
    const Result<int> id = NewRtbMatchId(rtb1->Leg().PlayerId, rtb2->Leg().PlayerId, FConnection);
    if (!id)
        return id;
    pLog.SetMatchId(id.value());
    // A player id of 0 marks an empty side, whose leg gets no match id.
    for (TQovRoundTheBoardPanel* board : {rtb1, rtb2})
        if (board->Leg().PlayerId > 0)
            board->Leg().MatchId = id.value();
    return id;
}

void TfrmRoundtheBoard::NewMatch(int ASides)
{
    int result = 0;
    // Cancelling here leaves a running match untouched, as nothing has been reset yet.
    const TQovIds players = SelectPracticePlayers(0, ASides, result);
    if (result != mrOk)
        return;
    TQovTopPanelData& strip = panTop->Data();
    rtb1->Reset(true);
    rtb2->Reset(true);
    ClearRtbSideNames(strip, 2);
    stBar->SetPanelText(0, QString());
    stBar->SetPanelText(1, QString());
    strip.Points.Clear();
    strip.Leg = 1;
    rtb1->Leg().Startedleg = true;
    rtb2->Leg().Startedleg = false;
    // A player who cannot be shown is reported, but the match still goes on with that id.
    if (const Result<void> shown = ShowRtbPlayer(players.Player1(), strip, 0, FConnection); !shown)
        ShowError(shown.error());
    rtb1->Leg().PlayerId = players.Player1();
    strip.Enableleft = true;
    strip.EnableRight = false;
    // Two sides asked for without a second player become a match for one. The id 0 on the right
    // leg then tells OnShowData that there is no opponent.
    const bool two = ASides > 1 && players.Player2() > 0;
    rtb2->Leg().PlayerId = two ? players.Player2() : 0;
    if (two) {
        if (const Result<void> shown = ShowRtbPlayer(players.Player2(), strip, 1, FConnection); !shown)
            ShowError(shown.error());
        EnableControls(5);
        strip.EnableRight = true;
    } else {
        EnableControls(0);
    }
    // This has to follow EnableControls, because the arrows depend on which boards are enabled.
    SetTurnArrows(true);
    // Without a match id the visits could not be logged under this match, so the controls go back
    // to the state without a match.
    if (const Result<int> id = NewPracticeMatch(); !id) {
        ShowRecordError(id.error(), this);
        EnableControls(6);
        return;
    }
    if (two)
        AskStarter();
    else
        SetStarter(true);
    txtInput->setFocus();
}

void TfrmRoundtheBoard::cmdResetClick()
{
    if (AskYesNo(QStringLiteral("Reset"), QStringLiteral("Cancel"),
                 QStringLiteral("Reset match and start over with the same player(s)?"))
        != mrYes)
        return;
    // The new match is created from the player ids on the legs, so this relies on Reset(true)
    // leaving them in place.
    rtb1->Reset(true);
    rtb2->Reset(true);
    panTop->Data().Points.Clear();
    if (const Result<int> id = NewPracticeMatch(); !id) {
        ShowRecordError(id.error(), this);
        return;
    }
    AskStarter();
    panTop->update();
}

// Enter in the box and the hit keys both end up here. The turn is read before the visit is handed
// over, because the visit itself may change it. The callback only adds the caller's voice and does
// nothing with the sound off.
void TfrmRoundtheBoard::EnterHits()
{
    const bool soundOn = chkSound->isEnabled() && chkSound->isChecked();
    const TQovTopPanelData& strip = panTop->Data();
    EnterRtbHits(*txtInput, *rtb1, *rtb2, LeftTurn(), [this, soundOn, &strip](bool ALeftThrew, int AHits, int ALeg) {
        if (!soundOn)
            return;
        CallRtbVisit(*FSound, ALeftThrew, false, false, false, false, AHits, ALeg, ReadCallerPrefixes(),
                     strip.Players.Rightvalue, strip.Players.Leftvalue);
    });
}

// The turn goes to the right only from the left and only if the right board is enabled. In a match
// for one, a click therefore leaves the left arrow lit.
void TfrmRoundtheBoard::ChangeTurn()
{
    const bool toRight = LeftTurn() && rtb2->isEnabled();
    SetTurnArrows(!toRight);
    // Before the first dart of a leg the starter changes with the turn.
    if (rtb1->Leg().Darts() == 0 && rtb2->Leg().Darts() == 0)
        SetStarter(!toRight);
}

void TfrmRoundtheBoard::OnGameShot(int& ADarts, int AHits)
{
    // Hits outside 1 to 3 are pulled into that range, so the index stays inside the table. Two
    // doubles give index 1 and ask about a score of 60.
    const int score = kFinishScores[std::clamp(AHits, 1, 3) - 1];
    const int darts = TQovNumdarts::GetDartsUsed(score);
    // A cancelled question is passed back to the board as -1 instead of a number of darts.
    ADarts = darts == TQovNumdarts::Cancelled ? -1 : darts;
}

void TfrmRoundtheBoard::OnShowData(int ASide, int ADarts, int APoints, int AHits, int APlayerId, int ALine, int ALeg,
                                   int ALegDarts, bool ALegend)
{
    TQovRoundTheBoardPanel& board = ASide == 0 ? *rtb1 : *rtb2;
    TQovRoundTheBoardPanel& other = ASide == 0 ? *rtb2 : *rtb1;
    // This must be read before the resets below, which start new legs on both boards; the decision
    // on the next starter at the end still needs the old answer.
    const bool otherFull = other.Leg().IsFull();
    const bool two = rtb2->Leg().PlayerId > 0;
    TQovTopPanelData& strip = panTop->Data();

    // The visit on the strip, then in the log.
    bool legAdvanced = false;
    if (ALegend) {
        // A lone player's board starts over as soon as the leg ends. With two players, the first
        // finished board stays as it is until the other is full too, and then both start over and
        // the leg number rises by one.
        if (!two) {
            board.Reset(false);
            legAdvanced = true;
        } else if (otherFull) {
            rtb1->Reset(false);
            rtb2->Reset(false);
            legAdvanced = true;
        }
        if (legAdvanced)
            ++strip.Leg;
    }
    const bool shownEmpty = ALegend && legAdvanced;
    strip.Legs.SetValue(ASide, shownEmpty ? 0 : APoints);
    SideText(strip.Averages, ASide) = QString::number(shownEmpty ? 0 : ALegDarts);
    // The strip's points keep the best leg of the match so far. After a leg of 48, the next one
    // leaves the 48 standing until it reaches more.
    if (APoints > strip.Points.GetValue(ASide))
        strip.Points.SetValue(ASide, APoints);
    if (legAdvanced && two) {
        strip.Legs.SetValue(1 - ASide, 0);
        SideText(strip.Averages, 1 - ASide) = QStringLiteral("0");
    }
    panTop->update();
    // The leg number comes from the board's report, not from the strip, which may already have
    // moved on to the next leg. A failed write is reported and play goes on.
    if (const Result<void> stored = pLog.AddScore(AHits, APoints, ALeg, ASide, ALine, APlayerId, ADarts); !stored)
        ShowRecordError(stored.error(), this);

    // The list is read back from the database, so the visit has to be stored first.
    if (ALegend)
        ShowLegPointsList(ASide, APlayerId);
    if (!two)
        return;
    // If the left side started this leg, the right side starts the next, and the reverse. If the
    // other board is full but this one is not, neither branch runs and the same side keeps
    // throwing until its own leg ends.
    if (ALegend && otherFull) {
        // Both legs are over: the other side starts the next one.
        SetStarter(!rtb1->Leg().Startedleg);
    } else if (!otherFull && other.isEnabled()) {
        SetTurnArrows(ASide != 0);
    }
}

void TfrmRoundtheBoard::ShowLegPointsList(int ASide, int APlayerId)
{
    const Result<QStringList> legs = TQovPracticelog::GetPointsByLegs(APlayerId, pLog.MatchId(), FConnection);
    // On an error the old text stays and nothing is reported. The panel number is the side, so the
    // left player's legs stand in the left panel.
    if (legs)
        stBar->SetPanelText(ASide, legs.value().join(QStringLiteral(", ")));
}

bool TfrmRoundtheBoard::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Returning true ends the event here. The second press of a double click arrives as a
    // different event type, so a double click changes the turn once.
    if ((AWatched == Arrow1 || AWatched == arrow2) && AEvent->type() == QEvent::MouseButtonPress) {
        ChangeTurn();
        return true;
    }
    // The filter sees the key before the input box does, so Space and F1 to F3 enter hits instead
    // of being handled as typing.
    if (AWatched == txtInput && AEvent->type() == QEvent::KeyPress
        && EnterHitsOfKey(static_cast<QKeyEvent*>(AEvent)->key()))
        return true;
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TfrmRoundtheBoard::EnterHitsOfKey(int AKey)
{
    // While the left board is disabled no hits are taken, and the key goes on to its usual
    // handling.
    if (!rtb1->isEnabled())
        return false;
    static const std::pair<int, int> keys[] = {{Qt::Key_Space, 0}, {Qt::Key_F1, 1}, {Qt::Key_F2, 2}, {Qt::Key_F3, 3}};
    for (const auto& [code, hits] : keys)
        if (AKey == code) {
            // The sound box stays as it is while the key is handled.
            const QSignalBlocker quiet(chkSound);
            // EnterHits takes the number from the box, so it must be written there first. F2 puts
            // 2 in the box and then follows the same path as typing 2 and pressing Enter.
            txtInput->SetiValue(hits);
            EnterHits();
            return true;
        }
    return false;
}

void TfrmRoundtheBoard::keyPressEvent(QKeyEvent* AEvent)
{
    // The keys of the hits reach the window from any of its controls that
    // leaves them (a button after its click, the sound box).
    if (EnterHitsOfKey(AEvent->key()))
        return;
    QWidget::keyPressEvent(AEvent);
}

void TfrmRoundtheBoard::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    LayoutControls();
}

void TfrmRoundtheBoard::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    LayoutControls();
    // A disabled box cannot take the focus, which is the case to expect before a match has begun.
    if (txtInput->isEnabled())
        txtInput->setFocus();
}

void TfrmRoundtheBoard::closeEvent(QCloseEvent* AEvent)
{
    // The size of the surrounding frame is stored, not that of this widget, because
    // OpenRoundTheBoard gives it back to the frame.
    const QWidget& frame = ChildFrame(*this);
    Setting::RTBwidth.Write(frame.width());
    Setting::RTBheight.Write(frame.height());
    QWidget::closeEvent(AEvent);
}

TfrmRoundtheBoard* OpenRoundTheBoard(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmRoundtheBoard(AConnection);
    // Among maximised children it opens maximised like them: a size given
    // to a maximised frame would leave it at the top left without its title.
    QWidget& frame = ShowAsChild(*window, AArea);
    if (!frame.isMaximized())
        frame.resize(Setting::RTBwidth.Read(), Setting::RTBheight.Read());
    return window;
}

}  // namespace qov
