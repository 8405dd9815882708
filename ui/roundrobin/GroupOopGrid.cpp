/*
 * Shows the fixtures of one group as a grid in which the operator enters results, tosses, boards,
 * times and markers, starts matches and drags rows into another order. Fill takes over the record,
 * group and table and builds the rows, then lays the stored tosses and order over them; later
 * edits are written back to the database as they happen. The home and away cells carry the entry
 * ids, and places and legs are looked up through these, so a row stays tied to its fixture when it
 * moves. FFilling marks changes made by the code itself, which the itemChanged handler must not
 * save. The free functions before the class serve the card settings page and the check that the
 * owner still shows the round robin.
 */
#include "ui/roundrobin/GroupOopGrid.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "platform/DbTransaction.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/Headfoot.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/roundrobin/OrderOfPlayStart.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace qov {

namespace {

constexpr int TeamsEntryType = 7;
constexpr int TeamOfFourEntryType = 3;

const QColor OddOopRowColour(0xE8, 0xF8, 0xF4);

}  // namespace

// Types 0 to 4 and 7 get the columns for printing, starting, legs, board, time, marker and toss.
// Others, such as 5, get just the five columns that name the fixture.
bool OopHasFullColumns(int AEntryType)
{
    return (AEntryType >= 0 && AEntryType <= 4) || AEntryType == TeamsEntryType;
}

QString OopOwnerClosedText()
{
    return QStringLiteral("The \"Tournament/Round Robin\" parent screen has been closed.\r\nPlease close this window "
                          "and reopen it from the \"Tournament\" screen\r\nif you want to add or edit results.");
}

QString OopRoundRobinGoneText()
{
    return QStringLiteral("The original Round Robin is no longer accessable, please close this window !");
}

bool OwnerStillShowsRoundRobin(QWidget* AOwner, QWidget* ASender, int ARRId, const bool& AClosing)
{
    // A grid without an owner has nobody to ask and counts as still valid.
    if (!AOwner)
        return true;
    const qint64 shown = SendMessage(AOwner, msg::drawwindow::ShowsRoundRobin, PointerParam(ASender), ARRId);
    // AClosing is a reference and is read after the message was sent, so a change made while the
    // owner handled it is seen. When it is set the answer is false without an error box.
    if (AClosing)
        return false;
    if (shown != 1) {
        ShowError(OopRoundRobinGoneText());
        return false;
    }
    return true;
}

TOopCardSettings AddOopCardSettingsPage(QTabWidget& APages, const QString& AObjectName,
                                        const std::function<int()>& ARoundRobinId, DbConnection& AConnection)
{
    TOopCardSettings settings;
    settings.Page = new QWidget(&APages);
    settings.Page->setObjectName(AObjectName);
    auto* form = new QFormLayout(settings.Page);
    settings.txtHeader = new QLineEdit(settings.Page);
    settings.txtHeader->setObjectName(QStringLiteral("txtHeader"));
    settings.txtHeader->setMaxLength(70);
    settings.txtFooter = new QTextEdit(settings.Page);
    settings.txtFooter->setObjectName(QStringLiteral("txtFooter"));
    settings.CardFont = MakeCardFontSelectors(settings.Page);
    settings.txtFormat = new QLineEdit(settings.Page);
    settings.txtFormat->setObjectName(QStringLiteral("txtFormat"));
    settings.txtFormat->setMaxLength(50);
    settings.cmdSaveH = new QPushButton(QStringLiteral("Save"), settings.Page);
    settings.cmdSaveH->setObjectName(QStringLiteral("cmdSaveH"));
    // The id is asked for at each click, so the page can be built before a round robin is known; 0
    // or less saves nothing. Only the title and footer are saved here. The connection is captured
    // by reference and must outlive the button.
    QObject::connect(settings.cmdSaveH, &QPushButton::clicked, settings.Page,
                     [header = settings.txtHeader, footer = settings.txtFooter, ARoundRobinId, &AConnection] {
                         const int id = ARoundRobinId();
                         if (id <= 0)
                             return;
                         if (const Result<void> saved = SaveHeadFoot(id, THeadfootType::htRoundRobin, header->text(),
                                                                     QString(), footer->toPlainText(), AConnection);
                             !saved)
                             ShowError(saved.error());
                     });
    form->addRow(QStringLiteral("Title"), settings.txtHeader);
    form->addRow(QStringLiteral("Footer"), settings.txtFooter);
    form->addRow(QStringLiteral("Card title font"), settings.CardFont.advFont);
    form->addRow(QStringLiteral("Size"), settings.CardFont.advFsize);
    form->addRow(QStringLiteral("Format"), settings.txtFormat);
    form->addRow(QString(), settings.cmdSaveH);
    APages.addTab(settings.Page, QStringLiteral("Settings"));
    return settings;
}

