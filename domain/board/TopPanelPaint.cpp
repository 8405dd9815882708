/*
 * Turns the strip's data into a list of drawing steps, back to front. The painter object computes
 * the areas once, from the size and view flags, and Run then calls one method for each part of the
 * strip, leaving out those whose flag is off. Painting also writes to the data: fitted font sizes,
 * the LegsetText of some views and the cricket hits stay there afterwards. Some steps build on
 * such values left by an earlier one, so the order of calls matters.
 */
#include "domain/board/TopPanelPaint.h"

#include "domain/board/TopPanelData.h"
#include "domain/board/TopPanelLayout.h"
#include "domain/paint/WinColor.h"

#include <algorithm>

namespace qov {

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor CaptionFrame = WinColor(0xB99D7F);
const QSize PanelCorner(8, 4);

// The paint of one strip: the data, the areas and the primitives of the
// unit.
class TopPanelPaint {
public:
    // The areas are fixed here from the flags as they stand, so a flag changed during Run would
    // not move any box.
    TopPanelPaint(TQovTopPanelData& AData, int ACW, int ACH, double ADpi, TBoardPlan& APlan)
        : D(AData), CW(ACW), CH(ACH), P(APlan, ADpi),
          A(TopPanelAreas(ACW, ACH, {AData.ShowSets, AData.ShowPentPoints(), AData.Cricket(), AData.Avesizesmall}))
    {
    }

    void Run(const QSize& ALeftPicture, const QSize& ARightPicture);

private:
    bool SideEnabled(int ASide) const { return ASide == 0 ? D.Enableleft : D.EnableRight; }
    // The font in the colour of a side: its own colour or the disabled one.
    TBoardFont Side(TBoardFont AFont, int ASide) const
    {
        if (!SideEnabled(ASide))
            AFont.Color = D.Disablecolor;
        return AFont;
    }
    // CaptionStart and CaptionEnd swap the same two colours by direction. Change them together, or
    // a gradient gets one colour at both ends.
    QColor CaptionStart() const
    {
        return WinColor(D.GradientDirection == TQovGradientDirection::grdRightToLeft ? D.ColorTo : D.TopBgcolour);
    }
    QColor CaptionEnd() const
    {
        return WinColor(D.GradientDirection == TQovGradientDirection::grdRightToLeft ? D.TopBgcolour : D.ColorTo);
    }
    void CaptionBox(const TBox& ABox, const QString& AText)
    {
        const TBox box = ABox.Shrunk(1);
        P.Gradient(box, CaptionStart(), CaptionEnd(), D.Gradienttype == TQovGradientType::grtFullHorizontal);
        P.RoundFrame(box, CaptionFrame, PanelCorner);
        D.LegSetFont.Bold = false;
        // The size stays in the shared LegSetFont, and CaptionStrip draws its side captions with
        // it straight after calling this.
        D.LegSetFont.Size = box.Height() - 4;
        P.CentredText(box, AText, D.LegSetFont);
    }
    // The value box's inner rectangle, where its text goes.
    TBox ValueBox(const TBox& ABox)
    {
        // Fill and frame are added at once, so a caller must draw its text after this call or the
        // fill would cover it.
        const TBox box = ABox.Shrunk(1);
        P.Fill(box, WinColor(D.LegSetBgColour));
        P.RoundFrame(box, Silver, PanelCorner);
        return box;
    }
    void Divider(const TBox& AValueArea)
    {
        // Goes in before the numbers, so that the leg number, centred across the whole area, lies
        // over the line.
        const TBox box = AValueArea.Shrunk(1);
        const int x = box.Left + box.Width() / 2;
        P.Line({x, box.Top}, {x, box.Bottom}, Silver);
    }

    void NameBand();
    void Flags(const QSize& ALeftPicture, const QSize& ARightPicture);
    void CaptionStrip();
    void ValueArea();
    void Averages();
    void CricketDarts();
    void PointsBoxes();

