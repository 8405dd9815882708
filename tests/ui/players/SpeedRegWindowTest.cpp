#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/players/SpeedRegWindow.h"
#include "ui/widgets/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The window on the team Riverside, chosen, and the player type "Women".
class SpeedRegWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        River = AddTeam(u"Riverside"_s, u"RIV"_s);
        Window = std::make_unique<TfrmSpeedreg>(Db(), TSpeedKind::skPlayers, &Main);
        QComboBox& teams = *Window->Teams();
        teams.setCurrentIndex(teams.findData(River));
        ASSERT_GT(teams.currentIndex(), 0);
        Window->PlayerTypes()->setCurrentIndex(1);
    }

    void TearDown() override
    {
        Window.reset();
        RegisterTest::TearDown();
    }

    test::MessageLog Main;
    std::unique_ptr<TfrmSpeedreg> Window;
    int River = 0;
};

// Keys as a keyboard gives them: queued with the time they were typed, each
// taken, when its turn comes, by the question open then (as one that takes
// the keyboard at once would), else by the typing window.
class Keyboard {
public:
    Keyboard(QWidget& AWindow, ulong AStart) : FWindow(&AWindow), FTime(AStart) {}

    // Queues the keys of AText (a "\n" is Enter), AStep ms apart.
    void Type(const QString& AText, ulong AStep = 10)
    {
        for (const QChar c : AText) {
            FTime += AStep;
            if (c == u'\n')
                Queue(Qt::Key_Return, u"\r"_s);
            else
                Queue(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
        }
    }
    // Queues one key typed APause ms after the last.
    void Press(Qt::Key AKey, ulong APause)
    {
        FTime += APause;
        Queue(AKey, QString());
    }
    // Queues AStep to run after the keys queued so far.
    static void Then(std::function<void()> AStep)
    {
        QMetaObject::invokeMethod(qApp, std::move(AStep), Qt::QueuedConnection);
    }

private:
    void Queue(int AKey, const QString& AText)
    {
        const ulong time = FTime;
        Then([typist = FWindow, AKey, AText, time] {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                const QWidget* modal = QApplication::activeModalWidget();
                QWindow* window = (modal ? modal : typist.data())->windowHandle();
                ASSERT_NE(window, nullptr);
                QKeyEvent key(type, AKey, Qt::NoModifier, AText);
                key.setTimestamp(time);
                QCoreApplication::sendEvent(window, &key);
            }
        });
    }

    QPointer<QWidget> FWindow;
    ulong FTime;
};

// The window shown with the keyboard in its name box and the program's own
// dialogs; the scripted answerer is back when the case ends.
class SpeedRegTypingTest : public SpeedRegWindowTest {
protected:
    void SetUp() override
    {
        SpeedRegWindowTest::SetUp();
        Scripted = SetDialogLayer(std::make_unique<QtDialogs>());
        Window->show();
        // A message box (a refused line) is noted and closed, so that a
        // failing case never waits on it.
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Refused << box->text();
                box->reject();
            }
        });
        Watch.start(0);
    }

    void TearDown() override
    {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
        SetDialogLayer(std::move(Scripted));
        SpeedRegWindowTest::TearDown();
    }

    // The window active, the keyboard in its name box.
    void Activate()
    {
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Window->NameBox()->setFocus();
    }

    // Runs the queued keys and steps until ADone holds (or nothing is left).
    static void RunUntil(const std::function<bool()>& ADone)
    {
        for (int round = 0; round < 50 && !ADone(); ++round)
            QCoreApplication::processEvents();
    }

    static QString OpenQuestion()
    {
        QWidget* open = QApplication::activeModalWidget();
        const QLabel* text = open ? open->findChild<QLabel*>() : nullptr;
        return text ? text->text() : QString();
    }

    std::unique_ptr<DialogLayer> Scripted;
    QTimer Watch;
    QStringList Refused;
};

}  // namespace

