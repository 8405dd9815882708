/*
 * Checks that FunctionKeyTemplate lays out one plain and one shifted box for each function key, in
 * groups of four, with the given texts and two frames around them.
 */
#include "engine/shell/FunctionKeyTemplate.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// Numbers the texts from 1, while the arrays and the loops count from 0. The prefix shows in a
// failure whether a plain and a shifted text were swapped.
std::array<QString, TemplateKeys> Texts(const QString& APrefix)
{
    std::array<QString, TemplateKeys> texts;
    for (int key = 0; key < TemplateKeys; ++key)
        texts[std::size_t(key)] = APrefix + QString::number(key + 1);
    return texts;
}

}  // namespace

TEST(FunctionKeyTemplateTest, KeysSitInGroupsOfFourLikeAKeyboardsTopRow)
{
    const TFunctionKeyTemplate layout = FunctionKeyTemplate(Texts(QStringLiteral("F")), Texts(QStringLiteral("S")));
    ASSERT_EQ(layout.Boxes.size(), std::size_t(2 * TemplateKeys));
    for (int key = 0; key < TemplateKeys; ++key) {
        // 19 mm a key, and a further 9 mm before the fifth and the ninth.
        const double left = 28 + 19 * key + 9 * (key / 4);
        // Boxes alternates plain and shifted. The fifth key, key 4, has boxes 8 and 9, both at
        // left 28 + 76 + 9 = 113, since key / 4 drops the remainder.
        const TTemplateBox& plain = layout.Boxes[std::size_t(2 * key)];
        const TTemplateBox& shifted = layout.Boxes[std::size_t(2 * key + 1)];
        EXPECT_EQ(plain.Rect, QRectF(left, 60, 19, 12)) << "F" << key + 1;
        EXPECT_EQ(shifted.Rect, QRectF(left, 89, 19, 12)) << "shift F" << key + 1;
        EXPECT_EQ(plain.Text, QStringLiteral("F%1").arg(key + 1));
        EXPECT_EQ(shifted.Text, QStringLiteral("S%1").arg(key + 1));
    }
    // The last key ends inside the inner frame.
    EXPECT_EQ(layout.Frames, (std::vector<QRectF>{QRectF(20, 60, 265, 42), QRectF(28, 70, 249, 22)}));
    EXPECT_LE(layout.Boxes.back().Rect.right(), layout.Frames[1].right());
}
