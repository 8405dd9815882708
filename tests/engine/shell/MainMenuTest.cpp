/*
 * Checks the declared main menu and the geometry of the main window's background. The menu is a
 * flat list from MainMenuItems, in which entries of kind Menu and EndMenu mark the nesting;
 * ShortcutOwners settles which item gets a contested key, and FindMainMenuItem looks an item up by
 * name. The tests compare that list with fixed keys and hints, with the user guide and with the
 * pending commands. The rest covers the legend, where a click position gives a row and the row a
 * command, and the layout of the bands.
 */
#include "engine/shell/MainBackground.h"
#include "engine/shell/MainMenu.h"

#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>
#include <QSet>

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The key each named item receives.
QKeySequence KeyOf(const QString& AName)
{
    const std::vector<TMainMenuItem>& items = MainMenuItems();
    // The keys run parallel to the items: keys[i] belongs to items[i] and is empty when that item
    // receives none.
    const std::vector<QKeySequence> keys = ShortcutOwners(items);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Name == AName)
            return keys[i];
    // The failure is needed because the empty key returned next equals what several cases expect,
    // so a misspelt name would pass unnoticed.
    ADD_FAILURE() << "no item " << AName.toStdString();
    return {};
}

TEST(MainMenuTest, TheEarlierOfTwoItemsWithOneShortcutReceivesTheKey)
{
    // An empty key stands for an item that must end up without one.
    const std::pair<const char*, const char*> cases[] = {
        {"mnuOpenDb", "Ctrl+O"},    {"Outshots1", ""},      {"mnuPent", "Ctrl+Alt+E"}, {"mnuMatchEdit", ""},
        {"M1_2", "Ctrl+T"},         {"mnuTeamMatch", ""},   {"M1_1", "Ctrl+N"},        {"mnuUndo", "Ctrl+Z"},
        {"mnuSRt", "Ctrl+Alt+T"},   {"mnuClose", ""},       {"mnuAgainst", ""},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(KeyOf(QString::fromLatin1(name)), QKeySequence(QString::fromLatin1(key))) << name;

    // No key is bound twice, and every declared shortcut is a valid key.
    QSet<QString> bound;
    for (const QKeySequence& key : ShortcutOwners(MainMenuItems())) {
        if (key.isEmpty())
            continue;
        EXPECT_FALSE(bound.contains(key.toString())) << key.toString().toStdString();
        bound.insert(key.toString());
    }
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (!item.Shortcut.isEmpty()) {
            EXPECT_FALSE(QKeySequence::fromString(item.Shortcut, QKeySequence::PortableText).isEmpty())
                << item.Name.toStdString();
        }
    }
}

// The program is Tolvane wherever a caption or hint names it; "Qov" stays
// only as the name of the file formats (a Qov database, the Qov XML import
// format).
TEST(MainMenuTest, TheMenusNameTheProgramTolvane)
{
    // The lookahead lets the name pass only before one of the listed whole words: "empty Qov
    // databases" is accepted, "settings in Qov" is reported. A caption or hint using the name for
    // another kind of file needs its word added here.
    const QRegularExpression program(QStringLiteral("\\bQov\\b(?! (databases?|XML|import|export|draw|pairs)\\b)"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const TMainMenuItem& item : MainMenuItems())
        for (const QString& text : {item.Caption, item.Hint})
            EXPECT_FALSE(program.match(text).hasMatch()) << item.Name.toStdString() << ": " << text.toStdString();
    const std::pair<const char*, const char*> named[] = {
        {"Preference1", "All configurable settings in Tolvane"},
        {"mnuLogonFace", "Logon to Facebook, post data and\r\nscreenshots straight from Tolvane"},
        {"mnuQovDbs", "Create a string of empty Qov databases from\r\na text file"},
    };
    for (const auto& [name, hint] : named) {
        const TMainMenuItem* item = FindMainMenuItem(QString::fromLatin1(name));
        // Stops the test at a missing item, as the next line dereferences the pointer.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->Hint, QString::fromLatin1(hint)) << name;
    }
}

// Every menu path the user guide names ("File > Pentathlon", with its
// shortcut where one is given) is an item of that menu of the bar, or of
// its submenu ("Tools > Speed register: singles").
TEST(MainMenuTest, EveryMenuPathOfTheUserGuideIsThere)
{
    const std::vector<TMainMenuItem>& items = MainMenuItems();
    const auto plain = [](QString AText) { return AText.remove(u'&'); };
    // The items of each menu of the bar by caption, submenus included, with
    // their shortcuts.
    std::map<QString, std::map<QString, QString>> menus;
    QString bar;
    int depth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TMainMenuItem& item = items[i];
        // A menu of the bar starts a new group and leaves depth alone; only submenus raise it, and
        // EndMenu lowers it. So a menu of the bar must have no EndMenu of its own, or depth would
        // fall below 0 and the next one would be filed as a submenu.
        if (item.Entry == TMainMenuEntry::Menu && depth == 0 && !OpensSubmenu(items, i)) {
            bar = plain(item.Caption);
            menus[bar];
            continue;
        }
        if (item.Entry == TMainMenuEntry::Menu)
            ++depth;
        if (item.Entry == TMainMenuEntry::EndMenu)
            --depth;
        // Submenu items are filed under the menu of the bar, next to the entry that opens them.
        // Captions are the keys, so of two equal ones in a menu the later shortcut remains.
        if (item.Entry == TMainMenuEntry::Item || item.Entry == TMainMenuEntry::Menu)
            menus[bar][plain(item.Caption)] = item.Shortcut;
    }
    QStringList names;
    for (const auto& [caption, entries] : menus)
        names << QRegularExpression::escape(caption);
    // Group 1 is the menu, group 2 the item, quoted or running up to punctuation, and group 3 the
    // shortcut. "**File > Pentathlon** (Ctrl+Alt+E)" gives File, Pentathlon and Ctrl+Alt+E. Text
    // after a colon is passed over, so "Tools > Speed register: singles" looks up Speed register
    // only.
    const QRegularExpression path(
        u"\\b(%1) > (\"[^\"]+\"|[^*),;:]+)(?:: [^)]*)?(?:\\*\\* \\(|, )?(Ctrl\\+[A-Za-z+]+)?"_s.arg(names.join(u'|')));
    const QString guide = QString::fromUtf8(test::FileBytes(test::FixturePath(u"../../docs/user-guide.md"_s)));
    ASSERT_FALSE(guide.isEmpty());
    int paths = 0;
    for (QRegularExpressionMatchIterator found = path.globalMatch(guide); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        QString item = match.captured(2).trimmed();
        if (item.size() > 1 && item.startsWith(u'"') && item.endsWith(u'"'))
            item = item.mid(1, item.size() - 2);
        // Group 1 can match only captions taken from this map, so the lookup adds no empty menu.
        const std::map<QString, QString>& menu = menus[match.captured(1)];
        const auto entry = menu.find(item);
        ++paths;
        if (entry == menu.end()) {
            ADD_FAILURE() << "no item " << match.captured(0).toStdString();
            continue;
        }
        // A path given without a shortcut is checked for its item alone.
        if (match.hasCaptured(3)) {
            EXPECT_EQ(entry->second, match.captured(3)) << match.captured(0).toStdString();
        }
    }
    // Guards against an empty success: if the guide changed its notation and the pattern found
    // nothing, the loop would report no failure.
    EXPECT_GT(paths, 10);
}

