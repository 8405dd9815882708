#include "storage/records/QovRestore.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"

#include <QStringList>

#include <array>
#include <vector>

namespace qov {

namespace restoreCol = columns::restore;

namespace {

// The ids of one side in their stored order (const or not, as the side).
template <class Side> auto SideIdFields(Side& ASide)
{
    return std::array{&ASide.PlayerId,    &ASide.Pairplayer1, &ASide.Pairplayer2,
                      &ASide.Teamplayer1, &ASide.Teamplayer2, &ASide.Teamplayer3,
                      &ASide.Teamplayer4, &ASide.Teamplayer5, &ASide.TeamId};
}

// The counters of one side that the packed columns cut, in stored order.
template <class Side> auto SideValueFields(Side& ASide)
{
    return std::array{&ASide.Bestleg, &ASide.Highestout, &ASide.Rowcount,   &ASide.Currentpos,
                      &ASide.Legs,    &ASide.Sets,       &ASide.Scores,     &ASide.Tons,
                      &ASide.Tonplus, &ASide.Totalinleg, &ASide.Pointsleft, &ASide.Dartsused};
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
    const QStringList parts = AText.split(u';');
    const std::size_t perSide = AFields(ALeft).size();
    if (std::size_t(parts.size()) != 2 * perSide)
        return false;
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

TQovWordBytes::TQovWordBytes(qint64 AValue) : FValue(quint32(AValue & 0xFFFFFFFF)) { }

qov::Result<void> TQovRestore::Save(int AMatchId, qov::DbConnection& AConnection, bool AFirst) const
{
    const TQovRestoreData& l = Leftside;
    const TQovRestoreData& r = Rightside;
    const std::pair<QLatin1StringView, QVariant> columns[] = {
        {restoreCol::MatchId, MatchId},
        {restoreCol::Matchdate, QDateTime::currentDateTime()},
        {restoreCol::ScoreL, l.Scorestext},
        {restoreCol::ScoreR, r.Scorestext},
        {restoreCol::Side, Side},
        {restoreCol::PointsL, l.Points},
        {restoreCol::PointsR, r.Points},
        {restoreCol::PlayerId, qov::PackWords(l.PlayerId, r.PlayerId)},
        {restoreCol::Darts, 0},
        {restoreCol::Dartsl, l.Darts},
        {restoreCol::Dartsr, r.Darts},
        {restoreCol::Legshot, qov::PackBytes(l.Bestleg, l.Highestout, r.Bestleg, r.Highestout)},
        {restoreCol::Rowcountpos, qov::PackBytes(l.Rowcount, l.Currentpos, r.Rowcount, r.Currentpos)},
        {restoreCol::Setactive, Setsmatch},
        {restoreCol::SetLegsWon, qov::PackWords(l.Sets, r.Sets)},
        {restoreCol::Legswon, qov::PackWords(l.Legs, r.Legs)},
        {restoreCol::ScoresEntered, qov::PackWords(l.Scores, r.Scores)},
        {restoreCol::Legnum, Legnum},
        {restoreCol::TonTonpMaxL, qov::PackWords(l.Tons, l.Tonplus)},
        {restoreCol::TonTonpMaxR, qov::PackWords(r.Tons, r.Tonplus)},
        {restoreCol::MaxL, l.Maximums},
        {restoreCol::MaxR, r.Maximums},
        {restoreCol::TotalInLeg, qov::PackWords(l.Totalinleg, r.Totalinleg)},
        {restoreCol::PairPlayerL, qov::PackWords(l.Pairplayer1, l.Pairplayer2)},
        {restoreCol::PairPlayerR, qov::PackWords(r.Pairplayer1, r.Pairplayer2)},
        {restoreCol::TeamPlayer12L, qov::PackWords(l.Teamplayer1, l.Teamplayer2)},
        {restoreCol::TeamPlayer34L, qov::PackWords(l.Teamplayer3, l.Teamplayer4)},
        {restoreCol::TeamPlayer12R, qov::PackWords(r.Teamplayer1, r.Teamplayer2)},
        {restoreCol::TeamPlayer34R, qov::PackWords(r.Teamplayer3, r.Teamplayer4)},
        {restoreCol::TeamPlayer5, qov::PackWords(l.Teamplayer5, r.Teamplayer5)},
        {restoreCol::StartPoints, Startfrom},
        {restoreCol::Pointsleft, qov::PackWords(l.Pointsleft, r.Pointsleft)},
        {restoreCol::BestOfLegSets, qov::PackWords(BestOfLegs, BestOfSets)},
        {restoreCol::DartsUsed, qov::PackWords(l.Dartsused, r.Dartsused)},
        {restoreCol::GameMatchFormat, qov::PackWords(Gametype, Matchtype)},
        {restoreCol::MyTurnStartTie, qov::PackBytes(Myturn ? 1 : 0, Startedmatch ? 1 : 0, Tiebreak ? 1 : 0, 0)},
        {restoreCol::Playertype, Playertype},
        {restoreCol::TeamId, qov::PackWords(l.TeamId, r.TeamId)},
        {restoreCol::PlayAllLegs, PlayallLegs},
        // The ids and the counters of both sides, each kept whole: the packed
        // columns keep only 16 bits of an id or a counter and 8 of a row count.
        {restoreCol::SideIds, SideFieldsText(l, r, kIds)},
        {restoreCol::SideValues, SideFieldsText(l, r, kValues)},
    };
    // A backup without a title of its own takes the match's title from the
    // match log in the same statement. One statement while the row is there
    // (every visit after the first); the row is added only when the update
    // found none.
    static const QString kTitle = QStringLiteral("COALESCE(?,(SELECT Title FROM Matchlog WHERE Id=?))");
    static const auto [kUpdate, kInsert] = [&columns] {
        QStringList names;
        QStringList assignments;
        for (const auto& column : columns) {
            names << QString(column.first);
            assignments << QString(column.first) + QStringLiteral("=?");
        }
        const QStringList marks(names.size(), QStringLiteral("?"));
        return std::pair<QString, QString>{
            QStringLiteral("UPDATE Restore SET ") + assignments.join(u',') + QStringLiteral(",Title=") + kTitle
                + QStringLiteral(" WHERE MatchId=?"),
            QStringLiteral("INSERT INTO Restore (") + names.join(u',') + QStringLiteral(",Title) VALUES (")
                + marks.join(u',') + u',' + kTitle + u')'};
    }();
    qov::DbParams params;
    for (const auto& column : columns)
        params.positional << column.second;
    params.positional << Title << MatchId;
    if (!AFirst) {
        qov::DbParams update = params;
        update.positional << AMatchId;
        if (!AConnection.Execute(kUpdate, update))
            return qov::WriteFailed(AConnection.LastError());
        if (AConnection.RowsAffected() > 0)
            return {};
    }
    if (!AConnection.Execute(kInsert, params))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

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
    ReadSideFields(row.String(restoreCol::SideValues), l, r, kValues);
    l.Maximums = row.Integer(restoreCol::MaxL);
    r.Maximums = row.Integer(restoreCol::MaxR);

    const qint64 packedDarts = row.Int64(restoreCol::Darts);
    if (packedDarts == 0) {
        l.Darts = row.Integer(restoreCol::Dartsl);
        r.Darts = row.Integer(restoreCol::Dartsr);
        return true;
    }
    // The older form kept the darts of both sides packed in Darts.
    const TQovWordBytes darts(packedDarts);
    l.Darts = darts.Wordleft();
    r.Darts = darts.Wordright();
    query.Edit();
    query.SetValue(restoreCol::Dartsl, l.Darts);
    query.SetValue(restoreCol::Dartsr, r.Darts);
    query.SetValue(restoreCol::Darts, 0);
    if (!query.Post())
        return qov::Failure{query.LastError()};
    return true;
}

TQovRestorematch::TQovRestorematch(qov::DbConnection& AConnection) : FConnection(AConnection) { }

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

void TQovRestorematch::Fillrestorelist(qov::TQovItemList& AList)
{
    AList.clear();
    qov::DbQuery query(&FConnection);
    if (!query.Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title")))
        return;
    for (query.First(); !query.Eof(); query.Next())
        AList.push_back(
            {qov::DateTimeToStr(query.AsDateTime(restoreCol::Matchdate)) + u'-' + query.AsString(restoreCol::Title),
             query.AsInteger(restoreCol::MatchId)});
}

qov::Result<void> DeleteRestoreRow(int AMatchId, qov::DbConnection& AConnection)
{
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Restore WHERE MatchId=?"), {AMatchId}))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
