qov_add_test(test_stats core SOURCES
    AllStatsRebuildTest.cpp
    MatchStatsRebuildTest.cpp
    QovUtilMatchTest.cpp
    QovPlayerStatsTest.cpp
    ScoreSplitterTest.cpp)
