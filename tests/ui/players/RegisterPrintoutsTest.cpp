/*
 * Triggers the register's print, PDF, upload, workbook and attendance functions and checks the
 * files, dialogs and stored values that come out. The fixture fills the database with one team and
 * three players before Open builds a window on it, and the tests reach the menu entries by object
 * name. Script() supplies the answers to dialogs and records what was asked, so an answer has to
 * be queued before the action that needs it is triggered.
 */
#include "storage/db/ProgramFolders.h"
#include "storage/records/Attendance.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/players/RegisterWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The register's printouts, PDF files, workbook and attendance page.
class RegisterPrintoutsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The numbers run against the alphabet (Abbott 2, O'Brien 1), so a list sorted by name
        // differs from one sorted by number. Eve has player type 1 and must stay out of the men's
        // lists.
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        AddPlayer(u"Ann"_s, u"Abbott"_s, 0, kent, 2);
        AddPlayer(u"Seán"_s, u"O'Brien"_s, 0, kent, 1);
        AddPlayer(u"Eve"_s, u"Woman"_s, 1, kent, 3);
    }

    void TearDown() override
    {
        // The window goes before the base fixture it was opened on. Deleting null does nothing if
        // a test opened no window.
        delete FWindow;
        RegisterTest::TearDown();
    }

    // Call this once in a test: TearDown deletes just the window stored last. There is no opener,
    // and the window is never shown.
    TfrmRegPl& Open(int AType)
    {
        FWindow = new TfrmRegPl;
        FWindow->Initvals(nullptr, 0, AType, 0);
        return *FWindow;
    }

    QAction* Item(const QString& AName) const { return FWindow->findChild<QAction*>(AName); }

    TfrmRegPl* FWindow = nullptr;
};

TEST_F(RegisterPrintoutsTest, TheListMenusOfferTheirItemsByEntryType)
{
    TfrmRegPl& window = Open(0);
    for (const char* name :
         {"mnuPAlpha", "mnuPrintAlpha", "mnuPentry", "mnuPP",       "mnuPrintNP", "mnuPlistToPDF", "mnuSp1",
          "mnuSp2",    "mnuSp3",        "mnuSp4",    "mnuFtpAlist", "mnuFt1",     "mnuFt2",        "mnuFt3",
          "mnuFt4",    "mnuPP1",        "mnuPP2",    "mnuPP3",      "mnuPP4",     "mnuTT1",        "mnuExcel"}) {
        // Asserted, because the next line dereferences the result; a misspelt name would otherwise
        // crash the test.
        ASSERT_NE(Item(QLatin1StringView(name)), nullptr) << name;
        EXPECT_TRUE(Item(QLatin1StringView(name))->isEnabled()) << name;
    }
    // A missing property converts to 0, so 4 proves that the tag was really set.
    EXPECT_EQ(Item(u"mnuPrintNP"_s)->property("Tag").toInt(), 4);
    EXPECT_FALSE(window.mnuPPairs->menuAction()->isVisible());
    EXPECT_FALSE(window.mnuPTriples->menuAction()->isVisible());
    window.cmdType->setCurrentIndex(1);
    // Called by hand, so the test does not depend on whether an index set from code reaches the
    // handler.
    window.cmdTypeChange();
    EXPECT_TRUE(window.mnuPPairs->menuAction()->isVisible());
    window.cmdType->setCurrentIndex(2);
    window.cmdTypeChange();
    EXPECT_TRUE(window.mnuPTriples->menuAction()->isVisible());
    EXPECT_FALSE(window.mnuPPairs->menuAction()->isVisible());
}

// "Save ... to PDF" proposes Menssingles.pdf in the export folder at first,
// writes the list there, and remembers the folder for the next time.
TEST_F(RegisterPrintoutsTest, TheMensSinglesListIsSavedUnderItsName)
{
    QOV_NEED_PDF_TOOLS();
    Open(0);
    const QString folder = TempPath(u"lists"_s);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(u"Menssingles.pdf"_s);
    Script().Files({file});
    Item(u"mnuSp1"_s)->trigger();
    const auto requests = Script().Requests<FileRequest>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(QFileInfo(requests[0].fileName).fileName(), u"Menssingles.pdf"_s);
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString text = test::PdfText(file);
    // Ann comes first although her number is higher: the order is by last name, under letter
    // headings, with numbers padded to four digits.
    EXPECT_TRUE(test::InOrder(text, {u"A"_s, u"0002-Abbott, Ann"_s, u"O"_s, u"0001-O'Brien, Seán"_s}))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"Woman"_s));
    Script().Files({});
    Item(u"mnuPlistToPDF"_s)->trigger();
    const auto again = Script().Requests<FileRequest>();
    // The script keeps earlier requests, so the second dialog is at index 1.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(QFileInfo(again[1].initialDir).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
}

// The FTP route writes the list to the export folder only to send it: the
// file is gone afterwards, also when the upload fails.
TEST_F(RegisterPrintoutsTest, TheUploadedListLeavesNoFileBehind)
{
    Open(0);
    // The name is appended directly, so GetExportFolder has to return the folder with a trailing
    // separator.
    const QString file = GetExportFolder(true) + u"Menssingles.pdf"_s;
    Item(u"mnuFt4"_s)->trigger();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// "Open players in Excel": the men's players as Players1.xlsx in the export
// folder, then the offer to open it.
TEST_F(RegisterPrintoutsTest, ThePlayersGoToAWorkbookInTheExportFolder)
{
    Open(0);
    Script().Choose(1);
    Item(u"mnuExcel"_s)->trigger();
    EXPECT_TRUE(QFileInfo::exists(GetExportFolder(true) + u"Players1.xlsx"_s));
    ASSERT_FALSE(Script().Shown().empty());
    EXPECT_EQ(Script().Shown().back().text, u"Open file in Excel?"_s);
}

TEST_F(RegisterPrintoutsTest, TheAttendancePageAddsTheDaysAndStoresThem)
{
    TfrmRegPl& window = Open(0);
    window.pgEntry->setCurrentWidget(window.tbAtt);
    window.num1->setText(u"120"_s);
    window.num2->setText(u"80"_s);
    // The sum 120 + 80 follows the typing; nothing has been saved yet.
    EXPECT_EQ(window.num3->text(), u"200"_s);
    window.txtVenue->setPlainText(u"Lakeside"_s);
    window.cmdSaveAtt->click();
    const Result<TQovAttendance> stored = LoadAttendance(Db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value().Day1, 120);
    EXPECT_EQ(stored.value().Day2, 80);
    EXPECT_EQ(stored.value().Venue, u"Lakeside"_s);
    window.pgEntry->setCurrentIndex(0);
    // This 0 is never saved, so returning to the page must bring back the stored 120.
    window.num1->setText(u"0"_s);
    window.pgEntry->setCurrentWidget(window.tbAtt);
    EXPECT_EQ(window.num1->text(), u"120"_s) << "read again when the page is shown";
    window.txtVenue->setPlainText(QString(250, u'v'));
    // The venue is cut at 200 characters, here from 250.
    EXPECT_EQ(window.txtVenue->toPlainText().size(), 200);
}

}  // namespace
