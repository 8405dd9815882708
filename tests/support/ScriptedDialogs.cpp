/*
 * Plays the user for code that asks through the dialog layer. The scripting calls queue answers in
 * FAnswers and return the object, so they can be chained; a question records itself in FShown and
 * takes the front answer, through ask for choices and darts and through next for the others. The
 * type held in the answer's variant must be the one the question expects, otherwise the test fails
 * and the question counts as cancelled. Answers must therefore be queued in the order the code
 * will ask.
 */
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qov::test {

ScriptedDialogs& ScriptedDialogs::Answer(DialogResult result)
{
    FAnswers.push_back({result, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Choose(int buttonIndex, std::function<void()> whileShown)
{
    FAnswers.push_back({buttonIndex, std::move(whileShown)});
    return *this;
}

// Wrapped in DartsAnswer to keep it apart from Number, which queues a bare optional<int>: a darts
// answer given to a number input is reported as the wrong kind.
ScriptedDialogs& ScriptedDialogs::Darts(std::optional<int> darts)
{
    FAnswers.push_back({DartsAnswer{darts}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Text(std::optional<QString> value)
{
    FAnswers.push_back({std::move(value), {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Number(std::optional<int> value)
{
    FAnswers.push_back({value, {}});
    return *this;
}

// The empty filter makes chooseFiles fill in the type the dialog would have shown.
ScriptedDialogs& ScriptedDialogs::Files(QStringList names)
{
    return Files(std::move(names), {});
}

ScriptedDialogs& ScriptedDialogs::Files(QStringList names, QString filter)
{
    FAnswers.push_back({FileChoice{std::move(names), std::move(filter)}, {}});
    return *this;
}

// Only ask understands LeftOpen. A message or an input that takes this entry fails as given the
// wrong kind, and the action does not run.
ScriptedDialogs& ScriptedDialogs::WhileShown(std::function<void()> action)
{
    FAnswers.push_back({LeftOpen{}, std::move(action)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Dialog(std::function<int(QDialog&)> action)
{
    FAnswers.push_back({std::move(action), {}});
    return *this;
}

// Messages with only an OK button are among these, since message records them as well.
QStringList ScriptedDialogs::MessageTexts() const
{
    QStringList texts;
    for (const auto& shown : FShown)
        if (shown.kind == QLatin1String("message"))
            texts << shown.text;
    return texts;
}

// Removes the front answer whatever its kind, so one of the wrong kind is used up too. With none
// queued, out stays as it was and the failure does not stop the test: the caller goes on with its
// cancelled value.
bool ScriptedDialogs::take(const char* kind, Scripted& out, const ShownDialog& shown)
{
    if (FAnswers.empty()) {
        ADD_FAILURE() << "unanswered " << kind << " dialog: " << shown.caption.toStdString() << " / "
                      << shown.text.toStdString();
        return false;
    }
    out = std::move(FAnswers.front());
    FAnswers.pop_front();
    return true;
}

template <class T>
std::optional<T> ScriptedDialogs::next(const char* kind, ShownDialog shown)
{
    // Recorded before an answer is looked for, so that an unanswered question still shows up in
    // Shown().
    FShown.push_back(shown);
    Scripted answer;
    if (!take(kind, answer, shown))
        return std::nullopt;
    if (auto* value = std::get_if<T>(&answer.value))
        return std::move(*value);
    ADD_FAILURE() << "scripted answer of the wrong kind for " << kind << ": " << shown.caption.toStdString()
                  << " / " << shown.text.toStdString();
    return std::nullopt;
}

template <class T>
std::optional<T> ScriptedDialogs::ask(const char* kind, ShownDialog shown, const std::function<void()>& onShown)
{
    FShown.push_back(shown);
    Scripted answer;
    if (!take(kind, answer, shown))
        return std::nullopt;
    // Set before the callbacks run, because closeActive does nothing unless a question is open.
    // The other flag is cleared so that an earlier question's closing does not cancel this one.
    FQuestionOpen = true;
    FClosedFromOutside = false;
    if (onShown)
        onShown();
    if (answer.whileShown)
        answer.whileShown();
    FQuestionOpen = false;
    // Comes before the answer is read: with Choose(1, action), where action calls closeActive, the
    // 1 is dropped and choose gives -1.
    if (FClosedFromOutside || std::holds_alternative<LeftOpen>(answer.value))
        return std::nullopt;
    if (auto* value = std::get_if<T>(&answer.value))
        return std::move(*value);
    ADD_FAILURE() << "scripted answer of the wrong kind for " << kind << ": " << shown.text.toStdString();
    return std::nullopt;
}

DialogResult ScriptedDialogs::message(const MessageRequest& request)
{
    const ShownDialog shown{QStringLiteral("message"), request.caption, request.text, {}, request};
    // Such a message returns before the queue is touched, so an answer scripted for it would go to
    // the next question instead. Ok with Cancel, or a single button other than Ok, does need an
    // answer.
    const bool okOnly = request.buttons.isEmpty()
        || (request.buttons.size() == 1 && request.buttons.first() == DialogResult::Ok);
    if (okOnly) {
        FShown.push_back(shown);
        return DialogResult::Ok;
    }
    return next<DialogResult>("message", shown).value_or(DialogResult::Cancel);
}

int ScriptedDialogs::choose(const ChoiceRequest& request)
{
    return ask<int>("choice", {QStringLiteral("choice"), request.caption, request.text, request.buttons, request},
                    request.onShown)
        .value_or(-1);
}

std::optional<int> ScriptedDialogs::chooseDarts(const DartsRequest& request)
{
    QStringList buttons;
    // A fewest of 2 records "2", "3", "Cancel"; 0 is raised to 1 and records "1", "2", "3",
    // "Cancel". The scripted number is not checked against these.
    for (int darts = std::max(request.fewest, 1); darts <= 3; ++darts)
        buttons << QString::number(darts);
    buttons << QStringLiteral("Cancel");
    const std::optional<DartsAnswer> answer =
        ask<DartsAnswer>("darts", {QStringLiteral("darts"), {}, request.text, buttons, request}, request.onShown);
    return answer ? answer->darts : std::nullopt;
}

std::optional<QString> ScriptedDialogs::inputText(const TextInputRequest& request)
{
    // The optional is nested: the outer one is empty when no fitting answer was found, the inner
    // one when the script cancels. value_or turns both into the same nullopt for the caller.
    return next<std::optional<QString>>("text input",
                                        {QStringLiteral("text"), request.caption, request.prompt, {}, request})
        .value_or(std::nullopt);
}

std::optional<int> ScriptedDialogs::inputNumber(const NumberInputRequest& request)
{
    return next<std::optional<int>>("number input",
                                    {QStringLiteral("number"), request.caption, request.prompt, {}, request})
        .value_or(std::nullopt);
}

// Takes the answers queued by Number, as inputNumber does, and returns the number without
// comparing it with the items.
std::optional<int> ScriptedDialogs::chooseItem(const ItemChoiceRequest& request)
{
    return next<std::optional<int>>(
               "item choice", {QStringLiteral("item"), request.caption, request.prompt, request.items, request})
        .value_or(std::nullopt);
}

FileChoice ScriptedDialogs::chooseFiles(const FileRequest& request)
{
    // With no type scripted or preselected, a filter of "A (*.a);;B (*.b)" gives "A (*.a)". The
    // type is filled in for a cancelled dialog too.
    FileChoice choice =
        next<FileChoice>("file", {QStringLiteral("file"), request.caption, request.initialDir, {}, request})
            .value_or(FileChoice());
    // Left alone, the type box keeps the type it showed first.
    if (choice.filter.isEmpty())
        choice.filter = request.selectedFilter.isEmpty() ? request.filter.section(QStringLiteral(";;"), 0, 0)
                                                         : request.selectedFilter;
    return choice;
}

ScriptedDialogs& ScriptedDialogs::Printer(bool installed)
{
    FPrinterInstalled = installed;
    return *this;
}

// The dialog is not executed here: the action gets it directly and its return value is the result
// code. Without a fitting answer the result is 0, which is QDialog::Rejected.
int ScriptedDialogs::runDialog(QDialog& dialog)
{
    // Only the kind is recorded: the support library stays free of the
    // widgets, which the scripted action itself may use.
    const auto action = next<std::function<int(QDialog&)>>("dialog", {QStringLiteral("dialog"), {}, {}, {}, {}});
    return action ? (*action)(dialog) : 0;
}

// Only leaves a mark, which ask reads once onShown and the scripted action have returned; the
// running callback is not cut short.
void ScriptedDialogs::closeActive()
{
    if (FQuestionOpen)
        FClosedFromOutside = true;
}

}  // namespace qov::test
