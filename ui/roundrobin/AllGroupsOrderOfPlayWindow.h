#pragma once

#include "storage/roundrobin/RoundRobinData.h"
#include "ui/roundrobin/GroupOopGrid.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace qov {

class DbConnection;
class TOopCardTools;
class TQovStatusBar;
class TRoundRobin;
class TfrmPreview;
struct TSheetTable;

// Whether a round robin has an order of play of all groups at once: two or
// more groups shown as cross tables.
bool HasAllGroupsOrderOfPlay(const TRoundRobinData& ARecord);

// "Order of play": the order of play of every group of a cross-table round
// robin at once, one grid per group stacked in a scroll box. The grids work
// on the tournament window's group tables: a result entered here is stored
// and goes into that group's table on the page; a match is started from a
// row; boards, times, markers and tosses are stored per fixture and rows are
// reordered by dragging within their grid. A fixture's assignment card or
// team sheets are printed from its row; the whole order of play is printed
// or exported to one Excel sheet.
class TfrmOopAll : public QWidget {
    Q_OBJECT

public:
    TfrmOopAll(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);

    // The round robin shown (read again from the database).
    void SetRoundRobin(int ARRId);
    // Appends the next group: AControl is the tournament window's group
    // table of that group (not owned). A group of fewer than 3 entries is
    // refused with a message and its grid stays empty.
    void AddGroup(TRoundRobin* AControl);
    // The tournament window, asked before each result entry whether it still
    // shows the round robin; the grids then get equal column widths.
    void SetOwner(QWidget* AOwner);

    const TRoundRobinData& Record() const { return rrG; }
    int GroupCount() const { return int(sGrid.size()); }
    // The grid of group AGroup (from 1); nullptr outside.
    TGroupOopGrid* GroupGrid(int AGroup) const;
    QAction* Command(const char* AName) const;

    // A click on the legs of a row of group AGroup: the result dialog, the
    // result stored and shown here and on the page. True when stored.
    bool EnterResult(int AGroup, int ARow, int ACol);
    // "Add markers": asked once, then a marker for every fixture of every
    // group, each row stored.
    void AddMarkers();
    // Every grid shows the results its group table now holds (a match ended
    // in a score window and the page took it).
    void RefreshResults();
    // The order of play of every group as the Excel export stacks it.
    std::vector<TSheetTable> GroupTables() const;
    // "Print": the order of play of all groups as cards in a preview
    // window, every group from a new page.
    TfrmPreview* PrintOrderOfPlay();
    // The print button of row ARow of group AGroup: the assignment card of a
    // singles or pairs match, or the team sheets of a fixture of teams of
    // four, in a preview window; nothing for triples, teams and bye rows.
    TfrmPreview* PrintRow(int AGroup, int ARow);
    TOopCardTools& CardTools() const { return *FCardTools; }
    // The Excel command: every group grid into one sheet; the file written
    // or empty.
    QString ExportToExcel();
    // "Save" of the settings page: title and footer as the round robin's
    // header and footer.
    void SaveCardSettings();

    QLineEdit* txtHeader = nullptr;
    QTextEdit* txtFooter = nullptr;
    QLineEdit* txtFormat = nullptr;

protected:
    bool event(QEvent* AEvent) override;

private:
    void FillGroupGrid(TRoundRobin& AControl, TGroupOopGrid& AGrid);
    void PlaceGroups();
    void EqualiseColumnWidths();
    bool OwnerShowsRoundRobin();

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    int iId = 0;
    TRoundRobinData rrG;
    // The stored boards, times, markers, tosses and orders of every group,
    // read with the round robin for the groups added after it; dropped
    // once the owner is given (the last group is in).
    std::optional<TStoredFixtures> FStored;
    std::vector<TGroupOopGrid*> sGrid;
    std::vector<QLabel*> lLab;
    QPointer<QWidget> hOwner;
    bool FOwnerGiven = false;
    bool bIsClosing = false;

    TOopCardSettings FCardSettings;
    TOopCardTools* FCardTools = nullptr;
    QToolBar* tbTools = nullptr;
    QTabWidget* pg1 = nullptr;
    QScrollArea* scrRR = nullptr;
    QWidget* FContent = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Opens the order of play of all groups of round robin ARRId as a child
// window of AArea (a window of its own without one) with the tournament
// window's group tables AGroups in group order; AOwner is that window. The
// window shows also when a group cannot be shown; it is given back.
TfrmOopAll* OpenAllGroupsOrderOfPlay(QWidget* AOwner, int ARRId, const std::vector<TRoundRobin*>& AGroups,
                                     QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