TEST(MainMenuTest, EveryPendingCommandIsAnItemOfTheMenus)
{
    for (const QString& name : PendingMainMenuCommands()) {
        const TMainMenuItem* item = FindMainMenuItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_EQ(item->Entry, TMainMenuEntry::Item) << name.toStdString();
    }
    // The database commands of this window are never pending.
    for (const char* name : {"mnuOpenDb", "mnuCreateDb", "mnuClose", "mnuRebuild", "mnuQovDbs", "mnuDbInfo"})
        EXPECT_FALSE(PendingMainMenuCommands().contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(FindMainMenuItem(QStringLiteral("nothing")), nullptr);
}

TEST(MainMenuTest, LegendRowsFollowTheClientPixels)
{
    struct Case {
        int x;
        int y;
        int row;
    };
    // The legend covers x 10 to 150 and y 10 to 138, both ends included, and 0 means outside. The
    // first row has 17 pixels, 10 to 26, and the others 16, so row 2 is 27 to 42.
    const Case cases[] = {
        {10, 10, 1}, {150, 26, 1}, {20, 27, 2}, {20, 42, 2},  {20, 43, 3},  {20, 106, 6}, {20, 107, 7},
        {20, 138, 8}, {20, 139, 0}, {151, 20, 0}, {9, 20, 0}, {20, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegendRowAt(c.x, c.y), c.row) << c.x << "," << c.y;

    // Rows count from 1 and the texts from 0, so row 6 belongs to LegendTexts().at(5). LegendRowAt
    // also returns 7 and 8, for which there is no text; a command must therefore be checked for
    // being empty.
    EXPECT_EQ(LegendCommand(1), QStringLiteral("mnuSubAdd"));
    EXPECT_EQ(LegendCommand(6), QStringLiteral("mnuOpenDb"));
    EXPECT_TRUE(LegendCommand(7).isEmpty());
    EXPECT_TRUE(LegendCommand(0).isEmpty());
    EXPECT_EQ(LegendTexts().size(), 6);
    EXPECT_EQ(LegendTexts().at(5), QStringLiteral("CTRL-O * &Open database"));
}

TEST(MainMenuTest, BackgroundBandsAndVersionLineSitAboveTheStatusBar)
{
    const TMainBackground layout = MainBackgroundLayout(1024, 700, 19, QSize(200, 100));
    EXPECT_EQ(layout.Band1.top(), 650);
    EXPECT_EQ(layout.Band1.bottom(), 654);
    EXPECT_EQ(layout.Band2.top(), 660);
    EXPECT_EQ(layout.Version.top(), 633);
    EXPECT_EQ(layout.Version.bottom(), 680);
    EXPECT_EQ(layout.Logo.topLeft(), QPoint(1024 - 200 - 8, 700 - 100 - (19 + 33)));
    EXPECT_EQ(layout.Lines[0].Y, 657);
    EXPECT_EQ(layout.Legend[1].top(), 26);
}

}  // namespace
