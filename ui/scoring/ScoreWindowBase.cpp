/*
 * Joins the match recorder, the two score sheets, the strip, the caller, the computer opponent and
 * the live output into one score window, leaving layout and dialogs to the concrete window. A
 * visit goes through RecordVisit to the recorder; the sheets' callbacks then feed the averages and
 * the caller, and FollowVisit publishes the score and lets the computer play on. The recorder
 * alone holds whose turn it is. The set-up steps depend on each other: the sheets, strip, status
 * bar and right-click menu come first, then the input with the caller, then the strip's menu items
 * and the live scoring, and FinishCreation last.
 */
#include "ui/scoring/ScoreWindowBase.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/RestoredSides.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SidePlayers.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeamData.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/scoring/FinalTeamLegDialog.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/FunctionKeys.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/ScoreWindowMenus.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"
#include "ui/scoring/VisitInputHook.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

namespace qov {

using namespace Qt::StringLiterals;

// The controls are not built here, because steps such as ArrangeControls are pure virtual and
// cannot run before the concrete window's own constructor.
TScoreWindowBase::TScoreWindowBase(QWidget* AParent, int ATag) : QWidget(AParent)
{
    // Closing deletes the window, so it must live on the heap, and a plain pointer kept to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(TagProperty, ATag);
    setFont(QFont(u"Tahoma"_s, 8));
    MarkArrangesToItsSize(*this);
}

// Defaulted here and not in the header, where the types held by the unique_ptr members are only
// declared. Those members go before QWidget deletes the child widgets, so the input box that
// FAutoplay refers to outlives it.
TScoreWindowBase::~TScoreWindowBase() = default;

void TScoreWindowBase::CreateRecorder(TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel)
{
    // SharedConnection() is dereferenced at once, so a connection must exist before this step.
    FRecorder = std::make_unique<TMatchRecorder>(LeftSheet().Sheet(), RightSheet().Sheet(), *SharedConnection());
    FRecorder->SetStrip(&panTop->Data());
    // The computer stops first, so that it does not throw on while FinishMatch runs. FAutoplay is
    // looked up when the match ends, so CreateLiveScoring may run after this step.
    FRecorder->OnMatchFinished = [this](ScoreSheet&) {
        FAutoplay->Stop();
        FinishMatch();
    };
    FRecorder->OnFinalLeg = [] { ShowFinalLegBullNotice(); };
    FRecorder->OnTeamTieBreak = [this](ScoreSheet&) { TeamTieBreak(); };
    FRecorder->OnLegResult = [this](int AMatchId, const TLegResult& AResult) {
        // The end of the match gives the draw its result itself.
        if (!FRecorder->MatchOver())
            TellLegResult(MainWindow(), AMatchId, AResult.Left, AResult.Right);
    };
    // The two panel pointers are copied into callbacks that stay on the sheets, so the panels must
    // live as long as visits can still be entered.
    for (TScoreGrid* grid : {&LeftSheet(), &RightSheet()})
        grid->Sheet().SetOnUpdateData([this, ALeftPanel, ARightPanel](ScoreSheet& ASheet) {
            UpdateSideAverages(ASheet, panTop->Data(), ALeftPanel, ARightPanel);
        });
}

void TScoreWindowBase::AddStripMenuItems()
{
    // Dereferences FCaller, so CreateInputAndArrows must have run before.
    const TStripOptions options =
        AddStripOptions(*mnuTurnOffAve, panTop->Data(), *FCaller, LeftSheet().Sheet(), RightSheet().Sheet());
    mnuOnAve = options.mnuOnAve;
    On1 = options.On1;
    mnuShpon = options.mnuShpon;
    mnuShocua = options.mnuShocua;
}

void TScoreWindowBase::CreateLiveScoring()
{
    // The opponent and the live output come before the menu and the status bar, which are wired to
    // both of them below.
    FAutoplay = std::make_unique<TScoreWindowAutoplay>(*this, RightSheet(), *txtInput, *stBar, *panTop);
    FLiveOut = std::make_unique<TScoreWindowLive>(*stBar);
    // The recorder is asked at the time of the call, so it need not exist yet when this line runs.
    FLiveOut->LegJustWon = [this] { return FRecorder->LegJustWon(); };
    const ScoreSheet& left = LeftSheet().Sheet();
    const TLiveMenu live = CreateLiveMenu(*this, *FLiveOut, left, [this] { PublishLiveScore(); });
    mnuMsg = live.mnuMsg;
    mnuHeader = live.mnuHeader;
    mnuSendOop = live.mnuSendOop;
    mnuForce = live.mnuForce;
    mnuLiveUrl = live.mnuLiveUrl;
    ConnectStatusBar(*stBar, *this, *FLiveOut, *FAutoplay, *mnuMsg, left, [this] { PublishLiveScore(); });
    for (QMenu* menu : {mnuTurnOffAve, mnuMsg, FAutoplay->mnuAutoplay})
        FocusInputAfter(*menu);
}

void TScoreWindowBase::FocusInputAfter(QMenu& AMenu)
{
    // Queued: as it closes, the menu hands the focus back to the widget
    // that had it.
    connect(&AMenu, &QMenu::aboutToHide, this, [this] {
        // With the window as context object, the queued call is dropped if the window is destroyed
        // before the event loop gets to it.
        QMetaObject::invokeMethod(
            this, [this] { FocusInput(); }, Qt::QueuedConnection);
    });
}

void TScoreWindowBase::LinkSheets()
{
    LinkScoreSheets(LeftSheet(), RightSheet(), [this](TScoreGrid& ASheet, int ARow) { CorrectScore(ASheet, ARow); });
    for (TScoreGrid* grid : {&LeftSheet(), &RightSheet()})
        grid->Sheet().SetOnScoreDone([this](ScoreSheet& ASheet, int AScore) { FCaller->ScoreDone(ASheet, AScore); });
}

void TScoreWindowBase::CreateInputAndArrows()
{
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(u"txtInput"_s);
    // Three characters take numbers up to 999, enough for the highest visit of 180 and for points
    // left below 1000.
    txtInput->setMaxLength(3);
    txtInput->setAlignment(Qt::AlignCenter);
    QFont inputFont(u"Arial"_s);
    inputFont.setBold(true);
    inputFont.setPixelSize(27);
    txtInput->setFont(inputFont);
    txtInput->setStyleSheet(u"QLineEdit { background: #FFFF00; color: black; }"_s);
    // Both sheets share the one box. Whose visit a typed number is comes from the recorder's turn,
    // not from the box.
    LeftSheet().SetInputScore(txtInput);
    RightSheet().SetInputScore(txtInput);
    FCaller = std::make_unique<TScoreWindowCaller>(LeftSheet().Sheet(), RightSheet().Sheet(), *txtInput);

    // QLabel has no click signal, so the window watches the labels' mouse events through an event
    // filter. The loop runs over the addresses of the two fields in order to fill them.
    for (QLabel** arrow : {&Arrow1, &arrow2}) {
        *arrow = new QLabel(this);
        (*arrow)->setCursor(Qt::PointingHandCursor);
        (*arrow)->installEventFilter(this);
    }
}

// Sets the Tags only; the arrows look different once PaintArrows has run. With the right side to
// throw, Arrow1 gets 0 and arrow2 gets 1, and PaintArrows draws the one with 1 filled.
void TScoreWindowBase::PointArrows(bool ARightThrows)
{
    Arrow1->setProperty(TagProperty, ARightThrows ? 0 : 1);
    arrow2->setProperty(TagProperty, ARightThrows ? 1 : 0);
}

void TScoreWindowBase::PaintArrows(int ASize)
{
    // A change of turn keeps the key and just picks another of the four pictures; a new size or
    // colour draws them all again. The null check covers a key that matches before anything was
    // drawn.
    if (const std::pair key(ASize, FWindowColour); key != FArrowKey || FArrowPictures[0][0].isNull()) {
        FArrowKey = key;
        for (const bool right : {false, true})
            for (const bool filled : {false, true})
                FArrowPictures[right][filled] =
                    QPixmap::fromImage(DrawArrowBitmap(right, filled, ASize, FWindowColour));
    }
    // A label given the picture it shows is not painted again.
    const auto show = [this](QLabel& AArrow, bool ARight) {
        // An arrow that has no Tag yet reads as 0 and gets the unfilled picture.
        const QPixmap& picture = FArrowPictures[ARight][AArrow.property(TagProperty).toInt() == 1];
        if (AArrow.pixmap().cacheKey() != picture.cacheKey())
            AArrow.setPixmap(picture);
    };
    show(*Arrow1, false);
    show(*arrow2, true);
}

void TScoreWindowBase::FinishCreation()
{
    FKeys = WindowFunctionKeys(*SharedConnection());
    // Cleared before the layout, so that ArrangeControls finds the window marked as finished.
    FLoading = false;
    ArrangeControls();
}

void TScoreWindowBase::AnnounceMatchEnd()
{
    // Sent as a message to the window itself, so it takes the same way through HandleMessage to
    // ShowMatchStats as a request from outside.
    if (Setting::ShowStats.Read() && LeftSheet().Sheet().GameType() != TGameType::gtCounty)
        SendMessage(this, msg::scorewindow::ShowStats, 0, 0);
    else
        ShowInfo(u"GAME SHOT AND THE MATCH..."_s);
}

void TScoreWindowBase::OpenStatsScreen(const QString& ALeftBreaks, const QString& ARightBreaks)
{
    const TQovTopPanelData& strip = panTop->Data();
    const ScoreSheet& left = LeftSheet().Sheet();
    const bool pairsLeague = left.GameType() == TGameType::gtSuperLeaguePairs;
    const TQovStringData& names = pairsLeague ? strip.Teams : strip.Players;
    FStats = ShowMatchStatsScreen(left, names.Leftvalue, names.Rightvalue, ARightBreaks, ALeftBreaks, MainWindow());
}

bool TScoreWindowBase::Side() const
{
    return FRecorder->Side() == 1;
}

bool TScoreWindowBase::LastSide() const
{
    return FRecorder->LastSide() == 1;
}

// FStats is a QPointer: null before the screen is first opened and null again once it has been
// deleted, so callers must test it.
TfrmStats* TScoreWindowBase::StatsScreen() const
{
    return FStats;
}

void TScoreWindowBase::KeepSides(TScoreWindowSides& ASides)
{
    // The window's team entries and the recorder's members are set from the same call. Changing
    // one without the other would credit visits to players who are no longer on the sheets.
    FRecorder->SetMembers(TakeSideEntries(ASides, rTeam1, rTeam2, rCounty1, rCounty2));
    sLastL = ASides.sLastL;
    sLastR = ASides.sLastR;
}

void TScoreWindowBase::ShowLegCaption(const QString& APairing)
{
    if (APairing.isEmpty())
        return;
    const Result<QString> title = GetMatchTitle(LeftSheet().Sheet().MatchID(), *SharedConnection());
    // A title that cannot be read counts like a blank one: the pairing is shown and no error
    // appears.
    SetShownTitle(*this, title && !title.value().trimmed().isEmpty() ? title.value() : APairing);
}

void TScoreWindowBase::PublishLiveScore()
{
    FLiveOut->Publish(panTop->Data(), LeftSheet().Sheet(), RightSheet().Sheet());
}

// There are three outcomes: an error (already shown here), false for a visit that did not count,
// and true. A caller must therefore test both the result and its value. The input box is emptied
// in each case.
Result<bool> TScoreWindowBase::RecordVisit(int AValue, bool APointsLeft)
{
    FCaller->Forget();
    const Result<bool> taken = FRecorder->EnterScore(AValue, APointsLeft);
    TellUndoState();
    txtInput->clear();
    if (!taken) {
        // The sheets may have told the caller of the score through their callback before the
        // recorder failed, so a refused visit must be forgotten again.
        FCaller->Forget();
        // A computer opponent would try again and again.
        if (FRecorder->MatchOver())
            FAutoplay->Stop();
        ShowError(taken.error());
    }
    return taken;
}

// False covers both a failure, which is shown, and an undo that found nothing, which is silent.
// The live output and the main window's undo state are not touched here; FollowVisit and
// TellUndoState do that.
bool TScoreWindowBase::RecordUndo()
{
    const Result<bool> undone = FRecorder->Undo();
    if (!undone)
        ShowError(undone.error());
    if (!undone || !undone.value())
        return false;
    // The turn is back with the side whose visit it was.
    ShowLegAverageAfterUndo((Side() ? RightSheet() : LeftSheet()).Sheet(), panTop->Data());
    return true;
}

void TScoreWindowBase::RecordCorrection(TScoreGrid& ASheet, int ARow)
{
    FCaller->Forget();
    // The side is told by the sheet's address: whatever is not the left sheet counts as side 1, so
    // ASheet must be one of this window's own two.
    const Result<void> corrected = FRecorder->CorrectScore(&ASheet == &LeftSheet() ? 0 : 1, ARow);
    if (!corrected) {
        FCaller->Forget();
        ShowError(corrected.error());
    }
}

// Must run after the recorder has taken the change, since Side() then gives the new turn. The
// score goes out before the computer is let on.
void TScoreWindowBase::FollowVisit()
{
    PublishLiveScore();
    if (FAutoplay->Active())
        FAutoplay->Resume(Side());
}

bool TScoreWindowBase::ExchangeSides()
{
    // The flags change sides with their sides; SwapSides sends each side's
    // own where it has one.
    std::swap(panTop->Picleft, panTop->Picright);
    panTop->update();
    const Result<QString> caption = SwapSides(LeftSheet().Sheet(), RightSheet().Sheet(), panTop->Data(),
                                              FlagSender(this), *SharedConnection());
    if (!caption) {
        ShowError(caption.error());
        return false;
    }
    SetShownTitle(*this, caption.value());
    std::swap(sLastL, sLastR);
    // The team entries change sides with their players.
    TSideMembers members = FRecorder->Members();
    SwapSideEntries(rTeam1, rTeam2, rCounty1, rCounty2, members);
    // SwapSideEntries worked on a local copy; without handing it back the recorder would go on
    // crediting the members as they sat before the exchange.
    FRecorder->SetMembers(members);
    return true;
}

bool TScoreWindowBase::PutRestoredSidesOn(int AMatchId, DbConnection& AConnection)
{
    // Read before anything is changed, so a failure here leaves sheets, strip and entries as they
    // were.
    const Result<QString> title = GetMatchTitle(AMatchId, AConnection);
    if (!title) {
        ShowError(title.error());
        return false;
    }
    ScoreSheet& left = LeftSheet().Sheet();
    TQovTopPanelData& strip = panTop->Data();
    // For other game types, and from player type 4 up, ShowGames keeps its present value;
    // CountySetup, in contrast, switches it off first.
    if (left.GameType() == TGameType::gtCounty && int(left.PlayerType()) < 4)
        strip.ShowGames = Setting::ShowTL.Read();
    TScoreWindowSides sides(left, RightSheet().Sheet(), strip, AConnection);
    sides.ShowFlag = FlagSender(this);
    if (const Result<void> put = PutRestoredSides(sides, this, title.value()); !put) {
        ShowError(put.error());
        return false;
    }
    KeepSides(sides);
    SetShownTitle(*this, sides.Caption);
    mnuShpon->setChecked(strip.ShowPentPoints());
    return true;
}

void TScoreWindowBase::CountySetup(const TQovSetupGame& ASetup)
{
    TQovTopPanelData& strip = panTop->Data();
    // Switched off for all game types and turned on again below just for a County match under
    // player type 4. Without a connection the games stay hidden and the sides stay unchanged.
    strip.ShowGames = false;
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    TScoreWindowSides sides(LeftSheet().Sheet(), RightSheet().Sheet(), strip, *connection);
    sides.ShowFlag = FlagSender(this);
    // The sides read before a failure stay on the window.
    if (const Result<void> put = SetupCountySides(sides, ASetup); !put)
        ShowError(put.error());
    KeepSides(sides);
    SetShownTitle(*this, sides.Caption);
    if (LeftSheet().Sheet().GameType() == TGameType::gtCounty && ASetup.PlayerType < 4) {
        strip.ShowGames = Setting::ShowTL.Read();
        // HandleMessage in this class does not know RefreshStrip, so the strip is refreshed by the
        // concrete window's own override.
        if (strip.ShowGames)
            SendMessage(this, msg::scorewindow::RefreshStrip);
    }
}

void TScoreWindowBase::CountGamesOnStrip()
{
    TQovTopPanelData& strip = panTop->Data();
    if (LeftSheet().Sheet().GameType() != TGameType::gtCounty || !strip.ShowGames || !rCounty1 || !rCounty2)
        return;
    // Games that cannot be read leave the strip's counts as they were.
    const Result<int> left = rCounty1->GetMatchesWon();
    const Result<int> right = rCounty2->GetMatchesWon();
    // Both counts or neither, so the strip does not pair a fresh count with a stale one.
    if (left && right) {
        strip.Games.SetLeftvalue(left.value());
        strip.Games.SetRightvalue(right.value());
    }
}

void TScoreWindowBase::TeamTieBreak()
{
    // Sides that are not teams of four have no such entries, and the recorder's call then passes
    // without a choice.
    if (!rTeam1 || !rTeam2)
        return;
    TQovTopPanelData& strip = panTop->Data();
    DecidingTeamLeg(*FRecorder, LeftSheet().Sheet().LegsWon(), *rTeam1, *rTeam2, strip.Players.Leftvalue,
                    strip.Players.Rightvalue, strip);
}

bool TScoreWindowBase::PlaysMatch(int AMatchId)
{
    // The test for a positive id keeps a sheet whose MatchID is 0 from answering to a question
    // about match 0.
    return !FLeft && AMatchId > 0 && LeftSheet().Sheet().MatchID() == AMatchId;
}

void TScoreWindowBase::TellMatchResumed()
{
    if (const int match = LeftSheet().Sheet().MatchID(); match > 0)
        TellMatchChanged(MainWindow(), match);
}

void TScoreWindowBase::LeaveMatch()
{
    // Set before the others are told, because a listener that asks PlaysMatch in reply must
    // already get false.
    FLeft = true;
    const int match = LeftSheet().Sheet().MatchID();
    if (match > 0 && FRecorder && !FRecorder->MatchOver())
        TellMatchChanged(MainWindow(), match);
}

QWidget* TScoreWindowBase::MainWindow() const
{
    QWidget* top = window();
    // window() climbs through any containers to the top-level widget. A score window that is
    // itself top-level has no main window, and the result is null.
    return top != this ? top : nullptr;
}

void TScoreWindowBase::TellUndoState()
{
    SendMessage(MainWindow(), msg::mainwindow::UndoEnabled, 0,
                NothingScored(LeftSheet().Sheet(), RightSheet().Sheet()) ? 0 : 1);
}

void TScoreWindowBase::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // popup() returns at once, before a choice is made, which is why the focus is restored from
    // aboutToHide and not after this call.
    mnuTurnOffAve->popup(AEvent->globalPos());
}

