/*
 * Checks how the message box helpers turn their arguments into a recorded request and the user's
 * answer into a return value. A test queues its answers on Script() first, calls the helper, then
 * reads the requests back by type. Requests pile up in call order until ClearShown(), so a
 * position in the list tells which call made it, and the loops clear the list before each case.
 * Boxes with OK alone are called with no answer queued.
 */
#include "domain/util/MessageBoxes.h"

#include "storage/db/ProgramFolders.h"
#include "tests/support/TestEnvironment.h"

using namespace qov;

namespace {

// Adds nothing to TestEnvironment; it gives these tests a suite name of their own.
class MessageBoxesTest : public qov::test::TestEnvironment {};

TEST_F(MessageBoxesTest, ErrorAndInfoBoxesHaveTheirKindCaptionAndOneOkButton)
{
    // The order of the calls fixes the indices below: 0 and 1 are the error pair, 2 and 3 the
    // information pair, 4 the box without text.
    ShowError(QStringLiteral("Connection not assigned !"));
    ShowErrorMsg(QStringLiteral("Connection not assigned !"));
    ShowInfo(QStringLiteral("Done"));
    ShowInfoMsg(QStringLiteral("Done"));
    // A null text still counts as a box: it is the fifth request, not a call that is dropped.
    ShowInfo(QString());
    const std::vector<MessageRequest> messages = Script().Requests<MessageRequest>();
    // ASSERT, not EXPECT: a shorter list has to end the test before messages[4] is read.
    ASSERT_EQ(messages.size(), 5u);
    const auto same = [](const MessageRequest& a, const MessageRequest& b) {
        return a.kind == b.kind && a.text == b.text && a.caption == b.caption && a.buttons == b.buttons
            && a.defaultButton == b.defaultButton;
    };
    const MessageRequest& error = messages[0];
    EXPECT_EQ(error.kind, MsgKind::Error);
    EXPECT_EQ(error.caption, QStringLiteral("Error"));
    EXPECT_EQ(error.text, QStringLiteral("Connection not assigned !"));
    EXPECT_EQ(error.buttons, QVector<DialogResult>{DialogResult::Ok});
    EXPECT_TRUE(same(error, messages[1]));
    const MessageRequest& info = messages[2];
    EXPECT_EQ(info.kind, MsgKind::Information);
    EXPECT_EQ(info.caption, QStringLiteral("Information"));
    EXPECT_TRUE(same(info, messages[3]));
    EXPECT_TRUE(messages[4].text.isEmpty());
}

TEST_F(MessageBoxesTest, OkOnlyBoxesNeedNoScriptedAnswer)
{
    ShowError(QStringLiteral("a"));
    MessageBoxError(QStringLiteral("b"), QStringLiteral("Caption"));
    EXPECT_EQ(Script().MessageTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(MessageBoxesTest, AskYesNoMapsTheButtonsToModalResults)
{
    struct Case {
        bool noIsDefault;
        int pressed;
        int expected;
    };
    // The pressed value is the button's position, and -1 is a box left without a button. That
    // gives mrCancel even where No is the default, so a caller can tell it from a pressed No.
    const Case cases[] = {
        {false, 0, mrYes}, {false, 1, mrNo}, {false, -1, mrCancel},
        {true, 0, mrYes},  {true, 1, mrNo},  {true, -1, mrCancel},
    };
    for (const Case& c : cases) {
        // Without this the second case would find two requests and fail the size check.
        Script().ClearShown();
        Script().Choose(c.pressed);
        EXPECT_EQ(AskYesNo(QStringLiteral("Restore"), QStringLiteral("Cancel"), QStringLiteral("Restore match?"),
                           c.noIsDefault),
                  c.expected)
            << c.noIsDefault << " " << c.pressed;
        const std::vector<ChoiceRequest> choices = Script().Requests<ChoiceRequest>();
        ASSERT_EQ(choices.size(), 1u);
        const ChoiceRequest& request = choices[0];
        EXPECT_EQ(request.buttons, (QStringList{QStringLiteral("Restore"), QStringLiteral("Cancel")}));
        EXPECT_EQ(request.caption, ProgramTitle());
        EXPECT_EQ(request.text, QStringLiteral("Restore match?"));
    }
}

TEST_F(MessageBoxesTest, AskYesNoWithNoAsDefaultMakesNoTheDefaultAndTheEscapeButton)
{
    // The answers are used up in order: 1 for the first call, 0 for the second. Only the requests
    // are checked here, not the results.
    Script().Choose(1).Choose(0);
    AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("q"), true);
    AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("q"), false);
    const std::vector<ChoiceRequest> choices = Script().Requests<ChoiceRequest>();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].defaultIndex, 1);
    EXPECT_EQ(choices[0].cancelIndex, 1);
    EXPECT_EQ(choices[1].defaultIndex, 0);
    // -1 means that no button stands for Escape when Yes is the default.
    EXPECT_EQ(choices[1].cancelIndex, -1);
}

