#include "storage/records/MatchTransferRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class MatchTransferRowsTest : public MatchDatabaseTest {
protected:
    // A leg row of a giving file; a value of any kind, a null included.
    struct LegRow {
        int Id;
        QVariant Leg;
        QVariant Side;
        int Player;
        int Team = 0;
        int MatchType = 0;
        int Gametype = 0;
    };

    void AddLegs(int AMatch, const std::vector<LegRow>& ARows)
    {
        for (const LegRow& row : ARows)
            Exec(u"INSERT INTO Savedlegs (Id,FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FMatchType,FGametype)"
                 " VALUES (?,?,?,?,?,?,?,?)"_s,
                 {row.Id, AMatch, row.Leg, row.Side, row.Player, row.Team, row.MatchType, row.Gametype});
    }

    // What the rows of a match, read whole in their order, tell of its
    // sides, as the import takes them: the kind of its first row, and the
    // ids of the last row of the left side (FScoreside 0) and of the right
    // one.
    static QString SidesTold(const TExchangeStore& ALegs)
    {
        if (ALegs.Rows.Count() == 0)
            return u"no legs"_s;
        const auto value = [&ALegs](int ARow, const char* AColumn) {
            return ALegs.Rows.Value(ALegs.Rows.Row(ARow)[TransferColumn(ALegs, QString::fromLatin1(AColumn))]).toInt();
        };
        TLegSides sides{value(0, "FMatchType"), value(0, "FGametype"), {}, {}};
        for (int row = 0; row < ALegs.Rows.Count(); ++row) {
            const bool right = value(row, "FScoreside") != 0;
            (right ? sides.Players.second : sides.Players.first) = value(row, "FPlayerId");
            (right ? sides.Teams.second : sides.Teams.first) = value(row, "FTeamId");
        }
        return SidesTold(sides);
    }
    static QString SidesTold(const TLegSides& ASides)
    {
        return u"kind %1/%2, left %3/%4, right %5/%6"_s.arg(ASides.MatchType)
            .arg(ASides.Gametype)
            .arg(ASides.Players.first)
            .arg(ASides.Teams.first)
            .arg(ASides.Players.second)
            .arg(ASides.Teams.second);
    }
};

// The sides that the legs of many matches read at once tell are those that
// each match's legs read whole in their order tell, whatever order the rows
// were stored in, whether the last leg has both sides and whatever the
// values of their order are: a leg or side without a number sorts first, a
// number beyond an int, a fraction or a text where the engine alone knows
// the order.
TEST_F(MatchTransferRowsTest, TheLegsOfManyMatchesTellTheSidesThatEachMatchsLegsTell)
{
    const QVariant none;
    const struct {
        const char* What;
        std::vector<LegRow> Rows;
    } cases[] = {
        {"legs stored in their order",
         {{1, 1, 0, 11}, {2, 1, 1, 21}, {3, 2, 0, 12}, {4, 2, 1, 22}, {5, 3, 0, 13}, {6, 3, 1, 23}}},
        {"legs stored backwards",
         {{16, 1, 0, 11, 0, 1}, {15, 1, 1, 21, 0, 2}, {14, 2, 0, 12}, {13, 2, 1, 22}, {12, 3, 0, 13}, {11, 3, 1, 23}}},
        {"sides of a leg stored backwards and apart",
         {{21, 2, 1, 22}, {22, 1, 1, 21}, {23, 2, 0, 12}, {30, 1, 0, 11, 0, 1, 9}}},
        {"a leg without a number before a leg below 0",
         {{31, -1, 0, 11, 0, 1, 3}, {32, 1, 1, 21}, {33, none, 0, 19, 0, 2, 5}, {34, none, 1, 29}, {35, 1, 0, 12}}},
        {"a side without a number on the left",
         {{41, 1, none, 11, 7}, {42, 1, 1, 21, 8}, {43, 2, 1, 22, 8}, {44, 2, none, 12, 7}}},
        {"a side of 2 on the right", {{51, 1, 0, 11}, {52, 1, 2, 21}, {53, 2, 2, 22}, {54, 2, 0, 12}}},
        {"the last leg without a left row",
         {{55, 1, 0, 11}, {56, 1, 1, 21}, {57, 2, 0, 12}, {58, 2, 1, 22}, {59, 3, 1, 23}}},
        {"the last leg without a right row", {{121, 1, 0, 11}, {122, 1, 1, 21}, {123, 2, 1, 22}, {124, 3, 0, 13}}},
        {"rows of one leg and side", {{61, 1, 0, 11}, {62, 1, 0, 12}, {63, 1, 1, 21}, {64, 1, 1, 22}, {65, 1, 0, 13}}},
        {"leg numbers as text",
         {{71, u"a"_s, 0, 19}, {72, 1, 0, 11}, {73, 1, 1, 21}, {74, 2, 1, 22}, {75, u"b"_s, 0, 18}}},
        {"leg numbers as fractions",
         {{81, 2.5, 0, 19}, {82, 1, 0, 11}, {83, 2, 0, 12}, {84, 1, 1, 21}, {85, 3.5, 0, 18}}},
        {"a leg number beyond an int",
         {{91, Q_INT64_C(5000000000), 0, 19}, {92, 1, 0, 11}, {93, 1, 1, 21}, {94, 2, 1, 22}}},
        {"a side beyond an int",
         {{101, 1, 0, 11}, {102, 1, 1, 21}, {103, 2, Q_INT64_C(4294967296), 19}, {104, 3, 1, 22}}},
        {"a side as text", {{111, 1, 0, 11}, {112, 1, u"x"_s, 21}, {113, 2, 1, 22}, {114, 1, 1, 23}}},
    };
    std::vector<int> matches;
    for (const auto& match : cases) {
        matches.push_back(100 + int(matches.size()));
        AddLegs(matches.back(), match.Rows);
    }
    // A match asked without legs is left out.
    matches.push_back(999);
    const Result<TMatchLegSides> read = ReadMatchesLegSides(Db(), matches, 100);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().count(999), 0u);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].What);
        const Result<TExchangeStore> whole = ReadMatchLegSides(Db(), matches[index], 100);
        ASSERT_TRUE(whole) << whole.error().toStdString();
        const auto found = read.value().find(matches[index]);
        ASSERT_NE(found, read.value().end());
        ASSERT_TRUE(found->second) << found->second.error().toStdString();
        EXPECT_EQ(SidesTold(found->second.value()), SidesTold(whole.value()));
    }
}

