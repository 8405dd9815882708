#pragma once

#include "storage/db/Datamodule.h"
#include "ui/shell/MainWindow.h"

#include "tests/engine/shell/ShellFixture.h"

#include <memory>

// The data module and the main window made as the program start makes them,
// on the folders of ShellFixture.
class MainWindowTest : public ShellFixture {
protected:
    static inline const QString Program = QStringLiteral("tolvane");

    void TearDown() override
    {
        Stop();
        ShellFixture::TearDown();
    }

    // Creates the data module and the main window as the program start does.
    qov::TfrmMDImain& Create(const QStringList& AArguments = {Program})
    {
        FDatamodule = std::make_unique<qov::TdmDatamodule>();
        FWindow = std::make_unique<qov::TfrmMDImain>(*FDatamodule, AArguments);
        return *FWindow;
    }

    // Creates the window and shows it: the first show opens the database.
    qov::TfrmMDImain& Start(const QStringList& AArguments = {Program})
    {
        Create(AArguments).show();
        return *FWindow;
    }

    void Stop()
    {
        const bool terminated = FWindow && FWindow->Terminated();
        FWindow.reset();
        FDatamodule.reset();
        if (terminated)
            qov::test::EndApplicationExit();
    }

    QString OpenFile() const { return FDatamodule->adoConn.FileName(); }

    std::unique_ptr<qov::TdmDatamodule> FDatamodule;
    std::unique_ptr<qov::TfrmMDImain> FWindow;
};

