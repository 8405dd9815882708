#include "engine/files/MatchTransfer.h"

#include "domain/knockout/ExchangeRows.h"
#include "domain/scoring/SavedLegState.h"
#include "domain/stats/ScoreSplitter.h"
#include "domain/util/NameText.h"
#include "domain/util/QovUtil.h"
#include "engine/files/MatchImportPlayers.h"
#include "engine/files/RegisterImport.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/records/MatchTransferRows.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The separators taken out of a match title for its file name.
const QString kTitleSeparators = u"*, vs , v ,-,&,+, ,/,\\,:,;,',\u00b4,(,),.,`,,,"_s;

// What a match brings at most: the legs of the longest match a score file
// holds, two leg rows each (one a side), and as many rows of any other
// table; no more visits in a leg than a sheet has rows, and a score-sheet
// text of no more characters than those visits take.
constexpr int kMaxMatchLegs = MaxScoreXmlLegs;
constexpr int kMaxMatchRows = 2 * kMaxMatchLegs;
constexpr int kMaxGridtextLength = 2 * MaxLegVisits * 16;
constexpr int kMaxMatchType = 4;
constexpr int kMaxGametype = 11;
constexpr int kMaxPlayertype = 9;

// A side of the match: its id in the file that gives the match, and in the
// receiving file its id and the team id its leg rows carry; the texts of its
// team that its leg rows may keep, each as the giving file holds it and as
// the receiving file does (TeamTexts).
struct TSideIds {
    int OldId = 0;
    int NewId = 0;
    int TeamId = 0;
    std::vector<std::pair<QString, QString>> TeamTexts;
};

// The texts of a side's team that its leg rows may keep, in the order they
// are looked for: a player's team name; a pair's or entry's team name (as a
// rename of the team writes it), then its own name.
std::vector<QString> SideTeamTexts(const TQovPlayer& APlayer)
{
    return {APlayer.Team().TeamName()};
}
std::vector<QString> SideTeamTexts(const TTeam& AEntryTeam)
{
    return {AEntryTeam.TeamName(), AEntryTeam.Display()};
}

// Each text of a side's team in the giving file, AOld, with the text of the
// side's team in the receiving file, ANew.
std::vector<std::pair<QString, QString>> TeamTextsOf(const std::vector<QString>& AOld, const std::vector<QString>& ANew)
{
    std::vector<std::pair<QString, QString>> texts;
    for (std::size_t index = 0; index < AOld.size() && index < ANew.size(); ++index)
        texts.emplace_back(AOld[index], ANew[index]);
    return texts;
}

// The values of a table's rows, by the column's name or its place.
class RowColumns {
public:
    explicit RowColumns(const TExchangeStore& ATable) : FTable(ATable) {}
    // The value of AColumn in row ARow as the file holds it; invalid when the
    // table lacks it.
    QVariant Value(int ARow, const QString& AColumn) const { return Value(ARow, Column(AColumn)); }
    QVariant Value(int ARow, int AColumn) const
    {
        return AColumn < 0 ? QVariant() : FTable.Rows.Value(FTable.Rows.Row(ARow)[AColumn]);
    }
    // The value as a whole number as QVariant::toInt gives it (TransferInt).
    int Int(int ARow, int AColumn) const { return TransferInt(FTable, ARow, AColumn); }
    int Int(int ARow, const QString& AColumn) const { return Int(ARow, Column(AColumn)); }
    int Column(const QString& AColumn) const
    {
        if (const auto found = FColumns.find(AColumn); found != FColumns.end())
            return found->second;
        const int column = TransferColumn(FTable, AColumn);
        FColumns.emplace(AColumn, column);
        return column;
    }

private:
    const TExchangeStore& FTable;
    mutable std::map<QString, int> FColumns;
};

// Sets the column AColumn of row ARow when the table has it.
void SetValue(TExchangeStore& ATable, int ARow, int AColumn, int AValue)
{
    if (AColumn >= 0)
        ATable.Rows.SetInteger(ATable.Rows.Row(ARow)[AColumn], AValue);
}
void SetValue(TExchangeStore& ATable, int ARow, int AColumn, const QString& AValue)
{
    if (AColumn >= 0)
        ATable.Rows.SetOther(ATable.Rows.Row(ARow)[AColumn], AValue);
}

Failure NotHeld(int AMatchId, const QString& AWhat, int AId)
{
    return Failure{u"The match %1 names the %2 %3, which its database file does not hold; the match was not copied."_s
                       .arg(AMatchId)
                       .arg(AWhat)
                       .arg(AId)};
}

// The participants of a match in the receiving file: both sides, and the
// old and new ids of the players whose statistics rows the match has.
struct TParticipants {
    TSideIds Left;
    TSideIds Right;
    std::map<int, int> Players;
    // The members of each side of a team match, old id to new.
    std::map<int, int> LeftMembers;
    std::map<int, int> RightMembers;
};

// One side of a match as the receiving file holds it: its ids, the members
// of an entry (of a pairs entry its pairs), old id to new, and the players
// whose statistics rows a match of the side has.
struct TMappedSide {
    TSideIds Ids;
    std::map<int, int> Members;
    std::map<int, int> Players;
};
using TMappedSides = std::pair<TMappedSide, TMappedSide>;
// A side of a match to be mapped: its id in the giving file; nothing for a
// side mapped already, which is then neither read nor mapped again.
using TAskedSide = std::optional<int>;

// The sides of a match as its claim loaded them from the giving file: their
// records, and the ids of the sides they hold (0 for a side not loaded).
struct TLoadedSides {
    int Kind = 0;
    int Left = 0;
    int Right = 0;
    std::unique_ptr<TQovImportPlayers> Sides = std::make_unique<TQovImportPlayers>();
};

// Gives the records of the asked sides in ALoaded: as the claim loaded them
// where it loaded the side asked, the others read from the giving file by
// AFill(records, left id, right id), an id of 0 reading none.
template <class TFill>
Result<void> LoadAskedSides(TLoadedSides& ALoaded, TAskedSide ALeft, TAskedSide ARight, TFill AFill)
{
    const bool keepLeft = ALoaded.Left > 0 && ALeft == ALoaded.Left;
    const bool keepRight = ALoaded.Right > 0 && ARight == ALoaded.Right;
    ALoaded.Sides->KeepSides(keepLeft, keepRight);
    return AFill(*ALoaded.Sides, keepLeft ? 0 : ALeft.value_or(0), keepRight ? 0 : ARight.value_or(0));
}

// The old and new ids of the members of an entry (of a pairs entry its
// pairs).
std::map<int, int> MemberIds(const TQovTeamData& AEntry, bool APairs)
{
    std::map<int, int> ids;
    for (int index = 0; index < AEntry.Players(); ++index) {
        if (APairs) {
            if (const TQovPairs* pair = AEntry.Pair(index); pair->OldId() > 0)
                ids.emplace(pair->OldId(), pair->Id());
        } else if (const TQovPlayer* member = AEntry.Player(index); member->OldId() > 0)
            ids.emplace(member->OldId(), member->PlayerId());
    }
    return ids;
}

// The old and new ids of the players of the pairs of a pairs entry.
std::map<int, int> PairPlayerIds(const TQovTeamData& AEntry)
{
    std::map<int, int> ids;
    for (int index = 0; index < AEntry.Players(); ++index)
        for (int player : {0, 1})
            if (const TQovPlayer* member = AEntry.Pair(index)->Player(player); member->OldId() > 0)
                ids.emplace(member->OldId(), member->PlayerId());
    return ids;
}

