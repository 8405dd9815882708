#pragma once

#include "domain/board/DataPanel.h"

#include <QWidget>

namespace qov {

// The statistics side panel of the score windows: seven statistics of one
// player (Data()). In a window it takes a width of the window's client width
// / 14.481 and, aligned right, stands at the window's right edge.
class TQovDataPanel : public QWidget {
    Q_OBJECT

public:
    explicit TQovDataPanel(QWidget* AParent = nullptr);

    TQovDataPanelData& Data() { return FData; }
    bool AlignedRight = false;
    // The panel's own colour behind the slots (a Windows colour value).
    int Color = 0x000000;

    // How many times the slots were drawn (changed values are drawn together
    // with the next paint of the window).
    int Draws() const { return FDraws; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TQovDataPanelData FData;
    int FDraws = 0;
};

}  // namespace qov
