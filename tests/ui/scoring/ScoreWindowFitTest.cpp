// The score and game windows open in the main window's area at a size they
// had on a larger screen or at a smaller font setting, maximised or not: each
// places its controls from its size, so it is given the room there is and
// shows whole, without scroll bars. The classic window's "Settings" button
// shows where the pointer moves over the bottom centre.

#include "engine/scoring/ScoreBoardRoutines.h"
#include "platform/DbConnection.h"
#include "platform/WindowMessages.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/shell/MainWindowFixture.h"
#include "ui/games/CricketWindow.h"
#include "ui/games/RoundTheBoardWindow.h"
#include "ui/games/Score24Window.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/widgets/ChildFrame.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Larger than the area of any screen the cases run on.
constexpr QSize kLargerThanTheRoom(1900, 1400);

std::string Placed(const QRect& ARect)
{
    return std::to_string(ARect.width()) + "x" + std::to_string(ARect.height()) + "+" + std::to_string(ARect.x()) + "+"
           + std::to_string(ARect.y());
}

// The main window as the program starts it, maximised on its screen, with
// two players and two county teams of three in its database.
class ScoreWindowFit : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        QCoreApplication::processEvents();
        Script().ClearShown();
        DbConnection& db = FDatamodule->adoConn;
        ASSERT_TRUE(db.Execute(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES "
                               "(101,'Al One','Al','One'),(102,'Bo Two','Bo','Two'),(103,'Cy Three','Cy','Three'),"
                               "(201,'Ed Five','Ed','Five'),(202,'Flo Six','Flo','Six'),"
                               "(203,'Gil Seven','Gil','Seven')"_s));
        ASSERT_TRUE(db.Execute(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
                               "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s));
    }

    void TearDown() override
    {
        for (QMdiSubWindow* child : Area().subWindowList())
            child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    QMdiArea& Area() { return *FWindow->MdiArea(); }

    // A 501 match of the game type AGameType (0 legs, 3 County, 5 Super
    // League) between the players 101 and 201, or between the county teams
    // Devon and Kent; the left side throws first.
    static TQovSetupGame Match(int AGameType)
    {
        TQovSetupGame setup;
        const bool county = AGameType != 0;
        setup.GameFormat = 501;
        setup.GameType = AGameType;
        setup.BestOfLegs = county ? 1 : 5;
        setup.BestOfSets = county ? 3 : 0;
        setup.IsSetMatch = county;
        setup.PlayerLeft = county ? 5 : 101;
        setup.PlayerRight = county ? 6 : 201;
        setup.Matchtitle = county ? u"Devon v Kent"_s : u"Al v Ed"_s;
        return setup;
    }

    // The stored sizes of every score and game window: ASize, or none.
    static void StoreSizes(const QSize& ASize)
    {
        const auto settings = NewRegistry(u"Settings"_s);
        for (const auto& [width, height] : {std::pair{u"SCwidth"_s, u"SCheight"_s},
                                            {u"SCWidthEx"_s, u"SCheightEx"_s},
                                            {u"frmCricketW"_s, u"frmCricketH"_s},
                                            {u"RTBwidth"_s, u"RTBheight"_s}}) {
            if (ASize.isValid()) {
                settings->Write(width, ASize.width());
                settings->Write(height, ASize.height());
            } else {
                settings->DeleteValue(width);
                settings->DeleteValue(height);
            }
        }
        if (ASize.isValid())
            LoadSaveFormSizeXY(u"frmScore24"_s, ASize, false);
    }

    // Opens a classic window of a match of AGameType as the match set-up
    // does, maximised as the stored window state says.
    TfrmMain* OpenClassic(int AGameType, bool AMaximised)
    {
        Setting::WMs.Write(AMaximised ? msg::mainwindow::wsMaximised : msg::mainwindow::wsNormal);
        TQovSetupGame setup = Match(AGameType);
        Script().Choose(0);
        return OpenClassicScoreWindow(setup, &Area(), FDatamodule->adoConn);
    }

    // The window's frame and every control shown in it, within the area;
    // neither the window nor the area scrolls.
    void ExpectWhole(QWidget& AForm, const std::string& AName)
    {
        QCoreApplication::processEvents();
        // The area hides its scroll bars on a call queued once the child fits.
        QCoreApplication::processEvents();
        QWidget& frame = ChildFrame(AForm);
        const QRect visible = Area().viewport()->rect();
        EXPECT_TRUE(visible.contains(frame.geometry()))
            << AName << ": frame " << Placed(frame.geometry()) << " in " << Placed(visible);
        EXPECT_EQ(AForm.findChild<QScrollArea*>(u"scrolledContent"_s), nullptr) << AName;
        EXPECT_FALSE(Area().horizontalScrollBar()->isVisible()) << AName;
        EXPECT_FALSE(Area().verticalScrollBar()->isVisible()) << AName;
        const QRect client = AForm.rect();
        EXPECT_TRUE(QRect(QPoint(), frame.size()).contains(QRect(AForm.mapTo(&frame, QPoint()), client.size())))
            << AName << ": form " << Placed(QRect(AForm.mapTo(&frame, QPoint()), client.size())) << " in frame "
            << Placed(frame.rect());
        for (QWidget* control : AForm.findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            // Each control within its parent, so within the client area.
            const QRect within = control->parentWidget()->rect();
            EXPECT_TRUE(within.contains(control->geometry()))
                << AName << ": " << control->metaObject()->className() << " " << control->objectName().toStdString()
                << " at " << Placed(control->geometry()) << " in "
                << control->parentWidget()->objectName().toStdString() << " " << Placed(within);
        }
    }
};

}  // namespace