void TScoreWindowBase::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    ArrangeControls();
}

// True means the key is used up, even if it had no effect, as with End when the points left cannot
// be checked out; the key then goes no further.
bool TScoreWindowBase::ScoreKeyDown(int AKey, Qt::KeyboardModifiers AModifiers)
{
    if (!txtInput->isEnabled())
        return false;
    const bool keypad = AModifiers & Qt::KeypadModifier;
    if (AKey == Qt::Key_Minus) {
        UndoLastVisit();
        return true;
    }
    // The keypad's decimal key gives a point or a comma depending on the keyboard layout, so both
    // are taken, but only from the keypad.
    if (AKey == Qt::Key_End || (keypad && (AKey == Qt::Key_Period || AKey == Qt::Key_Comma))) {
        const ScoreSheet& sheet = (Side() ? RightSheet() : LeftSheet()).Sheet();
        const int row = sheet.GetCurrentpos() - 1;
        bool number = false;
        const int left = sheet.Cell(1, row).toInt(&number);
        // The points left are entered as points scored, which brings the side to zero: with 40
        // left and a legal out shot, EnterScore(40, false) leaves 0. Text that is not a number
        // enters nothing.
        if (row >= 0 && number && ScoreSheet::IsOutShotLegal(left, true))
            EnterScore(left, false);
        return true;
    }
    if (AKey == Qt::Key_Plus) {
        if (!txtInput->hasFocus())
            FocusInput();
        return true;
    }
    if (keypad && AKey == Qt::Key_Asterisk) {
        txtInput->cursorBackward(false);
        return true;
    }
    if (keypad && AKey == Qt::Key_Slash) {
        // Backspace is not among the keys handled here, so the stroke sent does not come back into
        // this branch.
        SendKeyStroke(Qt::Key_Backspace, Qt::NoModifier);
        return true;
    }
    if (AKey >= Qt::Key_F1 && AKey <= Qt::Key_F12 && FKeys) {
        // The stored keys carry the virtual-key codes 112 (F1) to 123 (F12).
        if (const std::optional<int> score = FKeys->Score(112 + (AKey - Qt::Key_F1), AModifiers & Qt::ShiftModifier))
            EnterScore(*score, false);
        return true;
    }
    return false;
}

