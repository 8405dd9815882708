#pragma once

#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbTransaction.h"
#include "storage/knockout/QovDraw.h"
#include "tests/storage/db/RegisterFixture.h"

#include <algorithm>
#include <vector>

// A name that every file of a draw must carry as text.
inline const QString EvilPlayerName = QStringLiteral("<script>alert(1)</script> O'Neil & \"Co\"");

// The settings of a tournament of the size (0 ... 8 for 8 ... 2048 places)
// and match type with two seeds and a format for every round, the final
// played in sets.
inline qov::TNewTournament PlayedDrawSettings(int ADrawtype, int AMatchtype = 0)
{
    qov::TNewTournament settings;
    settings.Name = QStringLiteral("Kent Open %1").arg(ADrawtype);
    settings.Description = QStringLiteral("Singles");
    settings.Matchtype = AMatchtype;
    settings.Drawtype = ADrawtype;
    const qov::TGroupChoice groups = qov::GroupChoicesOfSize(ADrawtype);
    settings.Groups = groups.Counts.empty() ? 1 : groups.Preselected;
    settings.Seeds = 2;
    for (int round = 0; round < ADrawtype + 3; ++round)
        settings.Rounds.push_back({3 + 2 * round, round == ADrawtype + 2 ? 3 : 0});
    return settings;
}

// A register with players, and draws of any size played on it.
class PlayedDrawTest : public RegisterTest {
protected:
    // Players "First<n> Last<n>" of one team (the first named AFirstName
    // when given), their ids in order.
    std::vector<int> AddPlayers(int ACount, const QString& AFirstName = {})
    {
        qov::DbTransaction transaction(Db());
        const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        std::vector<int> ids;
        for (int i = 1; i <= ACount; ++i)
            ids.push_back(AddPlayer(i == 1 && !AFirstName.isEmpty() ? AFirstName : QStringLiteral("First%1").arg(i),
                                    QStringLiteral("Last%1").arg(i), 0, team, i));
        EXPECT_TRUE(transaction.Commit());
        return ids;
    }

    // A draw of the size and match type with the first two entries seeded,
    // every place filled with AEntries, results in the first boxes and
    // boards and times; loaded again from its rows into ALoaded.
    int PlayedDraw(int ADrawtype, const std::vector<int>& AEntries, qov::DrawSheet& ALoaded, int AMatchtype = 0)
    {
        const int places = qov::PlacesOfSize(ADrawtype);
        qov::DrawSheet main;
        main.SetAdoConnection(*FConnection);
        qov::StoreSheetPlacements(main, Db());
        const int id = qov::CreateTournament(Db(), PlayedDrawSettings(ADrawtype, AMatchtype), main).valueOr(0);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(qov::TQovDraw(Db()).SaveSeeds(id, places, {{1, AEntries[0], false}, {2, AEntries[1], false}}, 0));
        qov::DrawSheet finals;
        EXPECT_TRUE(qov::LoadTournamentIntoSheets(Db(), id, main, finals));
        {
            qov::DbTransaction transaction(Db());
            for (int i = 2; i < places; ++i)
                EXPECT_FALSE(main.InsertIntoFirstAvailable(AEntries[static_cast<std::size_t>(i)]));
            for (int index = 0; index < std::min(places / 2, 6); ++index) {
                EXPECT_TRUE(qov::ApplyKnockoutResult(Db(), main, {index, 0, 2, index % 2}));
                EXPECT_TRUE(main.ApplyBoardTime(index, index, QString::number(index + 1),
                                                QStringLiteral("19:%1").arg(10 + index)));
            }
            EXPECT_TRUE(transaction.Commit());
        }
        ALoaded.SetAdoConnection(*FConnection);
        qov::DrawSheet loadedFinals;
        EXPECT_TRUE(qov::LoadTournamentIntoSheets(Db(), id, ALoaded, loadedFinals));
        return id;
    }
};
