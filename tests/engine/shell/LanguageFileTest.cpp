/*
 * Checks the way of a translation file to the menu and back. LanguageFileLines decodes the bytes
 * and splits them into lines, ParseLanguageLines turns lines into entries of name, caption and
 * hint, and TQovMenu::ReadFile puts such texts on the actions below the object given to SetMenus.
 * In the other direction LanguageFileText renders a tree of TMenuTextItem and WriteLanguageFile
 * stores it. SetMenus has to come before ReadFile for the actions to change, and a refused file
 * leaves the earlier texts in place.
 */
#include "engine/shell/LanguageFile.h"

#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QObject>

using namespace qov;

namespace {

class LanguageFileTest : public test::TestEnvironment {
protected:
    QAction* AddAction(const QString& AName, const QString& AText, const QString& AHint = QString())
    {
        // FMenus is the parent, so it owns the action and deletes it, and SetMenus(&FMenus)
        // reaches the action through it. The object name is what a line of the file is matched
        // with.
        auto* action = new QAction(AText, &FMenus);
        action->setObjectName(AName);
        action->setStatusTip(AHint);
        return action;
    }

    QObject FMenus;
};

TEST_F(LanguageFileTest, LinesBecomeEntriesOnlyFromTheMenuSectionOn)
{
    const QStringList lines = {
        QStringLiteral("M1_1=ignored before the section"),
        QStringLiteral("[Menu]"),
        QStringLiteral("M1_1=Neues Spiel"),
        QStringLiteral("a line without an equals sign"),
        QStringLiteral("mnuFile=Datei=lost"),
        QStringLiteral("MNUFILE=DATEI"),
        QStringLiteral("[Menu]"),
        QStringLiteral("[Hints]"),
        QStringLiteral("M1_1=Ein neues<br>Spiel<BR>starten"),
        QStringLiteral("[Menu]"),
        QStringLiteral("N2=Allgemein"),
    };
    const std::vector<TQovMenudata> entries = ParseLanguageLines(lines).value();
    // M1_1 has one entry although it appears in both sections, since its hint line joins the entry
    // its caption line made. mnuFile, MNUFILE and N2 make the other three; the line without an
    // equals sign and the repeated [Menu] make none.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Name, QStringLiteral("M1_1"));
    EXPECT_EQ(entries[0].Caption, QStringLiteral("Neues Spiel"));
    // The break tag is recognised in lower and upper case and becomes CR LF.
    EXPECT_EQ(entries[0].Hint, QStringLiteral("Ein neues\r\nSpiel\r\nstarten"));
    // Anything after a second "=" is lost; names differing in case are two
    // entries.
    EXPECT_EQ(entries[1].Name, QStringLiteral("mnuFile"));
    EXPECT_EQ(entries[1].Caption, QStringLiteral("Datei"));
    EXPECT_EQ(entries[2].Name, QStringLiteral("MNUFILE"));
    // After [Hints] no line changes the section.
    EXPECT_EQ(entries[3].Name, QStringLiteral("N2"));
    // N2 stands below another [Menu], but the section is still [Hints], so its text lands in Hint.
    // It has no caption line, so the hint line creates the entry by itself.
    EXPECT_EQ(entries[3].Hint, QStringLiteral("Allgemein"));
    EXPECT_TRUE(entries[3].Caption.isEmpty());

    // Hints are recognised only after [Menu].
    EXPECT_TRUE(ParseLanguageLines({QStringLiteral("[Hints]"), QStringLiteral("M1_1=x")}).value().empty());
}

// Lines may end in CR LF, a lone CR or a lone LF, and a break at the very end adds no empty line.
// A lone \xe9 is not valid UTF-8, which hands the whole content to the code page, where \x80 is
// the euro sign.
TEST_F(LanguageFileTest, FileBytesAreDecodedAndSplitAsTheTextLoaderDoes)
{
    EXPECT_EQ(LanguageFileLines("[Menu]\r\nM1_1=Caf\xc3\xa9\r\n"),
              (QStringList{QStringLiteral("[Menu]"), QStringLiteral("M1_1=Caf\u00e9")}));
    // Not UTF-8: the ANSI code page.
    EXPECT_EQ(LanguageFileLines("[Menu]\rM1_1=Caf\xe9\n\x80"),
              (QStringList{QStringLiteral("[Menu]"), QStringLiteral("M1_1=Caf\u00e9"), QStringLiteral("\u20ac")}));
    // A byte order mark decides.
    const QByteArray utf16 = QByteArray("\xff\xfe", 2)
        + QByteArray(reinterpret_cast<const char*>(u"[Menu]\r\nN2=\u00c5"), 2 * 12);
    // The twelve code units are six for [Menu], two for the line break and four for the last line.
    // The lengths are given because UTF-16 text holds zero bytes, at which a QByteArray built from
    // a pointer alone would stop. The units are copied in the machine's own byte order, so the
    // mark FF FE fits a little-endian one.
    EXPECT_EQ(LanguageFileLines(utf16), (QStringList{QStringLiteral("[Menu]"), QStringLiteral("N2=\u00c5")}));
    EXPECT_TRUE(LanguageFileLines("").isEmpty());
}

TEST_F(LanguageFileTest, ReadingAFileSetsCaptionsAndHintsOnTheNamedItems)
{
    QAction* newMatch = AddAction(QStringLiteral("M1_1"), QStringLiteral("&New match"), QStringLiteral("Start a new match"));
    QAction* open = AddAction(QStringLiteral("mnuOpenDb"), QStringLiteral("&Open"), QStringLiteral("Open a database"));
    // A shortcut shown after the caption stays.
    QAction* outshots = AddAction(QStringLiteral("Outshots1"), QStringLiteral("Outshots\tCtrl+O"));
    QAction* separator = AddAction(QStringLiteral("N2"), QStringLiteral("General"), QStringLiteral("General"));
    separator->setSeparator(true);
    QAction* file = AddAction(QStringLiteral("mnuFile"), QStringLiteral("&File"));

    // The caption line spells m1_1 and the hint line M1_1, and both must reach the action M1_1, as
    // items are found without regard to case. The name nobody belongs to no action and does not
    // make the read fail.
    const QString path = TempFile(QStringLiteral("langde.ini"),
                                   "[Menu]\r\nm1_1=Neues Spiel\r\nmnuOpenDb=\r\nOutshots1=Ausmachen\r\nmnuFile=Datei\r\n"
                                   "MNUFILE=DATEI\r\nnobody=Niemand\r\n[Hints]\r\nM1_1=Ein neues<br>Spiel\r\n"
                                   "N2=Allgemein\r\n");
    TQovMenu menu;
    menu.SetMenus(&FMenus);
    ASSERT_TRUE(menu.ReadFile(path));

    EXPECT_EQ(menu.Langfile(), path);
    EXPECT_EQ(newMatch->text(), QStringLiteral("Neues Spiel"));
    EXPECT_EQ(newMatch->statusTip(), QStringLiteral("Ein neues\r\nSpiel"));
    // An empty caption keeps the caption; an item without a hint line loses
    // its hint.
    EXPECT_EQ(open->text(), QStringLiteral("&Open"));
    EXPECT_TRUE(open->statusTip().isEmpty());
    EXPECT_EQ(outshots->text(), QStringLiteral("Ausmachen\tCtrl+O"));
    // A separator takes its hint as its text too, so the one line under [Hints] must show in both
    // places.
    EXPECT_EQ(separator->text(), QStringLiteral("Allgemein"));
    EXPECT_EQ(separator->statusTip(), QStringLiteral("Allgemein"));
    // Both spellings reach the item; the later one last.
    EXPECT_EQ(file->text(), QStringLiteral("DATEI"));

    // A file larger than a language file can be is refused unread.
    QByteArray huge = "[Menu]\r\nM1_1=";
    // The section line, the name and the last line break add 15 bytes, which takes the file past
    // MaxLanguageFileBytes.
    huge += QByteArray(MaxLanguageFileBytes, 'x') + "\r\n";
    const Result<void> refused = menu.ReadFile(TempFile(QStringLiteral("huge.ini"), huge));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("larger than"))) << refused.error().toStdString();
    EXPECT_EQ(newMatch->text(), QStringLiteral("Neues Spiel"));
    // A refused file keeps the entries of the read before it. The two reads below succeed and yet
    // leave the list empty, while the texts already on the menu stay in both cases.
    EXPECT_FALSE(menu.Entries().empty());

    // A missing file and a file of one line change nothing.
    EXPECT_TRUE(menu.ReadFile(TempPath(QStringLiteral("missing.ini"))));
    EXPECT_TRUE(menu.ReadFile(TempFile(QStringLiteral("one.ini"), "[Menu]\r\n")));
    EXPECT_EQ(newMatch->text(), QStringLiteral("Neues Spiel"));
    EXPECT_TRUE(menu.Entries().empty());
}

