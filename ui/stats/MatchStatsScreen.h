#pragma once

#include "engine/stats/MatchStatsScreenData.h"

#include <QWidget>

class QLabel;

namespace qov {

class THLabel;
class TQovScrolltext;

// The full-screen statistics of a finished match for the audience: both
// sides' names, legs or sets won, averages, tons, ton-plus, 180s and breaks,
// and a scrolling line of the checkouts, yellow on black, on top of
// everything. It frees itself when closed (double click or the close
// picture).
class TfrmStats : public QWidget {
    Q_OBJECT

public:
    explicit TfrmStats(QWidget* AParent = nullptr);

    // Fills every value label.
    void Fill(const TMatchStatsFigures& AFigures);
    // The layout in force.
    const TMatchStatsLayout& Layout() const { return FLayout; }

    THLabel* blPlayers = nullptr;
    THLabel* labLegs = nullptr;
    THLabel* txtCountylegs = nullptr;
    THLabel* blAve1 = nullptr;
    THLabel* blAve2 = nullptr;
    THLabel* txtTon1 = nullptr;
    THLabel* txtTon2 = nullptr;
    THLabel* txtTonPl1 = nullptr;
    THLabel* txtTonpl2 = nullptr;
    THLabel* txtMax1 = nullptr;
    THLabel* txtMax2 = nullptr;
    THLabel* labLW1 = nullptr;
    THLabel* labLw2 = nullptr;
    TQovScrolltext* vrScroll = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* imgClose = nullptr;
    // The frame: four corners and the four edges stretched between them.
    QLabel* iLeftUpper = nullptr;
    QLabel* iRightUpper = nullptr;
    QLabel* iBottomLeft = nullptr;
    QLabel* iBottomRight = nullptr;
    QLabel* iTop = nullptr;
    QLabel* iBottom = nullptr;
    QLabel* iLeft = nullptr;
    QLabel* iRight = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TMatchStatsLayout FLayout;
};

// Opens the statistics screen of the match of ALeft (not modal).
TfrmStats* ShowMatchStatsScreen(const ScoreSheet& ALeft, const QString& ALeftName, const QString& ARightName,
                                const QString& ARightLwat, const QString& ALeftLwat, QWidget* AParent);

}  // namespace qov
