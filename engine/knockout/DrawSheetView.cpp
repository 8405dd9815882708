/*
 * Links a draw sheet to the control showing it through the optional callbacks in FView. Questions
 * about text sizes go through Measure and notices mostly through Tell, which fall back on plain
 * sizes or do nothing when a callback is not set. The rest of the sheet can therefore call these
 * methods without asking whether a view exists.
 */
#include "engine/knockout/DrawSheet.h"

namespace qov {

namespace {

// The text measures of a sheet without a view.
constexpr int PlainTitleHeight = 17;
constexpr int PlainLabelTextHeight = 13;
constexpr int PlainTitleWidth = 200;

int Measure(const std::function<int()>& AMeasure, int APlain)
{
    return AMeasure ? AMeasure() : APlain;
}

void Tell(const std::function<void()>& ANotice)
{
    if (ANotice)
        ANotice();
}

}  // namespace

void DrawSheet::SetView(DrawSheetView AView)
{
    // The view is stored before the layout runs, so that the sizes are taken from the new view and
    // not from the previous one.
    FView = std::move(AView);
    // Boxes moved below the labels stand where the description's height
    // puts them.
    if (FLabelsReplaced)
        ReplaceBoxes();
    else
        LayOutLabels();
}

void DrawSheet::LayoutChanged() const
{
    Tell(FView.LayoutChanged);
}

void DrawSheet::BoxChanged(const TCustomDrawLabel& ABox) const
{
    // Tested here because Tell takes notices without an argument.
    if (FView.BoxChanged)
        FView.BoxChanged(ABox);
}

void DrawSheet::SheetChanged() const
{
    Tell(FView.SheetChanged);
}

void DrawSheet::Resetpos() const
{
    Tell(FView.Resetpos);
}

void DrawSheet::ServeQueue() const
{
    Tell(FView.ServeQueue);
}

int DrawSheet::TitleHeight() const
{
    return Measure(FView.TitleHeight, PlainTitleHeight);
}

int DrawSheet::DescriptionHeight() const
{
    return Measure(FView.DescriptionHeight, PlainTitleHeight);
}

int DrawSheet::LabelTextHeight() const
{
    return Measure(FView.LabelTextHeight, PlainLabelTextHeight);
}

int DrawSheet::TitleWidth() const
{
    return Measure(FView.TitleWidth, PlainTitleWidth);
}

int DrawSheet::DescriptionWidth() const
{
    return Measure(FView.DescriptionWidth, PlainTitleWidth);
}

}  // namespace qov
