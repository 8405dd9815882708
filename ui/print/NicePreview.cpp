/*
 * Records the pages of a printout as pictures, shows them in a scrolling and zooming view, and
 * plays them back to a printer, an image or a PDF file. BeginPage hands out a painter and EndPage
 * completes the recording; RecomputeLayout then places the pages for the view, which paintEvent
 * draws. After WriteStraightToPDF the pages in the range go directly into the file and are not
 * kept, until SaveAsPDF finishes it. PlayPage does the scaling for the recorded pages, whatever
 * the target.
 */
#include "ui/print/NicePreview.h"

#include "domain/util/MessageBoxes.h"
#include "platform/PdfDocumentInfo.h"
#include "ui/print/Printers.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

constexpr int SmallChange = 5;
constexpr int LargeChange = 20;
// The resolution of the PDF files: the pages are vector pictures, so it
// only sets how finely positions are written.
constexpr int PdfResolution = 1200;

// Anything other than landscape counts as portrait.
QPageLayout::Orientation PageOrientation(TPrinterOrientation AOrientation)
{
    return AOrientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

TNicePreview::TNicePreview(QWidget* AParent) : QAbstractScrollArea(AParent)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Dark));
    viewport()->setPalette(colours);
    // paintEvent fills the background itself, so Qt need not do it first.
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(SmallChange);
    horizontalScrollBar()->setPageStep(LargeChange);
    verticalScrollBar()->setSingleStep(SmallChange);
    resize(200, 200);
    UpdatePageSize();
    MarginLeft = MarginTop = MarginRight = MarginBottom = MMtoPix(10);
    RecomputeLayout();
}

// The state of a PDF file written while its pages are drawn. Writer stands before Painter on
// purpose: members are destroyed in reverse order, so the painter goes before the device it paints
// on.
struct TNicePreview::StraightPdf {
    StraightPdf(const QString& AFilename, int AFirst, int ALast)
        : Filename(AFilename), Writer(AFilename), First(AFirst), Last(ALast)
    {
    }

    QString Filename;
    QPdfWriter Writer;
    QPainter Painter;
    int First;
    // placeholder
    int Last;
    // Pages begun, and whether one has been written into the file.
    int Pages = 0;
    bool Written = false;
    bool Failed = false;
};

// Defined here, where StraightPdf is a complete type, as its unique_ptr needs for deleting it.
TNicePreview::~TNicePreview() = default;

// Opens a page and returns the painter for it, which the preview owns. The page is recorded in
// FPages, written into the straight PDF file, or drawn on a throwaway picture when it lies outside
// the file's range. OnPageBegun is told the page number in all three cases.
QPainter* TNicePreview::BeginPage()
{
    // The previous painter must end first, because its picture may be replaced below.
    EndPage();
    auto page = std::make_unique<Page>();
    page->Size = FPageSize;
    page->Picture.setBoundingRect(QRect(QPoint(0, 0), FPageSize));
    if (FStraight && !FStraight->Failed) {
        StraightPdf& pdf = *FStraight;
        // Skipped pages are counted too, so the range means page numbers of the printout. With
        // First 2 and Last 3, page 1 is skipped, page 2 begins the file, page 3 follows and page 4
        // is skipped.
        const int number = ++pdf.Pages;
        const bool inRange = number >= pdf.First && (pdf.Last <= 0 || number <= pdf.Last);
        // The file is begun with its first page: a printout without pages
        // in the range leaves no file behind.
        pdf.Failed = inRange && !pdf.Written && !pdf.Painter.begin(&pdf.Writer);
        if (inRange && !pdf.Failed) {
            // From the second written page on: a new sheet is begun, and restore takes back the
            // scale of the page before, which would otherwise multiply with the new one.
            if (pdf.Written) {
                pdf.Writer.newPage();
                pdf.Painter.restore();
            }
            pdf.Written = true;
            // The painter keeps the page's pixels at Dpi as the recorded
            // pages do; each page starts from a fresh state.
            pdf.Painter.save();
            // At 96 pixels per inch the factor is 1200 / 96 = 12.5.
            const double scale = double(PdfResolution) / FDpi;
            pdf.Painter.scale(scale, scale);
            if (OnPageBegun)
                OnPageBegun(pdf.Pages);
            // LastCanvas stays empty here, so EndPage leaves this painter alone; it stays open
            // from page to page until FinishStraightPdf ends it.
            return &pdf.Painter;
        }
        // A page outside the range (or of a file that could not be begun) is
        // drawn on a picture that is not kept.
        FStraightSkipped = std::move(page);
        LastCanvas = std::make_unique<QPainter>(&FStraightSkipped->Picture);
        if (OnPageBegun)
            OnPageBegun(pdf.Pages);
        return LastCanvas.get();
    }
    FPages.push_back(std::move(page));
    RecomputeLayout();
    // The painter points into the page, which is held by a pointer of its own and so stays put
    // when FPages grows.
    LastCanvas = std::make_unique<QPainter>(&FPages.back()->Picture);
    if (OnPageBegun)
        OnPageBegun(PageCount());
    return LastCanvas.get();
}

