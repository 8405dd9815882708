/*
 * Opens real modal dialogs and answers them from within, then checks what the blocking call
 * returns. As such a call comes back when its dialog has closed, the action must be in place
 * beforehand: either in the request's onShown or through OnceDialogOpen, whose timer fires inside
 * the dialog's event loop. The action finds the dialog as the active modal widget. Settle queues a
 * rejection behind it, so a failed check does not leave the run hanging. The file dialog tests
 * work on temporary folders, and one of them asks a child process about the locks this process
 * holds.
 */
#include "ui/widgets/QtDialogs.h"

#include "platform/DbConnection.h"
#include "tests/ui/support/ShownTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qov;

namespace {

// Rejects the dialog after the events queued now, should the test's action
// have left it open, so that a failing test never waits on it.
void Settle(QWidget* ADialog)
{
    // The dialog is also the timer's context, so the rejection is dropped if the dialog is
    // destroyed first. A widget that is no dialog is left alone.
    if (auto* dialog = qobject_cast<QDialog*>(ADialog))
        QTimer::singleShot(0, dialog, [dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
}

// Runs AAction on the modal dialog once the event loop of its exec() runs.
void OnceDialogOpen(std::function<void(QWidget*)> AAction)
{
    // A zero timer fires as soon as an event loop runs, which is the one in the dialog's exec().
    // So this must be called before the blocking call, and anew for each further dialog.
    QTimer::singleShot(0, qApp, [AAction] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT in a lambda leaves just the lambda; the test itself goes on with the
        // blocking call.
        ASSERT_NE(dialog, nullptr);
        // Queued before the action runs, so that the dialog is closed even if a failed ASSERT ends
        // the action early.
        Settle(dialog);
        AAction(dialog);
    });
}

QPushButton* ButtonCaptioned(QWidget* ADialog, const QString& ACaption)
{
    const auto buttons = ADialog->findChildren<QPushButton*>();
    // The caption must match in full. The first match is returned, and null if there is none.
    for (QPushButton* button : buttons)
        if (button->text() == ACaption)
            return button;
    return nullptr;
}

// A question with two buttons, index 0 for "Restore" and 1 for "Cancel". The arguments are indexes
// into these; an ACancel of -1 means that no button stands for cancelling.
ChoiceRequest YesNo(int ADefault, int ACancel)
{
    ChoiceRequest request;
    request.caption = QStringLiteral("Tolvane");
    request.text = QStringLiteral("Restore the match?");
    request.buttons = {QStringLiteral("Restore"), QStringLiteral("Cancel")};
    request.defaultIndex = ADefault;
    request.cancelIndex = ACancel;
    return request;
}

TEST(QtDialogs, ChoiceKeysFollowTheDefaultAndCancelButtons)
{
    struct Case {
        int defaultIndex;
        int cancelIndex;
        Qt::Key key;
        int expected;
    };
    // Return gives the default index. Escape gives the cancel index, and -1 where no cancel button
    // is named.
    const Case cases[] = {
        {0, -1, Qt::Key_Return, 0},
        {1, 1, Qt::Key_Return, 1},
        {1, 1, Qt::Key_Escape, 1},
        {0, -1, Qt::Key_Escape, -1},
    };
    QtDialogs layer;
    for (const Case& c : cases) {
        ChoiceRequest request = YesNo(c.defaultIndex, c.cancelIndex);
        request.onShown = [key = c.key] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            Settle(dialog);
            // The key goes to the widget with the focus, as a typed one would, and to the dialog
            // itself if nothing has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key);
        };
        EXPECT_EQ(layer.choose(request), c.expected) << c.defaultIndex << " " << c.key;
    }
}

TEST(QtDialogs, ChoiceShowsItsCaptionsAndAnswersWithThePressedButton)
{
    QtDialogs layer;
    ChoiceRequest request;
    request.caption = QStringLiteral("Players");
    request.text = QStringLiteral("Which list?");
    request.buttons = {QStringLiteral("Men"), QStringLiteral("Women"), QStringLiteral("Youth")};
    // Counts the calls of onShown, which must come once for a question.
    int shown = 0;
    request.onShown = [&shown] {
        ++shown;
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Settle(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Players"));
        QTest::mouseClick(ButtonCaptioned(dialog, QStringLiteral("Youth")), Qt::LeftButton);
    };
    // The answer is the index in the order of the captions: "Youth" is the third, so 2.
    EXPECT_EQ(layer.choose(request), 2);
    EXPECT_EQ(shown, 1);
}

TEST(QtDialogs, TheDartsOfACheckoutAreTypedOrClicked)
{
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // The keys are pressed in their order while the dialog is open; an empty answer stands for a
    // cancelled question.
    struct Case {
        int fewest;
        Keys keys;
        std::optional<int> answer;
    };
    // Digits of the keypad carry a modifier of their own, so both kinds are tried. With a fewest
    // of 3, the keys 1 and 2 leave the question open and 3 answers it.
    const Case cases[] = {
        {1, {{Qt::Key_1, none}}, 1},
        {1, {{Qt::Key_2, pad}}, 2},
        {1, {{Qt::Key_3, none}}, 3},
        // A count below the fewest darts is no answer.
        {2, {{Qt::Key_1, none}, {Qt::Key_1, pad}, {Qt::Key_2, none}}, 2},
        {3, {{Qt::Key_1, none}, {Qt::Key_2, pad}, {Qt::Key_3, pad}}, 3},
        {3, {{Qt::Key_2, none}, {Qt::Key_Escape, none}}, std::nullopt},
        // Enter and every other key do nothing: the darts typed after them
        // still answer.
        {1, {{Qt::Key_Return, none}, {Qt::Key_6, none}, {Qt::Key_1, none}}, 1},
        {2, {{Qt::Key_Enter, pad}, {Qt::Key_Space, none}, {Qt::Key_3, pad}}, 3},
        // A score no three darts can finish still takes 3 from the keys.
        {4, {{Qt::Key_1, none}, {Qt::Key_2, none}, {Qt::Key_Return, none}, {Qt::Key_3, none}}, 3},
    };
    QtDialogs layer;
    for (const Case& c : cases) {
        // Adds the fewest darts to the message of a failed check, also of one inside the lambda
        // below.
        SCOPED_TRACE(c.fewest);
        DartsRequest request;
        request.text = QStringLiteral("Number of darts");
        request.fewest = c.fewest;
        // The case can be held by reference because chooseDarts returns before the loop moves on.
        request.onShown = [&c] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            Settle(dialog);
            for (const auto& [key, modifiers] : c.keys)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key, modifiers);
        };
        EXPECT_EQ(layer.chooseDarts(request), c.answer);
    }
}

