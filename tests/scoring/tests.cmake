qov_add_test(test_scoring core SOURCES
    CorrectionUndoTest.cpp
    MatchEndTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    SheetTextTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/ScoreGridTest.cpp)
