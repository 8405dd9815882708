#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovOrdertype.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qov {

// The shared utility routines that need no database: display texts of the
// stored codes, the fixed team sizes and formats, text editing, averages,
// points and turns, competition numbers and the date texts of the XML files.
// TQovUtil is a namespace so that the routines that read the database or a
// record can join it from the layer they belong to: storage/db/QovUtilDatabase.h
// (tables, pictures, player lists, settings), engine/stats/QovUtilMatch.h (facts of a
// stored match), storage/games/QovAutoplay.h (the template list),
// storage/db/SqlConditions.h (date conditions and player sort clauses) and
// storage/records/QovPlayer.h (Cloneplayer).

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

namespace TQovUtil {
// ---- Texts of the stored codes
// The upper-cased name of a player type ("MENS" ... "MIXED TRIPLES").
QString PlayertypeToText(int APlayertype);
// The name of a player type as the lists show it ("Mens" ... "Mixed
// Triples"); empty outside 0..6.
QString PlayertypeName(int APlayertype);
// The name of a match format as the match set-up lists it, 0 "Singles",
// 1 "Pairs", then by game type 2 "Team of 4" ... 10 "Triples"; empty
// outside 0..10.
QString MatchFormatName(int AIndex);
// The upper-cased name of a match type ("SINGLES", "PAIRS", ...).
QString MatchTypeToText(int AMatchtype);
// The upper-cased name of a game: the match type decides, except for the
// team games and the special pairs and triples formats.
QString GameTypeToText(int AGametype, int AMatchtype);
// "LEGS" or "SETS".
QString LegSetText(bool ALegorset);
// "W", "L" or "D" from the home side's view.
QString WinDrawLose(int AHome, int AAway);
// 0, 1, 2 for the toss texts "N", "L", "R"; 0 for anything else.
int Tossvalue(const QString& AValue);
// The letter code of a number: 1..26 "A".."Z", then "A1".."Z1", "A2", ...
QString Num2Char(int ANumber);
// The first character upper-cased; empty for an empty text.
QString FirstChar(const QString& AText);
// Upper case after a blank, apostrophe, hyphen or full stop and at the
// start, lower case elsewhere; the "s" of an "'s" that ends a word stays
// lower case ("O'Malley's Arrows"). The one capitalisation of names.
QString CapitalizeString(const QString& AText);
// AText2 unless it is empty, else AText1.
QString ReturnNotBlank(const QString& AText1, const QString& AText2);
// One line of a player list in layout ASort (0..6).
QString FormatPlayerlist(int ASort, int AEntry, const QString& AFirstname, const QString& ALastname,
                                const QString& ATeamname, const QString& ATeamShort, const QString& ASuffix);

// ---- Fixed team sizes and formats
// The county team size of choice APlayers for the player type (0..3).
int PlayersInTeam(int APlayertype, int APlayers);
// The default best-of legs of a county match of that choice.
int BestOfLegs(int APlayertype, int APlayers);
// The best-of legs of a men's or women's county match by division (1..7)
// and match (0 first, 1 second).
int BestOfLegsEx(int APlayertype, int ADivision, int AMatch);

// ---- Lists (each clears the list first)
// Player types AFrom..ATo with their index; with ASinglesonly the
// singles names, at most up to "All".
void FillPlayerTypes(int AFrom, int ATo, TQovItemList& AList, bool ASinglesonly);
void FillTeamTypes(int AFrom, int ATo, TQovItemList& AList);
void FillTriplesTypes(int AFrom, int ATo, TQovItemList& AList);
// The eight division names, "<select division>" first.
void FillDivisions(TQovItemList& AList);
// The county team sizes offered for the player type.
void FillNumberOfCountyPlayers(int APlayertype, TQovItemList& AList);
// "<select team>" and the sides of the county ATeamName.
void FillCountyTeamTypes(int APlayertype, const QString& ATeamName, TQovItemList& AList);

// ---- Text editing
// Every occurrence of AFind replaced, ignoring case.
QString Replace(const QString& AText, const QString& AFind, const QString& AReplacewith);
// Replace over the whole text of a file, written back in its own encoding.
// False when the file cannot be read or written.
bool ReplaceInTextFile(const QString& AFilename, const QString& AFind, const QString& AReplace);
// AText without each word of the comma-separated list ARepl (ignoring
// case); an empty word removes the commas.
QString RemoveFromText(const QString& AText, const QString& ARepl);
// Every apostrophe doubled, for an SQL string literal.
QString ReplaceApostrophe(const QString& AText);
// Deletes the first item whose text equals AMatch (ignoring case); true
// when there was one.
bool RemoveItemFromList(TQovItemList& AList, const QString& AMatch);
// The first run of characters outside angle-bracket tags.
QString StripValueFromTag(const QString& AText);
// Splits "A / B" at the first "/"; false (and both empty) without one.
bool SplitPair(const QString& AText, QString& APlayer1, QString& APlayer2);
// Splits "A / B / C" into three names; false (all empty) unless there are
// exactly three.
bool SplitTriples(const QString& AText, QString& APlayer1, QString& APlayer2, QString& APlayer3);

// ---- Averages
// APoints / ADarts x AFactor; 0 when points or darts are not positive.
float Average(int APoints, int ADarts, int AFactor);
// Average with two decimals and "." as the separator ("100.20").
QString AverageString(int APoints, int ADarts, int AFactor);
// A number with two decimals and the decimal separator of the user's
// locale ("3.14", "3,14"), halves rounded away from zero.
QString FloatToText(float AValue);

// ---- Facts of a stored match

// ---- Points, turns and numbers
// 1 for 95..130, 2 for 131..159, 3 for 160..180, else 0.
int ScoreToPentathlonPoints(int AScore);
// Bonus points of a pentathlon leg from 501 by darts used, + 2 for a win.
int DartsToPentBonusPoints(int ADarts, int AStartfrom, bool AAddwinning);
// Darts thrown in the finishing visit (1 to 3) of a leg of ADarts darts; 3
// for a count below 1.
int DartsInCheckout(int ADarts);
// 1 when the right side started the leg, 0 when the left side did.
int WhoStartedThisLeg(int ALeftDarts, int ARightDarts, int ALeftPoints, int ARightPoints);
// Whether "me" is to throw now.
bool WhoThrowsNow(int ALegnumber, int ASetNumber, int ALineMe, int ALineOpponent, bool AStarted);
// The knockout box the winner of box AMatchnum moves to (draw type 0..8
// for 8..2048 places); -1 after the final or for an unknown draw type.
int NextMatchnum(int ADrawtype, int AMatchnum);
// The session (1..ASessions, at most 4) of round-robin group AGroup; 0
// with fewer than two sessions.
int SessionNumber(int AGroups, int AGroup, int ASessions);
int RRDrawtype2Matchtype(int ADrawtype);
TOrdertype OrdertypeFromGametype(int AGametype);

// ---- Dates
// "yyyy-MM-ddTHH:mm:ss".
QString DateTimeToXML(const QDateTime& ADateTime);
// The date (and time) of such a text read by character positions; an
// invalid value when the date or the time does not read.
QDateTime XMLDateTimeFromString(const QString& ADate, bool ADateOnly);

// ---- Tables and pictures

}  // namespace TQovUtil

}  // namespace qov
