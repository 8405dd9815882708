/*
 * Saves the state of a running match as a row of the Restore table and reads it back. Many ids and
 * counters are stored twice: packed together in number columns, and whole in two text columns.
 * Load reads the packed values first and then replaces them with the whole ones where the text is
 * complete. The column list, the binding in Save and the unpacking in Load describe the same
 * layout and have to change together. TRestoreUpdate keeps the update statement ready for repeated
 * saves, and TQovRestorematch lists the backups by date, newest first.
 */
#include "storage/records/QovRestore.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "platform/DbRowWriter.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace qov {

namespace restoreCol = columns::restore;

namespace {

// The ids of one side in their stored order (const or not, as the side).
template <class Side> auto SideIdFields(Side& ASide)
{
    // The order is part of the stored format, as the text carries no names: swapping two fields
    // would make existing rows load into the wrong ones. Nine ids a side make 18 numbers in the
    // text. The pointers lead into ASide, so they are valid only while it lives.
    return std::array{&ASide.PlayerId,    &ASide.Pairplayer1, &ASide.Pairplayer2,
                      &ASide.Teamplayer1, &ASide.Teamplayer2, &ASide.Teamplayer3,
                      &ASide.Teamplayer4, &ASide.Teamplayer5, &ASide.TeamId};
}

// The counters of one side that the packed columns cut, in stored order.
template <class Side> auto SideValueFields(Side& ASide)
{
    // Twelve counters a side make 24 numbers. The same rule as for the ids holds: a changed order
    // misreads existing rows, and a changed count makes ReadSideFields turn them down. Points,
    // Darts and Maximums aren't here, as they have columns of their own.
    return std::array{&ASide.Bestleg, &ASide.Highestout, &ASide.Rowcount,   &ASide.Currentpos,
                      &ASide.Legs,    &ASide.Sets,       &ASide.Scores,     &ASide.Tons,
                      &ASide.Tonplus, &ASide.Totalinleg, &ASide.Pointsleft, &ASide.Dartsused};
}

// The fields of both sides, left first, as one text ("1;2;3").
template <class Fields>
QString SideFieldsText(const TQovRestoreData& ALeft, const TQovRestoreData& ARight, Fields AFields)
{
    // Written after every visit: the digits go straight into one buffer, a
    // value of at most 11 characters and its separator each.
    std::array<char, 2 * std::tuple_size_v<decltype(AFields(ALeft))> * 12> text;
    // Points behind the last character written; while it is still at the start, no value has been
    // written.
    char* at = text.data();
    for (const TQovRestoreData* side : {&ALeft, &ARight})
        for (const int* value : AFields(*side)) {
            // The separator goes before each value but the first, so the text doesn't end in ";",
            // which would read back as an extra empty part.
            if (at != text.data())
                *at++ = ';';
            // to_chars writes no terminating zero, so the length is worked out from the pointers
            // at the end. The longest int, -2147483648, has 11 characters and fits the 12 reserved
            // with its separator.
            at = std::to_chars(at, text.data() + text.size(), *value).ptr;
        }
    return QString::fromLatin1(text.data(), at - text.data());
}

// Reads what SideFieldsText wrote; false (nothing changed) for a row that has
// none or holds something else.
template <class Fields>
bool ReadSideFields(const QString& AText, TQovRestoreData& ALeft, TQovRestoreData& ARight, Fields AFields)
{
    // An empty text splits into one empty part, so it fails the count check below just as a text
    // with too few or too many values does.
    const QStringList parts = AText.split(u';');
    const std::size_t perSide = AFields(ALeft).size();
    if (std::size_t(parts.size()) != 2 * perSide)
        return false;
    // All parts are converted before the first field is set; a bad last part therefore leaves both
    // sides as they were.
    std::vector<int> values(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[std::size_t(i)] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    // Runs through the sides in the order in which they were written: with nine ids, values 0 to 8
    // go to the left side and 9 to 17 to the right.
    std::size_t next = 0;
    for (TQovRestoreData* side : {&ALeft, &ARight})
        for (int* value : AFields(*side))
            *value = values[next++];
    return true;
}

// The generic lambdas let one argument serve both directions: SideFieldsText calls it with const
// sides, ReadSideFields with sides it can change. A function template couldn't be passed on
// without fixing its type first.
const auto kIds = [](auto& ASide) { return SideIdFields(ASide); };
const auto kValues = [](auto& ASide) { return SideValueFields(ASide); };

// Read as 64 bits, since a packed value with its top bit set can exceed the range of a signed
// 32-bit int.
TQovWordBytes Packed(qov::DbFieldReader& ARow, QLatin1StringView AColumn)
{
    return TQovWordBytes(ARow.Int64(AColumn));
}

bool OpenRow(qov::DbQuery& AQuery, int AMatchId)
{
    return AQuery.Open(QStringLiteral("SELECT * FROM Restore WHERE MatchId=?"), {AMatchId});
}

// The update and the insert of a backup row: the columns in the order Save
// binds them. A backup without a title of its own takes the match's title
// from the match log in the same statement: the match log's title changes
// when the players of a running match do.
const std::pair<QString, QString>& RestoreWrites()
{
    // These are 41 columns. One added here extends both statements by itself, but Save must then
    // bind its value at the same position or all later values shift.
    static const QLatin1StringView kColumns[] = {
        restoreCol::MatchId,       restoreCol::Matchdate,     restoreCol::ScoreL,          restoreCol::ScoreR,
        restoreCol::Side,          restoreCol::PointsL,       restoreCol::PointsR,         restoreCol::PlayerId,
        restoreCol::Darts,         restoreCol::Dartsl,        restoreCol::Dartsr,          restoreCol::Legshot,
        restoreCol::Rowcountpos,   restoreCol::Setactive,     restoreCol::SetLegsWon,      restoreCol::Legswon,
        restoreCol::ScoresEntered, restoreCol::Legnum,        restoreCol::TonTonpMaxL,     restoreCol::TonTonpMaxR,
        restoreCol::MaxL,          restoreCol::MaxR,          restoreCol::TotalInLeg,      restoreCol::PairPlayerL,
        restoreCol::PairPlayerR,   restoreCol::TeamPlayer12L, restoreCol::TeamPlayer34L,   restoreCol::TeamPlayer12R,
        restoreCol::TeamPlayer34R, restoreCol::TeamPlayer5,   restoreCol::StartPoints,     restoreCol::Pointsleft,
        restoreCol::BestOfLegSets, restoreCol::DartsUsed,     restoreCol::GameMatchFormat, restoreCol::MyTurnStartTie,
        restoreCol::Playertype,    restoreCol::TeamId,        restoreCol::PlayAllLegs,     restoreCol::SideIds,
        restoreCol::SideValues,
    };
    // Holds two placeholders, the title and the match id. The title from Matchlog is used when the
    // first is bound as NULL.
    static const QString kTitle = QStringLiteral("COALESCE(?,(SELECT Title FROM Matchlog WHERE Id=?))");
    // Built once, on the first call, and then shared. The lambda uses kTitle, so kTitle has to be
    // declared before it.
    static const std::pair<QString, QString> kWrites = [] {
        QStringList names;
        QStringList assignments;
        for (const QLatin1StringView column : kColumns) {
            names << QString(column);
            assignments << QString(column) + QStringLiteral("=?");
        }
        const QStringList marks(names.size(), QStringLiteral("?"));
        return std::pair<QString, QString>{
            QStringLiteral("UPDATE Restore SET ") + assignments.join(u',') + QStringLiteral(",Title=") + kTitle
                + QStringLiteral(" WHERE MatchId=?"),
            QStringLiteral("INSERT INTO Restore (") + names.join(u',') + QStringLiteral(",Title) VALUES (")
                + marks.join(u',') + u',' + kTitle + u')'};
    }();
    return kWrites;
}

}  // namespace

// Save uses this writer only when it is called with the same connection object.
TRestoreUpdate::TRestoreUpdate(qov::DbConnection& AConnection)
    : FConnection(AConnection), FWriter(std::make_unique<qov::DbRowWriter>(AConnection, RestoreWrites().first))
{
    // A match's first backup makes its row.
    AConnection.Prepare(RestoreWrites().second);
}

// Defined here, where DbRowWriter is a complete type, because destroying FWriter needs that.
TRestoreUpdate::~TRestoreUpdate() = default;

// Keeps the low 32 bits, so a packed value gives the same bits whether it was read as signed or
// unsigned: -1 becomes 4294967295.
TQovWordBytes::TQovWordBytes(qint64 AValue) : FValue(quint32(AValue & 0xFFFFFFFF)) {}

// With AFirst the update is skipped and the row is inserted at once, so it is meant for a match
// that has no backup yet. Without it the update runs first and its row count decides whether an
// insert follows. AUpdate may be null. AMatchId picks the row to update while the MatchId field is
// written into it, so the two must agree.
qov::Result<void> TQovRestore::Save(int AMatchId, qov::DbConnection& AConnection, bool AFirst,
                                    TRestoreUpdate* AUpdate) const
{
    const std::pair<QString, QString>& writes = RestoreWrites();
    const TQovRestoreData& l = Leftside;
    const TQovRestoreData& r = Rightside;
    // The time of this save, not of the match; Fillnewest and Fillrestorelist sort by it.
    const QString matchdate = qov::DbDateTimeText(QDateTime::currentDateTime());
    // Binds the columns, the title and the match of the title; returns the
    // next position.
    const auto bindRow = [&](qov::DbRowWriter& AWriter) {
        // Positions start at 1 and each call below moves on by one, so the order of the calls is
        // the order of the columns.
        int at = 1;
        const auto value = [&](const auto& AValue) { AWriter.Bind(at++, AValue); };
        const auto flag = [&](bool AValue) { AWriter.BindFlag(at++, AValue); };
        value(MatchId);
        value(matchdate);
        value(l.Scorestext);
        value(r.Scorestext);
        flag(Side);
        value(l.Points);
        value(r.Points);
        // A word ends at 65535, so an id such as 70000 doesn't fit here; the whole copy in SideIds
        // carries it.
        value(qov::PackWords(l.PlayerId, r.PlayerId));
        // Zero in Darts tells Load that the darts are in the two columns that follow; any other
        // value would be unpacked as the older form.
        value(0);
        value(l.Darts);
        value(r.Darts);
        // Left side first, two bytes each; Load takes the four bytes apart in this order.
        value(qov::PackBytes(l.Bestleg, l.Highestout, r.Bestleg, r.Highestout));
        value(qov::PackBytes(l.Rowcount, l.Currentpos, r.Rowcount, r.Currentpos));
        flag(Setsmatch);
        value(qov::PackWords(l.Sets, r.Sets));
        value(qov::PackWords(l.Legs, r.Legs));
        value(qov::PackWords(l.Scores, r.Scores));
        value(Legnum);
        value(qov::PackWords(l.Tons, l.Tonplus));
        value(qov::PackWords(r.Tons, r.Tonplus));
        value(l.Maximums);
        value(r.Maximums);
        value(qov::PackWords(l.Totalinleg, r.Totalinleg));
        value(qov::PackWords(l.Pairplayer1, l.Pairplayer2));
        value(qov::PackWords(r.Pairplayer1, r.Pairplayer2));
        value(qov::PackWords(l.Teamplayer1, l.Teamplayer2));
        value(qov::PackWords(l.Teamplayer3, l.Teamplayer4));
        value(qov::PackWords(r.Teamplayer1, r.Teamplayer2));
        value(qov::PackWords(r.Teamplayer3, r.Teamplayer4));
        value(qov::PackWords(l.Teamplayer5, r.Teamplayer5));
        value(Startfrom);
        value(qov::PackWords(l.Pointsleft, r.Pointsleft));
        value(qov::PackWords(BestOfLegs, BestOfSets));
        value(qov::PackWords(l.Dartsused, r.Dartsused));
        value(qov::PackWords(Gametype, Matchtype));
        // Three flags in one number; the fourth byte is a constant 0 that Load doesn't read.
        value(qov::PackBytes(Myturn ? 1 : 0, Startedmatch ? 1 : 0, Tiebreak ? 1 : 0, 0));
        value(Playertype);
        value(qov::PackWords(l.TeamId, r.TeamId));
        flag(PlayallLegs);
        // The ids and the counters of both sides, each kept whole: the packed
        // columns keep only 16 bits of an id or a counter and 8 of a row count.
        value(SideFieldsText(l, r, kIds));
        value(SideFieldsText(l, r, kValues));
        // The 41 columns are bound by now; the title and the match id fill positions 42 and 43,
        // the two placeholders of the COALESCE.
        value(Title);
        value(MatchId);
        // This is 44, the place of the match id in the update's WHERE. The insert has no such
        // placeholder and ignores it.
        return at;
    };
    // One statement while the row is there (every visit after the first);
    // the row is added only when the update found none.
    if (!AFirst) {
        // Declared outside the expression below so that a writer made for this call lives as long
        // as the reference to it.
        std::optional<qov::DbRowWriter> once;
        // A prepared statement belongs to its connection, so the shared writer is taken only if it
        // was made for this one; otherwise a writer is made for this single save.
        qov::DbRowWriter& update = AUpdate && &AUpdate->FConnection == &AConnection
                                       ? *AUpdate->FWriter
                                       : once.emplace(AConnection, writes.first);
        // bindRow runs first, as its result is the position for AMatchId.
        update.Bind(bindRow(update), AMatchId);
        if (!update.Execute())
            return qov::WriteFailed(AConnection.LastError());
        // No row changed means that the match has no backup yet, and the insert below makes it.
        if (AConnection.RowsAffected() > 0)
            return {};
    }
    qov::DbRowWriter insert(AConnection, writes.second);
    bindRow(insert);
    if (!insert.Execute())
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

// Gives true when a backup was read and false when the match has none, in which case the object is
// unchanged. The fields are filled as the row is read, so a failure while rewriting an older row
// at the end leaves them already changed.
qov::Result<bool> TQovRestore::Load(int AMatchId, qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    if (!OpenRow(query, AMatchId))
        return qov::Failure{query.LastError()};
    if (query.IsEmpty())
        return false;
    qov::DbFieldReader::Cache fieldIndexes;
    qov::DbFieldReader row(query, fieldIndexes);
    TQovRestoreData& l = Leftside;
    TQovRestoreData& r = Rightside;

    Title = row.String(restoreCol::Title);
    MatchId = row.Integer(restoreCol::MatchId);
    Side = row.Boolean(restoreCol::Side);
    Setsmatch = row.Boolean(restoreCol::Setactive);
    Legnum = row.Integer(restoreCol::Legnum);
    Startfrom = row.Integer(restoreCol::StartPoints);
    Playertype = row.Integer(restoreCol::Playertype);
    PlayallLegs = row.Boolean(restoreCol::PlayAllLegs);

    // The same byte order as in Save: turn, started, tiebreak.
    const TQovWordBytes flags = Packed(row, restoreCol::MyTurnStartTie);
    Myturn = flags.Byteleft1() != 0;
    Startedmatch = flags.Byteleft2() != 0;
    Tiebreak = flags.Byteright1() != 0;

    const TQovWordBytes bestOf = Packed(row, restoreCol::BestOfLegSets);
    BestOfLegs = bestOf.Wordleft();
    BestOfSets = bestOf.Wordright();
    const TQovWordBytes format = Packed(row, restoreCol::GameMatchFormat);
    Gametype = format.Wordleft();
    Matchtype = format.Wordright();

    l.Scorestext = row.String(restoreCol::ScoreL);
    l.Points = row.Integer(restoreCol::PointsL);
    r.Scorestext = row.String(restoreCol::ScoreR);
    r.Points = row.Integer(restoreCol::PointsR);

    // A byte holds at most 255; larger values come from SideValues further down.
    const TQovWordBytes legshot = Packed(row, restoreCol::Legshot);
    l.Bestleg = legshot.Byteleft1();
    l.Highestout = legshot.Byteleft2();
    r.Bestleg = legshot.Byteright1();
    r.Highestout = legshot.Byteright2();
    const TQovWordBytes rows = Packed(row, restoreCol::Rowcountpos);
    l.Rowcount = rows.Byteleft1();
    l.Currentpos = rows.Byteleft2();
    r.Rowcount = rows.Byteright1();
    r.Currentpos = rows.Byteright2();

    // Takes one packed column apart into two fields. The parameters name the halves of the number,
    // not the sides of the match: for TonTonpMaxL both targets belong to the left side.
    const auto words = [&row](QLatin1StringView AColumn, int& ALeft, int& ARight) {
        const TQovWordBytes value = Packed(row, AColumn);
        ALeft = value.Wordleft();
        ARight = value.Wordright();
    };
    words(restoreCol::SetLegsWon, l.Sets, r.Sets);
    words(restoreCol::Legswon, l.Legs, r.Legs);
    words(restoreCol::PlayerId, l.PlayerId, r.PlayerId);
    words(restoreCol::ScoresEntered, l.Scores, r.Scores);
    words(restoreCol::TonTonpMaxL, l.Tons, l.Tonplus);
    words(restoreCol::TonTonpMaxR, r.Tons, r.Tonplus);
    words(restoreCol::TotalInLeg, l.Totalinleg, r.Totalinleg);
    words(restoreCol::Pointsleft, l.Pointsleft, r.Pointsleft);
    words(restoreCol::DartsUsed, l.Dartsused, r.Dartsused);
    words(restoreCol::TeamId, l.TeamId, r.TeamId);
    words(restoreCol::PairPlayerL, l.Pairplayer1, l.Pairplayer2);
    words(restoreCol::PairPlayerR, r.Pairplayer1, r.Pairplayer2);
    words(restoreCol::TeamPlayer12L, l.Teamplayer1, l.Teamplayer2);
    words(restoreCol::TeamPlayer34L, l.Teamplayer3, l.Teamplayer4);
    words(restoreCol::TeamPlayer12R, r.Teamplayer1, r.Teamplayer2);
    words(restoreCol::TeamPlayer34R, r.Teamplayer3, r.Teamplayer4);
    words(restoreCol::TeamPlayer5, l.Teamplayer5, r.Teamplayer5);
    // A row written before the ids and counters were kept whole has only the
    // packed values.
    ReadSideFields(row.String(restoreCol::SideIds), l, r, kIds);
    // Has to come after the packed columns, or their cut values would overwrite the whole ones.
    // Ids and counters are checked separately, so one text can be used while the other is missing.
    // A false result needs no handling, since the packed values then stay.
    ReadSideFields(row.String(restoreCol::SideValues), l, r, kValues);
    l.Maximums = row.Integer(restoreCol::MaxL);
    r.Maximums = row.Integer(restoreCol::MaxR);

    const qint64 packedDarts = row.Int64(restoreCol::Darts);
    // Rows written by Save end here, as they hold 0 in Darts.
    if (packedDarts == 0) {
        l.Darts = row.Integer(restoreCol::Dartsl);
        r.Darts = row.Integer(restoreCol::Dartsr);
        return true;
    }
    // The older form kept the darts of both sides packed in Darts.
    const TQovWordBytes darts(packedDarts);
    l.Darts = darts.Wordleft();
    r.Darts = darts.Wordright();
    // Brings the row into the present form, so loading an older backup also writes to the
    // database. With Darts set to 0 the next Load reads Dartsl and Dartsr and doesn't unpack
    // again.
    query.Edit();
    query.SetValue(restoreCol::Dartsl, l.Darts);
    query.SetValue(restoreCol::Dartsr, r.Darts);
    query.SetValue(restoreCol::Darts, 0);
    if (!query.Post())
        return qov::Failure{query.LastError()};
    return true;
}

TQovRestorematch::TQovRestorematch(qov::DbConnection& AConnection) : FConnection(AConnection) { }

// MatchId is 0 afterwards when there is no backup or the query failed. Title and Matchdate keep
// their earlier values then, so check MatchId before using them.
void TQovRestorematch::Fillnewest()
{
    MatchId = 0;
    qov::DbQuery query(&FConnection);
    if (query.Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title LIMIT 1"))
        && !query.IsEmpty()) {
        MatchId = query.AsInteger(restoreCol::MatchId);
        Title = query.AsString(restoreCol::Title);
        Matchdate = query.AsDateTime(restoreCol::Matchdate);
    }
}

// The list is emptied first, so a failed query leaves it empty and looks the same to the caller as
// having no backups.
void TQovRestorematch::Fillrestorelist(qov::TQovItemList& AList)
{
    AList.clear();
    qov::DbQuery query(&FConnection);
    if (!query.Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title")))
        return;
    // Each entry shows date and title joined by "-" and carries the match id, by which the chosen
    // backup can be loaded.
    for (query.First(); !query.Eof(); query.Next())
        AList.push_back(
            {qov::DateTimeToStr(query.AsDateTime(restoreCol::Matchdate)) + u'-' + query.AsString(restoreCol::Title),
             query.AsInteger(restoreCol::MatchId)});
}

// A match without a backup isn't an error: the DELETE then finds nothing to remove.
qov::Result<void> DeleteRestoreRow(int AMatchId, qov::DbConnection& AConnection)
{
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Restore WHERE MatchId=?"), {AMatchId}))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
