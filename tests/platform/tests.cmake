qov_add_test(test_platform qov_platform core SHARDS 1 SOURCES
    DbLayerTest.cpp
    DbRowStoreTest.cpp
    DelphiFormatTest.cpp
    FileReadTest.cpp
    JetSqlTest.cpp
    NameKeyTest.cpp
    OnDemandLibraryTest.cpp
    PdfDocumentInfoTest.cpp
    ScriptedDialogsTest.cpp
    SecretStoreTest.cpp
    SingleInstanceTest.cpp
    TextEncodingTest.cpp
    WinMessageTest.cpp
    WorkFolderTest.cpp
    ZipTest.cpp
    net/CurlLibraryTest.cpp
    net/CurlTransferTest.cpp
    net/HttpClientTest.cpp
    net/NetWorkerTest.cpp)
# The zip tests make odd archives with libzip itself.
target_link_libraries(test_platform PRIVATE PkgConfig::LIBZIP)
