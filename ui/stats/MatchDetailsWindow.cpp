/*
 * Shows the figures of one match in a grid whose layout depends on the kind of match. The
 * constructor builds an empty window; Init then has FillMatchDetails fill FTable, ShowTable copies
 * that into the grid, and the frame is enlarged to fit. Printing and the exports work from the
 * grid and not from FTable, so they depend on ShowTable having run. One OpenMatchDetails reads the
 * stored match to find its kind, player type and title, and passes them to the other, which
 * creates the window and calls Init.
 */
#include "ui/stats/MatchDetailsWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "engine/stats/MatchDetails.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPagedPaintDevice>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A header-style cell: the light silver between the white and the silver
// (red 192, green 192, blue 192) of the header band.
const QColor kHeaderCell(224, 224, 224);

}  // namespace

TfrmMatchDetails::TfrmMatchDetails(int AMatchId, int AKind, const QString& ATitle, DbConnection& AConnection,
                                   QWidget* AParent)
    : QWidget(AParent)
    , FConnection(AConnection)
    , FMatchId(AMatchId)
    , FKind(AKind)
{
    setObjectName(u"frmMatchDetails"_s);
    setWindowTitle(u"Match details"_s);
    resize(634, 255);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmMatchDetails::Print);
    print->setObjectName(u"cmdPrint"_s);
    QAction* save = tools->addAction(u"Save as"_s, this, &TfrmMatchDetails::SaveAs);
    save->setObjectName(u"cmdSaveAs"_s);
    save->setToolTip(u"Save grid contents to a file..."_s);
    QAction* excel = tools->addAction(u"Excel"_s, this, &TfrmMatchDetails::SendToExcel);
    excel->setObjectName(u"cmdExcel"_s);
    excel->setToolTip(u"Send contents of grid to Excel..."_s);
    // This label is where the match title is kept: Title() reads it back for the printout and the
    // Excel export.
    labCount = PlainLabel(ATitle, tools);
    labCount->setObjectName(u"labCount"_s);
    tools->addWidget(labCount);
    QAction* picture = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setObjectName(u"actSaveJPG"_s);
    picture->setToolTip(u"Save this form to JPG"_s);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->setWordWrap(true);
    // Interactive sections accept widths from both SetColWidths and the operator's dragging, and
    // PrintGrid passes on whatever width a column has at that moment.
    strGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(strGrid, 1);
}

bool TfrmMatchDetails::HasRows() const
{
    // Row 1 is the first below the header. ShowTable keeps it even for an empty table, so the row
    // count alone cannot tell whether there are figures; the text of its first cell does.
    return !strGrid->Cells(0, 1).isEmpty();
}

void TfrmMatchDetails::Print()
{
    if (!AnyPrinter() || strGrid->RowCount() <= 1 || !HasRows())
        return;
    // At the printer's own resolution: the layout measures its lines in device pixels.
    TPrinter printer(true);
    // When the operator picks no printer, nothing is drawn.
    if (ChoosePrinter(printer))
        PrintOn(*printer.Device());
}

void TfrmMatchDetails::PrintOn(QPagedPaintDevice& ADevice)
{
    TDartsReport report(&ADevice);
    report.SetTitle(Title());
    report.SetPrintertitle(
        TQovUtil::RemoveFromText(Title(), u" vs , v , ,.,:,;,!,?,',\",`,(,),[,],{,},<,>,&,/,\\,|,"_s));
    report.SetFooter(GetVersionFooter());
    report.PrintMatchDetails(PrintType(), PrintGrid(), report.Orientation());
}

TDetailsPrintGrid TfrmMatchDetails::PrintGrid() const
{
    TDetailsPrintGrid grid;
    grid.DefaultRowHeight = strGrid->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < strGrid->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < strGrid->ColCount(); ++col)
            cells << strGrid->Cells(col, row);
        grid.Rows.push_back(cells);
        // Row 0 is the header, which Qt keeps apart from the table rows, so its height comes from
        // the header itself and the others are shifted by one: grid row 3 has the height of table
        // row 2.
        grid.RowHeights.push_back(row == 0 ? strGrid->horizontalHeader()->height() : strGrid->rowHeight(row - 1));
    }
    for (int col = 0; col < strGrid->ColCount(); ++col)
        grid.ColWidths.push_back(strGrid->ColWidths(col));
    return grid;
}

int TfrmMatchDetails::PrintType() const
{
    // The game type is known after a successful Init; until then iGt is 0 and the layout would be
    // chosen from that.
    return MatchDetailsPrintType(iGt, FKind == int(TDetailsKind::Triples), FKind);
}

void TfrmMatchDetails::SendToExcel()
{
    if (HasRows())
        ExportGridToExcel(*strGrid, Title(), u"MatchDetails"_s);
}

QString TfrmMatchDetails::Title() const
{
    return labCount->text();
}

void TfrmMatchDetails::Init(int APlayerType)
{
    iPlrType = APlayerType;
    // On failure the grid stays without figures and the frame keeps its size; the player type has
    // already been stored.
    const Result<TMatchDetailsFill> filled = FillMatchDetails(FMatchId, FKind, FTable, FConnection);
    if (!filled) {
        ShowError(filled.error());
        return;
    }
    iGt = filled.value().Gametype;
    FExtraHeight = filled.value().ExtraHeight;
    ShowTable();
    // The window grows for the rows of a set match, and to the width of the
    // columns when the font made them wider than designed.
    int columns = strGrid->verticalScrollBar()->sizeHint().width() + 2 * strGrid->frameWidth() + 16;
    for (int col = 0; col < strGrid->ColCount(); ++col)
        columns += strGrid->ColWidths(col);
    // The frame's width less the window's is the border around it. With a frame of 650, a window
    // of 634 and columns needing 700, the border is 16 and the frame becomes 716. A frame that is
    // already wider keeps its width.
    const QWidget& frame = ChildFrame(*this);
    // The extra height is added to the present height, so Init counts on being called once for a
    // window.
    ResizeChildFrame(*this,
                     {std::max(frame.width(), frame.width() - width() + columns), frame.height() + FExtraHeight});
}

