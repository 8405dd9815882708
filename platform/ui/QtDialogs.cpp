#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <map>

namespace qov {

namespace {

QString CaptionOr(const QString& ACaption)
{
    return ACaption.isEmpty() ? QGuiApplication::applicationDisplayName() : ACaption;
}

QMessageBox::Icon IconOf(MsgKind AKind)
{
    switch (AKind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    case MsgKind::Information:
        break;
    }
    return QMessageBox::Information;
}

// QMessageBox has no standard button for All, so it gets one with its own caption. None yields
// null, which message skips.
QAbstractButton* AddButton(QMessageBox& ABox, DialogResult AResult)
{
    switch (AResult) {
    case DialogResult::Ok:
        return ABox.addButton(QMessageBox::Ok);
    case DialogResult::Cancel:
        return ABox.addButton(QMessageBox::Cancel);
    case DialogResult::Abort:
        return ABox.addButton(QMessageBox::Abort);
    case DialogResult::Retry:
        return ABox.addButton(QMessageBox::Retry);
    case DialogResult::Ignore:
        return ABox.addButton(QMessageBox::Ignore);
    case DialogResult::Yes:
        return ABox.addButton(QMessageBox::Yes);
    case DialogResult::No:
        return ABox.addButton(QMessageBox::No);
    case DialogResult::YesToAll:
        return ABox.addButton(QMessageBox::YesToAll);
    case DialogResult::NoToAll:
        return ABox.addButton(QMessageBox::NoToAll);
    case DialogResult::Close:
        return ABox.addButton(QMessageBox::Close);
    case DialogResult::All:
        return ABox.addButton(QStringLiteral("All"), QMessageBox::AcceptRole);
    case DialogResult::None:
        break;
    }
    return nullptr;
}

// The question with buttons of its own captions. Esc presses the cancel
// button when there is one; the close box answers -1.
class ChoiceDialog final : public QDialog {
public:
    // The request is kept by reference and read again when the dialog is shown and on key presses,
    // so it must outlive the dialog. choose meets this because it blocks until the dialog is done.
    ChoiceDialog(const ChoiceRequest& ARequest, QWidget* AParent)
        : QDialog(AParent), FRequest(ARequest)
    {
        setWindowTitle(CaptionOr(ARequest.caption));
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(ARequest.text, this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (int i = 0; i < ARequest.buttons.size(); ++i) {
            auto* button = new QPushButton(ARequest.buttons.at(i), this);
            // A list of flags shorter than the buttons leaves the rest enabled: with two flags for
            // four buttons, buttons 2 and 3 can be pressed.
            button->setEnabled(i >= ARequest.enabled.size() || ARequest.enabled.at(i));
            // Push buttons in a dialog are auto-default unless told otherwise. With that off, the
            // default mark does not follow the focus, and Enter keeps pressing the button chosen
            // by defaultIndex.
            button->setAutoDefault(false);
            // The index is captured by value, as the loop variable is gone by the time of a click.
            // accept() sets the result that Chosen() tests before it trusts FChosen.
            connect(button, &QPushButton::clicked, this, [this, i] {
                FChosen = i;
                accept();
            });
            row->addWidget(button);
            FButtons.push_back(button);
        }
        row->addStretch();
        layout->addLayout(row);
        // An index outside the buttons, such as -1, gives null here and leaves the dialog without
        // a default button.
        if (QPushButton* button = ButtonAt(ARequest.defaultIndex)) {
            button->setDefault(true);
            setFocusProxy(button);
        }
    }

    int Chosen() const { return result() == QDialog::Accepted ? FChosen : -1; }

protected:
    void showEvent(QShowEvent* AEvent) override
    {
        QDialog::showEvent(AEvent);
        if (QPushButton* button = ButtonAt(FRequest.defaultIndex))
            button->setFocus();
        // Show events can come again, for instance when a minimized window is restored, so the
        // flag limits onShown to one call. The call is queued to run from the dialog's event loop:
        // the callback may want to close the dialog, and inside the show event that loop has not
        // started yet.
        if (!FShownOnce && FRequest.onShown) {
            FShownOnce = true;
            QMetaObject::invokeMethod(this, [this] { FRequest.onShown(); }, Qt::QueuedConnection);
        }
    }

    void keyPressEvent(QKeyEvent* AEvent) override
    {
        // A click on the cancel button goes the same way as one with the mouse, so Chosen() gives
        // cancelIndex, say 3. Without an enabled cancel button the dialog is rejected and Chosen()
        // gives -1. The return keeps QDialog from handling the same key again.
        if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
            QPushButton* cancel = ButtonAt(FRequest.cancelIndex);
            if (cancel && cancel->isEnabled())
                cancel->click();
            else
                reject();
            return;
        }
        QDialog::keyPressEvent(AEvent);
    }

private:
    QPushButton* ButtonAt(int AIndex) const
    {
        return AIndex >= 0 && AIndex < int(FButtons.size()) ? FButtons[AIndex] : nullptr;
    }

