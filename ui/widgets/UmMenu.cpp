/*
 * Draws menu items on top of the Fusion style as a bold caption with its shortcut at the right
 * and, below them, the action's status tip as a hint. QMenu asks sizeFromContents for the room of
 * an item and later drawControl to paint it, so both must use the same fonts, text split and hint;
 * HintOf finds the hint for both. Other controls pass to the base style, and a menu gets this
 * style through Attach.
 */
#include "ui/widgets/UmMenu.h"

#include "domain/paint/GradientFill.h"
#include "domain/paint/WinColor.h"
#include "engine/shell/LabelRules.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace qov {

namespace {

// The line beside the gutter lies at offset 26 and the item text starts at offset 30, a number
// written out in drawControl, so a wider gutter needs both changed.
constexpr int GutterWidth = 26;
constexpr int GradientSteps = 256;

QFont BoldOf(const QFont& AFont)
{
    QFont bold = AFont;
    bold.setBold(true);
    return bold;
}

QString CaptionOf(const QString& AText)
{
    // Qt hands over caption and shortcut in one text with a tab between them: "Open", a tab and
    // "Ctrl+O" give "Open" here and "Ctrl+O" in ShortcutOf.
    return AText.section(QLatin1Char('\t'), 0, 0);
}

QString ShortcutOf(const QString& AText)
{
    return AText.section(QLatin1Char('\t'), 1);
}

}  // namespace

TUmMenu::TUmMenu() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// setStyle does not take ownership, so this style must outlive the menus. A widget's style does
// not pass to its children, so the direct submenus are set one by one; a deeper or later one needs
// its own Attach.
void TUmMenu::Attach(QMenu& AMenu)
{
    AMenu.setStyle(this);
    for (QAction* action : AMenu.actions())
        if (QMenu* sub = action->menu())
            sub->setStyle(this);
}

QString TUmMenu::HintOf(const QWidget* AMenu, const QString& AText, const QRect& ARect)
{
    const auto* menu = qobject_cast<const QMenu*>(AMenu);
    if (!menu)
        return {};
    // While painting, the item's place finds its action even when captions repeat. Measuring
    // passes no place, so the first action with the same caption is taken.
    if (ARect.isValid())
        if (const QAction* action = menu->actionAt(ARect.center()))
            return action->statusTip();
    for (const QAction* action : menu->actions())
        if (CaptionOf(action->text()) == CaptionOf(AText))
            return action->statusTip();
    return {};
}

int TUmMenu::pixelMetric(PixelMetric AMetric, const QStyleOption* AOption, const QWidget* AWidget) const
{
    if (AMetric == PM_MenuHMargin || AMetric == PM_MenuVMargin || AMetric == PM_MenuPanelWidth)
        return 1;
    return QProxyStyle::pixelMetric(AMetric, AOption, AWidget);
}

QSize TUmMenu::sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& ASize,
                                const QWidget* AWidget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(AOption);
    if (AType != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(AType, AOption, ASize, AWidget);
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const QFontMetrics bold(BoldOf(item->font));
    const QFontMetrics normal(item->font);
    const QString hint = separator ? item->text : HintOf(AWidget, item->text, {});
    const QString caption = CaptionOf(item->text);
    const QString shortcut = ShortcutOf(item->text);
    const QSize captionSize = separator ? QSize() : bold.size(Qt::TextShowMnemonic, caption);
    // Line breaks in a hint count as lines, both here and in drawing, as Qt::TextSingleLine is not
    // set.
    const QSize hintSize = hint.isEmpty() ? QSize(0, 0) : normal.size(0, hint);
    return MenuItemSize(captionSize, shortcut.isEmpty() ? 0 : bold.horizontalAdvance(shortcut), hintSize, true,
                        item->checkType != QStyleOptionMenuItem::NotCheckable, separator);
}

