/*
 * Shows a group's order of play as a grid with one fixture to a row, and handles its results,
 * moves, searches, starts and deletions. FOrder holds the real rows. While a player filter is on,
 * the grid shows FPlayerfilter instead, whose entries carry their row number in FOrder, so a grid
 * row must be translated before it is used on FOrder. Moves and results change FOrder first, then
 * redraw, then tell the owner through callbacks; a deletion calls its callback before the row
 * goes. Code that changes the order under a filter has to rebuild the filter list as well, or the
 * grid shows old entries.
 */
#include "ui/roundrobin/OrderOfPlayGrid.h"

#include "domain/paint/WinColor.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/EntryIds.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawDragData.h"
#include "platform/Dialogs.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/widgets/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace qov {

namespace {

// The values are grid column numbers and also index the widths in SizeColumns, so headers, widths
// and column count change together with them.
enum TOrderColumn { ocMatches, ocResult, ocRound, ocFixture };

constexpr int OddFixtureBackground = 0xF4F8E8;
constexpr char OrderRowMimeType[] = "application/x-tolvane-order-row";
// The search box at the right end of the header of column 0.
constexpr int SearchBoxWidth = 34;

const QString& NotWithFilter()
{
    static const QString text = QStringLiteral("Not available when filter is active!");
    return text;
}

// Paints the names cell of a fixture: the left entry's name above the right
// one's, each on a line of its own at the pitch of the grid's font and cut
// to the column by the advance of its characters as they are drawn (a wide
// character from another font included). A name whose characters come from
// a taller font never pushes the other name out of the row.
class TFixtureNames final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two passes: the style draws the cell without text, then the names go on top line
    // by line at a fixed pitch.
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // The same inset that Qt's common style puts around item text, so the names line up with
        // text in ordinary cells.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text =
            style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(margin, 0, -margin, 0);
        const QStringList names = AIndex.data(Qt::DisplayRole).toString().split(u'\n');
        // Without this the style would draw the names too, underneath the ones drawn below.
        option.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        // The filler row of an empty order has no names, but its background still had to be
        // painted.
        if (names.join(QString()).isEmpty())
            return;
        const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                           : option.state.testFlag(QStyle::State_Active) ? QPalette::Normal
                                                                                         : QPalette::Inactive;
        const QPalette::ColorRole role =
            option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        const QFontMetrics metrics(option.font, APainter->device());
        APainter->save();
        APainter->setFont(option.font);
        APainter->setPen(option.palette.color(group, role));
        // Centres the block of lines. With a cell 34 high, a font height of 16 and an ascent of
        // 13, two names start (34 - 32) / 2 + 13 = 14 below the top, and the second baseline is at
        // 30.
        int baseline = text.top() + (text.height() - int(names.size()) * metrics.height()) / 2 + metrics.ascent();
        for (const QString& name : names) {
            APainter->drawText(QPoint(text.left(), baseline), metrics.elidedText(name, Qt::ElideRight, text.width()));
            baseline += metrics.height();
        }
        APainter->restore();
    }
};

}  // namespace

