/*
 * Shows a report's pages in a window with a toolbar for paging, zooming, printing, exporting and
 * mailing. DrawReport fills the preview by running the caller's drawing function on a temporary
 * canvas, and the toolbar's handlers then work on the finished pages. FDrawing marks a report in
 * progress and keeps a second one, or a close, from cutting in. The Excel export alone takes its
 * data from a sheet handed over with SetSheet instead of from the pages.
 */
#include "ui/print/PreviewWindow.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageExports.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/Printers.h"
#include "ui/reports/QovCanvas.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/StatusBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

TfrmPreview::TfrmPreview(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    // The window deletes itself once closed, so a pointer to it must not be used after that;
    // SendAsMail guards its own with a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(808, 543);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC1, 0xC5, 0xCF));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    advBar = new QToolBar(this);
    advBar->setObjectName(QStringLiteral("advBar"));
    advBar->setFixedHeight(27);
    advBar->setIconSize(QSize(16, 16));
    layout->addWidget(advBar);
    QStyle* look = style();
    // The null handler makes this the button that closes the window, see AddButton.
    AddButton(QStringLiteral("cmdCloseA"), QStringLiteral("Close"), look->standardIcon(QStyle::SP_DialogCloseButton),
              nullptr);
    AddButton(QStringLiteral("cmdPrintPDF"), QStringLiteral("Save as PDF"),
              look->standardIcon(QStyle::SP_DialogSaveButton), &TfrmPreview::PrintToPDF);
    AddButton(QStringLiteral("cmdDocx"), QStringLiteral("Save as Word document"),
              look->standardIcon(QStyle::SP_FileIcon), &TfrmPreview::SaveAsDocx);
    AddButton(QStringLiteral("cmdHtml"), QStringLiteral("Save as HTML"), look->standardIcon(QStyle::SP_DriveNetIcon),
              &TfrmPreview::SaveAsHtml);
    cmdXls = AddButton(QStringLiteral("cmdXls"), QStringLiteral("Save as Excel workbook"),
                       look->standardIcon(QStyle::SP_FileDialogListView), &TfrmPreview::SaveAsWorkbook);
    // Stays off until SetSheet brings a table, as there is nothing to write into a workbook
    // before.
    cmdXls->setEnabled(false);
    AddButton(QStringLiteral("cmdMail"), QStringLiteral("Send by e-mail"), look->standardIcon(QStyle::SP_ArrowRight),
              &TfrmPreview::SendAsMail);
    AddButton(QStringLiteral("cmdPrint"), QStringLiteral("Print"), look->standardIcon(QStyle::SP_FileDialogDetailedView),
              &TfrmPreview::cmdPrintClick);
    AddButton(QStringLiteral("cmdZoomIn"), QStringLiteral("Zom in"), look->standardIcon(QStyle::SP_ArrowUp),
              &TfrmPreview::cmdZoomInClick);
    AddButton(QStringLiteral("cmdZoomOut"), QStringLiteral("Zoom out"), look->standardIcon(QStyle::SP_ArrowDown),
              &TfrmPreview::cmdZoomOutClick);
    AddButton(QStringLiteral("cmdNormal"), QStringLiteral("Turn off zooming"),
              look->standardIcon(QStyle::SP_DialogResetButton), &TfrmPreview::cmdNormalClick);
    AddButton(QStringLiteral("cmdNormview"), QStringLiteral("Actual size"),
              look->standardIcon(QStyle::SP_FileDialogContentsView), &TfrmPreview::cmdNormviewClick);
    AddButton(QStringLiteral("cmdFirst"), QStringLiteral("First page"), look->standardIcon(QStyle::SP_MediaSkipBackward),
              &TfrmPreview::cmdFirstClick);
    AddButton(QStringLiteral("cmdBack"), QStringLiteral("Previous page"),
              look->standardIcon(QStyle::SP_MediaSeekBackward), &TfrmPreview::cmdBackClick);
    txtPages = new QLabel(QStringLiteral("0"), advBar);
    txtPages->setObjectName(QStringLiteral("txtPages"));
    txtPages->setAlignment(Qt::AlignCenter);
    txtPages->setMinimumWidth(40);
    txtPages->setStyleSheet(QStringLiteral("color: white; background: #404040;"));
    advBar->addWidget(txtPages);
    AddButton(QStringLiteral("cmdNext"), QStringLiteral("Next page"), look->standardIcon(QStyle::SP_MediaSeekForward),
              &TfrmPreview::cmdNextClick);
    AddButton(QStringLiteral("cmdLast"), QStringLiteral("Last page"), look->standardIcon(QStyle::SP_MediaSkipForward),
              &TfrmPreview::cmdLastClick);

    prtPre = new TNicePreview(this);
    prtPre->setObjectName(QStringLiteral("prtPre"));
    // Margins in pixels for a preview not yet set up; DrawReport replaces them with those of its
    // set-up.
    prtPre->MarginLeft = prtPre->MarginTop = prtPre->MarginRight = prtPre->MarginBottom = 96;
    // prtPreChange writes to txtPages, so the label has to exist before this callback is hooked
    // up.
    prtPre->OnChange = [this] { prtPreChange(); };
    layout->addWidget(prtPre, 1);
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
    txtPages->setText(QStringLiteral("1"));
}

