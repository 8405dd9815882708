#pragma once

#include "platform/net/HttpClient.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>

#include <chrono>

namespace qov::test {

// The windows of the web service's downloads: a fake web service named in
// the settings, and a program folder of the test's own, so that the database
// folder is the test's too.
class WebServiceFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Program = TempPath(QStringLiteral("program"));
        QDir().mkpath(Program);
        SetProgramFolder(Program);
        NewRegistry(QStringLiteral("Settings"))->Write(QString::fromUtf16(LiveScoreHostKey), Server.BaseUrl());
    }

    void TearDown() override
    {
        SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }

    // The client of the windows under test.
    static HttpOptions Client()
    {
        HttpOptions client;
        client.TransferTimeout = std::chrono::seconds(5);
        return client;
    }

    FakeHttpServer Server;
    QString Program;
};

}  // namespace qov::test
