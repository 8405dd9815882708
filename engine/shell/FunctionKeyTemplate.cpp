#include "engine/shell/FunctionKeyTemplate.h"

namespace qov {

namespace {

constexpr double kFirstKeyLeft = 28;
constexpr double kKeyStep = 19;
// The keys of a keyboard's top row come in groups of four with a gap
// between the groups.
constexpr double kGroupStep = 28;
constexpr double kBoxWidth = 19;
constexpr double kBoxHeight = 12;
constexpr double kPlainTop = 60;
constexpr double kShiftedTop = 89;

}  // namespace

TFunctionKeyTemplate FunctionKeyTemplate(const std::array<QString, TemplateKeys>& APlain,
                                         const std::array<QString, TemplateKeys>& AShifted)
{
    TFunctionKeyTemplate layout;
    layout.Frames = {QRectF(20, 60, 265, 42), QRectF(28, 70, 249, 22)};
    double left = kFirstKeyLeft;
    for (int key = 0; key < TemplateKeys; ++key) {
        layout.Boxes.push_back({QRectF(left, kPlainTop, kBoxWidth, kBoxHeight), APlain[std::size_t(key)]});
        layout.Boxes.push_back({QRectF(left, kShiftedTop, kBoxWidth, kBoxHeight), AShifted[std::size_t(key)]});
        left += key == 3 || key == 7 ? kGroupStep : kKeyStep;
    }
    return layout;
}

}  // namespace qov
