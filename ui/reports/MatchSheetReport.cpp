/*
 * Prints a match leg by leg, the two sides' scores next to each other with statistics lines at the
 * foot, and for a team match a closing page of totals. PrintAMatch owns the print job and calls
 * PrintLegStats and PrintTeamTotals, which paint on the page that is already open; PrintTeamData
 * wraps the totals alone in a job of their own. They share the page measures FPageRes,
 * FPrintOffset and FAbsTopStart. A failed database read travels back as a Failure, and the job is
 * still ended.
 */
#include "domain/print/PrintTexts.h"
#include "domain/reports/MatchSheetLayout.h"
#include "domain/util/QovOrdertype.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/MatchPrintFigures.h"
#include "ui/print/PageText.h"
#include "ui/reports/DartsReport.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// The game type and player type of a stored match; a match that is not in
// the log reads as game type 0.
struct TSheetMatch {
    bool SixNations = false;
    int Playertype = 0;
};

qov::Result<TSheetMatch> ReadSheetMatch(int AMatchId, DbConnection& AConnection)
{
    TQovMatchlog match(AConnection);
    const qov::Result<bool> found = match.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    // A match that is not found is no error: the caller goes on with SixNations false and
    // Playertype 0.
    if (!found.value())
        return TSheetMatch{};
    return TSheetMatch{match.Gametype == int(TGameType::gtSixNations), match.Playertype};
}

// One place of the team figures as the statistics lines and the totals page
// show it.
struct TPlaceFigures {
    QString Player;
    int Points = 0;
    int Darts = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Max = 0;
    int LegsPlayed = 0;
    int LegsWon = 0;
};

template <std::size_t N>
TPlaceFigures PlaceOf(const TRevertFigures<N>& AData, int APlace)
{
    // A place outside the figures gives an empty name and zeros, so a caller may pass one on
    // without checking it first.
    if (APlace < 0 || APlace >= int(N))
        return {};
    const auto p = std::size_t(APlace);
    // The values are matched to the fields by position, so this list must keep the order in which
    // TPlaceFigures declares them.
    return {AData.Player[p],  AData.Points[p], AData.Darts[p],      AData.Tons[p],
            AData.TonPlus[p], AData.Max[p],    AData.LegsPlayed[p], AData.LegsWon[p]};
}

QString TeamLine(const TPlaceFigures& AFigures)
{
    return TotalStatsLine(AFigures.Player, AFigures.Points, AFigures.Darts, AFigures.Tons, AFigures.TonPlus,
                          AFigures.Max, true, AFigures.LegsPlayed, AFigures.LegsWon);
}

// The place among AFirst..ALast that holds a player (the figures of a
// deciding leg name only its two players); AFirst when none does.
template <std::size_t N>
int NamedPlace(const TRevertFigures<N>& AData, int AFirst, int ALast)
{
    // The range is not checked against N: ALast must be a valid place.
    for (int place = AFirst; place <= ALast; ++place)
        if (!AData.Player[std::size_t(place)].isEmpty())
            return place;
    return AFirst;
}

}  // namespace

