/*
 * Gives the score sheet tests a match between two linked sheets and a record of what they report.
 * SetUp puts a spy in front of the dialog layer, links the sheets and wires their events. A test
 * then calls Format, enters visits through Visit, WinLeg or PlayLegs, and reads the outcome from
 * the sheets, Log, Legs and the spy. Answers to questions have to be scripted before the visit
 * that asks them.
 */
#pragma once

#include "scoring/sheet/SavedLegState.h"
#include "platform/Dialogs.h"
#include "scoring/sheet/ScoreSheet.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

#include <memory>
#include <vector>

using namespace qov;

// Passes every question on to the scripted answerer and keeps the darts
// questions whole, so that a test can see which buttons were enabled.
class ChoiceSpy final : public qov::DialogLayer {
public:
    explicit ChoiceSpy(std::unique_ptr<qov::DialogLayer> AInner) : FInner(std::move(AInner)) {}

    std::vector<qov::ChoiceRequest> Choices;

    qov::DialogResult message(const qov::MessageRequest& request) override { return FInner->message(request); }
    int choose(const qov::ChoiceRequest& request) override
    {
        // Stored before it is passed on, so the list already ends with this question while it is
        // being answered. No request is filtered out, whatever it asks.
        Choices.push_back(request);
        return FInner->choose(request);
    }
    std::optional<QString> inputText(const qov::TextInputRequest& request) override
    {
        return FInner->inputText(request);
    }
    std::optional<int> inputNumber(const qov::NumberInputRequest& request) override
    {
        return FInner->inputNumber(request);
    }
    std::optional<int> chooseItem(const qov::ItemChoiceRequest& request) override
    {
        return FInner->chooseItem(request);
    }
    QStringList fileNames(const qov::FileRequest& request) override { return FInner->fileNames(request); }
    void closeActive() override { FInner->closeActive(); }

private:
    std::unique_ptr<qov::DialogLayer> FInner;
};

// Two score sheets of a match, left and right, each the other's opponent,
// with every event written to a log ("L:LegEnd", "R:ScoreEntered 60", ...)
// and the leg records of each OnLegEnd kept.
class TwoSheets : public qov::test::TestEnvironment {
protected:
    // What an OnLegEnd handed over. Sender is "L" or "R", and the two states belong to the record
    // from then on.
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
        TestEnvironment::SetUp();
        // The base class comes first, so that the layer it leaves in place is the one taken out
        // here and wrapped.
        auto spy = std::make_unique<ChoiceSpy>(qov::SetDialogLayer(nullptr));
        // Taken before the spy is moved away; the dialog layer owns it, and this pointer just
        // looks at it.
        Spy = spy.get();
        qov::SetDialogLayer(std::move(spy));
        Left.OpponentGrid = &Right;
        Right.OpponentGrid = &Left;
        Left.SidePos = TScoreside::ssLeft;
        Right.SidePos = TScoreside::ssRight;
        Wire(Left, QStringLiteral("L"));
        Wire(Right, QStringLiteral("R"));
    }

    // The same format on both sheets; the left side starts.
    void Format(TGameType AGame, int ALegs, int ASets = 0, bool APlayAll = false,
                TMatchType AMatch = TMatchType::mtSingles, int AStart = 501,
                TPlayerType APlayer = TPlayerType::ptMen)
    {
        const bool sets = ASets > 0;
        // Both sheets get the same settings except the last argument, which is true for Left and
        // so makes it the starter.
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitNewMatch();
            sheet->InitMatch(AStart, static_cast<int>(AGame), static_cast<int>(AMatch), static_cast<int>(APlayer),
                             ALegs, ASets, APlayAll, sets, sheet == &Left);
            sheet->InitNewLeg();
        }
        Left.PlayerId = 11;
        Right.PlayerId = 22;
        Left.MatchID = Right.MatchID = 7;
    }

    ScoreSheet& Other(ScoreSheet& ASheet) { return &ASheet == &Left ? Right : Left; }

    // Enters a score thrown with three darts, so six visits give 18 darts used. The result is that
    // of InsertScore.
    bool Visit(ScoreSheet& ASheet, int AScore) { return ASheet.InsertScore(AScore, 3, -1, false); }

    // A nine-dart leg for the winner (180, 180, 141), the other side scoring
    // 60 in between; the checkout takes three darts.
    void WinLeg(ScoreSheet& AWinner) { WinLegAnswering(AWinner, {}); }

    // The same leg, with the tie-break question that its end asks answered.
    void WinLegAnswering(ScoreSheet& AWinner, std::optional<qov::DialogResult> ATieBreak)
    {
        // The winner goes 501, 321, 141, 0 and the loser ends on 381, so both sheets must stand at
        // 501 before the call. The winner's visit is entered first, whichever side it is.
        ScoreSheet& loser = Other(AWinner);
        Visit(AWinner, 180);
        Visit(loser, 60);
        Visit(AWinner, 180);
        Visit(loser, 60);
        // Index 2 is the third darts button, so three darts. Both answers are queued before the
        // checkout, because its questions come up while Visit is running.
        Script().Choose(2);
        if (ATieBreak)
            Script().Answer(*ATieBreak);
        Visit(AWinner, 141);
    }

    // Legs won by the sides in turn: "LLR" is two legs for the left side,
    // then one for the right.
    void PlayLegs(const char* AWinners)
    {
        // Other characters are skipped, so "LLR LR" can be spaced for reading.
        for (const char* c = AWinners; *c; ++c)
            if (*c == 'L' || *c == 'R')
                WinLeg(*c == 'L' ? Left : Right);
    }

    // The darts buttons (1, 2, 3) that the last darts question enabled.
    QVector<bool> LastDartsButtons() const
    {
        if (Spy->Choices.empty())
            return {};
        return Spy->Choices.back().enabled.mid(0, 3);
    }

    // Compares whole entries: "L:LegEnd" does not count "L:LegEndEx 1".
    int LogCount(const QString& AEntry) const { return static_cast<int>(Log.count(AEntry)); }

    // The log entries of a kind, in order ("LegEnd" matches "L:LegEnd").
    QStringList Only(const QStringList& AKinds) const
    {
        // From "R:ScoreEntered 60" the part after the colon and up to the space, "ScoreEntered",
        // is compared whole, so "LegEnd" leaves "LegEndEx 1" out. The entries come back uncut,
        // with their side.
        QStringList found;
        for (const QString& entry : Log)
            for (const QString& kind : AKinds)
                if (entry.section(u':', 1).section(u' ', 0, 0) == kind)
                    found << entry;
        return found;
    }

    ChoiceSpy* Spy = nullptr;
    ScoreSheet Left;
    ScoreSheet Right;
    QStringList Log;
    std::vector<LegRecords> Legs;