void ShowOopCardSettings(const TOopCardSettings& ASettings, const TRoundRobinData& ARecord)
{
    // Empty stored texts are replaced on screen only: the title stands in for the header and a
    // standard sentence for the footer. Neither is written until Save is clicked.
    ASettings.txtHeader->setText(ARecord.Header.isEmpty() ? ARecord.Title : ARecord.Header);
    ASettings.txtFooter->setPlainText(ARecord.Footer.isEmpty() ? QStringLiteral("Please return card to the control desk")
                                                               : ARecord.Footer);
    // The text is built from the record at each call: BestOfLegs 5 gives "Best of 5 legs", or
    // "Best of 5 sets" for teams.
    ASettings.txtFormat->setText(
        QStringLiteral("Best of %1 %2")
            .arg(ARecord.BestOfLegs)
            .arg(ARecord.Playertype == TeamsEntryType ? QStringLiteral("sets") : QStringLiteral("legs")));
}

TGroupOopGrid::TGroupOopGrid(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : TQovGrid(AParent), FConnection(AConnection), FArea(AArea)
{
    SetColCount(colAwayPlace + 1);
    SetHeaders({QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("No"), QStringLiteral("Player"),
                QStringLiteral("No")});
    ShadeOddRows(OddOopRowColour);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    SetColumnPickList(colToss, {QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R")});
    // One click is enough to open the result entry or the toss list. Rows of this grid count from
    // 1 with the header as row 0, while item() counts from 0, hence ARow - 1.
    connect(this, &TQovGrid::CellClicked, this, [this](int ACol, int ARow) {
        if (ACol == colHomeLegs || ACol == colAwayLegs)
            EnterResult(ARow, ACol);
        else if (ACol == colToss && ARow >= 1 && ARow <= Rows() && HasFullColumns() && !IsByeRow(ARow))
            editItem(item(ARow - 1, colToss));
    });
    connect(this, &TQovGrid::CellButtonClicked, this, [this](int ACol, int ARow) {
        // PrintRow is a callback the owner may leave unset; the print button then does nothing.
        if (ACol == colPrint && PrintRow)
            PrintRow(ARow);
        else if (ACol == colStart)
            StartMatch(ARow);
    });
    // Edits by the operator in the toss, board, time and marker cells are saved at once. Setting
    // cells from code can raise the same signal, so such code sets FFilling first.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFilling && (AItem->column() == colToss || (AItem->column() >= colBoard && AItem->column() <= colMarker)))
            SaveRow(AItem->row() + 1);
    });
}

void TGroupOopGrid::Fill(const TRoundRobinData& ARecord, int AGroup, const TGroupTable& ATable, TRoundRobin* AControl,
                         const TStoredFixtures* AStored)
{
    FRecord = ARecord;
    FGroup = AGroup;
    FTable = ATable;
    // The grid works on its own copy of the table, so the matches now on a score window have to be
    // marked in it again, here as in SetTable.
    FTable.MarkMatchesPlaying(IsMatchOnScoreWindow);
    FControl = AControl;
    // Remembers that a control was handed over at all. EnterResult can then tell a grid that never
    // had one, which may store results by itself, from a grid whose control has gone.
    FBorrowsControl = AControl != nullptr;
    setProperty("Tag", AGroup);
    BuildRows(GroupFixtures(FTable), AStored);
}

TRoundRobin* TGroupOopGrid::Control() const
{
    // The control may have turned to another round robin or group in the meantime. Null is
    // returned then, so that no legs are put into the wrong table.
    return FControl && FControl->Id == FRecord.Id && FControl->Group == FGroup ? FControl.data() : nullptr;
}

// Brings in new results without rebuilding the rows, so their order and the texts typed into them
// stay. The narrow layout has no legs columns and just takes the table.
void TGroupOopGrid::SetTable(const TGroupTable& ATable)
{
    FTable = ATable;
    FTable.MarkMatchesPlaying(IsMatchOnScoreWindow);
    if (ColCount() > colAwayLegs)
        for (int row = 1; row <= Rows(); ++row)
            ShowRowLegs(row);
}

void TGroupOopGrid::BuildRows(const TQovRoundList& AFixtures, const TStoredFixtures* AStored)
{
    const bool full = OopHasFullColumns(FRecord.Playertype);
    // Stays set until the stored values are in, otherwise the blank toss, board, time and marker
    // cells written below could be saved over the stored ones.
    FFilling = true;
    ClearRows();
    SetColCount(full ? colStart + 1 : colAwayPlace + 1);
    if (full)
        SetHeaders({QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("No"), QStringLiteral("Player"),
                    QStringLiteral("No"), QStringLiteral("Print"), QStringLiteral("Start"), QStringLiteral("Legs"),
                    QStringLiteral("Legs"), QStringLiteral("Board"), QStringLiteral("Time"), QStringLiteral("Marker"),
                    QStringLiteral("Start")});
    // One row more than there are fixtures, for the header in row 0.
    SetRowCount(int(AFixtures.size()) + 1);
    int row = 0;
    for (const TQovRound& fixture : AFixtures) {
        ++row;
        SetCells(colHome, row, fixture.Homeplayer);
        // The id is kept with the name in the cell. Later lookups, saves and moves go by this id
        // and not by the row number.
        SetObjects(colHome, row, fixture.HomeId);
        SetCells(colHomePlace, row, QString::number(fixture.Home));
        SetCells(colAway, row, fixture.Awayplayer);
        SetObjects(colAway, row, fixture.AwayId);
        SetCells(colAwayPlace, row, QString::number(fixture.Away));
        for (int col : {colNo, colHomePlace, colAwayPlace})
            SetCellBold(col, row, true);
        SetCellColors(colNo, row, QColor(), Qt::red);
        SetCellColors(colHomePlace, row, QColor(), Qt::blue);
        SetCellColors(colAwayPlace, row, QColor(), Qt::blue);
        if (!full)
            continue;
        // "N" is the value to start with; PutStored replaces it where a toss is stored for the
        // fixture.
        SetCells(colToss, row, QStringLiteral("N"));
        SetCellBold(colToss, row, true);
        SetCellColors(colToss, row, QColor(), Qt::red);
        for (int col : {colBoard, colTime, colMarker})
            SetCells(col, row, QString());
        ShowRowLegs(row);
    }
    // Stored values go in once all rows exist, because PutStored may move rows. Flags, buttons and
    // numbers are set after that, so that they suit the final order.
    if (AStored)
        PutStored(*AStored);
    FFilling = false;
    FillRowCells();
    Renumber();
    // The toss and marker columns get their own widths below.
    for (int col = 0; col < ColCount(); ++col)
        if (!full || (col != colToss && col != colMarker))
            resizeColumnToContents(col);
    if (full) {
        SetColWidths(colMarker, 80);
        SetColWidths(colToss, 36);
    }
}

void TGroupOopGrid::ShowRowLegs(int ARow)
{
    const int home = FTable.GetPlayerIndex(Objects(colHome, ARow));
    const int away = FTable.GetPlayerIndex(Objects(colAway, ARow));
    // Legs takes the opponent's place first: after a 3-1 home win Legs(away, home) is 3 and
    // Legs(home, away) is 1. SetLegs in EnterResult uses the same order.
    const int homeLegs = FTable.Legs(away, home);
    const int awayLegs = FTable.Legs(home, away);
    // A match not ended shows its count so far, which is no result.
    const std::optional<TMatchSoFar> soFar = FTable.MatchSoFar(home, away);
    // The old value is put back instead of false, because BuildRows calls this in the middle of
    // its own filling.
    const bool filling = FFilling;
    FFilling = true;
    SetCells(colHomeLegs, ARow, soFar ? CountSoFarText(soFar->Count1()) : QString::number(homeLegs));
    SetCells(colAwayLegs, ARow, soFar ? CountSoFarText(soFar->Count2()) : QString::number(awayLegs));
    // Yellow marks an ended match with at least one leg; 0-0 and a match still running keep the
    // plain background.
    const QColor played = !soFar && (homeLegs > 0 || awayLegs > 0) ? QColor(Qt::yellow) : QColor();
    for (int col : {colHomeLegs, colAwayLegs}) {
        SetCellBold(col, ARow, true);
        SetCellColors(col, ARow, played, soFar ? WinColor(MatchSoFarColor(*soFar)) : QColor(Qt::darkBlue));
        SetCellHint(col, ARow, soFar ? MatchSoFarHint(*soFar) : QStringLiteral("Click to edit reults"));
    }
    FFilling = filling;
}

bool TGroupOopGrid::IsByeRow(int ARow) const
{
    // The away name alone decides. Saving, result entry, starting and printing rely on this test
    // to leave such rows out.
    return Cells(colAway, ARow) == QStringLiteral("bye");
}

void TGroupOopGrid::FillRowCells()
{
    const bool full = HasFullColumns();
    const bool filling = FFilling;
    // Changing an item's flags raises itemChanged as a new text does, so without this each pass
    // over the grid would save its rows.
    FFilling = true;
    const QString print = FRecord.Playertype == TeamOfFourEntryType ? QStringLiteral("Print match sheet")
                                                                    : QStringLiteral("Assignment card");
    const QString start = FRecord.Playertype == TeamsEntryType ? QString() : QStringLiteral("Start");
    for (int row = 1; row <= Rows(); ++row) {
        const bool bye = IsByeRow(row);
        for (int col = 0; col < ColCount(); ++col) {
            QTableWidgetItem* cell = item(row - 1, col);
            // A cell nobody has written to has no item yet; setting an empty text creates one,
            // which can then take the flags.
            if (!cell) {
                SetCells(col, row, QString());
                cell = item(row - 1, col);
            }
            // Only the toss, board, time and marker cells can be typed into, and none in a bye
            // row. The flag is also cleared where it does not belong, since Qt makes new items
            // editable by default.
            const bool editable = (col == colToss || (col >= colBoard && col <= colMarker)) && !bye;
            cell->setFlags(editable ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
        }
        if (!full)
            continue;
        SetCellButton(colPrint, row, bye ? QString() : print);
        SetCellButton(colStart, row, bye ? QString() : start);
    }
    FFilling = filling;
}

// Numbers go by position and not by fixture: after a move the top row reads 1 again, whichever
// fixture it holds.
void TGroupOopGrid::Renumber()
{
    const bool filling = FFilling;
    FFilling = true;
    for (int row = 1; row <= Rows(); ++row)
        SetCells(colNo, row, QString::number(row));
    FFilling = filling;
}

void TGroupOopGrid::DoLoadToss()
{
    if (Rows() < 1 || !HasFullColumns())
        return;
    // Read before anything is changed, so a failed read leaves the grid as it was.
    const Result<TStoredFixtures> stored = ReadStoredFixtures(FConnection, FRecord.Id, FGroup);
    if (!stored) {
        ShowError(stored.error());
        return;
    }
    FFilling = true;
    PutStored(stored.value());
    FFilling = false;
    FillRowCells();
    Renumber();
}

// Lays stored tosses, texts and order over the rows. It does not set FFilling itself, so the
// caller must have done so. A fixture with nothing stored keeps what its row shows.
void TGroupOopGrid::PutStored(const TStoredFixtures& AStored)
{
    if (Rows() < 1 || !HasFullColumns())
        return;
    for (int row = 1; row <= Rows(); ++row) {
        if (IsByeRow(row))
            continue;
        // Found by group and both ids in home and away order, so the row's position does not
        // matter here.
        const TFixtureToss* toss = AStored.Toss(FGroup, Objects(colHome, row), Objects(colAway, row));
        if (!toss)
            continue;
        SetCells(colToss, row, TossText(toss->Tossvalue));
        SetCells(colBoard, row, toss->Board);
        SetCells(colTime, row, toss->Time);
        SetCells(colMarker, row, toss->Marker);
    }
    for (const TSavedFixturePos& position : AStored.Order(FGroup)) {
        // A line outside the grid, perhaps stored when the group had more fixtures, is passed
        // over.
        if (position.Line < 1 || position.Line > Rows())
            continue;
        for (int row = 1; row <= Rows(); ++row)
            if (Objects(colHome, row) == position.Player && Objects(colAway, row) == position.Opponent) {
                if (row != position.Line)
                    MoveRow(row, position.Line);
                break;
            }
    }
}

// Writes the toss, board, time and marker of a row together, so a change to one cell stores the
// other three as they stand. The column check keeps the narrow layout out, which lacks these
// cells.
void TGroupOopGrid::SaveRow(int ARow)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || ColCount() <= colMarker)
        return;
    const TFixtureToss toss{FRecord.Id,
                            FGroup,
                            Objects(colHome, ARow),
                            Objects(colAway, ARow),
                            Cells(colBoard, ARow),
                            Cells(colTime, ARow),
                            Cells(colMarker, ARow),
                            TQovUtil::Tossvalue(Cells(colToss, ARow)),
                            0};
    if (const Result<void> saved = SaveFixtureToss(FConnection, toss); !saved)
        ShowError(saved.error());
}

