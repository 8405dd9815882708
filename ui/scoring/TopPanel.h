#pragma once

#include "domain/board/TopPanelData.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace qov {

// The scoreboard strip across the top of the scoring windows: it paints the
// data the window puts into it (Data()) in the areas of its size and view.
// In a window it takes a height of the window's client height / 3.625.
class TQovTopPanel : public QWidget {
    Q_OBJECT

public:
    explicit TQovTopPanel(QWidget* AParent = nullptr);

    TQovTopPanelData& Data() { return FData; }
    const TQovTopPanelData& Data() const { return FData; }

    QPixmap Picleft;
    QPixmap Picright;

    // Playerheight: ATop := the bottom of the team band; the height below it.
    int Playerheight(int& ATop) const;

    // A double click on the name band.
    std::function<void(TQovTopPanel& Sender, TThrowSide ASide)> OnPlayerClicket;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void FollowParent();

    TQovTopPanelData FData;
};

}  // namespace qov
