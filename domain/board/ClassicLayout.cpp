/*
 * Computes the places of the classic score window's controls as plain rectangles, without touching
 * a widget. ClassicLayout sets the strip, frames and columns first, then derives the arrows, input
 * box and buttons from them, so the order of its steps matters. The returned Kept is meant to come
 * back as AKept on the next call, so that an empty client does not lose the last sizes.
 */
#include "domain/board/ClassicLayout.h"

#include "platform/DelphiFormat.h"

namespace qov {

namespace {

// A control of ASize centred across the client at ATop.
QRect Centred(int AClientWidth, QSize ASize, int ATop)
{
    return {(AClientWidth - ASize.width()) / 2, ATop, ASize.width(), ASize.height()};
}

}  // namespace

bool StripShowsSets(TGameType AGameType)
{
    switch (AGameType) {
    case TGameType::gtSetMatch:
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return true;
    default:
        return false;
    }
}

TClassicLayout ClassicLayout(QSize AClient, int APlacement, const TClassicControlSizes& ASizes,
                             const TClassicKept& AKept)
{
    const int cw = AClient.width();
    const int ch = AClient.height();
    TClassicLayout l;
    l.Kept = AKept;

    const int stripHeight = Rounded(ch * 0.275);
    // A client of width 0 leaves the kept column width in force; a width of 1000 gives 1000 /
    // 14.481, so 69.
    if (cw > 0)
        l.Kept.ColumnWidth = Rounded(cw / 14.481);
    const int column = l.Kept.ColumnWidth;
    l.Top = {0, 0, cw, stripHeight};

    const int frameHeight = ch - ASizes.StatusBarHeight - stripHeight;
    const int frameWidth = Rounded(cw * 0.375);
    const int frameTop = l.Top.top() + l.Top.height();
    // Relative to its frame, not to the client, so one rectangle serves both sides; the same holds
    // for ShotL and ShotR below.
    l.Sheet = {6, 6, frameWidth - 12, frameHeight - 12};

    // Placements 1 and 2 give the same places and differ only in DataVisible. For a client 1000
    // wide the left frame spans 0 to 375 with its column from 376; in the other branch the column
    // spans 0 to 69 and the frame starts at 69.
    if (APlacement == 1 || APlacement == 2) {
        const int columnHeight = (ch - ASizes.StatusBarHeight) - stripHeight;
        l.ScoreL = {0, frameTop, frameWidth, frameHeight};
        l.ScoreR = {cw - frameWidth - 1, frameTop, frameWidth, frameHeight};
        l.DataLeft = {frameWidth + 1, stripHeight + 1, column, columnHeight};
        l.DataRight = {l.ScoreR.left() - column, stripHeight + 1, column, columnHeight};
        l.DataVisible = APlacement == 1;
    } else {
        l.DataLeft = {0, frameTop, column, frameHeight};
        l.DataRight = {cw - column, frameTop, column, frameHeight};
        l.ScoreL = {column, frameTop, frameWidth, frameHeight};
        l.ScoreR = {cw - column - frameWidth, frameTop, frameWidth, frameHeight};
    }

    const int arrow = ASizes.ArrowSize;
    l.Arrow1 = {l.ScoreL.left() + l.ScoreL.width() + 2, stripHeight + 2, arrow, arrow};
    l.Arrow2 = {l.ScoreR.left() - arrow - 2, stripHeight + 2, arrow, arrow};

    if (ch > 0) {
        l.Kept.InputHeight = Rounded(ch / 15.29);
        l.Kept.InputFontSize = Rounded(cw / 39.6);
    }
    l.InputFontSize = l.Kept.InputFontSize;
    const int inputTop = stripHeight + arrow + 3;
    l.Input = {(cw - column) / 2, inputTop, column, l.Kept.InputHeight};

    // These two stack upwards from the status bar: TieBreak needs the top of ChangeFormat, which
    // must be set first.
    l.ChangeFormat = Centred(cw, ASizes.ChangeFormat,
                             ch - ASizes.StatusBarHeight - ASizes.ChangeFormat.height() - 3);
    l.TieBreak = Centred(cw, ASizes.TieBreak, l.ChangeFormat.top() - ASizes.TieBreak.height() - 4);
    l.HitsOnDouble = Centred(cw, ASizes.HitsOnDouble, inputTop + l.Input.height() + 52);
    l.SwapSides = Centred(cw, ASizes.SwapSides, inputTop + l.Input.height() + 5);

    const QRect shot{8, frameHeight - ASizes.ShotHeight - 7, frameWidth - 34, ASizes.ShotHeight};
    l.ShotL = shot;
    l.ShotR = shot;
    return l;
}

}  // namespace qov
