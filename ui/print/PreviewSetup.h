#pragma once

#include "domain/print/PageGeometry.h"

#include <QString>

#include <memory>

namespace qov {

class DbConnection;
class TNicePreview;
class TQovCanvas;

// How a printout sets up the preview it draws on: resolution, paper,
// margins in millimetres and orientation.
struct TPreviewSetup {
    int Dpi = 96;
    TPaperType Papertype = TPaperType::pA4;
    double MarginLeftRight = 10;
    double MarginTopBottom = 6;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
};

// Sets the preview up in this order: resolution, paper, margins,
// orientation.
void SetupPreview(TNicePreview& APreview, const TPreviewSetup& ASetup);

// The hidden preview of the PDF savers: A4, 10 mm left and right, 6 mm top
// and bottom, the given orientation and resolution; not shown.
void SetupHiddenPreview(TNicePreview& APreview, TPrinterOrientation AOrientation, int ADpi);

// The preview of the card printouts, emptied: A4 portrait at 150 dpi without
// margins, titled ATitle.
void SetupCardPreview(TNicePreview& APreview, const QString& ATitle);

// The report surface of the preview printouts, with the stored background
// picture when the setting asks for it; unless AKeepPositions, the picture's
// place from the settings.
std::unique_ptr<TQovCanvas> CreateBackgroundCanvas(bool AKeepPositions, DbConnection* AConnection);

// Sets the preview up and only then gives it to the surface, which copies
// the page geometry at that moment: a landscape set-up gives landscape
// pages to draw on.
void AttachPreview(TQovCanvas& ACanvas, TNicePreview& APreview, const TPreviewSetup& ASetup);

}  // namespace qov