// Captions and hints are cleaned as names are and bounded: a file with a
// caption or hint beyond the bound is refused, naming the line, and changes
// nothing on the menu.
TEST_F(LanguageFileTest, CaptionsAndHintsAreCleanedAndBounded)
{
    QAction* newMatch = AddAction(QStringLiteral("M1_1"), QStringLiteral("&New match"), QStringLiteral("Start"));
    TQovMenu menu;
    menu.SetMenus(&FMenus);
    // The caption carries a right-to-left override, a noncharacter, a tab and a trailing space:
    // the first two are dropped, the tab becomes a space and the end is trimmed. The hint loses
    // its override and the bell character but keeps the line break made from its tag.
    ASSERT_TRUE(menu.ReadFile(TempFile(QStringLiteral("clean.ini"),
                                       "[Menu]\r\nM1_1=\xe2\x80\xaeNeu\xef\xbf\xbe\tes Spiel \r\n[Hints]\r\n"
                                       "M1_1=Ein \xe2\x80\xaeneues<br>\x07Spiel\r\n")));
    EXPECT_EQ(newMatch->text(), QStringLiteral("Neu es Spiel"));
    EXPECT_EQ(newMatch->statusTip(), QStringLiteral("Ein neues\r\nSpiel"));

    const struct {
        const char* Name;
        QByteArray Text;
        QString Expected;
    } refused[] = {
        {"a caption of 500000 characters", "[Menu]\r\nM1_2=Open\r\nM1_1=" + QByteArray(500000, 'x') + "\r\n",
         QStringLiteral("Line 3 of the language file: the caption of M1_1 is longer than 100 characters.")},
        {"a caption one beyond", "[Menu]\r\nM1_1=" + QByteArray(MaxMenuCaptionLength + 1, 'x') + "\r\n",
         QStringLiteral("Line 2 of the language file: the caption of M1_1 is longer than 100 characters.")},
        {"a hint beyond", "[Menu]\r\n[Hints]\r\nM1_1=" + QByteArray(MaxMenuHintLength + 1, 'x') + "\r\n",
         QStringLiteral("Line 3 of the language file: the hint of M1_1 is longer than 500 characters.")},
    };
    // One menu object serves all cases, so each refusal must leave the texts that clean.ini set.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        const Result<void> read = menu.ReadFile(TempFile(QStringLiteral("long.ini"), c.Text));
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().contains(c.Expected)) << read.error().toStdString();
        EXPECT_EQ(newMatch->text(), QStringLiteral("Neu es Spiel"));
        EXPECT_EQ(newMatch->statusTip(), QStringLiteral("Ein neues\r\nSpiel"));
    }
    // A caption of the bound is taken.
    ASSERT_TRUE(menu.ReadFile(
        TempFile(QStringLiteral("bound.ini"), "[Menu]\r\nM1_1=" + QByteArray(MaxMenuCaptionLength, 'y') + "\r\n")));
    EXPECT_EQ(newMatch->text(), QString(MaxMenuCaptionLength, QLatin1Char('y')));
}

