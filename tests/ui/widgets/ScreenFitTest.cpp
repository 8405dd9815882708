/*
 * Checks that dialogs and messages run through QtDialogs open inside the screen's free area, with
 * their input controls within reach. A zero-delay timer is queued before the modal call, fires in
 * its event loop, inspects what is shown and then closes it, so no user is needed. The dialogs
 * share one main window as parent, and geometry is read only while they are on screen. The last
 * test runs two of the cases again, in child processes with other screens and font settings.
 */
#include "ui/widgets/ScreenFit.h"

#include "tests/storage/db/RegisterFixture.h"
#include "ui/games/Score24Window.h"
#include "ui/games/SelectPlayersDialog.h"
#include "ui/knockout/AssignWdfWindow.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/NewTournamentDialog.h"
#include "ui/players/TourfilterDialog.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/scoring/ChangeFormatDialog.h"
#include "ui/scoring/FinalTeamLegDialog.h"
#include "ui/scoring/MatchCueWindow.h"
#include "ui/scoring/RestartPrompt.h"
#include "ui/scoring/RestorePrev.h"
#include "ui/shell/AboutWindow.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/TeamDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class ScreenFitTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The dialogs open over a main window that fills the screen.
        FOwner = std::make_unique<QMainWindow>();
        FOwner->setGeometry(FOwner->screen()->availableGeometry());
        FOwner->show();
    }
    // Undoes SetUp in reverse: the main window is destroyed before the base fixture is taken down.
    void TearDown() override
    {
        FOwner.reset();
        RegisterTest::TearDown();
    }

    // Runs ADialog through the program's dialog layer and gives what
    // ACheck found once it was on screen.
    void RunShown(QDialog& ADialog, const std::function<void(QDialog&)>& ACheck)
    {
        // Still false after runDialog if the timer never fired; without the expectation below,
        // such a run would pass with nothing checked.
        bool checked = false;
        // Has to be queued before runDialog, which returns only once the dialog is closed.
        QTimer::singleShot(0, &ADialog, [&] {
            checked = true;
            ACheck(ADialog);
            // Ends the modal run. An ASSERT_ that fails in ACheck returns from ACheck alone, so
            // this line is still reached.
            ADialog.reject();
        });
        QtDialogs().runDialog(ADialog);
        EXPECT_TRUE(checked) << ADialog.windowTitle().toStdString();
    }

    std::unique_ptr<QMainWindow> FOwner;
};

// Where a control shows inside its window: brought into view first where
// it lies in a scroll area.
QRect ShownPlace(QWidget& AControl)
{
    // Starts at the parent and stops at the first scroll area above the control, so only the
    // innermost one is scrolled.
    for (QWidget* above = AControl.parentWidget(); above; above = above->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            // Scrolling moves the content, so the position must be read after this call. With
            // margins of 0 the area scrolls no further than the control needs, and it stays there
            // afterwards.
            area->ensureWidgetVisible(&AControl, 0, 0);
            break;
        }
    // In window coordinates, to be compared with the dialog's rect(). A button at 2900, 1950 in
    // content scrolled by 2300 and 1400 shows at 600, 550, plus the offset of the scroll area
    // itself.
    return QRect(AControl.mapTo(AControl.window(), QPoint(0, 0)), AControl.size());
}

// The frame within the screen's free area, and every control the user can
// set inside the window, scrolled to where needed.
void ExpectWhollyOnScreen(QDialog& ADialog, const std::string& AName)
{
    // Both rectangles are in screen coordinates, and frameGeometry() counts the title bar and
    // borders, so a title bar above the free area fails too.
    const QRect free = ADialog.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(ADialog.frameGeometry()))
        << AName << ": frame " << ADialog.frameGeometry().width() << "x" << ADialog.frameGeometry().height() << "+"
        << ADialog.frameGeometry().x() << "+" << ADialog.frameGeometry().y() << " on " << free.width() << "x"
        << free.height();
    // The search is recursive, so it also finds controls that were moved into a scroll area.
    for (QWidget* control : ADialog.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control)
                           || qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control);
        // Hidden controls have no place to check. The line edit or button directly inside a spin
        // box or combo box is skipped because the outer control is itself checked.
        if (!input || !control->isVisible() || qobject_cast<QAbstractSpinBox*>(control->parentWidget())
            || qobject_cast<QComboBox*>(control->parentWidget()))
            continue;
        // contains() wants the whole rectangle inside, so a control cut off by a single pixel
        // fails.
        EXPECT_TRUE(ADialog.rect().contains(ShownPlace(*control)))
            << AName << ": " << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
}

