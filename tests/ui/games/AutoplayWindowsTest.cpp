// The computer player on a score sheet control and the template editor
// window, driven with Qt Test events.

#include "engine/scoring/CallerSounds.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SideDatabases.h"
#include "tests/domain/games/ScriptedDraws.h"
#include "tests/support/TestEnvironment.h"
#include "ui/games/Autoplay.h"
#include "ui/games/AutoplayMenu.h"
#include "ui/games/Autoplayer.h"
#include "ui/games/ConfigAutoplay.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/VisitInputHook.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace qov;

namespace {

// A score sheet control in a window, with the window's input box entering
// each visit into it as the score windows do.
struct SheetWithInput {
    SheetWithInput()
    {
        grid.SetInputScore(input);
        // The last callback tells whether the computer is throwing. It is true here, so the hook
        // does not pull the focus back to the box after a visit.
        new TVisitInputHook(
            input, [this](int AValue, bool) {
                grid.Sheet().InsertScore(AValue, 3, -1, false);
                // Emptied after the visit is in, so that the next one starts from an empty box.
                input->clear();
            },
            [] { return true; });
    }

    // Declared before the grid and the input because both are built with its address. Members are
    // destroyed in reverse order, so the grid is gone before the window; the input is made with
    // new and is deleted by the window as its child.
    QWidget window;
    TScoreGrid grid{&window};
    QLineEdit* input = new QLineEdit(&window);
};

class AutoplayWindows : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Points the program folder into the test's temporary folder first, because the template
        // database made next belongs to that folder. If it cannot be made, the assertion keeps the
        // test body from running.
        SetProgramFolder(TempPath(QStringLiteral("program")) + u'/');
        ASSERT_TRUE(EnsureAutoplayDatabase());
    }

    void TearDown() override
    {
        SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }
};

// One visit goes all the way: the computer picks a score, types it into the box, and the hook's
// callback puts it into the sheet. Freezing disables the box and shows the wait form; the finished
// visit has to undo both.
TEST_F(AutoplayWindows, TheComputerTypesItsVisitIntoTheSheetThroughTheInput)
{
    SheetWithInput sheet;
    // These are references into the sheet, not copies. What is declared after it, such as the
    // opponent and the computer, is destroyed before the window.
    auto& [window, grid, input] = sheet;
    TScoreGrid opponent(&window);
    grid.Sheet().SetOpponentGrid(&opponent.Sheet());
    opponent.Sheet().SetOpponentGrid(&grid.Sheet());

    TAutoplay autoplay;
    autoplay.Base().SetDraws(std::make_unique<ScriptedDraws>(std::initializer_list<int>{0}));
    // With 60 as the one score to choose from, the visit is known: 501 - 60 = 441 points left.
    autoplay.Base().FillRandomscore({60});
    autoplay.SetScoreGrid(&grid);
    autoplay.SetInputBox(input);
    int scored = 0;
    autoplay.OnScore = [&scored](TAutoplay& ASender) {
        ++scored;
        // Switches the computer off after its first visit, so the timer cannot add another and the
        // count stays at 1.
        ASender.SetEnabled(false);
    };
    window.show();
    autoplay.FreezeWhileAutoplay(&window, true);
    EXPECT_FALSE(input->isEnabled());
    EXPECT_TRUE(grid.Sheet().AutoplayOn());
    ASSERT_TRUE(autoplay.WaitForm());
    autoplay.SetEnabled(true);
    autoplay.DoRandomScore();
    // The visit is finished through posted events, so they have to be delivered before the results
    // are checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(grid.Sheet().PointsLeft(), 441);
    EXPECT_TRUE(input->isEnabled());
    EXPECT_FALSE(autoplay.WaitForm());
    EXPECT_FALSE(autoplay.Enabled());

    autoplay.SetInterval(7);
    // The interval is given in seconds and read in milliseconds: 7 gives 7000. The sound interval
    // is two fifths of it, 2800.
    EXPECT_EQ(autoplay.Interval(), 7000u);
    EXPECT_EQ(autoplay.SoundInterval(), 2800);
}

