/*
 * Draws the first round of a team cup at random and parses CSV text into rows. MakeWdfDraw repeats
 * MakeWdfDrawAttempt until the check passes: each attempt fixes the size, groups and bye lines,
 * seats the seeded players and then places the rest team by team. AssignByeTeams must run before
 * CheckWdfByes, which counts byes by team. Vectors indexed by line or group leave element 0
 * unused, while those indexed by team use the number minus one.
 */
#include "domain/knockout/WdfCupDraw.h"

#include "domain/util/SheetCells.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace qov {

namespace {

const QLatin1StringView kBye("bye");

int NextPowerOfTwo(int AValue)
{
    int power = 1;
    while (power < AValue)
        power *= 2;
    return power;
}

QString TeamName(const QStringList& ANames, int ATeam)
{
    return ATeam >= 1 && ATeam <= ANames.size() ? ANames.at(ATeam - 1) : QStringLiteral("Team");
}

// Walks from the back and swaps each item with a random one at or before it, so every order is
// equally likely.
template <typename T>
void Shuffle(std::vector<T>& AItems, QRandomGenerator& ARandom)
{
    for (std::size_t i = AItems.size(); i > 1; --i)
        std::swap(AItems[i - 1], AItems[ARandom.bounded(static_cast<quint32>(i))]);
}

// The free lines of one group, split by whether a player there gets a bye.
struct WdfGroupRoom {
    std::vector<int> ByeLines;
    std::vector<int> PlainLines;
};

// Picks ACount groups not in AUsed with room of the wanted kind, the roomiest
// first (ties in random order), and marks them used.
std::vector<int> PickWdfGroups(const std::vector<WdfGroupRoom>& ARoom, bool ABye, int ACount,
                               std::vector<bool>& AUsed, QRandomGenerator& ARandom)
{
    std::vector<int> candidates;
    for (int g = 1; g < static_cast<int>(ARoom.size()); ++g) {
        const WdfGroupRoom& room = ARoom[static_cast<std::size_t>(g)];
        if (!AUsed[static_cast<std::size_t>(g)] && !(ABye ? room.ByeLines : room.PlainLines).empty())
            candidates.push_back(g);
    }
    // The shuffle must come before the stable sort: the sort keeps groups with equal room in the
    // order it finds them, so the shuffle decides the ties.
    Shuffle(candidates, ARandom);
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        const WdfGroupRoom& ra = ARoom[static_cast<std::size_t>(a)];
        const WdfGroupRoom& rb = ARoom[static_cast<std::size_t>(b)];
        return (ABye ? ra.ByeLines : ra.PlainLines).size() > (ABye ? rb.ByeLines : rb.PlainLines).size();
    });
    if (static_cast<int>(candidates.size()) > ACount)
        candidates.resize(static_cast<std::size_t>(ACount));
    for (int g : candidates)
        AUsed[static_cast<std::size_t>(g)] = true;
    return candidates;
}

// ALines must not be empty; the caller seats only in groups that PickWdfGroups found to have room.
// Erasing the line prevents a second player there.
int TakeRandomLine(std::vector<int>& ALines, QRandomGenerator& ARandom)
{
    const std::size_t index = ARandom.bounded(static_cast<quint32>(ALines.size()));
    const int line = ALines[index];
    ALines.erase(ALines.begin() + static_cast<std::ptrdiff_t>(index));
    return line;
}

}  // namespace

int WdfDrawSize(int APlayers)
{
    if (APlayers > WdfMaxDrawSize)
        return 0;
    return std::max(16, NextPowerOfTwo(APlayers));
}

QString WdfPlayerLetter(int AIndex)
{
    return AIndex >= 1 && AIndex <= 26 ? QString(QChar(u'A' + AIndex - 1)) : QString();
}

