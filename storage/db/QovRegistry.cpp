/*
 * Stores program settings under registry-style paths in the application's settings store. A
 * TQovRegistry joins its root, folder and key into one store path; numbers and flags are written
 * as text, and reads go back through that text, falling to the caller's default when it is missing
 * or unusable. The Reg functions make such an object for a single access, while the recovery flag
 * and the last used match settings go through the entries of the settings catalogue.
 */
#include "storage/db/QovRegistry.h"

#include "platform/SettingsStore.h"
#include "storage/db/SettingsCatalogue.h"

#include <QSettings>
#include <QVariant>

namespace qov {

namespace {

// A registry path with "/" between its keys and none at either end.
QString TrimmedPath(const QString& APath)
{
    // "\Settings\Print\" becomes "Settings/Print". A path of separators alone becomes empty, which
    // StoreKey relies on to leave the folder out.
    QString path = APath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// "Software\Qov" -> "Qov", "Software\Darts\MRUList" -> "Darts/MRUList".
QString StorePrefix(const QString& ARegRoot)
{
    QString path = ARegRoot;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QLatin1String software("Software/");
    // Case is ignored, so "SOFTWARE\Qov" gives "Qov" too. The backslashes must be replaced before
    // this test, because it looks for "Software/".
    if (path.startsWith(software, Qt::CaseInsensitive))
        path.remove(0, software.size());
    return TrimmedPath(path);
}

// The whole text must be a decimal number that fits an int: "12" gives 12, while "", "1.5", "0x10"
// and "99999999999" give nothing.
std::optional<int> WholeNumber(const QString& AText)
{
    bool ok = false;
    const int value = AText.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

// An empty root means the program's own default root, so the prefix of a store key is not left
// blank by a caller that passes none.
TQovRegistry::TQovRegistry(const QString& ARegRoot)
    : FRegRoot(ARegRoot.isEmpty() ? QString::fromUtf16(QovRegRoot) : ARegRoot)
{
}

// Root "Software\Qov", folder "Settings" and key "Lang" give "Qov/Settings/Lang"; with an empty
// folder the result is "Qov/Lang", without a doubled slash. Changing this mapping would make
// settings already stored unreachable.
QString TQovRegistry::StoreKey(const QString& AKey) const
{
    const QString folder = TrimmedPath(FFolder);
    QString key = StorePrefix(FRegRoot);
    if (!folder.isEmpty())
        key += QLatin1Char('/') + folder;
    return key + QLatin1Char('/') + AKey;
}

std::optional<QString> TQovRegistry::StoredText(const QString& AKey) const
{
    const QVariant value = SettingsStore().value(StoreKey(AKey));
    // Integers are accepted beside text, so a number that the store holds in its own type still
    // reads normally.
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        // Missing, or not a single text (a list, binary data): no usable value.
        return std::nullopt;
    }
}

void TQovRegistry::Write(const QString& AKey, const QString& AValue)
{
    // The store rewrites its file for every value set, even an equal one: an
    // unchanged value is left alone, so a start that changes nothing writes
    // nothing.
    const QString key = StoreKey(AKey);
    // The type is checked as well as the text: an integer 5 also reads as "5", but is written
    // again so that it becomes text. A missing value equals no text, not even an empty one, so it
    // does get written.
    if (StoredText(AKey) == AValue && SettingsStore().value(key).metaType().id() == QMetaType::QString)
        return;
    SettingsStore().setValue(key, AValue);
}

// This asks only whether the key is present. A list or binary value exists by this test, yet Read
// still gives the default for it.
bool TQovRegistry::ValueExists(const QString& AKey) const
{
    return SettingsStore().contains(StoreKey(AKey));
}

void TQovRegistry::DeleteValue(const QString& AKey)
{
    SettingsStore().remove(StoreKey(AKey));
}

void TQovRegistry::Write(const QString& AKey, int AValue)
{
    Write(AKey, QString::number(AValue));
}

// A plain character literal passed as the value would choose this overload, since a pointer
// converts to bool before it converts to QString. Pass a QString when text is meant.
void TQovRegistry::Write(const QString& AKey, bool AValue)
{
    Write(AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TQovRegistry::Read(const QString& AKey, const QString& ADefault) const
{
    return StoredText(AKey).value_or(ADefault);
}

int TQovRegistry::Read(const QString& AKey, int ADefault) const
{
    const std::optional<QString> text = StoredText(AKey);
    if (!text)
        return ADefault;
    return WholeNumber(*text).value_or(ADefault);
}

bool TQovRegistry::Read(const QString& AKey, bool ADefault) const
{
    // Going through the integer read makes any number but 0 true, so "-1" counts as true. A word
    // such as "true" is not a number and gives the default.
    return Read(AKey, ADefault ? 1 : 0) != 0;
}

// An empty folder means "Settings", and "*" sets no folder, leaving the one the object was
// constructed with. The caller owns the result.
std::unique_ptr<TQovRegistry> NewRegistry(const QString& AFolder)
{
    auto registry = std::make_unique<TQovRegistry>();
    if (AFolder.isEmpty())
        registry->SetFolder(QStringLiteral("Settings"));
    else if (AFolder != QLatin1String("*"))
        registry->SetFolder(AFolder);
    return registry;
}

namespace {

// Reads the value of AKey in the folder (AValue when none is stored) or
// writes AValue there and gives it back.
template <class TValue>
TValue ReadOrWrite(bool ARead, const QString& AFolder, const QString& AKey, const TValue& AValue)
{
    // The value type selects the matching Read and Write overload. The folder is passed on as
    // given: an empty one stays empty here and does not turn into "Settings" as it does in
    // NewRegistry.
    TQovRegistry registry;
    registry.SetFolder(AFolder);
    if (ARead)
        return registry.Read(AKey, AValue);
    registry.Write(AKey, AValue);
    return AValue;
}

}  // namespace

int RegInteger(bool ARead, const QString& ASection, const QString& AKey, int AValue)
{
    return ReadOrWrite(ARead, ASection, AKey, AValue);
}

bool RegBool(bool ARead, const QString& AFolder, const QString& AKey, bool AValue)
{
    return ReadOrWrite(ARead, AFolder, AKey, AValue);
}

// The value is handed back twice, in AResult and as the return value. When writing, both are
// AValue itself, not a value read back from the store.
QString RegString(bool ARead, const QString& ASection, const QString& AKey, QString& AResult,
                  const QString& AValue)
{
    AResult = ReadOrWrite(ARead, ASection, AKey, AValue);
    return AResult;
}

// The result -1 stands for a missing or non-numeric value and cannot be told from a stored -1. The
// folder follows the rules of NewRegistry.
int RegReadInt(const QString& AFolder, const QString& AKey)
{
    return NewRegistry(AFolder)->Read(AKey, -1);
}

void RegWriteString(const QString& ASection, const QString& AKey, const QString& AValue)
{
    // RegString needs a variable for its result, even though nobody reads it when writing.
    QString written;
    RegString(false, ASection, AKey, written, AValue);
}

void RegWriteInteger(const QString& ASection, const QString& AKey, int AValue)
{
    RegInteger(false, ASection, AKey, AValue);
}

void RegWriteBool(const QString& AFolder, const QString& AKey, bool AValue)
{
    RegBool(false, AFolder, AKey, AValue);
}

bool RegReadBool(const QString& AFolder, const QString& AKey, bool ADefault)
{
    return RegBool(true, AFolder, AKey, ADefault);
}

void SetRecoveryFlag(bool AValue)
{
    Setting::Recovery.Write(AValue);
}

bool GetRecoveryFlag()
{
    return Setting::Recovery.Read();
}

// Replaces every field that WriteSettingsToRegistry stores. The two lists must stay paired: a
// setting added to only one would be lost or never restored.
void TQovLastUsed::ReadSettingsFromregistry()
{
    Matchtype = Setting::cfMatchtype.Read();
    Players = Setting::cfPlayers.Read();
    Playertype = Setting::cfPlayertype.Read();
    Legs = Setting::cfLegs.Read();
    Sets = Setting::cfSets.Read();
    GameType = Setting::cfGameType.Read();
    StartFrom = Setting::cfStartFrom.Read();
    PlayAll = Setting::cfPlayAll.Read();
    PlayAllSixNat = Setting::cfPlayAllSixNat.Read();
    Showtotallegs = Setting::cfShowtotallegs.Read();
}

// All the fields are written, changed or not. Read the settings into the object before changing
// single ones, or its initial values replace what was stored.
void TQovLastUsed::WriteSettingsToRegistry() const
{
    Setting::cfMatchtype.Write(Matchtype);
    Setting::cfPlayers.Write(Players);
    Setting::cfPlayertype.Write(Playertype);
    Setting::cfLegs.Write(Legs);
    Setting::cfSets.Write(Sets);
    Setting::cfGameType.Write(GameType);
    Setting::cfStartFrom.Write(StartFrom);
    Setting::cfPlayAll.Write(PlayAll);
    Setting::cfPlayAllSixNat.Write(PlayAllSixNat);
    Setting::cfShowtotallegs.Write(Showtotallegs);
}

}  // namespace qov
