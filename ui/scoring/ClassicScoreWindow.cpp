/*
 * Builds the classic two-sheet score window, starts a match in it and keeps its picture in step
 * with the sheets. Construction creates the controls, gives the data panels to the recorder, loads
 * the settings and then finishes. StartMatch settles the first thrower, tells sheets and recorder,
 * then lays out the window and marks the turn. Sett_pil reads the left arrow's Tag and both sheets
 * to set tips, frame colours and the strip, while ArrangeControls places the controls from one
 * computed FLayout. Closing saves size and state before the match is left.
 */
#include "ui/scoring/ClassicScoreWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SheetRowNames.h"
#include "engine/scoring/Starters.h"
#include "platform/WindowMessages.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/VisitInputHook.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A widget without the property gives an invalid QVariant, which toInt turns into 0, so an
// untagged arrow reads as not marked.
int TagOf(const QWidget* AWidget)
{
    return AWidget->property(TagProperty).toInt();
}

// The palette alone is not enough: a child widget leaves its background to its parent unless auto
// fill is on.
void SetWindowColour(QWidget* AWidget, int AColour)
{
    QPalette palette = AWidget->palette();
    palette.setColor(QPalette::Window, WinColor(AColour));
    AWidget->setPalette(palette);
    AWidget->setAutoFillBackground(true);
}

// Text on the system's colours, readable on any window and frame colour.
void KeepSystemColours(QWidget* AWidget)
{
    // Writing a role back with its own colour looks idle but marks it as set explicitly in this
    // palette. Without that mark the widget would take Window and WindowText from its parent,
    // whose palette carries the user's colours.
    QPalette system = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        system.setColor(role, system.color(role));
    AWidget->setPalette(system);
    AWidget->setAutoFillBackground(true);
}

}  // namespace

// The order of the calls matters: the recorder needs the data panels CreateControls makes, and
// SetThrowForBull needs bBullthrow, which ReadSettings fills.
TfrmMain::TfrmMain(QWidget* AParent) : TScoreWindowBase(AParent, 1)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Player A v Player B"_s);
    setMinimumSize(790, 480);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolTip(u"RIGHT click for options"_s);
    CreateControls();

    CreateRecorder(&panDataLeft->Data(), &panDataRight->Data());
    FRecorder->OnChangeCountyplayer = [this](ScoreSheet&, int ASetsPlayed) { ChangeCountyPlayer(ASetsPlayed); };
    SetRecoveryFlag(true);
    ReadSettings();
    CreateMenus();
    FRecorder->SetThrowForBull(bBullthrow);
    FinishCreation();
}

