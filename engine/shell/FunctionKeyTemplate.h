#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace qov {

// The printed function-key template: a strip to lay along the top row of a
// keyboard, with the score of every key and, below it, of every key with
// shift. All measures in millimetres on a landscape page.
struct TTemplateBox {
    QRectF Rect;
    QString Text;
};

struct TFunctionKeyTemplate {
    std::vector<QRectF> Frames;       // rounded rectangles
    std::vector<TTemplateBox> Boxes;  // one centred line each
};

inline constexpr int TemplateKeys = 12;

// The template for the scores on the labels: APlain[i] of key F(i+1) and
// AShifted[i] of shift+F(i+1).
TFunctionKeyTemplate FunctionKeyTemplate(const std::array<QString, TemplateKeys>& APlain,
                                         const std::array<QString, TemplateKeys>& AShifted);

}  // namespace qov
