/*
 * Shows a tournament's singles, pairs or teams in one grid window, from which the matches are
 * edited, tossed and printed. A layout of column numbers, chosen by kind, lets the same code serve
 * the three lists. Init stores the tournament and filters, then LoadEntryList fills, sorts and
 * numbers the rows and places the buttons and toss boxes last, as these are tied to row positions.
 * Operator edits arrive in CellChanged, which FLoading silences while the code itself writes
 * cells. Printing reads the grid again, so cards show what is on screen.
 */
#include "ui/players/EntryListWindow.h"

#include "domain/knockout/EntryListRules.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/FooterPicture.h"
#include "storage/knockout/QovDrawData.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/players/EntryListRoutines.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/ScoreCardPrint.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kCardFooter = u"Please return card to the control desk"_s;
const QStringList kTossTexts{u"N"_s, u"L"_s, u"R"_s};

// The column numbers are positions in Headers, so inserting a header means shifting each number
// after it, as well as FirstHidden, Editable and SortKeys.
TEntryListLayout SinglesLayout()
{
    TEntryListLayout layout;
    layout.Headers = {u"No"_s,     u"Player"_s, u"P"_s,     u"Entry"_s, u"Opponent"_s, u"P"_s,
                      u"Entry"_s,  u"Board"_s,  u"Time"_s,  u"Marker"_s, u"Group"_s,   u"Round"_s,
                      u"Print"_s,  u"Start"_s,  QString(),  QString(),  QString(),     QString()};
    // Columns from 14 on have empty headers and are hidden. They carry the match number, both ids
    // and the match format for the code to read back.
    layout.FirstHidden = 14;
    layout.LeftName = 1;
    layout.LeftPaid = 2;
    layout.LeftEntry = 3;
    layout.RightName = 4;
    layout.RightPaid = 5;
    layout.RightEntry = 6;
    layout.Board = 7;
    layout.Time = 8;
    layout.Marker = 9;
    layout.Group = 10;
    layout.Round = 11;
    layout.Print = 12;
    layout.Toss = 13;
    layout.Matchnum = 14;
    layout.LeftId = 15;
    layout.RightId = 16;
    layout.BestOf = 17;
    // Both names, board, time, marker and group can be typed into; the round, for example, can't.
    layout.Editable = {1, 4, 7, 8, 9, 10};
    // The main key comes first: round (11), then time (8), then board (7).
    layout.SortKeys = {11, 8, 7};
    return layout;
}

// Pairs have a second name column on each side. Their hidden columns also stand in another order
// than in the other two layouts, with the ids before the match number, so code must go through the
// layout and not count from FirstHidden.
TEntryListLayout PairsLayout()
{
    TEntryListLayout layout;
    layout.Headers = {u"No"_s,    u"Player 1"_s, u"Player 2"_s, u"Paid"_s,  u"Entry"_s, u"Opponent 1"_s, u"Opponent 2"_s,
                      u"Paid"_s,  u"Entry"_s,    u"Board"_s,    u"Time"_s,  u"Marker"_s, u"Group"_s,     u"Round"_s,
                      u"Print"_s, u"Start"_s,    QString(),     QString(),  QString(),  QString()};
    layout.FirstHidden = 16;
    layout.LeftName = 1;
    layout.LeftName2 = 2;
    layout.LeftPaid = 3;
    layout.LeftEntry = 4;
    layout.RightName = 5;
    layout.RightName2 = 6;
    layout.RightPaid = 7;
    layout.RightEntry = 8;
    layout.Board = 9;
    layout.Time = 10;
    layout.Marker = 11;
    layout.Group = 12;
    layout.Round = 13;
    layout.Print = 14;
    layout.Toss = 15;
    layout.LeftId = 16;
    layout.RightId = 17;
    layout.Matchnum = 18;
    layout.BestOf = 19;
    layout.Editable = {1, 2, 4, 5, 6, 8, 9, 10, 11, 12};
    // Time (10) leads here, then board (9) and group (12); unlike the singles list, the round is
    // no sort key.
    layout.SortKeys = {10, 9, 12};
    return layout;
}

