/*
 * Builds the classic score window's menus and routes the messages and numbered commands that reach
 * the window. CreateMenus connects menu entries to handlers that change settings, the floating
 * board or the recorded match. HandleMessage and RunCommand take the cases they know and pass the
 * rest to TScoreWindowBase. An import reaches the sheets through two values that RunCommand sets:
 * the tag on mnuImportScores, read by Importing(), and iNumD, the darts for a checkout.
 */
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/publishing/FacebookPosting.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/StoredMatchReads.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/games/Autoplay.h"
#include "ui/publishing/ScoreXmlImport.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

void TfrmMain::CreateMenus()
{
    mnuSettings = new QMenu(this);
    mnuEdf = mnuSettings->addAction(u"Edit format"_s);
    mnuRestart = mnuSettings->addAction(u"Restart this match"_s);
    connect(mnuEdf, &QAction::triggered, this, [this] { ChangeFormat(); });
    connect(mnuRestart, &QAction::triggered, this, [this] { ResetMatch(); });
    cmdChangeF->setMenu(mnuSettings);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // bring up cmdChangeF under a passing pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    mnuTurnOffAve = new QMenu(this);
    QAction* jpg = mnuTurnOffAve->addAction(u"Save screen to JPG file"_s);
    jpg->setToolTip(u"Save current screen to a JPG pic file"_s);
    connect(jpg, &QAction::triggered, this, [this] { SaveFormAsJpeg(*this, QString()); });
    actPostFacebook = mnuTurnOffAve->addAction(u"Post screenshot to Facebook"_s);
    actLogonFB = mnuTurnOffAve->addAction(u"Logon to Facebook"_s);
    actPostFacebook->setVisible(false);
    actLogonFB->setVisible(false);
    UpdateFacebookActions();
    // The logon can change while the window is open, so the two entries are set afresh each time
    // the menu opens.
    connect(mnuTurnOffAve, &QMenu::aboutToShow, this, [this] { UpdateFacebookActions(); });
    connect(actPostFacebook, &QAction::triggered, this, [this] { PostScreenshotToFacebook(); });
    connect(actLogonFB, &QAction::triggered, this, [this] {
        SendMessage(MainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcLogonToFacebook);
    });
    mnuTurnOffAve->addSeparator();
    AddStripMenuItems();
    // "Register darts on doubles" stands before the pentathlon points.
    auto* doubles = new QMenu(u"Register darts on doubles"_s, mnuTurnOffAve);
    mnuOnDbl = doubles->addAction(u"On"_s);
    mnuOnDbl->setCheckable(true);
    // Set before toggled is connected, so showing the present state does not write the setting
    // back.
    mnuOnDbl->setChecked(bShowHits);
    // mnuShpon must exist by now with a QMenu as its parent: the new submenu goes in front of that
    // menu's own entry.
    mnuTurnOffAve->insertMenu(qobject_cast<QMenu*>(mnuShpon->parent())->menuAction(), doubles);
    connect(mnuOnDbl, &QAction::toggled, this, [this](bool AOn) {
        bShowHits = AOn;
        Setting::DartsOnDoubles.Write(AOn);
    });
    mnuTurnOffAve->addSeparator();
    mnuShowFloat = mnuTurnOffAve->addMenu(u"Show floating window"_s)->addAction(u"Show"_s);
    mnuShowFloat->setCheckable(true);
    mnuTurnOffAve->addSeparator();
    mnuImportScores = mnuTurnOffAve->addAction(u"Import scores"_s);
    mnuImportScores->setProperty(TagProperty, 0);
    connect(mnuImportScores, &QAction::triggered, this,
            [this] { ImportScoresFromXML(this, mnuImportScores, QString()); });
    // While scores are imported, the darts of a checkout come with them.
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->Sheet().SetOnDartsUsedShow([this, grid](ScoreSheet&) {
            // A negative iNumD sends no answer; 0 and up go to the grid that asked, so 2 arrives
            // as DartsAnswer with 2 as its last parameter.
            if (Importing() && iNumD >= 0)
                SendMessage(grid, msg::scoregrid::DartsAnswer, 0, iNumD);
        });

    // triggered, unlike toggled, stays silent on setChecked, so ShowFloatingWindow can tick the
    // entry without running this handler again or writing the setting.
    connect(mnuShowFloat, &QAction::triggered, this, [this](bool AOn) {
        Setting::Float.Write(AOn);
        if (AOn)
            ShowFloatingWindow();
        else if (Floatwin().Visible())
            Floatwin().Hide();
    });

    CreateLiveScoring();
    connect(stBar, &TQovStatusBar::PanelDblClick, this, [this](int APanel) {
        if (APanel == 0)
            FAutoplay->IndicatorDoubleClick();
        else if (APanel == 1)
            FAutoplay->OpenRecordedLegs();
    });
    FLiveOut->StartExport(Setting::ExportData.Read());
}

void TfrmMain::UpdateFacebookActions()
{
    actPostFacebook->setEnabled(FacebookLoggedOn());
    actLogonFB->setEnabled(!FacebookLoggedOn());
}

void TfrmMain::PostScreenshotToFacebook()
{
    if (!SaveFacebookPicture(*this))
        return;
    SendMessage(MainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);
}