void TGroupOopGrid::SetRowText(int ARow, int ACol, const QString& AText)
{
    if (ARow < 1 || ARow > Rows() || ACol < colBoard || ACol > colMarker || IsByeRow(ARow))
        return;
    // With FFilling set the new text is not saved by the itemChanged handler; the one save is the
    // call to SaveRow below.
    FFilling = true;
    SetCells(ACol, ARow, AText);
    FFilling = false;
    SaveRow(ARow);
}

void TGroupOopGrid::SetRowToss(int ARow, const QString& AToss)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || !HasFullColumns())
        return;
    FFilling = true;
    SetCells(colToss, ARow, AToss);
    FFilling = false;
    SaveRow(ARow);
}

// Asks for the result of a row, stores it and shows it. True comes back only after the commit; a
// cancelled entry, a refused result or a failed save leaves both the table and the cells as they
// were.
bool TGroupOopGrid::EnterResult(int ARow, int ACol)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || (ACol != colHomeLegs && ACol != colAwayLegs)
        || ColCount() <= colAwayLegs)
        return false;
    // The owner's hook can forbid the entry; without a hook it is allowed.
    if (BeforeResult && !BeforeResult())
        return false;
    if (FBorrowsControl && !Control()) {
        ShowError(OopRoundRobinGoneText());
        return false;
    }
    const int home = Objects(colHome, ARow);
    const int away = Objects(colAway, ARow);
    const int homePlace = FTable.GetPlayerIndex(home);
    const int awayPlace = FTable.GetPlayerIndex(away);
    // Places count from 1, so anything lower means that the entry is not in the table, and there
    // would be no place to store the result under.
    if (homePlace < 1 || awayPlace < 1)
        return false;
    const TResultFormat format = RoundRobinResultFormat(FRecord.BestOfLegs);
    // The entry starts from the legs now shown, and the 1 or 0 tells it whether the away or the
    // home cell was clicked.
    const std::optional<TEnteredLegs> legs =
        EnterMatchResult(FRecord.Bolegs, Cells(colHomeLegs, ARow).toInt(), Cells(colAwayLegs, ARow).toInt(),
                         ACol == colAwayLegs ? 1 : 0, format, Cells(colHome, ARow), Cells(colAway, ARow), window());
    if (!legs)
        return false;
    if (const QString refusal = IllegalResultText(legs->Legs1, legs->Legs2, format); !refusal.isEmpty()) {
        ShowError(refusal);
        return false;
    }
    // Equal legs count as a draw only if some were played: 3-3 gives 1, while 0-0 gives 0.
    const int drawn = legs->Legs1 == legs->Legs2 && legs->Legs1 > 0 ? 1 : 0;
    // A result is stored twice, once from each side: 3-1 is saved as 3 and 1 for the home entry
    // and as 1 and 3 for the away entry. Both go into one transaction so that they are committed
    // together.
    DbTransaction transaction(FConnection);
    Result<void> stored = transaction.Active() ? SaveRoundRobinPoints(FConnection, FRecord.Id, home, homePlace, FGroup,
                                                                      awayPlace, legs->Legs1, legs->Legs2, drawn)
                                               : Result<void>(Failure{FConnection.LastError()});
    if (stored)
        stored = SaveRoundRobinPoints(FConnection, FRecord.Id, away, awayPlace, FGroup, homePlace, legs->Legs2,
                                      legs->Legs1, drawn);
    if (stored && !transaction.Commit())
        stored = Failure{FConnection.LastError()};
    if (!stored) {
        ShowError(stored.error());
        return false;
    }
    // The tables in memory change only after the commit, so they do not run ahead of the database.
    // The legs go in with the away side's first, as ShowRowLegs reads them. A control still on
    // this group gets them too.
    FTable.SetLegs(homePlace, awayPlace, legs->Legs2, legs->Legs1);
    if (TRoundRobin* control = Control())
        control->SetLegs(homePlace, awayPlace, legs->Legs2, legs->Legs1);
    ShowRowLegs(ARow);
    return true;
}

