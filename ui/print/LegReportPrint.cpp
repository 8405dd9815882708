/*
 * Paints a stored match as a large-print report: pages for each leg with the visits of both sides
 * next to each other, then a closing page of totals for a team match. PrintAMatch builds a
 * LegReportPainter on the caller's canvas and runs Draw, which fills the page measures and match
 * data that the other methods rely on. DrawLeg splits the stored leg text into rows, spreads them
 * over pages and has the foot statistics read from the database for each page. A loading error
 * travels back as a Result and stops the pages that would follow.
 */
#include "ui/print/MatchSheetPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/reports/MatchSheetLayout.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/MatchPrintFigures.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageText.h"
#include "ui/print/PreCanvas.h"

#include <QPainter>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kReportFont = u"Tahoma"_s;

// Builds a rectangle from its four edges, where the QRect constructor would take a width and
// height. Right and bottom are inclusive in Qt, so edges 10 and 20 give a width of 11.
QRect ReportEdges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// The large-print report of one stored match.
class LegReportPainter {
public:
    LegReportPainter(TQovPreCanvas& ACanvas, const std::vector<TStreamRec>& ALegs, TMatchType AMatchType,
                     int AMatchId, DbConnection& AConnection)
        : FCanvas(ACanvas), FLegs(ALegs), FMatchType(AMatchType), FMatchId(AMatchId), FConnection(AConnection)
    {
    }

    // Runs the whole report and must come before any other method, because it sets the sizes they
    // use. Fewer than two records, or a canvas without a preview, count as success with nothing
    // painted. A failure to load the match returns before a page has begun.
    Result<void> Draw()
    {
        TNicePreview* preview = FCanvas.Preview();
        if (FLegs.size() < 2 || !preview)
            return {};
        FCanvas.SetPreview(preview);
        FCanvas.SetDrawingArea(28);
        // The positions of the report are worked out from these values, so they are read only
        // after the preview and its drawing area have been set. FRow, the height of one visit row,
        // also needs FDpi and therefore follows it.
        FDpi = preview->Dpi();
        FW = FCanvas.Width();
        FH = FCanvas.Height();
        FT = FCanvas.FAbsTopStart;
        FRow = Mm(10);
        FCanvas.FPages = 1;
        preview->SetTitle(FCanvas.Title);
        FGame = FLegs.front().FGameType;
        const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(FMatchId, FConnection);
        if (!match)
            return Failure{match.error()};
        FPlayertype = match.value()->Playertype;
        // Decides which statistics are loaded and how their arrays are laid out: the right side's
        // players start at index 6 here and at index 5 in other team matches.
        FSixNations = match.value()->Gametype == int(TGameType::gtSixNations);
        Result<void> drawn;
        // Two records make one leg, left side first, so leg n uses records 2n and 2n + 1. With
        // five records the division gives two legs and the fifth is not painted.
        const int legs = int(FLegs.size() / 2);
        for (int leg = 0; leg < legs && drawn; ++leg) {
            // FPages starts at 1 for the first leg, so it is raised only from the second leg on.
            // DrawLeg raises it further when a leg runs over several pages.
            if (leg > 0)
                ++FCanvas.FPages;
            drawn = DrawLeg(leg);
        }
        if (drawn && FMatchType == TMatchType::mtTeam) {
            ++FCanvas.FPages;
            NewPage();
            drawn = PaintTeamTotals();
        }
        // Reached after a failed leg too, so the page begun last is still closed and the canvas
        // let go before the error is returned.
        if (FCanvas.Preview())
            FCanvas.Preview()->EndPage();
        FCanvas.SetCanvas(nullptr);
        return drawn;
    }

private:
    // Converts millimetres to pixels at the preview's resolution; at 96 dpi, 25.4 mm are 96
    // pixels. It depends on FDpi, which Draw takes from the preview.
    int Mm(double AMillimetre) const { return MMtoPix(AMillimetre, FDpi); }

    void NewPage()
    {
        FCanvas.NewPage();
        // Text then leaves its background unpainted. That matters because boxes overlap: the
        // name's box ends at FT + 5 mm while the country's begins at FT + 2 mm. It is set once for
        // each page, after the page has begun.
        if (FCanvas.Canvas())
            FCanvas.Canvas()->setBackgroundMode(Qt::TransparentMode);
    }

