/*
 * Draws the compact match sheet of a stored match onto preview pages, from its leg records and
 * figures in the database. MatchSheetPainter fixes the format, has PlanMatchSheet lay out the
 * items, then walks them in order, breaking pages where the plan says. Leg rows add to the running
 * totals of each side as they are drawn, and the side totals print those sums, so they have to
 * come after the legs. The player tables read their figures from the database instead. A failed
 * read ends the walk and goes back to the caller once the page is closed.
 */
#include "ui/print/MatchSheetPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/QovUtil.h"
#include "engine/play/PlayStats.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/MatchPrintFigures.h"
#include "storage/stats/MatchSheetFigures.h"
#include "storage/stats/MatchStatsRows.h"
#include "storage/stats/QovPlayerStats.h"
#include "storage/stats/QovStats.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageText.h"
#include "ui/print/PreCanvas.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The one font of the sheet. Text hands it to the canvas before each text it draws.
const QString kTahoma = u"Tahoma"_s;

// Builds a rectangle from its four edges, where the QRect constructor would take a width and a
// height. The right and bottom edges belong to the rectangle: edges 10 and 20 give a width of 11.
// Two cells that share an edge value therefore draw their common border on the same pixels.
QRect SheetEdges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// Ends the page being recorded and takes the painter away from the canvas. EndPage destroys that
// painter, so a canvas still holding it would draw through a dangling pointer.
void ClosePage(TQovPreCanvas& ACanvas)
{
    if (ACanvas.Preview())
        ACanvas.Preview()->EndPage();
    ACanvas.SetCanvas(nullptr);
}

// One column of a statistics table: heading, width in millimetres (0: to
// the right limit) and the alignment of its figures.
struct TableColumn {
    QString Heading;
    // At most the last column may have the width 0, because TableRow starts the next cell where
    // this one ends, which would be the right limit.
    double Width = 0;
    TAlignment Align = TAlignment::taCenter;
    // Set apart from Align: the player tables put their figures to the right under centred
    // headings.
    TAlignment HeadingAlign = TAlignment::taCenter;
};

// One group of a player table: its name and its rows of texts; beside each
// row the column whose text stands centred whatever the column's alignment
// (-1 for none).
struct TableGroup {
    QString Name;
    std::vector<QStringList> Rows;
    // May be shorter than Rows, even empty; PlayerTables takes a missing entry as -1.
    std::vector<int> Centred;
};

// A member's name as the tables show it.
QString MemberName(const TQovPlayer* APlayer)
{
    // A position without a player gives an empty name, so callers can pass on what the team
    // returned.
    if (!APlayer)
        return QString();
    // The player's own text comes first; the formatted full name stands in where that text is
    // empty.
    return APlayer->Player().isEmpty() ? APlayer->GetPlayernameFormated(TPairformat::pfFullName) : APlayer->Player();
}

QString Whole(int AValue)
{
    return QString::number(AValue);
}

QString Decimals(double AValue)
{
    return Format(u"%2f"_s, {AValue});
}

// The compact match sheet of one stored match.
class MatchSheetPainter {
public:
    // Keeps references to the canvas, the records and the connection, so they must outlive the
    // painter. The painter serves one drawing: FTotals starts at zero here and is not reset by
    // Draw.
    MatchSheetPainter(TQovPreCanvas& ACanvas, int AMatchId, const std::vector<TStreamRec>& ALegs,
                      DbConnection& AConnection)
        : FCanvas(ACanvas), FMatchId(AMatchId), FLegs(ALegs), FConnection(AConnection)
    {
    }