Result<TMappedSides> MapSinglesSides(int AMatchId, TAskedSide ALeft, TAskedSide ARight, TQovImportPlayers& map,
                                     RegisterImport& APlayers, DbConnection& ATarget)
{
    for (const auto& [player, id] : {std::pair{&map.Player1(), ALeft}, std::pair{&map.Player2(), ARight}})
        if (id && (*id <= 0 || player->PlayerId() != *id))
            return NotHeld(AMatchId, u"player"_s, *id);
    const std::vector<QString> oldTexts[] = {SideTeamTexts(map.Player1()), SideTeamTexts(map.Player2())};
    if (const Result<void> mapped = MapSingles(map, ATarget, APlayers); !mapped)
        return Failure{mapped.error()};
    const auto side = [](const TQovPlayer& APlayer, const std::vector<QString>& AOldTexts) {
        return TMappedSide{
            {APlayer.OldId(), APlayer.PlayerId(), APlayer.Team().Id(), TeamTextsOf(AOldTexts, SideTeamTexts(APlayer))},
            {},
            {{APlayer.OldId(), APlayer.PlayerId()}}};
    };
    return TMappedSides{side(map.Player1(), oldTexts[0]), side(map.Player2(), oldTexts[1])};
}

Result<TMappedSides> MapPairsSides(int AMatchId, TAskedSide ALeft, TAskedSide ARight, TQovImportPlayers& map,
                                   RegisterImport& APlayers, DbConnection& ATarget)
{
    for (const auto& [pair, id] : {std::pair{&map.Pair1(), ALeft}, std::pair{&map.Pair2(), ARight}}) {
        if (!id)
            continue;
        if (*id <= 0 || pair->Id() != *id)
            return NotHeld(AMatchId, u"pair"_s, *id);
        for (int index : {0, 1})
            if (pair->Player(index)->PlayerId() <= 0)
                return NotHeld(AMatchId, u"player of the pair"_s, *id);
    }
    const std::vector<QString> oldTexts[] = {SideTeamTexts(map.Pair1().Team()), SideTeamTexts(map.Pair2().Team())};
    if (const Result<void> mapped = MapPairs(map, ATarget, APlayers); !mapped)
        return Failure{mapped.error()};
    const auto side = [](const TQovPairs& APair, const std::vector<QString>& AOldTexts) {
        TMappedSide mapped{
            {APair.OldId(), APair.Id(), APair.Id(), TeamTextsOf(AOldTexts, SideTeamTexts(APair.Team()))}, {}, {}};
        for (int index : {0, 1})
            mapped.Players.emplace(APair.Player(index)->OldId(), APair.Player(index)->PlayerId());
        return mapped;
    };
    return TMappedSides{side(map.Pair1(), oldTexts[0]), side(map.Pair2(), oldTexts[1])};
}

Result<TMappedSides> MapEntrySides(int AMatchId, TAskedSide ALeft, TAskedSide ARight, TSaveTeamtype AType,
                                   TQovImportPlayers& map, RegisterImport& APlayers, DbConnection& ATarget)
{
    const bool pairs = AType == TSaveTeamtype::stSuperLeaguePairs;
    for (const auto& [entry, id] : {std::pair{&map.Teamdata1(), ALeft}, std::pair{&map.Teamdata2(), ARight}}) {
        if (!id)
            continue;
        if (*id <= 0 || entry->Id() != *id || entry->Players() <= 0)
            return NotHeld(AMatchId, AType == TSaveTeamtype::stTriples ? u"triple"_s : u"team"_s, *id);
        for (int index = 0; index < entry->Players(); ++index) {
            const bool held =
                pairs ? entry->Pair(index)->Player(0)->PlayerId() > 0 && entry->Pair(index)->Player(1)->PlayerId() > 0
                      : entry->Player(index)->PlayerId() > 0;
            if (!held)
                return NotHeld(AMatchId, u"member of the entry"_s, *id);
        }
    }
    const std::vector<QString> oldTexts[] = {SideTeamTexts(map.Teamdata1().Team()),
                                             SideTeamTexts(map.Teamdata2().Team())};
    if (const Result<void> mapped = MapTeams(map, ATarget, APlayers, AType); !mapped)
        return Failure{mapped.error()};
    const auto side = [pairs](const TQovTeamData& AEntry, const std::vector<QString>& AOldTexts) {
        TMappedSide mapped{
            {AEntry.OldId(), AEntry.Id(), AEntry.Id(), TeamTextsOf(AOldTexts, SideTeamTexts(AEntry.Team()))},
            MemberIds(AEntry, pairs),
            {}};
        mapped.Players = pairs ? PairPlayerIds(AEntry) : mapped.Members;
        return mapped;
    };
    return TMappedSides{side(map.Teamdata1(), oldTexts[0]), side(map.Teamdata2(), oldTexts[1])};
}

// The deciding-leg line of a team match with the new match, entries and
// players; a line naming a player of neither side refuses the match.
Result<void> MapDecidingLeg(TExchangeStore& ALines, const TParticipants& ASides, int AOldMatch, int ANewMatch)
{
    const RowColumns columns(ALines);
    for (int row = 0; row < ALines.Rows.Count(); ++row) {
        SetValue(ALines, row, columns.Column(u"MatchId"_s), ANewMatch);
        SetValue(ALines, row, columns.Column(u"TeamId1"_s), ASides.Left.NewId);
        SetValue(ALines, row, columns.Column(u"TeamId2"_s), ASides.Right.NewId);
        for (const auto& [name, members] :
             {std::pair{u"Player1"_s, &ASides.LeftMembers}, std::pair{u"Player2"_s, &ASides.RightMembers}}) {
            const int column = columns.Column(name);
            const int old = columns.Int(row, column);
            const auto found = members->find(old);
            if (found == members->end())
                return NotHeld(AOldMatch, u"deciding-leg player"_s, old);
            SetValue(ALines, row, column, found->second);
        }
    }
    return {};
}

