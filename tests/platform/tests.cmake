qov_add_test(test_platform qov_platform core SHARDS 1 SOURCES
    DbLayerTest.cpp
    DbRowStoreTest.cpp
    DelphiFormatTest.cpp
    FileReadTest.cpp
    JetSqlTest.cpp
    NameKeyReferenceTest.cpp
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
# The zip tests make odd archives with libzip itself; the reference key of the
# key tests reads white space through ICU, as the key does.
target_link_libraries(test_platform PRIVATE PkgConfig::LIBZIP ICU::uc)
# ICU's headers are read by that file alone, out of the unity batches, so
# that their macros reach no other file.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/NameKeyReferenceTest.cpp TARGET_DIRECTORY test_platform
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
