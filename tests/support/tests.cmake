qov_add_test(test_support core SOURCES
    ScriptedDialogsTest.cpp)