// Makes a tool button and appends it to the toolbar, so the order of the calls is the order on the
// bar. The handler is a member pointer called on this window; a null one closes the frame that
// ChildFrame gives for the window. With this window as the connection's context, Qt drops the
// connection when the window goes.
QToolButton* TfrmPreview::AddButton(const QString& AName, const QString& AHint, const QIcon& AIcon,
                                    void (TfrmPreview::*AHandler)())
{
    auto* button = new QToolButton(advBar);
    button->setObjectName(AName);
    button->setToolTip(AHint);
    button->setIcon(AIcon);
    button->setAutoRaise(true);
    advBar->addWidget(button);
    if (AHandler)
        connect(button, &QToolButton::clicked, this, [this, AHandler] { (this->*AHandler)(); });
    else
        connect(button, &QToolButton::clicked, this, [this] { ChildFrame(*this).close(); });
    return button;
}

void TfrmPreview::prtPreChange()
{
    txtPages->setText(QString::number(prtPre->PageIndex()));
}

QString TfrmPreview::PagesText() const
{
    return txtPages->text();
}

void TfrmPreview::DrawReport(const TPreviewSetup& ASetup, DbConnection* AConnection,
                             const std::function<void(TQovCanvas&)>& ADraw)
{
    // The callback below processes events while a report is being drawn, so a call can arrive in
    // the middle of another; it is dropped, as it would clear the pages being filled.
    if (FDrawing)
        return;
    FDrawing = true;
    advBar->setEnabled(false);
    QProgressBar* progress = stBar->ProgressBar();
    // A range of 0 to 0 makes the bar a busy indicator, since the number of pages is not known
    // until the report is drawn.
    progress->setRange(0, 0);
    progress->show();
    prtPre->OnPageBegun = [this](int APages) {
        stBar->SetPanelText(0, QStringLiteral("Page %1").arg(APages));
        // Lets the status text and the bar repaint during a long report. Clicks and keys are held
        // back, but timers and other events still run, which is why FDrawing is needed as well.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    prtPre->Clear();
    {
        // The inner block destroys the canvas before EndPage, so that it does not outlive the page
        // it draws on. With true, the picture's position is not read from the settings.
        const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, AConnection);
        AttachPreview(*canvas, *prtPre, ASetup);
        ADraw(*canvas);
    }
    prtPre->EndPage();
    // Taken off again so that pages begun outside a report neither change the status text nor
    // process events.
    prtPre->OnPageBegun = nullptr;
    progress->hide();
    stBar->SetPanelText(0, QStringLiteral("%1 pages").arg(prtPre->PageCount()));
    advBar->setEnabled(true);
    prtPre->ViewActualSize();
    prtPre->GotoFirstPage();
    // Called directly so that the label shows the page even if going to the first page reports no
    // change.
    prtPreChange();
    FDrawing = false;
}

void TfrmPreview::cmdPrintClick()
{
    TPrinter printer(false);
    printer.SetCopyCount(FCopies);
    // ChoosePrinter gets the printer by reference and the page count; printing starts only when it
    // returns true.
    if (ChoosePrinter(printer, prtPre->PageCount()))
        prtPre->PrintAll(printer);
}

void TfrmPreview::PrintToPDF()
{
    if (prtPre->PageCount() == 0)
        return;
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Save As PDF");
    request.filter = QStringLiteral("PDF Files (*.pdf);;All Files (*)");
    request.fileName = prtPre->Title() + QStringLiteral(".pdf");
    request.defaultExt = QStringLiteral("pdf");
    const QStringList files = Dialogs().fileNames(request);
    if (files.isEmpty())
        return;
    // A single page goes out as 1 to 1 without a question. With more pages the range is asked
    // after the file name, and that window gives a range however it is closed, so only the file
    // dialog can call off the saving.
    TPageRange range{1, prtPre->PageCount()};
    if (prtPre->PageCount() > 1)
        range = ShowPageRangeDialog(prtPre->PageCount());
    prtPre->SaveAsPDF(files.first(), range.From, range.To);
}

// Takes over the table the Excel export writes and switches its button on; a later call replaces
// the table.
void TfrmPreview::SetSheet(TSheetTable ASheet)
{
    FSheet = std::move(ASheet);
    cmdXls->setEnabled(true);
}

// Asks where to save an export, proposing the preview's title with the extension, so a title of
// "List" and "docx" propose "List.docx". An empty result stands both for a preview without pages
// and for a cancelled dialog; the callers simply stop on it.
QString TfrmPreview::AskExportFile(const QString& ACaption, const QString& AFilter, const QString& AExt) const
{
    if (prtPre->PageCount() == 0)
        return QString();
    FileRequest request;
    request.save = true;
    request.caption = ACaption;
    request.filter = AFilter + QStringLiteral(";;All Files (*)");
    request.fileName = prtPre->Title() + u'.' + AExt;
    request.defaultExt = AExt;
    const QStringList files = Dialogs().fileNames(request);
    return files.isEmpty() ? QString() : files.first();
}