// Sets no paid, entry or second name columns. FillRow tests such column numbers for being 0 or
// more before it writes to them.
TEntryListLayout TeamsLayout()
{
    TEntryListLayout layout;
    layout.Headers = {u"No"_s,   u"Team"_s,  u"Opponent"_s, u"Board"_s, u"Time"_s,  u"Marker"_s, u"Group"_s,
                      u"Round"_s, u"Print"_s, u"Start"_s,   QString(),  QString(),  QString(),   QString()};
    layout.FirstHidden = 10;
    layout.LeftName = 1;
    layout.RightName = 2;
    layout.Board = 3;
    layout.Time = 4;
    layout.Marker = 5;
    layout.Group = 6;
    layout.Round = 7;
    layout.Print = 8;
    layout.Toss = 9;
    layout.Matchnum = 10;
    layout.LeftId = 11;
    layout.RightId = 12;
    layout.BestOf = 13;
    layout.Editable = {1, 2, 3, 4, 5, 6};
    // Time (4), then board (3), then group (6).
    layout.SortKeys = {4, 3, 6};
    return layout;
}

QString EntryNumberText(int AEntry)
{
    // An entry number of 0 or below shows as a blank cell instead of "0".
    return AEntry > 0 ? QString::number(AEntry) : QString();
}

}  // namespace

// The three layouts are built once, on the first call, and live until the program ends, so the
// returned reference stays valid. They are passed in the order singles, pairs, teams.
const TEntryListLayout& EntryListLayout(TEntryListKind AKind)
{
    static const TEntryListLayout singles = SinglesLayout();
    static const TEntryListLayout pairs = PairsLayout();
    static const TEntryListLayout teams = TeamsLayout();
    return ForEntryListKind(AKind, singles, pairs, teams);
}

// Builds the empty window only. It has no tournament until Init is called, which also loads the
// list.
TEntryListWindow::TEntryListWindow(TEntryListKind AKind, DbConnection& AConnection, QMdiArea* AArea,
                                   QWidget* AParent)
    : QWidget(AParent), FKind(AKind), FLayout(EntryListLayout(AKind)), FConnection(AConnection), FArea(AArea)
{
    setWindowTitle(u"List players"_s);
    setMinimumWidth(AKind == TEntryListKind::Pairs ? 600 : 500);
    resize(1000, 600);
    BuildWindow();
}

