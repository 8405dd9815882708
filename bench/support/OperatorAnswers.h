// The operator's answers in the benchmarks: the first button of every
// question (the left side starts, "Yes"), three darts for every checkout,
// every message acknowledged.

#pragma once

#include "platform/Dialogs.h"

namespace qov::bench {

class OperatorAnswers final : public DialogLayer {
public:
    DialogResult message(const MessageRequest&) override { return DialogResult{}; }
    int choose(const ChoiceRequest&) override { return 0; }
    std::optional<QString> inputText(const TextInputRequest&) override { return std::nullopt; }
    std::optional<int> inputNumber(const NumberInputRequest&) override { return std::nullopt; }
    std::optional<int> chooseDarts(const DartsRequest&) override { return 3; }
    std::optional<int> chooseItem(const ItemChoiceRequest&) override { return std::nullopt; }
    FileChoice chooseFiles(const FileRequest&) override { return {}; }
    void closeActive() override {}
};

}  // namespace qov::bench
