/*
 * Draws the assignment cards of matches, each at one of four heights on a page, and gives the same
 * cards as rows of a sheet. PlanCardPages decides which faces share a page; FillCard copies the
 * match data of a face into a TQovAssignmentcard, and Print draws it from its fields. Lengths are
 * tenths of a millimetre and y falls towards the foot of the page, so a box has a bottom smaller
 * than its top. For drawing, the page size and Updatefactor have to come before FillCard, which
 * works out the card's height on the page.
 */
#include "ui/print/AssignmentCard.h"

#include "domain/print/PageGeometry.h"
#include "domain/util/QovVersion.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PrintCanvas.h"
#include "ui/print/PrintRoutines.h"
#include "ui/print/ScoreCardPrint.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

constexpr int CardAlignLeft = 0;
constexpr int CardAlignCentre = 1;

const QColor CardRed(255, 0, 0);

TAlignment CardAlignment(int AAlign)
{
    return AAlign == CardAlignCentre ? TAlignment::taCenter : TAlignment::taLeftJustify;
}

}  // namespace

TQovAssignmentcard::TQovAssignmentcard()
{
    Clear(true);
}

void TQovAssignmentcard::SetCanvas(TPrintCanvas* ACanvas)
{
    FCanvas = ACanvas;
    // mmLoMetric makes one unit a tenth of a millimetre with y growing upwards, hence the negative
    // y values that Box gives.
    if (FCanvas)
        FCanvas->SetMapMode(TMapMode::mmLoMetric);
}

void TQovAssignmentcard::Updatefactor()
{
    // Scaled and FontSizeFor both use this factor, so it must be worked out again after Pageheight
    // or Pagewidth changes and before a position is set.
    Printfactor = PaperScaleFactor(Pageheight, Pagewidth);
}

void TQovAssignmentcard::SetCardposition(TQovCardPos APosition)
{
    FCardposition = APosition;
    // Top is counted down from the page's upper edge. For a height of 2970 and a factor of 1, rest
    // is 2770 and the four positions are 160, 792, 1435 and 2076; the integer division comes
    // first, so the fourth is 692 * 3.
    const int rest = Pageheight - Scaled(200);
    switch (APosition) {
    case TQovCardPos::csTop:
        Top = Scaled(160);
        break;
    case TQovCardPos::csSecond:
        Top = rest / 4 + Scaled(100);
        break;
    case TQovCardPos::csThird:
        Top = rest / 2 + Scaled(50);
        break;
    case TQovCardPos::csFourth:
        Top = rest / 4 * 3;
        break;
    }
}

void TQovAssignmentcard::Clear(bool AAll)
{
    // These are the values of a single face. Clear(false) keeps the texts below, so FillCard has
    // to overwrite those that differ from card to card; the page size, picture and title font stay
    // in both cases.
    EntryT = EntryB = Group = Session = 0;
    Board.clear();
    Time.clear();
    PlayersT.clear();
    PlayersB.clear();
    Start = TQovStart::dsNone;
    if (AAll) {
        Appname.clear();
        Header.clear();
        Gameformat.clear();
        Footer.clear();
        Title.clear();
        Markername.clear();
        Showsession = false;
    }
}

int TQovAssignmentcard::Scaled(int ADistance) const
{
    return int(std::lround(ADistance * double(Printfactor)));
}

int TQovAssignmentcard::FontSizeFor(int ANominal) const
{
    if (ANominal <= 0)
        return ANominal;
    // At a factor of 1 a nominal size of 6 gives 6 * 600 / 72 = 50, and 4 gives 33.
    return int(std::lround(ANominal * 600.0 / 72.0 * double(Printfactor)));
}

QRect TQovAssignmentcard::Box(int ALeft, int ADown, int ARight, int ADownBottom) const
{
    // ADown and ADownBottom count downwards from the card's top and are scaled; the x values are
    // taken as they stand. With Top 160, no offset and a factor of 1, 60 to 440 becomes -220 to
    // -600, so the height is the absolute difference of the edges, not height().
    const int top = Top - Printoffset.y();
    QRect rect;
    rect.setCoords(ALeft, -(top + Scaled(ADown)), ARight, -(top + Scaled(ADownBottom)));
    return rect;
}

void TQovAssignmentcard::Frame(int ALeft, int ADown, int ARight, int ADownBottom, int APen)
{
    FrameRectangle(*FCanvas, Box(ALeft, ADown, ARight, ADownBottom), APen, Qt::black);
}

