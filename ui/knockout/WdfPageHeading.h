#pragma once

#include <QLabel>

namespace qov {

// The bold heading line of the WDF pages of the tournament window.
inline QLabel* WdfPageHeading(const QString& AText, QWidget* AParent)
{
    auto* heading = new QLabel(AText, AParent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

}  // namespace qov