// Defined here and not in the header, as FRowNames points to a type the header just declares;
// unique_ptr needs the full type to delete it.
TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateControls()
{
    panTop = new TQovTopPanel(this);
    panDataLeft = new TQovDataPanel(this);
    panDataRight = new TQovDataPanel(this);
    panDataRight->AlignedRight = true;
    panDataRight->Data().Panelside = TQovPanelSide::pasRight;

    // Each frame paints the band around its sheet in its side's colour.
    for (QFrame** frame : {&panScoreL, &panScoreR}) {
        *frame = new QFrame(this);
        (*frame)->setAttribute(Qt::WA_OpaquePaintEvent);
        (*frame)->installEventFilter(this);
    }
    strScore1 = new TScoreGrid(panScoreL);
    strScore2 = new TScoreGrid(panScoreR);
    strScore1->setObjectName(u"strScore1"_s);
    strScore2->setObjectName(u"strScore2"_s);
    // Corrections go through the recorder, so the grids open none themselves.
    LinkSheets();
    for (TScoreGrid* grid : {strScore1, strScore2}) {
        // The sheets ask for a tie-break themselves when the legs are level.
        grid->Sheet().SetOnSetTiebreak([this](ScoreSheet&) { ShowTieBreak(true, u"Tie-break on"_s); });
        grid->Sheet().SetOnRejectTieBreak([this](ScoreSheet&) { ShowTieBreak(false, u"Tie-break: Off"_s); });
        // The ids are taken at the moment the set ends, so iPl1 and iPl2 still name the two who
        // played it if the sheets move on to other players afterwards.
        grid->Sheet().SetOnSetEnd([this](ScoreSheet&, int, int) {
            FCaller->SetEnded();
            iPl1 = strScore1->Sheet().PlayerId();
            iPl2 = strScore2->Sheet().PlayerId();
        });
        grid->SetOnBeforePaint([this](TScoreGrid& ASender, int APlayer, int ARow, QString& AText) {
            AText = SheetRowName(ASender, APlayer, ARow);
        });
    }

    // The parent is chosen by comparing values, not addresses. In the first round both pointers
    // are still null, so *shot equals panShotL and the left frame is taken; in the second panShotL
    // is set and panShotR is null, so the right frame is. Swapping the two in the list would break
    // this.
    for (QLabel** shot : {&panShotL, &panShotR}) {
        *shot = new QLabel(*shot == panShotL ? panScoreL : panScoreR);
        (*shot)->setFont(QFont(u"Tahoma"_s, 8, QFont::Bold));
        (*shot)->setToolTip(u"Doubleclick to hide"_s);
        KeepSystemColours(*shot);
        (*shot)->installEventFilter(this);
        (*shot)->hide();
    }

    CreateInputAndArrows();
    for (QLabel* arrow : {Arrow1, arrow2})
        arrow->setToolTip(u"Click to change order"_s);

    cmdSwitch = new QPushButton(u"Swap sides"_s, this);
    cmdSwitch->setFocusPolicy(Qt::NoFocus);
    cmdSwitch->hide();
    connect(cmdSwitch, &QPushButton::clicked, this, [this] { cmdSwitchClick(); });
    cmdTieOn = new QPushButton(u"Tie-break on"_s, this);
    cmdTieOn->setCheckable(true);
    // Checked before toggled is connected, so the starting state reaches neither the sheets nor
    // the main window.
    cmdTieOn->setChecked(true);
    cmdTieOn->hide();
    connect(cmdTieOn, &QPushButton::toggled, this, [this](bool APressed) { SetTieBreak(APressed); });
    cmdChangeF = new QPushButton(u"Settings"_s, this);
    cmdChangeF->hide();

    panHitsond = new QFrame(this);
    panHitsond->setFrameShape(QFrame::Panel);
    panHitsond->resize(150, 70);
    auto* caption = new QLabel(u"Throws on double"_s, panHitsond);
    caption->setGeometry(4, 2, 142, 16);
    imgLeft = new QLabel(u"<"_s, panHitsond);
    imgLeft->setGeometry(4, 30, 20, 20);
    imgRight = new QLabel(u">"_s, panHitsond);
    imgRight->setGeometry(126, 30, 20, 20);
    numThrows = new QSpinBox(panHitsond);
    numThrows->setRange(0, 3);
    numThrows->setAlignment(Qt::AlignCenter);
    numThrows->setGeometry(45, 24, 60, 32);
    numThrows->setToolTip(u"Press Enter to save the throws at doubles (the double included when it was hit).\n"
                          u"Enter 0 to close without saving."_s);
    numThrows->installEventFilter(this);
    panHitsond->hide();

    // The window's keys come before the entry rules.
    new TVisitInputHook(
        txtInput, [this](int AValue, bool APointsLeft) { EnterScore(AValue, APointsLeft); }, [] { return false; },
        panHitsond, this);

    stBar = new TQovStatusBar(this);
    // Panels are addressed by position, so their order is fixed: StartMatch writes the best-of
    // text into 2, and 3 is the Live score button.
    stBar->AddPanel(90);
    stBar->AddPanel(170, Qt::AlignCenter);
    stBar->AddPanel(175, Qt::AlignCenter);
    stBar->AddPanel(70, Qt::AlignCenter, TStatusPanelStyle::Button);
    stBar->SetPanelText(3, u"Live score"_s);
    // The darts of the won legs at the right end: the last panel takes the
    // width the others leave, so that a window narrower than the designed
    // one does not cut it.
    stBar->AddPanel(0, Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmMain::ReadSettings()
{
    TQovTopPanelData& strip = panTop->Data();

    strip.ShowAverages = Setting::ShowAverages.Read();
    strip.Showlegave = Setting::Showlegave.Read();
    const bool average3 = Setting::Average3.Read();

    bBullthrow = Setting::Throwforbull.Read();
    bShowNamesInSS = Setting::ShowNamesInScoreSheets.Read();
    bShowHits = Setting::DartsOnDoubles.Read();
    FCaller->ReadSettings();
    strip.ShowFlags = Setting::Flags.Read();
    const bool tieInMatch = Setting::Tiebreaklegs.Read();
    resize(Setting::SCwidth.Read(), Setting::SCheight.Read());
    // A window left minimised opens normal: the operator is about to score.
    const bool maximised = Setting::ShowMaximizedScoreSheet.Read()
                        || Setting::WMs.Read() == msg::mainwindow::wsMaximised;
    FOpeningState = maximised ? Qt::WindowMaximized : Qt::WindowNoState;

    for (TScoreGrid* grid : {strScore1, strScore2}) {
        ScoreSheet& sheet = grid->Sheet();
        grid->MaxFrom = Setting::MaxValFrom.Read();
        grid->Showdivider = Setting::Divider.Read();
        grid->Restcolor = Setting::clLeft.Read();
        sheet.SetRows(Setting::Rows.Read());
        sheet.SetAskfortieinlegs(tieInMatch);
        sheet.SetShow3dartAverage(average3);
        grid->Maxcolor = Setting::MaxColour.Read();
        sheet.SetShowToncolor(Setting::Toncolor.Read());
        sheet.SetTonColor(Setting::TonColour.Read());
        grid->Scorecolor = Setting::clScores.Read();
        grid->Dividercolor = Setting::clDivider.Read();
        grid->Namecolour = Setting::Pairstriplcolour.Read();
        // Called last in the loop, after the row count and the display options are in place.
        grid->ResizeSheet();
    }
    strip.PlayersFont.Color = Setting::Namecolour.Read();
    cBorder = Setting::Bordercolour.Read();
    strip.LegSetBgColour = Setting::BgroundS.Read();
    const int figures = Setting::FgroundS.Read();
    strip.LegsFont.Color = figures;
    strip.SetsFont.Color = figures;
    strip.AveFont.Color = figures;
    strip.Color = Setting::BgroundMainT.Read();
    FWindowColour = Setting::BgroundMainM.Read();
    const int columns = Setting::BgroundMainL.Read();
    panDataLeft->Data().BgColour = columns;
    panDataRight->Data().BgColour = columns;
    SetWindowColour(this, FWindowColour);
    // SetFrameColour skips a colour that equals the stored one, so the fields must start with what
    // the frames show: both unmarked.
    FFrameColours = {FWindowColour, FWindowColour};
    KeepSystemColours(stBar);
    strScore1->NumDartsBgColor = FWindowColour;
    strScore2->NumDartsBgColor = FWindowColour;
    Showsets(false);
}

// --- Opening a match -----------------------------------------------------------------

void TfrmMain::StartMatch()
{
    // Copies names and teams from the sheets to the strip first; the overload called at the end
    // leaves those alone. With no starter passed, it asks.
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    strip.Players.Leftvalue = left.PlayerName();
    strip.Players.Rightvalue = right.PlayerName();
    strip.Teams.Leftvalue = left.PlayerCountry();
    strip.Teams.Rightvalue = right.PlayerCountry();
    StartMatch(left.PlayerName() + u" v "_s + right.PlayerName());
}

void TfrmMain::StartMatch(const QString& ACaption, int AStarter)
{
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    // Named before the question, which the window stands behind.
    SetShownTitle(*this, ACaption);
    const bool county = left.GameType() == TGameType::gtCounty;
    // AStarter 1 gives true and 2 gives false, both without a question, because the short-circuit
    // stops before AskLeftSideStarts. With 0, or any other number, the operator is asked.
    const bool leftStarts = AStarter == 1 || (AStarter != 2 && AskLeftSideStarts(county));
    left.SetStartedMatch(leftStarts);
    right.SetStartedMatch(!leftStarts);
    // An error is shown but does not stop the method: the strip, the layout and the turn are still
    // filled in.
    if (const Result<void> started = FRecorder->StartMatch(); !started)
        ShowError(started.error());
    TQovTopPanelData& strip = panTop->Data();
    strip.PlayerIds.SetLeftvalue(left.PlayerId());
    strip.PlayerIds.SetRightvalue(right.PlayerId());
    stBar->SetPanelText(2, left.GetBestOfLegSetsText());
    UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), left, right);
    // The layout comes before the turn mark, as DrawArrows takes the arrow size from FLayout.
    ArrangeControls();
    Sett_pil(Side(), false);
}

