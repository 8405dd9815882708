/*
 * Shows one player's leg and passes the visits on to FLeg, which decides whether they count. The
 * outcome of a visit steers the rest: a rejection brings an error box and OnRTBError, a recorded
 * visit a repaint and OnShowData. Painting and hit testing both work from the current size and
 * FSettings, so no box positions are stored.
 */
#include "ui/scoring/RoundTheBoardPanel.h"

#include "domain/util/MessageBoxes.h"
#include "ui/scoring/BoardPaint.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qov {

namespace {

constexpr int kPanelWidth = 328;
constexpr int kPanelHeight = 300;

}  // namespace

TQovRoundTheBoardPanel::TQovRoundTheBoardPanel(QWidget* AParent)
    : QWidget(AParent)
{
    setMinimumSize(kPanelWidth, kPanelHeight);
    resize(kPanelWidth, kPanelHeight);
    setEnabled(false);
    if (AParent)
        AParent->installEventFilter(this);
}

void TQovRoundTheBoardPanel::AddScore(int AScore, int ADarts)
{
    TRTBGameShot gameShot;
    // Without a handler gameShot stays an empty function. With one, the dart count goes through by
    // reference, so the handler can change it.
    if (OnGameShot)
        gameShot = [this](int& AVisitDarts, int AHits, int ALeft) { OnGameShot(*this, AVisitDarts, AHits, ALeft); };
    const TRTBAddResult added = FLeg.AddScore(AScore, ADarts, gameShot);
    if (added.Outcome == TRTBVisit::Rejected) {
        ShowError(QStringLiteral("Score too high!\rPlease set correct score."));
        if (OnRTBError)
            OnRTBError(*this, FLeg.PlayerId, FLeg.MatchId, added.Line, FLeg.Leg);
        return;
    }
    // An outcome that is neither rejected nor recorded ends here, with no repaint and no report.
    if (added.Outcome != TRTBVisit::Recorded)
        return;
    update();
    if (OnShowData)
        OnShowData(*this, added.Darts, FLeg.Darts(), FLeg.Points(), AScore, FLeg.PlayerId, FLeg.MatchId, added.Line,
                   FLeg.Leg, FLeg.Legend());
}

void TQovRoundTheBoardPanel::Reset(bool AAll)
{
    FLeg.Reset(AAll);
    update();
}

void TQovRoundTheBoardPanel::SetEnablepanel(bool AValue)
{
    // Box clicks need this flag as well as an enabled widget, because Qt delivers no mouse presses
    // to a disabled one.
    FSettings.Enablepanel = AValue;
    setEnabled(AValue);
    update();
}

void TQovRoundTheBoardPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBoardPlan(painter, BuildRoundTheBoardPlan(FLeg, FSettings, width(), height(), logicalDpiY()));
}

void TQovRoundTheBoardPanel::mousePressEvent(QMouseEvent* AEvent)
{
    if (!FSettings.Enablepanel || !OnBoxClick)
        return;
    const QPoint at = AEvent->position().toPoint();
    if (const int box = TRTBLayout::For(width(), height(), FSettings.Space).HitTest(at.x(), at.y()); box >= 1)
        OnBoxClick(*this, box);
}

bool TQovRoundTheBoardPanel::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (Autosize && AWatched == parentWidget() && AEvent->type() == QEvent::Resize) {
        // A parent 800 wide gives 356. At 739 the result is 328, which is not above the minimum,
        // so the panel keeps the width it has.
        const int wanted = static_cast<int>(std::trunc(parentWidget()->contentsRect().width() * 0.445));
        if (wanted > kPanelWidth)
            resize(wanted, height());
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace qov