    // Reads the settings, the format and the teams before the first page is opened, so a failure
    // up to there leaves the preview without a new page. A failure while drawing still gets the
    // footer and a closed page before it is returned.
    Result<void> Draw()
    {
        // A leg needs two records. ResultLine relies on this check, since size() / 2 - 1 would
        // wrap round to a huge index for an empty list.
        if (FLegs.size() < 2 || !FCanvas.Preview())
            return {};
        // The first record speaks for the whole match: game type and match type are taken from it
        // alone.
        FGame = FLegs.front().FGameType;
        FMatch = FLegs.front().FMatchType;
        const Result<TMatchSheetFormat> format = MatchSheetFormatFor(FMatchId, FGame, FConnection);
        if (!format)
            return Failure{format.error()};
        TNicePreview& preview = *FCanvas.Preview();
        // The orientation has to be set before NewPage, because a preview page takes its size from
        // the preview when it is begun. It also decides the width and height that the plan is made
        // for.
        preview.SetOrientation(format.value().Orientation);
        // The title is saved before SetPreview and written back after it, so that it holds
        // whatever SetPreview does to it. An empty title is replaced by a fixed one.
        const QString title = FCanvas.Title;
        FCanvas.SetPreview(&preview);
        FCanvas.Title = title.isEmpty() ? u"Tolvane"_s : title;
        FDpi = preview.Dpi();
        FWidth = FCanvas.Width();
        // The plan needs the canvas size and resolution for the chosen orientation, so it is made
        // after SetPreview. Page, offset and height of the items are fixed from here on.
        FPlan = PlanMatchSheet(FLegs, format.value(), {FCanvas.Width(), FCanvas.Height(), FDpi});
        FWhatToPrint = Setting::WhatToPrint.Read();
        FFactor = TQovUtil::AveFactor();
        // Only this game type names the two players above a leg row, so the teams are loaded for
        // it alone and FNations stays null otherwise. The first two records hold the left and the
        // right team.
        if (FGame == TGameType::gtSixNations) {
            for (int side = 0; side < 2; ++side) {
                FNations[size_t(side)] = std::make_unique<TQovTeamData>();
                FNations[size_t(side)]->SetConnection(FConnection);
                const Result<void> filled = FNations[size_t(side)]->FillTheTeam(
                    FLegs[size_t(side)].FTeamId, TSaveTeamtype::stFourFiveplayers, true);
                if (!filled)
                    return Failure{filled.error()};
            }
        }
        // The page number is set before NewPage and the header. DrawItems raises it by one for
        // each further page.
        FCanvas.FPages = 1;
        FCanvas.NewPage();
        SetTransparent();
        FCanvas.PaintPageHeader();
        // The result is kept instead of returned at once, so that the footer, the closing of the
        // page and the drawing area are dealt with after a failure too.
        const Result<void> drawn = DrawItems();
        FCanvas.PaintPageFooter(true);
        ClosePage(FCanvas);
        FCanvas.SetDrawingArea(28);
        return drawn;
    }

private:
    // Millimetres to whole pixels at the preview's resolution. Each call rounds for itself, so a
    // sum of Mm values can differ by a pixel from Mm of the sum.
    int Mm(double AMillimetre) const { return MMtoPix(AMillimetre, FDpi); }

    // The background mode belongs to the painter of one page, so this is called again after each
    // NewPage.
    void SetTransparent()
    {
        if (FCanvas.Canvas())
            FCanvas.Canvas()->setBackgroundMode(Qt::TransparentMode);
    }

    // Sets the font anew for each text, so no caller depends on the font or colour that an earlier
    // one left behind. The size is the wanted one; a text too wide for its cell may be drawn
    // smaller, with MinRowPoints as the limit passed on.
    void Text(const QRect& ARect, const QString& AText, double ASize, TAlignment AAlign,
              const QColor& AColour = Qt::black)
    {
        // Fitted to its cell: where the machine lacks Tahoma, a wider font
        // would pass a narrow cell's edges.
        FCanvas.SetFont(ASize, false, AColour, kTahoma);
        FCanvas.PaintTextFitted(ARect, AText, AAlign, false, MinRowPoints);
    }

    void Frame(const QRect& ARect) { FCanvas.PaintRect(ARect, 1, Qt::black); }

    // Walks the plan in order and stops at the first failure. The items must be sorted by page,
    // since the walk can go forward but not back to a page already closed.
    Result<void> DrawItems()
    {
        int page = 1;
        for (const TSheetItem& item : FPlan.Items) {
            // A loop and not a single step, so the page number catches up even if an item lies
            // several pages on: going from page 1 to an item on page 3 closes pages 1 and 2 with
            // their footers. The footer comes before FPages is raised, so it still belongs to the
            // old page.
            while (item.Page > page) {
                FCanvas.PaintPageFooter(true);
                ++FCanvas.FPages;
                ++page;
                FCanvas.NewPage();
                SetTransparent();
                FCanvas.PaintPageHeader();
            }
            Result<void> drawn;
            switch (item.Kind) {
            case TSheetItemKind::ResultLine:
                drawn = ResultLine(item.Offset);
                break;
            case TSheetItemKind::HeaderRow:
                HeaderRow(item);
                break;
            case TSheetItemKind::LegRow:
                drawn = LegRow(item);
                break;
            case TSheetItemKind::SideTotals:
                drawn = SideTotals(item.Y);
                break;
            case TSheetItemKind::PlayerTables:
                drawn = PlayerTables(item.Y);
                break;
            }
            if (!drawn)
                return drawn;
        }
        return {};
    }

