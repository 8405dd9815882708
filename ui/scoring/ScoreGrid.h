#pragma once

#include "domain/scoring/ScoreSheet.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPointer>

#include <array>
#include <functional>

namespace qov {

// Background picture settings of a score sheet; kept and repainted on
// change, not drawn by the sheet itself.
struct TBackGround {
    QImage Bitmap;
    int Color = static_cast<int>(0xFF000005);  // the window system colour
    int Left = 0;
    int Top = 0;
};

// The X01 score sheet control of one side of a match: two columns (the visit
// score and the points left after it), one row per visit of the current leg.
// The control holds the sheet's rules (ScoreSheet) and paints them; it hands
// them its input: a click on a score opens its correction, and the private
// messages msg::scoregrid::TypeScore (type a score into the bound input and
// press Enter) and DartsAnswer (answer the darts question of a checkout).
class TScoreGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TScoreGrid(QWidget* AOwner = nullptr);
    ~TScoreGrid() override;

    // The rules and the visits of the side. A change of its rows per leg fits
    // rows and font to the control.
    ScoreSheet& Sheet() { return FSheet; }
    const ScoreSheet& Sheet() const { return FSheet; }

    // The window's score input; gets the focus after a click.
    QLineEdit* InputScore() const { return FInputScore; }
    void SetInputScore(QLineEdit* AInput) { FInputScore = AInput; }

    // Colours are Windows colour values (0x00BBGGRR; 0xFF in the top byte for
    // a system colour).
    int Scorecolor = 0x0000FF;
    int Restcolor = 0x000000;
    int Maxcolor = 0xFF0000;
    int MaxFrom = 180;
    int Dividercolor = 0xC0C0C0;
    bool Showdivider = true;
    int Namecolour = 0xC0C0C0;
    int NumDartsBgColor = static_cast<int>(0xFF00000F);  // the button-face system colour
    int LeftFontsize = 0;

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AValue);
    TVAlignMent VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVAlignMent AValue);
    const TBackGround& Background() const { return FBackground; }
    void SetBackground(const TBackGround& AValue);

    // Column widths, row height and font size from the control's size.
    void ResizeSheet();
    int ColWidth() const { return FColWidth; }
    int RowHeight() const { return FRowHeight; }
    // The font of a text in column ACol: the sheet's font, made smaller when
    // the text would be wider than the column.
    QFont CellFont(int ACol, const QString& AText) const;

    using TClickCellEvent = std::function<void(TScoreGrid& Sender, int ARow, int ACol)>;
    // While painting column 0 of a row: a name text for that row.
    using TBeforePaintEvent = std::function<void(TScoreGrid& Sender, int APlayer, int ARow, QString& AText)>;
    void SetOnClickCell(TClickCellEvent AHandler) { FOnClickCell = std::move(AHandler); }
    void SetOnBeforePaint(TBeforePaintEvent AHandler) { FOnBeforePaint = std::move(AHandler); }

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    // The sheet changed: keep its selected row in sight and draw it again.
    void Repaint();
    QRect CellRect(int ACol, int ARow) const;
    // Where the silver line that closes the points-left column stands, in the
    // viewport's coordinates.
    int SilverLineX() const;
    // The part of cell ACell of column ACol that its text is aligned in.
    QRect TextRect(int ACol, const QRect& ACell) const;
    void PaintScoreCell(QPainter& APainter, const QRect& ARect, int ARow);
    void PaintRestCell(QPainter& APainter, const QRect& ARect, int ARow);
    Qt::Alignment TextAlignment(Qt::Alignment AHorizontal) const;
    void UpdateScrollRange();

    QPointer<QLineEdit> FInputScore;
    Qt::Alignment FAlignment = Qt::AlignRight;
    TVAlignMent FVertAlignment = TVAlignMent::vaCenter;
    TBackGround FBackground;
    int FColWidth = 0;
    int FRowHeight = 0;
    // The font size of each text painted, fitted to its column, per column.
    mutable std::array<QHash<QString, int>, 2> FFittedSizes;
    TClickCellEvent FOnClickCell;
    TBeforePaintEvent FOnBeforePaint;
    ScoreSheet FSheet;
};

}  // namespace qov
