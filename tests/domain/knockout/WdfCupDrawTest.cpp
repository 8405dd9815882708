/*
 * Checks the cup draw that spreads the players of many teams, and the byes that fill the bracket,
 * over groups of lines. Settings are first tested for a reason to refuse them, then MakeWdfDraw
 * fills the lines, and ExpectSoundDraw works out anew what a finished draw must satisfy. Smaller
 * tests pin the steps beneath it, such as bracket size, bye positions and byes per team, and draws
 * built by hand show that faults are reported. The last tests read rows back from CSV text. Lines,
 * teams, groups and letters count from 1 throughout.
 */
#include "domain/knockout/WdfCupDraw.h"
#include "domain/util/GridText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace qov;

namespace {

// The seeded lines of teams 1 to 8 in a bracket of N lines.
int ExpectedSeedLine(int ATeam, int N)
{
    // For N = 32 the lines are 1, 32, 17, 16, 9, 24, 25 and 8, so each seeded team has an eighth
    // of the bracket to itself. ATeam must lie in 1 to 8, which the caller ensures.
    const int lines[] = {1, N, N / 2 + 1, N / 2, N / 4 + 1, 3 * N / 4, 3 * N / 4 + 1, N / 4};
    return lines[ATeam - 1];
}

// ExpectSoundDraw rebuilds player names from the team number, so this pattern and the one there
// must stay the same.
QStringList Names(int ATeams)
{
    QStringList names;
    for (int t = 1; t <= ATeams; ++t)
        names << QStringLiteral("Country%1").arg(t);
    return names;
}

// Every property a finished cup draw must have; AContext names the case.
void ExpectSoundDraw(const TWdfDrawSettings& ASettings, const TWdfDrawOutcome& AOutcome, const std::string& AContext)
{
    const TWdfDraw& draw = AOutcome.Draw;
    const int n = draw.Size;
    // An ASSERT leaves this helper but not the test that called it, so a caller that loops has to
    // look for failures itself.
    ASSERT_TRUE(AOutcome.Check.Passed()) << AContext << ": " << AOutcome.Check.Text().toStdString();
    ASSERT_EQ(n, WdfDrawSize(ASettings.Players())) << AContext;
    EXPECT_GE(draw.Groups, ASettings.Groups) << AContext;
    // Players of a team must all lie in different groups, which is impossible with fewer groups
    // than players per team. The draw may therefore use more groups than the settings ask for.
    EXPECT_GE(draw.Groups, ASettings.PlayersPerTeam) << AContext;
    const int groupSize = n / draw.Groups;

    // Every player of every team placed once, nothing else.
    std::map<int, std::set<int>> letters;
    std::map<int, std::vector<int>> teamLines;
    int byeLines = 0;
    for (int line = 1; line <= n; ++line) {
        const TWdfDrawLine& entry = draw.Line(line);
        ASSERT_FALSE(entry.Player.isEmpty()) << AContext << " line " << line;
        EXPECT_EQ(entry.Group, (line - 1) / groupSize + 1) << AContext << " line " << line;
        if (entry.IsBye()) {
            ++byeLines;
            // The partner is the other line of the same first-round match. A bye carries the team
            // of that partner, since the bye counts as that team's.
            const TWdfDrawLine& partner = draw.Line(WdfPartnerLine(line));
            EXPECT_FALSE(partner.IsBye()) << AContext << " bye against bye in line " << line;
            EXPECT_EQ(entry.Team, partner.Team) << AContext << " bye of line " << line;
            continue;
        }
        ASSERT_GE(entry.Team, 1) << AContext;
        ASSERT_LE(entry.Team, ASettings.Teams) << AContext;
        // The insert fails when the team already has this letter, so a player placed twice shows
        // up here.
        EXPECT_TRUE(letters[entry.Team].insert(entry.Letter).second) << AContext << " letter twice, line " << line;
        EXPECT_EQ(entry.Player, QStringLiteral("Country%1 %2").arg(entry.Team).arg(WdfPlayerLetter(entry.Letter)));
        teamLines[entry.Team].push_back(line);
    }
    EXPECT_EQ(byeLines, n - ASettings.Players()) << AContext;
    for (int t = 1; t <= ASettings.Teams; ++t) {
        // Indexing creates an empty set for a team that was never placed, so such a team fails
        // here. Stopping on a wrong size also keeps the two dereferences below off an empty set.
        ASSERT_EQ(static_cast<int>(letters[t].size()), ASettings.PlayersPerTeam) << AContext << " team " << t;
        EXPECT_EQ(*letters[t].begin(), 1) << AContext;
        // Distinct letters, as many as there are players, with 1 the smallest and PlayersPerTeam
        // the largest, can only be the full run without gaps.
        EXPECT_EQ(*letters[t].rbegin(), ASettings.PlayersPerTeam) << AContext;
    }

    // Seeded teams on their lines.
    for (int t = 1; t <= std::min(ASettings.Teams, 8); ++t) {
        const TWdfDrawLine& seat = draw.Line(ExpectedSeedLine(t, n));
        EXPECT_EQ(seat.Team, t) << AContext;
        EXPECT_EQ(seat.Seed, t) << AContext;
        EXPECT_EQ(seat.Letter, 1) << AContext;
    }

    // Two players of a team meet at the earliest once the groups join.
    for (const auto& [team, lines] : teamLines) {
        // Each pair of the team's lines is compared by zero-based block number, which is equal
        // exactly when both lines lie in one group.
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                EXPECT_NE((lines[i] - 1) / groupSize, (lines[j] - 1) / groupSize)
                    << AContext << " team " << team << " lines " << lines[i] << ", " << lines[j];
    }

    // Byes shared fairly.
    const auto [fewest, most] = std::minmax_element(AOutcome.Check.TeamByes.begin(), AOutcome.Check.TeamByes.end());
    EXPECT_LE(*most - *fewest, 1) << AContext;
}

TEST(WdfCupDrawTest, DrawSizesAndRefusedSettings)
{
    struct Case {
        int teams, players, size;
        bool refused;
    };
    // The size is the next power of two that holds all players, but at least 16: 25 x 4 = 100
    // gives 128, and 8 x 1 gives 16. Above 256 players it is 0. A size can be given for refused
    // settings too: 2 x 2 has 16 but too few players, and 1 x 8 has enough players but a single
    // team.
    const Case cases[] = {
        {25, 4, 128, false}, {8, 4, 32, false},  {8, 1, 16, false},  {64, 4, 256, false}, {33, 2, 128, false},
        {2, 2, 16, true},    {2, 3, 16, true},   {3, 2, 16, true},   {2, 4, 16, false},   {64, 6, 0, true},
        {1, 8, 16, true},    {43, 6, 0, true},   {42, 6, 256, false},
    };
    for (const Case& c : cases) {
        const TWdfDrawSettings settings{c.teams, c.players, 4};
        EXPECT_EQ(WdfDrawSize(settings.Players()), c.size) << c.teams << "x" << c.players;
        EXPECT_EQ(!WdfDrawSettingsProblem(settings).isEmpty(), c.refused) << c.teams << "x" << c.players;
    }
    EXPECT_EQ(WdfDrawSettingsProblem({2, 3, 4}), QStringLiteral("Too few players for a draw of 16: at least 8 are needed !"));
    EXPECT_EQ(WdfDrawSettingsProblem({64, 6, 4}), QStringLiteral("Too many players: a draw holds at most 256 !"));
}

TEST(WdfCupDrawTest, ByePositionTablesFollowTheStandardBracket)
{
    // Neighbouring entries add up to the size plus one, as 1 + 8, 5 + 4, 3 + 6 and 7 + 2 in the
    // table of 8.
    EXPECT_EQ(WdfByePositionTable(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(WdfByePositionTable(4), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(WdfByePositionTable(8), (std::vector<int>{1, 8, 5, 4, 3, 6, 7, 2}));
    EXPECT_EQ(WdfByePositionTable(16), (std::vector<int>{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}));
    // The first half of every table lies in different first-round matches.
    for (int size : {4, 8, 16, 32, 64, 128}) {
        const std::vector<int> table = WdfByePositionTable(size);
        ASSERT_EQ(static_cast<int>(table.size()), size);
        std::set<int> matches;
        // Positions 1 and 2 form match 1, 3 and 4 match 2, and so on, hence (p + 1) / 2. For size
        // 8 the first half 1, 8, 5, 4 falls in matches 1, 4, 3, 2, so byes dealt from it can't
        // meet each other.
        for (int d = 0; d < size / 2; ++d)
            EXPECT_TRUE(matches.insert((table[static_cast<std::size_t>(d)] + 1) / 2).second) << size;
    }
}

TEST(WdfCupDrawTest, ByeLinesLieWhereTheRulesPutThem)
{
    // Few byes: beside the seeded lines of teams 1, 2, 3, 4.
    EXPECT_EQ(WdfByeLines(32, 4, 20, 3), (std::vector<int>{2, 31, 18}));
    // As many byes as groups still counts as few. The seeded lines of 16 are 1, 16, 9 and 8, and
    // their partners are 2, 15, 10 and 7. The result keeps the order of dealing and isn't sorted.
    EXPECT_EQ(WdfByeLines(16, 4, 14, 4), (std::vector<int>{2, 15, 10, 7}));
    // More byes than groups: each group by the table, the first groups one more.
    EXPECT_EQ(WdfByeLines(128, 4, 25, 6), (std::vector<int>{2, 31, 34, 63, 66, 98}));
    // Groups of 16 lines take three byes each. The table of 16 starts 1, 16, 9, whose partners are
    // 2, 15 and 10; adding 16 gives 18, 31 and 26 for the second group.
    EXPECT_EQ(WdfByeLines(32, 2, 13, 6), (std::vector<int>{2, 15, 10, 18, 31, 26}));
    EXPECT_TRUE(WdfByeLines(32, 4, 8, 0).empty());
}

TEST(WdfCupDrawTest, TeamByesDealtFairlyWithSeededByesFirst)
{
    // 28 byes over 25 teams give each team one and leave three over, so 3 x 2 + 22 x 1 = 28.
    // Without seeded lines to prefer, team 1 is among those with two.
    const std::vector<int> defaults = WdfTeamByes(25, 28, {});
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), 2), 3);
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), 1), 22);
    EXPECT_EQ(defaults[0], 2);
    // Fewer byes than teams: a seeded line that faces a bye keeps it.
    std::vector<bool> seeded(10, false);
    // The vector counts from 0, so these are teams 8 and 5. They take two of the three byes, and
    // the third goes to team 1.
    seeded[7] = true;
    seeded[4] = true;
    EXPECT_EQ(WdfTeamByes(10, 3, seeded), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(WdfCupDrawTest, TheDefaultSettingsGiveASoundDraw)
{
    const TWdfDrawSettings settings{25, 4, 4};
    QRandomGenerator random(7);
    const TWdfDrawOutcome outcome = MakeWdfDraw(settings, Names(25), random);
    ExpectSoundDraw(settings, outcome, "25x4");
    EXPECT_EQ(outcome.Draw.Size, 128);
    EXPECT_EQ(outcome.Draw.Groups, 4);
}

// Every count of teams 2..64 with 2..6 players, both group settings and many
// seeds: a draw is made or the settings are refused with a reason.
TEST(WdfCupDrawTest, PropertiesHoldOverManyRandomDraws)
{
    // The counts guard against a loop that passes because it drew nothing or refused nothing.
    int made = 0;
    int refused = 0;
    for (int groups : {2, 4}) {
        for (int teams = 2; teams <= 64; ++teams) {
            for (int players = 2; players <= 6; ++players) {
                const TWdfDrawSettings settings{teams, players, groups};
                if (!WdfDrawSettingsProblem(settings).isEmpty()) {
                    // The loop starts at two teams, so a lone team can't be the cause, and the
                    // number of players must explain each refusal.
                    EXPECT_TRUE(settings.Players() < 8 || settings.Players() > WdfMaxDrawSize);
                    ++refused;
                    continue;
                }
                for (quint32 seed = 1; seed <= 6; ++seed) {
                    // All loop values enter the seed, so the settings don't all replay the same
                    // few random sequences, and a failing case can be repeated from its message.
                    QRandomGenerator random(seed * 7919u + static_cast<quint32>(teams * 31 + players * 7 + groups));
                    const TWdfDrawOutcome outcome = MakeWdfDraw(settings, Names(teams), random);
                    ExpectSoundDraw(settings, outcome,
                                    std::to_string(teams) + "x" + std::to_string(players) + " in " +
                                        std::to_string(groups) + " groups, seed " + std::to_string(seed));
                    ++made;
                    // Stops at the first bad draw, as failures inside ExpectSoundDraw don't end
                    // this test and thousands of draws could each add their own.
                    if (HasFatalFailure() || HasNonfatalFailure())
                        return;
                }
            }
        }
    }
    // Of 315 combinations of teams and players, 3 have fewer than 8 players and 35 more than 256.
    // The other 277, with two group settings and six seeds, make 3324 draws.
    EXPECT_GT(made, 3000);
    EXPECT_GT(refused, 0);
}

// Four players in two groups: the groups are raised so that all four players
// are placed, apart from one another.
TEST(WdfCupDrawTest, FourPlayersInTwoGroupsArePlacedApart)
{
    const TWdfDrawSettings settings{10, 4, 2};
    EXPECT_EQ(WdfDrawGroups(settings), 4);
    QRandomGenerator random(3);
    ExpectSoundDraw(settings, MakeWdfDraw(settings, Names(10), random), "10x4 in 2 groups");
}

// Builds a draw line by line without the drawing code, so that it can hold faults. Lines beyond
// ALines keep an empty player and count as missing, and ALines must not be longer than ASize.
TWdfDraw HandDraw(int ASize, int AGroups, int ATeams, const std::vector<std::pair<const char*, int>>& ALines)
{
    TWdfDraw draw;
    draw.Size = ASize;
    draw.Groups = AGroups;
    draw.Teams = ATeams;
    // Lines are addressed from 1, so slot 0 stays unused and one more is needed.
    draw.Lines.resize(static_cast<std::size_t>(ASize + 1));
    for (std::size_t i = 0; i < ALines.size(); ++i) {
        TWdfDrawLine& line = draw.Lines[i + 1];
        line.Player = QString::fromLatin1(ALines[i].first);
        line.Team = ALines[i].second;
        // GroupOf is given just the line number, so Size and Groups have to be set before this
        // loop.
        line.Group = draw.GroupOf(static_cast<int>(i + 1));
    }
    return draw;
}

TEST(WdfCupDrawTest, ChecksRefuseFaultyDraws)
{
    // Team 3 has two byes fewer than team 2 (not team 1): every team is compared.
    TWdfDraw uneven = HandDraw(16, 2, 3,
                               {{"A A", 1}, {"B A", 2}, {"C A", 3}, {"bye", 0}, {"B B", 2}, {"bye", 0},
                                {"A B", 1}, {"C B", 3}, {"B C", 2}, {"bye", 0}, {"A C", 1}, {"C C", 3},
                                {"bye", 0}, {"B D", 2}, {"A D", 1}, {"C D", 3}});
    AssignByeTeams(uneven);
    EXPECT_EQ(uneven.Line(4).Team, 3);
    EXPECT_EQ(uneven.Line(6).Team, 2);
    TWdfByeCheck check = CheckWdfByes(uneven);
    // The most is 3, for team 2. Teams 1 and 3 lie 3 and 2 behind it, more than the difference of
    // one that a fair deal allows.
    EXPECT_EQ(check.TeamByes, (std::vector<int>{0, 3, 1}));
    EXPECT_TRUE(check.Problems.contains(QStringLiteral("Team 1 too few byes")));
    EXPECT_TRUE(check.Problems.contains(QStringLiteral("Team 3 too few byes")));
    EXPECT_FALSE(check.Problems.contains(QStringLiteral("Team 2 too few byes")));
    EXPECT_TRUE(check.Problems.contains(QStringLiteral("Team 2 has two players in group 1")));

    TWdfDraw missing = HandDraw(16, 2, 2, {{"A A", 1}, {"B A", 2}});
    check = CheckWdfByes(missing);
    EXPECT_FALSE(check.Passed());
    // The heading about byes comes first even when the first problem is an empty line.
    EXPECT_TRUE(check.Text().startsWith(QStringLiteral("TEAMS WITH TOO FEW BYES:\r\nPlayer missing in line 3\r\n")));
}

TEST(WdfCupDrawTest, DuplicateOpponentsAreReportedFromBothTeams)
{
    const TWdfDraw draw = HandDraw(8, 2, 3,
                                   {{"A A", 1}, {"B A", 2}, {"A B", 1}, {"B B", 2}, {"C A", 3}, {"bye", 3},
                                    {"A C", 1}, {"C B", 3}});
    const QStringList messages = WdfDuplicateOpponents(draw);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Team 1 - Duplicate opponent team 2 in line 3"),
                                     QStringLiteral("Team 2 - Duplicate opponent team 1 in line 4")}));
    // Two messages describe one match, so the closing count is half the number of messages.
    EXPECT_TRUE(WdfDuplicateOpponentsText(messages).endsWith(QStringLiteral("\r\n\r\n1 match(es) with duplicates")));
}

}  // namespace