// Every score and game window, stored larger than the area, opens normal and
// maximised whole inside the area, its controls inside its client area.
TEST_F(ScoreWindowFit, EveryScoreAndGameWindowStoredLargerThanTheAreaShowsWhole)
{
    StoreSizes(kLargerThanTheRoom);
    DbConnection& db = FDatamodule->adoConn;
    // The frame of a window opened normal, maximised as a user maximises it.
    const auto maximise = [](QWidget* AForm, bool AMaximised) {
        if (AForm && AMaximised)
            ChildFrame(*AForm).showMaximized();
        return AForm;
    };
    const struct {
        const char* Name;
        std::function<QWidget*(bool AMaximised)> Open;
    } cases[] = {
        {"classic", [this](bool AMaximised) { return OpenClassic(0, AMaximised); }},
        {"classic County", [this](bool AMaximised) { return OpenClassic(3, AMaximised); }},
        {"classic Super League", [this](bool AMaximised) { return OpenClassic(5, AMaximised); }},
        {"simple",
         [&, this](bool AMaximised) {
             Script().Choose(0);
             return maximise(OpenSimpleScoreWindow(Match(0), &Area()), AMaximised);
         }},
        {"simple County",
         [&, this](bool AMaximised) {
             Script().Choose(0);
             return maximise(OpenSimpleScoreWindow(Match(3), &Area()), AMaximised);
         }},
        {"cricket",
         [&, this](bool AMaximised) {
             Script().Choose(0);
             return maximise(OpenCricketWindow(Match(0), &Area(), db), AMaximised);
         }},
        {"round the board",
         [&, this](bool AMaximised) { return maximise(OpenRoundTheBoard(&Area(), db), AMaximised); }},
        {"scoring round the clock",
         [&, this](bool AMaximised) { return maximise(OpenScore24(&Area(), db), AMaximised); }},
    };
    for (const auto& c : cases)
        for (const bool maximised : {false, true}) {
            const std::string name = std::string(c.Name) + (maximised ? " maximised" : " normal");
            QWidget* form = c.Open(maximised);
            ASSERT_NE(form, nullptr) << name;
            EXPECT_EQ(ChildFrame(*form).isMaximized(), maximised) << name;
            ExpectWhole(*form, name);
            ChildFrame(*form).close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// The pointer moves down the classic window's centre line in steps of a
// pixel, as the window system delivers its moves: the "Settings" button
// shows over the bottom centre and hides again higher up, in a normal and a
// maximised window, at the default and at a larger stored size.
TEST_F(ScoreWindowFit, TheSettingsButtonShowsWhereThePointerMovesOverTheBottomCentre)
{
    QWindow* screenWindow = FWindow->windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    for (const QSize& stored : {QSize(), kLargerThanTheRoom})
        for (const bool maximised : {false, true}) {
            const std::string name = std::string(stored.isValid() ? "stored larger" : "default size")
                                     + (maximised ? ", maximised" : ", normal");
            StoreSizes(stored);
            TfrmMain* form = OpenClassic(0, maximised);
            ASSERT_NE(form, nullptr) << name;
            ExpectWhole(*form, name);
            const auto pointerTo = [&](int AY) {
                const QPoint at(form->width() / 2, AY);
                QTest::mouseMove(screenWindow, screenWindow->mapFromGlobal(form->mapToGlobal(at)));
            };
            bool shown = false;
            for (int y = form->height() / 2; y < form->height() && !shown; ++y) {
                pointerTo(y);
                shown = form->cmdChangeF->isVisible();
            }
            EXPECT_TRUE(shown) << name;
            // The button lies over the bottom centre, above the status bar,
            // under the pointer's way.
            const QRect button = form->cmdChangeF->geometry();
            EXPECT_EQ(form->childAt(button.center()), form->cmdChangeF) << name << ": " << Placed(button);
            EXPECT_TRUE(form->rect().contains(button)) << name << ": " << Placed(button);
            for (int y = button.top() - 1; y > form->height() / 2 && shown; --y) {
                pointerTo(y);
                shown = form->cmdChangeF->isVisible();
            }
            EXPECT_FALSE(shown) << name << ": the button hides higher up";
            ChildFrame(*form).close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// Laptop screens at 96, 120 and 144 dots per inch, each in a process of its
// own (the platform's screen and the fonts' dots per inch are set as it
// starts).
TEST(ScoreWindowFitScreens, TheScoreAndGameWindowsFitLaptopScreensAtEveryFontSetting)
{
    for (const QString& testCase : {u"EveryScoreAndGameWindowStoredLargerThanTheAreaShowsWhole"_s,
                                    u"TheSettingsButtonShowsWhereThePointerMovesOverTheBottomCentre"_s})
        for (const QString& screen : {u"1280x800"_s, u"1366x768"_s})
            for (const QString& dpi : {u"96"_s, u"120"_s, u"144"_s}) {
                const test::CaseRun run = test::RunCaseAlone(
                    u"ScoreWindowFit."_s + testCase,
                    {{u"QT_QPA_PLATFORM"_s,
                      u"offscreen:configfile="_s + test::FixturePath(u"screens/%1.json"_s.arg(screen))},
                     {u"QT_FONT_DPI"_s, dpi}});
                EXPECT_TRUE(run.Passed) << testCase.toStdString() << " on " << screen.toStdString() << " at "
                                        << dpi.toStdString() << " dpi\n"
                                        << run.Output.toStdString();
            }
}
