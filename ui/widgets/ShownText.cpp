#include "ui/widgets/ShownText.h"

#include <QLabel>
#include <QTextDocument>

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

}  // namespace qov
