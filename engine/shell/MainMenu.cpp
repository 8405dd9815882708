/*
 * Holds the whole menu bar as one flat, ordered table and answers questions about it. Nesting is
 * expressed by the order of entries alone: a Menu entry starts a drop-down or a submenu, and a
 * following EndMenu tells the two apart. The table is built on first use and stays unchanged
 * afterwards, so the name index can point straight into it. OpensSubmenu and ShortcutOwners work
 * by position on the list they are given, so their results fit that list alone.
 */
#include "engine/shell/MainMenu.h"

#include <QHash>

#include <algorithm>

namespace qov {

namespace {

TMainMenuItem Menu(const char* AName, const char* ACaption, bool AHidden = false)
{
    // The values must follow the field order of TMainMenuItem: entry, name, caption, shortcut,
    // hint, hidden, tag. A menu has neither shortcut nor hint.
    return {TMainMenuEntry::Menu, QString::fromLatin1(AName), QString::fromLatin1(ACaption), {}, {}, AHidden, 0};
}

TMainMenuItem EndMenu()
{
    // Without a name it stays out of the index of FindMainMenuItem; only its position counts.
    return {TMainMenuEntry::EndMenu, {}, {}, {}, {}, false, 0};
}

TMainMenuItem Separator(const char* AName, const char* AHint)
{
    // The caption "-" is also how TMenuTextItem marks a separator.
    return {TMainMenuEntry::Separator, QString::fromLatin1(AName), QStringLiteral("-"), {},
            QString::fromLatin1(AHint), false, 0};
}

// The tag comes last, so an entry that needs one must spell out the hidden flag as well, as
// "mnuMailDb" does. Caption and hint are read as UTF-8 here but as Latin-1 in Menu and Separator,
// which matters as soon as a text leaves ASCII.
TMainMenuItem Item(const char* AName, const char* ACaption, const char* AShortcut = "", const char* AHint = "",
                   bool AHidden = false, int ATag = 0)
{
    return {TMainMenuEntry::Item,        QString::fromLatin1(AName), QString::fromUtf8(ACaption),
            QString::fromLatin1(AShortcut), QString::fromUtf8(AHint), AHidden, ATag};
}

// Order and names both carry meaning. Only a submenu gets an EndMenu: one placed behind a menu of
// the bar would make OpensSubmenu take that menu for a submenu. Items after an EndMenu belong to
// the enclosing drop-down again, as "mnuLp" does to "Tools1". Names are also used as plain text
// elsewhere: LegendCommand returns "M1_1" and others, and LanguageFileText treats "mnuClose" and
// "dbMenu" specially, so a renamed entry must be renamed there too.
std::vector<TMainMenuItem> BuildMainMenu()
{
    constexpr bool hidden = true;
    return {
        Menu("mnuFile", "&File"),
        Separator("N2", "General"),
        Item("M1_1", "&New match", "Ctrl+N", "Start a new match"),
        Item("mnuScRtc", "Scoring around the clock", "", "Score as many points as possible"),
        Item("M1_2", "&Tournaments", "Ctrl+T", "Open the tournament setup screen"),
        Item("mnuRR", "Round Robin", "Ctrl+Alt+R", "Open the Round Robin screen"),
        Item("mnuPent", "Pentathlon", "Ctrl+Alt+E", "Open the Pentathlon screen"),
        Item("M1_3", "Resume match", "Ctrl+R", "Continue a previous match"),
        Item("M1_4", "&Set match title", "Ctrl+S", "Set description for current match"),
        Separator("Ndb", "Database"),
        Item("mnuCreateDb", "New", "Ctrl+B", "Create a new blank database"),
        Item("mnuOpenDb", "&Open", "Ctrl+O", "Open an existing local or network database"),
        Separator("N1", "Program control"),
        Item("mnuClose", "E&xit", "", "Close and exit program"),

        Menu("Edit1", "&Edit"),
        Item("mnuUndo", "&Undo last score", "Ctrl+Z", "Undo score and step back to previous state"),

        Menu("Practice1", "Practice"),
        Item("mnuAgainst", "Play against the computer", "", "", hidden),
        Item("mnuRoundtheboard", "Round the board on doubles", "", "Practice your skills on the doubles"),
        Item("mnuPlog", "Practice log", "", "View practice log"),
        Item("mnuHighRTB", "Highscores - Round the board on doubles", "", "View list of highscores"),

        Menu("Tools1", "&Tools"),
        Separator("N7", "Players"),
        Item("mnuSubAdd", "Add players and teams", "Ctrl+P", "Add players and teams to the database"),
        Item("mnuMaintain", "Players maintenance", "", "Edit players, set tourfilter"),
        Menu("mnuSpeedReg", "Speed register"),
        Item("mnuSRegSng", "Singles", "Ctrl+Alt+N"),
        Item("mnuSRegP", "Pairs", "Ctrl+Alt+P"),
        Item("mnuSRt", "Triples", "Ctrl+Alt+T"),
        EndMenu(),
        Item("mnuLp", "Live player", "", "Replay matches using the live scoring", hidden),
        Item("Readytogodatabases1", "Create \"ready to go\" databases", "", "Create rtg databases for BICC"),
        Item("mnuFlags", "Flags - Graphics - Logo", "",
             "Add, edit or delete flags-logos-graphics\r\nfor the main score sheet screen"),
        Separator("N10", "Import"),
        Item("mnuImport", "Import match", "Ctrl+I", "Import matches from external database"),
        Separator("N3", "Autoplay"),
        Item("mnuConfigAuto", "Configure autoplay", "", "Add, edit or remove autoplay levels"),
        Separator("N4", "Misc"),
        Item("mnuTieBreak", "Enable Tie-Break", "", "Turn on/off tie-break in current match", hidden),
        Item("mnuRebuild", "Rebuild all stats in current database", "", "Rebuild stats in corrupted database"),
        Item("mnuPercent", "Percentage hits on doubles editor", "", "Add or edit % hits on doubles in a match"),
        Item("mnuMatchEdit", "Match editor", "Ctrl+Alt+E", "Correct errors in a match"),
        Item("mnuSlcue", "Super League match chain"),
        Separator("N14", "Database tools"),
        Item("mnuQovDbs", "Create Qov databases from file", "",
             "Create a string of empty Qov databases from\r\na text file"),
        Item("mnuBackup", "Backup current database", "", "Backs up the current database to\r\na zip compressed file"),
        Item("mnuUpload", "Upload current database", "",
             "Backs up the current database and uploads it\r\nto the Tolvane web site"),
        Item("mnuUploadAny", "Upload any file or database", "",
             "Uploads any file or database\r\nto the Tolvane web site"),
        Item("mnuMailDb", "Mail current database to author", "", "Mail current database to the\r\nauthor of Tolvane",
             false, 1),

        Menu("mFacebook", "Facebook", hidden),
        Item("mnuLogonFace", "Log on to Facebook", "",
             "Logon to Facebook, post data and\r\nscreenshots straight from Tolvane"),
        Item("mnuLogoffFace", "Logoff Facebook", "", "Disconnect from Facebook"),

        Menu("mnuDwnM", "&Downloads"),
        Item("mnuDownlDb", "Download databases", "Ctrl+D", "Download databases from the Tolvane web site"),
        Item("mnuManDownload", "Download latest version", "",
             "Click to download the latest available\r\nversion of Tolvane"),

        Menu("View1", "&View"),
        Separator("N9", "Stats"),
        Item("Legs1", "Legs", "Ctrl+L", "All legs in database\r\nsorted from lowest to highest", false, 0),
        Item("Outshots1", "Outshots", "Ctrl+O", "All outshots in database\r\nsorted from highest to lowest", false, 1),
        Item("mnuShowstats", "Current match statistics", "Ctrl+Alt+S",
             "Show all stats in fullscreen\r\nwith scrolling text"),
        Item("mnuAve", "Averages", "Ctrl+A", "All averages sorted from highest to lowest"),
        Item("mnuAveDetail", "Averages by match", "Ctrl+E", "Pivot table of all averages pr. player"),
        Item("mnuSave", "Single averages", "", "List averages match by match pr. player"),
        Item("Livescoreviewer1", "Live score viewer", "Ctrl+Alt+L", "View the Tolvane live scoring in the program"),
        Separator("sepSixNat", "Six Nations"),
        Item("mnuSixN", "Six Nations stats", "", "Show the stats from Six Nation matches"),
        Separator("N5", "Log"),
        Item("Matchlog2", "Matchlog", "Ctrl+M", "All matches in database.\r\nClick the \"+\" button in the grid for menu"),
        Item("mnuTeamMatch", "Team match", "Ctrl+T", "4 players team match setup", hidden),

        Menu("Settingd1", "&Settings"),
        Separator("N8", "Configuration"),
        Item("Preference1", "Options", "", "All configurable settings in Tolvane"),
        Menu("mnuTrans", "Language"),
        Item("mnuSaveLang", "Save menus to language file", "", "Save the hints and captions to a file for translating"),
        Item("mnuLoadLang", "Load and set language from file"),
        Item("mnuResetLang", "Reset menus to default language", "", "Requires restart"),
        EndMenu(),
        Separator("N6A", "Live scoring"),
        Item("mnuLiveSet", "Set or edit live score title and message", "",
             "Set title an text message for preparing live score\r\nin advance or update an ongoing live score.", false,
             0),
        Item("mnuSetFtpfilename", "Set HTML filname for FTP live scoring", "",
             "Click this item if you want to change the default\r\nHTML filename when doing FTP live scoring.", hidden,
             1),
        Item("mnuLiveLink", "WWW Live score page", "", "Open the Tolvane live score page in your browser"),

        Menu("About1", "Inf&o"),
        Separator("N12", "Database info"),
        Item("mnuDbInfo", "&Database", "", "Name and path of database in use"),
        Separator("N13", "Program info"),
        Item("About2", "&About", "", "Program information, home page and contact"),

        Menu("dbMenu", "Databases"),

        Menu("mnuMdiWindows", "&Window"),
        Item("Arrange1", "&Arrange"),
        Item("Minimizeall1", "&Minimize All"),
    };
}

}  // namespace

const std::vector<TMainMenuItem>& MainMenuItems()
{
    // Built on the first call and shared by later ones. Being const, the vector does not
    // reallocate, so pointers to its items stay valid while the program runs.
    static const std::vector<TMainMenuItem> items = BuildMainMenu();
    return items;
}

// AIndex must be below AItems.size(), and the entry there is taken to be a Menu without a check.
// Submenus cannot be nested: the inner Menu entry would be found first, and the outer one would
// count as a menu of the bar.
bool OpensSubmenu(const std::vector<TMainMenuItem>& AItems, std::size_t AIndex)
{
    // Items and separators are passed over. From "mnuSpeedReg" the search meets its EndMenu,
    // giving true; from "Tools1" it meets the Menu entry "mnuSpeedReg", giving false; from the
    // last menu it reaches the end, also false.
    const auto next = std::find_if(AItems.begin() + std::ptrdiff_t(AIndex) + 1, AItems.end(),
                                   [](const TMainMenuItem& AItem) {
                                       return AItem.Entry == TMainMenuEntry::Menu
                                           || AItem.Entry == TMainMenuEntry::EndMenu;
                                   });
    return next != AItems.end() && next->Entry == TMainMenuEntry::EndMenu;
}

// The name must match exactly, case included; an unknown or empty one gives nullptr.
const TMainMenuItem* FindMainMenuItem(const QString& AName)
{
    // Names in the table must be unique: insert replaces an equal key, so only the later of two
    // items with the same name could be found.
    static const QHash<QString, const TMainMenuItem*> byName = [] {
        QHash<QString, const TMainMenuItem*> names;
        for (const TMainMenuItem& item : MainMenuItems())
            if (!item.Name.isEmpty())
                names.insert(item.Name, &item);
        return names;
    }();
    return byName.value(AName, nullptr);
}

const QStringList& PendingMainMenuCommands()
{
    // "Live player" is a hidden item whose window the program does not have.
    static const QStringList pending{
        QStringLiteral("mnuLp"),
    };
    return pending;
}

// One pass in menu order gives each key to the first visible item that declares it. "mnuOpenDb"
// and "Outshots1" both declare Ctrl+O, so the first receives it and the second an empty sequence.
std::vector<QKeySequence> ShortcutOwners(const std::vector<TMainMenuItem>& AItems)
{
    std::vector<QKeySequence> owners;
    owners.reserve(AItems.size());
    QList<QKeySequence> taken;
    for (const TMainMenuItem& item : AItems) {
        const QKeySequence key = QKeySequence::fromString(item.Shortcut, QKeySequence::PortableText);
        // A hidden item is turned away before its key is marked as taken, so it cannot block a
        // visible item further down. Only the item's own flag is looked at, not that of the menu
        // around it.
        if (item.Entry != TMainMenuEntry::Item || key.isEmpty() || item.Hidden || taken.contains(key)) {
            // Menus, separators and EndMenu entries get an empty sequence too, which keeps
            // owners[i] matched to AItems[i].
            owners.emplace_back();
            continue;
        }
        taken << key;
        owners.push_back(key);
    }
    return owners;
}

}  // namespace qov
