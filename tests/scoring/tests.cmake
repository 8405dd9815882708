qov_add_test(test_scoring core SOURCES
    BoardLayoutTest.cpp
    CorrectionUndoTest.cpp
    MatchEndTest.cpp
    RoundTheBoardTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    SheetTextTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/BoardsTest.cpp
    ui/RoundTheBoardPanelTest.cpp
    ui/ScoreGridTest.cpp)
