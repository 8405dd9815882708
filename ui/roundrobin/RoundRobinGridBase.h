#pragma once

#include "ui/knockout/NumberEdit.h"
#include "ui/widgets/QovGrid.h"

#include <QLabel>
#include <QPointer>

#include <functional>

namespace qov {

// The base of the two grids of a group in the multi-group layout (the
// standings and the order of play): a grid with a title label above it that
// follows the grid, the group's number and round robin, and the number of
// cycles.
class TCustomRoundRobin : public TQovGrid {
    Q_OBJECT

public:
    explicit TCustomRoundRobin(QWidget* AParent = nullptr);
    ~TCustomRoundRobin() override;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue);
    QLabel* TitleLabel() const { return FTitleLabel; }
    // The distance from the label's top to the grid's top.
    int Labelspace() const { return FLabelspace; }
    void SetLabelspace(int AValue);

    int Groupnum = 0;
    int Id = 0;
    bool NoSave = false;
    int Rounds() const { return FRounds; }
    // Fires OnRoundsChange.
    void SetRounds(int AValue);
    int Padding() const { return FPadding; }
    void SetPadding(int AValue);

    std::function<void()> OnRoundsChange;

protected:
    bool event(QEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    // Puts the title label (and what a grid keeps above itself) in place.
    virtual void PlaceAbove();

private:
    QString FTitle = QStringLiteral("Title");
    QPointer<QLabel> FTitleLabel;
    int FLabelspace = 0;
    int FRounds = 1;
    int FPadding = 1;
};

// The number box of a result: the draw's result field (digits and
// Backspace only; Enter fires OnEnterPressed and goes no further; entering
// selects the whole text).
using TRRNumberEdit = TNumberEdit;

}  // namespace qov