TRoundRobinOOP::TRoundRobinOOP(QWidget* AParent) : TCustomRoundRobin(AParent)
{
    SetColCount(4);
    SetHeaders({QStringLiteral("Matches"), QStringLiteral("Res"), QStringLiteral("Round"), QStringLiteral("Fixt.")});
    SetCellAlignment(ocMatches, 0, Qt::AlignLeft | Qt::AlignVCenter);
    setItemDelegateForColumn(ocMatches, new TFixtureNames(this));
    SizeColumns();
    SizeRows();
    horizontalHeader()->setFixedHeight(std::max(16, horizontalHeader()->sizeHint().height()));
    ShowRowLabels(true);
    resize(350, height());
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setMouseTracking(true);
    horizontalHeader()->installEventFilter(this);
    // Mouse presses on a header arrive at its viewport, which is the object eventFilter compares
    // with.
    horizontalHeader()->viewport()->installEventFilter(this);
    SetCellHint(ocMatches, 0, QStringLiteral("Search"));

    FPopupMenu = new QMenu(this);
    QAction* moveUp = FPopupMenu->addAction(QStringLiteral("Move selected match up to first available space"));
    moveUp->setData(1);
    QAction* start = FPopupMenu->addAction(QStringLiteral("Start selected match"));
    start->setData(2);
    connect(FPopupMenu, &QMenu::triggered, this, [this](QAction* AAction) {
        if (AAction->data().toInt() == 1)
            MoveSelectedUp();
        else
            StartSelectedMatch();
    });

    // A child of the grid's parent, because it stands above the grid and outside its area.
    FFilter = new QComboBox(parentWidget());
    FFilter->setToolTip(QStringLiteral("Select filter"));
    FFilter->setMaxVisibleItems(32);
    FFilter->setFixedWidth(ColWidths(ocMatches) - 2);
    // activated reports choices by the user and not setCurrentIndex, so FillFilter can reset the
    // box without running FilterChosen.
    connect(FFilter, &QComboBox::activated, this, [this](int) { FilterChosen(); });
    SetLabelspace(FFilter->sizeHint().height() + (TitleLabel() ? TitleLabel()->height() : 0) + 2);
    FillFilter();
    connect(this, &TQovGrid::CellClicked, this, &TRoundRobinOOP::Pressed);
    connect(this, &TQovGrid::CellDoubleClicked, this, [this](int ACol, int ARow) {
        // The row is checked against ShownRows because an empty order still has a blank row that
        // can be double-clicked.
        if ((ACol == ocMatches || ACol == ocRound) && ARow >= 1 && ARow <= ShownRows() && OnDblClickMatch) {
            QString left;
            QString right;
            if (const TMatches* match = Matchdata(ARow, left, right))
                OnDblClickMatch(match->MatchId);
        }
    });
}

TRoundRobinOOP::~TRoundRobinOOP()
{
    // The box belongs to the parent widget, so it would stay on screen if the grid were deleted
    // alone.
    delete FFilter.data();
}

void TRoundRobinOOP::PlaceAbove()
{
    if (FFilter) {
        // The grid may have been given a new parent since the box was made. setParent hides a
        // widget, hence the show after it.
        if (FFilter->parentWidget() != parentWidget()) {
            FFilter->setParent(parentWidget());
            FFilter->show();
        }
        FFilter->move(x(), y() - FFilter->height() - 1);
    }
    // Runs before the title is moved, so the position above the filter box is the one that stands.
    TCustomRoundRobin::PlaceAbove();
    if (FFilter && TitleLabel())
        TitleLabel()->move(x(), FFilter->y() - TitleLabel()->height() - 1);
}

void TRoundRobinOOP::SizeColumns()
{
    const int widths[] = {228, 26, 32, 32};
    for (int col = ocMatches; col <= ocFixture; ++col)
        SetColWidthFittingHeading(col, widths[col]);
}

void TRoundRobinOOP::changeEvent(QEvent* AEvent)
{
    TCustomRoundRobin::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange) {
        SizeColumns();
        SizeRows();
    }
}

void TRoundRobinOOP::SizeRows()
{
    // Room for two lines of names with 32 as the floor: a font height of 14 gives 30 and so 32, a
    // height of 18 gives 38.
    SetDefaultRowHeight(std::max(32, 2 * fontMetrics().height() + 2));
}

int TRoundRobinOOP::ShownRows() const
{
    return Filtered() ? int(FPlayerfilter.size()) : FOrder.Count();
}

const TPlayerFilter* TRoundRobinOOP::FilterRow(int ARow) const
{
    // Null means either that no filter is on or that the row lies outside the filtered list, so
    // callers can use it to tell the two kinds of row apart once the range is checked.
    if (!Filtered() || ARow < 1 || ARow > int(FPlayerfilter.size()))
        return nullptr;
    return &FPlayerfilter[std::size_t(ARow - 1)];
}

