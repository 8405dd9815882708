#include "platform/Dialogs.h"
#include "tests/ui/support/TypedKeys.h"
#include "ui/widgets/KeysTypedAhead.h"
#include "ui/widgets/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface_p.h>

#include <gtest/gtest.h>

#include <functional>

using namespace qov;
using namespace qov::test;
using namespace Qt::StringLiterals;

namespace {

// A window whose box asks a question of one kind on Enter (the box keeps
// its text), with the program's own dialog layer; every answer is noted.
class TypedAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scripted = SetDialogLayer(std::make_unique<QtDialogs>());
        Window.setCentralWidget(Box);
        Window.statusBar()->show();
        Window.resize(400, 200);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Box->setFocus();
        QObject::connect(Box, &QLineEdit::returnPressed, [this] { Answers << Ask(); });
    }

    void TearDown() override
    {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
        SetDialogLayer(std::move(Scripted));
    }

    QString Ask()
    {
        switch (Kind) {
        case TQuestionKind::Raised: {
            MessageRequest request;
            request.kind = MsgKind::Confirmation;
            request.text = u"Replace the entry?"_s;
            request.buttons = {DialogResult::Yes, DialogResult::No};
            request.defaultButton = DialogResult::No;
            const DialogResult answer = Dialogs().message(request);
            if (answer == DialogResult::Yes && DropBoxOnYes)
                delete Box.data();
            return answer == DialogResult::Yes ? u"Yes"_s : answer == DialogResult::No ? u"No"_s : u"-"_s;
        }
        case TQuestionKind::Asked:
            return Dialogs().inputText({u"New tournament"_s, u"Title of the new tournament:"_s, {}}).value_or(u"-"_s);
        case TQuestionKind::Darts: {
            DartsRequest request;
            request.text = u"Number of darts"_s;
            const std::optional<int> darts = Dialogs().chooseDarts(request);
            return darts ? QString::number(*darts) : u"-"_s;
        }
        }
        return {};
    }

    static bool QuestionOpen() { return QApplication::activeModalWidget() != nullptr; }
    static bool QuestionOpenOver(const QWidget& AWidget) { return QApplication::activeModalWidget() != &AWidget; }

    // Runs the keys queued until the last is in, the questions are answered
    // and the keys held are back.
    static void Settle()
    {
        bool typed = false;
        TypedKeys::Then([&typed] { typed = true; });
        // A question that no key answers fails the case instead of waiting.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a question stayed open";
                open->close();
            }
        });
        watchdog.start(8000);
        EXPECT_TRUE(
            QTest::qWaitFor([&typed] { return typed && !QuestionOpen() && !Dialogs().keysTypedAhead(); }, 10000));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<DialogLayer> Scripted;
    QMainWindow Window;
    QPointer<QLineEdit> Box = new QLineEdit;
    TQuestionKind Kind = TQuestionKind::Raised;
    bool DropBoxOnYes = false;
    QStringList Answers;
};

}  // namespace

TEST_F(TypedAheadTest, EachKindOfQuestionTakesTheKeysMeantForIt)
{
    struct Case {
        const char* Name;
        TQuestionKind Kind;
        std::function<void(TypedKeys&)> Keys;
        QStringList Answers;
        QString Box;
    };
    const Case cases[] = {
        // Raised in the middle of typing: the keys that run on (a Space, the
        // default button's key, among them) are held and given back in
        // order; the key after a pause to read answers.
        {"raised, typed on",
         TQuestionKind::Raised,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"ab\n cd"_s, 20);
             AKeys.TypeAfter(1500, u"y"_s);
         },
         {u"Yes"_s},
         u"ab cd"_s},
        {"raised, read",
         TQuestionKind::Raised,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"ab\n"_s, 20);
             AKeys.TypeAfter(900, u" "_s);
         },
         {u"No"_s},
         u"ab"_s},
        // Asked for by a command: what is typed at once is the answer.
        {"asked",
         TQuestionKind::Asked,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"x\n"_s, 80);
             AKeys.Type(u"Spring Open"_s, 80);
             AKeys.TypeAfter(1500, u"\n"_s);
         },
         {u"Spring Open"_s},
         u"x"_s},
        // The darts of a checkout typed ahead answer; the next visit typed
        // on without them leaves the question open, nothing in the box.
        {"darts", TQuestionKind::Darts, [](TypedKeys& AKeys) { AKeys.Type(u"56\n3"_s, 20); }, {u"3"_s}, u"56"_s},
        {"darts skipped",
         TQuestionKind::Darts,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"56\n60\n"_s, 20);
             TypedKeys::Then([] { EXPECT_TRUE(QuestionOpen()) << "the Enter of the next visit cancelled it"; });
             AKeys.TypeAfter(1500, u"\x1b"_s);
         },
         {u"-"_s},
         u"56"_s},
    };
    ulong start = 100000;
    for (const TKeyboardAt at : {TKeyboardAt::Question, TKeyboardAt::TypedIn}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(at == TKeyboardAt::Question ? "on the question" : "before the question had the keyboard");
            Kind = c.Kind;
            Answers.clear();
            Box->clear();
            TypedKeys keys(Window, start, at);
            start += 100000;
            c.Keys(keys);
            Settle();
            EXPECT_EQ(Answers, c.Answers);
            EXPECT_EQ(Box->text(), c.Box);
        }
    }
}

