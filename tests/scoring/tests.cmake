qov_add_test(test_scoring core SOURCES
    BoardLayoutTest.cpp
    CheckoutSuggestionTest.cpp
    CorrectionUndoTest.cpp
    MatchEndTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    SheetTextTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/BoardsTest.cpp
    ui/ScoreGridTest.cpp)