void TfrmPreview::SaveAsDocx()
{
    const QString file = AskExportFile(QStringLiteral("Save As Word Document"),
                                       QStringLiteral("Word Documents (*.docx)"), QStringLiteral("docx"));
    if (file.isEmpty())
        return;
    // Only a failure is reported; after a successful save no message appears.
    if (const Result<void> saved = SavePagesAsDocx(*prtPre, file); !saved)
        ShowError(saved.error());
}

void TfrmPreview::SaveAsHtml()
{
    const QString file =
        AskExportFile(QStringLiteral("Save As HTML"), QStringLiteral("HTML Files (*.html)"), QStringLiteral("html"));
    if (file.isEmpty())
        return;
    if (const Result<void> saved = SavePagesAsHtml(*prtPre, file); !saved)
        ShowError(saved.error());
}

void TfrmPreview::SaveAsWorkbook()
{
    // The button is off without a sheet, but the method checks again because dereferencing an
    // empty FSheet would be undefined.
    if (!FSheet)
        return;
    const QString file = AskExportFile(QStringLiteral("Save As Excel Workbook"),
                                       QStringLiteral("Excel Workbooks (*.xlsx)"), QStringLiteral("xlsx"));
    if (file.isEmpty())
        return;
    // The workbook is written from the sheet, not from the pages, though AskExportFile still
    // requires at least one page.
    ShowWorkbookWritten(WriteSheetWorkbook(*FSheet, file));
}

// Asks for an address, then hands the pages over with a callback that reports the outcome. No
// pages, a cancelled dialog or an address of blanks alone ends it quietly.
void TfrmPreview::SendAsMail()
{
    if (prtPre->PageCount() == 0)
        return;
    TextInputRequest request;
    request.caption = QStringLiteral("Send by e-mail");
    request.prompt = QStringLiteral("E-mail address:");
    const std::optional<QString> address = Dialogs().inputText(request);
    if (!address || address->trimmed().isEmpty())
        return;
    stBar->SetPanelText(0, QStringLiteral("Sending ..."));
    // The callback may run after the window was closed and deleted, so it holds a QPointer, which
    // turns null then, and its own copy of the address.
    SendPagesAsMail(*prtPre, address->trimmed(), ReportMailPort,
                    [window = QPointer<TfrmPreview>(this), to = address->trimmed()](const Result<void>& ASent) {
                        // Puts the page count back in place of "Sending ..."; the message boxes
                        // below need no window and appear even if it is gone.
                        if (window)
                            window->stBar->SetPanelText(0, QStringLiteral("%1 pages").arg(window->prtPre->PageCount()));
                        if (ASent)
                            ShowInfo(QStringLiteral("The report was sent to %1.").arg(to));
                        else if (!ASent.error().isEmpty())
                            ShowError(ASent.error());
                    });
}

void TfrmPreview::cmdZoomInClick()
{
    prtPre->SetPreviewMode(TPreviewMode::pmZoomIn);
}

void TfrmPreview::cmdZoomOutClick()
{
    prtPre->SetPreviewMode(TPreviewMode::pmZoomOut);
}

void TfrmPreview::cmdNormalClick()
{
    prtPre->SetPreviewMode(TPreviewMode::pmNormal);
}

void TfrmPreview::cmdNormviewClick()
{
    prtPre->ViewActualSize();
}

void TfrmPreview::cmdFirstClick()
{
    prtPre->GotoFirstPage();
}

void TfrmPreview::cmdBackClick()
{
    prtPre->Prior();
}

void TfrmPreview::cmdNextClick()
{
    prtPre->Next();
}

void TfrmPreview::cmdLastClick()
{
    prtPre->GotoLastPage();
}

void TfrmPreview::closeEvent(QCloseEvent* AEvent)
{
    // DrawReport is still running on this window, and a close would delete it under its feet
    // because of WA_DeleteOnClose, so the close is refused until drawing is done.
    if (FDrawing) {
        AEvent->ignore();
        return;
    }
    QWidget::closeEvent(AEvent);
}

// Opens the window as a child of AArea. It deletes itself on closing, so the caller gets a pointer
// to use, not one to delete.
TfrmPreview* OpenPreviewWindow(QMdiArea* AArea)
{
    auto* window = new TfrmPreview;
    ShowAsChild(*window, AArea);
    return window;
}

TfrmPreview* OpenOwnedPreviewWindow(QWidget& AOwner)
{
    auto* window = new TfrmPreview(&AOwner);
    // A widget with a parent would otherwise be embedded in it; the flag makes it a window of its
    // own that is still destroyed with AOwner. Changing the flag hides a widget, so it is set
    // before show.
    window->setWindowFlag(Qt::Window);
    FitToScreen(*window);
    window->show();
    return window;
}

}  // namespace qov
