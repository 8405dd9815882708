qov_add_test(test_knockout core SOURCES
    AlphaListTest.cpp
    DrawEntriesTest.cpp
    DrawNumberingTest.cpp
    DrawResultsTest.cpp
    DrawViewTest.cpp
    SeedingTest.cpp
    TournamentRecordTest.cpp)

qov_add_test(test_knockout_ui gui SOURCES
    ui/DrawPaintTest.cpp
    ui/DrawSheetWidgetTest.cpp)