    void Text(const QRect& ARect, const QString& AText, double ASize, bool ABold, TAlignment AAlign)
    {
        FCanvas.SetFont(ASize, ABold, Qt::black, kReportFont);
        FCanvas.PaintText(ARect, AText, AAlign, ABold);
    }

    // A dart count in its cell 6 mm wide, made smaller where it is wider.
    void FittedCount(const QRect& ACell, const QString& ACount, TAlignment AAlign)
    {
        FCanvas.SetFont(14, true, Qt::black, kReportFont);
        FCanvas.PaintTextFitted(ACell, ACount, AAlign, true, MinRowPoints);
    }

    QRect LeftBox(int ATop, int ABottom) const { return ReportEdges(Mm(15), ATop, FW / 2 - Mm(5), ABottom); }
    QRect RightBox(int ATop, int ABottom) const { return ReportEdges(FW / 2 + Mm(5), ATop, FW - Mm(5), ABottom); }

    // Paints the page header, the middle line and the name, country and score of both sides. It is
    // called for each page of a leg, so a continued leg shows the same heading again.
    void LegHead(int ALeg)
    {
        FCanvas.PaintPageHeader();
        // The line starts 25 mm below FT, level with the first visit row. Taking those 25 mm and
        // FT off the length makes it end 40 mm above the page's lower edge, clear of the foot
        // lines.
        FCanvas.PaintStraightLineV(FW / 2, FT + Mm(25), FH - Mm(40) - Mm(25) - FT, 4, Qt::black);
        // In these two game types the score shows sets with the legs in brackets, such as "2 -
        // (1)"; in the others it is the number of legs alone.
        const bool sets = FGame == TGameType::gtSetMatch || FGame == TGameType::gtCounty;
        for (int side = 0; side < 2; ++side) {
            const TStreamRec& record = FLegs[size_t(2 * ALeg + side)];
            const auto box = [this, side](int ATop, int ABottom) {
                return side == 0 ? LeftBox(ATop, ABottom) : RightBox(ATop, ABottom);
            };
            Text(box(FT - Mm(5), FT + Mm(5)), record.FPlayerName, 16, true, TAlignment::taCenter);
            Text(box(FT + Mm(2), FT + Mm(12)), record.FCountry, 16, true, TAlignment::taCenter);
            Text(box(FT + Mm(12), FT + Mm(22)),
                 sets ? Format(u"%d - (%d)"_s, {record.FSetsWon, record.FLegsWon}) : QString::number(record.FLegsWon),
                 32, true, TAlignment::taCenter);
        }
    }

    // The cells of a visit row from ATop: score and rest of each side and
    // the two dart counts.
    struct RowCells {
        std::array<QRect, 2> Score;
        std::array<QRect, 2> Rest;
        std::array<QRect, 2> Count;
    };
    // The two count cells mirror each other, from 4 to 10 mm either side of the middle. The score
    // and rest cells are 30 mm wide on both halves, with a gap of 2.5 mm between them.
    RowCells Cells(int ATop) const
    {
        const int bottom = ATop + FRow;
        const int middle = FW / 2;
        RowCells cells;
        cells.Score = {ReportEdges(Mm(15), ATop, Mm(45), bottom),
                       ReportEdges(middle + Mm(12), ATop, middle + Mm(42), bottom)};
        cells.Rest = {ReportEdges(Mm(47.5), ATop, Mm(77.5), bottom),
                      ReportEdges(middle + Mm(44.5), ATop, middle + Mm(74.5), bottom)};
        cells.Count = {ReportEdges(middle - Mm(10), ATop, middle - Mm(4), bottom),
                       ReportEdges(middle + Mm(4), ATop, middle + Mm(10), bottom)};
        return cells;
    }