void TQovAssignmentcard::SetTitlefont(const QString& AName, int ASize)
{
    // An empty name or a size of 5 or less keeps what was set before. The size is divided by 2.54
    // and cut to a whole number: 20 gives 7, which Print turns into 7 * 254 / 72, rounded to 25
    // units.
    if (!AName.isEmpty())
        FTitlefontName = AName;
    if (ASize > 5)
        FTitlefontSize = int(ASize / 2.54);
}

void TQovAssignmentcard::Wrapped(const QString& AText, const QRect& ABox, int ASize, bool ABold, bool ARed, int AAlign)
{
    PaintWrapped(AText, ABox, FontSizeFor(ASize), ABold ? fsBold : fsNone, ARed, AAlign, QStringLiteral("Tahoma"));
}

void TQovAssignmentcard::PaintWrapped(const QString& AText, const QRect& ABox, int AHeight, int AStyle, bool ARed,
                                      int AAlign, const QString& AFontName)
{
    SetCanvasFont(*FCanvas, AHeight, AStyle, ARed ? CardRed : QColor(Qt::black), AFontName);
    PaintTextBlock(*FCanvas, AText, ABox, CardAlignment(AAlign));
}

void TQovAssignmentcard::WrappedBottom(const QString& AText, const QRect& ABox, int ASize)
{
    SetCanvasFont(*FCanvas, FontSizeFor(ASize), fsBold, Qt::black, QStringLiteral("Tahoma"));
    const QRect block = MeasureTextBlock(*FCanvas, AText, ABox, TAlignment::taLeftJustify);
    const int height = std::abs(block.bottom() - block.top());
    QRect placed = ABox;
    if (height < std::abs(ABox.bottom() - ABox.top())) {
        // Less y is further down: the foot of the block goes 20 scaled units below the box's lower
        // edge, and adding the height gives its top. A block as tall as the box or taller is drawn
        // in the box itself.
        const int bottom = ABox.bottom() - Scaled(20);
        placed.setCoords(ABox.left(), bottom + height, ABox.right(), bottom);
    }
    PaintTextBlock(*FCanvas, AText, placed, TAlignment::taLeftJustify);
}

void TQovAssignmentcard::FittedNames(const QStringList& ANames, const QRect& ACell, int ASize)
{
    const int inset = Scaled(15);
    QRect inner;
    // The inset is taken off at the top and added at the bottom because y grows upwards. A cell
    // from 60 to 220 leaves 160 - 30 = 130 units of room at a factor of 1.
    inner.setCoords(ACell.left() + inset, ACell.top() - inset, ACell.right() - inset, ACell.bottom() + inset);
    const int room = std::abs(inner.bottom() - inner.top());
    const QString text = ANames.join(QLatin1Char('\n'));
    int size = ASize;
    int height = 0;
    for (;; --size) {
        SetCanvasFont(*FCanvas, FontSizeFor(size), fsBold, Qt::black, QStringLiteral("Tahoma"));
        const QRect block = MeasureTextBlock(*FCanvas, text, inner, TAlignment::taLeftJustify);
        height = std::abs(block.bottom() - block.top());
        // Size 1 ends the loop even if the text is still too tall; the block then reaches above
        // the inner box, as it is placed from the foot up.
        if (height <= room || size <= 1)
            break;
    }
    QRect placed;
    placed.setCoords(inner.left(), inner.bottom() + height, inner.right(), inner.bottom());
    PaintTextBlock(*FCanvas, text, placed, TAlignment::taLeftJustify);
}

void TQovAssignmentcard::SingleLine(const QString& AText, const QRect& ABox, int ASize, bool ABold, bool ARed,
                                    int AAlign)
{
    SetCanvasFont(*FCanvas, FontSizeFor(ASize), ABold ? fsBold : fsNone, ARed ? CardRed : QColor(Qt::black),
                  QStringLiteral("Tahoma"));
    PaintTextLine(*FCanvas, AText, ABox, CardAlignment(AAlign), 1);
}

