#pragma once

#include "engine/files/GridWorkbook.h"
#include "ui/print/PreviewSetup.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMdiArea;
class QToolBar;
class QToolButton;

namespace qov {

class TNicePreview;
class TQovCanvas;
class TQovStatusBar;

// "Preview": a printout drawn on the preview, shown page by page with zoom,
// printed, saved as PDF (all pages or a range of them), as a Word document or
// an HTML page with a picture of each page, a printout whose rows it is
// given (SetSheet) also as a workbook, and mailed as PDF. A child window of
// the main window that frees itself when closed.
class TfrmPreview : public QWidget {
    Q_OBJECT

public:
    explicit TfrmPreview(QWidget* AParent = nullptr);

    TNicePreview& Preview() const { return *prtPre; }

    // Draws a printout on the window's preview: sets it up, gives the
    // drawing a report surface with the background picture, and shows the
    // pages at actual size from page 1. While it draws, the status bar
    // counts the pages, the window keeps painting, and its commands wait.
    void DrawReport(const TPreviewSetup& ASetup, DbConnection* AConnection,
                    const std::function<void(TQovCanvas&)>& ADraw);

    // The rows that the pages show as one sheet, which the workbook export
    // writes; without them the workbook export is disabled.
    void SetSheet(TSheetTable ASheet);

    // The copies that the print dialog proposes (1 until set).
    void SetCopies(int ACopies) { FCopies = ACopies; }

    // The tool bar's commands.
    void cmdPrintClick();
    void PrintToPDF();
    void SaveAsDocx();
    void SaveAsHtml();
    void SaveAsWorkbook();
    // Asks the address and mails the pages as PDF; the outcome is shown when
    // the mail has gone or failed.
    void SendAsMail();
    void cmdZoomInClick();
    void cmdZoomOutClick();
    void cmdNormalClick();
    void cmdNormviewClick();
    void cmdFirstClick();
    void cmdBackClick();
    void cmdNextClick();
    void cmdLastClick();

    QString PagesText() const;
    bool Drawing() const { return FDrawing; }

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void prtPreChange();
    QToolButton* AddButton(const QString& AName, const QString& AHint, const QIcon& AIcon,
                           void (TfrmPreview::*AHandler)());
    // The file to export to, asked with a proposal of the title and AExt;
    // empty when cancelled or when there are no pages.
    QString AskExportFile(const QString& ACaption, const QString& AFilter, const QString& AExt) const;

    QToolBar* advBar = nullptr;
    QLabel* txtPages = nullptr;
    TNicePreview* prtPre = nullptr;
    TQovStatusBar* stBar = nullptr;
    QToolButton* cmdXls = nullptr;
    std::optional<TSheetTable> FSheet;
    int FCopies = 1;
    bool FDrawing = false;
};

// Opens a preview window as a child of the main window's area (or on its own
// without one).
TfrmPreview* OpenPreviewWindow(QMdiArea* AArea);

// Opens a preview window of AOwner's own: it takes input while AOwner is a
// modal dialog and closes with it.
TfrmPreview* OpenOwnedPreviewWindow(QWidget& AOwner);

}  // namespace qov