    // Writes the final score in a band 5 mm high below the page header. The offset is counted from
    // FHeaderBottom, so the header of the page has to be painted first.
    Result<void> ResultLine(int AOffset)
    {
        const QRect band = SheetEdges(Mm(10), FCanvas.FHeaderBottom + AOffset, FWidth - Mm(10),
                                      FCanvas.FHeaderBottom + AOffset + Mm(5));
        // The score is read from the last leg's pair of records. Ten records are five legs, so
        // last is 4 and the records are 8 and 9.
        const size_t last = FLegs.size() / 2 - 1;
        const TStreamRec& left = FLegs[2 * last];
        const TStreamRec& right = FLegs[2 * last + 1];
        QString text;
        // The county style is tested before the set style. It shows two scores: the legs come from
        // a query over the match, the matches from the sets won in the last records.
        if (SheetCountyStyle(FGame)) {
            const Result<QPoint> legs = GetLegsWonPerSide(FMatchId, FConnection);
            if (!legs)
                return Failure{legs.error()};
            text = Format(u"LEGS %d - %d * MATCHES %d - %d"_s,
                          {legs.value().x(), legs.value().y(), left.FSetsWon, right.FSetsWon});
        } else if (FPlan.SetStyle) {
            text = Format(u"RESULT %d - %d"_s, {left.FSetsWon, right.FSetsWon});
        } else {
            text = Format(u"%d - %d"_s, {left.FLegsWon, right.FLegsWon});
        }
        Text(band, text, 14, TAlignment::taCenter);
        return {};
    }

    // The two names in a band 3 mm high that ends at AY, so the plan has to leave that room above
    // the row.
    void NamesBand(int AY, const QString& ALeft, const QString& ARight)
    {
        Text(SheetEdges(Mm(10), AY - Mm(3), FWidth - Mm(10), AY), Format(u"%s - %s"_s, {ALeft, ARight}), 7,
             TAlignment::taCenter);
    }

    // The heading above a block of leg rows: the centre cell names the match, the set or the leg,
    // and the cells at both sides carry the dart counts and the three end columns.
    void HeaderRow(const TSheetItem& AItem)
    {
        const TSheetRowCells cells =
            SheetRowCells(FWidth, FDpi, FPlan.Format.Columns, FPlan.SetStyle, AItem.Y, Mm(3.5));
        // Leg counts from 0 and picks the records: leg 3 has the left name in record 6 and the
        // right one in record 7.
        if (AItem.Band)
            NamesBand(AItem.Y, FLegs[size_t(2 * AItem.Leg)].FPlayerName, FLegs[size_t(2 * AItem.Leg + 1)].FPlayerName);
        Frame(cells.Centre);
        if (SheetCountyStyle(FGame))
            Text(cells.Centre, Format(u"%s %d"_s, {u"MATCH"_s, AItem.Number}), 6, TAlignment::taCenter);
        else if (FPlan.SetStyle)
            Text(cells.Centre, Format(u"%s %d"_s, {u"SET"_s, AItem.Number}), 8, TAlignment::taCenter);
        else
            Text(cells.Centre, u"LEG"_s, 10, TAlignment::taCenter);
        const int columns = FPlan.Format.Columns;
        for (const std::vector<QRect>& side : cells.Side) {
            for (int cell = 0; cell < int(side.size()); ++cell) {
                const QRect& rect = side[size_t(cell)];
                Frame(rect);
                // A visit is three darts, so the heading is the number of darts thrown by its end:
                // the first cell shows 3, the fifth 15. The cells after the visits take SHOT,
                // DARTS and REST, which is why a side may have no more than columns + 3 cells.
                if (cell < columns)
                    Text(rect, Whole(3 * (cell + 1)), 8, TAlignment::taCenter);
                else
                    Text(rect, QStringList{u"SHOT"_s, u"DARTS"_s, u"REST"_s}[cell - columns], 5, TAlignment::taCenter);
            }
        }
    }

