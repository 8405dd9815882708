#pragma once

#include "domain/util/QovResult.h"
#include "engine/publishing/QovLivescore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qov {

// What the live viewer reads of the web service's pages: one tag per line,
// everything else ignored.

inline constexpr QLatin1StringView LiveListPath("/live/mobile.html");
inline constexpr QLatin1StringView LiveListPrompt("<select live score to view>");

// One entry of the match list.
struct TLivedata {
    QString Title;
    QString MatchId;
    QDateTime Updated;
    QString User;
};

struct TLiveListEntry {
    QString Text;
    TLivedata Data;
};

// The text between "<ATag>" and the "</ATag>" after it; empty when either
// is missing.
QString TagValue(const QString& ALine, const QString& ATag);

// The lines of a page as the viewer reads them: none for an empty page.
QStringList PageLines(const QByteArray& APage);

// The entry "<select live score to view>", then one entry for every line
// holding "<id1>", in the page's order: the date of "updated" in the short
// date format, a blank, its time "hh:mm", " - " and "title1". An "updated"
// that is no date and time is refused.
Result<QList<TLiveListEntry>> ParseLiveList(const QByteArray& APage);

// "/live/livescoreview.html?matchid=" and the id as it is.
QString LiveMatchPath(const QString& AMatchId);

// The snapshot of a match page: the first known tag of each line sets its
// value; MatchId is AMatchId once the page has a line, so it stays empty for
// an empty page (the match is no longer live). "updated" without a value is
// ANow. A value that is no number for a number, or no date, is refused.
Result<TQovLivescore> ParseLiveMatch(const QByteArray& APage, const QString& AMatchId, const QDateTime& ANow);

// "DO:\t<darts>/<checkout>" for each checkout, the newest first; nothing
// when the two texts have different numbers of parts.
QStringList CheckoutLines(const QString& ADarts, const QString& AOutshots);

// The first entry from index 1 on with AMatchId; 0 when there is none.
int FindLiveEntry(const QString& AMatchId, const QList<TLiveListEntry>& AEntries);

}  // namespace qov
