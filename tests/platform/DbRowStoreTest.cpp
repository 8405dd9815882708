/*
 * Checks that a row store gives back what was put in, across value types, row widths and later
 * edits. Each test fixes the number of columns with Clear before it appends rows, then reads back
 * single cells through ValueAt or whole rows through RowValues. Rows are filled either from a list
 * of variants or through the raw cells that AppendRow without arguments hands out.
 */
#include "platform/DbRowStore.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace qov;

namespace {

QVariant ValueAt(const DbRowStore& store, int row, int column)
{
    return store.Value(store.Row(row)[column]);
}

TEST(DbRowStoreTest, EveryValueReadsBackWithTheTypeItWasSetWith)
{
    // QString() keeps its string type although it is null, while the last QVariant() has no type
    // at all. The explicit length 2 keeps the zero byte in front of the x.
    const QVector<QVariant> values{QVariant(qlonglong(-5)),
                                   QVariant(2.5),
                                   QVariant(QStringLiteral("Åse")),
                                   QVariant(QString()),
                                   QVariant(QByteArray("\0x", 2)),
                                   QVariant(true),
                                   QVariant(7),
                                   QVariant(QDateTime(QDate(2026, 12, 12), QTime(20, 15))),
                                   QVariant()};
    DbRowStore store;
    store.Clear(int(values.size()));
    store.AppendRow(values);
    for (int column = 0; column < values.size(); ++column) {
        const QVariant read = ValueAt(store, 0, column);
        // Equality alone is too weak, since QVariant compares numbers across types: an int 7
        // equals a qlonglong 7.
        EXPECT_EQ(read.typeId(), values[column].typeId()) << "column " << column;
        EXPECT_EQ(read, values[column]) << "column " << column;
    }
    EXPECT_EQ(store.RowValues(0), values);
}

TEST(DbRowStoreTest, RowsOfEveryWidthSpanManyBlocks)
{
    for (const int width : {1, 3, 43, 5000}) {
        DbRowStore store;
        store.Clear(width);
        const int rows = width == 5000 ? 40 : 10000;
        for (int row = 0; row < rows; ++row) {
            DbCell* cells = store.AppendRow();
            for (int column = 0; column < width; ++column) {
                // Each number is unique in its store: width 3, row 2, column 2 holds 8. A read
                // from the wrong row or column therefore shows up.
                if (column % 2 == 0)
                    store.SetInteger(cells[column], qint64(row) * width + column);
                else
                    store.SetOther(cells[column], QString::number(row));
            }
        }
        ASSERT_EQ(store.Count(), rows);
        for (int row = 0; row < rows; row += 97) {
            EXPECT_EQ(ValueAt(store, row, 0), QVariant(qlonglong(row) * width)) << width << " wide, row " << row;
            // The last even column, which holds a number: 42 for width 43, 4998 for width 5000, 0
            // for width 1.
            const int lastNumber = (width - 1) / 2 * 2;
            EXPECT_EQ(ValueAt(store, row, lastNumber), QVariant(qlonglong(row) * width + lastNumber))
                << width << " wide, row " << row;
            if (width > 1) {
                EXPECT_EQ(ValueAt(store, row, 1), QVariant(QString::number(row))) << width << " wide, row " << row;
            }
        }
    }
}

TEST(DbRowStoreTest, ChangedErasedAndWidenedRowsKeepTheirOtherValues)
{
    DbRowStore store;
    store.Clear(2);
    for (int row = 0; row < 3; ++row)
        store.AppendRow({QVariant(qlonglong(row)), QVariant(QStringLiteral("row %1").arg(row))});

    // A text replaced by a number and a number by a text, again and again.
    for (int i = 0; i < 5; ++i)
        store.SetRow(1, {QVariant(QStringLiteral("edit %1").arg(i)), QVariant(qlonglong(i))});
    EXPECT_EQ(store.RowValues(1), (QVector<QVariant>{QStringLiteral("edit 4"), qlonglong(4)}));

    // Later rows move up by one, so the edited row 1 is now row 0.
    store.EraseRow(0);
    ASSERT_EQ(store.Count(), 2);
    EXPECT_EQ(store.RowValues(0), (QVector<QVariant>{QStringLiteral("edit 4"), qlonglong(4)}));
    EXPECT_EQ(store.RowValues(1), (QVector<QVariant>{qlonglong(2), QStringLiteral("row 2")}));

    store.AddColumn();
    ASSERT_EQ(store.Width(), 3);
    EXPECT_EQ(store.RowValues(1), (QVector<QVariant>{qlonglong(2), QStringLiteral("row 2"), QVariant()}));

    // A row appended after an erase starts null, whatever the erased row held.
    const DbCell* appended = store.AppendRow();
    // Column 1 held a text in the erased row.
    EXPECT_EQ(store.Value(appended[1]), QVariant());
}

}  // namespace
