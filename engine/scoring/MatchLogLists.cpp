#include "engine/scoring/MatchLogLists.h"

#include "domain/knockout/DrawHelper.h"
#include "platform/DbConnection.h"
#include "platform/DelphiFormat.h"
#include "platform/sql/JetDates.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/SavedlegRows.h"

namespace qov {

namespace {

// The average of points in darts with the program's factor; 0 without
// darts or points.
double SideAverage(int APoints, int ADarts, int AFactor)
{
    if (APoints <= 0 || ADarts <= 0)
        return 0;
    return double(float(double(APoints) / ADarts * AFactor));
}

// Both sides' averages of the match after its last stored leg, "l-r" with
// two decimals.
QString MatchAverages(int AMatchId, DbConnection& AConnection)
{
    double left = 0;
    double right = 0;
    if (const Result<std::vector<TSavedlegTotals>> totals = ReadLastLegTotals(AConnection, AMatchId);
        totals && totals.value().size() == 2) {
        const int factor = TQovUtil::AveFactor();
        left = SideAverage(totals.value()[0].Points, totals.value()[0].Darts, factor);
        right = SideAverage(totals.value()[1].Points, totals.value()[1].Darts, factor);
    }
    return Format(QStringLiteral("%2.2f-%2.2f"), {left, right});
}

}  // namespace

Result<void> FillMatchToPlayList(TQovItemList& AList, DbConnection& AConnection)
{
    AList.clear();
    AList.append({QStringLiteral("<select match to play>"), 0});
    TQovMatchlogData log(AConnection);
    if (Result<void> filled = log.Fill(0); !filled)
        return filled;
    for (; !log.Eof(); log.Next())
        AList.append({log.Matchtitle(), log.IdObject()});
    return {};
}

Result<void> FillAppendMatchList(TQovItemList& AList, int APlayerType, int AMatchId, DbConnection& AConnection)
{
    AList.clear();
    AList.append({QStringLiteral("<select match to append to>"), 0});
    TQovMatchlogData log(AConnection);
    if (Result<void> filled = log.FillSL(APlayerType, AMatchId); !filled)
        return filled;
    for (int row = 1; !log.Eof(); log.Next(), ++row)
        AList.append({QStringLiteral("%1 %2 %3 - %4)")
                          .arg(row, 2, 10, QLatin1Char('0'))
                          .arg(log.Matchtitle(), log.MatchTypeStr(), log.MatchdateStr()),
                      log.IdObject()});
    return {};
}

void FillMatchTypeNames(TQovItemList& AList)
{
    AList.clear();
    for (const char* name : {"Singles", "Pairs", "Team of 4", "County", "Six Nations", "Super League", "Celtic Cup",
                             "Premier League", "Cricket", "Super League Pairs", "Triples"})
        AList.append({QString::fromLatin1(name), int(AList.size())});
}

TMatchLogRow MatchLogRowOf(const TMatchLogEntry& AEntry, int ANumber, int AAveFactor)
{
    const double left = SideAverage(AEntry.PointsLeft, AEntry.DartsLeft, AAveFactor);
    const double right = SideAverage(AEntry.PointsRight, AEntry.DartsRight, AAveFactor);
    TMatchLogRow row;
    row.Cells = {QString::number(ANumber),
                 QString(),
                 AEntry.Title,
                 QStringLiteral("%1-%2").arg(AEntry.LegSetLeft).arg(AEntry.LegSetRight),
                 Format(QStringLiteral("%2f-%2f"), {left, right}),
                 DateTimeToStr(AEntry.Date),
                 MatchlogMatchTypeText(AEntry.MatchType),
                 MatchlogGameTypeText(AEntry.Gametype),
                 QString::number(AEntry.LegFormat),
                 MatchlogPlayertypeText(AEntry.Playertype)};
    row.Objects[2] = AEntry.Id;
    row.Objects[6] = MatchLogTeamKind(AEntry.Gametype, AEntry.Playertype);
    row.Objects[8] = AEntry.CueId;
    return row;
}

Result<std::vector<TMatchLogRow>> MatchLogRows(int AFilter, const QDate& ADate, DbConnection& AConnection)
{
    const Result<std::vector<TMatchLogEntry>> read = ReadMatchLog(AFilter, ADate, AConnection);
    if (!read)
        return Failure{read.error()};
    const int factor = TQovUtil::AveFactor();
    std::vector<TMatchLogRow> rows;
    rows.reserve(read.value().size());
    for (const TMatchLogEntry& entry : read.value())
        rows.push_back(MatchLogRowOf(entry, int(rows.size()) + 1, factor));
    return rows;
}

bool MatchLogRowShows(const TMatchLogRow& ARow, const QString& AText)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return true;
    for (int col = MatchLogTitleColumn; col < int(ARow.Cells.size()); ++col)
        if (ARow.Cells[std::size_t(col)].contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

std::vector<TMatchLogRow> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText)
{
    std::vector<TMatchLogRow> shown;
    shown.reserve(ARows.size());
    for (const TMatchLogRow& row : ARows)
        if (MatchLogRowShows(row, AText)) {
            shown.push_back(row);
            shown.back().Cells[0] = QString::number(shown.size());
        }
    return shown;
}

QString MatchLogCountText(int AMatches)
{
    return QStringLiteral("%1 Match%2 in log").arg(AMatches).arg(AMatches > 1 ? QStringLiteral("es") : QString());
}

QColor MatchLogRowColour(int ARow, int ACueId)
{
    if (ACueId > 0)
        return ACueId % 2 == 1 ? QColor(255, 232, 163) : QColor(236, 233, 216);
    return ARow % 2 == 1 ? QColor(234, 244, 255) : QColor(Qt::white);
}

QString MatchLogTournamentText(const TQovTournaments& ATournament)
{
    const int places = TDDrawhelper::DrawtypeToValue(ATournament.Drawtype, TDHelpertype::hpPlayers);
    return QStringLiteral("%1  %2(%3) Desc: %4 (%5)")
        .arg(DateToStr(ATournament.TheDate), ATournament.Tournamentname)
        .arg(places)
        .arg(ATournament.Desc, MatchlogPlayertypeText(ATournament.Playertype).toLower());
}

std::vector<TEditorMatchRow> EditorMatchLogRows(int AMatchId, DbConnection& AConnection)
{
    std::vector<TEditorMatchRow> rows;
    const Result<std::vector<TMatchlogRow>> logs =
        AMatchId >= 1 ? ReadMatchlogRow(AConnection, AMatchId) : ReadMatchlogRowsNewestFirst(AConnection);
    if (!logs)
        return rows;
    for (const TMatchlogRow& log : logs.value()) {
        TEditorMatchRow& row = rows.emplace_back();
        row.Cells = {QString::number(rows.size()),
                     log.Title,
                     QStringLiteral("%1-%2").arg(log.LegSetL).arg(log.LegSetR),
                     MatchAverages(log.Id, AConnection),
                     DateTimeToStr(log.TheDate),
                     MatchlogMatchTypeText(log.MatchType),
                     MatchlogGameTypeText(log.Gametype),
                     log.LegFormat,
                     MatchlogPlayertypeText(log.Playertype)};
        row.Objects[1] = log.Id;
    }
    return rows;
}

Result<QDateTime> SetMatchLogDate(int AMatchId, const QString& AText, DbConnection& AConnection)
{
    const std::optional<QDateTime> typed = sql::ParseOperatorDate(AText.trimmed());
    if (!typed)
        return Failure{QStringLiteral("'%1' is not a valid date and time").arg(AText)};
    TQovMatchlog log(AConnection);
    const Result<bool> found = log.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    if (!found.value())
        return Failure{QStringLiteral("Match %1 is not in the match log").arg(AMatchId)};
    log.Date = QDateTime(typed->date(), typed->time());
    if (const Result<void> saved = log.Save(AMatchId); !saved)
        return Failure{saved.error()};
    return log.Date;
}

}  // namespace qov
