/*
 * These tests drive the players maintenance grid and the team flags window against a register
 * database made afresh by the fixture. A test opens a window, sets a filter, a cell or a scripted
 * dialog answer, calls the handler or triggers the action, and then compares what the window shows
 * with what SQL reads back. Dialog answers go into the script before the call that opens the
 * dialog, because the dialog runs inside that call. The grid reports its writes to a message log
 * that stands in for the main window, so tests can also tell whether a write was announced.
 */
#include "domain/util/QovVersion.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/support/MessageLog.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/players/FlagsWindow.h"
#include "ui/players/MaintenanceWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

#include <algorithm>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The players maintenance grid and the team flags window.
class MaintenanceFlagsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the helpers below write into the database it opens.
        RegisterTest::SetUp();
        FRiver = AddTeam(u"Riverside Arms"_s, u"RVA"_s);
        FAnchor = AddTeam(u"Anchor Inn"_s, u"ANC"_s);
        Exec(u"INSERT INTO Tourfilter (Id,Name) VALUES (4,'League night')"_s);
        // The third argument is the player type: 1 shows as "Women", 0 as "Mens", and 5 has no
        // text in the grid. One player of type 5 is enough to test the rows that cannot be edited.
        FAnn = AddPlayer(u"Ann"_s, u"Lee"_s, 1, FRiver);
        FBob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, FRiver);
        FCid = AddPlayer(u"Cid"_s, u"Roe"_s, 0, FAnchor);
        FMix = AddPlayer(u"Dan"_s, u"Mix"_s, 5, FAnchor);
        Exec(u"UPDATE Players SET Player='SL100' WHERE Id=?"_s, {FBob});
        Exec(u"UPDATE Players SET Player='SL101', Tourfilter=4 WHERE Id=?"_s, {FCid});
    }

    // Has to be called before Column or RowOf, which read FGrid without a check. The window is
    // shown because the tests look at the real geometry and the state of its actions.
    TfrmMaintenance& OpenGrid()
    {
        FGrid = std::make_unique<TfrmMaintenance>(Db(), &FMain);
        FGrid->show();
        return *FGrid;
    }

    // Players begin at row 1, so row 0 is left out and a grid without players gives an empty list.
    QStringList Column(int ACol) const
    {
        QStringList texts;
        for (int row = 1; row < FGrid->strGrid->RowCount(); ++row)
            texts << FGrid->strGrid->Cells(ACol, row);
        return texts;
    }

    // Finds a player by the first name now in the cells, so the row is right for the present sort
    // order. It returns -1 when no row has that name.
    int RowOf(const QString& AFirst) const
    {
        for (int row = 1; row < FGrid->strGrid->RowCount(); ++row)
            if (FGrid->strGrid->Cells(TfrmMaintenance::gcFirst, row) == AFirst)
                return row;
        return -1;
    }

    void Choose(QComboBox* ACombo, const QString& AText)
    {
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
        // helper emits it by hand. Without it a slot on activated() would not run. A text that is
        // not in the box gives index -1.
        ACombo->setCurrentIndex(ACombo->findText(AText));
        Q_EMIT ACombo->activated(ACombo->currentIndex());
    }

    int FRiver = 0;
    int FAnchor = 0;
    int FAnn = 0;
    int FBob = 0;
    int FCid = 0;
    int FMix = 0;
    // Declared before FGrid, so it is destroyed after the grid that holds a pointer to it.
    test::MessageLog FMain;
    std::unique_ptr<TfrmMaintenance> FGrid;
};

