#pragma once

#include "engine/roundrobin/GroupRankings.h"
#include "ui/roundrobin/RoundRobinPrint.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QMdiArea;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

namespace qov {

class DbConnection;
class TQovGrid;

// The ranked tables of every group of one round robin, stacked: the final
// ranking of each group, its Excel export and its points saved into the
// round robin's WDF points table.
class TfrmSortAll : public QWidget {
    Q_OBJECT

public:
    TfrmSortAll(DbConnection& AConnection, int ARRId, QWidget* AParent = nullptr);

    int RoundRobinId() const { return FRecord.Id; }
    // Reads the groups again and fills their grids.
    void LoadGroups();
    // Saves every group's ranking into the WDF table; the success message of
    // the last group is not shown.
    void SaveWdfPoints();
    void ExportToExcel();
    // The cross tables of every group, several to a portrait page without
    // their orders of play, printed after the print dialog.
    void PrintTables();
    // What PrintTables prints, read afresh from the database; no groups
    // (the failure shown) when a group cannot be read.
    TRoundRobinPrintJob PrintJob() const;
    // The round robin and its ranked tables as an XML file; AFileName empty:
    // asked for. False when nothing was written (cancelled or failed, the
    // failure shown).
    bool ExportToXml(const QString& AFileName = QString());

private:
    QStringList GroupTitles() const;

    DbConnection& FConnection;
    TRoundRobinData FRecord;
    std::vector<TRankedGroup> FGroups;
    std::vector<TQovGrid*> FGrids;
    QToolBar* tbTools = nullptr;
    QSpinBox* spPlayers = nullptr;
    QWidget* scrContents = nullptr;
    QVBoxLayout* FGroupsLayout = nullptr;
};

// Opens the all-groups ranking window of a round robin in the area.
TfrmSortAll* ShowSortAllWindow(DbConnection& AConnection, int ARRId, QMdiArea* AArea);

}  // namespace qov
