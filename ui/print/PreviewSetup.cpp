/*
 * Prepares previews for the kinds of printout and makes the canvas with the background picture
 * that reports draw on. The set-up functions all end in SetupPreview, which applies resolution,
 * paper, margins and orientation in a fixed order. AttachPreview joins the two sides, handing the
 * preview to the canvas once it is set up.
 */
#include "ui/print/PreviewSetup.h"

#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/print/NicePreview.h"
#include "ui/reports/QovCanvas.h"

namespace qov {

namespace {

constexpr int BackgroundPictureType = 1;

}  // namespace

void SetupPreview(TNicePreview& APreview, const TPreviewSetup& ASetup)
{
    APreview.SetDpi(ASetup.Dpi);
    APreview.SetPapertype(ASetup.Papertype);
    // The margins are kept in pixels, so the resolution has to be set before they are converted:
    // 10 mm are about 38 pixels at 96 dpi and about 59 at 150.
    APreview.MarginLeft = APreview.MarginRight = APreview.MMtoPix(ASetup.MarginLeftRight);
    APreview.MarginTop = APreview.MarginBottom = APreview.MMtoPix(ASetup.MarginTopBottom);
    APreview.SetOrientation(ASetup.Orientation);
}

void SetupHiddenPreview(TNicePreview& APreview, TPrinterOrientation AOrientation, int ADpi)
{
    TPreviewSetup setup;
    setup.Dpi = ADpi;
    setup.Orientation = AOrientation;
    SetupPreview(APreview, setup);
    APreview.hide();
}

void SetupCardPreview(TNicePreview& APreview, const QString& ATitle)
{
    TPreviewSetup setup;
    setup.Dpi = 150;
    setup.MarginLeftRight = 0;
    setup.MarginTopBottom = 0;
    SetupPreview(APreview, setup);
    APreview.Clear();
    APreview.SetTitle(ATitle);
}

std::unique_ptr<TQovCanvas> CreateBackgroundCanvas(bool AKeepPositions, DbConnection* AConnection)
{
    auto canvas = std::make_unique<TQovCanvas>();
    if (!AKeepPositions) {
        canvas->SetBitmapoffsetH(Setting::Bgpicposition.Read());
        canvas->SetBitmapoffsetV(Setting::Bgpicpositionh.Read());
    }
    // The picture is loaded only with the setting on and a connection given; a null connection
    // also leaves the canvas without one.
    if (Setting::Bgpicdrawsheet.Read() && AConnection)
        // A background that cannot be read leaves the page plain.
        canvas->SetBitmap(TQovUtil::LoadPictureFromDatabase(BackgroundPictureType, *AConnection).valueOr(QImage()));
    return canvas;
}

void AttachPreview(TQovCanvas& ACanvas, TNicePreview& APreview, const TPreviewSetup& ASetup)
{
    SetupPreview(APreview, ASetup);
    ACanvas.SetPreview(&APreview);
}

}  // namespace qov