int TRoundRobinOOP::Fixturenum(int ARow) const
{
    return TOrderOfPlay::Fixturenum(ARow, FRoundRobin ? FRoundRobin->NumPlayers() : 0);
}

void TRoundRobinOOP::Refresh()
{
    // Painting is held back until every cell is set, and must be switched on again at the end.
    setUpdatesEnabled(false);
    const int rows = ShownRows();
    // Row 0 is the header, and at least one row stays below it: five fixtures give 6 rows, none
    // gives 2 with a blank row 1.
    SetRowCount(std::max(2, rows + 1));
    for (int row = 1; row < RowCount(); ++row) {
        QString names;
        QString result;
        QString round;
        QString fixture;
        QString number;
        int matchId = 0;
        // The place in the full order, which labels and fixture numbers use. If a filter shows
        // order rows 3 and 9 in grid rows 1 and 2, their labels still read 3 and 9.
        int orderRow = row;
        if (row <= rows) {
            if (const TPlayerFilter* entry = FilterRow(row)) {
                orderRow = entry->Row;
                names = entry->Players;
                result = entry->Results;
                round = QString::number(entry->Round);
                matchId = entry->MatchId;
            } else {
                const TOrderRow& match = FOrder.Row(row);
                names = match.LeftName + u'\n' + match.RightName;
                result = OrderRowResultText(match);
                round = QString::number(match.Left.Round);
                matchId = match.Left.MatchId;
            }
            // The names delegate splits at a plain line feed, so a carriage return left in the
            // text would become part of a name.
            result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            names.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            fixture = QString::number(Fixturenum(orderRow));
            number = QString::number(orderRow);
        }
        SetRowLabel(row, number);
        SetCells(ocMatches, row, names);
        SetCells(ocResult, row, result);
        SetCells(ocRound, row, round);
        SetCells(ocFixture, row, fixture);
        SetCellBold(ocResult, row, true);
        SetCellBold(ocFixture, row, true);
        for (const int col : {ocResult, ocRound, ocFixture})
            SetCellAlignment(col, row, Qt::AlignCenter);
        QColor background;
        // A match id takes precedence over the tint of odd fixtures. The filler row matches
        // neither test and passes an invalid colour.
        if (matchId > 0)
            background = WinColor(MatchDone);
        else if (row <= rows && Fixturenum(orderRow) % 2 == 1)
            background = WinColor(OddFixtureBackground);
        // Taken from the order row even under a filter, with ShownOrderRow doing the translation.
        const TOrderRow* shown = row <= rows ? ShownOrderRow(row) : nullptr;
        const std::optional<TMatchSoFar> soFar = shown ? shown->SoFar : std::nullopt;
        for (int col = ocMatches; col <= ocFixture; ++col) {
            QColor text;
            if (col == ocResult)
                text = soFar ? WinColor(MatchSoFarColor(*soFar)) : QColor(Qt::red);
            else if (col == ocFixture)
                text = Qt::blue;
            SetCellColors(col, row, background, text);
        }
        SetCellHint(ocResult, row,
                    soFar         ? MatchSoFarHint(*soFar)
                    : row <= rows ? QStringLiteral("Click to set match result")
                                  : QString());
        SetCellHint(ocMatches, row,
                    row <= rows ? QStringLiteral("Press mouse to drag match no a new position") : QString());
    }
    setUpdatesEnabled(true);
}

void TRoundRobinOOP::ShowOrderMadeFromEntries()
{
    // With fewer than two players there is nothing to pair, and the existing order is left as it
    // is.
    if (!FRoundRobin || FRoundRobin->NumPlayers() < 2)
        return;
    FOrder.Build(FRoundRobin->Standings(), Rounds());
    // Comes before Refresh because it clears the filter list, whose entries point at rows of the
    // order just replaced.
    FillFilter();
    Refresh();
}

void TRoundRobinOOP::ShowPlayers()
{
    // The test is repeated here because ShowOrderMadeFromEntries returns silently, and the
    // callback must not be sent an order that was not rebuilt.
    if (!FRoundRobin || FRoundRobin->NumPlayers() < 2)
        return;
    ShowOrderMadeFromEntries();
    if (OnShowPlayers)
        OnShowPlayers(FOrder, Groupnum, Id);
}

