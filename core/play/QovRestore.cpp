/*
 * Stores the state of a running match in the Restore table and brings it back. Save writes most
 * counters and ids twice, packed into shared number columns and whole in the texts SideIds and
 * SideValues. Load unpacks the numbers first and then lets the whole values replace them, so rows
 * without the texts still load. TQovRestorematch reads just date, title and match id, to offer the
 * stored matches for choice.
 */
#include "core/play/QovRestore.h"

#include "core/db/ColumnNames.h"
#include "core/util/FreeRoutines.h"
#include "core/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"

#include <QStringList>

#include <array>
#include <vector>

namespace qov {

namespace {

namespace col = columns::restore;

// The ids of one side in their stored order (const or not, as the side).
template <class Side>
auto SideIdFields(Side& ASide)
{
    // The order is part of the stored format, as SideIds holds bare numbers without names. Nine
    // fields a side make 18 numbers. After a reordering, old rows would load into the wrong fields
    // unnoticed; after adding a field, their count no longer fits and the packed values are used.
    return std::array{&ASide.PlayerId,    &ASide.Pairplayer1, &ASide.Pairplayer2, &ASide.Teamplayer1, &ASide.Teamplayer2,
                      &ASide.Teamplayer3, &ASide.Teamplayer4, &ASide.Teamplayer5, &ASide.TeamId};
}

// The counters of one side that the packed columns cut, in stored order.
template <class Side>
auto SideValueFields(Side& ASide)
{
    // Twelve fields a side, so SideValues holds 24 numbers, under the same rule of order as the
    // ids. Points, Darts and Maximums are absent because each side has a column of its own for
    // them.
    return std::array{&ASide.Bestleg,    &ASide.Highestout, &ASide.Rowcount, &ASide.Currentpos,
                      &ASide.Legs,       &ASide.Sets,       &ASide.Scores,   &ASide.Tons,
                      &ASide.Tonplus,    &ASide.Totalinleg, &ASide.Pointsleft, &ASide.Dartsused};
}

// The fields of both sides, left first, as one text ("1;2;3").
template <class Fields>
QString SideFieldsText(const TQovRestoreData& ALeft, const TQovRestoreData& ARight, Fields AFields)
{
    QStringList values;
    for (const TQovRestoreData* side : {&ALeft, &ARight})
        for (const int* value : AFields(*side))
            values << QString::number(*value);
    return values.join(u';');
}

// Reads what SideFieldsText wrote; false (nothing changed) for a row that has
// none or holds something else.
template <class Fields>
bool ReadSideFields(const QString& AText, TQovRestoreData& ALeft, TQovRestoreData& ARight, Fields AFields)
{
    // A row without the text splits into a single part, which fails the count check below.
    const QStringList parts = AText.split(u';');
    const std::size_t perSide = AFields(ALeft).size();
    if (std::size_t(parts.size()) != 2 * perSide)
        return false;
    // All numbers are parsed into a separate list first, so a bad one near the end can't leave the
    // sides half overwritten.
    std::vector<int> values(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[std::size_t(i)] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    std::size_t next = 0;
    for (TQovRestoreData* side : {&ALeft, &ARight})
        for (int* value : AFields(*side))
            *value = values[next++];
    return true;
}

// A function template can't be passed as an argument, a generic lambda can. It accepts the const
// sides of Save and the writable ones of Load.
const auto kIds = [](auto& ASide) { return SideIdFields(ASide); };
const auto kValues = [](auto& ASide) { return SideValueFields(ASide); };

TQovWordBytes Packed(qov::DbFieldReader& ARow, QLatin1StringView AColumn)
{
    return TQovWordBytes(ARow.Int64(AColumn));
}

bool OpenRow(qov::DbQuery& AQuery, int AMatchId)
{
    return AQuery.Open(QStringLiteral("SELECT * FROM Restore WHERE MatchId=?"), {AMatchId});
}

}  // namespace

// Keeps the low 32 bits, so a packed number stored as negative gives the same bits as its unsigned
// form: -1 becomes 0xFFFFFFFF.
TQovWordBytes::TQovWordBytes(qint64 AValue) : FValue(quint32(AValue & 0xFFFFFFFF)) {}

// The row is searched by AMatchId but written with the member MatchId, so both must name the same
// match for a later Load to find it. Matchdate is set to the current time on each save, which
// Fillnewest relies on.
bool TQovRestore::Save(int AMatchId, qov::DbConnection& AConnection) const
{
    qov::DbQuery query(&AConnection);
    if (!OpenRow(query, AMatchId))
        return false;
    // No row yet is no error: one is appended. Otherwise the found row is overwritten, so repeated
    // saves of a match reuse it.
    query.EditOrAppend();
    const TQovRestoreData& l = Leftside;
    const TQovRestoreData& r = Rightside;
    const auto set = [&query](QLatin1StringView AColumn, const QVariant& AValue) {
        query.SetValue(AColumn, AValue);
    };
    set(col::Title, Title);
    set(col::MatchId, MatchId);
    set(col::Matchdate, QDateTime::currentDateTime());
    set(col::ScoreL, l.Scorestext);
    set(col::ScoreR, r.Scorestext);
    set(col::Side, Side);
    set(col::PointsL, l.Points);
    set(col::PointsR, r.Points);
    set(col::PlayerId, qov::PackWords(l.PlayerId, r.PlayerId));
    set(col::Darts, 0);
    set(col::Dartsl, l.Darts);
    set(col::Dartsr, r.Darts);
    set(col::Legshot, qov::PackBytes(l.Bestleg, l.Highestout, r.Bestleg, r.Highestout));
    set(col::Rowcountpos, qov::PackBytes(l.Rowcount, l.Currentpos, r.Rowcount, r.Currentpos));
    set(col::Setactive, Setsmatch);
    set(col::SetLegsWon, qov::PackWords(l.Sets, r.Sets));
    set(col::Legswon, qov::PackWords(l.Legs, r.Legs));
    set(col::ScoresEntered, qov::PackWords(l.Scores, r.Scores));
    set(col::Legnum, Legnum);
    set(col::TonTonpMaxL, qov::PackWords(l.Tons, l.Tonplus));
    set(col::TonTonpMaxR, qov::PackWords(r.Tons, r.Tonplus));
    set(col::MaxL, l.Maximums);
    set(col::MaxR, r.Maximums);
    set(col::TotalInLeg, qov::PackWords(l.Totalinleg, r.Totalinleg));
    set(col::PairPlayerL, qov::PackWords(l.Pairplayer1, l.Pairplayer2));
    set(col::PairPlayerR, qov::PackWords(r.Pairplayer1, r.Pairplayer2));
    set(col::TeamPlayer12L, qov::PackWords(l.Teamplayer1, l.Teamplayer2));
    set(col::TeamPlayer34L, qov::PackWords(l.Teamplayer3, l.Teamplayer4));
    set(col::TeamPlayer12R, qov::PackWords(r.Teamplayer1, r.Teamplayer2));
    set(col::TeamPlayer34R, qov::PackWords(r.Teamplayer3, r.Teamplayer4));
    set(col::TeamPlayer5, qov::PackWords(l.Teamplayer5, r.Teamplayer5));
    set(col::StartPoints, Startfrom);
    set(col::Pointsleft, qov::PackWords(l.Pointsleft, r.Pointsleft));
    set(col::BestOfLegSets, qov::PackWords(BestOfLegs, BestOfSets));
    set(col::DartsUsed, qov::PackWords(l.Dartsused, r.Dartsused));
    set(col::GameMatchFormat, qov::PackWords(Gametype, Matchtype));
    set(col::MyTurnStartTie, qov::PackBytes(Myturn ? 1 : 0, Startedmatch ? 1 : 0, Tiebreak ? 1 : 0, 0));
    set(col::Playertype, Playertype);
    set(col::TeamId, qov::PackWords(l.TeamId, r.TeamId));
    set(col::PlayAllLegs, PlayallLegs);
    // The ids and the counters of both sides, each kept whole: the packed
    // columns keep only 16 bits of an id or a counter and 8 of a row count.
    set(col::SideIds, SideFieldsText(l, r, kIds));
    set(col::SideValues, SideFieldsText(l, r, kValues));
    return query.Post().has_value();
}

bool TQovRestore::Load(int AMatchId, qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    // Returns before any member is assigned, so a missing row leaves the object as it was.
    if (!OpenRow(query, AMatchId) || query.IsEmpty())
        return false;
    qov::DbFieldReader::Cache columns;
    qov::DbFieldReader row(query, columns);
    TQovRestoreData& l = Leftside;
    TQovRestoreData& r = Rightside;

    Title = row.String(col::Title);
    MatchId = row.Integer(col::MatchId);
    Side = row.Boolean(col::Side);
    Setsmatch = row.Boolean(col::Setactive);
    Legnum = row.Integer(col::Legnum);
    Startfrom = row.Integer(col::StartPoints);
    Playertype = row.Integer(col::Playertype);
    PlayallLegs = row.Boolean(col::PlayAllLegs);

    // The bytes come back in the order Save packed them: turn, started, tie-break. The fourth is a
    // filler 0.
    const TQovWordBytes flags = Packed(row, col::MyTurnStartTie);
    Myturn = flags.Byteleft1() != 0;
    Startedmatch = flags.Byteleft2() != 0;
    Tiebreak = flags.Byteright1() != 0;

    const TQovWordBytes bestOf = Packed(row, col::BestOfLegSets);
    BestOfLegs = bestOf.Wordleft();
    BestOfSets = bestOf.Wordright();
    const TQovWordBytes format = Packed(row, col::GameMatchFormat);
    Gametype = format.Wordleft();
    Matchtype = format.Wordright();

    l.Scorestext = row.String(col::ScoreL);
    l.Points = row.Integer(col::PointsL);
    r.Scorestext = row.String(col::ScoreR);
    r.Points = row.Integer(col::PointsR);

    const TQovWordBytes legshot = Packed(row, col::Legshot);
    l.Bestleg = legshot.Byteleft1();
    l.Highestout = legshot.Byteleft2();
    r.Bestleg = legshot.Byteright1();
    r.Highestout = legshot.Byteright2();
    // A byte holds 0 to 255, so a row count of 300 comes back as 44 here; SideValues puts the 300
    // back further down.
    const TQovWordBytes rows = Packed(row, col::Rowcountpos);
    l.Rowcount = rows.Byteleft1();
    l.Currentpos = rows.Byteleft2();
    r.Rowcount = rows.Byteright1();
    r.Currentpos = rows.Byteright2();

    // Left and right mean the two halves of the number, not always the two sides: TonTonpMaxL
    // holds tons and ton-plus of the left side alone.
    const auto words = [&row](QLatin1StringView AColumn, int& ALeft, int& ARight) {
        const TQovWordBytes value = Packed(row, AColumn);
        ALeft = value.Wordleft();
        ARight = value.Wordright();
    };
    words(col::SetLegsWon, l.Sets, r.Sets);
    words(col::Legswon, l.Legs, r.Legs);
    words(col::PlayerId, l.PlayerId, r.PlayerId);
    words(col::ScoresEntered, l.Scores, r.Scores);
    words(col::TonTonpMaxL, l.Tons, l.Tonplus);
    words(col::TonTonpMaxR, r.Tons, r.Tonplus);
    words(col::TotalInLeg, l.Totalinleg, r.Totalinleg);
    words(col::Pointsleft, l.Pointsleft, r.Pointsleft);
    words(col::DartsUsed, l.Dartsused, r.Dartsused);
    words(col::TeamId, l.TeamId, r.TeamId);
    words(col::PairPlayerL, l.Pairplayer1, l.Pairplayer2);
    words(col::PairPlayerR, r.Pairplayer1, r.Pairplayer2);
    words(col::TeamPlayer12L, l.Teamplayer1, l.Teamplayer2);
    words(col::TeamPlayer34L, l.Teamplayer3, l.Teamplayer4);
    words(col::TeamPlayer12R, r.Teamplayer1, r.Teamplayer2);
    words(col::TeamPlayer34R, r.Teamplayer3, r.Teamplayer4);
    words(col::TeamPlayer5, l.Teamplayer5, r.Teamplayer5);
    // A row written before the ids and counters were kept whole has only the
    // packed values.
    ReadSideFields(row.String(col::SideIds), l, r, kIds);
    // Both texts have to be read after the packed columns, or the cut values would win: an id of
    // 70000 is 4464 in its 16 bits. Each text is judged separately, so one may apply while the
    // other falls back.
    ReadSideFields(row.String(col::SideValues), l, r, kValues);
    l.Maximums = row.Integer(col::MaxL);
    r.Maximums = row.Integer(col::MaxR);

    const qint64 packedDarts = row.Int64(col::Darts);
    // Save writes 0 to Darts, so 0 means that each side's count is in its own column.
    if (packedDarts == 0) {
        l.Darts = row.Integer(col::Dartsl);
        r.Darts = row.Integer(col::Dartsr);
        return true;
    }
    // The older form kept the darts of both sides packed in Darts.
    const TQovWordBytes darts(packedDarts);
    l.Darts = darts.Wordleft();
    r.Darts = darts.Wordright();
    // Moves the row to the separate columns and clears Darts, so the next Load takes the short way
    // above. If this write fails the result is false, although the members are already filled.
    query.Edit();
    query.SetValue(col::Dartsl, l.Darts);
    query.SetValue(col::Dartsr, r.Darts);
    query.SetValue(col::Darts, 0);
    return query.Post().has_value();
}

// Only a reference is kept, so the connection must outlive this object.
TQovRestorematch::TQovRestorematch(qov::DbConnection& AConnection) : FConnection(AConnection) {}

void TQovRestorematch::Fillnewest()
{
    // MatchId 0 tells the caller that no stored match was found. Title and Matchdate aren't reset
    // and keep their former contents then.
    MatchId = 0;
    qov::DbQuery query(&FConnection);
    if (query.Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title LIMIT 1"))
        && !query.IsEmpty()) {
        MatchId = query.AsInteger(col::MatchId);
        Title = query.AsString(col::Title);
        Matchdate = query.AsDateTime(col::Matchdate);
    }
}

void TQovRestorematch::Fillrestorelist(qov::TQovItemList& AList)
{
    AList.clear();
    qov::DbQuery query(&FConnection);
    // Same order as in Fillnewest, newest first. When the query fails the list stays empty, just
    // as with no stored matches.
    if (!query.Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title")))
        return;
    for (query.First(); !query.Eof(); query.Next())
        AList.push_back({qov::DateTimeToStr(query.AsDateTime(col::Matchdate)) + u'-' + query.AsString(col::Title),
                         query.AsInteger(col::MatchId)});
}

}  // namespace qov
