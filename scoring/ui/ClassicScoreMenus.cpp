/*
 * Builds the score window's menus and carries out what they, the status bar and private messages
 * ask for. CreateMenus wires the actions and creates FAutoplay and FLiveOut, so it has to run
 * before a visit is finished or a message handled. HandleMessage offers a message to the shared
 * handler first, then to its own cases, and WM_USER + 58 goes on to Command58 as a numbered
 * command. Menu clicks and messages meet in the same flags, strip data and check marks. AfterVisit
 * passes the new state to the floating board, the live output and the computer opponent.
 */
#include "core/db/DatabaseFile.h"
#include "core/db/ProgramFolders.h"
#include "core/db/SettingsCatalogue.h"
#include "core/util/MessageBoxes.h"
#include "exchange/ui/DlgLiveScore.h"
#include "exchange/ui/ScoreXmlImport.h"
#include "games/ui/Autoplay.h"
#include "platform/WinMessage.h"
#include "platform/ui/StatusBar.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/CallerSounds.h"
#include "scoring/support/MatchRecorder.h"
#include "scoring/support/ScoreBoardRoutines.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/DataPanel.h"
#include "scoring/ui/FloatWindow.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/ScoreWindowAutoplay.h"
#include "scoring/ui/ScoreWindowLive.h"
#include "scoring/ui/ScoreWindowShared.h"
#include "scoring/ui/TopPanel.h"
#include "shell/ui/WindowPicture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The property on mnuImportScores that is non-zero while scores are being imported: command 2 of
// Command58 writes it, Importing reads it.
const char* const TagProperty = "Tag";

// Puts the check item alone in a submenu of its own. The item's parent is that submenu, which lets
// the whole entry be hidden through the item.
QAction* AddCheck(QMenu& AMenu, const QString& ASubmenu, const QString& ACaption)
{
    QAction* item = AMenu.addMenu(ASubmenu)->addAction(ACaption);
    item->setCheckable(true);
    return item;
}

// The game types for which the order of play can be sent to the live score.
bool CountyType(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup;
}

}  // namespace

