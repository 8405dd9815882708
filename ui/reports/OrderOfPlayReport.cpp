/*
 * Lays out match cards in bands down preview pages and opens the window that shows them.
 * ShowOrderOfPlayReport gives the window a callback that sets the footer and job title, then runs
 * PrintOrderOfPlayReport on the canvas. That function opens the document, takes the page frame
 * once and moves a running top from band to band, while TOrderCardPainter turns card units into
 * pixels and draws through the surface's text calls.
 */
#include "ui/reports/OrderOfPlayReport.h"

#include "domain/util/QovVersion.h"
#include "ui/print/PreviewWindow.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/ReportFrame.h"

namespace qov {

namespace {

// A card's geometry in report units (96 to the inch): the width of a card
// and the height of its band.
constexpr double OopCardUnitsWide = 717;
constexpr double OopCardBandUnits = 80;
constexpr double OopUnitMm = 25.4 / 96.0;
constexpr double OopLabelSize = 7;
constexpr double OopFieldSize = 10;
constexpr double OopMatchSize = 24;
constexpr double OopMarkSize = 18;

// Draws the cards of one band from ATop.
class TOrderCardPainter {
public:
    TOrderCardPainter(TReportSurface& ASurface, const TReportFrame& AFrame) : FSurface(ASurface), FFrame(AFrame) {}

    int BandHeight() const { return FFrame.Mm(OopCardBandUnits * OopUnitMm); }

    void Paint(int ATop, const TOopReportCard& ACard)
    {
        FTop = ATop;
        // Both rows tile the same width: 60 + 60 + 60 + 162 and 60 + 222 + 60 end at unit 342,
        // where the players' boxes begin. Moving one edge means moving its neighbours.
        Field(0, 16, 60, 60, QString::number(ACard.Matchnum), OopMatchSize, true, TAlignment::taCenter, 0);
        Label(0, 16, 60, QStringLiteral("MATCH"), TAlignment::taCenter);
        Field(60, 16, 60, 30, ACard.Board, OopFieldSize, false, TAlignment::taCenter);
        Label(61, 16, 60, QStringLiteral("BOARD"));
        Field(120, 16, 60, 30, ACard.Time, OopFieldSize, false, TAlignment::taCenter);
        Label(121, 16, 60, QStringLiteral("TIME"));
        Field(180, 16, 162, 30, ACard.Format, OopFieldSize, false, TAlignment::taLeftJustify);
        Label(181, 16, 60, QStringLiteral("FORMAT"));
        Field(60, 46, 222, 30, ACard.Marker, OopFieldSize, false, TAlignment::taLeftJustify);
        Label(61, 46, 60, QStringLiteral("MARKER"));
        Field(282, 46, 60, 30, ACard.Group, OopFieldSize, false, TAlignment::taCenter);
        Label(283, 46, 60, QStringLiteral("GROUP"));
        Field(342, 16, 285, 30, ACard.Player1, OopFieldSize, true, TAlignment::taLeftJustify);
        Label(343, 16, 280, QStringLiteral("PLAYER"));
        Field(342, 46, 285, 30, ACard.Player2, OopFieldSize, true, TAlignment::taLeftJustify);
        Label(343, 46, 280, QStringLiteral("PLAYER"));
        // This caption sits above its box: from unit 5 for 11 units, which reaches the box's top
        // at 16.
        Label(627, 4, 45, QStringLiteral("START"), TAlignment::taCenter);
        Field(627, 16, 45, 30, ACard.Start1, OopMarkSize, true, TAlignment::taCenter, 0);
        Field(627, 46, 45, 30, ACard.Start2, OopMarkSize, true, TAlignment::taCenter, 0);
        Label(672, 4, 45, QStringLiteral("RES"), TAlignment::taCenter);
        Field(672, 16, 45, 30, ACard.LegSetL, OopMarkSize, true, TAlignment::taCenter, 0);
        Field(672, 46, 45, 30, ACard.LegSetR, OopMarkSize, true, TAlignment::taCenter, 0);
    }

private:
    int X(double AUnits) const
    {
        // Widths stretch with the area while heights stay in millimetres: on an area 1434 pixels
        // wide, unit 60 lies 120 pixels from the left.
        return FFrame.Area.left() + int(double(FFrame.Area.width()) * AUnits / OopCardUnitsWide);
    }
    int Y(double AUnits) const { return FTop + FFrame.Mm(AUnits * OopUnitMm); }
    QRect Box(double ALeft, double ATop, double AWidth, double AHeight) const
    {
        // Built from two corner points, so a box ending at unit 120 and one starting there share a
        // pixel column and their frames coincide.
        return QRect(QPoint(X(ALeft), Y(ATop)), QPoint(X(ALeft + AWidth), Y(ATop + AHeight)));
    }

