#pragma once

#include "domain/knockout/EntryNames.h"
#include "domain/knockout/ExchangeRows.h"
#include "domain/util/QovResult.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qov {

// The draw exchange file (".dre"): a knockout tournament with its round
// formats, its draw rows and the entries they refer to, carried to another
// database. The file is a database of the program whose tables keep the
// program's column declarations and the ids of the database the draw came
// from. Here the file's content is plain data: DrawExchangeCheck holds the
// rules its rows keep, which the reader of a file and the export apply
// alike, and ReadDrawExchange checks the rows of a file whole and refuses a
// bad one, naming the table and the row at fault.

struct TExchangeTournament {
    int Id = 0;
    QString Name;
    QString Description;
    int Playertype = 0;
    // The new-tournament window's list (EntryKindOf tells the entries).
    int MatchType = 0;
    // 0 ... 8 for 8 ... 2048 places.
    int Drawtype = 0;
    QDateTime TheDate;
    int Groups = 1;
    int Sessions = 1;
    QString Header;
    QString Footer;
    int Seeds = 0;
    int Startfrom = 501;
};

struct TExchangeFormat {
    int FormatFrom = 0;
    int FormatTo = 0;
    int Startfrom = 0;
    int BestOfLegs = 0;
    int BestOfSets = 0;
};

// One Draw row: a place of a box.
struct TExchangeDrawRow {
    int Matchnum = 0;
    bool Upper = false;
    // 0 for an empty place, ByeId for the bye, else an entry of the file.
    int PlayerId = 0;
    int Legswon = 0;
    QString BTime;
    QString Board;
    // As the database stores it ("yyyy-MM-dd HH:mm:ss"); empty: none.
    QString TheDate;
    bool Paid = false;
    // The toss: 1 on the row of the side that throws first.
    int Start = 0;
    QString Marker;
    int Seed = 0;
    // How a message names the row in its file.
    TExchangeRowName Row;
};

struct TExchangeTeam {
    int Id = 0;
    QString Name;
    QString ShortName;
    int County = 0;
    int Division = 0;
    int FlagId = 0;
};

struct TExchangePlayer {
    int Id = 0;
    QString Name;
    QString Firstname;
    QString Lastname;
    // 0 or a team of the file.
    int Team = 0;
    QDate BirthDate;
    int Playertype = 0;
    QString Player;
    QString Soundfile;
    QString Suf;
    bool Paid = true;
};

// A pair, a triple or a team of four: its players in their places (0 for a
// place not used, the fifth of a team of four).
struct TExchangeEntry {
    int Id = 0;
    std::vector<int> Members;
    int Playertype = 0;
    QString TeamName;
    QString DisplayName;
    // 0 or a team of the file.
    int TeamId = 0;
    bool Paid = true;
};

struct TDrawExchange {
    TExchangeTournament Tournament;
    std::vector<TExchangeFormat> Formats;
    std::vector<TExchangeDrawRow> Draw;
    std::vector<TExchangeTeam> Teams;
    std::vector<TExchangePlayer> Players;
    // The pairs, triples or teams of four of the draw, by its kind.
    std::vector<TExchangeEntry> Entries;

    TDrawEntryKind Kind() const { return EntryKindOf(Tournament.MatchType); }
};

// The table that holds the entries of a kind ("Players", "Pairs",
// "Triples", "FourPersTeam", "Teams"), and the member places of its rows
// (0 for players and teams; a team of four has a fifth place that may be 0).
QString EntryTableOf(TDrawEntryKind AKind);
int MemberPlacesOf(TDrawEntryKind AKind);
int RequiredMembersOf(TDrawEntryKind AKind);

// The rules of the rows of a file: one tournament of 8 to 2048 places with a
// known match type, its formats and draw rows, and every entry, player and
// team they refer to; every value a whole number where one is stored, and no
// text longer than its column. The tables are read one after another, each
// row checked as it comes (also against the tables read before) and handed
// on as the file keeps it; the first fault is kept as "Table <name>, the row
// of Id <id>: <what>" (TExchangeRowName), and nothing is read after it. The
// tournament comes first and the draw's teams, players and entries in that
// order; draw rows read before the table of their entries have their entries
// checked by Finish, which names the fault a reading in the order
// Tournament, Tourformat, Teams, Players, entries, Draw meets first.
class DrawExchangeCheck {
public:
    explicit DrawExchangeCheck(TExchangeTextLimit ATextLimit);

    // A table the file lacks: refused.
    void Missing(const QString& ATable);

    TExchangeTournament ReadTournament(ExchangeTableRows& ARows);
    void ReadFormats(ExchangeTableRows& ARows, const std::function<void(const TExchangeFormat&)>& ATake);
    void ReadDraw(ExchangeTableRows& ARows, const std::function<void(const TExchangeDrawRow&)>& ATake);
    void ReadTeams(ExchangeTableRows& ARows, const std::function<void(const TExchangeTeam&)>& ATake);
    void ReadPlayers(ExchangeTableRows& ARows, const std::function<void(const TExchangePlayer&)>& ATake);
    // The pairs, triples or teams of four of the tournament's match type.
    void ReadEntries(ExchangeTableRows& ARows, const std::function<void(const TExchangeEntry&)>& ATake);

    // Whether a fault has been found so far.
    bool Failed() const { return FFault.Found() || FDrawFault.Found(); }
    // After the last table: the first fault of the file, if any.
    const ExchangeFault& Finish();
    // The first fault found so far, by Finish once it has been called.
    const ExchangeFault& Fault() const { return FFault; }

private:
    bool Begin(ExchangeTableRows& ARows, std::initializer_list<QString> AKeys, ExchangeFault& AFault);
    template <class TRead>
    void Rows(ExchangeTableRows& ARows, std::initializer_list<QString> AKeys, ExchangeFault& AFault, TRead ARead);
    void RequireTournament(const ExchangeRow& ARow) const;
    int UniqueId(const ExchangeRow& ARow, QSet<int>& AIds) const;
    int TeamReference(const ExchangeRow& ARow, const QString& AColumn) const;
    // The ids of a table's rows, and whether the table has been read.
    struct TReadIds {
        QSet<int> Ids;
        bool Read = false;
    };
    // The teams, players or entries that the draw's kind places in the draw.
    const TReadIds& EntriesOfKind() const;

    TExchangeTextLimit FTextLimit;
    ExchangeFault FFault;
    TExchangeTournament FTournament;
    TReadIds FTeams;
    TReadIds FPlayers;
    TReadIds FEntries;
    // Draw rows read before their entries: the first fault of the draw
    // itself (the row it was found in, and whether before the row's entry
    // was due to be checked), and each row's entry, to be checked by Finish.
    bool FDrawBeforeEntries = false;
    QString FDrawName;
    ExchangeFault FDrawFault;
    std::size_t FDrawFaultRow = 0;
    bool FDrawFaultBeforeEntry = false;
    std::vector<std::pair<TExchangeRowName, int>> FDrawEntries;
};

// Checks every row of a file's tables and gives its draw, or refuses the file
// at its first fault.
Result<TDrawExchange> ReadDrawExchange(const TExchangeTables& ATables, const TExchangeTextLimit& ATextLimit);

}  // namespace qov
