#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QWidget>
#include <QWindow>

namespace qov::test {

// A caption as a button, menu item or box shows it: "&x" shows "x" (the
// mark of its shortcut key), "&&" shows "&".
inline QString ShownCaption(const QString& AText)
{
    QString shown;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText.at(i) == u'&' && ++i == AText.size())
            break;
        shown += AText.at(i);
    }
    return shown;
}

// A text as a label or tooltip of this format shows it: HTML as the
// characters it shows, plain text as it stands.
inline QString ShownAsFormat(const QString& AText, Qt::TextFormat AFormat)
{
    if (AFormat == Qt::PlainText || (AFormat == Qt::AutoText && !Qt::mightBeRichText(AText)))
        return AText;
    QTextDocument document;
    if (AFormat == Qt::MarkdownText)
        document.setMarkdown(AText);
    else
        document.setHtml(AText);
    return document.toPlainText();
}

inline QString ShownLabelText(const QLabel& ALabel)
{
    const QString shown = ShownAsFormat(ALabel.text(), ALabel.textFormat());
    return ALabel.buddy() && shown == ALabel.text() ? ShownCaption(shown) : shown;
}

// Every text that AWindow and the widgets, menus and actions in it show:
// labels, captions of buttons, boxes, tabs and actions, tooltips, and the
// cells' tooltips and headings of its grids.
inline QStringList ShownTexts(const QWidget& AWindow)
{
    QStringList texts;
    const auto tip = [&texts](const QString& ATip) {
        if (!ATip.isEmpty())
            texts << ShownAsFormat(ATip, Qt::AutoText);
    };
    QList<QWidget*> widgets = AWindow.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&AWindow));
    for (const QWidget* widget : widgets) {
        tip(widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << ShownLabelText(*label);
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << ShownCaption(button->text());
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            texts << ShownCaption(box->title());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << ShownCaption(tabs->tabText(i));
        if (const auto* grid = qobject_cast<const QTableWidget*>(widget)) {
            for (int col = 0; col < grid->columnCount(); ++col)
                if (const QTableWidgetItem* heading = grid->horizontalHeaderItem(col))
                    texts << heading->text();
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int col = 0; col < grid->columnCount(); ++col)
                    if (const QTableWidgetItem* cell = grid->item(row, col))
                        tip(cell->toolTip());
        }
    }
    for (const QAction* action : AWindow.findChildren<QAction*>()) {
        texts << ShownCaption(action->text());
        if (action->toolTip() != ShownCaption(action->text()).remove(QStringLiteral("...")).trimmed())
            tip(action->toolTip());
    }
    return texts;
}

// A style that keeps the text of every title bar it draws.
class TitleBarTexts final : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex* AOption, QPainter* APainter,
                            const QWidget* AWidget) const override
    {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(AOption); bar && AControl == CC_TitleBar)
            Texts << bar->text;
        QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
    }

    mutable QStringList Texts;
};

// The title that the title bar of AWindow shows: of a window of its own, the
// title its platform window was given; of a child window of the main
// window's area, the title its frame paints, cut short where the frame is
// too narrow for it.
inline QString ShownWindowTitle(QWidget& AWindow)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(&AWindow);
    if (!frame)
        frame = qobject_cast<QMdiSubWindow*>(AWindow.parentWidget());
    if (!frame) {
        static_cast<void>(AWindow.winId());
        return AWindow.windowHandle()->title();
    }
    TitleBarTexts style;
    frame->setStyle(&style);
    static_cast<void>(frame->grab());
    frame->setStyle(nullptr);
    return style.Texts.value(0);
}

}  // namespace qov::test
