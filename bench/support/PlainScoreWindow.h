// The classic score window's widgets as a plain Qt program fills them, for
// the benchmarks to set beside the window: the strip, the two statistics
// columns, the two frames with a sheet and a checkout label each, the turn
// arrows, the input box and the status bar with its panels and button, in
// the places of the window's layout. A visit typed with Return does what
// the window does with it: the bare statements of the window's writes in
// one transaction (the player's statistics row and the match's backup row),
// then the sheet's new row, the thrower's average and darts, the checkout
// label, the turn on the arrows and frames, and the box emptied; each
// widget asked to paint with update().

#pragma once

#include "domain/board/ClassicLayout.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbEngine.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

#include <sqlite3.h>

#include <array>
#include <utility>
#include <vector>

namespace qov::bench {

// The strip: the averages, the legs and the names, painted as texts.
class PlainStrip final : public QWidget {
public:
    using QWidget::QWidget;

    std::array<QString, 2> Averages{QStringLiteral("0.00"), QStringLiteral("0.00")};
    std::array<int, 2> Legs{};
    std::array<QString, 2> Names;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x28, 0x28, 0x28));
        const int w = width();
        const int h = height();
        const int valueTop = h / 6;
        const int valueHeight = h * 4 / 6 - valueTop;
        QFont caption(QStringLiteral("Arial"));
        caption.setPixelSize(std::max(1, valueTop - 4));
        QFont value(QStringLiteral("Arial"));
        value.setBold(true);
        value.setPixelSize(std::max(1, valueHeight * 3 / 4));
        const std::array<QRect, 2> averages{QRect(2, valueTop, w / 6, valueHeight),
                                            QRect(w - 2 - w / 6, valueTop, w / 6, valueHeight)};
        const std::array<QRect, 2> legs{QRect(w / 3, valueTop, w / 6, valueHeight),
                                        QRect(w / 2, valueTop, w / 6, valueHeight)};
        for (int side = 0; side < 2; ++side) {
            painter.setFont(caption);
            painter.setPen(Qt::black);
            const QRect averageCaption(averages[side].left(), 2, averages[side].width(), valueTop - 4);
            painter.fillRect(averageCaption, QColor(0xEB, 0xEB, 0xEB));
            painter.drawText(averageCaption, Qt::AlignCenter, QStringLiteral("AVERAGE"));
            painter.fillRect(averages[side], Qt::black);
            painter.fillRect(legs[side], Qt::black);
            painter.setFont(value);
            painter.setPen(Qt::yellow);
            painter.drawText(averages[side], Qt::AlignCenter, Averages[side]);
            painter.drawText(legs[side], Qt::AlignCenter, QString::number(Legs[side]));
        }
        const QRect names(2, h * 3 / 4, w - 4, h / 4 - 2);
        painter.fillRect(names, Qt::black);
        QFont name(QStringLiteral("Arial"));
        name.setBold(true);
        name.setPixelSize(std::max(1, names.height() * 3 / 4));
        painter.setFont(name);
        painter.setPen(Qt::white);
        painter.drawText(QRect(names.left(), names.top(), names.width() / 2, names.height()), Qt::AlignCenter,
                         Names[0]);
        painter.drawText(QRect(names.center().x(), names.top(), names.width() / 2, names.height()), Qt::AlignCenter,
                         Names[1]);
    }
};

// A statistics column: seven captions over their values.
class PlainColumn final : public QWidget {
public:
    using QWidget::QWidget;

    std::array<int, 7> Values{};

protected:
    void paintEvent(QPaintEvent*) override
    {
        static const std::array<QString, 7> captions{
            QStringLiteral("DARTS"),  QStringLiteral("TONS"), QStringLiteral("TON+"), QStringLiteral("180"),
            QStringLiteral("BREAKS"), QStringLiteral("BLEG"), QStringLiteral("HIOUT")};
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x28, 0x28, 0x28));
        const int pitch = height() / 7;
        const int captionHeight = std::max(1, pitch / 4);
        QFont caption(QStringLiteral("Arial"));
        caption.setBold(true);
        caption.setPixelSize(std::max(1, captionHeight - 3));
        QFont value(QStringLiteral("Arial"));
        value.setBold(true);
        value.setPixelSize(std::max(1, pitch - captionHeight - 8));
        for (int slot = 0; slot < 7; ++slot) {
            const QRect top(2, slot * pitch, width() - 4, captionHeight);
            const QRect box(2, top.bottom() + 2, width() - 4, pitch - captionHeight - 3);
            painter.fillRect(top, QColor(0xEB, 0xEB, 0xEB));
            painter.setFont(caption);
            painter.setPen(Qt::black);
            painter.drawText(top, Qt::AlignCenter, captions[size_t(slot)]);
            painter.fillRect(box, Qt::black);
            painter.setFont(value);
            painter.setPen(Qt::yellow);
            painter.drawText(box, Qt::AlignCenter, QString::number(Values[size_t(slot)]));
        }
    }
};

