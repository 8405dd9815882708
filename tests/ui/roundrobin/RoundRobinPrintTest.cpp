/*
 * Runs the print, PDF, upload and Excel commands of the round robin page and reads back what they
 * produce. A test fills a round robin through CreateFilled, then triggers a menu choice or builds
 * a print job itself, and checks the result as PDF text, as texts recorded from a preview page or
 * as rows of an unzipped workbook. Cross tables go straight to a PDF file named by a scripted save
 * question, while the standings layout opens a preview window that the test must take over and
 * free. Answers for dialogs and questions are queued through Script() before the command that asks
 * for them. Row numbers of grids and workbooks count the heading as row 0.
 */
#include "engine/publishing/QovFTP.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "platform/Zip.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/support/FakeServers.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/roundrobin/RoundRobinPageFixture.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/reports/DartsReport.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/roundrobin/RoundRobinPrint.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/roundrobin/TransferWindow.h"
#include "ui/scoring/ChangeFormatDialog.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ValueSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The print, PDF, upload, list and Excel commands of the tournament
// window's "Round Robin" page on a register of 16 players.
class RoundRobinPrintTest : public RoundRobinPageFixture {
protected:
    // Players ends up with sixteen ids in a fixed order: Ann, Bob, then "Player No03" to "Player
    // No16". A test that needs other names replaces entries before it calls CreateFilled, which
    // reads the ids by position.
    void SetUp() override
    {
        // The base class goes first, because the lines below already use its players and its
        // register.
        RoundRobinPageFixture::SetUp();
        Players = {Ann, Bob};
        // The number is padded to two digits, so i = 3 gives "No03" at index 2 and the names sort
        // in the same order as the numbers.
        for (int i = 3; i <= 16; ++i)
            Players.push_back(AddPlayer(u"Player"_s, u"No%1"_s.arg(i, 2, 10, QLatin1Char('0'))));
    }

    // A singles round robin of AGroups groups of APlaces, filled from the
    // register; "New" answered through the settings dialog.
    int CreateFilled(const QString& ATitle, int AGroups, int APlaces, bool AStandings)
    {
        // The id of the new round robin is returned for tests that query its rows in the database.
        Create(ATitle, AGroups, APlaces, AStandings);
        // One message per place: 4 groups of 4 send Players[0] to Players[15]. AGroups * APlaces
        // must not exceed the 16 ids, as the index is not checked.
        for (int i = 0; i < AGroups * APlaces; ++i)
            SendMessage(Window, msg::drawwindow::AddRoundRobinEntry, 0, Players[std::size_t(i)]);
        // The entries went in through window messages, so the round robin is shown again before
        // its id and its tables are used.
        Page().ShowSelectedRoundRobin();
        return Page().LoadedId();
    }

    // The choice of a print menu by its caption.
    QAction* MenuItem(bool APdf, const QString& ACaption)
    {
        // The menu is fetched anew on each call and compared by exact caption, so the action
        // belongs to the groups loaded now.
        for (QAction* action : Page().GroupPrintMenu(APdf)->actions())
            if (action->text() == ACaption)
                return action;
        // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
        // value.
        ADD_FAILURE() << "no menu item " << ACaption.toStdString();
        return nullptr;
    }

    // The preview window a menu choice opened (on its own: the page has no
    // main window area here), taken over by the test: free it before the
    // next choice.
    static std::unique_ptr<TfrmPreview> TakePreview()
    {
        // The pointer stays empty when no preview was opened, which callers check before they use
        // it.
        std::unique_ptr<TfrmPreview> found;
        // Only the first preview met is taken. Without the !found test a second one would make
        // reset() delete the first.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TfrmPreview*>(widget); preview && !found)
                found.reset(preview);
        return found;
    }

    // The pages of a preview as a PDF file for reading back.
    QString PreviewPdf(TfrmPreview& APreview, const QString& AName)
    {
        const QString file = TempPath(AName);
        // A failed save is recorded but does not stop the helper, so the path is returned either
        // way.
        EXPECT_TRUE(APreview.Preview().SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        return file;
    }

    // The print preview ("PDF") of a standings round robin ATitle of one
    // group of four entries from the register.
    std::unique_ptr<TfrmPreview> StandingsPreview(const QString& ATitle)
    {
        CreateFilled(ATitle, 1, 4, true);
        MenuItem(true, u"Group 1"_s)->trigger();
        return TakePreview();
    }

    // The job printed on a printer that writes a PDF file.
    QString PrintedPdf(const TRoundRobinPrintJob& AJob, const QString& AName)
    {
        const QString file = TempPath(AName);
        {
            // The inner block ends the printing before the file is used. The report is declared
            // after the printer, so it is destroyed first, while the printer it draws on still
            // exists, and the PDF is complete once both are gone.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(&printer, true, &Db());
            report->SetTitle(AJob.PageTitle());
            report->SetFooter(u"Footer"_s);
            PrintRoundRobins(*report, AJob);
        }
        test::KeepForLooking(file, AName);
        return file;
    }

    // Counts the page objects in the raw bytes of the file, so it needs no PDF tools. An
    // unreadable file gives -1, which no real page count can equal.
    static int PdfPages(const QString& AFile)
    {
        QFile file(AFile);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 maps every byte to one character, so binary parts of the file do no harm. The
        // [^s] keeps out the "/Type /Pages" node of the page tree, which would otherwise add one
        // to the count.
        return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(u"/Type\\s*/Page[^s]"_s)));
    }

    // The texts of the first sheet of a workbook, row by row.
    QList<QStringList> ReadSheet(const QString& AFile)
    {
        // The counter gives each workbook its own folder, so a part left by an earlier one in the
        // same test is not read by mistake.
        const QString folder = TempPath(u"unzipped-%1"_s.arg(++FUnzipped));
        EXPECT_TRUE(Unzip(AFile, folder));
        // A part that cannot be opened yields empty bytes. The XML loop over it then ends at once,
        // and the caller sees missing rows instead of a crash.
        const auto part = [&](const QString& AName) {
            QFile file(QDir(folder).filePath(AName));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The position of a text in this list is the number by which cells of the sheet refer to
        // it, so the order of reading must be kept.
        QStringList shared;
        for (QXmlStreamReader xml(part(u"xl/sharedStrings.xml"_s)); !xml.atEnd();)
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
                shared << xml.readElementText();
        QList<QStringList> rows;
        // Carries the type of a cell from its "c" element to the "v" element inside it, which
        // comes later in the stream.
        bool sharedCell = false;
        for (QXmlStreamReader xml(part(u"xl/worksheets/sheet1.xml"_s)); !xml.atEnd();) {
            // Only start tags matter here: "row" opens a new list, "c" tells the kind of cell and
            // "v" holds its value.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row")
                rows.append(QStringList());
            else if (xml.name() == u"c")
                sharedCell = xml.attributes().value(u"t"_s) == u"s";
            else if (xml.name() == u"v" && !rows.isEmpty()) {
                // With type "s" the value is an index: 3 becomes shared[3], while in any other
                // cell 3 stays "3". Cells without a value add nothing, so a position in the row
                // counts filled cells and not columns.
                const QString value = xml.readElementText();
                rows.last() << (sharedCell ? shared.value(value.toInt()) : value);
            }
        }
        return rows;
    }

    // Register ids in the order in which CreateFilled hands them out.
    std::vector<int> Players;
    // Number of workbooks unpacked so far in this test.
    int FUnzipped = 0;
};