void TQovAssignmentcard::Print()
{
    if (!FCanvas)
        return;
    FCanvas->Transparent = true;
    FCanvas->BrushClear = true;
    const int xl = Left - Printoffset.x();
    const int xr = Pagewidth - Right - Printoffset.x();
    const bool session = Showsession && Session != 0;
    // The rows fill the band from 60 to 440. Four rows of 95 make exactly 380; three of 126 make
    // 378, so the last row's frame is drawn to 440 to close the gap.
    const int u = session ? 95 : 126;
    const int rows = session ? 4 : 3;

    Frame(xl, 0, xr, 500, 2);
    Frame(xl, 0, xr, 60, 2);
    Frame(xl, 440, xr, 500, 2);
    Frame(xr - 360, 60, xr, 440, 2);
    Frame(xr - 360, 60, xr, 250, 2);
    Frame(xr - 120, 105, xr - 20, 205, 4);
    Frame(xr - 329, 123, xr - 266, 186, 4);
    Frame(xr - 120, 295, xr - 20, 395, 4);
    Frame(xr - 329, 313, xr - 266, 376, 4);
    for (int row = 0; row < rows; ++row)
        Frame(xl, 60 + row * u, xl + 360, row == rows - 1 ? 440 : 60 + (row + 1) * u, 2);
    Frame(xl + 360, 60, xl + 560, 440, 2);
    Frame(xl + 560, 220, xr - 360, 280, 2);
    Wrapped(QStringLiteral("MARKER:"), Box(xl + 570, 226, xr - 360, 280), 4, true, false, CardAlignLeft);
    Frame(xl + 360, 60, xl + 560, 250, 2);

    if (!Header.isEmpty()) {
        // A point is 254/72 tenths of a millimetre.
        const int height = FTitlefontSize > 0 ? Scaled(int(std::lround(FTitlefontSize * 254.0 / 72.0)))
                                              : FontSizeFor(6);
        // PaintWrapped is called directly because height is already worked out; Wrapped would
        // scale it again as a nominal size and use Tahoma.
        PaintWrapped(Header.toUpper(), Box(xl, 5, xr, 55), height, fsBold, true, CardAlignCentre, FTitlefontName);
    }
    if (!Footer.isEmpty() || !Gameformat.isEmpty())
        Wrapped(Gameformat.isEmpty() ? Footer : Footer + QStringLiteral(" - ") + Gameformat, Box(xl, 450, xr, 500), 4,
                true, false, CardAlignCentre);
    if (!Appname.isEmpty())
        SingleLine(Appname, Box(xl, 500, xr, 530), 3, false, false, CardAlignCentre);

    for (int down : {70, 260}) {
        Wrapped(QStringLiteral("RESULT"), Box(xr - 140, down, xr, down + 30), 3, true, false, CardAlignCentre);
        Wrapped(QStringLiteral("THROW"), Box(xr - 360, down, xr - 240, down + 30), 3, true, false, CardAlignCentre);
    }
    SingleLine(QStringLiteral("PLAYER"), Box(xl + 360, 60, xl + 560, 250), 5, true, false, CardAlignCentre);
    SingleLine(QStringLiteral("PLAYER"), Box(xl + 360, 250, xl + 560, 440), 5, true, false, CardAlignCentre);
    const QStringList labels{QStringLiteral("BOARD"), QStringLiteral("TIME"), QStringLiteral("GROUP"),
                             QStringLiteral("SESSION")};
    for (int k = 0; k < rows; ++k)
        SingleLine(labels[k], Box(xl, 66 + k * u, xl + 360, 106 + k * u), 5, true, false, CardAlignCentre);

    // 0 means no entry number and leaves the place blank; 12 prints as "0012".
    if (EntryT > 0)
        SingleLine(QStringLiteral("%1").arg(EntryT, 4, 10, QLatin1Char('0')), Box(xl + 360, 155, xl + 560, 250), 5,
                   true, true, CardAlignCentre);
    if (EntryB > 0)
        SingleLine(QStringLiteral("%1").arg(EntryB, 4, 10, QLatin1Char('0')), Box(xl + 360, 345, xl + 560, 440), 5,
                   true, true, CardAlignCentre);
    // Writes into the lower half of a row, under its label: with rows of 95, row 0 uses 107 to
    // 155.
    auto value = [&](const QString& AText, int ARow) {
        SingleLine(AText, Box(xl, 60 + ARow * u + u / 2, xl + 360, 60 + (ARow + 1) * u), 6, true, true,
                   CardAlignCentre);
    };
    if (!Board.isEmpty())
        value(Board, 0);
    if (!Time.isEmpty())
        value(Time, 1);
    if (Group != 0)
        value(QString::number(Group), 2);
    if (session)
        value(QString::number(Session), 3);

    // One name is a single line, two are placed from the foot of the box, three or more are shrunk
    // to fit the cell; an empty list leaves it blank.
    auto names = [&](const QStringList& ANames, const QRect& ABox, const QRect& ACell) {
        if (ANames.size() == 1)
            SingleLine(ANames.first(), ABox, 6, true, false, CardAlignLeft);
        else if (ANames.size() == 2)
            WrappedBottom(ANames.join(QLatin1Char('\n')) + QLatin1Char('\n'), ABox, 6);
        else if (ANames.size() > 2)
            FittedNames(ANames, ACell, 5);
    };
    // The cells of the names: between the header band, the marker band and
    // the footer band.
    names(PlayersT, Box(xl + 566, 60, xr - 360, 250), Box(xl + 560, 60, xr - 360, 220));
    names(PlayersB, Box(xl + 566, 280, xr - 360, 470), Box(xl + 560, 280, xr - 360, 440));

    // The boxes repeat the coordinates of the two small squares framed above; a change to one
    // needs the same change to the other.
    if (Start == TQovStart::dsTop)
        SingleLine(QStringLiteral("X"), Box(xr - 329, 123, xr - 266, 186), 7, true, true, CardAlignCentre);
    else if (Start == TQovStart::dsBottom)
        SingleLine(QStringLiteral("X"), Box(xr - 329, 313, xr - 266, 376), 7, true, true, CardAlignCentre);

    // With Bottomlogo the picture is drawn just under the card in fourth place; a page without a
    // card there gets none.
    if (!Bitmap.isNull() && (!Bottomlogo || FCardposition == TQovCardPos::csFourth)) {
        const int width = (xr - 100) - (xl + 100);
        // A wide picture keeps its proportions: 1700 units across with 800 by 200 pixels gives
        // 425. A square or tall one is stretched into a height of 200 instead.
        const int height = Bitmap.width() > Bitmap.height()
            ? Scaled(int(std::lround(double(width) * Bitmap.height() / Bitmap.width())))
            : Scaled(200);
        const int top = Top - Printoffset.y() + Scaled(530);
        QRect logo;
        logo.setCoords(xl + 100, -top, xr - 100, -(top + height));
        StretchDrawDIB(*FCanvas, logo, Bitmap);
    }
    if (!Markername.isEmpty()) {
        // Right of the label, which a wider font than Tahoma stretches.
        SetCanvasFont(*FCanvas, FontSizeFor(4), fsBold, Qt::black, QStringLiteral("Tahoma"));
        const QRect label = MeasureTextBlock(*FCanvas, QStringLiteral("MARKER:"), Box(xl + 570, 226, xr - 360, 280),
                                             TAlignment::taLeftJustify);
        Wrapped(Markername, Box(std::max(xl + 730, label.right() + 20), 226, xr - 360, 292), 4, true, false,
                CardAlignLeft);
    }
}

