#pragma once

#include "engine/knockout/DrawSheet.h"
#include "storage/knockout/DrawRows.h"
#include "tests/storage/db/RegisterFixture.h"

#include "tests/support/TextPrinting.h"

#include <QStringList>

#include <memory>

using namespace qov;

// A database with the register tables, and the means to hang a draw sheet
// of tournament 1 on it. The sheet's placements are stored as the draw
// window stores them.
class KnockoutDatabaseTest : public RegisterTest {
protected:
    static constexpr int Tournament = 1;

    void Attach(DrawSheet& ASheet)
    {
        ASheet.SetAdoConnection(*FConnection);
        ASheet.SetTournamentId(Tournament);
        ASheet.OnDroppedPlayer = [this, &ASheet](TDrawLabel&, int AIndex, int APlayer, int APosition) {
            EXPECT_TRUE(StoreDroppedEntry(Db(), Tournament, AIndex, APosition, APlayer, ASheet.FillRows()));
        };
    }

    // Players "First<n> Last<n>" of one team, their ids in order.
    QVector<int> AddPlayers(int ACount)
    {
        const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        QVector<int> ids;
        for (int i = 1; i <= ACount; ++i)
            ids << AddPlayer(QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i), 0, team);
        return ids;
    }

    // The tournament's Draw rows as "box:U|L:entry:legs", in box and place
    // order.
    QStringList DrawRows()
    {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT Matchnum,Playerpos,PlayerId,Legswon FROM Draw"
                                               " WHERE TournamentId=? ORDER BY Matchnum,Playerpos"),
                                {Tournament}));
        for (query->First(); !query->Eof(); query->Next())
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(query->AsInteger(QStringLiteral("Matchnum")))
                        .arg(query->AsBoolean(QStringLiteral("Playerpos")) ? QStringLiteral("U") : QStringLiteral("L"))
                        .arg(query->AsInteger(QStringLiteral("PlayerId")))
                        .arg(query->AsInteger(QStringLiteral("Legswon")));
        return rows;
    }

    // A best-of-legs format for every box.
    static void BestOfLegs(DrawSheet& ASheet, int ALegs)
    {
        TTourData formats;
        formats.TournamentId = Tournament;
        formats.Count = 1;
        formats.Data[1] = {1, ASheet.BoxCount(), ALegs, 0};
        ASheet.SetTourdataValue(formats);
        ASheet.SetTourdata();
    }
};

// A draw sheet without a window on the database.
class DrawDatabaseTest : public KnockoutDatabaseTest {
protected:
    void SetUp() override
    {
        KnockoutDatabaseTest::SetUp();
        Sheet = std::make_unique<DrawSheet>();
        Attach(*Sheet);
    }

    void TearDown() override
    {
        Sheet.reset();
        KnockoutDatabaseTest::TearDown();
    }

    void BestOfLegs(int ALegs) { KnockoutDatabaseTest::BestOfLegs(*Sheet, ALegs); }

    std::unique_ptr<DrawSheet> Sheet;
};
