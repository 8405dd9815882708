#pragma once

#include "domain/print/CardSettings.h"
#include "engine/files/GridWorkbook.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class TNicePreview;
class TPrintCanvas;

// Who throws first on an assignment card.
enum class TQovStart { dsTop, dsBottom, dsNone };

// One assignment card drawn on a printer canvas in tenths of a millimetre
// (y up) at one of four places of a page: header band, board, time, group
// and session on the left, both entries with their entry numbers, throw and
// result squares on the right, the marker band and the footer band with the
// match format, the program line under the card and an optional logo. The
// card knows nothing of the database.
class TQovAssignmentcard {
public:
    TQovAssignmentcard();

    // The canvas drawn on (not owned); switches it to tenths of a
    // millimetre.
    void SetCanvas(TPrintCanvas* ACanvas);
    // The scale of the paper against A4, from Pageheight and Pagewidth.
    void Updatefactor();
    // The place on the page; sets Top (after the paper and Updatefactor).
    void SetCardposition(TQovCardPos APosition);
    TQovCardPos Cardposition() const { return FCardposition; }
    // Empties the entries, names, board, time, group and session and who
    // starts; with AAll also the per-job texts.
    void Clear(bool AAll);
    // Draws the card; nothing without a canvas.
    void Print();
    // The font of the header text: the name as chosen (an empty name keeps
    // the font) in bold and, for a chosen size above 5, that size divided by
    // 2.54 and cut to whole points.
    void SetTitlefont(const QString& AName, int ASize);
    const QString& TitlefontName() const { return FTitlefontName; }
    // In points; 0 draws the header at the card's own header size.
    int TitlefontSize() const { return FTitlefontSize; }

    QString Header;
    QString Footer;
    QString Appname;
    QString Title;
    QString Time;
    QString Board;
    int Group = 0;
    QStringList PlayersT;
    QStringList PlayersB;
    int EntryT = 0;
    int EntryB = 0;
    int Pageheight = 2900;
    int Pagewidth = 2100;
    float Printfactor = 1.0f;
    QPoint Printoffset;
    QImage Bitmap;
    int Top = 160;
    int Left = 115;
    int Right = 115;
    QString Gameformat;
    bool Showsession = false;
    int Session = 0;
    TQovStart Start = TQovStart::dsNone;
    QString Markername;
    bool Bottomlogo = false;

private:
    int Scaled(int ADistance) const;
    int FontSizeFor(int ANominal) const;
    // A rectangle from its distances below the card's top and its x edges.
    QRect Box(int ALeft, int ADown, int ARight, int ADownBottom) const;
    void Frame(int ALeft, int ADown, int ARight, int ADownBottom, int APen);
    void Wrapped(const QString& AText, const QRect& ABox, int ASize, bool ABold, bool ARed, int AAlign);
    void PaintWrapped(const QString& AText, const QRect& ABox, int AHeight, int AStyle, bool ARed, int AAlign,
                      const QString& AFontName);
    void WrappedBottom(const QString& AText, const QRect& ABox, int ASize);
    // Three names or more inside the entry's cell ACell, clear of its lines,
    // in the largest size up to ASize at which they fit; the block ends at
    // the cell's foot.
    void FittedNames(const QStringList& ANames, const QRect& ACell, int ASize);
    void SingleLine(const QString& AText, const QRect& ABox, int ASize, bool ABold, bool ARed, int AAlign);

    TPrintCanvas* FCanvas = nullptr;
    TQovCardPos FCardposition = TQovCardPos::csTop;
    QString FTitlefontName = QStringLiteral("Tahoma");
    int FTitlefontSize = 0;
};

// The per-job texts of a print job of assignment cards.
struct TCardJob {
    QString Header;
    QString Footer;
    QString Title;
    QImage Picture;
    // The header font chosen in the window and its size from the window's
    // size list (see TQovAssignmentcard::SetTitlefont).
    QString Fontname = QStringLiteral("Arial");
    int Fontsize = 26;
};

// Draws the cards of the list on the preview's pages (cleared first, A4
// portrait) as the print option places them; the preview then prints them
// or saves them as PDF. Gives the number of pages.
int DrawAssignmentCards(TNicePreview& APreview, const std::vector<TQovCardData>& ACards,
                        TQovCardPrintOptions AOption, const TCardJob& AJob);

// The cards of the list, placed as the print option places them, as the
// sheet of score cards (ScoreCardSheet) named ATitle: one row per card as
// it is printed, the entry on top first, the result boxes empty, and a page
// break where each printed page begins.
TSheetTable AssignmentCardSheet(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption,
                                const QString& ATitle);

}  // namespace qov
