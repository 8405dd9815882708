qov_add_test(test_games core SOURCES
    AutoplayTemplatesTest.cpp
    AutoplayThrowTest.cpp
    DartTextsTest.cpp
    RecordedLegsTest.cpp)

qov_add_test(test_games_ui gui SOURCES
    ui/AutoplayWindowsTest.cpp
    ui/SelectPlayersDialogTest.cpp)
