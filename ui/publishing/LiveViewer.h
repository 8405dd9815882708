#pragma once

#include "engine/publishing/LiveViewerPages.h"
#include "platform/net/HttpClient.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QTimer;
class QToolBar;

namespace qov {

class NetWorker;
class TQovDataPanel;
class TQovStatusBar;
class TQovTopPanel;
class TScoreGrid;

// "Live Score viewer": the live matches of the web service in a list, and
// the chosen one shown on the scoreboard controls, fetched again every 15
// seconds. The pages are fetched on a thread of the window's own, so a slow
// server never holds the window; each answer is shown when it arrives.
class TfrmLiveViewer : public QWidget {
    Q_OBJECT

public:
    // AClient: how the pages are fetched (the program's web client unless
    // given, a test's time-outs).
    explicit TfrmLiveViewer(QWidget* AParent = nullptr, std::optional<HttpOptions> AClient = std::nullopt);
    ~TfrmLiveViewer() override;

    QToolBar* actToolbar = nullptr;
    QAction* actClose = nullptr;
    QAction* actRefresh = nullptr;
    QComboBox* lstLive = nullptr;
    TQovTopPanel* panTop = nullptr;
    TQovDataPanel* panL = nullptr;
    TQovDataPanel* panR = nullptr;
    QWidget* panM = nullptr;
    QWidget* panScoreL = nullptr;
    QWidget* panScoreR = nullptr;
    TScoreGrid* sc1 = nullptr;
    TScoreGrid* sc2 = nullptr;
    QListWidget* lstDarts = nullptr;
    QLabel* panB = nullptr;
    TQovStatusBar* stBar = nullptr;
    QTimer* timLive = nullptr;

    // The entries of the match list, in the order of lstLive.
    const QList<TLiveListEntry>& Entries() const { return FEntries; }
    // Fetches and shows are under way.
    int Pending() const;

    void actRefreshExecute();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // Refills the list; then selects the entry of AKeepId (entry 0 when it
    // is gone or none is given).
    void FetchLiveList(const QString& AKeepId);
    void FillList(const QList<TLiveListEntry>& AEntries, const QString& AKeepId);
    void lstLiveChange(int AIndex);
    void timLiveTimer();
    // Fetches the entry's match and shows it; the timer runs on only while
    // a match is shown.
    void FetchLiveMatch(const TLivedata& AEntry, bool AFirstShow);
    // False (screen cleared) for a match that is no longer live.
    bool ShowLiveMatch(const TQovLivescore& AMatch, bool AFirstShow);
    void ClearScreen();
    void SaveWindowSize(bool ARestore);
    // Runs AFetch on the window's thread; ADone gets its answer on the GUI
    // thread while the window lives.
    void Fetch(const QString& APath, std::function<void(const HttpResponse&)> ADone);

    QList<TLiveListEntry> FEntries;
    int FAveFactor = 1;
    HttpOptions FClient;
    std::shared_ptr<std::atomic<bool>> FClosing;
    std::atomic<int> FPending{0};
    std::unique_ptr<NetWorker> FWorker;
};

// Opens the viewer as a child window of AArea.
TfrmLiveViewer* ShowLiveViewer(QMdiArea& AArea);

}  // namespace qov