    // A framed box with its text below the label line (ALabelUnits from its
    // top; 0 centres it in the whole box).
    void Field(double ALeft, double ATop, double AWidth, double AHeight, const QString& AText, double ASize, bool ABold,
               TAlignment AAlign, double ALabelUnits = 12)
    {
        const QRect box = Box(ALeft, ATop, AWidth, AHeight);
        FSurface.PaintRect(box, std::max(1, FFrame.Mm(0.2)), Qt::black);
        // An empty value still leaves its framed box on the card.
        if (AText.isEmpty())
            return;
        QRect text = Box(ALeft + 3, ATop + ALabelUnits, AWidth - 6, AHeight - ALabelUnits);
        FSurface.SetFontSizeStyle(ASize, ABold);
        FSurface.PaintText(text, AText, AAlign, ABold);
    }

    void Label(double ALeft, double ATop, double AWidth, const QString& AText,
               TAlignment AAlign = TAlignment::taLeftJustify)
    {
        FSurface.SetFontSizeStyle(OopLabelSize, false);
        FSurface.PaintText(Box(ALeft + 2, ATop + 1, AWidth - 4, 11), AText, AAlign, false);
    }

    TReportSurface& FSurface;
    const TReportFrame& FFrame;
    int FTop = 0;
};

}  // namespace

void PrintOrderOfPlayReport(TQovCanvas& ACanvas, const std::vector<TOopReportGroup>& AGroups)
{
    if (!ACanvas.Preview())
        return;
    // BeginDocument paints the first header, so the title has to be in place before it.
    if (!AGroups.empty())
        ACanvas.SetTitle(AGroups.front().Title);
    if (!ACanvas.BeginDocument(28))
        return;
    // Taken after BeginDocument, which sets the print band that the frame copies.
    const TReportFrame frame = PreviewFrame(ACanvas);
    TOrderCardPainter painter(ACanvas, frame);
    const int band = painter.BandHeight();
    int top = frame.Area.top();
    for (std::size_t group = 0; group < AGroups.size(); ++group) {
        if (group > 0) {
            // PageBreak prints the next page's header, so the new title comes first; the footer of
            // the page being closed does not use it.
            ACanvas.SetTitle(AGroups[group].Title);
            ACanvas.PageBreak();
            top = frame.Area.top();
        }
        for (const TOopReportCard& card : AGroups[group].Cards) {
            // With an area from 100 to 1000 and a band of 80, eleven cards start at 100 to 900;
            // the twelfth would end at 1060 and moves on. The second test lets a band taller than
            // the area print at the top instead of leaving a page blank.
            if (top + band > frame.Area.bottom() && top > frame.Area.top()) {
                ACanvas.PageBreak();
                top = frame.Area.top();
            }
            painter.Paint(top, card);
            top += band;
        }
    }
    ACanvas.EndDocument();
}

TfrmPreview* ShowOrderOfPlayReport(QMdiArea* AArea, const std::vector<TOopReportGroup>& AGroups,
                                   const QString& AJobname, DbConnection* AConnection)
{
    TfrmPreview* window = OpenPreviewWindow(AArea);
    window->setWindowTitle(AJobname);
    window->DrawReport(TPreviewSetup{}, AConnection, [&](TQovCanvas& ACanvas) {
        ACanvas.SetFooter(GetVersionFooter());
        ACanvas.SetPrintertitle(AJobname);
        PrintOrderOfPlayReport(ACanvas, AGroups);
    });
    return window;
}

}  // namespace qov
