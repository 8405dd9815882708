/*
 * Checks the settings layer from both sides: the registry calls read or write, while Stored and
 * Store reach the raw keys in SettingsStore. A folder becomes part of a slash-separated key,
 * values go in as text, and reads turn the text back into a number or a boolean or give the
 * caller's default. The free routines, the recovery flag and the last used match settings run on
 * the same store, so what one call writes in a test is what the next one reads.
 */
#include "storage/db/QovRegistry.h"

#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QSettings>

using namespace qov;

namespace {

class QovRegistryTest : public qov::test::TestEnvironment {
protected:
    // Takes the whole key, with Qov and the folder in front, because it goes past the registry
    // classes.
    static QVariant Stored(const QString& AKey) { return SettingsStore().value(AKey); }
    static void Store(const QString& AKey, const QVariant& AValue) { SettingsStore().setValue(AKey, AValue); }
};

TEST_F(QovRegistryTest, NewRegistryChoosesTheFolder)
{
    // An empty folder means Settings, and a star means the root, with no folder in the key.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Qov/Settings/Value")},
        {QStringLiteral("*"), QStringLiteral("Qov/Value")},
        {QStringLiteral("Colours"), QStringLiteral("Qov/Colours/Value")},
    };
    for (const auto& [folder, key] : cases) {
        // The value contains the folder's name, so a case can't pass on what an earlier case
        // wrote.
        NewRegistry(folder)->Write(QStringLiteral("Value"), folder + QStringLiteral("!"));
        EXPECT_EQ(Stored(key).toString(), folder + QStringLiteral("!")) << folder.toStdString();
    }
}

