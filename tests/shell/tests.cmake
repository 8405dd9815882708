qov_add_test(test_shell core SOURCES
    ControlRulesTest.cpp
    DatabaseCommandsTest.cpp
    MainMenuTest.cpp
    RecentFilesTest.cpp
    StartupDatabaseTest.cpp
    StartupRoutinesTest.cpp)

qov_add_test(test_shell_ui gui SOURCES
    ui/AboutWindowTest.cpp
    ui/ControlsTest.cpp
    ui/MainCommandsTest.cpp
    ui/MainWindowTest.cpp)
