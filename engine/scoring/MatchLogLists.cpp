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

#include <QLocale>
#include <QTimeZone>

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

TMatchLogRow MatchLogRowOf(const TMatchLogEntry& AEntry, int AAveFactor)
{
    const double left = SideAverage(AEntry.PointsLeft, AEntry.DartsLeft, AAveFactor);
    const double right = SideAverage(AEntry.PointsRight, AEntry.DartsRight, AAveFactor);
    TMatchLogRow row;
    row.Id = AEntry.Id;
    row.Title = AEntry.Title;
    row.Result = QString::number(AEntry.LegSetLeft) + u'-' + QString::number(AEntry.LegSetRight);
    row.Averages = Format(QStringLiteral("%2f-%2f"), {left, right});
    row.Date = AEntry.Date;
    row.MatchType = AEntry.MatchType;
    row.Gametype = AEntry.Gametype;
    row.Playertype = AEntry.Playertype;
    row.LegFormat = AEntry.LegFormat;
    row.CueId = AEntry.CueId;
    row.TeamKind = MatchLogTeamKind(AEntry.Gametype, AEntry.Playertype);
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
        rows.push_back(MatchLogRowOf(entry, factor));
    return rows;
}

namespace {

constexpr qint64 kSecondsADay = 24 * 60 * 60;
const QDateTime kDateOrigin(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());

// The date of the seconds of a row as the program shows a date.
QString DayText(qint64 ASeconds)
{
    return DateToStr(kDateOrigin.addSecs(ASeconds).date());
}

int SecondOfDay(qint64 ASeconds)
{
    return int(((ASeconds % kSecondsADay) + kSecondsADay) % kSecondsADay);
}

// The time of day of the seconds of a row, "HH:mm:ss" in the locale's digits.
QString TimeText(qint64 ASeconds)
{
    return QLocale().toString(QTime(0, 0).addSecs(SecondOfDay(ASeconds)), QStringLiteral("HH:mm:ss"));
}

// TimeText for a locale that writes the digits 0 to 9, without the locale.
QString LatinTimeText(qint64 ASeconds)
{
    const int second = SecondOfDay(ASeconds);
    const int parts[3] = {second / 3600, second / 60 % 60, second % 60};
    QChar text[8] = {u':', u':', u':', u':', u':', u':', u':', u':'};
    for (int part = 0; part < 3; ++part) {
        text[part * 3] = QChar(u'0' + parts[part] / 10);
        text[part * 3 + 1] = QChar(u'0' + parts[part] % 10);
    }
    return QString(text, 8);
}

qint64 DayOf(qint64 ASeconds)
{
    return ASeconds >= 0 ? ASeconds / kSecondsADay : (ASeconds - kSecondsADay + 1) / kSecondsADay;
}

}  // namespace

QString MatchLogDateText(const std::optional<qint64>& ADate)
{
    return ADate ? DayText(*ADate) + u' ' + TimeText(*ADate) : QString();
}

qint64 MatchLogDateOf(const QDateTime& ADateTime)
{
    return kDateOrigin.secsTo(QDateTime(ADateTime.date(), ADateTime.time(), QTimeZone::utc()));
}

QString MatchLogCellText(const TMatchLogRow& ARow, int ACol)
{
    switch (ACol) {
    case TMatchLogColumns::colTitle:
        return ARow.Title;
    case TMatchLogColumns::colResult:
        return ARow.Result;
    case TMatchLogColumns::colAverage:
        return ARow.Averages;
    case TMatchLogColumns::colDate:
        return MatchLogDateText(ARow.Date);
    case TMatchLogColumns::colType:
        return MatchlogMatchTypeText(ARow.MatchType);
    case TMatchLogColumns::colMT:
        return MatchlogGameTypeText(ARow.Gametype);
    case TMatchLogColumns::colFormat:
        return QString::number(ARow.LegFormat);
    case TMatchLogColumns::colPT:
        return MatchlogPlayertypeText(ARow.Playertype);
    default:
        return {};
    }
}

TMatchLogSearch::TMatchLogSearch(const QString& AText)
    : FText(AText.trimmed()), FLatinDigits(QLocale().zeroDigit() == QStringLiteral("0"))
{
}

bool TMatchLogSearch::Shows(const TMatchLogRow& ARow)
{
    if (FText.isEmpty())
        return true;
    const auto holds = [this](const QString& ACell) { return ACell.contains(FText, Qt::CaseInsensitive); };
    if (holds(ARow.Title) || holds(ARow.Result) || holds(ARow.Averages))
        return true;
    if (ARow.Date) {
        const qint64 day = DayOf(*ARow.Date);
        auto known = FDays.find(day);
        if (known == FDays.end())
            known = FDays.emplace(day, DayText(*ARow.Date)).first;
        if (holds(known->second + u' ' + (FLatinDigits ? LatinTimeText(*ARow.Date) : TimeText(*ARow.Date))))
            return true;
    }
    for (int col = TMatchLogColumns::colType; col <= TMatchLogColumns::colPT; ++col)
        if (holds(MatchLogCellText(ARow, col)))
            return true;
    return false;
}

std::vector<int> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText)
{
    TMatchLogSearch search(AText);
    std::vector<int> shown;
    shown.reserve(ARows.size());
    for (int index = 0; index < int(ARows.size()); ++index)
        if (search.Shows(ARows[std::size_t(index)]))
            shown.push_back(index);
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
