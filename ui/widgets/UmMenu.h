#pragma once

#include <QProxyStyle>

class QAction;
class QMenu;

namespace qov {

// The gradient main menu: the drop-down items of the main window's menus
// drawn with a bold caption, a second line in normal weight from the item's
// hint (its status tip), the shortcut at the right, an image gutter at the
// left and, when selected, a vertical two-colour gradient in a rounded frame.
// Separators with a hint show it as a bold section title. Colours are
// Windows colour values. Set as the style of each drop-down menu.
class TUmMenu : public QProxyStyle {
    Q_OBJECT

public:
    TUmMenu();

    int Itembgcolor = 0xFAFAFA;
    int Separatorbgcolor = 0xEEE7DD;
    int Guttercolor = 0xEEEEE9;
    int Seplinecolor = 0xC5C5C5;
    int Fontcolor = 0x6E1500;
    int Fontdisabledcolor = 0xDEC5D8;
    int GradientStart1 = 0xEFE8E4;
    int GradientEnd1 = 0xDEC5B8;
    int GradientStart2 = 0xD8BAAB;
    int GradientEnd2 = 0xEFE8E4;

    // Gives the menu and its submenus this style.
    void Attach(QMenu& AMenu);

    void drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APainter,
                     const QWidget* AWidget) const override;
    QSize sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& ASize,
                           const QWidget* AWidget) const override;
    int pixelMetric(PixelMetric AMetric, const QStyleOption* AOption, const QWidget* AWidget) const override;

    // The hint (second line) of the item whose caption text is AText.
    static QString HintOf(const QWidget* AMenu, const QString& AText, const QRect& ARect);
};

}  // namespace qov
