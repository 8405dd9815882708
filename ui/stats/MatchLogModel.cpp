/*
 * Presents the match log as a Qt table model. FRows holds the matches as read, while FShown lists
 * the positions in FRows of those that pass the find text, in display order; filtering and sorting
 * rearrange FShown and leave FRows alone. FAverages runs parallel to FRows and is filled as texts
 * are needed. MatchOfRow, Cells and Objects count rows from 1 below the header, Qt's own calls
 * from 0. An empty list still reports one blank row.
 */
#include "ui/stats/MatchLogModel.h"

#include "domain/util/GridText.h"
#include "ui/scoring/MatchLogGrids.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Looked up by column number, so the order here must match the columns; value() gives an empty
// text for a number outside the list.
const QStringList kHeaders = {u"No"_s,   QString(), u"Title"_s,  u"Result"_s, u"Average"_s, u"Date"_s,
                              u"Type"_s, u"MT"_s,   u"Format"_s, u"PT"_s,     u"Del"_s};

}  // namespace

TMatchLogModel::TMatchLogModel(QObject* AParent) : QAbstractTableModel(AParent) {}

void TMatchLogModel::SetRows(std::vector<TMatchLogRow> ARows, const QString& AFindText)
{
    FRows = std::move(ARows);
    // The cached averages are found by position and would otherwise be shown against the new
    // matches.
    FAverages.clear();
    SetFindText(AFindText);
}

void TMatchLogModel::SetFindText(const QString& AText)
{
    beginResetModel();
    // Filtering starts again from all rows, so an earlier sort is lost and the numbers count up
    // from 1.
    FShown = FilterMatchLogRows(FRows, AText, &FAverages);
    FNumbersReversed = false;
    FSortColumn = -1;
    endResetModel();
}

const TMatchLogRow* TMatchLogModel::MatchOfRow(int ARow) const
{
    return ARow >= 1 && ARow <= int(FShown.size()) ? &FRows[std::size_t(FShown[std::size_t(ARow - 1)])] : nullptr;
}

void TMatchLogModel::RemoveMatch(int AMatchId)
{
    const auto read =
        std::find_if(FRows.begin(), FRows.end(), [AMatchId](const TMatchLogRow& ARow) { return ARow.Id == AMatchId; });
    if (read == FRows.end())
        return;
    const int at = int(read - FRows.begin());
    // A match hidden by the find text is in FRows but not in FShown, and then no view row is
    // removed.
    if (const auto shown = std::find(FShown.begin(), FShown.end(), at); shown != FShown.end()) {
        const int row = int(shown - FShown.begin());
        // The last match's row stays as the empty row that stands in for none.
        const bool last = FShown.size() == 1;
        if (!last)
            beginRemoveRows({}, row, row);
        FShown.erase(shown);
        if (!last)
            endRemoveRows();
    }
    // The sizes differ while no average has been asked for; once they agree, both lists must lose
    // the same position.
    if (FAverages.size() == FRows.size())
        FAverages.erase(FAverages.begin() + at);
    FRows.erase(read);
    // Positions behind the removed one move up: taking out 2 turns a remaining 5, 1, 3 into 4, 1,
    // 2.
    for (int& kept : FShown)
        if (kept > at)
            --kept;
    FNumbersReversed = false;
    // The numbers in the first column shift for other rows too, so the whole table is repainted.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, colCount - 1));
}

void TMatchLogModel::ChangeMatch(int AMatchId, int ACol, const std::function<void(TMatchLogRow&)>& AChange)
{
    // Goes on after a hit, so several rows with the same id all change. ACol must be the column
    // AChange affects, as just that cell is repainted. The row keeps its place even if the list is
    // sorted by that column.
    for (std::size_t at = 0; at < FRows.size(); ++at) {
        if (FRows[at].Id != AMatchId)
            continue;
        AChange(FRows[at]);
        const auto shown = std::find(FShown.begin(), FShown.end(), int(at));
        if (shown != FShown.end()) {
            const QModelIndex cell = index(int(shown - FShown.begin()), ACol);
            Q_EMIT dataChanged(cell, cell);
        }
    }
}

void TMatchLogModel::SetTitle(int AMatchId, const QString& ATitle)
{
    ChangeMatch(AMatchId, colTitle, [&ATitle](TMatchLogRow& ARow) { ARow.Title = ATitle; });
}

void TMatchLogModel::SetDate(int AMatchId, qint64 ADate)
{
    ChangeMatch(AMatchId, colDate, [ADate](TMatchLogRow& ARow) { ARow.Date = ADate; });
}

QString TMatchLogModel::Cells(int ACol, int ARow) const
{
    if (ARow == 0)
        return kHeaders.value(ACol);
    return index(ARow - 1, ACol).data(Qt::DisplayRole).toString();
}