void TNicePreview::EndPage()
{
    // Without an open page there is nothing to do, so further calls are harmless.
    if (!LastCanvas)
        return;
    LastCanvas->end();
    LastCanvas.reset();
    viewport()->update();
}

void TNicePreview::Clear()
{
    // The open painter draws on a picture in FPages and has to end before the pages are destroyed.
    EndPage();
    FPages.clear();
    FPageIndex = -1;
    FPageAnchor = {};
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    RecomputeLayout();
    viewport()->update();
}

// Applies to pages begun from now on; a recorded page keeps the Size it was given.
void TNicePreview::SetOrientation(TPrinterOrientation AValue)
{
    FOrientation = AValue;
    UpdatePageSize();
}

void TNicePreview::SetPapertype(TPaperType AValue)
{
    FPapertype = AValue;
    UpdatePageSize();
}

void TNicePreview::UpdatePageSize()
{
    FPageSize = PagePixels(FPapertype, FOrientation, FDpi);
}

void TNicePreview::Changed()
{
    if (OnChange)
        OnChange();
}

// Works out zoom, page positions and scroll offsets afresh. Without pages it empties the layout
// and sets the page index to -1.
void TNicePreview::RecomputeLayout()
{
    if (FPages.empty()) {
        FPageIndex = -1;
        FLayout = {};
        SyncScrollBars();
        return;
    }
    const QSize client = viewport()->size();
    // The fitting modes depend on the window's size, so their factor is worked out again each
    // time. A custom zoom keeps the factor the user has chosen.
    if (LastZoom != TZoomMode::zmCustom) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        FMagnification = ZoomFactor(LastZoom, client, FPageSize, bar, bar);
    }
    TPreviewLayoutInput input;
    input.Client = client;
    input.Page = FPageSize;
    input.PageCount = PageCount();
    input.Magnification = FMagnification;
    input.WholePage = IsWholePage;
    input.Anchor = FPageAnchor;
    FLayout = LayOutPages(input);
    SyncScrollBars();
    FPageIndex = 1;
    Changed();
}

void TNicePreview::SyncScrollBars()
{
    // Setting one bar calls scrollContentsBy, which copies both bars into FLayout. Without the
    // flag, moving the horizontal bar would overwrite VertOffset with the vertical bar's old value
    // before it is used below.
    FSyncing = true;
    horizontalScrollBar()->setRange(0, FLayout.MaxHScroll);
    horizontalScrollBar()->setValue(FLayout.HorzOffset);
    verticalScrollBar()->setRange(0, FLayout.MaxVScroll);
    verticalScrollBar()->setPageStep(FLayout.PageH + PageGap);
    verticalScrollBar()->setValue(FLayout.VertOffset);
    FSyncing = false;
}

void TNicePreview::ApplyZoom(TZoomMode AMode, bool AWholePage)
{
    IsWholePage = AWholePage;
    LastZoom = AMode;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetMagnification(ZoomFactor(AMode, viewport()->size(), FPageSize, bar, bar));
    // SetMagnification returns early when the factor has not changed, so the layout is made here
    // as well to take up the new mode.
    RecomputeLayout();
    viewport()->update();
}

void TNicePreview::ViewActualSize()
{
    ApplyZoom(TZoomMode::zmActualSize, false);
}

void TNicePreview::ViewFitToWidth()
{
    ApplyZoom(TZoomMode::zmFitToWidth, false);
}

void TNicePreview::ViewWholePage()
{
    ApplyZoom(TZoomMode::zmWholePage, true);
}

void TNicePreview::ViewTwoPage()
{
    ApplyZoom(TZoomMode::zmTwoPages, false);
}

