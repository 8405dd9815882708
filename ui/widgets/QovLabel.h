#pragma once

#include "engine/shell/LabelRules.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

namespace qov {

// The scoreboard label: a text label with a two-colour gradient (or a
// gradient line), a frame, a marker of who throws (triangle or bullet), a font
// that can be fitted to the box, a small coloured last value in a corner and
// a small bottom text. The score windows and the floating scoreboard are
// built from it. Colours are Windows colour values.
class TQovLabel : public QWidget {
    Q_OBJECT

public:
    enum class TEllipsType { etNone, etEndEllips, etPathEllips };
    enum class TGradientType { gtFullHorizontal, gtFullVertical, gtBottomLine, gtCenterLine, gtTopLine };
    enum class TGradientDirection { gdLeftToRight, gdRightToLeft };
    enum class TGradientOrientation { goHorizontal, goVertical };
    enum class TVAlignment { vaTop, vaCenter, vaBottom };
    enum class TArrowtype { atArrow, atBullet };
    enum class TLayout { tlTop, tlCenter, tlBottom };

    explicit TQovLabel(QWidget* AParent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValue);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AValue);
    // The label's font; a change repaints.
    void SetLabelFont(const QFont& AFont);

    // The colour of the caption (the font's colour).
    int FontColor = 0;
    int Color = 0xFFFFFF;
    int ColorTo = 0xFFFFFF;
    TEllipsType EllipsType = TEllipsType::etNone;
    TGradientType GradientType = TGradientType::gtFullHorizontal;
    TGradientDirection GradientDirection = TGradientDirection::gdLeftToRight;
    TGradientOrientation Orientation = TGradientOrientation::goHorizontal;
    TVAlignment VAlignment = TVAlignment::vaTop;
    TLayout Layout = TLayout::tlTop;
    int Indent = 0;
    int LineWidth = 2;
    bool Border = false;
    int Bordercolour = 0;
    bool Transparent = false;
    bool TransparentText = false;
    bool Arrow = false;
    TArrowtype Arrowtype = TArrowtype::atArrow;
    TArrowDirection Arrowdirection = TArrowDirection::adLeft;
    TArrowpos Arrowside = TArrowpos::apLeft;
    int Arrowcolour = 0x0000FF;
    int DivFactor = 4;
    int DefaultFontSize = 0;
    bool ShowLastValue = false;
    QString Lastvalue;
    int LastvalFontsize = 10;
    TArrowpos LastValPosition = TArrowpos::apRight;
    bool Uppercase = false;
    QString Bottomtext;
    int Bottomtextcolour = 0;
    TArrowpos Bottomtextpos = TArrowpos::apLeft;

    int Borderwidth() const { return FBorderwidth; }
    void SetBorderwidth(int AValue);
    bool Autosizefont() const { return FAutosizefont; }
    void SetAutosizefont(bool AValue);

    // Caption := the decimal text; := "%2.2f" with a point.
    void SetIntValue(int AValue);
    void SetFloatValue(float AValue);
    // The font back to DefaultFontSize.
    void SetToDefaultFontSize();
    // With Autosizefont and a caption: the font fitted to the box (the
    // caption measured in upper case with AUppercase).
    void SetTheFontsize(bool AUppercase, bool ASetMaxSize);
    // Fits the font (with Uppercase) when the caption does not fit the width.
    void CheckFontSize();

    // Called after the caption changed.
    std::function<void(TQovLabel& Sender)> OnChange;

    // The number of gradient bands a paint of the background draws.
    int GradientSteps() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void FitFont(bool AUppercase);
    QString ShownText() const;

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    int FBorderwidth = 1;
    bool FAutosizefont = false;
};

}  // namespace qov
