qov_add_test(test_scoring core SOURCES
    BoardLayoutTest.cpp
    CallerSoundsTest.cpp
    CheckoutSuggestionTest.cpp
    CorrectionUndoTest.cpp
    MatchBackupTest.cpp
    MatchEndTest.cpp
    MatchRecorderTest.cpp
    RoundTheBoardTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    ScoringSupportTest.cpp
    StartersTest.cpp
    SheetTextTest.cpp
    SidePlayersTest.cpp
    VisitInputTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/BoardsTest.cpp
    ui/FinalTeamLegTest.cpp
    ui/RestorePrevTest.cpp
    ui/RoundTheBoardPanelTest.cpp
    ui/ScoreGridTest.cpp
    ui/TieBreakButtonTest.cpp)
