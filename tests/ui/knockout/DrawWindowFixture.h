#pragma once

#include "engine/knockout/DrawSheet.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawWindow.h"

#include <QWidget>

#include <memory>
#include <vector>

// The tournament window on the test's database with a register of 64
// players, Ann Lee and Bob Hart first. The window lives inside a frame that
// stands for the main window.
class DrawWindowFixture : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        Players = {Ann, Bob};
        for (int i = 3; i <= 64; ++i)
            Players.push_back(AddPlayer(QStringLiteral("Player"), QStringLiteral("No%1").arg(i), 0, 1));
        MainWindow = std::make_unique<QWidget>();
        Window = new qov::TfrmDraw(Db(), nullptr, MainWindow.get());
    }

    void TearDown() override
    {
        MainWindow.reset();
        ScoreWindowTest::TearDown();
    }

    qov::DrawSheet& Main() { return Window->MainSheet().Sheet(); }

    std::vector<int> Players;
    std::unique_ptr<QWidget> MainWindow;
    qov::TfrmDraw* Window = nullptr;
};