TEST_F(SpeedRegTypingTest, KeysTypedAheadNeverAnswerTheSameNameQuestion)
{
    const int hill = AddTeam(u"Hillside"_s, u"HIL"_s);
    const int carl = AddPlayer(u"Carl"_s, u"Cole"_s, 1, hill);
    const QString carlsTeam = u"SELECT Team FROM Players WHERE Id=%1"_s.arg(carl);
    const QString question = u"Player Carl Cole exist. Overwrite or create new player with same name ?"_s;

    struct Case {
        const char* Answer;
        QString TypedOn;  // typed at once after the stored name's line
        std::function<void(Keyboard&)> Give;
        int CarlRows;    // players named Carl Cole afterwards
        bool CarlMoved;  // the stored Carl Cole in the window's team
        QString Box;     // the name box at the end
    };
    const Case cases[] = {
        // Esc pressed after a pause: Cancel; the line comes back to be
        // changed once the line typed ahead is in.
        {"Esc", u"Dave Dunn\n"_s, [](Keyboard& AKeys) { AKeys.Press(Qt::Key_Escape, 1500); }, 1, false, u"Carl Cole"_s},
        // Space after a pause presses the default button, Overwrite.
        {"Space", u"Dave Dunn\n"_s, [](Keyboard& AKeys) { AKeys.Press(Qt::Key_Space, 1500); }, 1, true, {}},
        // A click on New.
        {"New",
         u"Dave Dunn\n"_s,
         [](Keyboard&) {
             Keyboard::Then([] {
                 for (QPushButton* button : QApplication::activeModalWidget()->findChildren<QPushButton*>())
                     if (button->text() == u"New"_s)
                         QTest::mouseClick(button, Qt::LeftButton);
             });
         },
         2,
         false,
         {}},
        // An Esc 300 ms after the question showed runs on from the typing and
        // is held; the Esc after a pause cancels, the line comes back and the
        // held Esc does nothing to it.
        {"quick Esc",
         {},
         [](Keyboard& AKeys) {
             AKeys.Press(Qt::Key_Escape, 300);
             AKeys.Press(Qt::Key_Escape, 1500);
         },
         1,
         false,
         u"Carl Cole"_s},
    };
    ulong start = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        Exec(u"UPDATE Players SET Team=%1 WHERE Id=%2"_s.arg(hill).arg(carl));
        Exec(u"DELETE FROM Players WHERE Id<>%1"_s.arg(carl));
        Window->Saved()->clear();
        Window->NameBox()->clear();
        Activate();
        Keyboard keys(*Window, start);
        start += 100000;
        // The stored name's line and what is typed on at once: those keys
        // reach the question as it shows.
        keys.Type(u"Carl Cole\n"_s + c.TypedOn);
        bool seen = false;
        Keyboard::Then([&] {
            // Every key typed ahead is in and the question still waits.
            seen = true;
            EXPECT_EQ(OpenQuestion(), question);
            EXPECT_EQ(Number(carlsTeam), hill);
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
            EXPECT_EQ(Dialogs().keysTypedAhead(), !c.TypedOn.isEmpty());
        });
        c.Give(keys);
        RunUntil([&] { return seen && !QApplication::activeModalWidget() && !Dialogs().keysTypedAhead(); });
        ASSERT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Window->isVisible());
        // The line typed ahead is registered after the answer; nothing was
        // refused.
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Firstname='Dave' AND Lastname='Dunn'"_s),
                  c.TypedOn.isEmpty() ? 0 : 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Cole'"_s), c.CarlRows);
        EXPECT_EQ(Number(carlsTeam), c.CarlMoved ? River : hill);
        EXPECT_EQ(Window->NameBox()->text(), c.Box);
        EXPECT_TRUE(Refused.isEmpty()) << Refused.join(u'|').toStdString();
    }
}

TEST_F(SpeedRegWindowTest, NamesTypedWithEnterAreSavedAndListed)
{
    EXPECT_EQ(Window->windowTitle(), u"Players - Speed registering"_s);
    QTest::keyClicks(Window->NameBox(), u" Ann Lee "_s);
    QTest::keyClick(Window->NameBox(), Qt::Key_Return);
    EXPECT_TRUE(Window->NameBox()->text().isEmpty());
    ASSERT_EQ(Window->Saved()->count(), 1);
    EXPECT_EQ(Window->Saved()->item(0)->text(), u"Lee, Ann-Riverside"_s);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Lastname='Lee'"_s), 1);
    EXPECT_EQ(Window->StatusText(), u"1 players"_s);
    EXPECT_EQ(std::ranges::count(Main.LParams(msg::mainwindow::Command), msg::mainwindow::mcRegistersReload), 1);

    // A single word is refused, the box emptied all the same.
    QTest::keyClicks(Window->NameBox(), u"Madonna"_s);
    QTest::keyClick(Window->NameBox(), Qt::Key_Return);
    EXPECT_TRUE(Window->NameBox()->text().isEmpty());
    EXPECT_TRUE(Script().MessageTexts().join(u'|').contains(u"First or last name missing!"_s));
    EXPECT_EQ(Window->Saved()->count(), 1);
}