private:
    void Wire(ScoreSheet& ASheet, const QString& ASide)
    {
        // The side is copied into the handlers, as they outlive this call.
        auto note = [this, ASide](const QString& AText) { Log << ASide + u':' + AText; };
        ASheet.OnScoreEntered = [note](ScoreSheet&, int AScore) {
            note(QStringLiteral("ScoreEntered %1").arg(AScore));
        };
        ASheet.OnScoreDone = [note](ScoreSheet&, int AScore) { note(QStringLiteral("ScoreDone %1").arg(AScore)); };
        ASheet.OnNoScore = [note](ScoreSheet&) { note(QStringLiteral("NoScore")); };
        ASheet.OnDartsUsedShow = [note](ScoreSheet&) { note(QStringLiteral("DartsUsedShow")); };
        ASheet.OnBeforeLegEnd = [note](ScoreSheet&) { note(QStringLiteral("BeforeLegEnd")); };
        // The states arrive with ownership and are moved into Legs, where a test can still read
        // them after the handler has returned.
        ASheet.OnLegEnd = [this, note, ASide](ScoreSheet&, int AId, int, int ADart, int AOutshot, int,
                                              const QDateTime&, std::unique_ptr<TSavedLegState> AOwn,
                                              std::unique_ptr<TSavedLegState> AOpp) {
            note(QStringLiteral("LegEnd"));
            Legs.push_back({ASide, AId, ADart, AOutshot, std::move(AOwn), std::move(AOpp)});
        };
        // This event carries states as well, which are dropped here; just its id is logged.
        ASheet.OnLegEndEx = [note](ScoreSheet&, int AId, int, int, int, int, const QDateTime&,
                                   std::unique_ptr<TSavedLegState>, std::unique_ptr<TSavedLegState>) {
            note(QStringLiteral("LegEndEx %1").arg(AId));
        };
        ASheet.OnSetEnd = [note](ScoreSheet&, int AId, int) { note(QStringLiteral("SetEnd %1").arg(AId)); };
        ASheet.OnMatchEnd = [note](ScoreSheet&, int) { note(QStringLiteral("MatchEnd")); };
        ASheet.OnSetTiebreak = [note](ScoreSheet&) { note(QStringLiteral("SetTiebreak")); };
        ASheet.OnRejectTieBreak = [note](ScoreSheet&) { note(QStringLiteral("RejectTieBreak")); };
        ASheet.OnTeamTieBreak = [note](ScoreSheet&) { note(QStringLiteral("TeamTieBreak")); };
        ASheet.OnChangeCountyplayer = [note](ScoreSheet&, int ASets) {
            note(QStringLiteral("ChangeCountyplayer %1").arg(ASets));
        };
        ASheet.OnCorrectedScore = [note](ScoreSheet&, int AScore, int AId, int ARow) {
            note(QStringLiteral("CorrectedScore %1 %2 %3").arg(AScore).arg(AId).arg(ARow));
        };
        ASheet.OnUndo = [note](ScoreSheet&) { note(QStringLiteral("Undo")); };
        ASheet.OnAfterUndoEx = [note](ScoreSheet&, const TUndo&, const TUndo&, int APlayerId) {
            note(QStringLiteral("AfterUndoEx %1").arg(APlayerId));
        };
        ASheet.OnAfterUndo = [note](ScoreSheet&, const TUndo&, const TUndo&) { note(QStringLiteral("AfterUndo")); };
    }
};
