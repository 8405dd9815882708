#include "domain/paint/WinColor.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/HistoryList.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/QovLabel.h"
#include "ui/widgets/UmMenu.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSpinEdit.h"

#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

using namespace qov;

namespace {

class ControlsTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        QLocale::setDefault(QLocale::c());
        FParent.resize(400, 300);
    }

    QWidget FParent;
};

TEST_F(ControlsTest, NumericEditRefusesWhatIsNoNumberAndReportsEnter)
{
    TNumEdit edit(&FParent);
    edit.AllowDec = true;
    edit.clear();
    int enters = 0;
    edit.OnEnterPressed = [&enters](TNumEdit&) { ++enters; };
    QTest::keyClicks(&edit, QStringLiteral("1a2,5.3x"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.53"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("12.53"));
    // The SQL text follows the setters only.
    EXPECT_EQ(edit.eValueSQL(), QStringLiteral("0"));
    edit.SeteValue(2.5);
    EXPECT_EQ(edit.eValueSQL(), QStringLiteral("2.5"));

    // The minus key toggles the sign around the caret.
    edit.AllowDec = false;
    edit.AllowNeg = true;
    edit.setText(QStringLiteral("25"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), QStringLiteral("-25"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), QStringLiteral("25"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    // A minus at the start is typed, negatives allowed or not.
    edit.AllowNeg = false;
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.eValue(), -25.0);
}

TEST_F(ControlsTest, NumericEditBoundsMoveTheValueOnlyWhenSet)
{
    TNumEdit edit(&FParent);
    edit.setText(QStringLiteral("7"));
    edit.SetMaxValue(3);
    EXPECT_EQ(edit.text(), QStringLiteral("3"));
    edit.setText(QStringLiteral("7"));
    edit.SetMinValue(5);
    edit.SetMaxValue(3);
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
    // Typing is not limited.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.iValue(), 9);
    edit.SeteValue(3.5);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
}

TEST_F(ControlsTest, SpinEditStepsWithinItsLimitsAndRefusesLetters)
{
    TValueSpinEdit spin(&FParent);
    spin.resize(80, 22);
    spin.MinValue = 1;
    spin.MaxValue = 99;
    spin.SetAsInteger(150);
    EXPECT_EQ(spin.text(), QStringLiteral("99"));
    spin.SetAsInteger(0);
    EXPECT_EQ(spin.text(), QStringLiteral("1"));

    int changes = 0;
    int ups = 0;
    spin.OnChange = [&changes](TValueSpinEdit&) { ++changes; };
    spin.OnTopClick = [&ups](TValueSpinEdit&) { ++ups; };
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.AsInteger(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ups, 1);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.AsInteger(), 1);

    spin.clear();
    QTest::keyClicks(&spin, QStringLiteral("4x2"));
    EXPECT_EQ(spin.text(), QStringLiteral("42"));
    // A text that cannot be read is the minimum.
    spin.setText(QStringLiteral("-"));
    EXPECT_EQ(spin.Value(), 1.0);

    spin.EditorEnabled = false;
    spin.setText(QStringLiteral("5"));
    QTest::keyClicks(&spin, QStringLiteral("7"));
    EXPECT_EQ(spin.text(), QStringLiteral("5"));
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.text(), QStringLiteral("6"));

    TValueSpinEdit real(&FParent);
    real.SetValueType(TValueType::vtFloat);
    real.setText(QStringLiteral("7.90"));
    EXPECT_EQ(real.AsInteger(), 7);
    real.SetValueType(TValueType::vtInteger);
    real.SetValue(2.5);
    EXPECT_EQ(real.text(), QStringLiteral("2"));
}

// The context menu pastes and cuts only while the operator may type.
TEST_F(ControlsTest, SpinEditMenuPastesAndCutsOnlyWhileTypingIsOn)
{
    for (const bool typing : {true, false}) {
        SCOPED_TRACE(typing);
        TValueSpinEdit spin(&FParent);
        spin.EditorEnabled = typing;
        const auto menuAction = [&spin](const char* AName) {
            spin.selectAll();
            QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), spin.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&spin, &request);
            auto* menu = spin.findChild<QMenu*>();
            EXPECT_NE(menu, nullptr);
            QAction* found = nullptr;
            for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                if (action->text().startsWith(QLatin1String(AName)))
                    found = action;
            EXPECT_NE(found, nullptr) << AName;
            if (found)
                found->trigger();
            delete menu;
        };
        QApplication::clipboard()->setText(QStringLiteral("77"));
        spin.setText(QStringLiteral("5"));
        menuAction("&Paste");
        EXPECT_EQ(spin.text(), typing ? QStringLiteral("77") : QStringLiteral("5"));
        menuAction("Cu&t");
        EXPECT_EQ(spin.text(), typing ? QString() : QStringLiteral("5"));
    }
}

