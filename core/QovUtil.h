#pragma once

#include "core/QovField.h"
#include "core/QovItemList.h"
#include "core/QovOrdertype.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>

class TQovPlayer;

// The shared utility routines: display texts of the stored codes, the fixed
// team sizes and formats, text editing, averages and facts about a stored
// match, competition numbers, date conditions for SQL, the sort orders of
// player lists, the case of player names and the pictures kept in the
// database.
//
// Routines that take a query own it: they free it before they return, also on
// an error, and do nothing (empty result) when none is given. Callers pass a
// fresh query on the connection they work on (NewQuery()).

namespace qov {

class DbQuery;

// The checkouts of a match as two texts: the scores and the darts of each.
struct TQovDartsShots {
    QString Outshots;
    QString Darts;
};

// Orders of the players recordset.
enum class TQovSortOrder {
    soLastnameFirstname = 0,
    soFirstnameLastname = 1,
    soTeamFirstLastname = 2,
    soTeamLastFirstname = 3,
};

// How CapitalizePlayernames rewrites the names.
enum class TQovCharcase { ccCapitalize = 0, ccUpper = 1, ccCapitalizeUpper = 2 };

// A fragment of SQL with the values it binds by name.
struct TQovSqlText {
    QString Sql;
    DbParams Params;
};

class TQovUtil {
public:
    TQovUtil() = delete;

    // ---- Texts of the stored codes ----------------------------------------

    // The upper-cased name of a player type ("MENS" ... "MIXED TRIPLES").
    static QString PlayertypeToText(int APlayertype);
    // The upper-cased name of a match type ("SINGLES", "PAIRS", ...).
    static QString MatchTypeToText(int AMatchtype);
    // The upper-cased name of a game: the match type decides, except for the
    // team games and the special pairs and triples formats.
    static QString GameTypeToText(int AGametype, int AMatchtype);
    // "LEGS" or "SETS".
    static QString LegSetText(bool ALegorset);
    // The format text of a stored match ("Best of 7 legs.", ...); empty for a
    // match id below 1 or a match without stored legs.
    static QString GetBestofText(int AMatchId, std::unique_ptr<DbQuery> AQuery);
    // The checkouts of a match in one line: " 1st leg <player> <darts> darts -
    // shot <score> " for each.
    static QString DartsShotText(int AMatchId, std::unique_ptr<DbQuery> AQuery);
    // "W", "L" or "D" from the home side's view.
    static QString WinDrawLose(int AHome, int AAway);
    // 0, 1, 2 for the toss texts "N", "L", "R"; 0 for anything else.
    static int Tossvalue(const QString& AValue);
    // The letter code of a number: 1..26 "A".."Z", then "A1".."Z1", "A2", ...
    static QString Num2Char(int ANumber);
    // The first character upper-cased; empty for an empty text.
    static QString FirstChar(const QString& AText);
    // Upper case after a blank, apostrophe, hyphen or full stop and at the
    // start, lower case elsewhere.
    static QString CapitalizeString(const QString& AText);
    // AText2 unless it is empty, else AText1.
    static QString ReturnNotBlank(const QString& AText1, const QString& AText2);
    // One line of a player list in layout ASort (0..6).
    static QString FormatPlayerlist(int ASort, int AEntry, const QString& AFirstname, const QString& ALastname,
                                    const QString& ATeamname, const QString& ATeamShort, const QString& ASuffix);

    // ---- Fixed team sizes and formats --------------------------------------

    // The county team size of choice APlayers for the player type (0..3).
    static int PlayersInTeam(int APlayertype, int APlayers);
    // The default best-of legs of a county match of that choice.
    static int BestOfLegs(int APlayertype, int APlayers);
    // The best-of legs of a men's or women's county match by division (1..7)
    // and match (0 first, 1 second).
    static int BestOfLegsEx(int APlayertype, int ADivision, int AMatch);

    // ---- Lists (each clears the list first) ---------------------------------