    // Finds out who plays this leg for each team and writes both names above the row. Needs
    // FNations, which Draw fills for the Six Nations game only.
    Result<void> SixNationsNames(int AY, const TStreamRec& ALeft)
    {
        TQovTeamOrder order(FConnection);
        const Result<void> filled =
            order.FillWhoIsPlayingThisLeg(ALeft.FLegnum, FNations[0]->PlayerType(), TOrdertype::otSixNations);
        if (!filled)
            return Failure{filled.error()};
        const auto name = [](const TQovTeamData& ATeam, int APosition) {
            // Positions of the order count from 1 and the team's players from 0, so position 3 is
            // Player(2).
            return MemberName(ATeam.Player(APosition - 1));
        };
        NamesBand(AY, name(*FNations[0], order.PlayerLeft()), name(*FNations[1], order.PlayerRight()));
        return {};
    }

    // Draws one leg for both sides and, on the way, adds it to the side's totals. Drawing a leg
    // twice or leaving one out would therefore change the figures in SideTotals.
    Result<void> LegRow(const TSheetItem& AItem)
    {
        const TSheetRowCells cells =
            SheetRowCells(FWidth, FDpi, FPlan.Format.Columns, FPlan.SetStyle, AItem.Y, Mm(4.5));
        if (FGame == TGameType::gtSixNations) {
            const Result<void> named = SixNationsNames(AItem.Y, FLegs[size_t(2 * AItem.Leg)]);
            if (!named)
                return named;
        }
        Frame(cells.Centre);
        Text(cells.Centre, Whole(AItem.Number), 10, TAlignment::taCenter);
        const int columns = FPlan.Format.Columns;
        for (int side = 0; side < 2; ++side) {
            const TStreamRec& record = FLegs[size_t(2 * AItem.Leg + side)];
            TFakeGrid grid;
            // The record's text is split into the scores and the points left, one entry per visit.
            SplitScoresheetText(grid, record.Text);
            // Called once per side and leg: it adds to FTotals and also gives the texts of the
            // three end cells.
            const TSheetLegSide shown = AddLegToTotals(FTotals[size_t(side)], grid, record.FDartsUsed);
            const std::vector<QRect>& row = cells.Side[size_t(side)];
            // Runs over the columns of the sheet and not over the visits, so a short leg still
            // gets its empty framed cells. The size checks keep the access inside the lists, which
            // may be shorter than the row.
            for (int cell = 0; cell < columns; ++cell) {
                const QRect& rect = row[size_t(cell)];
                Frame(rect);
                VisitCell(rect, cell < int(grid.Score.size()) ? grid.Score[size_t(cell)] : QString(),
                          cell < int(grid.Rest.size()) ? grid.Rest[size_t(cell)] : QString());
            }
            // The order has to match the headings SHOT, DARTS and REST in HeaderRow.
            const QStringList ends{shown.Shot, shown.Darts, shown.Rest};
            for (int cell = 0; cell < 3; ++cell) {
                const QRect& rect = row[size_t(columns + cell)];
                Frame(rect);
                Text(rect, ends[cell], 8, TAlignment::taCenter);
            }
        }
        return {};
    }

    // One visit in its cell. The setting picks what is shown: 1 the score alone, 2 the points left
    // alone, any other value both, with the score in the upper half and the rest in the lower.
    void VisitCell(const QRect& ARect, const QString& AScore, const QString& ARest)
    {
        // Scores from 100 are red: 99 stays black, 100 turns red. A text that is no number
        // converts to 0 and stays black.
        const QColor colour = AScore.trimmed().toInt() > 99 ? QColor(255, 0, 0) : QColor(Qt::black);
        const int middle = ARect.top() + ARect.height() / 2;
        switch (FWhatToPrint) {
        case 1:
            Text(SheetEdges(ARect.left(), ARect.top(), ARect.right(), ARect.top() + Mm(4.5)), AScore, 8,
                 TAlignment::taCenter, colour);
            break;
        case 2:
            Text(SheetEdges(ARect.left(), ARect.bottom() - Mm(4.5), ARect.right(), ARect.bottom()), ARest, 8,
                 TAlignment::taCenter);
            break;
        default:
            Text(SheetEdges(ARect.left(), ARect.top() + 1, ARect.right(), middle), AScore, 8, TAlignment::taCenter,
                 colour);
            Text(SheetEdges(ARect.left(), middle, ARect.right(), ARect.bottom()), ARest, 8, TAlignment::taCenter);
            break;
        }
    }