// Replays a recorded leg: freezing takes its first visit, the dart ticks announce the darts, and
// the throw timer enters the score. Afterwards the form is gone and the box is back in use.
TEST_F(AutoplayWindows, TheReplayingComputerAnnouncesItsDartsAndThrowsOnItsTimer)
{
    SheetWithInput sheet;
    auto& [window, grid, input] = sheet;
    TAutoplayer computer;
    EXPECT_EQ(computer.Interval(), 6000u);
    EXPECT_EQ(computer.SoundInterval(), 2000);
    // One leg of Phil's with the visits 100 and 140. Only the first is thrown here, because
    // OnScore switches the computer off.
    computer.Base().SetLegs({{{100, 140}, QStringLiteral("Phil")}});
    computer.SetScoreGrid(&grid);
    computer.SetInputBox(input);
    QStringList who;
    int scored = 0;
    computer.OnChangeWho = [&who](TAutoplayer&, const QString& AWho) { who << AWho; };
    computer.OnScore = [&scored](TAutoplayer& ASender) {
        ++scored;
        ASender.SetEnabled(false);
    };
    window.show();

    computer.FreezeWhileAutoplay(&window, true);
    EXPECT_EQ(computer.CurrentScore(), 100);
    EXPECT_EQ(who, QStringList{QStringLiteral("Phil")});
    EXPECT_FALSE(input->isVisibleTo(&window));
    EXPECT_FALSE(grid.Sheet().AllowEdit());
    ASSERT_TRUE(computer.DartForm());
    EXPECT_EQ(computer.DartForm()->size(), QSize(275, 80));
    // More ticks than the visit has darts: the list must stop at three, which add up to 20 + 20 +
    // 60 = 100.
    for (int tick = 0; tick < 4; ++tick)
        computer.AnnounceDart();
    EXPECT_EQ(computer.ShownDarts(),
              (QStringList{QStringLiteral("SINGLE 20"), QStringLiteral("SINGLE 20"), QStringLiteral("TREBLE 20")}));

    // A throw interval of 0: the throw timer fires as soon as events run;
    // the dart timer of 30 ms announces nothing more.
    computer.SetInterval(0);
    EXPECT_EQ(computer.SoundInterval(), 30);
    computer.SetEnabled(true);
    // The number of rounds is bounded, so a timer that does not fire makes the test fail instead
    // of hanging it.
    for (int round = 0; round < 100 && scored == 0; ++round)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(scored, 1);
    // 501 - 100 = 401, so the replayed visit was entered once.
    EXPECT_EQ(grid.Sheet().PointsLeft(), 401);
    EXPECT_EQ(computer.CurrentScore(), 0);
    EXPECT_FALSE(computer.DartForm());
    EXPECT_TRUE(input->isVisibleTo(&window));
    EXPECT_TRUE(input->isEnabled());

    // Without legs the computer says so and throws nothing.
    computer.Base().SetLegs({});
    computer.FreezeWhileAutoplay(&window, true);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("ERROR: No scores !")});
    EXPECT_EQ(computer.ShownDarts(), QStringList{QStringLiteral("NO SCORE.......")});
    // Thrown by hand, since with no legs there is nothing to replay. The points must stay at 401,
    // and the position shows that no visit of 0 was entered either.
    computer.ThrowVisit();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grid.Sheet().PointsLeft(), 401);
    EXPECT_EQ(grid.Sheet().CurrentPos(), 2);

    computer.SetInterval(7);
    EXPECT_EQ(computer.Interval(), 7000u);
    // Here the sound interval is a third, cut to whole milliseconds: 7000 / 3 gives 2333, as the
    // default 6000 gives 2000. An interval of 0 is raised to 30.
    EXPECT_EQ(computer.SoundInterval(), 2333);
}