namespace {

// The names of one entry as the card lists them, one a line.
QStringList CardNames(const QString& AEntry)
{
    QStringList names;
    // Empty lines are dropped because the number of names selects the layout in Print:
    // "A\r\nB\r\n" gives two names, an empty entry none.
    for (const QString& line : AEntry.split(QStringLiteral("\r\n")))
        if (!line.isEmpty())
            names << line;
    return names;
}

int CardEntry(const QString& AText)
{
    // Text that is not a number gives 0, which Print shows as no entry.
    return AText.toInt();
}

void FillCard(TQovAssignmentcard& ACard, const TQovCardData& AData, const TCardFace& AFace)
{
    // Clearing first matters for later matches: PlayersB and EntryB are not set for them below,
    // and the opponent of the previous card would stay.
    ACard.Clear(false);
    const QString& top = AFace.Swapped ? AData.Opponent : AData.Player;
    const QString& bottom = AFace.Swapped ? AData.Player : AData.Opponent;
    ACard.PlayersT = CardNames(top);
    ACard.EntryT = CardEntry(AFace.Swapped ? AData.Entry2 : AData.Entry1);
    ACard.Header = AData.Header;
    ACard.Footer = AData.Footer;
    ACard.Group = AData.Group;
    ACard.Session = AData.Session;
    ACard.Showsession = AData.Session > 0;
    if (AFace.Match == 0) {
        ACard.PlayersB = CardNames(bottom);
        ACard.EntryB = CardEntry(AFace.Swapped ? AData.Entry1 : AData.Entry2);
        ACard.Board = AData.Board;
        ACard.Time = AData.Time;
        ACard.Gameformat = AData.Format;
        ACard.Markername = AData.Marker;
    } else {
        // Match counts the later matches from 1, so Match 1 reads Later[0]; Later must hold that
        // many.
        const TQovLaterMatch& later = AData.Later[AFace.Match - 1];
        ACard.Board = later.Board;
        ACard.Time = later.Time;
        ACard.Gameformat = later.Format;
        ACard.Markername.clear();
    }
    // Start is 1 for the upper entry and 2 for the lower one as they stand on the card; Swapped
    // does not turn it round here.
    ACard.Start = AFace.Start == 1 ? TQovStart::dsTop : AFace.Start == 2 ? TQovStart::dsBottom : TQovStart::dsNone;
    ACard.SetCardposition(AFace.Position);
}

}  // namespace

