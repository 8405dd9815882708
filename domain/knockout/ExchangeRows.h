#pragma once

#include "platform/DbRowStore.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qov {

// Rows of database tables read as plain data and checked value by value: a
// reader walks a table's rows, asks each for its values by column name with
// their bounds, and stops at the first value out of bounds, which names the
// table, the row (by its Id) and the column.

// The rows of one table: its column names and each row's values in that
// order.
struct TExchangeTable {
    QString Name;
    QStringList Columns;
    std::vector<QVariantList> Rows;
};

// The rows of one table kept by type as the engine gave them: whole numbers
// and reals in place, texts and bytes as values of the store. Read by the
// same checks as a TExchangeTable, without a QVariant made for a number.
struct TExchangeStore {
    QString Name;
    QStringList Columns;
    DbRowStore Rows;
};

// The tables of a file, by name.
using TExchangeTables = std::vector<TExchangeTable>;

// The declared length of a text column (0: no limit), so that the reader
// refuses a text that the database would not hold.
using TExchangeTextLimit = std::function<int(const QString& ATable, const QString& AColumn)>;

// How a message names a row of a table: by its Id where the row holds one as
// a whole number ("the row of Id 6"), else by its place in the table, from 1
// ("row 4 (no Id)"), so that a row is named as the file keeps it whatever
// rows were deleted before it.
struct TExchangeRowName {
    std::optional<qint64> Id;
    std::size_t Place = 0;
    QString Text() const;
};

// The first fault found in a file; later ones are not recorded.
class ExchangeFault {
public:
    void Set(const QString& AText)
    {
        if (FText.isEmpty())
            FText = AText;
    }
    bool Found() const { return !FText.isEmpty(); }
    const QString& Text() const { return FText; }

private:
    QString FText;
};

// The date and time of a text as the database stores them ("yyyy-MM-dd
// HH:mm:ss"); empty when the text is no date. A text in the stored form is
// only checked, since a table has thousands of them.
QString StoredDateText(const QString& AText);

// A value of a row read in place: null, a whole number, a text as UTF-8
// (read from a statement), or any other value.
struct TExchangeCell {
    enum class Kind : quint8 { Null, Whole, Text, Other };
    Kind Type = Kind::Null;
    qint64 Whole = 0;
    QByteArrayView Utf8;
    const QVariant* Value = nullptr;
};

// The rows of one table read one after another: the rows of a table read
// whole, or those a statement steps through, each checked as it comes.
class ExchangeTableRows {
public:
    virtual ~ExchangeTableRows() = default;
    // The table's name as the file spells it.
    virtual const QString& Name() const = 0;
    // Steps to the next row, the first on the first call: false past the
    // last.
    virtual bool Next() = 0;
    // The names of the columns, known once Next has been called.
    virtual const QStringList& Columns() const = 0;
    // The value of a column of the row Next stepped to, valid until the
    // next call; a column the row lacks is null.
    virtual TExchangeCell Cell(qsizetype AIndex) const = 0;
    // The values of that row when they are held as a list (read in place);
    // null when they are asked one by one.
    virtual const QVariantList* Values() const { return nullptr; }
};

// The rows of a table read whole.
class ExchangeTableReader final : public ExchangeTableRows {
public:
    explicit ExchangeTableReader(const TExchangeTable& ATable) : FTable(ATable) {}
    const QString& Name() const override { return FTable.Name; }
    bool Next() override { return ++FRow < FTable.Rows.size(); }
    const QStringList& Columns() const override { return FTable.Columns; }
    TExchangeCell Cell(qsizetype AIndex) const override;
    const QVariantList* Values() const override { return &FTable.Rows[FRow]; }

private:
    const TExchangeTable& FTable;
    // The row Next stepped to; before the first at first.
    std::size_t FRow = std::size_t(-1);
};

// The columns of a table by name in any letter case, with the declared
// length of each (0: none), looked up once for all its rows.
class ExchangeColumns {
public:
    ExchangeColumns(const TExchangeTable& ATable, const TExchangeTextLimit& ALimit)
        : ExchangeColumns(ATable.Name, ATable.Columns, ALimit)
    {
    }
    ExchangeColumns(const QString& ATable, const QStringList& AColumns, const TExchangeTextLimit& ALimit)
    {
        for (qsizetype i = 0; i < AColumns.size(); ++i) {
            const QString key = AColumns[i].toLower();
            if (FIndex.contains(key))
                continue;
            FIndex.insert(key, i);
            FLimit.insert(key, ALimit ? ALimit(ATable, AColumns[i]) : 0);
        }
        FIdIndex = FIndex.value(QStringLiteral("id"), -1);
    }

    struct Column {
        qsizetype Index = -1;
        int Limit = 0;
    };

    // The place of the column Id in any letter case; -1 for none.
    qsizetype IdIndex() const { return FIdIndex; }

