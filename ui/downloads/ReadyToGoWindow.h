#pragma once

#include "domain/downloads/LeagueXml.h"
#include "platform/net/HttpClient.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QToolBar;

namespace qov {

class NetWorker;
class TQovGrid;

// "Create BICC "ready to go" databases": the league's divisions from the web
// service, the fixtures of the division picked, and for a fixture a new
// database file holding the players of its two counties, offered to open.
// The documents are fetched on a thread of the window's own.
class TfrmRtg : public QWidget {
    Q_OBJECT

public:
    // AClient: how the documents are fetched (the program's web client unless
    // given, a test's time-outs). The division list is fetched at once.
    explicit TfrmRtg(QWidget* AParent = nullptr, std::optional<HttpOptions> AClient = std::nullopt);
    ~TfrmRtg() override;

    QToolBar* advBar = nullptr;
    QAction* actClose = nullptr;
    QComboBox* cmbFilter = nullptr;
    TQovGrid* strD = nullptr;
    QLabel* labState = nullptr;

    // A ready-made database to open: the main window switches to it.
    std::function<void(const QString& ADatabase)> OnOpenDatabase;

    void DownloadDivisions();
    // The fixtures of the division at item AIndex of the list (from 1).
    void DownloadFixtures(int AIndex);
    // "Save" of fixture ARow (from 1): the file asked for, written whole as a
    // new database with the players of both counties (an older file of the
    // name replaced, nothing left on a failure), then offered to open.
    void SaveFixtureDatabase(int ARow);
    const std::vector<TLeagueDivision>& Divisions() const { return FDivisions; }
    const std::vector<TLeagueFixture>& Fixtures() const { return FFixtures; }
    bool Busy() const { return FBusy; }

private:
    void Fetch(std::function<void()> AWork);
    // A fetch has ended: the window takes commands again.
    void Idle();
    void FillFixtureGrid();
    HttpOptions Client() const;

    std::unique_ptr<NetWorker> FWorker;
    std::optional<HttpOptions> FClient;
    std::vector<TLeagueDivision> FDivisions;
    std::vector<TLeagueFixture> FFixtures;
    // The item of the division whose fixtures are shown (0: none).
    int FDivision = 0;
    bool FBusy = false;
};

// Opens the window as a child of the main window's area.
TfrmRtg* OpenReadyToGoWindow(QMdiArea* AArea);

}  // namespace qov
