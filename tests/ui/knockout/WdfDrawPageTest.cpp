#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/knockout/WdfDrawPage.h"
#include "ui/widgets/QovGrid.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class WdfDrawPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Page = std::make_unique<TWdfDrawPage>(Db());
        Draw = Page->findChild<TQovGrid*>(u"strDraw"_s);
    }

    void Set(const char* AName, int AValue) { Page->findChild<QSpinBox*>(QString::fromLatin1(AName))->setValue(AValue); }
    QString Label(const char* AName) { return Page->findChild<QLabel*>(QString::fromLatin1(AName))->text(); }

    std::unique_ptr<TWdfDrawPage> Page;
    TQovGrid* Draw = nullptr;
};

TEST_F(WdfDrawPageTest, SettingsGiveTheDrawSizeAndByes)
{
    Set("spTeams", 25);
    Set("txtPpteam", 4);
    EXPECT_EQ(Label("txtPlayers"), u"100"_s);
    EXPECT_EQ(Label("txtDraw"), u"128"_s);
    EXPECT_EQ(Label("txtByes"), u"28"_s);
    // Up from 2 the players per team go to 4.
    Set("txtPpteam", 2);
    Set("txtPpteam", 3);
    EXPECT_EQ(Page->findChild<QSpinBox*>(u"txtPpteam"_s)->value(), 4);
    const TQovGrid* setup = Page->findChild<TQovGrid*>(u"strD"_s);
    EXPECT_EQ(setup->Cells(1, 1), u"1 - Team A"_s);
    EXPECT_EQ(setup->Cells(3, 1), u"1"_s);
    EXPECT_EQ(setup->Cells(1, 101), u"bye"_s);
}

TEST_F(WdfDrawPageTest, DrawFillsEveryLineAndSavesAndReopensAsCsv)
{
    Set("spTeams", 10);
    Set("txtPpteam", 4);
    Set("spGroups", 4);
    Page->MakeDraw();
    EXPECT_TRUE(Script().MessageTexts().first().startsWith(u"Draw successful after "_s));
    ASSERT_EQ(Draw->RowCount(), 64 + 2);
    for (int line = 1; line <= 64; ++line)
        EXPECT_FALSE(Draw->Cells(1, line).isEmpty()) << line;

    // A second draw asks first; "Cancel" keeps the grid.
    const QString first = Draw->Cells(1, 2);
    Script().Choose(1);
    Page->MakeDraw();
    EXPECT_EQ(Draw->Cells(1, 2), first);

    QTemporaryDir folder;
    const QString file = folder.filePath(u"WDFdraw.csv"_s);
    Page->findChild<QTabWidget*>(u"pgWdf"_s)->setCurrentIndex(1);
    Script().Files({file});
    Page->SaveCurrentGrid();
    ASSERT_TRUE(QFile::exists(file));
    const QString line7 = Draw->Cells(1, 7);
    Draw->ResetRows(2);
    Script().Files({file});
    Page->OpenDrawFile();
    EXPECT_EQ(Draw->Cells(1, 7), line7);
}

TEST_F(WdfDrawPageTest, TeamsFromTheRegisterNameTheirPlayers)
{
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Atlantis','ATL',0)"_s);
    Page->RefreshWdfTeamList();
    auto* list = Page->findChild<QListWidget*>(u"lstTeams"_s);
    const QList<QListWidgetItem*> wales = list->findItems(u"Atlantis"_s, Qt::MatchExactly);
    ASSERT_EQ(wales.size(), 1);
    Q_EMIT list->itemDoubleClicked(wales.first());
    EXPECT_EQ(Page->findChild<TQovGrid*>(u"strT"_s)->Cells(1, 1), u"Atlantis"_s);
    EXPECT_TRUE(Page->findChild<TQovGrid*>(u"strD"_s)->Cells(1, 1).startsWith(u"1 - Atlantis"_s));
    Q_EMIT list->itemDoubleClicked(wales.first());
    EXPECT_EQ(Script().MessageTexts().last(), u"Failed to insert team. Team exists in list !"_s);
}

}  // namespace