// The same four commands are checked twice, once with a round robin loaded and once without, so a
// command that is simply always on or always off fails one half.
TEST_F(RoundRobinPrintTest, TheMenusFollowTheLoadedRoundRobinAndEmptyWithoutOne)
{
    CreateFilled(u"Club Night"_s, 4, 4, false);
    for (const char* name : {"cmdPrintRR", "mnuPrevRR", "cmdUpRR", "cmdPrintRRAlpha"})
        EXPECT_TRUE(Page().Command(QLatin1StringView(name))->isEnabled()) << name;
    // Separators have no place in the expected list, so they are left out before the captions are
    // compared.
    QStringList captions;
    for (const QAction* action : Page().GroupPrintMenu(true)->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{u"Group 1"_s, u"Group 2"_s, u"Group 3"_s, u"Group 4"_s,
                                     u"All groups, one page pr. group"_s, u"Groups 1-4 on one page"_s}));

    // Index 0 of the list loads no round robin. The page has to react by disabling the commands
    // and emptying the menu.
    Page().RoundRobinList()->setCurrentIndex(0);
    Page().ShowSelectedRoundRobin();
    for (const char* name : {"cmdPrintRR", "mnuPrevRR", "cmdUpRR", "cmdPrintRRAlpha"})
        EXPECT_FALSE(Page().Command(QLatin1StringView(name))->isEnabled()) << name;
    EXPECT_TRUE(Page().GroupPrintMenu(false)->actions().isEmpty());
}

TEST_F(RoundRobinPrintTest, PdfChoicesWriteTheirGroupsOnePerPageOrFourToAPage)
{
    // Four groups give all three kinds of choice: a single group, one page for each of the four,
    // and the four together on one page.
    CreateFilled(u"Club Night"_s, 4, 4, false);
    TRoundRobin& first = *Page().CrossTables().front();
    first.SetLegs(1, 2, 0, 2);
    struct Case {
        QString caption;
        int pages;
    };
    const Case cases[] = {{u"Group 2"_s, 1}, {u"All groups, one page pr. group"_s, 4}, {u"Groups 1-4 on one page"_s, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const QString file = TempPath(u"groups-%1.pdf"_s.arg(c.pages) + c.caption.left(3));
        // Answers the save question that the menu choice asks, so it has to be queued before the
        // trigger.
        Script().Files({file});
        MenuItem(true, c.caption)->trigger();
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(PdfPages(file), c.pages);
    }
    // An empty list of files stands for a cancelled save question. That the answer was used up
    // shows that the question was really asked.
    Script().Files({});
    MenuItem(true, u"Group 1"_s)->trigger();
    EXPECT_TRUE(Script().AllAnswersUsed()) << "a cancelled save question writes nothing";
}

// Takes the menu's result apart in two steps: page counts from the preview itself, then the text
// of each page from the saved PDF.
TEST_F(RoundRobinPrintTest, TheStandingsLayoutShowsAGroupOrAllGroupsInAPreview)
{
    CreateFilled(u"League Night"_s, 4, 4, true);
    for (const char* name : {"cmdPrintRR", "mnuPrevRR"})
        EXPECT_TRUE(Page().Command(QLatin1StringView(name))->isEnabled()) << name;
    QStringList captions;
    for (const QAction* action : Page().GroupPrintMenu(false)->actions())
        if (!action->isSeparator())
            captions << action->text();
    // Four groups and the "All groups" choice make 5. Unlike the cross tables, this layout offers
    // no choice with several groups on one page.
    EXPECT_EQ(captions.size(), 5) << captions.join(u'|').toStdString();
    EXPECT_EQ(captions.last(), u"All groups, one page pr. group"_s);
    TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[0];
    // Four entries who each meet once give 4 * 3 / 2 = 6 fixtures.
    ASSERT_EQ(order.Order().Count(), 6);
    const TOrderRow first = order.Order().Row(1);
    // This one result prints as "2-1" in group 1. The checks below look for it on page 1 and make
    // sure that it does not turn up on the pages of the other groups.
    order.AddResult(first.Left.PlayerId, first.Right.PlayerId, 1, 2, 1);
    // The titles are read from the grids and not written out here, so the check holds whatever
    // caption the page gives a group.
    QStringList titles;
    for (const TRoundRobinMulti* grid : Page().StandingsGrids())
        titles << grid->Title();

    MenuItem(true, u"All groups, one page pr. group"_s)->trigger();
    std::unique_ptr<TfrmPreview> all = TakePreview();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->Preview().PageCount(), 4);
    // The title of the preview is the name of the round robin without its space.
    EXPECT_EQ(all->Preview().Title(), u"LeagueNight"_s);
    const QString allFile = PreviewPdf(*all, u"standings-all-groups.pdf"_s);
    // A preview stays among the top-level windows until it is deleted. Left alive, it could be
    // found again by the next TakePreview and end up with two owners.
    all.reset();

    MenuItem(true, captions[1])->trigger();
    std::unique_ptr<TfrmPreview> second = TakePreview();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Preview().PageCount(), 1);
    const QString secondFile = PreviewPdf(*second, u"standings-group-2.pdf"_s);

    // The checks that do without the PDF tools stand above this line, those that read page text
    // below it.
    QOV_NEED_PDF_TOOLS();
    const QString page1 = test::PdfText(allFile, 1);
    EXPECT_TRUE(test::InOrder(page1, {titles[0], u"Player"_s, u"Pts"_s, first.LeftName, u"2-1"_s, u"Round"_s,
                                      u"Page 1"_s}));
    EXPECT_TRUE(page1.contains(first.LeftName + u" v "_s + first.RightName));
    // Page g belongs to titles[g - 1]. Finding neither the title nor the result of group 1 proves
    // that each page shows its own group only.
    for (int g = 2; g <= 4; ++g) {
        const QString page = test::PdfText(allFile, g);
        EXPECT_TRUE(test::InOrder(page, {titles[g - 1], u"Player"_s, u"Page %1"_s.arg(g)})) << g;
        EXPECT_FALSE(page.contains(titles[0])) << g;
        EXPECT_FALSE(page.contains(u"2-1"_s)) << g;
    }
    const QString group2 = test::PdfText(secondFile);
    EXPECT_TRUE(test::InOrder(group2, {titles[1], u"Player"_s, u"Round"_s}));
    EXPECT_FALSE(group2.contains(titles[0]));
}

