qov_add_test(test_stats core SOURCES
    MatchStatsRebuildTest.cpp
    QovUtilMatchTest.cpp
    QovPlayerStatsTest.cpp
    ScoreSplitterTest.cpp)
