qov_add_test(test_stats core SOURCES
    AllStatsRebuildTest.cpp
    CountyStatsScreenDataTest.cpp
    LegStatsListTest.cpp
    MatchStatsRebuildTest.cpp
    MatchStatsScreenDataTest.cpp
    QovUtilMatchTest.cpp
    QovPlayerStatsTest.cpp
    ScoreSplitterTest.cpp)

qov_add_test(test_stats_ui gui SOURCES
    ui/CountyStatsScreenTest.cpp
    ui/LegStatsGridTest.cpp)
