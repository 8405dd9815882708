/*
 * Turns rows of the leg statistics, and the match behind a row, into the texts the window shows.
 */
#include "engine/stats/LegStatsList.h"

#include "platform/DelphiFormat.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"

#include <array>

using namespace Qt::StringLiterals;

namespace qov {

QString LegStatsMatchTypeText(int AMatchType)
{
    static const std::array Texts = {u"Singles"_s, u"Pairs"_s, u"Team"_s, u"Triples"_s, u"Triples"_s};
    // The range is checked before the index is used, so an unknown stored number gives an empty
    // cell.
    return AMatchType >= 0 && AMatchType < int(Texts.size()) ? Texts[size_t(AMatchType)] : QString();
}

QStringList LegStatsCells(const TLegStatsRow& ARow)
{
    // The order is that of the list's columns; moving an entry puts its text under another header.
    return {QString::number(ARow.Value),
            ARow.Name,
            ARow.Team,
            LegStatsMatchTypeText(ARow.MatchType),
            DateTimeToStr(ARow.Date),
            QString::number(ARow.LegFormat),
            QString::number(ARow.Legnum)};
}

Result<QString> MatchInfoText(int AMatchId, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    const TQovMatchlog& log = *match.value();
    // A loaded log with id 0 stands for a match that isn't stored. That is an ordinary text for
    // the user, whereas a failed read was already returned as a Failure above.
    if (log.MatchId == 0)
        return u"Match not found !\r\nMatch probably deleted from log."_s;
    return Format(u"%s\r\nDate: %s\r\nGametype: %s %s"_s,
                  {log.MatchTitle, DateToStr(log.Date.date()), MatchlogPlayertypeText(log.Playertype),
                   MatchlogMatchTypeText(log.MatchType)});
}

}  // namespace qov
