#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/WdfTablesPage.h"
#include "ui/widgets/QovGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Two men's tables; the first holds three countries with points.
class WdfTablesPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Setting::AutoWDFRefresh.Write(false);
        Setting::WDFAlt.Write(false);
        FFirst = CreateWdfTable(Db(), 0, u"World Cup  2026 - Mens"_s).value();
        FSecond = CreateWdfTable(Db(), 1, u"World Cup  2026 - Womens"_s).value();
        const int points[][2] = {{5, 1}, {3, 3}, {2, 0}};
        for (int c = 0; c < 3; ++c) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Country%1"_s.arg(c + 1)});
            FCountries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt());
            ASSERT_TRUE(AddTeamToWdfTable(Db(), FFirst, FCountries.back(), c + 1));
            ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries.back(), u"S1"_s, points[c][0]));
            ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries.back(), u"TKo"_s, points[c][1]));
        }
        Page = std::make_unique<TWdfTablesPage>(Db());
        Grid = Page->findChild<TQovGrid*>(u"strWDFt"_s);
        Combo = Page->findChild<QComboBox*>(u"cmbTables"_s);
    }

    // Country, total and position of each data row.
    QStringList Shown() const
    {
        QStringList rows;
        const int cols = Grid->ColCount();
        for (int r = 1; r < Grid->RowCount(); ++r)
            if (!Grid->Cells(0, r).isEmpty())
                rows << Grid->Cells(0, r) + u' ' + Grid->Cells(cols - 2, r) + u' ' + Grid->Cells(cols - 1, r);
        return rows;
    }

    int FFirst = 0;
    int FSecond = 0;
    std::vector<int> FCountries;
    std::unique_ptr<TWdfTablesPage> Page;
    TQovGrid* Grid = nullptr;
    QComboBox* Combo = nullptr;
};

TEST_F(WdfTablesPageTest, ShowsTheTableRankedWithTiesSharingAPlace)
{
    ASSERT_EQ(Combo->count(), 3);
    EXPECT_EQ(Combo->itemText(0), u"<select WDF table from list>"_s);
    Page->SelectTable(FFirst);
    EXPECT_EQ(Grid->ColCount(), 12);
    EXPECT_EQ(Shown(), (QStringList{u"Country1 6 1"_s, u"Country2 6 1"_s, u"Country3 2 3"_s}));
}

TEST_F(WdfTablesPageTest, TypedPointsAreStoredAndRankedAgain)
{
    Page->SelectTable(FFirst);
    ASSERT_EQ(Grid->Cells(0, 3), u"Country3"_s);
    Grid->item(2, 2)->setText(u"7"_s);  // Country3, "Singles B"
    EXPECT_EQ(Db().ScalarValue(u"SELECT S2 FROM WdfLines WHERE WdfId=? AND Team=?"_s, {FFirst, FCountries[2]}).toInt(), 7);
    EXPECT_EQ(Shown().first(), u"Country3 9 1"_s);
    // Not a number: stored as 0.
    Grid->item(0, 2)->setText(u"x"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT S2 FROM WdfLines WHERE WdfId=? AND Team=?"_s, {FFirst, FCountries[2]}).toInt(), 0);
}

TEST_F(WdfTablesPageTest, PointsWrittenElsewhereReachThePageByMessageAndTimer)
{
    Page->SelectTable(FFirst);
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[2], u"RR"_s, 10));
    Page->TableChanged(FSecond);
    EXPECT_EQ(Shown().last(), u"Country3 2 3"_s);
    Page->TableChanged(FFirst);
    EXPECT_EQ(Shown().first(), u"Country3 12 1"_s);

    // The tournament window passes the message on to its page.
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[0], u"RR"_s, 20));
    QWidget owner;
    auto* window = new TfrmDraw(Db(), nullptr, &owner);
    auto* page = window->findChild<TWdfTablesPage*>();
    ASSERT_NE(page, nullptr);
    page->SelectTable(FFirst);
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[1], u"RR"_s, 30));
    SendMessage(window, msg::drawwindow::WdfTableChanged, 0, FFirst);
    auto* grid = page->findChild<TQovGrid*>(u"strWDFt"_s);
    EXPECT_EQ(grid->Cells(0, 1), u"Country2"_s);

    // The timer runs only with "Autorefresh" and a table; with "Alternate"
    // every tick shows the next table.
    EXPECT_FALSE(Page->RefreshTimerActive());
    Page->findChild<QCheckBox*>(u"chkAuto"_s)->setChecked(true);
    EXPECT_TRUE(Page->RefreshTimerActive());
    Page->findChild<QCheckBox*>(u"chkAlt"_s)->setChecked(true);
    ASSERT_EQ(Combo->itemData(1).toInt(), FSecond);  // the newest first
    Page->RefreshWdfTable();
    EXPECT_EQ(Page->TableId(), FSecond);
    EXPECT_EQ(Grid->ColCount(), 12);
    Page->RefreshWdfTable();
    EXPECT_EQ(Page->TableId(), FFirst);
    Page->SelectTable(0);
    EXPECT_FALSE(Page->RefreshTimerActive());
}

TEST_F(WdfTablesPageTest, TablesAreCreatedTeamsAddedAndLinesDeleted)
{
    Script().Text(u"Boys cup"_s);
    const int id = Page->CreateTable(4);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Page->TableId(), id);
    EXPECT_EQ(Grid->ColCount(), 11);
    EXPECT_EQ(Script().Requests<TextInputRequest>().back().value.left(11), u"Europe Cup "_s);

    QTest::mouseClick(Page->findChild<QToolButton*>(u"cmdAddTeams"_s), Qt::LeftButton);
    auto* list = Page->findChild<QListWidget*>(u"lstWdfTeams"_s);
    ASSERT_GE(list->count(), 3);
    list->setCurrentRow(0);
    const QString first = list->item(0)->text();
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(Grid->Cells(0, 1), first);
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {id}).toInt(), 1);

    Grid->SetCurrentCell(0, 1);
    Script().Choose(0);
    QTest::keyClick(Grid, Qt::Key_Delete);
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {id}).toInt(), 0);
    EXPECT_TRUE(Shown().isEmpty());

    // A cancelled title creates nothing.
    Script().Text(std::nullopt);
    EXPECT_EQ(Page->CreateTable(0), 0);
}

}  // namespace
