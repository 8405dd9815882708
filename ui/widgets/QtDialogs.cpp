#include "ui/widgets/QtDialogs.h"

#include "ui/print/PrintSupport.h"
#include "ui/widgets/KeysTypedAhead.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/TitleWidth.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace qov {

namespace {

QString CaptionOr(const QString& ACaption)
{
    return ACaption.isEmpty() ? QGuiApplication::applicationDisplayName() : ACaption;
}

// Names the kind of a listed file and picks its picture from the name alone.
// The stock provider reads the first bytes of a file whose ending it does not
// know (a .qov), and closing that read drops every POSIX lock the process
// holds on the file: a file dialog over the database folder would take
// SQLite's locks off the open database, and another program could then
// delete its write-ahead log while we go on writing into it. A file that one
// of the dialog's filters names ("Tolvane database (*.qov)") is of that
// filter's kind; the others are named by their ending.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    explicit NameOnlyIconProvider(const QString& AFilter)
    {
        for (const QString& entry : AFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
            const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
            if (open <= 0 || !entry.endsWith(QLatin1Char(')')))
                continue;
            const QString kind = entry.left(open).trimmed();
            for (const QString& pattern : entry.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (pattern != QLatin1String("*") && pattern != QLatin1String("*.*"))
                    FNamedKinds.emplace_back(
                        QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption),
                        kind);
        }
    }

    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& AInfo) const override { return icon(AInfo.isDir() ? Folder : File); }

    QString type(const QFileInfo& AInfo) const override
    {
        if (!AInfo.isFile())
            return QFileIconProvider::type(AInfo);
        for (const auto& [pattern, kind] : FNamedKinds)
            if (pattern.match(AInfo.fileName()).hasMatch())
                return kind;
        const QMimeType kind = FKinds.mimeTypeForFile(AInfo, QMimeDatabase::MatchExtension);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    std::vector<std::pair<QRegularExpression, QString>> FNamedKinds;
    QMimeDatabase FKinds;
};