TEST_F(MaintenanceFlagsTest, TheGridIsFilteredByTypeTeamNamedFilterAndCode)
{
    TfrmMaintenance& grid = OpenGrid();
    EXPECT_EQ(grid.windowTitle(), u"Maintenance - Players"_s);
    EXPECT_EQ(grid.cmbPlayertype->currentText(), u"Mens"_s);
    // The grid stays empty until a filter changes or it is refreshed.
    EXPECT_TRUE(Column(TfrmMaintenance::gcFirst).isEmpty());
    EXPECT_FALSE(grid.actExcel->isEnabled());
    // The type box stands at "Mens" here and yet the box is not ticked: a player type alone does
    // not count as a filter. Choosing a team further down ticks it.
    EXPECT_FALSE(grid.chkFiltered->isChecked());
    grid.actRefresh->trigger();
    // Ann has type 1 and Dan type 5, so "Mens" leaves two of the four players.
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), (QStringList{u"Bob"_s, u"Cid"_s}));
    EXPECT_EQ(grid.stBar->PanelText(0), u"2 players"_s);
    EXPECT_TRUE(grid.actExcel->isEnabled());

    Choose(grid.cmbPlayertype, u"<show all>"_s);
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), (QStringList{u"Ann"_s, u"Bob"_s, u"Cid"_s, u"Dan"_s}));
    EXPECT_EQ(Column(TfrmMaintenance::gcPlayertype), (QStringList{u"Women"_s, u"Mens"_s, u"Mens"_s, QString()}));
    EXPECT_EQ(Column(TfrmMaintenance::gcTourfilter),
              (QStringList{u"<select filter>"_s, u"<select filter>"_s, u"League night"_s, u"<select filter>"_s}));

    Choose(grid.cmbTeamf, u"Anchor Inn"_s);
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), (QStringList{u"Cid"_s, u"Dan"_s}));
    EXPECT_TRUE(grid.chkFiltered->isChecked());
    // The filters add up: Anchor Inn leaves Cid and Dan, and of these two Cid alone has tour
    // filter 4.
    Choose(grid.cmbTf, u"League night"_s);
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), QStringList{u"Cid"_s});

    // A code, typed with a LIKE wildcard taken as it stands, wins over the
    // other filters.
    grid.txtPlayer->setText(u"SL10"_s);
    QTest::keyClick(grid.txtPlayer, Qt::Key_Return);
    // Bob plays for Riverside Arms and has no tour filter, so his row shows that the team and tour
    // filter still chosen are passed over. "SL10" finds both SL100 and SL101, so the start of a
    // code is enough.
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), (QStringList{u"Bob"_s, u"Cid"_s}));
    // As a LIKE wildcard the underscore would match the "1" of SL100 and SL101 and list two
    // players. Taken as a plain character it matches neither code.
    grid.txtPlayer->setText(u"SL_0"_s);
    QTest::keyClick(grid.txtPlayer, Qt::Key_Return);
    EXPECT_TRUE(Column(TfrmMaintenance::gcFirst).isEmpty());

    // Dropping the filter clears team, tour filter and code together, so all four players come
    // back.
    grid.actFilteredExecute();
    EXPECT_EQ(Column(TfrmMaintenance::gcFirst), (QStringList{u"Ann"_s, u"Bob"_s, u"Cid"_s, u"Dan"_s}));
    EXPECT_FALSE(grid.chkFiltered->isChecked());
}

// The workbook holds the grid's cells as the grid shows them, the filter
// box's "<select filter>" of a player without a tour filter among them.
TEST_F(MaintenanceFlagsTest, TheWorkbookWritesTheCellsAsTheGridShowsThem)
{
    const QString program = TempPath(u"program"_s);
    ASSERT_TRUE(QDir().mkpath(program));
    // The export is written below the program folder, so the folder is pointed at a temporary one
    // for this test.
    SetProgramFolder(program + u'/');
    TfrmMaintenance& grid = OpenGrid();
    Choose(grid.cmbPlayertype, u"<show all>"_s);
    Script().Choose(1);  // "Open file in Excel?" No
    grid.actExcel->trigger();
    const test::ReadBook book = test::ReadWorkbook(program + u"/export/QovExport1.xlsx"_s, TempPath(u"book"_s));
    // The folder is put back before the first ASSERT that follows, since a failing ASSERT leaves
    // the test at once and later tests would inherit the temporary folder.
    SetProgramFolder(QString());
    ASSERT_EQ(book.Sheets, QStringList{u"Maintenance - Players"_s});
    const auto& cells = book.Cells[0];
    // The cells are keyed by names such as "D1". Cutting off the first character leaves the row,
    // so "D1" matches, while "D11" gives "11" and "AB1" gives "B1" and neither does. The search
    // thus covers columns of one letter in row 1.
    const auto header = std::find_if(cells.begin(), cells.end(), [](const auto& ACell) {
        return ACell.first.mid(1) == u"1"_s && ACell.second == u"Tour filter"_s;
    });
    ASSERT_NE(header, cells.end());
    const QChar column = header->first.front();
    QStringList filters;
    // Row 1 holds the titles, so the four players stand in rows 2 to 5. at() throws on an absent
    // cell, so a gap is not mistaken for an empty text.
    for (int row = 2; row <= 5; ++row)
        filters << cells.at(column + QString::number(row));
    EXPECT_EQ(filters,
              (QStringList{u"<select filter>"_s, u"<select filter>"_s, u"League night"_s, u"<select filter>"_s}));
}