TEST_F(LanguageFileTest, ExportWritesVisibleItemsInMenuOrderUpToTheExit)
{
    const auto item = [](const char* AName, const char* ACaption, const char* AHint = "", bool AVisible = true,
                         std::vector<TMenuTextItem> AChildren = {}) {
        return TMenuTextItem{QString::fromLatin1(AName), QString::fromLatin1(ACaption), QString::fromLatin1(AHint),
                             AVisible, std::move(AChildren)};
    };
    // The tree holds a case for each kind of omission: entries after the exit, a hidden item, a
    // hidden item and a hidden menu with visible children, and a database listed below dbMenu.
    const std::vector<TMenuTextItem> menu = {
        item("mnuFile", "&File", "", true,
             {item("N2", "-", "General"), item("M1_1", "&New match", "Start a new match"),
              item("mnuClose", "E&xit", "Close and exit program"), item("", "-"), item("recent1", "club.qov")}),
        item("Tools1", "&Tools", "", true,
             {item("mnuSpeedReg", "Speed register", "", true,
                   {item("mnuSRegSng", "Singles"), item("mnuHidden", "Hidden", "", false)}),
              item("mnuTieBreak", "Enable Tie-Break", "Turn on/off", false),
              item("mnuFlags", "Flags", "Add, edit\r\nfor the sheet"),
              item("mnuGone", "Gone", "", false, {item("mnuUnder", "Under a hidden item")})}),
        item("mFacebook", "Facebook", "", false, {item("mnuLogonFace", "Log on")}),
        item("dbMenu", "Databases", "", true, {item("db1", "club.qov")}),
    };

    // Captions lose their ampersand, and submenu items follow their parent without nesting. The
    // exit ends only its own menu, so Tools1 still follows. The separator N2 gets no caption line
    // but keeps its hint, items with an empty hint get no hint line, and a line break in a hint is
    // written as the tag that reading turns back.
    EXPECT_EQ(LanguageFileText(menu),
              QByteArray("[Menu]\r\nmnuFile=File\r\nM1_1=New match\r\nmnuClose=Exit\r\nTools1=Tools\r\n"
                         "mnuSpeedReg=Speed register\r\nmnuSRegSng=Singles\r\nmnuFlags=Flags\r\ndbMenu=Databases\r\n"
                         "[Hints]\r\nN2=General\r\nM1_1=Start a new match\r\nmnuClose=Close and exit program\r\n"
                         "mnuFlags=Add, edit<br>for the sheet\r\n"));
}

TEST_F(LanguageFileTest, TheFileIsWrittenWholeOrTheFailureSaysWhy)
{
    const std::vector<TMenuTextItem> menu = {{QStringLiteral("mnuFile"), QStringLiteral("&File"), {}, true, {}}};
    const QString target = TempPath(QStringLiteral("mine.ini"));
    ASSERT_TRUE(WriteLanguageFile(target, menu));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The only item has an empty hint, so the [Hints] section is left out altogether.
    EXPECT_EQ(file.readAll(), QByteArray("[Menu]\r\nmnuFile=File\r\n"));

    // The folder does not exist, so the file cannot be created. The reason comes back in the
    // Result and nothing is shown to the operator.
    const Result<void> failed = WriteLanguageFile(TempPath(QStringLiteral("no/such/folder/lang.ini")), menu);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error().startsWith(QStringLiteral("The language file could not be written: ")));
    EXPECT_TRUE(Script().Shown().empty());
}

}  // namespace

