// The classic score window's widgets as a bare Qt program fills them, for
// the benchmarks to set beside the window: the strip, the two statistics
// columns, the two frames with a sheet and a checkout label each, the turn
// arrows, the input box and the status bar with its panels and button, in
// the places of the window's layout at its size. Only Qt and the sqlite3 C
// API: the fonts, arrow pictures and checkout texts are made once, not in
// every paint or visit. A visit typed with Return does what the window does
// with it: the bare statements of the window's writes in one transaction
// (the player's statistics row; at a leg end the other player's, the
// checkout, both sides' saved legs and the result; the match's backup row),
// all prepared when the window opens, then the
// sheet's new row, the thrower's average and darts, the checkout label, the
// turn on the arrows and frames, and the box emptied; each widget that
// changed asked to paint with update().

#pragma once

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygon>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace qov::bench {

// Draws AText aligned in ARect from a picture kept in the pixmap cache: the
// numbers and names are far larger than the painter's glyph cache takes, and
// a paint after a visit shows nearly the same texts again.
inline void PlainText(QPainter& APainter, const QRect& ARect, int AAlignment, const QFont& AFont, const QColor& AColor,
                      const QString& AText)
{
    // The key holds whatever shapes the picture: font, colour, size, alignment and text. The
    // position is left out because the text is drawn from (0, 0), so the same text in an equally
    // large rectangle elsewhere reuses the picture. A new argument that changes the drawing must
    // go into the key, or a paint would find the picture of the old one.
    const QString key = AFont.key() + QString::number(AColor.rgba()) + QLatin1Char('|') + QString::number(ARect.width())
                        + QLatin1Char('x') + QString::number(ARect.height()) + QLatin1Char('|')
                        + QString::number(AAlignment) + QLatin1Char('|') + AText;
    QPixmap picture;
    // A miss is an ordinary case: the cache is limited in size and may have dropped the picture,
    // which is then drawn again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(ARect.size());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setFont(AFont);
        painter.setPen(AColor);
        painter.drawText(QRect(QPoint(0, 0), ARect.size()), AAlignment, AText);
        // The painter ends before the picture is stored, so that the cache takes a finished
        // picture that nothing is drawing on.
        painter.end();
        QPixmapCache::insert(key, picture);
    }
    APainter.drawPixmap(ARect.topLeft(), picture);
}

// The strip: the averages, the legs and the names, painted as texts.
class PlainStrip final : public QWidget {
public:
    using QWidget::QWidget;

    // The window writes these values directly and must call update() afterwards; a change alone
    // paints nothing.
    std::array<QString, 2> Averages{QStringLiteral("0.00"), QStringLiteral("0.00")};
    // More than a display value: the window counts the legs won here and reads them back for the
    // saved legs, the result, the backup row and the leg number.
    std::array<int, 2> Legs{};
    std::array<QString, 2> Names;

protected:
    // Qt delivers a resize event before the first paint, so the fonts are set by the time
    // paintEvent uses them. The sizes follow the boxes computed there: at a height of 220 the
    // captions get 36 - 4 = 32 pixels, the values (146 - 36) * 3 / 4 = 82 and the names (55 - 2) *
    // 3 / 4 = 39. A change to one of the two methods needs the same change in the other. The floor
    // of 1 is there because a pixel size must be positive.
    void resizeEvent(QResizeEvent*) override
    {
        const int valueTop = height() / 6;
        FCaption = QFont(QStringLiteral("Arial"));
        FCaption.setPixelSize(std::max(1, valueTop - 4));
        FValue = QFont(QStringLiteral("Arial"));
        FValue.setBold(true);
        FValue.setPixelSize(std::max(1, (height() * 4 / 6 - valueTop) * 3 / 4));
        FName = QFont(QStringLiteral("Arial"));
        FName.setBold(true);
        FName.setPixelSize(std::max(1, (height() / 4 - 2) * 3 / 4));
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x28, 0x28, 0x28));
        const int w = width();
        const int h = height();
        const int valueTop = h / 6;
        const int valueHeight = h * 4 / 6 - valueTop;
        // At 1280 x 220 the average boxes start at x 2 and 1065 and the leg boxes at 426 and 640,
        // all 213 wide and 110 high from y 36. The leg boxes thus meet in the middle with a gap of
        // one pixel.
        const std::array<QRect, 2> averages{QRect(2, valueTop, w / 6, valueHeight),
                                            QRect(w - 2 - w / 6, valueTop, w / 6, valueHeight)};
        const std::array<QRect, 2> legs{QRect(w / 3, valueTop, w / 6, valueHeight),
                                        QRect(w / 2, valueTop, w / 6, valueHeight)};
        for (int side = 0; side < 2; ++side) {
            const QRect averageCaption(averages[side].left(), 2, averages[side].width(), valueTop - 4);
            painter.fillRect(averageCaption, QColor(0xEB, 0xEB, 0xEB));
            PlainText(painter, averageCaption, Qt::AlignCenter, FCaption, Qt::black, QStringLiteral("AVERAGE"));
            painter.fillRect(averages[side], Qt::black);
            painter.fillRect(legs[side], Qt::black);
            PlainText(painter, averages[side], Qt::AlignCenter, FValue, Qt::yellow, Averages[side]);
            PlainText(painter, legs[side], Qt::AlignCenter, FValue, Qt::yellow, QString::number(Legs[side]));
        }
        const QRect names(2, h * 3 / 4, w - 4, h / 4 - 2);
        painter.fillRect(names, Qt::black);
        PlainText(painter, QRect(names.left(), names.top(), names.width() / 2, names.height()), Qt::AlignCenter, FName,
                  Qt::white, Names[0]);
        PlainText(painter, QRect(names.center().x(), names.top(), names.width() / 2, names.height()), Qt::AlignCenter,
                  FName, Qt::white, Names[1]);
    }

