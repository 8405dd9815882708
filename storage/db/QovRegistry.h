#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace qov {

// Typed access to the program's settings. The settings root "Software\Qov"
// and its folders ("Settings", "Colours", "Recover", ...) map onto the one
// settings store (platform/SettingsStore.h). Every value is kept as text: an
// integer as its decimal text, a boolean as "1" or "0". A missing value, or
// one that does not read as the wanted type, gives the caller's default.

inline constexpr char16_t QovRegRoot[] = u"Software\\Qov";

class TQovRegistry {
public:
    // Opens ARegRoot ("Software\Qov" when empty); Folder starts empty, the
    // root itself.
    explicit TQovRegistry(const QString& ARegRoot = QString());
    virtual ~TQovRegistry() = default;

    TQovRegistry(const TQovRegistry&) = delete;
    TQovRegistry& operator=(const TQovRegistry&) = delete;

    const QString& RegRoot() const { return FRegRoot; }
    const QString& Folder() const { return FFolder; }
    void SetFolder(const QString& AFolder) { FFolder = AFolder; }

    void Write(const QString& AKey, const QString& AValue);
    void Write(const QString& AKey, int AValue);
    void Write(const QString& AKey, bool AValue);
    // A text literal would silently pick the boolean overload.
    void Write(const QString& AKey, const char* AValue) = delete;

    QString Read(const QString& AKey, const QString& ADefault) const;
    int Read(const QString& AKey, int ADefault) const;
    bool Read(const QString& AKey, bool ADefault) const;
    QString Read(const QString& AKey, const char* ADefault) const = delete;

    // Whether the value exists, whatever its type; removing a missing value
    // does nothing.
    bool ValueExists(const QString& AKey) const;
    void DeleteValue(const QString& AKey);

    void WriteInt(const QString& AKey, int AValue) { Write(AKey, AValue); }
    int ReadInt(const QString& AKey, int ADefault) const { return Read(AKey, ADefault); }

private:
    // The key of the settings store that addresses AKey in Folder.
    QString StoreKey(const QString& AKey) const;
    std::optional<QString> StoredText(const QString& AKey) const;

    QString FRegRoot;
    QString FFolder;
};

// A new accessor on "Software\Qov" addressing AFolder: "Settings" when AFolder
// is empty, the root itself when AFolder is "*".
std::unique_ptr<TQovRegistry> NewRegistry(const QString& AFolder);

// Read-or-write routines: ARead true reads (the value is the default), false
// writes the value. Each returns the value read or written.

// The integer in ASection of "Software\Qov" (empty section: the root).
int RegInteger(bool ARead, const QString& ASection, const QString& AKey, int AValue);
// The boolean in AFolder of "Software\Qov" (empty folder: the root).
bool RegBool(bool ARead, const QString& AFolder, const QString& AKey, bool AValue);
// AResult takes AValue; reading then replaces it by the stored text when the
// value exists; writing stores AValue.
QString RegString(bool ARead, const QString& ASection, const QString& AKey, QString& AResult,
                  const QString& AValue);

// NewRegistry(AFolder) and an integer read with the default -1.
int RegReadInt(const QString& AFolder, const QString& AKey);
void RegWriteString(const QString& ASection, const QString& AKey, const QString& AValue);
void RegWriteInteger(const QString& ASection, const QString& AKey, int AValue);
void RegWriteBool(const QString& AFolder, const QString& AKey, bool AValue);
bool RegReadBool(const QString& AFolder, const QString& AKey, bool ADefault);

// The crash-recovery flag: value Recovery of folder Recover.
void SetRecoveryFlag(bool AValue);
bool GetRecoveryFlag();

// The last settings of the new-match window, in the settings folder MatchWiz
// (the catalogue's cf... entries).
class TQovLastUsed {
public:
    int Matchtype = 0;
    int Players = 1;
    int Playertype = 0;
    int Legs = 0;
    int Sets = 0;
    int GameType = 0;
    int StartFrom = 501;
    bool PlayAll = false;
    bool PlayAllSixNat = false;
    bool Showtotallegs = false;

    void ReadSettingsFromregistry();
    void WriteSettingsToRegistry() const;
};

}  // namespace qov
