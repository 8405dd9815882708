qov_add_test(test_core core SOURCES
    ExchangeFilesTest.cpp
    FreeRoutinesTest.cpp
    MatchImportPlayersTest.cpp
    MessageBoxesTest.cpp
    PlayStatsTest.cpp
    ProgramFoldersTest.cpp
    QovDatabaseTest.cpp
    QovDialogTest.cpp
    QovFlagsTest.cpp
    QovMatchlogDataTest.cpp
    QovMatchlogTest.cpp
    QovPairsTest.cpp
    QovPlayerTest.cpp
    QovRegistryTest.cpp
    QovRestoreTest.cpp
    QovSavedlegsTest.cpp
    QovTeamDataTest.cpp
    QovTeamTest.cpp
    QovUtilAveragesTest.cpp
    QovUtilDatabaseTest.cpp
    QovUtilDatesTest.cpp
    QovUtilTextsTest.cpp
    QovZipVersionDigestTest.cpp
    SchemaTest.cpp
    SideDatabasesTest.cpp
    SingleplayersTest.cpp)

qov_add_test(test_core_ui gui SOURCES
    ui/QovUtilListsTest.cpp
    ui/TeamDialogTest.cpp)