private:
    QFont FCaption;
    QFont FValue;
    QFont FName;
};

// A statistics column: seven captions over their values.
class PlainColumn final : public QWidget {
public:
    using QWidget::QWidget;

    // The index is the place of the caption in paintEvent's list, so the two orders must stay the
    // same. The window fills slots 0 and 1 and must ask for the paint itself.
    std::array<int, 7> Values{};

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int pitch = height() / 7;
        const int captionHeight = std::max(1, pitch / 4);
        FCaption = QFont(QStringLiteral("Arial"));
        FCaption.setBold(true);
        FCaption.setPixelSize(std::max(1, captionHeight - 3));
        FValue = QFont(QStringLiteral("Arial"));
        FValue.setBold(true);
        FValue.setPixelSize(std::max(1, pitch - captionHeight - 8));
    }

    void paintEvent(QPaintEvent*) override
    {
        // Static, so the captions are built at the first paint and shared by both columns.
        static const std::array<QString, 7> captions{
            QStringLiteral("DARTS"),  QStringLiteral("TONS"), QStringLiteral("TON+"), QStringLiteral("180"),
            QStringLiteral("BREAKS"), QStringLiteral("BLEG"), QStringLiteral("HIOUT")};
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x28, 0x28, 0x28));
        const int pitch = height() / 7;
        const int captionHeight = std::max(1, pitch / 4);
        for (int slot = 0; slot < 7; ++slot) {
            const QRect top(2, slot * pitch, width() - 4, captionHeight);
            // bottom() is the last row inside the caption, so + 2 leaves one row free under it.
            // With a pitch of 80 the caption covers rows 0 to 19 and the box rows 21 to 77, which
            // leaves two rows before the next slot.
            const QRect box(2, top.bottom() + 2, width() - 4, pitch - captionHeight - 3);
            painter.fillRect(top, QColor(0xEB, 0xEB, 0xEB));
            PlainText(painter, top, Qt::AlignCenter, FCaption, Qt::black, captions[size_t(slot)]);
            painter.fillRect(box, Qt::black);
            PlainText(painter, box, Qt::AlignCenter, FValue, Qt::yellow, QString::number(Values[size_t(slot)]));
        }
    }

private:
    QFont FCaption;
    QFont FValue;
};

