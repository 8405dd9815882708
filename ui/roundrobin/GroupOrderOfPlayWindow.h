#pragma once

#include "ui/roundrobin/GroupOopGrid.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;

namespace qov {

class DbConnection;
class TOopCardTools;
class TQovStatusBar;
class TRoundRobin;
class TfrmPreview;

// The order of play of one group of a cross-table round robin ("Order of
// play"): a row for each fixture with the two entries and their places, who
// starts, the legs of both, board, time and marker, and a button that starts
// the match in a score window. Rows are reordered by dragging (the order is
// stored), board, time, marker and the toss are stored per fixture, results
// are entered by a click on the legs, and the results are read again on
// "Refresh", on its timer and whenever a score window finishes a match.
class TfrmRRsched : public QWidget {
    Q_OBJECT

public:
    // Grid columns.
    using TColumn = TGroupOopGrid::TColumn;
    static constexpr int RefreshInterval = 20000;

    TfrmRRsched(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);

    // Shows group AGroup of round robin ARRId, loaded from the database, and
    // mirrors what is entered into AGroupControl when it is given (the
    // tournament window's group table, not owned). False, with a message,
    // when the group has fewer than 3 entries or cannot be read.
    bool InitGroup(int ARRId, int AGroup, TRoundRobin* AGroupControl = nullptr);
    // The window that opened this one (the tournament window, or nullptr when
    // the window stands on its own): it is asked before each result entry
    // whether it still shows the round robin. The refresh works only once
    // this is given.
    void SetOwner(QWidget* AOwner);
    // The stored toss, boards, times, markers and row order.
    void DoLoadToss();

    const TRoundRobinData& Record() const { return strGrid->Record(); }
    const TGroupTable& Table() const { return strGrid->Table(); }
    TGroupOopGrid* Grid() const { return strGrid; }
    QTimer* RefreshTimer() const { return timRefresh; }
    QCheckBox* TimerCheck() const { return chkTimer; }
    int Group() const { return strGrid->Group(); }
    // The fixture rows, 1 .. Rows().
    int Rows() const { return strGrid->Rows(); }

    // The commands, as the buttons run them.
    // A click on the legs of a row (column 7 or 8): the result dialog, then
    // the result stored and shown. True when a result was stored.
    bool EnterResult(int ARow, int ACol);
    // The Start button of a row.
    bool StartMatch(int ARow);
    void TossGroup();
    void AddMarkers();
    void SameBoardOnAll();
    // The Refresh action and the timer: the results are read again once the
    // opener has given its window.
    void RefreshResults();
    void SetTimerEnabled(bool AOn);
    // A row dragged onto another row: moved there, the order stored.
    bool MoveFixtureRow(int AFrom, int ATo);
    // The row's toss, board, time and marker stored.
    void SaveRow(int ARow);
    // Board, time or marker typed into a row (as Enter ends the edit).
    void SetRowText(int ARow, int ACol, const QString& AText);
    // A toss chosen for a row.
    void SetRowToss(int ARow, const QString& AToss);
    // "Save" of the settings page: title and footer as the round robin's
    // header and footer.
    void SaveHeaderFooter();

    // The print button of a row: the score card of a singles match (with
    // the typed legs in its result boxes and the footer text as its
    // message), the assignment card of a pairs or triples match or the team
    // sheets of the fixture (teams of four), in a preview window; nothing
    // for teams and bye rows.
    TfrmPreview* PrintRow(int ARow);
    // "Print all assignment cards": the cards or team sheets of every row.
    TfrmPreview* PrintAllCards();
    // The order of play as cards in a preview window, titled by the title
    // box (else the round robin's title) and, with more than one group, the
    // group's number or letter.
    TfrmPreview* PrintOrderOfPlay();
    // The grid into a workbook; the file written or empty.
    QString ExportToExcel();
    TOopCardTools& CardTools() const { return *FCardTools; }
    QAction* Command(const char* AName) const;

    QLineEdit* txtHeader = nullptr;
    QTextEdit* txtFooter = nullptr;
    QLineEdit* txtFormat = nullptr;

protected:
    bool event(QEvent* AEvent) override;

private:
    TfrmPreview* PrintScoreCard(int ARow);
    void ReloadResults();
    TfrmPreview* PrintRows(const std::vector<int>& ARows, const QString& AJobname);
    bool OwnerGone() const;
    bool OwnerShowsRoundRobin();

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    // A group is shown: InitGroup succeeded.
    bool FLoaded = false;
    int iNumOfPlayers = 0;
    QPointer<QWidget> hOwner;
    bool FOwnerGiven = false;
    bool hSender = false;
    bool bIsClosing = false;

    TOopCardSettings FCardSettings;
    TOopCardTools* FCardTools = nullptr;
    QTabWidget* pgPages = nullptr;
    QToolBar* tbTools = nullptr;
    TGroupOopGrid* strGrid = nullptr;
    QCheckBox* chkTimer = nullptr;
    QTimer* timRefresh = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Opens the order of play of group AGroup of round robin ARRId as a child
// window of AArea (a window of its own without one): AOwner is the window
// that reports to it (the tournament window; nullptr when it stands on its
// own) and AGroupControl that window's group table, when it has one. The
// window is given back; a group that cannot be loaded or has too few entries
// for an order of play opens none (nullptr), once the operator is told why.
TfrmRRsched* OpenGroupOrderOfPlay(QWidget* AOwner, int ARRId, int AGroup, TRoundRobin* AGroupControl, QMdiArea* AArea,
                                  DbConnection& AConnection);

}  // namespace qov