    // Player types AFrom..ATo with their index; with ASinglesonly the
    // singles names, at most up to "All".
    static void FillPlayerTypes(int AFrom, int ATo, TQovItemList& AList, bool ASinglesonly);
    static void FillTeamTypes(int AFrom, int ATo, TQovItemList& AList);
    static void FillTriplesTypes(int AFrom, int ATo, TQovItemList& AList);
    // The eight division names, "<select division>" first.
    static void FillDivisions(TQovItemList& AList);
    // The county team sizes offered for the player type.
    static void FillNumberOfCountyPlayers(int APlayertype, TQovItemList& AList);
    // "<select team>" and the sides of the county ATeamName.
    static void FillCountyTeamTypes(int APlayertype, const QString& ATeamName, TQovItemList& AList);
    // The templates of the computer-opponent database AFilename as
    // "Level: <rating>-<checkout rating>% <title>" with their ids, sorted; with
    // AAddSelect the heading "Select autoplay template/level" first. True when
    // the list holds any item.
    static bool FillAutoplayList(TQovItemList& AList, const QString& AFilename, bool AAddSelect);
    // The distinct start scores of the stored legs; "501" when there is none.
    static void FillDistinctFormats(TQovItemList& AList, std::unique_ptr<DbQuery> AQuery);

    // ---- Text editing -------------------------------------------------------

    // Every occurrence of AFind replaced, ignoring case.
    static QString Replace(const QString& AText, const QString& AFind, const QString& AReplacewith);
    // Replace over the whole text of a file, written back in its own encoding.
    // False when the file cannot be read or written.
    static bool ReplaceInTextFile(const QString& AFilename, const QString& AFind, const QString& AReplace);
    // AText without each word of the comma-separated list ARepl (ignoring
    // case); an empty word removes the commas.
    static QString RemoveFromText(const QString& AText, const QString& ARepl);
    // Every apostrophe doubled, for an SQL string literal.
    static QString ReplaceApostrophe(const QString& AText);
    // Deletes the first item whose text equals AMatch (ignoring case); true
    // when there was one.
    static bool RemoveItemFromList(TQovItemList& AList, const QString& AMatch);
    // The first run of characters outside angle-bracket tags.
    static QString StripValueFromTag(const QString& AText);
    // Splits "A / B" at the first "/"; false (and both empty) without one.
    static bool SplitPair(const QString& AText, QString& APlayer1, QString& APlayer2);
    // Splits "A / B / C" into three names; false (all empty) unless there are
    // exactly three.
    static bool SplitTriples(const QString& AText, QString& APlayer1, QString& APlayer2, QString& APlayer3);

    // ---- Averages -----------------------------------------------------------

    // 3 when averages are shown per three darts, else 1.
    static int AveFactor();
    // APoints / ADarts x AFactor; 0 when points or darts are not positive.
    static float Average(int APoints, int ADarts, int AFactor);
    // Average with two decimals and "." as the separator ("100.20").
    static QString AverageString(int APoints, int ADarts, int AFactor);
    // The per-dart average of a player over the legs of one set.
    static double AverageInSet(int AMatchId, int APlayerId, int ASetnum, std::unique_ptr<DbQuery> AQuery);
    // The number of legs of one set.
    static int LegsInSet(int AMatchId, int APlayerId, int ASetnum, std::unique_ptr<DbQuery> AQuery);

    // ---- Facts of a stored match --------------------------------------------

    // The first (x) and last (y) leg of set ASetnum; both 1 when the set is
    // not found. A set that was started but not finished runs to the last
    // stored leg. The query is borrowed and closed.
    static QPoint Findsetnum(int AMatchId, int ASetnum, DbQuery& AQuery);
    // The player ids of the left and right side; both 0 without stored legs.
    static void PlayerIdsFromMatch(std::unique_ptr<DbQuery> AQuery, int AMatchId, int& ALeft, int& ARight);
    // Legs the player won against the throw, up to leg ALegnum when above 0.
    static int Lwat(int AMatchId, int APlayerId, int ALegnum, std::unique_ptr<DbQuery> AQuery);
    // The checkout scores and darts of a match (of one player when APlayerId
    // is above 0), each ", "-separated.
    static TQovDartsShots OutshotsFromMatch(int AMatchId, int APlayerId, std::unique_ptr<DbQuery> AQuery);
    // Pentathlon score and bonus points of a player, up to leg AToLeg when
    // above 0.
    static int GetPentathlonPointsFromMatch(int AMatchId, int APlayerId, std::unique_ptr<DbQuery> AQuery,
                                            int AToLeg);

    // ---- Points, turns and numbers ------------------------------------------

