/*
 * Converts between stored integer colours, QColor and HTML text. WinColor is the way in for both
 * kinds of value, plain and system, and ColorToHtml builds on it; ToWinColor goes back and drops
 * the alpha channel.
 */
#include "domain/paint/WinColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace qov {

namespace {

QColor SystemColor(int AIndex)
{
    // Read anew at each call, so a changed application palette takes effect at once.
    const QPalette palette = QGuiApplication::palette();
    switch (AIndex) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 15:
        return palette.color(QPalette::Button);
    case 16:
        return palette.color(QPalette::Dark);
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        // Indexes without a case of their own get the window background.
        return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor WinColor(int AColor)
{
    const auto value = static_cast<quint32>(AColor);
    // clNone has the top byte 0x1F, so it is not caught here and would come out as white; callers
    // that use it must test for it first.
    if ((value & 0xFF000000u) == 0xFF000000u)
        return SystemColor(static_cast<int>(value & 0xFFu));
    // Red sits in the lowest byte: 0x00A3E8FF gives red FF, green E8 and blue A3.
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

int ToWinColor(const QColor& AColor)
{
    return AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16);
}

QString ColorToHtml(int AColor)
{
    const QColor colour = WinColor(AColor);
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace qov
