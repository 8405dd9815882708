/*
 * Rewrites the case of player names, keeps pictures in table Gfx, and turns a few settings into
 * values for the program. The picture routines all go through openPictures, which asks TableExist
 * before it selects, so a database without Gfx counts as one without pictures; of them,
 * SavePictureToDatabase alone creates the table. TableExist also makes the connection check on
 * their behalf. CapitalizePlayernames is the one routine here that opens its own transaction.
 */
#include "storage/db/QovUtilDatabase.h"

#include "platform/DelphiFormat.h"
#include "storage/db/SettingsCatalogue.h"

#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace qov {

// The players recordset, the case of player names, the table test and
// creator, and the pictures kept in table Gfx.

using namespace Qt::StringLiterals;

namespace {

// Serves the existence test and the creation of the table; the SELECT in openPictures spells the
// name out, so the two must change together.
const QString GfxTable = u"Gfx"_s;

// Recases the names row by row, because the rule lives in CapitalizeString and not in SQL. Name is
// rebuilt as first name, one space, last name. The first failed update ends the loop with false
// and leaves earlier rows changed, so this must run inside the caller's transaction.
bool capitalizeAll(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT Id,Firstname,Lastname FROM Players ORDER BY Id"_s))
        return false;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString first = TQovUtil::CapitalizeString(query.AsString(u"Firstname"_s));
        const QString last = TQovUtil::CapitalizeString(query.AsString(u"Lastname"_s));
        if (!AConnection.Execute(u"UPDATE Players SET Firstname=?,Lastname=?,Name=? WHERE Id=?"_s,
                                 {first, last, QString(first + u' ' + last), query.AsInt64(u"Id"_s)}))
            return false;
    }
    return true;
}

// Opens the Gfx rows of a picture type, first row first: false when the
// file has no Gfx table, a failure when the rows cannot be read.
Result<bool> openPictures(DbQuery& AQuery, int APictype)
{
    // Selecting from a missing table would be an error, while a database that has no pictures yet
    // is a normal case; the test keeps the two apart.
    const Result<bool> gfx = TQovUtil::TableExist(GfxTable, *AQuery.Connection());
    if (!gfx || !gfx.value())
        return gfx;
    if (!AQuery.Open(u"SELECT * FROM Gfx WHERE Pictype=? ORDER BY Id"_s, {APictype}))
        return Failure{AQuery.LastError()};
    // True says that the query is open, not that it holds a row; callers still test IsEmpty.
    return true;
}

}  // namespace

// The returned query works on the caller's connection, which therefore has to outlive it. The
// inner join leaves out a player whose Team matches no row of Teams.
Result<std::unique_ptr<DbQuery>> TQovUtil::GetPlayersRecordset(DbConnection& AConnection, int APlayertype,
                                                               TQovSortOrder ASortorder)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    QString order;
    switch (ASortorder) {
    case TQovSortOrder::soFirstnameLastname:
        order = u"P.Firstname,P.Lastname"_s;
        break;
    case TQovSortOrder::soTeamFirstLastname:
        order = u"T.Name,P.Firstname,P.Lastname"_s;
        break;
    case TQovSortOrder::soTeamLastFirstname:
        order = u"T.Name,P.Lastname,P.Firstname"_s;
        break;
    case TQovSortOrder::soLastnameFirstname:
        order = u"P.Lastname,P.Firstname"_s;
        break;
    }
    DbParams params;
    QString filter;
    // Type 0 is a real filter; a negative type leaves both the filter and the parameters empty.
    // The constant condition 0=0 in the statement lets the filter start with AND, or be absent,
    // without changing the rest.
    if (APlayertype >= 0) {
        filter = u"AND P.Playertype=:Playertype"_s;
        params.bind(u"Playertype"_s, APlayertype);
    }
    auto query = std::make_unique<DbQuery>(&AConnection);
    const QString sql = u"SELECT P.Id,P.Playertype,P.Paid,P.FirstName,P.LastName,T.Name,T.Shortname,P.Suf,P.Player,"
                        u"P.Birthdate \r\nFROM Players AS P \r\nINNER JOIN Teams AS T \r\nON P.Team=T.Id \r\n "
                        u"WHERE 0=0 "_s
                        + filter + u" \r\nORDER BY "_s + order;
    if (!query->Open(sql, params))
        return Failure{query->LastError()};
    return query;
}