TEST(QtDialogs, TheDartsQuestionStandsOverTheMiddleOfTheScoreWindowNotOverItsSheets)
{
    // A score window at the left of a large main window: the middle of the
    // main window would be over the right side's sheet.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 1400, 900);
    QMdiSubWindow* score = area->addSubWindow(new QWidget);
    // The middle of this window is at about x = 310 in the area, that of the main window at 700. A
    // dialog centred on the wrong one would be hundreds of pixels off, far beyond the 2 allowed
    // below.
    score->setGeometry(10, 10, 600, 400);
    main.show();
    main.activateWindow();
    // The request names no window, so the layer has to find the score window by itself. That needs
    // an active main window and, below, an active sub window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    area->setActiveSubWindow(score);
    QtDialogs layer;
    DartsRequest request;
    request.text = QStringLiteral("Number of darts");
    QPoint centre;
    request.onShown = [&centre] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Read while the dialog is still open; the Escape that follows ends it without an answer.
        centre = dialog->geometry().center();
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    EXPECT_EQ(layer.chooseDarts(request), std::nullopt);
    // The dialog's geometry is in screen coordinates, so the middle of the score window is mapped
    // to them before the two are compared.
    const QPoint middle = score->mapToGlobal(score->rect().center());
    EXPECT_LE((centre - middle).manhattanLength(), 2);
}