    const ChoiceRequest& FRequest;
    std::vector<QPushButton*> FButtons;
    int FChosen = -1;
    bool FShownOnce = false;
};

// A box for a whole number: digits only (and a leading minus when negative
// numbers are allowed), at most as many characters as the limits have.
class NumberDialog final : public QDialog {
public:
    // Holds the request by reference like ChoiceDialog, because Value() reads the limits after the
    // dialog has closed.
    NumberDialog(const NumberInputRequest& ARequest, QWidget* AParent)
        : QDialog(AParent), FRequest(ARequest)
    {
        setWindowTitle(CaptionOr(ARequest.caption));
        auto* layout = new QVBoxLayout(this);
        auto* prompt = new QLabel(ARequest.prompt, this);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
        FEdit = new QLineEdit(QString::number(ARequest.value), this);
        // The minus sign needs real limits: -10 to 100 allows it, while a negative minimum without
        // a greater maximum does not.
        const bool negative = Bounded() && ARequest.minimum < 0;
        FEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(negative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*")), FEdit));
        // The longer of the two limits as text sets the length: -10 and 1000 have 3 and 4
        // characters, so 4 may be typed. A value such as 9999 still fits and is brought down to
        // 1000 by Value().
        if (Bounded())
            FEdit->setMaxLength(int(std::max(QString::number(ARequest.minimum).size(),
                                             QString::number(ARequest.maximum).size())));
        FEdit->setAlignment(Qt::AlignCenter);
        FEdit->setFixedWidth(FEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        layout->addWidget(FEdit, 0, Qt::AlignHCenter);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        FEdit->selectAll();
        setFocusProxy(FEdit);
    }

    // Empty text or a lone minus converts to 0 and is then clamped, so with limits 1 to 20 an
    // empty box gives 1.
    int Value() const
    {
        const int value = FEdit->text().toInt();
        return Bounded() ? std::clamp(value, FRequest.minimum, FRequest.maximum) : value;
    }

private:
    // Equal limits, such as 0 and 0, mean no limits at all. The strict comparison also keeps
    // std::clamp from getting a minimum above the maximum, which is undefined.
    bool Bounded() const { return FRequest.maximum > FRequest.minimum; }

    const NumberInputRequest& FRequest;
    QLineEdit* FEdit = nullptr;
};

}  // namespace

// Dialogs can nest: when B opens over A, FActive goes from A to B and back to A. The saved pointer
// is a QPointer, so it reads null rather than dangling if the outer dialog is destroyed meanwhile.
int QtDialogs::runDialog(QDialog& dialog)
{
    const QPointer<QDialog> previous = FActive;
    FActive = &dialog;
    const int result = dialog.exec();
    FActive = previous;
    return result;
}

DialogResult QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(request.kind));
    box.setWindowTitle(CaptionOr(request.caption));
    box.setText(request.text);
    // Maps each added button to its result, so the answer does not depend on Qt's own button
    // codes, which the custom All button lacks.
    std::map<QAbstractButton*, DialogResult> results;
    const QVector<DialogResult> buttons =
        request.buttons.isEmpty() ? QVector<DialogResult>{DialogResult::Ok} : request.buttons;
    for (const DialogResult result : buttons) {
        QAbstractButton* button = AddButton(box, result);
        if (!button)
            continue;
        results[button] = result;
        if (result == request.defaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    runDialog(box);
    const auto found = results.find(box.clickedButton());
    if (found != results.end())
        return found->second;
    // Reached when the clicked button is not in the map, as when the box was closed without a
    // press. A box with one button then counts as answered by it; with several the answer is
    // Cancel, even if Cancel was not offered.
    return buttons.size() == 1 ? buttons.first() : DialogResult::Cancel;
}

int QtDialogs::choose(const ChoiceRequest& request)
{
    ChoiceDialog dialog(request, QApplication::activeWindow());
    runDialog(dialog);
    return dialog.Chosen();
}

// An accepted empty text is still a value; only a rejected dialog gives nullopt.
std::optional<QString> QtDialogs::inputText(const TextInputRequest& request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(CaptionOr(request.caption));
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.value);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtDialogs::inputNumber(const NumberInputRequest& request)
{
    NumberDialog dialog(request, QApplication::activeWindow());
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

std::optional<int> QtDialogs::chooseItem(const ItemChoiceRequest& request)
{
    if (request.items.isEmpty())
        return std::nullopt;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(CaptionOr(request.caption));
    dialog.setLabelText(request.prompt);
    dialog.setComboBoxItems(request.items);
    dialog.setComboBoxEditable(false);
    // value() gives an empty text for a current index outside the list, where at() would assert.
    dialog.setTextValue(request.items.value(request.current));
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The dialog reports a text, not a position, so the index is looked up again. Equal items all
    // give the first one's index: the third of A, B, A comes back as 0.
    const int index = int(request.items.indexOf(dialog.textValue()));
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

QStringList QtDialogs::fileNames(const FileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening accepts existing files only.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                    : (request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    // Comes after setDirectory because a name with an absolute path moves the dialog to its own
    // folder, which should win over initialDir.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (runDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Ends the innermost dialog only; its blocked caller then returns its answer for a rejected
// dialog. Does nothing when none is running.
void QtDialogs::closeActive()
{
    if (FActive)
        FActive->reject();
}

}  // namespace qov
