#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SidePlayers.h"
#include "platform/WinMessage.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/VisitInputHook.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/StatusBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The sum of both sheets' finished legs: it grows with every leg end.
int LegsPlayed(const TScoreGrid& ALeft, const TScoreGrid& ARight)
{
    return ALeft.Sheet().LegNum() + ARight.Sheet().LegNum();
}

void ScrollToLastRow(TScoreGrid& AGrid)
{
    AGrid.verticalScrollBar()->setValue(AGrid.verticalScrollBar()->maximum());
}

}  // namespace

// --- Visits ---------------------------------------------------------------------------

void TfrmMain::EnterScore(int AValue, bool APointsLeft)
{
    Arrow1->setEnabled(true);
    arrow2->setEnabled(true);
    const int legsBefore = LegsPlayed(*strScore1, *strScore2);
    const int side = FRecorder->Side();
    const ScoreSheet& sheet = (side == 0 ? strScore1 : strScore2)->Sheet();
    const int pointsBefore = sheet.PointsLeft();
    FCaller->Forget();
    const Result<bool> taken = FRecorder->EnterScore(AValue, APointsLeft);
    TellUndoState();
    txtInput->clear();
    if (!taken) {
        FCaller->Forget();
        // A computer opponent would try again and again.
        if (FRecorder->MatchOver())
            StopAutoplay();
        ShowError(taken.error());
    } else if (taken.value()) {
        // The sides can no longer be swapped once a visit counts.
        cmdSwitch->hide();
    }
    const bool legEnded = LegsPlayed(*strScore1, *strScore2) != legsBefore;
    Sett_pil(Side(), false);
    if (legEnded)
        RefreshMatchFigures();
    FCaller->Play();
    if (taken && taken.value() && bShowHits && sheet.MatchType() == TMatchType::mtSingles
        && (legEnded || sheet.PointsLeft() <= 50))
        AskThrowsOnDouble(side, pointsBefore, legEnded);
    FocusInput();
    AfterVisit();
}

void TfrmMain::UndoLastVisit()
{
    const Result<bool> undone = FRecorder->Undo();
    if (!undone)
        ShowError(undone.error());
    Sett_pil(Side(), false);
    TellUndoState();
    RefreshMatchFigures();
    ScrollToLastRow(*strScore1);
    ScrollToLastRow(*strScore2);
    FocusInput();
    AfterVisit();
}

void TfrmMain::CorrectScore(TScoreGrid& ASheet, int ARow)
{
    const int legsBefore = LegsPlayed(*strScore1, *strScore2);
    FCaller->Forget();
    const Result<void> corrected = FRecorder->CorrectScore(&ASheet == strScore1 ? 0 : 1, ARow);
    if (!corrected) {
        FCaller->Forget();
        ShowError(corrected.error());
    }
    if (LegsPlayed(*strScore1, *strScore2) != legsBefore) {
        Sett_pil(Side(), false);
        RefreshMatchFigures();
    } else {
        ShowShotTip(&ASheet == strScore1 ? *panShotL : *panShotR, ASheet.Sheet());
    }
    TellUndoState();
    FCaller->Play();
    FocusInput();
    ScrollToLastRow(*strScore1);
    ScrollToLastRow(*strScore2);
    AfterVisit();
}

void TfrmMain::RefreshMatchFigures()
{
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    ShowPlayersOfLeg();
    RefreshStrip();
    stBar->SetPanelText(4, FRecorder->DartsOutText(50));
    ShowLwatPanels(&panDataLeft->Data(), &panDataRight->Data(), left.MatchID(), right.PlayerId(), left.PlayerId(),
                   *SharedConnection());
    strScore1->update();
    strScore2->update();
}

// --- Match end ---------------------------------------------------------------------------

