#pragma once

#include "domain/print/CardSettings.h"
#include "storage/knockout/EntryListRows.h"
#include "ui/print/CardFontSelectors.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class QMdiArea;

namespace qov {

class DbConnection;
class TQovGrid;
class TQovStatusBar;
class TfrmPreview;
struct TSheetTable;

// The columns of an entry list's grid (-1: the kind has none).
struct TEntryListLayout {
    QStringList Headers;
    int FirstHidden = 0;
    int LeftName = -1, LeftName2 = -1, LeftPaid = -1, LeftEntry = -1;
    int RightName = -1, RightName2 = -1, RightPaid = -1, RightEntry = -1;
    int Board = -1, Time = -1, Marker = -1, Group = -1, Round = -1, Print = -1, Toss = -1;
    int Matchnum = -1, LeftId = -1, RightId = -1, BestOf = -1;
    QList<int> Editable;
    QList<int> SortKeys;  // the first the main key
};

// The columns of the singles, pairs and teams lists.
const TEntryListLayout& EntryListLayout(TEntryListKind AKind);

// The control-desk view of a knockout tournament: a row per match with two
// known entries (and in the singles list of the whole draw the byes' next
// matches still open), with paid marks, boards, times, markers, groups,
// rounds, tosses and a button that prints the match's assignment card; the
// toss and card menus by round; the card settings page. Board, time, group
// and name edits stay in the grid; markers, paid marks and tosses are
// stored at once. Each window keeps its own draw type.
class TEntryListWindow : public QWidget {
    Q_OBJECT

public:
    TEntryListWindow(TEntryListKind AKind, DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);

    // Loads the list of the tournament for the whole draw (AMatchnum -1) or
    // one box, with the card header given and the card texts stored for the
    // tournament.
    void Init(int ATournamentId, int ASessions, int AGroups, int AMatchnum, int ADrawtype, const QString& AHeader);
    // Reloads the list from the database.
    void LoadEntryList();

    // The commands.
    void TossClick(int ARound);
    // The cards of a round, or (0) of the range the operator gives, in a
    // preview window (null when there are none).
    TfrmPreview* PrintCards(int ARound);
    // The card of the match of one data row.
    TfrmPreview* PrintMatchCard(int ARow);
    void cmdPaidClick();
    // The grid printed after the print dialog, titled by the window's
    // caption (landscape for pairs).
    void cmdPlistClick();
    // The grid as the list prints it: the shown columns, paid marks as "X".
    TSheetTable ListTable() const;
    void cmdSaveHClick();
    // The footer picture of the cards (commands the tool bar keeps hidden):
    // chosen from a file and stored, saved to a file, cleared.
    void cmdPicClick();
    void cmdSaveGfxClick();
    void cmdClearClick();
    const QImage& FooterPicture() const { return FFooterPicture; }
    QString StatusText() const;

    // What a card of a data row holds.
    TQovCardsettings CardOfRow(int ARow) const;

    TQovGrid& Grid() const { return *strD; }
    TEntryListKind Kind() const { return FKind; }
    int TournamentId() const { return FTournamentId; }
    int Drawtype() const { return FDrawtype; }
    QMenu& TossMenu() const { return *mnuToss; }
    QMenu& PrintMenu() const { return *mnuPrint; }
    QComboBox& PrintOption() const { return *cmbPo; }

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildWindow();
    void FillRow(int ARow, const TEntryListRow& AMatch);
    void SortList();
    // The card buttons and toss lists of the data rows (again after every
    // sort, which moves the cells but not the widgets).
    void PlaceRowWidgets();
    void Renumber();
    void CellChanged(int ACol, int ARow);
    void TossChosen(int ARow, const QString& AToss);
    // Prints the cards of the data rows ARows.
    TfrmPreview* PrintRows(const std::vector<int>& ARows);
    // Teams: the data rows of a round (all rows for 0) and the team match
    // cards of data rows.
    std::vector<int> TeamSheetRows(int ARound) const;
    TfrmPreview* PrintTeamSheets(const std::vector<int>& ARows);

    TEntryListKind FKind;
    const TEntryListLayout& FLayout;
    DbConnection& FConnection;
    QMdiArea* FArea = nullptr;
    int FTournamentId = 0;
    int FMatchnum = -1;
    int FDrawtype = 0;
    int FSessions = 1;
    int FGroups = 0;
    bool FLoading = false;
    bool FCanclose = true;
    QImage FFooterPicture;

    QToolBar* tBar = nullptr;
    QToolButton* cmdCPrint = nullptr;
    QToolButton* cmdTossR = nullptr;
    QMenu* mnuPrint = nullptr;
    QMenu* mnuToss = nullptr;
    QComboBox* cmbPo = nullptr;
    QCheckBox* chkST = nullptr;
    QLabel* labGrp = nullptr;
    QTabWidget* pgPages = nullptr;
    TQovGrid* strD = nullptr;
    QLineEdit* txtHeader = nullptr;
    QLineEdit* txtFooter = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    TCardFontSelectors FCardFont;
    TQovStatusBar* stBar = nullptr;
};

// The singles, pairs and teams-of-four lists.
class TfrmShowp : public TEntryListWindow {
    Q_OBJECT
public:
    TfrmShowp(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr)
        : TEntryListWindow(TEntryListKind::Singles, AConnection, AArea, AParent)
    {
    }
};

class TfrmShowPr : public TEntryListWindow {
    Q_OBJECT
public:
    TfrmShowPr(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr)
        : TEntryListWindow(TEntryListKind::Pairs, AConnection, AArea, AParent)
    {
    }
};

class TfrmShowT : public TEntryListWindow {
    Q_OBJECT
public:
    TfrmShowT(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr)
        : TEntryListWindow(TEntryListKind::Teams, AConnection, AArea, AParent)
    {
    }
};

}  // namespace qov