// The leg rows with the new match id and the side's ids; a score-sheet text
// with empty cells is stored without them, and a row with visits counts
// them again for its row count, whatever the source row held. The
// names the rows were played under stay, cleaned as every stored name is,
// but for the text of the side's team in ATeamTextColumn: a row that holds a
// text of its side's team in the giving file (TSideIds::TeamTexts, the first
// it holds) holds that text of the side's team here, so that its text
// follows the id it carries. With
// ABySides the rows name their side by its entry in FTeamId and the player
// or pair of the side who threw in FPlayerId. A row of neither side, or of a
// member its side does not hold, refuses the match.
Result<void> MapLegs(TExchangeStore& ALegs, int AOldMatch, int ANewMatch, const TParticipants& ASides, bool ABySides,
                     const QString& ATeamTextColumn)
{
    const RowColumns columns(ALegs);
    const int playerColumn = columns.Column(u"FPlayerId"_s);
    const int teamColumn = columns.Column(u"FTeamId"_s);
    const int sideColumn = ABySides ? teamColumn : playerColumn;
    const int nameColumns[] = {columns.Column(u"FPlayerName"_s), columns.Column(u"FCountry"_s)};
    const int teamTextColumn = columns.Column(ATeamTextColumn);
    const int textColumn = columns.Column(u"Gridtext"_s);
    for (int row = 0; row < ALegs.Rows.Count(); ++row) {
        const int id = columns.Int(row, sideColumn);
        const bool left = id == ASides.Left.OldId;
        const TSideIds* side = left ? &ASides.Left : id == ASides.Right.OldId ? &ASides.Right : nullptr;
        if (!side)
            return NotHeld(AOldMatch, ABySides ? u"side entry"_s : u"side"_s, id);
        int player = side->NewId;
        if (ABySides) {
            const std::map<int, int>& members = left ? ASides.LeftMembers : ASides.RightMembers;
            const int old = columns.Int(row, playerColumn);
            const auto found = members.find(old);
            if (found == members.end())
                return NotHeld(AOldMatch, u"player of the side"_s, old);
            player = found->second;
        }
        SetValue(ALegs, row, columns.Column(u"FMatchId"_s), ANewMatch);
        for (const int column : nameColumns)
            if (const QVariant value = columns.Value(row, column); !value.isNull())
                SetValue(ALegs, row, column, CleanedName(value.toString()));
        const QString teamText = columns.Value(row, teamTextColumn).toString();
        const auto held = std::ranges::find_if(side->TeamTexts, [&teamText](const auto& ATexts) {
            return !ATexts.first.isEmpty() && teamText == CleanedName(ATexts.first);
        });
        if (held != side->TeamTexts.end() && !held->second.isEmpty())
            SetValue(ALegs, row, teamTextColumn, held->second);
        SetValue(ALegs, row, playerColumn, player);
        SetValue(ALegs, row, teamColumn, side->TeamId);
        QString text = columns.Value(row, textColumn).toString();
        if (TQovScoresplitter::DropEmptyCells(text))
            SetValue(ALegs, row, textColumn, text);
        if (const int visits = TQovScoresplitter::CountRows(text); visits > 0)
            SetValue(ALegs, row, columns.Column(u"FRowcount"_s), visits);
    }
    return {};
}

// The rows of ARows whose player column holds an old id of AIds, with the
// new id and the new match id; the others are left out.
void MapPlayerRows(TExchangeStore& ARows, const QString& APlayerColumn, const std::map<int, int>& AIds, int ANewMatch)
{
    const RowColumns columns(ARows);
    const int playerColumn = columns.Column(APlayerColumn);
    const int matchColumn = columns.Column(u"MatchId"_s);
    for (int row = ARows.Rows.Count() - 1; row >= 0; --row) {
        const auto found = AIds.find(columns.Int(row, playerColumn));
        if (found == AIds.end() || found->second <= 0) {
            ARows.Rows.EraseRow(row);
            continue;
        }
        SetValue(ARows, row, playerColumn, found->second);
        SetValue(ARows, row, matchColumn, ANewMatch);
    }
}

// The match log of a match as its checked row holds it, the title cleaned.
TQovMatchlog MatchlogOfRow(const TExchangeStore& AMatchlog)
{
    const RowColumns columns(AMatchlog);
    constexpr int row = 0;
    TQovMatchlog matchlog;
    matchlog.MatchTitle = CleanedName(columns.Value(row, u"Title"_s).toString());
    matchlog.Date = DbDateTimeFromText(columns.Value(row, u"TheDate"_s).toString());
    matchlog.MatchType = columns.Int(row, u"MatchType"_s);
    matchlog.StartFrom = columns.Int(row, u"LegFormat"_s);
    matchlog.Playertype = columns.Int(row, u"Playertype"_s);
    matchlog.Gametype = columns.Int(row, u"Gametype"_s);
    matchlog.ResultLeft = columns.Int(row, u"LegSetL"_s);
    matchlog.ResultRight = columns.Int(row, u"LegSetR"_s);
    return matchlog;
}

// Checks the rows of the matches of one file, the columns of each of its
// tables looked up once.
class MatchRowCheck {
public:
    // Checks every row of the match as the file that gives it holds it,
    // before anything is written: numbers within what a match can hold,
    // dates that are dates, texts that are texts and fit their columns,
    // the values a stored match always has, score-sheet texts of visits,
    // one leg row a side and visits in every leg, and one statistics row a
    // player; and rows that agree with each other as play writes them (see
    // CheckLegs and ResultFitsLegs), checkouts of its legs only. The
    // failure names the table, the row (by its Id) and the value.
    Result<void> Check(const TMatchTransferRows& ARows);
    // The title of the match row AMatchlog holds, whatever its other values;
    // empty when it has none or its title is at fault.
    QString Title(const TExchangeStore& AMatchlog);

private:
    const ExchangeColumns& Columns(const TExchangeStore& ATable);

    struct TTableColumns {
        QStringList Names;
        ExchangeColumns Columns;
    };
    std::map<QString, TTableColumns> FTables;
};

const ExchangeColumns& MatchRowCheck::Columns(const TExchangeStore& ATable)
{
    auto found = FTables.find(ATable.Name);
    if (found == FTables.end() || found->second.Names != ATable.Columns) {
        const TExchangeTextLimit limit = [](const QString& ATableName, const QString& AColumn) {
            const QByteArray table = ATableName.toLatin1();
            const QByteArray column = AColumn.toLatin1();
            return MatchTextLength(QLatin1StringView(table), QLatin1StringView(column));
        };
        found = FTables
                    .insert_or_assign(
                        ATable.Name, TTableColumns{ATable.Columns, ExchangeColumns(ATable.Name, ATable.Columns, limit)})
                    .first;
    }
    return found->second.Columns;
}

// What a leg row tells of its leg, for the checks of the match as a whole.
struct TLegRowFacts {
    int Leg = 0;
    int Side = 0;
    int Start = 0;
    int Left = 0;
    // What the visits of the row's score sheet score together.
    qint64 Scored = 0;
    bool Won = false;
    int PlayerId = 0;
    int TeamId = 0;
    int SetsWon = 0;
};

// The legs won by each side and, from the last leg's rows, the sets.
struct TLegCount {
    int Legs[2] = {0, 0};
    int Sets[2] = {0, 0};
    int Played = 0;
};

// Refuses leg rows that contradict each other: points left that the visits
// do not leave, legs numbered from 1 without a gap, each with a row of both
// sides, won by exactly one of them, and no player or entry on both sides of
// the match (a match of two sides names its
// entry in FTeamId and its player in FPlayerId). The legs and sets won.
TLegCount CheckLegs(const TExchangeStore& ALegs, const ExchangeColumns& AColumns,
                    const std::vector<TLegRowFacts>& AFacts, bool ABySides, ExchangeFault& AFault)
{
    TLegCount count;
    std::set<int> ids[2][2];
    std::size_t index = 0;
    ForEachRow(ALegs, AColumns, AFault, [&](const ExchangeRow& ARow) {
        const std::size_t at = index++;
        const TLegRowFacts& row = AFacts[at];
        if (row.Start - row.Scored != row.Left) {
            ARow.Refuse(u"FPointsleft is %1, but leg %2 starts from %3 and its visits score %4."_s.arg(row.Left)
                            .arg(row.Leg)
                            .arg(row.Start)
                            .arg(row.Scored));
            return;
        }
        const TLegRowFacts* before = at > 0 ? &AFacts[at - 1] : nullptr;
        const TLegRowFacts* after = at + 1 < AFacts.size() ? &AFacts[at + 1] : nullptr;
        const bool sameLegBefore = before && before->Leg == row.Leg;
        const bool sameLegAfter = after && after->Leg == row.Leg;
        const int previousLeg = before ? before->Leg : 0;
        if (!sameLegBefore && row.Leg != previousLeg + 1) {
            ARow.Refuse(
                u"leg %1 follows leg %2; the legs of a match are numbered from 1 without a gap."_s.arg(row.Leg).arg(
                    previousLeg));
            return;
        }
        if (!sameLegBefore && !sameLegAfter) {
            ARow.Refuse(u"leg %1 has no row of side %2."_s.arg(row.Leg).arg(1 - row.Side));
            return;
        }
        if (sameLegBefore) {
            if (before->Won && row.Won)
                ARow.Refuse(u"leg %1 is won by both sides."_s.arg(row.Leg));
            else if (!before->Won && !row.Won)
                ARow.Refuse(u"leg %1 is won by neither side."_s.arg(row.Leg));
        }
        const std::pair<int, const char16_t*> named[] = {{row.PlayerId, u"player"}, {row.TeamId, u"entry"}};
        for (int kind = 0; kind < (ABySides ? 2 : 1); ++kind) {
            const auto& [id, what] = named[kind];
            if (ids[kind][1 - row.Side].contains(id)) {
                ARow.Refuse(u"the %1 %2 plays on both sides of the match."_s.arg(QString::fromUtf16(what)).arg(id));
                return;
            }
            ids[kind][row.Side].insert(id);
        }
        if (row.Won)
            ++count.Legs[row.Side];
        count.Sets[row.Side] = row.SetsWon;
        count.Played = row.Leg;
    });
    return count;
}

