#pragma once

#include "ui/reports/ReportSurface.h"

#include <QPointer>

namespace qov {

class TNicePreview;

// The report surface on preview pages: each page a picture of the preview,
// drawn in preview pixels, with the framed header box (title, date stamp,
// background picture or watermark) and the framed footer box.
class TQovCanvas : public TReportSurface {
public:
    TQovCanvas();
    ~TQovCanvas();

    // Takes the preview's page size and sets the printable band (28 mm below
    // the top, 10 mm above the bottom margin). The geometry is copied: set
    // the preview up first, then assign it.
    void SetPreview(TNicePreview* AValue);
    TNicePreview* Preview() const { return FNicepreview; }
    void SetPrintArea(double ATop);
    static float PaperScale(bool) { return 1.0f; }
    void SetFont(double ASize, bool ABold, const QColor& AColor);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation AValue) { FOrientation = AValue; }

    void PrintHeader();
    void PrintFooter();

    // One side of a match box of a draw sheet: the name (with its seed) and
    // the player's average at the right.
    void PaintDrawName(const QString& AName, const QString& AOther, double AValue, int ASeed, const QRect& ARect);

    // The document frame: the first page with its header (false without a
    // preview), a page break (footer, next page, header), and the last
    // footer.
    bool BeginDocument(double ATop);
    void PageBreak();
    void EndDocument();

private:
    QPointer<TNicePreview> FNicepreview;
};

}  // namespace qov
