/*
 * Gives tests two linked score sheets to play darts legs on and records what the sheets report
 * back. SetUp links and wires them once; a test then calls Format to start a match, plays through
 * Visit, WinLeg or PlayLegs, and reads Log and Legs. Both sheets write to the same Log, so the
 * order of events across the two sides can be checked as well. Format empties neither Log nor
 * Legs: a test that formats twice finds the entries of both matches there.
 */
#pragma once

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/Dialogs.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

#include <memory>
#include <vector>

using namespace qov;

// Two score sheets of a match, left and right, each the other's opponent,
// with every event written to a log ("L:LegEnd", "R:ScoreEntered 60", ...)
// and the leg records of each OnLegEnd kept.
class TwoSheets : public qov::test::TestEnvironment {
protected:
    // Filled as an aggregate in the OnLegEnd handler, so the order of the fields must match the
    // braces there. The two states are owned here, which makes a record movable but not copyable.
    struct LegRecords {
        QString Sender;
        int Id = 0;
        int Darts = 0;
        int Outshot = 0;
        std::unique_ptr<TSavedLegState> Own;
        std::unique_ptr<TSavedLegState> Opponent;
    };

    void SetUp() override
    {
        // The handlers are set before a test can call Format, so events raised while a match is
        // being set up are logged too.
        TestEnvironment::SetUp();
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Left.SetSidePos(TScoreside::ssLeft);
        Right.SetSidePos(TScoreside::ssRight);
        Wire(Left, QStringLiteral("L"));
        Wire(Right, QStringLiteral("R"));
    }

    // The same format on both sheets; the left side starts.
    void Format(TGameType AGame, int ALegs, int ASets = 0, bool APlayAll = false,
                TMatchType AMatch = TMatchType::mtSingles, int AStart = 501,
                TPlayerType APlayer = TPlayerType::ptMen)
    {
        // Sets are played as soon as a number of them is given; with the default of 0 the match
        // counts legs only.
        const bool sets = ASets > 0;
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitNewMatch();
            sheet->InitMatch(AStart, static_cast<int>(AGame), static_cast<int>(AMatch), static_cast<int>(APlayer),
                             ALegs, ASets, APlayAll, sets, sheet == &Left);
            sheet->InitNewLeg();
        }
        // Different player ids let an entry such as "AfterUndoEx 22" be traced to its side; the
        // match id is the same on both sheets.
        Left.SetPlayerId(11);
        Right.SetPlayerId(22);
        Left.SetMatchID(7);
        Right.SetMatchID(7);
    }

    // Compares addresses, not contents: the argument must be Left or Right itself, as a copy of
    // Left would give Left back.
    ScoreSheet& Other(ScoreSheet& ASheet) { return &ASheet == &Left ? Right : Left; }

    // Counts as three darts. The result is that of InsertScore, false when the score is refused.
    bool Visit(ScoreSheet& ASheet, int AScore) { return ASheet.InsertScore(AScore, 3, -1, false); }

    // A nine-dart leg for the winner (180, 180, 141), the other side scoring
    // 60 in between; the checkout takes three darts.
    void WinLeg(ScoreSheet& AWinner) { WinLegAnswering(AWinner, {}); }

    // The same leg, with the tie-break question that its end asks answered.
    void WinLegAnswering(ScoreSheet& AWinner, std::optional<qov::DialogResult> ATieBreak)
    {
        // The winner throws first, whichever side is due to start the leg. The scores fit a start
        // of 501 only: 501 - 180 - 180 = 141, which the last visit takes out, while the loser
        // stays at 381.
        ScoreSheet& loser = Other(AWinner);
        Visit(AWinner, 180);
        Visit(loser, 60);
        Visit(AWinner, 180);
        Visit(loser, 60);
        // The questions come up inside the visit that ends the leg, so their answers must be
        // queued before it: first the darts, then the tie-break if one is expected.
        Script().Darts(3);
        if (ATieBreak)
            Script().Answer(*ATieBreak);
        Visit(AWinner, 141);
    }

    // Legs won by the sides in turn: "LLR" is two legs for the left side,
    // then one for the right.
    void PlayLegs(const char* AWinners)
    {
        // Other characters are skipped, so "LLR LLR" may be spaced for reading.
        for (const char* c = AWinners; *c; ++c)
            if (*c == 'L' || *c == 'R')
                WinLeg(*c == 'L' ? Left : Right);
    }

    // The fewest darts that the last darts question offered; 0 without one.
    int LastFewestDarts()
    {
        // The check for an empty list must come first, as back() on an empty vector is undefined.
        const std::vector<DartsRequest> asked = Script().Requests<DartsRequest>();
        return asked.empty() ? 0 : asked.back().fewest;
    }

    // Matches whole entries, side and numbers included: "L:LegEnd" does not count "L:LegEndEx 4".
    int LogCount(const QString& AEntry) const { return static_cast<int>(Log.count(AEntry)); }

    // The log entries of a kind, in order ("LegEnd" matches "L:LegEnd").
    QStringList Only(const QStringList& AKinds) const
    {
        // "R:ScoreEntered 60" loses its side at the colon and its number at the blank, leaving
        // "ScoreEntered" to compare. The result follows the order of the log, not that of AKinds;
        // a kind listed twice gives its entries twice.
        QStringList found;
        for (const QString& entry : Log)
            for (const QString& kind : AKinds)
                if (entry.section(u':', 1).section(u' ', 0, 0) == kind)
                    found << entry;
        return found;
    }

    ScoreSheet Left;
    ScoreSheet Right;
    QStringList Log;
    std::vector<LegRecords> Legs;