void TRoundRobinOOP::FillOrderOfPlay(const std::vector<TStoredOrderRow>& ARows)
{
    // Used when no group is attached, so stored rows can be added without one.
    static const TStandings noStandings;
    FOrder.ClearRows();
    FOrder.Append(ARows, FRoundRobin ? FRoundRobin->Standings() : noStandings);
    // Needs the rows in place, and has to run before Refresh for the marks to be drawn.
    FOrder.MarkMatchesPlaying(IsMatchOnScoreWindow);
    FillFilter();
    Refresh();
}

void TRoundRobinOOP::ShowOrder(const TOrderOfPlay& AOrder)
{
    FOrder = AOrder;
    ShowChangedOrder();
}

void TRoundRobinOOP::ShowChangedOrder()
{
    // The filter list holds its own names and results, so it is rebuilt from FOrder; Refresh alone
    // would draw the old ones.
    if (Filtered())
        FilterChosen();
    else
        Refresh();
    if (FRoundRobin)
        FRoundRobin->Updatepoints();
}

int TRoundRobinOOP::AddMatch(const TMatches& ALeft, const TMatches& ARight)
{
    const int count = FOrder.AddMatch(ALeft, ARight, FRoundRobin ? &FRoundRobin->Standings() : nullptr);
    Refresh();
    return count;
}

// Stores a result that comes from outside the editor and returns its order row. 0 means that the
// group's format refused the score or that FOrder gave no row for it; in both cases nothing is
// redrawn.
int TRoundRobinOOP::AddResult(int APlayer, int AOpponent, int ARound, int AFor, int AAgainst)
{
    if (FRoundRobin) {
        const TLegformat format = FRoundRobin->Bestof;
        if (const QString illegal = IllegalResultText(
                AFor, AAgainst, RoundRobinResultFormat(format.Sets > 0 ? format.Sets : format.Legs, true));
            !illegal.isEmpty()) {
            ShowError(illegal);
            return 0;
        }
    }
    const int row = FOrder.AddResult(APlayer, AOpponent, ARound, AFor, AAgainst);
    if (row > 0)
        ResultEntered(row);
    return row;
}

bool TRoundRobinOOP::ShowMatchSoFar(int AMatchId, int APlayer, const std::optional<TMatchSoFar>& AMatch)
{
    if (FOrder.SetMatchSoFar(AMatchId, APlayer, AMatch) == 0)
        return false;
    ShowChangedOrder();
    return true;
}

// ARow is a row of FOrder, not of the grid. The callback gets both scores as the left player sees
// them, and the points are updated after it has returned.
void TRoundRobinOOP::ResultEntered(int ARow)
{
    if (Filtered())
        FilterChosen();
    else
        Refresh();
    const TOrderRow& match = FOrder.Row(ARow);
    if (OnEditResult)
        OnEditResult(ARow, match.Left.PlayerId, match.Right.PlayerId, match.Left.Results.LegsFor,
                     match.Left.Results.Legsagainst, match.Left.Round);
    if (FRoundRobin)
        FRoundRobin->Updatepoints();
}

void TRoundRobinOOP::SetMatchId(int AMatchId, int ARow)
{
    if (FOrder.SetMatchId(AMatchId, ARow))
        Refresh();
}

// Returns the row where the match ends up: ARow itself if it already stands there, or 0 if there
// is no place or a filter is on.
int TRoundRobinOOP::MoveToFirstAvailable(int ARow)
{
    if (Filtered()) {
        ShowInfo(NotWithFilter());
        return 0;
    }
    const int target = FOrder.FirstAvailable(ARow);
    if (target == 0 || target == ARow)
        return target;
    // A copy, because after the move ARow holds a different match and the callback needs the
    // players of the moved one.
    const TOrderRow moved = FOrder.Row(ARow);
    FOrder.MoveRow(ARow, target);
    Refresh();
    if (OnRowMoved)
        OnRowMoved(Id, ARow, target, Groupnum, moved.Left.PlayerId, moved.Right.PlayerId);
    return target;
}