void TEntryListWindow::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tBar = new QToolBar(this);
    tBar->setObjectName(u"tBar"_s);
    tBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(tBar);
    QAction* close = tBar->addAction(u"Close"_s);
    close->setObjectName(u"cmdClose"_s);
    close->setToolTip(u"Close tournament form"_s);
    // Closes the frame around this window rather than the widget inside it.
    connect(close, &QAction::triggered, this, [this] { ChildFrame(*this).close(); });

    cmdCPrint = new QToolButton(tBar);
    cmdCPrint->setObjectName(u"cmdCPrint"_s);
    cmdCPrint->setText(u"Cards"_s);
    cmdCPrint->setToolTip(u"Print assignment cards..."_s);
    // The button opens its menu at once. The menu has no items until LoadEntryList has found rows,
    // because they come from the rounds in the grid.
    cmdCPrint->setPopupMode(QToolButton::InstantPopup);
    mnuPrint = new QMenu(cmdCPrint);
    mnuPrint->setObjectName(u"mnuPrint"_s);
    cmdCPrint->setMenu(mnuPrint);
    tBar->addWidget(cmdCPrint);

    QAction* refresh = tBar->addAction(u"Refresh"_s);
    refresh->setObjectName(u"cmdRefresh"_s);
    refresh->setToolTip(u"Set filter and then click the \"refresh\" icon."_s);
    connect(refresh, &QAction::triggered, this, &TEntryListWindow::LoadEntryList);
    QAction* plist = tBar->addAction(u"Print list"_s);
    plist->setObjectName(u"cmdPlist"_s);
    plist->setToolTip(u"Print list"_s);
    connect(plist, &QAction::triggered, this, &TEntryListWindow::cmdPlistClick);

    // The teams layout has no paid columns, so its toolbar gets no action for them.
    if (FKind != TEntryListKind::Teams) {
        QAction* paid = tBar->addAction(u"Paid"_s);
        paid->setObjectName(u"cmdPaid"_s);
        paid->setToolTip(u"Set \"paid\" value from player settings"_s);
        connect(paid, &QAction::triggered, this, &TEntryListWindow::cmdPaidClick);
    }

    for (const auto& [name, hint, handler] :
         {std::tuple{"cmdPic", u"Add picture/logo to assignment card.\r\nThe picture is saved to the active database."_s,
                     &TEntryListWindow::cmdPicClick},
          std::tuple{"cmdSaveGfx", u"Save footer graphics to file"_s, &TEntryListWindow::cmdSaveGfxClick},
          std::tuple{"cmdClear", u"Clear footer picture"_s, &TEntryListWindow::cmdClearClick}}) {
        QAction* action = tBar->addAction(hint);
        action->setObjectName(QLatin1StringView(name));
        action->setToolTip(hint);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, handler);
    }

    cmbPo = new QComboBox(tBar);
    cmbPo->setObjectName(u"cmbPo"_s);
    cmbPo->addItems({u"Print 1 card pr. match"_s, u"Print 1 card pr. player"_s, u"Print 4 cards pr. player"_s});
    // The stored value is forced into the three valid indexes: a stored 5 selects 2, a stored -1
    // selects 0.
    cmbPo->setCurrentIndex(std::clamp(Setting::PrintTwo.Read(), 0, 2));
    // Connected after the index is set, so that opening the window doesn't write the setting back.
    // Only the singles list stores a new choice; a pairs list starts from the setting but leaves
    // it unchanged.
    if (FKind == TEntryListKind::Singles)
        connect(cmbPo, &QComboBox::currentIndexChanged, this, [](int AIndex) { Setting::PrintTwo.Write(AIndex); });
    // The visibility is set on the action that addWidget gives, because a toolbar shows and hides
    // its widgets through their actions.
    tBar->addWidget(cmbPo)->setVisible(FKind != TEntryListKind::Teams);

    cmdTossR = new QToolButton(tBar);
    cmdTossR->setObjectName(u"cmdTossR"_s);
    cmdTossR->setText(u"Toss"_s);
    cmdTossR->setPopupMode(QToolButton::InstantPopup);
    mnuToss = new QMenu(cmdTossR);
    mnuToss->setObjectName(u"mnuToss"_s);
    cmdTossR->setMenu(mnuToss);
    tBar->addWidget(cmdTossR);

    chkST = new QCheckBox(u"Show team"_s, tBar);
    chkST->setObjectName(u"chkST"_s);
    chkST->setToolTip(u"Show team names on assignment cards"_s);
    // Set before the connection below, so loading the setting doesn't write it again.
    chkST->setChecked(Setting::Showteamnameac.Read());
    connect(chkST, &QCheckBox::toggled, this, [](bool AOn) { Setting::Showteamnameac.Write(AOn); });
    tBar->addWidget(chkST)->setVisible(FKind != TEntryListKind::Teams);

    labGrp = new QLabel(u"All columns can be sorted (asc. or desc. order) by clicking on the column headers. The arrow "
                        "indicates the sort direction in the sort column"_s,
                        this);
    labGrp->setObjectName(u"labGrp"_s);
    layout->addWidget(labGrp);

    pgPages = new QTabWidget(this);
    pgPages->setObjectName(u"pgPages"_s);
    layout->addWidget(pgPages, 1);
    auto* cards = new QWidget(pgPages);
    cards->setObjectName(u"tbCards"_s);
    auto* cardsLayout = new QVBoxLayout(cards);
    cardsLayout->addWidget(new QLabel(FKind == TEntryListKind::Singles
                                          ? u"To remove rows temporary, click row to select and then press the "
                                            "\"DEL\" key on your keyboard"_s
                                          : u"To remove rows, click row and press the \"DEL\" key on your keyboard"_s,
                                      cards));
    strD = new TQovGrid(cards);
    strD->setObjectName(u"strD"_s);
    strD->SetColCount(int(FLayout.Headers.size()));
    strD->SetHeaders(FLayout.Headers);
    // Hidden columns keep their cells, so Cells and Objects still work on them.
    for (int col = FLayout.FirstHidden; col < strD->ColCount(); ++col)
        strD->setColumnHidden(col, true);
    strD->SetDefaultRowHeight(18);
    strD->SetSortOnHeaderClick(true);
    strD->ShadeOddRows(QColor(0xEA, 0xF4, 0xFF));
    strD->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Key presses go to the grid, not to this window, so the Del key is caught by a filter on the
    // grid.
    strD->installEventFilter(this);
    // Sorting moves the rows, while each card button and toss box has its row number fixed when
    // made. They are therefore made anew after each sort.
    connect(strD, &TQovGrid::ClickSort, this, [this](int) { PlaceRowWidgets(); });
    // The table's own row numbers leave out the fixed rows. Adding them gives the numbering that
    // Cells and Objects use, where row 1 is the first match.
    connect(strD, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* AItem) { CellChanged(AItem->column(), AItem->row() + strD->FixedRows()); });
    cardsLayout->addWidget(strD, 1);
    pgPages->addTab(cards, u"Cards"_s);

    auto* settings = new QWidget(pgPages);
    settings->setObjectName(u"tbSettings"_s);
    auto* form = new QFormLayout(settings);
    txtHeader = new QLineEdit(settings);
    txtHeader->setObjectName(u"txtHeader"_s);
    txtHeader->setMaxLength(100);
    txtHeader->setToolTip(u"Max 100 characters"_s);
    form->addRow(u"Card header"_s, txtHeader);
    txtFooter = new QLineEdit(settings);
    txtFooter->setObjectName(u"txtFooter"_s);
    txtFooter->setMaxLength(100);
    form->addRow(u"Footer"_s, txtFooter);
    txtMsg = new QPlainTextEdit(settings);
    txtMsg->setObjectName(u"txtMsg"_s);
    form->addRow(u"Card message"_s, txtMsg);
    FCardFont = MakeCardFontSelectors(settings);
    KeepCardFontChoice(FCardFont);
    form->addRow(u"Card title font"_s, FCardFont.advFont);
    form->addRow(u"Size"_s, FCardFont.advFsize);
    auto* save = new QPushButton(u"Save"_s, settings);
    save->setObjectName(u"cmdSaveH"_s);
    save->setToolTip(u"Save card header and footer"_s);
    connect(save, &QPushButton::clicked, this, &TEntryListWindow::cmdSaveHClick);
    form->addRow(QString(), save);
    pgPages->addTab(settings, u"Card settings"_s);
    // Tab 1 is the settings page. Teams don't show it, and Init doesn't fill its texts for them
    // either.
    pgPages->setTabVisible(1, FKind != TEntryListKind::Teams);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
}

