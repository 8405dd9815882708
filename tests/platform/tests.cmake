qov_add_test(test_platform qov_platform core SHARDS 1 SOURCES
    DbLayerTest.cpp
    DbRowStoreTest.cpp
    DelphiFormatTest.cpp
    JetSqlTest.cpp
    PdfDocumentInfoTest.cpp
    ScriptedDialogsTest.cpp
    SecretStoreTest.cpp
    SingleInstanceTest.cpp
    TextEncodingTest.cpp
    WinMessageTest.cpp
    ZipTest.cpp
    net/HttpClientTest.cpp
    net/NetWorkerTest.cpp)