// The team, code and named-filter boxes stand over their columns of the
// grid, as wide as each, under their labels; they follow a fill and a
// column's new width.
TEST_F(MaintenanceFlagsTest, TheFilterBoxesStandOverTheirColumns)
{
    TfrmMaintenance& grid = OpenGrid();
    grid.resize(900, 500);
    // Lets the layout work off the new size before positions are read.
    QCoreApplication::processEvents();
    // The order of both arrays is that of the three columns that start at gcTeam, as the loop adds
    // its index to gcTeam. A new column between them would need a change here.
    QWidget* const boxes[] = {grid.cmbTeamf, grid.txtPlayer, grid.cmbTf};
    const QString labels[] = {u"Teams"_s, u"Player id"_s, u"Tourfilter"_s};
    const auto expectOverColumns = [&](const char* AWhen) {
        for (int i = 0; i < 3; ++i) {
            const int col = TfrmMaintenance::gcTeam + i;
            QWidget* box = boxes[i];
            // Boxes and columns are placed in different widgets, so both are turned into screen
            // coordinates before they are compared.
            const QPoint columnLeft =
                grid.strGrid->viewport()->mapToGlobal(QPoint(grid.strGrid->columnViewportPosition(col), 0));
            EXPECT_EQ(box->mapToGlobal(QPoint()).x(), columnLeft.x()) << AWhen << " column " << col;
            EXPECT_EQ(box->width(), grid.strGrid->columnWidth(col)) << AWhen << " column " << col;
            // Screen y grows downwards: the lower edge of the box may touch the top of the grid's
            // cells but not reach below it.
            EXPECT_LE(box->mapToGlobal(QPoint(0, box->height())).y(), columnLeft.y()) << "above the grid";
            const auto found = std::find_if(grid.pnlFilters->children().begin(), grid.pnlFilters->children().end(),
                                            [&](const QObject* AChild) {
                                                const auto* label = qobject_cast<const QLabel*>(AChild);
                                                return label && label->text() == labels[i];
                                            });
            // In a lambda an ASSERT ends the lambda and not the test, so the later calls still run
            // after a failure.
            ASSERT_NE(found, grid.pnlFilters->children().end()) << labels[i].toStdString();
            const auto* label = static_cast<const QLabel*>(*found);
            EXPECT_EQ(label->x(), box->x()) << labels[i].toStdString();
            EXPECT_LE(label->y() + label->height(), box->y()) << labels[i].toStdString() << " above its box";
        }
    };
    expectOverColumns("at start");
    Choose(grid.cmbPlayertype, u"<show all>"_s);
    expectOverColumns("after a fill");
    // Resizing through the header sends the same signal as dragging its edge. No refill follows,
    // so the boxes have to move on that signal.
    grid.strGrid->horizontalHeader()->resizeSection(TfrmMaintenance::gcFirst, 170);
    grid.strGrid->horizontalHeader()->resizeSection(TfrmMaintenance::gcCode, 90);
    expectOverColumns("after columns were resized");
}