qov::Result<void> TDartsReport::PrintAMatch(const std::vector<TStreamRec>& AItems, int AMatchId, int AMatchType,
                                            DbConnection& AConnection)
{
    // Having no printer counts as success with nothing printed, while a job that does not start is
    // a Failure.
    if (!FPrinter)
        return {};
    SetOrientation(TPrinterOrientation::poPortrait);
    ReadPageResolution();
    ReadPaperSize();
    SetPrintArea(28, 15);
    if (!BeginJob())
        return Failure{};
    // The items come in pairs, the left side of a leg at 2 * leg and the right side at 2 * leg +
    // 1. An odd item at the end is ignored: 5 items make 2 legs.
    const int legs = int(AItems.size()) / 2;
    // Positions measured from the paper's edge have the print offset taken off, here as for
    // leftFrom below.
    const int middle = FPageRes.x() / 2 - FPrintOffset.x();
    const int rowHeight = MmToPixX(10);
    const int rowsTop = FAbsTopStart + MmToPixX(25);
    const int perPage = LegSheetRowsPerPage(rowsTop, rowHeight, FAbsBottomStop - MmToPixY(10));
    const int leftFrom = MmToPixX(15) - FPrintOffset.x();
    const int cell = MmToPixX(30);
    const int gap = MmToPixX(2.5);
    const int rightFrom = middle + MmToPixX(12);
    // The first item's game type serves the whole match; the test keeps AItems[0] from being read
    // when there is no leg.
    const TGameType gameType = legs > 0 ? AItems[0].FGameType : TGameType::gtLegMatch;
    TFakeGrid left;
    TFakeGrid right;

    const auto paintTop = [&](const TStreamRec& ALeft, const TStreamRec& ARight) {
        // The divider starts level with the first score row. Its length takes that start off
        // again, so it ends 40 mm above the foot of the page wherever FAbsTopStart lies.
        PaintStraightLineV(middle, FAbsTopStart + MmToPixX(25),
                           FPageRes.y() - MmToPixY(40) - FAbsTopStart - MmToPixX(25), 4, Qt::black);
        const int boxes[2][2] = {{leftFrom, middle - MmToPixX(5)},
                                 {middle + MmToPixX(5), FPageRes.x() - FPrintOffset.x() - MmToPixX(5)}};
        const TStreamRec* sides[2] = {&ALeft, &ARight};
        for (int side = 0; side < 2; ++side) {
            // Measured from FAbsTopStart, the name's box runs from -5 to 5 mm, the country's, 7 mm
            // lower, from 2 to 12 mm, and the score's from 12 to 22 mm, which leaves 3 mm before
            // the rows at 25 mm.
            QRect box(QPoint(boxes[side][0], FAbsTopStart - MmToPixX(5)),
                      QPoint(boxes[side][1], FAbsTopStart + MmToPixX(5)));
            SetFontSizeStyle(16, true);
            PaintText(box, sides[side]->FPlayerName, TAlignment::taCenter, true);
            box.translate(0, MmToPixX(7));
            SetFontSizeStyle(16, true);
            PaintText(box, sides[side]->FCountry, TAlignment::taCenter, true);
            const QRect won(QPoint(boxes[side][0], FAbsTopStart + MmToPixX(12)),
                            QPoint(boxes[side][1], FAbsTopStart + MmToPixX(22)));
            SetFontSizeStyle(32, true);
            PaintText(won, LegSheetLegsWon(gameType, sides[side]->FSetsWon, sides[side]->FLegsWon),
                      TAlignment::taCenter, true);
        }
    };
    const auto paintCell = [this](int AX, int AWidth, int ATop, const QString& AText, double ASize, TAlignment AAlign) {
        SetFontSizeStyle(ASize, true);
        PaintText(QRect(QPoint(AX, ATop), QPoint(AX + AWidth, ATop + MmToPixX(10))), AText, AAlign, true);
    };
    // A dart count in its cell 6 mm wide, made smaller where it is wider.
    const auto paintCount = [this](int AX, int ATop, const QString& AText, TAlignment AAlign) {
        SetFontSizeStyle(14, true);
        PaintTextFitted(QRect(QPoint(AX, ATop), QPoint(AX + MmToPixX(6), ATop + MmToPixX(10))), AText, AAlign, true,
                        MinRowPoints);
    };

    // Starts as a success. Both loops test it, so the first failed read ends the printing and is
    // what the method returns after EndJob.
    qov::Result<void> result;
    for (int leg = 0; leg < legs && result; ++leg) {
        const TStreamRec& leftRec = AItems[std::size_t(2 * leg)];
        const TStreamRec& rightRec = AItems[std::size_t(2 * leg + 1)];
        SplitScoresheetText(left, leftRec.Text);
        SplitScoresheetText(right, rightRec.Text);
        const int winner = LegSheetWinner(left, right);
        // The side with more rows decides the number of pages, so both sides break at the same
        // row.
        const std::vector<TLegSheetPage> pages = LegSheetPages(std::max(left.RowCount, right.RowCount), perPage);
        for (std::size_t page = 0; page < pages.size() && result; ++page) {
            // Closes the page before this one: the leg's statistics stand on each of its pages,
            // and the footer is painted before FPages moves on to the next page.
            if (page > 0) {
                result = PrintLegStats(AMatchId, leg + 1, true, AConnection);
                PrintFooter();
                ++FPages;
                NewPage();
            }
            PrintHeader();
            paintTop(leftRec, rightRec);
            for (int r = 0; r < pages[page].Rows; ++r) {
                const int row = pages[page].FirstRow + r;
                const int top = rowsTop + r * rowHeight;
                // One count serves both sides. It is painted twice, 4 mm to the left and 4 mm to
                // the right of the divider, in cells that reach out to 10 mm.
                const QString darts = QString::number(LegSheetDartCount(row));
                paintCount(middle - MmToPixX(10), top, darts, TAlignment::taRightJustify);
                paintCount(middle + MmToPixX(4), top, darts, TAlignment::taLeftJustify);
                // The side with fewer rows stays blank from here on. Score may be shorter than
                // RowCount and then prints as empty text, but Rest is indexed directly and must
                // hold RowCount entries.
                if (row < left.RowCount) {
                    const QString score =
                        std::size_t(row) < left.Score.size() ? left.Score[std::size_t(row)] : QString();
                    // Score and rest stand in two 30 mm cells with 2.5 mm between them: on the
                    // left side 15 to 45 mm and 47.5 to 77.5 mm from the paper's edge.
                    paintCell(leftFrom, cell, top, score, 36, TAlignment::taRightJustify);
                    paintCell(leftFrom + cell + gap, cell, top, left.Rest[std::size_t(row)], 36,
                              TAlignment::taRightJustify);
                }
                if (row < right.RowCount) {
                    const QString score =
                        std::size_t(row) < right.Score.size() ? right.Score[std::size_t(row)] : QString();
                    paintCell(rightFrom, cell, top, score, 36, TAlignment::taRightJustify);
                    paintCell(rightFrom + cell + gap, cell, top, right.Rest[std::size_t(row)], 36,
                              TAlignment::taRightJustify);
                }
            }
        }
        // A read that failed at a page change leaves the leg here, before its closing lines are
        // painted.
        if (!result)
            break;
        // 0 is the left side, a higher value the right one; below 0 no dart total is printed.
        if (winner >= 0) {
            const int from = winner == 0 ? leftFrom : rightFrom;
            // Counts the rows of the last page, not of the leg: a leg split into 10 and 2 rows has
            // its total in the third row of the second page. The box spans both cells and the gap
            // between them.
            const int top = rowsTop + pages.back().Rows * rowHeight;
            SetFontSizeStyle(20, true);
            PaintText(QRect(QPoint(from, top), QPoint(from + 2 * cell + gap, top + rowHeight)),
                      Format(QStringLiteral("%d darts"), {(winner == 0 ? leftRec : rightRec).FDartsUsed}),
                      TAlignment::taCenter, true);
        }
        result = PrintLegStats(AMatchId, leg + 1, true, AConnection);
        PrintFooter();
        // The totals page follows the last leg only, and only if that leg's statistics could be
        // read. FPages goes up once for each page: two one-page legs of a team match raise it
        // after leg 1, before the totals page and after it, three times for three pages.
        if (leg + 1 < legs)
            NewPage();
        else if (AMatchType == int(TMatchType::mtTeam) && result) {
            ++FPages;
            NewPage();
            result = PrintTeamTotals(AMatchId, AConnection);
        }
        ++FPages;
    }
    EndJob();
    return result;
}

