/*
 * Checks what a DrawSheet asks of its view and what it reports to it, without a window.
 * RecordingView supplies fixed text sizes, from which the expected rectangles can be worked out by
 * hand, and logs the change notices in the order they arrive. Its ServeQueue callback counts the
 * byes already placed in the first round, which shows how far the sheet has got at each call.
 */
#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/DrawSheet.h"
#include "tests/support/TextPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace qov;

namespace {

// A view that measures every text with fixed sizes of its own and writes
// down what the sheet tells it.
struct RecordingView {
    QStringList Notices;
    std::vector<int> ByesAtBreath;

    DrawSheetView For(const DrawSheet& ASheet)
    {
        // The callbacks refer to the recorder and the sheet, so both must still exist whenever the
        // sheet calls its view.
        DrawSheetView view;
        view.TitleHeight = [] { return 20; };
        view.DescriptionHeight = [] { return 11; };
        view.LabelTextHeight = [] { return 15; };
        view.TitleWidth = [&ASheet] { return 7 * static_cast<int>(ASheet.Title().size()); };
        view.DescriptionWidth = [] { return 90; };
        view.LayoutChanged = [this] { Notices << QStringLiteral("layout"); };
        view.BoxChanged = [this](const TCustomDrawLabel& ABox) {
            Notices << QStringLiteral("box %1").arg(ABox.Index());
        };
        view.SheetChanged = [this] { Notices << QStringLiteral("sheet"); };
        view.Resetpos = [this] { Notices << QStringLiteral("start"); };
        view.ServeQueue = [this, &ASheet] {
            int byes = 0;
            for (int index = 0; index < ASheet.Places() / 2; ++index)
                byes += ASheet.GetDrawlabel(index)->PlayerId2() == ByeId ? 1 : 0;
            ByesAtBreath.push_back(byes);
        };
        return view;
    }
};

}  // namespace

TEST(DrawSheetView, TheLabelsTakeTheTextMeasuresOfTheView)
{
    DrawSheet sheet;
    EXPECT_EQ(sheet.TitleRect(), QRect(26, 0, 200, 17));
    EXPECT_EQ(sheet.DescriptionRect(), QRect(26, 19, 200, 17));
    EXPECT_EQ(sheet.GetBestOfLable(4).Rect.height(), 13);

    RecordingView recorder;
    sheet.SetView(recorder.For(sheet));
    // The default title has 16 characters, 7 wide each. The description begins 2 below the title,
    // so its top goes from 17 + 2 = 19 to 20 + 2 = 22.
    EXPECT_EQ(sheet.TitleRect(), QRect(26, 0, 7 * 16, 20));
    EXPECT_EQ(sheet.DescriptionRect(), QRect(26, 22, 90, 11));
    sheet.SetTitle(QStringLiteral("Open"));
    EXPECT_EQ(sheet.TitleRect().width(), 28);
    for (int distance = 0; distance < 5; ++distance) {
        // Distance counts rounds back from the final: 0 is round 5 of the 32 places, 4 is round 1.
        const QRect box = sheet.BoxRect(FirstBoxOfRound(32, 5 - distance));
        EXPECT_EQ(sheet.GetBestOfLable(distance).Rect, QRect(box.left() + 2, box.top() - 16, 190, 15)) << distance;
    }
    EXPECT_EQ(recorder.Notices.first(), QStringLiteral("layout")) << "a new view lays the labels out at once";

    // Boxes of a new size stand below the description with its height; a
    // view taken later moves them there too.
    DrawSheet resized;
    resized.SetLabelHeight(40);
    // The top is the description's top and height plus 27: 63 here, and 22 + 11 + 27 = 60 once the
    // view gives its measures.
    EXPECT_EQ(resized.BoxRect(0).top(), 19 + 17 + 27);
    resized.SetView(recorder.For(resized));
    EXPECT_EQ(resized.BoxRect(0).top(), 22 + 11 + 27);
    EXPECT_EQ(resized.BoxRect(0).height(), 40);
}

TEST(DrawSheetView, TheViewHearsOfEveryChange)
{
    DrawSheet sheet;
    RecordingView recorder;
    sheet.SetView(recorder.For(sheet));
    // Taking the view has already logged notices, which would spoil the exact lists below.
    recorder.Notices.clear();

    sheet.GetDrawlabel(3)->SetPlayer1(QStringLiteral("Ann"));
    EXPECT_EQ(recorder.Notices, QStringList{QStringLiteral("box 3")});
    recorder.Notices.clear();
    sheet.SetDrawType(TDrawType::dr64);
    EXPECT_EQ(recorder.Notices, (QStringList{QStringLiteral("layout"), QStringLiteral("sheet")}));
    recorder.Notices.clear();
    sheet.SetDescription(QStringLiteral("Finals night"));
    EXPECT_EQ(recorder.Notices, QStringList{QStringLiteral("sheet")});
    recorder.Notices.clear();
    sheet.Reset();
    ASSERT_FALSE(recorder.Notices.isEmpty());
    EXPECT_EQ(recorder.Notices.first(), QStringLiteral("start")) << "a reset sheet is shown from its start";
    EXPECT_EQ(recorder.Notices.last(), QStringLiteral("sheet"));

    // Byes spread over the 64 groups of a 2048-place draw: the window
    // breathes after each group's byes are in.
    sheet.SetDrawType(TDrawType::dr2048);
    sheet.SetTournamentId(1);
    sheet.SetByePlayers(512, sheet.Groups(), 1);
    // Each group has 16 first-round boxes and gets 512 / 64 = 8 byes, so the counts run 8, 16 and
    // so on up to 512. ByesAtBreath is not cleared before, so a ServeQueue call from an earlier
    // step would break the size too.
    ASSERT_EQ(recorder.ByesAtBreath.size(), 64u);
    for (std::size_t group = 0; group < 64; ++group)
        EXPECT_EQ(recorder.ByesAtBreath[group], 8 * static_cast<int>(group + 1)) << group;
}
