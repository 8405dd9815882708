#pragma once

#include "engine/shell/ScrolltextRules.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QTimer;

namespace qov {

// A one-line ticker: its caption moves continuously across the control and
// fades into the background colour at the control's edges. The text is cut
// out of a strip in the background colour, through which a picture in the
// font colour with faded edges shows. It moves on a timer of the GUI thread.
class TQovScrolltext : public QWidget {
    Q_OBJECT

public:
    explicit TQovScrolltext(QWidget* AParent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValue);
    // Scrolling on or off; off stops the movement at once.
    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    // Milliseconds between two steps.
    int Interval() const;
    void SetInterval(int AValue);
    // Pixels moved per step.
    int PixelStep() const { return FPixelStep; }
    void SetPixelStep(int AValue) { FPixelStep = AValue; }
    TScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TScrollDirection AValue);
    // Width of each fading edge in pixels.
    int EdgeWidth() const { return FEdgeWidth; }
    void SetEdgeWidth(int AValue);
    TEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TEdgeStyle AValue);
    // The background, and the colour the text fades into.
    const QColor& Color() const { return FColor; }
    void SetColor(const QColor& AValue);
    const QColor& FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& AValue);

    // The strip's left edge relative to the control, and the strip's width.
    int Position() const { return FPosition; }
    int StripWidth() const { return FStrip.width(); }

    // One step of the timer: a disabled ticker repaints without moving.
    void Tick();

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void Rebuild();

    QString FCaption;
    bool FActive = false;
    int FPixelStep = 1;
    TScrollDirection FScrollDirection = TScrollDirection::sdLeftToRight;
    int FEdgeWidth = 15;
    TEdgeStyle FEdgeStyle = TEdgeStyle::esBoth;
    QColor FColor;
    QColor FFontColor = Qt::black;
    int FPosition = 0;
    QPixmap FStrip;
    QPixmap FBackground;
    QTimer* FTimer = nullptr;
};

}  // namespace qov