// The extension of a filter entry's first pattern: "xlsx" of "Excel file
// (*.xlsx)"; empty for an entry of any file.
QString FilterSuffix(const QString& AFilter)
{
    const qsizetype open = AFilter.lastIndexOf(QLatin1Char('('));
    const QString patterns = open < 0 ? AFilter : AFilter.mid(open + 1).chopped(AFilter.endsWith(QLatin1Char(')')));
    const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const QString suffix = first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

// The list's detail view shows the size, kind and date of every file whole,
// and the names in the room left, in a dialog wide enough for all four.
void ShowFileColumnsWhole(QFileDialog& ADialog)
{
    constexpr int wideEnough = 800;
    ADialog.resize(ADialog.sizeHint().expandedTo(QSize(wideEnough, 0)));
    auto* view = ADialog.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// A text taller than the room the box has on its screen (a long list of
// notices) goes into a scroll area in the box's place for it: shown whole,
// scrolled, the buttons below it in view. A shorter text is left as the box
// lays it out.
void ScrollTallText(QMessageBox& ABox)
{
    auto* label = ABox.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(ABox.layout());
    if (!label || !grid)
        return;
    const QSize room = RoomOnScreen(ABox);
    const QString text = label->text();
    label->clear();
    grid->activate();
    const int rest = grid->totalMinimumSize().height();
    label->setText(text);
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);
    const int width = std::min(label->sizeHint().width(), room.width() * 2 / 3);
    label->setWordWrap(true);
    if (rest + label->heightForWidth(width) <= room.height()) {
        label->setWordWrap(wrapped);
        return;
    }
    auto* area = new QScrollArea(&ABox);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delete grid->replaceWidget(label, area);
    area->setWidget(label);
    area->setFixedSize(width + area->verticalScrollBar()->sizeHint().width(), room.height() - rest);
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

// The prompt of an input dialog, shown as plain text. The prompt's label
// has the input box for its buddy, which makes a "&" the mark of a shortcut
// key: it is doubled.
void SetPlainPrompt(QInputDialog& ADialog, const QString& APrompt)
{
    ADialog.setLabelText(MenuItemText(APrompt));
    if (auto* label = ADialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

// The question with buttons of its own captions. Esc presses the cancel
// button when there is one; the close box answers -1.
class ChoiceDialog final : public QDialog {
public:
    ChoiceDialog(const ChoiceRequest& ARequest, QWidget* AParent)
        : QDialog(AParent), FRequest(ARequest)
    {
        setWindowTitle(CaptionOr(ARequest.caption));
        auto* layout = new QVBoxLayout(this);
        auto* text = PlainLabel(ARequest.text, this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (int i = 0; i < ARequest.buttons.size(); ++i) {
            auto* button = new QPushButton(ARequest.buttons.at(i), this);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, i] {
                FChosen = i;
                accept();
            });
            row->addWidget(button);
            FButtons.push_back(button);
        }
        row->addStretch();
        layout->addLayout(row);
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
        if (!FShownOnce && FRequest.onShown) {
            FShownOnce = true;
            QMetaObject::invokeMethod(this, [this] { FRequest.onShown(); }, Qt::QueuedConnection);
        }
    }

    void keyPressEvent(QKeyEvent* AEvent) override
    {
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
    NumberDialog(const NumberInputRequest& ARequest, QWidget* AParent)
        : QDialog(AParent), FRequest(ARequest)
    {
        setWindowTitle(CaptionOr(ARequest.caption));
        auto* layout = new QVBoxLayout(this);
        auto* prompt = PlainLabel(ARequest.prompt, this);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
        FEdit = new QLineEdit(QString::number(ARequest.value), this);
        const bool negative = Bounded() && ARequest.minimum < 0;
        FEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(negative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*")), FEdit));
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

    bool Empty() const { return FEdit->text().isEmpty(); }
    int Value() const
    {
        const int value = FEdit->text().toInt();
        return Bounded() ? std::clamp(value, FRequest.minimum, FRequest.maximum) : value;
    }

private:
    bool Bounded() const { return FRequest.maximum > FRequest.minimum; }

    const NumberInputRequest& FRequest;
    QLineEdit* FEdit = nullptr;
};

// The centre, on the screen, of the window that asks: the child window in
// front in the main window's area (the score window, which may lie away from
// the area's middle), else AOwner's window.
QPoint CentreOfAskingWindow(const QWidget& AOwner)
{
    const QWidget* window = AOwner.window();
    if (const auto* area = window->findChild<QMdiArea*>())
        if (const QMdiSubWindow* child = area->activeSubWindow(); child && child->isVisible())
            return child->mapToGlobal(child->rect().center());
    return window->frameGeometry().center();
}

// The darts of a checkout: a small borderless pop-up with a button for each
// number of darts the checkout can take and Cancel as its default button. The
// buttons take no focus, so that every key reaches the pop-up itself.
class DartsDialog final : public QDialog {
public:
    DartsDialog(const DartsRequest& ARequest, QWidget* AParent)
        : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint), FRequest(ARequest),
          FFewest(std::clamp(ARequest.fewest, 1, 4))
    {
        setFixedSize(107, 92);
        auto* panel = new QFrame(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
        panel->setGeometry(rect());
        QPalette colours = panel->palette();
        // Dark text on the button colour, readable in any theme.
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ButtonText));
        panel->setPalette(colours);
        panel->setAutoFillBackground(true);

        auto* text = PlainLabel(ARequest.text, panel);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setGeometry(0, 2, width(), 18);

        // The left edges of the buttons by the fewest darts: three, two or
        // one button centred in the pop-up; none for a score no three darts
        // can finish.
        constexpr int lefts[3][3] = {{3, 37, 71}, {21, 54, 0}, {37, 0, 0}};
        const auto& row = lefts[std::min(FFewest, 3) - 1];
        for (int darts = FFewest; darts <= 3; ++darts) {
            auto* button = new QPushButton(QString::number(darts), panel);
            button->setGeometry(row[darts - FFewest], 23, 32, 32);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, darts] { Answer(darts); });
        }
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel);
        cancel->setGeometry(4, 61, 99, 23);
        cancel->setFocusPolicy(Qt::NoFocus);
        cancel->setDefault(true);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setFocusPolicy(Qt::StrongFocus);
    }

    std::optional<int> Darts() const
    {
        return result() == QDialog::Accepted ? std::optional<int>(FDarts) : std::nullopt;
    }

protected:
    void showEvent(QShowEvent* AEvent) override
    {
        QDialog::showEvent(AEvent);
        if (QWidget* owner = parentWidget())
            move(CentreOfAskingWindow(*owner) - rect().center());
        setFocus();
        if (!FShownOnce && FRequest.onShown) {
            FShownOnce = true;
            QMetaObject::invokeMethod(this, [this] { FRequest.onShown(); }, Qt::QueuedConnection);
        }
    }

    // 1 and 2, also on the number pad, answer when that many darts can
    // check the score out, and 3 always answers; Esc cancels. Every other key
    // does nothing, Enter too: the scorer types the darts ahead, and the
    // Enter of a visit typed on without them must not drop the checkout.
    void keyPressEvent(QKeyEvent* AEvent) override
    {
        switch (AEvent->key()) {
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
            if (const int darts = AEvent->key() - Qt::Key_0; darts >= FFewest || darts == 3)
                Answer(darts);
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            AEvent->accept();
        }
    }

private:
    void Answer(int ADarts)
    {
        FDarts = ADarts;
        accept();
    }

    const DartsRequest& FRequest;
    const int FFewest;
    int FDarts = 0;
    bool FShownOnce = false;
};

}  // namespace

