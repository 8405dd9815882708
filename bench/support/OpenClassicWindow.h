// The classic score window as the visit benchmarks open it: shown at
// 1280 x 800 with an unlimited singles match logged in the benchmark's file
// (the window's shared connection) and started.

#pragma once

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/Dialogs.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"

#include <QDateTime>

#include <memory>

namespace qov::bench {

class OpenClassicWindow {
public:
    explicit OpenClassicWindow(MatchFile& AFile) : FDialogs(SetDialogLayer(std::make_unique<OperatorAnswers>()))
    {
        Frm = new TfrmMain;
        Frm->resize(1280, 800);
        ShowPainted(*Frm);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0,
                                              false, AFile.Db())
                              .value();
        for (TScoreGrid* grid : {Frm->strScore1, Frm->strScore2}) {
            grid->Sheet().InitNewMatch();
            grid->Sheet().InitMatch(501, 0, 0, 0, 0, 0, false, false, grid == Frm->strScore1);
            grid->Sheet().InitNewLeg();
            grid->Sheet().SetMatchID(match);
        }
        Frm->strScore1->Sheet().SetPlayerId(11);
        Frm->strScore2->Sheet().SetPlayerId(12);
        Frm->StartMatch();
        PaintPending();
    }
    ~OpenClassicWindow()
    {
        delete Frm;
        SetDialogLayer(std::move(FDialogs));
    }
    OpenClassicWindow(const OpenClassicWindow&) = delete;
    OpenClassicWindow& operator=(const OpenClassicWindow&) = delete;

    // The visit and what it changed in the window painted again.
    void Enter(int AScore)
    {
        Frm->EnterScore(AScore, false);
        PaintPending();
    }
    int PointsToThrow() const { return (Frm->Side() ? Frm->strScore2 : Frm->strScore1)->Sheet().PointsLeft(); }

    TfrmMain* Frm = nullptr;

private:
    std::unique_ptr<DialogLayer> FDialogs;
};

}  // namespace qov::bench
