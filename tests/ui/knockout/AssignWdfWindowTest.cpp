/*
 * Checks how round robins and knockout draws get linked to a WDF table, from the assign window
 * itself up to the page and draw window commands that open it. Where a command opens the window,
 * the test queues a function with Script().Dialog() beforehand; it makes the choice, calls Save()
 * and returns the window's result. The outcome is then compared in the messages shown, in the
 * database columns Wdftable and Wdftype, and in the record or sheet held in memory.
 */
#include "engine/knockout/DrawSheet.h"
#include "storage/knockout/WdfTables.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "ui/knockout/AssignWdfWindow.h"
#include "ui/roundrobin/RoundRobinPage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A men's table (kind 0) and a Europe Cup girls' table (kind 3), a round
// robin without a WDF link and a knockout tournament.
class AssignWdfWindowTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Men = CreateWdfTable(Db(), 0, u"Men"_s).value();
        Girls = CreateWdfTable(Db(), 3, u"Girls"_s).value();
        TRoundRobinData settings;
        settings.Title = u"Teams"_s;
        settings.Groups = 2;
        settings.Players = 4;
        RRId = TRoundRobinData::GetNewRoundRobinId(Db(), settings).value();
        Exec(u"INSERT INTO Tournament (Name,Description,Drawtype,Groups) VALUES ('Cup','Singles',1,1)"_s);
        // The row inserted just above is taken to be the one with the highest Id.
        TourId = Db().ScalarValue(u"SELECT max(Id) FROM Tournament"_s).toInt();
    }

    // Reads one number, with AId bound to the placeholder in ASql. A NULL column comes out as 0,
    // so 0 also stands for "not linked" in the checks.
    int Stored(const QString& ASql, int AId) { return Db().ScalarValue(ASql, {AId}).toInt(); }

    // Chooses the type and the table (by title) in the window.
    static void Choose(QDialog& AWindow, int AType, const QString& ATable)
    {
        auto* types = AWindow.findChild<QComboBox*>(u"cmbWdfType"_s);
        auto* tables = AWindow.findChild<QComboBox*>(u"cmbTables"_s);
        types->setCurrentIndex(AType);
        // findText() gives -1 for a title that is not in the list, and max() turns that into entry
        // 0. An empty title therefore selects the first entry, which the window treats as no table
        // chosen. A misspelt title would end up there too.
        tables->setCurrentIndex(std::max(0, tables->findText(ATable)));
    }

    int Men = 0;
    int Girls = 0;
    int RRId = 0;
    int TourId = 0;
};

TEST_F(AssignWdfWindowTest, ARoundRobinChoiceThatDoesNotFitIsRefused)
{
    struct Case {
        int Type;
        const char* Table;
        const char* Message;
    };
    // The first three cases lack a type, a table or both, index 0 being no type. The last two are
    // complete but do not match: type 1 does not go with the kind 3 table, nor type 8 with the
    // kind 0 table. Type 8 with Girls is the pair that the next test saves.
    const Case cases[] = {
        {0, "", "Save aborted. Both Round Robin type and WDF table must be selected !"},
        {1, "", "Save aborted. Both Round Robin type and WDF table must be selected !"},
        {0, "Men", "Save aborted. Both Round Robin type and WDF table must be selected !"},
        {1, "Girls", "Save aborted. Round Robin type does not match WDF table selected !"},
        {8, "Men", "Save aborted. Round Robin type does not match WDF table selected !"},
    };
    // Read before any attempt, so the check after the loop compares with the type the round robin
    // was created with instead of assuming a value.
    const int type = Stored(u"SELECT Wdftype FROM RoundRobin WHERE Id=?"_s, RRId);
    for (const Case& c : cases) {
        Script().ClearShown();
        // A new window for each case keeps the choices and result of one case out of the next.
        TfrmAssignWdf window(Db());
        window.SetRoundRobin(RRId, -1, 0);
        Choose(window, c.Type, QString::fromLatin1(c.Table));
        EXPECT_FALSE(window.Save()) << c.Type << c.Table;
        EXPECT_EQ(Script().MessageTexts(), QStringList{QString::fromLatin1(c.Message)}) << c.Type << c.Table;
        // A refused save must not end the window with a result, so the user could correct the
        // choice.
        EXPECT_EQ(window.result(), 0);
    }
    EXPECT_EQ(Stored(u"SELECT Wdftable FROM RoundRobin WHERE Id=?"_s, RRId), 0);
    EXPECT_EQ(Stored(u"SELECT Wdftype FROM RoundRobin WHERE Id=?"_s, RRId), type);
}

