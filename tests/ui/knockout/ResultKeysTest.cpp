#include "domain/knockout/DrawLabel.h"
#include "tests/support/TestEnvironment.h"
#include "ui/knockout/BoxDialogs.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/roundrobin/RoundRobinDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace qov;
using namespace qov::test;
using namespace Qt::StringLiterals;

namespace {

// The keys an operator presses in a result dialog, one word each: digits are
// typed into the focused control, "Tab" and "Enter" pressed there. What the
// dialog showed on the way is kept for the test.
class ResultKeysTest : public TestEnvironment {
protected:
    // Runs the keys on the next result dialog; the dialog ends as the keys
    // leave it (still open: cancelled).
    void Keys(const QString& AKeys)
    {
        Focused.clear();
        Script().Dialog([this, AKeys](QDialog& ADialog) {
            ADialog.show();
            ADialog.activateWindow();
            for (const QString& key : AKeys.split(u' ', Qt::SkipEmptyParts)) {
                if (!ADialog.isVisible())
                    break;
                QWidget* target = ADialog.focusWidget();
                if (key == u"Tab")
                    QTest::keyClick(target, Qt::Key_Tab);
                else if (key == u"Enter")
                    QTest::keyClick(target, Qt::Key_Return);
                else
                    QTest::keyClicks(target, key);
                if (ADialog.isVisible())
                    Focused << ADialog.focusWidget()->objectName();
            }
            const int result = ADialog.isVisible() ? int(QDialog::Rejected) : ADialog.result();
            ADialog.hide();
            return result;
        });
    }

    QString Legs(const std::optional<TEnteredLegs>& ALegs) const
    {
        return ALegs ? u"%1-%2"_s.arg(ALegs->Legs1).arg(ALegs->Legs2) : u"cancelled"_s;
    }

    QStringList Focused;
};

struct KeyCase {
    int BestOf;
    int Focus;  // 0: the first side's edit, 1: the second's
    const char* Keys;
    const char* Result;
    const char* Messages;  // joined by "|"
};

// Winner first (then Tab or Enter, then the loser), loser first (the
// winner filled in), both sides of the dialog, short and long best-ofs, and
// the impossible results that stay in the dialog until mended.
const KeyCase KeyCases[] = {
    {3, 0, "2 Tab 1 Enter", "2-1", ""},
    {3, 0, "2 Enter 1 Enter", "2-1", ""},
    {3, 0, "1 Enter", "1-2", ""},
    {3, 0, "0 2 Enter", "0-2", ""},  // the filled-in field takes a typed digit
    {5, 0, "3 Enter 1 Enter", "3-1", ""},
    {5, 0, "3 Tab 2 Enter", "3-2", ""},
    {5, 0, "2 Enter", "2-3", ""},
    {5, 1, "3 Enter 0 Enter", "0-3", ""},
    {5, 1, "1 Enter", "3-1", ""},
    {21, 0, "11 Tab 9 Enter", "11-9", ""},
    {21, 0, "9 Enter Enter", "9-11", ""},
    {21, 0, "10 Enter", "10-11", ""},
    {5, 0, "3 Enter 3 Enter", "cancelled",
     "This match is played best of 5.\r\nBoth players can not win the same number of legs.\r\n"
     "Please enter the correct number of legs won."},
    {5, 0, "3 Enter 3 Enter 1 Enter", "1-3",
     "This match is played best of 5.\r\nBoth players can not win the same number of legs.\r\n"
     "Please enter the correct number of legs won."},
    {5, 0, "1 2 Enter", "cancelled", "Illegal result: the winner needs exactly 3, the loser less !"},
};

}  // namespace

TEST_F(ResultKeysTest, TheRoundRobinDialogGivesWhatWasTyped)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(u"best of %1, keys %2"_s.arg(c.BestOf).arg(QLatin1StringView(c.Keys)).toStdString());
        Script().ClearShown();
        Keys(QLatin1StringView(c.Keys));
        // An odd best of: no draws, the loser's legs fill in the winner's.
        const std::optional<TEnteredLegs> legs =
            EnterMatchResult(true, 0, 0, c.Focus, {c.BestOf}, u"Ann"_s, u"Bob"_s);
        EXPECT_EQ(Legs(legs), QLatin1StringView(c.Result));
        EXPECT_EQ(Script().MessageTexts().join(u'|'), QLatin1StringView(c.Messages));
    }
}

// A long name shows whole: the dialog grows with it and keeps the legs
// fields beside the names.
TEST_F(ResultKeysTest, TheRoundRobinDialogShowsLongNamesWhole)
{
    const QString name = u"Maximiliana Bergqvist-Oppenheimer Wolfensteinsson"_s;
    Script().Dialog([&name](QDialog& ADialog) {
        const auto* label = ADialog.findChild<QLabel*>(u"Name1"_s);
        const auto* legs = ADialog.findChild<TNumberEdit*>(u"L1"_s);
        EXPECT_TRUE(label && legs);
        if (!label || !legs)
            return int(QDialog::Rejected);
        EXPECT_EQ(label->text(), name);
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(name));
        EXPECT_LE(label->geometry().right(), legs->x());
        EXPECT_LE(legs->geometry().right(), ADialog.width());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EnterMatchResult(false, 0, 0, 0, {5}, name, u"Bob"_s));
    EXPECT_TRUE(Script().AllAnswersUsed());
}

