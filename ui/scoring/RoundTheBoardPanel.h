#pragma once

#include "domain/board/RoundTheBoard.h"

#include <QWidget>

#include <functional>

namespace qov {

// One player's field of round the board on doubles: 20 numbered boxes that
// turn blue when their double is hit and a strip with the doubles of each
// visit. The rules live in Leg(); the panel shows them, asks the darts of
// the finishing visit (OnGameShot), reports each recorded visit
// (OnShowData), a rejected one (OnRTBError, after the error box) and a
// click on a box (OnBoxClick).
class TQovRoundTheBoardPanel : public QWidget {
    Q_OBJECT

public:
    explicit TQovRoundTheBoardPanel(QWidget* AParent = nullptr);

    const TQovRoundTheBoard& Leg() const { return FLeg; }
    TQovRoundTheBoard& Leg() { return FLeg; }

    void AddScore(int AScore, int ADarts);
    void Reset(bool AAll);

    bool Enablepanel() const { return FSettings.Enablepanel; }
    void SetEnablepanel(bool AValue);
    TRTBPaintSettings& Settings() { return FSettings; }
    TQovPanelSide Panelside = TQovPanelSide::pasLeft;
    bool Autosize = true;

    std::function<void(TQovRoundTheBoardPanel& ASender, int AIndex)> OnBoxClick;
    std::function<void(TQovRoundTheBoardPanel& ASender, int ADarts, int ATotalDarts, int APoints, int AHits,
                       int APlayerId, int AMatchId, int ALine, int ALeg, bool ALegend)>
        OnShowData;
    std::function<void(TQovRoundTheBoardPanel& ASender, int APlayerId, int AMatchId, int ALine, int ALeg)> OnRTBError;
    std::function<void(TQovRoundTheBoardPanel& ASender, int& ADarts, int AScore, int ALeft)> OnGameShot;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TQovRoundTheBoard FLeg;
    TRTBPaintSettings FSettings;
};

}  // namespace qov
