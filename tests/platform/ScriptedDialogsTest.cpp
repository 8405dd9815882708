#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace qov;
using qov::test::ScriptedDialogs;

namespace {

TEST(ScriptedDialogs, AnUnscriptedQuestionFailsTheTestAndIsCancelled)
{
    ScriptedDialogs dialogs;
    ChoiceRequest choice;
    choice.text = QStringLiteral("Restore the match?");
    choice.buttons = {QStringLiteral("Restore"), QStringLiteral("Cancel")};
    int pressed = 0;
    // The failure is a nonfatal one, so the call still returns and its result can be checked
    // below.
    EXPECT_NONFATAL_FAILURE(pressed = dialogs.choose(choice), "unanswered choice dialog");
    EXPECT_EQ(pressed, -1);

    // Starts with a value, so that the empty result can only come from the call.
    std::optional<int> darts = 3;
    EXPECT_NONFATAL_FAILURE(darts = dialogs.chooseDarts(DartsRequest{}), "unanswered darts dialog");
    EXPECT_EQ(darts, std::nullopt);

    // An answer of another kind is no answer either.
    dialogs.Number(60);
    EXPECT_NONFATAL_FAILURE(darts = dialogs.chooseDarts(DartsRequest{}), "wrong kind");
    EXPECT_EQ(darts, std::nullopt);
    // The answer of the wrong kind was taken from the queue all the same, so it cannot reach a
    // later question.
    EXPECT_TRUE(dialogs.AllAnswersUsed());

    // A message with only an OK button needs no answer.
    MessageRequest info;
    info.text = QStringLiteral("Done");
    EXPECT_EQ(dialogs.message(info), DialogResult::Ok);
}

TEST(ScriptedDialogs, EveryRequestIsKeptWhole)
{
    ScriptedDialogs dialogs;
    ChoiceRequest choice;
    choice.caption = QStringLiteral("Tolvane");
    choice.text = QStringLiteral("Save changes?");
    choice.buttons = {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Back")};
    choice.defaultIndex = 1;
    choice.cancelIndex = 2;
    MessageRequest question;
    question.kind = MsgKind::Confirmation;
    question.text = QStringLiteral("Delete?");
    question.buttons = {DialogResult::Yes, DialogResult::No};
    question.defaultButton = DialogResult::No;
    DartsRequest darts;
    darts.text = QStringLiteral("Number of darts");
    darts.fewest = 2;

    // The order must match the calls below: choice, message, darts.
    dialogs.Choose(0).Answer(DialogResult::Yes).Darts(2);
    EXPECT_EQ(dialogs.choose(choice), 0);
    EXPECT_EQ(dialogs.message(question), DialogResult::Yes);
    EXPECT_EQ(dialogs.chooseDarts(darts), 2);

    ASSERT_EQ(dialogs.Shown().size(), 3u);
    EXPECT_EQ(dialogs.Shown()[0].kind, QStringLiteral("choice"));
    EXPECT_EQ(dialogs.Shown()[2].kind, QStringLiteral("darts"));
    // The buttons run from the fewest number up to 3, then Cancel: fewest = 2 gives 2, 3, Cancel.
    EXPECT_EQ(dialogs.Shown()[2].buttons,
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Cancel")}));
    const ChoiceRequest kept = dialogs.Requests<ChoiceRequest>().at(0);
    EXPECT_EQ(kept.buttons, choice.buttons);
    EXPECT_EQ(kept.defaultIndex, 1);
    EXPECT_EQ(kept.cancelIndex, 2);
    // Requests counts within one type, so the message is at 0 here though it was the second
    // question shown.
    const MessageRequest message = dialogs.Requests<MessageRequest>().at(0);
    EXPECT_EQ(message.kind, MsgKind::Confirmation);
    EXPECT_EQ(message.buttons, question.buttons);
    EXPECT_EQ(message.defaultButton, DialogResult::No);
    EXPECT_EQ(dialogs.Requests<DartsRequest>().at(0).fewest, 2);
    EXPECT_TRUE(dialogs.Requests<FileRequest>().empty());
}

TEST(ScriptedDialogs, AQuestionClosedWhileShownAnswersNothing)
{
    ScriptedDialogs dialogs;
    int shown = 0;
    DartsRequest darts;
    darts.onShown = [&shown] { ++shown; };
    // The action takes the place of an answer and runs while the question is open, so closeActive
    // has something to close.
    dialogs.WhileShown([&dialogs] { dialogs.closeActive(); });
    EXPECT_EQ(dialogs.chooseDarts(darts), std::nullopt);
    EXPECT_EQ(shown, 1);

    ChoiceRequest choice;
    choice.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    // An action that closes nothing still serves as the script for this question: the result is
    // -1, with no failure reported.
    dialogs.WhileShown([] {});
    EXPECT_EQ(dialogs.choose(choice), -1);

    // Nothing open: closing does nothing to the next question.
    dialogs.closeActive();
    dialogs.Choose(1);
    EXPECT_EQ(dialogs.choose(choice), 1);
}

}  // namespace