// The sheets, strip, status bar, input line and cmdChangeF must exist already, as they are used
// here directly.
void TfrmMain::CreateMenus()
{
    mnuSettings = new QMenu(this);
    mnuEdf = mnuSettings->addAction(u"Edit format"_s);
    mnuRestart = mnuSettings->addAction(u"Restart this match"_s);
    connect(mnuEdf, &QAction::triggered, this, [this] { ChangeFormat(); });
    connect(mnuRestart, &QAction::triggered, this, [this] {
        ResetMatch();
        panTop->Data().ClearData();
        panDataLeft->Data().ClearData();
        panDataRight->Data().ClearData();
    });
    cmdChangeF->setMenu(mnuSettings);
    // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent
    // could not bring up cmdChangeF on mere hovering.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    mnuTurnOffAve = new QMenu(this);
    QAction* jpg = mnuTurnOffAve->addAction(u"Save screen to JPG file"_s);
    jpg->setToolTip(u"Save current screen to a JPG pic file"_s);
    connect(jpg, &QAction::triggered, this, [this] { SaveFormAsJpeg(*this, QString()); });
    mnuTurnOffAve->addSeparator();
    mnuOnAve = AddCheck(*mnuTurnOffAve, u"Show averages"_s, u"On"_s);
    On1 = AddCheck(*mnuTurnOffAve, u"Sound"_s, u"On"_s);
    mnuOnDbl = AddCheck(*mnuTurnOffAve, u"Register darts on doubles"_s, u"On"_s);
    mnuShpon = AddCheck(*mnuTurnOffAve, u"Show pentathlon points"_s, u"On"_s);
    mnuShocua = AddCheck(*mnuTurnOffAve, u"Show average in current leg"_s, u"On"_s);
    mnuTurnOffAve->addSeparator();
    mnuShowFloat = AddCheck(*mnuTurnOffAve, u"Show floating window"_s, u"Show"_s);
    mnuTurnOffAve->addSeparator();
    mnuImportScores = mnuTurnOffAve->addAction(u"Import scores"_s);
    mnuImportScores->setProperty(TagProperty, 0);
    connect(mnuImportScores, &QAction::triggered, this,
            [this] { ImportScoresFromXML(this, mnuImportScores, QString()); });
    // While scores are imported, the darts of a checkout come with them.
    for (TScoreGrid* grid : {strScore1, strScore2})
        grid->Sheet().SetOnDartsUsedShow([this, grid](ScoreSheet&) {
            // Command 0 sets iNumD beforehand. A negative value means no dart count is known and
            // nothing is sent; 0 is a valid count.
            if (Importing() && iNumD >= 0)
                SendMessage(grid, WM_USER + 100, 0, iNumD);
        });
    // The ticks are set before the handlers are connected, so showing the present state doesn't
    // write the settings back.
    mnuOnAve->setChecked(panTop->Data().ShowAverages);
    On1->setChecked(bPlaySound);
    mnuOnDbl->setChecked(bShowHits);
    mnuShocua->setChecked(panTop->Data().Showlegave);

    // The match can change between two openings, so whether the pentathlon entry applies is worked
    // out each time the menu opens.
    connect(mnuTurnOffAve, &QMenu::aboutToShow, this, [this] {
        const ScoreSheet& left = strScore1->Sheet();
        // Hiding the check item alone would leave an empty submenu behind, so the submenu's own
        // action is hidden.
        if (QMenu* parent = qobject_cast<QMenu*>(mnuShpon->parent()))
            parent->menuAction()->setVisible(int(left.PlayerType()) <= 3 && left.MatchType() == TMatchType::mtSingles
                                             && !left.IsSetActive());
        mnuShpon->setChecked(panTop->Data().ShowPentPoints());
    });
    // toggled also fires when code changes the tick, so the setChecked call under WM_USER + 43
    // stores the setting through this handler as well.
    connect(mnuOnAve, &QAction::toggled, this, [this](bool AOn) {
        panTop->Data().ShowAverages = AOn;
        panTop->Data().Repaint();
        Setting::ShowAverages.Write(AOn);
    });
    // triggered comes only from the user, not from setChecked, so neither the reset below nor
    // command 1 runs this handler again.
    connect(On1, &QAction::triggered, this, [this](bool AOn) {
        bPDC = CallerSoundsAvailable();
        // The sound files are looked for on each click. Turning the sound off works without them;
        // turning it on without them gives the message and takes the tick away again.
        if (bPDC || !AOn) {
            bPlaySound = AOn;
            SetSoundOn(AOn);
            return;
        }
        ShowInfo(u"No compatible sound files found in \"qovsound\" folder !"_s);
        On1->setChecked(false);
    });
    connect(mnuOnDbl, &QAction::toggled, this, [this](bool AOn) {
        bShowHits = AOn;
        Setting::DartsOnDoubles.Write(AOn);
    });
    connect(mnuShpon, &QAction::triggered, this, [this](bool AOn) {
        panTop->Data().SetShowPentPoints(AOn);
        panTop->Data().Repaint();
    });
    connect(mnuShocua, &QAction::toggled, this, [this](bool AOn) {
        Setting::Showlegave.Write(AOn);
        panTop->Data().Showlegave = AOn;
        panTop->Data().Repaint();
    });
    // ShowFloatingWindow ticks this item itself; with triggered that doesn't lead back here.
    connect(mnuShowFloat, &QAction::triggered, this, [this](bool AOn) {
        Setting::Float.Write(AOn);
        if (AOn)
            ShowFloatingWindow();
        else if (Floatwin().Visible())
            Floatwin().Hide();
    });

    mnuMsg = new QMenu(this);
    mnuHeader = mnuMsg->addAction(u"Live Scoring - Edit title and message"_s);
    mnuSendOop = mnuMsg->addAction(u"Live Scoring - Send order of play to live score"_s);
    mnuSendOop->setEnabled(false);
    mnuMsg->addSeparator();
    mnuForce = mnuMsg->addAction(u"Live Scoring - Force send data"_s);
    mnuMsg->addSeparator();
    mnuLiveUrl = mnuMsg->addAction(u"WWW live scoring page"_s);
    // The game type may differ from the last time, so the item is enabled afresh at each opening.
    connect(mnuMsg, &QMenu::aboutToShow, this,
            [this] { mnuSendOop->setEnabled(CountyType(strScore1->Sheet().GameType())); });
    connect(mnuHeader, &QAction::triggered, this, [this] {
        if (EditLiveScoreTexts(this))
            SendMessage(this, WM_USER + 54, 0, 0);
    });
    connect(mnuSendOop, &QAction::triggered, this, [this] { SendMessage(this, WM_USER + 58, 8, 0); });
    connect(mnuForce, &QAction::triggered, this, [this] {
        // The check is made here because PublishLiveScore itself passes the data on without asking
        // whether live output is on.
        if (FLiveOut->LiveOn())
            PublishLiveScore();
        else
            ShowInfo(u"Live score not started or configured !"_s);
    });
    connect(mnuLiveUrl, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(GetWebServiceHost() + u"/live"_s)); });

    FAutoplay = std::make_unique<TScoreWindowAutoplay>(*this, *strScore2, *txtInput, *stBar);
    FLiveOut = std::make_unique<TScoreWindowLive>(*stBar);
    connect(stBar, &TQovStatusBar::PanelClick, this, [this](int APanel) {
        if (APanel == 4) {
            QApplication::clipboard()->setText(stBar->PanelText(4));
        } else if (APanel == 3) {
            // Stays false unless Toggle asks for the order of play, which is then sent ahead of
            // the first scores.
            bool orderOfPlay = false;
            FLiveOut->Toggle(this, strScore1->Sheet().GameType(), orderOfPlay);
            if (orderOfPlay)
                SendMessage(this, WM_USER + 58, 8, 0);
            PublishLiveScore();
        } else if (APanel == 0) {
            FAutoplay->mnuAutoplay->popup(QCursor::pos());
        }
    });
    connect(stBar, &TQovStatusBar::PanelDblClick, this, [this](int APanel) {
        if (APanel == 0)
            FAutoplay->IndicatorDoubleClick();
    });
    FLiveOut->SetExportOn(Setting::ExportData.Read());
}