int TMatchLogModel::Objects(int ACol, int ARow) const
{
    return ARow >= 1 ? index(ARow - 1, ACol).data(MatchLogObjectRole).toInt() : 0;
}

QStringList TMatchLogModel::Headers() const
{
    return kHeaders;
}

int TMatchLogModel::rowCount(const QModelIndex& AParent) const
{
    // The blank row counts as one, and a valid parent has no rows because a table has no children.
    return AParent.isValid() ? 0 : std::max<int>(1, int(FShown.size()));
}

int TMatchLogModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : colCount;
}

QVariant TMatchLogModel::data(const QModelIndex& AIndex, int ARole) const
{
    const TMatchLogRow* match = MatchOfRow(AIndex.row() + 1);
    if (!match)
        return {};
    const int col = AIndex.column();
    switch (ARole) {
    case Qt::DisplayRole:
        // Reversed numbers count down: with 5 matches shown, the top row reads 5 and the bottom
        // one 1.
        if (col == colNo)
            return QString::number(FNumbersReversed ? int(FShown.size()) - AIndex.row() : AIndex.row() + 1);
        return CellText(std::size_t(match - FRows.data()), col);
    case MatchLogObjectRole: {
        const int object = col == colTitle    ? match->Id
                           : col == colType   ? match->TeamKind
                           : col == colFormat ? match->CueId
                                              : 0;
        // An id of 0 is reported as no value, which Objects turns back into 0.
        return object != 0 ? QVariant(object) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return col >= colResult && col <= colMT ? QVariant(int(Qt::AlignCenter)) : QVariant();
    case Qt::BackgroundRole:
        return match->CueId > 0 ? QVariant(MatchLogRowColour(AIndex.row() + 1, match->CueId)) : QVariant();
    default:
        return {};
    }
}

QString TMatchLogModel::CellText(std::size_t AAt, int ACol) const
{
    if (ACol != colAverage)
        return MatchLogCellText(FRows[AAt], ACol);
    if (FAverages.size() != FRows.size())
        FAverages.resize(FRows.size());
    QString& text = FAverages[AAt];
    // A null text means not yet made; an average that comes out empty but not null is kept and not
    // computed again.
    if (text.isNull())
        text = MatchLogAveragesText(FRows[AAt]);
    return text;
}

QVariant TMatchLogModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole)
        return kHeaders.value(ASection);
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

void TMatchLogModel::sort(int AColumn, Qt::SortOrder AOrder)
{
    // The blank row has no entry in FShown, so an empty list must stop before old rows are looked
    // up below.
    if (AColumn < 0 || AColumn >= colCount || FShown.empty())
        return;
    FSortColumn = AColumn;
    FSortOrder = AOrder;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<int> oldShown = FShown;
    if (AColumn == colNo) {
        // Sorting by number compares nothing: it flips the present order, and only when the
        // direction differs from the current one. A list sorted by title and then by number
        // descending runs backwards by title.
        if (FNumbersReversed != (AOrder == Qt::DescendingOrder)) {
            std::reverse(FShown.begin(), FShown.end());
            FNumbersReversed = !FNumbersReversed;
        }
    } else if (AColumn == colDate) {
        std::stable_sort(FShown.begin(), FShown.end(), [this, AOrder](int A, int B) {
            const std::optional<qint64>& a = FRows[std::size_t(A)].Date;
            const std::optional<qint64>& b = FRows[std::size_t(B)].Date;
            // A missing date sorts below any date, so it comes first ascending and last
            // descending; equal dates keep their order.
            return AOrder == Qt::AscendingOrder ? a < b : b < a;
        });
        FNumbersReversed = false;
    } else {
        // Each row's key is made once, not at every comparison.
        std::vector<std::pair<TGridSortKey, int>> keys;
        keys.reserve(FShown.size());
        for (const int at : FShown)
            keys.emplace_back(GridSortKey(CellText(std::size_t(at), AColumn)), at);
        std::stable_sort(keys.begin(), keys.end(), [AOrder](const auto& A, const auto& B) {
            return AOrder == Qt::AscendingOrder ? GridSortLess(A.first, B.first) : GridSortLess(B.first, A.first);
        });
        for (std::size_t row = 0; row < keys.size(); ++row)
            FShown[row] = keys[row].second;
        FNumbersReversed = false;
    }
    // The current and selected cells stay with their matches.
    QModelIndexList after;
    // An index on row 0 that showed FRows[7] moves to row 3 if 7 now stands there, which is why
    // the old order was copied before sorting.
    for (const QModelIndex& old : before) {
        const int at = oldShown[std::size_t(old.row())];
        const int row = int(std::find(FShown.begin(), FShown.end(), at) - FShown.begin());
        after << index(row, old.column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

}  // namespace qov
