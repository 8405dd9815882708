#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <variant>
#include <vector>

// The dialog layer of the tests. Messages that offer only an OK button are
// answered at once; every other question takes the next scripted answer. A
// question without a scripted answer fails the running test and is
// cancelled, so no test ever waits on a dialog. Every question is recorded
// with its request whole, so that a test can check what the code asked.

namespace qov::test {

struct ShownDialog {
    QString kind;     // "message", "choice", "darts", "text", "number", "item", "file", "dialog"
    QString caption;
    QString text;     // message text or prompt
    QStringList buttons;
    // The request as the code built it; empty for a dialog run through the
    // layer, whose widgets the test handles itself.
    std::variant<std::monostate, MessageRequest, ChoiceRequest, DartsRequest, TextInputRequest, NumberInputRequest,
                 ItemChoiceRequest, FileRequest>
        request;
};

class ScriptedDialogs final : public DialogLayer {
public:
    // Scripted answers, taken in order.
    ScriptedDialogs& Answer(DialogResult result);          // a message box
    // A choice (-1: closed); whileShown runs while it is on screen, before
    // the button is chosen.
    ScriptedDialogs& Choose(int buttonIndex, std::function<void()> whileShown = {});
    ScriptedDialogs& Darts(std::optional<int> darts);      // a darts question (nullopt: cancelled)
    ScriptedDialogs& Text(std::optional<QString> value);   // a text input
    ScriptedDialogs& Number(std::optional<int> value);     // a number input or an item choice
    ScriptedDialogs& Files(QStringList names);             // a file dialog ({} cancels), its type as shown
    ScriptedDialogs& Files(QStringList names, QString filter);  // ... with the type (filter entry) chosen
    // Runs while the next choice or darts question is on screen (after its
    // onShown), e.g. to close it from outside; the question then answers as
    // cancelled.
    ScriptedDialogs& WhileShown(std::function<void()> action);
    // Works on the next dialog run through the layer (fills its controls,
    // presses its buttons) and gives its result code.
    ScriptedDialogs& Dialog(std::function<int(QDialog&)> action);
    // Whether the system has a printer from now on (at first it has one).
    ScriptedDialogs& Printer(bool installed);

    const std::vector<ShownDialog>& Shown() const { return FShown; }
    QStringList MessageTexts() const;
    // The requests of one kind that were shown, in order.
    template <class T>
    std::vector<T> Requests() const
    {
        std::vector<T> found;
        for (const ShownDialog& shown : FShown)
            if (const T* request = std::get_if<T>(&shown.request))
                found.push_back(*request);
        return found;
    }
    // Forgets what was shown.
    void ClearShown() { FShown.clear(); }
    bool AllAnswersUsed() const { return FAnswers.empty(); }

    DialogResult message(const MessageRequest& request) override;
    int choose(const ChoiceRequest& request) override;
    std::optional<int> chooseDarts(const DartsRequest& request) override;
    std::optional<QString> inputText(const TextInputRequest& request) override;
    std::optional<int> inputNumber(const NumberInputRequest& request) override;
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;
    FileChoice chooseFiles(const FileRequest& request) override;
    int runDialog(QDialog& dialog) override;
    bool printerInstalled() override { return FPrinterInstalled; }
    void closeActive() override;

private:
    // The answer of a darts question.
    struct DartsAnswer {
        std::optional<int> darts;
    };
    // No button is pressed: the question stays open while the scripted
    // action runs.
    struct LeftOpen {};
    struct Scripted {
        std::variant<DialogResult, int, DartsAnswer, std::optional<QString>, std::optional<int>, FileChoice,
                     std::function<int(QDialog&)>, LeftOpen>
            value;
        std::function<void()> whileShown;
    };
    bool take(const char* kind, Scripted& out, const ShownDialog& shown);
    // Records the dialog and gives the next scripted answer, which must be a
    // T; nullopt, failing the test, when none is queued or it is another kind.
    template <class T>
    std::optional<T> next(const char* kind, ShownDialog shown);
    // Records a question that stays on screen while its onShown and a
    // scripted action run; nullopt when it was left open or closed from
    // outside, or had no answer.
    template <class T>
    std::optional<T> ask(const char* kind, ShownDialog shown, const std::function<void()>& onShown);

    std::deque<Scripted> FAnswers;
    std::vector<ShownDialog> FShown;
    bool FQuestionOpen = false;
    bool FClosedFromOutside = false;
    bool FPrinterInstalled = true;
};

}  // namespace qov::test
