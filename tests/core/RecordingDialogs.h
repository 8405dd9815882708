#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <vector>

// A dialog layer that keeps every request whole (kind, buttons, default and
// cancel button) and answers from a queue, for tests of the routines that
// build the requests.
namespace qov::test {

class RecordingDialogs final : public DialogLayer {
public:
    std::vector<MessageRequest> Messages;
    std::vector<ChoiceRequest> Choices;
    std::vector<NumberInputRequest> Numbers;
    std::vector<FileRequest> FileRequests;

    std::deque<DialogResult> MessageAnswers;
    std::deque<int> ChoiceAnswers;
    std::deque<std::optional<int>> NumberAnswers;
    std::deque<QStringList> FileAnswers;

    DialogResult message(const MessageRequest& request) override
    {
        Messages.push_back(request);
        return Take(MessageAnswers, DialogResult::Ok);
    }
    int choose(const ChoiceRequest& request) override
    {
        Choices.push_back(request);
        return Take(ChoiceAnswers, -1);
    }
    std::optional<QString> inputText(const TextInputRequest&) override { return std::nullopt; }
    std::optional<int> inputNumber(const NumberInputRequest& request) override
    {
        Numbers.push_back(request);
        return Take(NumberAnswers, std::optional<int>());
    }
    std::optional<int> chooseItem(const ItemChoiceRequest&) override { return std::nullopt; }
    QStringList fileNames(const FileRequest& request) override
    {
        FileRequests.push_back(request);
        return Take(FileAnswers, QStringList());
    }
    void closeActive() override {}

private:
    template <class T>
    static T Take(std::deque<T>& AQueue, T AFallback)
    {
        if (AQueue.empty())
            return AFallback;
        T value = AQueue.front();
        AQueue.pop_front();
        return value;
    }
};

// Installs a RecordingDialogs for the lifetime of the object and puts the
// previous layer back afterwards.
class RecordingScope {
public:
    RecordingScope()
    {
        auto layer = std::make_unique<RecordingDialogs>();
        FLayer = layer.get();
        FPrevious = SetDialogLayer(std::move(layer));
    }
    ~RecordingScope() { SetDialogLayer(std::move(FPrevious)); }
    RecordingDialogs* operator->() { return FLayer; }
    RecordingDialogs& operator*() { return *FLayer; }

private:
    RecordingDialogs* FLayer = nullptr;
    std::unique_ptr<DialogLayer> FPrevious;
};

}  // namespace qov::test
