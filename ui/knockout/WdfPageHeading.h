#pragma once

#include <QLabel>
#include <QToolButton>

namespace qov {

// The bold heading line of the WDF and pentathlon pages of the tournament
// window.
inline QLabel* WdfPageHeading(const QString& AText, QWidget* AParent)
{
    auto* heading = new QLabel(AText, AParent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

// A text button of a page's tool row, with its component name and hint.
inline QToolButton* PageToolButton(const QString& AName, const QString& AText, const QString& AHint,
                                   QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setText(AText);
    button->setToolTip(AHint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace qov
