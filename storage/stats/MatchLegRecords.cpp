#include "storage/stats/MatchLegRecords.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"

#include <algorithm>
#include <utility>

namespace qov {

namespace legsCol = columns::savedlegs;

using namespace Qt::StringLiterals;

namespace {

// Whether the records carry the sets won of the match's game type: the
// match log's printouts count the games of a Super League pairs match too.
bool CarriesSets(TGameType AGame, TLegRecordsFor AFor)
{
    return AGame == TGameType::gtSetMatch || AGame == TGameType::gtCounty || AGame == TGameType::gtSuperLeague
           || AGame == TGameType::gtCelticCup
           || (AFor == TLegRecordsFor::MatchLog && AGame == TGameType::gtSuperLeaguePairs);
}

// The names of a pairs row in the match log's printouts. A Super League pairs
// row is its team's: the team's display, and the team's pair at ASetIndex
// (the sets both sides had won before the leg) with its id; any other row
// is its own pair's. Pairs are named by initial and last name.
Result<void> NameMatchLogPairRow(TStreamRec& ARecord, int APairId, int ASetIndex, DbConnection& AConnection)
{
    if (ARecord.FGameType == TGameType::gtSuperLeaguePairs) {
        Result<std::unique_ptr<TQovTeamData>> teamLoaded =
            LoadTeamData(ARecord.FTeamId, TSaveTeamtype::stSuperLeaguePairs, AConnection);
        if (!teamLoaded)
            return Failure{teamLoaded.error()};
        const std::unique_ptr<TQovTeamData> team = teamLoaded.take();
        ARecord.FCountry = team->Team().Display();
        if (const TQovPairs* pair = ASetIndex < team->Players() ? team->Pair(ASetIndex) : nullptr) {
            ARecord.FPLayerId = pair->Id();
            ARecord.FPlayerName = pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
        }
        return {};
    }
    Result<std::unique_ptr<TQovPairs>> pairLoaded = LoadPair(APairId, AConnection);
    if (!pairLoaded)
        return Failure{pairLoaded.error()};
    const std::unique_ptr<TQovPairs> pair = pairLoaded.take();
    ARecord.FCountry = pair->Team().TeamName();
    ARecord.FPlayerName = pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    return {};
}

// The name of the member at a place (from 1) of the team's members; empty
// for a place that is none of them.
QString MemberAtPlace(const TQovTeamData& ATeam, int APlace)
{
    if (APlace < 1 || APlace > std::min(ATeam.Players(), TQovTeamData::MaxMembers))
        return {};
    return ATeam.Player(APlace - 1)->PName();
}

// The names of a team row: the team's display as the country; the row's
// stored name, or in the plain report the member who played the side.
Result<void> NameTeamRow(TStreamRec& ARecord, int AMatchId, int APlayerType, bool APlainReport, const QString& AName,
                         bool ARight, DbConnection& AConnection)
{
    Result<std::unique_ptr<TQovTeamData>> teamLoaded =
        LoadTeamData(ARecord.FTeamId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!teamLoaded)
        return Failure{teamLoaded.error()};
    const std::unique_ptr<TQovTeamData> team = teamLoaded.take();
    ARecord.FCountry = team->Team().Display();
    ARecord.FPlayerName = AName;
    if (!APlainReport)
        return {};
    TQovTeamOrder order(AConnection);
    if (ARecord.FGameType == TGameType::gtTeam && ARecord.FLegnum > DecidingLegNumber - 1) {
        // The deciding leg names its players by id, not by their places:
        // the id is never taken for a place.
        if (const Result<void> read = order.FillWhoPlayedLastLegInTeamMatch(AMatchId); !read)
            return read;
        const int playerId = ARight ? order.PlayerRight() : order.PlayerLeft();
        if (playerId > 0) {
            const Result<std::unique_ptr<TQovPlayer>> player = LoadPlayer(playerId, AConnection);
            if (!player)
                return Failure{player.error()};
            ARecord.FPlayerName = player.value()->PName();
        }
        return {};
    }
    const TOrdertype type =
        ARecord.FGameType == TGameType::gtSixNations ? TOrdertype::otSixNations : TOrdertype::otFourPlayers;
    if (const Result<void> read = order.FillWhoIsPlayingThisLeg(ARecord.FLegnum, APlayerType, type); !read)
        return read;
    if (const QString member = MemberAtPlace(*team, ARight ? order.PlayerRight() : order.PlayerLeft());
        !member.isEmpty())
        ARecord.FPlayerName = member;
    return {};
}

}  // namespace

Result<std::vector<TStreamRec>> ReadMatchLegRecords(int AMatchId, TLegRecordsFor AFor, bool APlainReport,
                                                    DbConnection& AConnection)
{
    const bool preview = AFor == TLegRecordsFor::Preview;
    DbQuery query(&AConnection);
    if (!query.Open(preview ? u"SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,ID"_s
                            : u"SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s,
                    {AMatchId}))
        return Failure{query.LastError()};
    std::vector<TStreamRec> records;
    if (query.IsEmpty())
        return records;
    query.First();
    const int firstMatchType = query.AsInteger(legsCol::FMatchType);
    const TGameType game = GameTypeFromOrdinal(query.AsInteger(legsCol::FGametype));
    const TMatchType matchType = MatchTypeFromIndex(firstMatchType);
    records.reserve(std::size_t(query.RecordCount()));
    std::vector<bool> rights;
    // The sets both sides had won before the leg of the row, from the rows
    // of the leg before it.
    int setsLeg = -1;
    int setsBeforeLeg = 0;
    int setsAfterLeg = 0;
    for (; !query.Eof(); query.Next()) {
        TStreamRec record;
        record.FDartsUsed = query.AsInteger(legsCol::FDartsUsed);
        record.Text = query.AsString(u"Gridtext"_s);
        record.FLegsWon = query.AsInteger(legsCol::FLegswon);
        record.FMatchType = matchType;
        record.FGameType = game;
        record.FLegnum = query.AsInteger(legsCol::FLegnum);
        if (record.FLegnum != setsLeg) {
            setsLeg = record.FLegnum;
            setsBeforeLeg = setsAfterLeg;
            setsAfterLeg = 0;
        }
        setsAfterLeg += query.AsInteger(legsCol::FSetsWon);
        record.FBestOfLegs = query.AsInteger(legsCol::FBestOfLegs);
        record.FTeamId = query.AsInteger(legsCol::FTeamId);
        const int playerId = query.AsInteger(legsCol::FPlayerId);
        const bool right = query.AsInteger(legsCol::FScoreside) == 1;
        if (CarriesSets(game, AFor))
            record.FSetsWon = query.AsInteger(legsCol::FSetsWon);
        const bool pdfFile = AFor == TLegRecordsFor::PdfFile;
        const int namesBy = pdfFile ? firstMatchType : query.AsInteger(legsCol::FMatchType);
        if (pdfFile || namesBy <= 2)
            record.FPLayerId = playerId;
        switch (namesBy) {
        case 0: {
            Result<std::unique_ptr<TQovPlayer>> loaded = LoadPlayer(playerId, AConnection);
            if (!loaded)
                return Failure{loaded.error()};
            const std::unique_ptr<TQovPlayer> player = loaded.take();
            record.FPlayerName = player->PName();
            record.FCountry = player->Team().TeamName();
            break;
        }
        case 1: {
            if (AFor == TLegRecordsFor::MatchLog) {
                if (const Result<void> named = NameMatchLogPairRow(record, playerId, setsBeforeLeg, AConnection);
                    !named)
                    return Failure{named.error()};
                break;
            }
            Result<std::unique_ptr<TQovPairs>> pairLoaded = LoadPair(playerId, AConnection);
            if (!pairLoaded)
                return Failure{pairLoaded.error()};
            const std::unique_ptr<TQovPairs> pair = pairLoaded.take();
            record.FCountry = pair->Team().TeamName();
            record.FPlayerName = pair->Player(0)->LastName() + u'/' + pair->Player(1)->LastName();
            break;
        }
        case 2: {
            Result<std::unique_ptr<TQovTeamData>> sideLoaded =
                LoadTeamData(record.FTeamId, TSaveTeamtype::stFourFiveplayers, AConnection);
            if (!sideLoaded)
                return Failure{sideLoaded.error()};
            const std::unique_ptr<TQovTeamData> side = sideLoaded.take();
            if (const Result<void> named = NameTeamRow(record, AMatchId, side->PlayerType(), APlainReport,
                                                       query.AsString(legsCol::FPlayerName), right, AConnection);
                !named)
                return Failure{named.error()};
            break;
        }
        case 4:
            if (!preview) {
                Result<std::unique_ptr<TQovTeamData>> tripleLoaded =
                    LoadTeamData(playerId, TSaveTeamtype::stTriples, AConnection);
                if (!tripleLoaded)
                    return Failure{tripleLoaded.error()};
                const std::unique_ptr<TQovTeamData> triple = tripleLoaded.take();
                record.FCountry = triple->Team().Display();
                record.FPLayerId = triple->Id();
                record.FPlayerName = triple->GetPlayerNamesFormated(TPairformat::pfLastnames);
            }
            break;
        default:
            break;
        }
        records.push_back(record);
        rights.push_back(right);
    }
    if (preview) {
        // The rows are taken two at a time as the sides of one leg, the left
        // side first; an unmatched last row keeps its place.
        for (std::size_t i = 0; i + 1 < records.size(); i += 2)
            if (rights[i] && !rights[i + 1])
                std::swap(records[i], records[i + 1]);
    }
    return records;
}

}  // namespace qov