bool TGroupOopGrid::StartMatch(int ARow)
{
    // Teams cannot be started from a row, which is why FillRowCells gives them no "Start" text.
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || FRecord.Playertype == TeamsEntryType)
        return false;
    const int match = StartRoundRobinMatch(Objects(colHome, ARow), Objects(colAway, ARow), FGroup, 0,
                                           TQovUtil::Tossvalue(Cells(colToss, ARow)), FRecord, FArea, FConnection);
    return match > 0;
}

// Puts a fixture on another line and stores the new order. The result tells whether the row moved;
// a failure to save is shown, and the row stays where it was put.
bool TGroupOopGrid::MoveFixtureRow(int AFrom, int ATo)
{
    if (AFrom < 1 || ATo < 1 || AFrom > Rows() || ATo > Rows() || AFrom == ATo)
        return false;
    FFilling = true;
    MoveRow(AFrom, ATo);
    FFilling = false;
    FillRowCells();
    Renumber();
    std::vector<TSavedFixturePos> order;
    for (int row = 1; row <= Rows(); ++row)
        order.push_back({row, Objects(colHome, row), Objects(colAway, row)});
    if (const Result<void> saved = SaveFixtureOrder(FConnection, FRecord.Id, FGroup, order); !saved)
        ShowError(saved.error());
    return true;
}