// Whether the stored result of a match agrees with its legs: the legs won,
// or the sets won after the last leg (no side can win more sets than legs).
// A Super League match adds the legs or sets of the other matches of its
// evening to its result, so there the legs give only the least it holds.
bool ResultFitsLegs(int ALeft, int ARight, const TLegCount& ACount, bool AWithOtherMatches)
{
    const auto fits = [&](const int(&AWon)[2]) {
        return AWithOtherMatches ? ALeft >= AWon[0] && ARight >= AWon[1] : ALeft == AWon[0] && ARight == AWon[1];
    };
    const bool setsHold = ACount.Sets[0] <= ACount.Legs[0] && ACount.Sets[1] <= ACount.Legs[1];
    return fits(ACount.Legs) || (setsHold && fits(ACount.Sets));
}

Result<void> MatchRowCheck::Check(const TMatchTransferRows& ARows)
{
    ExchangeFault fault;
    // A finished leg is one row a side, its points left and darts given;
    // the rows come in order of leg and side, so a second row of a side
    // follows the first. The legs whose rows hold visits, by number.
    std::pair<int, int> previous{0, -1};
    std::vector<bool> played(kMaxMatchLegs + 1, false);
    std::vector<TLegRowFacts> facts;
    facts.reserve(std::size_t(ARows.Savedlegs.Rows.Count()));
    const ExchangeColumns& legColumns = Columns(ARows.Savedlegs);
    ForEachRow(ARows.Savedlegs, legColumns, fault, [&previous, &played, &facts](const ExchangeRow& ARow) {
        const int leg = ARow.Int(u"FLegnum"_s, 1, kMaxMatchLegs, std::nullopt);
        const int side = ARow.Int(u"FScoreside"_s, 0, 1, std::nullopt);
        if (const std::pair row{leg, side}; row != previous)
            previous = row;
        else
            ARow.Refuse(u"a second row of leg %1 for side %2."_s.arg(leg).arg(side));
        ARow.Int(u"FMatchType"_s, 0, kMaxMatchType);
        ARow.Int(u"FGametype"_s, 0, kMaxGametype);
        ARow.Int(u"FRowcount"_s, 0, MaxLegVisits);
        ARow.Int(u"FCurrentpos"_s, 0, MaxLegVisits);
        const int left = ARow.Int(u"FPointsleft"_s, 0, MaxLegPoints, std::nullopt);
        const int start = ARow.Int(u"FLegStartPoints"_s, 1, MaxLegPoints, std::nullopt);
        ARow.Int(u"FGameFormat"_s, 0, MaxLegPoints);
        const int darts = ARow.Int(u"FDartsUsed"_s, 0, 3 * MaxLegVisits, std::nullopt);
        if (left == 0 && darts == 0)
            ARow.Refuse(u"FDartsUsed is 0 in the row that wins leg %1."_s.arg(leg));
        ARow.Text(u"FPlayerName"_s);
        ARow.Text(u"FCountry"_s);
        constexpr int kAnyId = std::numeric_limits<int>::max();
        TLegRowFacts& fact = facts.emplace_back(
            TLegRowFacts{leg, side, start, left, 0, left == 0, ARow.Int(u"FPlayerId"_s, -kAnyId, kAnyId),
                         ARow.Int(u"FTeamId"_s, -kAnyId, kAnyId), ARow.Int(u"FSetsWon"_s, 0, kMaxMatchLegs)});
        QString text = ARow.Text(u"Gridtext"_s);
        if (text.size() > kMaxGridtextLength) {
            ARow.Refuse(u"Gridtext is longer than %1 characters."_s.arg(kMaxGridtextLength));
        } else if (const QString error = SheetTextError(text); !error.isEmpty()) {
            ARow.Refuse(u"Gridtext: "_s + error);
        } else if (const int visits = TQovScoresplitter::CountRows(text); visits > MaxLegVisits) {
            ARow.Refuse(u"Gridtext holds %1 visits; a leg has at most %2."_s.arg(visits).arg(MaxLegVisits));
        } else {
            played[std::size_t(leg)] = played[std::size_t(leg)] || visits > 0;
            // The visits as the copy stores the text: without empty cells.
            TQovScoresplitter::DropEmptyCells(text);
            fact.Scored = TQovScoresplitter::VisitSum(text);
        }
    });
    // Someone threw in every leg: its winner at least.
    ForEachRow(ARows.Savedlegs, legColumns, fault, [&played](const ExchangeRow& ARow) {
        if (const int leg = ARow.Int(u"FLegnum"_s, 1, kMaxMatchLegs, std::nullopt); !played[std::size_t(leg)])
            ARow.Refuse(u"leg %1 holds no visits."_s.arg(leg));
    });
    TQovImpmatchData kind;
    if (!facts.empty()) {
        const RowColumns columns(ARows.Savedlegs);
        kind.FillData(columns.Int(0, u"FMatchType"_s), columns.Int(0, u"FGametype"_s));
    }
    const TLegCount legs =
        fault.Found() ? TLegCount{}
                      : CheckLegs(ARows.Savedlegs, legColumns, facts, kind.Team() || kind.SuperLeaguePairs(), fault);
    // The match row every stored match has: a date, its kind, format and a
    // result its legs give.
    ForEachRow(ARows.Matchlog, Columns(ARows.Matchlog), fault, [&legs](const ExchangeRow& ARow) {
        ARow.Text(u"Title"_s);
        if (ARow.DateText(u"TheDate"_s).isEmpty())
            ARow.Refuse(u"TheDate is missing."_s);
        ARow.Int(u"MatchType"_s, 0, kMaxMatchType, std::nullopt);
        const int gametype = ARow.Int(u"Gametype"_s, 0, kMaxGametype, std::nullopt);
        ARow.Int(u"Playertype"_s, 0, kMaxPlayertype, std::nullopt);
        ARow.Int(u"LegFormat"_s, 1, MaxLegPoints, std::nullopt);
        const int resultLeft = ARow.Int(u"LegSetL"_s, 0, kMaxMatchLegs, std::nullopt);
        const int resultRight = ARow.Int(u"LegSetR"_s, 0, kMaxMatchLegs, std::nullopt);
        if (!ResultFitsLegs(resultLeft, resultRight, legs, gametype == int(TGameType::gtSuperLeague)))
            ARow.Refuse(
                u"LegSetL and LegSetR give %1-%2, but the legs give %3-%4 in legs and %5-%6 in sets."_s.arg(resultLeft)
                    .arg(resultRight)
                    .arg(legs.Legs[0])
                    .arg(legs.Legs[1])
                    .arg(legs.Sets[0])
                    .arg(legs.Sets[1]));
    });
    // A checkout ends a stored leg; throws at doubles are counted in a
    // stored leg or the one the match stopped in.
    ForEachRow(ARows.DartsOut, Columns(ARows.DartsOut), fault, [&legs](const ExchangeRow& ARow) {
        if (const int leg = ARow.Int(u"Legnum"_s, 0, kMaxMatchLegs); leg < 1 || leg > legs.Played)
            ARow.Refuse(u"Legnum is %1: a checkout of a leg the match does not hold."_s.arg(leg));
        ARow.DateText(u"TheDate"_s);
    });
    ForEachRow(ARows.Hits, Columns(ARows.Hits), fault, [&legs](const ExchangeRow& ARow) {
        if (const int leg = ARow.Int(u"Legnum"_s, 0, kMaxMatchLegs); leg < 1 || leg > legs.Played + 1)
            ARow.Refuse(u"Legnum is %1: throws at doubles in a leg the match does not hold."_s.arg(leg));
    });
    std::set<int> players;
    ForEachRow(ARows.SingleStats, Columns(ARows.SingleStats), fault, [&players](const ExchangeRow& ARow) {
        const int player = ARow.Int(u"PlayerId"_s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!players.insert(player).second)
            ARow.Refuse(u"the player %1 has a second statistics row."_s.arg(player));
    });
    if (fault.Found())
        return Failure{fault.Text()};
    return {};
}

