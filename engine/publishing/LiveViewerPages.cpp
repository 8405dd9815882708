/*
 * Turns the pages of the live-score web service into the viewer's data. Both parsers cut the raw
 * bytes with PageLines and read tag contents through TagValue: ParseLiveList makes one entry per
 * match, and ParseLiveMatch fills a snapshot by looking up each line in the matchTags table. The
 * id of a chosen list entry leads through LiveMatchPath to the page that ParseLiveMatch reads.
 * Nothing is kept between calls, and one unreadable number or date makes the whole page a failure
 * instead of a partly filled result.
 */
#include "engine/publishing/LiveViewerPages.h"

#include <QLocale>

#include <array>
#include <functional>

namespace qov {

namespace {

using namespace Qt::StringLiterals;

// Blanks around the digits are accepted, but an empty text fails. As TagValue gives an empty text
// for a missing closing tag, a number tag without one is refused too.
Result<int> number(const QString& AText)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    if (!ok)
        return Failure{u"'%1' is not a valid integer value"_s.arg(AText)};
    return value;
}

Result<QDate> datePart(const QString& AText)
{
    // Cuts by position, so the separators may be any character: "2024-03-09" gives 2024, 3 and 9.
    // A part that is no number converts to 0, which no valid date has as year, month or day.
    const QDate date(AText.mid(0, 4).toInt(), AText.mid(5, 2).toInt(), AText.mid(8, 2).toInt());
    if (!date.isValid())
        return Failure{u"'%1' is not a valid date"_s.arg(AText)};
    return date;
}

// "yyyy-mm-dd hh:mm:ss" read by position.
Result<QDateTime> dateTime(const QString& AText)
{
    // The time is cut behind the date, at positions 11, 14 and 17. Digits that are missing there
    // convert to 0, so a text ending after its date gives midnight. The result is in local time,
    // as no zone is passed.
    const Result<QDate> date = datePart(AText);
    const QTime time(AText.mid(11, 2).toInt(), AText.mid(14, 2).toInt(), AText.mid(17, 2).toInt());
    if (!date.ok() || !time.isValid())
        return Failure{u"'%1' is not a valid date and time"_s.arg(AText)};
    return QDateTime(date.value(), time);
}

using IntField = int TQovLivescore::*;
using TextField = QString TQovLivescore::*;

// A tag of the match page and the field it sets; "updated" and "message"
// have no field.
struct MatchTag {
    QLatin1StringView Name;
    IntField Int = nullptr;
    TextField Text = nullptr;
};

// The type of the member pointer picks the overload, so a tag has at most one of Int and Text set;
// ParseLiveMatch relies on this when it tests one after the other.
constexpr MatchTag tag(const char* AName, IntField AField) { return {QLatin1StringView(AName), AField, nullptr}; }
constexpr MatchTag tag(const char* AName, TextField AField) { return {QLatin1StringView(AName), nullptr, AField}; }
constexpr MatchTag tag(const char* AName) { return {QLatin1StringView(AName), nullptr, nullptr}; }

// In the order the lines are tested; the first tag a line holds is taken.
constexpr std::array matchTags{
    tag("player1", &TQovLivescore::Player1),       tag("player2", &TQovLivescore::Player2),
    tag("totaldrt1", &TQovLivescore::Totaldarts1), tag("totaldrt2", &TQovLivescore::Totaldarts2),
    tag("totalpts1", &TQovLivescore::TotalPoints1), tag("totalpts2", &TQovLivescore::TotalPoints2),
    tag("score1", &TQovLivescore::Score1),         tag("score2", &TQovLivescore::Score2),
    tag("left1", &TQovLivescore::Left1),           tag("left2", &TQovLivescore::Left2),
    tag("updated"),                                tag("avefact", &TQovLivescore::Avefactor),
    tag("team1", &TQovLivescore::Team1),           tag("team2", &TQovLivescore::Team2),
    tag("legs1", &TQovLivescore::Legs1),           tag("legs2", &TQovLivescore::Legs2),
    tag("sets1", &TQovLivescore::Sets1),           tag("sets2", &TQovLivescore::Sets2),
    tag("tons1", &TQovLivescore::Tons1),           tag("tons2", &TQovLivescore::Tons2),
    tag("tonplus1", &TQovLivescore::Tonplus1),     tag("tonplus2", &TQovLivescore::Tonplus2),
    tag("max1", &TQovLivescore::Max1),             tag("max2", &TQovLivescore::Max2),
    tag("dil1", &TQovLivescore::Dartsinleg1),      tag("dil2", &TQovLivescore::Dartsinleg2),
    tag("matchtype", &TQovLivescore::MatchType),   tag("gameformat", &TQovLivescore::Gameformat),
    tag("theuser", &TQovLivescore::TheUser),       tag("bleg1", &TQovLivescore::Bleg1),
    tag("bleg2", &TQovLivescore::Bleg2),           tag("hiout1", &TQovLivescore::HiOut1),
    tag("hiout2", &TQovLivescore::HiOut2),         tag("scores1", &TQovLivescore::Scores1),
    tag("scores2", &TQovLivescore::Scores2),       tag("startfrom", &TQovLivescore::Startfrom),
    tag("games1", &TQovLivescore::Games1),         tag("games2", &TQovLivescore::Games2),
    tag("legstext", &TQovLivescore::Legstext),     tag("outshots", &TQovLivescore::Outshots),
    tag("start", &TQovLivescore::Start1),          tag("message"),
};

// The brackets belong to the search text, so that "<start>" is not found in a line holding
// "<startfrom>".
QString openingTag(const QString& AName)
{
    return u'<' + AName + u'>';
}

}  // namespace