bool TScoreWindowBase::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // Asked before QWidget::event, so the scoring keys win over the widget's own key handling;
        // the other keys fall through to it.
        if (ScoreKeyDown(key->key(), key->modifiers()))
            return true;
    }
    // The message type is a function's result and not a constant, and the cast below is valid only
    // after this test.
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    return HandleMessage(*message) || QWidget::event(AEvent);
}

// False hands the message back to event(), which offers it to QWidget. The turn-dependent cases
// take the side from the recorder and not from the sender.
bool TScoreWindowBase::HandleMessage(WinMessageEvent& AMessage)
{
    TQovTopPanel& strip = *panTop;
    switch (AMessage.Msg) {
    case msg::scorewindow::FkeysChanged:
        FKeys = WindowFunctionKeys(*SharedConnection());
        return true;
    case msg::scorewindow::ShowFlag:
        SetPanelFlagById(strip, int(AMessage.LParam), AMessage.WParam != 0);
        return true;
    case msg::scorewindow::ShowFlags:
        strip.Data().ShowFlags = AMessage.WParam != 0;
        strip.Data().Repaint();
        return true;
    case msg::scorewindow::YouRequire:
        FCaller->bYouRequire = AMessage.LParam == 1;
        return true;
    case msg::scorewindow::TemplatesChanged:
        FAutoplay->FillMenu();
        return true;
    case msg::scorewindow::ChooseTemplate:
        FAutoplay->Choose(int(AMessage.WParam), int(AMessage.LParam), Side());
        return true;
    case msg::scorewindow::ReplayReady:
        FAutoplay->StartReplay(Side());
        return true;
    case msg::scorewindow::FtpSettingsChanged:
        FLiveOut->ReloadFtpSettings();
        return true;
    case msg::scorewindow::FloatingBoard:
        // LParam has two uses: the one value FloatingBoardShow opens the board, and other values
        // are passed to it as an operation.
        if (AMessage.LParam == msg::scorewindow::FloatingBoardShow)
            ShowFloatingWindow();
        else
            Floatwin().SetOperation(int(AMessage.LParam));
        return true;
    case msg::scorewindow::UndoVisit:
        // The recorder knows which visit is the last and whether it ended a
        // leg; the side the main window sends is the same.
        UndoLastVisit();
        return true;
    case msg::scorewindow::TurnAfterUndo:
        MarkTurn();
        return true;
    case msg::scorewindow::ShowStats:
        ShowMatchStats();
        return true;
    case msg::scorewindow::CountySetup:
        // LParam carries a pointer to the set-up. If it yields null the sides stay as they are,
        // yet the message counts as answered.
        if (const auto* setup = MessagePointer<const TQovSetupGame>(AMessage.LParam))
            CountySetup(*setup);
        return true;
    case msg::scorewindow::Command:
        RunCommand(int(AMessage.WParam), AMessage.LParam);
        return true;
    default:
        return false;
    }
}

