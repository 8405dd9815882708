#pragma once

#include "platform/Dialogs.h"

#include <QPointer>

#include <memory>

class QDialog;

namespace qov {

// The dialog layer of the running program: message boxes, input boxes, file
// dialogs, a small question with buttons of its own captions and the darts
// of a checkout, each shown modally over the active window. Which question
// a key typed around it is meant for follows the kind of the question
// (KeysTypedAhead): a message the program raises is never answered by keys
// typed on before it showed, a question asked for by a command takes every
// key typed after the command, the darts of a checkout every key typed after
// the checkout.

class KeysTypedAhead;
enum class TQuestionKind;

class QtDialogs final : public DialogLayer {
public:
    QtDialogs();
    ~QtDialogs() override;
    DialogResult message(const MessageRequest& request) override;
    int choose(const ChoiceRequest& request) override;
    std::optional<QString> inputText(const TextInputRequest& request) override;
    std::optional<int> inputNumber(const NumberInputRequest& request) override;
    std::optional<int> chooseDarts(const DartsRequest& request) override;
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;
    FileChoice chooseFiles(const FileRequest& request) override;
    // Runs the dialog modally as the active one, fitted to the screen it
    // opens on and wide enough for its title; returns its exec() result.
    int runDialog(QDialog& dialog) override;
    // Whether the system knows at least one printer.
    bool printerInstalled() override;
    void closeActive() override;
    bool keysTypedAhead() const override;
    void whenTypedAheadGiven(std::function<void()> AThen) override;

private:
    int Run(QDialog& ADialog, TQuestionKind AKind);

    QPointer<QDialog> FActive;
    std::unique_ptr<KeysTypedAhead> FTypedAhead;
};

}  // namespace qov