QString MatchRowCheck::Title(const TExchangeStore& AMatchlog)
{
    if (AMatchlog.Rows.Count() == 0)
        return {};
    ExchangeFault fault;
    const QString title = ExchangeRow(AMatchlog, 0, Columns(AMatchlog), fault).Text(u"Title"_s);
    return fault.Found() ? QString() : title;
}

// The ids of the left and right sides that the legs ASides tell of a match
// of the kind AKind: of its entries in a match of two sides, otherwise of
// its players or pairs.
std::pair<int, int> SideIds(const TLegSides& ASides, const TQovImpmatchData& AKind)
{
    return AKind.Team() || AKind.SuperLeaguePairs() ? ASides.Teams : ASides.Players;
}

// The kind of entries the sides of a match are; nothing for singles and
// pairs. Singles or pairs between two sides: the sides are the entries the
// leg rows name, with the players or pairs who may play for them.
std::optional<TSaveTeamtype> EntriesOf(const TQovImpmatchData& AKind)
{
    if (AKind.Team() || AKind.SuperLeaguePairs())
        return AKind.Team() ? TSaveTeamtype::stCountySuperLeague : TSaveTeamtype::stSuperLeaguePairs;
    if (AKind.MatchType() == 2)
        return TSaveTeamtype::stFourFiveplayers;
    if (AKind.MatchType() == 4)
        return TSaveTeamtype::stTriples;
    return std::nullopt;
}

// What the sides of a match are, as a number: singles (0), pairs (1), or
// entries of a kind (2 and up).
int SideKind(const TQovImpmatchData& AKind)
{
    const std::optional<TSaveTeamtype> entries = EntriesOf(AKind);
    return entries ? 2 + int(*entries) : AKind.MatchType() == 1 ? 1 : 0;
}

// Loads the sides of the ids ALeft and ARight (0: none) of a match of the
// kind AKind from the giving file ASource into ASides.
Result<void> FillSides(TQovImportPlayers& ASides, const TQovImpmatchData& AKind, int ALeft, int ARight,
                       DbConnection& ASource)
{
    const std::optional<TSaveTeamtype> entries = EntriesOf(AKind);
    return entries                  ? ASides.FillTeams(ALeft, ARight, ASource, *entries)
           : AKind.MatchType() == 1 ? ASides.FillPairs(ALeft, ARight, ASource)
                                    : ASides.FillSingles(ALeft, ARight, ASource);
}

// Copies matches of one file into another, within the caller's transaction
// of the receiving file. Each participant (a player, pair or entry of the
// giving file) is found or added in the receiving file once, however many
// of the matches name it.
class MatchCopier {
public:
    MatchCopier(DbConnection& ASource, DbConnection& ATarget)
        : FSource(ASource), FTarget(ATarget), FRows(ATarget), FPlayers(ATarget)
    {
    }

    // Refuses a giving file without every table of the matches.
    Result<void> CheckSource();
    // Why the match AMatchId of the giving file AFileName is refused for a
    // name of AFaults that it plays (a side's own row, or the row of a
    // player who plays for a side, or of his team): naming the file, the
    // row and what it stops; empty when it plays none.
    Result<QString> Refusal(int AMatchId, const TRegisterTextFaults& AFaults, const QString& AFileName);
    // Reads the rows of the receiving file's register as the matches' names
    // find them, each once for all matches.
    Result<void> LoadTarget()
    {
        FPlayers.LoadByName();
        return {};
    }
    // Lets the teams of the matches AMatchIds claim their stored teams
    // (RegisterImport::ClaimSourceTeams) all together, and then the players
    // of all of them their stored rows (RegisterImport::ClaimPlayers), each
    // with the stored team his team took:
    // every match asked is claimed before the first is copied, so that no
    // match takes a row that a player of another one holds exactly, in any
    // order of the matches. The legs of all of them are read
    // at once, and the records of the sides loaded are kept for their
    // copies. The claims end at a match that cannot be read, which its copy
    // refuses.
    void Claim(std::span<const int> AMatchIds);
    // Copies the match AMatchId; its new id. A row of the match at fault
    // refuses it before anything of it is written, and leaves the fault in
    // RowFault.
    Result<int> Copy(int AMatchId, bool AUpdateDraw);
    // Reads and checks the rows of the match AMatchId as Copy does, and
    // writes nothing.
    Result<void> CheckRows(int AMatchId);
    // The title of the match last copied or checked (as far as it was read
    // and is a text), else its id.
    const QString& Title() const { return FTitle; }
    // The fault of the row that refused the match last copied or checked
    // (MatchRowCheck: the table, the row's id and the value); empty when
    // none did.
    const QString& RowFault() const { return FRowFault; }

private:
    // The rows of the match AMatchId, read and checked.
    Result<TMatchTransferRows> ReadChecked(int AMatchId);
    // The claim of one match, whose sides its legs tell in ALegs; the teams
    // its sides name are added to ATeams, to be claimed with those of the
    // other matches.
    Result<void> ClaimMatch(int AMatchId, const TLegSides& ALegs, std::vector<TSourceTeam>& ATeams);
    Result<TParticipants> Participants(const TQovImpmatchData& AKind, const TExchangeStore& ALegs, int AMatchId);

    DbConnection& FSource;
    DbConnection& FTarget;
    MatchRowCheck FCheck;
    TTransferTarget FRows;
    // The players of the receiving file by name; each player of the giving
    // file takes a row of his own.
    RegisterImport FPlayers;
    // The sides mapped so far, and those claimed for, by their kind
    // (SideKind) and id in the giving file.
    std::map<std::pair<int, int>, TMappedSide> FSides;
    std::set<std::pair<int, int>> FClaimedSides;
    // The sides each match's claim loaded, by the match's id.
    std::map<int, TLoadedSides> FLoadedSides;
    QString FTitle;
    QString FRowFault;
};

