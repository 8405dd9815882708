#include "engine/publishing/ScoreXmlMatch.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/setup/MatchStart.h"
#include "platform/DbTransaction.h"
#include "platform/WindowMessages.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeamData.h"

#include <memory>
#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The two sheets, the strip and the recorder of a classic score window,
// without the window: set up as the window sets up a new match.
class TReplayedMatch {
public:
    TReplayedMatch(DbConnection& AConnection, const TDecidingLegChoice& AChooseDecidingLeg)
        : FConnection(AConnection), FRecorder(FLeft, FRight, AConnection)
    {
        LinkMatchSheets(FLeft, FRight);
        for (ScoreSheet* sheet : {&FLeft, &FRight}) {
            // A tie-break asked for before the deciding set is played in it.
            sheet->SetOnSetTiebreak([this](ScoreSheet&) {
                if (!FLeft.IsSetActive()) {
                    FLeft.SetTieBreak(true);
                    FRight.SetTieBreak(true);
                }
            });
        }
        FRecorder.SetStrip(&FStrip);
        FRecorder.HoldWrites();
        FRecorder.OnTeamTieBreak = [this, AChooseDecidingLeg](ScoreSheet&) {
            if (AChooseDecidingLeg && FTeam1 && FTeam2)
                AChooseDecidingLeg(FRecorder, FLeft, *FTeam1, *FTeam2, FStrip);
        };
    }

    // The sides on the sheets, and the match log row of the set-up where the
    // sides of entries write their title into it; a singles match gets its
    // row with its result once it is played.
    Result<void> Start(const TQovSetupGame& ASetup)
    {
        const bool sidesFirst =
            SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType))
            == TSidesKind::skSingles;
        Result<int> match = sidesFirst ? Result<int>(0) : CreateStartedMatchRow(ASetup, FConnection);
        if (!match)
            return Failure{match.error()};
        FStrip.ShowGames = false;
        // The legs of a match entered again keep its date.
        FRecorder.SetLegDate(ASetup.StartTime);
        StartMatchSheets(FLeft, FRight, ASetup, match.value());
        FStrip.ShowSets = ASetup.IsSetMatch;
        // The sides give "left v right"; the match log takes it after the
        // set-up's title as a prefix.
        TQovSetupGame sides = ASetup;
        if (ASetup.MatchtitleIsPrefix)
            sides.Matchtitle.clear();
        const Result<QString> caption = PutSides(sides);
        if (!caption)
            return Failure{caption.error()};
        if (ASetup.MatchtitleIsPrefix)
            sides.Matchtitle = ASetup.Matchtitle + caption.value();
        if (sidesFirst) {
            FNewRow = sides;
        } else if (ASetup.MatchtitleIsPrefix) {
            if (const Result<void> titled = TQovMatchlog::SetMatchTitle(match.value(), sides.Matchtitle, FConnection);
                !titled)
                return Failure{titled.error()};
        }
        const bool leftStarts = ASetup.Starter != 2;
        FLeft.SetStartedMatch(leftStarts);
        FRight.SetStartedMatch(!leftStarts);
        return FRecorder.StartMatch();
    }

    // The file's visits in the order a replay sends them to a window; the
    // statistics, the result and the backup are written once at the end.
    Result<void> Play(const TScoreXmlBody& ABody)
    {
        using namespace msg::scorewindow;
        for (const TReplayMessage& message : ScoreReplayMessages(ABody)) {
            if (message.Msg == EnterVisit) {
                // A window refuses the visits after the end of the match.
                if (FRecorder.MatchOver())
                    break;
                const Result<void> entered = EnterVisitScore(int(message.WParam));
                if (!entered)
                    return entered;
                continue;
            }
            switch (message.WParam) {
            case scCheckoutDarts:
                FLeft.SetCheckoutDarts(int(message.LParam));
                FRight.SetCheckoutDarts(int(message.LParam));
                break;
            case scMatchStarter:
                FLeft.SetStartedMatch(message.LParam == 0);
                FRight.SetStartedMatch(message.LParam != 0);
                if (const Result<void> started = FRecorder.StartMatch(); !started)
                    return started;
                break;
            case scLegStarter:
                FRecorder.SetSide(message.LParam == 1 ? 1 : 0);
                break;
            default:
                break;
            }
        }
        if (!FNewRow)
            return FRecorder.WriteHeldRows();
        return FRecorder.WriteHeldRows([this](const TLegResult& AResult) {
            return CreateStartedMatchRow(*FNewRow, FConnection, AResult.Left, AResult.Right);
        });
    }

    // The id of the match's row (once Play has written it).
    int MatchId() const { return FLeft.MatchID(); }

private:
    Result<QString> PutSides(const TQovSetupGame& ASetup)
    {
        TScoreWindowSides sides(FLeft, FRight, FStrip, FConnection);
        const TSidesKind kind =
            SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType));
        if (kind == TSidesKind::skCounty) {
            if (const Result<void> put = SetupCountySides(sides, ASetup); !put)
                return Failure{put.error()};
        } else if (kind == TSidesKind::skSingles) {
            SetupFromSetupGame(nullptr, sides, ASetup);
            if (TieBreakInLegs(ASetup)) {
                FLeft.SetAskfortieinlegs(true);
                FRight.SetAskfortieinlegs(true);
            }
        } else if (const Result<bool> put =
                       PutEntrySides(sides, kind, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
                   !put) {
            return Failure{put.error()};
        }
        FRecorder.SetMembers(TakeSideEntries(sides, FTeam1, FTeam2, FCounty1, FCounty2));
        FShortNames = {sides.sLastL, sides.sLastR};
        return sides.Caption;
    }

    Result<void> EnterVisitScore(int AScore)
    {
        const Result<bool> taken = FRecorder.EnterScore(AScore);
        if (!taken)
            return Failure{taken.error()};
        if (!taken.value())
            return Failure{u"The visit %1 of leg %2 was refused."_s.arg(AScore).arg(FLeft.LegNum())};
        // The players of the next leg or game go on the sheets.
        if (FRecorder.LegJustWon())
            ShowPlayersOfRunningLeg(FStrip, FLeft, FRight, FRecorder.TeamOrder().Left, FRecorder.TeamOrder().Right,
                                    FTeam1.get(), FTeam2.get(), FCounty1.get(), FCounty2.get(), FShortNames);
        return {};
    }

    DbConnection& FConnection;
    ScoreSheet FLeft;
    ScoreSheet FRight;
    TQovTopPanelData FStrip;
    TMatchRecorder FRecorder;
    std::unique_ptr<TQovTeamData> FTeam1;
    std::unique_ptr<TQovTeamData> FTeam2;
    std::unique_ptr<TQovTeamData> FCounty1;
    std::unique_ptr<TQovTeamData> FCounty2;
    TSideTexts FShortNames;
    // The set-up of the row of a singles match, made when its rows are
    // written.
    std::optional<TQovSetupGame> FNewRow;
};

}  // namespace

Result<int> StoreMatchFromScoreXml(const TScoreXmlBody& ABody, const TQovSetupGame& ASetup, DbConnection& AConnection,
                                   const TDecidingLegChoice& AChooseDecidingLeg)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    TReplayedMatch match(AConnection, AChooseDecidingLeg);
    if (const Result<void> started = match.Start(ASetup); !started)
        return Failure{started.error()};
    if (const Result<void> played = match.Play(ABody); !played)
        return Failure{played.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return match.MatchId();
}

}  // namespace qov
