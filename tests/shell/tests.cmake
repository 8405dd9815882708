qov_add_test(test_shell core SOURCES
    ControlRulesTest.cpp
    DatabaseCommandsTest.cpp
    FunctionKeyTemplateTest.cpp
    LanguageFileTest.cpp
    MainMenuTest.cpp
    PreferenceRulesTest.cpp
    RecentFilesTest.cpp
    ScrolltextRulesTest.cpp
    StartupDatabaseTest.cpp
    StartupRoutinesTest.cpp
    WebRoutinesTest.cpp)

qov_add_test(test_shell_ui gui SOURCES
    ui/AboutWindowTest.cpp
    ui/ControlsTest.cpp
    ui/ListViewWindowTest.cpp
    ui/MainFacebookTest.cpp
    ui/MainCommandsTest.cpp
    ui/MainServicesTest.cpp
    ui/NewMatchTest.cpp
    ui/PrefsWindowTest.cpp
    ui/ScrolltextTest.cpp
    ui/MainWindowTest.cpp)