void TfrmMain::SetSoundPlayer(std::unique_ptr<TSoundPlayer> APlayer)
{
    FCaller->SetSoundPlayer(std::move(APlayer));
}

// --- Layout -----------------------------------------------------------------------------

void TfrmMain::AlignPanels(int APlacement)
{
    // Written first, because ArrangeControls reads the placement back from the setting.
    Setting::StatsPanels.Write(APlacement);
    ArrangeControls();
}

void TfrmMain::Showsets(bool AShow)
{
    panTop->Data().ShowSets = AShow;
    panTop->Data().Repaint();
}

void TfrmMain::ArrangeControls()
{
    if (FLoading)
        return;
    TClassicControlSizes sizes;
    sizes.StatusBarHeight = stBar->sizeHint().height();
    sizes.ArrowSize = ArrowSize(width(), 30);
    sizes.ChangeFormat = cmdChangeF->sizeHint();
    sizes.TieBreak = cmdTieOn->sizeHint();
    sizes.HitsOnDouble = panHitsond->size();
    sizes.SwapSides = cmdSwitch->sizeHint();
    sizes.ShotHeight = panShotL->fontMetrics().height() + 4;
    // FLayout.Kept from the layout before is handed in again, so ClassicLayout can carry values
    // over from one call to the next. Without a stored placement -1 stands, the outer edges.
    FLayout = ClassicLayout(size(), Setting::StatsPanels.Read(-1), sizes, FLayout.Kept);

    panTop->setGeometry(FLayout.Top);
    panDataLeft->setGeometry(FLayout.DataLeft);
    panDataRight->setGeometry(FLayout.DataRight);
    panDataLeft->setVisible(FLayout.DataVisible);
    panDataRight->setVisible(FLayout.DataVisible);
    panScoreL->setGeometry(FLayout.ScoreL);
    panScoreR->setGeometry(FLayout.ScoreR);
    // One rectangle serves both sheets: each lies in its own frame, and child geometry counts from
    // the parent's corner.
    strScore1->setGeometry(FLayout.Sheet);
    strScore2->setGeometry(FLayout.Sheet);
    panShotL->setGeometry(FLayout.ShotL);
    panShotR->setGeometry(FLayout.ShotR);
    Arrow1->setGeometry(FLayout.Arrow1);
    arrow2->setGeometry(FLayout.Arrow2);
    txtInput->setGeometry(FLayout.Input);
    if (FLayout.InputFontSize > 0) {
        QFont font = txtInput->font();
        font.setPointSize(FLayout.InputFontSize);
        txtInput->setFont(font);
    }
    cmdChangeF->setGeometry(FLayout.ChangeFormat);
    cmdTieOn->setGeometry(FLayout.TieBreak);
    panHitsond->setGeometry(FLayout.HitsOnDouble);
    cmdSwitch->setGeometry(FLayout.SwapSides);
    stBar->setGeometry(0, height() - stBar->sizeHint().height(), width(), stBar->sizeHint().height());
    Showsets(StripShowsSets(strScore1->Sheet().GameType()));
    DrawArrows();
    FocusInput();
}

