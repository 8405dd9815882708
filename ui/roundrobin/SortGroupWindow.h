#pragma once

#include "engine/roundrobin/GroupRankings.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMdiArea;
class QSpinBox;
class QToolBar;

namespace qov {

class DbConnection;
class TQovGrid;
class TRoundRobin;

// The ranked table of one group of a cross-table round robin: the group's
// entries best first, printed, saved as a workbook, and their points saved
// into the round robin's WDF points table. It ranks its own copy of the
// group, so the page may rebuild its group tables while it is open.
class TfrmSortRR : public QWidget {
    Q_OBJECT

public:
    // ARecord: the round robin (its WDF type); its WDF table is read afresh.
    // AOwner: the window that opened it, whose main window hears of every
    // change of the WDF table.
    TfrmSortRR(DbConnection& AConnection, const TRoundRobin& AGroup, const TRoundRobinData& ARecord,
               const QString& ATitle, QWidget* AOwner, QWidget* AParent = nullptr);

    const TRankedGroup& Ranking() const { return FGroup; }
    // "Save points": the ranking into the WDF table, the messages shown.
    void SaveWdfPoints();
    // The table printed after the print dialog.
    void PrintTable();
    // "Save to Excel sheet": the grid as a workbook in the chosen file.
    void ExportToExcel();

private:
    DbConnection& FConnection;
    TRoundRobinData FRecord;
    TRankedGroup FGroup;
    QPointer<QWidget> FOwner;
    QToolBar* advBar = nullptr;
    QAction* cmdWdf = nullptr;
    QSpinBox* spPlayers = nullptr;
    TQovGrid* strGrid = nullptr;
};

// Opens the ranked table of the group AGroup of the round robin ARecord,
// titled with ATitle and the group, in the area, for the window AOwner.
TfrmSortRR* ShowGroupTable(DbConnection& AConnection, const TRoundRobin& AGroup, const TRoundRobinData& ARecord,
                           const QString& ATitle, QWidget* AOwner, QMdiArea* AArea);

}  // namespace qov
