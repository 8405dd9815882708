qov_add_test(test_scoring core SOURCES
    BoardLayoutTest.cpp
    CallerSoundsTest.cpp
    CheckoutSuggestionTest.cpp
    ClassicLayoutTest.cpp
    CorrectionUndoTest.cpp
    LivePageTextsTest.cpp
    FormatDialogRulesTest.cpp
    MatchBackupTest.cpp
    MatchLogListsTest.cpp
    MatchEndTest.cpp
    MatchRecorderTest.cpp
    MatchSetupTest.cpp
    RoundTheBoardTest.cpp
    ScoreEntryTest.cpp
    ScoreRulesTest.cpp
    ScoringSupportTest.cpp
    StartersTest.cpp
    SheetTextTest.cpp
    SidePlayersTest.cpp
    StoredMatchTest.cpp
    VisitInputTest.cpp)

qov_add_test(test_scoring_ui gui SOURCES
    ui/BoardsTest.cpp
    ui/ClassicFormatRestoreTest.cpp
    ui/ClassicScoreWindowTest.cpp
    ui/ScoreWindowMessagesTest.cpp
    ui/SimpleScoreWindowTest.cpp
    ui/ConfigMatchTest.cpp
    ui/FinalTeamLegTest.cpp
    ui/LwatLabelsTest.cpp
    ui/FormatDialogsTest.cpp
    ui/MatchCueWindowTest.cpp
    ui/RestorePrevTest.cpp
    ui/RoundTheBoardPanelTest.cpp
    ui/ScoreGridTest.cpp
    ui/TieBreakButtonTest.cpp)
