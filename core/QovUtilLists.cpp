/*
 * Fills item lists from database queries, pairing a display text with the number the caller gets
 * back. Both fillers clear the list first, so old entries don't survive a failed query.
 */
#include "core/QovUtil.h"

#include "core/DatabaseFile.h"
#include "core/QovDatabase.h"
#include "games/QovAutoplay.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

// The lists filled from a database: the computer-opponent templates and the
// start scores of the stored legs.

namespace qov {

using namespace Qt::StringLiterals;

bool TQovUtil::FillAutoplayList(TQovItemList& AList, const QString& AFilename, bool AAddSelect)
{
    AList.clear();
    auto titles = TQovDatabase::FillAutoplayTitles(AFilename);
    // The query belongs to titles, which must stay alive until the loop ends.
    DbQuery& query = titles->Query();
    if (!query.Open())
        return false;
    TQovAutoplay autoplay;
    for (query.First(); !query.Eof(); query.Next()) {
        // One object is reloaded for each Id, so its rating, outshot and title must be read before
        // the next pass.
        autoplay.Fillautoplay(query.AsInteger(u"Id"_s));
        // Written with "." as the decimal separator whatever the user's is.
        const QString level = Format(u"Level: %2.2f-%d%% "_s, {double(autoplay.Rating()),
                                                              TQovAutoplay::Outshotrating(autoplay.Highesout())});
        AList.append({level + autoplay.Title(), query.AsInteger(u"Id"_s)});
    }
    std::stable_sort(AList.begin(), AList.end(), [](const TQovListItem& a, const TQovListItem& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    // Added after the sort to stay on top. Its id 0 marks no choice, and it makes the result true
    // even without templates.
    if (AAddSelect)
        AList.prepend({u"Select autoplay template/level"_s, 0});
    return !AList.isEmpty();
}

void TQovUtil::FillDistinctFormats(TQovItemList& AList, std::unique_ptr<DbQuery> AQuery)
{
    AList.clear();
    if (AQuery && AQuery->Open(u"SELECT DISTINCT FGameFormat FROM Savedlegs ORDER BY FGameFormat"_s)) {
        for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
            const int format = AQuery->AsInteger(u"FGameFormat"_s);
            AList.append({QString::number(format), format});
        }
    }
    // Also reached with a null or failing query, so the list is never left empty.
    if (AList.isEmpty())
        AList.append({u"501"_s, 501});
}

}  // namespace qov
