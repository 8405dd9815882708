#pragma once

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace qov::test {

// A click on the row of the list whose item carries AId (Qt::UserRole), as
// the operator clicks it: scrolled into view first.
inline void ClickRow(QListWidget* AList, int AId)
{
    for (int row = 0; row < AList->count(); ++row) {
        if (AList->item(row)->data(Qt::UserRole).toInt() != AId)
            continue;
        AList->scrollToItem(AList->item(row));
        QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, AList->visualItemRect(AList->item(row)).center());
        return;
    }
    ADD_FAILURE() << "no row of " << AId;
}

}  // namespace qov::test