Result<void> MatchCopier::CheckSource()
{
    const Result<QString> missing = MissingMatchTable(FSource);
    if (!missing)
        return Failure{missing.error()};
    if (!missing.value().isEmpty())
        return Failure{u"The database file has no table %1; it holds no matches to import."_s.arg(missing.value())};
    return {};
}

Result<QString> MatchCopier::Refusal(int AMatchId, const TRegisterTextFaults& AFaults, const QString& AFileName)
{
    const Result<TExchangeStore> read = ReadMatchLegSides(FSource, AMatchId, kMaxMatchRows);
    if (!read)
        return Failure{read.error()};
    const TExchangeStore& legs = read.value();
    if (legs.Rows.Count() == 0)
        return QString();
    const TLegSides told = LegSidesOf(legs);
    TQovImpmatchData kind;
    kind.FillData(told.MatchType, told.Gametype);
    const auto [left, right] = SideIds(told, kind);
    const std::optional<TSaveTeamtype> entries = EntriesOf(kind);
    const QLatin1StringView sideTable = entries                 ? EntryTableOf(*entries)
                                        : kind.MatchType() == 1 ? tables::Pairs
                                                                : tables::Players;
    // The sides' own rows, then every player who plays for them.
    const TRegisterTextFault* fault = AFaults.Stopping(sideTable, left);
    if (!fault)
        fault = AFaults.Stopping(sideTable, right);
    if (!fault) {
        TQovImportPlayers sides;
        if (const Result<void> filled = FillSides(sides, kind, left, right, FSource); !filled)
            return Failure{filled.error()};
        for (const TRegisterPlayer& player : sides.SourcePlayers())
            if (!fault)
                fault = AFaults.Stopping(tables::Players, player.SourceId);
    }
    if (!fault)
        return QString();
    TQovImportPlayers match;
    const Result<bool> titled = match.FillMatchlog(AMatchId, FSource, false, QString());
    const QString title = titled && titled.value() ? match.Matchlog().MatchTitle : QString::number(AMatchId);
    const QString stops = fault->Table == tables::Players ? u"the player of that row"_s
                          : fault->Table == tables::Teams ? u"the team of that row with its players and entries"_s
                                                          : u"the entry of that row"_s;
    return u"The match \"%1\" was not imported: in the file %2, %3 It stops %4 and the matches played by it."_s.arg(
        title, AFileName, fault->Text(), stops);
}

void MatchCopier::Claim(std::span<const int> AMatchIds)
{
    const Result<TMatchLegSides> read =
        ReadMatchesLegSides(FSource, std::vector<int>(AMatchIds.begin(), AMatchIds.end()), kMaxMatchRows);
    if (!read)
        return;
    std::vector<TSourceTeam> teams;
    for (const int match : AMatchIds) {
        // A match without legs names no sides: the rest is read when it is
        // copied.
        const auto legs = read.value().find(match);
        if (legs == read.value().end())
            continue;
        if (!legs->second || !ClaimMatch(match, legs->second.value(), teams))
            break;
    }
    // The teams of every match, each its own, and the players of every
    // match loaded together, over the whole import.
    std::vector<TRegisterPlayer> players;
    for (const auto& [match, loaded] : FLoadedSides) {
        std::vector<TRegisterPlayer> sides = loaded.Sides->SourcePlayers();
        players.insert(players.end(), std::make_move_iterator(sides.begin()), std::make_move_iterator(sides.end()));
    }
    FPlayers.ClaimSourceTeams(teams);
    FPlayers.ClaimPlayers(players, FPlayers.SourceTeamsTaken(players));
}

Result<void> MatchCopier::ClaimMatch(int AMatchId, const TLegSides& ALegs, std::vector<TSourceTeam>& ATeams)
{
    TQovImpmatchData kind;
    kind.FillData(ALegs.MatchType, ALegs.Gametype);
    const auto [left, right] = SideIds(ALegs, kind);
    // A side that an earlier match claimed for has its rows or none: it
    // is not read again.
    const int sideKind = SideKind(kind);
    const auto unclaimed = [&](int ASide) { return FClaimedSides.insert({sideKind, ASide}).second ? ASide : 0; };
    const int claimLeft = unclaimed(left);
    const int claimRight = unclaimed(right);
    if (claimLeft <= 0 && claimRight <= 0)
        return {};
    TLoadedSides loaded{sideKind, claimLeft, claimRight};
    if (const Result<void> filled = FillSides(*loaded.Sides, kind, claimLeft, claimRight, FSource); !filled)
        return filled;
    for (TSourceTeam& team : loaded.Sides->SourceTeams())
        ATeams.push_back(std::move(team));
    FLoadedSides.try_emplace(AMatchId, std::move(loaded));
    return {};
}

// The participants of the match, by the ids of its last leg, found or added
// in the receiving file.
Result<TParticipants> MatchCopier::Participants(const TQovImpmatchData& AKind, const TExchangeStore& ALegs,
                                                int AMatchId)
{
    const auto [left, right] = SideIds(LegSidesOf(ALegs), AKind);
    const std::optional<TSaveTeamtype> entries = EntriesOf(AKind);
    const int kind = SideKind(AKind);
    // The sides the match's claim loaded, used once.
    TLoadedSides loaded;
    if (auto claimed = FLoadedSides.extract(AMatchId); claimed && claimed.mapped().Kind == kind)
        loaded = std::move(claimed.mapped());
    auto known = std::pair{FSides.find({kind, left}), FSides.find({kind, right})};
    if (known.first == FSides.end() || known.second == FSides.end()) {
        const TAskedSide askLeft = known.first == FSides.end() ? TAskedSide(left) : std::nullopt;
        const TAskedSide askRight = known.second == FSides.end() ? TAskedSide(right) : std::nullopt;
        const Result<void> read =
            LoadAskedSides(loaded, askLeft, askRight, [&](TQovImportPlayers& ASides, int AIdLeft, int AIdRight) {
                return FillSides(ASides, AKind, AIdLeft, AIdRight, FSource);
            });
        if (!read)
            return Failure{read.error()};
        TQovImportPlayers& map = *loaded.Sides;
        // A team of the sides whose name is like two stored teams and spelt
        // as neither refuses the match, as it refuses a line of every other
        // source.
        for (const TSourceTeam& team : map.SourceTeams())
            if (const QString refusal = FPlayers.SourceTeamRefusal(team); !refusal.isEmpty()) {
                FRowFault =
                    u"Table %1, %2: %3"_s.arg(tables::Teams, TExchangeRowName{team.SourceId, 0}.Text(), refusal);
                return Failure{FRowFault};
            }
        const Result<TMappedSides> mapped =
            entries     ? MapEntrySides(AMatchId, askLeft, askRight, *entries, map, FPlayers, FTarget)
            : kind == 1 ? MapPairsSides(AMatchId, askLeft, askRight, map, FPlayers, FTarget)
                        : MapSinglesSides(AMatchId, askLeft, askRight, map, FPlayers, FTarget);
        if (!mapped)
            return Failure{mapped.error()};
        if (askLeft)
            known.first = FSides.try_emplace({kind, left}, mapped.value().first).first;
        if (askRight)
            known.second = FSides.try_emplace({kind, right}, mapped.value().second).first;
    }
    const TMappedSide& leftSide = known.first->second;
    const TMappedSide& rightSide = known.second->second;
    TParticipants sides{leftSide.Ids, rightSide.Ids, leftSide.Players, leftSide.Members, rightSide.Members};
    sides.Players.insert(rightSide.Players.begin(), rightSide.Players.end());
    return sides;
}