// Can be called again for another tournament, since it sets the filters anew and reloads the grid.
// AHeader serves as the card header for singles only; pairs take the tournament's name and teams
// have no header text here.
void TEntryListWindow::Init(int ATournamentId, int ASessions, int AGroups, int AMatchnum, int ADrawtype,
                            const QString& AHeader)
{
    // These fields come first because LoadEntryList takes its filters from them and not from
    // parameters.
    FTournamentId = ATournamentId;
    FSessions = ASessions;
    FGroups = AGroups;
    FMatchnum = AMatchnum;
    FDrawtype = ADrawtype;
    // closeEvent refuses to close the window while this is false, so the window can't go away in
    // the middle of loading. It is set back at the end.
    FCanclose = false;
    if (FKind == TEntryListKind::Teams) {
        // A team list opened with a match number above 0 has its card menu disabled.
        cmdCPrint->setEnabled(AMatchnum <= 0);
        FFooterPicture = LoadFooterPictureFromDatabase(FConnection);
        stBar->SetPanelText(0, FFooterPicture.isNull() ? QString() : u"Footer picture loaded from database"_s);
    } else {
        // The defaults go in first, and a stored header or footer replaces its default only when
        // it isn't empty. If the stored texts can't be read, the defaults stay and the list is
        // still loaded.
        txtFooter->setText(kCardFooter);
        txtHeader->setText(FKind == TEntryListKind::Pairs ? LoadTournament(ATournamentId, FConnection).Tournamentname
                                                           : AHeader);
        const Result<THeadfoot> stored = LoadTournamentCardTexts(FConnection, ATournamentId);
        if (!stored)
            ShowRecordError(stored.error(), this);
        else {
            if (!stored.value().Header.isEmpty())
                txtHeader->setText(stored.value().Header);
            if (!stored.value().Footer.isEmpty())
                txtFooter->setText(stored.value().Footer);
            // The message has no default, so an empty stored text is taken over too and clears
            // what an earlier tournament left.
            txtMsg->setPlainText(stored.value().Msg);
        }
    }
    // Override cursors are stacked, so this call needs its matching restore after the load.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadEntryList();
    QGuiApplication::restoreOverrideCursor();
    FCanclose = true;
}

