// Printouts written straight to PDF beside a bare program that writes the
// same pages with QPdfWriter and QPainter alone: a 128-place draw sheet in
// landscape (header and footer, the rounds' captions, numbered boxes, names
// and the lines between them on every page) and the
// alphabetical list of a 2,048-place draw in portrait (its own layout of the
// singles, every text cut to its column); the list's own side is in
// alpha_lists.cpp.

#include "bench/support/BenchTournament.h"
#include "domain/knockout/DrawHelper.h"
#include "domain/print/DrawPages.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/print/Watermark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int kDrawPlaces = 128;
constexpr int kListPlaces = 2048;
constexpr int kResolution = 1200;

// A singles tournament of 128 places in a database of its own, every place
// filled; the sheet holds it.
struct Draw128 {
    // Any early return leaves Ready false, which the benchmark checks before it uses the sheet.
    // The settings file is set first, so that opening the database and all that follows run with
    // settings kept in Dir.
    Draw128()
    {
        UseSettingsFile(Dir.filePath(u"settings.ini"_s));
        Connection = bench::OpenBenchDatabase(Dir.filePath(u"bench.qov"_s));
        if (!Connection)
            return;
        {
            // The inner block ends this transaction before CreateTournament() works on the same
            // connection. The team number 1 in the players' rows is that of the single team
            // inserted just above.
            DbTransaction transaction(*Connection);
            Connection->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Kent','KEN')"_s);
            for (int i = 1; i <= kDrawPlaces; ++i)
                Connection->Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES (?,?,?,1,?)"_s,
                                    {u"First%1 Last%1"_s.arg(i), u"First%1"_s.arg(i), u"Last%1"_s.arg(i), i});
            transaction.Commit();
        }
        TNewTournament settings;
        settings.Name = u"Kent Open"_s;
        settings.Description = u"Singles"_s;
        settings.Drawtype = static_cast<int>(TDrawType::dr128);
        // 128 places in groups of 32 make 4 groups; the plain side passes the same quotient to its
        // page layout.
        settings.Groups = kDrawPlaces / 32;
        // Seven rounds take 128 places down to one winner, as 2 to the power of 7 is 128.
        for (int round = 0; round < 7; ++round)
            settings.Rounds.push_back({3, 0});
        StoreSheetPlacements(Sheet, *Connection);
        const Result<int> id = CreateTournament(*Connection, settings, Sheet);
        if (!id)
            return;
        // The sheet is filled only after the tournament exists. Players are named by the numbers 1
        // to 128, which relies on the rows above having been numbered from 1 in a new database.
        DbTransaction transaction(*Connection);
        for (int player = 1; player <= kDrawPlaces; ++player)
            Sheet.InsertIntoFirstAvailable(player);
        Ready = transaction.Commit();
    }
    ~Draw128()
    {
        // The database and the settings file both lie in Dir, whose folder is removed after this
        // body has run. The connection is therefore closed and the settings file changed while the
        // folder still exists.
        if (Connection)
            Connection->Close();
        UseSettingsFile(QString());
    }
    Draw128(const Draw128&) = delete;
    Draw128& operator=(const Draw128&) = delete;

    // Declared first so that it is destroyed last: members go in reverse order, and the folder
    // must outlast the connection to the database file in it.
    QTemporaryDir Dir;
    std::unique_ptr<DbConnection> Connection;
    DrawSheet Sheet;
    bool Ready = false;
};

void BM_Draw128ToPdf(benchmark::State& AState)
{
    Draw128 draw;
    if (!draw.Ready) {
        AState.SkipWithError("no draw");
        return;
    }
    const QString pdf = draw.Dir.filePath(u"draw.pdf"_s);
    // Worked out once before the loop, so the measured time holds only the writing. Each iteration
    // writes to the same path again.
    const TDrawPrintOptions options = MainSheetPrintOptions(draw.Sheet, false, false, 10);
    for (auto _ : AState) {
        if (!WriteDrawSheetPdf(draw.Sheet, options, pdf, *draw.Connection)) {
            AState.SkipWithError("not written");
            return;
        }
    }
}
BENCHMARK(BM_Draw128ToPdf)->Unit(benchmark::kMillisecond);

