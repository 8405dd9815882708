/*
 * Builds the menus of the score windows and connects their items and the status bar to the strip,
 * the caller and the live output. Entries that depend on the match are worked out from ALeft each
 * time the menu opens, not when it is built. The lambdas hold references to the objects passed in,
 * so these must live as long as the connections can fire. The order of play and edited live texts
 * go to the window as messages.
 */
#include "ui/scoring/ScoreWindowMenus.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/PentathlonPoints.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Gives back the check item, whose parent is the new submenu; AddStripOptions relies on that
// parent to hide the submenu as a whole.
QAction* AddCheck(QMenu& AMenu, const QString& ASubmenu, const QString& ACaption)
{
    QAction* item = AMenu.addMenu(ASubmenu)->addAction(ACaption);
    item->setCheckable(true);
    return item;
}

bool CountyType(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup;
}

}  // namespace

TStripOptions AddStripOptions(QMenu& AMenu, TQovTopPanelData& AStrip, TScoreWindowCaller& ACaller,
                              ScoreSheet& ALeft, ScoreSheet& ARight)
{
    TStripOptions items;
    items.mnuOnAve = AddCheck(AMenu, u"Show averages"_s, u"On"_s);
    items.On1 = AddCheck(AMenu, u"Sound"_s, u"On"_s);
    items.mnuShpon = AddCheck(AMenu, u"Show pentathlon points"_s, u"On"_s);
    items.mnuShocua = AddCheck(AMenu, u"Show average in current leg"_s, u"On"_s);
    // The start values are set before the toggled handlers are connected, so building the menu
    // writes no setting.
    items.mnuOnAve->setChecked(AStrip.ShowAverages);
    items.On1->setChecked(ACaller.bPlaySound);
    items.mnuShocua->setChecked(AStrip.Showlegave);

    QAction* pentathlon = items.mnuShpon;
    // Visibility and check mark follow the match at each opening. In a singles match with
    // IsSetActive false, player type 3 shows the submenu and type 4 hides it. Hiding the submenu's
    // own menu action removes the whole entry, not just "On".
    QObject::connect(&AMenu, &QMenu::aboutToShow, &AMenu, [pentathlon, &AStrip, &ALeft] {
        if (QMenu* parent = qobject_cast<QMenu*>(pentathlon->parent()))
            parent->menuAction()->setVisible(int(ALeft.PlayerType()) <= 3 && ALeft.MatchType() == TMatchType::mtSingles
                                             && !ALeft.IsSetActive());
        pentathlon->setChecked(AStrip.ShowPentPoints());
    });
    QObject::connect(items.mnuOnAve, &QAction::toggled, &AMenu, [&AStrip](bool AOn) {
        AStrip.ShowAverages = AOn;
        AStrip.Repaint();
        Setting::ShowAverages.Write(AOn);
    });
    QAction* sound = items.On1;
    // SwitchSound may refuse, and the check mark then goes back to off. The signal is triggered
    // and not toggled, so this setChecked does not run the handler again.
    QObject::connect(sound, &QAction::triggered, &AMenu,
                     [sound, &ACaller](bool AOn) { sound->setChecked(ACaller.SwitchSound(AOn)); });
    // Also triggered, not toggled: the setChecked at each opening of the menu must not start a
    // switch of the points.
    QObject::connect(pentathlon, &QAction::triggered, &AMenu, [&AStrip, &ALeft, &ARight](bool AOn) {
        DbConnection* connection = SharedConnection();
        if (!connection)
            return;
        if (const Result<void> stored = SwitchPentathlonPoints(AOn, ALeft, ARight, AStrip, *connection); !stored)
            ShowError(stored.error());
    });
    QObject::connect(items.mnuShocua, &QAction::toggled, &AMenu, [&AStrip](bool AOn) {
        Setting::Showlegave.Write(AOn);
        AStrip.Showlegave = AOn;
        AStrip.Repaint();
    });
    return items;
}