    // The column of a name as the reader spells it, the AAsked-th name a row
    // asks for. A reader asks for the same names in the same order on every
    // row, so after the first row a name is only compared with the one asked
    // in that place before; a name asked elsewhere is looked up in any letter
    // case.
    Column Find(const QString& AColumn, std::size_t AAsked) const
    {
        // The name of a reader is most often the same text each time (one
        // literal), so the same letters are taken for the same name first.
        if (AAsked < FInOrder.size()) {
            const QString& asked = FInOrder[AAsked].first;
            if ((asked.constData() == AColumn.constData() && asked.size() == AColumn.size()) || asked == AColumn)
                return FInOrder[AAsked].second;
        }
        auto found = FAsked.constFind(AColumn);
        if (found == FAsked.cend()) {
            const QString key = AColumn.toLower();
            found = FAsked.insert(AColumn, {FIndex.value(key, -1), FLimit.value(key, 0)});
        }
        if (AAsked == FInOrder.size())
            FInOrder.emplace_back(AColumn, *found);
        return *found;
    }

private:
    QHash<QString, qsizetype> FIndex;
    QHash<QString, int> FLimit;
    qsizetype FIdIndex = -1;
    mutable QHash<QString, Column> FAsked;
    mutable std::vector<std::pair<QString, Column>> FInOrder;
};

// The values of one row of a table, read by column name and checked: a
// fault names the table, the row (TExchangeRowName) and the column, and the
// value read is then the default.
class ExchangeRow {
public:
    ExchangeRow(const TExchangeTable& ATable, std::size_t ARow, const ExchangeColumns& AColumns, ExchangeFault& AFault)
        : FTableName(ATable.Name), FValues(&ATable.Rows[ARow]), FRow(ARow), FColumns(AColumns), FFault(AFault)
    {
    }
    // The row ARows stands on, the ARow-th of its table (from 0).
    ExchangeRow(const ExchangeTableRows& ARows, std::size_t ARow, const ExchangeColumns& AColumns,
                ExchangeFault& AFault)
        : FTableName(ARows.Name()), FValues(ARows.Values()), FRows(&ARows), FRow(ARow), FColumns(AColumns),
          FFault(AFault)
    {
    }
    ExchangeRow(const TExchangeStore& ATable, std::size_t ARow, const ExchangeColumns& AColumns, ExchangeFault& AFault)
        : FTableName(ATable.Name), FStore(&ATable.Rows), FCells(ATable.Rows.Row(int(ARow))), FRow(ARow),
          FColumns(AColumns), FFault(AFault)
    {
    }

    // Records the fault AWhat of this row: "Table Draw, the row of Id 6: AWhat".
    void Refuse(const QString& AWhat) const;
    // How a message names this row.
    TExchangeRowName Name() const;

    // The value of a column; null when the table has no such column.
    QVariant Value(const QString& AColumn) const;

    // A whole number from AMin to AMax; a column that is missing or null
    // gives ADefault, unless it is required.
    int Int(const QString& AColumn, int AMin, int AMax, std::optional<int> ADefault = 0) const;

    // A flag (-1 or 1 true, 0 false).
    bool Flag(const QString& AColumn, bool ADefault) const;

    // A text no longer than its column.
    QString Text(const QString& AColumn) const;

    // A date in its stored text; empty for none.
    QString DateText(const QString& AColumn) const;

    QDateTime DateTime(const QString& AColumn) const;

private:
    // The value of a column (a null one when the table lacks it) and the
    // column it was found in.
    TExchangeCell Cell(const QString& AColumn, ExchangeColumns::Column& AFound) const;
    // The value of the column at AIndex (-1: none).
    TExchangeCell CellAt(qsizetype AIndex) const;

    const QString& FTableName;
    // The row's values when they are held as a list or in a store, else
    // asked of FRows.
    const QVariantList* FValues = nullptr;
    const ExchangeTableRows* FRows = nullptr;
    const DbRowStore* FStore = nullptr;
    const DbCell* FCells = nullptr;
    // A real of a store's cell as a variant, for the reads that take one.
    mutable QVariant FReal;
    std::size_t FRow;
    const ExchangeColumns& FColumns;
    ExchangeFault& FFault;
    // How many names this row has asked for, in order.
    mutable std::size_t FAsked = 0;
};

// Reads the rows of a table with ARead up to the first fault, its columns
// looked up in AColumns (made for a table of the same columns).
template <class TRead>
void ForEachRow(const TExchangeTable& ATable, const ExchangeColumns& AColumns, ExchangeFault& AFault, TRead ARead)
{
    for (std::size_t row = 0; row < ATable.Rows.size() && !AFault.Found(); ++row)
        ARead(ExchangeRow(ATable, row, AColumns, AFault));
}

template <class TRead>
void ForEachRow(const TExchangeTable& ATable, const TExchangeTextLimit& ALimit, ExchangeFault& AFault, TRead ARead)
{
    ForEachRow(ATable, ExchangeColumns(ATable, ALimit), AFault, ARead);
}

template <class TRead>
void ForEachRow(const TExchangeStore& ATable, const ExchangeColumns& AColumns, ExchangeFault& AFault, TRead ARead)
{
    for (int row = 0; row < ATable.Rows.Count() && !AFault.Found(); ++row)
        ARead(ExchangeRow(ATable, std::size_t(row), AColumns, AFault));
}

}  // namespace qov
