#pragma once

#include "domain/util/QovResult.h"
#include "engine/publishing/QovLivescore.h"

#include <QString>
#include <QStringList>

namespace qov {

class DbConnection;

// The title and message of the live page as the score windows keep them up
// to date: result lines of finished pairings and, in county-type matches,
// the order of play and the running team result. The message lives with the
// FTP settings (Settings\FTPText); every routine reads it afresh, changes it
// and stores it.

inline constexpr QLatin1StringView OrderOfPlayInserted("Order of play inserted into the live score page.");
inline constexpr QLatin1StringView OrderOfPlayExistsText(
    "Order of play not published, this order of play exists on the live score page!");
inline constexpr QLatin1StringView OrderOfPlayUneven(
    "Number of players not equal, one of the teams have less players than expected!");

// Settings\AddResult (default true): put results on the live page.
bool ReadAddResult();
QString GetLiveText();
void SaveLiveText(const QString& AText);
// APrefix + old message + line break + AText when AAtEnd, else APrefix +
// AText + line break + old message; stored.
void AppendLiveText(const QString& AText, bool AAtEnd, const QString& APrefix);

// The lines of a message, and a message of lines (CR LF between them).
QStringList LiveTextLines(const QString& AText);
QString JoinLiveTextLines(const QStringList& ALines);

// "%s v %s" of the two names, and the finished pairing "%s (%s) <b>%d-%d</b>
// (%s) %s" (without <b> unless ABold) with each average shown "%2.2f".
TQovLivetext LivetextOf(const QString& ALeftName, const QString& ARightName, double ALeftAverage,
                        double ARightAverage, int ALeftCount, int ARightCount, bool ABold);

// The pair of texts of a finished match: the players' full names, their
// averages in the match (by the average factor) and the result of the match
// log (AStats: the legs each player won instead).
Result<TQovLivetext> BuildLivetextPlayers(int AMatchId, int ALeftPlayer, int ARightPlayer, bool ABold,
                                  DbConnection& AConnection);
Result<TQovLivetext> BuildLivetextStats(int AMatchId, int ALeftPlayer, int ARightPlayer, bool ABold,
                                DbConnection& AConnection);

// Every line with both names of the pairing becomes the result line; without
// one the result line goes first. The whole message trimmed.
QString WithMatchResultLine(const QString& AMessage, const TQovLivetext& AText);
// The same for a county-type game: a line that starts with the first name
// and holds the second becomes the result line, and the team line ("<b>"
// the left team ... the right team) becomes "<b>%s %d-%d %s</b>". Without
// any such line the result line goes first, the message kept once.
QString WithTeamResultLine(const QString& AMessage, const TQovLivetext& AText, const QString& ALeftTeam,
                           const QString& ARightTeam, int ALeftCount, int ARightCount);

// The stored message with the result line of a finished singles match, and
// of a game of a county-type match.
Result<void> PublishMatchResultLine(int AMatchId, int ALeftPlayer, int ARightPlayer, DbConnection& AConnection);
Result<void> PublishTeamResultLine(int AMatchId, int ALeftPlayer, int ARightPlayer, const QString& ARightTeam,
                                   const QString& ALeftTeam, int ARightCount, int ALeftCount,
                                   DbConnection& AConnection);

// The order of play of the county-type team entries ALeftTeam and
// ARightTeam, loaded with their players: a header line of the two display
// names, then player i of each team per line; "%s@%s" in the at-form, else
// "<b>%s-%s</b>" and "%s v %s". Teams of different sizes are refused.
Result<QString> BuildOrderOfPlayText(int ALeftTeam, int ARightTeam, bool AAtForm, DbConnection& AConnection);
// Whether the message holds the order (at-form lines) already, line after
// line from the line that holds the first pairing.
bool OrderOfPlayExists(const QStringList& AOrder, const QStringList& AMessage);
// Puts the order of the two team entries before the stored message unless
// it is there already; the text to tell the operator, or the refusal of
// teams of different sizes.
Result<QString> PublishOrderOfPlay(int ALeftTeam, int ARightTeam, DbConnection& AConnection);

}  // namespace qov