// In a file of an earlier build whose leg ids are no key, two rows may stand
// in one place of the order: the engine's order of them is taken.
TEST_F(MatchTransferRowsTest, RowsInOnePlaceOfTheOrderAreTakenInTheEnginesOrder)
{
    Exec(u"DROP TABLE Savedlegs"_s);
    Exec(u"CREATE TABLE Savedlegs (Id INTEGER,FMatchId INTEGER,FLegnum INTEGER,FScoreside INTEGER,FPlayerId INTEGER,"
         "FTeamId INTEGER,FMatchType INTEGER,FGametype INTEGER)"_s);
    Exec(u"CREATE INDEX idxSavedlegsFMatchId ON Savedlegs (FMatchId)"_s);
    AddLegs(1, {{5, 1, 0, 11}, {6, 1, 1, 21}, {7, 2, 0, 12}, {7, 2, 0, 19}, {8, 2, 1, 22}});
    AddLegs(2, {{3, 1, 0, 11, 0, 1}, {3, 1, 0, 12, 0, 2}, {4, 1, 1, 21}});
    const Result<TMatchLegSides> read = ReadMatchesLegSides(Db(), {1, 2}, 100);
    ASSERT_TRUE(read) << read.error().toStdString();
    for (const int match : {1, 2}) {
        SCOPED_TRACE(match);
        const Result<TExchangeStore> whole = ReadMatchLegSides(Db(), match, 100);
        ASSERT_TRUE(whole) << whole.error().toStdString();
        ASSERT_TRUE(read.value().at(match));
        EXPECT_EQ(SidesTold(read.value().at(match).value()), SidesTold(whole.value()));
    }
}

// A match of more leg rows than the bound is refused among the matches read
// at once, a match of as many as the bound is not, and nor are the others.
TEST_F(MatchTransferRowsTest, AMatchBeyondTheBoundIsRefusedAmongTheOthers)
{
    std::vector<LegRow> full;
    for (int row = 1; row <= 6; ++row)
        full.push_back({row, 1 + (row - 1) / 2, (row - 1) % 2, 10 + row % 2});
    AddLegs(1, full);
    AddLegs(
        2,
        {{7, 1, 0, 11}, {8, 1, 1, 12}, {9, 2, 0, 11}, {10, 2, 1, 12}, {11, 3, 0, 11}, {12, 3, 1, 12}, {13, 4, 0, 11}});
    AddLegs(3, {{14, 1, 0, 11}, {15, 1, 1, 12}});
    const Result<TMatchLegSides> read = ReadMatchesLegSides(Db(), {1, 2, 3}, 6);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read.value().size(), 3u);
    EXPECT_TRUE(read.value().at(1));
    ASSERT_FALSE(read.value().at(2));
    EXPECT_EQ(read.value().at(2).error(),
              u"The match 2 has more than 6 rows in the table Savedlegs; it was not imported."_s);
    ASSERT_TRUE(read.value().at(3));
    EXPECT_EQ(SidesTold(read.value().at(3).value()), u"kind 0/0, left 11/0, right 12/0"_s);
}

}  // namespace