TEST_F(MaintenanceFlagsTest, EachCorrectionIsWrittenAtOnceAndFollowsItsRowWhenSorted)
{
    TfrmMaintenance& grid = OpenGrid();
    Choose(grid.cmbPlayertype, u"<show all>"_s);
    // Sorting by last name moves the rows with their players.
    grid.strGrid->SortRows(TfrmMaintenance::gcLast, Qt::AscendingOrder);
    // Sorted by last name the rows are Hart, Lee, Mix, Roe, so Ann moves from row 1 to row 2,
    // where Bob stood. A write that went by the old row order would change Bob.
    const int ann = RowOf(u"Ann"_s);
    ASSERT_GT(ann, 0);
    grid.strGrid->SetCells(TfrmMaintenance::gcLast, ann, u" O\u2019Leigh\t"_s);
    // SetCells only changes the text in the grid; this handler stores it. The blanks and the tab
    // are trimmed, the typographic apostrophe becomes a plain one, and Name is put together anew
    // from first and last name.
    grid.strGridEditCellDone(TfrmMaintenance::gcLast, ann);
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {FAnn}), u"Ann O'Leigh"_s);
    // Each write has the open registers refill their players.
    EXPECT_EQ(FMain.LParams(msg::mainwindow::Command), (std::vector<qint64>{msg::mainwindow::mcRegistersReload}));

    // An empty first name stays as it is; an empty code is cleared.
    const int bob = RowOf(u"Bob"_s);
    // The row number is kept in a variable because RowOf looks for the first name, and that cell
    // is emptied here.
    grid.strGrid->SetCells(TfrmMaintenance::gcFirst, bob, QString());
    grid.strGridEditCellDone(TfrmMaintenance::gcFirst, bob);
    EXPECT_EQ(Text(u"SELECT Firstname FROM Players WHERE Id=?"_s, {FBob}), u"Bob"_s);
    grid.strGrid->SetCells(TfrmMaintenance::gcCode, bob, QString());
    grid.strGridEditCellDone(TfrmMaintenance::gcCode, bob);
    EXPECT_EQ(Text(u"SELECT Player FROM Players WHERE Id=?"_s, {FBob}), QString());

    // Lists write the value of the chosen text; a text not listed nothing.
    grid.strGrid->SetCells(TfrmMaintenance::gcTeam, bob, u"Anchor Inn"_s);
    // The cells hold texts while the table holds numbers: "Anchor Inn" is stored as the team's Id,
    // "Boys" as 2 and "League night" as 4.
    grid.strGridEditCellDone(TfrmMaintenance::gcTeam, bob);
    grid.strGrid->SetCells(TfrmMaintenance::gcPlayertype, bob, u"Boys"_s);
    grid.strGridEditCellDone(TfrmMaintenance::gcPlayertype, bob);
    grid.strGrid->SetCells(TfrmMaintenance::gcTourfilter, bob, u"League night"_s);
    grid.strGridEditCellDone(TfrmMaintenance::gcTourfilter, bob);
    grid.strGrid->SetCells(TfrmMaintenance::gcBirthdate, bob, u"03.04.1980"_s);
    grid.strGridEditCellDone(TfrmMaintenance::gcBirthdate, bob);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {FBob}), FAnchor);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Id=?"_s, {FBob}), 2);
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {FBob}), 4);
    // The date is read day first, so 03.04.1980 is the third of April. Comparing the start alone
    // lets a time part follow.
    EXPECT_TRUE(Text(u"SELECT BirthDate FROM Players WHERE Id=?"_s, {FBob}).startsWith(u"1980-04-03"_s));
    // The count is taken before the unknown team is entered, so a single further message would
    // show up in the comparison below.
    const std::size_t told = FMain.Messages.size();
    grid.strGrid->SetCells(TfrmMaintenance::gcTeam, bob, u"Nowhere"_s);
    grid.strGridEditCellDone(TfrmMaintenance::gcTeam, bob);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {FBob}), FAnchor);
    EXPECT_EQ(FMain.Messages.size(), told) << "nothing written, nothing to refill";

    // A player of another type shows no type and cannot be edited.
    EXPECT_FALSE(grid.strGridCanEditCell(TfrmMaintenance::gcFirst, RowOf(u"Dan"_s)));
    EXPECT_TRUE(grid.strGridCanEditCell(TfrmMaintenance::gcFirst, ann));
    // The number column refuses an edit even for Ann, whose other cells can be changed.
    EXPECT_FALSE(grid.strGridCanEditCell(TfrmMaintenance::gcNumber, ann));
}