    // A table row of framed cells from the left edge; the last column of
    // width 0 runs to ARight; the text of column ACentred stands centred.
    void TableRow(int AY, const std::vector<TableColumn>& AColumns, const QStringList& ATexts, bool AHeadings,
                  int ARight, int ACentred = -1)
    {
        // Starts 12 mm from the left edge; SideTotals begins at the same place when it works out
        // where the last column lies.
        int x = Mm(12);
        for (int column = 0; column < int(AColumns.size()); ++column) {
            const TableColumn& c = AColumns[size_t(column)];
            const int right = c.Width > 0 ? x + Mm(c.Width) : ARight;
            const QRect cell = SheetEdges(x, AY, right, AY + Mm(3.5));
            Frame(cell);
            // The centred column wins over the rest, then a heading row uses the heading's
            // alignment, then the column's own counts.
            const TAlignment align = column == ACentred ? TAlignment::taCenter : AHeadings ? c.HeadingAlign : c.Align;
            const QRect inner = align == TAlignment::taLeftJustify ? cell.adjusted(Mm(1), 0, 0, 0)
                                                                     : cell.adjusted(Mm(1), 0, -Mm(1), 0);
            Text(inner, column < ATexts.size() ? ATexts[column] : QString(), 8, align);
            // The next cell begins on this cell's right edge, so neighbours share one line instead
            // of drawing two.
            x = right;
        }
    }

    // Prints the sums that LegRow has gathered in FTotals, one row per side under a row of
    // headings. The columns depend on the kind of match, and the rows below must add their texts
    // under the same conditions and in the same order, or the figures would slip under the wrong
    // heading.
    Result<void> SideTotals(int AY)
    {
        const bool county = SheetCountyStyle(FGame);
        const bool singles = FMatch == TMatchType::mtSingles;
        // For singles outside the county style the fixed widths come to 135.15 mm. Starting at 12
        // mm on a page 210 mm wide, the last column then runs from about 147 mm to the limit at
        // 200 mm.
        std::vector<TableColumn> columns{{u"PLAYER"_s, 35.6, TAlignment::taLeftJustify, TAlignment::taLeftJustify},
                                         {u"AVE"_s, 9.9},
                                         {u"60+"_s, 9.9},
                                         {u"TONS"_s, 9.9},
                                         {u"TON+"_s, 9.9},
                                         {u"180's"_s, 8.8}};
        if (county)
            columns.push_back({u"TONAV"_s, 9.9});
        columns.push_back({u"BLEG"_s, 8.8});
        columns.push_back({u"HOUT"_s, 8.8});
        if (singles)
            columns.push_back({u"HIT%"_s, 11});
        columns.push_back({u"DARTS"_s, 10.45});
        columns.push_back({u"SCORE"_s, 12.1});
        columns.push_back({u"OUTSHOTS 100-170"_s, 0, TAlignment::taLeftJustify, TAlignment::taLeftJustify});
        std::array<QString, 2> hits;
        if (singles) {
            // Filled by GetDoubleHitPercents for the left and right player of the first leg.
            float left = 0;
            float right = 0;
            if (const Result<void> read =
                    GetDoubleHitPercents(FMatchId, FLegs[0].FPLayerId, FLegs[1].FPLayerId, left, right, FConnection);
                !read)
                return read;
            // N/A appears for both sides or for neither: two zeros count as no figures, while 0
            // and 33.3 print as 0.0% and 33.3%.
            const bool any = left != 0 || right != 0;
            hits = {any ? Format(u"%3.1f%%"_s, {double(left)}) : u"N/A"_s,
                    any ? Format(u"%3.1f%%"_s, {double(right)}) : u"N/A"_s};
        }
        const int right = FWidth - Mm(10);
        QStringList headings;
        for (const TableColumn& column : columns)
            headings << column.Heading;
        TableRow(AY, columns, headings, true, right);
        for (int side = 0; side < 2; ++side) {
            const TSheetSideTotals& t = FTotals[size_t(side)];
            const TStreamRec& record = FLegs[size_t(side)];
            // The county style shows the team's name, left empty if it cannot be read; this
            // failure does not stop the sheet.
            QStringList row{county ? GetTeamDisplayName(record.FTeamId, FConnection).valueOr(QString())
                                   : record.FPlayerName,
                            Decimals(TQovUtil::Average(t.Score, t.Darts, FFactor)),
                            Whole(t.SixtyPlus),
                            Whole(t.Tons),
                            Whole(t.TonPlus),
                            Whole(t.Max)};
            if (county)
                row << Decimals(t.HighSum / 100.0);
            row << Whole(t.BestLeg) << Whole(t.HiOut);
            if (singles)
                row << hits[size_t(side)];
            row << Whole(t.Darts) << Whole(t.Score) << t.ShotsOverHundred;
            // Side 0 goes one row below the headings and side 1 two rows below, in steps of 3.5
            // mm.
            TableRow(AY + (side + 1) * Mm(3.5), columns, row, false, right);
        }
        int outshots = Mm(12);
        // Adds the rounded widths one by one, as TableRow does, so the frame falls exactly on the
        // edge of the last column. That column has no width of its own and is left out.
        for (size_t column = 0; column + 1 < columns.size(); ++column)
            outshots += Mm(columns[column].Width);
        FCanvas.PaintRect(SheetEdges(outshots, AY, right, AY + 3 * Mm(3.5)), 1, Qt::black);
        return {};
    }