TEST_F(TypedAheadTest, ALetterAnInputMethodMadeGoesWhereItsKeysGo)
{
    // The input method hands its letter to the widget that has the keyboard,
    // which may be the box behind a question: the letter goes, in order with
    // the keys around it, where a key typed then would have gone.
    struct Case {
        const char* Name;
        TQuestionKind Kind;
        std::function<void(TypedKeys&)> Keys;
        QStringList Answers;
        QString Box;
    };
    const Case cases[] = {
        {"raised, typed on",
         TQuestionKind::Raised,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"ab\nZo"_s, 20);
             AKeys.TypeComposed(u"\u00EB"_s, 20);
             AKeys.Type(u" Q"_s, 20);
             AKeys.TypeAfter(1500, u"y"_s);
         },
         {u"Yes"_s},
         u"abZo\u00EB Q"_s},
        {"asked",
         TQuestionKind::Asked,
         [](TypedKeys& AKeys) {
             AKeys.Type(u"x\nZo"_s, 20);
             AKeys.TypeComposed(u"\u00EB"_s, 20);
             AKeys.Type(u" Cup"_s, 20);
             AKeys.TypeAfter(1500, u"\n"_s);
         },
         {u"Zo\u00EB Cup"_s},
         u"x"_s},
    };
    ulong start = 100000;
    for (const TKeyboardAt at : {TKeyboardAt::Question, TKeyboardAt::TypedIn}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(at == TKeyboardAt::Question ? "on the question" : "before the question had the keyboard");
            Kind = c.Kind;
            Answers.clear();
            Box->clear();
            TypedKeys keys(Window, start, at);
            start += 100000;
            c.Keys(keys);
            Settle();
            EXPECT_EQ(Answers, c.Answers);
            EXPECT_EQ(Box->text(), c.Box);
        }
    }
}

TEST_F(TypedAheadTest, KeysHeldForABoxThatIsGoneAreNamedInTheStatusBar)
{
    DropBoxOnYes = true;
    TypedKeys keys(Window, 100000);
    keys.Type(u"ab\ncd"_s, 20);
    keys.TypeAfter(1500, u"y"_s);
    Settle();
    EXPECT_EQ(Answers, QStringList{u"Yes"_s});
    EXPECT_EQ(Box, nullptr);
    EXPECT_TRUE(Window.statusBar()->currentMessage().contains(u"cd"_s))
        << Window.statusBar()->currentMessage().toStdString();
}

TEST_F(TypedAheadTest, KeysHeldForAMessageInADialogGoBackToTheDialogsBox)
{
    // A dialog asked for by a command, whose box raises a message in the
    // middle of the typing: the keys that run on come back to the dialog's
    // box, not to the box behind the dialog. The dialog is closed once its
    // box has as many letters as were typed into it.
    QObject::disconnect(Box, &QLineEdit::returnPressed, nullptr, nullptr);
    QString typedInDialog;
    QObject::connect(Box, &QLineEdit::returnPressed, [this, &typedInDialog] {
        QDialog dialog(&Window);
        auto* inner = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(inner);
        QObject::connect(inner, &QLineEdit::returnPressed, [this] { Answers << Ask(); });
        QTimer typed;
        QObject::connect(&typed, &QTimer::timeout, [&dialog, inner] {
            if (inner->text().size() >= 6 && !Dialogs().keysTypedAhead() && !QuestionOpenOver(dialog))
                dialog.accept();
        });
        typed.start(50);
        Dialogs().runDialog(dialog);
        typedInDialog = inner->text();
    });
    ulong start = 100000;
    for (const TKeyboardAt at : {TKeyboardAt::Question, TKeyboardAt::TypedIn}) {
        SCOPED_TRACE(at == TKeyboardAt::Question ? "on the question" : "before the question had the keyboard");
        Answers.clear();
        Box->clear();
        typedInDialog.clear();
        TypedKeys keys(Window, start, at);
        start += 100000;
        keys.Type(u"x\n"_s, 20);
        keys.TypeAfter(1000, u"ab\ncd"_s, 20);
        keys.TypeAfter(1500, u" "_s);
        keys.TypeAfter(1000, u"ef"_s, 20);
        Settle();
        EXPECT_EQ(Answers, QStringList{u"No"_s});
        EXPECT_EQ(typedInDialog, u"abcdef"_s);
        EXPECT_EQ(Box->text(), u"x"_s);
    }
}