void TNicePreview::ViewFourPage()
{
    ApplyZoom(TZoomMode::zmFourPages, false);
}

void TNicePreview::SetMagnification(float AValue)
{
    // Both limits are excluded, and the negated form also turns away a value that is not a number.
    if (!(AValue > 0.1f && AValue < 5.0f) || AValue == FMagnification)
        return;
    FMagnification = AValue;
    // Without a clicked point the zoom holds on to the middle of the current page's top edge. The
    // anchor counts pages from 0: page index 3 gives page 2.
    if (FPageAnchor.Page == -1)
        FPageAnchor = {std::max(0, FPageIndex - 1), PageWidth() / 2, 0};
    RecomputeLayout();
    viewport()->update();
}

void TNicePreview::SetPreviewMode(TPreviewMode AValue)
{
    if (AValue == FPreviewMode)
        return;
    FPreviewMode = AValue;
    switch (AValue) {
    case TPreviewMode::pmNormal: viewport()->unsetCursor(); break;
    case TPreviewMode::pmDrag: viewport()->setCursor(Qt::OpenHandCursor); break;
    case TPreviewMode::pmZoomIn:
    case TPreviewMode::pmZoomOut:
        viewport()->setCursor(Qt::CrossCursor);
        // Zooming by clicks sets its own factor; under a fitting mode the next layout would
        // replace it.
        LastZoom = TZoomMode::zmCustom;
        break;
    }
    Changed();
}

// Marks the page as current and repaints its frame but does not scroll; callers that move the view
// do so themselves.
void TNicePreview::SetPageIndex(int AValue)
{
    if (AValue == FPageIndex)
        return;
    FPageIndex = AValue;
    viewport()->update();
    Changed();
}

void TNicePreview::GotoFirstPage()
{
    // The anchor is dropped so that the new layout does not hold on to the point last clicked.
    FPageAnchor = {};
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    RecomputeLayout();
    FPageIndex = 1;
    viewport()->update();
}

// Scrolls by one page height and the gap, down for 1 and up for -1, and stops at the ends of the
// range.
void TNicePreview::ScrollPages(int ADirection)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + ADirection * (FLayout.PageH + PageGap), 0, FLayout.MaxVScroll));
}

void TNicePreview::GotoLastPage()
{
    if (FPages.empty())
        return;
    verticalScrollBar()->setValue(std::max(0, FLayout.MaxVScroll - PageGap));
    SetPageIndex(PageCount());
}

void TNicePreview::Next()
{
    if (FPageIndex >= PageCount())
        return;
    ScrollPages(1);
    SetPageIndex(FPageIndex + 1);
}

void TNicePreview::Prior()
{
    if (FPageIndex < 2)
        return;
    ScrollPages(-1);
    SetPageIndex(FPageIndex - 1);
}