    // The player tables of both groups from AY.
    Result<void> PlayerTables(int AY)
    {
        std::vector<TableColumn> columns;
        std::array<TableGroup, 2> groups;
        // Doubles are tested first, so a doubles match gets the pairs tables whatever its game
        // type. The team tables serve the remaining cases.
        const Result<void> filled = FMatch == TMatchType::mtDoubles ? PairsTables(columns, groups)
                                    : FGame == TGameType::gtSixNations ? SixNationsTables(columns, groups)
                                                                       : TeamTables(columns, groups);
        if (!filled)
            return filled;
        // The first heading row stands 21 mm below AY; the group's name fills the 7 mm above it.
        int y = AY + Mm(12) + Mm(9);
        QStringList headings;
        for (const TableColumn& column : columns)
            headings << column.Heading;
        const int right = FWidth - Mm(10);
        for (size_t group = 0; group < groups.size(); ++group) {
            // The gap between the groups is 13.5 mm, of which the second name takes the lower 7.
            if (group > 0)
                y += Mm(13.5);
            Text(SheetEdges(Mm(12) + 10, y - Mm(7), Mm(12) + 10 + Mm(71.2), y), groups[group].Name, 16,
                 TAlignment::taLeftJustify);
            TableRow(y, columns, headings, true, right);
            y += Mm(3.5);
            const TableGroup& rows = groups[group];
            for (size_t row = 0; row < rows.Rows.size(); ++row) {
                TableRow(y, columns, rows.Rows[row], false, right, row < rows.Centred.size() ? rows.Centred[row] : -1);
                y += Mm(3.5);
            }
        }
        return {};
    }

    // The columns shared by the three kinds of player table: 11, or 12 with TONAV. The tables
    // differ in the second and third heading. A row must supply its texts in this order.
    static std::vector<TableColumn> PlayerColumns(const QString& ASecond, const QString& AThird, bool ATonAve)
    {
        std::vector<TableColumn> columns{{u"PLAYER"_s, 35.6, TAlignment::taLeftJustify, TAlignment::taLeftJustify},
                                         {ASecond, 9.9, TAlignment::taCenter},
                                         {AThird, 9.9, TAlignment::taCenter},
                                         {u"AVE"_s, 9.9, TAlignment::taRightJustify}};
        if (ATonAve)
            columns.push_back({u"TONAV"_s, 12.1, TAlignment::taRightJustify});
        for (const auto& [heading, width] : std::initializer_list<std::pair<QString, double>>{
                 {u"DARTS"_s, 11}, {u"POINTS"_s, 12.1}, {u"TONS"_s, 9.9}, {u"TON+"_s, 8.8}, {u"180"_s, 8.8},
                 {u"BLEG"_s, 11}, {u"HOUT"_s, 11}})
            columns.push_back({heading, width, TAlignment::taRightJustify});
        return columns;
    }

