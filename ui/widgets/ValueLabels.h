#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace qov {

// The small read-only boxes with a sunken edge that show one short value.
// TALabel can draw a red "X" over an "O" across its text (closed numbers of
// the cricket board); TAlLabel shows an optional 16 x 16 picture at its left
// edge. Colours are Windows colour values.
class TValueBox : public QWidget {
    Q_OBJECT

public:
    const QString& Text() const { return FText; }
    // A change repaints, resizes with AutoSize and fires OnChange (not while
    // the window that holds the box is being built: Loading).
    void SetText(const QString& AValue);
    void Clear() { SetText(QString()); }

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AValue);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);
    bool Transparented() const { return FTransparented; }
    void SetTransparented(bool AValue);
    void SetBoxFont(const QFont& AFont);

    int Color = 0xFFFFFF;
    int FontColor = 0;
    QString Field;
    int SpNr = 0;
    bool Loading = false;

    std::function<void(TValueBox& Sender)> OnChange;
    std::function<void(TValueBox& Sender)> onClick;
    std::function<void(TValueBox& Sender)> OnDblClick;

protected:
    TValueBox(QWidget* AParent, const QString& AFontName, int ATextLeft);

    void paintEvent(QPaintEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

    // What the box draws before and after the text.
    virtual void PaintDecoration(QPainter&) {}
    virtual void PaintOverlay(QPainter&) {}
    virtual QColor TextColor() const;
    int TextLeft() const;

    int FTextLeft = 3;

private:
    void ApplyAutoSize();

    QString FText;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FAutoSize = false;
    bool FTransparented = false;
};

class TALabel : public TValueBox {
    Q_OBJECT

public:
    explicit TALabel(QWidget* AParent = nullptr);

    // The text as an integer, 0 when it is none.
    int ToInteger() const;
    bool ShowX() const { return FShowX; }
    void SetShowX(bool AValue);
    int StrikeColor = 0x0000FF;

protected:
    void PaintOverlay(QPainter& APainter) override;
    QColor TextColor() const override;

private:
    bool FShowX = false;
};

class TAlLabel : public TValueBox {
    Q_OBJECT

public:
    explicit TAlLabel(QWidget* AParent = nullptr);

    const QPixmap& Picture() const { return FPicture; }
    void SetPicture(const QPixmap& AValue);
    bool Showpicture() const { return FShowpicture; }
    void SetShowpicture(bool AValue);

    std::function<void(TAlLabel& Sender)> OnPictureDoubleClick;

protected:
    void PaintDecoration(QPainter& APainter) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    bool InPictureStrip(const QPoint& APoint) const;

    QPixmap FPicture;
    bool FShowpicture = false;
};

}  // namespace qov