void TfrmMain::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    const int centre = width() / 2;
    // The hot zone is a strip at the bottom centre. In a window 800 wide and 600 high with a
    // button 25 high, y must be above 554 and x from 350 to 450.
    const bool near = at.y() > height() - cmdChangeF->height() - 21 && std::abs(at.x() - centre) <= 50;
    // In a gtTeam game the button stays hidden wherever the mouse is.
    cmdChangeF->setVisible(near && strScore1->Sheet().GameType() != TGameType::gtTeam);
    QWidget::mouseMoveEvent(AEvent);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* AEvent)
{
    mnuTurnOffAve->popup(AEvent->globalPos());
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

void TfrmMain::PublishLiveScore()
{
    FLiveOut->Publish(panTop->Data(), strScore1->Sheet(), strScore2->Sheet());
}

// --- The floating scoreboard --------------------------------------------------------------

void TfrmMain::ShowFloatingWindow()
{
    TQovFloatwin& board = Floatwin();
    // The board is shared, so it may still be showing for another window; it is hidden before this
    // window takes it over as Sourcehandle.
    if (board.Visible())
        board.Hide();
    board.Sourcehandle = this;
    board.SetBestOf(TQovFloatwin::GetSetFloatingWinBestOf(strScore1->Sheet().GetBestOfLegSetsText().remove(u'.'),
                                                          true));
    TfrmFloat* window = board.Show();
    const int sets = strScore1->Sheet().IsSetActive() ? 1 : 0;
    // 1 for a match in sets, 0 for one in legs only; the same value selects both view types below.
    window->Tag = sets;
    board.SetTheViewtype(0, sets);
    board.SetTheViewtype(9, sets);
    // Must follow Show and the setting of Sourcehandle, because the refresh does nothing for a
    // hidden board or one that belongs to another window.
    RefreshFloatingWindow();
    // The board can also be opened by WM_USER + 30, so the tick is set here and not left to the
    // menu click.
    mnuShowFloat->setChecked(true);
}

void TfrmMain::RefreshFloatingWindow()
{
    TQovFloatwin& board = Floatwin();
    if (!board.Visible() || board.Sourcehandle != this)
        return;
    const ScoreSheet& left = strScore1->Sheet();
    const ScoreSheet& right = strScore2->Sheet();
    const TQovTopPanelData& strip = panTop->Data();
    // The short names are preferred; a side without one shows the full player name from its sheet.
    board.SetPlayers(sLastL.isEmpty() ? left.PlayerName() : sLastL, sLastR.isEmpty() ? right.PlayerName() : sLastR);
    board.SetPointsleft(left.PointsLeft(), right.PointsLeft());
    board.SetSetsActive(left.IsSetActive());
    board.SetLegs(strip.Legs.Leftvalue(), strip.Legs.Rightvalue());
    board.SetSets(strip.Sets.Leftvalue(), strip.Sets.Rightvalue());
    board.SetThrower(Side() ? 1 : 0);
    board.SetDarts(panDataLeft->Data().Value(TQovBoxpos::bpDarts), panDataRight->Data().Value(TQovBoxpos::bpDarts));
    board.SetAverages(strip.Averages.Leftvalue, strip.Averages.Rightvalue);
}

// --- After each visit, undo and leg ---------------------------------------------------------

void TfrmMain::AfterVisit()
{
    // The board and the live output get the finished visit before the computer opponent is resumed
    // and can change the score.
    RefreshFloatingWindow();
    PublishLiveScore();
    if (FAutoplay->Active())
        ResumeAutoplay();
}

// --- Private messages ----------------------------------------------------------------------------

bool TfrmMain::HandleMessage(WinMessageEvent& AMessage)
{
    // A message the shared handler takes never reaches the cases below, even if its number is
    // listed there.
    if (HandleSharedMessage(AMessage, *panTop, FKeys, *FAutoplay))
        return true;
    TQovTopPanelData& strip = panTop->Data();
    switch (AMessage.Msg) {
    case WM_USER + 5:
        bYouRequire = AMessage.LParam == 1;
        return true;
    case WM_USER + 25:
        FAutoplay->Choose(int(AMessage.WParam), int(AMessage.LParam), Side());
        return true;
    case WM_USER + 30:
        // 2 opens the board for this window; other values are handed to the board as an operation.
        if (AMessage.LParam == 2)
            ShowFloatingWindow();
        else
            Floatwin().SetOperation(int(AMessage.LParam));
        return true;
    case WM_USER + 43:
        // A non-zero WParam recalculates the averages from the sheets. With 0, LParam switches
        // their display: 1 shows them, any other value hides them.
        if (AMessage.WParam != 0) {
            UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), strScore1->Sheet(),
                                strScore2->Sheet());
        } else {
            strip.ShowAverages = AMessage.LParam == 1;
            strip.Repaint();
        }
        // Brings the menu tick in line with the strip, whichever branch ran.
        mnuOnAve->setChecked(strip.ShowAverages);
        return true;
    case WM_USER + 44:
        RefreshStrip();
        return true;
    case WM_USER + 56:
        FAutoplay->apAutoplay->SetInterval(unsigned(AMessage.LParam));
        return true;
    case WM_USER + 58:
        Command58(int(AMessage.WParam), AMessage.LParam);
        return true;
    default:
        return false;
    }
}

