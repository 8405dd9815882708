#pragma once

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestPrinters.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Base fixture of every test: a fresh temporary folder, a settings file inside
// it and the scripted dialog layer. Dialogs() in the test is the answerer.

namespace qov::test {

class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's temporary folder.
    QString TempPath(const QString& name) const;
    ScriptedDialogs& Script() { return *FDialogs; }

private:
    QTemporaryDir FDir;
    ScriptedDialogs* FDialogs = nullptr;
};

// The path of a small data file under tests/fixtures.
QString FixturePath(const QString& name);

}  // namespace qov::test