    // Not const, because painting stores sizes and texts in the data.
    TQovTopPanelData& D;
    int CW;
    int CH;
    TBoardPainter P;
    TTopPanelAreas A;
};

// Works on its own copy, so the data keeps its comma: "45,2" is drawn as "45.2". Text without a
// comma comes back unchanged.
QString FirstCommaAsPoint(QString AText)
{
    const qsizetype comma = AText.indexOf(QLatin1Char(','));
    if (comma >= 0)
        AText[comma] = QLatin1Char('.');
    return AText;
}

// Counts characters, not pixels, and takes the left one on a tie. The result refers to one of the
// arguments, so pass strings that outlive its use, not temporaries.
const QString& LongerByLength(const QString& ALeft, const QString& ARight)
{
    return ARight.size() > ALeft.size() ? ARight : ALeft;
}

void TopPanelPaint::Run(const QSize& ALeftPicture, const QSize& ARightPicture)
{
    // The background has to come first, since later steps lie over earlier ones.
    P.Fill({0, 0, CW, CH}, WinColor(D.Color));
    NameBand();
    if (D.ShowFlags)
        Flags(ALeftPicture, ARightPicture);
    // The caption strip and value area go over the flags, and the average, darts and points boxes
    // follow on top of these.
    CaptionStrip();
    ValueArea();
    if (D.ShowAverages)
        Averages();
    if (D.Cricket())
        CricketDarts();
    if (D.Showpoints)
        PointsBoxes();
}

void TopPanelPaint::NameBand()
{
    const TBox band = A.NameBand.Shrunk(1);
    P.Fill(band, WinColor(D.LegSetBgColour));
    P.RoundFrame(band, Silver, PanelCorner);
    const int middle = band.Left + band.Width() / 2;
    P.Line({middle, band.Top}, {middle, band.Bottom}, Silver);

    // Nameontop puts the teams on the big line and the players in the narrow band above it; fonts
    // and boxes stay with the line, not with the kind of name.
    const TQovStringData& big = D.Nameontop ? D.Teams : D.Players;
    const TQovStringData& small = D.Nameontop ? D.Players : D.Teams;
    // Capitals are made before measuring, so the sizes are fitted to the text that is really
    // drawn.
    const QString bigLeft = big.Leftvalue.toUpper();
    const QString bigRight = big.Rightvalue.toUpper();
    const QString smallLeft = small.Leftvalue.toUpper();
    const QString smallRight = small.Rightvalue.toUpper();

    // The wider of the two big texts sizes both.
    const QString& wider = P.TextWidth(bigRight, D.PlayersFont) > P.TextWidth(bigLeft, D.PlayersFont) ? bigRight
                                                                                                       : bigLeft;
    // The 16 pixels on the left keep the name clear for the thrower marker, whose diameter is at
    // most 16.
    const auto nameBox = [](TBox ABox) {
        ABox.Top += 3;
        ABox.Bottom -= 3;
        ABox.Left += 16;
        return ABox;
    };
    const TBox leftName = nameBox(A.LeftNameBox);
    const TBox rightName = nameBox(A.RightNameBox);
    // The size starts at the full height, is fitted to the width by the wider name, and is then
    // cut to the smaller of the two ink fits. Both names thus share one size, and each step starts
    // from the result of the one before.
    D.PlayersFont.Size = leftName.Height();
    D.PlayersFont.Size = BoardNameShrink(P, D.PlayersFont, wider, leftName.Width());
    // Nothing of a name is cut off at the top or bottom: not the accents over its capitals.
    D.PlayersFont.Size = std::min(BoardInkFit(P, D.PlayersFont, bigLeft, leftName.Height()),
                                  BoardInkFit(P, D.PlayersFont, bigRight, rightName.Height()));
    P.CentredText(leftName, bigLeft, Side(D.PlayersFont, 0));
    P.CentredText(rightName, bigRight, Side(D.PlayersFont, 1));

    // The thrower marker.
    const TBox markerBox = D.Bulletside == TQovPanelSide::pasLeft ? A.LeftNameBox
        : D.Bulletside == TQovPanelSide::pasRight                  ? A.RightNameBox
                                                                   : A.BothNameBox;
    const TBox marker{markerBox.Left + 1, markerBox.Top + 2, markerBox.Right - 1, markerBox.Bottom - 2};
    const bool markerEnabled = D.Bulletside == TQovPanelSide::pasLeft ? D.Enableleft : D.EnableRight;
    const int h = marker.Height();
    // A fifth of the height, held between 2 and 8: a marker box 30 high gives radius 6 and a
    // circle from 9 to 21, centred on 15.
    const int radius = std::clamp(h / 5, 2, 8);
    const int top = marker.Top + h / 2 - radius;
    P.Circle({marker.Left, top, marker.Left + 2 * radius, top + 2 * radius},
             WinColor(markerEnabled ? D.Bulletcolor : D.Disablecolor));

    // Comes after the middle line and covers its upper part, so the line only parts the names
    // below.
    P.Gradient(A.TeamBand.Shrunk(1), CaptionStart(), CaptionEnd(),
               D.Gradienttype == TQovGradientType::grtFullHorizontal);
    const QString& longer = LongerByLength(smallLeft, smallRight);
    const auto teamBox = [](TBox ABox) {
        ABox.Left += 2;
        ABox.Right -= 2;
        ABox.Top += 1;
        ABox.Bottom -= 1;
        return ABox;
    };
    const TBox leftTeam = teamBox(A.LeftTeamBox);
    // As with the names, the height gives the first size and the longer text the final one, which
    // both teams share.
    D.TeamsFont.Size = leftTeam.Height() - 2;
    D.TeamsFont.Size = BoardNameShrink(P, D.TeamsFont, longer, leftTeam.Width());
    // Teams keep their own colour even when a side is disabled, as Side is not applied to them.
    P.CentredText(leftTeam, smallLeft, D.TeamsFont);
    P.CentredText(teamBox(A.RightTeamBox), smallRight, D.TeamsFont);
}

void TopPanelPaint::Flags(const QSize& ALeftPicture, const QSize& ARightPicture)
{
    // Only the picture's size is known here; the step carries 0 or 1 to tell which picture goes
    // into the rectangle. An empty size draws nothing.
    if (!ALeftPicture.isEmpty())
        P.Picture(FlagRect(A.LeftFlag, ALeftPicture), 0);
    if (!ARightPicture.isEmpty())
        P.Picture(FlagRect(A.RightFlag, ARightPicture), 1);
}

void TopPanelPaint::CaptionStrip()
{
    const bool pentOrCricket = D.ShowPentPoints() || D.Cricket();
    QString caption = D.ShowSets ? QStringLiteral("SETS") : QStringLiteral("LEGS");
    if (D.ShowTotalLegs)
        caption = QStringLiteral("LEGS");
    TBox strip = A.CaptionStrip;
    if (pentOrCricket) {
        // The text is stored in the data and outlasts this paint. A LegsetText that is not empty
        // wins over the captions chosen above, so a later view shows it too until it is emptied.
        D.LegsetText = QStringLiteral("LEGS");
        // In these views the strip reaches out to the outer edges of the points boxes, so that
        // their captions lie on it.
        strip.Left = A.LeftPentBox.Left;
        strip.Right = A.RightPentBox.Right;
    }
    if (!D.LegsetText.isEmpty())
        caption = D.LegsetText;
    CaptionBox(strip, caption);
    // The plain legs view has just the one caption in the middle.
    if (!D.ShowSets && !pentOrCricket)
        return;
    const QString side = pentOrCricket ? QStringLiteral("POINTS") : QStringLiteral("LEGS");
    // The same third of a half that the legs boxes take: width 660 with X = 200 leaves 260, so 130
    // for a half and 43 for the column.
    const int column = ((CW - 2 * A.X) / 2) / 3;
    const TBox left = pentOrCricket ? TBox{A.LeftPentBox.Left, 2, A.LeftPentBox.Right, A.B1}
                                    : TBox{A.X, 2, A.X + column, A.B1};
    const TBox right = pentOrCricket ? TBox{A.RightPentBox.Left, 2, A.RightPentBox.Right, A.B1}
                                     : TBox{CW - A.X - column, 2, CW - A.X, A.B1};
    // Text only, on the strip already painted, in the size CaptionBox has just left in LegSetFont.
    // Called before CaptionBox, it would use an old size and be painted over.
    P.CentredText(left, side, Side(D.LegSetFont, 0));
    P.CentredText(right, side, Side(D.LegSetFont, 1));
}

void TopPanelPaint::ValueArea()
{
    ValueBox(A.ValueArea);
    // Pentathlon and cricket share a layout: the legs take the sets' boxes and the points stand in
    // boxes at the outer sides.
    const bool pentOrCricket = D.ShowPentPoints() || D.Cricket();
    if (D.ShowSets || pentOrCricket) {
        if (D.Showdivider)
            Divider(A.ValueArea);
        // Sets (or total legs; legs in the pentathlon and cricket views).
        const auto shownSets = [this](int ASide) {
            // The extra pair is added for display only: 7 legs won and 1 extra show as 8, while
            // both stored values stay as they are.
            return D.ShowTotalLegs ? D.TotalLegsWon.GetValue(ASide) + D.Extralegs.GetValue(ASide)
                                   : D.Sets.GetValue(ASide) + D.Extrasets.GetValue(ASide);
        };
        TBox leftSets = A.LeftSetsBox;
        TBox rightSets = A.RightSetsBox;
        D.SetsFont.Size = leftSets.Height() - 8;
        // The greater number of the two sides sets the size for both, so the left and right
        // figures match in height.
        int reference = 0;
        if (pentOrCricket) {
            reference = D.Legs.Greater();
            // These views stretch the box downwards by a fourteenth, 5 pixels for 70, which moves
            // the centred number down; the font size was taken from the height before that.
            leftSets.Bottom += leftSets.Height() / 14;
            rightSets.Bottom += rightSets.Height() / 14;
        } else {
            reference = std::max(shownSets(0), shownSets(1));
        }
        D.SetsFont.Size = BoardNumberShrink(P, D.SetsFont, reference, leftSets.Width());
        for (int side = 0; side < 2; ++side) {
            const int value = pentOrCricket ? D.Legs.GetValue(side) : shownSets(side);
            P.CentredText(side == 0 ? leftSets : rightSets, QString::number(value), Side(D.SetsFont, side));
        }

        if (pentOrCricket) {
            const TBox left = ValueBox(A.LeftPentBox);
            D.LegsFont.Size = left.Height();
            D.LegsFont.Size = BoardTextFit(P, left, QString::number(D.Pentpoints.Greater()), D.LegsFont);
            // A tenth comes off the fitted size and the fraction is dropped: 31 becomes 27.
            D.LegsFont.Size = static_cast<int>(D.LegsFont.Size * 0.9);
            P.CentredText(left, QString::number(D.Pentpoints.Leftvalue()), Side(D.LegsFont, 0));
            const TBox right = ValueBox(A.RightPentBox);
            P.CentredText(right, QString::number(D.Pentpoints.Rightvalue()), Side(D.LegsFont, 1));
        } else {
            D.LegsFont.Size = A.LeftLegsBox.Height() - 8;
            D.LegsFont.Size = BoardNumberShrink(P, D.LegsFont, D.Legs.Greater(), A.LeftLegsBox.Width());
            P.CentredText(A.LeftLegsBox, QString::number(D.Legs.Leftvalue()), Side(D.LegsFont, 0));
            P.CentredText(A.RightLegsBox, QString::number(D.Legs.Rightvalue()), Side(D.LegsFont, 1));
        }

        if (D.ShowGames || D.ShowPentPoints()) {
            // The pentathlon view uses the games boxes for the points in the leg, even with
            // ShowGames off, and then the games themselves are not shown.
            const TQovIntData& games = D.ShowPentPoints() ? D.Pentpointinleg : D.Games;
            D.GamesFont.Size = A.LeftGamesBox.Height() - 2;
            D.GamesFont.Size = BoardNumberShrink(P, D.GamesFont, games.Greater(), A.LeftGamesBox.Width());
            const TBox left = ValueBox(A.LeftGamesBox);
            P.CentredText(left, QString::number(games.Leftvalue()), Side(D.GamesFont, 0));
            const TBox right = ValueBox(A.RightGamesBox);
            P.CentredText(right, QString::number(games.Rightvalue()), Side(D.GamesFont, 1));
        }
    } else {
        if (D.Showdivider)
            Divider(A.ValueArea);
        // With neither sets nor pentathlon points on, the layout leaves the sets' boxes at their
        // full half of the area, so here they hold the legs.
        D.LegsFont.Size = A.LeftSetsBox.Height() - 8;
        D.LegsFont.Size = BoardTextFit(P, A.LeftSetsBox, QString::number(D.Legs.Greater()), D.LegsFont);
        P.CentredText(A.LeftSetsBox, QString::number(D.Legs.Leftvalue()), Side(D.LegsFont, 0));
        P.CentredText(A.RightSetsBox, QString::number(D.Legs.Rightvalue()), Side(D.LegsFont, 1));
    }

    if (D.Showleg) {
        // A copy, so that the disabled colour does not stay in the data. The leg number belongs to
        // both players and turns grey only when both sides are off.
        TBoardFont font = D.SetsFont;
        if (!D.Enableleft && !D.EnableRight)
            font.Color = D.Disablecolor;
        D.SetsFont.Size = A.LegBox.Height() - 4;
        font.Size = D.SetsFont.Size;
        P.CentredText(A.LegBox, QString::number(D.Leg), font);
    }
}

void TopPanelPaint::Averages()
{
    CaptionBox(A.LeftAveCaption, D.Avetext);
    CaptionBox(A.RightAveCaption, D.Avetext);
    if (D.Cricket()) {
        // Cricket shows hits in place of averages and overwrites the stored texts with them. This
        // must come before the longer text is chosen below, or the size would be fitted to the old
        // ones.
        D.Averages.Leftvalue = QString::number(D.Hits.Leftvalue());
        D.Averages.Rightvalue = QString::number(D.Hits.Rightvalue());
    }
    const TBox left = ValueBox(A.LeftAve);
    D.AveFont.Size = left.Height();
    const QString& longer = LongerByLength(D.Averages.Leftvalue, D.Averages.Rightvalue);
    // With both texts empty there is nothing to fit, and the size stays at the box height.
    if (!longer.isEmpty())
        D.AveFont.Size = BoardTextFit(P, left, longer, D.AveFont);
    P.CentredText(left, FirstCommaAsPoint(D.Averages.Leftvalue), Side(D.AveFont, 0));
    const TBox right = ValueBox(A.RightAve);
    P.CentredText(right, FirstCommaAsPoint(D.Averages.Rightvalue), Side(D.AveFont, 1));

    if (!D.Showlegave)
        return;
    D.Legavefont.Size = A.LeftLegAve.Height() - 4;
    const QString& longerLeg = LongerByLength(D.Legaverages.Leftvalue, D.Legaverages.Rightvalue);
    // Fitted to a box shrunk by 2 while the text is drawn in one shrunk by 1, which leaves a
    // little air around it.
    if (!longerLeg.isEmpty())
        D.Legavefont.Size = BoardTextFit(P, A.LeftLegAve.Shrunk(2), longerLeg, D.Legavefont);
    // Drawn after the average boxes because its top edge overlaps theirs by a pixel.
    const TBox leftLeg = ValueBox(A.LeftLegAve);
    P.CentredText(leftLeg, FirstCommaAsPoint(D.Legaverages.Leftvalue), Side(D.Legavefont, 0));
    const TBox rightLeg = ValueBox(A.RightLegAve);
    P.CentredText(rightLeg, FirstCommaAsPoint(D.Legaverages.Rightvalue), Side(D.Legavefont, 1));
}

void TopPanelPaint::CricketDarts()
{
    CaptionBox(A.LeftDartsCaption, QStringLiteral("DARTS"));
    CaptionBox(A.RightDartsCaption, QStringLiteral("DARTS"));
    const TBox left = ValueBox(A.LeftDarts);
    D.Dartsfont.Size = left.Height();
    const QString leftText = QString::number(D.Darts.Leftvalue());
    const QString rightText = QString::number(D.Darts.Rightvalue());
    // Both counts get the size that suits the one with more digits, so 9 and 12 are both drawn to
    // fit 12.
    D.Dartsfont.Size = BoardTextFit(P, left, LongerByLength(leftText, rightText), D.Dartsfont);
    P.CentredText(left, leftText, Side(D.Dartsfont, 0));
    const TBox right = ValueBox(A.RightDarts);
    P.CentredText(right, rightText, Side(D.Dartsfont, 1));
}

void TopPanelPaint::PointsBoxes()
{
    CaptionBox(A.LeftPointsCaption, D.Pointstext);
    CaptionBox(A.RightPointsCaption, D.Pointstext);
    const int remembered = D.AveFont.Size;
    const TBox left = ValueBox(A.LeftPoints);
    // The points borrow the averages' font but are fitted on a copy, so their size does not carry
    // over to the averages.
    TBoardFont font = D.AveFont;
    font.Size = left.Height();
    const QString leftText = QString::number(D.Points.Leftvalue());
    const QString rightText = QString::number(D.Points.Rightvalue());
    font.Size = BoardTextFit(P, left, LongerByLength(leftText, rightText), font);
    P.CentredText(left, leftText, Side(font, 0));
    const TBox right = ValueBox(A.RightPoints);
    P.CentredText(right, rightText, Side(font, 1));
    D.AveFont.Size = remembered;
}

}  // namespace

// The data must be changeable and is changed by the call, so do not build two plans from the same
// data at the same time.
TBoardPlan BuildTopPanelPlan(TQovTopPanelData& AData, int ACW, int ACH, double ADpi, const QSize& ALeftPicture,
                             const QSize& ARightPicture)
{
    TBoardPlan plan;
    // Only spares the list from growing step by step; a longer plan still works.
    plan.reserve(96);
    // The painter writes into plan by reference and is gone after this statement, so the plan is
    // complete when it is returned.
    TopPanelPaint(AData, ACW, ACH, ADpi, plan).Run(ALeftPicture, ARightPicture);
    return plan;
}

}  // namespace qov