// The result dialogs of the draw's list view, the round robins and the draw
// box end a small margin below their buttons, without an empty band.
TEST_F(ResultKeysTest, TheResultDialogsAreAsHighAsTheirContents)
{
    TCustomDrawLabel box(2);
    box.SetPlayer1(u"Ann"_s);
    box.SetPlayer2(u"Bob"_s);
    box.SetBestOfLegs(5);
    const std::vector<std::pair<const char*, std::function<void()>>> asks{
        {"the round robins' and the list view's dialog",
         [] { static_cast<void>(EnterMatchResult(false, 0, 0, 0, {5}, u"Ann"_s, u"Bob"_s)); }},
        {"the draw box's dialog",
         [&box] { static_cast<void>(AskBoxResult(box, true, TBoxPosition::bpUpper, nullptr)); }},
    };
    for (const auto& [name, ask] : asks) {
        int below = -1;
        Script().Dialog([&below](QDialog& ADialog) {
            int bottom = 0;
            for (const QWidget* child : ADialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                bottom = std::max(bottom, child->geometry().bottom() + 1);
            below = ADialog.height() - bottom;
            return int(QDialog::Rejected);
        });
        ask();
        EXPECT_GE(below, 4) << name;
        EXPECT_LE(below, 12) << name;
    }
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(ResultKeysTest, TheDrawBoxDialogGivesWhatWasTyped)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(u"best of %1, keys %2"_s.arg(c.BestOf).arg(QLatin1StringView(c.Keys)).toStdString());
        Script().ClearShown();
        TCustomDrawLabel box(2);
        box.SetPlayer1(u"Ann"_s);
        box.SetPlayer2(u"Bob"_s);
        box.SetBestOfLegs(c.BestOf);
        Keys(QLatin1StringView(c.Keys));
        const std::optional<TEditedResult> edited =
            AskBoxResult(box, true, c.Focus == 0 ? TBoxPosition::bpUpper : TBoxPosition::bpLower, nullptr);
        EXPECT_EQ(edited ? u"%1-%2"_s.arg(edited->Legs1).arg(edited->Legs2) : u"cancelled"_s,
                  QLatin1StringView(c.Result));
        EXPECT_EQ(Script().MessageTexts().join(u'|'), QLatin1StringView(c.Messages));
    }
}

// After the loser's legs the focus is on the filled-in field with its text
// selected; the winner's legs move nothing, so Tab reaches the other field.
TEST_F(ResultKeysTest, TheFocusFollowsTheFilledInField)
{
    Keys(u"1 Tab"_s);
    EXPECT_FALSE(EnterMatchResult(true, 0, 0, 0, {3}, u"Ann"_s, u"Bob"_s));
    EXPECT_EQ(Focused, (QStringList{u"L2"_s, u"OK"_s}));
    Keys(u"2 Tab"_s);
    EXPECT_FALSE(EnterMatchResult(true, 0, 0, 0, {3}, u"Ann"_s, u"Bob"_s));
    EXPECT_EQ(Focused, (QStringList{u"L1"_s, u"L2"_s}));

    Script().Dialog([](QDialog& ADialog) {
        ADialog.show();
        auto* l1 = ADialog.findChild<TNumberEdit*>(u"L1"_s);
        auto* l2 = ADialog.findChild<TNumberEdit*>(u"L2"_s);
        QTest::keyClicks(l1, u"1"_s);
        EXPECT_EQ(ADialog.focusWidget(), l2);
        EXPECT_EQ(l2->selectedText(), u"3"_s);
        ADialog.hide();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EnterMatchResult(true, 0, 0, 0, {5}, u"Ann"_s, u"Bob"_s));
}

// A round robin of an even best of may end level and fills nothing in; the
// automatic result is off without the flag, and the edits take no more legs
// than one side can win.
TEST_F(ResultKeysTest, AnEvenRoundRobinTakesADrawAndFillsNothingIn)
{
    Keys(u"3 Enter 3 Enter"_s);
    EXPECT_EQ(Legs(EnterMatchResult(true, 0, 0, 0, {6, true}, u"Ann"_s, u"Bob"_s)), u"3-3"_s);
    Keys(u"1 Enter"_s);
    EXPECT_EQ(Legs(EnterMatchResult(true, 0, 0, 0, {6, true}, u"Ann"_s, u"Bob"_s)), u"cancelled"_s);
    EXPECT_EQ(Focused, (QStringList{u"L1"_s, u"L2"_s}));
    Keys(u"1 Enter"_s);
    EXPECT_EQ(Legs(EnterMatchResult(false, 0, 0, 0, {5}, u"Ann"_s, u"Bob"_s)), u"cancelled"_s);
    Keys(u"9 Enter 0 Enter"_s);
    EXPECT_EQ(Legs(EnterMatchResult(false, 0, 0, 0, {5}, u"Ann"_s, u"Bob"_s)), u"3-0"_s);
}