    // One row for each team member who is there, with the figures that FillWhoPlayedTheMatch has
    // put into the players.
    Result<void> TeamTables(std::vector<TableColumn>& AColumns, std::array<TableGroup, 2>& AGroups)
    {
        AColumns = PlayerColumns(u"W/L"_s, u"LEGS"_s, true);
        TQovCounties counties;
        counties.SetConnection(FConnection);
        const Result<void> filled = counties.FillWhoPlayedTheMatch(FMatchId);
        if (!filled)
            return filled;
        for (int side = 0; side < 2; ++side) {
            TQovTeamData& team = side == 0 ? counties.Team1() : counties.Team2();
            AGroups[size_t(side)].Name =
                GetTeamDisplayName(FLegs[size_t(side)].FTeamId, FConnection).valueOr(QString());
            // The smallest of three limits: with 8 matches and 6 players in the team, at most 6
            // rows are drawn.
            const int rows = std::min({FPlan.Matches, TQovTeamData::MaxMembers, team.Players()});
            for (int index = 0; index < rows; ++index) {
                const TQovPlayer* player = team.Player(index);
                if (!player)
                    continue;
                const TQovPlayerStats& s = player->PlayerStats();
                // Twelve texts for the twelve columns with TONAV. The average is multiplied by
                // FFactor here, whereas the other tables hand the factor to TQovUtil::Average.
                AGroups[size_t(side)].Rows.push_back(
                    {MemberName(player), s.Win() ? u"W"_s : u"L"_s, Whole(s.Legsplayed()),
                     Decimals(double(s.Ave()) * FFactor), Decimals(s.TonAve()), Whole(s.Darts()), Whole(s.Points()),
                     Whole(s.Tons()), Whole(s.TonPlus()), Whole(s.Max()), Whole(s.BestLeg()), Whole(s.HiOut())});
            }
        }
        return {};
    }

    // The figures of a player's SingleStats row: average, darts, points,
    // tons, ton-plus, 180s (0 without a row), then the fewest darts of his
    // (or his pair's) checkouts and his best shot. A pair's checkouts are
    // kept under the pair's id: a player of a pair has his best shot from
    // his row alone.
    Result<QStringList> StatsCells(int APlayerId, int ABestLegId)
    {
        TQovStats stats;
        const Result<void> loaded = stats.Load(FMatchId, APlayerId, FConnection);
        if (!loaded)
            return Failure{loaded.error()};
        const Result<int> fewest = FewestDartsOut(ABestLegId, FMatchId, FConnection);
        if (!fewest)
            return Failure{fewest.error()};
        return QStringList{Decimals(TQovUtil::Average(stats.Points(), stats.Darts(), FFactor)),
                           Whole(stats.Darts()),
                           Whole(stats.Points()),
                           Whole(stats.Tons()),
                           Whole(stats.TonPlus()),
                           Whole(stats.Max()),
                           Whole(std::max(fewest.value(), 0)),
                           Whole(stats.BestShot())};
    }

    // The entries of the pair statistics are laid out as pair, two players, two players, pair: 0
    // and 5 are the pairs, 1 and 2 play for the first, 3 and 4 for the second.
    Result<void> PairsTables(std::vector<TableColumn>& AColumns, std::array<TableGroup, 2>& AGroups)
    {
        const Result<TPairStats> read = FillPairsMatchStats(FMatchId, 0, FConnection);
        if (!read)
            return Failure{read.error()};
        const TPairStats& p = read.value();
        // The sets played are the sets won by both pairs together. With none, the match was played
        // in legs, and the third column and the W/L test use legs.
        const int sets = p.Setswon[0] + p.Setswon[5];
        const bool legs = sets < 1;
        AColumns = PlayerColumns(u"W/L"_s, legs ? u"LEGS"_s : u"SETS"_s, false);
        // A pair without a checkout shows its best leg "0" centred.
        constexpr int bestLegColumn = 9;
        for (int side = 0; side < 2; ++side) {
            const int pair = side == 0 ? 0 : 5;
            AGroups[size_t(side)].Name = p.PairName[size_t(pair)];
            for (int player = 1 + 2 * side; player <= 2 + 2 * side; ++player) {
                const size_t i = size_t(player);
                // More than half is a win: of 7 legs the limit is 3.5, so 4 are needed. With 3 of
                // 6 legs both sides get an L.
                const bool won = legs ? p.Legswon[i] > 0 && p.Legswon[i] > p.Legsplayed / 2.0
                                      : p.Setswon[i] > sets / 2.0;
                const Result<QStringList> cells = StatsCells(p.PlayerId[i], p.PlayerId[size_t(pair)]);
                if (!cells)
                    return Failure{cells.error()};
                // Three texts and the eight of StatsCells fill the eleven columns, which puts the
                // best leg at index 9. A change to either part moves bestLegColumn.
                const QStringList row =
                    QStringList{p.Player[i], won ? u"W"_s : u"L"_s, Whole(legs ? p.Legsplayed : sets)} + cells.value();
                AGroups[size_t(side)].Rows.push_back(row);
                AGroups[size_t(side)].Centred.push_back(row[bestLegColumn] == u"0"_s ? bestLegColumn : -1);
            }
        }
        return {};
    }