TEST_F(QovRegistryTest, ValuesAreStoredAsText)
{
    auto registry = NewRegistry(QStringLiteral("Settings"));
    registry->Write(QStringLiteral("On"), true);
    registry->Write(QStringLiteral("Off"), false);
    registry->Write(QStringLiteral("Count"), -42);
    registry->WriteInt(QStringLiteral("Other"), 7);
    registry->Write(QStringLiteral("Name"), QStringLiteral("a, b; c"));
    // Writes pending values to disk, because the second QSettings below reads the file itself.
    SettingsStore().sync();
    QSettings file(SettingsStore().fileName(), QSettings::IniFormat);
    // QSettings would write a boolean as true or false, so the 1 and 0 show that the registry made
    // text of it first.
    EXPECT_EQ(file.value(QStringLiteral("Qov/Settings/On")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(file.value(QStringLiteral("Qov/Settings/Off")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(file.value(QStringLiteral("Qov/Settings/Count")), QVariant(QStringLiteral("-42")));
    EXPECT_EQ(file.value(QStringLiteral("Qov/Settings/Other")), QVariant(QStringLiteral("7")));
    // A comma separates list entries in an ini value, so this checks that the name comes back as
    // one text.
    EXPECT_EQ(registry->Read(QStringLiteral("Name"), QString()), QStringLiteral("a, b; c"));
}

TEST_F(QovRegistryTest, ReadsFollowTheConversionRules)
{
    struct Case {
        QVariant stored;  // invalid: missing
        int intDefault;
        int asInt;
        bool boolDefault;
        bool asBool;
    };
    // The whole text must be a number: 12x gives the default 4, not 12. Any number here other than
    // 0 reads as true, -3 included. Empty text, a missing key and a list give the default. The
    // text abc stands twice with opposite boolean defaults, to show that the default decides.
    const Case cases[] = {
        {QStringLiteral("1"), 9, 1, false, true},
        {QStringLiteral("0"), 9, 0, true, false},
        {QStringLiteral("5"), 9, 5, false, true},
        {QStringLiteral("-3"), 9, -3, false, true},
        {QStringLiteral("abc"), 9, 9, true, true},
        {QStringLiteral("abc"), 9, 9, false, false},
        {QStringLiteral("12x"), 4, 4, false, false},
        {QString(), 4, 4, true, true},
        {QVariant(), 4, 4, true, true},
        {QStringList{QStringLiteral("1"), QStringLiteral("2")}, 4, 4, false, false},
    };
    auto registry = NewRegistry(QStringLiteral("Rules"));
    for (const Case& c : cases) {
        if (c.stored.isValid())
            Store(QStringLiteral("Qov/Rules/V"), c.stored);
        else
            SettingsStore().remove(QStringLiteral("Qov/Rules/V"));
        const std::string label = c.stored.toString().toStdString();
        EXPECT_EQ(registry->Read(QStringLiteral("V"), c.intDefault), c.asInt) << label;
        EXPECT_EQ(registry->ReadInt(QStringLiteral("V"), c.intDefault), c.asInt) << label;
        EXPECT_EQ(registry->Read(QStringLiteral("V"), c.boolDefault), c.asBool) << label;
    }
}

TEST_F(QovRegistryTest, StringReadsGiveTheDefaultOnlyWhenNothingUsableIsStored)
{
    auto registry = NewRegistry(QStringLiteral("Text"));
    EXPECT_EQ(registry->Read(QStringLiteral("Missing"), QStringLiteral("def")), QStringLiteral("def"));
    Store(QStringLiteral("Qov/Text/Empty"), QString());
    // A stored empty text counts as a value for a string read, whereas the number and boolean
    // reads above answer it with the default.
    EXPECT_EQ(registry->Read(QStringLiteral("Empty"), QStringLiteral("def")), QString());
    Store(QStringLiteral("Qov/Text/List"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    // A list has no single text, so the default is given.
    EXPECT_EQ(registry->Read(QStringLiteral("List"), QStringLiteral("def")), QStringLiteral("def"));
    Store(QStringLiteral("Qov/Text/Number"), 12);
    EXPECT_EQ(registry->Read(QStringLiteral("Number"), QStringLiteral("def")), QStringLiteral("12"));
}

TEST_F(QovRegistryTest, FreeRoutinesAddressTheirFolders)
{
    // The first argument is false to write and true to read. An empty folder means the root for
    // RegBool and RegReadBool.
    RegBool(false, QString(), QStringLiteral("RootFlag"), true);
    EXPECT_EQ(Stored(QStringLiteral("Qov/RootFlag")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(RegReadBool(QString(), QStringLiteral("RootFlag"), false));

    Store(QStringLiteral("Qov/Settings/Level"), QStringLiteral("3"));
    Store(QStringLiteral("Qov/Level"), QStringLiteral("8"));
    // RegReadInt takes an empty folder as Settings and finds 3, while RegInteger below takes it as
    // the root and finds 8. Swapping one for the other would change which key is read.
    EXPECT_EQ(RegReadInt(QString(), QStringLiteral("Level")), 3);
    EXPECT_EQ(RegReadInt(QStringLiteral("*"), QStringLiteral("Level")), 8);
    // RegReadInt is given no default here and answers a missing value with -1.
    EXPECT_EQ(RegReadInt(QStringLiteral("Settings"), QStringLiteral("Missing")), -1);

    EXPECT_EQ(RegInteger(true, QString(), QStringLiteral("Level"), 0), 8);
    // A write returns the value it was given.
    EXPECT_EQ(RegInteger(false, QStringLiteral("Average"), QStringLiteral("Darts"), 3), 3);
    EXPECT_EQ(Stored(QStringLiteral("Qov/Average/Darts")).toString(), QStringLiteral("3"));
    RegWriteInteger(QStringLiteral("Average"), QStringLiteral("Darts"), 9);
    EXPECT_EQ(RegInteger(true, QStringLiteral("Average"), QStringLiteral("Darts"), 0), 9);

    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("Big"), false);
    EXPECT_EQ(Stored(QStringLiteral("Qov/Layout/Big")).toString(), QStringLiteral("0"));
}

TEST_F(QovRegistryTest, RegStringReadsOrWritesThroughItsResult)
{
    QString result = QStringLiteral("old");
    // For a missing value the default is both returned and put into result, replacing the old
    // text.
    EXPECT_EQ(RegString(true, QStringLiteral("Settings"), QStringLiteral("Missing"), result, QStringLiteral("given")),
              QStringLiteral("given"));
    EXPECT_EQ(result, QStringLiteral("given"));

    RegWriteString(QStringLiteral("Settings"), QStringLiteral("Langfile"), QStringLiteral("langde.ini"));
    EXPECT_EQ(Stored(QStringLiteral("Qov/Settings/Langfile")).toString(), QStringLiteral("langde.ini"));
    RegString(true, QStringLiteral("Settings"), QStringLiteral("Langfile"), result, QStringLiteral("x"));
    EXPECT_EQ(result, QStringLiteral("langde.ini"));

    // A write stores the last argument: result still holds langde.ini at this point, yet the path
    // is what gets stored.
    EXPECT_EQ(RegString(false, QString(), QStringLiteral("ExportDb"), result, QStringLiteral("/a/b.qov")),
              QStringLiteral("/a/b.qov"));
    EXPECT_EQ(Stored(QStringLiteral("Qov/ExportDb")).toString(), QStringLiteral("/a/b.qov"));
}

TEST_F(QovRegistryTest, RecoveryFlagIsAPlainBooleanOfFolderRecover)
{
    // With nothing stored yet the flag reads as false.
    EXPECT_FALSE(GetRecoveryFlag());
    SetRecoveryFlag(true);
    EXPECT_EQ(Stored(QStringLiteral("Qov/Recover/Recovery")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(GetRecoveryFlag());
    SetRecoveryFlag(false);
    EXPECT_FALSE(GetRecoveryFlag());
}

TEST_F(QovRegistryTest, OtherRootsMapOntoTheirOwnKeys)
{
    // The leading Software is dropped and the backslashes become slashes, so this root gets keys
    // beside Qov, not below it.
    TQovRegistry mru(QStringLiteral("Software\\Darts\\MRUList"));
    mru.Write(QStringLiteral("File1"), QStringLiteral("/data/club.qov"));
    EXPECT_EQ(Stored(QStringLiteral("Darts/MRUList/File1")).toString(), QStringLiteral("/data/club.qov"));
    EXPECT_FALSE(Stored(QStringLiteral("Qov/File1")).isValid());
    TQovRegistry root;
    EXPECT_EQ(root.RegRoot(), QStringLiteral("Software\\Qov"));
    // An object made without arguments has an empty folder, unlike NewRegistry, which turns an
    // empty folder into Settings.
    EXPECT_TRUE(root.Folder().isEmpty());
}

TEST_F(QovRegistryTest, LastUsedReadsDefaultsAndKeepsWhatItWrote)
{
    TQovLastUsed empty;
    // Values other than the defaults, so the checks show that a read with nothing stored
    // overwrites the fields: Players goes from 7 to 1.
    empty.Players = 7;
    empty.PlayAll = true;
    empty.ReadSettingsFromregistry();
    EXPECT_EQ(empty.Matchtype, 0);
    EXPECT_EQ(empty.Players, 1);
    EXPECT_EQ(empty.Playertype, 0);
    EXPECT_EQ(empty.Legs, 0);
    EXPECT_EQ(empty.Sets, 0);
    EXPECT_EQ(empty.GameType, 0);
    EXPECT_EQ(empty.StartFrom, 501);
    EXPECT_FALSE(empty.PlayAll);
    EXPECT_FALSE(empty.PlayAllSixNat);
    EXPECT_FALSE(empty.Showtotallegs);

    TQovLastUsed written;
    written.Matchtype = 2;
    written.Players = 4;
    written.Playertype = 1;
    written.Legs = 5;
    written.Sets = 3;
    written.GameType = 6;
    written.StartFrom = 301;
    written.PlayAll = true;
    written.Showtotallegs = true;
    written.WriteSettingsToRegistry();
    EXPECT_EQ(Stored(QStringLiteral("Qov/MatchWiz/cfStartFrom")).toString(), QStringLiteral("301"));
    // This field was not set above, and it is stored all the same.
    EXPECT_EQ(Stored(QStringLiteral("Qov/MatchWiz/cfPlayAllSixNat")).toString(), QStringLiteral("0"));

    // A new object, so the values below can have come only from the store.
    TQovLastUsed read;
    read.ReadSettingsFromregistry();
    EXPECT_EQ(read.Matchtype, 2);
    EXPECT_EQ(read.Players, 4);
    EXPECT_EQ(read.Playertype, 1);
    EXPECT_EQ(read.Legs, 5);
    EXPECT_EQ(read.Sets, 3);
    EXPECT_EQ(read.GameType, 6);
    EXPECT_EQ(read.StartFrom, 301);
    EXPECT_TRUE(read.PlayAll);
    EXPECT_FALSE(read.PlayAllSixNat);
    EXPECT_TRUE(read.Showtotallegs);
}

}  // namespace