// Also run by the Refresh button and after the paid marks are set. It rebuilds the grid from the
// database, so rows removed with Del return if the database still delivers them, and edits that
// were not saved are lost.
void TEntryListWindow::LoadEntryList()
{
    const Result<std::vector<TEntryListRow>> rows =
        LoadEntryListRows(FConnection, FKind, FTournamentId, FMatchnum, FDrawtype, FGroups);
    // Filling the cells sends itemChanged for them. Without this flag CellChanged would write
    // markers and paid marks back to the database during the load.
    FLoading = true;
    // Leaves just the header row, so after a failed read the grid is empty instead of showing the
    // former list.
    strD->ResetRows(1);
    if (!rows) {
        FLoading = false;
        ShowRecordError(rows.error(), this);
        return;
    }
    // One row more than there are matches, for the header: match 0 of the result goes to grid row
    // 1.
    strD->ResetRows(int(rows.value().size()) + 1);
    for (int i = 0; i < int(rows.value().size()); ++i)
        FillRow(i + 1, rows.value()[size_t(i)]);
    if (!rows.value().empty()) {
        SortList();
        strD->resizeColumnsToContents();
        // Must follow resizeColumnsToContents, which would otherwise replace the fixed width of
        // the marker column.
        strD->SetColWidths(FLayout.Marker, 80);
        BuildPrintCardsMenu(*mnuPrint, *strD, FLayout.Round, [this](int ARound) { PrintCards(ARound); });
        BuildTossRoundMenu(*mnuToss, *strD, FLayout.Round, [this](int ARound) { TossClick(ARound); });
    }
    FLoading = false;
    // Comes after the sort, because the widgets are bound to the rows' final positions.
    PlaceRowWidgets();
}

