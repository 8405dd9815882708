#pragma once

#include "engine/stats/CountyStatsScreenData.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace qov {

class ScoreSheet;
class THLabel;
class TQovScrolltext;
class TQovTeamData;

// The screen after a game of a county match, for the audience: the two
// players with their countries, legs, averages, tons, ton-plus, 180s, best
// leg and best checkout, and a scrolling line announcing the next game,
// yellow on black, screen-sized and on top of everything. It frees itself
// when closed.
class TfrmCstats : public QWidget {
    Q_OBJECT

public:
    explicit TfrmCstats(QWidget* AParent = nullptr);

    // A player's name (upper case) and country, and his figures when he has
    // any in the match (else the column keeps its captions).
    void FillSide(bool ARight, const QString& AName, const QString& ACountry,
                  const std::optional<TCountyStatsSide>& AFigures);
    // The next game, upper case; a short text stops the line.
    void SetNextGame(const QString& ANextGame);
    const TCountyStatsLayout& Layout() const { return FLayout; }

    THLabel* txtPlayer1 = nullptr;
    THLabel* txtPlayer2 = nullptr;
    THLabel* txtLeg1 = nullptr;
    THLabel* txtLeg2 = nullptr;
    THLabel* ave1 = nullptr;
    THLabel* ave2 = nullptr;
    THLabel* ton1 = nullptr;
    THLabel* ton2 = nullptr;
    THLabel* tonp1 = nullptr;
    THLabel* tonp2 = nullptr;
    THLabel* max1 = nullptr;
    THLabel* max2 = nullptr;
    THLabel* bleg1 = nullptr;
    THLabel* bleg2 = nullptr;
    THLabel* bs1 = nullptr;
    THLabel* bs2 = nullptr;
    TQovScrolltext* vrScroll = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* imgLogo = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    TCountyStatsLayout FLayout;
};

// Fills and shows the screen after a game of the county match AMatchId: the
// players ALeftId and ARightId with the countries of their sheets, and the
// next pairing of the two teams.
TfrmCstats* ShowCountyStatsScreen(int AMatchId, int ALeftId, int ARightId, const TQovTeamData* ALeftTeam,
                                  const TQovTeamData* ARightTeam, const ScoreSheet& ALeft, const ScoreSheet& ARight,
                                  QWidget* AParent);

}  // namespace qov