TEST_F(ControlsTest, DiagonalButtonStepsAtOnceAndRepeatsOnlyThePressedHalf)
{
    TValueSpinEdit spin(&FParent);
    spin.resize(80, 24);
    FParent.show();
    TValueSpin* button = spin.Button();
    ASSERT_EQ(button->geometry(), QRect(56, 0, 24, 24));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(spin.AsInteger(), 1);
    EXPECT_EQ(button->Down(), TSpinButtonState::sbTopDown);
    EXPECT_TRUE(button->RepeatTimer()->isActive());
    EXPECT_EQ(button->RepeatTimer()->interval(), 400);
    // Sliding onto the lower half shows nothing pressed and steps nothing.
    QTest::mouseMove(button, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(16, 16), button->mapToGlobal(QPointF(16, 16)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(button, &move);
    EXPECT_EQ(button->Down(), TSpinButtonState::sbNotDown);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(button->RepeatTimer()->isActive());
    EXPECT_EQ(spin.AsInteger(), 1);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(spin.AsInteger(), 0);
}

TEST_F(ControlsTest, HeaderLabelPlacesItsHeaderAndReportsItsOwnChanges)
{
    THLabel label(&FParent);
    label.setGeometry(100, 50, 80, 12);
    EXPECT_EQ(label.height(), 20);
    label.resize(80, 36);
    label.SetLabelPosition(TTLabelPosition::lpRightTop);
    ASSERT_NE(label.Toplabel(), nullptr);
    EXPECT_EQ(label.Toplabel()->geometry(), QRect(153, 31, 27, 18));
    EXPECT_EQ(label.AbsTop(), 31);
    EXPECT_EQ(label.AbsHeight(), 55);

    int changes = 0;
    label.OnChange = [&changes](THLabel&) { ++changes; };
    label.SetCaption(QStringLiteral("0"));
    EXPECT_EQ(changes, 0);
    label.SetCaption(QStringLiteral("180"));
    EXPECT_EQ(changes, 1);

    THLabel* clicked = nullptr;
    label.OnHeaderClick = [&clicked](THLabel& ASender) { clicked = &ASender; };
    FParent.show();
    QTest::mouseClick(label.Toplabel(), Qt::LeftButton);
    EXPECT_EQ(clicked, &label);

    label.resize(80, 40);
    label.SetScaleFontBy(0.1);
    label.SetScaleFontBy(1.5);
    EXPECT_EQ(label.ScaleFontBy(), 0.8);
    label.SetScaleFontBy(0.5);
    EXPECT_EQ(label.ValueFont.pointSize(), 18);
    // A caption too wide is drawn smaller; the font stays.
    label.SetCaption(QStringLiteral("1234567890"));
    EXPECT_LT(label.ValueDrawSize(), 18);
    EXPECT_EQ(label.ValueFont.pointSize(), 18);
}

TEST_F(ControlsTest, HeaderLabelDrawsAValueFontSizedInPixels)
{
    // The statistics screens size the value in pixels.
    THLabel label(&FParent);
    label.resize(80, 40);
    label.ValueFont.setPixelSize(27);
    label.SetCaption(QStringLiteral("45"));
    EXPECT_EQ(label.ValueDrawSize(), 27);
    label.SetCaption(QStringLiteral("1234567890"));
    EXPECT_LT(label.ValueDrawSize(), 27);
    EXPECT_GT(label.ValueDrawSize(), 0);
    QStringList warnings;
    test::CollectWarnings collect(warnings);
    static_cast<void>(label.grab());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ControlsTest, ValueLabelsReadTheirTextAndGrowToTheLeftWhenRightAligned)
{
    TALabel box(&FParent);
    EXPECT_EQ(box.ToInteger(), 0);
    box.SetText(QStringLiteral("-"));
    EXPECT_EQ(box.ToInteger(), 0);
    box.SetText(QStringLiteral("60"));
    EXPECT_EQ(box.ToInteger(), 60);

    int changes = 0;
    box.OnChange = [&changes](TValueBox&) { ++changes; };
    box.Loading = true;
    box.SetText(QStringLiteral("1"));
    box.Loading = false;
    EXPECT_EQ(changes, 0);

    box.setGeometry(100, 10, 66, 21);
    box.SetAlignment(Qt::AlignRight);
    box.SetAutoSize(true);
    const int right = box.x() + box.width();
    box.SetText(QStringLiteral("a much longer text"));
    EXPECT_EQ(box.x() + box.width(), right);
    EXPECT_GT(box.width(), 66);

    TAlLabel picture(&FParent);
    QPixmap flag(16, 16);
    flag.fill(Qt::red);
    picture.SetPicture(flag);
    picture.SetShowpicture(true);
    int pictureClicks = 0;
    int textClicks = 0;
    picture.OnPictureDoubleClick = [&pictureClicks](TAlLabel&) { ++pictureClicks; };
    picture.OnDblClick = [&textClicks](TValueBox&) { ++textClicks; };
    QTest::mouseDClick(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(&picture, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(pictureClicks, 1);
    EXPECT_EQ(textClicks, 1);
}

// The share of pixels of a colour in the label's picture.
int CountPixels(const QImage& AImage, const QColor& AColor)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixelColor(x, y) == AColor)
                ++count;
    return count;
}

TEST_F(ControlsTest, ScoreboardLabelColoursItsLastValueByBandOnlyWhileEnabled)
{
    TQovLabel label(&FParent);
    label.resize(120, 60);
    label.Color = 0xFFFFFF;
    label.ColorTo = clNone;
    label.ShowLastValue = true;
    label.LastvalFontsize = 14;
    label.Lastvalue = QStringLiteral("180");
    QImage picture = label.grab().toImage();
    EXPECT_GT(CountPixels(picture, QColor(0, 128, 0)), 0);
    label.Lastvalue = QStringLiteral("140");
    picture = label.grab().toImage();
    EXPECT_GT(CountPixels(picture, QColor(255, 0, 0)), 0);
    EXPECT_EQ(CountPixels(picture, QColor(0, 128, 0)), 0);
    label.setEnabled(false);
    picture = label.grab().toImage();
    EXPECT_EQ(CountPixels(picture, QColor(255, 0, 0)), 0);

    label.SetBorderwidth(0);
    EXPECT_EQ(label.Borderwidth(), 1);
    label.SetBorderwidth(11);
    EXPECT_EQ(label.Borderwidth(), 10);
    label.SetFloatValue(3.14159f);
    EXPECT_EQ(label.Caption(), QStringLiteral("3.14"));
    label.resize(60, 20);
    EXPECT_EQ(label.GradientSteps(), 32);
    label.resize(400, 20);
    EXPECT_EQ(label.GradientSteps(), 100);
}

TEST_F(ControlsTest, ScoreboardLabelFitsItsFontToTheBox)
{
    TQovLabel label(&FParent);
    label.resize(200, 60);
    label.SetAlignment(Qt::AlignHCenter);
    label.SetCaption(QStringLiteral("501"));
    // Without automatic sizing nothing changes.
    const int before = label.font().pointSize();
    label.SetTheFontsize(false, false);
    EXPECT_EQ(label.font().pointSize(), before);
    label.SetAutosizefont(true);
    label.SetTheFontsize(false, false);
    const QFontMetrics metrics(label.font());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("501")), 200 - 8);
    EXPECT_LE(QFontInfo(label.font()).pixelSize(), 60);
    EXPECT_GT(label.font().pointSize(), before);
    // A box without room leaves the font alone; one too narrow for any size
    // stops at the smallest.
    const int fitted = label.font().pointSize();
    label.resize(2, 60);
    label.SetTheFontsize(false, false);
    EXPECT_EQ(label.font().pointSize(), fitted);
    label.resize(9, 60);
    label.SetTheFontsize(false, false);
    EXPECT_EQ(label.font().pointSize(), 1);
}