// A bare PDF writer at the printout's resolution with its page in APageSize.
void StartWriter(QPdfWriter& AWriter, QPageLayout::Orientation AOrientation)
{
    // Call this before a QPainter is opened on the writer, so that the first page already has this
    // layout and resolution. With zero margins width() and height() span the whole sheet of paper,
    // and the callers' millimetre offsets count from the paper's edge.
    AWriter.setTitle(u"Tolvane"_s);
    AWriter.setCreator(u"Tolvane"_s);
    AWriter.setResolution(kResolution);
    AWriter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), AOrientation, QMarginsF(0, 0, 0, 0)));
}

// The printouts' fonts: the draw sheet's in "Tahoma", the alphabetical
// list's in "Arial".
QFont PixelFont(int APoints, bool ABold = false, const QString& AFamily = u"Arial"_s, bool AItalic = false)
{
    QFont font(AFamily);
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels does not depend on a device's resolution, so font metrics made without the
    // PDF writer still agree with what is drawn on it. Multiplying before dividing keeps the
    // precision of the integer sum: 10 points give 12000 / 72 = 166 pixels, while 1200 / 72 first
    // would give 160.
    font.setPixelSize(APoints * kResolution / 72);
    font.setBold(ABold);
    font.setItalic(AItalic);
    return font;
}

