# A match played through the record classes by a program of its own, killed
# at random moments by the test; the file must come through whole each time.
add_executable(tolvane_kill_driver ${CMAKE_CURRENT_LIST_DIR}/KillDriver.cpp)
target_link_libraries(tolvane_kill_driver PRIVATE qov_engine)
target_precompile_headers(tolvane_kill_driver REUSE_FROM qov_pch_core)

# The same with the classic score window, typed into as an operator does.
add_executable(tolvane_window_kill_driver ${CMAKE_CURRENT_LIST_DIR}/WindowKillDriver.cpp)
target_link_libraries(tolvane_window_kill_driver PRIVATE qov_ui Qt6::Test)
target_precompile_headers(tolvane_window_kill_driver REUSE_FROM qov_pch_gui)

# Results entered into a knockout draw by a program of its own, killed the
# same way; every result must be whole or absent.
add_executable(tolvane_draw_kill_driver ${CMAKE_CURRENT_LIST_DIR}/DrawKillDriver.cpp)
target_link_libraries(tolvane_draw_kill_driver PRIVATE qov_engine)
target_precompile_headers(tolvane_draw_kill_driver REUSE_FROM qov_pch_core)

# The statistics rebuild of a whole file by a program of its own, killed the
# same way; every match must keep its statistics or have them rebuilt.
add_executable(tolvane_rebuild_kill_driver ${CMAKE_CURRENT_LIST_DIR}/RebuildKillDriver.cpp)
target_link_libraries(tolvane_rebuild_kill_driver PRIVATE qov_engine)
target_precompile_headers(tolvane_rebuild_kill_driver REUSE_FROM qov_pch_core)

# A file opened as an import source by a program of its own, killed the same
# way; the private copies it leaves go at the next start.
add_executable(tolvane_source_kill_driver ${CMAKE_CURRENT_LIST_DIR}/SourceKillDriver.cpp)
target_link_libraries(tolvane_source_kill_driver PRIVATE qov_engine)
target_precompile_headers(tolvane_source_kill_driver REUSE_FROM qov_pch_core)

# An upload to a server that stalls, stopped as the program ends.
add_executable(tolvane_exit_driver ${CMAKE_CURRENT_LIST_DIR}/ExitDriver.cpp)
target_link_libraries(tolvane_exit_driver PRIVATE qov_engine)
target_precompile_headers(tolvane_exit_driver REUSE_FROM qov_pch_core)

# A visit announced in the classic score window while the sound service does
# not answer, the window closed as the program ends.
add_executable(tolvane_sound_exit_driver ${CMAKE_CURRENT_LIST_DIR}/SoundExitDriver.cpp)
target_link_libraries(tolvane_sound_exit_driver PRIVATE qov_ui Qt6::Test)
target_precompile_headers(tolvane_sound_exit_driver REUSE_FROM qov_pch_gui)

# The tests that kill or end them run in the engine's test program.
target_sources(test_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/KillTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ExitTest.cpp)
add_dependencies(test_engine tolvane_kill_driver tolvane_window_kill_driver tolvane_draw_kill_driver
                 tolvane_rebuild_kill_driver tolvane_source_kill_driver tolvane_exit_driver
                 tolvane_sound_exit_driver)
# The three long kill runs and the twenty ends of the program on a silent
# sound service take a process each, so that no shard waits on them.
qov_test_alone(test_engine
    KillTest.AFileKilledAtRandomMomentsKeepsEveryCommittedVisitWhole
    KillTest.TheScoreWindowKilledAtRandomMomentsResumesEveryAcceptedVisit
    KillTest.ResultsIntoADrawKilledAtRandomMomentsAreWholeOrAbsent
    ExitTest.ClosedWhileTheSoundServiceHoldsTheCallerTheProgramEndsAtOnce)
# The start's cleaning of the database folder is tried against a source that
# another program reads and one whose reader was killed.
add_dependencies(test_ui tolvane_source_kill_driver)
