#pragma once

#include <QComboBox>

#include <functional>

namespace qov {

// A drop-down list of colours with a swatch before each name: the sixteen
// standard colours, and the colour it was given when that is none of them.
// Colours are Windows colour values (0x00BBGGRR; 0xFF in the top byte for a
// system colour).
class TColourBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColourBox(QWidget* AParent = nullptr);

    int Selected() const;
    // Shows AColour without calling OnChange.
    void SetSelected(int AColour);

    // The operator chose a colour.
    std::function<void(TColourBox& Sender)> OnChange;

private:
    void AddColour(const QString& AName, int AColour);
};

}  // namespace qov