void TfrmMain::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    // The button shows only near the bottom centre: in a window 800 by 600 with a button 25 high,
    // y must be greater than 554 and x from 350 to 450. Each move decides anew, so leaving the
    // area hides it again.
    const int centre = width() / 2;
    const bool near = at.y() > height() - cmdChangeF->height() - 21 && std::abs(at.x() - centre) <= 50;
    cmdChangeF->setVisible(near && strScore1->Sheet().GameType() != TGameType::gtTeam);
    QWidget::mouseMoveEvent(AEvent);
}

// --- Computer opponent and live output ---------------------------------------------

void TfrmMain::ResumeAutoplay()
{
    FAutoplay->Resume(Side());
}

void TfrmMain::StopAutoplay()
{
    FAutoplay->Stop();
}

// --- The floating scoreboard --------------------------------------------------------------

void TfrmMain::ShowFloatingWindow()
{
    ShowFloatingBoard(*this, strScore1->Sheet());
    RefreshFloatingWindow();
    mnuShowFloat->setChecked(true);
}

void TfrmMain::RefreshFloatingWindow()
{
    // sLastL and sLastR are the short names last kept by ShowPlayersOfLeg or ShowSuperLeaguePairs,
    // so those have to run first for the board to follow a change of player.
    RefreshFloatingBoard(*this, sLastL, sLastR, strScore1->Sheet(), strScore2->Sheet(), panTop->Data(), Side(),
                         panDataLeft->Data().Value(TQovBoxpos::bpDarts),
                         panDataRight->Data().Value(TQovBoxpos::bpDarts));
}

// --- After each visit, undo and leg ---------------------------------------------------------

void TfrmMain::AfterVisit()
{
    RefreshFloatingWindow();
    FollowVisit();
}

// --- Private messages ----------------------------------------------------------------------------

bool TfrmMain::HandleMessage(WinMessageEvent& AMessage)
{
    TQovTopPanelData& strip = panTop->Data();
    switch (AMessage.Msg) {
    case msg::scorewindow::TeamDataChanged:
        CountyTeamsReloaded();
        return true;
    case msg::scorewindow::Averages:
        // A non-zero WParam asks for new averages; with 0, LParam switches their display, 1 for on
        // and any other value for off. The menu tick follows the strip either way.
        if (AMessage.WParam != 0) {
            UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), strScore1->Sheet(),
                                strScore2->Sheet());
        } else {
            strip.ShowAverages = AMessage.LParam == 1;
            strip.Repaint();
        }
        mnuOnAve->setChecked(strip.ShowAverages);
        return true;
    case msg::scorewindow::RefreshStrip:
        RefreshStrip();
        return true;
    case msg::scorewindow::AutoplayInterval:
        FAutoplay->SetInterval(unsigned(AMessage.LParam));
        return true;
    case msg::scorewindow::EnterVisit:
        // 0 when the match is over and refuses the visit, so that a replay
        // stops sending the rest.
        AMessage.Result = FRecorder->MatchOver() ? 0 : 1;
        // The answer above is fixed first, because this visit may itself end the match: the
        // winning visit still reports 1. LParam 1 marks the value as points left instead of points
        // scored.
        EnterScore(int(AMessage.WParam), AMessage.LParam == 1);
        return true;
    default:
        return TScoreWindowBase::HandleMessage(AMessage);
    }
}

bool TfrmMain::Importing() const
{
    return mnuImportScores->property(TagProperty).toLongLong() != 0;
}

void TfrmMain::RunCommand(int ACommand, qint64 AValue)
{
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    switch (ACommand) {
    case msg::scorewindow::scCheckoutDarts:
        // Has to arrive before the visit that checks out, since the sheet's callback reads iNumD
        // when it asks for the darts.
        iNumD = int(AValue);
        break;
    case msg::scorewindow::scImporting:
        mnuImportScores->setProperty(TagProperty, AValue);
        break;
    case msg::scorewindow::scMatchStarter:
        // 0 makes the left side the starter, any other value the right. The flags are set before
        // StartMatch, which is given no side. A failure is shown and the turn mark is still
        // redrawn.
        left.SetStartedMatch(AValue == 0);
        right.SetStartedMatch(AValue != 0);
        if (const Result<void> started = FRecorder->StartMatch(); !started)
            ShowError(started.error());
        Sett_pil(Side(), false);
        break;
    case msg::scorewindow::scLegStarter:
        // Only 1 picks the right side here: a value of 2 gives the left, whereas scMatchStarter
        // would take it as the right.
        FRecorder->SetSide(AValue == 1 ? 1 : 0);
        Sett_pil(Side(), false);
        break;
    case msg::scorewindow::scNewMatch:
        NewMatch();
        break;
    case msg::scorewindow::scResetMatch:
        ResetMatch();
        break;
    case msg::scorewindow::scChainSets:
        // Does nothing without a shared connection. AValue is the chain's id, as JoinChain passes
        // it.
        if (DbConnection* connection = SharedConnection())
            if (const Result<void> shown = ShowMatchChainSets(panTop->Data(), left.MatchID(), int(AValue), *connection);
                !shown)
                ShowError(shown.error());
        break;
    case msg::scorewindow::scOrderOfPlay:
        FLiveOut->SendOrderOfPlay(rCounty1.get(), rCounty2.get());
        break;
    case msg::scorewindow::scExportData:
        FLiveOut->StartExport(AValue != 0);
        break;
    case msg::scorewindow::scPublish:
        PublishLiveScore();
        break;
    default:
        TScoreWindowBase::RunCommand(ACommand, AValue);
        break;
    }
}

}  // namespace qov