    // 1 for 95..130, 2 for 131..159, 3 for 160..180, else 0.
    static int ScoreToPentathlonPoints(int AScore);
    // Bonus points of a pentathlon leg from 501 by darts used, + 2 for a win.
    static int DartsToPentBonusPoints(int ADarts, int AStartfrom, bool AAddwinning);
    // Darts thrown in the finishing visit.
    static int DartsInCheckout(int ADarts);
    // 1 when the right side started the leg, 0 when the left side did.
    static int WhoStartedThisLeg(int ALeftDarts, int ARightDarts, int ALeftPoints, int ARightPoints);
    // Whether "me" is to throw now.
    static bool WhoThrowsNow(int ALegnumber, int ASetNumber, int ALineMe, int ALineOpponent, bool AStarted);
    // The knockout box the winner of box AMatchnum moves to (draw type 0..8
    // for 8..2048 places); -1 after the final or for an unknown draw type.
    static int NextMatchnum(int ADrawtype, int AMatchnum);
    // The session (1..ASessions, at most 4) of round-robin group AGroup; 0
    // with fewer than two sessions.
    static int SessionNumber(int AGroups, int AGroup, int ASessions);
    static int RRDrawtype2Matchtype(int ADrawtype);
    static TOrdertype OrdertypeFromGametype(int AGametype);
    // The lowest score counted as a maximum in Super League statistics.
    static int SuperLeagueMaxValue();
    // Copies every field of one player record into another.
    static void Cloneplayer(const TQovPlayer& APlayerFrom, TQovPlayer& APlayerTo);

    // ---- Dates --------------------------------------------------------------

    // " DateValue(<field>)=DateValue(:<name>) " with the date bound.
    static TQovSqlText DateToSQL(const QDate& ADate, const QString& AField);
    // " AND ([F]MatchId IN (SELECT Id FROM Matchlog WHERE <date>)) "; empty
    // for a null date.
    static TQovSqlText MatchIdInDate(const QDate& ADate, bool APrefix);
    // "yyyy-MM-ddTHH:mm:ss".
    static QString DateTimeToXML(const QDateTime& ADateTime);
    // The date (and time) of such a text read by character positions; an
    // invalid value when the date or the time does not read.
    static QDateTime XMLDateTimeFromString(const QString& ADate, bool ADateOnly);

    // ---- Player lists -------------------------------------------------------

    // The ORDER BY clause of a player-list layout, with the prefixes "P." and
    // "T." when AUsePandT.
    static QString GetPlayerSortFilter(int ASort, bool AUsePandT);
    // The same for a query whose team columns are TeamName and ShortName.
    static QString GetPlayerSortFilterEx(int ASort);
    // The players (of one type; all for a negative one) with their team names,
    // opened; none when the connection is not open or the query fails.
    static std::unique_ptr<DbQuery> GetPlayersRecordset(DbConnection* AConnection, int APlayertype,
                                                        TQovSortOrder ASortorder);
    // Rewrites the case of every player's names and rebuilds the full names,
    // in one transaction. False when nothing could be written.
    static bool CapitalizePlayernames(DbConnection* AConnection, TQovCharcase ACharcase);

    // ---- Tables and pictures ------------------------------------------------

    // Whether the open database has a table of that name (any letter case).
    static bool TableExist(const QString& ATable, DbConnection* AConnection);
    // Creates ATable with an automatic ID and the columns of AFields on the
    // query's connection. False when no query is given or the table cannot be
    // made.
    static bool CreateTable(const QString& ATable, const TQovFieldList& AFields, std::unique_ptr<DbQuery> AAdoQuery);
    // Stores a picture file in Gfx under APictype (replacing the one stored
    // there); the row's id, 0 when the file does not exist or cannot be read.
    static int SavePictureToDatabase(const QString& AFilename, int APictype, std::unique_ptr<DbQuery> AAdoQuery);
    // The file name of the picture of that type; empty when none.
    static QString PicName(int APictype, std::unique_ptr<DbQuery> AAdoQuery);
    // Deletes the picture of that type.
    static void ClearPic(int APictype, std::unique_ptr<DbQuery> AAdoQuery);
    // The picture of that type; a null image when none.
    static QImage LoadPictureFromDatabase(int APictype, std::unique_ptr<DbQuery> AAdoQuery);
};

}  // namespace qov