// The draw's pages as the bare program writes them, in the sheet's fonts and
// with everything the sheet shows: on every page the header (logo in a
// framed box with its shadow, title, printing stamp in italics) and the
// footer (frame, shadow, program line, copyright, page stamp), the rounds'
// captions each fitted to its column, the page's heading, every box (its
// number cell, two places, the grey legs column) with the lines to the next
// round's box, the names of the first round each fitted to its place, and
// the winner box with its caption. Which boxes a page holds, the captions
// and the logo are the program's constants, worked out before the clock
// runs.
void BM_Draw128ToPdfPlain(benchmark::State& AState)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"plain.pdf"_s);
    TQovDrawpages layout(TDrawType::dr128, kDrawPlaces / 32);
    layout.FillData();
    const int pages = layout.Pages();
    std::vector<std::vector<TPrintedDrawColumn>> pageColumns;
    // PrintedDrawColumns() takes pages counted from 1, while this vector and the drawing loop
    // below count from 0.
    for (int page = 1; page <= pages; ++page)
        pageColumns.push_back(PrintedDrawColumns(page, layout.Factor(), TDrawType::dr128));
    // Indexed by a column's Round less 1, so the order must follow the rounds, from round 1 at
    // "Last 128" to round 7 at "Final".
    const QString rounds[] = {u"Last 128"_s,       u"Last 64"_s,     u"Last 32"_s, u"Last 16"_s,
                              u"Quarter-finals"_s, u"Semi-finals"_s, u"Final"_s};
    const QImage logo = SeeThroughWatermark();
    // Turns millimetres into the writer's pixels: 10 mm are 10 * 1200 / 25.4, about 472 pixels.
    const auto mm = [](double AMillimetre) { return AMillimetre * kResolution / 25.4; };
    const QColor frameColour(0x40, 0x40, 0x40);
    const QColor legsColour(0xE8, 0xE8, 0xE8);
    for (auto _ : AState) {
        QPdfWriter writer(pdf);
        StartWriter(writer, QPageLayout::Landscape);
        QPainter painter(&writer);
        const double width = writer.width();
        const double height = writer.height();
        const QFont title = PixelFont(14, true, u"Tahoma"_s);
        const QFont stamp = PixelFont(5, false, u"Tahoma"_s, true);
        const QFont footer = PixelFont(8, true, u"Tahoma"_s);
        const QFont footerLine = PixelFont(6, false, u"Tahoma"_s);
        const QFont caption = PixelFont(9, true, u"Tahoma"_s);
        const QFont heading = PixelFont(10, true, u"Tahoma"_s);
        const QFont number = PixelFont(5, false, u"Tahoma"_s);
        const QFont name = PixelFont(10, false, u"Tahoma"_s);
        // One measure for each font whose texts are cut to a width, made once per document and not
        // once per text.
        const QFontMetricsF titleMetrics(title);
        const QFontMetricsF captionMetrics(caption);
        const QFontMetricsF nameMetrics(name);
        const QPen shadow(Qt::black, mm(0.7), Qt::SolidLine, Qt::FlatCap);
        const QPen rule(Qt::black, mm(0.3), Qt::SolidLine, Qt::FlatCap);
        const QPen frame(frameColour, mm(0.25), Qt::SolidLine, Qt::FlatCap);
        // A framed box with its shadow below and at its right.
        const auto framedBox = [&](const QRectF& ABox) {
            painter.setPen(shadow);
            // Two strokes 0.7 mm wide, centred 0.55 and 1.0 mm outside the box, overlap into one
            // band from 0.2 to 1.35 mm. The small whole numbers are pixels, 10 of them being about
            // 0.2 mm; they shift the band's ends to make it look like a shadow.
            for (const double drop : {0.55, 1.0}) {
                painter.drawLine(QPointF(ABox.left() + 10, ABox.bottom() + mm(drop)),
                                 QPointF(ABox.right() + 3, ABox.bottom() + mm(drop)));
                painter.drawLine(QPointF(ABox.right() + mm(drop), ABox.top() + 9),
                                 QPointF(ABox.right() + mm(drop), ABox.bottom() + 3));
            }
            // The rule pen stays set when the lambda returns, so callers choose their own pen
            // before they draw text.
            painter.setPen(rule);
            painter.drawRect(ABox);
        };
        // A text cut to its place.
        const auto fitted = [&](const QFontMetricsF& AMetrics, const QRectF& APlace, const QString& AText, int AAlign) {
            // AMetrics must belong to the font the painter has at this moment. Otherwise the text
            // is shortened for one font and drawn in another, and may overrun its place or lose
            // letters needlessly.
            painter.drawText(APlace, AAlign | Qt::AlignVCenter,
                             AMetrics.elidedText(AText, Qt::ElideRight, APlace.width()));
        };
        for (int page = 0; page < pages; ++page) {
            // Opening the painter has already started the first page, so a call for page 0 would
            // leave a blank sheet in front.
            if (page > 0)
                writer.newPage();
            const QRectF header(mm(10), mm(8), width - mm(20), mm(12));
            framedBox(header);
            painter.drawImage(QRectF(header.left() + 10, header.top() + mm(1), mm(28), mm(9)), logo);
            painter.setPen(Qt::black);
            painter.setFont(title);
            // Taking 40 mm off both sides keeps the title centred on the page and clear of the
            // logo, which ends a little over 28 mm from the header's left edge.
            fitted(titleMetrics, header.adjusted(mm(40), 0, -mm(40), 0), u"Kent Open - Singles"_s, Qt::AlignHCenter);
            painter.setFont(stamp);
            painter.drawText(header.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                             u"14 Mar 2026 19:30:00 UTC"_s);
            const QRectF foot(mm(10), height - mm(12), width - mm(20), mm(5));
            framedBox(foot);
            painter.setPen(Qt::black);
            painter.setFont(footer);
            painter.drawText(foot, Qt::AlignCenter, u"Tolvane 1.0.0.0 www.tolvane.org"_s);
            painter.setFont(footerLine);
            painter.drawText(foot.adjusted(10, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             u"Copyright (c) The Tolvane developers"_s);
            painter.drawText(foot.adjusted(10, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter,
                             u"Page %1 - Monday 14.12.2026"_s.arg(page + 1));

            const std::vector<TPrintedDrawColumn>& columns = pageColumns[std::size_t(page)];
            // Leaves 8 mm below the header, which ends at 20 mm, and ends 2 mm above the footer's
            // box. On landscape A4, 210 mm high, the area is 168 mm high.
            const QRectF area(mm(10), mm(28), width - mm(20), height - mm(28) - mm(14));
            // A page with fewer than three columns still gets columns a third of the area wide, so
            // its boxes are not stretched over the sheet.
            const double columnWidth = area.width() / std::max<std::size_t>(columns.size(), 3);
            const double gap = columnWidth / 8;
            const double top = area.top() + mm(5);
            // The first column is taken as the fullest, and its spacing less 1 mm sets the height
            // of all boxes on the page, up to 11 mm. With 16 matches in it on landscape A4, 163 /
            // 16 - 1 gives about 9.2 mm; with 4 the limit applies. front() needs at least one
            // column on the page.
            const double boxHeight = std::min((area.bottom() - top) / columns.front().Matches - mm(1), mm(11));
            painter.setFont(heading);
            // The last page is the finals page and the ones before it are the groups, numbered
            // from 1. The winner's caption at the end of the page makes the same choice.
            painter.drawText(QRectF(area.left(), top, area.width(), mm(6)), Qt::AlignRight | Qt::AlignVCenter,
                             page + 1 < pages ? u"GROUP %1"_s.arg(page + 1) : u"FINALS"_s);
            for (std::size_t index = 0; index < columns.size(); ++index) {
                const TPrintedDrawColumn& column = columns[index];
                const double left = area.left() + double(index) * columnWidth;
                painter.setPen(Qt::black);
                painter.setFont(caption);
                fitted(captionMetrics, QRectF(left, area.top(), columnWidth - gap, mm(5)),
                       rounds[column.Round - 1] + u" - Best of 3 legs"_s, Qt::AlignLeft);
                // Each column divides the full height evenly among its matches, so a round with
                // half the matches has twice the spacing and its boxes fall midway between the
                // pairs that feed them.
                const double span = (area.bottom() - top) / column.Matches;
                for (int match = 0; match < column.Matches; ++match) {
                    const double centre = top + span * match + span / 2;
                    const QRectF box(left, centre - boxHeight / 2, columnWidth - 2 * gap, boxHeight);
                    const QRectF legs(box.right() - mm(7), box.top(), mm(7), box.height());
                    const double numbers = box.left() + box.width() / 6;
                    // The grey goes down before the frame and the dividing lines, which it would
                    // otherwise cover.
                    painter.fillRect(legs, legsColour);
                    painter.setPen(frame);
                    painter.drawRect(box);
                    painter.drawLine(QPointF(numbers, box.top()), QPointF(numbers, box.bottom()));
                    painter.drawLine(QPointF(numbers, box.center().y()), QPointF(box.right(), box.center().y()));
                    painter.drawLine(QPointF(legs.left(), box.top()), QPointF(legs.left(), box.bottom()));
                    // The page's last column has no next box to lead to.
                    if (index + 1 < columns.size()) {
                        // The centre of match / 2 in the next column, whose spacing is 2 * span.
                        // With top 0 and span 10, matches 2 and 3 have their centres at 25 and 35,
                        // and both lead to 2 * 10 * 1 + 10 = 30. This holds only while each column
                        // has half the matches of the one before.
                        const double nextCentre = top + 2 * span * (match / 2) + span;
                        const double middle = box.right() + gap;
                        painter.drawLine(QPointF(box.right(), centre), QPointF(middle, centre));
                        painter.drawLine(QPointF(middle, centre), QPointF(middle, nextCentre));
                        // The box is two gaps narrower than its column, so middle + gap is exactly
                        // the left edge of the next column's box.
                        painter.drawLine(QPointF(middle, nextCentre), QPointF(middle + gap, nextCentre));
                    }
                    painter.setPen(Qt::black);
                    painter.setFont(number);
                    painter.drawText(QRectF(box.left(), box.top(), numbers - box.left(), box.height() / 4),
                                     Qt::AlignCenter, QString::number(column.FirstMatch + match));
                    // Later rounds keep their two places empty, so only round 1 goes on to the
                    // names.
                    if (column.Round != 1)
                        continue;
                    painter.setFont(name);
                    // Match n of round 1 holds places 2n - 1 and 2n: match 17 has places 33 and
                    // 34. The result is right only if FirstMatch counts round 1 from 1 over the
                    // whole draw and not anew on each page.
                    const int place = 2 * (column.FirstMatch + match) - 1;
                    for (int side = 0; side < 2; ++side)
                        fitted(nameMetrics,
                               QRectF(numbers + mm(1), box.top() + side * box.height() / 2,
                                      legs.left() - numbers - mm(2), box.height() / 2),
                               u"First%1 Last%1"_s.arg(place + side), Qt::AlignLeft);
                }
            }
            // The winner's box lies under the last column and its lower edge meets the bottom of
            // the area. Its caption uses the same rectangle moved up by boxHeight, which puts the
            // text's centre boxHeight / 2 - 1 mm above the box.
            const double winnerLeft = area.left() + double(columns.size() - 1) * columnWidth;
            const QRectF winner(winnerLeft, area.bottom() - boxHeight - mm(2), columnWidth - 2 * gap,
                                boxHeight + mm(2));
            painter.setPen(frame);
            painter.drawRect(winner);
            painter.setPen(Qt::black);
            painter.setFont(name);
            painter.drawText(winner.translated(0, -boxHeight), Qt::AlignCenter,
                             page + 1 < pages ? u"GROUP %1 WINNER"_s.arg(page + 1) : u"CHAMPION"_s);
        }
        // Ending the painter completes the PDF, so finishing the file counts in the iteration's
        // time.
        painter.end();
    }
}
BENCHMARK(BM_Draw128ToPdfPlain)->Unit(benchmark::kMillisecond);

// The alphabetical list as the bare program writes it: on every page its
// rules, heading, captions and footer, then 43 lines of a letter, two boxes,
// the entry, the name in two weights, team, board, time, group and session,
// each cut to its column with one measure per font.
void BM_AlphaList2048ToPdfPlain(benchmark::State& AState)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"plain.pdf"_s);
    constexpr int kRows = 43;
    // Rounds up, so that a part-filled page counts: (2048 + 42) / 43 is 48, with 27 lines on the
    // last page.
    constexpr int kPages = (kListPlaces + kRows - 1) / kRows;
    const auto mm = [](double AMillimetre) { return AMillimetre * kResolution / 25.4; };
    for (auto _ : AState) {
        QPdfWriter writer(pdf);
        StartWriter(writer, QPageLayout::Portrait);
        QPainter painter(&writer);
        const QFont plain = PixelFont(10);
        const QFont bold = PixelFont(10, true);
        const QFont small = PixelFont(8);
        const QFont smallBold = PixelFont(8, true);
        const QFont heading = PixelFont(14, true);
        const QFont letter = PixelFont(12, true);
        const QFontMetricsF plainMetrics(plain);
        const QFontMetricsF boldMetrics(bold);
        // Takes all its measures in millimetres, the left one from the 10 mm margin and the top
        // one from the paper's edge. It sets the font itself but draws in the current pen's
        // colour, and AMetrics has to be made from AFont for the cut to fit.
        const auto text = [&](const QFont& AFont, const QFontMetricsF& AMetrics, double ALeft, double ATop,
                              double AWidth, double AHeight, const QString& AText, int AAlign = Qt::AlignLeft) {
            painter.setFont(AFont);
            const QRectF box(mm(10 + ALeft), mm(ATop), mm(AWidth), mm(AHeight));
            painter.drawText(box, AAlign | Qt::AlignVCenter, AMetrics.elidedText(AText, Qt::ElideRight, box.width()));
        };
        for (int place = 0; place < kListPlaces; ++place) {
            const int slot = place % kRows;
            // The first line of each page draws the page's fixed parts before its own. The page
            // number comes from the place, so no count has to be carried along.
            if (slot == 0) {
                const int page = place / kRows;
                if (page > 0)
                    writer.newPage();
                const QFontMetricsF smallMetrics(small);
                painter.setPen(QPen(Qt::black, mm(0.3)));
                painter.drawLine(QPointF(mm(10), mm(10)), QPointF(mm(200), mm(10)));
                painter.drawLine(QPointF(mm(10), mm(17)), QPointF(mm(200), mm(17)));
                text(heading, QFontMetricsF(heading), 0, 10, 190, 7, u"OPEN"_s, Qt::AlignHCenter);
                text(small, smallMetrics, 0, 17.2, 190, 3.8, u"Singles"_s, Qt::AlignHCenter);
                text(small, smallMetrics, 140, 20, 50, 3.5, u"14/03/2026 19:30:00"_s, Qt::AlignRight);
                // The grey band is filled before the captions, which are drawn on top of it.
                painter.fillRect(QRectF(mm(10), mm(24), mm(190), mm(4)), QColor(0xD8, 0xD8, 0xD8));
                for (const auto& [caption, left] :
                     {std::pair(u"P"_s, 7.8), std::pair(u"R"_s, 13.3), std::pair(u"ENTRY"_s, 19.4),
                      std::pair(u"NAME"_s, 30.8), std::pair(u"TEAM"_s, 93.6), std::pair(u"BOARD"_s, 136.6),
                      std::pair(u"TIME"_s, 153.0), std::pair(u"GROUP"_s, 164.1), std::pair(u"SESSION"_s, 176.5)})
                    text(smallBold, QFontMetricsF(smallBold), left, 24, 15, 4, caption);
                text(small, smallMetrics, 0, 280.8, 190, 3.1, u"Tolvane"_s, Qt::AlignHCenter);
                text(small, smallMetrics, 0.5, 283.9, 120, 3.1, u"(c)"_s);
                text(small, smallMetrics, 150, 283.9, 40, 3.1, u"Page %1 of %2"_s.arg(page + 1).arg(kPages),
                     Qt::AlignRight);
            }
            // The lines start at 31 mm and are 5.8 mm apart. The last, slot 42, starts at 274.6 mm
            // and ends at 280.4 mm, just above the footer at 280.8 mm; more rows or a larger step
            // would run into it.
            const double top = 31 + slot * 5.8;
            // The initial runs through A to T. As 7919 is odd and 2048 a power of two, the
            // remainders differ for all places, so no name comes twice: place 1 gives "Blast1775".
            const QString last = QChar(u'A' + place % 20) + u"last%1"_s.arg(place * 7919 % kListPlaces);
            // The letter comes at the top of each of the 48 pages and at 20 further places, 100 to
            // 2000, which makes 68 in all. It does not follow a change of initial.
            if (slot == 0 || place % 100 == 0)
                text(letter, QFontMetricsF(letter), 0.3, top, 6.5, 5.8, last.left(1));
            // The frames need the black 0.3 mm pen, which the page's head sets for the first line
            // and the reset after the red entry number leaves for the next one.
            for (const double box : {7.2, 12.8})
                painter.drawRect(QRectF(mm(10 + box), mm(top + 0.4), mm(5), mm(5)));
            painter.setPen(Qt::red);
            text(bold, boldMetrics, 18.1, top, 11.8, 5.8, QString::number(place + 1));
            painter.setPen(QPen(Qt::black, mm(0.3)));
            // The bold name's width in millimetres decides where ", First" begins, and the two
            // share 62 mm. A name 945 pixels wide takes 20 mm, so the rest starts at 50.2 mm and
            // has 42 mm. The limit keeps that remaining width from going below zero, and the extra
            // 0.6 mm below keeps a name that fits from being cut by rounding.
            const double lastMm = std::min(boldMetrics.horizontalAdvance(last) * 25.4 / kResolution, 62.0);
            text(bold, boldMetrics, 30.2, top, lastMm + 0.6, 5.8, last);
            text(plain, plainMetrics, 30.2 + lastMm, top, 62 - lastMm, 5.8, u", First"_s);
            text(plain, plainMetrics, 93.5, top, 43.5, 5.8, u"Club"_s);
            // Two neighbouring places share a board, and the 32 boards start again after 64
            // places: places 0 and 1 are on board 1, 62 and 63 on board 32, and 64 on board 1
            // again.
            text(plain, plainMetrics, 137.4, top, 14.6, 5.8, QString::number(place / 2 % 32 + 1));
            text(plain, plainMetrics, 152.4, top, 14.8, 5.8, u"19:00"_s);
            text(plain, plainMetrics, 167.6, top, 13, 5.8, QString::number(place % 8 + 1));
            text(plain, plainMetrics, 181.1, top, 8.9, 5.8, QString::number(place % 2 + 1), Qt::AlignHCenter);
        }
        painter.end();
    }
}
BENCHMARK(BM_AlphaList2048ToPdfPlain)->Unit(benchmark::kMillisecond);

}  // namespace
