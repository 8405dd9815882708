/*
 * Checks typed, range-checked reads of table rows and the wording of the faults they find.
 * ExchangeColumns takes a table's name, columns and text limits; an ExchangeRow joins one row
 * index to those columns and to an ExchangeFault, where a failed read leaves its text. In the
 * first test ForEachRow builds the rows and hands them to a lambda. The other two build rows by
 * hand over a TExchangeTable of variants and a TExchangeStore filled with the same cells, and
 * expect equal results from both.
 */
#include "domain/knockout/ExchangeRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Rows asking for their columns in changing orders, spellings and numbers
// each get their own values and limits.
TEST(ExchangeRows, RowsAskingInChangingOrdersReadTheirOwnColumns)
{
    TExchangeTable table;
    table.Name = u"Pairs"_s;
    table.Columns = {u"Id"_s, u"Name"_s, u"Player1"_s, u"Player2"_s};
    table.Rows = {{1, u"Ann"_s, 11, 12}, {2, u"Bob"_s, 21, 22}, {3, u"Cy"_s, 31, 32}, {4, u"Dee"_s, 41, 42}};
    const TExchangeTextLimit limit = [](const QString&, const QString& AColumn) {
        return AColumn == u"Name"_s ? 3 : 0;
    };
    ExchangeFault fault;
    std::vector<QStringList> read;
    ForEachRow(table, limit, fault, [&](const ExchangeRow& ARow) {
        const int id = ARow.Int(u"Id"_s, 1, 9);
        QStringList values{QString::number(id)};
        // The Id decides the order of the reads: even rows read the name first, odd rows the
        // player, and the player's column name is put together at run time. A column remembered by
        // the position of the read would be wrong in the next row. Row 2 gives 2, Bob, 22 and row
        // 3 gives 3, 32, Cy.
        if (id % 2 == 0)
            values << ARow.Text(u"name"_s) << QString::number(ARow.Int(u"Player2"_s, 0, 99));
        else
            values << QString::number(ARow.Int(u"Player%1"_s.arg(id == 1 ? 1 : 2), 0, 99)) << ARow.Text(u"NAME"_s);
        // A column the table lacks reads as an empty text through Value and leaves no fault.
        values << ARow.Value(u"Missing"_s).toString();
        read.push_back(values);
    });
    EXPECT_FALSE(fault.Found()) << fault.Text().toStdString();
    const std::vector<QStringList> expected{{u"1"_s, u"11"_s, u"Ann"_s, QString()},
                                            {u"2"_s, u"Bob"_s, u"22"_s, QString()},
                                            {u"3"_s, u"32"_s, u"Cy"_s, QString()},
                                            {u"4"_s, u"Dee"_s, u"42"_s, QString()}};
    EXPECT_EQ(read, expected);

    // Emma has four characters, one over the limit for Name, while the four earlier names stay
    // within it.
    table.Rows.push_back({5, u"Emma"_s, 51, 52});
    ExchangeFault tooLong;
    ForEachRow(table, limit, tooLong, [](const ExchangeRow& ARow) {
        ARow.Int(u"Id"_s, 1, 9);
        ARow.Text(u"Name"_s);
    });
    EXPECT_EQ(tooLong.Text(), u"Table Pairs, the row of Id 5: Name is longer than 3 characters."_s);
}

