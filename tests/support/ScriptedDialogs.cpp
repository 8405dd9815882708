#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace qov::test {

ScriptedDialogs& ScriptedDialogs::Answer(DialogResult result)
{
    FAnswers.push_back({result, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Choose(int buttonIndex)
{
    FAnswers.push_back({buttonIndex, {}});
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

ScriptedDialogs& ScriptedDialogs::Files(QStringList names)
{
    FAnswers.push_back({std::move(names), {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::WhileShown(std::function<void()> action)
{
    FAnswers.push_back({-1, std::move(action)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Dialog(std::function<int(QDialog&)> action)
{
    FAnswers.push_back({std::move(action), {}});
    return *this;
}

QStringList ScriptedDialogs::MessageTexts() const
{
    QStringList texts;
    for (const auto& shown : FShown)
        if (shown.kind == QLatin1String("message"))
            texts << shown.text;
    return texts;
}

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

DialogResult ScriptedDialogs::message(const MessageRequest& request)
{
    ShownDialog shown{QStringLiteral("message"), request.caption, request.text, {}};
    FShown.push_back(shown);
    const bool okOnly = request.buttons.isEmpty()
        || (request.buttons.size() == 1 && request.buttons.first() == DialogResult::Ok);
    if (okOnly)
        return DialogResult::Ok;
    Scripted answer;
    if (!take("message", answer, shown))
        return DialogResult::Cancel;
    if (const auto* result = std::get_if<DialogResult>(&answer.value))
        return *result;
    ADD_FAILURE() << "scripted answer of the wrong kind for message: " << request.text.toStdString();
    return DialogResult::Cancel;
}

int ScriptedDialogs::choose(const ChoiceRequest& request)
{
    ShownDialog shown{QStringLiteral("choice"), request.caption, request.text, request.buttons};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("choice", answer, shown))
        return -1;
    FChoiceOpen = true;
    FClosedFromOutside = false;
    if (request.onShown)
        request.onShown();
    if (answer.whileShown)
        answer.whileShown();
    FChoiceOpen = false;
    if (FClosedFromOutside)
        return -1;
    if (const auto* index = std::get_if<int>(&answer.value))
        return *index;
    ADD_FAILURE() << "scripted answer of the wrong kind for choice: " << request.text.toStdString();
    return -1;
}

std::optional<QString> ScriptedDialogs::inputText(const TextInputRequest& request)
{
    ShownDialog shown{QStringLiteral("text"), request.caption, request.prompt, {}};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("text input", answer, shown))
        return std::nullopt;
    if (const auto* text = std::get_if<std::optional<QString>>(&answer.value))
        return *text;
    ADD_FAILURE() << "scripted answer of the wrong kind for text input: " << request.prompt.toStdString();
    return std::nullopt;
}

std::optional<int> ScriptedDialogs::inputNumber(const NumberInputRequest& request)
{
    ShownDialog shown{QStringLiteral("number"), request.caption, request.prompt, {}};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("number input", answer, shown))
        return std::nullopt;
    if (const auto* number = std::get_if<std::optional<int>>(&answer.value))
        return *number;
    ADD_FAILURE() << "scripted answer of the wrong kind for number input: " << request.prompt.toStdString();
    return std::nullopt;
}

std::optional<int> ScriptedDialogs::chooseItem(const ItemChoiceRequest& request)
{
    ShownDialog shown{QStringLiteral("item"), request.caption, request.prompt, request.items};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("item choice", answer, shown))
        return std::nullopt;
    if (const auto* number = std::get_if<std::optional<int>>(&answer.value))
        return *number;
    ADD_FAILURE() << "scripted answer of the wrong kind for item choice: " << request.prompt.toStdString();
    return std::nullopt;
}

QStringList ScriptedDialogs::fileNames(const FileRequest& request)
{
    ShownDialog shown{QStringLiteral("file"), request.caption, request.initialDir, {}};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("file", answer, shown))
        return {};
    if (const auto* names = std::get_if<QStringList>(&answer.value))
        return *names;
    ADD_FAILURE() << "scripted answer of the wrong kind for file dialog: " << request.caption.toStdString();
    return {};
}

int ScriptedDialogs::runDialog(QDialog& dialog)
{
    ShownDialog shown{QStringLiteral("dialog"), dialog.windowTitle(), dialog.objectName(), {}};
    FShown.push_back(shown);
    Scripted answer;
    if (!take("dialog", answer, shown))
        return 0;
    if (auto* action = std::get_if<std::function<int(QDialog&)>>(&answer.value))
        return (*action)(dialog);
    ADD_FAILURE() << "scripted answer of the wrong kind for dialog: " << shown.caption.toStdString();
    return 0;
}

void ScriptedDialogs::closeActive()
{
    if (FChoiceOpen)
        FClosedFromOutside = true;
}

}  // namespace qov::test