int WdfDrawGroups(const TWdfDrawSettings& ASettings)
{
    const int size = WdfDrawSize(ASettings.Players());
    // With 3 players per team and 2 chosen groups this gives 4. The second rounding covers a
    // chosen number that is no power of two, such as 3.
    int groups = std::max({1, ASettings.Groups, NextPowerOfTwo(std::max(1, ASettings.PlayersPerTeam))});
    groups = NextPowerOfTwo(groups);
    if (size > 0)
        groups = std::min(groups, size / 2);
    return groups;
}

// The eight lines lie in different eighths of the draw, so each seeded player has a partner line
// of its own. In 32 lines teams 1 to 8 sit on 1, 32, 17, 16, 9, 24, 25 and 8.
int WdfSeededLine(int ATeam, int ADrawSize)
{
    const int n = ADrawSize;
    switch (ATeam) {
    case 1:
        return 1;
    case 2:
        return n;
    case 3:
        return n / 2 + 1;
    case 4:
        return n / 2;
    case 5:
        return n / 4 + 1;
    case 6:
        return 3 * n / 4;
    case 7:
        return 3 * n / 4 + 1;
    case 8:
        return n / 4;
    default:
        return 0;
    }
}

// Grows the table by doubling: each old seed stays the upper or lower line of its new pair, and
// its opponent joins on the partner line so that their seed numbers add up to 2n + 1. {1, 2}
// becomes {1, 4, 3, 2}, then {1, 8, 5, 4, 3, 6, 7, 2}.
std::vector<int> WdfByePositionTable(int AGroupSize)
{
    std::vector<int> table{1, 2};
    while (static_cast<int>(table.size()) < AGroupSize) {
        const int n = static_cast<int>(table.size());
        std::vector<int> next(static_cast<std::size_t>(2 * n));
        for (int k = 1; k <= n; ++k) {
            const int line = table[static_cast<std::size_t>(k - 1)];
            const int doubled = line % 2 == 1 ? 2 * line - 1 : 2 * line;
            next[static_cast<std::size_t>(k - 1)] = doubled;
            next[static_cast<std::size_t>(2 * n - k)] = WdfPartnerLine(doubled);
        }
        table = std::move(next);
    }
    return table;
}

QString WdfDrawSettingsProblem(const TWdfDrawSettings& ASettings)
{
    if (ASettings.Teams < 2 || ASettings.PlayersPerTeam < 1)
        return QStringLiteral("A draw needs at least two teams with one player each !");
    const int size = WdfDrawSize(ASettings.Players());
    if (size == 0)
        return QStringLiteral("Too many players: a draw holds at most %1 !").arg(WdfMaxDrawSize);
    // With fewer players than half the lines, two byes would have to meet. Above 16 players the
    // size already rules this out, so only fewer than 8 players fail here.
    if (ASettings.Players() * 2 < size)
        return QStringLiteral("Too few players for a draw of %1: at least %2 are needed !").arg(size).arg(size / 2);
    return {};
}

std::vector<int> WdfByeLines(int ADrawSize, int AGroups, int ATeams, int AByes)
{
    std::vector<int> lines;
    if (AByes <= 0)
        return lines;
    if (AByes <= AGroups && AByes <= std::min(ATeams, WdfSeededTeams)) {
        for (int k = 1; k <= AByes; ++k)
            lines.push_back(WdfPartnerLine(WdfSeededLine(k, ADrawSize)));
        return lines;
    }
    const int groupSize = ADrawSize / AGroups;
    const std::vector<int> table = WdfByePositionTable(groupSize);
    for (int g = 1; g <= AGroups; ++g) {
        const int count = AByes / AGroups + (g <= AByes % AGroups ? 1 : 0);
        for (int d = 1; d <= count && d <= static_cast<int>(table.size()); ++d)
            lines.push_back((g - 1) * groupSize + WdfPartnerLine(table[static_cast<std::size_t>(d - 1)]));
    }
    return lines;
}

