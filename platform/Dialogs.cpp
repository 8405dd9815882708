/*
 * Keeps the one dialog layer in force and provides a silent one that answers at once without
 * showing anything. Dialogs gives access to the current layer and SetDialogLayer exchanges it. The
 * pointer they share is not null between calls, because it starts with a SilentDialogs and a null
 * argument is replaced by a new one.
 */
#include "platform/Dialogs.h"

namespace qov {

int DialogLayer::runDialog(QDialog&)
{
    return 0;
}

bool DialogLayer::printerInstalled()
{
    return true;
}

namespace {

class SilentDialogs final : public DialogLayer {
public:
    DialogResult message(const MessageRequest& request) override
    {
        // A named default wins, then the first button, then Ok for an empty list.
        if (request.defaultButton != DialogResult::None)
            return request.defaultButton;
        return request.buttons.isEmpty() ? DialogResult::Ok : request.buttons.first();
    }
    int choose(const ChoiceRequest& request) override { return request.cancelIndex; }
    std::optional<QString> inputText(const TextInputRequest&) override { return std::nullopt; }
    std::optional<int> inputNumber(const NumberInputRequest&) override { return std::nullopt; }
    std::optional<int> chooseDarts(const DartsRequest&) override { return std::nullopt; }
    std::optional<int> chooseItem(const ItemChoiceRequest&) override { return std::nullopt; }
    FileChoice chooseFiles(const FileRequest&) override { return {}; }
    void closeActive() override {}
};

std::unique_ptr<DialogLayer>& installed()
{
    static std::unique_ptr<DialogLayer> layer = std::make_unique<SilentDialogs>();
    return layer;
}

}  // namespace

DialogLayer& Dialogs()
{
    return *installed();
}

std::unique_ptr<DialogLayer> SetDialogLayer(std::unique_ptr<DialogLayer> layer)
{
    if (!layer)
        layer = std::make_unique<SilentDialogs>();
    // After the swap the parameter holds the former layer, so the caller now owns it. References
    // obtained earlier from Dialogs stay valid only as long as the caller keeps it.
    installed().swap(layer);
    return layer;
}

}  // namespace qov