TEST(QtDialogs, TheDartsQuestionShowsOnlyTheCountsACheckoutCanTake)
{
    QtDialogs layer;
    // Goes one past 3 to cover the score that no count of darts can finish.
    for (int fewest = 1; fewest <= 4; ++fewest) {
        SCOPED_TRACE(fewest);
        DartsRequest request;
        request.text = QStringLiteral("Number of darts");
        request.fewest = fewest;
        request.onShown = [fewest] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            Settle(dialog);
            EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
            // The size is the same however many buttons are shown.
            EXPECT_EQ(dialog->size(), QSize(107, 92));
            QStringList captions;
            const auto buttons = dialog->findChildren<QPushButton*>();
            for (const QPushButton* button : buttons)
                captions << button->text();
            QStringList expected;
            // A fewest of 2 gives "2", "3" and "Cancel"; a fewest of 4 skips the loop and leaves
            // "Cancel" alone.
            for (int darts = fewest; darts <= 3; ++darts)
                expected << QString::number(darts);
            expected << QStringLiteral("Cancel");
            EXPECT_EQ(captions, expected);
            QLabel* text = dialog->findChild<QLabel*>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), QStringLiteral("Number of darts"));
            const QPalette& colours = text->palette();
            // Lightness runs from 0 to 255, so a gap above 100 keeps the text readable whatever
            // the two colours are.
            EXPECT_GT(std::abs(colours.color(QPalette::Window).lightness()
                               - colours.color(QPalette::WindowText).lightness()),
                      100)
                << "the question stands out from its panel";
            // With a fewest of 4 there is no "3" button and the lookup would give null, so the
            // answer comes from the key, which still counts.
            if (fewest <= 3)
                QTest::mouseClick(ButtonCaptioned(dialog, QStringLiteral("3")), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_3);
        };
        EXPECT_EQ(layer.chooseDarts(request), 3);
    }

    // Closed from outside, it answers nothing.
    DartsRequest request;
    request.onShown = [&layer] { layer.closeActive(); };
    EXPECT_EQ(layer.chooseDarts(request), std::nullopt);
}

TEST(QtDialogs, CloseActiveCancelsTheOpenQuestion)
{
    QtDialogs layer;
    // Button 1 is the cancel button here, yet closing from outside answers -1 and not 1, so a
    // caller can tell it from a pressed "Cancel".
    ChoiceRequest request = YesNo(0, 1);
    request.onShown = [&layer] { layer.closeActive(); };
    EXPECT_EQ(layer.choose(request), -1);

    // Here the layer is closed from the timer, which runs while inputText is still waiting.
    OnceDialogOpen([&layer](QWidget*) { layer.closeActive(); });
    EXPECT_EQ(layer.inputText({QStringLiteral("Name"), QStringLiteral("Name:"), QStringLiteral("x")}), std::nullopt);
    layer.closeActive();  // nothing open: nothing happens
}