// Shares the byes equally, then hands out the remainder one by one. 28 byes for 25 teams give
// teams 1 to 3 two each and the others one. 10 byes for 11 teams, with all eight seeded lines
// facing a bye, go to those eight first, then to teams 9 and 10.
std::vector<int> WdfTeamByes(int ATeams, int AByes, const std::vector<bool>& ASeededBye)
{
    std::vector<int> byes(static_cast<std::size_t>(std::max(0, ATeams)), ATeams > 0 ? AByes / ATeams : 0);
    if (ATeams <= 0)
        return byes;
    int extra = AByes % ATeams;
    std::vector<bool> given(byes.size(), false);
    // A team whose seeded line faces a bye has that bye whatever else it gets.
    if (AByes / ATeams == 0) {
        for (std::size_t t = 0; t < byes.size() && extra > 0; ++t) {
            if (t < ASeededBye.size() && ASeededBye[t]) {
                ++byes[t];
                given[t] = true;
                --extra;
            }
        }
    }
    for (std::size_t t = 0; t < byes.size() && extra > 0; ++t) {
        if (!given[t]) {
            ++byes[t];
            --extra;
        }
    }
    return byes;
}

TWdfDraw MakeWdfDrawAttempt(const TWdfDrawSettings& ASettings, const QStringList& ATeamNames,
                            QRandomGenerator& ARandom)
{
    TWdfDraw draw;
    draw.Size = WdfDrawSize(ASettings.Players());
    draw.Groups = WdfDrawGroups(ASettings);
    draw.Teams = ASettings.Teams;
    draw.Lines.assign(static_cast<std::size_t>(draw.Size + 1), {});
    if (draw.Size == 0)
        return draw;
    for (int line = 1; line <= draw.Size; ++line)
        draw.Lines[static_cast<std::size_t>(line)].Group = draw.GroupOf(line);
    auto lineAt = [&draw](int ALine) -> TWdfDrawLine& { return draw.Lines[static_cast<std::size_t>(ALine)]; };

    const int byes = draw.Size - ASettings.Players();
    std::vector<bool> byeLine(static_cast<std::size_t>(draw.Size + 1), false);
    for (int line : WdfByeLines(draw.Size, draw.Groups, draw.Teams, byes)) {
        byeLine[static_cast<std::size_t>(line)] = true;
        lineAt(line).Player = kBye;
    }

    // The first player of each top team on its seeded line.
    const int seeded = std::min(draw.Teams, WdfSeededTeams);
    std::vector<bool> seededBye(static_cast<std::size_t>(draw.Teams), false);
    for (int t = 1; t <= seeded; ++t) {
        const int line = WdfSeededLine(t, draw.Size);
        TWdfDrawLine& seat = lineAt(line);
        seat.Player = TeamName(ATeamNames, t) + QStringLiteral(" A");
        seat.Team = t;
        seat.Seed = t;
        seat.Letter = 1;
        // This bye belongs to the seeded player's team at once. seededBye passes that on to
        // WdfTeamByes, and the bye is subtracted below because it is already used.
        if (byeLine[static_cast<std::size_t>(WdfPartnerLine(line))]) {
            seededBye[static_cast<std::size_t>(t - 1)] = true;
            lineAt(WdfPartnerLine(line)).Team = t;
        }
    }
    const std::vector<int> teamByes = WdfTeamByes(draw.Teams, byes, seededBye);

    std::vector<WdfGroupRoom> room(static_cast<std::size_t>(draw.Groups + 1));
    for (int line = 1; line <= draw.Size; ++line) {
        if (!lineAt(line).Player.isEmpty())
            continue;
        WdfGroupRoom& groupRoom = room[static_cast<std::size_t>(draw.GroupOf(line))];
        (byeLine[static_cast<std::size_t>(WdfPartnerLine(line))] ? groupRoom.ByeLines : groupRoom.PlainLines)
            .push_back(line);
    }

    std::vector<int> order(static_cast<std::size_t>(draw.Teams));
    std::iota(order.begin(), order.end(), 1);
    Shuffle(order, ARandom);
    for (int t : order) {
        const bool hasSeed = t <= seeded;
        const std::size_t index = static_cast<std::size_t>(t - 1);
        const int byePlayers = std::max(0, teamByes[index] - (seededBye[index] ? 1 : 0));
        const int plainPlayers = ASettings.PlayersPerTeam - (hasSeed ? 1 : 0) - byePlayers;
        std::vector<bool> used(static_cast<std::size_t>(draw.Groups + 1), false);
        // One list of used groups serves both picks and starts with the seeded player's group;
        // this keeps the players of a team in different groups.
        if (hasSeed)
            used[static_cast<std::size_t>(draw.GroupOf(WdfSeededLine(t, draw.Size)))] = true;
        const std::vector<int> byeGroups = PickWdfGroups(room, true, byePlayers, used, ARandom);
        const std::vector<int> plainGroups = PickWdfGroups(room, false, std::max(0, plainPlayers), used, ARandom);

        std::vector<int> letters;
        for (int l = hasSeed ? 2 : 1; l <= ASettings.PlayersPerTeam; ++l)
            letters.push_back(l);
        Shuffle(letters, ARandom);
        std::size_t next = 0;
        auto seat = [&](int AGroup, bool ABye) {
            WdfGroupRoom& groupRoom = room[static_cast<std::size_t>(AGroup)];
            const int line = TakeRandomLine(ABye ? groupRoom.ByeLines : groupRoom.PlainLines, ARandom);
            const int letter = letters[next++];
            TWdfDrawLine& player = lineAt(line);
            player.Player = TeamName(ATeamNames, t) + QLatin1Char(' ') + WdfPlayerLetter(letter);
            player.Team = t;
            player.Letter = letter;
            if (ABye)
                lineAt(WdfPartnerLine(line)).Team = t;
        };
        for (int g : byeGroups)
            seat(g, true);
        for (int g : plainGroups)
            seat(g, false);
        // These letters found too few groups with room. The lines left empty fail CheckWdfByes,
        // which makes MakeWdfDraw try again.
        while (next < letters.size()) {
            draw.Log << QStringLiteral("ERROR: Failed to allocate a place in the draw for player %1, team %2")
                            .arg(letters[next])
                            .arg(t);
            ++next;
        }
    }
    return draw;
}