// The frame around a sheet, in the colour of its side's turn: only the band
// around the sheet is painted again when the colour changes.
class PlainFrame final : public QFrame {
public:
    // The attribute promises Qt that the frame paints each of its pixels, so no background is
    // drawn first. paintEvent keeps the promise by filling the whole rectangle it is asked for.
    explicit PlainFrame(QWidget* AParent) : QFrame(AParent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // ASheet is in the frame's own coordinates, which the geometry of a child sheet is. The early
    // return matters because ShowTurn calls this for both sides after a visit and after a resize,
    // also where the colour stays.
    void SetColour(const QColor& AColour, const QRect& ASheet)
    {
        if (AColour == FColour)
            return;
        FColour = AColour;
        update(QRegion(rect()).subtracted(QRegion(ASheet)));
    }

protected:
    // The rectangle of the event bounds its region, so for the band it is the whole frame; Qt
    // clips the painting to the region, and the sheet in the middle is left alone.
    void paintEvent(QPaintEvent* AEvent) override { QPainter(this).fillRect(AEvent->rect(), FColour); }

private:
    // The same colour as ShowTurn gives the side not throwing, so the first call for that side
    // asks for no paint.
    QColor FColour{0x28, 0x28, 0x28};
};

// A sheet: one row per visit of the leg, its score and the points left.
class PlainSheet final : public QAbstractScrollArea {
public:
    explicit PlainSheet(QWidget* AParent) : QAbstractScrollArea(AParent)
    {
        // The bar is shown even when there is nothing to scroll, so the viewport keeps its width,
        // and the texts their cached pictures, as the rows grow past the sheet.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without this a click on the sheet could take the focus from the input box, and the next
        // score typed would not arrive there.
        setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setAutoFillBackground(true);
        // The viewport's paint fills its whole area with white first, which this attribute
        // requires.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // One pair per visit: the score and the points left after it. Whoever changes the rows calls
    // Changed() afterwards. The window also reads them back: their number gives the darts of the
    // leg, and their pairs are the text it stores.
    std::vector<std::pair<int, int>> Rows;

    // The rows changed: the last one in sight, the sheet painted again; the
    // scroll bar only when its range changes.
    void Changed()
    {
        // The part of the rows that does not fit. With rows of 78 pixels and a viewport of 394,
        // seven rows need 546 and the maximum is 152; up to five rows fit and give 0.
        const int maximum = std::max(0, int(Rows.size()) * FRowHeight - viewport()->height());
        QScrollBar* bar = verticalScrollBar();
        if (bar->maximum() != maximum)
            bar->setRange(0, maximum);
        // After the range, since the bar limits a value to the range it has at that moment; set
        // earlier, the newest row could stay out of sight.
        bar->setValue(maximum);
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* AEvent) override
    {
        QAbstractScrollArea::resizeEvent(AEvent);
        // Five rows fill the sheet, the 6 pixels being taken off for its border: a height of 400
        // gives rows of 78 and a font of 65 points. The floor of 1 keeps the height usable in a
        // very small window.
        FRowHeight = std::max(1, (height() - 6) / 5);
        FFont = QFont(QStringLiteral("Tahoma"));
        FFont.setBold(true);
        FFont.setPointSize(std::max(1, int(FRowHeight / 1.2)));
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
        verticalScrollBar()->setSingleStep(FRowHeight);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
        const int column = (viewport()->width() - 1) / 2;
        const int scrolled = verticalScrollBar()->value();
        for (int row = 0; row < int(Rows.size()); ++row) {
            const int top = row * FRowHeight - scrolled;
            // Rows wholly above or below the viewport are skipped, so a long leg costs little more
            // to paint than a short one.
            if (top + FRowHeight < 0 || top > viewport()->height())
                continue;
            PlainText(painter, QRect(0, top, column - 3, FRowHeight), Qt::AlignRight | Qt::AlignVCenter, FFont, Qt::red,
                      QString::number(Rows[size_t(row)].first));
            PlainText(painter, QRect(column + 1, top, column + 2, FRowHeight), Qt::AlignRight | Qt::AlignVCenter, FFont,
                      Qt::black, QString::number(Rows[size_t(row)].second));
        }
        // The dividing line comes after the rows, so that no text picture covers it.
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawLine(column, 0, column, viewport()->height());
    }

private:
    int FRowHeight = 1;
    QFont FFont;
};

// The checkout texts of 2 to 170 points left: the fewest darts, the last one
// a double, the highest first dart; "" where none.
inline std::vector<QString> PlainCheckouts()
{
    // The entry of 0 points and no text stands for a dart not thrown. The order decides which of
    // several checkouts is kept, because the first match wins: the treble and then the single of
    // 20, of 19 and so on, with 25 last. So 41 becomes 19-D11, although T13-D1 also takes two
    // darts.
    std::vector<std::pair<int, QString>> darts{{0, QString()}};
    for (int n = 20; n >= 1; --n) {
        darts.emplace_back(3 * n, QStringLiteral("T%1").arg(n));
        darts.emplace_back(n, QString::number(n));
    }
    darts.emplace_back(25, QStringLiteral("25"));
    // The last dart is tried in this order, the bull first and then D20 down to D1.
    std::vector<std::pair<int, QString>> doubles{{50, QStringLiteral("BULL")}};
    for (int n = 20; n >= 1; --n)
        doubles.emplace_back(2 * n, QStringLiteral("D%1").arg(n));
    // Indexed by the points left, so 171 places reach 170; places 0 and 1 stay empty, as no
    // checkout exists there.
    std::vector<QString> texts(171);
    for (int left = 2; left <= 170; ++left)
        for (size_t count = 1; count <= 3 && texts[size_t(left)].isEmpty(); ++count)
            for (const auto& first : darts)
                for (const auto& second : darts)
                    for (const auto& last : doubles) {
                        // Lets through just the combinations with exactly count darts: for one
                        // dart both others are the empty entry, for two the first is real and the
                        // second empty, for three both are real. Since count rises from 1 and
                        // stops once a text is found, the fewest darts win: 40 gives D20, 100
                        // gives T20-D20 and 170 gives T20-T20-BULL, while 169 stays empty.
                        const bool used = (count >= 2 || first.first == 0) && (count == 3 || second.first == 0)
                                          && (count < 2 || first.first > 0) && (count < 3 || second.first > 0);
                        if (!used || first.first + second.first + last.first != left || !texts[size_t(left)].isEmpty())
                            continue;
                        QStringList parts;
                        for (const QString& part : {first.second, second.second, last.second})
                            if (!part.isEmpty())
                                parts << part;
                        texts[size_t(left)] = parts.join(QLatin1Char('-'));
                    }
    return texts;
}

// Side 0 is the left player with id 11 and side 1 the right player with id 12; the per-side arrays
// are indexed by it. A visit runs through Enter, which changes the counters and sheets, then
// Write, which stores them in one transaction, then ShowTurn. The counters here are the source of
// what is stored: apart from the title, nothing is read back from the database.
class PlainScoreWindow final : public QWidget {
public:
    // The connection is borrowed: the window does not close it and must be destroyed before it is
    // closed, because the prepared statements belong to it. The tables must exist by now for the
    // statements to be prepared.
    PlainScoreWindow(sqlite3* ADb, int AMatchId) : FDb(ADb), FMatchId(AMatchId), FCheckouts(PlainCheckouts())
    {
        setWindowTitle(QStringLiteral("Player v Player"));
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x28, 0x28, 0x28));
        setPalette(palette);
        FStrip = new PlainStrip(this);
        FStrip->Names = {QStringLiteral("PLAYER"), QStringLiteral("PLAYER")};
        for (int side = 0; side < 2; ++side) {
            FColumns[side] = new PlainColumn(this);
            FFrames[side] = new PlainFrame(this);
            FSheets[side] = new PlainSheet(FFrames[side]);
            // Made after the sheet and in the same frame, so the checkout label lies above the
            // sheet, whose lower edge it overlaps. It stays hidden until there is a checkout to
            // show.
            FShots[side] = new QLabel(FFrames[side]);
            FShots[side]->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
            FShots[side]->setAutoFillBackground(true);
            FShots[side]->hide();
            FArrows[side] = new QLabel(this);
            FPoints[side] = 501;
        }
        FInput = new QLineEdit(this);
        FInput->setMaxLength(3);
        FInput->setAlignment(Qt::AlignCenter);
        QFont inputFont(QStringLiteral("Arial"));
        inputFont.setBold(true);
        inputFont.setPointSize(32);
        FInput->setFont(inputFont);
        FInput->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFF00; color: black; }"));
        connect(FInput, &QLineEdit::returnPressed, this, [this] { Enter(); });
        FStatus = new QStatusBar(this);
        FStatus->setSizeGripEnabled(false);
        for (const auto& [width, text] :
             {std::pair(90, QStringLiteral("Autoplay OFF")), std::pair(170, QStringLiteral("Unlimited number of legs")),
              std::pair(175, QString())}) {
            auto* panel = new QLabel(text, FStatus);
            panel->setFixedWidth(width);
            FStatus->addWidget(panel);
        }
        auto* live = new QToolButton(FStatus);
        live->setText(QStringLiteral("Live score"));
        live->setFixedWidth(70);
        FStatus->addWidget(live);
        auto* last = new QLabel(FStatus);
        last->setFixedWidth(285);
        FStatus->addWidget(last);
        // IFNULL makes an empty column count as 0, since NULL plus a number would stay NULL.
        // BestShot takes the greater of the old and the new value, so a visit without a checkout
        // passes 0 and changes nothing.
        sqlite3_prepare_v2(FDb,
                           "UPDATE SingleStats SET Darts=IFNULL(Darts,0)+?1,Points=IFNULL(Points,0)+?2,"
                           "LegsPlayed=IFNULL(LegsPlayed,0)+?3,Legswon=IFNULL(Legswon,0)+?4,Tons=IFNULL(Tons,0)+?5,"
                           "Tonplus=IFNULL(Tonplus,0)+?6,Maxs=IFNULL(Maxs,0)+?7,BestShot=MAX(IFNULL(BestShot,0),?8) "
                           "WHERE MatchId=?9 AND PlayerId=?10",
                           -1, &FCredit, nullptr);
        // The same ten values in the same order as in the update above, so that Credit can bind
        // one array to either statement.
        sqlite3_prepare_v2(
            FDb,
            "INSERT INTO SingleStats (Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot,MatchId,"
            "PlayerId) VALUES(?,?,?,?,?,?,?,?,?,?)",
            -1, &FNewStats, nullptr);
        sqlite3_prepare_v2(
            FDb,
            "INSERT INTO DartsOut (Outshot,Darts,TheDate,PlayerId,LegFormat,PlayerType,MatchId,MatchType,"
            "LegNum) VALUES(?1,?2,strftime('%Y-%m-%d %H:%M:%S','now','localtime'),?3,501,0,?4,0,?5)",
            -1, &FCheckout, nullptr);
        // ?2 is the text of the visits; the other parameters take LegValues::Values in order, the
        // first to ?1 and the rest to ?3 up to ?21. A column added here moves that numbering and
        // needs the matching place in LegRow.
        sqlite3_prepare_v2(
            FDb,
            "INSERT INTO Savedlegs (FRowcount,FTonColor,FShowTonColor,FTonValue,FTonPlusValue,FMaxValue,FAllowEdit,"
            "FPlayerName,FCountry,Gridtext,FPlayerId,FIsSetActive,FBestOfLegs,FTieBreak,FBestOfSets,FTotalPoints,"
            "FTotalDarts,FLegswon,FSetsWon,FDartsUsed,FTotalInLeg,FGameFormat,FGametype,FMatchType,FLegStartPoints,"
            "FCurrentpos,FPointsleft,FHighestOutshot,FBestLeg,FTonplus,FMaximums,FTons,FGameShot,FSide,FScoreside,"
            "FMatchId,FLegnum,FStartedMatch,FTeamId,GridtextLen) "
            "VALUES(?1,16711680,-1,100,140,180,0,'Player',NULL,?2,?3,0,0,0,0,?4,?5,?6,0,?7,?8,501,0,0,501,?9,?10,?11,"
            "?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,0,1)",
            -1, &FLeg, nullptr);
        sqlite3_prepare_v2(FDb, "UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?", -1, &FResult, nullptr);
        // An update alone: the match's row in Restore must exist already, otherwise no backup is
        // stored.
        sqlite3_prepare_v2(FDb,
                           "UPDATE Restore SET MatchId=?1,Matchdate=strftime('%Y-%m-%d %H:%M:%S','now','localtime'),"
                           "ScoreL=?2,ScoreR=?3,Side=?4,PointsL=?5,PointsR=?6,PlayerId=?7,Darts=0,Dartsl=?8,Dartsr=?9,"
                           "Legshot=?10,Rowcountpos=?11,Setactive=0,SetLegsWon=0,Legswon=?12,ScoresEntered=?13,"
                           "Legnum=?14,TonTonpMaxL=?15,TonTonpMaxR=?16,MaxL=?17,MaxR=?18,TotalInLeg=?19,"
                           "PairPlayerL=0,PairPlayerR=0,TeamPlayer12L=0,TeamPlayer34L=0,TeamPlayer12R=0,"
                           "TeamPlayer34R=0,TeamPlayer5=0,StartPoints=501,Pointsleft=?20,BestOfLegSets=0,"
                           "DartsUsed=?21,GameMatchFormat=0,MyTurnStartTie=?22,Playertype=0,TeamId=0,PlayAllLegs=0,"
                           "SideIds=?23,SideValues=?24,Title=?25 WHERE MatchId=?1",
                           -1, &FBackup, nullptr);
        // The match's title does not change in this window: read once.
        sqlite3_stmt* title = nullptr;
        sqlite3_prepare_v2(FDb, "SELECT Title FROM Matchlog WHERE Id=?", -1, &title, nullptr);
        // With no such match the step gives no row and FTitle stays empty. Otherwise the text is
        // copied, since SQLite's pointer is no longer valid once the statement is finalized.
        sqlite3_bind_int(title, 1, FMatchId);
        if (sqlite3_step(title) == SQLITE_ROW)
            FTitle = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(title, 0)));
        sqlite3_finalize(title);
    }
    ~PlainScoreWindow() override
    {
        // The widgets are children and are deleted by Qt; the statements have no such owner. Left
        // open, they would keep sqlite3_close from closing the connection.
        for (sqlite3_stmt* statement : {FCredit, FNewStats, FCheckout, FLeg, FResult, FBackup})
            sqlite3_finalize(statement);
    }
    PlainScoreWindow(const PlainScoreWindow&) = delete;
    PlainScoreWindow& operator=(const PlainScoreWindow&) = delete;

    int Turn() const { return FTurn; }
    // A visit typed into the box and entered, as the Return key does.
    void Enter(int AScore)
    {
        FInput->setText(QString::number(AScore));
        Enter();
    }
    int PointsToThrow() const { return FPoints[size_t(FTurn)]; }

