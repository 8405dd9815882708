#include "domain/scoring/ScoreSheet.h"
#include "domain/scoring/VisitInput.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SidePlayers.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/StatusBar.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QPaintEvent>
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
    // The computer's darts are not asked for (it stops at the end of the
    // match, so this is known only before the visit).
    const bool computersVisit = side == 1 && FAutoplay->Active();
    const Result<bool> taken = RecordVisit(AValue, APointsLeft);
    // The sides can no longer be swapped once a visit counts.
    if (taken && taken.value())
        cmdSwitch->hide();
    const bool legEnded = LegsPlayed(*strScore1, *strScore2) != legsBefore;
    Sett_pil(Side(), false);
    if (legEnded)
        RefreshMatchFigures();
    FCaller->Play();
    const bool asked = taken && taken.value() && bShowHits && !computersVisit
                       && sheet.MatchType() == TMatchType::mtSingles && (legEnded || sheet.PointsLeft() <= 50)
                       && AskThrowsOnDouble(side, pointsBefore, legEnded);
    // The end of the match waited for the panel, which did not open.
    if (!asked && numThrows->property("Tag").toInt() == 1) {
        numThrows->setProperty("Tag", 0);
        AnnounceMatchEnd();
    }
    FocusInput();
    AfterVisit();
}

void TfrmMain::UndoLastVisit()
{
    RecordUndo();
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
    RecordCorrection(ASheet, ARow);
    if (LegsPlayed(*strScore1, *strScore2) != legsBefore) {
        Sett_pil(Side(), false);
        RefreshMatchFigures();
    } else {
        ShowShotTip(&ASheet == strScore1 ? *panShotL : *panShotR, ASheet.Sheet(), Setting::ShowOutshotTip.Read());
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
    ShowPlayersOfLeg();
    RefreshStrip();
    stBar->SetPanelText(4, FRecorder->DartsOutText(50));
    ShowBreaks(*SharedConnection());
    strScore1->update();
    strScore2->update();
}

// --- Match end ---------------------------------------------------------------------------

void TfrmMain::FinishMatch()
{
    FLiveOut->PublishVisit(panTop->Data(), strScore1->Sheet(), strScore2->Sheet());
    PostMessage(MainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcMatchLogChanged);
    // A draw or round-robin match resumed here gives its draw or fixture its
    // result as one started from there does.
    const TLegResult result = LegResultCounts(strScore1->Sheet(), strScore2->Sheet());
    FinishDrawMatch(MainWindow(), strScore1->Sheet().MatchID(), result.Left, result.Right, *SharedConnection());
    if (bShowHits && strScore1->Sheet().MatchType() == TMatchType::mtSingles) {
        // The statistics follow once the throws at the last double are in.
        numThrows->setProperty("Tag", 1);
        return;
    }
    AnnounceMatchEnd();
}

void TfrmMain::ShowMatchStats()
{
    // The match can end before the columns count its last leg.
    RefreshMatchFigures();
    OpenStatsScreen(QString::number(panDataLeft->Data().Value(TQovBoxpos::bpLwat)),
                    QString::number(panDataRight->Data().Value(TQovBoxpos::bpLwat)));
}

// --- Keys and messages ---------------------------------------------------------------

void TfrmMain::txtInputDblClick()
{
    if (txtInput->text().isEmpty())
        return;
    // The box's limit binds what the operator types: the mark goes in front
    // of three digits.
    const int limit = txtInput->maxLength();
    txtInput->setMaxLength(limit + 1);
    txtInput->setText(PointsLeftEntry(txtInput->text()));
    // Entered as Return enters it, through the input's key filter.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QCoreApplication::sendEvent(txtInput, &enter);
    txtInput->setMaxLength(limit);
}

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == numThrows && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            numThrowsEnterPressed();
            return true;
        }
        // The edit holds one digit: each digit typed takes its place, one
        // above 3 shows as 0, so that what is typed always shows.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            const int digit = key - Qt::Key_0;
            numThrows->setValue(digit > numThrows->maximum() ? 0 : digit);
            numThrows->selectAll();
            return true;
        }
    }
    if ((AWatched == panScoreL || AWatched == panScoreR) && AEvent->type() == QEvent::Paint) {
        PaintFrame(*static_cast<QFrame*>(AWatched), static_cast<QPaintEvent*>(AEvent)->region());
        return true;
    }
    if (AWatched == txtInput && AEvent->type() == QEvent::MouseButtonDblClick) {
        txtInputDblClick();
        return true;
    }
    if (AWatched == txtInput && AEvent->type() == QEvent::FocusIn && panHitsond->isVisible()) {
        // The panel keeps the keyboard while it is open: a click on the
        // input leaves the focus in it.
        numThrows->setFocus(Qt::OtherFocusReason);
        return false;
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
        return ScoreKeyDown(key->key(), key->modifiers());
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

void TfrmMain::MarkTurn()
{
    Sett_pil(Side(), false);
}

}  // namespace qov