namespace {

TEST(WdfCupDrawTest, CsvRowsReadBackWithQuotes)
{
    // The input mixes both kinds of line end, holds a blank line that must give no row, and stops
    // without a line end after a comma, which must still give an empty last cell.
    const std::vector<QStringList> rows =
        ReadWdfCsvRows(QStringLiteral("No,Player,Team\r\n1,\"Wales, A\",3\r\n\r\n2,\"Say \"\"hi\"\"\",\n3,bye,"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("1"), QStringLiteral("Wales, A"), QStringLiteral("3")}));
    EXPECT_EQ(rows[2].at(1), QStringLiteral("Say \"hi\""));
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral("3"), QStringLiteral("bye"), QString()}));
}

// The draw saved as CSV guards a cell that a spreadsheet would run as a
// formula with an apostrophe; opening the file again gives the cell as it
// was.
TEST(WdfCupDrawTest, CsvRowsWrittenByTheGridReadBackAsTheyWere)
{
    // The reader has to tell a guarding apostrophe from one that belongs to the cell, so '=A1 and
    // a lone apostrophe are included. Commas and quotes in guarded cells check that guarding and
    // quoting work together.
    const std::vector<QStringList> rows = {
        {QStringLiteral("No"), QStringLiteral("Team"), QStringLiteral("Opponent")},
        {QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("=HYPERLINK(\"x\",\"y\")")},
        {QStringLiteral("2"), QStringLiteral("+44 Club"), QStringLiteral("@home, away")},
        {QStringLiteral("3"), QStringLiteral("'=A1"), QStringLiteral("O'Neill")},
        {QStringLiteral("-4"), QStringLiteral("Team-A"), QStringLiteral("'")},
    };
    EXPECT_EQ(ReadWdfCsvRows(GridFileText(rows, TGridFileFormat::Csv)), rows);
}

}  // namespace