protected:
    // The window's layout: the strip over the columns at the outer edges, the
    // frames beside them with the arrows and the input box between them, the
    // status bar at the foot.
    void resizeEvent(QResizeEvent*) override
    {
        // At 1280 x 800 the strip is 220 high, the columns 88 wide, the gap 144 and the frames
        // (1280 - 176 - 144) / 2 = 480 wide. The frames then cover x 88 to 567 and 712 to 1191,
        // and the arrows of 43 pixels and the input box stand in the 144 pixels between.
        const int w = width();
        const int h = height();
        const int statusHeight = FStatus->sizeHint().height();
        const int top = h * 11 / 40;
        const int column = w * 11 / 160;
        const int gap = w * 9 / 80;
        const int frameWidth = (w - 2 * column - gap) / 2;
        const int bodyHeight = h - top - statusHeight;
        const int arrow = gap * 3 / 10;
        FStrip->setGeometry(0, 0, w, top);
        FColumns[0]->setGeometry(0, top, column, bodyHeight);
        FColumns[1]->setGeometry(w - column, top, column, bodyHeight);
        FFrames[0]->setGeometry(column, top, frameWidth, bodyHeight);
        FFrames[1]->setGeometry(w - column - frameWidth, top, frameWidth, bodyHeight);
        const QFont shotFont = FShots[0]->font();
        const int shotHeight = QFontMetrics(shotFont).height() + 4;
        for (int side = 0; side < 2; ++side) {
            // Relative to the frame. The inset of 6 pixels is the band that shows the colour of
            // the turn.
            FSheets[side]->setGeometry(6, 6, frameWidth - 12, bodyHeight - 12);
            // The label ends 20 pixels before the sheet's right edge, where the scroll bar stands.
            FShots[side]->setGeometry(8, bodyHeight - 24, frameWidth - 34, shotHeight);
            // Both states are drawn here, at the new size, so that a visit merely picks one of
            // them.
            for (const bool on : {false, true})
                FArrowPictures[side][on] = ArrowPicture(side == 1, on, arrow);
        }
        FArrows[0]->setGeometry(column + frameWidth + 2, top + 2, arrow, arrow);
        FArrows[1]->setGeometry(w - column - frameWidth - 2 - arrow, top + 2, arrow, arrow);
        FInput->setGeometry((w - column) / 2, top + 45, column, 52);
        FStatus->setGeometry(0, h - statusHeight, w, statusHeight);
        // Last, because the labels still hold the pictures of the old size until ShowTurn gives
        // them the new ones.
        ShowTurn();
    }

