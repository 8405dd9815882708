/*
 * Fills a combo box with named colour swatches and keeps each colour's number as the item's data,
 * so that reading and selecting go by value and not by name.
 */
#include "ui/shell/ColourBox.h"

#include "domain/paint/WinColor.h"

#include <QPixmap>
#include <QSignalBlocker>

#include <array>
#include <utility>

namespace qov {

namespace {

const std::array<std::pair<const char*, int>, 16>& StandardColours()
{
    // Red is the low byte: Maroon, 0x000080, has red 0x80 and no green or blue.
    static const std::array<std::pair<const char*, int>, 16> colours{{
        {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000}, {"Purple", 0x800080}, {"Teal", 0x808000}, {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF}, {"Lime", 0x00FF00}, {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    }};
    return colours;
}

}  // namespace

TColourBox::TColourBox(QWidget* AParent) : QComboBox(AParent)
{
    for (const auto& [name, colour] : StandardColours())
        AddColour(QString::fromLatin1(name), colour);
    // Qt emits activated just for a choice by the user, also when the same entry is picked again.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            OnChange(*this);
    });
}

void TColourBox::AddColour(const QString& AName, int AColour)
{
    QPixmap swatch(16, 12);
    swatch.fill(WinColor(AColour));
    addItem(QIcon(swatch), AName, AColour);
}

int TColourBox::Selected() const
{
    // With no current entry this gives 0, the same as Black.
    return currentData().toInt();
}

void TColourBox::SetSelected(int AColour)
{
    const QSignalBlocker blocker(this);
    int index = findData(AColour);
    if (index < 0) {
        // The entry stays in the list, so the same colour is found by its value next time and not
        // added twice.
        AddColour(QStringLiteral("Custom"), AColour);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

}  // namespace qov