Result<TMatchTransferRows> MatchCopier::ReadChecked(int AMatchId)
{
    FTitle = QString::number(AMatchId);
    FRowFault.clear();
    Result<TMatchTransferRows> read = ReadMatchTransferRows(FSource, AMatchId, kMaxMatchRows);
    if (!read)
        return read;
    if (const QString title = FCheck.Title(read.value().Matchlog); !title.isEmpty())
        FTitle = title;
    if (const Result<void> checked = FCheck.Check(read.value()); !checked) {
        FRowFault = checked.error();
        return Failure{checked.error()};
    }
    return read;
}

Result<void> MatchCopier::CheckRows(int AMatchId)
{
    const Result<TMatchTransferRows> read = ReadChecked(AMatchId);
    if (!read)
        return Failure{read.error()};
    return {};
}

Result<int> MatchCopier::Copy(int AMatchId, bool AUpdateDraw)
{
    Result<TMatchTransferRows> read = ReadChecked(AMatchId);
    if (!read)
        return Failure{read.error()};
    TMatchTransferRows rows = read.take();
    if (rows.Matchlog.Rows.Count() == 0)
        return Failure{u"The match %1 is not stored in its database file."_s.arg(AMatchId)};
    TQovMatchlog matchlog = MatchlogOfRow(rows.Matchlog);
    TQovImpmatchData kind;
    if (rows.Savedlegs.Rows.Count() > 0) {
        const RowColumns legs(rows.Savedlegs);
        kind.FillData(legs.Int(0, u"FMatchType"_s), legs.Int(0, u"FGametype"_s));
        // Only singles, pairs, teams and triples name participants to carry.
        if (kind.MatchType() == 3 || kind.MatchType() < 0 || kind.MatchType() > 4)
            return Failure{u"The match %1 \"%2\" is of a kind that names no players; it cannot be copied to "
                           "another database file."_s.arg(AMatchId)
                               .arg(matchlog.MatchTitle)};
    }

    if (const Result<void> saved = SaveMatchlogCopy(matchlog, FTarget); !saved)
        return Failure{saved.error()};
    const int newMatch = matchlog.MatchId;
    if (rows.Savedlegs.Rows.Count() > 0) {
        const Result<TParticipants> mapped = Participants(kind, rows.Savedlegs, AMatchId);
        if (!mapped)
            return Failure{mapped.error()};
        const TParticipants& sides = mapped.value();
        const TSideIds& left = sides.Left;
        const TSideIds& right = sides.Right;
        const bool bySides = kind.Team() || kind.SuperLeaguePairs();
        // A team match keeps its entries' names in FPlayerName, every other
        // match the text of its sides' teams in FCountry.
        const QString teamText = kind.MatchType() == 2 ? u"FPlayerName"_s : u"FCountry"_s;
        if (const Result<void> legs = MapLegs(rows.Savedlegs, AMatchId, newMatch, sides, bySides, teamText); !legs)
            return Failure{legs.error()};
        // The statistics rows are the players'; the checkouts are the sides'
        // (in a team match and a match of two sides their members'), and the
        // throws at doubles the singles players'.
        std::map<int, int> checkoutIds{{left.OldId, left.NewId}, {right.OldId, right.NewId}};
        if (kind.MatchType() == 2 || bySides) {
            checkoutIds = sides.LeftMembers;
            checkoutIds.insert(sides.RightMembers.begin(), sides.RightMembers.end());
        }
        const std::map<int, int> sideIds{{left.OldId, left.NewId}, {right.OldId, right.NewId}};
        MapPlayerRows(rows.SingleStats, u"PlayerId"_s, sides.Players, newMatch);
        MapPlayerRows(rows.DartsOut, u"PlayerId"_s, checkoutIds, newMatch);
        if (kind.IsSingles() && kind.MatchType() == 0)
            MapPlayerRows(rows.Hits, u"PlayerId"_s, sideIds, newMatch);
        else
            rows.Hits.Rows.Clear(0);
        if (kind.MatchType() != 2)
            rows.TeamMatchLog.Rows.Clear(0);
        if (const Result<void> line = MapDecidingLeg(rows.TeamMatchLog, sides, AMatchId, newMatch); !line)
            return Failure{line.error()};
        for (const TExchangeStore* table :
             {&rows.Savedlegs, &rows.SingleStats, &rows.DartsOut, &rows.Hits, &rows.TeamMatchLog})
            if (const Result<void> appended = FRows.Append(*table); !appended)
                return Failure{appended.error()};
        // A match between two sides has no place of its own in a draw.
        if (AUpdateDraw && kind.MatchType() <= 1 && !bySides) {
            const Result<bool> entered = EnterMatchIntoOpenDraw(FTarget, newMatch, left.NewId, right.NewId,
                                                                matchlog.ResultLeft, matchlog.ResultRight);
            if (!entered)
                return Failure{entered.error()};
        }
    }
    return newMatch;
}

// Puts the matches refused in AImported in the order of AMatchIds, each with
// why.
void RefusalsInOrderAsked(TImportedMatches& AImported, const std::vector<int>& AMatchIds)
{
    std::vector<std::pair<std::size_t, QString>> refused;
    for (std::size_t index = 0; index < AImported.RefusedMatches.size(); ++index)
        refused.emplace_back(
            std::size_t(std::ranges::find(AMatchIds, AImported.RefusedMatches[index]) - AMatchIds.begin()),
            AImported.Refused[qsizetype(index)]);
    std::ranges::stable_sort(refused, {}, &std::pair<std::size_t, QString>::first);
    AImported.Refused.clear();
    for (std::size_t index = 0; index < refused.size(); ++index) {
        AImported.RefusedMatches[index] = AMatchIds[refused[index].first];
        AImported.Refused << refused[index].second;
    }
}

