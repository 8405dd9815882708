qov_add_test(test_exchange core SOURCES
    FacebookPostingTest.cpp
    FakeServers.cpp
    FtpPublishingTest.cpp
    LiveFormTest.cpp
    LiveSnapshotTest.cpp
    LiveViewerPagesTest.cpp
    LivePublisherTest.cpp
    MailAndBackupTest.cpp
    ScoreXmlFileTest.cpp)

qov_add_test(test_exchange_ui gui SOURCES
    ui/DlgLiveScoreTest.cpp
    ui/LiveViewerTest.cpp
    ui/ScoreXmlImportTest.cpp)