// Prints the same group twice, with and without its order of play, to show that the second page
// comes from the fixtures alone.
TEST_F(RoundRobinPrintTest, ALongStandingsGroupContinuesWithItsTitleAndFooter)
{
    // This setting decides whether the order of play is printed below the standings, so it is
    // written before the menu choice that draws the pages.
    Setting::PrintOOPinRR.Write(true);
    CreateFilled(u"Long Night"_s, 1, 16, true);
    // Sixteen entries give 16 * 15 / 2 = 120 fixtures. At 3 mm a row they need 360 mm, more than
    // the 297 mm height of an A4 page.
    ASSERT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 120);
    MenuItem(true, u"Group 1"_s)->trigger();
    std::unique_ptr<TfrmPreview> preview = TakePreview();
    ASSERT_TRUE(preview);
    // The 120 fixtures, 3 mm a row, run on over one more page.
    ASSERT_EQ(preview->Preview().PageCount(), 2);
    const QString file = PreviewPdf(*preview, u"standings-long-group.pdf"_s);
    preview.reset();

    // The round robin is not loaded again: the setting alone must change the next printout.
    Setting::PrintOOPinRR.Write(false);
    MenuItem(true, u"Group 1"_s)->trigger();
    std::unique_ptr<TfrmPreview> without = TakePreview();
    ASSERT_TRUE(without);
    EXPECT_EQ(without->Preview().PageCount(), 1) << "the entries alone fit one page";

    QOV_NEED_PDF_TOOLS();
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {u"Long Night"_s, u"Player"_s, u"Page 1"_s}));
    // The continuation page must carry the title, the remaining fixtures and its own footer.
    const QString page2 = test::PdfText(file, 2);
    EXPECT_TRUE(test::InOrder(page2, {u"Long Night"_s, u"Round"_s, u"Page 2"_s}));
    EXPECT_FALSE(page2.contains(u"Pts"_s)) << "the headings are not repeated";
}

// A name too long for its cell of the standings is made smaller, not cut:
// it ends before the next text on its line.
TEST_F(RoundRobinPrintTest, ALongNameFitsItsCellOfTheStandings)
{
    // The long name has to replace the first id before StandingsPreview fills the group from
    // Players.
    Players[0] = AddPlayer(u"Maximiliana Bergqvist-Oppenheimer"_s, u"Wolfensteinsson"_s);
    const std::unique_ptr<TfrmPreview> preview = StandingsPreview(u"League Night"_s);
    ASSERT_TRUE(preview);
    // Works on the recorded drawing calls of page 0, the first page, because position and width of
    // a text are needed here and not just its wording.
    const std::vector<TRecordedText> texts = RecordPreviewPage(preview->Preview(), 0);
    int names = 0;
    for (const TRecordedText& name : texts) {
        if (name.Text != u"Maximiliana Bergqvist-Oppenheimer Wolfensteinsson"_s)
            continue;
        ++names;
        // Starts far to the right, so a name with nothing after it on its line passes.
        double next = 1e9;
        // Texts count as being on the same line when their baselines differ by less than 1. Of
        // those further right, the nearest start is the limit for the end of the name.
        for (const TRecordedText& other : texts)
            if (std::abs(other.Baseline.y() - name.Baseline.y()) < 1 && other.Baseline.x() > name.Baseline.x())
                next = std::min(next, other.Baseline.x());
        EXPECT_LT(name.Baseline.x() + name.Width, next) << name.Text.toStdString();
    }
    // Without this the test would also pass if the name were cut or missing, because the loop
    // would then check nothing.
    EXPECT_GT(names, 0);
}

TEST_F(RoundRobinPrintTest, TheStandingsPrintOnThePrinterOneGroupAPage)
{
    CreateFilled(u"League Night"_s, 2, 4, true);
    // Tag 100 puts all the grids into the job, here two, and each group gets a page of its own.
    const TRoundRobinPrintJob job = StandingsPrintJob(Page().StandingsGrids(), 100, u"League Night"_s);
    ASSERT_EQ(job.Standings.size(), 2u);
    const QString file = PrintedPdf(job, u"standings-printer.pdf"_s);
    QOV_NEED_PDF_TOOLS();
    ASSERT_EQ(test::PdfPages(file), 2);
    const QStringList titles{Page().StandingsGrids()[0]->Title(), Page().StandingsGrids()[1]->Title()};
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {titles[0], u"Player"_s, u"Round"_s}));
    const QString page2 = test::PdfText(file, 2);
    EXPECT_TRUE(test::InOrder(page2, {titles[1], u"Player"_s, u"Round"_s}));
    // The second page must not repeat the title of the first group, which would mean that its
    // group ran on.
    EXPECT_FALSE(page2.contains(titles[0]));
}