void AssignByeTeams(TWdfDraw& ADraw)
{
    for (int line = 1; line <= ADraw.Size; ++line) {
        TWdfDrawLine& entry = ADraw.Lines[static_cast<std::size_t>(line)];
        // A bye that has a team keeps it. Opposite an empty line the team stays 0, and
        // CheckWdfByes credits that bye to nobody.
        if (entry.IsBye() && entry.Team == 0)
            entry.Team = ADraw.Line(WdfPartnerLine(line)).Team;
    }
}

QString TWdfByeCheck::Text() const
{
    QString text = QStringLiteral("TEAMS WITH TOO FEW BYES:\r\n");
    for (const QString& problem : Problems)
        text += problem + QStringLiteral("\r\n");
    return text;
}

TWdfByeCheck CheckWdfByes(const TWdfDraw& ADraw)
{
    TWdfByeCheck check;
    check.TeamByes.assign(static_cast<std::size_t>(std::max(0, ADraw.Teams)), 0);
    std::set<std::pair<int, int>> teamGroups;
    for (int line = 1; line <= ADraw.Size; ++line) {
        const TWdfDrawLine& entry = ADraw.Line(line);
        if (entry.IsBye()) {
            if (entry.Team >= 1 && entry.Team <= ADraw.Teams)
                ++check.TeamByes[static_cast<std::size_t>(entry.Team - 1)];
        } else if (entry.Player.isEmpty()) {
            check.Problems << QStringLiteral("Player missing in line %1").arg(line);
        } else if (!teamGroups.insert({entry.Team, entry.Group}).second) {
            check.Problems << QStringLiteral("Team %1 has two players in group %2").arg(entry.Team).arg(entry.Group);
        }
    }
    if (check.TeamByes.empty())
        return check;
    // Each team is measured against the one with the most byes: counts of 2, 1 and 0 report only
    // the third team.
    const int most = *std::max_element(check.TeamByes.begin(), check.TeamByes.end());
    for (int n = 1; n <= ADraw.Teams; ++n) {
        if (most - check.TeamByes[static_cast<std::size_t>(n - 1)] > 1)
            check.Problems << QStringLiteral("Team %1 too few byes").arg(n);
    }
    return check;
}