// Writes one match into grid row ARow: blank cells first, then both sides, the match's own fields,
// and last the flags and looks. It expects the caller to have set FLoading.
void TEntryListWindow::FillRow(int ARow, const TEntryListRow& AMatch)
{
    // Later lines use the item of a cell without testing it for null, so each column has to be set
    // first. It also leaves the cells of an absent side blank.
    for (int col = 0; col < strD->ColCount(); ++col)
        strD->SetCell(col, ARow, QString());
    auto side = [&](const TEntryListSide& ASide, int AName, int AName2, int APaid, int AEntry, int AId) {
        // Id 0 means there is no entry on this side, as in a bye, so neither a name nor a check
        // box appears.
        if (ASide.Id == 0)
            return;
        // The name cell carries the match number plus 1, so that match 0 can be told from a cell
        // without a value. Match 0 is kept as 1, and TossChosen subtracts the 1 again.
        strD->SetCell(AName, ARow, ASide.Name, AMatch.Matchnum + 1);
        if (AName2 >= 0)
            strD->SetCells(AName2, ARow, ASide.Name2);
        if (APaid >= 0) {
            QTableWidgetItem* paid = strD->item(ARow - strD->FixedRows(), APaid);
            // Without the editable flag the cell can be ticked but not typed into.
            paid->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            paid->setCheckState(ASide.Paid ? Qt::Checked : Qt::Unchecked);
        }
        if (AEntry >= 0)
            strD->SetCells(AEntry, ARow, EntryNumberText(ASide.Entry));
        // The id is kept both as text and as the cell's object value; the toss, card and paid code
        // reads the object value.
        strD->SetCell(AId, ARow, QString::number(ASide.Id), ASide.Id);
    };
    side(AMatch.Left, FLayout.LeftName, FLayout.LeftName2, FLayout.LeftPaid, FLayout.LeftEntry, FLayout.LeftId);
    side(AMatch.Right, FLayout.RightName, FLayout.RightName2, FLayout.RightPaid, FLayout.RightEntry,
         FLayout.RightId);
    strD->SetCells(FLayout.Board, ARow, AMatch.Board);
    strD->SetCells(FLayout.Time, ARow, AMatch.Time);
    strD->SetCells(FLayout.Marker, ARow, AMatch.Marker);
    strD->SetCells(FLayout.Group, ARow, AMatch.Group > 0 ? QString::number(AMatch.Group) : QString());
    strD->SetCells(FLayout.Round, ARow, QString::number(AMatch.Round));
    strD->SetCells(FLayout.Toss, ARow, AMatch.Toss);
    strD->SetCells(FLayout.Matchnum, ARow, QString::number(AMatch.Matchnum));
    strD->SetCells(FLayout.BestOf, ARow, AMatch.BestOf);
    for (int col = 0; col < strD->ColCount(); ++col) {
        QTableWidgetItem* cell = strD->item(ARow - strD->FixedRows(), col);
        // The paid cells have their check box flags already; going on would replace them with
        // flags that don't allow ticking.
        if (col == FLayout.LeftPaid || col == FLayout.RightPaid)
            continue;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (FLayout.Editable.contains(col))
            flags |= Qt::ItemIsEditable;
        cell->setFlags(flags);
        // The condition covers both tests, so the time and the row number are centred and the
        // other columns stand left and centred vertically.
        cell->setTextAlignment(col == FLayout.Time || col == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    strD->SetCellColors(0, ARow, QColor(), Qt::red);
    strD->SetCellBold(0, ARow, true);
    strD->SetCellBold(FLayout.LeftName, ARow, true);
    strD->SetCellBold(FLayout.RightName, ARow, true);
}

// For singles the grid is sorted by board, then time, then round, which leaves the rounds in
// order, with times in order inside a round and boards inside a time.
void TEntryListWindow::SortList()
{
    // A stable sort on each key from the last to the main one sorts on all.
    for (auto key = FLayout.SortKeys.crbegin(); key != FLayout.SortKeys.crend(); ++key)
        strD->SortRows(*key, Qt::AscendingOrder);
    // The numbers belong to positions and not to matches, so they are given after the sort.
    Renumber();
}

void TEntryListWindow::Renumber()
{
    // Runs both inside a load and alone after a row is removed. Restoring the former value, rather
    // than setting false, keeps the change handler silent for the rest of a load.
    const bool loading = FLoading;
    FLoading = true;
    for (int row = 1; row < strD->RowCount(); ++row)
        strD->SetCells(0, row, QString::number(row));
    FLoading = loading;
}

// Has to run after whatever changes the order or number of rows or rewrites the toss cells. Each
// call makes new widgets, and setCellWidget deletes the ones they replace.
void TEntryListWindow::PlaceRowWidgets()
{
    for (int row = 1; row < strD->RowCount(); ++row) {
        const int tableRow = row - strD->FixedRows();
        auto* card = new QPushButton(u"Card"_s);
        card->setFixedSize(36, 16);
        connect(card, &QPushButton::clicked, this, [this, row] { PrintMatchCard(row); });
        auto* holder = new QWidget;
        auto* centre = new QHBoxLayout(holder);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(card, 0, Qt::AlignCenter);
        // The table takes ownership of the widget, so it is created without a parent. The holder
        // exists only to centre the small button in the cell.
        strD->setCellWidget(tableRow, FLayout.Print, holder);
        auto* toss = new QComboBox;
        toss->addItems(kTossTexts);
        // A text that isn't among the three choices, an empty one included, leaves the box on its
        // first entry, "N", while the cell below keeps its own text.
        toss->setCurrentText(strD->Cells(FLayout.Toss, row));
        // textActivated fires only when the operator picks an entry, so setting the text above
        // doesn't save a toss.
        connect(toss, &QComboBox::textActivated, this, [this, row](const QString& AText) { TossChosen(row, AText); });
        strD->setCellWidget(tableRow, FLayout.Toss, toss);
    }
}

// Of the edits made in the grid, only paid marks and markers are stored here. Changes to names,
// boards, times or groups stay in the grid, where printing picks them up.
void TEntryListWindow::CellChanged(int ACol, int ARow)
{
    if (FLoading || ARow < 1)
        return;
    if (ACol == FLayout.LeftPaid || ACol == FLayout.RightPaid) {
        // The paid mark is stored for the entry, not for the match, so the id comes from the same
        // side as the column that was ticked.
        const int entry = strD->Objects(ACol == FLayout.LeftPaid ? FLayout.LeftId : FLayout.RightId, ARow);
        const bool paid = strD->item(ARow - strD->FixedRows(), ACol)->checkState() == Qt::Checked;
        if (const Result<void> saved = SetDrawPaid(FConnection, FTournamentId, entry, paid); !saved)
            ShowRecordError(saved.error(), this);
    } else if (ACol == FLayout.Marker) {
        // The match number is read from the hidden column of the same row, so it stays right
        // however the list is sorted.
        if (const Result<void> saved = TQovDrawData::SaveMarker(FConnection, FTournamentId,
                                                                strD->Cells(FLayout.Matchnum, ARow).toInt(),
                                                                strD->Cells(FLayout.Marker, ARow));
            !saved)
            ShowRecordError(saved.error(), this);
    }
}

void TEntryListWindow::TossChosen(int ARow, const QString& AToss)
{
    if (AToss.isEmpty() || ARow >= strD->RowCount())
        return;
    // The box only lies over the cell, so the text must also go into the cell, which is what cards
    // and team sheets read.
    FLoading = true;
    strD->SetCells(FLayout.Toss, ARow, AToss);
    FLoading = false;
    // A bye row's toss stays in the grid.
    if (strD->Objects(FLayout.LeftName, ARow) <= 0 || strD->Objects(FLayout.LeftId, ARow) <= 0
        || strD->Objects(FLayout.RightId, ARow) <= 0)
        return;
    if (const Result<void> saved = TQovDrawData::SaveToss(FConnection, FTournamentId,
                                                          strD->Objects(FLayout.LeftName, ARow) - 1, AToss);
        !saved)
        ShowRecordError(saved.error(), this);
}

// Receives the round from the toss menu. It hands the layout's columns to TossMatchesInGrid, so
// the same routine works for the three kinds of list.
void TEntryListWindow::TossClick(int ARound)
{
    if (strD->RowCount() < 2)
        return;
    TTossColumns columns;
    columns.Toss = FLayout.Toss;
    columns.Round = FLayout.Round;
    columns.LeftName = FLayout.LeftName;
    columns.RightName = FLayout.RightName;
    columns.LeftId = FLayout.LeftId;
    columns.RightId = FLayout.RightId;
    columns.Matchnum = FLayout.Matchnum;
    // The toss writes many cells, and the flag keeps those writes away from CellChanged. The
    // returned value isn't needed, because the routine shows its own errors.
    FLoading = true;
    TossMatchesInGrid(*strD, FConnection, FTournamentId, columns, ARound, FKind);
    FLoading = false;
    // The toss boxes take their text when they are made, so they are made again to show the new
    // tosses.
    PlaceRowWidgets();
}

// Builds the card from the grid row and the settings page as they stand now, so a changed board,
// time or header is printed even if it was not saved.
TQovCardsettings TEntryListWindow::CardOfRow(int ARow) const
{
    TQovCardsettings card;
    card.PlayerLeft = strD->Objects(FLayout.LeftId, ARow);
    card.PlayerRight = strD->Objects(FLayout.RightId, ARow);
    card.Time = strD->Cells(FLayout.Time, ARow);
    card.Board = strD->Cells(FLayout.Board, ARow);
    card.Start = TQovUtil::Tossvalue(strD->Cells(FLayout.Toss, ARow));
    card.Marker = strD->Cells(FLayout.Marker, ARow);
    card.Fontsize = FCardFont.Fontsize();
    card.Fontname = FCardFont.Fontname();
    card.Printoption = CardPrintOptionOf(cmbPo->currentIndex());
    card.Matchformat = strD->Cells(FLayout.BestOf, ARow);
    card.Cardheader = txtHeader->text();
    card.Cardfooter = txtFooter->text();
    // A blank group gives 0, which the session step below takes as no group.
    card.Groupnum = strD->Cells(FLayout.Group, ARow).toInt();
    card.Showteamname = chkST->isChecked();
    card.Matchnum = strD->Cells(FLayout.Matchnum, ARow).toInt();
    // Only singles get a session number, and only when the list was opened with sessions and the
    // row has a group; otherwise the card keeps its default.
    if (FKind == TEntryListKind::Singles && FSessions > 0 && card.Groupnum > 0)
        card.Session = TQovUtil::SessionNumber(EntryListGroups(FGroups), card.Groupnum, FSessions);
    card.Msg = txtMsg->toPlainText();
    // The header field feeds two parts of the card, the header and the title.
    card.Title = txtHeader->text();
    card.Drawtype = FDrawtype;
    return card;
}

TfrmPreview* TEntryListWindow::PrintMatchCard(int ARow)
{
    // Row 0 is the header, and a row at or past RowCount doesn't exist; both give no preview.
    if (ARow < 1 || ARow >= strD->RowCount())
        return nullptr;
    return PrintRows({ARow});
}

// Called from the card menu with a round, or with 0 for "Print all cards". Only the second case
// goes on to ask for a range; teams leave early with sheets of their own.
TfrmPreview* TEntryListWindow::PrintCards(int ARound)
{
    const int rows = strD->RowCount() - 1;
    if (rows < 1)
        return nullptr;
    if (FKind == TEntryListKind::Teams)
        return PrintTeamSheets(TeamSheetRows(ARound));
    const int option = cmbPo->currentIndex();
    // Index 2 is the choice of 4 cards. The box only informs the operator, and printing goes on
    // after it.
    if (option == 2)
        ShowInfo(FKind == TEntryListKind::Pairs
                     ? u"You have selected the option to print 4 assignment cards pr. pair\r\nThis will print 4 cards "
                       "pr. pair, printed on two pages, pr. match"_s
                     : u"You have selected the option to print 4 assignment cards pr. player\r\nThis will print 4 "
                       "cards pr. player, printed on two pages, pr. match"_s);
    if (ARound > 0) {
        QStringList rounds;
        // Starting at 1 skips the header, so the first text in the list is the round of grid row
        // 1.
        for (int row = 1; row < strD->RowCount(); ++row)
            rounds << strD->Cells(FLayout.Round, row);
        return PrintRows(RowsOfRound(rounds, ARound));
    }
    const TPageRange range = ShowPageRangeDialog(CardRangeLimit(rows));
    return PrintRows(CardRangeRows(range.From, range.To, rows));
}

// The common end of the single card button and the round and range printing. An empty selection
// gives no preview.
TfrmPreview* TEntryListWindow::PrintRows(const std::vector<int>& ARows)
{
    if (ARows.empty())
        return nullptr;
    // Teams arrive here from a row's card button, as PrintCards has already sent its own team rows
    // to PrintTeamSheets.
    if (FKind == TEntryListKind::Teams)
        return PrintTeamSheets(ARows);
    std::vector<TQovCardsettings> matches;
    for (int row : ARows)
        matches.push_back(CardOfRow(row));
    TfrmPreview* preview = FKind == TEntryListKind::Pairs
                               ? PrintPairsScoreCards(FConnection, FArea, FTournamentId, matches)
                               : PrintSinglesScoreCards(FConnection, FArea, FTournamentId, matches);
    // The print functions' result is tested because a null preview is possible, and it is passed
    // on to the caller as it is.
    if (preview)
        preview->Preview().ViewActualSize();
    return preview;
}

void TEntryListWindow::cmdPaidClick()
{
    const QString from = FKind == TEntryListKind::Pairs ? u"Pairs"_s : u"Players"_s;
    // Asked first because the marks set by hand in this list are at stake; any answer but mrYes
    // leaves them as they are.
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Set \"Paid\" setting  from \"%1\" setting ?"_s.arg(from)) != mrYes)
        return;
    if (const Result<void> done = SetDrawPaidFromRegister(FConnection, FTournamentId, FKind); !done) {
        ShowRecordError(done.error(), this);
        return;
    }
    // The marks were changed in the database and not in the grid, so the list is read again before
    // the operator is told it is done.
    LoadEntryList();
    ShowInfo(u"\"Paid\" setting done !"_s);
}

