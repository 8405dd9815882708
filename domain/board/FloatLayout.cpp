/*
 * Works out the floating scoreboard's boxes from the window size and holds its small text and
 * fitting rules, all as functions without state. FloatLayout places the columns from left to
 * right, each from the one before, and FloatSizeAfterMove derives the client size from that
 * result.
 */
#include "domain/board/FloatLayout.h"

#include <QSize>

#include <cmath>

namespace qov {

namespace {

// The ratios are single-precision values divided at full precision: 989 /
// 12.844156 is a hair below 77, which makes the darts column 75 wide.
int Part(int ASize, float ARatio)
{
    return static_cast<int>(std::trunc(double(ASize) / double(ARatio))) - 1;
}

}  // namespace

TQovFloatdata FloatColumn(int AWidth, int AHeight, float AWidthRatio)
{
    TQovFloatdata data;
    data.TopLabelheight = Part(AHeight, floatratio::ToplabelAspect);
    data.Labelheight = Part(AHeight, floatratio::LabelAspect);
    data.Width = Part(AWidth, AWidthRatio);
    return data;
}

TFloatLayout FloatLayout(int AWidth, int AHeight, int AOption, bool AAverages, bool ADarts)
{
    TFloatLayout l;
    l.LegsVisible = AOption == 1;
    l.SetsCaption = l.LegsVisible ? QStringLiteral("SETS") : QStringLiteral("LEGS");
    const int th = Part(AHeight, floatratio::ToplabelAspect);
    const int lh = Part(AHeight, floatratio::LabelAspect);

    // The previous column's upper box: its place decides the next column's.
    QRect previous;
    bool first = true;
    // Places one column and remembers it, so the calls below must run from left to right. The
    // first column starts at 0 under the caption row. The lower box overlaps the upper by one
    // pixel row: at a height of 240 the boxes are 74 high and start at 38 and 111.
    const auto place = [&](QRect* ACaption, QRect& AUpper, QRect& ALower, int AWidthOfColumn, int ACaptionWidth,
                           int AGap) {
        const int x = first ? 0 : previous.left() + previous.width() + AGap;
        const int top = first ? th : previous.top();
        if (ACaption)
            *ACaption = QRect(x, 0, ACaptionWidth, th);
        AUpper = QRect(x, top, AWidthOfColumn, lh);
        ALower = QRect(x, top + lh - 1, AWidthOfColumn, lh);
        previous = AUpper;
        first = false;
    };
    const int legsWidth = Part(AWidth, floatratio::Legsetwidth);
    if (AAverages)
        place(&l.labAve, l.aveL, l.aveR, Part(AWidth, floatratio::AveWidth), Part(AWidth, floatratio::AveWidth), 2);
    if (ADarts)
        place(&l.labDarts, l.dartsL, l.dartsR, Part(AWidth, floatratio::DartsWidth),
              Part(AWidth, floatratio::DartsWidth), 2);
    const int nameWidth = Part(AWidth, floatratio::Namewidth);
    const int restWidth = Part(AWidth, floatratio::Leftwidth);
    // Without the legs column the name column takes over its width: 422 + 76 = 498 in a window
    // 1000 wide. The best-of caption spans the name and rest columns together.
    const int widen = l.LegsVisible ? 0 : legsWidth;
    place(&l.labBestOf, l.labPlayer1, l.labPlayer2, nameWidth + widen, nameWidth + restWidth + widen, 2);
    place(nullptr, l.labRest1, l.labRest2, restWidth, 0, 0);
    if (l.LegsVisible)
        place(&l.labLegs, l.legs1, l.legs2, legsWidth, legsWidth, 2);
    place(&l.labSets, l.sets1, l.sets2, legsWidth, legsWidth, 2);
    place(nullptr, l.arrow1, l.arrow2, Part(AWidth, floatratio::ArrowWidth), 0, -1);

    // The tournament line runs from the first shown column to the right edge of the sets column,
    // leaving out the arrows.
    const int left = AAverages ? l.labAve.left() : ADarts ? l.labDarts.left() : l.labBestOf.left();
    const int right = l.sets1.left() + l.sets1.width();
    l.labTourname = QRect(left, l.labPlayer2.top() + l.labPlayer2.height() - 1, right - left,
                          static_cast<int>(std::trunc(double(AHeight) / double(floatratio::Bottomheight))));
    return l;
}

QSize FloatSizeAfterMove(const TFloatLayout& ALayout, const QSize& AClient)
{
    const int height = ALayout.labBestOf.height() + 2 * ALayout.labPlayer1.height() + ALayout.labTourname.height() - 1;
    const int markersRight = ALayout.arrow1.left() + ALayout.arrow1.width() + 10;
    return {std::min(AClient.width(), markersRight), height};
}

QString GetDutchName(const QString& AName)
{
    // Longer prefixes come first, as "VAN " would also match "VAN DER BERG" and give "van DER
    // BERG" instead of "van der BERG". The match is case-sensitive, and the trailing space keeps
    // "VANESSA" unchanged.
    for (const char* prefix : {"VAN DER ", "VAN DEN ", "VAN DE ", "VAN "}) {
        const QString upper = QString::fromLatin1(prefix);
        if (AName.startsWith(upper))
            return upper.toLower() + AName.mid(upper.size());
    }
    return AName;
}

QString FloatBestOfText(const QString& ADescription, const QString& ABestOf)
{
    if (ADescription.isEmpty())
        return ABestOf.toUpper();
    return ADescription.toUpper() + QLatin1Char('-') + ABestOf.toUpper();
}

int FloatLeftOnDesktop(int AStoredLeft, int AWindowWidth, int ADesktopWidth)
{
    // A stored edge of 2500 for a window 989 wide on a desktop of 1920 becomes 1920 - 989 - 5 =
    // 926. An edge of exactly 1920 is kept.
    return AStoredLeft > ADesktopWidth ? ADesktopWidth - AWindowWidth - 5 : AStoredLeft;
}

bool UpperBoxFits(const QString& AUpper, const QString& ALower)
{
    // Compared as numbers, so "10" beats "9"; toInt gives 0 for a text that is no number.
    return AUpper.toInt() >= ALower.toInt();
}

bool ChangedAverageFits(const QString& AChanged, const QString& AOther)
{
    // "95.21" changed beside "100.20" gives false, as 5 characters meet 6; two texts of 6 give
    // true.
    return !(AChanged.size() <= 5 && AOther.size() > 5);
}

}  // namespace qov