// Draws a recorded page into ATarget. AIndex counts from 0, and an index outside the pages draws
// nothing. The painter's state is the same afterwards.
void TNicePreview::PlayPage(int AIndex, QPainter& APainter, const QRectF& ATarget) const
{
    if (AIndex < 0 || AIndex >= PageCount())
        return;
    const Page& page = *FPages[std::size_t(AIndex)];
    APainter.save();
    APainter.translate(ATarget.topLeft());
    // A page 800 pixels wide in a target 10000 wide is enlarged 12.5 times. Width and height are
    // scaled separately, so the page fills the target even if its shape differs.
    APainter.scale(ATarget.width() / page.Size.width(), ATarget.height() / page.Size.height());
    // Playing a picture scales it from its own resolution to the device's;
    // the target rectangle already gives the scale.
    if (const QPaintDevice* device = APainter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        APainter.scale(double(page.Picture.logicalDpiX()) / device->logicalDpiX(),
                       double(page.Picture.logicalDpiY()) / device->logicalDpiY());
    // With a picture of 96 dots per inch on a device of 1200, drawPicture enlarges by 12.5 and the
    // factor 0.08 set above cancels it.
    APainter.drawPicture(0, 0, page.Picture);
    APainter.restore();
}

// Gives an empty image for a page that does not exist or a resolution of 0 or less.
QImage TNicePreview::PageImage(int AIndex, int ADpi) const
{
    if (AIndex < 0 || AIndex >= PageCount() || ADpi <= 0)
        return {};
    const QSize size = FPages[std::size_t(AIndex)]->Size;
    // At 300 dots per inch over 96 the scale is 3.125, so a page 800 pixels wide becomes 2500. The
    // lower limit of 1 keeps a tiny result from becoming a null image.
    const double scale = double(ADpi) / FDpi;
    QImage image(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))), QImage::Format_RGB32);
    // Set before the painter is made, since PlayPage reads the resolution from the device. An inch
    // is 0.0254 m: 96 dots per inch are 3780 per metre.
    image.setDotsPerMeterX(int(std::lround(ADpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(ADpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PlayPage(AIndex, painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return image;
}

void TNicePreview::PrintAll(TPrinter& APrinter)
{
    if (FPages.empty() || !APrinter.Device())
        return;
    // A picture can be played in full only after its painter has ended.
    EndPage();
    // The printer's range of pages (from 1; 0 for every page).
    const int first = std::max(1, APrinter.FromPage());
    // The range is cut to the pages there are: 2 to 9 of 5 pages prints 2 to 5, and a start at
    // page 6 prints nothing.
    const int last = APrinter.ToPage() > 0 ? std::min(APrinter.ToPage(), PageCount()) : PageCount();
    if (first > last)
        return;
    // Orientation and document name have to be set before begin, which starts the print job.
    APrinter.SetPageOrientation(PageOrientation(FOrientation));
    APrinter.SetDocName(FTitle);
    QPagedPaintDevice& device = *APrinter.Device();
    QPainter painter;
    if (!painter.begin(&device)) {
        ShowError(QStringLiteral("The printer could not be started."));
        return;
    }
    const QRectF area(0, 0, device.width(), device.height());
    for (int i = first - 1; i < last; ++i) {
        // begin has already opened the first sheet, so a new one is needed only between pages.
        if (i > first - 1)
            device.newPage();
        PlayPage(i, painter, area);
    }
    painter.end();
}

// Must run before a painter begins on the writer, as the first page takes its layout from here.
// The margins are 0 because the recorded pages cover the whole sheet.
void TNicePreview::SetUpPdfWriter(QPdfWriter& AWriter) const
{
    AWriter.setTitle(QStringLiteral("Tolvane"));
    AWriter.setCreator(QStringLiteral("Tolvane"));
    AWriter.setResolution(PdfResolution);
    AWriter.setPageLayout(
        QPageLayout(QPageSize(PaperNumberToPdfSize(FPapertype)), PageOrientation(FOrientation), QMarginsF(0, 0, 0, 0)));
}

// Works on the finished file, so the painter writing it has to be ended first. A failure is shown
// and makes the save count as failed.
bool TNicePreview::AddAuthor(const QString& AFilename) const
{
    if (QString error; !AddPdfDocumentAuthor(AFilename, QStringLiteral("Tolvane"), &error)) {
        ShowError(error);
        return false;
    }
    return true;
}

bool TNicePreview::SaveAsPDF(const QString& AFilename, int AFirst, int ALast)
{
    EndPage();
    // In straight mode the pages are already in the file, so this call just finishes it; name and
    // range were given to WriteStraightToPDF.
    if (FStraight)
        return FinishStraightPdf();
    const int first = std::max(1, AFirst);
    const int last = ALast <= 0 ? PageCount() : std::min(ALast, PageCount());
    if (FPages.empty() || first > last)
        return false;
    {
        // Lives in a block of its own, so the writer is gone before AddAuthor works on the file.
        QPdfWriter writer(AFilename);
        SetUpPdfWriter(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            ShowError(QStringLiteral("Cannot write the file %1.").arg(AFilename));
            return false;
        }
        const double scale = double(PdfResolution) / FDpi;
        for (int page = first; page <= last; ++page) {
            if (page > first)
                writer.newPage();
            const QSize size = FPages[std::size_t(page - 1)]->Size;
            PlayPage(page - 1, painter, QRectF(0, 0, size.width() * scale, size.height() * scale));
        }
        painter.end();
    }
    return AddAuthor(AFilename);
}

// From this call on BeginPage draws into the file. An ALast of 0 or less means up to the last
// page. Nothing is written until a page in the range begins.
void TNicePreview::WriteStraightToPDF(const QString& AFilename, int AFirst, int ALast)
{
    EndPage();
    FStraight = std::make_unique<StraightPdf>(AFilename, std::max(1, AFirst), ALast);
    SetUpPdfWriter(FStraight->Writer);
}

bool TNicePreview::FinishStraightPdf()
{
    // Taken out of the member first, so the preview records pages again whether or not the file
    // turns out well.
    const std::unique_ptr<StraightPdf> pdf = std::move(FStraight);
    FStraightSkipped.reset();
    if (pdf->Failed) {
        ShowError(QStringLiteral("Cannot write the file %1.").arg(pdf->Filename));
        return false;
    }
    // No page fell into the range: false without a message, and no painter to end.
    if (!pdf->Written)
        return false;
    // Answers the save of the last page; end then completes the file.
    pdf->Painter.restore();
    pdf->Painter.end();
    return AddAuthor(pdf->Filename);
}

void TNicePreview::paintEvent(QPaintEvent* AEvent)
{
    QPainter painter(viewport());
    painter.fillRect(AEvent->rect(), palette().color(QPalette::Dark));
    const QRect client = viewport()->rect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < PageCount(); ++i) {
        const QRect page = FLayout.PageRect(i);
        // Pages outside the window or the area to repaint are left out, which spares playing their
        // pictures.
        if (!page.intersects(client) || !page.intersects(AEvent->rect()))
            continue;
        painter.fillRect(page, Qt::white);
        // A shadow 4 pixels wide, along the right and the lower edge.
        painter.fillRect(QRect(page.right() + 1, page.top() + 4, 4, page.height()), Qt::black);
        painter.fillRect(QRect(page.left() + 4, page.bottom() + 1, page.width(), 4), Qt::black);
        PlayPage(i, painter, page);
        painter.setPen(QPen(i + 1 == FPageIndex ? Qt::yellow : Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with a pen of 1 reaches a pixel past the rectangle's size, so it is
        // made smaller to stay on the page.
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }
}

void TNicePreview::resizeEvent(QResizeEvent* AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    RecomputeLayout();
}

// Takes the offsets from the bars and repaints, instead of moving the window's contents, because
// paintEvent places the pages from FLayout.
void TNicePreview::scrollContentsBy(int, int)
{
    if (FSyncing)
        return;
    FLayout.HorzOffset = horizontalScrollBar()->value();
    FLayout.VertOffset = verticalScrollBar()->value();
    viewport()->update();
}

void TNicePreview::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    const TPageAnchor anchor = FLayout.PageAt(AEvent->position().toPoint(), FPageSize, FMagnification);
    // A place in the layout past the last page counts as no page, and the click then ends here
    // with the anchor cleared.
    FPageAnchor = anchor.Page < PageCount() ? anchor : TPageAnchor{};
    if (FPageAnchor.Page < 0)
        return;
    SetPageIndex(FPageAnchor.Page + 1);
    switch (FPreviewMode) {
    case TPreviewMode::pmDrag:
        IsDragging = true;
        FDragStart = AEvent->position().toPoint();
        // The scroll values at the press; mouseMoveEvent adds the whole way moved to them, so
        // rounding or missed events do not add up.
        FDragOffsets = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
        break;
    case TPreviewMode::pmZoomIn:
        IsWholePage = false;
        SetMagnification(std::min(FMagnification + 0.1f, 5.0f));
        break;
    case TPreviewMode::pmZoomOut:
        IsWholePage = false;
        SetMagnification(std::max(FMagnification - 0.1f, 0.1f));
        break;
    case TPreviewMode::pmNormal:
        break;
    }
    setFocus();
}

void TNicePreview::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!IsDragging)
        return;
    // Start minus present position: moving the mouse down by 30 gives -30, the scroll value falls
    // by 30 and the page follows the hand.
    const QPoint moved = FDragStart - AEvent->position().toPoint();
    horizontalScrollBar()->setValue(FDragOffsets.x() + moved.x());
    verticalScrollBar()->setValue(FDragOffsets.y() + moved.y());
}

void TNicePreview::mouseReleaseEvent(QMouseEvent*)
{
    IsDragging = false;
}

void TNicePreview::wheelEvent(QWheelEvent* AEvent)
{
    QScrollBar* bar = verticalScrollBar();
    // Turning the wheel away from the user gives a positive delta and moves the view up; a usual
    // notch of 120 scrolls 120 pixels.
    bar->setValue(std::clamp(bar->value() - AEvent->angleDelta().y(), 0, FLayout.MaxVScroll));
}

}  // namespace qov