TEST_F(MaintenanceFlagsTest, AFlagIsAddedAssignedRenamedAndDeleted)
{
    const QString picture = TempPath(u"Riverside Arms.png"_s);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PictureBytes(40, 30));
    // Closing writes the buffered bytes out, so the window finds a complete picture when it opens
    // the file.
    file.close();

    TfrmFlags flags(Db());
    flags.show();
    EXPECT_EQ(flags.stBar->PanelText(0), u"0 graphics in database"_s);

    // The file dialog and the name prompt both open inside the click handler, so both answers are
    // prepared beforehand.
    Script().Files({picture}).Text(u"Riverside Arms"_s);
    flags.cmdAddFlagClick();
    ASSERT_GT(flags.ShownFlag(), 0);
    // The name is asked under the program's title, proposing the file's name.
    const TextInputRequest asked = Script().Requests<TextInputRequest>().back();
    EXPECT_EQ(asked.caption, ProgramTitle());
    EXPECT_EQ(asked.prompt, u"Enter name:"_s);
    EXPECT_EQ(asked.value, u"Riverside Arms"_s);
    EXPECT_EQ(flags.cmbFlags->currentText(), u"Riverside Arms"_s);
    EXPECT_EQ(flags.stBar->PanelText(0), u"1 graphics in database"_s);
    EXPECT_EQ(flags.imgPic->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(flags.cmdDelFlag->isEnabled());

    flags.cmbTeams->setCurrentIndex(flags.cmbTeams->findText(u"Anchor Inn"_s));
    flags.cmbTeamsChange();
    flags.cmdSaveTeamClick();
    // Assigning writes the flag's Id into the team's row and leaves its other data alone, here
    // checked by the short name.
    EXPECT_EQ(Number(u"SELECT Flagid FROM Teams WHERE Id=?"_s, {FAnchor}), flags.ShownFlag());
    EXPECT_EQ(Text(u"SELECT ShortName FROM Teams WHERE Id=?"_s, {FAnchor}), u"ANC"_s);

    Script().Text(u"River"_s);
    flags.cmdEditClick();
    EXPECT_EQ(flags.cmbFlags->currentText(), u"River"_s);
    EXPECT_EQ(Script().Requests<TextInputRequest>().back().caption, ProgramTitle());
    EXPECT_EQ(Script().Requests<TextInputRequest>().back().value, u"Riverside Arms"_s);

    // A file that is no picture is refused.
    const QString text = TempPath(u"notes.png"_s);
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // content and not from the extension.
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    Script().Files({text});
    flags.cmdAddFlagClick();
    EXPECT_EQ(Script().MessageTexts().last(), text + u" is no picture !"_s);
    EXPECT_EQ(flags.stBar->PanelText(0), u"1 graphics in database"_s);

    // Answer 0 confirms the deletion. Afterwards ShownFlag() is 0, the value for no flag shown.
    Script().Choose(0);
    flags.cmdDelFlagClick();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Delete  permanently from the database?"_s);
    EXPECT_EQ(flags.stBar->PanelText(0), u"0 graphics in database"_s);
    EXPECT_TRUE(flags.imgPic->pixmap().isNull());
    EXPECT_EQ(flags.ShownFlag(), 0);

    // Assigning with no flag shown takes the team's flag away.
    flags.cmbTeams->setCurrentIndex(flags.cmbTeams->findText(u"Anchor Inn"_s));
    flags.cmbTeamsChange();
    flags.cmdSaveTeamClick();
    EXPECT_EQ(Number(u"SELECT Flagid FROM Teams WHERE Id=?"_s, {FAnchor}), 0);
}

}  // namespace

// A picture taller than the room grows the window only as far as the room
// of the main window's area (on its own, the room on its screen) allows.
TEST_F(MaintenanceFlagsTest, ATallPictureGrowsTheWindowOnlyWithinTheAreaOrTheScreen)
{
    const QString picture = TempPath(u"Tall.png"_s);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PictureBytes(200, 3000));
    file.close();
    test::ShownMainWindowWithArea shown({900, 600});
    QMdiArea* area = shown.Area;
    // The first pass opens the window inside the area, the second without one. The cast gives both
    // list entries the same pointer type, which the braces need.
    for (QMdiArea* within : {area, static_cast<QMdiArea*>(nullptr)}) {
        TfrmFlags* flags = OpenFlags(within, Db());
        QWidget& frame = ChildFrame(*flags);
        QCoreApplication::processEvents();
        // The flag of the first pass is still in the database during the second, so the two get
        // different names.
        Script().Files({picture}).Text(within ? u"Tall"_s : u"Taller"_s);
        flags->cmdAddFlagClick();
        QCoreApplication::processEvents();
        ASSERT_FALSE(flags->imgPic->pixmap().isNull());
        const QSize room = within ? RoomInArea(*within) : RoomOnScreen(frame);
        EXPECT_LE(frame.height(), room.height()) << (within ? "in the area" : "on its own");
        EXPECT_GT(frame.height(), 420) << "the window grew towards the picture";
        if (within) {
            // Besides its size the frame's position matters here: it has to lie wholly inside the
            // area, whose room starts at 0,0.
            EXPECT_TRUE(QRect(QPoint(), room).contains(frame.geometry()));
        }
        frame.close();
        // processEvents() does not carry out a deleteLater() at this level. Sending the deferred
        // deletes by hand removes a closed window before the next pass opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