void TRoundRobinOOP::DeleteMatch(int ARow)
{
    if (FOrder.DeleteMatch(ARow))
        Refresh();
}

void TRoundRobinOOP::DeletePlayer(int APlayer)
{
    FOrder.DeletePlayer(APlayer);
    // Also switches the filter off, since its entries may refer to rows that have been deleted or
    // shifted.
    FillFilter();
    Refresh();
}

// Gives the left half of the row's match and both names, or null and empty names where the row has
// no match. The pointer leads into FOrder, so it must not be kept across a change of the order.
const TMatches* TRoundRobinOOP::Matchdata(int ARow, QString& APlayer1, QString& APlayer2) const
{
    APlayer1.clear();
    APlayer2.clear();
    const TOrderRow* match = ShownOrderRow(ARow);
    if (!match)
        return nullptr;
    APlayer1 = match->LeftName;
    APlayer2 = match->RightName;
    return &match->Left;
}

// Turns a grid row into its row in FOrder. Under a filter the entry supplies the number; otherwise
// the two are the same. Rows outside the order give null.
const TOrderRow* TRoundRobinOOP::ShownOrderRow(int ARow) const
{
    int row = ARow;
    if (Filtered()) {
        const TPlayerFilter* entry = FilterRow(ARow);
        if (!entry)
            return nullptr;
        row = entry->Row;
    }
    return FOrder.IsRow(row) ? &FOrder.Row(row) : nullptr;
}

int TRoundRobinOOP::FilterId() const
{
    // 0 stands for all players: it is the data of the first entry and also the answer when nothing
    // is selected.
    return FFilter && FFilter->currentIndex() >= 0 ? FFilter->currentData().toInt() : 0;
}

// Refills the box from the standings and leaves the filter off. It does not redraw, so callers
// follow it with Refresh.
void TRoundRobinOOP::FillFilter()
{
    if (!FFilter)
        return;
    FFilter->clear();
    if (FRoundRobin) {
        // Sorted as a copy, so the standings keep their own order.
        std::vector<TStandingsEntry> entries = FRoundRobin->Standings().Players();
        std::sort(entries.begin(), entries.end(), [](const TStandingsEntry& A, const TStandingsEntry& B) {
            return QString::localeAwareCompare(A.Name, B.Name) < 0;
        });
        for (const TStandingsEntry& entry : entries)
            FFilter->addItem(entry.Name, entry.Data.PlayerId);
    }
    // Inserted after the sorted names, so it stands first whatever the players are called.
    FFilter->insertItem(0, QStringLiteral("< Show all players >"), 0);
    FFilter->setCurrentIndex(0);
    FPlayerfilter.clear();
}

void TRoundRobinOOP::FilterChosen()
{
    if (!FFilter || FFilter->currentIndex() < 0)
        return;
    const int player = FilterId();
    // Choosing all players empties the list, and Filtered rows are then replaced by those of
    // FOrder in the redraw.
    FPlayerfilter = player > 0 ? FOrder.Filter(player) : std::vector<TPlayerFilter>{};
    Refresh();
}

TMatchstats TRoundRobinOOP::GetMatchstats(int APlayerId) const
{
    if (!FRoundRobin)
        return FOrder.GetMatchstats(APlayerId, 0, 0);
    return FRoundRobin->Standings().Stats(FOrder, APlayerId);
}

