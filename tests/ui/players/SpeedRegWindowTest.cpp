#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/storage/db/RegisterFixture.h"
#include "ui/players/SpeedRegWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Stands for the main window: counts the register reloads it is asked for.
class MainWindowLog : public QWidget {
public:
    int Reloads = 0;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == WinMessageEvent::eventType()) {
            const auto& message = static_cast<WinMessageEvent&>(*AEvent);
            if (message.Msg == msg::mainwindow::Command && message.LParam == msg::mainwindow::mcRegistersReload)
                ++Reloads;
            return true;
        }
        return QWidget::event(AEvent);
    }
};

// The window on the team Riverside, chosen, and the player type "Women".
class SpeedRegWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        River = AddTeam(u"Riverside"_s, u"RIV"_s);
        Window = std::make_unique<TfrmSpeedreg>(Db(), &Main);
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

    MainWindowLog Main;
    std::unique_ptr<TfrmSpeedreg> Window;
    int River = 0;
};

}  // namespace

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
    EXPECT_EQ(Main.Reloads, 1);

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