// The frame around a sheet, in the colour of its side's turn.
class PlainFrame final : public QFrame {
public:
    using QFrame::QFrame;

    void SetColour(const QColor& AColour)
    {
        if (AColour == FColour)
            return;
        FColour = AColour;
        update();
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override { QPainter(this).fillRect(AEvent->rect(), FColour); }

private:
    QColor FColour;
};

// A sheet: one row per visit of the leg, its score and the points left.
class PlainSheet final : public QAbstractScrollArea {
public:
    explicit PlainSheet(QWidget* AParent) : QAbstractScrollArea(AParent)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::vector<std::pair<int, int>> Rows;

    // The rows changed: the last one in sight, the sheet painted again.
    void Changed()
    {
        const int rowHeight = RowHeight();
        const int maximum = std::max(0, int(Rows.size()) * rowHeight - viewport()->height());
        verticalScrollBar()->setRange(0, maximum);
        verticalScrollBar()->setValue(maximum);
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
        const int rowHeight = RowHeight();
        const int column = (viewport()->width() - 1) / 2;
        QFont font(QStringLiteral("Tahoma"));
        font.setBold(true);
        font.setPointSize(std::max(1, int(rowHeight / 1.2)));
        painter.setFont(font);
        for (int row = 0; row < int(Rows.size()); ++row) {
            const int top = row * rowHeight - verticalScrollBar()->value();
            if (top + rowHeight < 0 || top > viewport()->height())
                continue;
            painter.setPen(Qt::red);
            painter.drawText(QRect(0, top, column - 3, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(Rows[size_t(row)].first));
            painter.setPen(Qt::black);
            painter.drawText(QRect(column + 1, top, column + 2, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(Rows[size_t(row)].second));
        }
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawLine(column, 0, column, viewport()->height());
    }

private:
    int RowHeight() const { return std::max(1, (height() - 6) / 5); }
};

class PlainScoreWindow final : public QWidget {
public:
    PlainScoreWindow(DbConnection& AConnection, int AMatchId) : FDb(AConnection.handle()->db), FMatchId(AMatchId)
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
        inputFont.setPixelSize(27);
        FInput->setFont(inputFont);
        FInput->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFF00; color: black; }"));
        connect(FInput, &QLineEdit::returnPressed, this, [this] { Enter(); });
        FStatus = new QStatusBar(this);
        FStatus->setSizeGripEnabled(false);
        for (const int width : {90, 170, 175}) {
            auto* panel = new QLabel(FStatus);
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
        sqlite3_prepare_v2(FDb,
                           "UPDATE SingleStats SET Darts=IFNULL(Darts,0)+3,Points=IFNULL(Points,0)+? "
                           "WHERE MatchId=? AND PlayerId=?",
                           -1, &FCredit, nullptr);
        sqlite3_prepare_v2(FDb, "UPDATE Restore SET ScoreL=?,ScoreR=?,PointsL=?,PointsR=?,Side=? WHERE MatchId=?", -1,
                           &FBackup, nullptr);
        ShowTurn();
    }
    ~PlainScoreWindow() override
    {
        sqlite3_finalize(FCredit);
        sqlite3_finalize(FBackup);
    }
    PlainScoreWindow(const PlainScoreWindow&) = delete;
    PlainScoreWindow& operator=(const PlainScoreWindow&) = delete;

    int Turn() const { return FTurn; }
    int PointsToThrow() const { return FPoints[size_t(FTurn)]; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        TClassicControlSizes sizes;
        sizes.StatusBarHeight = FStatus->sizeHint().height();
        sizes.ArrowSize = ArrowSize(width(), 30);
        sizes.ShotHeight = FShots[0]->fontMetrics().height() + 4;
        const TClassicLayout layout = ClassicLayout(size(), 0, sizes);
        FStrip->setGeometry(layout.Top);
        FColumns[0]->setGeometry(layout.DataLeft);
        FColumns[1]->setGeometry(layout.DataRight);
        FFrames[0]->setGeometry(layout.ScoreL);
        FFrames[1]->setGeometry(layout.ScoreR);
        for (int side = 0; side < 2; ++side) {
            FSheets[side]->setGeometry(layout.Sheet);
            FShots[side]->setGeometry(side == 0 ? layout.ShotL : layout.ShotR);
            for (const bool on : {false, true})
                FArrowPictures[side][on] =
                    QPixmap::fromImage(DrawArrowBitmap(side == 1, on, layout.Arrow1.width(), 0x282828));
        }
        FArrows[0]->setGeometry(layout.Arrow1);
        FArrows[1]->setGeometry(layout.Arrow2);
        FInput->setGeometry(layout.Input);
        FStatus->setGeometry(0, height() - sizes.StatusBarHeight, width(), sizes.StatusBarHeight);
        ShowTurn();
    }

private:
    void Enter()
    {
        const int side = FTurn;
        const int score = FInput->text().toInt();
        size_t s = size_t(side);
        if (score > FPoints[s])
            return;
        Write(side, score);
        FPoints[s] -= score;
        FDarts[s] += 3;
        FScored[s] += score;
        if (FPoints[s] == 0) {
            ++FStrip->Legs[s];
            for (int other = 0; other < 2; ++other) {
                FPoints[size_t(other)] = 501;
                FSheets[other]->Rows.clear();
                FSheets[other]->Changed();
            }
        } else {
            FSheets[side]->Rows.emplace_back(score, FPoints[s]);
            FSheets[side]->Changed();
        }
        FStrip->Averages[s] = QString::number(3.0 * FScored[s] / FDarts[s], 'f', 2);
        FStrip->update();
        FColumns[side]->Values[0] = FDarts[s];
        if (score >= 100)
            ++FColumns[side]->Values[1];
        FColumns[side]->update();
        const QString tip = CheckoutSuggestion(FPoints[s]);
        FShots[side]->setText(tip);
        FShots[side]->setVisible(!tip.isEmpty());
        FTurn = 1 - side;
        ShowTurn();
        FInput->clear();
    }

    // The statistics row of the thrower and the match's backup row.
    void Write(int ASide, int AScore)
    {
        sqlite3_exec(FDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(FCredit, 1, AScore);
        sqlite3_bind_int(FCredit, 2, FMatchId);
        sqlite3_bind_int(FCredit, 3, 11 + ASide);
        sqlite3_step(FCredit);
        sqlite3_reset(FCredit);
        sqlite3_bind_int(FBackup, 1, FScored[0] + (ASide == 0 ? AScore : 0));
        sqlite3_bind_int(FBackup, 2, FScored[1] + (ASide == 1 ? AScore : 0));
        sqlite3_bind_int(FBackup, 3, FPoints[0] - (ASide == 0 ? AScore : 0));
        sqlite3_bind_int(FBackup, 4, FPoints[1] - (ASide == 1 ? AScore : 0));
        sqlite3_bind_int(FBackup, 5, 1 - ASide);
        sqlite3_bind_int(FBackup, 6, FMatchId);
        sqlite3_step(FBackup);
        sqlite3_reset(FBackup);
        sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr);
    }

    void ShowTurn()
    {
        for (int side = 0; side < 2; ++side) {
            const bool on = side == FTurn;
            if (!FArrowPictures[side][on].isNull())
                FArrows[side]->setPixmap(FArrowPictures[side][on]);
            FFrames[side]->SetColour(on ? Qt::yellow : QColor(0x28, 0x28, 0x28));
        }
        FInput->setFocus();
    }

    sqlite3* FDb;
    int FMatchId;
    sqlite3_stmt* FCredit = nullptr;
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
    std::array<int, 2> FPoints{};
    std::array<int, 2> FDarts{};
    std::array<int, 2> FScored{};
    int FTurn = 0;
};

}  // namespace qov::bench
