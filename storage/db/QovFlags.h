#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovUtil.h"

#include <QImage>
#include <QString>

#include <memory>

namespace qov {

class DbQuery;
class TQovDatabase;

// The name of the flags file in the program folder.
inline constexpr char16_t FlagsDatabaseName[] = u"flagsdb.flg";

// Team and country flags, kept in a file of their own beside the program so
// that every database file shares them. Teams.Flagid refers to a flag's ID.
class TQovFlags {
public:
    TQovFlags();

    // Whether the program folder holds a file of that name.
    static bool Exists(const QString& ADatabase);
    // The program folder followed by the name.
    static QString Getflagfile(const QString& ADatabase);

    // Every routine below does nothing, and is no failure, while the program
    // folder has no flags file (but AddFlag, which makes it). A flags file
    // that cannot be opened or read is a failure.

    // The flag names for a picker: "<select flag from list>" first, then one
    // item per flag (object: its ID), by name. Empty without flags.
    Result<void> Fillflagslist(qov::TQovItemList& AList);
    // Loads one flag into the object; a flag that is not stored leaves the
    // object as it was.
    Result<void> Fillflag(int AFlag);
    Result<void> Fillflag(const QString& AFlag);
    // Stores the picture file AFilename: a new flag named Text() for
    // AFlagId < 1 (or when no flag has that id), else the new picture of flag
    // AFlagId. Makes the flags file when it is missing.
    Result<void> AddFlag(int AFlagId, const QString& AFilename);
    // Stores Transparent and Text into flag AFlagId (0: the loaded flag).
    Result<void> EditFlag(int AFlagId);
    // Deletes flag AFlagId (0: the loaded flag).
    Result<void> DeleteFlag(int AFlagId);
    // Gives every team without a flag the flag of its name, and the Scottish
    // counties without one the flag named Scotland, on the main database, in
    // one transaction.
    Result<void> Syncdatabase(qov::DbConnection& AConnection);

    const QImage& Flag() const { return FFlag; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Text() const { return FText; }
    void SetText(const QString& AValue) { FText = AValue; }
    const QString& Teamname() const { return FTeamname; }
    void SetTeamname(const QString& AValue) { FTeamname = AValue; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue) { FTransparent = AValue; }
    const QString& Filetype() const { return FFiletype; }
    void SetFiletype(const QString& AValue) { FFiletype = AValue; }

private:
    void FillFromQuery(qov::DbQuery& AQuery);
    // Loads the first flag that ASql selects in the flags file.
    Result<void> FillFirstFlag(const QString& ASql, const qov::DbParams& AParams);
    int TargetId(int AFlagId) const;

    QImage FFlag;
    int FId = 0;
    QString FText;
    QString FTeamname;
    bool FTransparent = false;
    QString FFiletype;
};

// Declares the table of the flags file (made when missing, never upgraded).
Result<void> CreateTableFlags(qov::TQovDatabase& ADatabase, bool AAutoincId);

}  // namespace qov
