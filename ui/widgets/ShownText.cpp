/*
 * Escapes stored text for tooltips, labels and window titles, and undoes the doubling in titles so
 * that ShownTitle gives back what SetShownTitle received.
 */
#include "ui/widgets/ShownText.h"

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace qov {

QString ToolTipText(const QString& AText)
{
    return Qt::mightBeRichText(AText) ? Qt::convertFromPlainText(AText) : AText;
}

QLabel* PlainLabel(const QString& AText, QWidget* AParent)
{
    auto* label = new QLabel(AParent);
    label->setTextFormat(Qt::PlainText);
    label->setText(AText);
    return label;
}

void SetShownTitle(QWidget& AWindow, const QString& ATitle)
{
    AWindow.setWindowTitle(QString(ATitle).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QString ShownTitle(const QWidget& AWindow)
{
    // Works on the copy that windowTitle returns, so the window's own title keeps its doubled
    // marks.
    return AWindow.windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

}  // namespace qov
