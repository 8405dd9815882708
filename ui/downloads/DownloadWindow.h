#pragma once

#include "domain/downloads/DownloadList.h"
#include "platform/net/HttpClient.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QToolBar;

namespace qov {

class NetWorker;
class TQovGrid;
struct TStagedDownload;

// "Download Tolvane databases": the ready-made databases of the web service
// by category, grouped and sorted; a double click downloads an entry into
// the database folder and opens it, the row menu only downloads it. Lists
// and archives are fetched on a thread of the window's own with progress and
// a Cancel, and an archive takes its place only once it arrived whole and
// holds a database.
class TfrmDownload : public QWidget {
    Q_OBJECT

public:
    // AClient: how the files are fetched (the program's web client unless
    // given, a test's time-outs).
    explicit TfrmDownload(QWidget* AParent = nullptr, std::optional<HttpOptions> AClient = std::nullopt);
    ~TfrmDownload() override;

    QToolBar* advBar = nullptr;
    QAction* cmdCloseA = nullptr;
    QAction* cmdCancel = nullptr;
    QComboBox* cmbFilter = nullptr;
    TQovGrid* strGrid = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuExp = nullptr;
    QLabel* labCount = nullptr;
    QProgressBar* pgBar = nullptr;

    // A downloaded database to open, with its category: the main window
    // switches to it.
    std::function<void(const QString& ADatabase, int ACategory)> OnOpenDatabase;

    // Loads and shows the list of a category (1..6).
    void LoadDownloadList(int ACategory);
    // Downloads the entry of grid row ARow; with AOpen the database is
    // opened, otherwise the database folder is shown.
    void DownloadDatabase(int ARow, bool AOpen);
    // The rows shown, from grid row 1 on.
    const std::vector<TDownloadRow>& Rows() const { return FRows; }
    // A list or a download is under way.
    bool Busy() const { return FBusy; }

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void Fetch(std::function<void()> AWork);
    void SetBusy(bool ABusy);
    void ShowRows();
    // The staged download placed in AFolder, the database folder it was staged
    // in.
    void PlaceDownload(const TStagedDownload& AStaged, const QString& AFolder, bool AOpen);
    // The client of one transfer, which may receive AMaxBytes: a list the
    // page limit, an archive the download limit.
    HttpOptions Client(qint64 AMaxBytes);

    std::unique_ptr<NetWorker> FWorker;
    std::shared_ptr<std::atomic<bool>> FCancel;
    std::optional<HttpOptions> FClient;
    std::vector<TDownloadRow> FRows;
    int FCategory = 0;
    bool FBusy = false;
};

// Opens the window as a child of the main window's area.
TfrmDownload* OpenDownloadWindow(QMdiArea* AArea);

}  // namespace qov
