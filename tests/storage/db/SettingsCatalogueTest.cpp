/*
 * Holds the settings catalogue to a hand-written table and to the settings store behind it. Each
 * catalogue entry is a variant of pointers to typed settings, so three visitor helpers turn an
 * entry into plain values: one reads it as text, one names its type and one writes something other
 * than its default. The first two tests walk the catalogue and match entries by an id made of
 * folder, slash and name. The other two go to the raw store keys, to pin down where values land
 * and what a missing or unusable value reads as.
 */
#include "storage/db/SettingsCatalogue.h"

#include "platform/SettingsStore.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QSettings>

#include <map>

using namespace qov;
using namespace Qt::Literals::StringLiterals;

namespace {

// The shared settings with the defaults that the windows agreed on, written
// out by hand: the catalogue must hold exactly these.
struct Expected {
    // Empty for a setting that sits directly under the root, as Langpath does; its id then begins
    // with the slash, "/Langpath".
    const char* folder;
    const char* name;
    TSettingType type;
    const char* defaultText;  // booleans "1"/"0", numbers in decimal
};

// Short names for the type column of the table below. Colour is kept apart from Integer although a
// TIntSetting holds both.
constexpr TSettingType B = TSettingType::Boolean;
constexpr TSettingType I = TSettingType::Integer;
constexpr TSettingType C = TSettingType::Colour;
constexpr TSettingType T = TSettingType::Text;

// The order of the rows has no effect, since the first test turns them into a map by folder and
// name; a pair entered twice would leave only its last row. Colours are signed decimal numbers, so
// a default can be negative, such as -16777192 for clM1.
const Expected ExpectedSettings[] = {
    {"Settings", "DartsOnDoubles", B, "0"},
    {"Settings", "charset", I, "0"},
    {"Settings", "Transstats", B, "0"},
    {"Settings", "Bgpicdrawsheet", B, "1"},
    {"Settings", "Bgpicposition", I, "145"},
    {"Settings", "Bgpicpositionh", I, "105"},
    {"Settings", "Max177", B, "0"},
    {"Settings", "MaxValFrom", I, "180"},
    {"Settings", "clLeft", C, "0"},
    {"Settings", "Divider", B, "1"},
    {"Settings", "Rows", I, "5"},
    {"Settings", "AveSize", I, "1"},
    {"Settings", "ShWidth", I, "980"},
    {"Settings", "ShHeight", I, "560"},
    {"Settings", "Name", I, "0"},
    {"Settings", "ScorePre", T, "an_"},
    {"Settings", "RestPre", T, "yr_"},
    {"Settings", "Legend", T, "gl_"},
    {"Settings", "Setend", T, "gls_"},
    {"Settings", "Matchend", T, "gsm"},
    {"Settings", "Dunksound", B, "1"},
    {"Settings", "Throwforbull", B, "0"},
    {"Settings", "ShowOutshotTip", B, "1"},
    {"Settings", "ShowStats", B, "1"},
    {"Settings", "Yourequire", B, "1"},
    {"Settings", "SoundOn", B, "0"},
    {"Settings", "float", B, "0"},
    {"Settings", "Indstats", B, "0"},
    {"Settings", "Tiebreaklegs", B, "0"},
    {"Settings", "LeftFloat", B, "0"},
    {"Settings", "Flags", B, "1"},
    {"Settings", "PrintOOPinRR", B, "1"},
    {"Settings", "AutoresultRR", B, "1"},
    {"Settings", "Groupletter", B, "0"},
    {"Settings", "RRrestimer", B, "0"},
    {"Settings", "ShowNamesInScoreSheets", B, "1"},
    {"Settings", "Noteamduplicates", B, "1"},
    {"Settings", "AddResult", B, "1"},
    {"Settings", "UseHTTP", B, "1"},
    {"Settings", "ExportData", B, "0"},
    {"Settings", "Robotic", B, "0"},
    {"Settings", "Autoplayint", I, "5000"},
    {"Settings", "Langfile", T, ""},
    {"Settings", "Lastpicdir", T, ""},
    {"Settings", "Sortplayers", I, "0"},
    {"Settings", "BoardsOnly", B, "0"},
    {"Settings", "Filtertype", B, "1"},
    {"Settings", "TeamTypeIndex", I, "0"},
    {"Settings", "DefaultTeam", B, "1"},
    {"Settings", "Div", I, "0"},
    {"Settings", "Impfilter", B, "1"},
    {"Settings", "SinglesDisplay", I, "0"},
    {"Settings", "PairsDisplay", I, "0"},
    {"Settings", "Bwidth", I, "190"},
    {"Settings", "ByesEvenly", B, "1"},
    {"Settings", "ByesOnTop", B, "0"},
    {"Settings", "Singlesname", I, "1"},
    {"Settings", "Pairssname", I, "1"},
    {"Settings", "Triplesname", I, "1"},
    {"Settings", "SLPairsStartFrom", I, "1001"},
    {"Settings", "SCwidth", I, "784"},
    {"Settings", "SCheight", I, "526"},
    {"Settings", "WMs", I, "0"},
    {"Settings", "SecureFTP", B, "1"},
    {"Settings", "frmCricketW", I, "774"},
    {"Settings", "frmCricketH", I, "533"},
    {"Settings", "RTBwidth", I, "775"},
    {"Settings", "Upper", B, "0"},
    {"Settings", "Ownfont", B, "0"},
    {"Settings", "Printfontsize", I, "10"},
    {"Settings", "WdfGroups", I, "4"},
    {"Settings", "WdfTeams", I, "25"},
    {"Settings", "WdfPteam", I, "4"},
    {"Settings", "WdfDraw", I, "128"},
    {"Settings", "PlCl", C, "0"},
    {"Settings", "PlFontCl", C, "16777215"},
    {"Settings", "ResCl", C, "65535"},
    {"Settings", "ResFontCl", C, "255"},
    {"Settings", "BackCl", C, "16777215"},
    {"Settings", "NoGroup", B, "0"},
    {"Settings", "Refresh", I, "180"},
    {"Settings", "AutoWDFRefresh", B, "0"},
    {"Settings", "WDFAlt", B, "0"},
    {"Settings", "Autoresult", B, "1"},
    {"Settings", "BoardTime", B, "0"},
    {"Settings", "AutosavedrawtoXML", B, "0"},
    {"Settings", "Hideseeding", B, "0"},
    {"Settings", "Drawfontsize", I, "8"},
    {"Settings", "WDFRefresh", I, "120"},
    {"Settings", "Dx", I, "0"},
    {"Settings", "Dy", I, "0"},
    {"Settings", "Dw", I, "902"},
    {"Settings", "Dh", I, "573"},
    {"Settings", "Ws", I, "0"},
    {"Settings", "RTBheight", I, "526"},
    {"Colours", "clDivider", C, "12632256"},
    {"Colours", "clScores", C, "255"},
    {"Colours", "TonColour", C, "16711680"},
    {"Colours", "Toncolor", B, "1"},
    {"Colours", "MaxColour", C, "16711680"},
    {"Colours", "Pairstriplcolour", C, "12632256"},
    {"Colours", "Namecolour", C, "16777215"},
    {"Colours", "Bordercolour", C, "65535"},
    {"Colours", "BgroundMainT", C, "2631720"},
    {"Colours", "BgroundMainM", C, "2631720"},
    {"Colours", "BgroundMainL", C, "2631720"},
    {"Colours", "BgroundHS", C, "15593969"},
    {"Colours", "FgroundHS", C, "0"},
    {"Colours", "BgroundS", C, "0"},
    {"Colours", "FgroundS", C, "65535"},
    {"Colours", "Bground", C, "15593969"},
    {"Colours", "Fground", C, "0"},
    {"Colours", "BgroundV", C, "0"},
    {"Colours", "FgroundV", C, "65535"},
    {"Colours", "clM1", C, "-16777192"},
    {"Colours", "clM2", C, "5685498"},
    {"Colours", "clM3", C, "557032"},
    {"Colours", "clM4", C, "279161"},
    {"Colours", "clM5", C, "14599640"},
    {"Colours", "clM6", C, "8704507"},
    {"Colours", "clM7", C, "8704507"},
    {"Colours", "clM8", C, "3979257"},
    {"Colours", "clM9", C, "-16777192"},
    {"Colours", "clM10", C, "4210752"},
    {"Printing", "WhatToPrint", I, "1"},
    {"Printing", "Autowidth", B, "1"},
    {"Printing", "MaxLegs", I, "25"},
    {"Printing", "MaxDartsBDOstyle", I, "39"},
    {"Printing", "LeftRight", B, "0"},
    {"Average", "Average3", B, "0"},
    {"Average", "ShowAverages", B, "1"},
    {"Average", "Showlegave", B, "0"},
    {"Average", "ShowMaximizedScoreSheet", B, "0"},
    {"Layout", "ShowMaximized", B, "1"},
    {"Layout", "TiledTop", I, "0"},
    {"Layout", "WallpaperTop", T, ""},
    {"Showlegs", "ShowTL", B, "0"},
    {"Align", "StatsPanels", I, "0"},
    {"MatchWiz", "cfMatchtype", I, "0"},
    {"MatchWiz", "cfPlayers", I, "1"},
    {"MatchWiz", "cfPlayertype", I, "0"},
    {"MatchWiz", "cfLegs", I, "0"},
    {"MatchWiz", "cfSets", I, "0"},
    {"MatchWiz", "cfGameType", I, "0"},
    {"MatchWiz", "cfStartFrom", I, "501"},
    {"MatchWiz", "cfPlayAll", B, "0"},
    {"MatchWiz", "cfPlayAllSixNat", B, "0"},
    {"MatchWiz", "cfShowtotallegs", B, "0"},
    {"Database", "Filename", T, ""},
    {"Recover", "Recovery", B, "0"},
    {"", "Langpath", T, ""},
    {"", "ExpScores", T, ""},
    {"Settings", "Showteamnameac", B, "1"},
    {"Settings", "PrintTwo", I, "0"},
    {"Settings", "CardHeaderFont", T, "Tahoma"},
    {"Settings", "CardHeaderFontSize", T, "26"},
    {"Settings", "FooterGfx", T, ""},
};

// Builds the key that joins a catalogue entry to its table row. It has to be put together exactly
// as the map keys in the first test are, for example "Settings/Rows", or no entry finds its row.
QString Id(const TSettingKey& AKey)
{
    return AKey.FolderName() + u'/' + AKey.ValueName();
}

// What a reader of the entry gets, as the text it would be stored as.
QString ReadAsText(const TCatalogueEntry& AEntry)
{
    // std::visit needs a call operator for every kind of setting in the variant, all with the same
    // return type, so a new kind does not compile until it is handled here. Integers and colours
    // both come out as decimal text, which is how the table writes them.
    struct Reader {
        QString operator()(const TBoolSetting* ASetting) const { return ASetting->Read() ? u"1"_s : u"0"_s; }
        QString operator()(const TIntSetting* ASetting) const { return QString::number(ASetting->Read()); }
        QString operator()(const TTextSetting* ASetting) const { return ASetting->Read(); }
    };
    return std::visit(Reader{}, AEntry);
}

// A TIntSetting serves integers and colours alike, so only the setting itself can tell which it
// is; the other two kinds each stand for one type.
TSettingType TypeOf(const TCatalogueEntry& AEntry)
{
    struct Typer {
        TSettingType operator()(const TBoolSetting*) const { return TSettingType::Boolean; }
        TSettingType operator()(const TIntSetting* ASetting) const { return ASetting->Type; }
        TSettingType operator()(const TTextSetting*) const { return TSettingType::Text; }
    };
    return std::visit(Typer{}, AEntry);
}

// Writes a value that differs from the default and gives its text.
QString WriteOther(const TCatalogueEntry& AEntry)
{
    struct Writer {
        QString operator()(const TBoolSetting* ASetting) const
        {
            // The default is negated, not the stored value, so the result does not depend on
            // earlier writes. A default of true writes false and returns "0".
            ASetting->Write(!ASetting->Default);
            return ASetting->Default ? u"0"_s : u"1"_s;
        }
        QString operator()(const TIntSetting* ASetting) const
        {
            // Rows goes from 5 to 12 and clM1 from -16777192 to -16777185, so negative numbers
            // pass through the store as well.
            ASetting->Write(ASetting->Default + 7);
            return QString::number(ASetting->Default + 7);
        }
        QString operator()(const TTextSetting* ASetting) const
        {
            // The suffix makes even an empty default differ, and it takes a non-ASCII letter and a
            // space through the store: ScorePre becomes "an_é x".
            const QString value = ASetting->DefaultText() + u"é x"_s;
            ASetting->Write(value);
            return value;
        }
    };
    return std::visit(Writer{}, AEntry);
}

class SettingsCatalogueTest : public qov::test::TestEnvironment {};

// Compares in both directions: each catalogue entry must have a row, and each row exactly one
// entry. The defaults show only because nothing has been stored yet when the entries are read.
TEST_F(SettingsCatalogueTest, HoldsEverySharedSettingOnceWithItsTypeAndDefault)
{
    // The map points into ExpectedSettings, which is static and so outlives it.
    std::map<QString, const Expected*> expected;
    for (const Expected& row : ExpectedSettings)
        expected[QString::fromLatin1(row.folder) + u'/' + QString::fromLatin1(row.name)] = &row;

    std::map<QString, int> seen;
    for (const TCatalogueEntry& entry : SettingsCatalogue()) {
        const QString id = Id(KeyOf(entry));
        ++seen[id];
        const auto found = expected.find(id);
        // An unknown id has to end the test here, because the checks below dereference the row
        // that was found.
        ASSERT_NE(found, expected.end()) << id.toStdString() << " is not a shared setting";
        EXPECT_EQ(TypeOf(entry), found->second->type) << id.toStdString();
        EXPECT_EQ(ReadAsText(entry), QString::fromUtf8(found->second->defaultText)) << id.toStdString();
    }
    // operator[] adds a zero for an id that was never met, so a row missing from the catalogue
    // shows up as 0 and a setting listed twice as 2.
    for (const auto& [id, row] : expected)
        EXPECT_EQ(seen[id], 1) << id.toStdString();
}

TEST_F(SettingsCatalogueTest, EverySettingSurvivesARestart)
{
    // Everything is written before anything is read back, so an entry that overwrites the stored
    // value of another one is noticed too. As each value differs from its default, a lost write
    // cannot pass for a kept one.
    std::map<QString, QString> written;
    for (const TCatalogueEntry& entry : SettingsCatalogue())
        written[Id(KeyOf(entry))] = WriteOther(entry);

    // Points the store at the settings file anew, so that the reads below depend on what reached
    // the file. It must be the file the writes went to; with a different one the settings would
    // read as their defaults.
    UseSettingsFile(TempPath(QStringLiteral("settings.ini")));

    for (const TCatalogueEntry& entry : SettingsCatalogue())
        EXPECT_EQ(ReadAsText(entry), written[Id(KeyOf(entry))]) << Id(KeyOf(entry)).toStdString();
}

TEST_F(SettingsCatalogueTest, EntriesAddressTheirFolderAsItStands)
{
    // Langpath has no folder, so its key must follow the root directly, with no empty part between
    // two slashes.
    Setting::Langpath.Write(QStringLiteral("/tmp/lang"));
    Setting::clLeft.Write(255);
    Setting::Recovery.Write(true);
    EXPECT_EQ(SettingsStore().value(QStringLiteral("Qov/Langpath")).toString(), QStringLiteral("/tmp/lang"));
    EXPECT_EQ(SettingsStore().value(QStringLiteral("Qov/Settings/clLeft")).toString(), QStringLiteral("255"));
    // Recovery is false by default, so this passes only if GetRecoveryFlag reads the very value
    // that the setting wrote.
    EXPECT_TRUE(GetRecoveryFlag());
}

TEST_F(SettingsCatalogueTest, ABadStoredValueReadsAsTheDefault)
{
    // Goes past the typed settings to put text in the store that they would not write themselves.
    // Rows then reads as 5 and Flags as true, which are their defaults in the table above.
    SettingsStore().setValue(QStringLiteral("Qov/Settings/Rows"), QStringLiteral("many"));
    SettingsStore().setValue(QStringLiteral("Qov/Settings/Flags"), QStringLiteral("yes"));
    EXPECT_EQ(Setting::Rows.Read(), 5);
    EXPECT_TRUE(Setting::Flags.Read());
    // A reader that treats a missing value otherwise still gets the stored one.
    Setting::Divider.Write(false);
    // The argument takes the place of the setting's own default and counts only when nothing is
    // stored. False is stored here, so passing true changes nothing.
    EXPECT_FALSE(Setting::Divider.Read(true));
    // With the stored value gone the argument decides: false comes back although Divider's own
    // default is true.
    SettingsStore().remove(QStringLiteral("Qov/Settings/Divider"));
    EXPECT_FALSE(Setting::Divider.Read(false));
}

}  // namespace
