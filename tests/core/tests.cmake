qov_add_test(test_core core SOURCES
    ExchangeFilesTest.cpp
    FastReplaceTest.cpp
    FreeRoutinesTest.cpp
    ListItemsTest.cpp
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
    RandomEngineTest.cpp
    SchemaTest.cpp
    SideDatabasesTest.cpp
    SingleplayersTest.cpp
    TeamOrdersTest.cpp)

qov_add_test(test_core_ui gui SOURCES
    ui/ControlGroupsTest.cpp
    ui/OwnerDrawListTest.cpp
    ui/QovUtilListsTest.cpp
    ui/TeamDialogTest.cpp)
