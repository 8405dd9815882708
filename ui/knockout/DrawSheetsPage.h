#pragma once

#include "domain/util/QovResult.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QMdiArea;
class QPushButton;
class QTabWidget;

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawLabel;
class TDrawSheet;
class TEntryListWindow;
class TfrmListView;
struct TMatchResultMessage;
struct TQovlegsets;
struct TResultChange;

// The "Draw" page of the tournament window: the main draw sheet and, for
// draws of 64 places and more, "The Finals" on a second sub-page, with the
// button that opens the draw in list view. The page turns the events of the
// two sheets into the draw's operations (DrawSheetsCommands.cpp): the box
// menus, results and boards, results by message and from text files, and
// the sheet commands of the tool bar. What its window shows around the
// sheets (the stored rows again, the tournament list, the WDF table) it asks
// of the window (AWindow) by message.
class TDrawSheetsPage : public QWidget {
    Q_OBJECT

public:
    TDrawSheetsPage(DbConnection& AConnection, QMdiArea* AArea, QWidget& AWindow, QWidget* AParent = nullptr);
    ~TDrawSheetsPage() override;

    TDrawSheet& MainSheet() const { return *drSheet; }
    TDrawSheet& FinalsSheet() const { return *drFinals; }
    // Whether "The Finals" tab is shown.
    bool FinalsVisible() const;
    void SetFinalsVisible(bool AVisible);
    // The Finals when their tab is shown and they hold a tournament.
    DrawSheet* VisibleFinals() const;
    // The sheet of the visible sub-page: The Finals when it is shown, else
    // the main sheet.
    TDrawSheet& ShownSheet() const;
    // 0 the main sheet's sub-page, 1 The Finals.
    int SubPage() const;
    void SetSubPage(int AIndex);
    void EnableListView(bool AEnabled);

    void DoTheSheetSize();
    void ApplyBoxWidth(int AWidth);
    void ApplyDrawFontSize(int ASize);

    // "List view selected draw" and the list-view button.
    void ShowDrawListView(int ATournamentId);
    // The assignment cards of the main sheet's box AMatchIndex (-1: every
    // box), from a box's menu (AFromBox) or the tool bar; the list follows
    // the draw.
    TEntryListWindow* OpenAssignmentCards(int AMatchIndex, bool AFromBox);
    // The list views and card lists of the draw on screen read it afresh.
    void ReloadListViews();

    // --- Boxes and results (DrawSheetsCommands.cpp) --------------------------
    // A click on an entry of a box of either sheet: the box's menu.
    void DrawBoxOperation(TDrawLabel& ABox, int AEntry);
    // A click on the result of a box of the main sheet or of The Finals.
    void EditMainSheetResult(int AIndex, int AEntry);
    void EditFinalsSheetResult(int AFinalsIndex, int AEntry);
    // A click on the board of a box of the main sheet or of The Finals.
    void EditMainSheetBoard(int AIndex);
    void CopyBoardFromFinals(int AFinalsIndex);
    // A result of a score window: 0 when the main sheet does not hold the
    // match, else 1 (a running result shown, or the result applied).
    int MatchResult(const TMatchResultMessage& AResult);
    // A result of a list view for box AIndex: 0 when it is not of the draw
    // on screen, 1 when it was applied, -1 when it was refused or failed.
    int ListViewResult(int AIndex, const TQovlegsets* ALegsets);
    // "Import results from textfile".
    void ImportTextResultsCommand();
    // The draw XML file written when its setting is on.
    void AutosaveXml();

    // --- Sheet commands (DrawSheetsCommands.cpp) ------------------------------
    // "Randomize draw".
    void StartRandomDraw();
    // Scrolls the main sheet to group AGroup (from 1).
    void ScrollToGroup(int AGroup);
    // "Remove all players from current draw".
    void ClearDraw();
    // The sheets read their formats or rows again.
    void ReloadMainFormats(int ATournamentId);
    void ReloadFinalsFormats(int ATournamentId);
    void ReloadMainRows();
    void ReloadFinalsRows();
    void ReloadGroupNumbers();

Q_SIGNALS:
    // "List view": the open draw in list view.
    void ListViewRequested();

private:
    // The events of the two sheets.
    void HookSheets();
    // After a result went to the draw: the refusal or failure told (and the
    // stored rows shown again after a failed write), or The Finals in step,
    // the WDF table told (ATellWdf), the XML file saved and the list views
    // filled afresh.
    void FollowUpResult(const Result<TResultChange>& AApplied, bool ATellWdf);

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    // The tournament window, which takes the page's messages.
    QPointer<QWidget> FWindow;
    // The list views and card lists this page opened.
    std::vector<QPointer<TfrmListView>> FListViews;
    std::vector<QPointer<TEntryListWindow>> FCardLists;

    QTabWidget* pgDraw = nullptr;
    QWidget* tbDrawM = nullptr;
    QWidget* tbFinals = nullptr;
    TDrawSheet* drSheet = nullptr;
    TDrawSheet* drFinals = nullptr;
    QPushButton* cmdListView = nullptr;
};

}  // namespace qov
