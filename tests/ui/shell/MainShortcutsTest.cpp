#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/players/AddPairsWindow.h"
#include "ui/players/RegisterWindow.h"
#include "ui/players/SpeedRegWindow.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/shell/MainRoutines.h"
#include "ui/stats/AveragesByMatchWindow.h"
#include "ui/stats/AveragesWindow.h"
#include "ui/stats/MatchLogWindow.h"

#include "tests/ui/shell/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class MainShortcutsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
        ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    }

    TfrmMDImain& Started()
    {
        TfrmMDImain& window = Start();
        EXPECT_TRUE(window.Started());
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        Script().ClearShown();
        return window;
    }

    template <class T>
    static int Count(const TfrmMDImain& AWindow)
    {
        int found = 0;
        for (QWidget* form : ChildForms(AWindow))
            found += qobject_cast<T*>(form) ? 1 : 0;
        return found;
    }
};

TEST_F(MainShortcutsTest, MenuKeysWorkFromAChildWindow)
{
    TfrmMDImain& window = Started();
    TfrmAddpair* pairs = OpenAddPairs(window.MdiArea(), *SharedConnection(), nullptr, 0, 2);
    ASSERT_NE(pairs, nullptr);
    pairs->Filter()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pairs->Filter());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Count<TfrmSpeedreg>(window), 1);
}

// A line edit that takes Ctrl+E for "end of line", as line edits do under
// the key scheme of Linux desktops (the offscreen platform has none).
class EndOfLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(AEvent)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
            AEvent->accept();
            return true;
        }
        return QLineEdit::event(AEvent);
    }
};

TEST_F(MainShortcutsTest, AMenuKeyThatATextBoxWouldTakeForMovingRunsTheMenusCommand)
{
    // Ctrl+E is "Averages by match".
    TfrmMDImain& window = Started();
    auto* form = new QWidget;
    auto* edit = new EndOfLineEdit(form);
    window.MdiArea()->addSubWindow(form)->show();
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, u"Lee"_s);
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Count<TfrmAveDet>(window), 1);

    // The box keeps the keys it edits with: Ctrl+A selects its text, not
    // the menu's "Averages".
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), u"Lee"_s);
    EXPECT_EQ(Count<TfrmAve>(window), 0);
}

TEST_F(MainShortcutsTest, MenuKeysWorkFromAWindowBesideTheMainWindow)
{
    // As the preferences or the floating scoreboard: a window of its own,
    // in front of the main window.
    TfrmMDImain& window = Started();
    QWidget tool(&window, Qt::Window);
    auto* edit = new QLineEdit(&tool);
    tool.show();
    tool.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&tool] { return QApplication::activeWindow() == &tool; }));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Count<TfrmSpeedreg>(window), 1);
}

TEST_F(MainShortcutsTest, AKeyOfTheWindowInFrontRunsItsOwnCommandNotTheMenus)
{
    // Ctrl+S is the register's "Save" and the menu's "Set match title".
    TfrmMDImain& window = Started();
    TfrmRegPl* reg = OpenPlayerRegister(window.MdiArea(), nullptr, 0, 0);
    ASSERT_NE(reg, nullptr);
    auto* save = reg->findChild<QAction*>(u"cmdSaveA"_s);
    ASSERT_NE(save, nullptr);
    int saves = 0;
    int titles = 0;
    QObject::connect(save, &QAction::triggered, [&saves] { ++saves; });
    QObject::connect(window.Action(u"M1_4"_s), &QAction::triggered, [&titles] { ++titles; });
    auto* edit = reg->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(titles, 0);

    // Where the window in front has no such command, the menu's runs.
    TfrmAddpair* pairs = OpenAddPairs(window.MdiArea(), *SharedConnection(), nullptr, 0, 2);
    pairs->Filter()->setFocus();
    QTest::keyClick(pairs->Filter(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(titles, 1);
}

TEST_F(MainShortcutsTest, CtrlAInAResultDialogsNumberBoxSelectsItsText)
{
    // The menu's Ctrl+A ("Averages") stays out of a modal dialog: the key
    // selects the box's text.
    TfrmMDImain& window = Started();
    QDialog dialog(&window);
    auto* legs = new TNumberEdit(&dialog);
    legs->setText(u"3"_s);
    dialog.setModal(true);
    dialog.show();
    dialog.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
    legs->setFocus();
    legs->deselect();
    QTest::keyClick(legs, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(legs->selectedText(), u"3"_s);
    EXPECT_EQ(Count<TfrmAve>(window), 0);
}

TEST_F(MainShortcutsTest, CtrlMOpensTheMatchLogFromTheRoundRobinGrid)
{
    TfrmMDImain& window = Started();
    auto* form = new QWidget;
    auto* grid = new TRoundRobin(form);
    QMdiSubWindow* frame = window.MdiArea()->addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    window.MdiArea()->setActiveSubWindow(frame);
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Count<TfrmMatchLog>(window), 1);
}

}  // namespace

// Closing a window gives the focus back to the window that was active before
// it (a print preview closed returns to the list that opened it), not to the
// next window in the order they were opened.
TEST_F(MainShortcutsTest, ClosingAWindowActivatesTheOneActiveBeforeIt)
{
    TfrmMDImain& window = Started();
    QMdiArea& area = *window.MdiArea();
    const auto open = [&area](const QString& AName) {
        auto* form = new QWidget;
        form->setObjectName(AName);
        QMdiSubWindow* frame = area.addSubWindow(form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        area.setActiveSubWindow(frame);
        return frame;
    };
    open(u"tournament"_s);
    QMdiSubWindow* list = open(u"entrylist"_s);
    QMdiSubWindow* preview = open(u"preview"_s);
    ASSERT_EQ(area.activeSubWindow(), preview);
    preview->close();
    ASSERT_TRUE(QTest::qWaitFor([&area, preview] { return area.activeSubWindow() != preview; }));
    EXPECT_EQ(area.activeSubWindow(), list);
}