// Each match is seen from both sides, so a repeated meeting of two different teams gives one
// message under each. The first meeting only enters the set of opponents.
QStringList WdfDuplicateOpponents(const TWdfDraw& ADraw)
{
    QStringList messages;
    for (int team = 1; team <= ADraw.Teams; ++team) {
        std::set<int> opponents;
        for (int line = 1; line <= ADraw.Size; ++line) {
            const TWdfDrawLine& entry = ADraw.Line(line);
            if (entry.Team != team || entry.IsBye() || entry.Player.isEmpty())
                continue;
            const TWdfDrawLine& partner = ADraw.Line(WdfPartnerLine(line));
            if (partner.IsBye() || partner.Player.isEmpty())
                continue;
            if (!opponents.insert(partner.Team).second)
                messages << QStringLiteral("Team %1 - Duplicate opponent team %2 in line %3")
                                .arg(team)
                                .arg(partner.Team)
                                .arg(line);
        }
    }
    return messages;
}

QString WdfDuplicateOpponentsText(const QStringList& AMessages)
{
    // Two messages usually stand for one match, hence the halving. Rounding up covers a lone match
    // inside one team, which gives a single message.
    return AMessages.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n%1 match(es) with duplicates")
                                                         .arg((AMessages.size() + 1) / 2);
}

TWdfDrawOutcome MakeWdfDraw(const TWdfDrawSettings& ASettings, const QStringList& ATeamNames,
                            QRandomGenerator& ARandom,
                            const std::function<void(int, const TWdfByeCheck&)>& ABetweenAttempts)
{
    // More than 256 players give an empty draw that has no problems and passes at once, so callers
    // need WdfDrawSettingsProblem beforehand.
    TWdfDrawOutcome outcome;
    for (int attempt = 1; attempt <= WdfDrawAttempts; ++attempt) {
        outcome.Draw = MakeWdfDrawAttempt(ASettings, ATeamNames, ARandom);
        AssignByeTeams(outcome.Draw);
        outcome.Check = CheckWdfByes(outcome.Draw);
        outcome.Attempts = attempt;
        if (outcome.Check.Passed())
            break;
        // Also runs after the last failed attempt. Attempts is 250 then, as for a success on the
        // last try, so only Check.Passed() tells the two apart.
        if (ABetweenAttempts)
            ABetweenAttempts(attempt, outcome.Check);
    }
    return outcome;
}

// Reads the text once; quoted tells whether commas and line breaks are plain text. The line
// x,"a,""b""" gives the fields x and a,"b". An unclosed quote takes in the rest of the text.
std::vector<QStringList> ReadWdfCsvRows(const QString& AText)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Set by a comma or an opening quote, so that a line holding only a pair of quotes still
    // counts as a row with one empty field.
    bool any = false;
    auto endRow = [&] {
        // A \r\n line end calls this twice; the second call finds nothing collected and adds no
        // row.
        if (any || !field.isEmpty() || !row.isEmpty()) {
            row << FormulaUnguardedText(field);
            rows.push_back(row);
        }
        row.clear();
        field.clear();
        any = false;
    };
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < AText.size() && AText.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << FormulaUnguardedText(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            endRow();
        } else {
            field += c;
        }
    }
    endRow();
    return rows;
}

}  // namespace qov
