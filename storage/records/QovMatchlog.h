#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbQuery.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

namespace qov {

class TQovDartsPoints;

struct TQovListItem;

// One row of Matchlog: a match played on the score sheets. Its Id is the match
// id that every other match table refers to. The record borrows its
// connection.
class TQovMatchlog {
public:
    // A record bound to no connection until SetConnection.
    TQovMatchlog() = default;
    explicit TQovMatchlog(qov::DbConnection& AConnection);

    qov::DbConnection* Connection() const { return FConnection; }
    void SetConnection(qov::DbConnection& AValue) { FConnection = &AValue; }

    QString MatchTitle;
    QDateTime Date;
    int MatchType = 0;
    int StartFrom = 0;
    int Playertype = 0;
    int Gametype = 0;
    int ResultLeft = 0;
    int ResultRight = 0;
    // From the left row of leg 1 in Savedlegs (FillMatchData with AFillBestof).
    int BestOfLegs = 0;
    int BestOfSets = 0;
    int MatchId = 0;
    bool Started = false;
    bool IsSetMatch = false;
    int PlayerLeft = 0;
    int PlayerRight = 0;
    bool Showpentpoints = false;
    bool PlayallLegs = false;
    bool Showtotallegs = false;
    int Cueid = 0;
    QString Version;
    bool IsFirstInCue = false;

    // The match of a new row: its title, date, match type, start score,
    // player type, game type and whether every leg is played.
    void SetNewMatch(const QString& ATitle, const QDateTime& ADate, int AMatchType, int AStartFrom, int APlayertype,
                     int AGametype, bool APlayallLegs);

    // Loads the row AMatchId (MatchId when AMatchId is 0 or less). With
    // AFillBestof also the format and the two ids (column AIdField, FPlayerId
    // when empty) of leg 1. A missing row leaves the object as it was. True
    // when the row was found; a failure without an open connection or when a
    // read fails.
    qov::Result<bool> FillMatchData(int AMatchId, bool AFillBestof, const QString& AIdField = QString());
    // Inserts (no row AMatchId, or MatchId when AMatchId <= 0) or updates the
    // row and sets MatchId to its id.
    qov::Result<void> Save(int AMatchId);
    qov::Result<void> SaveCueId(int AMatchId, int AId);
    // Whether a Six Nations team match has been logged.
    bool HasSixNations();

    // Deletes the match and every row that refers to it, in one transaction:
    // its chain (the other matches of the chain are detached), statistics,
    // legs, checkouts, throws at doubles, visit scores, restore state and the
    // deciding team leg and its places in chains; knockout draw places keep
    // their entries but lose the result and the link, and round-robin
    // fixtures keep their result but lose the link. On a failure nothing is
    // deleted.
    static qov::Result<void> DeleteMatch(int AMatchId, qov::DbConnection& AConnection);
    // Clears the list, adds "<select date>" (0), then each day on which a match
    // was played, newest first, in the short date format with the day's number
    // (days since 30 December 1899). A failure when the days cannot be read
    // (the list then holds "<select date>" alone).
    static qov::Result<void> FillMatchDates(QVector<qov::TQovListItem>& AList, qov::DbConnection& AConnection);
    static qov::Result<void> SetMatchTitle(int AMatchId, const QString& ATitle, qov::DbConnection& AConnection);
    static qov::Result<void> SetShowPentathlonPoints(int AMatchId, bool AValue, qov::DbConnection& AConnection);
    static qov::Result<void> SetShowTotallegswon(int AMatchId, bool AValue, qov::DbConnection& AConnection);
    // Stores the result in legs (sets) of both sides, and in the knockout draw
    // for the two players, all or none. A match without a row is a failure
    // with an empty text.
    static qov::Result<void> Updateresult(int AMatchId, int ALegSetL, int ALegSetR, int APlayerL, int APlayerR,
                                          qov::DbConnection& AConnection);
    // Where the match stands besides the match log, found in one look: in a
    // knockout draw (Draw rows), in a round robin (RoundRobinpoints rows).
    struct TPlaces {
        bool Draw = false;
        bool RoundRobin = false;
    };
    static qov::Result<TPlaces> Places(int AMatchId, qov::DbConnection& AConnection);
    // Prepares the statements of Places and StoreResult before their first
    // run (a refusal is reported by that run).
    static void PrepareResultWrites(qov::DbConnection& AConnection);
    // Updateresult within the caller's transaction, the draw written only
    // with AInDraw.
    static qov::Result<void> StoreResult(int AMatchId, int ALegSetL, int ALegSetR, int APlayerL, int APlayerR,
                                         bool AInDraw, qov::DbConnection& AConnection);

private:
    qov::DbConnection* FConnection = nullptr;
};

// The names the match log shows for the stored numbers of a match type
// ("Singles", ...), a game type ("Legs", "Sets", "Team of 4", ...) and a
// player type ("Mens", ...); empty for a number without one.
QString MatchlogMatchTypeText(int AMatchType);
QString MatchlogGameTypeText(int AGametype);
QString MatchlogPlayertypeText(int APlayertype);
// The kind of team a match is played by: 4 for team of four and Six Nations,
// 2 for Super League and for County of boys or girls, 1 for County of men or
// women, else 0.
int MatchLogTeamKind(int AGametype, int APlayertype);

// A new Matchlog row for a match about to start; returns its id.
qov::Result<int> CreateMatchlogEntry(const QString& ATitle, int AMatchType, int AStartFrom, const QDateTime& ADate,
                                     int APlayertype, int AGametype, bool APlayallLegs,
                                     qov::DbConnection& AConnection);
// Copies the match's title, date, format, types and result into a new row on
// AConnection and gives its id to ASource.
qov::Result<void> SaveMatchlogCopy(TQovMatchlog& ASource, qov::DbConnection& AConnection);
// The match's title, "No match found !" when there is no such match.
qov::Result<QString> GetMatchTitle(int AMatchId, qov::DbConnection& AConnection);

// One match of the match log as its window lists it: the Matchlog row and
// the darts and points each side threw over the match's stored legs. The
// window keeps these rows as read and makes its texts as it shows them.
struct TMatchLogRow {
    int Id = 0;
    QString Title;
    // The stored date and time as seconds from 1970-01-01 00:00:00 of the same
    // clock (no time zone); none for a match without a date.
    std::optional<qint64> Date;
    int MatchType = 0;
    int Gametype = 0;
    int Playertype = 0;
    int LegSetLeft = 0;
    int LegSetRight = 0;
    int LegFormat = 0;
    // The chain the match belongs to, 0 for none.
    int CueId = 0;
    int DartsLeft = 0;
    int PointsLeft = 0;
    int DartsRight = 0;
    int PointsRight = 0;
    // MatchLogTeamKind of the game and player types.
    int TeamKind = 0;
    // Both sides' averages with the program's factor; ReadMatchLog leaves
    // them 0 for the list of the log to set.
    float AverageLeft = 0;
    float AverageRight = 0;
};

// The matches of a list filter of TQovMatchlogData::Fill (0 all) and, for a
// valid date, of that day, newest first, read in one statement.
qov::Result<std::vector<TMatchLogRow>> ReadMatchLog(int AFilter, const QDate& ADate, qov::DbConnection& AConnection);

// A browser over Matchlog rows, newest first, with the darts and points each
// side threw in the current match, read on the connection it is given.
class TQovMatchlogData {
public:
    explicit TQovMatchlogData(qov::DbConnection& AConnection);
    ~TQovMatchlogData();
    TQovMatchlogData(const TQovMatchlogData&) = delete;
    TQovMatchlogData& operator=(const TQovMatchlogData&) = delete;