// The message stands between the header and the footer in the call. The three are easily swapped,
// since they are passed as plain texts.
void TEntryListWindow::cmdSaveHClick()
{
    if (const Result<void> saved = SaveHeadFoot(FTournamentId, THeadfootType::htTournament, txtHeader->text(),
                                                txtMsg->toPlainText(), txtFooter->text(), FConnection);
        !saved)
        ShowRecordError(saved.error(), this);
}

void TEntryListWindow::cmdPicClick()
{
    // The routine gives a null picture both for a cancelled dialog and for a failure, so a null
    // result leaves the status panel blank.
    FFooterPicture = LoadFooterPictureFromFile(FConnection);
    stBar->SetPanelText(0, FFooterPicture.isNull() ? QString() : u"Footer picture loaded"_s);
}

void TEntryListWindow::cmdSaveGfxClick()
{
    SaveFooterPictureToFile(FConnection);
}

void TEntryListWindow::cmdClearClick()
{
    Setting::FooterGfx.Write(QString());
    FFooterPicture = QImage();
    if (const Result<void> deleted = DeleteFooterPictures(FConnection); !deleted)
        ShowRecordError(deleted.error(), this);
    stBar->SetPanelText(0, u"No footer picture"_s);
    ShowInfo(u"Footer picture deleted from database !"_s);
}

QString TEntryListWindow::StatusText() const
{
    return stBar->PanelText(0);
}

void TEntryListWindow::closeEvent(QCloseEvent* AEvent)
{
    // True only while Init is loading, when the event is refused and the window stays open.
    if (!FCanclose)
        AEvent->ignore();
    else
        QWidget::closeEvent(AEvent);
}

bool TEntryListWindow::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // currentRow is -1 when no row is selected, and the key then goes on to the normal handling.
    if (AWatched == strD && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete && strD->currentRow() >= 0) {
        // Takes the row out of the grid only; this code deletes nothing from the database. Later
        // prints and tosses work on the rows that are left.
        strD->removeRow(strD->currentRow());
        Renumber();
        // The rows below have moved up by one. With row 3 removed, the button that came up from
        // row 4 would still print row 4, so the widgets are bound anew.
        PlaceRowWidgets();
        // Reports the key as handled, so the grid doesn't act on it as well.
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace qov