void TfrmMatchDetails::ShowTable()
{
    // Merged blocks belong to the view and outlive the cell contents, so the old ones are removed
    // before a new layout is written.
    strGrid->clearSpans();
    strGrid->ClearRows();
    strGrid->SetColCount(FTable.ColCount());
    // At least the header and one blank row remain, which HasRows relies on.
    strGrid->SetRowCount(std::max(FTable.RowCount(), 2));
    QStringList headers;
    for (const TDetailsColumn& column : FTable.Columns())
        headers << column.Header;
    strGrid->SetHeaders(headers);
    // Row 0 of the table is left out because the grid's header takes its titles from the column
    // definitions.
    for (int row = 1; row < FTable.RowCount(); ++row) {
        for (int col = 0; col < FTable.ColCount(); ++col) {
            const TDetailsCell& cell = FTable.Cell(col, row);
            QString text = cell.Text;
            if (cell.Wrap)
                text = WrapDetailsText(text, strGrid->fontMetrics().horizontalAdvance(text));
            strGrid->SetCells(col, row, text);
            strGrid->SetObjects(col, row, cell.Object);
            strGrid->SetCellBold(col, row, cell.Bold);
            // Object has two uses: the value DetailsHeaderObject marks a header-style cell, and a
            // greater value is itself the RGB background. A smaller one leaves the cell
            // uncoloured.
            if (cell.Object == DetailsHeaderObject)
                strGrid->SetCellColors(col, row, kHeaderCell, QColor());
            else if (cell.Object > DetailsHeaderObject)
                strGrid->SetCellColors(col, row, QColor::fromRgb(QRgb(cell.Object)), QColor());
            // Comes after the shading, so that a result cell turns red with white bold text
            // whatever colour it was given above.
            if (DetailsResultCell(FKind, FTable.Tag(), col, row)) {
                strGrid->SetCellColors(col, row, QColor(255, 0, 0), Qt::white);
                strGrid->SetCellBold(col, row, true);
            }
            const Qt::Alignment horizontal =
                DetailsCellCentred(FTable, FKind, col, row) ? Qt::AlignHCenter : Qt::AlignLeft;
            strGrid->SetCellAlignment(col, row, horizontal | Qt::AlignVCenter);
        }
    }
    for (const TDetailsSpan& span : FTable.Spans())
        strGrid->MergeCells(span.Col, span.Row, span.Cols);
    // A column is as wide as it was designed, or as its widest figure when
    // the font needs more; the texts of merged blocks do not widen it.
    const QFontMetrics metrics(strGrid->font());
    QFont bold = strGrid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // The 12 pixels are added to measured texts, not to the designed width. Designed at 60, with a
    // header measuring 40 and a widest figure of 55, a column compares 60, 52 and 67 and becomes
    // 67. Bold figures are measured in the bold font, as they would otherwise come out too narrow.
    for (int col = 0; col < FTable.ColCount(); ++col) {
        int width = std::max(FTable.Columns()[std::size_t(col)].Width,
                             metrics.horizontalAdvance(FTable.Columns()[std::size_t(col)].Header) + 12);
        for (int row = 1; row < FTable.RowCount(); ++row) {
            const TDetailsCell& cell = FTable.Cell(col, row);
            if (!FTable.InSpan(col, row))
                width = std::max(width, (cell.Bold ? boldMetrics : metrics).horizontalAdvance(cell.Text) + 12);
        }
        strGrid->SetColWidths(col, width);
    }
    // Has to follow the widths, because the height of a wrapped text depends on the width of its
    // column.
    strGrid->resizeRowsToContents();
}

void TfrmMatchDetails::SaveAs()
{
    // An empty table ends here, before a file is asked for.
    if (!FTable.HasData())
        return;
    SaveGridAs(*strGrid);
}

TfrmMatchDetails* OpenMatchDetails(QMdiArea* AArea, int AKind, int AMatchId, int APlayerType, const QString& ATitle,
                                   DbConnection& AConnection)
{
    auto* window = new TfrmMatchDetails(AMatchId, AKind, ATitle, AConnection);
    // A kind without a valid size of its own keeps the 634 by 255 set by the constructor.
    if (const QSize size = MatchDetailsSize(AKind); size.isValid())
        window->resize(size);
    ShowAsChild(*window, AArea);
    // The empty window is painted before the figures are read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // User input was held back while painting, so the operator cannot act on the window before its
    // figures are read. The window is already on screen here, which lets Init measure and enlarge
    // its frame.
    window->Init(APlayerType);
    return window;
}

void OpenMatchDetails(QWidget* AMainWindow, int AMatchId, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match) {
        ShowError(match.error());
        return;
    }
    const TQovMatchlog& log = *match.value();
    // A read can succeed and still find no such match; the record then has id 0.
    if (log.MatchId == 0)
        return;
    // Without a main window the area is null, and is passed on as such.
    QMdiArea* area = AMainWindow ? AMainWindow->findChild<QMdiArea*>() : nullptr;
    OpenMatchDetails(area, MatchDetailsKind(log.MatchType, log.Gametype), AMatchId, log.Playertype, log.MatchTitle,
                     AConnection);
}

}  // namespace qov
