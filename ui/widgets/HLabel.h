#pragma once

#include "engine/shell/LabelRules.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qov {

// The small header that names the value of a header label; the value label
// owns and places it.
class TTopLabel : public QWidget {
    Q_OBJECT

public:
    explicit TTopLabel(QWidget* AParent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& AValue);
    int Color = 0xEDF1F1;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    bool Upper = false;
    int FontColor = 0;

    std::function<void()> OnClick;

    // The font the caption is drawn in: the label's own, smaller for a
    // caption too wide for the label.
    QFont DrawFont() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    QString ShownCaption() const;

    QString FCaption;
};

// The header label: a value (a count, an average, a score) in a coloured
// rounded box with a separate small header that names it, above the box by
// default; an optional extra text in a corner and a yellow dot. Colours are
// Windows colour values.
class THLabel : public QWidget {
    Q_OBJECT

public:
    enum class TExtratextpos {
        etLeft, etRight, etLeftBottom, etRightBottom, etCenterBottom, etLeftTop, etRightTop, etCenterTop
    };

    explicit THLabel(QWidget* AParent = nullptr);
    ~THLabel() override;

    const QString& Caption() const { return FCaption; }
    // A changed caption fires OnChange and repaints.
    void SetCaption(const QString& AValue);

    Qt::Alignment AlignMent = Qt::AlignHCenter;
    int Color = 0xB99D7F;
    int FontColor = 0;
    QFont ValueFont;
    QString ExtraText;
    TExtratextpos Extratextpos = TExtratextpos::etLeftBottom;
    QFont Extratextfont;
    int ExtraFontColor = 0x00FFFF;
    bool Marker = false;
    int Id = 0;

    bool AutosizeFonts() const { return FAutosizeFonts; }
    void SetAutosizeFonts(bool AValue) { FAutosizeFonts = AValue; }
    double ScaleFontBy() const { return FScaleFontBy; }
    // Values below 0.2, above 1.0 or equal to the current one are ignored;
    // otherwise the fonts are scaled at once.
    void SetScaleFontBy(double AValue);

    bool Hideheader() const { return FHideheader; }
    void SetHideheader(bool AValue);
    TTLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TTLabelPosition AValue);
    int LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int AValue);
    QString HeaderText() const;
    void SetHeaderText(const QString& AValue);
    // 0 when the header is gone.
    int HeaderHeight() const;
    void SetHeaderHeight(int AValue);

    // The header; nullptr once it has been freed from outside.
    TTopLabel* Toplabel() const { return FHeader; }

    // The outer extent of box and header when the header stands above.
    int AbsTop() const;
    int AbsHeight() const;

    std::function<void(THLabel& Sender)> OnChange;
    std::function<void(THLabel& Sender)> OnHeaderClick;

    // The size the value is drawn in now (smaller than the font's for a
    // caption too wide for the box, small enough for the whole caption to
    // show), in the unit of ValueFont: pixels when a window sized it in
    // pixels, otherwise points.
    int ValueDrawSize() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    // Where the value is drawn.
    QRect ValueTextRect() const;
    void PlaceHeader();
    void ScaleFonts();

    QString FCaption = QStringLiteral("0");
    QPointer<TTopLabel> FHeader;
    bool FAutosizeFonts = false;
    double FScaleFontBy = 0.8;
    bool FHideheader = false;
    TTLabelPosition FLabelPosition = TTLabelPosition::lpAbove;
    int FLabelSpacing = 1;
};

// ALabel in a cell for a layout, with room beside its box for its header:
// the header stands outside the label's own rectangle, where a layout would
// put the next widget.
QWidget* HeaderLabelCell(THLabel& ALabel, QWidget* AParent);

}  // namespace qov