void TfrmMain::FinishMatch()
{
    FLiveOut->PublishVisit(panTop->Data(), strScore1->Sheet(), strScore2->Sheet());
    PostMessage(MainWindow(), WM_USER + 7, 0, 3);
    if (bShowHits && strScore1->Sheet().MatchType() == TMatchType::mtSingles) {
        // The statistics follow once the throws at the last double are in.
        numThrows->setProperty("Tag", 1);
        return;
    }
    if (Setting::ShowStats.Read()
        && strScore1->Sheet().GameType() != TGameType::gtCounty)
        SendMessage(this, WM_USER + 51, 0, 0);
    else
        ShowInfo(u"GAME SHOT AND THE MATCH..."_s);
}

void TfrmMain::ShowMatchStats()
{
    const TQovTopPanelData& strip = panTop->Data();
    const bool pairsLeague = strScore1->Sheet().GameType() == TGameType::gtSuperLeaguePairs;
    const TQovStringData& names = pairsLeague ? strip.Teams : strip.Players;
    FStats = ShowMatchStatsScreen(strScore1->Sheet(), names.Leftvalue, names.Rightvalue,
                                  QString::number(panDataRight->Data().Value(TQovBoxpos::bpLwat)),
                                  QString::number(panDataLeft->Data().Value(TQovBoxpos::bpLwat)), MainWindow());
}

TfrmStats* TfrmMain::StatsScreen() const
{
    return FStats;
}

// --- Keys and messages ---------------------------------------------------------------

bool TfrmMain::FormKeyDown(int AKey, Qt::KeyboardModifiers AModifiers)
{
    if (!txtInput->isEnabled())
        return false;
    const bool keypad = AModifiers & Qt::KeypadModifier;
    if (AKey == Qt::Key_Minus) {
        UndoLastVisit();
        return true;
    }
    if (AKey == Qt::Key_End || (keypad && (AKey == Qt::Key_Period || AKey == Qt::Key_Comma))) {
        const ScoreSheet& sheet = (Side() ? strScore2 : strScore1)->Sheet();
        const int row = sheet.GetCurrentpos() - 1;
        bool number = false;
        const int left = sheet.Cell(1, row).toInt(&number);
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
        SendKeyStroke(Qt::Key_Backspace, Qt::NoModifier);
        return true;
    }
    if (AKey >= Qt::Key_F1 && AKey <= Qt::Key_F12 && FKeys) {
        // The stored keys carry the virtual-key codes 112 (F1) to 123 (F12).
        const int score = FKeys->Score(112 + (AKey - Qt::Key_F1), AModifiers & Qt::ShiftModifier);
        if (score > 0)
            EnterScore(score, false);
        return true;
    }
    return false;
}

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == numThrows && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            numThrowsEnterPressed();
            return true;
        }
    }
    if (AWatched == txtInput && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (panHitsond->isVisible()) {
            if (key->key() == Qt::Key_Plus) {
                numThrows->setFocus(Qt::OtherFocusReason);
                numThrows->selectAll();
            }
            return true;
        }
        return FormKeyDown(key->key(), key->modifiers());
    }
    if ((AWatched == Arrow1 || AWatched == arrow2) && AEvent->type() == QEvent::MouseButtonPress) {
        ChangeOrder();
        return true;
    }
    if ((AWatched == panShotL || AWatched == panShotR) && AEvent->type() == QEvent::MouseButtonDblClick) {
        static_cast<QWidget*>(AWatched)->hide();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TfrmMain::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    switch (message->Msg) {
    case WM_USER + 17:
        // The recorder knows which visit is the last and whether it ended a
        // leg; the side the main window sends is the same.
        UndoLastVisit();
        break;
    case WM_USER + 41:
        Sett_pil(Side(), false);
        break;
    case WM_USER + 49:
        if (message->LParam > 0)
            CountySetup(*reinterpret_cast<const TQovSetupGame*>(static_cast<quintptr>(message->LParam)));
        break;
    case WM_USER + 51:
        ShowMatchStats();
        break;
    case WM_USER + 57:
        // 0 when the match is over and refuses the visit, so that a replay
        // stops sending the rest.
        message->Result = FRecorder->MatchOver() ? 0 : 1;
        EnterScore(int(message->WParam), message->LParam == 1);
        break;
    default:
        return HandleMessage(*message) || QWidget::event(AEvent);
    }
    return true;
}

}  // namespace qov