private:
    // The turn arrow, pointing right for the left side and left for the
    // right side; red when it is the side's turn.
    static QPixmap ArrowPicture(bool APointsLeft, bool AOn, int ASize)
    {
        // The floor of 4 keeps the quarter q at 1 or more, so the outline does not shrink to a
        // point.
        const int size = std::max(ASize, 4);
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(QColor(0x28, 0x28, 0x28));
        const int q = size / 4;
        // The outline points right: for size 43 the quarter is 10, the shaft runs from (0, 10) to
        // (20, 30) and the tip is at (40, 20). The right side's arrow is the same picture
        // mirrored.
        const QPolygon outline{QPoint(0, q),         QPoint(2 * q, q),     QPoint(2 * q, 0), QPoint(4 * q, 2 * q),
                               QPoint(2 * q, 4 * q), QPoint(2 * q, 3 * q), QPoint(0, 3 * q)};
        {
            // The inner block ends the painter before the image is mirrored or converted.
            QPainter painter(&image);
            painter.setPen(QColor(0xC0, 0xC0, 0xC0));
            painter.setBrush(AOn ? QColor(Qt::red) : QColor(0x28, 0x28, 0x28));
            painter.drawPolygon(outline);
        }
        return QPixmap::fromImage(APointsLeft ? image.mirrored(true, false) : image);
    }

    // Applies the visit in the box for the side to throw. The order matters: counters and sheets
    // first, then the turn, then Write, which stores all of them.
    void Enter()
    {
        const int side = FTurn;
        // An empty box or a text that is no number gives 0 and counts as a visit of three darts
        // without points.
        const int score = FInput->text().toInt();
        size_t s = size_t(side);
        // More than the points left is refused before anything has changed: with 40 left, 60
        // leaves the turn, the darts and the text in the box as they were.
        if (score > FPoints[s])
            return;
        FPoints[s] -= score;
        FDarts[s] += 3;
        FScored[s] += score;
        // The comparison adds 1 or 0. The three ranges do not overlap: 139 counts as a ton, 140 as
        // a ton plus, and 180 as a maximum alone.
        FTons[s] += score >= 100 && score < 140;
        FTonPlus[s] += score >= 140 && score < 180;
        FMaximums[s] += score == 180;
        FLegEnded = FPoints[s] == 0;
        if (FLegEnded) {
            // The visit that ends the leg is not in the rows yet, hence + 1: 180, 180 and 141 have
            // two rows here and give 9 darts.
            const int legDarts = 3 * int(FSheets[side]->Rows.size() + 1);
            // 0 means that the side has won no leg yet, so the first one won is taken whatever its
            // length.
            if (FBestLeg[s] == 0 || legDarts < FBestLeg[s])
                FBestLeg[s] = legDarts;
            FHighestOut[s] = std::max(FHighestOut[s], score);
            // The leg and its last row are entered before LegRow runs, because the saved leg
            // includes both. The points and sheets are reset after it, since LegRow reads them for
            // both sides.
            ++FStrip->Legs[s];
            FSheets[side]->Rows.emplace_back(score, 0);
            for (int other = 0; other < 2; ++other)
                FLegRows[size_t(other)] = LegRow(other, other == side);
            for (int other = 0; other < 2; ++other) {
                FPoints[size_t(other)] = 501;
                FSheets[other]->Rows.clear();
                FSheets[other]->Changed();
                FShots[other]->hide();
            }
        } else {
            FSheets[side]->Rows.emplace_back(score, FPoints[s]);
            FSheets[side]->Changed();
            // The points left are at least 1 here, as 0 has ended the leg, and at most 170 for the
            // lookup, the last index of the list. FNoTip is a member so that the reference has an
            // empty text to refer to above that.
            const QString& tip = FPoints[s] <= 170 ? FCheckouts[size_t(FPoints[s])] : FNoTip;
            FShots[side]->setText(tip);
            FShots[side]->setVisible(!tip.isEmpty());
        }
        // Points per single dart over the whole match: a first visit of 100 shows 33.33. The three
        // darts were added above, so the divisor is not 0.
        FStrip->Averages[s] = QString::number(double(FScored[s]) / FDarts[s], 'f', 2);
        FStrip->update();
        FColumns[side]->Values[0] = FDarts[s];
        // This slot counts visits of 100 or more, 140 and 180 included, unlike FTons, which ends
        // at 139.
        if (score >= 100)
            ++FColumns[side]->Values[1];
        FColumns[side]->update();
        // The turn passes before Write, because the backup row stores who throws next; the thrower
        // is handed to Write as an argument.
        FTurn = 1 - side;
        Write(side, score);
        ShowTurn();
        FInput->clear();
    }

    // A side's saved leg at the leg's end: the visits of its sheet as
    // text, and the values of the insert's parameters but ?2 (the text) in
    // their order.
    struct LegValues {
        QByteArray Grid;
        std::array<int, 20> Values{};
    };
    // Valid between the entry of the winning row and the clearing of the sheets; later the visits
    // are gone. The leg number is the sum of the legs won, so the leg just ended must be counted
    // already.
    LegValues LegRow(int ASide, bool AWinner) const
    {
        const size_t s = size_t(ASide);
        const auto& rows = FSheets[ASide]->Rows;
        LegValues leg;
        for (const auto& [score, left] : rows)
            leg.Grid += QByteArray::number(score) + ';' + QByteArray::number(left) + ';';
        const int visits = int(rows.size());
        // The order is that of the insert's parameters, and WriteLegEnd also reads place 5, the
        // darts of the leg. For a first leg won with 180, 180 and 141 the text is
        // 180;321;180;141;141;0; and the values begin 5 rows, the player, 501 points, 9 darts, 1
        // leg won, 9 darts in the leg, 501 points in the leg, position 2 and 0 left. Yes is stored
        // as -1.
        leg.Values = {std::max(5, visits),
                      11 + ASide,
                      FScored[s],
                      FDarts[s],
                      FStrip->Legs[s],
                      3 * visits,
                      501 - FPoints[s],
                      visits - (AWinner ? 1 : 0),
                      FPoints[s],
                      FHighestOut[s],
                      FBestLeg[s],
                      FTonPlus[s],
                      FMaximums[s],
                      FTons[s],
                      AWinner ? -1 : 0,
                      AWinner ? -1 : 0,
                      ASide,
                      FMatchId,
                      FStrip->Legs[0] + FStrip->Legs[1],
                      ASide == 0 ? -1 : 0};
        return leg;
    }

    // Adds a visit or a leg to a player's statistics row, made with the
    // first credit.
    void Credit(int APlayerId, int ADarts, int APoints, bool ALegPlayed, bool ALegWon, int ABestShot)
    {
        // The places are those of ?1 to ?10. The ton ranges are worked out from the points again
        // and must agree with those in Enter.
        const std::array<int, 10> values{ADarts,
                                         APoints,
                                         ALegPlayed ? 1 : 0,
                                         ALegWon ? 1 : 0,
                                         APoints >= 100 && APoints < 140,
                                         APoints >= 140 && APoints < 180,
                                         APoints == 180,
                                         ABestShot,
                                         FMatchId,
                                         APlayerId};
        for (int at = 0; at < 10; ++at)
            sqlite3_bind_int(FCredit, at + 1, values[size_t(at)]);
        sqlite3_step(FCredit);
        sqlite3_reset(FCredit);
        // The update reports 0 changed rows when the player has no statistics row for this match,
        // and then the insert makes it with the same values. The count belongs to the last change
        // on the connection, so no other write may come between.
        if (sqlite3_changes(FDb) > 0)
            return;
        for (int at = 0; at < 10; ++at)
            sqlite3_bind_int(FNewStats, at + 1, values[size_t(at)]);
        sqlite3_step(FNewStats);
        sqlite3_reset(FNewStats);
    }

    // The rows of the leg ASide has just won with AScore: the loser's
    // statistics, the checkout, both sides' saved legs and the result.
    void WriteLegEnd(int ASide, int AScore)
    {
        // 12 - ASide is the id of the other player: 12 when the left side won, 11 when the right
        // did. The loser's darts and points were credited with the visits, so just the leg played
        // is added.
        Credit(12 - ASide, 0, 0, true, false, 0);
        const int legs = FStrip->Legs[0] + FStrip->Legs[1];
        sqlite3_bind_int(FCheckout, 1, AScore);
        // Place 5 holds the darts of the winner's leg. It comes from the kept row because the
        // sheet is empty by now.
        sqlite3_bind_int(FCheckout, 2, FLegRows[size_t(ASide)].Values[5]);
        sqlite3_bind_int(FCheckout, 3, 11 + ASide);
        sqlite3_bind_int(FCheckout, 4, FMatchId);
        sqlite3_bind_int(FCheckout, 5, legs);
        sqlite3_step(FCheckout);
        sqlite3_reset(FCheckout);
        for (const int side : {ASide, 1 - ASide}) {
            const LegValues& leg = FLegRows[size_t(side)];
            sqlite3_bind_int(FLeg, 1, leg.Values[0]);
            // SQLITE_STATIC leaves the text uncopied, which holds because FLegRows is a member and
            // does not change before the step.
            sqlite3_bind_text(FLeg, 2, leg.Grid.constData(), int(leg.Grid.size()), SQLITE_STATIC);
            for (size_t at = 1; at < leg.Values.size(); ++at)
                sqlite3_bind_int(FLeg, int(at) + 2, leg.Values[at]);
            sqlite3_step(FLeg);
            sqlite3_reset(FLeg);
        }
        sqlite3_bind_int(FResult, 1, FStrip->Legs[0]);
        sqlite3_bind_int(FResult, 2, FStrip->Legs[1]);
        sqlite3_bind_int(FResult, 3, FMatchId);
        sqlite3_step(FResult);
        sqlite3_reset(FResult);
    }

    // The statistics row of the thrower, the rows of a leg it ended and the
    // match's backup row, after ASide's visit of AScore.
    void Write(int ASide, int AScore)
    {
        // One transaction for the whole visit, so that statistics, leg, result and backup are
        // stored together. Without it each statement would commit on its own, which costs more and
        // could leave a visit half stored. IMMEDIATE takes the write lock at the start instead of
        // at the first write.
        sqlite3_exec(FDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The winner's leg played and leg won come with the visit itself; the score counts as a
        // best shot when it ended the leg.
        Credit(11 + ASide, 3, AScore, FLegEnded, FLegEnded, FLegEnded ? AScore : 0);
        if (FLegEnded)
            WriteLegEnd(ASide, AScore);
        // Two numbers in one integer, the left side in the upper 16 bits: 441 and 501 points left
        // become 441 * 65536 + 501 = 28901877.
        const auto words = [](int AHigh, int ALow) { return (AHigh & 0xFFFF) << 16 | (ALow & 0xFFFF); };
        // Four numbers of eight bits, the first one uppermost; a larger number keeps its low eight
        // bits. The shifts are made unsigned because a first number of 128 or more reaches the
        // sign bit of an int. Five rows a side with one visit on the left, (5, 1, 5, 0), give
        // 83952896.
        const auto bytes = [](int A1, int A2, int A3, int A4) {
            return int(unsigned(A1 & 0xFF) << 24 | unsigned(A2 & 0xFF) << 16 | unsigned(A3 & 0xFF) << 8
                       | unsigned(A4 & 0xFF));
        };
        // Taken from the sheets as they stand now, so after the end of a leg the backup describes
        // the new leg, with no visits and 501 points left.
        std::array<QByteArray, 2> visits;
        for (size_t s = 0; s < 2; ++s)
            for (const auto& [score, left] : FSheets[s]->Rows)
                visits[s] += QByteArray::number(score) + ';' + QByteArray::number(left) + ';';
        // Nine numbers a side, the player's id first.
        QByteArray ids = "11;0;0;0;0;0;0;0;0;12;0;0;0;0;0;0;0;0";
        // A sheet has five rows, or as many as the leg's visits.
        std::array<int, 2> rows{};
        QByteArray values;
        for (size_t s = 0; s < 2; ++s) {
            rows[s] = std::max(5, int(FSheets[s]->Rows.size()));
            // Twelve numbers a side, the left side first. After a first visit of 60 on the left
            // they are 0;0;5;1;0;0;1;0;0;60;441;3 and for the right 0;0;5;0;0;0;0;0;0;0;501;0.
            for (const int value :
                 {FBestLeg[s], FHighestOut[s], rows[s], int(FSheets[s]->Rows.size()), FStrip->Legs[s], 0, FDarts[s] / 3,
                  FTons[s], FTonPlus[s], 501 - FPoints[s], FPoints[s], 3 * int(FSheets[s]->Rows.size())})
                values += QByteArray::number(value) + ';';
        }
        // Removes the separator after the last number.
        values.chop(1);
        sqlite3_stmt* b = FBackup;
        sqlite3_bind_int(b, 1, FMatchId);
        sqlite3_bind_text(b, 2, visits[0].constData(), int(visits[0].size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 3, visits[1].constData(), int(visits[1].size()), SQLITE_TRANSIENT);
        // The side to throw next, as Enter has passed the turn already: -1 for the left, 0 for the
        // right.
        sqlite3_bind_int(b, 4, FTurn == 0 ? -1 : 0);
        // The points of the whole match; those of the running leg go into ?19.
        sqlite3_bind_int(b, 5, FScored[0]);
        sqlite3_bind_int(b, 6, FScored[1]);
        sqlite3_bind_int(b, 7, words(11, 12));
        sqlite3_bind_int(b, 8, FDarts[0]);
        sqlite3_bind_int(b, 9, FDarts[1]);
        sqlite3_bind_int(b, 10, bytes(FBestLeg[0], FHighestOut[0], FBestLeg[1], FHighestOut[1]));
        sqlite3_bind_int(b, 11, bytes(rows[0], int(FSheets[0]->Rows.size()), rows[1], int(FSheets[1]->Rows.size())));
        sqlite3_bind_int(b, 12, words(FStrip->Legs[0], FStrip->Legs[1]));
        // Darts are added in threes, so a third of them is exactly the number of visits entered.
        sqlite3_bind_int(b, 13, words(FDarts[0] / 3, FDarts[1] / 3));
        sqlite3_bind_int(b, 14, FStrip->Legs[0] + FStrip->Legs[1]);
        sqlite3_bind_int(b, 15, words(FTons[0], FTonPlus[0]));
        sqlite3_bind_int(b, 16, words(FTons[1], FTonPlus[1]));
        sqlite3_bind_int(b, 17, FMaximums[0]);
        sqlite3_bind_int(b, 18, FMaximums[1]);
        sqlite3_bind_int(b, 19, words(501 - FPoints[0], 501 - FPoints[1]));
        sqlite3_bind_int(b, 20, words(FPoints[0], FPoints[1]));
        sqlite3_bind_int(b, 21, words(3 * int(FSheets[0]->Rows.size()), 3 * int(FSheets[1]->Rows.size())));
        // The left side started the match.
        sqlite3_bind_int(b, 22, bytes(0, 1, 0, 0));
        // The local texts are copied, since the binding outlives this call; the title is a member
        // that does not change and needs no copy.
        sqlite3_bind_text(b, 23, ids.constData(), int(ids.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 24, values.constData(), int(values.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 25, FTitle.constData(), int(FTitle.size()), SQLITE_STATIC);
        sqlite3_step(b);
        sqlite3_reset(b);
        sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr);
    }

    void ShowTurn()
    {
        for (int side = 0; side < 2; ++side) {
            const bool on = side == FTurn;
            // Before the first resize there are no pictures yet; that resize calls this method
            // again once they are made.
            if (!FArrowPictures[side][on].isNull())
                FArrows[side]->setPixmap(FArrowPictures[side][on]);
            FFrames[side]->SetColour(on ? QColor(Qt::yellow) : QColor(0x28, 0x28, 0x28), FSheets[side]->geometry());
        }
        // The focus goes back to the box, so the next score can be typed at once.
        FInput->setFocus();
    }

    sqlite3* FDb;
    int FMatchId;
    // Indexed by the points left, 0 to 170.
    std::vector<QString> FCheckouts;
    QString FNoTip;
    sqlite3_stmt* FCredit = nullptr;
    sqlite3_stmt* FNewStats = nullptr;
    sqlite3_stmt* FCheckout = nullptr;
    sqlite3_stmt* FLeg = nullptr;
    sqlite3_stmt* FResult = nullptr;
    sqlite3_stmt* FBackup = nullptr;
    PlainStrip* FStrip = nullptr;
    std::array<PlainColumn*, 2> FColumns{};
    std::array<PlainFrame*, 2> FFrames{};
    std::array<PlainSheet*, 2> FSheets{};
    std::array<QLabel*, 2> FShots{};
    std::array<QLabel*, 2> FArrows{};
    std::array<std::array<QPixmap, 2>, 2> FArrowPictures;
    QLineEdit* FInput = nullptr;
    QStatusBar* FStatus = nullptr;
    // The points left in the running leg, set back to 501 for both sides when a leg ends. The
    // counters after it run on through the match.
    std::array<int, 2> FPoints{};
    std::array<int, 2> FDarts{};
    std::array<int, 2> FScored{};
    std::array<int, 2> FTons{};
    std::array<int, 2> FTonPlus{};
    std::array<int, 2> FMaximums{};
    // The fewest darts of a leg won, 0 while there is none.
    std::array<int, 2> FBestLeg{};
    std::array<int, 2> FHighestOut{};
    QByteArray FTitle;
    // The side to throw, 0 left and 1 right.
    int FTurn = 0;
    // The visit just entered ended a leg: the values of both sides' saved
    // legs, taken before the sheets were emptied.
    bool FLegEnded = false;
    // Filled at a leg's end and read by WriteLegEnd in the same visit; in between legs it still
    // holds the last one.
    std::array<LegValues, 2> FLegRows;
};

}  // namespace qov::bench