// The checks read a store's typed cells as they read the same values in a
// table of variants: the same values and the same faults, row by row.
TEST(ExchangeRows, AStoreOfTypedCellsReadsAsATableOfVariants)
{
    const QVariant values[] = {
        qlonglong(5),     qlonglong(11), qlonglong(1) << 40,       QVariant(),     4.0, 4.5, u"7"_s,
        QByteArray("ab"), u"abcd"_s,     u"2024-01-02 03:04:05"_s, u"2024-01-02"_s};
    TExchangeTable table{u"Legs"_s, {u"V"_s}, {}};
    TExchangeStore store{u"Legs"_s, {u"V"_s}, {}};
    // The store is set to one column first, matching the single cell of each row appended below.
    store.Rows.Clear(1);
    for (const QVariant& value : values) {
        table.Rows.push_back({value});
        store.Rows.AppendRow(QVector<QVariant>{value});
    }
    const TExchangeTextLimit limit = [](const QString&, const QString&) { return 3; };
    // Every read of every row: the value read and the fault it found.
    const auto reads = [&limit](const auto& ATable, std::size_t ARows) {
        const ExchangeColumns columns(ATable.Name, ATable.Columns, limit);
        std::vector<QStringList> read;
        for (std::size_t index = 0; index < ARows; ++index) {
            QStringList cells;
            const auto each = [&](auto ARead) {
                // A fresh fault for each read keeps the text of one failed read out of the next.
                ExchangeFault fault;
                const ExchangeRow row(ATable, index, columns, fault);
                // Since C++17 the left side of << is evaluated before the right, so the read has
                // run when the fault's text is taken. Each read adds two cells, value then fault:
                // Text lands at indexes 4 and 5, DateText at 6 and 7.
                cells << ARead(row) << fault.Text();
            };
            // With nullopt as the fourth argument a missing cell is a fault; the next read leaves
            // the argument out and gets 0 without one. Row 4 shows both.
            each([](const ExchangeRow& ARow) { return QString::number(ARow.Int(u"V"_s, 0, 10, std::nullopt)); });
            each([](const ExchangeRow& ARow) { return QString::number(ARow.Int(u"v"_s, 0, 10)); });
            each([](const ExchangeRow& ARow) { return ARow.Text(u"V"_s); });
            each([](const ExchangeRow& ARow) { return ARow.DateText(u"V"_s); });
            each([](const ExchangeRow& ARow) { return ARow.Value(u"V"_s).toString(); });
            read.push_back(cells);
        }
        return read;
    };
    const std::vector<QStringList> fromStore = reads(store, std::size(values));
    // Equality alone would also hold if both kinds of table failed alike, so the checks below pin
    // single values and texts.
    EXPECT_EQ(fromStore, reads(table, std::size(values)));
    ASSERT_EQ(fromStore.size(), std::size(values));
    EXPECT_EQ(fromStore[0].mid(0, 2), (QStringList{u"5"_s, QString()}));
    EXPECT_EQ(fromStore[1][1], u"Table Legs, row 2 (no Id): V is 11, not a number from 0 to 10."_s);
    // Cut down to 32 bits, 1 << 40 would become 0 and pass as in range, so the fault has to show
    // the full number.
    EXPECT_EQ(fromStore[2][1], u"Table Legs, row 3 (no Id): V is 1099511627776, not a number from 0 to 10."_s);
    EXPECT_EQ(fromStore[3].mid(0, 4),
              (QStringList{u"0"_s, u"Table Legs, row 4 (no Id): V is missing."_s, u"0"_s, QString()}));
    // A double counts as a whole number when it has no fraction: 4.0 reads as 4, 4.5 is a fault.
    EXPECT_EQ(fromStore[4].mid(0, 2), (QStringList{u"4"_s, QString()}));
    EXPECT_EQ(fromStore[5][1], u"Table Legs, row 6 (no Id): V is \"4.5\", not a whole number."_s);
    EXPECT_EQ(fromStore[7][5], u"Table Legs, row 8 (no Id): V holds bytes, not a text."_s);
    EXPECT_EQ(fromStore[8][5], u"Table Legs, row 9 (no Id): V is longer than 3 characters."_s);
    // A date without a time reads as midnight of that day.
    EXPECT_EQ(fromStore[10][6], u"2024-01-02 00:00:00"_s);
}

// A fault names its row by the Id the row holds, whatever rows the table
// lacks before it, in a store and in a table of variants alike; a row
// without a whole number as its Id by its place.
TEST(ExchangeRows, AFaultNamesTheRowByItsId)
{
    const QVariant ids[] = {qlonglong(1), qlonglong(6), int(9), QVariant(), u"x"_s, 2.5};
    TExchangeTable table{u"Players"_s, {u"ID"_s, u"V"_s}, {}};
    TExchangeStore store{u"Players"_s, {u"ID"_s, u"V"_s}, {}};
    store.Rows.Clear(2);
    for (const QVariant& id : ids) {
        table.Rows.push_back({id, 11});
        store.Rows.AppendRow(QVector<QVariant>{id, 11});
    }
    const auto faults = [&ids](const auto& ATable) {
        const ExchangeColumns columns(ATable.Name, ATable.Columns, {});
        QStringList texts;
        for (std::size_t index = 0; index < std::size(ids); ++index) {
            ExchangeFault fault;
            // V is 11 in each row, one above the maximum, so this read fails every time and its
            // text shows how the row is named. The column is spelled ID here and is still found as
            // the Id.
            ExchangeRow(ATable, index, columns, fault).Int(u"V"_s, 0, 10);
            texts << fault.Text();
        }
        return texts;
    };
    QStringList expected;
    // The rows at places 2 and 3 hold Ids 6 and 9, so a name taken from the place would differ. An
    // empty Id, a text and 2.5 fall back to the place, counted from 1.
    for (const QString& row : {u"the row of Id 1"_s, u"the row of Id 6"_s, u"the row of Id 9"_s, u"row 4 (no Id)"_s,
                               u"row 5 (no Id)"_s, u"row 6 (no Id)"_s})
        expected << u"Table Players, %1: V is 11, not a number from 0 to 10."_s.arg(row);
    EXPECT_EQ(faults(table), expected);
    EXPECT_EQ(faults(store), expected);
}

}  // namespace