    // The players of the first team are entries 1 to 5, those of the second 6 to 10. Lost legs are
    // worked out as played minus won.
    Result<void> SixNationsTables(std::vector<TableColumn>& AColumns, std::array<TableGroup, 2>& AGroups)
    {
        AColumns = PlayerColumns(u"WON"_s, u"LOST"_s, false);
        const Result<TRevertDataNat> read = FillSixNationsMatchStats(FMatchId, FConnection);
        if (!read)
            return Failure{read.error()};
        const TRevertDataNat& n = read.value();
        // An even player type has five players a side, an odd one three; the second team still
        // starts at entry 6.
        const int players = n.Playertype % 2 == 0 ? 5 : 3;
        for (int side = 0; side < 2; ++side) {
            AGroups[size_t(side)].Name = n.Team[size_t(side)];
            for (int player = 1 + 5 * side; player <= players + 5 * side; ++player) {
                const size_t i = size_t(player);
                // The same id serves twice, because here a player's checkouts are looked up under
                // his own id and not under a pair's.
                const Result<QStringList> cells = StatsCells(n.PlayerId[i], n.PlayerId[i]);
                if (!cells)
                    return Failure{cells.error()};
                AGroups[size_t(side)].Rows.push_back(
                    QStringList{n.Player[i], Whole(n.LegsWon[i]), Whole(n.LegsPlayed[i] - n.LegsWon[i])} +
                    cells.value());
            }
        }
        return {};
    }

    TQovPreCanvas& FCanvas;
    int FMatchId = 0;
    // A reference to the caller's list: records 2n and 2n + 1 are the left and right side of leg
    // n.
    const std::vector<TStreamRec>& FLegs;
    DbConnection& FConnection;
    TGameType FGame = TGameType::gtLegMatch;
    TMatchType FMatch = TMatchType::mtSingles;
    TMatchSheetPlan FPlan;
    int FDpi = 96;
    int FWidth = 0;
    int FWhatToPrint = 1;
    int FFactor = 1;
    // Grows with each LegRow and is read by SideTotals.
    std::array<TSheetSideTotals, 2> FTotals;
    std::array<std::unique_ptr<TQovTeamData>, 2> FNations;
};

}  // namespace

// The number of darts decides how many visit columns are needed, so it comes from the match itself
// when the automatic width is on. A failed query is returned and does not fall back to the fixed
// number.
Result<TMatchSheetFormat> MatchSheetFormatFor(int AMatchId, TGameType AGameType, DbConnection& AConnection)
{
    int darts = Setting::MaxDartsBDOstyle.Read();
    if (Setting::Autowidth.Read()) {
        const Result<int> longest = GetMaxLegDarts(AMatchId, AConnection);
        if (!longest)
            return Failure{longest.error()};
        darts = longest.value();
    }
    return MatchSheetFormat(darts, AGameType, Setting::MaxLegs.Read());
}

// Makes a new painter for each call, so the totals start from zero when the same match is drawn
// again.
Result<void> PrintMatch(TQovPreCanvas& ACanvas, int AMatchId, const std::vector<TStreamRec>& ALegs,
                        DbConnection& AConnection)
{
    return MatchSheetPainter(ACanvas, AMatchId, ALegs, AConnection).Draw();
}

}  // namespace qov
