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
        if (id % 2 == 0)
            values << ARow.Text(u"name"_s) << QString::number(ARow.Int(u"Player2"_s, 0, 99));
        else
            values << QString::number(ARow.Int(u"Player%1"_s.arg(id == 1 ? 1 : 2), 0, 99)) << ARow.Text(u"NAME"_s);
        values << ARow.Value(u"Missing"_s).toString();
        read.push_back(values);
    });
    EXPECT_FALSE(fault.Found()) << fault.Text().toStdString();
    const std::vector<QStringList> expected{{u"1"_s, u"11"_s, u"Ann"_s, QString()},
                                            {u"2"_s, u"Bob"_s, u"22"_s, QString()},
                                            {u"3"_s, u"32"_s, u"Cy"_s, QString()},
                                            {u"4"_s, u"Dee"_s, u"42"_s, QString()}};
    EXPECT_EQ(read, expected);

    table.Rows.push_back({5, u"Emma"_s, 51, 52});
    ExchangeFault tooLong;
    ForEachRow(table, limit, tooLong, [](const ExchangeRow& ARow) {
        ARow.Int(u"Id"_s, 1, 9);
        ARow.Text(u"Name"_s);
    });
    EXPECT_EQ(tooLong.Text(), u"Table Pairs, row 5: Name is longer than 3 characters."_s);
}

}  // namespace
