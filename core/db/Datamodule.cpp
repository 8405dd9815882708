/*
 * Registers the data module in a file-wide pointer on construction and withdraws it on
 * destruction.
 */
#include "core/db/Datamodule.h"

#include "core/db/DatabaseFile.h"

namespace qov {

namespace {

TdmDatamodule* TheDatamodule = nullptr;

}  // namespace

TdmDatamodule::TdmDatamodule()
{
    TheDatamodule = this;
}

TdmDatamodule::~TdmDatamodule()
{
    tbPlayers.Close();
    tbTeams.Close();
    // The shared pointer must go before adoConn, a member destroyed after this body, or it would
    // dangle.
    if (SharedConnection() == &adoConn)
        SetSharedConnection(nullptr);
    if (TheDatamodule == this)
        TheDatamodule = nullptr;
}

bool TdmDatamodule::ActivateTables()
{
    // Both opens run before the results are combined, so a failing Players table doesn't keep
    // Teams closed.
    const bool players = tbPlayers.Open(QStringLiteral("SELECT * FROM Players"));
    const bool teams = tbTeams.Open(QStringLiteral("SELECT * FROM Teams"));
    return players && teams;
}

TdmDatamodule* dmDatamodule()
{
    return TheDatamodule;
}

}  // namespace qov
