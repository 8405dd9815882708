/*
 * Shows one group of a round robin as a cross table: the cell in row r and column c holds the legs
 * of the entry at place r against the one at place c, and eight columns of totals follow. FTable
 * holds the entries, legs and standings. Loading and most edits change FTable first and then call
 * Refresh, which compares it with FShown, the copy drawn last, and writes the cells that differ. A
 * new layout marks that copy invalid, so the next Refresh writes everything. Clicks and the Delete
 * key change no data here; they are passed on through the callbacks.
 */
#include "ui/roundrobin/RoundRobinGroup.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "ui/knockout/DrawMatchStart.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <array>
#include <optional>

namespace qov {

namespace {

// Colours of the table (Windows values).
constexpr int TotalsBackground = 0xFFF4EA;
constexpr int OddRowBackground = 0xF4F8E8;
constexpr int DiagonalBackground = 0xC0C0C0;
// The legs so far of a match in play, and of one not finished.
constexpr int InPlayBackground = 0xC8F0C8;
constexpr int NotFinishedBackground = 0xE4E4E4;

// Offsets of the totals columns behind the last place: the column is places + offset, so with 6
// places PTS is column 13 and POS column 14. The headers and widths in LayOutColumns and the
// values array in Refresh follow the same order and must change together with it.
enum TTotalColumn { tcFor = 1, tcAg, tcLd, tcWon, tcDrw, tcLost, tcPts, tcPos };

const QColor& TextNavy()
{
    static const QColor navy(0, 0, 128);
    return navy;
}

// The extent a header takes across its sections (a horizontal header's
// height, a vertical one's width) as its size hint gives it. The hint
// measures the text of every section in the header's font; tables whose
// headers read the same share one measure.
int HeaderExtent(const QHeaderView& AHeader)
{
    // One cache for all tables. It holds only because the key covers the font, the style, the
    // orientation and the text of each section; anything else that came to affect the hint would
    // have to join the key.
    static QHash<QString, int> extents;
    const Qt::Orientation orientation = AHeader.orientation();
    // The separator keeps different label lists apart: without it the labels "1", "23" and "12",
    // "3" would give the same key.
    QString key = AHeader.font().key() + u'\x1f' + AHeader.style()->name() + u'\x1f' + QString::number(orientation);
    const QAbstractItemModel& model = *AHeader.model();
    for (int section = 0; section < AHeader.count(); ++section)
        key += u'\x1f' + model.headerData(section, orientation).toString();
    if (const auto found = extents.constFind(key); found != extents.cend())
        return *found;
    const QSize hint = AHeader.sizeHint();
    const int extent = orientation == Qt::Horizontal ? hint.height() : hint.width();
    // At 256 measures the whole cache is dropped, which bounds its size; a lost entry costs one
    // new measurement.
    if (extents.size() >= 256)
        extents.clear();
    extents.insert(key, extent);
    return extent;
}

// A table laid out for ARules, without entries or results.
TGroupTable EmptyTable(const TRoundRobin::TRules& ARules)
{
    TGroupTable table;
    table.SetPlayers(ARules.Players);
    table.SetBestOf(ARules.BestOf);
    table.SetDraw(ARules.Draw);
    table.SetWonPoints(ARules.WonPoints);
    table.SetDrawPoints(ARules.DrawPoints);
    table.SetPointperleg(ARules.Pointperleg);
    table.UpdateDisplay();
    return table;
}

}  // namespace

TRoundRobin::TRoundRobin(QWidget* AParent) : TQovGrid(AParent)
{
    SetUpGrid();
    Layout();
}

TRoundRobin::TRoundRobin(const TRules& ARules, QWidget* AParent) : TRoundRobin(EmptyTable(ARules), AParent) {}

// The base class is initialised before FTable, so both calls of Places() read ATable before it is
// moved from.
TRoundRobin::TRoundRobin(TGroupTable ATable, QWidget* AParent)
    : TQovGrid(ATable.Places() + 9, ATable.Places() + 1, AParent), FTable(std::move(ATable))
{
    SetUpGrid();
    // Lays out without a Refresh, unlike the default constructor: the cells stay blank until a
    // load or another change draws them.
    LayOutColumns();
}

void TRoundRobin::SetUpGrid()
{
    SetDefaultRowHeight(16);
    ShowRowLabels(true);
    setMouseTracking(true);
    resize(655, 190);
    connect(this, &TQovGrid::CellClicked, this, &TRoundRobin::CellPressed);
}

TRoundRobin::TRules TRoundRobin::Rules() const
{
    TRules rules;
    rules.Players = FTable.Players();
    rules.BestOf = FTable.BestOf();
    rules.Draw = FTable.Draw();
    rules.WonPoints = FTable.WonPoints();
    rules.DrawPoints = FTable.DrawPoints();
    rules.Pointperleg = FTable.Pointperleg();
    return rules;
}

// Empties the table but keeps its rules, which are read from the old table before the assignment
// replaces it. Nothing is drawn: the old cells stay up and FShown still describes them, so the
// following LoadGroup writes just the differences.
void TRoundRobin::ResetForLoad()
{
    FTable = EmptyTable(Rules());
    clearSelection();
    setCurrentCell(-1, -1);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TRoundRobin::SetPlayers(int AValue)
{
    FTable.SetPlayers(AValue);
    Layout();
}

// Draws nothing itself; the new colours appear with the next Refresh, which then writes all cells.
void TRoundRobin::SetBestOf(int AValue)
{
    FTable.SetBestOf(AValue);
    // The colour of a winner's legs follows the best of.
    InvalidateShown();
}

void TRoundRobin::SetDraw(bool AValue)
{
    FTable.SetDraw(AValue);
}

void TRoundRobin::SetWonPoints(int AValue)
{
    if (AValue == FTable.WonPoints())
        return;
    FTable.SetWonPoints(AValue);
    UpdateDisplay();
}

void TRoundRobin::SetDrawPoints(int AValue)
{
    if (AValue == FTable.DrawPoints())
        return;
    FTable.SetDrawPoints(AValue);
    UpdateDisplay();
}

void TRoundRobin::SetPointperleg(bool AValue)
{
    FTable.SetPointperleg(AValue);
    if (AValue)
        UpdateDisplay();
}

void TRoundRobin::SetAutosize(bool AValue)
{
    FAutosize = AValue;
    if (!AValue)
        return;
    // The headers' own sizes: a table not yet shown has not laid them out.
    if (FRowHeaderWidth < 0)
        FRowHeaderWidth = verticalHeader()->isHidden() ? 0 : HeaderExtent(*verticalHeader());
    // A negative size means not measured since the last layout or change of row labels; a measured
    // one is reused.
    if (FHeaderHeight < 0)
        FHeaderHeight = HeaderExtent(*horizontalHeader());
    // The size is the row header, the columns and the frame on both sides. With 6 places the
    // widths set in LayOutColumns add up to 200 + 6 * 18 + 251 = 559 pixels before header and
    // frame.
    int width = FRowHeaderWidth + 2 * frameWidth();
    for (int col = 0; col < ColCount(); ++col)
        width += ColWidths(col);
    int height = FHeaderHeight + 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    resize(width, height);
}

// The order matters: LayOutColumns invalidates what is shown, and so makes this Refresh fill every
// cell of the new layout.
void TRoundRobin::Layout()
{
    LayOutColumns();
    Refresh();
}

void TRoundRobin::LayOutColumns()
{
    const int places = FTable.Places();
    // One column for the names and eight for the totals besides the places; the extra row is row
    // 0, so row r belongs to place r.
    SetColCount(places + 9);
    SetRowCount(places + 1);
    QStringList headers{QStringLiteral("Player")};
    for (int k = 1; k <= places; ++k)
        headers << QString::number(k);
    headers << QStringLiteral("FOR") << QStringLiteral("AG") << QStringLiteral("LD") << QStringLiteral("WON")
            << QStringLiteral("DRW") << QStringLiteral("LOST") << QStringLiteral("PTS") << QStringLiteral("POS");
    SetHeaders(headers);
    SetColWidths(0, 200);
    for (int k = 1; k <= places; ++k)
        SetColWidths(k, 18);
    const int widths[] = {30, 30, 30, 33, 33, 33, 31, 31};
    for (int t = 0; t < 8; ++t)
        SetColWidths(places + 1 + t, widths[t]);
    // Another number of places shifts the totals columns and adds blank cells, which a comparison
    // of FTable with FShown would not notice.
    InvalidateShown();
    FHeaderHeight = -1;
    FRowHeaderWidth = -1;
    // Has to come after the two header measures are reset, or the size would be worked out from
    // the old labels.
    if (FAutosize)
        SetAutosize(true);
}

// Returns the place taken, or 0 when the table refuses the entry. A full group and an entry
// already present each fire their own callback and, with ShowErr on, show a message.
int TRoundRobin::AddPlayer(const QString& AName, int AId, int APlace)
{
    TAddRefusal refusal = TAddRefusal::None;
    const int place = FTable.AddPlayer(AName, AId, APlace, &refusal);
    if (place == 0) {
        if (refusal == TAddRefusal::PlayerExists) {
            if (OnPlayerExist)
                OnPlayerExist();
            if (ShowErr)
                ShowError(QStringLiteral("Insert aborted. Player exist in group !"));
        } else if (refusal == TAddRefusal::GroupFull) {
            if (OnGroupFull)
                OnGroupFull();
            if (ShowErr)
                ShowError(QStringLiteral("ERROR: Group is full !"));
        }
        return 0;
    }
    // The grid is drawn before the callback runs, so a handler finds the new entry already shown.
    Refresh();
    if (OnPlayerInserted)
        OnPlayerInserted(place, FTable.PlayersInGroup());
    return place;
}

// Changes the table only, unlike SetLegs: the cell keeps its old text until something calls
// Refresh, such as UpdateDisplay.
bool TRoundRobin::SetOwnLegs(int ARow, int ACol, int ALegs)
{
    return FTable.SetOwnLegs(ARow, ACol, ALegs);
}

bool TRoundRobin::SetLegs(int AOwn, int AOpponent, int ALegs1, int ALegs2)
{
    const bool set = FTable.SetLegs(AOwn, AOpponent, ALegs1, ALegs2);
    if (set)
        Refresh();
    return set;
}

bool TRoundRobin::SetMatchSoFar(int APlace1, int APlace2, const std::optional<TMatchSoFar>& AMatch)
{
    const bool set = FTable.SetMatchSoFar(APlace1, APlace2, AMatch);
    if (set)
        Refresh();
    return set;
}

// Takes the ids of the entries, not their places; the places are looked up afterwards for the
// callback.
bool TRoundRobin::SetResult(int APlayer1, int APlayer2, int ALegs1, int ALegs2)
{
    if (!FTable.SetResult(APlayer1, APlayer2, ALegs1, ALegs2))
        return false;
    Refresh();
    if (OnResultAdded) {
        const int place1 = FTable.GetPlayerIndex(APlayer1);
        const int place2 = FTable.GetPlayerIndex(APlayer2);
        // The fields come in the order LegClick uses: the opponent's place as the column, the own
        // place as the row, then legs, ids, places and draws, each with the own side first.
        OnResultAdded({place2, place1, ALegs1, ALegs2, APlayer1, APlayer2, place1, place2,
                       FTable.Totals(place1).Drw, FTable.Totals(place2).Drw});
    }
    return true;
}

void TRoundRobin::UpdateDisplay()
{
    FTable.UpdateDisplay();
    Refresh();
}

void TRoundRobin::SortTheTable()
{
    FTable.SortTheTable();
    Refresh();
}

void TRoundRobin::Clear()
{
    FTable.Clear();
    Refresh();
}

bool TRoundRobin::LoadGroup(DbConnection& AConnection, int ARRId, int AGroup, const TEntryNamer& ANames)
{
    const Result<TRoundRobinRows> rows = ReadRoundRobinRows(AConnection, ARRId, AGroup);
    // A failed read leaves the table and the grid as they were.
    if (!rows) {
        ShowError(rows.error());
        return false;
    }
    return LoadGroup(rows.value(), AGroup, ANames);
}

bool TRoundRobin::LoadGroup(const TRoundRobinRows& ARows, int AGroup, const TEntryNamer& ANames)
{
    const Result<QStringList> skipped = FillRoundRobinGroup(ARows, AGroup, ANames, FTable);
    // Comes after the fill, since it marks matches that the fill has put into the table, and
    // before the Refresh that picks their background.
    FTable.MarkMatchesPlaying(IsMatchOnScoreWindow);
    // Drawn before the outcome is checked, so the grid agrees with FTable even when the fill
    // reports an error.
    Refresh();
    if (!skipped) {
        ShowError(skipped.error());
        return false;
    }
    // Rows that do not fit are reported but do not fail the load: the rest of the group is shown
    // and the result is true.
    if (!skipped.value().isEmpty())
        ShowError(QStringLiteral("These rows of the group do not fit its %1 places and were left out:\r\n")
                      .arg(FTable.Places())
                  + skipped.value().join(QStringLiteral("\r\n")));
    return true;
}

void TRoundRobin::RemovePlayer(int APlace)
{
    FTable.RemovePlayer(APlace);
    FTable.SortTheTable();
    Refresh();
}

// Reads the text shown, not the table: a match not ended gives its count so far, and a name or a
// blank cell gives 0.
int TRoundRobin::GetInts(int ACol, int ARow) const
{
    bool ok = false;
    const int value = Cells(ACol, ARow).toInt(&ok);
    return ok ? value : 0;
}

void TRoundRobin::InvalidateShown()
{
    FShownValid = false;
}

// Brings the grid in line with FTable in one pass over the places: name, legs against each
// opponent, totals. The model's signals are held back while cells are written and replaced by one
// for the whole table at the end.
void TRoundRobin::Refresh()
{
    const int places = FTable.Places();
    const int winning = FTable.BestOf() / 2 + 1;
    // Only the cells whose entries, legs or standings differ from what they
    // show are written; a table just laid out writes all of them.
    const bool all = !FShownValid;
    // Indexed by place, with index 0 unused. A changed name affects the row and also the column of
    // that place, because the hint of a legs cell names both entries.
    std::array<bool, TGroupTable::MaxPlaces + 1> renamed{};
    for (int p = 1; p <= places; ++p)
        renamed[std::size_t(p)] = all || FTable.Player(p) != FShown.Player(p);
    // The model tells its views of the whole table once, not of every value
    // of every cell.
    std::optional<QSignalBlocker> quiet;
    bool labelsChanged = false;
    // Called before each write, but only the first call acts: it stops painting and blocks the
    // model's signals. A Refresh that finds no difference never gets that far.
    const auto writing = [this, &quiet] {
        if (quiet)
            return;
        setUpdatesEnabled(false);
        quiet.emplace(model());
    };
    for (int r = 1; r <= places; ++r) {
        const bool named = !FTable.Player(r).isEmpty();
        const bool hasEntry = FTable.GetPlayerId(r) > 0;
        const QColor rowColor = r % 2 == 1 ? WinColor(OddRowBackground) : QColor();
        if (renamed[std::size_t(r)]) {
            writing();
            // The label is the place number or blank, so replacing one name by another does not
            // change it; only filling or emptying a place does.
            labelsChanged = labelsChanged || all || named != !FShown.Player(r).isEmpty();
            SetRowLabel(r, named ? QString::number(r) : QString());
            SetCell(0, r,
                    {.Text = FTable.Player(r),
                     .Background = rowColor,
                     .Hint = named ? QStringLiteral("To delete ") + FTable.Player(r)
                                         + QStringLiteral(" permanently from this RR,") + QStringLiteral("\r\n")
                                         + QStringLiteral("click the players name and then press DEL on your keyboard")
                                   : QString()});
        }
        for (int c = 1; c <= places; ++c) {
            if (c == r) {
                // The diagonal depends on no data, so it is written only after a new layout or an
                // invalidation.
                if (all) {
                    writing();
                    SetCell(c, r, {.Alignment = Qt::AlignCenter, .Background = WinColor(DiagonalBackground)});
                }
                continue;
            }
            // Legs takes the column first. In row 2, column 3 the own legs are Legs(3, 2) and the
            // opponent's are Legs(2, 3).
            const int own = FTable.Legs(c, r);
            const int opp = FTable.Legs(r, c);
            const std::optional<TMatchSoFar> soFar = FTable.MatchSoFar(r, c);
            // The opponent's legs count too: when 0:0 becomes 0:3 the own number stays 0, but the
            // cell must turn bold and red.
            if (!renamed[std::size_t(r)] && !renamed[std::size_t(c)] && own == FShown.Legs(c, r)
                && opp == FShown.Legs(r, c) && soFar == FShown.MatchSoFar(r, c))
                continue;
            writing();
            QString hint = named && !FTable.Player(c).isEmpty()
                               ? FTable.Player(r) + QStringLiteral("\r\n") + FTable.Player(c)
                               : QString();
            if (soFar) {
                // A match not ended: its count so far, no result, on a
                // background of their own (the cell is too narrow for the
                // brackets of the other views).
                SetCell(c, r,
                        {.Text = QString::number(soFar->Count1()),
                         .Alignment = Qt::AlignCenter,
                         .Background = WinColor(soFar->Playing ? InPlayBackground : NotFinishedBackground),
                         .Foreground = WinColor(MatchSoFarColor(*soFar)),
                         .Hint = hint + QStringLiteral("\r\n") + MatchSoFarHint(*soFar)});
                continue;
            }
            // With best of 5 the winning number is 5 / 2 + 1 = 3, so a 3:0 shows a navy 3 and a
            // red 0, while the 1 of a 3:1 stays black.
            QColor text = Qt::black;
            if (own == 0)
                text = Qt::red;
            else if (own == winning)
                text = TextNavy();
            // 0:0 stands for a match without a result and keeps the plain look, so an open match
            // does not appear as a red zero.
            const bool played = own > 0 || opp > 0;
            SetCell(c, r,
                    {.Text = QString::number(own),
                     .Alignment = Qt::AlignCenter,
                     .Background = rowColor,
                     .Foreground = played ? text : QColor(),
                     .Bold = played,
                     .Hint = hint});
        }
        const TGroupTable::TTotals& totals = FTable.Totals(r);
        // Whether the place has an entry is compared as well, because the totals of a place
        // without one are left blank even when the numbers are equal.
        if (!all && hasEntry == (FShown.GetPlayerId(r) > 0) && totals == FShown.Totals(r))
            continue;
        writing();
        const int values[] = {totals.For, totals.Ag, totals.Diff, totals.Won, totals.Drw, totals.Lost, totals.Pts,
                              totals.Pos};
        for (int t = tcFor; t <= tcPos; ++t) {
            const int col = places + t;
            const int value = values[t - 1];
            QString text;
            // A positive leg difference gets a plus sign: 4 reads "+4", while -4 and 0 stay as
            // they are.
            if (hasEntry)
                text = t == tcLd && value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
            QColor color;
            if (t == tcFor)
                color = Qt::blue;
            else if (t == tcAg || (t == tcLd && value < 0))
                color = Qt::red;
            else if (t == tcLd)
                color = Qt::blue;
            else if (t == tcPos)
                color = TextNavy();
            const bool shaded = hasEntry && (t == tcLd || t == tcPos);
            SetCell(col, r,
                    {.Text = text,
                     .Alignment = Qt::AlignCenter,
                     .Background = shaded ? WinColor(TotalsBackground) : rowColor,
                     .Foreground = color,
                     .Bold = t >= tcAg});
        }
    }
    // Everything that differed has been written by now, so the copy matches the cells and serves
    // the next comparison.
    FShown = FTable;
    FShownValid = true;
    // Nothing was written, so painting was never stopped and no view needs telling.
    if (!quiet)
        return;
    // The block must end before the signals below are emitted, or they would be swallowed with the
    // rest and the views would keep their old contents.
    quiet.reset();
    QAbstractItemModel& cells = *model();
    Q_EMIT cells.dataChanged(cells.index(0, 0), cells.index(cells.rowCount() - 1, cells.columnCount() - 1));
    if (labelsChanged) {
        Q_EMIT cells.headerDataChanged(Qt::Vertical, 0, cells.rowCount() - 1);
        // Labels that appear or vanish can change the width of the row header, so it is measured
        // again at the next autosize.
        FRowHeaderWidth = -1;
    }
    setUpdatesEnabled(true);
    // The place numbers of the row header come and go with the entries.
    if (FAutosize && labelsChanged)
        SetAutosize(true);
}

TLegClick TRoundRobin::LegClick(int ACol, int ARow) const
{
    return {ACol,
            ARow,
            FTable.Legs(ACol, ARow),
            FTable.Legs(ARow, ACol),
            FTable.GetPlayerId(ARow),
            FTable.GetPlayerId(ACol),
            ARow,
            ACol,
            FTable.Totals(ARow).Drw,
            FTable.Totals(ACol).Drw};
}

// Turns a click into the callback for its column. Row 0 reacts in the POS column alone, and a legs
// cell needs an entry on both sides and must lie off the diagonal.
void TRoundRobin::CellPressed(int ACol, int ARow)
{
    const int places = FTable.Places();
    if (ARow == 0) {
        if (ACol == PosColumn() && OnSortPosClick)
            OnSortPosClick();
        return;
    }
    const int id = FTable.GetPlayerId(ARow);
    const TGroupTable::TTotals& totals = FTable.Totals(ARow);
    if (ACol == 0) {
        if (OnPlayerClicked)
            OnPlayerClicked(ARow, id, FTable.Player(ARow));
        return;
    }
    if (ACol <= places) {
        if (ACol != ARow && id > 0 && FTable.GetPlayerId(ACol) > 0 && OnLegColumnClicked)
            OnLegColumnClicked(LegClick(ACol, ARow));
        return;
    }
    // The callbacks for totals receive the value first, then the place and the entry's id.
    const auto fire = [ARow, id](const std::function<void(int, int, int)>& AEvent, int AValue) {
        if (AEvent)
            AEvent(AValue, ARow, id);
    };
    switch (ACol - places) {
    case tcFor: fire(OnLegsForClicked, totals.For); break;
    case tcAg: fire(OnLegsAgainstClicked, totals.Ag); break;
    case tcWon: fire(OnWonClicked, totals.Won); break;
    case tcLost: fire(OnLostClicked, totals.Lost); break;
    case tcPts: fire(OnPointsClicked, totals.Pts); break;
    case tcPos: fire(OnPosClicked, ARow); break;
    // The LD and DRW columns have no callback, so clicks there end here.
    default: break;
    }
}

void TRoundRobin::keyPressEvent(QKeyEvent* AEvent)
{
    // The grid handles the key first; Delete then acts only while the current cell is in the name
    // column.
    TQovGrid::keyPressEvent(AEvent);
    if (AEvent->key() != Qt::Key_Delete || Col() != 0)
        return;
    const int row = Row();
    const QString name = FTable.Player(row);
    if (name.isEmpty())
        return;
    // The entry is not removed here. After a Yes the handler gets the place, the group and the id,
    // and the table stays unchanged until something calls RemovePlayer or loads the group again.
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete ") + name + QStringLiteral(" from Round Robin?"), true)
            == mrYes
        && OnDeletePlayer)
        OnDeletePlayer(row, Group, FTable.GetPlayerId(row));
}

}  // namespace qov