TEST_F(TypedAheadTest, KeysTypedOnAfterAClickThatRaisedAMessageGoBackToTheBoxTypedIn)
{
    // A dialog asked for by a command, whose "Save" refuses a name of one
    // letter: "Save" clicked, which takes the keyboard, and the name typed
    // on at once, a letter of the input method among it. The keys held for
    // the refusal come back to the dialog's box, not to the button clicked
    // nor to the box behind the dialog.
    QObject::disconnect(Box, &QLineEdit::returnPressed, nullptr, nullptr);
    QString saved;
    TypedKeys* typing = nullptr;
    QObject::connect(Box, &QLineEdit::returnPressed, [this, &saved, &typing] {
        QDialog dialog(&Window);
        auto* name = new QLineEdit(&dialog);
        auto* save = new QPushButton(u"Save"_s, &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(save);
        name->setFocus();
        QObject::connect(save, &QPushButton::clicked, [this, &dialog, name] {
            if (name->text().size() < 2)
                Answers << Ask();
            else
                dialog.accept();
        });
        typing->TypeAfter(1000, u"Z"_s, 20);
        typing->Click(*save, 300);
        typing->Type(u"o"_s, 20);
        typing->TypeComposed(u"\u00EB"_s, 20);
        typing->Type(u" Q"_s, 20);
        typing->TypeAfter(1500, u" "_s);
        // "Save" clicked again once the refusal is answered and the keys
        // held for it are back.
        QTimer again;
        QObject::connect(&again, &QTimer::timeout, [this, &dialog, &again, save] {
            if (!Answers.isEmpty() && !Dialogs().keysTypedAhead() && !QuestionOpenOver(dialog)) {
                again.stop();
                save->click();
            }
        });
        again.start(50);
        Dialogs().runDialog(dialog);
        saved = name->text();
    });
    ulong start = 100000;
    for (const TKeyboardAt at : {TKeyboardAt::Question, TKeyboardAt::TypedIn}) {
        SCOPED_TRACE(at == TKeyboardAt::Question ? "on the question" : "before the question had the keyboard");
        Answers.clear();
        Box->clear();
        saved.clear();
        TypedKeys keys(Window, start, at);
        typing = &keys;
        start += 100000;
        keys.Type(u"x\n"_s, 20);
        Settle();
        EXPECT_EQ(Answers, QStringList{u"No"_s});
        EXPECT_EQ(saved, u"Zo\u00EB Q"_s);
        EXPECT_EQ(Box->text(), u"x"_s);
    }
}

TEST_F(TypedAheadTest, AQuestionOpenedByAClickIsReadFromWhenItShowed)
{
    // A click raises a question and its answer opens a dialog: the keys
    // typed at once after the click neither answer the question nor reach
    // the dialog or press the button clicked; the status bar names them.
    TypedKeys keys(Window, 100000);
    auto* create = new QPushButton(u"New"_s);
    Window.statusBar()->addPermanentWidget(create);
    QObject::connect(create, &QPushButton::clicked, [this, &keys] {
        Answers << Ask();
        // The title is typed once the dialog could be read.
        keys.TypeAfter(1000, u"Spring Open\n"_s, 20);
        Answers << Dialogs().inputText({u"New tournament"_s, u"Title of the new tournament:"_s, {}}).value_or(u"-"_s);
    });
    keys.Click(*create, 1000);
    keys.Type(u"Autumn Cup\n"_s, 20);
    keys.TypeAfter(1500, u" "_s);
    Settle();
    EXPECT_EQ(Answers, (QStringList{u"No"_s, u"Spring Open"_s}));
    EXPECT_EQ(Box->text(), QString());
    EXPECT_TRUE(Window.statusBar()->currentMessage().contains(u"Autumn Cup"_s))
        << Window.statusBar()->currentMessage().toStdString();
}

TEST_F(TypedAheadTest, KeysHeldForAWidgetThatTakesNoCharactersAreNamedInTheStatusBar)
{
    // A click raises a question while the keyboard is on a widget that takes
    // no characters: the keys typed at once after the click are held, and
    // given back they would press the widget, pick an item in it or go
    // nowhere. They are named in the status bar instead, and the widget is
    // as it was.
    struct Case {
        const char* Name;
        std::function<QWidget*()> Make;
        std::function<QString(const QWidget&)> State;
    };
    int pressed = 0;
    const QStringList items{u"Spring Open"_s, u"Autumn Cup"_s};
    const Case cases[] = {
        {"button",
         [&pressed] {
             auto* button = new QPushButton(u"Ok"_s);
             QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
             return button;
         },
         [&pressed](const QWidget&) { return QString::number(pressed); }},
        {"list",
         [&items] {
             auto* list = new QListWidget;
             list->addItems(items);
             list->setCurrentRow(0);
             return list;
         },
         [](const QWidget& AWidget) { return static_cast<const QListWidget&>(AWidget).currentItem()->text(); }},
        {"combo box",
         [&items] {
             auto* combo = new QComboBox;
             combo->addItems(items);
             return combo;
         },
         [](const QWidget& AWidget) { return static_cast<const QComboBox&>(AWidget).currentText(); }},
        // A pane that has the keyboard but takes no key: given back, the
        // keys would go nowhere, unnamed.
        {"pane",
         [] {
             auto* pane = new QWidget;
             pane->setFocusPolicy(Qt::StrongFocus);
             return pane;
         },
         [](const QWidget&) { return QString(); }},
    };
    auto* create = new QPushButton(u"New"_s);
    create->setFocusPolicy(Qt::NoFocus);
    Window.statusBar()->addPermanentWidget(create);
    QObject::connect(create, &QPushButton::clicked, [this] { Answers << Ask(); });
    ulong start = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget* widget = c.Make();
        Window.setCentralWidget(widget);
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        widget->show();
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
        const QString before = c.State(*widget);
        Answers.clear();
        Window.statusBar()->clearMessage();
        TypedKeys keys(Window, start);
        start += 100000;
        keys.Click(*create, 1000);
        keys.Type(u"Autumn Cup\n"_s, 20);
        keys.TypeAfter(1500, u"n"_s);
        Settle();
        EXPECT_EQ(Answers, QStringList{u"No"_s});
        EXPECT_EQ(c.State(*widget), before);
        EXPECT_TRUE(Window.statusBar()->currentMessage().contains(u"Autumn Cup"_s))
            << Window.statusBar()->currentMessage().toStdString();
    }
}

