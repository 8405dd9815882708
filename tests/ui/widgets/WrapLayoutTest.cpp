#include "ui/widgets/WrapLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace qov;

namespace {

// A control that prefers the given size.
class SizedControl : public QWidget {
public:
    SizedControl(QSize AHint, QWidget* AParent) : QWidget(AParent), FHint(AHint) {}
    QSize sizeHint() const override { return FHint; }

private:
    QSize FHint;
};

// Three controls of 100, 150 and 80 pixels (20 high, the second 30), 10
// apart, placed in rows of several widths: side by side while they fit,
// else on the next line, never overlapping and never wider than the row
// (a control wider than the row alone takes the row's width down to its
// minimum of 60).
TEST(WrapLayoutTest, ControlsStandSideBySideAndWrapWhenTheRowIsTooNarrow)
{
    struct Case {
        int Width;
        std::vector<QRect> Expected;
        int Height;
    };
    const Case cases[] = {
        {400, {{0, 5, 100, 20}, {110, 0, 150, 30}, {270, 5, 80, 20}}, 30},
        {350, {{0, 5, 100, 20}, {110, 0, 150, 30}, {270, 5, 80, 20}}, 30},
        {349, {{0, 5, 100, 20}, {110, 0, 150, 30}, {0, 40, 80, 20}}, 60},
        {200, {{0, 0, 100, 20}, {0, 30, 150, 30}, {0, 70, 80, 20}}, 90},
        {120, {{0, 0, 100, 20}, {0, 30, 120, 30}, {0, 70, 80, 20}}, 90},
    };
    for (const Case& c : cases) {
        QWidget row;
        auto* layout = new TWrapLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        std::vector<QWidget*> controls;
        for (const QSize size : {QSize(100, 20), QSize(150, 30), QSize(80, 20)}) {
            auto* control = new SizedControl(size, &row);
            control->setMinimumSize(std::min(size.width(), 60), size.height());
            layout->addWidget(control);
            controls.push_back(control);
        }
        EXPECT_EQ(layout->minimumSize(), QSize(60, 30));
        EXPECT_EQ(layout->heightForWidth(c.Width), c.Height) << c.Width;
        layout->setGeometry(QRect(0, 0, c.Width, c.Height));
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->geometry(), c.Expected[i]) << c.Width << " control " << i;
    }
}

}  // namespace
