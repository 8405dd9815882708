#pragma once

#include <QRect>
#include <QString>

namespace qov {

// The rules of the floating scoreboard: the sizes and places of its boxes
// for a window size, its texts, and which box of a pair fits its font. The
// design is a window of 989 x 226 pixels; every box is a ratio of it.

namespace floatratio {
inline constexpr float Windowaspect = 4.3761063f;
inline constexpr float ToplabelAspect = 6.108108f;
inline constexpr float LabelAspect = 3.1830986f;
inline constexpr float Bottomheight = 4.7083335f;
inline constexpr float AveWidth = 7.325926f;
inline constexpr float DartsWidth = 12.844156f;
inline constexpr float Namewidth = 2.3603818f;
inline constexpr float Leftwidth = 5.9578314f;
inline constexpr float Legsetwidth = 12.844156f;
inline constexpr float ArrowWidth = 31.903225f;
}  // namespace floatratio

// The sizes of one column for the window's width and height.
struct TQovFloatdata {
    int Labelheight = 0;
    int Width = 0;
    int TopLabelheight = 0;
    int Width2 = 0;
};
TQovFloatdata FloatColumn(int AWidth, int AHeight, float AWidthRatio);

// The boxes of the window for option AOption (1: a set match) and the shown
// columns.
struct TFloatLayout {
    bool LegsVisible = false;
    QString SetsCaption;  // "SETS", or "LEGS" without the legs column
    QRect labAve, aveL, aveR;
    QRect labDarts, dartsL, dartsR;
    QRect labBestOf, labPlayer1, labPlayer2;
    QRect labRest1, labRest2;
    QRect labLegs, legs1, legs2;
    QRect labSets, sets1, sets2;
    QRect arrow1, arrow2;
    QRect labTourname;
};
TFloatLayout FloatLayout(int AWidth, int AHeight, int AOption, bool AAverages, bool ADarts);

// The client size after the operator moved or sized the window: the height
// of the boxes, and a width cut to the markers' right edge + 10 (never
// enlarged).
QSize FloatSizeAfterMove(const TFloatLayout& ALayout, const QSize& AClient);

// A name as the board shows it: upper case, a leading "VAN DER ", "VAN DEN ",
// "VAN DE " or "VAN " (the first that matches) in lower case.
QString GetDutchName(const QString& AName);
// The best-of line: the upper-cased description + "-" + the best-of text, or
// the upper-cased best-of text alone without a description.
QString FloatBestOfText(const QString& ADescription, const QString& ABestOf);

// The left edge of a window AWindowWidth wide stored at AStoredLeft on a
// desktop ADesktopWidth wide: 5 pixels inside the right end when the stored
// edge lies beyond it.
int FloatLeftOnDesktop(int AStoredLeft, int AWindowWidth, int ADesktopWidth);

// Which box of a legs, sets or points-left pair fits its font: the one whose
// caption reads as the greater number (0 when none); the upper one when equal.
// True for the upper box.
bool UpperBoxFits(const QString& AUpper, const QString& ALower);
// Which average box fits after AChanged changed: the other one when the
// changed text has at most 5 characters and the other more. True for the
// changed box.
bool ChangedAverageFits(const QString& AChanged, const QString& AOther);

}  // namespace qov