    // Paints leg ALeg, counted from 0, on as many pages as its rows need. The statistics count
    // legs from 1, hence ALeg + 1 in the calls below.
    Result<void> DrawLeg(int ALeg)
    {
        std::array<TFakeGrid, 2> grids;
        SplitScoresheetText(grids[0], FLegs[size_t(2 * ALeg)].Text);
        SplitScoresheetText(grids[1], FLegs[size_t(2 * ALeg + 1)].Text);
        // The side with more visits sets the number of rows; the shorter side leaves its cells
        // blank, which the size checks in the row loop take care of.
        const int rows = int(std::max(grids[0].Score.size(), grids[1].Score.size()));
        const int top = FT + Mm(25);
        // The bottom given is 10 mm above the end of the drawing area. That is the height of one
        // row, and the winner's dart line needs one more row after the last visit.
        const std::vector<TLegSheetPage> pages =
            LegSheetPages(rows, LegSheetRowsPerPage(top, FRow, FCanvas.FAbsBottomStop - Mm(10)));
        // A side whose last rest is "0" has finished the leg. When neither has, winner stays -1
        // and the line with the number of darts is left out.
        int winner = -1;
        for (int side = 0; side < 2; ++side)
            if (!grids[size_t(side)].Rest.empty() && grids[size_t(side)].Rest.back() == u"0"_s)
                winner = side;
        int y = top;
        for (size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                // The page just filled gets its foot and footer before FPages moves on and the
                // next page begins. An error in the statistics ends the leg here, before the
                // footer.
                const Result<void> foot = PaintLegStatistics(ALeg + 1, true);
                if (!foot)
                    return foot;
                FCanvas.PaintPageFooter(true);
                ++FCanvas.FPages;
            }
            NewPage();
            LegHead(ALeg);
            y = top;
            for (int row = pages[page].FirstRow; row < pages[page].FirstRow + pages[page].Rows; ++row) {
                const RowCells cells = Cells(y);
                const QString count = QString::number(LegSheetDartCount(row));
                // The left count is set to the right and the right count to the left, so both
                // stand close to the middle line.
                FittedCount(cells.Count[0], count, TAlignment::taRightJustify);
                FittedCount(cells.Count[1], count, TAlignment::taLeftJustify);
                for (size_t side = 0; side < 2; ++side) {
                    const TFakeGrid& grid = grids[side];
                    if (row < int(grid.Score.size()))
                        Text(cells.Score[side], grid.Score[size_t(row)], 36, true, TAlignment::taRightJustify);
                    if (row < int(grid.Rest.size()))
                        Text(cells.Rest[side], grid.Rest[size_t(row)], 36, true, TAlignment::taRightJustify);
                }
                y += FRow;
            }
        }
        if (winner >= 0) {
            // After the loop y lies just below the last visit, so this line takes the next free
            // row, centred across the winner's score and rest cells.
            const RowCells cells = Cells(y);
            const QRect box = ReportEdges(cells.Score[size_t(winner)].left(), y, cells.Rest[size_t(winner)].right(),
                                          y + FRow);
            Text(box, Format(u"%d darts"_s, {FLegs[size_t(2 * ALeg + winner)].FDartsUsed}), 20, true,
                 TAlignment::taCenter);
        }
        // On the last page the footer is painted even if the statistics failed; the error is
        // returned afterwards.
        const Result<void> foot = PaintLegStatistics(ALeg + 1, true);
        FCanvas.PaintPageFooter(true);
        return foot;
    }

    // The foot lines, each centred in the box, the box 3 mm lower for the
    // next.
    void FootLine(QRect& ABox, const QString& AText, bool ABold)
    {
        Text(ABox, AText, 8, ABold, TAlignment::taCenter);
        ABox.translate(0, Mm(3));
    }

    // The foot line of one place in the team figures. The index is checked before the arrays are
    // read, and points or darts of zero or less give the missing-data text, which also rules out
    // dividing by zero. The cast keeps the fraction: 501 points with 20 darts give 25.05, not 25.
    template <typename TFigures>
    static QString TeamLine(const TFigures& AFigures, int AIndex)
    {
        const size_t i = size_t(AIndex);
        if (AIndex < 0 || AIndex >= TFigures::Places || AFigures.Points[i] <= 0 || AFigures.Darts[i] <= 0)
            return u"DATA MISSING !"_s;
        return Format(u"%s * Total stats Ave: %2f Tons: %d Ton+: %d Max: %d - Legs Played: %d Won: %d"_s,
                      {AFigures.Player[i], double(AFigures.Points[i]) / AFigures.Darts[i], AFigures.Tons[i],
                       AFigures.TonPlus[i], AFigures.Max[i], AFigures.LegsPlayed[i], AFigures.LegsWon[i]});
    }

    // Reads the stored figures of leg ALegnum and paints them at the foot of the current page. A
    // leg without stored rows gets no foot and is no error. The match type of the left side
    // chooses between the pairs, team and two-player lines.
    Result<void> PaintLegStatistics(int ALegnum, bool ABold)
    {
        QRect box = ReportEdges(Mm(10), FH - Mm(33) - 10, FW - Mm(10), FH - 10);
        TQovSavedlegsData legs;
        const Result<void> opened = legs.Open(FMatchId, ALegnum, TOpentype::otLegNum, FConnection);
        if (!opened)
            return opened;
        if (legs.Rows() == 0)
            return {};
        const Result<void> filled = legs.FillData();
        if (!filled)
            return filled;
        // Mixed doubles use the same pair statistics as doubles, so both take the branch below.
        const int matchType = legs.Leftside().MatchType == int(TMatchType::mtMixedDoubles)
                                  ? int(TMatchType::mtDoubles)
                                  : legs.Leftside().MatchType;
        if (matchType == int(TMatchType::mtDoubles)) {
            const Result<TPairStats> read = FillPairsMatchStats(FMatchId, ALegnum, FConnection);
            if (!read)
                return Failure{read.error()};
            const TPairStats& p = read.value();
            // Six lines follow instead of two. Starting four lines higher puts them at -12, -9,
            // -6, -3, 0 and 3 mm, so the last one ends level with the second line of a two-line
            // foot.
            box.translate(0, -4 * Mm(3));
            for (const int index : {1, 2, 3, 4, 0, 5}) {
                const size_t i = size_t(index);
                FootLine(box,
                         p.TotalScore[i] <= 0 || p.TotalDarts[i] <= 0
                             ? u"DATA MISSING !"_s
                             : Format(u"%s * Total stats Ave: %2f Tons: %d Ton+: %d Max: %d"_s,
                                      {p.PairName[i], double(p.TotalScore[i]) / p.TotalDarts[i], p.TotalTons[i],
                                       p.TotalTonPlus[i], p.TotalMax[i]}),
                         ABold);
            }
            return {};
        }
        if (matchType == int(TMatchType::mtTeam))
            return TeamFootLines(box, ALegnum, legs, ABold);
        for (const TQovSavedlegs* side : {&legs.Leftside(), &legs.Rightside()})
            FootLine(box,
                     Format(u"%s * Ave: %2f TotAve: %2f Tons: %d Ton+: %d Max: %d"_s,
                            {side->PlayerName, TQovUtil::Average(side->TotalInLeg, side->DartsUsed, 1),
                             TQovUtil::Average(side->TotalPoints, side->TotalDarts, 1), side->Tons, side->TonPlus,
                             side->Maximums}),
                     ABold);
        return {};
    }

    // The place (1 to 5) of player APlayerId in the team entry ATeamId; 1
    // for anyone but its second to fifth player.
    Result<int> PlaceInTeam(int ATeamId, int APlayerId)
    {
        TQovTeamData team;
        team.SetConnection(FConnection);
        const Result<void> filled = team.FillTheTeam(ATeamId, TSaveTeamtype::stFourFiveplayers, true);
        if (!filled)
            return Failure{filled.error()};
        // Player counts from 0 while places count from 1, so a match at Player(2) returns 3. A
        // place without a player is skipped.
        for (int place = 2; place <= 5; ++place)
            if (const TQovPlayer* player = team.Player(place - 1); player && player->PlayerId() == APlayerId)
                return place;
        return 1;
    }

    // Paints the lines of the two players of this leg, and above them the two team totals in a
    // deciding leg. The order object supplies the players; the figures are then indexed by place,
    // left side first.
    Result<void> TeamFootLines(QRect& ABox, int ALegnum, TQovSavedlegsData& ALegs, bool ABold)
    {
        TQovTeamOrder order(FConnection);
        if (FSixNations) {
            const Result<void> filled =
                order.FillWhoIsPlayingThisLeg(ALegnum, FPlayertype, TOrdertype::otSixNations);
            if (!filled)
                return filled;
            const Result<TRevertDataNat> figures = FillRevertDataNat(FMatchId, FPlayertype, ALegnum, FConnection);
            if (!figures)
                return Failure{figures.error()};
            FootLine(ABox, TeamLine(figures.value(), order.PlayerLeft()), ABold);
            // The left players hold places 1 to 5 in these figures, so the right player is shifted
            // by five: right place 2 is index 7.
            FootLine(ABox, TeamLine(figures.value(), order.PlayerRight() + 5), ABold);
            return {};
        }
        // True from leg DecidingLegNumber on. In such a leg the order object is filled from who
        // played it in this match, and it yields player ids instead of places.
        const bool deciding = ALegnum > DecidingLegNumber - 1;
        const Result<void> filled = deciding ? order.FillWhoPlayedLastLegInTeamMatch(FMatchId)
                                             : order.FillWhoIsPlayingThisLeg(ALegnum, FPlayertype,
                                                                             TOrdertype::otFourPlayers);
        if (!filled)
            return filled;
        const Result<TRevertData> figures = FillRevertData(FMatchId, ALegnum, FConnection);
        if (!figures)
            return Failure{figures.error()};
        int left = order.PlayerLeft();
        int right = order.PlayerRight();
        if (deciding) {
            // The ids must become places before they can index the figures. In a team match the
            // PlayerId of each side's leg record is the id of the team entry.
            const Result<int> leftPlace = PlaceInTeam(ALegs.Leftside().PlayerId, left);
            const Result<int> rightPlace = PlaceInTeam(ALegs.Rightside().PlayerId, right);
            if (!leftPlace)
                return Failure{leftPlace.error()};
            if (!rightPlace)
                return Failure{rightPlace.error()};
            left = leftPlace.value();
            right = rightPlace.value();
            // Makes room for the two team totals, at indexes 0 and 9, so that the player lines
            // stay at the same height as in other legs.
            ABox.translate(0, -2 * Mm(3));
            FootLine(ABox, TeamLine(figures.value(), 0), ABold);
            FootLine(ABox, TeamLine(figures.value(), 9), ABold);
        }
        FootLine(ABox, TeamLine(figures.value(), left), ABold);
        // Here each side has four places, so the right side's start at index 5: right place 1
        // becomes 1 + 4.
        FootLine(ABox, TeamLine(figures.value(), right + 4), ABold);
        return {};
    }

    template <typename TFigures>
    void TotalsRow(QRect& ABox, const TFigures& AFigures, int AIndex, int AFactor)
    {
        // The box moves down before painting and so stays on the row just painted. TotalsTable
        // relies on this when it draws its line. Rows are 6 mm high, which leaves 2 mm between
        // them.
        ABox.translate(0, Mm(8));
        const size_t i = size_t(AIndex);
        TotalsCells(ABox, {AFigures.Player[i],
                           Format(u"%2f"_s, {TQovUtil::Average(AFigures.Points[i], AFigures.Darts[i], AFactor)}),
                           QString::number(AFigures.LegsPlayed[i]), QString::number(AFigures.LegsWon[i]),
                           QString::number(AFigures.Tons[i]), QString::number(AFigures.TonPlus[i]),
                           QString::number(AFigures.Max[i])});
    }

    // Needs at least two texts, the name and the average, which have wide columns of their own.
    // Each further text gets 17 mm from 92 mm on, so the third starts at 92 mm and the fourth at
    // 109 mm.
    void TotalsCells(const QRect& ABox, const QStringList& ATexts)
    {
        Text(ReportEdges(Mm(10), ABox.top(), Mm(70), ABox.bottom()), ATexts[0], 12, false, TAlignment::taLeftJustify);
        Text(ReportEdges(Mm(70), ABox.top(), Mm(92), ABox.bottom()), ATexts[1], 12, false, TAlignment::taRightJustify);
        for (int cell = 2; cell < ATexts.size(); ++cell) {
            const int left = Mm(92) + (cell - 2) * Mm(17);
            Text(ReportEdges(left, ABox.top(), left + Mm(17), ABox.bottom()), ATexts[cell], 12, false,
                 TAlignment::taRightJustify);
        }
    }

    void HeadingRow(QRect& ABox)
    {
        ABox.translate(0, Mm(8));
        TotalsCells(ABox, {u"Player"_s, u"Ave"_s, u"LP"_s, u"LW"_s, u"Tons"_s, u"Ton+"_s, u"180"_s});
        FCanvas.PaintStraightLineH(ABox.left(), ABox.top(), ABox.width(), 8, Qt::black);
        FCanvas.PaintStraightLineH(ABox.left(), ABox.bottom(), ABox.width(), 8, Qt::black);
    }

    // Paints one table for each side, with the side's total as its last row: index 0 on the left
    // and ALast on the right. The right side's players start at ASecondFrom.
    template <typename TFigures>
    void TotalsTable(QRect& ABox, const TFigures& AFigures, int APlayers, int ASecondFrom, int ALast, int AFactor)
    {
        HeadingRow(ABox);
        for (int index = 1; index <= APlayers; ++index)
            TotalsRow(ABox, AFigures, index, AFactor);
        TotalsRow(ABox, AFigures, 0, AFactor);
        // ABox still lies on the total row, so this line separates it from the players above.
        FCanvas.PaintStraightLineH(ABox.left(), ABox.top(), ABox.width(), 4, Qt::black);
        ABox.translate(0, Mm(16));
        HeadingRow(ABox);
        for (int index = ASecondFrom; index < ASecondFrom + APlayers; ++index)
            TotalsRow(ABox, AFigures, index, AFactor);
        TotalsRow(ABox, AFigures, ALast, AFactor);
        FCanvas.PaintStraightLineH(ABox.left(), ABox.top(), ABox.width(), 4, Qt::black);
    }

    // Paints the closing page of a team match: the score in legs from the two total entries, then
    // both tables. Draw has already begun the page.
    Result<void> PaintTeamTotals()
    {
        FCanvas.PaintPageHeader();
        const int factor = TQovUtil::AveFactor();
        QRect box = ReportEdges(Mm(10), FT, FW - Mm(10), FT + int(1.5 * Mm(4)));
        Text(box, u"TOTAL STATS"_s, 12, false, TAlignment::taCenter);
        // Moving the bottom further than the top makes the box 14 mm high instead of 6, giving the
        // 24 point score enough height.
        box.setTop(box.top() + Mm(8));
        box.setBottom(box.bottom() + Mm(16));
        if (FSixNations) {
            const Result<TRevertDataNat> figures = FillSixNationsMatchStats(FMatchId, FConnection);
            if (!figures)
                return Failure{figures.error()};
            const TRevertDataNat& n = figures.value();
            Text(box, Format(u"%d-%d"_s, {n.LegsWon[0], n.LegsWon[11]}), 24, false, TAlignment::taCenter);
            box = ReportEdges(box.left(), box.top() + Mm(8), box.right(), box.top() + Mm(8) + Mm(6));
            // With three players the rows read are 1 to 3 and 6 to 8. The right side still starts
            // at 6 because the places are fixed, whatever the number of players.
            TotalsTable(box, n, FPlayertype % 2 == 0 ? 5 : 3, 6, 11, factor);
        } else {
            const Result<TRevertData> figures = FillTeamMatchStats(FMatchId, FConnection);
            if (!figures)
                return Failure{figures.error()};
            const TRevertData& t = figures.value();
            Text(box, Format(u"%d-%d"_s, {t.LegsWon[0], t.LegsWon[9]}), 24, false, TAlignment::taCenter);
            box = ReportEdges(box.left(), box.top() + Mm(8), box.right(), box.top() + Mm(8) + Mm(6));
            TotalsTable(box, t, 4, 5, 9, factor);
        }
        FCanvas.PaintPageFooter(true);
        return {};
    }

    // The canvas, the legs and the connection are held by reference and must outlive the painter.
    TQovPreCanvas& FCanvas;
    const std::vector<TStreamRec>& FLegs;
    TMatchType FMatchType = TMatchType::mtSingles;
    int FMatchId = 0;
    DbConnection& FConnection;
    TGameType FGame = TGameType::gtLegMatch;
    int FPlayertype = 0;
    bool FSixNations = false;
    int FDpi = 96;
    int FW = 0;
    int FH = 0;
    int FT = 0;
    int FRow = 0;
};

}  // namespace

// The painter is a temporary that lives until Draw has returned, so the references it keeps stay
// valid.
Result<void> PrintAMatch(TQovPreCanvas& ACanvas, const std::vector<TStreamRec>& ALegs, TMatchType AMatchType,
                         int AMatchId, DbConnection& AConnection)
{
    return LegReportPainter(ACanvas, ALegs, AMatchType, AMatchId, AConnection).Draw();
}

}  // namespace qov