TEST_F(TypedAheadTest, AKeyHeldDownRepeatsForThePressThatBeganIt)
{
    // A Space pressed at once after a raised question showed and held down
    // past the pause to read: its repeats, marked as such or not, are held
    // with it and never press the question's button; they come back to the
    // box after the answer.
    ulong start = 100000;
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "repeats marked" : "repeats not marked");
        Answers.clear();
        Box->clear();
        TypedKeys keys(Window, start);
        start += 100000;
        keys.Type(u"ab\n"_s, 20);
        keys.Hold(u' ', 50, 800, marked);
        keys.TypeAfter(1500, u"y"_s);
        Settle();
        EXPECT_EQ(Answers, QStringList{u"Yes"_s});
        EXPECT_TRUE(Box->text().startsWith(u"ab "_s)) << Box->text().toStdString();
        EXPECT_EQ(Box->text().trimmed(), u"ab"_s);
    }
}

TEST_F(TypedAheadTest, ALineCancelledComesBackAfterTheKeysTypedAhead)
{
    // The line of a box comes back once the keys held are in: into the box
    // when they left it empty or blank (the Spaces of a key held), else it
    // is named in the status bar.
    struct Case {
        QString Typed;
        QString Box;
        bool Named;
    };
    const Case cases[] = {
        {u"Dave Dunn\n"_s, u"Carl Cole"_s, false}, {u"Da"_s, u"Da"_s, true}, {u"    "_s, u"Carl Cole"_s, false}};
    QObject::disconnect(Box, &QLineEdit::returnPressed, nullptr, nullptr);
    QObject::connect(Box, &QLineEdit::returnPressed, [this] {
        const QString line = Box->text();
        Box->clear();
        if (line == u"Carl Cole"_s && Ask() != u"Yes"_s)
            PutLineBack(*Box, line);
        else
            Answers << line;
    });
    ulong start = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Window.statusBar()->clearMessage();
        Box->clear();
        Answers.clear();
        TypedKeys keys(Window, start);
        start += 100000;
        keys.Type(u"Carl Cole\n"_s + c.Typed, 20);
        keys.TypeAfter(1500, u"n"_s);
        Settle();
        EXPECT_EQ(Box->text(), c.Box);
        EXPECT_EQ(Window.statusBar()->currentMessage().contains(u"Carl Cole"_s), c.Named);
    }
}

TEST(KeysTypedAheadPlain, WithTheWindowSystemsHandlerTakenKeysComeAsTheyAreAndTheStatusBarSaysSo)
{
    // Another handler of the window system's events installed first: the
    // keys are taken as a plain Qt program takes them, said once the main
    // window shows.
    QWindowSystemEventHandler other;
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&other);
    KeysTypedAhead keys;
    EXPECT_FALSE(keys.Plain().isEmpty());
    QMainWindow window;
    window.statusBar()->show();
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.statusBar()->currentMessage().isEmpty(); }, 5000));
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(u"taken as they come"_s))
        << window.statusBar()->currentMessage().toStdString();
}
