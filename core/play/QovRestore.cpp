#include "core/play/QovRestore.h"

#include "core/util/FreeRoutines.h"
#include "core/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"

#include <QStringList>

#include <array>
#include <vector>

namespace qov {

namespace {

// The ids and the counters of both sides, each kept whole: the packed
// columns keep only 16 bits of an id or a counter and 8 of a row count.
const QString kSideIds = QStringLiteral("SideIds");
const QString kSideValues = QStringLiteral("SideValues");

// The ids of one side in their stored order (const or not, as the side).
template <class Side>
auto SideIdFields(Side& ASide)
{
    return std::array{&ASide.PlayerId,    &ASide.Pairplayer1, &ASide.Pairplayer2, &ASide.Teamplayer1, &ASide.Teamplayer2,
                      &ASide.Teamplayer3, &ASide.Teamplayer4, &ASide.Teamplayer5, &ASide.TeamId};
}

// The counters of one side that the packed columns cut, in stored order.
template <class Side>
auto SideValueFields(Side& ASide)
{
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

TQovWordBytes Packed(const qov::DbQuery& AQuery, const QString& AColumn)
{
    return TQovWordBytes(AQuery.AsInt64(AColumn));
}

void OpenRow(qov::DbQuery& AQuery, int AMatchId)
{
    AQuery.SetSql(QStringLiteral("SELECT * FROM Restore WHERE MatchId=?"));
    AQuery.Bind(0, AMatchId);
}

}  // namespace

TQovWordBytes::TQovWordBytes(qint64 AValue) : FValue(quint32(AValue & 0xFFFFFFFF)) {}

bool TQovRestore::Save(int AMatchId, std::unique_ptr<qov::DbQuery> AQuery) const
{
    qov::DbQuery& query = *AQuery;
    OpenRow(query, AMatchId);
    if (!query.Open())
        return false;
    query.EditOrAppend();
    const TQovRestoreData& l = Leftside;
    const TQovRestoreData& r = Rightside;
    const auto set = [&query](const char16_t* AColumn, const QVariant& AValue) {
        query.SetValue(QString::fromUtf16(AColumn), AValue);
    };
    set(u"Title", Title);
    set(u"MatchId", MatchId);
    set(u"Matchdate", QDateTime::currentDateTime());
    set(u"ScoreL", l.Scorestext);
    set(u"ScoreR", r.Scorestext);
    set(u"Side", Side);
    set(u"PointsL", l.Points);
    set(u"PointsR", r.Points);
    set(u"PlayerId", qov::PackWords(l.PlayerId, r.PlayerId));
    set(u"Darts", 0);
    set(u"Dartsl", l.Darts);
    set(u"Dartsr", r.Darts);
    set(u"Legshot", qov::PackBytes(l.Bestleg, l.Highestout, r.Bestleg, r.Highestout));
    set(u"Rowcountpos", qov::PackBytes(l.Rowcount, l.Currentpos, r.Rowcount, r.Currentpos));
    set(u"Setactive", Setsmatch);
    set(u"SetLegsWon", qov::PackWords(l.Sets, r.Sets));
    set(u"Legswon", qov::PackWords(l.Legs, r.Legs));
    set(u"ScoresEntered", qov::PackWords(l.Scores, r.Scores));
    set(u"Legnum", Legnum);
    set(u"TonTonpMaxL", qov::PackWords(l.Tons, l.Tonplus));
    set(u"TonTonpMaxR", qov::PackWords(r.Tons, r.Tonplus));
    set(u"MaxL", l.Maximums);
    set(u"MaxR", r.Maximums);
    set(u"TotalInLeg", qov::PackWords(l.Totalinleg, r.Totalinleg));
    set(u"PairPlayerL", qov::PackWords(l.Pairplayer1, l.Pairplayer2));
    set(u"PairPlayerR", qov::PackWords(r.Pairplayer1, r.Pairplayer2));
    set(u"TeamPlayer12L", qov::PackWords(l.Teamplayer1, l.Teamplayer2));
    set(u"TeamPlayer34L", qov::PackWords(l.Teamplayer3, l.Teamplayer4));
    set(u"TeamPlayer12R", qov::PackWords(r.Teamplayer1, r.Teamplayer2));
    set(u"TeamPlayer34R", qov::PackWords(r.Teamplayer3, r.Teamplayer4));
    set(u"TeamPlayer5", qov::PackWords(l.Teamplayer5, r.Teamplayer5));
    set(u"StartPoints", Startfrom);
    set(u"Pointsleft", qov::PackWords(l.Pointsleft, r.Pointsleft));
    set(u"BestOfLegSets", qov::PackWords(BestOfLegs, BestOfSets));
    set(u"DartsUsed", qov::PackWords(l.Dartsused, r.Dartsused));
    set(u"GameMatchFormat", qov::PackWords(Gametype, Matchtype));
    set(u"MyTurnStartTie", qov::PackBytes(Myturn ? 1 : 0, Startedmatch ? 1 : 0, Tiebreak ? 1 : 0, 0));
    set(u"Playertype", Playertype);
    set(u"TeamId", qov::PackWords(l.TeamId, r.TeamId));
    set(u"PlayAllLegs", PlayallLegs);
    query.SetValue(kSideIds, SideFieldsText(l, r, kIds));
    query.SetValue(kSideValues, SideFieldsText(l, r, kValues));
    return query.Post().has_value();
}

bool TQovRestore::Load(int AMatchId, std::unique_ptr<qov::DbQuery> AQuery)
{
    qov::DbQuery& query = *AQuery;
    OpenRow(query, AMatchId);
    if (!query.Open() || query.IsEmpty())
        return false;
    TQovRestoreData& l = Leftside;
    TQovRestoreData& r = Rightside;

    Title = query.AsString(QStringLiteral("Title"));
    MatchId = query.AsInteger(QStringLiteral("MatchId"));
    Side = query.AsBoolean(QStringLiteral("Side"));
    Setsmatch = query.AsBoolean(QStringLiteral("Setactive"));
    Legnum = query.AsInteger(QStringLiteral("Legnum"));
    Startfrom = query.AsInteger(QStringLiteral("StartPoints"));
    Playertype = query.AsInteger(QStringLiteral("Playertype"));
    PlayallLegs = query.AsBoolean(QStringLiteral("PlayAllLegs"));

    const TQovWordBytes flags = Packed(query, QStringLiteral("MyTurnStartTie"));
    Myturn = flags.Byteleft1() != 0;
    Startedmatch = flags.Byteleft2() != 0;
    Tiebreak = flags.Byteright1() != 0;

    const TQovWordBytes bestOf = Packed(query, QStringLiteral("BestOfLegSets"));
    BestOfLegs = bestOf.Wordleft();
    BestOfSets = bestOf.Wordright();
    const TQovWordBytes format = Packed(query, QStringLiteral("GameMatchFormat"));
    Gametype = format.Wordleft();
    Matchtype = format.Wordright();

    l.Scorestext = query.AsString(QStringLiteral("ScoreL"));
    l.Points = query.AsInteger(QStringLiteral("PointsL"));
    r.Scorestext = query.AsString(QStringLiteral("ScoreR"));
    r.Points = query.AsInteger(QStringLiteral("PointsR"));

    const TQovWordBytes legshot = Packed(query, QStringLiteral("Legshot"));
    l.Bestleg = legshot.Byteleft1();
    l.Highestout = legshot.Byteleft2();
    r.Bestleg = legshot.Byteright1();
    r.Highestout = legshot.Byteright2();
    const TQovWordBytes rows = Packed(query, QStringLiteral("Rowcountpos"));
    l.Rowcount = rows.Byteleft1();
    l.Currentpos = rows.Byteleft2();
    r.Rowcount = rows.Byteright1();
    r.Currentpos = rows.Byteright2();

    const auto words = [&query](const char16_t* AColumn, int& ALeft, int& ARight) {
        const TQovWordBytes value = Packed(query, QString::fromUtf16(AColumn));
        ALeft = value.Wordleft();
        ARight = value.Wordright();
    };
    words(u"SetLegsWon", l.Sets, r.Sets);
    words(u"Legswon", l.Legs, r.Legs);
    words(u"PlayerId", l.PlayerId, r.PlayerId);
    words(u"ScoresEntered", l.Scores, r.Scores);
    words(u"TonTonpMaxL", l.Tons, l.Tonplus);
    words(u"TonTonpMaxR", r.Tons, r.Tonplus);
    words(u"TotalInLeg", l.Totalinleg, r.Totalinleg);
    words(u"Pointsleft", l.Pointsleft, r.Pointsleft);
    words(u"DartsUsed", l.Dartsused, r.Dartsused);
    words(u"TeamId", l.TeamId, r.TeamId);
    words(u"PairPlayerL", l.Pairplayer1, l.Pairplayer2);
    words(u"PairPlayerR", r.Pairplayer1, r.Pairplayer2);
    words(u"TeamPlayer12L", l.Teamplayer1, l.Teamplayer2);
    words(u"TeamPlayer34L", l.Teamplayer3, l.Teamplayer4);
    words(u"TeamPlayer12R", r.Teamplayer1, r.Teamplayer2);
    words(u"TeamPlayer34R", r.Teamplayer3, r.Teamplayer4);
    words(u"TeamPlayer5", l.Teamplayer5, r.Teamplayer5);
    // A row written before the ids and counters were kept whole has only the
    // packed values.
    ReadSideFields(query.AsString(kSideIds), l, r, kIds);
    ReadSideFields(query.AsString(kSideValues), l, r, kValues);
    l.Maximums = query.AsInteger(QStringLiteral("MaxL"));
    r.Maximums = query.AsInteger(QStringLiteral("MaxR"));

    const qint64 packedDarts = query.AsInt64(QStringLiteral("Darts"));
    if (packedDarts == 0) {
        l.Darts = query.AsInteger(QStringLiteral("Dartsl"));
        r.Darts = query.AsInteger(QStringLiteral("Dartsr"));
        return true;
    }
    // The older form kept the darts of both sides packed in Darts.
    const TQovWordBytes darts(packedDarts);
    l.Darts = darts.Wordleft();
    r.Darts = darts.Wordright();
    query.Edit();
    query.SetValue(QStringLiteral("Dartsl"), l.Darts);
    query.SetValue(QStringLiteral("Dartsr"), r.Darts);
    query.SetValue(QStringLiteral("Darts"), 0);
    return query.Post().has_value();
}

TQovRestorematch::TQovRestorematch(std::unique_ptr<qov::DbQuery> AQuery) : FQuery(std::move(AQuery)) {}

TQovRestorematch::~TQovRestorematch() = default;

void TQovRestorematch::Fillnewest()
{
    MatchId = 0;
    if (FQuery->Open(
            QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title LIMIT 1"))
        && !FQuery->IsEmpty()) {
        MatchId = FQuery->AsInteger(QStringLiteral("MatchId"));
        Title = FQuery->AsString(QStringLiteral("Title"));
        Matchdate = FQuery->AsDateTime(QStringLiteral("Matchdate"));
    }
    FQuery->Close();
}

void TQovRestorematch::Fillrestorelist(qov::TQovItemList& AList)
{
    AList.clear();
    if (FQuery->Open(QStringLiteral("SELECT MatchId,Matchdate,Title FROM Restore ORDER BY Matchdate DESC,Title"))) {
        for (FQuery->First(); !FQuery->Eof(); FQuery->Next())
            AList.push_back({qov::DateTimeToStr(FQuery->AsDateTime(QStringLiteral("Matchdate"))) + u'-'
                                 + FQuery->AsString(QStringLiteral("Title")),
                             FQuery->AsInteger(QStringLiteral("MatchId"))});
    }
    FQuery->Close();
}

}  // namespace qov