TEST_F(AutoplayWindows, TheDartSoundGoesWithEveryDartShownWhenTheTimerIsSlowEnough)
{
    class CountingPlayer final : public TSoundPlayer {
    public:
        explicit CountingPlayer(int& APlayed) : FPlayed(APlayed) {}
        void Play(const QString&, bool) override { ++FPlayed; }

    private:
        // A reference to the test's own counter, because the player is handed over to the
        // computer. The counter is declared before the computer and so outlives it.
        int& FPlayed;
    };
    QDir().mkpath(TempPath(QStringLiteral("program/qovsound")));
    // An empty file will do, since the counting player does not open what it is told to play.
    QFile wave(TempPath(QStringLiteral("program/qovsound/dunk.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.close();

    SheetWithInput sheet;
    int replayed = 0;
    TAutoplayer computer;
    computer.SetSoundPlayer(std::make_unique<CountingPlayer>(replayed));
    computer.Base().SetLegs({{{60, 60}, QStringLiteral("Phil")}});
    computer.SetScoreGrid(&sheet.grid);
    computer.FreezeWhileAutoplay(&sheet.window, true);
    computer.AnnounceDart();
    computer.AnnounceDart();
    computer.AnnounceDart();
    EXPECT_EQ(replayed, 3) << "one for each of the three darts";
    computer.SetInterval(800);
    computer.FreezeWhileAutoplay(&sheet.window, true);
    EXPECT_EQ(replayed, 3) << "a dart tick of 30 ms plays nothing";

    int templated = 0;
    TAutoplay autoplay;
    autoplay.SetSoundPlayer(std::make_unique<CountingPlayer>(templated));
    autoplay.SetInterval(5000);
    // This computer plays its sound when it freezes the window, without a dart being announced.
    // With the sound switched off, the next freeze leaves the count at 1.
    autoplay.FreezeWhileAutoplay(&sheet.window, true);
    EXPECT_EQ(templated, 1);
    autoplay.SetEnabledunk(false);
    autoplay.FreezeWhileAutoplay(&sheet.window, true);
    EXPECT_EQ(templated, 1);
}

TEST_F(AutoplayWindows, TheInputHookFiltersRealKeys)
{
    QLineEdit input;
    QStringList calls;
    new TVisitInputHook(
        &input, [&calls](int AValue, bool ALeft) { calls << (ALeft ? QStringLiteral("L") : QString()) + QString::number(AValue); },
        [] { return false; });
    // The x is dropped and the two zeros become the mark L, which is how an L can be typed on a
    // number pad.
    QTest::keyClicks(&input, QStringLiteral("0x0"));
    EXPECT_EQ(input.text(), QStringLiteral("L"));
    QTest::keyClicks(&input, QStringLiteral("5"));
    QTest::keyClick(&input, Qt::Key_Return);
    input.clear();
    // An L after digits is refused, as it may stand only at the start.
    QTest::keyClicks(&input, QStringLiteral("12L"));
    EXPECT_EQ(input.text(), QStringLiteral("12"));
    // The space bar enters a visit of 0 whatever the box holds: the text is "12" here, yet the
    // second call is "0".
    QTest::keyClick(&input, Qt::Key_Space);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("L5"), QStringLiteral("0")}));
}

TEST_F(AutoplayWindows, TheInputHookTellsARefusedTextAndGivesTheBoxTheFocusAgain)
{
    QWidget window;
    auto* input = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* panel = new QWidget(&window);
    bool autoplay = false;
    int entered = 0;
    // The flag is captured by reference, so each case below can switch the computer on or off
    // without a new hook.
    new TVisitInputHook(input, [&entered](int, bool) { ++entered; }, [&autoplay] { return autoplay; }, panel);
    window.show();
    window.activateWindow();
    // Waited for because hasFocus() is true only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto enterFrom = [&](const QString& AText) {
        // The focus is moved away first. The key is sent straight to the box all the same, so if
        // the box has the focus afterwards, it was the hook that gave it back.
        other->setFocus();
        // Setting the text goes round the key filter, which is what lets the refused "L6x" get
        // into the box further down.
        input->setText(AText);
        QTest::keyClick(input, Qt::Key_Return);
    };
    // After a visit the box has the focus again, unless the computer throws
    // or the panel is open; the box is enabled again in every case.
    const struct {
        bool autoplay;
        bool panelShown;
        bool focused;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        autoplay = c.autoplay;
        panel->setVisible(c.panelShown);
        enterFrom(QStringLiteral("60"));
        EXPECT_EQ(input->hasFocus(), c.focused) << c.autoplay << c.panelShown;
        EXPECT_TRUE(input->isEnabled());
    }
    EXPECT_EQ(entered, 3);

    autoplay = false;
    panel->hide();
    enterFrom(QStringLiteral("L6x"));
    // The message names the text without its leading L, while the box keeps the whole of it to be
    // corrected. The count stays at the three visits of the cases above.
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("6x is not a valid score !")});
    EXPECT_EQ(input->text(), QStringLiteral("L6x"));
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(entered, 3);
}