void TGroupOopGrid::AssignMarkers()
{
    if (ColCount() <= colMarker)
        return;
    TQovRoundList fixtures;
    // Ties each fixture back to its grid row. Rows without two places are left out, so the indexes
    // can differ: if row 2 is skipped, fixtures[1] belongs to row 3.
    std::vector<int> rows;
    for (int row = 1; row <= Rows(); ++row) {
        const int home = Cells(colHomePlace, row).toInt();
        const int away = Cells(colAwayPlace, row).toInt();
        if (home <= 0 || away <= 0)
            continue;
        TQovRound fixture;
        fixture.Home = home;
        fixture.Away = away;
        fixture.Homeplayer = Cells(colHome, row);
        fixture.Awayplayer = Cells(colAway, row);
        fixtures.push_back(fixture);
        rows.push_back(row);
    }
    QStringList names;
    // The names are listed by place from 1, so the entry at place 1 is names[0].
    for (int place = 1; place <= GroupEntryCount(FTable); ++place)
        names << FTable.Player(place);
    AssignMarkersForGroup(fixtures, names);
    // Going through SetRowText saves each marker along with its row and leaves bye rows untouched.
    for (std::size_t i = 0; i < fixtures.size(); ++i)
        SetRowText(rows[i], colMarker, fixtures[i].Markerplayer);
}