// Paints the statistics lines at the foot of the open page, choosing the figures by match type.
// The job and the page must be open already; nothing is painted when the leg has no figures.
qov::Result<void> TDartsReport::PrintLegStats(int AMatchId, int ALegNum, bool ABold, DbConnection& AConnection)
{
    const qov::Result<TSheetMatch> match = ReadSheetMatch(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    const qov::Result<std::vector<TLegSideFigures>> read = ReadLegSideFigures(AMatchId, ALegNum, AConnection);
    if (!read)
        return Failure{read.error()};
    const std::vector<TLegSideFigures>& rows = read.value();
    if (rows.empty())
        return {};
    const int edge = MmToPixX(10) - FPrintOffset.x();
    const int step = MmToPixY(3);
    // The last line is meant to land at the same height whatever the number of lines. Each line
    // moves the box down 3 mm, so two lines stand at 0 and 3 mm; blocks of four and six are first
    // moved up by 2 and 4 steps and also end at 3 mm.
    QRect box(QPoint(edge, FPageRes.y() - 10 - MmToPixY(33)), QPoint(FPageRes.x() - edge, FPageRes.y() - 10));
    const auto line = [&](const QString& AText) {
        SetFontSizeStyle(8, ABold);
        PaintText(box, AText, TAlignment::taCenter, ABold);
        box.translate(0, step);
    };
    const double factor = TQovUtil::AveFactor();
    // The first row's match type stands for the whole leg.
    switch (rows[0].MatchType) {
        case int(TMatchType::mtDoubles):
        case int(TMatchType::mtMixedDoubles): {
            const qov::Result<TPairStats> pairs = FillPairsMatchStats(AMatchId, ALegNum, AConnection);
            if (!pairs)
                return Failure{pairs.error()};
            const TPairStats& p = pairs.value();
            box.translate(0, -4 * step);
            for (const std::size_t slot : {1u, 2u, 3u, 4u, 0u, 5u})
                line(TotalStatsLine(p.PairName[slot], p.TotalScore[slot], p.TotalDarts[slot], p.TotalTons[slot],
                                    p.TotalTonPlus[slot], p.TotalMax[slot], false, 0, 0));
            return {};
        }
        case int(TMatchType::mtTeam): {
            TQovTeamOrder order(AConnection);
            // Leg 16 still follows the regular playing order and leg 17 is the first deciding one;
            // in a Six Nations match no leg is.
            const bool deciding = !match.value().SixNations && ALegNum > 16;
            const qov::Result<void> ordered =
                match.value().SixNations
                    ? order.FillWhoIsPlayingThisLeg(ALegNum, match.value().Playertype, TOrdertype::otSixNations)
                : deciding
                    ? order.FillWhoPlayedLastLegInTeamMatch(AMatchId)
                    : order.FillWhoIsPlayingThisLeg(ALegNum, match.value().Playertype, TOrdertype::otFourPlayers);
            if (!ordered)
                return Failure{ordered.error()};
            if (match.value().SixNations) {
                const qov::Result<TRevertDataNat> data =
                    FillRevertDataNat(AMatchId, match.value().Playertype, ALegNum, AConnection);
                if (!data)
                    return Failure{data.error()};
                // The places come from the players that the order has just worked out, so the
                // order must be filled before this.
                const TTeamLegPlaces places = TeamLegPlaces(true, order.PlayerLeft(), order.PlayerRight());
                line(TeamLine(PlaceOf(data.value(), places.Left)));
                line(TeamLine(PlaceOf(data.value(), places.Right)));
                return {};
            }
            const qov::Result<TRevertData> data = FillRevertData(AMatchId, ALegNum, AConnection);
            if (!data)
                return Failure{data.error()};
            const TRevertData& d = data.value();
            // The order's players are not used here: places 0 and 9 are printed first, then the
            // one named player among places 1 to 4 and the one among 5 to 8.
            if (deciding) {
                box.translate(0, -2 * step);
                line(TeamLine(PlaceOf(d, 0)));
                line(TeamLine(PlaceOf(d, 9)));
                line(TeamLine(PlaceOf(d, NamedPlace(d, 1, 4))));
                line(TeamLine(PlaceOf(d, NamedPlace(d, 5, 8))));
                return {};
            }
            const TTeamLegPlaces places = TeamLegPlaces(false, order.PlayerLeft(), order.PlayerRight());
            line(TeamLine(PlaceOf(d, places.Left)));
            line(TeamLine(PlaceOf(d, places.Right)));
            return {};
        }
        default:
            // One line for each side, with the average of this leg before the one over TotalPoints
            // and TotalDarts, both scaled by the same factor.
            for (const TLegSideFigures& side : rows)
                line(SinglesLegStatsLine(side.PlayerName,
                                         TQovUtil::Average(side.TotalInLeg, side.DartsUsed, 1) * factor,
                                         TQovUtil::Average(side.TotalPoints, side.TotalDarts, 1) * factor, side.Tons,
                                         side.Tonplus, side.Maximums));
            return {};
    }
}

// Fills the open page with the totals of both sides, one block below the other. The header is
// painted before the reads, so a failed read leaves a page with only its header.
qov::Result<void> TDartsReport::PrintTeamTotals(int AMatchId, DbConnection& AConnection)
{
    PrintHeader();
    const qov::Result<TSheetMatch> match = ReadSheetMatch(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    const bool sixNations = match.value().SixNations;
    std::vector<TPlaceFigures> places;
    const TTeamTotalsPlaces order = TeamTotalsPlaces(sixNations, match.value().Playertype);
    // Generic because the two kinds of match deliver figures of different types. The order in
    // which it fills places is what the indexes below rely on: left players, left team, right
    // players, right team.
    const auto collect = [&places, &order](const auto& AData) {
        for (const int place : order.LeftPlayers)
            places.push_back(PlaceOf(AData, place));
        places.push_back(PlaceOf(AData, order.LeftTeam));
        for (const int place : order.RightPlayers)
            places.push_back(PlaceOf(AData, place));
        places.push_back(PlaceOf(AData, order.RightTeam));
    };
    if (sixNations) {
        const qov::Result<TRevertDataNat> data = FillSixNationsMatchStats(AMatchId, AConnection);
        if (!data)
            return Failure{data.error()};
        collect(data.value());
    } else {
        const qov::Result<TRevertData> data = FillTeamMatchStats(AMatchId, AConnection);
        if (!data)
            return Failure{data.error()};
        collect(data.value());
    }
    // With four players a side, places 0 to 3 are the left players, 4 the left team, 5 to 8 the
    // right players and 9 the right team. The references stay valid because places no longer
    // grows.
    const std::size_t perSide = order.LeftPlayers.size();
    const TPlaceFigures& leftTeam = places[perSide];
    const TPlaceFigures& rightTeam = places.back();

    const int edge = MmToPixX(10) - FPrintOffset.x();
    const int unit = MmToPixX(4);
    const int down = MmToPixX(8);
    QRect band(QPoint(edge, FAbsTopStart), QPoint(FPageRes.x() - edge, FAbsTopStart + int(std::trunc(1.5 * unit))));
    SetFontSizeStyle(12, true);
    PaintText(band, QStringLiteral("TOTAL STATS"), TAlignment::taCenter, true);
    // Measured from FAbsTopStart, the title's band of 0 to 6 mm becomes 8 to 22 mm for the large
    // score and then 16 to 22 mm, the height of a table row.
    band.setTop(band.top() + down);
    band.setBottom(band.bottom() + 2 * down);
    SetFontSizeStyle(24, true);
    PaintText(band, Format(QStringLiteral("%d-%d"), {leftTeam.LegsWon, rightTeam.LegsWon}), TAlignment::taCenter, true);
    band.setTop(band.top() + down);
    band.setBottom(band.top() + int(std::trunc(1.5 * unit)));
    SetFontSizeStyle(12, true);

    // Moves the band down before painting, so afterwards it still lies on the row just painted;
    // the rules drawn after a row depend on that. From the left edge the first figure takes 60 to
    // 82 mm and the others 17 mm each, so six figures end at 167 mm.
    const auto row = [&](const QStringList& ACells) {
        band.translate(0, down);
        PaintText(band, ACells[0], TAlignment::taLeftJustify, false);
        int from = edge + MmToPixX(60);
        int width = MmToPixX(22);
        for (int c = 1; c < ACells.size(); ++c) {
            PaintText(QRect(QPoint(from, band.top()), QPoint(from + width, band.bottom())), ACells[c],
                      TAlignment::taRightJustify, false);
            from += width;
            width = MmToPixX(17);
        }
    };
    const auto heading = [&] {
        row({QStringLiteral("Player"), QStringLiteral("Ave"), QStringLiteral("LP"), QStringLiteral("LW"),
             QStringLiteral("Tons"), QStringLiteral("Ton+"), QStringLiteral("180")});
        PaintStraightLineH(band.left(), band.bottom(), band.width(), 8, Qt::black);
        PaintStraightLineH(band.left(), band.top(), band.width(), 8, Qt::black);
    };
    const double factor = TQovUtil::AveFactor();
    const auto figures = [&](const TPlaceFigures& AFigures) {
        row({AFigures.Player,
             Format(QStringLiteral("%2f"), {TQovUtil::Average(AFigures.Points, AFigures.Darts, 1) * factor}),
             QString::number(AFigures.LegsPlayed), QString::number(AFigures.LegsWon), QString::number(AFigures.Tons),
             QString::number(AFigures.TonPlus), QString::number(AFigures.Max)});
    };
    heading();
    for (std::size_t i = 0; i < perSide; ++i)
        figures(places[i]);
    figures(leftTeam);
    // The band still lies on the team's row, so this rule runs between the last player and the
    // team's total.
    PaintStraightLineH(band.left(), band.top(), band.width(), 4, Qt::black);
    // Together with the step that row() takes itself, the second heading stands 24 mm below the
    // left team's row.
    band.translate(0, 2 * down);
    heading();
    // Starts behind the left team's place and stops before the last one, which is the right team
    // and is printed on its own below.
    for (std::size_t i = perSide + 1; i + 1 < places.size(); ++i)
        figures(places[i]);
    figures(rightTeam);
    PaintStraightLineH(band.left(), band.top(), band.width(), 4, Qt::black);
    PrintFooter();
    return {};
}

qov::Result<void> TDartsReport::PrintTeamData(int AMatchId, DbConnection& AConnection)
{
    if (!BeginJob())
        return Failure{};
    const qov::Result<void> printed = PrintTeamTotals(AMatchId, AConnection);
    // The job is ended before the outcome is handed back, so a failed read does not leave it open.
    EndJob();
    return printed;
}

}  // namespace qov