// A window's own filter on the input box: counts the key presses and
// releases it sees.
struct KeyCounter : QObject {
    int Keys = 0;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        // Adds 1 for a key press or a key release and 0 for other events. Returning false lets the
        // event go on to the box.
        Keys += AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::KeyRelease;
        return false;
    }
};

// A text the box refuses is told once for its one Return, whether the
// panel is open or not, and the window's own filter on the box (given to the
// hook, as the score windows give theirs) sees that Return once.
TEST_F(AutoplayWindows, ARefusedTextIsToldOnceForItsKey)
{
    for (const bool panelShown : {false, true}) {
        QWidget window;
        auto* input = new QLineEdit(&window);
        auto* panel = new QWidget(&window);
        int entered = 0;
        KeyCounter windowKeys;
        new TVisitInputHook(
            input, [&entered](int, bool) { ++entered; }, [] { return false; }, panel, &windowKeys);
        window.show();
        panel->setVisible(panelShown);
        Script().ClearShown();
        QTest::keyClicks(input, QStringLiteral("L"));
        QTest::keyClick(input, Qt::Key_Return);
        ASSERT_EQ(Script().Shown().size(), 1u) << panelShown;
        // Nothing follows the L, so the message has an empty text in front and begins with a
        // space.
        EXPECT_EQ(Script().Shown().front().text, QStringLiteral(" is not a valid score !"));
        EXPECT_EQ(windowKeys.Keys, 4) << "the L and the Return, pressed and released";
        EXPECT_EQ(entered, 0);
        EXPECT_EQ(input->text(), QStringLiteral("L"));
    }
}

// The callback presses Return itself, as a second Enter would arrive in the middle of a visit. If
// the hook did not ignore it, the callback would call itself without end.
TEST_F(AutoplayWindows, TheInputHookIgnoresEnterWhileAVisitIsEntered)
{
    QLineEdit input;
    QStringList entered;
    new TVisitInputHook(
        &input,
        [&](int AValue, bool) {
            // A second Enter while the first is being entered.
            QTest::keyClick(&input, Qt::Key_Return);
            // Added after the inner key press, so a visit entered by that press would stand in the
            // list as well.
            entered << QString::number(AValue);
        },
        [] { return false; });
    input.setText(QStringLiteral("60"));
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(entered, QStringList{QStringLiteral("60")});
    EXPECT_TRUE(input.isEnabled());
}

