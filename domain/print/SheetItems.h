#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

namespace qov {

// A printed page as a list of drawn things in tenths of a millimetre, the y
// axis down from the printable area's top-left corner: what a sheet's plan
// puts on the page and the drawing only paints. Texts are tagged with the
// box they fill, so that a test reads a sheet without a printer.

// The paper a sheet is drawn on: its size as it lies in tenths of a
// millimetre, and the printable area's offset from the paper's top-left
// corner.
struct TPrintPaper {
    int Width = 2970;
    int Height = 2100;
    int OffsetLeft = 0;
    int OffsetTop = 0;
};

// One line of a printed statistics table: a player's (or a team's) figures
// of a match. Ave is per dart (the sheet multiplies it by the average
// factor); Near counts the visits from 170 to 179.
struct TPrintStatsRow {
    QString Name;
    bool Win = false;
    int Won = 0;
    int Legsplayed = 0;
    double Ave = 0;
    double TonAve = 0;
    int Points = 0;
    int Darts = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Max = 0;
    QString Totalstext;
    int Near = 0;
};

enum class TPrintItemKind { Frame, Line, Dot, Text, Fill };

// One drawn thing. Rect in tenths of a millimetre (a line runs from its
// top-left to its bottom-right corner); Pen in tenths of a millimetre (0: the
// thinnest line); a dot is the circle filling Rect, a fill the rectangle
// filled with Colour. A text has its Height on the paper, its Qt alignment
// flags and, with Wrap, breaks at the rectangle's width.
struct TPrintItem {
    TPrintItemKind Kind = TPrintItemKind::Text;
    QRect Rect;
    int Pen = 0;
    QColor Colour = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;
    QString Text;
    int Height = 0;
    bool Bold = false;
    bool Italic = false;
    int Align = 0;
    bool Wrap = false;
    // Texts only: the box of the sheet (a value of the sheet's own box list)
    // and where it stands, -1 where it does not apply: the game (or set,
    // or page of legs) from 0, the side (0 left, 1 right), the row and the
    // column.
    int Box = 0;
    int Game = -1;
    int Side = -1;
    int Row = -1;
    int Column = -1;
};

struct TPrintPage {
    std::vector<TPrintItem> Items;
};

// The texts of box ABox on the pages, in drawing order; AGame, ASide, ARow,
// AColumn -1 for any.
std::vector<const TPrintItem*> SheetTexts(const std::vector<TPrintPage>& APages, int ABox, int AGame = -1,
                                          int ASide = -1, int ARow = -1, int AColumn = -1);
// The page (from 0) of the first such text; -1 for none.
int SheetPageOf(const std::vector<TPrintPage>& APages, int ABox, int AGame = -1, int ASide = -1, int ARow = -1,
                int AColumn = -1);

}  // namespace qov