TEST(QtDialogs, MessageBoxesAnswerWithThePressedButton)
{
    QtDialogs layer;
    MessageRequest request;
    request.kind = MsgKind::Confirmation;
    request.text = QStringLiteral("Delete?");
    request.caption = QStringLiteral("Players");
    request.buttons = {DialogResult::Yes, DialogResult::No};
    // The default is "No" and the test presses "Yes", so the answer must come from the button
    // pressed.
    request.defaultButton = DialogResult::No;
    OnceDialogOpen([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Players"));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    EXPECT_EQ(layer.message(request), DialogResult::Yes);

    // No buttons are named, so the request's own defaults apply. QMessageBox takes a single button
    // as its escape button, which is why Escape answers Ok here.
    MessageRequest error;
    error.kind = MsgKind::Error;
    error.text = QStringLiteral("Connection not assigned !");
    OnceDialogOpen([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(layer.message(error), DialogResult::Ok);
}

// A name in a question, a prompt or a message shows as it was typed: its
// "<b>" is no markup and its "&" no mark of a shortcut key.
TEST(QtDialogs, EveryQuestionShowsANameInItsTextAsTyped)
{
    // Accented letters, both kinds of quotes, a semicolon, an ampersand and a tag in one name, so
    // that a dialog reading its text as rich text or as a button caption would show something
    // else.
    const QString name = QString::fromUtf8("Zo\u00EB \"Zed\" \u00D8'Brien-\u0141u;&<b>");
    const QString text = QStringLiteral("Delete ") + name + QStringLiteral(" ?");
    QtDialogs layer;
    // Makes the action for one dialog. It holds copies of the text and of the label, since it runs
    // later from the timer; the label tells which question failed.
    const auto shownThenClosed = [text](const char* AQuestion) {
        return [text, AQuestion](QWidget* dialog) {
            EXPECT_TRUE(test::ShownTexts(*dialog).contains(text)) << AQuestion;
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
    };
    MessageRequest message;
    message.text = text;
    OnceDialogOpen(shownThenClosed("message"));
    // The answers here and below are of no interest; Escape just ends each dialog.
    layer.message(message);
    ChoiceRequest choice;
    choice.text = text;
    choice.buttons = {QStringLiteral("Delete"), QStringLiteral("Cancel")};
    OnceDialogOpen(shownThenClosed("choice"));
    layer.choose(choice);
    OnceDialogOpen(shownThenClosed("number"));
    layer.inputNumber({QStringLiteral("Tolvane"), text, 1, 0, 9});
    OnceDialogOpen(shownThenClosed("text"));
    layer.inputText({QStringLiteral("Tolvane"), text, name});
    OnceDialogOpen(shownThenClosed("item"));
    layer.chooseItem({QStringLiteral("Tolvane"), text, {name}, 0});
}

TEST(QtDialogs, NumberBoxTakesOnlyDigitsUpToTheLimitsLength)
{
    QtDialogs layer;
    // The fields are caption, prompt, starting value, lowest and highest value. The highest, 999,
    // has three digits and so limits the box to three.
    NumberInputRequest request{QStringLiteral("Tolvane"), QStringLiteral("Enter score"), 60, 0, 999};
    OnceDialogOpen([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("60"));
        // The starting value is selected, so the first accepted digit replaces it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("60"));
        // A refused letter must leave the text as it was and not wipe out the selected 60.
        QTest::keyClicks(edit, QStringLiteral("x"));
        EXPECT_EQ(edit->text(), QStringLiteral("60"));
        // "1" replaces the 60, "2" and "3" follow, and the "4" no longer fits.
        QTest::keyClicks(edit, QStringLiteral("1234"));
        EXPECT_EQ(edit->text(), QStringLiteral("123"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(layer.inputNumber(request), 123);

    OnceDialogOpen([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // An emptied box confirmed with Return gives 0, not the 60 it opened with.
    EXPECT_EQ(layer.inputNumber(request), 0);

    OnceDialogOpen([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Cancelling gives no value at all, which keeps it apart from an entered 0.
    EXPECT_EQ(layer.inputNumber(request), std::nullopt);

    // Where an empty box means no answer, OK on it answers as Cancel.
    request.emptyCancels = true;
    OnceDialogOpen([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(layer.inputNumber(request), std::nullopt);
    OnceDialogOpen([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // A typed 0 is still an answer; emptyCancels concerns just the box with nothing in it.
        QTest::keyClicks(edit, QStringLiteral("0"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(layer.inputNumber(request), 0);
}

TEST(QtDialogs, ItemAndTextInputsGiveTheirValues)
{
    QtDialogs layer;
    OnceDialogOpen([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        // The starting index 1 selects "B". The call returns an index as well, so choosing "C"
        // gives 2.
        EXPECT_EQ(input->textValue(), QStringLiteral("B"));
        input->setTextValue(QStringLiteral("C"));
        input->accept();
    });
    EXPECT_EQ(layer.chooseItem({QStringLiteral("Pick"), QStringLiteral("Board"),
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 1}),
              2);
    OnceDialogOpen([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        // Adding to the text in the box shows that it opened with the one from the request.
        input->setTextValue(input->textValue() + QStringLiteral("!"));
        input->accept();
    });
    EXPECT_EQ(layer.inputText({QStringLiteral("Name"), QStringLiteral("Name:"), QStringLiteral("Phil")}),
              QStringLiteral("Phil!"));

    // A memo box takes a text of several lines.
    OnceDialogOpen([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        // The fourth field of the request, true here, asks for the box of several lines; the line
        // break must come back in the answer.
        EXPECT_TRUE(input->testOption(QInputDialog::UsePlainTextEditForTextInput));
        const auto* memo = dialog->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->isVisible());
        input->setTextValue(QStringLiteral("Great match\nwell played"));
        input->accept();
    });
    EXPECT_EQ(layer.inputText({QStringLiteral("Post"), QStringLiteral("Comment"), QString(), true}),
              QStringLiteral("Great match\nwell played"));
}

TEST(QtDialogs, EveryDialogIsWideEnoughForItsLongCaption)
{
    const QString caption = QStringLiteral("Tolvane 1.0.0.0 www.tolvane.org");
    QtDialogs layer;
    // A window's own small dialog of a fixed size.
    QDialog own;
    own.setWindowTitle(caption);
    // A fixed size keeps a layout from widening the dialog, so runDialog itself has to make room
    // for the caption.
    own.setFixedSize(150, 80);
    MessageRequest message;
    message.text = QStringLiteral("Saved.");
    message.caption = caption;
    ChoiceRequest choice = YesNo(0, 1);
    choice.caption = caption;
    choice.text = QStringLiteral("Is this correct ?");
    choice.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    // Each entry pairs a label for failures with the call that opens the dialog. The calls hold
    // references to the requests above, which live until the test ends.
    const std::vector<std::pair<const char*, std::function<void()>>> asks{
        {"message", [&] { static_cast<void>(layer.message(message)); }},
        {"choice", [&] { static_cast<void>(layer.choose(choice)); }},
        {"text",
         [&] {
             static_cast<void>(layer.inputText({caption, QStringLiteral("Name:"), QStringLiteral("Phil")}));
         }},
        {"number",
         [&] {
             static_cast<void>(layer.inputNumber({caption, QStringLiteral("Enter score"), 60, 0, 999}));
         }},
        {"item",
         [&] {
             static_cast<void>(
                 layer.chooseItem({caption, QStringLiteral("Board"), {QStringLiteral("A"), QStringLiteral("B")}, 1}));
         }},
        {"own dialog", [&] { static_cast<void>(layer.runDialog(own)); }},
    };
    for (const auto& [name, ask] : asks) {
        // If the action does not run, both widths stay 0 and the check below fails, as 0 is not
        // greater than 60.
        int width = 0;
        int titleWidth = 0;
        OnceDialogOpen([&](QWidget* dialog) {
            width = dialog->width();
            // Measured in the dialog's own font, with 60 pixels more asked for below.
            titleWidth = dialog->fontMetrics().horizontalAdvance(caption);
            static_cast<QDialog*>(dialog)->reject();
        });
        ask();
        EXPECT_GT(width, titleWidth + 60) << name;
    }
}

TEST(QtDialogs, AShortMessageShowsItsShortCaptionWhole)
{
    // The window manager centres the title over the whole window, between
    // its icon on the left and its three buttons on the right (some 56
    // pixels a side), in a bold font.
    constexpr int kTitleBarSide = 56;
    QtDialogs layer;
    // The text of the message is so short that the box could end up narrower than its title bar
    // needs.
    for (const QString& caption : {QStringLiteral("Information"), QStringLiteral("Error"), QStringLiteral("Tolvane")}) {
        MessageRequest message;
        message.text = QStringLiteral("Export done !");
        message.caption = caption;
        int width = 0;
        int titleWidth = 0;
        OnceDialogOpen([&](QWidget* dialog) {
            width = dialog->width();
            QFont bold = dialog->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(caption);
            static_cast<QDialog*>(dialog)->reject();
        });
        static_cast<void>(layer.message(message));
        // The title is centred, so the wider side counts twice: a title of 70 pixels needs 70 + 2
        // * 56 = 182.
        EXPECT_GE(width, titleWidth + 2 * kTitleBarSide) << caption.toStdString();
    }
}

TEST(QtDialogs, FileDialogStartsWhereAskedAndGivesTheChosenFile)
{
    QTemporaryDir dir;
    // The file may be empty but must exist, since an open dialog accepts existing files. The
    // temporary QFile closes it at the end of the statement.
    QFile(dir.filePath(QStringLiteral("club.csv"))).open(QIODevice::WriteOnly);
    QtDialogs layer;
    FileRequest request;
    request.caption = QStringLiteral("Import players");
    request.filter = QStringLiteral("Comma separated files (*.csv);;All files (*)");
    request.initialDir = dir.path();
    request.defaultExt = QStringLiteral("csv");
    OnceDialogOpen([&dir](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Import players"));
        EXPECT_EQ(files->directory().absolutePath(), QDir(dir.path()).absolutePath());
        // The double semicolon separates the filters, so the request holds two.
        EXPECT_EQ(files->nameFilters().size(), 2);
        files->selectFile(dir.filePath(QStringLiteral("club.csv")));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual and still runs the file dialog's version.
        static_cast<QDialog*>(files)->accept();
    });
    EXPECT_EQ(layer.fileNames(request), QStringList{dir.filePath(QStringLiteral("club.csv"))});

    OnceDialogOpen([&layer](QWidget*) { layer.closeActive(); });
    // A closed dialog gives an empty list, which is how a caller sees that no file was chosen.
    EXPECT_TRUE(layer.fileNames(request).isEmpty());
}

// A save dialog opens on the type asked for; the name follows the type the
// operator chooses, a name typed without an extension takes the type's, and
// the chosen type comes back with the name.
TEST(QtDialogs, ASaveDialogShowsTheTypeAskedForAndTheNameFollowsTheTypeChosen)
{
    QTemporaryDir dir;
    QtDialogs layer;
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Save to Excel sheet");
    request.filter = QStringLiteral("Excel file (*.xlsx);;CSV file (*.csv)");
    // This is the second filter, so a dialog that ignored the request and opened on the first
    // would be noticed.
    request.selectedFilter = QStringLiteral("CSV file (*.csv)");
    request.initialDir = dir.path();
    request.fileName = QStringLiteral("WDFdraw.csv");
    request.defaultExt = QStringLiteral("csv");
    OnceDialogOpen([](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        // These are the object names in Qt's own file dialog. A native dialog of the desktop has
        // no such child widgets, so the test also needs the layer to use Qt's.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && name);
        EXPECT_EQ(types->currentText(), QStringLiteral("CSV file (*.csv)"));
        EXPECT_EQ(name->text(), QStringLiteral("WDFdraw.csv"));
        // The operator picks the workbook type in the box.
        types->setFocus();
        // Up goes from the second type to the first. A key press also raises the box's activated
        // signal, which setting the index from code would not.
        QTest::keyClick(types, Qt::Key_Up);
        EXPECT_EQ(types->currentText(), QStringLiteral("Excel file (*.xlsx)"));
        EXPECT_EQ(name->text(), QStringLiteral("WDFdraw.xlsx"));
        // The request's default extension is csv, but the type chosen since is the workbook, so
        // "cup" must become "cup.xlsx".
        name->setText(QStringLiteral("cup"));
        static_cast<QDialog*>(files)->accept();
    });
    const FileChoice chosen = layer.chooseFiles(request);
    EXPECT_EQ(chosen.names, QStringList{dir.filePath(QStringLiteral("cup.xlsx"))});
    EXPECT_EQ(chosen.filter, QStringLiteral("Excel file (*.xlsx)"));
}

// The question for a database file in AFolder.
FileRequest OpenDatabaseRequest(const QString& AFolder)
{
    FileRequest request;
    request.caption = QStringLiteral("Open database");
    // The words before the pattern, "Tolvane database", are also the kind that the file list is
    // expected to show for a .qov file.
    request.filter = QStringLiteral("Tolvane database (*.qov);;All files (*)");
    request.initialDir = AFolder;
    return request;
}

// The detail view names a file's kind by the filter that takes it, and shows
// its size, kind and date whole.
TEST(QtDialogs, TheFileListNamesEachKindAndShowsItsColumnsWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(DbConnection::CreateFile(dir.filePath(QStringLiteral("club.qov"))));
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // 300 KB give the size column a text of some length to make room for.
    notes.write(QByteArray(300 * 1024, 'x'));
    // Closing writes out what is still buffered, so the listing sees the full size.
    notes.close();
    QtDialogs layer;
    const FileRequest request = OpenDatabaseRequest(dir.path());
    OnceDialogOpen([&dir](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        // The dialog opens on the filter for .qov files. Both files have to be listed for the wait
        // for two rows below to end.
        files->selectNameFilter(QStringLiteral("All files (*)"));
        files->setViewMode(QFileDialog::Detail);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* view = dialog->findChild<QTreeView*>();
        ASSERT_TRUE(model && view);
        const QModelIndex folder = model->index(dir.path());
        // QFileSystemModel reads a folder in the background, so the rows turn up some time after
        // the folder is asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 2; }, 10000));
        const QModelIndex club = model->index(dir.filePath(QStringLiteral("club.qov")));
        const QModelIndex text = model->index(dir.filePath(QStringLiteral("notes.txt")));
        EXPECT_EQ(model->type(club), QStringLiteral("Tolvane database"));
        // A file that no filter but "All files" takes must not get the database's kind, yet still
        // has a kind of its own.
        EXPECT_NE(model->type(text), QStringLiteral("Tolvane database"));
        EXPECT_FALSE(model->type(text).isEmpty());
        const QHeaderView* header = view->header();
        // The width the column's texts need.
        const QAbstractItemView& texts = *view;
        const auto whole = [&] {
            // Starts at 1 because the names in column 0 may be cut short; they are checked for a
            // least width further down.
            for (int column = 1; column < header->count(); ++column)
                if (header->sectionSize(column) < texts.sizeHintForColumn(column))
                    return false;
            return true;
        };
        // The columns may get their widths after the rows arrive, hence the wait. The loop after
        // it checks again column by column, so that a failure names the column.
        EXPECT_TRUE(QTest::qWaitFor(whole, 2000));
        for (int column = 1; column < header->count(); ++column)
            EXPECT_GE(header->sectionSize(column), texts.sizeHintForColumn(column))
                << model->headerData(column, Qt::Horizontal).toString().toStdString();
        EXPECT_GT(header->sectionSize(0), 100) << "the names keep room";
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_TRUE(layer.fileNames(request).isEmpty());
}

// Whether another process finds a lock on the bytes where SQLite locks a
// database file: a child process asks the system (a process never conflicts
// with its own POSIX locks).
bool AnotherProcessSeesALock(const QString& AFile)
{
    // Encoded before the fork, so that the child makes plain system calls and allocates nothing.
    // That matters in a process with threads, where another thread may have held the allocator's
    // lock at the fork.
    const QByteArray name = QFile::encodeName(AFile);
    const pid_t child = ::fork();
    // The child leaves by _exit, which skips the exit handlers and static destructors it copied
    // from the test process.
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        // SQLite's lock bytes begin at this offset: one pending byte, one reserved byte and 510
        // shared ones, 512 in all.
        probe.l_start = 0x40000000;
        probe.l_len = 512;
        // F_GETLK takes no lock. It describes a conflicting one in the probe, or sets the type to
        // F_UNLCK if there is none. Asking for a write lock finds read locks too. A file that
        // cannot be opened counts as not locked.
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::_exit(locked ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was killed or ended in another way also counts as seeing no lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// Under POSIX, a process that closes any descriptor of a file loses all its locks on that file,
// even those taken through another descriptor. A file dialog that opens the database just to find
// its kind or picture would therefore unlock it for other processes.
TEST(QtDialogs, AFileDialogOverTheDatabaseFolderLeavesTheOpenDatabaseLocked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("club.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(file));
    DbConnection connection;
    connection.SetConnectionString(QStringLiteral("Data Source=") + file, file);
    ASSERT_TRUE(connection.Open());
    ASSERT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE Visits (Score INTEGER)")));
    // Without a lock at the start, the same check after the dialog would prove nothing.
    ASSERT_TRUE(AnotherProcessSeesALock(file)) << "the open connection holds its lock";

    QtDialogs layer;
    const FileRequest request = OpenDatabaseRequest(dir.path());
    OnceDialogOpen([&dir](QWidget* dialog) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex folder = model->index(dir.path());
        // The rows come once the folder's files have been looked at, with
        // their kinds and pictures; the view asks for both.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) > 0; }, 10000));
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex index = model->index(row, 0, folder);
            // Asks for the kind and the picture of each row, the two steps that could make the
            // dialog look into the file.
            EXPECT_FALSE(model->type(index).isEmpty());
            model->fileIcon(index);
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_TRUE(layer.fileNames(request).isEmpty());
    EXPECT_TRUE(AnotherProcessSeesALock(file)) << "listing the folder took the database's locks away";
    // The connection must still be able to write after the listing.
    EXPECT_TRUE(connection.Execute(QStringLiteral("INSERT INTO Visits VALUES (180)")));
}

}  // namespace

namespace {

TEST(QtDialogs, AMessageWithATimeOutClosesByItselfOnTop)
{
    QtDialogs layer;
    MessageRequest request;
    request.caption = QStringLiteral("Cricket");
    request.text = QStringLiteral("Game Shot, leg 1");
    request.timeoutMs = 1;
    bool onTop = false;
    // OnceDialogOpen is not used here because its queued rejection could close the box before the
    // time-out does. If no box is found, onTop stays false and the check below fails.
    QTimer::singleShot(0, qApp, [&onTop] {
        if (QWidget* box = QApplication::activeModalWidget())
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    // None is the answer when the time ran out, apart from any button the operator could press.
    EXPECT_EQ(layer.message(request), DialogResult::None);
    EXPECT_TRUE(onTop);
    // Pressed before the time is up, the button answers.
    request.timeoutMs = 60000;
    // A minute leaves ample time, so the click comes first and its button is the answer.
    OnceDialogOpen([](QWidget* ABox) { ButtonCaptioned(ABox, QStringLiteral("OK"))->click(); });
    EXPECT_EQ(layer.message(request), DialogResult::Ok);
}

}  // namespace
