/*
 * Loads the data of team match sheets: the two teams with their player lists, then the names
 * playing each leg. LoadTeamSheet builds one sheet, with index 0 for the home side and 1 for the
 * away side throughout. AddTeamsheets calls it for each fixture that the toss gives and appends
 * the results to the caller's list.
 */
#include "storage/print/TeamSheetData.h"

#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"

namespace qov {

Result<TTeamSheet> LoadTeamSheet(DbConnection& AConnection, int AHomeTeam, int AAwayTeam)
{
    TQovTeamData teams[2];
    const int ids[2] = {AHomeTeam, AAwayTeam};
    TTeamSheet sheet;
    for (size_t side = 0; side < 2; ++side) {
        teams[side].SetConnection(AConnection);
        if (const Result<void> filled = teams[side].FillTheTeam(ids[side], TSaveTeamtype::stFourFiveplayers, true);
            !filled)
            return Failure{filled.error()};
        sheet.Display[side] = teams[side].Team().Display();
        sheet.TeamName[side] = teams[side].Team().TeamName();
        sheet.Players[side] = teams[side].Listplayers(QStringLiteral("\r\n"));
    }
    // The name at a place of the order (from 1); empty for no place.
    auto nameAt = [](const TQovTeamData& ATeam, int APlace) {
        // Places count from 1 and Player from 0, so place 4 reads Player(3). Place 0 or one beyond
        // the team's player count gives an empty name.
        const TQovPlayer* player = APlace >= 1 && APlace <= ATeam.Players() ? ATeam.Player(APlace - 1) : nullptr;
        return player ? player->PName() : QString();
    };
    TQovTeamOrder order(AConnection);
    for (int leg = 1; leg <= TeamSheetLegs; ++leg) {
        // The home team's player type selects the order for both sides.
        if (const Result<void> read =
                order.FillWhoIsPlayingThisLeg(leg, teams[0].PlayerType(), TOrdertype::otFourPlayers);
            !read)
            return Failure{read.error()};
        // Both lists grow by one in each leg, even by an empty name, so index leg - 1 stays right
        // for either side.
        sheet.Order[0] << nameAt(teams[0], order.PlayerLeft());
        sheet.Order[1] << nameAt(teams[1], order.PlayerRight());
    }
    return sheet;
}

Result<void> AddTeamsheets(DbConnection& AConnection, int AFirstTeam, int ASecondTeam, int AToss,
                           std::vector<TTeamSheet>& ASheets, const QString& ABoard)
{
    // Sheets are appended as they are loaded; if a later fixture fails, the earlier ones remain in
    // ASheets.
    for (const auto& [home, away] : TeamSheetFixtures(AFirstTeam, ASecondTeam, AToss)) {
        const Result<TTeamSheet> sheet = LoadTeamSheet(AConnection, home, away);
        if (!sheet)
            return Failure{sheet.error()};
        TTeamSheet card = sheet.value();
        card.Start = 1;
        card.Board = ABoard;
        ASheets.push_back(std::move(card));
    }
    return {};
}

}  // namespace qov