// Gives one entry for each row, byes included, so that entry i stands for row i + 1. SetTosses
// counts on this when it gets the list back.
std::vector<TTossRow> TGroupOopGrid::TossRows() const
{
    std::vector<TTossRow> rows;
    for (int row = 1; row <= Rows(); ++row)
        rows.push_back({FTable.GetPlayerIndex(Objects(colHome, row)), FTable.GetPlayerIndex(Objects(colAway, row)),
                        IsByeRow(row), Cells(colToss, row)});
    return rows;
}

void TGroupOopGrid::SetTosses(const std::vector<TTossRow>& ARows, bool AStore)
{
    FFilling = true;
    // Stops at the shorter of the two: with fewer entries than rows the remaining rows keep their
    // toss.
    for (int row = 1; row <= Rows() && row <= int(ARows.size()); ++row)
        SetCells(colToss, row, ARows[std::size_t(row - 1)].Toss);
    FFilling = false;
    FillRowCells();
    if (!AStore)
        return;
    // Every row is offered for saving, changed or not; SaveRow itself passes over byes and the
    // narrow layout.
    for (int row = 1; row <= Rows(); ++row)
        SaveRow(row);
}

std::vector<int> TGroupOopGrid::PrintableRows() const
{
    std::vector<int> rows;
    // A row needs an opponent and a home id above 0 to be printed.
    for (int row = 1; row <= Rows(); ++row)
        if (!IsByeRow(row) && Objects(colHome, row) > 0)
            rows.push_back(row);
    return rows;
}

