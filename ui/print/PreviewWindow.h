#pragma once

#include "ui/print/PreviewSetup.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMdiArea;
class QToolBar;
class QToolButton;

namespace qov {

class TNicePreview;
class TQovCanvas;
class TQovStatusBar;

// "Preview": a printout drawn on the preview, shown page by page with zoom,
// printed, and saved as PDF (all pages or a range of them). A child window
// of the main window that frees itself when closed.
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

    // The tool bar's commands.
    void cmdPrintClick();
    void PrintToPDF();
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

    QToolBar* advBar = nullptr;
    QLabel* txtPages = nullptr;
    TNicePreview* prtPre = nullptr;
    TQovStatusBar* stBar = nullptr;
    bool FDrawing = false;
};

// Opens a preview window as a child of the main window's area (or on its own
// without one).
TfrmPreview* OpenPreviewWindow(QMdiArea* AArea);

// Opens a preview window of AOwner's own: it takes input while AOwner is a
// modal dialog and closes with it.
TfrmPreview* OpenOwnedPreviewWindow(QWidget& AOwner);

}  // namespace qov
