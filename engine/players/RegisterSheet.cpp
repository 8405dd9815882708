/*
 * Supplies the register's lists and exports with their contents, flags and titles. The sheet is
 * built from one player query in a single pass, and its column widths are worked out at the end; a
 * failed query gives a failure and no sheet. The flag and title functions use only their
 * arguments.
 */
#include "engine/players/RegisterSheet.h"

#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "storage/db/QovUtilDatabase.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<TSheetTable> RegisterPlayersSheet(DbConnection& AConnection, int APlayertype)
{
    Result<std::unique_ptr<DbQuery>> query =
        TQovUtil::GetPlayersRecordset(AConnection, APlayertype, TQovSortOrder::soLastnameFirstname);
    if (!query)
        return Failure{query.error()};
    TSheetTable table;
    table.SheetName = u"Players"_s;
    table.Headers = {u"PT"_s, u"Firstname"_s, u"Lastname"_s, u"Team"_s, u"ST"_s, u"Paid"_s};
    DbQuery& rows = *query.value();
    // The cells must follow the order of Headers, since nothing but their position ties them to a
    // column.
    for (rows.First(); !rows.Eof(); rows.Next())
        table.Rows.push_back({QString::number(APlayertype), rows.AsString(u"FirstName"_s), rows.AsString(u"LastName"_s),
                              rows.AsString(u"Name"_s), rows.AsString(u"Shortname"_s),
                              rows.AsBoolean(u"Paid"_s) ? u"X"_s : QString()});
    // Comes last because the widths are worked out from the filled table.
    table.ColumnPixels = TextColumnPixels(table);
    return table;
}

TRegisterListFlags PlayersListFlags(int ATag)
{
    switch (ATag) {
    case 1:
        return {true, false, false};
    case 2:
        return {false, true, false};
    case 3:
        return {true, true, false};
    case 4:
        return {true, true, true};
    // An unknown tag gives the same as item 0: all flags off.
    default:
        return {};
    }
}

TRegisterListFlags PairsListFlags(int ATag)
{
    // Tag 3 meets both tests and so sets both flags; any tag outside 1 to 3 sets none.
    return {ATag == 1 || ATag == 3, ATag == 2 || ATag == 3, false};
}

QString PairsListTitle(const QString& APlayertypeText, int APlayertype)
{
    // Type 0 with "Mens" gives "Mens Pairs"; type 5 keeps "Mixed Pairs", which would otherwise end
    // in the word twice.
    return APlayertype >= 0 && APlayertype <= 3 ? APlayertypeText + u" Pairs"_s : APlayertypeText;
}

QString PlayersListExportTitle(const QString& APlayertypeText, const QString& AEntryTypeText)
{
    return APlayertypeText + u' ' + AEntryTypeText.toLower();
}

}  // namespace qov