TQovCardsettings TGroupOopGrid::CardOfRow(int ARow) const
{
    TQovCardsettings card;
    card.PlayerLeft = Objects(colHome, ARow);
    card.PlayerRight = Objects(colAway, ARow);
    card.Groupnum = FGroup;
    card.Matchnum = Cells(colNo, ARow).toInt();
    // The narrow layout has no further cells to read, so its card carries just the ids, the group
    // and the match number.
    if (!HasFullColumns())
        return card;
    card.Board = Cells(colBoard, ARow);
    card.Time = Cells(colTime, ARow);
    card.Marker = Cells(colMarker, ARow);
    card.Start = TQovUtil::Tossvalue(Cells(colToss, ARow));
    // A match not played yet shows no legs on its card.
    if (Cells(colHomeLegs, ARow).toInt() > 0 || Cells(colAwayLegs, ARow).toInt() > 0) {
        card.Legs1 = Cells(colHomeLegs, ARow);
        card.Legs2 = Cells(colAwayLegs, ARow);
    }
    return card;
}

TOopSheetFixture TGroupOopGrid::SheetFixtureOfRow(int ARow) const
{
    // Built from the row's card, so the order sheet and the assignment card take board, time,
    // marker and toss from the same cells.
    const TQovCardsettings card = CardOfRow(ARow);
    return {card.PlayerLeft, card.PlayerRight, card.Start,
            OopRowBoardTimeMarkerText(card.Board, card.Time, card.Marker)};
}

std::vector<TOopReportRow> TGroupOopGrid::ReportRows() const
{
    std::vector<TOopReportRow> rows;
    for (int row = 1; row <= Rows(); ++row) {
        if (IsByeRow(row))
            continue;
        TOopReportRow report;
        report.Group = FGroup;
        // The number is the one on screen and is not counted anew, so a bye leaves a gap: with a
        // bye in row 2 the report lists 1 and 3.
        report.Matchnum = Cells(colNo, row);
        report.Player1 = Cells(colHome, row);
        report.Player2 = Cells(colAway, row);
        if (HasFullColumns()) {
            report.Toss = Cells(colToss, row);
            report.Legs1 = Cells(colHomeLegs, row);
            report.Legs2 = Cells(colAwayLegs, row);
            report.Board = Cells(colBoard, row);
            report.Time = Cells(colTime, row);
            report.Marker = Cells(colMarker, row);
        }
        rows.push_back(report);
    }
    return rows;
}

TSheetTable TGroupOopGrid::OrderTable(const QString& ASheetName) const
{
    TSheetTable table;
    table.SheetName = ASheetName;
    // The columns are chosen once and used for headers, widths and cells alike, which keeps the
    // three in step. The two button columns and hidden ones are left out, while bye rows stay in,
    // unlike in ReportRows.
    std::vector<int> columns;
    for (int col = 0; col < ColCount(); ++col)
        if (!isColumnHidden(col) && col != colPrint && col != colStart)
            columns.push_back(col);
    for (int col : columns) {
        table.Headers << Cells(col, 0);
        table.ColumnPixels.push_back(ColWidths(col));
    }
    for (int row = 1; row <= Rows(); ++row) {
        QStringList cells;
        for (int col : columns)
            cells << Cells(col, row);
        table.Rows.push_back(cells);
    }
    return table;
}

bool TGroupOopGrid::viewportEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        int col = 0;
        int row = 0;
        // Remembers the row where a drag may begin. 0 stands for none, which covers other mouse
        // buttons, a press off the cells and the header row.
        StartingPoint =
            mouse->button() == Qt::LeftButton && MouseToCell(mouse->position().toPoint(), col, row) ? row : 0;
    } else if (AEvent->type() == QEvent::MouseButtonRelease) {
        // The release lands on the grid that took the press: a row dropped
        // outside this grid (over another group's grid) finds no cell here.
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        int col = 0;
        int row = 0;
        const int from = StartingPoint;
        // Cleared before the move, so one press can move a row only once, and a release without a
        // press of its own does nothing.
        StartingPoint = 0;
        if (from > 0 && viewport()->rect().contains(mouse->position().toPoint())
            && MouseToCell(mouse->position().toPoint(), col, row) && row > 0 && row != from)
            MoveFixtureRow(from, row);
    }
    // The event is passed on in either case, so selection, clicks and editing go on working during
    // and after a drag.
    return TQovGrid::viewportEvent(AEvent);
}

}  // namespace qov