TEST_F(RoundRobinPrintTest, TwoCrossTablesOnOnePrintedPageStartTheSecondHalfwayDown)
{
    CreateFilled(u"Club Night"_s, 2, 4, false);
    // Tag 102 also takes both groups, but draws them on one shared page.
    const TRoundRobinPrintJob job =
        RoundRobinPrintJob(Page().CrossTables(), 102, Page().LoadedId(), u"Club Night"_s, false, Db());
    ASSERT_EQ(job.Groups.size(), 2u);
    const QString file = PrintedPdf(job, u"two-cross-tables.pdf"_s);
    QOV_NEED_PDF_TOOLS();
    ASSERT_EQ(test::PdfPages(file), 1);
    // The tops of the two captions on an A4 page 842 points high.
    const double height = 842 * test::PointMm;
    // The word "Group" is expected exactly twice, once in each caption. The words are gathered as
    // well, so that a failure shows what the page really held.
    std::vector<double> tops;
    QStringList words;
    for (const test::PdfWord& word : test::PdfWords(file, 1)) {
        words << word.Text;
        if (word.Text == u"Group"_s)
            tops.push_back(word.Box.top());
    }
    ASSERT_EQ(tops.size(), 2u) << words.join(u' ').toStdString();
    // In points, the first caption must start above 842 / 4 = 210.5 and the second within 842 / 20
    // = 42.1 of the middle at 421.
    EXPECT_LT(tops[0], height / 4);
    EXPECT_NEAR(tops[1], height / 2, height / 20);
}

TEST_F(RoundRobinPrintTest, AStandingsGroupIsTitledByItsCaptionOnlyAmongSeveral)
{
    TRoundRobinMulti own;
    own.SetTitle(u"Own caption"_s);
    TRoundRobinMulti other;
    other.SetTitle(u"Other caption"_s);
    struct Case {
        // The grids are borrowed pointers to the two local objects above, which outlive the cases.
        std::vector<TRoundRobinMulti*> grids;
        int tag;
        QString title;
    };
    // A single grid takes the title passed in, as it needs no telling apart. With two grids, tags
    // 0 and 1 pick the grid at that index and its caption, while tag 100 covers all of them and
    // uses the caption of the first.
    const Case cases[] = {
        {{&own}, 0, u"Round robin"_s},
        {{&own, &other}, 0, u"Own caption"_s},
        {{&own, &other}, 1, u"Other caption"_s},
        {{&own, &other}, 100, u"Own caption"_s},
    };
    for (const Case& c : cases) {
        const TRoundRobinPrintJob job = StandingsPrintJob(c.grids, c.tag, u"Round robin"_s);
        EXPECT_EQ(job.PageTitle(), c.title) << c.grids.size() << " grids, tag " << c.tag;
    }
    // Neither tag matches anything here: 102 has no counterpart in the standings layout, and 2
    // lies past the last index, which is 1. Both must give an empty job and not a wrong group.
    EXPECT_TRUE(StandingsPrintJob({&own, &other}, 102, u"Round robin"_s).Empty());
    EXPECT_TRUE(StandingsPrintJob({&own, &other}, 2, u"Round robin"_s).Empty());
}

TEST_F(RoundRobinPrintTest, TheUploadWritesAllGroupsToTheFtpServerAndRemovesTheLocalFile)
{
    CreateFilled(u"Club Night"_s, 2, 4, false);
    test::FakeFtpServer server;
    TQovFTP ftp;
    // The server runs on this machine and its port is known only at run time, so the port is put
    // into the host text.
    ftp.Host = u"127.0.0.1:%1"_s.arg(server.Port());
    ftp.UserName = u"club"_s;
    ftp.Password = u"ftp-secret"_s;
    ftp.Path = u"htdocs"_s;
    ftp.Binary = true;
    // The menu command gets no TQovFTP object from the test, so the connection data can reach it
    // only through the saved settings.
    ftp.SaveFTPsettings();
    Setting::SecureFTP.Write(false);

    Page().Command(u"mnuSaveUpRR"_s)->trigger();
    // The upload may end after trigger() has returned, so the test keeps events running for up to
    // 30 seconds until a message appears. It must stop here if none comes, because last() below
    // needs a list that is not empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Script().MessageTexts().isEmpty(); }, 30000));
    EXPECT_TRUE(Script().MessageTexts().last().startsWith(u"File uploaded to "_s)) << Script().MessageTexts().last().toStdString();
    // The file name is the title without its space: "Club Night" becomes ClubNight.pdf.
    ASSERT_TRUE(server.Files().contains("ClubNight.pdf")) << server.Files().keys().join(' ').toStdString();
    EXPECT_TRUE(server.Files().value("ClubNight.pdf").startsWith("%PDF"));
    // The PDF is written to the export folder first and has to be gone from there after the
    // upload.
    EXPECT_FALSE(QFile::exists(GetExportFolder(true) + u"ClubNight.pdf"_s));
}

// In the standings layout the command must answer with its message and nothing else, so the whole
// list of messages is compared.
TEST_F(RoundRobinPrintTest, AMultiRoundRoundRobinIsNotUploaded)
{
    CreateFilled(u"League"_s, 2, 4, true);
    Page().Command(u"mnuSaveUpRR"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Sorry, this option is not available in \"multiround\" Round Robin."_s});
}