private:
    void Wire(ScoreSheet& ASheet, const QString& ASide)
    {
        // The side is captured by value because the handlers outlive this call; each of them keeps
        // its own copy of note.
        auto note = [this, ASide](const QString& AText) { Log << ASide + u':' + AText; };
        ASheet.SetOnScoreEntered([note](ScoreSheet&, int AScore) {
            note(QStringLiteral("ScoreEntered %1").arg(AScore));
        });
        ASheet.SetOnScoreDone([note](ScoreSheet&, int AScore) { note(QStringLiteral("ScoreDone %1").arg(AScore)); });
        ASheet.SetOnNoScore([note](ScoreSheet&) { note(QStringLiteral("NoScore")); });
        ASheet.SetOnDartsUsedShow([note](ScoreSheet&) { note(QStringLiteral("DartsUsedShow")); });
        ASheet.SetOnBeforeLegEnd([note](ScoreSheet&) { note(QStringLiteral("BeforeLegEnd")); });
        // The handler receives ownership of both states and moves them into Legs, where a test can
        // still inspect them after the sheets have gone on to the next leg.
        ASheet.SetOnLegEnd([this, note, ASide](ScoreSheet&, int AId, int, int ADart, int AOutshot, int,
                                              const QDateTime&, std::unique_ptr<TSavedLegState> AOwn,
                                              std::unique_ptr<TSavedLegState> AOpp) {
            note(QStringLiteral("LegEnd"));
            Legs.push_back({ASide, AId, ADart, AOutshot, std::move(AOwn), std::move(AOpp)});
        });
        // Only the id is logged; the two states passed here are destroyed when the handler
        // returns.
        ASheet.SetOnLegEndEx([note](ScoreSheet&, int AId, int, int, int, int, const QDateTime&,
                                   std::unique_ptr<TSavedLegState>, std::unique_ptr<TSavedLegState>) {
            note(QStringLiteral("LegEndEx %1").arg(AId));
        });
        ASheet.SetOnSetEnd([note](ScoreSheet&, int AId, int) { note(QStringLiteral("SetEnd %1").arg(AId)); });
        ASheet.SetOnMatchEnd([note](ScoreSheet&, int) { note(QStringLiteral("MatchEnd")); });
        ASheet.SetOnSetTiebreak([note](ScoreSheet&) { note(QStringLiteral("SetTiebreak")); });
        ASheet.SetOnRejectTieBreak([note](ScoreSheet&) { note(QStringLiteral("RejectTieBreak")); });
        ASheet.SetOnTeamTieBreak([note](ScoreSheet&) { note(QStringLiteral("TeamTieBreak")); });
        ASheet.SetOnChangeCountyplayer([note](ScoreSheet&, int ASets) {
            note(QStringLiteral("ChangeCountyplayer %1").arg(ASets));
        });
        ASheet.SetOnCorrectedScore([note](ScoreSheet&, int AScore, int AId, int ARow) {
            note(QStringLiteral("CorrectedScore %1 %2 %3").arg(AScore).arg(AId).arg(ARow));
        });
        ASheet.SetOnUndo([note](ScoreSheet&) { note(QStringLiteral("Undo")); });
        ASheet.SetOnAfterUndoEx([note](ScoreSheet&, const TUndo&, const TUndo&, int APlayerId) {
            note(QStringLiteral("AfterUndoEx %1").arg(APlayerId));
        });
        ASheet.SetOnAfterUndo([note](ScoreSheet&, const TUndo&, const TUndo&) { note(QStringLiteral("AfterUndo")); });
    }
};
