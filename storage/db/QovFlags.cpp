/*
 * Keeps flag pictures in a separate database file in the program folder and links the teams of a
 * main database to them. Operations on stored flags open that file through a short-lived FlagsFile
 * and look at its result twice, first for a failure and then for an absent file, before they use
 * the connection. The object itself holds one flag: loading fills it, adding remembers the new ID,
 * and editing or deleting with ID 0 goes to that flag. Syncdatabase is the one routine that works
 * on two connections, reading flags from one and writing teams on the other.
 */
#include "storage/db/QovFlags.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovField.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

namespace {

const QString kFlagsTable = QStringLiteral("Flags");
const QString kSelectFlagsById = QStringLiteral("SELECT * FROM Flags WHERE Id=:Id");
// The teams without a flag that a flag's name names: those of its name up to
// case; only without such a team those of the same name by its key, so that
// a flag never reaches a team whose name shows otherwise.
const QString kFlagTeams =
    QStringLiteral("UPDATE Teams SET Flagid=:Flagid WHERE Flagid=0 AND MAX(NameLevel(Name,:Name),1)="
                   "(SELECT MIN(MAX(NameLevel(Name,:Name),1)) FROM Teams WHERE Flagid=0)");

// The flags file opened on a database object of its own for one operation;
// the connection closes when it goes.
class FlagsFile {
public:
    // Without ACreate a missing file or table is absent (Ready gives false);
    // with it both are made.
    explicit FlagsFile(bool ACreate)
    {
        const QString file = TQovFlags::Getflagfile(QString::fromUtf16(FlagsDatabaseName));
        // Returning here leaves FReady at its initial false, which callers read as "no flags" and
        // not as an error.
        if (!TQovFlags::Exists(QString::fromUtf16(FlagsDatabaseName))) {
            if (!ACreate)
                return;
            if (const Result<void> made = FDatabase.CreateDatabase(file, false); !made) {
                FReady = Failure{made.error()};
                return;
            }
        }
        if (const Result<void> opened = FDatabase.OpenDatabase(file, false); !opened) {
            FReady = Failure{opened.error()};
            return;
        }
        const Result<bool> exists = FDatabase.TableExist(kFlagsTable);
        // Three outcomes end here with the answer passed on as it is: the lookup failed, the table
        // is there, or it is absent and must not be made. Only an absent table with ACreate goes
        // on to the creation below.
        if (!exists || exists.value() || !ACreate) {
            FReady = exists;
            return;
        }
        const Result<void> made = CreateTableFlags(FDatabase, true);
        FReady = made ? Result<bool>(true) : Result<bool>(Failure{made.error()});
    }

    // True when the file and its table are there, false when absent; a
    // failure when the file cannot be made, opened or read.
    const Result<bool>& Ready() const { return FReady; }
    // Use it only after Ready has given true, and not beyond the life of this object.
    DbConnection* Connection() const { return FDatabase.Connection(); }

private:
    // The routines below declare their DbQuery after the FlagsFile, so the query is destroyed
    // before this database. Keep that order.
    TQovDatabase FDatabase;
    Result<bool> FReady = false;
};

}  // namespace

TQovFlags::TQovFlags() = default;

bool TQovFlags::Exists(const QString& ADatabase)
{
    return QFileInfo::exists(Getflagfile(ADatabase));
}

QString TQovFlags::Getflagfile(const QString& ADatabase)
{
    return ProgramFolder() + ADatabase;
}

// The list is cleared first, so after a failure or without a flags file it is empty and holds no
// old entries.
Result<void> TQovFlags::Fillflagslist(TQovItemList& AList)
{
    AList.clear();
    const FlagsFile file(false);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    if (!file.Ready().value())
        return {};
    DbQuery query(file.Connection());
    if (!query.Open(QStringLiteral("SELECT * FROM Flags ORDER BY Picname")))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    // The prompt carries object 0, the same value that marks a team without a flag in
    // Teams.Flagid. It is added only once a flag is known to exist, so an empty list means there
    // is nothing to choose.
    AList.append({QStringLiteral("<select flag from list>"), 0});
    for (query.First(); !query.Eof(); query.Next())
        AList.append({query.AsString(QStringLiteral("Picname")), query.AsInteger(QStringLiteral("ID"))});
    return {};
}

