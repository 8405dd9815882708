#pragma once

#include "domain/print/PageGeometry.h"
#include "domain/print/PreviewLayout.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPicture>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QImage;
class QPdfWriter;

namespace qov {

class TPrinter;

enum class TPreviewMode { pmNormal, pmDrag, pmZoomIn, pmZoomOut };

// The print preview and its pages. A printout asks it for a page
// (BeginPage), draws on the painter it hands out in page pixels at Dpi, and
// closes the page (EndPage). The pages are vector pictures: they are shown
// scaled and scrollable, printed stretched over a printer's printable area,
// and written into a PDF file of the paper's size.
class TNicePreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TNicePreview(QWidget* AParent = nullptr);
    ~TNicePreview() override;

    // A new page of PageWidth x PageHeight pixels; the painter stays valid
    // until EndPage.
    QPainter* BeginPage();
    void EndPage();
    int MMtoPix(double AMillimetre) const { return qov::MMtoPix(AMillimetre, FDpi); }
    void Clear();

    void ViewActualSize();
    void ViewFitToWidth();
    void ViewWholePage();
    void ViewTwoPage();
    void ViewFourPage();
    void GotoFirstPage();
    void GotoLastPage();
    void Next();
    void Prior();

    // The pages of the printer's range (all pages when it has none) as one
    // job on APrinter; nothing without pages or for a range past the last.
    void PrintAll(TPrinter& APrinter);
    // Writes the pages AFirst to ALast (counted from 1; 0 and 0: all) into
    // one PDF file with the title and author "Tolvane". Without pages
    // nothing is written. A failure is shown to the operator; false then.
    bool SaveAsPDF(const QString& AFilename, int AFirst = 0, int ALast = 0);
    // For a printout that is only saved: the pages begun from now on are
    // drawn straight into the PDF file AFilename (the pages AFirst to ALast
    // counted from 1; 0 and 0: all) and not kept for showing; SaveAsPDF then
    // closes the file, whatever name it is given. The file is begun with the
    // first page of the range: without one no file is written.
    void WriteStraightToPDF(const QString& AFilename, int AFirst = 0, int ALast = 0);

    // Plays page AIndex (from 0) onto APainter scaled to ATarget.
    void PlayPage(int AIndex, QPainter& APainter, const QRectF& ATarget) const;
    // Page AIndex (from 0) drawn on white paper at ADpi; a null image for a
    // page that does not exist.
    QImage PageImage(int AIndex, int ADpi) const;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;

    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int AValue);
    int PageCount() const { return int(FPages.size()); }
    int PageWidth() const { return FPageSize.width(); }
    int PageHeight() const { return FPageSize.height(); }
    QSize PageSize() const { return FPageSize; }
    float Magnification() const { return FMagnification; }
    void SetMagnification(float AValue);
    TPreviewMode PreviewMode() const { return FPreviewMode; }
    void SetPreviewMode(TPreviewMode AValue);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation AValue);
    TPaperType Papertype() const { return FPapertype; }
    void SetPapertype(TPaperType AValue);
    int Dpi() const { return FDpi; }
    void SetDpi(int AValue) { FDpi = AValue < 96 ? 96 : AValue; }

    // Raised after every layout, page change and mode change.
    std::function<void()> OnChange;
    // Raised when a page has been begun, with the number of pages.
    std::function<void(int)> OnPageBegun;

    // The screen layout of the pages (for the tests and the window).
    const TPreviewLayout& Layout() const { return FLayout; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    struct Page {
        QPicture Picture;
        QSize Size;
    };
    void RecomputeLayout();
    void ApplyZoom(TZoomMode AMode, bool AWholePage);
    void UpdatePageSize();
    void SyncScrollBars();
    void Changed();
    // Moves the view by whole pages (ADirection +1 or -1).
    void ScrollPages(int ADirection);

    // The PDF file the pages go straight into (WriteStraightToPDF).
    struct StraightPdf;
    // Closes the straight PDF file; false (and the reason shown) when it
    // could not be written.
    bool FinishStraightPdf();
    // The title, creator, resolution and page of the PDF files.
    void SetUpPdfWriter(QPdfWriter& AWriter) const;
    // Names "Tolvane" as the author of the written file AFilename.
    bool AddAuthor(const QString& AFilename) const;

    std::vector<std::unique_ptr<Page>> FPages;
    std::unique_ptr<StraightPdf> FStraight;
    std::unique_ptr<Page> FStraightSkipped;
    std::unique_ptr<QPainter> LastCanvas;
    QString FTitle = QStringLiteral("Printing ...");
    TPaperType FPapertype = TPaperType::pA4;
    TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
    int FDpi = 96;
    QSize FPageSize;
    float FMagnification = 1;
    int FPageIndex = -1;
    TPreviewMode FPreviewMode = TPreviewMode::pmNormal;
    TZoomMode LastZoom = TZoomMode::zmFitToWidth;
    bool IsWholePage = false;
    TPageAnchor FPageAnchor;
    TPreviewLayout FLayout;
    bool FSyncing = false;
    bool IsDragging = false;
    QPoint FDragStart;
    QPoint FDragOffsets;
};

}  // namespace qov