// Make returns a dialog that the caller owns although it also has a Qt parent. It must be
// destroyed before that parent, which would otherwise delete it a second time.
struct DialogCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(DbConnection&, QWidget*)> Make;
};

// Every dialog class of the program, at its largest.
const DialogCase kDialogs[] = {
    {"new tournament",
     [](DbConnection&, QWidget* AOwner) {
         // Held as its own type until the calls below are done, since QDialog lacks them; the move
         // then hands over ownership.
         auto form = std::make_unique<TfrmNewTournament>(AOwner);
         constexpr int largestDraw = 5;
         form->SetDrawSize(largestDraw);
         form->ConfigPanels(largestDraw);
         form->SetMaxPlayers();
         return std::unique_ptr<QDialog>(std::move(form));
     }},
    {"random draw", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmAutoDraw(AOwner)); }},
    {"assign WDF tables",
     [](DbConnection& AConnection, QWidget* AOwner) {
         return std::unique_ptr<QDialog>(new TfrmAssignWdf(AConnection, AOwner));
     }},
    {"tour filters", [](DbConnection& AConnection,
                        QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmTourfilter(AConnection, AOwner)); }},
    {"page range", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmPages(12, AOwner)); }},
    {"live score",
     [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmDlgLiveScore(AOwner)); }},
    {"round robin", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmDlgRR(AOwner)); }},
    {"change format", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmChangeF(AOwner)); }},
    {"final team leg",
     [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmFinalTeamLeg(AOwner)); }},
    {"match cue", [](DbConnection& AConnection,
                     QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmMatchcue(AConnection, AOwner)); }},
    {"restart",
     [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmRestartPrompt(501, AOwner)); }},
    {"restore", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmRestorePrev(AOwner)); }},
    {"about", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmA(AOwner)); }},
    {"new team", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmNewTeam(AOwner)); }},
    {"select players", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TfrmSelpl(AOwner)); }},
    {"score 24 about", [](DbConnection&, QWidget* AOwner) { return std::unique_ptr<QDialog>(new TAboutBox(AOwner)); }},
};

TEST_F(ScreenFitTest, EveryDialogFitsTheScreenItOpensOn)
{
    // Each dialog is gone before the next is made, and all before TearDown resets the owner. The
    // expectations are not fatal, so one dialog that does not fit leaves the rest still checked,
    // with c.Name telling them apart.
    for (const DialogCase& c : kDialogs) {
        const std::unique_ptr<QDialog> dialog = c.Make(Db(), FOwner.get());
        RunShown(*dialog, [&c](QDialog& AShown) { ExpectWhollyOnScreen(AShown, c.Name); });
    }
}

// A dialog of a fixed size larger than any screen, its controls at fixed
// places, and one whose layout cannot shrink: each scrolls, the buttons and
// the status line at the foot of the layout stay in view below the scrolled
// part.
TEST_F(ScreenFitTest, ADialogLargerThanTheScreenScrollsAndKeepsItsButtonsInView)
{
    QDialog placed(FOwner.get());
    placed.setFixedSize(3000, 2000);
    auto* far = new QPushButton(u"Far"_s, &placed);
    // Ends at 2980 across and 1980 down, just inside the 3000 by 2000 dialog, so on a smaller
    // screen it shows only when scrolled almost to the far corner.
    far->setGeometry(2900, 1950, 80, 30);
    RunShown(placed, [](QDialog& AShown) {
        ExpectWhollyOnScreen(AShown, "fixed size");
        // This case makes no scroll area itself, so one found here was added while the dialog was
        // being run.
        EXPECT_NE(AShown.findChild<QScrollArea*>(), nullptr);
    });

    QDialog laidOut(FOwner.get());
    auto* rows = new QVBoxLayout(&laidOut);
    auto* tall = new QWidget(&laidOut);
    // The minimum height keeps the layout from squeezing this row to fit the screen.
    tall->setMinimumSize(600, 3000);
    rows->addWidget(tall);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &laidOut);
    rows->addWidget(buttons);
    auto* statusLine = new QStatusBar(&laidOut);
    rows->addWidget(statusLine);
    RunShown(laidOut, [&](QDialog& AShown) {
        ExpectWhollyOnScreen(AShown, "laid out");
        auto* area = AShown.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        // The same widget as before, now moved into the scroll area, so the pointer taken above
        // still serves.
        EXPECT_TRUE(area->isAncestorOf(tall));
        for (QWidget* foot : {static_cast<QWidget*>(buttons), static_cast<QWidget*>(statusLine)}) {
            EXPECT_FALSE(area->isAncestorOf(foot)) << foot->metaObject()->className();
            // bottom() is the last row inside the area: one at y 0 with height 700 has bottom 699,
            // and a foot directly below it starts at 700.
            EXPECT_GE(foot->mapTo(&AShown, QPoint(0, 0)).y(), area->geometry().bottom());
            EXPECT_TRUE(AShown.rect().contains(QRect(foot->mapTo(&AShown, QPoint(0, 0)), foot->size())));
        }
    });
}

