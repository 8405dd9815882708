#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <variant>
#include <vector>

// The dialog layer of the tests. Messages that offer only an OK button are
// answered at once and recorded; every other question takes the next scripted
// answer. A question without a scripted answer fails the running test and is
// cancelled, so no test ever waits on a dialog.

namespace qov::test {

struct ShownDialog {
    QString kind;     // "message", "choice", "text", "number", "item", "file"
    QString caption;
    QString text;     // message text or prompt
    QStringList buttons;
};

class ScriptedDialogs final : public DialogLayer {
public:
    // Scripted answers, taken in order.
    ScriptedDialogs& Answer(DialogResult result);          // a message box
    ScriptedDialogs& Choose(int buttonIndex);              // a choice (-1: closed)
    ScriptedDialogs& Text(std::optional<QString> value);   // a text input
    ScriptedDialogs& Number(std::optional<int> value);     // a number input or an item choice
    ScriptedDialogs& Files(QStringList names);             // a file dialog ({} cancels)
    // Runs while the next choice is on screen (after its onShown), e.g. to
    // close it from outside; the choice then answers -1 unless still open.
    ScriptedDialogs& WhileShown(std::function<void()> action);
    // Works on the next dialog run through the layer (fills its controls,
    // presses its buttons) and gives its result code.
    ScriptedDialogs& Dialog(std::function<int(QDialog&)> action);

    const std::vector<ShownDialog>& Shown() const { return FShown; }
    QStringList MessageTexts() const;
    // Forgets what was shown.
    void ClearShown() { FShown.clear(); }
    bool AllAnswersUsed() const { return FAnswers.empty(); }

    DialogResult message(const MessageRequest& request) override;
    int choose(const ChoiceRequest& request) override;
    std::optional<QString> inputText(const TextInputRequest& request) override;
    std::optional<int> inputNumber(const NumberInputRequest& request) override;
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;
    QStringList fileNames(const FileRequest& request) override;
    int runDialog(QDialog& dialog) override;
    void closeActive() override;

private:
    struct Scripted {
        std::variant<DialogResult, int, std::optional<QString>, std::optional<int>, QStringList,
                     std::function<int(QDialog&)>>
            value;
        std::function<void()> whileShown;
    };
    bool take(const char* kind, Scripted& out, const ShownDialog& shown);
    // Records the dialog and gives the next scripted answer, which must be a
    // T; nullopt, failing the test, when none is queued or it is another kind.
    template <class T>
    std::optional<T> next(const char* kind, const ShownDialog& shown);

    std::deque<Scripted> FAnswers;
    std::vector<ShownDialog> FShown;
    bool FChoiceOpen = false;
    bool FClosedFromOutside = false;
};

}  // namespace qov::test