bool TfrmMain::Importing() const
{
    return mnuImportScores->property(TagProperty).toLongLong() != 0;
}

void TfrmMain::Command58(int ACommand, qint64 AValue)
{
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    switch (ACommand) {
    case 0:
        // Kept for the checkout handler set in CreateMenus, which passes it to the grid during an
        // import.
        iNumD = int(AValue);
        break;
    case 1:
        bPlaySound = AValue == 1;
        // Only the tick and bPlaySound change; the menu handler, with its file check and
        // SetSoundOn, is not run.
        On1->setChecked(bPlaySound);
        break;
    case 2:
        mnuImportScores->setProperty(TagProperty, AValue);
        break;
    case 3:
        // 0 lets the left side start, any other value the right, so exactly one sheet is marked as
        // starter before the recorder starts the match.
        left.SetStartedMatch(AValue == 0);
        right.SetStartedMatch(AValue != 0);
        FRecorder->StartMatch();
        Sett_pil(Side(), false);
        break;
    case 4:
    case 10:
        // 1 selects side 1, any other value side 0. Both commands set the recorder's side, but
        // only 10 goes on to Sett_pil.
        FRecorder->SetSide(AValue == 1 ? 1 : 0);
        if (ACommand == 10)
            Sett_pil(Side(), false);
        break;
    case 5:
        NewMatch();
        break;
    case 6:
        ResetMatch();
        break;
    case 7:
        Showsets(AValue == 1);
        break;
    case 12:
        // Both sheets get the same value, so the two sides follow one rule.
        left.SetAskfortieinlegs(AValue != 0);
        right.SetAskfortieinlegs(AValue != 0);
        break;
    case 13:
        FLiveOut->SetExportOn(AValue != 0);
        break;
    case 14:
        PublishLiveScore();
        break;
    default:
        break;
    }
}

}  // namespace qov