TEST_F(MessageBoxesTest, AskYesNoCancelUsesTheApplicationTitleAndThreeResults)
{
    // The third button and a box left without a button both give mrCancel, so a caller can't tell
    // them apart.
    const std::pair<int, int> cases[] = {{0, mrYes}, {1, mrNo}, {2, mrCancel}, {-1, mrCancel}};
    for (const auto& [pressed, expected] : cases) {
        Script().ClearShown();
        Script().Choose(pressed);
        EXPECT_EQ(AskYesNoCancel(QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Back"),
                                 QStringLiteral("Save changes?")),
                  expected);
        const ChoiceRequest request = Script().Requests<ChoiceRequest>().at(0);
        EXPECT_EQ(request.caption, QStringLiteral("Tolvane"));
        EXPECT_EQ(request.buttons.size(), 3);
        EXPECT_EQ(request.defaultIndex, 0);
        EXPECT_EQ(request.cancelIndex, 2);
    }
}

TEST_F(MessageBoxesTest, AskYesNoGoesThroughTheScriptedAnswerer)
{
    Script().Choose(1);
    // The result follows the position, not the label: "Simple" is the second button and so gives
    // mrNo.
    EXPECT_EQ(AskYesNo(QStringLiteral("Classic"), QStringLiteral("Simple"), QStringLiteral("Which window?")), mrNo);
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown()[0].buttons, (QStringList{QStringLiteral("Classic"), QStringLiteral("Simple")}));
}

TEST_F(MessageBoxesTest, AskNumberWritesTheNumberBackOnlyOnOk)
{
    int number = 60;
    Script().Number(123);
    EXPECT_EQ(AskNumber(number, QStringLiteral("Enter score"), ProgramTitle()), mrOk);
    EXPECT_EQ(number, 123);
    const NumberInputRequest request = Script().Requests<NumberInputRequest>().at(0);
    EXPECT_EQ(request.value, 60);
    EXPECT_EQ(request.minimum, 0);
    // The call names no range, so 0 to 999 is what a caller gets without asking for one.
    EXPECT_EQ(request.maximum, 999);
    EXPECT_EQ(request.prompt, QStringLiteral("Enter score"));
    EXPECT_EQ(request.caption, ProgramTitle());
    // An emptied box gives 0 here.
    EXPECT_FALSE(request.emptyCancels);

    // No number stands for a cancelled box: the 123 from the first call has to stay.
    Script().Number(std::nullopt);
    EXPECT_EQ(AskNumber(number, QStringLiteral("Enter score"), ProgramTitle()), mrCancel);
    EXPECT_EQ(number, 123);
    // The list was not cleared, so the second call is at index 1. It starts from 123, the number
    // the first call wrote back.
    EXPECT_EQ(Script().Requests<NumberInputRequest>().at(1).value, 123);
}

TEST_F(MessageBoxesTest, MessageBoxOkCancelReturnsOneOrTwo)
{
    // Close is not among the buttons offered, yet it has to count as Cancel.
    const std::pair<DialogResult, int> cases[] = {
        {DialogResult::Ok, mrOk}, {DialogResult::Cancel, mrCancel}, {DialogResult::Close, mrCancel}};
    for (const auto& [answer, expected] : cases) {
        Script().ClearShown();
        Script().Answer(answer);
        EXPECT_EQ(MessageBoxOkCancel(QStringLiteral("Overwrite?"), QStringLiteral("Backup")), expected);
        const MessageRequest request = Script().Requests<MessageRequest>().at(0);
        EXPECT_EQ(request.caption, QStringLiteral("Backup"));
        EXPECT_EQ(request.buttons, (QVector<DialogResult>{DialogResult::Ok, DialogResult::Cancel}));
    }
}

}  // namespace
