#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace qov {

class ScoreSheet;
class TQovStatusBar;
class TQovTopPanelData;
class TScoreWindowAutoplay;
class TScoreWindowCaller;
class TScoreWindowLive;

// The pop-up menus and the status bar that the classic and the simple score
// window share.

// "Show averages", "Sound", "Show pentathlon points" and "Show average in
// current leg", each a submenu with its check item "On", added to AMenu.
// The pentathlon points are offered in singles legs matches of men, women,
// boys and girls only; switched on, they are recounted and the choice is
// stored with the match.
struct TStripOptions {
    QAction* mnuOnAve = nullptr;
    QAction* On1 = nullptr;
    QAction* mnuShpon = nullptr;
    QAction* mnuShocua = nullptr;
};
TStripOptions AddStripOptions(QMenu& AMenu, TQovTopPanelData& AStrip, TScoreWindowCaller& ACaller,
                              ScoreSheet& ALeft, ScoreSheet& ARight);

// The live-scoring menu of the status bar (mnuMsg): the live page's title
// and message edited (then FtpSettingsChanged to AWindow), the order of play
// sent (the command scOrderOfPlay, offered in County, Super League and Celtic Cup
// matches), the live score sent now (APublish) and the public live page.
struct TLiveMenu {
    QMenu* mnuMsg = nullptr;
    QAction* mnuHeader = nullptr;
    QAction* mnuSendOop = nullptr;
    QAction* mnuForce = nullptr;
    QAction* mnuLiveUrl = nullptr;
};
TLiveMenu CreateLiveMenu(QWidget& AWindow, const TScoreWindowLive& ALive, const ScoreSheet& ALeft,
                         const std::function<void()>& APublish);

// The clicks on the status bar: panel 4 copies its text, panel 3 switches
// live scoring (with the order of play, the command scOrderOfPlay, when the
// operator asks for it; then APublish), panel 0 offers the templates. Its
// right-click menu is the template menu over panel 0 and AMsgMenu elsewhere.
void ConnectStatusBar(TQovStatusBar& AStatus, QWidget& AWindow, TScoreWindowLive& ALive,
                      TScoreWindowAutoplay& AAutoplay, QMenu& AMsgMenu, const ScoreSheet& ALeft,
                      const std::function<void()>& APublish);

}  // namespace qov
