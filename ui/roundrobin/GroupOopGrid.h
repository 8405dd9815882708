#pragma once

#include "domain/print/CardSettings.h"
#include "domain/reports/OrderOfPlayReport.h"
#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/GroupTable.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "ui/print/CardFontSelectors.h"
#include "ui/roundrobin/OopCards.h"
#include "ui/widgets/QovGrid.h"

#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;
class QMdiArea;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace qov {

class DbConnection;
class TRoundRobin;

// Entry types whose order of play has the toss, legs, board, time and
// marker columns: 0 to 4 and 7.
bool OopHasFullColumns(int AEntryType);
// What an order-of-play window says when the tournament window that opened
// it has been closed, and when that window no longer holds the round robin.
QString OopOwnerClosedText();
QString OopRoundRobinGoneText();

// Asks the tournament window AOwner whether it still shows round robin
// ARRId (ASender is the order-of-play window asking; the tournament window
// closes it when it shows another one). True without an owner; false, with
// a message, when it no longer shows it; false when AClosing became true
// meanwhile.
bool OwnerStillShowsRoundRobin(QWidget* AOwner, QWidget* ASender, int ARRId, const bool& AClosing);

// The "Settings" page of an order-of-play window, added to APages: the
// title, footer, title font and size and match format of the round robin's
// assignment cards and "Save", which stores title and footer as the round
// robin's header and footer (a failure is shown).
struct TOopCardSettings {
    QWidget* Page = nullptr;
    QLineEdit* txtHeader = nullptr;
    QTextEdit* txtFooter = nullptr;
    TCardFontSelectors CardFont;
    QLineEdit* txtFormat = nullptr;
    QPushButton* cmdSaveH = nullptr;
};
TOopCardSettings AddOopCardSettingsPage(QTabWidget& APages, const QString& AObjectName,
                                        const std::function<int()>& ARoundRobinId, DbConnection& AConnection);
// The card texts of a round robin: its header (else its title), its footer
// (else "Please return card to the control desk") and "Best of N legs", or
// sets for the teams.
void ShowOopCardSettings(const TOopCardSettings& ASettings, const TRoundRobinData& ARecord);

// The order of play of one group of a cross-table round robin as a grid: a
// row for each fixture with the two entries and their places, who starts,
// the legs of both, board, time and marker, and a button that starts the
// match in a score window. The grid keeps the group's table; a result
// entered here is stored and goes into the table and into the tournament
// window's group control when one is given. Rows are reordered by dragging
// within the grid (the order is stored); toss, board, time and marker are
// stored per fixture.
class TGroupOopGrid : public TQovGrid {
    Q_OBJECT

public:
    enum TColumn : int {
        colNo = 0,
        colHome = 1,
        colHomePlace = 2,
        colAway = 3,
        colAwayPlace = 4,
        colPrint = 5,
        colToss = 6,
        colHomeLegs = 7,
        colAwayLegs = 8,
        colBoard = 9,
        colTime = 10,
        colMarker = 11,
        colStart = 12,
    };

    TGroupOopGrid(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);

    // Shows the fixtures of group AGroup of ARecord from ATable, with the
    // stored toss, boards, times, markers and order of AStored when given
    // (else without them: DoLoadToss), and sizes the columns to what they
    // show. AControl, when given, is the tournament window's group table
    // (not owned) that takes every result entered here.
    void Fill(const TRoundRobinData& ARecord, int AGroup, const TGroupTable& ATable, TRoundRobin* AControl,
              const TStoredFixtures* AStored = nullptr);
    // The results of ATable shown in every row (a refresh).
    void SetTable(const TGroupTable& ATable);

    const TRoundRobinData& Record() const { return FRecord; }
    const TGroupTable& Table() const { return FTable; }
    int Group() const { return FGroup; }
    // The group control given to Fill while it still shows this grid's
    // round robin and group; nullptr when none was given, when it is gone or
    // when the tournament window has turned it to another round robin.
    TRoundRobin* Control() const;
    bool BorrowsControl() const { return FBorrowsControl; }
    // Whether the grid has the toss, legs, board, time and marker columns.
    bool HasFullColumns() const { return ColCount() > colStart; }
    // The fixture rows, 1 .. Rows().
    int Rows() const { return RowCount() - 1; }
    bool IsByeRow(int ARow) const;

    // The stored toss, boards, times, markers and row order of the group.
    void DoLoadToss();
    // The result dialog for a row (ACol 7 or 8, the focus on the away legs
    // for 8), then the result stored in one transaction and shown. Asks
    // BeforeResult first. True when a result was stored.
    bool EnterResult(int ARow, int ACol);
    // The Start button of a row.
    bool StartMatch(int ARow);
    // A row moved onto another row, the order stored.
    bool MoveFixtureRow(int AFrom, int ATo);
    // The row's toss, board, time and marker stored.
    void SaveRow(int ARow);
    // Board, time or marker typed into a row (as Enter ends the edit).
    void SetRowText(int ARow, int ACol, const QString& AText);
    // A toss chosen for a row.
    void SetRowToss(int ARow, const QString& AToss);
    // A marker for every fixture from the group's entries, each row stored.
    void AssignMarkers();
    // The rows as the toss sees them, and the tosses drawn put back (each
    // row stored unless AStore is false).
    std::vector<TTossRow> TossRows() const;
    void SetTosses(const std::vector<TTossRow>& ARows, bool AStore);

    // The fixture rows that print cards or team sheets: every row with a
    // home entry that is no bye row.
    std::vector<int> PrintableRows() const;
    // What the card of a row holds of the row: both entries, board, time,
    // marker, who starts, the group, the match number and the legs (empty
    // while neither side has won a leg).
    TQovCardsettings CardOfRow(int ARow) const;
    // The team fixture of a row: both teams, the toss and the board, time
    // and marker text.
    TOopSheetFixture SheetFixtureOfRow(int ARow) const;
    // The rows as the order-of-play report takes them.
    std::vector<TOopReportRow> ReportRows() const;
    // The rows as an exported sheet holds them: the columns without the
    // buttons.
    TSheetTable OrderTable(const QString& ASheetName) const;

    // Asked before a result is entered; false stops the entry.
    std::function<bool()> BeforeResult;
    // The print button of a row ("Assignment card" or "Print match sheet").
    std::function<void(int ARow)> PrintRow;

protected:
    bool viewportEvent(QEvent* AEvent) override;

private:
    void BuildRows(const TQovRoundList& AFixtures, const TStoredFixtures* AStored);
    // The stored cells and order put into the rows.
    void PutStored(const TStoredFixtures& AStored);
    void ShowRowLegs(int ARow);
    void FillRowCells();
    void Renumber();

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    TRoundRobinData FRecord;
    TGroupTable FTable;
    QPointer<TRoundRobin> FControl;
    bool FBorrowsControl = false;
    int FGroup = 0;
    bool FFilling = false;
    int StartingPoint = 0;
};

}  // namespace qov
