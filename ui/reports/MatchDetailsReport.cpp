/*
 * Prints a match's details by carrying out a ready-made plan: PlanMatchDetails settles each step's
 * box, text, size and alignment, and the loop turns the steps, in their order, into paint calls
 * between BeginDocument and EndDocument.
 */
#include "domain/print/MatchDetailsPlan.h"
#include "ui/reports/DartsReport.h"

namespace qov {

namespace {

TAlignment StepAlignment(TSheetAlign AAlign)
{
    switch (AAlign) {
    case TSheetAlign::Left:
        break;
    case TSheetAlign::Centre:
        return TAlignment::taCenter;
    case TSheetAlign::Right:
        return TAlignment::taRightJustify;
    }
    return TAlignment::taLeftJustify;
}

}  // namespace

void TDartsReport::PrintMatchDetails(int AType, const TDetailsPrintGrid& AGrid, TPrinterOrientation AOrientation)
{
    if (!FPrinter)
        return;
    SetOrientation(AOrientation);
    ReadPaperSize();
    ReadPrintOffset();
    ReadPageResolution();
    if (!BeginDocument(28, 15))
        return;
    // The plan is made only now, from the Page() and FAbsTopStart that hold once the paper has
    // been read and the document is open.
    for (const TDetailsStep& step : PlanMatchDetails(AType, AGrid, Page(), FAbsTopStart)) {
        SetFontSizeStyle(step.Size, false);
        switch (step.Kind) {
        case TDetailsStepKind::Text:
            PaintText(step.Box, step.Text, StepAlignment(step.Align), step.Bold);
            break;
        case TDetailsStepKind::Block:
            PaintTextEx(step.Box, step.Text, StepAlignment(step.Align), step.Bold);
            break;
        case TDetailsStepKind::Rule:
            PaintStraightLineH(step.Box.left(), step.Box.top(), step.Box.width(), step.Pen, Qt::black);
            break;
        }
    }
    EndDocument();
}

}  // namespace qov