void TfrmMain::DrawArrows()
{
    PaintArrows(FLayout.Arrow1.width() > 0 ? FLayout.Arrow1.width() : ArrowSize(width(), 30));
}

void TfrmMain::FocusInput()
{
    // While the throws-at-doubles panel is open its spin box has to keep the keyboard; taking it
    // would send the count into the score input.
    if (isVisible() && txtInput->isVisible() && txtInput->isEnabled() && !panHitsond->isVisible())
        txtInput->setFocus(Qt::OtherFocusReason);
}

// --- Whose turn it is ---------------------------------------------------------------

void TfrmMain::Sett_pil(bool ASide, bool AKeepArrows)
{
    // A minimised window is marked as any other, without a message.
    if (!AKeepArrows) {
        // With AKeepArrows set, ASide has no effect at all: everything below goes by the arrow's
        // Tag as it stands.
        PointArrows(ASide);
        DrawArrows();
    }
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    const bool tips = Setting::ShowOutshotTip.Read();
    ShowShotTip(*panShotL, left, tips);
    ShowShotTip(*panShotR, right, tips);
    const bool leftMarked = TagOf(Arrow1) == 1;
    SetFrameColour(0, leftMarked ? cBorder : FWindowColour);
    SetFrameColour(1, leftMarked ? FWindowColour : cBorder);

    TQovTopPanelData& strip = panTop->Data();
    // At a leg start the marked side is taken as the one that opens the leg. A match with nothing
    // thrown yet overrides this below.
    if (AtLegStart(left) && AtLegStart(right))
        strip.Bulletside = leftMarked ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    // Nothing scored on either sheet: the starter is worked out from the match's first thrower
    // instead of the arrows. With sets in play, legs won 2 and 1 make leg 4, and sets won 1 and 0
    // make set 2; without sets the leg is LegNum() + 1 and the set 0.
    if (left.TotalPoints() == 0 && left.TotalDarts() == 0 && right.TotalPoints() == 0 && right.TotalDarts() == 0) {
        const bool sets = left.IsSetActive();
        const int leg = sets ? left.LegsWon() + right.LegsWon() + 1 : left.LegNum() + 1;
        const int set = sets ? left.SetsWon() + right.SetsWon() + 1 : 0;
        strip.Bulletside = LeftStartsLeg(leg, set, left.StartedMatch()) ? TQovPanelSide::pasLeft
                                                                        : TQovPanelSide::pasRight;
    }
    strip.Repaint();
}

