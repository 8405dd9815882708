#pragma once

#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

namespace qov {

// One buffered value of a result: a whole number or a real as the engine gave
// it, a null, or any other value (a text, a blob, a value set by the program)
// kept in its store's list of other values. Sixteen bytes with nothing to
// destroy: the cost of a result of thousands of rows is its texts, not a
// QVariant made, copied and cleared for every number.
struct DbCell {
    enum class Kind : quint8 { Null, Integer, Real, Other };
    Kind kind = Kind::Null;
    union {
        qint64 integer = 0;
        double real;
        quint32 other;  // index into the store's other values
    };
};

// The rows of a result in blocks of cells, row after row: a few blocks for a
// whole result instead of an allocation per row. Blocks are never moved as
// the result grows, and are kept for the next result once a result is done
// with them.
class DbRowStore {
public:
    DbRowStore() = default;
    DbRowStore(const DbRowStore&) = delete;
    DbRowStore& operator=(const DbRowStore&) = delete;
    DbRowStore(DbRowStore&& other) noexcept;
    DbRowStore& operator=(DbRowStore&& other) noexcept;
    ~DbRowStore();

    int Count() const { return FCount; }
    int Width() const { return FWidth; }

    // Forgets every row; rows from now on have the given width.
    void Clear(int width);

    // A new row of null cells at the end, filled by the caller through the
    // setters below.
    DbCell* AppendRow();
    void SetInteger(DbCell& cell, qint64 value);
    void SetReal(DbCell& cell, double value);
    void SetOther(DbCell& cell, QVariant value);

    void AppendRow(const QVector<QVariant>& values);
    void SetRow(int row, const QVector<QVariant>& values);
    void EraseRow(int row);
    // One more column, null in every row.
    void AddColumn();

    const DbCell* Row(int row) const { return cell(row); }
    DbCell* Row(int row) { return cell(row); }
    // The value a cell of this store holds as a variant: whole numbers as
    // qlonglong, reals as double, nulls as an invalid variant.
    QVariant Value(const DbCell& cell) const;
    const QVariant& Other(const DbCell& cell) const { return FOthers[cell.other]; }
    QVector<QVariant> RowValues(int row) const;

private:
    DbCell* cell(int row) const;
    void setValue(DbCell& cell, const QVariant& value);
    void swap(DbRowStore& other) noexcept;

    std::vector<std::unique_ptr<DbCell[]>> FBlocks;
    std::vector<QVariant> FOthers;
    int FCount = 0;
    int FWidth = 0;
    int FBlockRows = 1;
    int FBlockShift = 0;
};

}  // namespace qov
