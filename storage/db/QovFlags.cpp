#include "storage/db/QovFlags.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovDialog.h"
#include "storage/db/QovField.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

namespace {

const QString kFlagsTable = QStringLiteral("Flags");
const QString kSelectFlagsById = QStringLiteral("SELECT * FROM Flags WHERE Id=:Id");

// The flags file opened on a database object of its own for one operation;
// the connection closes when it goes.
class FlagsFile {
public:
    // Without ACreate a missing file or table leaves the object not ready;
    // with it both are made.
    explicit FlagsFile(bool ACreate)
    {
        const QString file = TQovFlags::Getflagfile(QString::fromUtf16(FlagsDatabaseName));
        if (!TQovFlags::Exists(QString::fromUtf16(FlagsDatabaseName))
            && (!ACreate || !FDatabase.CreateDatabase(file, false)))
            return;
        if (!FDatabase.OpenDatabase(file, false))
            return;
        // A file whose schema cannot be read is not ready.
        const Result<bool> exists = FDatabase.TableExist(kFlagsTable);
        FReady = exists && (exists.value() || (ACreate && CreateTableFlags(FDatabase, true)));
    }

    bool Ready() const { return FReady; }
    DbConnection* Connection() const { return FDatabase.Connection(); }

private:
    TQovDatabase FDatabase;
    bool FReady = false;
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

void TQovFlags::Fillflagslist(TQovItemList& AList)
{
    AList.clear();
    const FlagsFile file(false);
    if (!file.Ready())
        return;
    DbQuery query(file.Connection());
    if (!query.Open(QStringLiteral("SELECT * FROM Flags ORDER BY Picname")) || query.IsEmpty())
        return;
    AList.append({QStringLiteral("<select flag from list>"), 0});
    for (query.First(); !query.Eof(); query.Next())
        AList.append({query.AsString(QStringLiteral("Picname")), query.AsInteger(QStringLiteral("ID"))});
}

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
    const QByteArray format = FFiletype.startsWith(u'.') ? FFiletype.mid(1).toLatin1() : FFiletype.toLatin1();
    if (picture.loadFromData(bytes, format.isEmpty() ? nullptr : format.constData()) || picture.loadFromData(bytes))
        FFlag = picture;
}

void TQovFlags::FillFirstFlag(const QString& ASql, const DbParams& AParams)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return;
    DbQuery query(file.Connection());
    query.Open(ASql, AParams);
    FillFromQuery(query);
}

void TQovFlags::Fillflag(int AFlag)
{
    FillFirstFlag(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), AFlag));
}

void TQovFlags::Fillflag(const QString& AFlag)
{
    FillFirstFlag(QStringLiteral("SELECT * FROM Flags WHERE Picname=:Picname ORDER BY ID"),
                  DbParams().bind(QStringLiteral("Picname"), AFlag));
}

bool TQovFlags::AddFlag(int AFlagId)
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    if (!dialog.Open())
        return false;
    const QString picture = dialog.Filename();
    if (AFlagId < 1) {
        TextInputRequest request;
        request.caption = ProgramTitle();
        request.prompt = QStringLiteral("Enter name:");
        request.value = QFileInfo(picture).completeBaseName();
        const std::optional<QString> name = Dialogs().inputText(request);
        if (!name || name->isEmpty())
            return false;
        FText = *name;
    }
    return StoreFlag(AFlagId, picture);
}

bool TQovFlags::StoreFlag(int AFlagId, const QString& AFilename)
{
    QFile source(AFilename);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    const FlagsFile file(true);
    if (!file.Ready())
        return false;
    DbQuery query(file.Connection());
    if (!query.Open(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), AFlagId)))
        return false;
    if (query.IsEmpty()) {
        query.Append();
        query.SetValue(QStringLiteral("Picname"), FText);
    } else {
        query.Edit();
    }
    const QString suffix = QFileInfo(AFilename).suffix();
    query.SetValue(QStringLiteral("Picext"), suffix.isEmpty() ? QString() : u'.' + suffix);
    query.SetValue(QStringLiteral("Pict"), bytes);
    const auto id = query.Post();
    if (!id)
        return false;
    FId = static_cast<int>(*id);
    return true;
}

int TQovFlags::TargetId(int AFlagId) const
{
    return AFlagId == 0 && FId > 0 ? FId : AFlagId;
}

void TQovFlags::EditFlag(int AFlagId)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return;
    DbQuery query(file.Connection());
    if (!query.Open(kSelectFlagsById, DbParams().bind(QStringLiteral("Id"), TargetId(AFlagId))) || query.IsEmpty())
        return;
    query.Edit();
    query.SetValue(QStringLiteral("Transparent"), FTransparent);
    query.SetValue(QStringLiteral("Picname"), FText);
    query.Post();
}

void TQovFlags::DeleteFlag(int AFlagId)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return;
    DbQuery(file.Connection()).ExecSQL(QStringLiteral("DELETE FROM Flags WHERE Id=:Id"),
                                       DbParams().bind(QStringLiteral("Id"), TargetId(AFlagId)));
}

void TQovFlags::Syncdatabase(DbConnection& AConnection)
{
    const FlagsFile file(false);
    if (!file.Ready())
        return;
    DbQuery flags(file.Connection());
    if (!flags.Open(QStringLiteral("SELECT * FROM Flags ORDER BY Picname")))
        return;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return;
    DbQuery update(&AConnection);
    int scotland = 0;
    for (flags.First(); !flags.Eof(); flags.Next()) {
        const int id = flags.AsInteger(QStringLiteral("ID"));
        const QString name = flags.AsString(QStringLiteral("Picname"));
        if (!update.ExecSQL(QStringLiteral("UPDATE Teams SET Flagid=:Flagid WHERE Name=:Name AND Flagid=0"),
                             DbParams().bind(QStringLiteral("Flagid"), id).bind(QStringLiteral("Name"), name)))
            return;
        if (name == u"Scotland")
            scotland = id;
    }
    if (scotland > 0
        && !update.ExecSQL(QStringLiteral("UPDATE Teams SET Flagid=:Flagid WHERE Flagid=0 AND iDiv IN (6,7)"),
                            DbParams().bind(QStringLiteral("Flagid"), scotland)))
        return;
    transaction.Commit();
}

bool CreateTableFlags(TQovDatabase& ADatabase, bool AAutoincId)
{
    if (!ADatabase.Connection())
        return false;
    const Result<bool> exists = ADatabase.TableExist(kFlagsTable);
    if (!exists)
        return false;
    if (exists.value())
        return true;
    TQovFieldList fields;
    DeclareField(fields, qftLongBinary, QStringLiteral("Pict"), 0, QString());
    DeclareField(fields, qftText, QStringLiteral("Picname"), 50, QString());
    DeclareField(fields, qftText, QStringLiteral("Picext"), 10, QString());
    DeclareField(fields, qftBitFalse, QStringLiteral("Transparent"), 0, QString());
    return ADatabase.CreateTable(kFlagsTable, fields, AAutoincId).ok();
}

}  // namespace qov