TLiveMenu CreateLiveMenu(QWidget& AWindow, const TScoreWindowLive& ALive, const ScoreSheet& ALeft,
                         const std::function<void()>& APublish)
{
    TLiveMenu menu;
    menu.mnuMsg = new QMenu(&AWindow);
    menu.mnuHeader = menu.mnuMsg->addAction(u"Live Scoring - Edit title and message"_s);
    menu.mnuSendOop = menu.mnuMsg->addAction(u"Live Scoring - Send order of play to live score"_s);
    menu.mnuSendOop->setEnabled(false);
    menu.mnuMsg->addSeparator();
    menu.mnuForce = menu.mnuMsg->addAction(u"Live Scoring - Force send data"_s);
    menu.mnuMsg->addSeparator();
    menu.mnuLiveUrl = menu.mnuMsg->addAction(u"WWW live scoring page"_s);

    QWidget* window = &AWindow;
    QAction* sendOop = menu.mnuSendOop;
    QObject::connect(menu.mnuMsg, &QMenu::aboutToShow, window,
                     [sendOop, &ALeft] { sendOop->setEnabled(CountyType(ALeft.GameType())); });
    QObject::connect(menu.mnuHeader, &QAction::triggered, window, [window] {
        if (EditLiveScoreTexts(window))
            SendMessage(window, msg::scorewindow::FtpSettingsChanged, 0, 0);
    });
    QObject::connect(sendOop, &QAction::triggered, window, [window] {
        SendMessage(window, msg::scorewindow::Command, msg::scorewindow::scOrderOfPlay, 0);
    });
    // APublish is captured by value, since the function passed in may be gone when the item is
    // clicked; ALive stays a reference.
    QObject::connect(menu.mnuForce, &QAction::triggered, window, [&ALive, APublish] {
        if (ALive.LiveOn())
            APublish();
        else
            ShowInfo(u"Live score not started or configured !"_s);
    });
    QObject::connect(menu.mnuLiveUrl, &QAction::triggered, window,
                     [] { QDesktopServices::openUrl(QUrl(GetWebServiceHost() + u"/live"_s)); });
    return menu;
}

void ConnectStatusBar(TQovStatusBar& AStatus, QWidget& AWindow, TScoreWindowLive& ALive,
                      TScoreWindowAutoplay& AAutoplay, QMenu& AMsgMenu, const ScoreSheet& ALeft,
                      const std::function<void()>& APublish)
{
    QWidget* window = &AWindow;
    TQovStatusBar* status = &AStatus;
    // The default copy takes the function behind APublish too, so the caller's function object
    // need not outlive this call.
    QObject::connect(status, &TQovStatusBar::PanelClick, window, [=, &ALive, &AAutoplay, &ALeft](int APanel) {
        if (APanel == 4) {
            QApplication::clipboard()->setText(status->PanelText(4));
        } else if (APanel == 3) {
            bool orderOfPlay = false;
            ALive.Toggle(window, ALeft.GameType(), orderOfPlay);
            if (orderOfPlay)
                SendMessage(window, msg::scorewindow::Command, msg::scorewindow::scOrderOfPlay, 0);
            // Runs after every click on panel 3, also when live scoring was stopped or its start
            // was cancelled.
            APublish();
        } else if (APanel == 0) {
            AAutoplay.mnuAutoplay->popup(QCursor::pos());
        }
    });
    // Without this policy Qt does not send customContextMenuRequested.
    status->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* messages = &AMsgMenu;
    QObject::connect(status, &QWidget::customContextMenuRequested, window, [status, messages, &AAutoplay](QPoint AAt) {
        // The point comes in status bar coordinates and is moved into those of the panel: with
        // panel 0 at x 5, a click at x 20 becomes 15. Without a panel 0 the message menu opens.
        const QWidget* indicator = status->Panel(0);
        const bool overIndicator = indicator && indicator->rect().contains(indicator->mapFrom(status, AAt));
        (overIndicator ? AAutoplay.mnuAutoplay : messages)->popup(status->mapToGlobal(AAt));
    });
}

}  // namespace qov