// Asks for the score of a grid row and returns true if it was stored. Rows without a match and
// rows with a bye are refused before the dialog opens.
bool TRoundRobinOOP::EditResult(int ARow)
{
    QString left;
    QString right;
    const TMatches* match = Matchdata(ARow, left, right);
    if (!match)
        return false;
    // Matchdata has already found this row, so under a filter FilterRow cannot be null here.
    const int row = Filtered() ? FilterRow(ARow)->Row : ARow;
    const TOrderRow& orderRow = FOrder.Row(row);
    if (orderRow.Left.PlayerId == ByeId || orderRow.Right.PlayerId == ByeId)
        return false;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Edit result..."));
    dialog.setMinimumWidth(270);
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(PlainLabel(left + QStringLiteral("\r\n") + right, &dialog), 0, 0, 2, 1);
    auto* legsLeft = new TRRNumberEdit(&dialog);
    auto* legsRight = new TRRNumberEdit(&dialog);
    legsLeft->setObjectName(QStringLiteral("numLeft"));
    legsRight->setObjectName(QStringLiteral("numRight"));
    for (TRRNumberEdit* edit : {legsLeft, legsRight}) {
        edit->setFixedWidth(30);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Both fields show legs won, each read from its own player's half, so a 3-1 match opens as 3
    // and 1.
    legsLeft->SetiValue(orderRow.Left.Results.LegsFor);
    legsRight->SetiValue(orderRow.Right.Results.LegsFor);
    layout->addWidget(legsLeft, 0, 2);
    layout->addWidget(legsRight, 1, 2);
    if (FRoundRobin) {
        const TLegformat format = FRoundRobin->Bestof;
        QString bestOf;
        if (format.Sets > 0)
            bestOf = QStringLiteral("Best of %1 sets").arg(format.Sets);
        else if (format.Legs > 0)
            bestOf = QStringLiteral("Best of %1 legs").arg(format.Legs);
        layout->addWidget(new QLabel(bestOf, &dialog), 0, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons, 2, 0, 1, 3);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OK"));
    if (FRoundRobin) {
        // OK (and Enter in the edits) takes a result the group's format
        // allows only; unless every leg is played, the loser's legs fill in
        // the winner's as the round robins' setting says.
        const TLegformat format = FRoundRobin->Bestof;
        const TResultFormat resultFormat = RoundRobinResultFormat(format.Sets > 0 ? format.Sets : format.Legs);
        new TResultFields(dialog, *legsLeft, *legsRight, *ok, resultFormat,
                          RoundRobinAutoWins(!FRoundRobin->PlayAllLegs, resultFormat));
    } else {
        // Without a group there is no format to check against, so OK accepts whatever numbers are
        // in the fields.
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        for (TRRNumberEdit* edit : {legsLeft, legsRight})
            edit->OnEnterPressed = [ok] { ok->click(); };
    }
    legsLeft->setFocus();
    // FOrder is untouched until this point, so cancelling needs no undo.
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return false;
    FOrder.SetResult(row, legsLeft->iValue(), legsRight->iValue());
    ResultEntered(row);
    return true;
}

void TRoundRobinOOP::Search()
{
    if (Filtered()) {
        ShowInfo(NotWithFilter());
        return;
    }
    const std::optional<QString> answer = Dialogs().inputText(
        {QStringLiteral("Search..."), QStringLiteral("Search name(s) - Separate by \" v \""), QString(), false});
    if (!answer)
        return;
    const QString text = answer->trimmed();
    const QStringList parts = text.split(QStringLiteral(" v "));
    // A single name is shown in lower case, while a search for two names, such as "Smith v Jones",
    // is shown as typed.
    const QString shown = parts.size() == 1 ? parts.front().toLower() : text;
    QStringList lines;
    for (const int row : FOrder.Search(text)) {
        // Every hit moves the current cell, so the last one found stays selected.
        SetCurrentCell(ocMatches, row);
        lines << shown + QStringLiteral(" found in line ") + QString::number(row);
    }
    ShowInfo(lines.isEmpty() ? QStringLiteral("Not found!") : lines.join(u'\n'));
}

bool TRoundRobinOOP::MoveMatch(int AFrom, int ATo)
{
    // Ends the drag even when the move is refused below. AFrom is passed by value, so clearing the
    // field does not affect it.
    StartingPoint = 0;
    if (Filtered() || AFrom <= 0 || AFrom == ATo || !FOrder.IsRow(AFrom) || !FOrder.IsRow(ATo))
        return false;
    // A match may change its place within a round but not move to another round.
    if (FOrder.Roundnum(AFrom) != FOrder.Roundnum(ATo)) {
        ShowInfo(QStringLiteral("Aborted: Source and destination round is not equal !"));
        return false;
    }
    const TOrderRow moved = FOrder.Row(AFrom);
    FOrder.MoveRow(AFrom, ATo);
    Refresh();
    if (OnRowMoved)
        OnRowMoved(Id, AFrom, ATo, Groupnum, moved.Left.PlayerId, moved.Right.PlayerId);
    return true;
}

// Takes a match dropped from outside this grid. The order is not changed here: the owner gets the
// match id and the round of the row it was dropped on. A filter is refused because ARow would then
// not be a row of FOrder.
bool TRoundRobinOOP::DropMatch(int ARow, int AMatchId)
{
    if (ARow < 1 || ARow > ShownRows() || !OnDropFromMatchLog)
        return false;
    if (Filtered()) {
        ShowInfo(NotWithFilter());
        return false;
    }
    OnDropFromMatchLog(AMatchId, FOrder.Roundnum(ARow));
    return true;
}

void TRoundRobinOOP::MoveSelectedUp()
{
    const int row = Row();
    // Row 1 has nothing above it to move to.
    if (row <= 1 || row > ShownRows())
        return;
    const int target = MoveToFirstAvailable(row);
    if (target > 0) {
        // The names are read at the target, where the match now stands.
        const TOrderRow& moved = FOrder.Row(target);
        ShowInfo(moved.LeftName + QStringLiteral(" v ") + moved.RightName + QStringLiteral(" moved to row ")
                 + QString::number(target));
    }
}

void TRoundRobinOOP::StartSelectedMatch()
{
    const int row = Row();
    if (row <= 0 || row > ShownRows() || !OnStartAMatch)
        return;
    if (const TPlayerFilter* entry = FilterRow(row)) {
        // Reports the row in the full order, not the grid row. The stored names are parted by a
        // line break, which becomes " v " for the caller.
        OnStartAMatch(entry->Row, entry->PlayerId, entry->Opponent, entry->Round,
                      QString(entry->Players).replace(QStringLiteral("\r\n"), QStringLiteral(" v ")));
        return;
    }
    const TOrderRow& match = FOrder.Row(row);
    OnStartAMatch(row, match.Left.PlayerId, match.Right.PlayerId, match.Left.Round,
                  match.LeftName + QStringLiteral(" v ") + match.RightName);
}

void TRoundRobinOOP::Pressed(int ACol, int ARow)
{
    if (ACol == ocResult && ARow >= 1 && ARow <= ShownRows())
        EditResult(ARow);
}

bool TRoundRobinOOP::eventFilter(QObject* AObject, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonPress && AObject == horizontalHeader()->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(AEvent);
        const int x = press->position().toPoint().x();
        const int right = horizontalHeader()->sectionViewportPosition(ocMatches) + ColWidths(ocMatches);
        // Tests for the right-hand strip of the first header. With the column at 0 and 228 wide, x
        // from 194 to 227 counts as the search box. Returning true keeps the press from the header
        // itself.
        if (press->button() == Qt::LeftButton && x < right && x >= right - SearchBoxWidth) {
            Search();
            return true;
        }
    }
    return TCustomRoundRobin::eventFilter(AObject, AEvent);
}

void TRoundRobinOOP::keyPressEvent(QKeyEvent* AEvent)
{
    const int row = Row();
    if (AEvent->key() == Qt::Key_Delete && Col() == ocMatches && FRoundRobin && !Filtered() && FOrder.IsRow(row)) {
        const TOrderRow match = FOrder.Row(row);
        // A match can be deleted when both sides are real players, with ids above 0, and no match
        // id has been given to it.
        if (match.Left.PlayerId > 0 && match.Right.PlayerId > 0 && match.Left.MatchId == 0) {
            MessageRequest request;
            request.kind = MsgKind::Confirmation;
            request.caption = QStringLiteral("Round Robin");
            request.text = QStringLiteral("Delete \"%1-%2\" permanently from \"Order of Play\"?\r\nTHIS OPERATION CAN NOT BE UNDONE!")
                               .arg(match.LeftName, match.RightName);
            request.buttons = {DialogResult::Yes, DialogResult::Cancel};
            // Cancel is the default, so pressing Enter at once does not delete.
            request.defaultButton = DialogResult::Cancel;
            if (Dialogs().message(request) == DialogResult::Yes) {
                // Told before the row is removed; the copy in match keeps the ids valid whatever
                // the callback does to the order.
                if (OnDeleteOOP)
                    OnDeleteOOP(FRoundRobin->Id, FRoundRobin->Groupnum, match.Left.Round, match.Left.PlayerId,
                                match.Right.PlayerId);
                DeleteMatch(row);
            }
        }
    }
    TCustomRoundRobin::keyPressEvent(AEvent);
}

void TRoundRobinOOP::contextMenuEvent(QContextMenuEvent* AEvent)
{
    FPopupMenu->popup(AEvent->globalPos());
}

void TRoundRobinOOP::mousePressEvent(QMouseEvent* AEvent)
{
    TCustomRoundRobin::mousePressEvent(AEvent);
    int col = 0;
    int row = 0;
    // Cleared on every press, so a press outside the draggable columns cannot continue an earlier
    // drag.
    StartingPoint = 0;
    if (AEvent->button() == Qt::LeftButton && MouseToCell(AEvent->position().toPoint(), col, row)
        && (col == ocMatches || col == ocRound) && row >= 1 && row <= ShownRows()) {
        StartingPoint = row;
        FPressPoint = AEvent->position().toPoint();
    }
}

void TRoundRobinOOP::mouseMoveEvent(QMouseEvent* AEvent)
{
    // A small movement counts as a click. The drag begins once the pointer has gone the system's
    // drag distance from the pressed point.
    if (StartingPoint == 0 || !(AEvent->buttons() & Qt::LeftButton)
        || (AEvent->position().toPoint() - FPressPoint).manhattanLength() < QApplication::startDragDistance()) {
        TCustomRoundRobin::mouseMoveEvent(AEvent);
        return;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(OrderRowMimeType), QByteArray::number(StartingPoint));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the button is released, and a drop on this grid runs dropEvent inside this
    // call. The reset after it covers drops that end elsewhere.
    drag->exec(Qt::MoveAction);
    StartingPoint = 0;
}

void TRoundRobinOOP::dragEnterEvent(QDragEnterEvent* AEvent)
{
    if (AEvent->mimeData()->hasFormat(QString::fromLatin1(OrderRowMimeType)) || DrawDropFromMimeData(*AEvent->mimeData()))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TRoundRobinOOP::dragMoveEvent(QDragMoveEvent* AEvent)
{
    // Accepted over any cell, since dragEnterEvent has checked the format and dropEvent decides
    // whether the row will do.
    AEvent->acceptProposedAction();
}

void TRoundRobinOOP::dropEvent(QDropEvent* AEvent)
{
    int col = 0;
    int row = 0;
    const bool onRow = MouseToCell(AEvent->position().toPoint(), col, row);
    bool done = false;
    if (AEvent->mimeData()->hasFormat(QString::fromLatin1(OrderRowMimeType))) {
        // A row number means something only in the grid it came from, so drags from another order
        // of play are refused. The row is taken from StartingPoint, not from the dragged data.
        if (onRow && AEvent->source() == this)
            done = MoveMatch(StartingPoint, row);
        StartingPoint = 0;
    } else if (const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*AEvent->mimeData());
               drop && drop->Source == TDrawDragSource::dsMatchGrid && onRow) {
        done = DropMatch(row, drop->Id);
    }
    // Accepted when something was actually done, so a refused move is reported back to the drag as
    // ignored.
    if (done)
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

}  // namespace qov