void TUmMenu::drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APainter,
                          const QWidget* AWidget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(AOption);
    if (AElement != CE_MenuItem || !item) {
        QProxyStyle::drawControl(AElement, AOption, APainter, AWidget);
        return;
    }
    // Clip, pen, brush and font change below, so each return after this needs a restore.
    APainter->save();
    const QRect r = item->rect;
    const QFont boldFont = BoldOf(item->font);
    const QColor lineColour = WinColor(Seplinecolor);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        APainter->fillRect(r, WinColor(Separatorbgcolor));
        // QRect::bottom is the last row inside: for top 0 and height 20 the line lies at row 18
        // and the background at row 19.
        APainter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), lineColour);
        APainter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), WinColor(Itembgcolor));
        if (!item->text.isEmpty()) {
            APainter->setFont(boldFont);
            APainter->setPen(WinColor(Fontcolor));
            APainter->drawText(QRect(QPoint(r.left() + 10, r.top()), QPoint(r.right() - 4, r.bottom())),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text);
        } else {
            // Painted after the line, so that the gutter runs on unbroken through a separator
            // without a heading.
            APainter->fillRect(QRect(r.left(), r.top(), GutterWidth, r.height()), WinColor(Guttercolor));
            APainter->fillRect(QRect(r.left() + GutterWidth, r.top(), 1, r.height()), lineColour);
        }
        APainter->restore();
        return;
    }

    const QString hint = HintOf(AWidget, item->text, r);
    const int captionHeight = QFontMetrics(boldFont).height();
    APainter->fillRect(r, WinColor(Itembgcolor));
    APainter->fillRect(QRect(r.left(), r.top(), GutterWidth, r.height()), WinColor(Guttercolor));
    APainter->fillRect(QRect(r.left() + GutterWidth, r.top(), 1, r.height()), lineColour);

    const bool selected = item->state & State_Selected;
    const bool enabled = item->state & State_Enabled;
    if (selected) {
        QPainterPath clip;
        clip.addRoundedRect(r, 1.5, 1.5);
        APainter->setClipPath(clip);
        // With top 0 and captionHeight 16 this covers rows 0 to 19; the lower gradient and the
        // hint's text both start at row 20, so the two offsets of 4 must stay equal.
        const QRect upper = hint.isEmpty() ? r : QRect(r.left(), r.top(), r.width(), captionHeight + 4);
        for (const TGradientBand& band :
             MenuGradientBands(upper, GradientSteps, WinColor(GradientStart1), WinColor(GradientEnd1), true))
            APainter->fillRect(band.Rect, band.Color);
        if (!hint.isEmpty()) {
            const QRect lower(QPoint(r.left(), upper.bottom() + 1), r.bottomRight());
            for (const TGradientBand& band :
                 MenuGradientBands(lower, GradientSteps, WinColor(GradientStart2), WinColor(GradientEnd2), true))
                APainter->fillRect(band.Rect, band.Color);
        }
        APainter->setClipping(false);
        APainter->setPen(lineColour);
        APainter->setBrush(Qt::NoBrush);
        // A one-pixel pen reaches one pixel beyond the given rectangle at the right and bottom, so
        // that pixel is taken off to keep the outline inside r.
        APainter->drawRoundedRect(r.adjusted(0, 0, -1, -1), 1.5, 1.5);
    }

    const QColor textColour = WinColor(enabled ? Fontcolor : Fontdisabledcolor);
    int left = r.left() + 30;
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        APainter->setPen(textColour);
        // With r.left() 0 the mark spans 30 to 39, and moving left to 40 puts the caption just
        // after it; the hint stays at 30.
        const QPoint mark(left + 4, r.top() + captionHeight / 2 + 2);
        APainter->drawPolyline(QPolygon({mark + QPoint(-4, 0), mark + QPoint(-1, 3), mark + QPoint(5, -4)}));
        left += 10;
    }
    APainter->setFont(boldFont);
    APainter->setPen(textColour);
    const QRect captionRect(QPoint(left, r.top() + 2), QPoint(r.right() - 4, r.top() + 2 + captionHeight));
    APainter->drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine,
                       CaptionOf(item->text));
    const QString shortcut = ShortcutOf(item->text);
    if (!shortcut.isEmpty())
        APainter->drawText(captionRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shortcut);
    if (!hint.isEmpty()) {
        APainter->setFont(item->font);
        APainter->drawText(QRect(QPoint(r.left() + 30, r.top() + captionHeight + 4), QPoint(r.right() - 4, r.bottom())),
                           Qt::AlignLeft | Qt::AlignTop, hint);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The copy as a plain QStyleOption keeps the item's state and palette, so the arrow
        // follows its enabled state while getting a rectangle of its own.
        QStyleOption arrow = *item;
        arrow.rect = QRect(r.right() - 12, r.top() + (r.height() - 8) / 2, 8, 8);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, APainter, AWidget);
    }
    APainter->restore();
}

}  // namespace qov