TEST_F(RoundRobinPrintTest, TheExcelButtonsWriteTheGroupsTablesAndOrdersOfPlay)
{
    const int id = CreateFilled(u"League"_s, 2, 4, true);
    ASSERT_GT(id, 0);
    // The buttons are only looked up by name. The exports below call the page's methods directly,
    // because these return the path of the workbook to read.
    for (const char* name : {"rrUpdStats", "rrExcelA", "rrExcel1", "rrExcelO2", "rrExcelX1", "rrExcelT2"})
        EXPECT_NE(Page().findChild<QPushButton*>(QLatin1StringView(name)), nullptr) << name;

    // Each export asks one question, so one answer is queued before every call.
    Script().Choose(1);
    const QList<QStringList> table = ReadSheet(Page().ExportGroupTable(1));
    // One heading row and four entries make 5 rows.
    ASSERT_EQ(table.size(), 5);
    EXPECT_EQ(table[0].mid(0, 3), (QStringList{u"Num"_s, u"Player"_s, u"180"_s}));
    EXPECT_EQ(table[1].value(0), u"1"_s);

    Script().Choose(1);
    const QList<QStringList> all = ReadSheet(Page().ExportAllGroupTables());
    EXPECT_EQ(all.size(), 5 + 5) << "both groups, a blank row between (no cells, so no row)";

    Script().Choose(1);
    const QList<QStringList> order = ReadSheet(Page().ExportGroupOrderOfPlay(2));
    ASSERT_EQ(order.size(), 7) << "six fixtures of four entries";
    EXPECT_EQ(order[0], (QStringList{u"Num"_s, u"Player"_s, u"Opponent"_s, u"Result"_s, u"Round"_s, u"Fixture"_s}));

    Script().Choose(1);
    const QList<QStringList> byRound = ReadSheet(Page().ExportOrderOfPlayByRound(1));
    ASSERT_FALSE(byRound.isEmpty());
    // The sheet by round puts its matches side by side, so the first row holds the headings of
    // three blocks and the next row the fixtures below them.
    for (int block = 0; block < 3; ++block)
        EXPECT_TRUE(byRound[0].value(block).startsWith(u"Match %1"_s.arg(block + 1))) << block;
    EXPECT_TRUE(byRound[1].value(0).contains(u" v "_s));
    EXPECT_EQ(byRound.back().value(0).left(2), u"4 "_s) << "the numbered entries below the blocks";

    Script().Choose(1);
    const QList<QStringList> byPlayer = ReadSheet(Page().ExportOrderOfPlayByPlayer(1));
    int fixtures = 0;
    // Counts a row only if it is no heading and has a second value. Headings may repeat within the
    // sheet, and rows with a single text are not fixtures.
    for (const QStringList& row : byPlayer)
        fixtures += row.value(0) != u"Num"_s && !row.value(1).isEmpty() ? 1 : 0;
    EXPECT_EQ(fixtures, 6) << "every fixture once, under its home entry";
}

// A match started from the order of play of the standings layout and not
// ended shows in the order-of-play workbook and in the printed order of
// play as on screen: its legs so far in brackets in the result's place,
// marked "In play" while its score window plays it and "Not finished" once
// the window is closed; no standing, point or result counts it.
TEST_F(RoundRobinPrintTest, AMatchNotEndedShowsItsLegsSoFarInTheWorkbookAndThePrintout)
{
    // The score window finds the tournament window among the top-level
    // windows.
    Window->setParent(nullptr);
    // The guard gives the window its parent back on every way out, also when an ASSERT leaves the
    // test early.
    const auto reparent = qScopeGuard([this] { Window->setParent(MainWindow.get()); });
    const StartedFixture started = StartAnnAgainstBob(Players[2]);
    ASSERT_GT(started.Row, 0);
    ASSERT_NE(started.Frm, nullptr);
    TfrmMain& frm = *started.Frm;
    // Side 0 wins one leg, which gives the "(1)-(0)" expected below. The side to throw is passed
    // as a function, because it changes while the leg is played.
    WinLeg(frm.txtInput, frm.strScore1->Sheet(), frm.strScore2->Sheet(), 0, [&frm] { return frm.Side() ? 1 : 0; });

    const TOrderRow& fixture = started.Order->Order().Row(started.Row);
    const auto exportedRow = [&] {
        Script().Choose(1);
        return ReadSheet(Page().ExportGroupOrderOfPlay(1)).value(started.Row);
    };
    // Only the result differs between the two states. All the other cells must stay the same
    // before and after the window is closed.
    const auto expectedRow = [&](const QString& AResult) {
        return QStringList{QString::number(started.Row),
                           fixture.LeftName,
                           fixture.RightName,
                           AResult,
                           QString::number(fixture.Left.Round),
                           QString::number(started.Order->Fixturenum(started.Row))};
    };
    EXPECT_EQ(exportedRow(), expectedRow(u"(1)-(0) In play"_s));

    // Tag 0 selects the first group, the one in which the match is played.
    const TRoundRobinPrintJob job = StandingsPrintJob(Page().StandingsGrids(), 0, u"Standings"_s);
    ASSERT_EQ(job.Standings.size(), 1u);
    QOV_NEED_PDF_TOOLS();
    test::AtEachStampClock([&] {
        const QString file = PrintedPdf(job, u"standings-in-play.pdf"_s);
        test::ExpectStoredText(test::WithoutRunDetails(test::PdfText(file)), u"standings-in-play.txt"_s);
    });

    frm.close();
    // Carries out deletions that are still waiting for the event loop, so the score window is
    // really gone before the next export asks for the state of the match.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(exportedRow(), expectedRow(u"(1)-(0) Not finished"_s));
    // pdftotext reads the "fi" of the page as its ligature.
    const QString closed = test::PdfText(PrintedPdf(StandingsPrintJob(Page().StandingsGrids(), 0, u"Standings"_s),
                                                    u"standings-not-finished.pdf"_s))
                               .replace(QChar(0xFB01), u"fi"_s);
    // In the text of the page the heading "Round" comes between the legs and their mark, so the
    // pieces are looked for in order and not as one string.
    EXPECT_TRUE(test::InOrder(closed, {u"(1)-(0)"_s, u"Round"_s, u"Not finished"_s}));
    EXPECT_FALSE(closed.contains(u"In play"_s));
}

