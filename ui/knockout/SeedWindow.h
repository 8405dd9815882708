#pragma once

#include "engine/knockout/SeedRows.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class TQovGrid;
class TQovStatusBar;
class WinMessageEvent;

// The seeding window of a knockout tournament or a round robin: the
// numbered seed list on the left, the candidate entries on the right.
// Entries are double-clicked or dragged into the rows, or chosen at random,
// and saved as the seeds (the Seeding rows and the seeds' places in the draw
// or the groups); the window that opened it is then told to load the
// tournament or round robin again. The rules live in TSeedRows; the window
// shows them and turns input into them.
class TfrmSeed : public QWidget {
    Q_OBJECT

public:
    TfrmSeed(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmSeed() override;

    const TSeedRows& Seeds() const { return FRows; }
    const TQovTournaments& Tournament() const { return dTour; }
    const TRoundRobinData& RoundRobin() const { return rRR; }
    TQovSeedtype SeedType() const { return sType; }
    // The entry type seeded (0 singles .. 7 teams) and the player type of
    // the candidates (-1 every type).
    int EntryType() const { return FEntryType; }
    int CandidatePlayertype() const { return iPt; }
    QComboBox* PlayerTypes() const { return cmbPlayerType; }
    TQovGrid* SeedGrid() const { return strSeed; }
    QListWidget* Candidates() const { return lstPlayers; }
    QAction* Command(const QString& AName) const;
    QString StatusText() const;

    // The commands, as the tool bar and the lists run them.
    // The candidate list's current line into the first empty seed row.
    void ChooseCurrentCandidate();
    // The candidate list's current line into seed row ARow (a drop).
    void DropCurrentCandidate(int ARow);
    void RandomSeeds();
    void SaveSeeds();
    void RefreshSeeds();
    // The Delete key in the seed list: the current row's seed deleted.
    void DeleteCurrentSeed();
    // The Delete key in the candidate list: its current line removed.
    void RemoveCurrentCandidate();

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildWindow();
    void WMInitSeeding(WinMessageEvent& AMessage);
    void WMInitSeedingRR(WinMessageEvent& AMessage);
    void FillPlayerTypes();
    // The id of the tournament or round robin seeded.
    int SeededId() const;
    void WMFillTourFilter(WinMessageEvent& AMessage);

    void FillCandidates();
    // The entry into seed row ARow with its text; a message when refused.
    TSeedRows::TPut PutEntry(int ARow, int AEntryId);
    QString EntryText(int AEntryId) const;
    void LoadSavedSeeds();
    void ShowRows();
    void ShowStatus();
    bool AcceptsDrop(QObject* ASource, const QPoint& APosition, int& ARow) const;

    DbConnection& FConnection;
    TQovSeedtype sType = TQovSeedtype::stTournament;
    TQovTournaments dTour;
    TRoundRobinData rRR;
    int FEntryType = 0;
    int iPt = -1;
    QPointer<QWidget> hOwner;
    TSeedRows FRows;

    QToolBar* tBar = nullptr;
    QComboBox* cmbTfilter = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QLabel* labD = nullptr;
    TQovGrid* strSeed = nullptr;
    QListWidget* lstPlayers = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Opens the seeding window of tournament (or round robin) AId in the area
// (on its own without one); AOwner (the tournament window) is told when
// seeds were saved.
TfrmSeed* ShowSeedWindow(int AId, QWidget* AOwner, QMdiArea* AArea, DbConnection& AConnection,
                         TQovSeedtype AKind = TQovSeedtype::stTournament);

}  // namespace qov