    // Lists the matches of a fixed filter (0 all, 1 to 11 by player type and
    // match type; any other number lists all) and, for a valid date, of that
    // day only; the first row is loaded. A failure when the list could not
    // be read (then it is empty).
    qov::Result<void> Fill(int AFilter, const QDate& ADate = QDate());
    // Lists the league matches (Super League, its pairs and triples) of a
    // player type, without the match AMatchId when it is above 0.
    qov::Result<void> FillSL(int APlayertype, int AMatchId);
    // Moves to the next (previous) row and loads it; nothing at the end (at
    // the first row).
    void Next();
    void Prior();

    int Rows() const { return FRows; }
    int RecNo() const;
    bool Eof() const;

    // The current row.
    int IdObject() const { return FIdObject; }
    // 4 for team of four and Six Nations, 2 for Super League and for County
    // of boys or girls, 1 for County of men or women, else 0.
    int Matchobject() const;
    const QString& Matchtitle() const { return FMatchtitle; }
    int LegSetLeft() const { return FLegSetLeft; }
    int LegSetRight() const { return FLegSetRight; }
    // "left-right".
    QString LegSet() const;
    // Both sides' averages with two decimals, "left-right".
    QString Averages() const;
    const QDateTime& Matchdate() const { return FMatchdate; }
    // The date and time in the short formats of the user's locale.
    QString MatchdateStr() const;
    QString MatchTypeStr() const;
    QString GameTypeStr() const;
    QString PlayertypeStr() const;
    QString LegformatStr() const;
    int CueId() const { return FCueId; }
    // Darts and points of each side in the match.
    TQovDartsPoints& PlayerLeft() { return *FPlayerLeft; }
    TQovDartsPoints& PlayerRight() { return *FPlayerRight; }

private:
    qov::Result<void> OpenList(const QString& ASql, const qov::DbParams& AParams);
    void LoadRow();

    qov::DbQuery FQuery;
    std::unique_ptr<TQovDartsPoints> FPlayerLeft;
    std::unique_ptr<TQovDartsPoints> FPlayerRight;
    int FRows = 0;
    int FIdObject = 0;
    QString FMatchtitle;
    int FLegSetLeft = 0;
    int FLegSetRight = 0;
    QDateTime FMatchdate;
    int FMatchType = 0;
    int FGametype = 0;
    int FPlayertype = 0;
    int FLegformat = 0;
    int FCueId = 0;
};

}  // namespace qov
