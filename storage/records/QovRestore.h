#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>

namespace qov {

class DbConnection;
class DbRowWriter;
struct TQovListItem;

// The update of a backup row, prepared once and kept for the saves of a
// running match (one after every visit), so that the other statements of a
// visit never make it prepared again. It lives no longer than its connection.
class TRestoreUpdate {
public:
    explicit TRestoreUpdate(DbConnection& AConnection);
    ~TRestoreUpdate();
    TRestoreUpdate(const TRestoreUpdate&) = delete;
    TRestoreUpdate& operator=(const TRestoreUpdate&) = delete;

private:
    friend class TQovRestore;
    DbConnection& FConnection;
    std::unique_ptr<DbRowWriter> FWriter;
};

// One 32-bit value of a Restore row split into its parts, read without sign:
// two 16-bit words (left high) or four bytes (Byteleft1 highest).
class TQovWordBytes {
public:
    explicit TQovWordBytes(qint64 AValue = 0);

    int Wordleft() const { return int((FValue >> 16) & 0xFFFF); }
    int Wordright() const { return int(FValue & 0xFFFF); }
    int Byteleft1() const { return int((FValue >> 24) & 0xFF); }
    int Byteleft2() const { return int((FValue >> 16) & 0xFF); }
    int Byteright1() const { return int((FValue >> 8) & 0xFF); }
    int Byteright2() const { return int(FValue & 0xFF); }

private:
    quint32 FValue;
};

// One side of the score sheet of a running match.
class TQovRestoreData {
public:
    // The visits of the current leg: score ";" points left ";" per filled row.
    QString Scorestext;
    int Points = 0;
    int Darts = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maximums = 0;
    int Bestleg = 0;
    int Highestout = 0;
    int PlayerId = 0;
    int Currentpos = 0;
    int Rowcount = 0;
    int Scores = 0;
    int Legs = 0;
    int Sets = 0;
    int Totalinleg = 0;
    int Pairplayer1 = 0;
    int Pairplayer2 = 0;
    int Teamplayer1 = 0;
    int Teamplayer2 = 0;
    int Teamplayer3 = 0;
    int Teamplayer4 = 0;
    int Teamplayer5 = 0;
    int Pointsleft = 0;
    int Dartsused = 0;
    int TeamId = 0;
};

// The state of a running match, kept in one row of table Restore per match so
// that the match can be resumed after the program was closed or crashed.
class TQovRestore {
public:
    QString Title;
    int MatchId = 0;
    QDateTime MatchDate;
    TQovRestoreData Leftside;
    TQovRestoreData Rightside;
    bool Side = false;
    int Legnum = 0;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    bool Tiebreak = false;
    int Playertype = 0;
    bool Setsmatch = false;
    int Startfrom = 0;
    int Gametype = 0;
    int Matchtype = 0;
    bool Myturn = false;
    bool Startedmatch = false;
    bool PlayallLegs = false;
    int Legnumber = 0;

    // Writes the match's row (appended when missing) with the current date
    // and time. AFirst tells that the match has no row yet: it is added at
    // once. AUpdate, the kept update of AConnection, serves when given.
    qov::Result<void> Save(int AMatchId, qov::DbConnection& AConnection, bool AFirst = false,
                           TRestoreUpdate* AUpdate = nullptr) const;
    // Fills the object from the match's row; a row in the older form (darts
    // of both sides packed into Darts) is rewritten in the current form.
    // Without a row the object is left as it was. True when a row was read;
    // a failure when the row cannot be read or rewritten.
    qov::Result<bool> Load(int AMatchId, qov::DbConnection& AConnection);
};

// The matches that can be resumed, newest first.
class TQovRestorematch {
public:
    explicit TQovRestorematch(qov::DbConnection& AConnection);

    int MatchId = 0;
    QString Title;
    QDateTime Matchdate;

    // The newest restorable match; MatchId 0 when there is none.
    void Fillnewest();

    // Clears the list and adds every restorable match, newest first, equal
    // dates by title: the date and time, "-" and the title, with the match id.
    void Fillrestorelist(QVector<qov::TQovListItem>& AList);

private:
    qov::DbConnection& FConnection;
};

// Deletes the backup of a match (nothing when it has none).
qov::Result<void> DeleteRestoreRow(int AMatchId, qov::DbConnection& AConnection);

}  // namespace qov
