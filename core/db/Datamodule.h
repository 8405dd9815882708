#pragma once

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

namespace qov {

// The program's data module: created once at start-up before the main window
// and kept for the whole run. It owns the shared connection adoConn (the one
// that SharedConnection names once it is open) and the players and teams
// tables that the main window keeps open.

class TdmDatamodule {
public:
    TdmDatamodule();
    ~TdmDatamodule();
    TdmDatamodule(const TdmDatamodule&) = delete;
    TdmDatamodule& operator=(const TdmDatamodule&) = delete;

    // Opens tbPlayers and tbTeams on adoConn (again, when they were open).
    // False when one of them does not open.
    bool ActivateTables();

    DbConnection adoConn;
    DbQuery tbPlayers{&adoConn};
    DbQuery tbTeams{&adoConn};
};

// The one data module of the program; nullptr outside its lifetime.
TdmDatamodule* dmDatamodule();

}  // namespace qov