// While a visit is entered no key reaches the box, nor the window's own
// filter on it (given to the hook, as the score windows give theirs),
// whether the box still has the focus or a question has taken it:
// the box is then disabled and without the focus until the visit is in.
TEST_F(AutoplayWindows, NoKeyReachesTheBoxWhileAVisitIsEntered)
{
    QWidget window;
    auto* input = new QLineEdit(&window);
    // Has no parent, so it is a window of its own and can take the activation away from the box's
    // window.
    QLineEdit question;
    QStringList during;
    int entered = 0;
    KeyCounter windowKeys;
    // Tries a digit, a sign, Backspace and Return. One that got through would change the 60 or
    // enter a second visit. The record holds the step, the text, and two digits for enabled and
    // focused.
    const auto typeInto = [&](const QString& AStep) {
        QTest::keyClicks(input, QStringLiteral("7-"));
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClick(input, Qt::Key_Return);
        during << AStep + u':' + input->text() + u':' + QString::number(int(input->isEnabled()))
                      + QString::number(int(input->hasFocus()));
    };
    new TVisitInputHook(
        input,
        [&](int, bool) {
            ++entered;
            typeInto(QStringLiteral("asks nothing"));
            // A question takes the focus.
            question.show();
            question.activateWindow();
            // Inside the callback a failed assertion leaves the callback alone. The test goes on
            // and then fails on the missing second record too.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
            typeInto(QStringLiteral("asks"));
            question.hide();
        },
        [] { return false; }, nullptr, &windowKeys);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    input->setFocus();
    input->setText(QStringLiteral("60"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    // "11" means that the box still looks enabled and focused during the visit; "00" comes once
    // the question has the focus. The text is 60 both times.
    EXPECT_EQ(during, (QStringList{QStringLiteral("asks nothing:60:11"), QStringLiteral("asks:60:00")}));
    // Each call of typeInto sends 4 keys, so 16 presses and releases are held back in the two
    // calls; without that the count would be 18.
    EXPECT_EQ(windowKeys.Keys, 2) << "the press and release of the Return that entered the visit";
    EXPECT_TRUE(input->isEnabled());
    // Asks for the window's focus widget, not for hasFocus(), because the window need not be
    // active again right after the question is hidden.
    EXPECT_EQ(window.focusWidget(), input);
}

// A box that has the focus sends its focus-out event while it is destroyed,
// when it is no line edit any more; the hook must not take it for one then
// (UBSan checks every cast of the sanitizer build).
TEST_F(AutoplayWindows, TheInputHookSurvivesTheDestructionOfItsFocusedBox)
{
    QWidget window;
    auto* input = new QLineEdit(&window);
    int entered = 0;
    new TVisitInputHook(input, [&entered](int, bool) { ++entered; }, [] { return false; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    input->setFocus();
    ASSERT_TRUE(input->hasFocus());
    QTest::keyClicks(input, QStringLiteral("60"));
    QTest::keyClick(input, Qt::Key_Return);
    // Deleted while it has the focus, which sends the focus-out event through the hook in the
    // middle of the destruction. The key sent to the window afterwards must not enter another
    // visit.
    delete input;
    QTest::keyClicks(&window, QStringLiteral("5"));
    EXPECT_EQ(entered, 1);
}

// Goes through the editor once: a new template, its name, scores, a deletion, the checkout and the
// save. The fresh template database starts with 5 templates.
TEST_F(AutoplayWindows, TheEditorBuildsAndSavesATemplate)
{
    TfrmConfigAutoplay window;
    window.show();
    ASSERT_EQ(window.lstSavePractice->count(), 5);
    EXPECT_FALSE(window.txtSettingsName->isEnabled());
    EXPECT_EQ(window.txtSettingsName->text(), QStringLiteral("Enter template name..."));
    EXPECT_FALSE(window.cmdSave->isEnabled());

    // The answer has to be ready before the action runs, as the question is asked and answered
    // within trigger(). Answer 0 agrees to the new template.
    Script().Choose(0);
    window.cmdNew->trigger();
    EXPECT_TRUE(window.txtSettingsName->isEnabled());
    EXPECT_EQ(window.txtSettingsName->text(), QStringLiteral("Enter description..."));
    EXPECT_EQ(window.stPanel0->text(), QStringLiteral("New"));
    // Selects the placeholder text, so that typing replaces it instead of adding to it.
    window.txtSettingsName->selectAll();
    QTest::keyClicks(window.txtSettingsName, QStringLiteral("Club night"));
    QTest::mouseClick(window.cmdAddScores[2], Qt::LeftButton);
    QTest::mouseClick(window.cmdAddScores[0], Qt::LeftButton);
    QTest::mouseClick(window.cmdAddScores[1], Qt::LeftButton);
    ASSERT_EQ(window.lstScore->count(), 3);
    EXPECT_EQ(window.lstScore->item(0)->text(), QStringLiteral("26"));
    EXPECT_EQ(window.txtRating->text(), QStringLiteral("14.11-35%"));
    EXPECT_TRUE(window.cmdSave->isEnabled());

    // Delete takes the selected score away after the question.
    window.lstScore->setCurrentRow(2);
    Script().Choose(0);
    QTest::keyClick(window.lstScore, Qt::Key_Delete);
    EXPECT_EQ(window.lstScore->count(), 2);
    // Adds a score in place of the deleted one, so the template is saved with three scores again.
    QTest::mouseClick(window.cmdAddScores[1], Qt::LeftButton);

    // Stepping the checkout skips what cannot be finished.
    window.rxCheckout->setValue(158);
    window.rxCheckout->stepBy(1);
    // 159 cannot be finished with three darts, but 160 can: treble 20, treble 20, double 20.
    EXPECT_EQ(window.rxCheckout->value(), 160);
    window.cmdSave->trigger();
    EXPECT_EQ(window.lstSavePractice->count(), 6);
    EXPECT_FALSE(window.cmdSave->isEnabled());
    // The caption is made of the level and the name. The level is no longer the 14.11-35% seen
    // above, because the scores have changed since.
    EXPECT_FALSE(window.lstSavePractice->findItems(QStringLiteral("Level: 12.00-94% Club night"), Qt::MatchExactly)
                     .isEmpty());
    EXPECT_EQ(window.txtSettingsName->text(), QStringLiteral("Enter description...")) << "reset after the save";
    // Both prepared answers were taken, so the questions for the new template and for the deletion
    // were really asked.
    EXPECT_TRUE(Script().AllAnswersUsed());
}

// The editor's picture is saved as every window's: the picture question
// proposes the window's name and the date.
TEST_F(AutoplayWindows, TheEditorSavesItsPictureUnderItsName)
{
    QMdiArea area;
    auto* window = new TfrmConfigAutoplay;
    area.addSubWindow(window)->show();
    const QString file = TempPath(QStringLiteral("editor.jpg"));
    // The scripted answer decides where the picture goes; the proposed name is checked separately
    // in the recorded request.
    Script().Files({file});
    window->actSaveJPG->trigger();
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, QStringLiteral("frmConfigAutoplay")
                                     + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                     + QStringLiteral(".jpg"));
    // Loading the file shows that it is a readable picture and not merely a file that exists.
    EXPECT_FALSE(QImage(file).isNull());
}

TEST_F(AutoplayWindows, TheEditorOffersToSaveBeforeAnotherTemplateLoadsAndWhenItCloses)
{
    auto* window = new TfrmConfigAutoplay;
    window->show();
    const auto row = [window](const QString& AName) {
        // Searched by the end of the caption, because the level comes before the name. The result
        // is null when no template has that name.
        return window->lstSavePractice->findItems(AName, Qt::MatchEndsWith).value(0);
    };
    // A real click on the viewport, since the list receives its mouse events there and
    // visualItemRect gives the place in the same coordinates.
    QTest::mouseClick(window->lstSavePractice->viewport(), Qt::LeftButton, {},
                      window->lstSavePractice->visualItemRect(row(QStringLiteral("Beginners..."))).center());
    EXPECT_TRUE(Script().Shown().empty()) << "nothing changed yet";
    window->rxCheckout->stepBy(-1);
    // Kept to compare with what a new editor window loads at the end of the test.
    const int checkout = window->rxCheckout->value();

    // Yes stores the change before the other template loads.
    Script().Choose(0);
    QTest::mouseClick(window->lstSavePractice->viewport(), Qt::LeftButton, {},
                      window->lstSavePractice->visualItemRect(row(QStringLiteral("Default..."))).center());
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Template is not saved. Save template ?"));
    EXPECT_EQ(window->stPanel1->text(), QStringLiteral("Loaded \"Default...\" for editing.."));

    // A changed template is offered again when the window closes.
    QTest::mouseClick(window->cmdAddScores[0], Qt::LeftButton);
    Script().Choose(1);
    window->close();
    ASSERT_EQ(Script().Shown().size(), 2u);
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Template is not saved. Save template ?"));
    EXPECT_TRUE(Script().AllAnswersUsed());

    // A second window has to load the template anew, so the matching checkout shows that Yes
    // really stored the change.
    TfrmConfigAutoplay again;
    QTest::mouseClick(again.lstSavePractice->viewport(), Qt::LeftButton, {},
                      again.lstSavePractice
                          ->visualItemRect(again.lstSavePractice->findItems(QStringLiteral("Beginners..."),
                                                                           Qt::MatchEndsWith)
                                               .value(0))
                          .center());
    EXPECT_EQ(again.rxCheckout->value(), checkout) << "the stored checkout";
}

TEST_F(AutoplayWindows, TheEditorTellsWhatItRefusesAndAsksBeforeItDeletes)
{
    TfrmConfigAutoplay window;
    window.show();
    // No template is loaded yet, so Insert must give the hint and not ask for a number.
    QTest::keyClick(window.lstScore, Qt::Key_Insert);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("No entries in list. Click the \"New\" button in the toolbar to create a new "
                                         "template")});
    EXPECT_TRUE(Script().Requests<NumberInputRequest>().empty());
    Script().ClearShown();

    Script().Choose(1);
    window.cmdNew->trigger();
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Create new autoplay template ?"));
    EXPECT_FALSE(window.txtSettingsName->isEnabled()) << "cancelled";
    Script().Choose(0);
    window.cmdNew->trigger();
    // One answer for each of the three clicks: 179, which three darts cannot score, is refused; no
    // value cancels; 140 is accepted. That leaves one score in the list.
    Script().Number(179).Number(std::nullopt).Number(140);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window.cmdAddsc, Qt::LeftButton);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("179 is not a legal score !")});
    EXPECT_EQ(Script().Requests<NumberInputRequest>().front().prompt, QStringLiteral("Enter score"));
    EXPECT_EQ(Script().Requests<NumberInputRequest>().front().value, 60);
    ASSERT_EQ(window.lstScore->count(), 1);

    window.lstScore->setCurrentRow(0);
    Script().Choose(1);
    QTest::keyClick(window.lstScore, Qt::Key_Delete);
    EXPECT_EQ(window.lstScore->count(), 1) << "Cancel keeps the score";
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Delete this score ?"));
    EXPECT_EQ(Script().Shown().back().buttons, (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));

    // Templates go after the question, but never the last one.
    window.lstSavePractice->setCurrentRow(0);
    const int templates = window.lstSavePractice->count();
    // Runs once less than there are templates and gives one answer each time, so exactly one
    // template is left. Row 0 is selected again because the selected one has just been deleted.
    for (int left = templates; left > 1; --left) {
        Script().Choose(0);
        QTest::keyClick(window.lstSavePractice, Qt::Key_Delete);
        EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Delete this template ?"));
        window.lstSavePractice->setCurrentRow(0);
    }
    ASSERT_EQ(window.lstSavePractice->count(), 1);
    Script().ClearShown();
    // No answer is prepared here: the last template is refused with a message, before any
    // question.
    QTest::keyClick(window.lstSavePractice, Qt::Key_Delete);
    EXPECT_EQ(window.lstSavePractice->count(), 1);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("There must be more than 1 item in the list to delete a template")});
}

}  // namespace