// The standings (4 mm a row) and their order of play (3 mm a row) print
// every line whole over its row: no accent over a capital (É, Ó, Å, Ý) and
// no descender (J, g, q) is cut, the first line of the page included, and
// the page reads as stored.
TEST_F(RoundRobinPrintTest, ThePrintedStandingsCutNoLetter)
{
    // The order of play must be part of the printout, as its lower rows are checked as well.
    Setting::PrintOOPinRR.Write(true);
    // These four ids fill the only group, so they are replaced before CreateFilled reads them.
    Players[0] = AddPlayer(u"Élodie"_s, u"Jansson"_s);
    Players[1] = AddPlayer(u"Óscar"_s, u"Quijano"_s);
    Players[2] = AddPlayer(u"Jörg"_s, u"Ångström"_s);
    Players[3] = AddPlayer(u"Åsa Ýgg"_s, u"Jörg"_s);
    CreateFilled(u"Été Cup"_s, 1, 4, true);
    test::AtEachStampClock([&] {
        MenuItem(true, u"Group 1"_s)->trigger();
        const std::unique_ptr<TfrmPreview> preview = TakePreview();
        ASSERT_TRUE(preview);
        // A text is drawn clipped to its box only where it runs over it.
        const std::vector<TRecordedText> texts = RecordPreviewPage(preview->Preview(), 0);
        // Counts the lines with " v ", so that the clip check cannot pass on a page without its
        // order of play.
        int fixtures = 0;
        for (const TRecordedText& text : texts) {
            fixtures += text.Text.contains(u" v "_s) ? 1 : 0;
            // An empty clip means that the text was drawn without being cut to its box.
            EXPECT_TRUE(text.Clip.isEmpty()) << text.Text.toStdString() << " cut to " << text.Clip.height();
        }
        EXPECT_EQ(fixtures, 6);
        const QString file = PreviewPdf(*preview, u"standings-accents.pdf"_s);
        QOV_NEED_PDF_TOOLS();
        test::ExpectStoredText(test::WithoutRunDetails(test::PdfText(file)), u"standings-accents.txt"_s);
    });
}

// A fixture's match played in sets (its format changed in its score
// window) counts its sets so far, not the legs of the set in play: on
// screen, in the workbook and in the printed order of play, with the legs
// of the set in play where there is room.
TEST_F(RoundRobinPrintTest, AMatchInSetsShowsItsSetsSoFarInEveryView)
{
    Window->setParent(nullptr);
    // As the score window needs the tournament window at top level, the parent is taken off for
    // this test and put back by the guard.
    const auto reparent = qScopeGuard([this] { Window->setParent(MainWindow.get()); });
    const StartedFixture started = StartAnnAgainstBob(Players[2]);
    ASSERT_GT(started.Row, 0);
    ASSERT_NE(started.Frm, nullptr);
    TfrmMain& frm = *started.Frm;
    ScoreSheet& left = frm.strScore1->Sheet();
    ScoreSheet& right = frm.strScore2->Sheet();
    // Best of 3 sets of best of 3 legs.
    Script().Dialog([](QDialog& ADialog) {
        // The cast is not checked: the next dialog to open has to be the one for changing the
        // format. Sets are chosen first, then 3 legs a set, a limited number of sets and 3 sets.
        // Returning 1 accepts the dialog.
        auto& dialog = static_cast<TfrmChangeF&>(ADialog);
        QTest::mouseClick(dialog.radSet, Qt::LeftButton);
        dialog.spLegSet->SetAsInteger(3);
        dialog.chkUnlimSet->setChecked(false);
        dialog.spSet->SetAsInteger(3);
        return 1;
    });
    // The format changes while the match is running and before any leg is won, so the counts below
    // start from zero.
    ASSERT_TRUE(ChangeFormatOfRunningMatch(left, right, u"Best of 3 legs"_s, Db()));
    ASSERT_TRUE(left.IsSetActive());
    const auto side = [&frm] { return frm.Side() ? 1 : 0; };

    // Joins the cell and its tooltip so that one comparison covers both. Cells() takes the column
    // first and counts the heading row, while item() takes the row first and starts below the
    // heading, hence Row - 1.
    const auto shown = [&]() -> QString {
        const TRoundRobinOOP& grid = *Page().OrderOfPlayGrids()[0];
        return grid.Cells(1, started.Row) + u" | "_s + grid.item(started.Row - 1, 1)->toolTip();
    };
    // Only the result, the fourth cell of the row, is compared here.
    const auto exported = [&]() -> QString {
        Script().Choose(1);
        return ReadSheet(Page().ExportGroupOrderOfPlay(1)).value(started.Row).value(3);
    };
    const auto printed = [&](const QString& AName) -> QString {
        return test::PdfText(PrintedPdf(StandingsPrintJob(Page().StandingsGrids(), 0, u"Standings"_s), AName));
    };

    // One leg won does not win a set of best of 3 legs, so the sets stay at 0-0 and the leg shows
    // only in the set in play.
    WinLeg(frm.txtInput, left, right, 0, side);
    EXPECT_EQ(shown(), u"(0)\n(0) | In play: sets won so far, legs (1)-(0) in the set in play"_s);
    EXPECT_EQ(exported(), u"(0)-(0) sets, legs (1)-(0) In play"_s);
    // The second leg gives side 0 two of three and with it the first set. The next leg, won by
    // side 1, opens the second set, which leaves sets 1-0 and legs 0-1.
    WinLeg(frm.txtInput, left, right, 0, side);
    WinLeg(frm.txtInput, left, right, 1, side);
    ASSERT_EQ(left.SetsWon(), 1);
    // Best of 3 sets needs two sets to win, so at 1-0 the match must still be running.
    ASSERT_FALSE(left.MatchIsOver());
    EXPECT_EQ(shown(), u"(1)\n(0) | In play: sets won so far, legs (0)-(1) in the set in play"_s);
    EXPECT_EQ(exported(), u"(1)-(0) sets, legs (0)-(1) In play"_s);
    QOV_NEED_PDF_TOOLS();
    EXPECT_TRUE(
        test::InOrder(printed(u"standings-sets.pdf"_s), {u"(1)-(0)"_s, u"Round"_s, u"sets, legs (0)-(1) In play"_s}));
    // Once the window is closed, the same figures remain and only the mark changes.
    frm.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(exported(), u"(1)-(0) sets, legs (0)-(1) Not finished"_s);
}

