qov_add_test(test_exchange core SOURCES
    FakeServers.cpp
    FtpPublishingTest.cpp
    LiveFormTest.cpp
    LivePublisherTest.cpp
    MailAndBackupTest.cpp)

qov_add_test(test_exchange_ui gui SOURCES
    ui/DlgLiveScoreTest.cpp)
