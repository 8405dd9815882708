#pragma once

#include "tests/storage/db/RegisterFixture.h"

// A register of Ann Lee and Bob Hart of Riverside and Cy Fox of Essex, from
// which men's pairs are built.
class PairsRegisterTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        River = AddTeam(QStringLiteral("Riverside"), QStringLiteral("RIV"));
        Essex = AddTeam(QStringLiteral("Essex"), QStringLiteral("ESS"));
        Ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, River);
        Bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Hart"), 0, River);
        Cy = AddPlayer(QStringLiteral("Cy"), QStringLiteral("Fox"), 0, Essex);
    }

    qint64 Pairs() { return Number(QStringLiteral("SELECT COUNT(*) FROM Pairs WHERE Deleted=0")); }

    int River = 0;
    int Essex = 0;
    int Ann = 0;
    int Bob = 0;
    int Cy = 0;
};