// A message whose text is taller than the screen (a long list of notices)
// shows within the screen's free area: its text scrolls, whole, and its
// buttons stay in view. A short one is the plain message box.
TEST_F(ScreenFitTest, AMessageTallerThanTheScreenScrollsItsTextAndKeepsItsButtonsInView)
{
    QStringList notices;
    // At 15 pixels a line, 120 lines would come to 1800 pixels.
    for (int line = 1; line <= 120; ++line)
        notices << u"Player %1 has no club and was left out of the draw"_s.arg(line);
    for (const QString& text : {notices.join(u"\r\n"_s), u"Saved."_s}) {
        bool checked = false;
        // The message box does not exist yet, so the owner serves as the timer's context and the
        // box is looked up as the active modal widget.
        QTimer::singleShot(0, FOwner.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Set only once a message box was found, so the expectation after the call also fails
            // when something else was shown.
            checked = true;
            ExpectWhollyOnScreen(*box, "message");
            // The object name Qt gives the text label of a QMessageBox; the search finds it inside
            // a scroll area as well.
            const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            auto* area = box->findChild<QScrollArea*>();
            // Compares two conditions: the long text must have a scroll area and the short one
            // must not.
            EXPECT_EQ(area != nullptr, text != u"Saved."_s);
            if (area) {
                EXPECT_TRUE(area->isAncestorOf(label));
                // The label must be as tall as its text needs at this width, or lines would be cut
                // off however far it scrolls.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                // The scroll range is exactly what does not fit: a label of 1800 pixels in a view
                // of 600 gives 1200, which reaches the last line and leaves no gap after it.
                EXPECT_EQ(area->verticalScrollBar()->maximum(), label->height() - area->viewport()->height());
            }
            box->done(0);
        });
        MessageRequest request;
        request.kind = MsgKind::Information;
        request.text = text;
        QtDialogs().message(request);
        EXPECT_TRUE(checked);
    }
}

// Laptop screens at large font settings. The platform's screen and the
// fonts' dots per inch are set as a process starts, so each runs the cases
// above in a process of its own.
TEST(ScreenFit, EveryDialogFitsLaptopScreensAtLargeFontSettings)
{
    // Two cases, two screens and two font settings make eight processes. A font of 12 points is 24
    // pixels high at 144 dpi, against 16 at 96.
    for (const QString& testCase : {u"EveryDialogFitsTheScreenItOpensOn"_s,
                                    u"AMessageTallerThanTheScreenScrollsItsTextAndKeepsItsButtonsInView"_s})
        for (const QString& screen : {u"1280x800"_s, u"1366x768"_s})
            for (const QString& dpi : {u"120"_s, u"144"_s}) {
                const qov::test::CaseRun run = qov::test::RunCaseAlone(
                    u"ScreenFitTest."_s + testCase,
                    {{u"QT_QPA_PLATFORM"_s,
                      u"offscreen:configfile="_s + qov::test::FixturePath(u"screens/%1.json"_s.arg(screen))},
                     {u"QT_FONT_DPI"_s, dpi}});
                // The child's expectations fail in its own process, so its output is added here to
                // show which control or frame did not fit.
                EXPECT_TRUE(run.Passed) << testCase.toStdString() << " on " << screen.toStdString() << " at "
                                        << dpi.toStdString() << " dpi\n"
                                        << run.Output.toStdString();
            }
}

}  // namespace