QtDialogs::QtDialogs() : FTypedAhead(std::make_unique<KeysTypedAhead>()) {}

QtDialogs::~QtDialogs() = default;

int QtDialogs::runDialog(QDialog& dialog)
{
    return Run(dialog, TQuestionKind::Asked);
}

int QtDialogs::Run(QDialog& ADialog, TQuestionKind AKind)
{
    WidenForTitle(ADialog);
    FitToScreen(ADialog);
    const QPointer<QDialog> previous = FActive;
    FActive = &ADialog;
    FTypedAhead->Opening(ADialog, AKind);
    const int result = ADialog.exec();
    FTypedAhead->Closed();
    FActive = previous;
    return result;
}

DialogResult QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(request.kind));
    box.setWindowTitle(CaptionOr(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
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
    bool timedOut = false;
    if (request.timeoutMs > 0) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(request.timeoutMs, &box, [&box, &timedOut] {
            timedOut = true;
            box.done(0);
        });
    }
    ScrollTallText(box);
    Run(box, TQuestionKind::Raised);
    if (timedOut)
        return DialogResult::None;
    const auto found = results.find(box.clickedButton());
    if (found != results.end())
        return found->second;
    return buttons.size() == 1 ? buttons.first() : DialogResult::Cancel;
}

int QtDialogs::choose(const ChoiceRequest& request)
{
    ChoiceDialog dialog(request, QApplication::activeWindow());
    Run(dialog, TQuestionKind::Raised);
    return dialog.Chosen();
}

std::optional<QString> QtDialogs::inputText(const TextInputRequest& request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput, request.multiLine);
    dialog.setWindowTitle(CaptionOr(request.caption));
    SetPlainPrompt(dialog, request.prompt);
    dialog.setTextValue(request.value);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtDialogs::inputNumber(const NumberInputRequest& request)
{
    NumberDialog dialog(request, QApplication::activeWindow());
    if (runDialog(dialog) != QDialog::Accepted || (request.emptyCancels && dialog.Empty()))
        return std::nullopt;
    return dialog.Value();
}

std::optional<int> QtDialogs::chooseDarts(const DartsRequest& request)
{
    DartsDialog dialog(request, QApplication::activeWindow());
    Run(dialog, TQuestionKind::Darts);
    return dialog.Darts();
}

std::optional<int> QtDialogs::chooseItem(const ItemChoiceRequest& request)
{
    if (request.items.isEmpty())
        return std::nullopt;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(CaptionOr(request.caption));
    SetPlainPrompt(dialog, request.prompt);
    dialog.setComboBoxItems(request.items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(request.items.value(request.current));
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    const int index = int(request.items.indexOf(dialog.textValue()));
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

FileChoice QtDialogs::chooseFiles(const FileRequest& request)
{
    // Declared before the dialog, which uses it until it is destroyed.
    NameOnlyIconProvider icons(request.filter);
    QFileDialog dialog(QApplication::activeWindow());
    // A desktop's own dialog may run in the program and look into the files
    // it lists; ours reads names only.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                    : (request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // The type shown first; the dialog gives the name its extension.
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (!request.defaultExt.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultExt);
        // A name typed without an extension takes that of the type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& AFilter) {
            const QString suffix = FilterSuffix(AFilter);
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
    }
    ShowFileColumnsWhole(dialog);
    // The name box keeps what is typed into it. The list of names that its
    // completer would offer takes the keyboard as it opens: the keys typed
    // meanwhile were lost, a dead key and its letter among them.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setCompleter(nullptr);
    if (runDialog(dialog) != QDialog::Accepted)
        return {};
    return {dialog.selectedFiles(), dialog.selectedNameFilter()};
}

bool QtDialogs::printerInstalled()
{
    const TPrintSupport* support = PrintSupport();
    return support && support->AnyPrinterInstalled();
}

void QtDialogs::closeActive()
{
    if (FActive)
        FActive->reject();
}

bool QtDialogs::keysTypedAhead() const
{
    return FTypedAhead->Holding();
}

void QtDialogs::whenTypedAheadGiven(std::function<void()> AThen)
{
    FTypedAhead->WhenGivenBack(std::move(AThen));
}

}  // namespace qov
