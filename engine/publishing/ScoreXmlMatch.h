#pragma once

#include "domain/util/QovResult.h"

#include <functional>

namespace qov {

class DbConnection;
class ScoreSheet;
class TMatchRecorder;
class TQovSetupGame;
class TQovTeamData;
class TQovTopPanelData;
struct TScoreXmlBody;

// The players of a team of four's deciding leg, chosen by the operator and
// handed to the recorder (SetDecidingLegPlayers); the two team entries and the
// strip that shows the choice. Nothing chosen: the leg goes to the sheets'
// players as they stand.
using TDecidingLegChoice =
    std::function<void(TMatchRecorder& ARecorder, const ScoreSheet& ALeft, const TQovTeamData& ALeftTeam,
                       const TQovTeamData& ARightTeam, TQovTopPanelData& AStrip)>;

// Stores the match of a score file as a new match, as a classic score window
// would store it if the file's visits were typed into it: the match log row
// of ASetup (see StoredMatchSetup) with the sides put on as the window puts
// them, then every visit through the match recorder on two sheets of the
// set-up's format, with each checkout's darts from the file. A visit after
// the match has ended is left out, as the window refuses it. The legs and
// checkouts are written leg by leg; the statistics rows (one sum per
// player), the result and the crash backup once at the end. Everything is
// one transaction: the new match lands whole or nothing of it does. Gives
// the new match id; a failure when a visit is refused (the file must pass
// ScoreReplayFault) or a write fails.
Result<int> StoreMatchFromScoreXml(const TScoreXmlBody& ABody, const TQovSetupGame& ASetup, DbConnection& AConnection,
                                   const TDecidingLegChoice& AChooseDecidingLeg = {});

}  // namespace qov
