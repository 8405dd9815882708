qov_add_test(test_domain qov_domain core SOURCES
    board/BoardLayoutTest.cpp
    board/ClassicLayoutTest.cpp
    board/RoundTheBoardTest.cpp
    games/DartTextsTest.cpp
    knockout/TournamentRulesTest.cpp
    paint/ListItemsTest.cpp
    scoring/CheckoutSuggestionTest.cpp
    scoring/CorrectionUndoTest.cpp
    scoring/FormatDialogRulesTest.cpp
    scoring/ScoreEntryTest.cpp
    scoring/ScoreRulesTest.cpp
    scoring/ScoreSplitterTest.cpp
    scoring/SheetTextTest.cpp
    scoring/VisitInputTest.cpp
    util/FastReplaceTest.cpp
    util/QovUtilTextsTest.cpp
    util/RandomEngineTest.cpp)
