#pragma once

#include "platform/DbConnection.h"

#include <QAnyStringView>
#include <QDate>
#include <QLatin1StringView>
#include <QString>

#include <string_view>

namespace qov {

// Pieces of SQL that the record classes put into their statements: date
// conditions and the sort clauses of the player lists.

// The check-outs of DartsOut that name a player: those of singles and team
// matches. A pair's or a triple's check-out names the entry's id, which is no
// player's, however often the numbers agree.
inline constexpr QStringView PlayersOwnCheckouts = u"MatchType IN (0,2)";
// The check-outs of DartsOut that name a pair (pairs and mixed pairs): they
// reach the pair's players through the Pairs table.
inline constexpr QStringView PairsCheckouts = u"MatchType IN (1,3)";
// The check-outs of DartsOut of mixed-doubles matches: they name the pair.
inline constexpr QStringView MixedPairsCheckouts = u"MatchType=3";
// The fewest darts of player :Pid's check-outs in match :Mid: his own ones
// only, so none in a pairs or triples match.
inline constexpr QStringView PlayersMatchBestLeg =
    u"(SELECT MIN(Darts) FROM DartsOut WHERE MatchId=:Mid AND PlayerId=:Pid AND MatchType IN (0,2))";
// The highest check-out of player :Pid in match :Mid: the best of his own;
// in a match whose check-outs name a pair or a triple, the best shot his
// statistics row was credited with when he threw it.
inline constexpr QStringView PlayersMatchHiout =
    u"(CASE WHEN EXISTS (SELECT 1 FROM DartsOut WHERE MatchId=:Mid AND MatchType NOT IN (0,2)) "
    u"THEN (SELECT MAX(BestShot) FROM SingleStats WHERE MatchId=:Mid AND PlayerId=:Pid) "
    u"ELSE (SELECT MAX(Outshot) FROM DartsOut WHERE MatchId=:Mid AND PlayerId=:Pid AND MatchType IN (0,2)) END)";

// The saved legs of a player's side (a singles match but a county, Super
// League or Celtic Cup one): FTeamId is the id of the player's team. Each
// game type is compared on its own: a list after IN costs the engine a
// table of its own wherever it tests a row, as an index's condition does for
// every row written.
inline constexpr QLatin1StringView PlayersSideLeg(
    "IFNULL(FMatchType,0)=0 AND IFNULL(FGametype,0)<>3 AND IFNULL(FGametype,0)<>5 AND IFNULL(FGametype,0)<>6");
// The saved legs that a team rename finds by the texts of their name
// columns: all but those of a player's side with a team id, which it finds
// by that id. The indexes of the name columns hold only these legs (and only
// a text): a statement answered from them spells this term as it stands
// here, beside an = on the column.
inline constexpr QLatin1StringView LegNamedByText("NOT (IFNULL(FMatchType,0)=0 AND IFNULL(FGametype,0)<>3 AND "
                                                  "IFNULL(FGametype,0)<>5 AND IFNULL(FGametype,0)<>6 AND "
                                                  "IFNULL(FTeamId,0)<>0)");
static_assert(std::string_view(LegNamedByText.data() + 5, std::size_t(PlayersSideLeg.size()))
              == std::string_view(PlayersSideLeg.data(), std::size_t(PlayersSideLeg.size())));

// A lookup by name: the rows of column AColumn that hold the name bound as
// :AParam, and their order, best first: the same text, then the same text
// but for case, then the same name by its key (NameLevel of
// platform/NameKey.h); rows of one level by AId. So a name finds its own row
// first, however many rows of the register share its key:
// "SELECT * FROM Players WHERE " + NameIs(...) + " ORDER BY " + NameOrder(...).
QString NameIs(QAnyStringView AColumn, QAnyStringView AParam);
QString NameOrder(QAnyStringView AColumn, QAnyStringView AParam, QAnyStringView AId);

// A fragment of SQL with the values it binds by name.
struct TQovSqlText {
    QString Sql;
    DbParams Params;
};

namespace TQovUtil {
// " DateValue(<field>)=DateValue(:<name>) " with the date bound.
TQovSqlText DateToSQL(const QDate& ADate, const QString& AField);
// " AND ([F]MatchId IN (SELECT Id FROM Matchlog WHERE <date>)) "; empty
// for a null date.
TQovSqlText MatchIdInDate(const QDate& ADate, bool APrefix);

// The ORDER BY clause of a player-list layout, with the prefixes "P." and
// "T." when AUsePandT.
QString GetPlayerSortFilter(int ASort, bool AUsePandT);
// The same for a query whose team columns are TeamName and ShortName.
QString GetPlayerSortFilterEx(int ASort);
}  // namespace TQovUtil

}  // namespace qov