// Copies the row the query stands on. An inactive or empty query changes nothing, which is how a
// flag that is not stored leaves the object untouched.
void TQovFlags::FillFromQuery(DbQuery& AQuery)
{
    if (!AQuery.Active() || AQuery.IsEmpty())
        return;
    FTransparent = AQuery.AsBoolean(QStringLiteral("Transparent"));
    FText = AQuery.AsString(QStringLiteral("Picname"));
    FId = AQuery.AsInteger(QStringLiteral("ID"));
    FFiletype = AQuery.AsString(QStringLiteral("Picext"));
    QImage picture;
    const QByteArray bytes = AQuery.AsBytes(QStringLiteral("Pict"));
    // The extension is stored with its dot, while QImage wants the bare format name: ".png"
    // becomes "png".
    const QByteArray format = FFiletype.startsWith(u'.') ? FFiletype.mid(1).toLatin1() : FFiletype.toLatin1();
    // The stored extension is tried first. If it is wrong for the data, the second call lets Qt
    // recognise the format from the bytes themselves.
    if (picture.loadFromData(bytes, format.isEmpty() ? nullptr : format.constData()) || picture.loadFromData(bytes))
        FFlag = picture;
}

// Shared by both Fillflag overloads, which differ only in their SQL and bound value. A selection
// without rows counts as success, so a caller who must know whether a flag was found has to
// compare Id or Text afterwards.
Result<void> TQovFlags::FillFirstFlag(const QString& ASql, const DbParams& AParams)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    if (!file.Ready().value())
        return {};
    DbQuery query(file.Connection());
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    FillFromQuery(query);
    return {};
}

Result<void> TQovFlags::Fillflag(int AFlag)
{
    return FillFirstFlag(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), AFlag));
}

// The SQL is put together once, on the first call, and reused. Several names may match, so the
// ordering decides which row LIMIT 1 keeps.
Result<void> TQovFlags::Fillflag(const QString& AFlag)
{
    // The flag of the name, as every lookup by name finds it: "SCOTLAND"
    // shows the flag "Scotland".
    static const QString flagOfName =
        QStringLiteral("SELECT * FROM Flags WHERE %1 ORDER BY %2 LIMIT 1")
            .arg(NameIs(u"Picname", u"Picname"), NameOrder(u"Picname", u"Picname", u"ID"));
    return FillFirstFlag(flagOfName, DbParams().bind(QStringLiteral("Picname"), AFlag));
}

// The picture is read completely before the flags file is opened, so an unreadable picture does
// not leave a newly made, empty flags file behind.
Result<void> TQovFlags::AddFlag(int AFlagId, const QString& AFilename)
{
    QFile source(AFilename);
    if (!source.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1 could not be read: %2").arg(AFilename, source.errorString())};
    const QByteArray bytes = source.readAll();
    const FlagsFile file(true);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    DbQuery query(file.Connection());
    if (!query.Open(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), AFlagId)))
        return Failure{query.LastError()};
    // The given ID only serves to find a row. When none is found it is not stored: the new row
    // gets its ID from the database. The name is written for a new row only, so replacing a
    // picture keeps the flag's name.
    if (query.IsEmpty()) {
        query.Append();
        query.SetValue(QStringLiteral("Picname"), FText);
    } else {
        query.Edit();
    }
    const QString suffix = QFileInfo(AFilename).suffix();
    // "lion.final.png" gives ".png", as only the part after the last dot counts. A file without a
    // suffix stores an empty extension, and loading then leaves the format to Qt.
    query.SetValue(QStringLiteral("Picext"), suffix.isEmpty() ? QString() : u'.' + suffix);
    query.SetValue(QStringLiteral("Pict"), bytes);
    const auto id = query.Post();
    if (!id)
        return Failure{query.LastError()};
    // From here on ID 0 in EditFlag and DeleteFlag means this row, so EditFlag(0) can follow to
    // store Transparent, which is not written above. The picture and file type held by the object
    // are not refreshed; Fillflag does that.
    FId = static_cast<int>(*id);
    return {};
}