int DrawAssignmentCards(TNicePreview& APreview, const std::vector<TQovCardData>& ACards,
                        TQovCardPrintOptions AOption, const TCardJob& AJob)
{
    SetupCardPreview(APreview, AJob.Title);
    const std::vector<TCardPage> pages = PlanCardPages(ACards, AOption);
    for (const TCardPage& page : pages) {
        QPainter* painter = APreview.BeginPage();
        if (!painter)
            break;
        painter->save();
        // A preview of 600 dpi on a device that reports 96 is scaled by 6.25; the restore below
        // takes the scale off again before the page ends.
        if (const QPaintDevice* device = painter->device(); device && device->logicalDpiX() > 0)
            painter->scale(double(APreview.Dpi()) / device->logicalDpiX(),
                           double(APreview.Dpi()) / device->logicalDpiY());
        TPrintCanvas canvas(*painter);
        TQovAssignmentcard card;
        card.SetCanvas(&canvas);
        card.Pagewidth = PixelsToTenthMM(APreview.PageWidth(), APreview.Dpi());
        card.Pageheight = PixelsToTenthMM(APreview.PageHeight(), APreview.Dpi());
        card.Title = AJob.Title;
        card.SetTitlefont(AJob.Fontname, AJob.Fontsize);
        card.Appname = GetVersionFooter();
        card.Bitmap = AJob.Picture;
        card.Bottomlogo = AOption == TQovCardPrintOptions::cpoFour;
        card.Updatefactor();
        for (const TCardFace& face : page) {
            FillCard(card, ACards[face.Card], face);
            card.Print();
        }
        painter->restore();
        APreview.EndPage();
    }
    return int(pages.size());
}

TSheetTable AssignmentCardSheet(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption,
                                const QString& ATitle)
{
    std::vector<TScoreCardRow> rows;
    std::vector<int> breaks;
    // This card gets no canvas and no page size: it just collects the fields, and Print is not
    // called.
    TQovAssignmentcard card;
    for (const TCardPage& page : PlanCardPages(ACards, AOption)) {
        // A break is the index of the first row of a page, left out for the first page: pages of
        // 4, 4 and 2 cards give breaks at 4 and 8.
        if (!rows.empty())
            breaks.push_back(int(rows.size()));
        for (const TCardFace& face : page) {
            FillCard(card, ACards[face.Card], face);
            TScoreCardRow row;
            row.Header = card.Header.toUpper();
            row.Footer = card.Footer;
            row.Board = card.Board;
            row.Time = card.Time;
            row.Group = card.Group;
            row.Session = card.Showsession ? card.Session : 0;
            row.Player1 = card.PlayersT.join(u'\n');
            row.Player2 = card.PlayersB.join(u'\n');
            row.PlayerId1 = card.EntryT;
            row.PlayerId2 = card.EntryB;
            row.Start1 = card.Start == TQovStart::dsTop ? QStringLiteral("X") : QString();
            row.Start2 = card.Start == TQovStart::dsBottom ? QStringLiteral("X") : QString();
            row.Marker = card.Markername;
            row.GameFormat = card.Gameformat;
            rows.push_back(row);
        }
    }
    TSheetTable sheet = ScoreCardSheet(rows, ATitle);
    sheet.PageBreaks = breaks;
    return sheet;
}

}  // namespace qov
