#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace qov {

// The selectors of the assignment cards' title font and its size: the
// font families and the card header sizes, set from the stored choice (the
// fourth size when the stored one is not offered).
struct TCardFontSelectors {
    QComboBox* advFont = nullptr;
    QComboBox* advFsize = nullptr;

    // The chosen font, "Arial" when none is chosen.
    QString Fontname() const;
    // The chosen size, 26 when none is chosen, at least 22.
    int Fontsize() const;
};

TCardFontSelectors MakeCardFontSelectors(QWidget* AParent);
// Stores the choice whenever it changes.
void KeepCardFontChoice(const TCardFontSelectors& ASelectors);

}  // namespace qov
