#include "platform/DbRowStore.h"

#include <algorithm>

namespace qov {

namespace {

// Blocks of cells of one size, kept for the next result: a large result
// freed and read again (a list refilled) would otherwise go back and forth
// to the system through the allocator.
class CellBlocks {
public:
    static constexpr int kCells = 4096;
    using Block = std::unique_ptr<DbCell[]>;

    static Block Take()
    {
        std::vector<Block>& spare = Spare();
        if (spare.empty())
            return std::make_unique<DbCell[]>(kCells);
        Block block = std::move(spare.back());
        spare.pop_back();
        return block;
    }

    // Kept while the stock is below its cap (a few megabytes).
    static void Give(Block block)
    {
        std::vector<Block>& spare = Spare();
        if (spare.size() < kMaxSpare)
            spare.push_back(std::move(block));
    }

private:
    static constexpr std::size_t kMaxSpare = 128;

    static std::vector<Block>& Spare()
    {
        thread_local std::vector<Block> spare;
        return spare;
    }
};

}  // namespace

DbRowStore::DbRowStore(DbRowStore&& other) noexcept
{
    swap(other);
}

DbRowStore& DbRowStore::operator=(DbRowStore&& other) noexcept
{
    DbRowStore moved(std::move(other));
    swap(moved);
    return *this;
}

DbRowStore::~DbRowStore()
{
    Clear(0);
}

void DbRowStore::Clear(int width)
{
    // A block of its own for a row wider than a block is not one of the
    // stock's: it goes back to the allocator.
    if (FWidth <= CellBlocks::kCells)
        for (auto& block : FBlocks)
            CellBlocks::Give(std::move(block));
    FBlocks.clear();
    FOthers.clear();
    FCount = 0;
    FWidth = width;
    // A whole power of two of rows to a block, so that finding a row's
    // block takes a shift instead of a division on every read of a cell.
    FBlockShift = 0;
    while ((2 << FBlockShift) * std::max(1, width) <= CellBlocks::kCells)
        ++FBlockShift;
    if (width > CellBlocks::kCells)
        FBlockShift = 0;
    FBlockRows = 1 << FBlockShift;
}

DbCell* DbRowStore::AppendRow()
{
    if (FCount == int(FBlocks.size()) * FBlockRows)
        FBlocks.push_back(FWidth > CellBlocks::kCells ? std::make_unique<DbCell[]>(std::size_t(FWidth))
                                                      : CellBlocks::Take());
    DbCell* row = cell(FCount++);
    std::fill_n(row, FWidth, DbCell{});
    return row;
}

void DbRowStore::SetInteger(DbCell& cell, qint64 value)
{
    cell.kind = DbCell::Kind::Integer;
    cell.integer = value;
}

void DbRowStore::SetReal(DbCell& cell, double value)
{
    cell.kind = DbCell::Kind::Real;
    cell.real = value;
}

void DbRowStore::SetOther(DbCell& cell, QVariant value)
{
    // A cell that held another value already keeps its place in the list:
    // editing a row again and again does not grow it.
    if (cell.kind == DbCell::Kind::Other) {
        FOthers[cell.other] = std::move(value);
        return;
    }
    cell.kind = DbCell::Kind::Other;
    cell.other = quint32(FOthers.size());
    FOthers.push_back(std::move(value));
}

void DbRowStore::setValue(DbCell& cell, const QVariant& value)
{
    // Only the two types the engine gives are held in the cell, so that a
    // value reads back with the type it was set with.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        cell = DbCell{};
        break;
    case QMetaType::LongLong:
        SetInteger(cell, value.toLongLong());
        break;
    case QMetaType::Double:
        SetReal(cell, value.toDouble());
        break;
    default:
        SetOther(cell, value);
        break;
    }
}

void DbRowStore::AppendRow(const QVector<QVariant>& values)
{
    AppendRow();
    SetRow(FCount - 1, values);
}

void DbRowStore::SetRow(int row, const QVector<QVariant>& values)
{
    DbCell* cells = cell(row);
    const int n = int(std::min<qsizetype>(values.size(), FWidth));
    for (int i = 0; i < n; ++i)
        setValue(cells[i], values.at(i));
}

void DbRowStore::EraseRow(int row)
{
    // The other values of the erased row stay in the list until the store
    // is cleared; no cell refers to them any more.
    for (int r = row; r + 1 < FCount; ++r)
        std::copy_n(cell(r + 1), FWidth, cell(r));
    --FCount;
}

void DbRowStore::AddColumn()
{
    DbRowStore wider;
    wider.Clear(FWidth + 1);
    for (int r = 0; r < FCount; ++r)
        std::copy_n(cell(r), FWidth, wider.AppendRow());
    wider.FOthers = std::move(FOthers);
    *this = std::move(wider);
}

QVariant DbRowStore::Value(const DbCell& cell) const
{
    switch (cell.kind) {
    case DbCell::Kind::Integer:
        return QVariant(cell.integer);
    case DbCell::Kind::Real:
        return QVariant(cell.real);
    case DbCell::Kind::Other:
        return Other(cell);
    case DbCell::Kind::Null:
        break;
    }
    return {};
}

QVector<QVariant> DbRowStore::RowValues(int row) const
{
    QVector<QVariant> values;
    values.reserve(FWidth);
    const DbCell* cells = cell(row);
    for (int i = 0; i < FWidth; ++i)
        values.push_back(Value(cells[i]));
    return values;
}

DbCell* DbRowStore::cell(int row) const
{
    return FBlocks[std::size_t(row >> FBlockShift)].get()
        + std::size_t(row & (FBlockRows - 1)) * std::size_t(FWidth);
}

void DbRowStore::swap(DbRowStore& other) noexcept
{
    std::swap(FBlocks, other.FBlocks);
    std::swap(FOthers, other.FOthers);
    std::swap(FCount, other.FCount);
    std::swap(FWidth, other.FWidth);
    std::swap(FBlockRows, other.FBlockRows);
    std::swap(FBlockShift, other.FBlockShift);
}

}  // namespace qov
