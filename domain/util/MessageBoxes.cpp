/*
 * Builds the requests for the program's message boxes and questions, hands them to the dialog
 * layer and turns the answers into the mr numbers that callers compare. Plain messages all end in
 * ShowOkMessage, while questions with captions of their own go through ResultOfChoice. Nothing is
 * kept between calls.
 */
#include "domain/util/MessageBoxes.h"

#include "domain/util/QovVersion.h"
#include "platform/Dialogs.h"

namespace qov {

namespace {

// Turns the index of a pressed button into a modal result. The table fixes the order in which
// callers must list their captions: Yes, No, Cancel. AButtonCount may be at most 3, the length of
// the table.
int ResultOfChoice(int AIndex, int AButtonCount)
{
    static constexpr int results[] = {mrYes, mrNo, mrCancel};
    // An index outside the buttons shown, such as -1, counts as Cancel.
    if (AIndex < 0 || AIndex >= AButtonCount)
        return mrCancel;
    return results[AIndex];
}

void ShowOkMessage(MsgKind AKind, const QString& AText, const QString& ACaption)
{
    MessageRequest request;
    request.kind = AKind;
    request.text = AText;
    request.caption = ACaption;
    request.buttons = {DialogResult::Ok};
    request.defaultButton = DialogResult::Ok;
    Dialogs().message(request);
}

}  // namespace

void ShowError(const QString& AText)
{
    ShowOkMessage(MsgKind::Error, AText, QStringLiteral("Error"));
}

void ShowFailure(const QString& AText)
{
    if (!AText.isEmpty())
        ShowError(AText);
}

void ShowInfo(const QString& AText)
{
    ShowOkMessage(MsgKind::Information, AText, QStringLiteral("Information"));
}

void ShowNotices(const NoticeList& ANotices)
{
    for (const Notice& notice : ANotices) {
        if (notice.Kind == NoticeKind::Error)
            ShowError(notice.Text);
        else
            ShowInfo(notice.Text);
    }
}

int AskYesNo(const QString& AYesCaption, const QString& ANoCaption, const QString& AText, bool ANoIsDefault)
{
    ChoiceRequest request;
    request.caption = ProgramTitle();
    request.text = AText;
    request.buttons = {AYesCaption, ANoCaption};
    request.defaultIndex = ANoIsDefault ? 1 : 0;
    // With No as the default, cancelling answers No; otherwise -1 names no button, so that a
    // cancelled question is not taken for either answer.
    request.cancelIndex = ANoIsDefault ? 1 : -1;
    return ResultOfChoice(Dialogs().choose(request), 2);
}

int AskYesNoCancel(const QString& AYesCaption, const QString& ANoCaption, const QString& ACancelCaption,
                   const QString& AText)
{
    ChoiceRequest request;
    request.caption = ApplicationTitle();
    request.text = AText;
    request.buttons = {AYesCaption, ANoCaption, ACancelCaption};
    request.defaultIndex = 0;
    request.cancelIndex = 2;
    return ResultOfChoice(Dialogs().choose(request), 3);
}

int AskNumber(int& ANumber, const QString& AText, const QString& ACaption)
{
    NumberInputRequest request;
    request.caption = ACaption;
    request.prompt = AText;
    request.value = ANumber;
    request.minimum = 0;
    request.maximum = 999;
    // ANumber is written only once an answer is there, so a cancelled box leaves the caller's
    // value alone.
    const std::optional<int> answer = Dialogs().inputNumber(request);
    if (!answer)
        return mrCancel;
    ANumber = *answer;
    return mrOk;
}

int MessageBoxOkCancel(const QString& AText, const QString& ACaption)
{
    MessageRequest request;
    request.kind = MsgKind::Confirmation;
    request.text = AText;
    request.caption = ACaption;
    request.buttons = {DialogResult::Ok, DialogResult::Cancel};
    request.defaultButton = DialogResult::Ok;
    return Dialogs().message(request) == DialogResult::Ok ? mrOk : mrCancel;
}

void MessageBoxError(const QString& AText, const QString& ACaption)
{
    ShowOkMessage(MsgKind::Error, AText, ACaption);
}

void ShowRecordError(const QString& AText, QObject* AHandle)
{
    if (AText.isEmpty())
        return;
    // AHandle is only tested for null and never used as an object, so it decides nothing but the
    // caption.
    if (AHandle)
        MessageBoxError(AText, QStringLiteral("Tolvane"));
    else
        ShowErrorMsg(AText);
}

}  // namespace qov