Result<void> TQovUtil::CapitalizePlayernames(DbConnection& AConnection, TQovCharcase ACharcase)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    WaitCursor wait;
    // Declared before any update, so that leaving the routine without a commit rolls everything
    // back.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    bool done = false;
    switch (ACharcase) {
    case TQovCharcase::ccCapitalize:
        done = capitalizeAll(AConnection);
        break;
    // Name is upper-cased as stored here, while the other two cases rebuild it from its parts.
    case TQovCharcase::ccUpper:
        done = AConnection.Execute(
            u"UPDATE Players SET Firstname=UCASE(Firstname),Lastname=UCASE(Lastname),Name=UCASE(Name)"_s);
        break;
    // Two statements are needed: within one UPDATE the right-hand sides see the old column values,
    // so Name can only be joined from the new parts afterwards. "jan" and "de boer" become "Jan"
    // and "DE BOER", then Name becomes "Jan DE BOER".
    case TQovCharcase::ccCapitalizeUpper:
        // The first letter of the first name upper-cased, the rest kept.
        done = AConnection.Execute(u"UPDATE Players SET Firstname=UCASE(SUBSTR(Firstname,1,1)) || SUBSTR(Firstname,2),"
                                   u"Lastname=UCASE(Lastname),Name=UCASE(Name)"_s)
               && AConnection.Execute(u"UPDATE Players SET Name=Firstname || SPACE(1) || Lastname"_s);
        break;
    }
    // Commit is tried only after every update succeeded. The error text is fetched before the
    // transaction object is destroyed at the end of the routine.
    if (!done || !transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<bool> TQovUtil::TableExist(const QString& ATable, DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    // Views and SQLite's own sqlite_ tables do not count. NOCASE folds ASCII letters only: "GFX"
    // finds "Gfx", but accented letters must match exactly.
    if (!query.Open(u"SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                    u"AND name=? COLLATE NOCASE"_s,
                    {ATable}))
        return Failure{query.LastError()};
    return !query.IsEmpty();
}

Result<void> TQovUtil::CreateTable(const QString& ATable, const TQovFieldList& AFields, DbConnection& AConnection)
{
    // Each column brings its own leading comma because ID always stands first; an empty field list
    // thus still gives a valid table. AUTOINCREMENT keeps the id of a deleted row from being given
    // out again.
    QString columns;
    for (const TQovField& field : AFields)
        columns += u',' + field.CreateClause();
    return ExecuteOrFail(AConnection, u"CREATE TABLE "_s + QuoteIdentifier(ATable) + u" ("_s
                                          + u"ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"_s + columns + u')');
}

Result<int> TQovUtil::SavePictureToDatabase(const QString& AFilename, int APictype, DbConnection& AConnection)
{
    // This comes before any use of the database, so a missing file gives 0 even on a closed
    // connection.
    if (!QFileInfo::exists(AFilename))
        return 0;
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"Cannot read %1 !"_s.arg(QDir::toNativeSeparators(AFilename))};
    // The file is opened and read before Gfx is looked at, so a file that cannot be opened never
    // causes the table to be created.
    const QByteArray bytes = file.readAll();
    DbQuery query(&AConnection);
    Result<bool> opened = openPictures(query, APictype);
    if (!opened)
        return Failure{opened.error()};
    if (!opened.value()) {
        TQovFieldList fields;
        DeclareField(fields, qftLongBinary, u"Pict"_s, 0, QString());
        DeclareField(fields, qftText, u"Picext"_s, 10, QString());
        DeclareField(fields, qftLong, u"Pictype"_s, 0, QString());
        DeclareField(fields, qftText, u"Picname"_s, 50, QString());
        if (const Result<void> made = CreateTable(GfxTable, fields, AConnection); !made)
            return WriteFailed(made.error());
        // The first call stopped at the table test and left the query unopened; it has to be
        // opened on the new table before a row can be appended.
        opened = openPictures(query, APictype);
        if (!opened)
            return Failure{opened.error()};
    }
    // The first row of this type is overwritten in place and keeps its id; a new row is added only
    // when the type has none.
    if (query.IsEmpty()) {
        query.Append();
    } else {
        query.First();
        query.Edit();
    }
    const QFileInfo info(AFilename);
    // Only the last suffix is kept, with its dot: "logo.final.png" gives ".png".
    query.SetValue(u"Picext"_s, info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    query.SetValue(u"Pictype"_s, APictype);
    query.SetValue(u"Picname"_s, info.fileName());
    query.SetValue(u"Pict"_s, bytes);
    const std::optional<qint64> id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    return int(*id);
}

Result<QString> TQovUtil::PicName(int APictype, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    const Result<bool> opened = openPictures(query, APictype);
    if (!opened)
        return Failure{opened.error()};
    if (!opened.value() || query.IsEmpty())
        return QString();
    query.First();
    return query.AsString(u"Picname"_s);
}

Result<void> TQovUtil::ClearPic(int APictype, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    const Result<bool> opened = openPictures(query, APictype);
    if (!opened)
        return Failure{opened.error()};
    if (!opened.value() || query.IsEmpty())
        return {};
    query.First();
    if (!query.Delete())
        return WriteFailed(query.LastError());
    return {};
}

Result<QImage> TQovUtil::LoadPictureFromDatabase(int APictype, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    const Result<bool> opened = openPictures(query, APictype);
    if (!opened)
        return Failure{opened.error()};
    if (!opened.value() || query.IsEmpty())
        return QImage();
    query.First();
    // Bytes that Qt cannot decode also give a null image, so a null result does not prove that no
    // picture is stored.
    return QImage::fromData(query.AsBytes(u"Pict"_s));
}

int TQovUtil::AveFactor()
{
    return Setting::Average3.Read() ? 3 : 1;
}

int TQovUtil::SuperLeagueMaxValue()
{
    return Setting::Max177.Read() ? 169 : 177;
}

QString TQovUtil::GetHtmlCharset()
{
    static constexpr std::array<const char16_t*, 5> kCharsets{u"charset=iso-8859-1", u"charset=windows-1250",
                                                              u"charset=utf-8", u"charset=iso-8859-15",
                                                              u"charset=windows-1257"};
    // The range is tested on the signed value before the cast, since a negative number would turn
    // into a huge index. 2 gives "charset=utf-8"; -1 and 5 both fall back to entry 0.
    const int index = Setting::Charset.Read();
    return QString::fromUtf16(kCharsets[index >= 0 && index < int(kCharsets.size()) ? std::size_t(index) : 0]);
}

Result<void> TQovUtil::FillDistinctFormats(TQovItemList& AList, DbConnection& AConnection)
{
    AList.clear();
    DbQuery query(&AConnection);
    const bool read = query.Open(u"SELECT DISTINCT FGameFormat FROM Savedlegs ORDER BY FGameFormat"_s);
    if (read) {
        for (query.First(); !query.Eof(); query.Next()) {
            const int format = query.AsInteger(u"FGameFormat"_s);
            AList.append({QString::number(format), format});
        }
    }
    // The fallback is added before the failure is returned, so a caller that ignores the failure
    // still has one entry to offer.
    if (AList.isEmpty())
        AList.append({u"501"_s, 501});
    if (!read)
        return Failure{query.LastError()};
    return {};
}

}  // namespace qov