// Copies the matches AMatchIds of ASource in their order in one transaction
// of ATarget: on any failure nothing is written. With ANameFailedMatch the
// failure of a match names it by its title; a match refused for a name that
// is no text or a row at fault names the file ASourceName. The new ids in
// the same order.
//
// The matches go in without a savepoint each, which would copy every page a
// match changes once more: a match that fails rolls the whole import back,
// and the matches before it are copied again, alone, so that they land and
// it leaves nothing behind. A match with a row at fault is refused alone:
// the matches after it are only checked, and the import runs again without
// the matches refused, so that they claim no row of the receiving file.
Result<TImportedMatches> CopyMatches(DbConnection& ASource, DbConnection& ATarget, const std::vector<int>& AMatchIds,
                                     bool AUpdateDraw, bool ANameFailedMatch, const QString& ASourceName)
{
    if (const Result<void> ready = CheckConnection(&ATarget); !ready)
        return Failure{ready.error()};
    TImportedMatches imported;
    imported.Asked = AMatchIds.size();
    if (AMatchIds.empty())
        return imported;
    if (const Result<void> tables = MatchCopier(ASource, ATarget).CheckSource(); !tables)
        return Failure{tables.error()};
    // A name of the giving file that is no text refuses only the matches
    // that play it; the others are copied.
    const Result<TRegisterTextFaults> faults = ReadRegisterTextFaults(ASource);
    if (!faults)
        return Failure{faults.error()};
    std::vector<int> matches;
    matches.reserve(AMatchIds.size());
    for (const int match : AMatchIds) {
        const Result<QString> refused = faults.value().Faults.empty()
                                            ? Result<QString>(QString())
                                            : MatchCopier(ASource, ATarget).Refusal(match, faults.value(), ASourceName);
        if (!refused)
            return Failure{refused.error()};
        if (refused.value().isEmpty()) {
            matches.push_back(match);
        } else {
            imported.Refused << refused.value();
            imported.RefusedMatches.push_back(match);
        }
    }
    std::size_t count = matches.size();
    while (count > 0) {
        MatchCopier copier(ASource, ATarget);
        DbTransaction transaction(ATarget);
        if (!transaction.Active())
            return TransactionNotBegun(ATarget);
        imported.Ids.clear();
        imported.Ids.reserve(count);
        if (const Result<void> loaded = copier.LoadTarget(); !loaded)
            return Failure{loaded.error()};
        // A match that cannot be read is refused by its copy, below.
        copier.Claim(std::span(matches).first(count));
        std::set<int> rowRefused;
        for (std::size_t match = 0; match < count; ++match) {
            const int id = matches[match];
            if (!rowRefused.empty()) {
                // Once a match is refused the others are only checked; what
                // else fails is met by their copy.
                if (const Result<void> checked = copier.CheckRows(id); checked || copier.RowFault().isEmpty())
                    continue;
            } else if (const Result<int> copy = copier.Copy(id, AUpdateDraw); copy) {
                imported.Ids.push_back(copy.value());
                continue;
            } else if (copier.RowFault().isEmpty()) {
                imported.Failure = ANameFailedMatch && !copy.error().isEmpty()
                                       ? u"The match \"%1\" was not imported:\r\n%2"_s.arg(copier.Title(), copy.error())
                                       : copy.error();
                break;
            }
            imported.Refused << u"The match \"%1\" was not imported: in the file %2, %3"_s.arg(
                copier.Title(), ASourceName, copier.RowFault());
            imported.RefusedMatches.push_back(id);
            rowRefused.insert(id);
        }
        if (!rowRefused.empty() || imported.Ids.size() < count) {
            transaction.Rollback();
            const auto end = std::remove_if(matches.begin(), matches.begin() + std::ptrdiff_t(count),
                                            [&rowRefused](int AMatch) { return rowRefused.contains(AMatch); });
            // A run that refused matches copies all the others again; one
            // that failed at a match copies the matches before it.
            count = !rowRefused.empty() ? std::size_t(end - matches.begin()) : imported.Ids.size();
            imported.Ids.clear();
            continue;
        }
        // A refusal the database made itself (a full disk) may have ended
        // the whole transaction: then nothing landed, and the match says why.
        if (!transaction.Commit()) {
            if (!imported.Failure.isEmpty())
                return Failure{imported.Failure};
            return WriteFailed(ATarget.LastError());
        }
        break;
    }
    RefusalsInOrderAsked(imported, AMatchIds);
    return imported;
}

}  // namespace

QString TImportedMatches::NotImportedText() const
{
    if (Refused.isEmpty() && Failure.isEmpty())
        return {};
    QStringList lines = Refused;
    if (!Failure.isEmpty())
        lines << Failure;
    lines << u"Matches imported: %1 of %2; not imported: %3."_s.arg(Ids.size()).arg(Asked).arg(Asked - Ids.size());
    return lines.join(u"\r\n"_s);
}

void TQovImpmatchData::FillData(int AMatchType, int AGametype)
{
    FMatchType = AMatchType;
    FSuperLeaguePairs = AGametype == 9;
    FPairs = AMatchType == 1 || FSuperLeaguePairs;
    FTeam = AMatchType == 0 && (AGametype == 3 || AGametype == 5 || AGametype == 6);
}

QString ExportMatchFileName(const QString& ATitle, const QDate& ADate)
{
    return TQovUtil::RemoveFromText(ATitle, kTitleSeparators)
           + u"%1%2.qov"_s.arg(ADate.month(), 2, 10, QChar(u'0')).arg(ADate.year());
}

Result<std::unique_ptr<ReadOnlyDatabase>> OpenMatchSource(const QString& AFilename, const QString& AOpenFilename)
{
    if (IsSameExistingFile(AFilename, AOpenFilename))
        return Failure{QString::fromUtf16(SameSourceMatchText)};
    Result<std::unique_ptr<ReadOnlyDatabase>> source = ReadOnlyDatabase::Open(AFilename);
    if (!source)
        return source;
    const Result<QString> missing = MissingMatchTable(source.value()->Connection());
    if (!missing)
        return Failure{missing.error()};
    if (missing.value() == u"Matchlog"_s)
        return Failure{QString::fromUtf16(NoMatchlogText)};
    if (!missing.value().isEmpty())
        return Failure{u"Error: Import aborted. %1 not found !"_s.arg(missing.value())};
    return source;
}

Result<int> ImportMatchFromDatabase(int AMatchId, bool AUpdateDraw, DbConnection& ASource, DbConnection& AConnection)
{
    const Result<TImportedMatches> copied = ImportMatchesFromDatabase({AMatchId}, AUpdateDraw, ASource, AConnection);
    if (!copied)
        return Failure{copied.error()};
    if (copied.value().Ids.empty())
        return Failure{copied.value().Refused.isEmpty() ? copied.value().Failure : copied.value().Refused.front()};
    return copied.value().Ids.front();
}

Result<TImportedMatches> ImportMatchesFromDatabase(const std::vector<int>& AMatchIds, bool AUpdateDraw,
                                                   DbConnection& ASource, DbConnection& AConnection,
                                                   const QString& ASourceName)
{
    if (IsSameExistingFile(ASource.FileName(), AConnection.FileName()))
        return Failure{QString::fromUtf16(SameSourceMatchText)};
    return CopyMatches(ASource, AConnection, AMatchIds, AUpdateDraw, true,
                       ASourceName.isEmpty() ? ASource.FileName() : ASourceName);
}

Result<void> ExportMatchToDatabase(DbConnection& AConnection, int AMatchId, const QString& AFilename)
{
    const QFileInfo target(AFilename);
    if (IsSameExistingFile(AFilename, AConnection.FileName()))
        return Failure{u"The file %1 is the open database; the match was not exported."_s.arg(AFilename)};
    if (target.exists() && IsDatabaseFileHeld(target.absoluteFilePath()))
        return Failure{u"The file %1 is in use; the match was not exported."_s.arg(AFilename)};
    return WriteFileWhole(AFilename, [&](const QString& ABuilding) -> Result<void> {
        TQovDatabase database;
        if (const Result<void> created = database.CreateDatabase(ABuilding, true); !created)
            return Failure{created.error().isEmpty() ? u"The file %1 could not be created!"_s.arg(AFilename)
                                                     : created.error()};
        if (const Result<void> tables = database.CreateAllTables(false); !tables)
            return tables;
        const Result<TImportedMatches> copied =
            CopyMatches(AConnection, *database.Connection(), {AMatchId}, false, false, AConnection.FileName());
        database.Close();
        if (!copied)
            return Failure{copied.error()};
        if (copied.value().Ids.empty())
            return Failure{copied.value().Refused.isEmpty() ? copied.value().Failure : copied.value().Refused.front()};
        return {};
    });
}

}  // namespace qov