void TfrmMain::SetFrameColour(int ASide, int AColour)
{
    int& colour = FFrameColours.at(std::size_t(ASide));
    if (colour == AColour)
        return;
    colour = AColour;
    // Only the band around the sheet shows the colour: the sheet itself is
    // not painted again.
    QFrame* frame = ASide == 0 ? panScoreL : panScoreR;
    const TScoreGrid* sheet = ASide == 0 ? strScore1 : strScore2;
    frame->update(QRegion(frame->rect()).subtracted(QRegion(sheet->geometry())));
}

void TfrmMain::PaintFrame(QFrame& AFrame, const QRegion& ARegion)
{
    // Only the parts asked for: after a turn change the band around the
    // sheet, not the frame's whole bounding rectangle.
    QPainter painter(&AFrame);
    // The frames are set to WA_OpaquePaintEvent, so Qt clears nothing beforehand and each part of
    // the region has to be filled here.
    const QColor colour = WinColor(FFrameColours.at(&AFrame == panScoreL ? 0 : 1));
    for (const QRect& part : ARegion)
        painter.fillRect(part, colour);
}

// Answers the sheets' own tie-break request, while SetTieBreak serves the button. An accepted
// tie-break is set on both sheets when no sets are played; a refusal changes just the button and
// the main window's check.
void TfrmMain::ShowTieBreak(bool AOn, const QString& ACaption)
{
    SendMessage(MainWindow(), msg::mainwindow::TieBreakChecked, 0, AOn ? 1 : 0);
    {
        // Without the blocker setChecked would emit toggled and run SetTieBreak, which writes AOn
        // to both sheets whatever the set state and sends the message a second time.
        const QSignalBlocker quiet(cmdTieOn);
        cmdTieOn->setChecked(AOn);
    }
    cmdTieOn->setText(ACaption);
    cmdTieOn->show();
    if (AOn && !strScore1->Sheet().IsSetActive()) {
        strScore1->Sheet().SetTieBreak(true);
        strScore2->Sheet().SetTieBreak(true);
    }
}

void TfrmMain::SetTieBreak(bool AOn)
{
    cmdTieOn->setText(AOn ? u"Tie-break on"_s : u"Tie-break off"_s);
    strScore1->Sheet().SetTieBreak(AOn);
    strScore2->Sheet().SetTieBreak(AOn);
    SendMessage(MainWindow(), msg::mainwindow::TieBreakChecked, 0, AOn ? 1 : 0);
}

void TfrmMain::ShowShotTip(QLabel& AShot, const ScoreSheet& ASheet, bool ATips)
{
    // No tip is shown when tips are off or when the sheet's points have no suggestion: both give
    // an empty text, which hides the label.
    const QString tip = ATips ? CheckoutSuggestion(ASheet.PointsLeft()) : QString();
    AShot.setText(tip);
    AShot.setVisible(!tip.isEmpty());
}

void TfrmMain::ChangeOrder()
{
    // The recorder changes first, so Side() below already gives the new side. Digits typed so far
    // are dropped, as they were meant for the other player.
    FRecorder->ChangeOrder();
    Sett_pil(Side(), false);
    txtInput->clear();
    FocusInput();
}

// --- Window events ------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    FocusInput();
}

void TfrmMain::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // ActivationChange also arrives when the window loses activation, hence the second test.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow()) {
        TellUndoState();
        FocusInput();
    }
}

void TfrmMain::closeEvent(QCloseEvent* AEvent)
{
    Setting::SCwidth.Write(width());
    Setting::SCheight.Write(height());
    // Inside the main window the state belongs to the frame around this widget, its parent; a
    // window without a parent is asked itself.
    const Qt::WindowStates state = (parentWidget() ? parentWidget() : this)->windowState();
    // A window can be minimised and maximised at once. Minimised is tested first, so such a window
    // is stored as minimised, and ReadSettings then does not open it maximised on that account.
    Setting::WMs.Write(state & Qt::WindowMinimized   ? msg::mainwindow::wsMinimised
                       : state & Qt::WindowMaximized ? msg::mainwindow::wsMaximised
                                                     : msg::mainwindow::wsNormal);
    // The main window keeps the recovery flag only while a classic window
    // stays open.
    PostMessage(MainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcRecoveryFlag);
    AEvent->accept();
    LeaveMatch();
}

}  // namespace qov