namespace {

TEST_F(AutoplayWindows, TheTemplateMenuListsTheLevelsSorted)
{
    QMenu menu;
    // An entry from an earlier filling; the size of 5 below shows that filling replaces what the
    // menu held.
    menu.addAction(QStringLiteral("old"));
    FillTemplateMenu(menu, QIcon());
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 5);
    QStringList captions;
    for (QAction* item : items) {
        EXPECT_TRUE(item->isCheckable());
        captions << item->text();
    }
    EXPECT_TRUE(captions.first().startsWith(QStringLiteral("Level: ")));
    QStringList sorted = captions;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(captions, sorted);
    EXPECT_TRUE(captions.contains(QStringLiteral("Level: 19.20-32% Default...")));
    // Found by its caption, because its place depends on the sorting. The number in its data must
    // go along with it.
    EXPECT_EQ(items.at(int(captions.indexOf(QStringLiteral("Level: 19.20-32% Default..."))))->data().toInt(), 2);
}

TEST_F(AutoplayWindows, ATemplateFolderThatCannotBeMadeIsReportedOnceByEachWindow)
{
    // A plain file stands where the program folder should be, so no template folder can be made
    // below it. This replaces the folder that SetUp prepared.
    QFile blocker(TempPath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetProgramFolder(TempPath(QStringLiteral("file")) + u'/');
    const QString expected = QStringLiteral("Cannot create ") + TempPath(QStringLiteral("file/autoplay"));

    QMenu menu;
    FillTemplateMenu(menu, QIcon());
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(Script().MessageTexts(), QStringList{expected});
    Script().ClearShown();

    // Building the window is enough to report the failure, without showing it. The list stays
    // empty and the message comes once.
    TfrmConfigAutoplay window;
    EXPECT_EQ(window.lstSavePractice->count(), 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{expected});
}

}  // namespace
