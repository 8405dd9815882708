qov_add_test(test_players core SOURCES
    MemberPlacingTest.cpp
    RegisterEntryTypesTest.cpp
    RegisterSavingTest.cpp)

qov_add_test(test_players_ui gui SOURCES
    ui/RegisterWindowTest.cpp)
