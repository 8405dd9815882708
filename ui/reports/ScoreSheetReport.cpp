/*
 * Prints a match as a score sheet: visit cells on both sides of a centre box, then a table of
 * match statistics and a table of player figures for each side. PrintAMatchBDOstyle2 reads
 * settings and records, lets PlanScoreSheet fix the page and height of each part, opens the job
 * and then follows that plan from front to back. PrintHeaderSmall heads the first page and each
 * further one. The statistics use totals gathered while the leg rows are drawn, so the rows must
 * come first. A read that fails inside the job skips later sections, but the job is still closed.
 */
#include "domain/print/PrintTexts.h"
#include "domain/reports/ScoreSheetLayout.h"
#include "domain/util/QovOrdertype.h"
#include "domain/util/QovUtil.h"
#include "engine/play/PlayStats.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/MatchPrintFigures.h"
#include "storage/stats/MatchSheetFigures.h"
#include "storage/stats/QovPlayerStats.h"
#include "ui/print/PageText.h"
#include "ui/reports/DartsReport.h"

#include <QPagedPaintDevice>

#include <array>

namespace qov {

namespace {

// One cell of a printed table: its heading, width in millimetres and
// alignment.
struct TSheetColumn {
    QString Heading;
    double Width = 0;
    TAlignment Align = TAlignment::taCenter;
};

// The figures of one row of a per-player table.
struct TPlayerRowFigures {
    QString Name;
    QString Result;
    int Legs = 0;
    // Stays -1 unless the table has WON and LOST columns; a value of 0 or more makes the row print
    // those two in place of the result and the legs.
    int Lost = -1;
    double Ave = 0;
    // Stays -1 where the table has no TONAV column, and the cell is then left out of the row.
    double TonAve = -1;
    int Darts = 0;
    int Points = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Max = 0;
    int BestLeg = 0;
    int HiOut = 0;
};

// Turns the fill-in style of FillPlayerstats into a returned value, so that callers get either
// complete figures or the error and never a half-filled object.
qov::Result<TQovPlayerStats> MatchFiguresOf(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    TQovPlayerStats stats;
    if (const qov::Result<void> read = stats.FillPlayerstats(AMatchId, APlayerId, AConnection, true); !read)
        return Failure{read.error()};
    return stats;
}

}  // namespace

// Draws the title band between two rules and records its lower edge in FHeaderBottom. The stamp
// includes FPages, so a page change has to raise that counter before calling this.
void TDartsReport::PrintHeaderSmall()
{
    if (!FCanvas)
        return;
    // Positions are measured from the paper's edge and then reduced by the print offset. The right
    // edge mirrors the left one by taking the same value off the page width.
    const int edge = MmToPixX(10) - FPrintOffset.x();
    const QRect band(QPoint(edge, MmToPixY(6) - FPrintOffset.y()),
                     QPoint(FPageRes.x() - edge, MmToPixY(11) - FPrintOffset.y()));
    PaintStraightLineH(band.left(), band.top(), band.width(), 3, Qt::black);
    PaintStraightLineH(band.left(), band.bottom(), band.width(), 3, Qt::black);
    FHeaderBottom = band.bottom();
    SetFontSizeStyle(10, true);
    PaintText(band, FTitle, TAlignment::taCenter, true);
    SetFontSizeStyle(5, false, true);
    // The stamp shares the band with the centred title, hence the smaller font; its right edge is
    // drawn in by 10 pixels to keep the text off the end of the band.
    PaintText(band.adjusted(0, 0, -10, 0), Format(QStringLiteral("%s - page %d"), {HeaderDateStamp(), FPages}),
              TAlignment::taRightJustify, false);
}

// AItems holds two records a leg, the left side at 2 * leg and the right side at 2 * leg + 1, in
// playing order. Without a printer nothing is done and the result is a success. Reads that the
// plan depends on come before BeginJob, so their failure starts no job; later failures are kept in
// result and returned once the job has ended.
qov::Result<void> TDartsReport::PrintAMatchBDOstyle2(int AMatchId, const std::vector<TStreamRec>& AItems,
                                                     DbConnection& AConnection)
{
    if (!FPrinter)
        return {};
    // An unpaired last record is not counted as a leg. With no legs at all the game and match
    // types fall back to a singles leg match, which keeps the code below from touching AItems[0]
    // for them.
    const int legs = int(AItems.size()) / 2;
    const TGameType gameType = legs > 0 ? AItems[0].FGameType : TGameType::gtLegMatch;
    const TMatchType matchType = legs > 0 ? AItems[0].FMatchType : TMatchType::mtSingles;
    const bool sixNations = gameType == TGameType::gtSixNations;
    const bool teamFormat = IsScoreSheetTeamFormat(gameType);
    const bool setFormat = IsScoreSheetSetFormat(gameType);

    // The query for the longest leg is made only when Autowidth is on; otherwise 63 is handed on
    // together with the fixed MaxDartsBDOstyle setting.
    int maxLegDarts = 63;
    if (Setting::Autowidth.Read()) {
        const qov::Result<int> longest = GetMaxLegDarts(AMatchId, AConnection);
        if (!longest)
            return Failure{longest.error()};
        maxLegDarts = longest.value();
    }
    const int columns =
        ScoreSheetVisitColumns(Setting::Autowidth.Read(), maxLegDarts, Setting::MaxDartsBDOstyle.Read());
    const int mode = Setting::WhatToPrint.Read();
    const bool portrait = ScoreSheetPortrait(gameType, columns);
    const int maxLegs = ScoreSheetMaxLegs(Setting::MaxLegs.Read(), portrait);
    // The orientation has to be set before the three reads below, because turning the page swaps
    // its width and height, and the centre line and the plan are both worked out from what they
    // fetch.
    SetOrientation(portrait ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape);
    ReadPageResolution();
    ReadPaperSize();
    ReadPrintOffset();

    // What the match needs of the database, read before the job starts.
    const qov::Result<QPoint> legsWon = GetLegsWonPerSide(AMatchId, AConnection);
    if (!legsWon)
        return Failure{legsWon.error()};
    TQovMatchlog match(AConnection);
    if (const qov::Result<bool> found = match.FillMatchData(AMatchId, false); !found)
        return Failure{found.error()};
    TQovCounties counties;
    counties.SetConnection(AConnection);
    // Six nations rows name the players of each leg, so both teams are loaded here, the left from
    // the first record and the right from the second. Other matches that need the teams fill them
    // later, when the player tables are made.
    if (sixNations) {
        for (const auto& [team, record] :
             {std::pair{&counties.Team1(), &AItems[0]}, std::pair{&counties.Team2(), &AItems[1]}})
            if (const qov::Result<void> filled =
                    team->FillTheTeam(record->FTeamId, TSaveTeamtype::stFourFiveplayers, true);
                !filled)
                return Failure{filled.error()};
    }
    // The statistics table names the sides after the first leg's records: the team's display name
    // in a team format, otherwise the player's name. With no legs both stay empty.
    std::array<QString, 2> sideNames;
    for (int side = 0; side < 2 && legs > 0; ++side) {
        sideNames[std::size_t(side)] = AItems[std::size_t(side)].FPlayerName;
        if (teamFormat) {
            const qov::Result<QString> name = GetTeamDisplayName(AItems[std::size_t(side)].FTeamId, AConnection);
            if (!name)
                return Failure{name.error()};
            sideNames[std::size_t(side)] = name.value();
        }
    }

    TScoreSheetPage sheetPage;
    // FPaperLength is in tenths of a millimetre, so 2970 becomes 297.
    sheetPage.PaperHeight = FPaperLength / 10.0;
    // The games of a county match are the headings counted by a first plan.
    const int games = PlanScoreSheet(AItems, maxLegs, 0, sheetPage).Sets;
    // The number of player rows depends on the number of games, which is known only from a plan.
    // That is why the first plan is made with 0 rows and thrown away but for its count.
    const int playerRows = ScoreSheetPlayerRows(gameType, matchType, match.Playertype, games);
    // This is the plan that gets printed. playerRows also limits the loops that collect the
    // players below, so the tables do not outgrow the space reserved for them.
    const TScoreSheetPlan plan = PlanScoreSheet(AItems, maxLegs, playerRows, sheetPage);

    if (!BeginJob())
        return Failure{};
    const int offY = FPrintOffset.y();
    // Turns a height from the plan into a canvas position by taking off the print offset. It is
    // for positions only: row heights go straight through MmToPixY, since adding them to a
    // position that is already corrected must not take the offset off again.
    const auto py = [this, offY](double AMm) { return MmToPixY(AMm) - offY; };
    const int centre = FPageRes.x() / 2;
    // Half the width of the centre box in millimetres: set formats get 11 mm in all, the others 8
    // mm. The side blocks start from the same value, so they always touch the box.
    const double centreHalf = setFormat ? 5.5 : 4;
    const int wideLeft = MmToPixX(10);
    const int wideRight = FPageRes.x() - MmToPixX(10);
    int page = 1;
    // Moves forward to a planned page and does nothing when already there or past it, so callers
    // must ask for pages in rising order. FPages is raised before the new header because the
    // header prints it. Going from page 1 to 3 also gives page 2 its header and footer.
    const auto toPage = [&](int APage) {
        while (page < APage) {
            PrintFooterSmall(true);
            ++FPages;
            NewPage();
            PrintHeaderSmall();
            ++page;
        }
    };
    const auto cellText = [this](const QRect& ACell, const QString& AText, double ASize, bool ABold, TAlignment AAlign,
                                 const QColor& AColor = Qt::black) {
        SetFontSizeStyle(ASize, ABold, false, AColor);
        PaintTextFitted(ACell, AText, AAlign, ABold, MinRowPoints);
    };
    // The left edges of the cells of one side, from the centre box outwards
    // for the left block and inwards for the right one: the visit columns,
    // SHOT, DARTS and REST.
    std::vector<double> widths(std::size_t(std::max(columns, 0)), 5.5);
    // SHOT, DARTS and REST always follow the visit columns, so size() - 3 is the index of SHOT and
    // cannot wrap, even with no visit columns. Ten visit columns make a block of 55 + 18.7 = 73.7
    // mm.
    widths.insert(widths.end(), {6.6, 6.6, 5.5});
    double blockWidth = 0;
    for (const double width : widths)
        blockWidth += width;
    // Both blocks run from left to right, so the first visit lies at the outer edge on the left
    // side but next to the centre box on the right. With ten visit columns and a half box of 4 mm,
    // the left block starts 77.7 mm left of the centre and ends at the box.
    const auto sideCells = [&](int ASide, int ATop, int ABottom) {
        std::vector<QRect> cells;
        double at = ASide == 0 ? -centreHalf - blockWidth : centreHalf;
        for (const double width : widths) {
            cells.emplace_back(QPoint(centre + MmToPixX(at), ATop), QPoint(centre + MmToPixX(at + width), ABottom));
            at += width;
        }
        return cells;
    };
    // The line is painted above ATop, not below it, so the plan must leave ScoreSheetNamesHeight
    // free over a row marked with Names.
    const auto namesLine = [&](int ATop, const QString& ALeft, const QString& ARight) {
        cellText(QRect(QPoint(wideLeft, ATop - MmToPixY(ScoreSheetNamesHeight)), QPoint(wideRight, ATop)),
                 Format(QStringLiteral("%s - %s"), {ALeft, ARight}), 7, true, TAlignment::taCenter);
    };

    TFakeGrid left;
    TFakeGrid right;
    std::array<TSheetSideTotals, 2> counts;
    TQovTeamOrder order(AConnection);
    qov::Result<void> result;
    // The title is made from the last leg's two records; with 5 legs these are items 8 and 9.
    const QString title = legs > 0 ? ScoreSheetTitle(gameType, legsWon.value(), AItems[std::size_t(2 * legs - 2)],
                                                     AItems[std::size_t(2 * legs - 1)])
                                   : QString();
    // A cursor shared by all calls of titlesUpTo: it moves past each title once drawn, so asking
    // again for the same page does not paint the title twice.
    std::size_t nextTitle = 0;
    const auto titlesUpTo = [&](int APage) {
        for (; nextTitle < plan.Titles.size() && plan.Titles[nextTitle].Page <= APage; ++nextTitle) {
            toPage(plan.Titles[nextTitle].Page);
            const int top = py(plan.Titles[nextTitle].Top);
            cellText(QRect(QPoint(wideLeft, top), QPoint(wideRight, top + MmToPixY(ScoreSheetTitleHeight))), title, 17,
                     true, TAlignment::taCenter);
        }
    };
    PrintHeaderSmall();
    // The last leg added to the totals. One leg may fill several rows in succession, and its darts
    // and scores must count only once; -1 lets leg 0 through.
    int countedLeg = -1;
    for (const TSheetRow& row : plan.Rows) {
        toPage(row.Page);
        titlesUpTo(row.Page);
        const int top = py(row.Top);
        if (row.Kind == TSheetRowKind::Heading) {
            const int bottom = top + MmToPixY(ScoreSheetHeadingHeight);
            const QRect box(QPoint(centre - MmToPixX(centreHalf), top), QPoint(centre + MmToPixX(centreHalf), bottom));
            PaintRect(box, 2, Qt::black);
            if (row.Names)
                namesLine(top, AItems[std::size_t(2 * row.Leg)].FPlayerName,
                          AItems[std::size_t(2 * row.Leg + 1)].FPlayerName);
            // A team format numbers its matches, a set format its sets, and anything else just
            // says LEG. The match number gives up its bold type when a line with the players'
            // names stands over it.
            if (teamFormat)
                cellText(box, Format(QStringLiteral("%s %d"), {QStringLiteral("MATCH"), row.Number}), 6, !row.Names,
                         TAlignment::taCenter);
            else if (setFormat)
                cellText(box, Format(QStringLiteral("%s %d"), {QStringLiteral("SET"), row.Number}), 8, true,
                         TAlignment::taCenter);
            else
                cellText(box, QStringLiteral("LEG"), 10, true, TAlignment::taCenter);
            for (int side = 0; side < 2; ++side) {
                const std::vector<QRect> cells = sideCells(side, top, bottom);
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    PaintRect(cells[c], 2, Qt::black);
                    // Visit columns are headed by the darts thrown so far, three a visit: the
                    // first says 3, the fifth 15. The last three cells take the fixed captions
                    // instead.
                    const std::size_t last = cells.size() - 3;
                    if (c < last)
                        cellText(cells[c], QString::number(3 * (int(c) + 1)), 8, false, TAlignment::taCenter);
                    else
                        cellText(cells[c],
                                 QStringList{QStringLiteral("SHOT"), QStringLiteral("DARTS"),
                                             QStringLiteral("REST")}[qsizetype(c - last)],
                                 5, false, TAlignment::taCenter);
                }
            }
            continue;
        }
        const TStreamRec& leftRec = AItems[std::size_t(2 * row.Leg)];
        const TStreamRec& rightRec = AItems[std::size_t(2 * row.Leg + 1)];
        // Both grids are refilled for each row, so nothing from the previous leg may be used after
        // this point; what has to last goes into counts.
        SplitScoresheetText(left, leftRec.Text);
        SplitScoresheetText(right, rightRec.Text);
        if (row.Leg != countedLeg) {
            AddLegToTotals(counts[0], left, leftRec.FDartsUsed);
            AddLegToTotals(counts[1], right, rightRec.FDartsUsed);
            countedLeg = row.Leg;
        }
        const int bottom = top + MmToPixY(ScoreSheetRowHeight);
        if (row.Names) {
            // Who plays a six nations leg comes from the team order, looked up by the leg's
            // number. A failure leaves the loop at once, and the kept result then skips the
            // statistics and the player tables.
            if (result =
                    order.FillWhoIsPlayingThisLeg(row.Number, counties.Team1().PlayerType(), TOrdertype::otSixNations);
                !result)
                break;
            // The order gives places from 1 while Player() counts from 0, hence the step down. A
            // place without a player prints an empty name.
            const auto memberName = [](const TQovTeamData& ATeam, int APlace) {
                const TQovPlayer* player = ATeam.Player(APlace - 1);
                return player ? player->PName() : QString();
            };
            namesLine(top, memberName(counties.Team1(), order.PlayerLeft()),
                      memberName(counties.Team2(), order.PlayerRight()));
        }
        const QRect box(QPoint(centre - MmToPixX(centreHalf), top), QPoint(centre + MmToPixX(centreHalf), bottom));
        PaintRect(box, 2, Qt::black);
        cellText(box, QString::number(row.Number), sixNations ? 6 : 10, !sixNations, TAlignment::taCenter);
        const TFakeGrid* grids[2] = {&left, &right};
        const TStreamRec* records[2] = {&leftRec, &rightRec};
        for (int side = 0; side < 2; ++side) {
            const TFakeGrid& grid = *grids[side];
            const std::vector<QRect> cells = sideCells(side, top, bottom);
            const std::size_t last = cells.size() - 3;
            for (const QRect& cell : cells)
                PaintRect(cell, 2, Qt::black);
            // Stops at the last visit column or the last visit, whichever comes first. Of 12
            // visits on a sheet with 10 columns the first 10 are drawn, while SHOT and REST below
            // still come from the twelfth.
            for (std::size_t j = 0; j < last && j < std::size_t(grid.RowCount); ++j) {
                const QString score = j < grid.Score.size() ? grid.Score[j] : QString();
                // Text that is not a number converts to 0, so an empty score is never taken for a
                // ton; 100 is the lowest score shown in red and bold.
                const bool ton = score.toInt() >= 100;
                const QRect& cell = cells[j];
                const QColor colour = ton ? QColor(Qt::red) : QColor(Qt::black);
                // Mode 0 puts the score in the upper half of the cell and the rest in the lower
                // half. Mode 2 prints only the rest, in a strip of 4.5 mm at the bottom; any other
                // value prints only the score, in such a strip at the top.
                if (mode == 0) {
                    const int half = cell.top() + (cell.bottom() - cell.top()) / 2;
                    cellText(QRect(QPoint(cell.left(), cell.top() + 1), QPoint(cell.right(), half)), score, 8, ton,
                             TAlignment::taCenter, colour);
                    cellText(QRect(QPoint(cell.left(), half), cell.bottomRight()), grid.Rest[j], 8, false,
                             TAlignment::taCenter);
                } else if (mode == 2) {
                    cellText(QRect(QPoint(cell.left(), cell.bottom() - MmToPixY(4.5)), cell.bottomRight()),
                             grid.Rest[j], 8, false, TAlignment::taCenter);
                } else {
                    cellText(QRect(QPoint(cell.left(), cell.top() + 1),
                                   QPoint(cell.right(), cell.top() + 1 + MmToPixY(4.5))),
                             score, 8, ton, TAlignment::taCenter, colour);
                }
            }
            if (grid.RowCount > 0) {
                const std::size_t lastRow = std::size_t(grid.RowCount - 1);
                // Only the side that won the leg shows its last score and its darts used, whereas
                // the rest is printed for both sides. A side without visits leaves all three cells
                // blank.
                if (ScoreSheetLegWon(grid)) {
                    cellText(cells[last], lastRow < grid.Score.size() ? grid.Score[lastRow] : QString(), 8, false,
                             TAlignment::taCenter);
                    cellText(cells[last + 1], QString::number(records[side]->FDartsUsed), 8, false,
                             TAlignment::taCenter);
                }
                cellText(cells[last + 2], grid.Rest[lastRow], 8, false, TAlignment::taCenter);
            }
        }
    }
    if (result && plan.Statistics.Shown) {
        toPage(plan.Statistics.Page);
        titlesUpTo(plan.Statistics.Page);
        // These two flags decide which optional columns appear. The headings and the values are
        // built separately but matched by position, so both have to test the same flag at the same
        // place.
        const bool tonAverage = gameType == TGameType::gtCounty || gameType == TGameType::gtSuperLeague ||
                                gameType == TGameType::gtCelticCup;
        const bool hits = matchType == TMatchType::mtSingles;
        float hitLeft = 0;
        float hitRight = 0;
        // If this read fails both percentages stay 0, so the table is still drawn, with N/A in the
        // HIT% cells, and only the player tables are skipped.
        if (hits)
            result = GetDoubleHitPercents(AMatchId, AItems[0].FPLayerId, AItems[1].FPLayerId, hitLeft, hitRight,
                                          AConnection);
        const int factor = TQovUtil::AveFactor();
        std::vector<TSheetColumn> table{{QStringLiteral("PLAYER"), 35.6, TAlignment::taLeftJustify},
                                        {QStringLiteral("AVE"), 9.9},
                                        {QStringLiteral("60+"), 9.9},
                                        {QStringLiteral("TONS"), 9.9},
                                        {QStringLiteral("TON+"), 9.9},
                                        {QStringLiteral("180's"), 8.8}};
        if (tonAverage)
            table.push_back({QStringLiteral("TONAV"), 9.9});
        table.push_back({QStringLiteral("BLEG"), 8.8});
        table.push_back({QStringLiteral("HOUT"), 8.8});
        if (hits)
            table.push_back({QStringLiteral("HIT%"), 11});
        table.push_back({QStringLiteral("DARTS"), 10.45});
        table.push_back({QStringLiteral("SCORE"), 12.1});
        // Width 0 marks the column that takes what is left of the page, so it has to remain the
        // last one.
        table.push_back({QStringLiteral("OUTSHOTS 100-170"), 0, TAlignment::taLeftJustify});
        const auto values = [&](int ASide) {
            const TSheetSideTotals& c = counts[std::size_t(ASide)];
            QStringList texts{sideNames[std::size_t(ASide)], ScoreSheetAverage(c, factor), QString::number(c.SixtyPlus),
                              QString::number(c.Tons),       QString::number(c.TonPlus),   QString::number(c.Max)};
            if (tonAverage)
                texts << Format(QStringLiteral("%2f"), {c.HighSum / 100.0});
            texts << QString::number(c.BestLeg) << QString::number(c.HiOut);
            // N/A needs both sides at 0. With 0 on one side and 33.3 on the other, the first
            // prints 0.0%, since the figures evidently exist.
            if (hits)
                texts << (hitLeft == 0 && hitRight == 0
                              ? QStringLiteral("N/A")
                              : Format(QStringLiteral("%3.1f%%"), {double(ASide == 0 ? hitLeft : hitRight)}));
            texts << QString::number(c.Darts) << QString::number(c.Score) << c.ShotsOverHundred;
            return texts;
        };
        const QStringList rows[2] = {values(0), values(1)};
        const int top = py(plan.Statistics.Top);
        const int rowHeight = MmToPixY(ScoreSheetTableRow);
        double at = 12;
        for (std::size_t c = 0; c < table.size(); ++c) {
            const int from = MmToPixX(at);
            // The open column ends 10 mm before the paper's right edge: an FPaperWidth of 2100
            // gives 200 mm. In a singles match without TONAV it starts at 147.15 mm, the 12 mm
            // start plus 135.15 mm of fixed columns.
            const int to = table[c].Width > 0 ? MmToPixX(at + table[c].Width) : MmToPixX(FPaperWidth / 10.0 - 10);
            // Row 0 holds the headings, and rows 1 and 2 the left and right side, hence rows[r -
            // 1].
            for (int r = 0; r < 3; ++r) {
                const QRect cell(QPoint(from, top + r * rowHeight), QPoint(to, top + (r + 1) * rowHeight));
                PaintRect(cell, 2, Qt::black);
                const QRect inset = table[c].Align == TAlignment::taLeftJustify ? cell.adjusted(10, 0, 0, 0) : cell;
                cellText(inset, r == 0 ? table[c].Heading : rows[r - 1][qsizetype(c)], 8, r == 0, table[c].Align);
            }
            // The open column gets a second frame 2 pixels outside the first, around all three
            // rows.
            if (table[c].Width <= 0)
                PaintRect(QRect(QPoint(from - 2, top - 2), QPoint(to + 2, top + 3 * rowHeight + 2)), 2, Qt::black);
            at += table[c].Width;
        }
    }
    if (result && plan.Players.Shown) {
        // Despite its name this also covers plain singles matches. A doubles match takes the
        // second branch whatever its game type, which leaves the last branch to six nations
        // matches that are not doubles.
        const bool county = !sixNations && matchType != TMatchType::mtDoubles;
        std::array<QString, 2> captions;
        std::array<std::vector<TPlayerRowFigures>, 2> sides;
        std::vector<TSheetColumn> table{{QStringLiteral("PLAYER"), 35.6, TAlignment::taLeftJustify}};
        // Fills the figures that come from one player's own match statistics. Result, legs and
        // best leg are left to the caller, because doubles and six nations work them out
        // differently.
        const auto fromSingleStats = [&](TPlayerRowFigures& ARow, int APlayerId) -> qov::Result<void> {
            qov::Result<TQovPlayerStats> stats = MatchFiguresOf(AMatchId, APlayerId, AConnection);
            if (!stats)
                return Failure{stats.error()};
            const TQovPlayerStats& s = stats.value();
            ARow.Darts = s.Darts();
            ARow.Points = s.Points();
            ARow.Tons = s.Tons();
            ARow.TonPlus = s.TonPlus();
            ARow.Max = s.Max();
            const qov::Result<int> bestShot = GetStatsBestShot(AMatchId, APlayerId, AConnection);
            if (!bestShot)
                return Failure{bestShot.error()};
            ARow.HiOut = bestShot.value();
            // Without points or darts the average is 0, which also avoids a division by zero.
            ARow.Ave = s.Points() > 0 && s.Darts() > 0
                           ? TQovUtil::Average(s.Points(), s.Darts(), 1) * TQovUtil::AveFactor()
                           : 0.0;
            return {};
        };
        if (county) {
            counties.SetMatchId(AMatchId);
            result = counties.FillWhoPlayedTheMatch(AMatchId);
            for (int side = 0; side < 2 && result; ++side) {
                const TQovTeamData& team = side == 0 ? counties.Team1() : counties.Team2();
                captions[std::size_t(side)] = team.Team().TeamName();
                for (int i = 0; i < playerRows && i < team.Players() && i < TQovTeamData::MaxMembers; ++i) {
                    const TQovPlayer* player = team.Player(i);
                    // An empty place gives no row, so the players after it move up and the table
                    // has no gaps.
                    if (!player)
                        continue;
                    const TQovPlayerStats& s = player->PlayerStats();
                    TPlayerRowFigures row;
                    row.Name = player->PName();
                    row.Result = s.Win() ? QStringLiteral("W") : QStringLiteral("L");
                    row.Legs = s.Legsplayed();
                    row.Ave = double(s.Ave()) * TQovUtil::AveFactor();
                    row.TonAve = s.TonAve();
                    row.Darts = s.Darts();
                    row.Points = s.Points();
                    row.Tons = s.Tons();
                    row.TonPlus = s.TonPlus();
                    row.Max = s.Max();
                    row.BestLeg = s.BestLeg();
                    row.HiOut = s.HiOut();
                    sides[std::size_t(side)].push_back(row);
                }
            }
            table.insert(table.end(), {{QStringLiteral("W/L"), 9.9},
                                       {QStringLiteral("LEGS"), 9.9},
                                       {QStringLiteral("AVE"), 9.9, TAlignment::taRightJustify},
                                       {QStringLiteral("TONAV"), 12.1, TAlignment::taRightJustify}});
        } else if (matchType == TMatchType::mtDoubles) {
            const qov::Result<TPairStats> pairs = FillPairsMatchStats(AMatchId, 0, AConnection);
            if (!pairs)
                result = Failure{pairs.error()};
            else {
                const TPairStats& p = pairs.value();
                // Entries 0 and 5 stand for the two pairs, 1 and 2 for the players of the first
                // pair, 3 and 4 for those of the second. A sum of 0 means the match was not played
                // in sets, and legs are used instead.
                const int sets = p.Setswon[0] + p.Setswon[5];
                captions = {p.PairName[0], p.PairName[5]};
                for (std::size_t k = 1; k <= 4 && result; ++k) {
                    TPlayerRowFigures row;
                    row.Name = p.Player[k];
                    // A win needs more than half: of 5 sets, 3 beats 2.5 and 2 does not. At 2 sets
                    // each neither side passes 2.0, so all four players get an L.
                    const bool won =
                        sets > 0 ? p.Setswon[k] > sets / 2.0 : p.Legswon[k] > 0 && p.Legswon[k] > p.Legsplayed / 2.0;
                    row.Result = won ? QStringLiteral("W") : QStringLiteral("L");
                    row.Legs = sets > 0 ? sets : p.Legsplayed;
                    result = fromSingleStats(row, p.PlayerId[k]);
                    // The best leg belongs to the pair, so both partners show the same number. A
                    // negative answer is printed as 0.
                    if (result) {
                        // The fewest darts of the pair's own check-outs.
                        const qov::Result<int> fewest =
                            FewestDartsOut(p.PlayerId[k <= 2 ? 0 : 5], AMatchId, AConnection);
                        if (!fewest)
                            result = Failure{fewest.error()};
                        else
                            row.BestLeg = std::max(0, fewest.value());
                    }
                    sides[k <= 2 ? 0 : 1].push_back(row);
                }
                // The second heading follows the same test as row.Legs above, so the caption
                // agrees with what was counted.
                table.insert(table.end(), {{QStringLiteral("W/L"), 9.9},
                                           {sets > 0 ? QStringLiteral("SETS") : QStringLiteral("LEGS"), 9.9},
                                           {QStringLiteral("AVE"), 9.9, TAlignment::taRightJustify}});
            }
        } else {
            const qov::Result<TRevertDataNat> nations = FillSixNationsMatchStats(AMatchId, AConnection);
            if (!nations)
                result = Failure{nations.error()};
            else {
                const TRevertDataNat& n = nations.value();
                captions = {n.Team[0], n.Team[1]};
                for (int side = 0; side < 2 && result; ++side)
                    for (int i = 0; i < playerRows && result; ++i) {
                        // The left team's players start at index 1 and the right team's at 6, so
                        // the third row reads 3 and 8. This holds for up to five rows a side; a
                        // sixth on the left would read the right team's first player.
                        const std::size_t k = std::size_t(side == 0 ? 1 + i : 6 + i);
                        TPlayerRowFigures row;
                        row.Name = n.Player[k];
                        row.Legs = n.LegsWon[k];
                        // Setting Lost is what switches the row to the WON and LOST layout: 7 legs
                        // played and 4 won print as 4 and 3.
                        row.Lost = n.LegsPlayed[k] - n.LegsWon[k];
                        result = fromSingleStats(row, n.PlayerId[k]);
                        if (result) {
                            const qov::Result<TQovPlayerStats> own =
                                MatchFiguresOf(AMatchId, n.PlayerId[k], AConnection);
                            if (own)
                                row.BestLeg = std::max(0, own.value().BestLeg());
                        }
                        sides[std::size_t(side)].push_back(row);
                    }
                table.insert(table.end(), {{QStringLiteral("WON"), 9.9},
                                           {QStringLiteral("LOST"), 9.9},
                                           {QStringLiteral("AVE"), 9.9, TAlignment::taRightJustify}});
            }
        }
        // These columns close the table in all three layouts, in the order in which texts adds its
        // last seven cells.
        table.insert(table.end(), {{QStringLiteral("DARTS"), 11, TAlignment::taRightJustify},
                                   {QStringLiteral("POINTS"), 12.1, TAlignment::taRightJustify},
                                   {QStringLiteral("TONS"), 9.9, TAlignment::taRightJustify},
                                   {QStringLiteral("TON+"), 8.8, TAlignment::taRightJustify},
                                   {QStringLiteral("180"), 8.8, TAlignment::taRightJustify},
                                   {QStringLiteral("BLEG"), 11, TAlignment::taRightJustify},
                                   {QStringLiteral("HOUT"), 11, TAlignment::taRightJustify}});
        // Cells have no link to their headings except their position. Each branch above must
        // therefore set Lost and TonAve to suit the columns it added, or the later figures slide
        // under the wrong captions.
        const auto texts = [&](const TPlayerRowFigures& ARow) {
            QStringList cells{ARow.Name};
            if (ARow.Lost >= 0)
                cells << QString::number(ARow.Legs) << QString::number(ARow.Lost);
            else
                cells << ARow.Result << QString::number(ARow.Legs);
            cells << Format(QStringLiteral("%2f"), {ARow.Ave});
            if (ARow.TonAve >= 0)
                cells << Format(QStringLiteral("%2f"), {ARow.TonAve});
            cells << QString::number(ARow.Darts) << QString::number(ARow.Points) << QString::number(ARow.Tons)
                  << QString::number(ARow.TonPlus) << QString::number(ARow.Max) << QString::number(ARow.BestLeg)
                  << QString::number(ARow.HiOut);
            return cells;
        };
        const int rowHeight = MmToPixY(ScoreSheetTableRow);
        const int inset = MmToPixX(1);
        for (int side = 0; side < 2 && result; ++side) {
            // The two tables may stand on different pages, and since toPage cannot go back, the
            // left one has to be drawn first.
            toPage(side == 0 ? plan.Players.LeftPage : plan.Players.RightPage);
            const int top = py(side == 0 ? plan.Players.LeftTop : plan.Players.RightTop);
            // The side's name is printed in the 7 mm above the table, which the plan has to keep
            // free.
            cellText(QRect(QPoint(MmToPixX(12) + 10, top - MmToPixY(7)), QPoint(MmToPixX(12 + 71.2) + 10, top)),
                     captions[std::size_t(side)], 16, true, TAlignment::taLeftJustify);
            std::vector<QStringList> lines{QStringList()};
            for (const TSheetColumn& column : table)
                lines.front() << column.Heading;
            for (const TPlayerRowFigures& figures : sides[std::size_t(side)])
                lines.push_back(texts(figures));
            for (std::size_t r = 0; r < lines.size(); ++r) {
                double at = 12;
                for (std::size_t c = 0; c < table.size() && c < std::size_t(lines[r].size()); ++c) {
                    const QRect cell(QPoint(MmToPixX(at), top + int(r) * rowHeight),
                                     QPoint(MmToPixX(at + table[c].Width), top + int(r + 1) * rowHeight));
                    PaintRect(cell, 2, Qt::black);
                    // Figures are aligned right, but their headings are centred over them; the
                    // PLAYER heading stays on the left like the names.
                    const TAlignment align =
                        r == 0 && table[c].Align == TAlignment::taRightJustify ? TAlignment::taCenter : table[c].Align;
                    cellText(cell.adjusted(inset, 0, -inset, 0), lines[r][qsizetype(c)], 8, true, align);
                    at += table[c].Width;
                }
            }
        }
    }
    // Runs after a failure too: pages still planned get their header and footer, the last one gets
    // its footer here, and the job is closed before the error is returned.
    toPage(plan.Pages);
    PrintFooterSmall(true);
    EndJob();
    SetPrintArea(28, 15);
    return result;
}

}  // namespace qov