// With flag 12 loaded, 0 gives 12 and 5 stays 5. With no flag loaded, 0 stays 0.
int TQovFlags::TargetId(int AFlagId) const
{
    return AFlagId == 0 && FId > 0 ? FId : AFlagId;
}

// Both values come from the object, whichever ID is given. Load the flag first or set both values,
// because EditFlag(5) while flag 12 is loaded writes the name and transparency of 12 into row 5.
Result<void> TQovFlags::EditFlag(int AFlagId)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    if (!file.Ready().value())
        return {};
    DbQuery query(file.Connection());
    if (!query.Open(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), TargetId(AFlagId))))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    query.Edit();
    query.SetValue(QStringLiteral("Transparent"), FTransparent);
    query.SetValue(QStringLiteral("Picname"), FText);
    if (!query.Post())
        return Failure{query.LastError()};
    return {};
}

Result<void> TQovFlags::DeleteFlag(int AFlagId)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    if (!file.Ready().value())
        return {};
    // Only the stored row goes; the object keeps the ID, name and picture it had loaded.
    return ExecuteOrFail(*file.Connection(), QStringLiteral("DELETE FROM Flags WHERE Id=?"), {TargetId(AFlagId)});
}

Result<void> TQovFlags::Syncdatabase(DbConnection& AConnection)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return Failure{file.Ready().error()};
    if (!file.Ready().value())
        return {};
    DbQuery flags(file.Connection());
    if (!flags.Open(QStringLiteral("SELECT * FROM Flags ORDER BY Picname")))
        return Failure{flags.LastError()};
    // The transaction covers only the main database. It starts after the flags have been opened,
    // so a flags file that cannot be read never begins one.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    DbQuery update(&AConnection);
    int scotland = 0;
    for (flags.First(); !flags.Eof(); flags.Next()) {
        const int id = flags.AsInteger(QStringLiteral("ID"));
        const QString name = flags.AsString(QStringLiteral("Picname"));
        // The statement touches only teams whose Flagid is still 0, so an existing link stays and
        // the first matching flag in Picname order wins. MAX(...,1) treats levels 0 and 1 alike:
        // with teams at levels 0, 1 and 2 the minimum is 1, so the first two get the flag and the
        // third does not. A NULL level stays out, since MAX with NULL gives NULL and MIN skips it.
        if (!update.ExecSQL(kFlagTeams,
                            DbParams().bind(QStringLiteral("Flagid"), id).bind(QStringLiteral("Name"), name)))
            return WriteFailed(update.LastError());
        if (name == u"Scotland")
            scotland = id;
    }
    // This must come after the loop: a county that has a flag of its own name has received it by
    // then and no longer has Flagid 0. Without a flag named Scotland the variable is still 0 and
    // the step is skipped.
    if (scotland > 0
        && !update.ExecSQL(QStringLiteral("UPDATE Teams SET Flagid=:Flagid WHERE Flagid=0 AND iDiv IN (6,7)"),
                            DbParams().bind(QStringLiteral("Flagid"), scotland)))
        return WriteFailed(update.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

// A table that is already there is success and is left as it is, so a new column added to this
// list reaches only newly made files.
Result<void> CreateTableFlags(TQovDatabase& ADatabase, bool AAutoincId)
{
    if (!ADatabase.Connection())
        return Failure{QStringLiteral("Connection not assigned !")};
    const Result<bool> exists = ADatabase.TableExist(kFlagsTable);
    if (!exists)
        return Failure{exists.error()};
    if (exists.value())
        return {};
    // The ID column that the queries read is not declared here; it is left to CreateTable, which
    // gets AAutoincId for it.
    TQovFieldList fields;
    DeclareField(fields, qftLongBinary, QStringLiteral("Pict"), 0, QString());
    DeclareField(fields, qftText, QStringLiteral("Picname"), 50, QString());
    DeclareField(fields, qftText, QStringLiteral("Picext"), 10, QString());
    DeclareField(fields, qftBitFalse, QStringLiteral("Transparent"), 0, QString());
    return ADatabase.CreateTable(kFlagsTable, fields, AAutoincId);
}

}  // namespace qov