TEST_F(ControlsTest, GradientMenuItemsAskForTheirHintLine)
{
    QMenu menu;
    TUmMenu style;
    style.Attach(menu);
    QAction* plain = menu.addAction(QStringLiteral("Plain"));
    QAction* hinted = menu.addAction(QStringLiteral("Hinted"));
    hinted->setStatusTip(QStringLiteral("Second line"));
    const auto heightOf = [&menu, &style](QAction* AAction) {
        QStyleOptionMenuItem option;
        option.initFrom(&menu);
        option.text = AAction->text();
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.font = menu.font();
        return style.sizeFromContents(QStyle::CT_MenuItem, &option, {}, &menu).height();
    };
    QFont bold = menu.font();
    bold.setBold(true);
    EXPECT_EQ(heightOf(plain), QFontMetrics(bold).height() + 8);
    EXPECT_EQ(heightOf(hinted), QFontMetrics(bold).height() + QFontMetrics(menu.font()).height() + 8);
    EXPECT_EQ(TUmMenu::HintOf(&menu, QStringLiteral("Hinted\tCtrl+H"), {}), QStringLiteral("Second line"));
}

TEST_F(ControlsTest, RecentFilesMenuKeepsItsPlaceholderAndHeading)
{
    const auto makeFile = [this](const QString& AName) {
        QFile file(TempPath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return TempPath(AName);
    };
    QMenu empty;
    THistoryList bare;
    bare.SetBaseMenu(&empty);
    ASSERT_EQ(empty.actions().size(), 1);
    EXPECT_EQ(empty.actions().front()->text(), QStringLiteral("(none)"));
    EXPECT_FALSE(empty.actions().front()->isEnabled());
    bare.addFilename(makeFile(QStringLiteral("a.qov")));
    ASSERT_EQ(empty.actions().size(), 1);
    EXPECT_EQ(empty.actions().front()->text(), QStringLiteral("a.qov"));

    QMenu file;
    file.addAction(QStringLiteral("E&xit"));
    THistoryList history;
    history.SetBaseMenu(&file);
    QString chosen;
    history.OnClick = [&chosen](THistoryList&, const QString& AFile) { chosen = AFile; };
    history.addFilename(makeFile(QStringLiteral("b.qov")));
    history.addFilename(makeFile(QStringLiteral("c.qov")));
    const QList<QAction*> items = file.actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items.at(1)->isSeparator());
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Database history"));
    EXPECT_EQ(items.at(2)->text(), QStringLiteral("c.qov"));
    // The list was loaded with a.qov from the settings of the first menu.
    EXPECT_EQ(history.Count(), 3);
    history.getItem(1)->trigger();
    EXPECT_EQ(chosen, TempPath(QStringLiteral("b.qov")));

    // A "&" in a file's name shows as it stands, not as a shortcut's mark.
    history.addFilename(makeFile(QStringLiteral("Smith & Sons.qov")));
    EXPECT_EQ(history.getItem(0)->iconText(), QStringLiteral("Smith & Sons.qov"));
    history.getItem(0)->trigger();
    EXPECT_EQ(chosen, TempPath(QStringLiteral("Smith & Sons.qov")));
}

}  // namespace