// The tests differ by command: a value of 2 switches the sound off, since it must be exactly 1,
// but switches HTTP on, where anything except 0 will do. Unknown commands are ignored.
void TScoreWindowBase::RunCommand(int ACommand, qint64 AValue)
{
    switch (ACommand) {
    case msg::scorewindow::scSound:
        FCaller->SetPlaySound(AValue == 1);
        // The tick is read back from the caller, so it shows the state the caller really holds.
        On1->setChecked(FCaller->bPlaySound);
        break;
    case msg::scorewindow::scSide:
        // Changes the recorder's turn only; the arrows and the computer opponent are not updated
        // by this command.
        FRecorder->SetSide(AValue == 1 ? 1 : 0);
        break;
    case msg::scorewindow::scShowSets:
        panTop->Data().ShowSets = AValue == 1;
        panTop->Data().Repaint();
        break;
    case msg::scorewindow::scUseHttp:
        FLiveOut->bHTTP = AValue != 0;
        break;
    case msg::scorewindow::scTieBreak:
        // Set on both sheets, so that the two sides of a match follow the same rule.
        LeftSheet().Sheet().SetAskfortieinlegs(AValue != 0);
        RightSheet().Sheet().SetAskfortieinlegs(AValue != 0);
        break;
    default:
        break;
    }
}

}  // namespace qov
