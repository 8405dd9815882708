#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "storage/db/QovField.h"

#include <QImage>
#include <QString>

#include <memory>

namespace qov {

// The utility routines that read or write the database or the settings:
// tables, the pictures kept in the database, the players recordset and the
// case of player names, the start scores of the stored legs and the
// average settings. Routines that take a connection make their own queries
// on it; on a closed connection they give their empty result.

class DbQuery;

namespace TQovUtil {

// The distinct start scores of the stored legs; "501" when there is none. A
// failure, the list holding "501" alone, when the legs cannot be read.
Result<void> FillDistinctFormats(TQovItemList& AList, DbConnection& AConnection);
// 3 when averages are shown per three darts, else 1.
int AveFactor();
// The lowest score counted as a maximum in Super League statistics.
int SuperLeagueMaxValue();
// The charset of generated HTML pages by the setting: "charset=iso-8859-1"
// (0, also for a value outside 0 to 4), "charset=windows-1250",
// "charset=utf-8", "charset=iso-8859-15", "charset=windows-1257".
QString GetHtmlCharset();
// The players (of one type; all for a negative one) with their team names,
// opened; the failure of a connection that is not open or of the query.
Result<std::unique_ptr<DbQuery>> GetPlayersRecordset(DbConnection& AConnection, int APlayertype,
                                                     TQovSortOrder ASortorder);
// Rewrites the case of every player's names and rebuilds the full names,
// in one transaction; on a failure nothing is written.
Result<void> CapitalizePlayernames(DbConnection& AConnection, TQovCharcase ACharcase);
// Whether the open database has a table of that name (any letter case); a
// failure without an open connection or when the schema cannot be read.
Result<bool> TableExist(const QString& ATable, DbConnection& AConnection);
// Creates ATable with an automatic ID and the columns of AFields; a failure
// when the table cannot be made.
Result<void> CreateTable(const QString& ATable, const TQovFieldList& AFields, DbConnection& AConnection);
// Stores a picture file in Gfx under APictype (replacing the one stored
// there, making Gfx when the file has none); the row's id, 0 when the file
// does not exist. A failure when the file cannot be read or the database
// cannot be read or written.
Result<int> SavePictureToDatabase(const QString& AFilename, int APictype, DbConnection& AConnection);
// The file name of the picture of that type; empty when none (or no Gfx
// table), a failure when it cannot be read.
Result<QString> PicName(int APictype, DbConnection& AConnection);
// Deletes the picture of that type (nothing when there is none); a failure
// when it cannot be read or deleted.
Result<void> ClearPic(int APictype, DbConnection& AConnection);
// The picture of that type; a null image when none (or no Gfx table), a
// failure when it cannot be read.
Result<QImage> LoadPictureFromDatabase(int APictype, DbConnection& AConnection);

}  // namespace TQovUtil

}  // namespace qov
