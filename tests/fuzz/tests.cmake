# The readers of texts from files and the database under random input: a
# short loop in the engine's test program, and with clang one libFuzzer
# program per target (fuzz_<target>), run briefly by CTest over a copy of its
# seeds in the build folder, where it also leaves what it finds.
add_library(qov_fuzz_targets STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FuzzTargets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mutator.cpp)
target_link_libraries(qov_fuzz_targets PUBLIC qov_engine)
target_precompile_headers(qov_fuzz_targets REUSE_FROM qov_pch_core)

target_sources(test_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FuzzLoopTest.cpp)
target_link_libraries(test_engine PRIVATE qov_fuzz_targets)
# Where the seeds and regressions lie, for the loop wherever it runs.
configure_file(${CMAKE_CURRENT_LIST_DIR}/FuzzFolder.h.in ${CMAKE_BINARY_DIR}/generated/tests/fuzz/FuzzFolder.h)
target_include_directories(test_engine PRIVATE ${CMAKE_BINARY_DIR}/generated)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(target IN ITEMS format sheet_text visit_list splitter jet_sql dates recorded_legs score_xml)
        add_executable(fuzz_${target} ${CMAKE_CURRENT_LIST_DIR}/LibFuzzerMain.cpp)
        target_compile_definitions(fuzz_${target} PRIVATE QOV_FUZZ_TARGET="${target}")
        target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_${target} PRIVATE qov_fuzz_targets)
        set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${target})
        file(MAKE_DIRECTORY ${corpus} ${CMAKE_BINARY_DIR}/fuzz-artifacts)
        add_test(NAME fuzz_${target}
            COMMAND fuzz_${target} -runs=20000 -seed=1 -max_len=4096 -rss_limit_mb=2048
                -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-artifacts/${target}-
                ${corpus} ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
        set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 300)
    endforeach()
endif()