TEST_F(SpeedRegWindowTest, AnImportReportsItsSkippedLinesAndListsTheRest)
{
    Window->ImportLines({u"Ann Lee\r"_s, u"Madonna\r"_s, u"Bob Hart\r"_s, u""_s}, 1);
    EXPECT_EQ(Window->Saved()->count(), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    const QString report = Script().MessageTexts().join(u'|');
    EXPECT_TRUE(report.contains(u"2 players imported."_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"1 lines skipped:"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Line 2 \"Madonna\""_s)) << report.toStdString();

    // A file of another format than the item chosen imports nothing and says
    // nothing.
    Script().ClearShown();
    Window->ImportLines({u"Cy Fox;Riverside"_s}, 1);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
}

TEST_F(SpeedRegWindowTest, AStoredNameIsAskedAboutBeforeAnythingIsSaved)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 1, River);
    const QString question = u"Player Ann Lee exist. Overwrite or create new player with same name ?"_s;
    Script().Choose(1);  // New
    QTest::keyClicks(Window->NameBox(), u"Ann Lee"_s);
    QTest::keyClick(Window->NameBox(), Qt::Key_Return);
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown()[0].text, question);
    EXPECT_EQ(Script().Shown()[0].buttons, (QStringList{u"Overwrite"_s, u"New"_s, u"Cancel"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    EXPECT_EQ(Window->Saved()->count(), 1);
    EXPECT_TRUE(Window->NameBox()->text().isEmpty());

    // Cancel keeps the typed name in the box to be changed; nothing saved.
    Script().ClearShown();
    Script().Choose(2);
    QTest::keyClicks(Window->NameBox(), u"Ann Lee"_s);
    QTest::keyClick(Window->NameBox(), Qt::Key_Return);
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown()[0].text, question);
    EXPECT_EQ(Window->NameBox()->text(), u"Ann Lee"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    EXPECT_EQ(Window->Saved()->count(), 1);
    Window->NameBox()->clear();

    // In a file each stored name is asked in turn; Cancel skips its line.
    Script().ClearShown();
    Script().Choose(2);
    Window->ImportLines({u"Ann Lee\r"_s, u"Bob Hart\r"_s}, 1);
    ASSERT_GE(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown()[0].text, question);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Hart'"_s), 1);
    EXPECT_TRUE(Script().MessageTexts().join(u'|').contains(u"Line 1 \"Ann Lee\": not saved"_s))
        << Script().MessageTexts().join(u'|').toStdString();
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(SpeedRegWindowTest, EachKindHasItsOwnWordsAndTypes)
{
    struct Case {
        TSpeedKind Kind;
        const char* Caption;
        int Width;
        int Types;
        int Length;
    };
    const Case cases[] = {
        {TSpeedKind::skPlayers, "Players - Speed registering", 276, 5, 40},
        {TSpeedKind::skPairs, "Speed register pairs", 380, 6, 41},
        {TSpeedKind::skTriples, "Speed register triples", 390, 3, 62},
    };
    for (const Case& c : cases) {
        const TfrmSpeedreg window(Db(), c.Kind, &Main);
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(window.width(), c.Width) << c.Caption;
        EXPECT_EQ(window.PlayerTypes()->count(), c.Types) << c.Caption;
        window.NameBox()->setText(QString(100, u'x'));
        EXPECT_EQ(window.NameBox()->text().size(), c.Length) << c.Caption;
    }
    // Pairs and triples open on "NO TEAM" when there is one, else on no team.
    const TfrmSpeedreg pairs(Db(), TSpeedKind::skPairs, &Main);
    EXPECT_EQ(pairs.Teams()->currentText().toUpper(), u"NO TEAM"_s);
    Exec(u"DELETE FROM Teams WHERE UPPER(Name)='NO TEAM'"_s);
    const TfrmSpeedreg triples(Db(), TSpeedKind::skTriples, &Main);
    EXPECT_EQ(triples.Teams()->currentIndex(), -1);
}

TEST_F(SpeedRegWindowTest, PairsTypedAndImportedAreListedAndCounted)
{
    TfrmSpeedreg window(Db(), TSpeedKind::skPairs, &Main);
    window.Teams()->setCurrentIndex(window.Teams()->findData(River));
    window.PlayerTypes()->setCurrentIndex(5);
    QTest::keyClicks(window.NameBox(), u"Ann Lee/Bob Hart"_s);
    QTest::keyClick(window.NameBox(), Qt::Key_Return);
    EXPECT_TRUE(window.NameBox()->text().isEmpty());
    ASSERT_EQ(window.Saved()->count(), 1);
    EXPECT_EQ(window.Saved()->item(0)->text(), u"Ann Lee/Bob Hart - Riverside"_s);
    EXPECT_EQ(window.StatusText(), u"1 pairs"_s);

    // A pair without "/" is refused with its message.
    QTest::keyClicks(window.NameBox(), u"Cy Fox Dan Kim"_s);
    QTest::keyClick(window.NameBox(), Qt::Key_Return);
    EXPECT_TRUE(Script().MessageTexts().join(u'|').contains(u"No separator found in player names!"_s));
    EXPECT_EQ(window.Saved()->count(), 1);

    Script().ClearShown();
    window.ImportLines({u"Cy Fox/Dan Kim\r"_s, u"Eve Orr\r"_s, u"Fay Poe/Gus Ray\r"_s}, 1);
    EXPECT_EQ(window.Saved()->count(), 3);
    EXPECT_EQ(window.StatusText(), u"3 pairs"_s);
    const QString report = Script().MessageTexts().join(u'|');
    EXPECT_TRUE(report.contains(u"2 pairs imported."_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Line 2 \"Eve Orr\": No separator found in player names!"_s)) << report.toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 3);
}

// The box is emptied as its line is taken: what the operator types on while
// the line is still being saved or asked about (here: while the same-name
// question of its first name is on screen) begins the next line, whatever
// the answer. A cancelled line comes back only into an empty box.
TEST_F(SpeedRegWindowTest, WhatIsTypedWhileALineIsTakenIsKeptForTheNext)
{
    AddPlayer(u"Adam"_s, u"Archer"_s, 0, River);
    struct Case {
        const char* Name;
        int Answer;  // 0 Overwrite, 1 New, 2 Cancel
        QString TypedOn;
        QString Box;
        int Pairs;
    };
    const Case cases[] = {
        {"overwritten", 0, u"Carl Cole/Dave Dunn"_s, u"Carl Cole/Dave Dunn"_s, 1},
        {"a new player", 1, u"Carl Cole/Dave Dunn"_s, u"Carl Cole/Dave Dunn"_s, 1},
        {"cancelled", 2, u"Carl Cole"_s, u"Carl Cole"_s, 0},
        {"cancelled, nothing typed on", 2, QString(), u"Adam Archer/Ben Bolt"_s, 0},
    };
    for (const Case& c : cases) {
        Exec(u"DELETE FROM Pairs"_s);
        Exec(u"DELETE FROM Players WHERE Lastname<>'Archer'"_s);
        TfrmSpeedreg window(Db(), TSpeedKind::skPairs, &Main);
        window.Teams()->setCurrentIndex(window.Teams()->findData(River));
        QLineEdit& box = *window.NameBox();
        Script().Choose(c.Answer, [&box, &c] { QTest::keyClicks(&box, c.TypedOn); });
        QTest::keyClicks(&box, u"Adam Archer/Ben Bolt"_s);
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.text(), c.Box) << c.Name;
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), c.Pairs) << c.Name;
        EXPECT_EQ(window.Saved()->count(), c.Pairs) << c.Name;
        EXPECT_TRUE(Script().AllAnswersUsed()) << c.Name;
        Script().ClearShown();
    }
}
