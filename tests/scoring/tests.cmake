qov_add_test(test_scoring core SOURCES
    BoardLayoutTest.cpp
    CallerSoundsTest.cpp
    CheckoutSuggestionTest.cpp
    CorrectionUndoTest.cpp
    FormatDialogRulesTest.cpp
    MatchBackupTest.cpp
    MatchLogListsTest.cpp
    MatchEndTest.cpp
    MatchRecorderTest.cpp
    RoundTheBoardTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    ScoringSupportTest.cpp
    StartersTest.cpp
    SheetTextTest.cpp
    StoredMatchTest.cpp
    VisitInputTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/BoardsTest.cpp
    ui/FormatDialogsTest.cpp
    ui/MatchCueWindowTest.cpp
    ui/RestorePrevTest.cpp
    ui/RoundTheBoardPanelTest.cpp
    ui/ScoreGridTest.cpp)
