/*
 * Turns match log records into the texts that lists and grids show, and searches the rows by typed
 * text. MatchLogRows reads the rows and adds their averages, and MatchLogCellText gives the text
 * of one cell. FilterMatchLogRows passes the rows through a single TMatchLogSearch, which looks
 * into those same texts but first rules out cells whose characters cannot match, and remembers its
 * findings by day and by type value. A change to a cell's text must therefore be followed in the
 * search. Other routines fill selection lists, build the editor's match list and store a corrected
 * date.
 */
#include "engine/scoring/MatchLogLists.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/QovUtil.h"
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

#include <algorithm>

namespace qov {

namespace {

// Both sides' averages of the match after its last stored leg, "l-r" with
// two decimals.
QString MatchAverages(int AMatchId, DbConnection& AConnection)
{
    double left = 0;
    double right = 0;
    // A failed read, or anything but exactly two totals, leaves both averages at 0 instead of
    // failing the list. The first total is taken as the left side, the second as the right.
    if (const Result<std::vector<TSavedlegTotals>> totals = ReadLastLegTotals(AConnection, AMatchId);
        totals && totals.value().size() == 2) {
        const int factor = TQovUtil::AveFactor();
        left = TQovUtil::Average(totals.value()[0].Points, totals.value()[0].Darts, factor);
        right = TQovUtil::Average(totals.value()[1].Points, totals.value()[1].Darts, factor);
    }
    return Format(QStringLiteral("%2.2f-%2.2f"), {left, right});
}

}  // namespace

Result<void> FillMatchToPlayList(TQovItemList& AList, DbConnection& AConnection)
{
    AList.clear();
    // The prompt carries id 0, so a caller can tell it from a chosen match. It is added before the
    // read, so after a failure the list holds the prompt alone.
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
    // The number is padded to two digits, 01, 02 and so on. The three texts go in with one arg
    // call, so a percent sign with a digit in a title is not taken for a placeholder.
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
    // The id is the list's size before the entry is added, so it equals the position: Singles 0,
    // Super League Pairs 9, Triples 10. The editor's rules test these numbers, so the order must
    // not change.
    for (const char* name : {"Singles", "Pairs", "Team of 4", "County", "Six Nations", "Super League", "Celtic Cup",
                             "Premier League", "Cricket", "Super League Pairs", "Triples"})
        AList.append({QString::fromLatin1(name), int(AList.size())});
}

Result<std::vector<TMatchLogRow>> MatchLogRows(int AFilter, const QDate& ADate, DbConnection& AConnection)
{
    Result<std::vector<TMatchLogRow>> read = ReadMatchLog(AFilter, ADate, AConnection);
    if (!read)
        return read;
    std::vector<TMatchLogRow> rows = read.take();
    // The factor is fetched once, so the whole list is computed with the same one.
    const int factor = TQovUtil::AveFactor();
    for (TMatchLogRow& row : rows) {
        row.AverageLeft = TQovUtil::Average(row.PointsLeft, row.DartsLeft, factor);
        row.AverageRight = TQovUtil::Average(row.PointsRight, row.DartsRight, factor);
    }
    return rows;
}

QString MatchLogAveragesText(const TMatchLogRow& ARow)
{
    return Format(QStringLiteral("%2f-%2f"), {double(ARow.AverageLeft), double(ARow.AverageRight)});
}

// Texts belong to rows by index, and one that is already made is kept. The caller must empty
// ATexts when the rows change or are sorted anew, or old averages stay beside other matches.
void MakeMatchLogAveragesTexts(const std::vector<TMatchLogRow>& ARows, std::vector<QString>& ATexts)
{
    ATexts.resize(ARows.size());
    for (std::size_t at = 0; at < ARows.size(); ++at)
        if (ATexts[at].isNull())
            ATexts[at] = MatchLogAveragesText(ARows[at]);
}

namespace {

constexpr qint64 kSecondsADay = 24 * 60 * 60;
// A UTC origin has no daylight saving jumps, so each day has exactly 86400 seconds, as the
// divisions below assume.
const QDateTime kDateOrigin(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());

// The date of the seconds of a row as the program shows a date.
QString DayText(qint64 ASeconds)
{
    return DateToStr(kDateOrigin.addSecs(ASeconds).date());
}

int SecondOfDay(qint64 ASeconds)
{
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 gives 86399, the last second of the day before the origin.
    return int(((ASeconds % kSecondsADay) + kSecondsADay) % kSecondsADay);
}

// The time of day of the seconds of a row, "HH:mm:ss" for a locale that
// writes the digits 0 to 9, without the locale.
QString LatinTimeText(qint64 ASeconds)
{
    // Second 45296 gives 12, 34 and 56. The digits overwrite positions 0, 1, 3, 4, 6 and 7, and
    // the colons at 2 and 5 remain.
    const int second = SecondOfDay(ASeconds);
    const int parts[3] = {second / 3600, second / 60 % 60, second % 60};
    QChar text[8] = {u':', u':', u':', u':', u':', u':', u':', u':'};
    for (int part = 0; part < 3; ++part) {
        text[part * 3] = QChar(u'0' + parts[part] / 10);
        text[part * 3 + 1] = QChar(u'0' + parts[part] % 10);
    }
    return QString(text, 8);
}

// The time of day of the seconds of a row, "HH:mm:ss" in the locale's digits.
QString TimeText(qint64 ASeconds)
{
    const QLocale locale;
    // Both branches must write the same text for such a locale, because HoldsDate calls
    // LatinTimeText directly.
    if (locale.zeroDigit() == u"0")
        return LatinTimeText(ASeconds);
    return locale.toString(QTime(0, 0).addSecs(SecondOfDay(ASeconds)), QStringLiteral("HH:mm:ss"));
}

// Rounds down also before the origin, where plain division would round towards zero: -1 and -86400
// are both day -1, -86401 is day -2.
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
    // Date and time are taken as they read on the clock and any time zone is dropped, so
    // MatchLogDateText shows the same clock time again.
    return kDateOrigin.secsTo(QDateTime(ADateTime.date(), ADateTime.time(), QTimeZone::utc()));
}

QString MatchLogCellText(const TMatchLogRow& ARow, int ACol)
{
    switch (ACol) {
    case TMatchLogColumns::colTitle:
        return ARow.Title;
    case TMatchLogColumns::colResult:
        return QString::number(ARow.LegSetLeft) + u'-' + QString::number(ARow.LegSetRight);
    case TMatchLogColumns::colAverage:
        return MatchLogAveragesText(ARow);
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

namespace {

// Whether every character of AText is one of AChars: else the text cannot
// stand in a cell made of those characters alone.
bool MadeOf(const QString& AText, QLatin1StringView AChars)
{
    // An empty text passes, which is why the search's constructor also asks whether there is any
    // text.
    return std::all_of(AText.begin(), AText.end(), [AChars](QChar AChar) { return AChars.contains(AChar); });
}

}  // namespace

// Members are initialised in the order of their declaration, so FText must be declared before
// FMatcher, which is built from it.
TMatchLogSearch::TMatchLogSearch(const QString& AText)
    : FText(AText.trimmed()), FMatcher(FText, Qt::CaseInsensitive), FLatinDigits(QLocale().zeroDigit() == QStringLiteral("0"))
{
    // -1 means not looked up yet; HoldsType replaces it by 0 or 1.
    FTypes.fill(-1);
    const bool any = !FText.isEmpty();
    // The flags spare building cells that cannot hold the text: "12:3" can stand in a time but not
    // in a result or an average, and "smith" in none of the three. With other digits than 0 to 9
    // the time is always searched.
    FInNumbers = any && MadeOf(FText, QLatin1StringView("0123456789-"));
    FInAverages = any && MadeOf(FText, QLatin1StringView("0123456789.-"));
    FInTime = any && (!FLatinDigits || MadeOf(FText, QLatin1StringView("0123456789:")));
}

bool TMatchLogSearch::Holds(const QString& ACell) const
{
    return FMatcher.indexIn(ACell) >= 0;
}

bool TMatchLogSearch::HoldsDate(qint64 ADate)
{
    // Formatted only when called, since the day alone often settles the answer.
    const auto time = [this, ADate] { return FLatinDigits ? LatinTimeText(ADate) : TimeText(ADate); };
    const qint64 day = DayOf(ADate);
    // Rows of one day mostly follow one another: the last day's facts first.
    if (!FLastDay || FLastDay->first != day) {
        // FLastDay points at an element of FDays, so that container must keep its elements in
        // place when another day is added.
        auto known = FDays.find(day);
        if (known == FDays.end()) {
            // The text reaches from the day over the blank into the time
            // only when the day ends with what stands before one of its
            // blanks.
            const QString text = DayText(ADate);
            bool reaches = false;
            // For "24 10:" the part before the blank is "24"; a day text ending in 24 could
            // continue into the time. Each blank is tried, because the day text may contain blanks
            // itself.
            for (qsizetype blank = FText.indexOf(u' '); blank >= 0 && !reaches;
                 blank = FText.indexOf(u' ', blank + 1))
                reaches = text.endsWith(FText.left(blank), Qt::CaseInsensitive);
            known = FDays.emplace(day, TDayFacts{Holds(text), reaches}).first;
        }
        FLastDay = &*known;
    }
    const TDayFacts& facts = FLastDay->second;
    if (facts.Holds || (FInTime && Holds(time())))
        return true;
    // The joined text is built only for days where a match across the blank is possible.
    return facts.ReachesTime && Holds(DayText(ADate) + u' ' + time());
}

bool TMatchLogSearch::HoldsType(int ACol, int AValue)
{
    const auto holds = [this, ACol, AValue] {
        // The three type fields get the same value, as MatchLogCellText reads only the one that
        // belongs to ACol.
        TMatchLogRow row;
        row.MatchType = row.Gametype = row.Playertype = AValue;
        return Holds(MatchLogCellText(row, ACol));
    };
    // Values outside the table have no entry and are worked out on each call.
    if (AValue < 0 || AValue >= kKnownTypes)
        return holds();
    // Each column from colType on owns kKnownTypes entries in a row, so ACol must not lie before
    // colType.
    qint8& known = FTypes[std::size_t((ACol - TMatchLogColumns::colType) * kKnownTypes + AValue)];
    if (known < 0)
        known = holds() ? 1 : 0;
    return known == 1;
}

bool TMatchLogSearch::Shows(const TMatchLogRow& ARow, const QString* AAverages)
{
    using C = TMatchLogColumns;
    // An empty text shows each row. The title comes first because it needs no formatting.
    if (FText.isEmpty() || Holds(ARow.Title))
        return true;
    if (FInNumbers && (Holds(MatchLogCellText(ARow, C::colResult)) || Holds(QString::number(ARow.LegFormat))))
        return true;
    if (FInAverages && Holds(AAverages ? *AAverages : MatchLogAveragesText(ARow)))
        return true;
    if (ARow.Date && HoldsDate(*ARow.Date))
        return true;
    return HoldsType(C::colType, ARow.MatchType) || HoldsType(C::colMT, ARow.Gametype)
        || HoldsType(C::colPT, ARow.Playertype);
}

std::vector<int> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText,
                                    std::vector<QString>* AAverages)
{
    TMatchLogSearch search(AText);
    // The averages are formatted only when the text could stand in one. They are completed before
    // the loop, so the pointers handed to Shows stay valid.
    const bool averages = AAverages && search.LooksInAverages();
    if (averages)
        MakeMatchLogAveragesTexts(ARows, *AAverages);
    std::vector<int> shown;
    shown.reserve(ARows.size());
    // The result holds positions in ARows, in their order, and not match ids.
    for (std::size_t index = 0; index < ARows.size(); ++index)
        if (search.Shows(ARows[index], averages ? &(*AAverages)[index] : nullptr))
            shown.push_back(int(index));
    return shown;
}

QString MatchLogCountText(int AMatches)
{
    // The ending is added from 2 on: "1 Match in log", "2 Matches in log".
    return QStringLiteral("%1 Match%2 in log").arg(AMatches).arg(AMatches > 1 ? QStringLiteral("es") : QString());
}

QColor MatchLogRowColour(int ARow, int ACueId)
{
    // A cue id wins over the striping by row, and rows with the same id share one colour.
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
    // An id below 1 asks for the whole log. A failed read gives an empty list, which the caller
    // cannot tell from a log without matches.
    const Result<std::vector<TMatchlogRow>> logs =
        AMatchId >= 1 ? ReadMatchlogRow(AConnection, AMatchId) : ReadMatchlogRowsNewestFirst(AConnection);
    if (!logs)
        return rows;
    for (const TMatchlogRow& log : logs.value()) {
        TEditorMatchRow& row = rows.emplace_back();
        // The new row is already counted, so numbering starts at 1. MatchAverages reads the
        // database once more for each row.
        row.Cells = {QString::number(rows.size()),
                     log.Title,
                     QStringLiteral("%1-%2").arg(log.LegSetL).arg(log.LegSetR),
                     MatchAverages(log.Id, AConnection),
                     DateTimeToStr(log.TheDate),
                     MatchlogMatchTypeText(log.MatchType),
                     MatchlogGameTypeText(log.Gametype),
                     log.LegFormat,
                     MatchlogPlayertypeText(log.Playertype)};
        // Column 1 is where FindEditorRowByMatch looks for the match id.
        row.Objects[1] = log.Id;
    }
    return rows;
}

Result<QDateTime> SetMatchLogDate(int AMatchId, const QString& AText, DbConnection& AConnection)
{
    // The text is parsed before the database is touched, so a mistyped date changes nothing.
    const std::optional<QDateTime> typed = sql::ParseOperatorDate(AText.trimmed());
    if (!typed)
        return Failure{QStringLiteral("'%1' is not a valid date and time").arg(AText)};
    TQovMatchlog log(AConnection);
    const Result<bool> found = log.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    if (!found.value())
        return Failure{QStringLiteral("Match %1 is not in the match log").arg(AMatchId)};
    // The record is loaded first and only its date replaced before the save. The new date is
    // returned only when saving succeeded.
    log.Date = QDateTime(typed->date(), typed->time());
    if (const Result<void> saved = log.Save(AMatchId); !saved)
        return Failure{saved.error()};
    return log.Date;
}

}  // namespace qov
