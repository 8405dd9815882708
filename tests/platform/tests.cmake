qov_add_test(test_platform core SOURCES
    DbLayerTest.cpp
    DbRowStoreTest.cpp
    DelphiFormatTest.cpp
    HttpClientTest.cpp
    JetSqlTest.cpp
    SingleInstanceTest.cpp
    TextEncodingTest.cpp
    ZipTest.cpp)

qov_add_test(test_platform_ui gui SOURCES
    ui/QtDialogsTest.cpp
    ui/StatusBarTest.cpp)