TEST_F(AssignWdfWindowTest, ThePageAssignsTheSelectedRoundRobin)
{
    QWidget main;
    auto* page = new TRoundRobinPage(Db(), nullptr, nullptr, &main);
    QAction* assign = page->Command(u"cmdAssign"_s);
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(assign->isEnabled());
    // The command is enabled even with nothing selected; it answers with a message and opens no
    // window, so no dialog function is queued yet.
    assign->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Round Robin not selected !"_s});

    ASSERT_TRUE(page->SelectRoundRobin(RRId));
    Script().ClearShown();
    Script().Dialog([this](QDialog& AWindow) {
        EXPECT_EQ(AWindow.windowTitle(), u"Assign Round Robin to WDF table"_s);
        EXPECT_EQ(AWindow.findChild<QComboBox*>(u"cmbWdfType"_s)->currentIndex(), 0);
        Choose(AWindow, 8, u"Girls"_s);
        // The cast to a reference throws if the command opened some other dialog. The result that
        // Save() left in the window is passed on below as the code the window ends with.
        EXPECT_TRUE(dynamic_cast<TfrmAssignWdf&>(AWindow).Save());
        return AWindow.result();
    });
    assign->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Save ok !"_s});
    EXPECT_EQ(Stored(u"SELECT Wdftable FROM RoundRobin WHERE Id=?"_s, RRId), Girls);
    EXPECT_EQ(Stored(u"SELECT Wdftype FROM RoundRobin WHERE Id=?"_s, RRId), 8);
    // The list's record is read again and the round robin stays selected.
    ASSERT_NE(page->SelectedRecord(), nullptr);
    EXPECT_EQ(page->SelectedRecord()->Id, RRId);
    // The database was checked above; this checks that the page's own copy of the record has the
    // new table as well.
    EXPECT_EQ(page->SelectedRecord()->WDFTableId, Girls);

    // Opened again, the window shows the stored type and table.
    Script().Dialog([this](QDialog& AWindow) {
        EXPECT_EQ(AWindow.findChild<QComboBox*>(u"cmbWdfType"_s)->currentIndex(), 8);
        EXPECT_EQ(AWindow.findChild<QComboBox*>(u"cmbTables"_s)->currentData().toInt(), Girls);
        // Ends the window without a save, so the link made above stays as it is.
        return 0;
    });
    assign->trigger();
}

TEST_F(AssignWdfWindowTest, ADrawIsAssignedOnlyWhenATableIsSaved)
{
    DrawSheet sheet;
    // Men is set only in the sheet, not in the Tournament row, so the table preselected in the
    // window further down comes from the sheet.
    sheet.SetWDFId(Men);
    // No tournament loaded: the sheet keeps its table.
    EXPECT_EQ(AssignDrawToWdfTable(Db(), sheet, nullptr), Men);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No tournament loaded !"_s});

    sheet.SetTournamentId(TourId);
    Script().ClearShown();
    Script().Dialog([this](QDialog& AWindow) {
        EXPECT_EQ(AWindow.windowTitle(), u"Assign draw to WDF table"_s);
        EXPECT_TRUE(AWindow.findChild<QComboBox*>(u"cmbWdfType"_s)->isHidden());
        EXPECT_EQ(AWindow.findChild<QComboBox*>(u"cmbTables"_s)->currentData().toInt(), Men);
        return 0;
    });
    // Closed without saving: the table stays linked.
    EXPECT_EQ(AssignDrawToWdfTable(Db(), sheet, nullptr), Men);

    Script().Dialog([this](QDialog& AWindow) {
        auto& window = dynamic_cast<TfrmAssignWdf&>(AWindow);
        Choose(AWindow, 0, QString());
        EXPECT_FALSE(window.Save());
        // The same window accepts a valid choice after the refused one. Type 0 is no obstacle
        // here, though it was for a round robin: a draw needs only the table.
        Choose(AWindow, 0, u"Girls"_s);
        EXPECT_TRUE(window.Save());
        return AWindow.result();
    });
    EXPECT_EQ(AssignDrawToWdfTable(Db(), sheet, nullptr), Girls);
    // Messages are not cleared between the two windows, so this list also shows that closing the
    // first one without saving brought up no message.
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"No WDF table selected !"_s, u"Save ok !"_s}));
    EXPECT_EQ(Stored(u"SELECT Wdftable FROM Tournament WHERE Id=?"_s, TourId), Girls);
}

using DrawWindowWdfTest = DrawWindowFixture;

TEST_F(DrawWindowWdfTest, TheWdfCommandLinksTheOpenTournament)
{
    // The table has to exist before the assign window opens, because it is picked there by its
    // title.
    const int table = CreateWdfTable(Db(), 0, u"Men"_s).value();
    QAction* wdf = Window->Command(u"cmdWdf"_s);
    ASSERT_NE(wdf, nullptr);
    EXPECT_FALSE(wdf->isEnabled());
    // Both answers are queued ahead of NewTournament(), which uses them up while it runs.
    Script().Choose(0);
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChild<QLineEdit*>(u"txtTourname"_s)->setText(u"Europe Cup"_s);
        ADialog.findChild<QLineEdit*>(u"txtDesc"_s)->setText(u"Boys"_s);
        return int(QDialog::Accepted);
    });
    Window->NewTournament();
    const int tournament = Window->OpenTournamentId();
    // Stops the test here if no tournament was opened, since the remaining checks depend on its
    // id.
    ASSERT_GT(tournament, 0);
    EXPECT_TRUE(wdf->isEnabled());

    Script().Dialog([](QDialog& AWindow) {
        auto* tables = AWindow.findChild<QComboBox*>(u"cmbTables"_s);
        tables->setCurrentIndex(tables->findText(u"Men"_s));
        dynamic_cast<TfrmAssignWdf&>(AWindow).Save();
        return AWindow.result();
    });
    wdf->trigger();
    // The link must reach both the open sheet and the Tournament row; either one alone would leave
    // the window and the database apart.
    EXPECT_EQ(Window->MainSheet().Sheet().WDFId(), table);
    EXPECT_EQ(Number(u"SELECT Wdftable FROM Tournament WHERE Id=?"_s, {tournament}), table);
}

}  // namespace