TEST_F(RoundRobinPrintTest, Update180sTakesMaximumsAndCheckoutsFromTheStoredMatches)
{
    const int id = CreateFilled(u"League"_s, 1, 4, true);
    // Takes whichever player stands first in the standings, so the test does not depend on how the
    // group was sorted.
    const int player = Page().StandingsGrids().front()->Standings().Players().front().Data.PlayerId;
    // Ties one line of the player to match 900. MIN(Line) limits the update to a single row.
    ASSERT_TRUE(Db().Execute(u"UPDATE RoundRobinpoints SET MatchId=900 WHERE RRId=? AND Player=? AND Round=1 "
                             "AND Line=(SELECT MIN(Line) FROM RoundRobinpoints WHERE RRId=? AND Player=?)"_s,
                             {id, player, id, player}));
    // Ties a second match, 901, to a line where the player is the opponent, so matches from both
    // sides of a fixture have to be found. MatchId=0 keeps a line that already has a match from
    // being overwritten.
    ASSERT_TRUE(Db().Execute(u"UPDATE RoundRobinpoints SET MatchId=901 WHERE RRId=? AND Opponent=? AND MatchId=0 "
                             "AND Line=(SELECT MIN(Line) FROM RoundRobinpoints WHERE RRId=? AND Opponent=?)"_s,
                             {id, player, id, player}));
    // The figures differ so that the two ways of combining them can be told apart: maximums add up
    // to 2 + 1 = 3, while of the checkouts 100 and 121 only the highest counts.
    ASSERT_TRUE(Db().Execute(u"INSERT INTO Singlestats (PlayerId,MatchId,Maxs,BestShot) VALUES (?,900,2,100),"
                             "(?,901,1,121)"_s,
                             {player, player}));

    // Answer 1 declines the question, so the stored figure must still be 0 after the click.
    Script().Choose(1);
    Page().findChild<QPushButton*>(u"rrUpdStats"_s)->click();
    EXPECT_EQ(Db().ScalarValue(u"SELECT Maxs FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {id, player}).toInt(),
              0);

    // Answer 0 agrees, and the same button now writes the figures.
    Script().Choose(0);
    Page().findChild<QPushButton*>(u"rrUpdStats"_s)->click();
    EXPECT_EQ(Db().ScalarValue(u"SELECT Maxs FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {id, player}).toInt(),
              3);
    EXPECT_EQ(
        Db().ScalarValue(u"SELECT Outshot FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {id, player}).toInt(), 121);
    const TRoundRobinMulti& grid = *Page().StandingsGrids().front();
    // GetPlayerPos counts from 0 without the heading, Cells() with it, so 1 is added.
    const int row = grid.GetPlayerPos(player) + 1;
    EXPECT_EQ(grid.Cells(1, row), u"3"_s) << "the page was reloaded with the new figures";
    EXPECT_EQ(grid.Cells(2, row), u"121"_s);
}

TEST_F(RoundRobinPrintTest, TheTriplesStyleIsStoredAndChecked)
{
    // The choice must reach the setting and move the check mark, so an item that was not chosen is
    // looked at too.
    Page().Command(u"mnuTN3"_s)->trigger();
    EXPECT_EQ(Setting::Triplesname.Read(), 3);
    EXPECT_TRUE(Page().Command(u"mnuTN3"_s)->isChecked());
    EXPECT_FALSE(Page().Command(u"mnuTN1"_s)->isChecked());
}

TEST_F(RoundRobinPrintTest, EachSinglesStyleNamesEntriesWithAndWithoutATeamOnThePageAndInPrint)
{
    // Only Ann is put into the team. Bob stays without one and shows that a style leaves no stray
    // separator behind his name.
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Lions Club','LIO',0)"_s);
    Exec(u"UPDATE Players SET Team=(SELECT MAX(Id) FROM Teams) WHERE Id=?"_s, {Ann});
    CreateFilled(u"Club Night"_s, 1, 4, false);
    struct Case {
        const char* item;
        int style;
        QString ann;
        QString bob;
    };
    // The styles differ only in the team part, so Bob's name is the same in all three cases.
    const Case cases[] = {
        {"mnuSFLT", 2, u"Ann Lee - Lions Club"_s, u"Bob Hart"_s},
        {"mnuFLS", 3, u"Ann Lee LIO"_s, u"Bob Hart"_s},
        {"mnuSFL", 1, u"Ann Lee"_s, u"Bob Hart"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Page().Command(QLatin1StringView(c.item))->trigger();
        EXPECT_EQ(Setting::Singlesname.Read(), c.style);
        EXPECT_TRUE(Page().Command(QLatin1StringView(c.item))->isChecked());
        // The table is fetched again after each choice, since the page may have built its tables
        // anew.
        const TRoundRobin& table = *Page().CrossTables().front();
        EXPECT_EQ(table.Player(table.GetPlayerIndex(Ann)), c.ann);
        EXPECT_EQ(table.Player(table.GetPlayerIndex(Bob)), c.bob);
        const QString file = TempPath(u"style%1.pdf"_s.arg(c.style));
        Script().Files({file});
        MenuItem(true, u"Group 1"_s)->trigger();
        // simplified() turns line breaks and runs of spaces into single spaces, so a name broken
        // over two lines of the page is still found.
        const QString text = test::PdfText(file).simplified();
        EXPECT_TRUE(text.contains(c.ann)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.bob));
    }
    // The other kinds' menus leave a singles round robin as it is.
    Page().Command(u"mnuDISP"_s)->trigger();
    EXPECT_EQ(Setting::Pairssname.Read(), 5);
    EXPECT_TRUE(Page().Command(u"mnuDISP"_s)->isChecked());
    EXPECT_FALSE(Page().Command(u"mnuPFLFL"_s)->isChecked());
    EXPECT_EQ(Page().CrossTables().front()->Player(1).isEmpty(), false);
}

TEST_F(RoundRobinPrintTest, EachPairsStyleNamesPairsWithAndWithoutATeam)
{
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Lions Club','LIO',0)"_s);
    const int lions = int(Number(u"SELECT MAX(Id) FROM Teams"_s));
    // Returns the id of the pair just added, read back as the highest one in the table. ATeam 0
    // stands for a pair without a team.
    const auto pair = [&](int AOne, int ATwo, int ATeam, const QString& ADisplay) {
        Exec(u"INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName) VALUES (?,?,?,?)"_s, {AOne, ATwo, ATeam, ADisplay});
        return int(Number(u"SELECT MAX(Id) FROM Pairs"_s));
    };
    const int teamed = pair(Ann, Bob, lions, u"The Lions"_s);
    const int plain = pair(Players[2], Players[3], 0, u"Loners"_s);
    Script().Dialog([](QDialog& ADialog) {
        // The cast to a reference throws if another dialog opens, so the test cannot fill in the
        // wrong one. Entry 1 of the type list makes this a round robin of pairs.
        auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
        dialog.txtTitle->setText(u"Pairs Night"_s);
        dialog.cmbType->setCurrentIndex(1);
        dialog.spGroups->setValue(1);
        dialog.spMaxPlayers->setValue(4);
        return int(QDialog::Accepted);
    });
    Page().Command(u"cmdNewRR"_s)->trigger();
    // Pairs go in by the same message as single players, with the id of the pair in place of the
    // player's.
    for (int entry : {teamed, plain})
        SendMessage(Window, msg::drawwindow::AddRoundRobinEntry, 0, entry);
    struct Case {
        const char* item;
        QString teamed;
        QString plain;
    };
    // The pair without a team falls back to the bare names where a style adds the team's short or
    // full name. Its display name does not depend on a team and is shown in both styles that use
    // it.
    const Case cases[] = {
        {"mnuPFLFL", u"A.Lee/B.Hart"_s, u"P.No03/P.No04"_s},
        {"mnuFLFLD", u"A.Lee/B.Hart The Lions"_s, u"P.No03/P.No04 Loners"_s},
        {"mnuFLFLS", u"A.Lee/B.Hart LIO"_s, u"P.No03/P.No04"_s},
        {"mnuFLFLT", u"A.Lee/B.Hart Lions Club"_s, u"P.No03/P.No04"_s},
        {"mnuDISP", u"The Lions"_s, u"Loners"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Page().Command(QLatin1StringView(c.item))->trigger();
        ASSERT_EQ(Page().CrossTables().size(), 1u);
        const TRoundRobin& table = *Page().CrossTables().front();
        EXPECT_EQ(table.Player(table.GetPlayerIndex(teamed)), c.teamed);
        EXPECT_EQ(table.Player(table.GetPlayerIndex(plain)), c.plain);
        // Only the item chosen is checked.
        int checked = 0;
        for (const char* item : {"mnuPFLFL", "mnuFLFLD", "mnuFLFLS", "mnuFLFLT", "mnuDISP"})
            checked += Page().Command(QLatin1StringView(item))->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(Page().Command(QLatin1StringView(c.item))->isChecked());
    }
}

TEST_F(RoundRobinPrintTest, GroupLettersNameSixteenGroupsAToPAndTheOtherSettingsAreStored)
{
    // Sixteen groups of one place use up all 16 players and reach the letter P.
    CreateFilled(u"Big Night"_s, 16, 1, false);
    Page().Command(u"mnuSgn"_s)->trigger();
    EXPECT_TRUE(Setting::Groupletter.Read());
    QStringList captions;
    // The space in "Group " keeps out captions such as "Groups 1-4 on one page" and "All groups".
    // The prefix is 6 characters long, so mid(6) leaves just the letter.
    for (QAction* action : Page().GroupPrintMenu(false)->actions())
        if (action->text().startsWith(u"Group "_s))
            captions << action->text().mid(6);
    EXPECT_EQ(captions.join(QString()), u"ABCDEFGHIJKLMNOP"_s);
    for (const QLabel* label : Page().findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(u"Group 1"_s)) << label->text().toStdString();
    // The command works as a switch: a second trigger brings the numbers back without loading the
    // round robin again.
    Page().Command(u"mnuSgn"_s)->trigger();
    EXPECT_FALSE(Setting::Groupletter.Read());
    EXPECT_EQ(Page().GroupPrintMenu(false)->actions().front()->text(), u"Group 1"_s);

    // "Autoset opponent result" is on until switched off.
    EXPECT_TRUE(Page().Command(u"mnuAutsetOpp"_s)->isChecked());
    Page().Command(u"mnuAutsetOpp"_s)->trigger();
    EXPECT_FALSE(Setting::AutoresultRR.Read());

    // "Show OOP in printout" is open for a cross-table round robin.
    QAction* oop = Page().Command(u"actOOpInPrint"_s);
    EXPECT_TRUE(oop->isEnabled());
    EXPECT_TRUE(oop->isChecked());
    oop->trigger();
    EXPECT_FALSE(Setting::PrintOOPinRR.Read());
    // Loading a round robin in the standings layout must close the option, although the same
    // action was open a moment ago.
    CreateFilled(u"League"_s, 1, 4, true);
    EXPECT_FALSE(oop->isEnabled());
}

TEST_F(RoundRobinPrintTest, TheTransferWindowSortsItsListAndSendsItsGridToExcel)
{
    CreateFilled(u"Club Night"_s, 2, 4, false);
    TfrmRRtrans* transfer = Page().TransferToDraw();
    ASSERT_NE(transfer, nullptr);
    // Without a window area it is a window of its own, which lives on until
    // it is closed: the test deletes it while the database is still open.
    const std::unique_ptr<TfrmRRtrans> owned(transfer);
    EXPECT_TRUE(transfer->SortButton()->isEnabled());
    ASSERT_EQ(transfer->EntryList()->count(), 8) << "players without a team are listed too";
    // Reads the list again on each call, as every sort changes its first entry.
    const auto first = [transfer] { return transfer->EntryList()->item(0)->text(); };
    // Order 1 goes by first name and starts with Ann Lee. Order 0 must start with someone else, as
    // a sort by last name does with Bob Hart, since Hart comes before Lee and No03.
    transfer->SortEntries(1);
    const QString byFirstName = first();
    transfer->SortEntries(0);
    EXPECT_NE(first(), byFirstName);
    // The last order used is kept as a setting.
    EXPECT_EQ(Setting::Sortplayers.Read(), 0);

    Script().Choose(1);
    const QList<QStringList> sheet = ReadSheet(transfer->SendToExcel());
    // A heading and at least four rows of entries are needed for groups of four.
    ASSERT_GE(sheet.size(), 5);
    EXPECT_EQ(sheet[0], (QStringList{u"Num"_s, u"Player"_s, u"Pos"_s, u"Seed"_s, u"G"_s}));
}

}  // namespace