QString TagValue(const QString& ALine, const QString& ATag)
{
    const QString open = openingTag(ATag);
    const qsizetype start = ALine.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype from = start + open.size();
    // The search begins behind the opening tag, so a closing tag standing earlier in the line
    // cannot end the value or make its length negative.
    const qsizetype end = ALine.indexOf(u"</"_s + ATag + u'>', from);
    return end < 0 ? QString() : ALine.mid(from, end - from);
}

QStringList PageLines(const QByteArray& APage)
{
    if (APage.isEmpty())
        return {};
    QStringList lines = QString::fromUtf8(APage).split(u'\n');
    // A page ending in a line feed splits into one empty part too many: "a\r\nb\r\n" gives three
    // parts and must give the lines "a" and "b". Only that one part goes; empty lines before it
    // stay.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

Result<QList<TLiveListEntry>> ParseLiveList(const QByteArray& APage)
{
    QList<TLiveListEntry> entries;
    // The prompt takes index 0 with an empty match id, which is why FindLiveEntry starts at 1 and
    // can return 0 for no match.
    entries.append({QString(LiveListPrompt), {QString(LiveListPrompt), QString(), QDateTime(), QString()}});
    for (const QString& line : PageLines(APage)) {
        if (!line.contains(u"<id1>"_s))
            continue;
        TLiveListEntry entry;
        entry.Data.Title = TagValue(line, u"title1"_s);
        const QString updated = TagValue(line, u"updated"_s);
        QString date;
        QString time;
        // A match without an update time is still listed, with date and time left blank in its
        // text; only a date that is present but invalid fails the list.
        if (!updated.isEmpty()) {
            const Result<QDate> day = datePart(updated);
            if (!day.ok())
                return Failure{day.error()};
            date = QLocale::system().toString(day.value(), QLocale::ShortFormat);
            // Five characters from position 11: "2024-03-09 14:05:30" gives "14:05".
            time = updated.mid(11, 5);
        }
        entry.Text = date + u' ' + time + u" - "_s + entry.Data.Title;
        entry.Data.MatchId = TagValue(line, u"matchid"_s);
        entries.append(entry);
    }
    return entries;
}

QString LiveMatchPath(const QString& AMatchId)
{
    return u"/live/livescoreview.html?matchid="_s + AMatchId;
}

Result<TQovLivescore> ParseLiveMatch(const QByteArray& APage, const QString& AMatchId, const QDateTime& ANow)
{
    TQovLivescore match;
    for (const QString& line : PageLines(APage)) {
        match.MatchId = AMatchId;
        // The order of the table decides, not the order within the line: a line holding "<score1>"
        // and then "<player1>" sets only Player1, because player1 is tested first. When a tag
        // comes again on a later line, the later value replaces the earlier one.
        for (const MatchTag& t : matchTags) {
            if (!line.contains(openingTag(QString(t.Name))))
                continue;
            const QString value = TagValue(line, QString(t.Name));
            if (t.Int) {
                const Result<int> n = number(value);
                if (!n.ok())
                    return Failure{n.error()};
                match.*t.Int = n.value();
            } else if (t.Text) {
                match.*t.Text = value;
            } else if (t.Name == "updated"_L1) {
                // Set first, so that a tag without a value keeps the caller's time; a value that
                // is present must parse.
                match.Updated = ANow;
                if (!value.isEmpty()) {
                    const Result<QDateTime> when = dateTime(value);
                    if (!when.ok())
                        return Failure{when.error()};
                    match.Updated = when.value();
                }
            }
            // Also ends the search for tags without a field, such as "message", whose line sets
            // nothing.
            break;
        }
    }
    return match;
}

QStringList CheckoutLines(const QString& ADarts, const QString& AOutshots)
{
    const QStringList darts = ADarts.split(u',');
    const QStringList outshots = AOutshots.split(u',');
    QStringList lines;
    // Splitting an empty text gives one empty part, so two empty texts would pass the size test
    // and produce a line without numbers; hence the separate tests for empty.
    if (darts.size() != outshots.size() || ADarts.isEmpty() || AOutshots.isEmpty())
        return lines;
    // Counts down because the newest checkout stands last in both texts: "12,15" with "40, 32"
    // gives 15/32 first, then 12/40.
    for (qsizetype i = darts.size() - 1; i >= 0; --i)
        lines << u"DO:\t%1/%2"_s.arg(darts.at(i), outshots.at(i).trimmed());
    return lines;
}

int FindLiveEntry(const QString& AMatchId, const QList<TLiveListEntry>& AEntries)
{
    for (qsizetype i = 1; i < AEntries.size(); ++i)
        if (AEntries.at(i).Data.MatchId == AMatchId)
            return int(i);
    return 0;
}

}  // namespace qov
