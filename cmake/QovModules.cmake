# Shared compile settings of every target of the project.
add_library(qov_options INTERFACE)
target_compile_features(qov_options INTERFACE cxx_std_20)
target_compile_options(qov_options INTERFACE -Wall -Wextra)
if(QOV_WERROR)
    target_compile_options(qov_options INTERFACE -Werror)
endif()
target_compile_definitions(qov_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_FOREACH QT_NO_KEYWORDS)
target_include_directories(qov_options INTERFACE ${PROJECT_SOURCE_DIR})

# Debug information of line tables only (function names and lines of every
# frame, for the debugger's back trace and the sanitizers' reports): full
# information would triple the objects and the precompiled headers.
target_compile_options(qov_options INTERFACE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)

# A faster linker where one is installed: mold, else lld.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold QOV_LINKER_MOLD)
check_linker_flag(CXX -fuse-ld=lld QOV_LINKER_LLD)
if(QOV_LINKER_MOLD)
    target_link_options(qov_options INTERFACE -fuse-ld=mold)
elseif(QOV_LINKER_LLD)
    target_link_options(qov_options INTERFACE -fuse-ld=lld)
endif()

# Unity builds: the sources of a target compile in batches, so the headers
# are read once per batch instead of once per file.
option(QOV_UNITY_BUILD "Compile the sources of each target in batches" ON)
function(qov_unity_build target)
    if(QOV_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
        # A batch includes its sources as headers: a fixture in an anonymous
        # namespace would count as a header's type that escapes its file.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()
# AddressSanitizer and UndefinedBehaviorSanitizer on every target of the
# project (make sanitize builds this in a folder of its own): memory faults,
# leaks and undefined behaviour stop the test that causes them.
option(QOV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QOV_SANITIZE)
    set(qov_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(qov_options INTERFACE ${qov_sanitizers})
    target_link_options(qov_options INTERFACE ${qov_sanitizers})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Coverage marks for the libFuzzer programs of tests/fuzz.
        target_compile_options(qov_options INTERFACE -fsanitize=fuzzer-no-link)
    endif()
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
    # Lets ccache hash the precompiled header instead of missing on it.
    target_compile_options(qov_options INTERFACE -fpch-preprocess)
endif()

# The tests' own code is glue around the libraries: -O1 compiles it in two
# thirds of the time, and the libraries keep their optimisation. A test target
# and the precompiled header it reuses must agree on it.
function(qov_test_code target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endfunction()

# Shared precompiled headers, each built once and reused by the targets of
# its kind: platform (QtCore), core (QtCore and QtGui), gui (with the
# widgets), and the two test kinds, whose GoogleTest and Qt Test defines need
# headers of their own. A target must have the same Qt defines as its header.
function(qov_add_pch name header)
    add_library(qov_pch_${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
    target_link_libraries(qov_pch_${name} PUBLIC qov_options ${ARGN})
    target_precompile_headers(qov_pch_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
    if(name MATCHES "^test_")
        qov_test_code(qov_pch_${name})
    endif()
endfunction()
qov_add_pch(platform pch_core.h Qt6::Core)
qov_add_pch(core pch_core.h Qt6::Core Qt6::Gui Qt6::Xml)
qov_add_pch(gui pch_gui.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Widgets)
qov_add_pch(test_core pch_test_core.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Test GTest::gtest)
qov_add_pch(test_gui pch_test_gui.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Widgets Qt6::PrintSupport
    Qt6::Network Qt6::Test GTest::gtest)

# qov_add_library(name platform|core|gui): an empty static library whose folders add
# their sources with target_sources.
function(qov_add_library name pch)
    add_library(${name} STATIC)
    target_link_libraries(${name} PUBLIC qov_options)
    target_precompile_headers(${name} REUSE_FROM qov_pch_${pch})
    qov_unity_build(${name})
endfunction()

# qov_add_test(name library core|gui [SHARDS n] SOURCES ...): the test program
# of a library, of the sources beside the calling tests.cmake; it links that
# library and the test environment only.
#
# Starting the program (and Qt in it) costs more than most of its cases, so
# CTest runs the cases in a few processes: SHARDS tests named <name>_shard_<i>,
# among which GoogleTest's own sharding deals the cases out in turn (a slow
# suite spreads over the shards), and those that qov_test_alone names. The
# program prints each case as it starts and lists every failed one at its end;
# with --output-on-failure a crash or a time-out of a process shows the case
# that was running.
#
# To run one case: build/<name> --gtest_filter=Suite.Case runs it alone, and
# ctest --output-on-failure -R <name>_shard_2 runs its shard again;
# ctest -N -V -R <name> shows each test's command line and environment.
set(QOV_TEST_TIMEOUT 300)
if(QOV_SANITIZE)
    # The sanitized programs run some times slower.
    set(QOV_TEST_TIMEOUT 1200)
endif()
function(qov_add_test name library kind)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES" ${ARGN})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain_${kind}.cpp)
    target_link_libraries(${name} PRIVATE ${library} qov_test_support)
    target_precompile_headers(${name} REUSE_FROM qov_pch_test_${kind})
    qov_unity_build(${name})
    qov_test_code(${name})

    # The shards leave out what runs alone.
    set(alone "$<TARGET_PROPERTY:${name},QOV_TESTS_ALONE>")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${name}_shard_${index}
            COMMAND ${name} "$<$<BOOL:${alone}>:--gtest_filter=-$<JOIN:${alone},:>>"
            COMMAND_EXPAND_LISTS)
        set_tests_properties(${name}_shard_${index} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
            TIMEOUT ${QOV_TEST_TIMEOUT})
    endforeach()
endfunction()

# qov_test_alone(name entry...): each entry, a suite or one Suite.Case of the
# test program name, runs as a CTest test <name>.<entry> of its own and in no
# shard: for cases that run far longer than a shard would and would hold one
# up while the other processes have finished, and for cases that set up the
# process for themselves.
function(qov_test_alone name)
    foreach(entry IN LISTS ARGN)
        if(entry MATCHES "\\.")
            set(filter ${entry})
        else()
            set(filter ${entry}.*)
        endif()
        set_property(TARGET ${name} APPEND PROPERTY QOV_TESTS_ALONE ${filter})
        add_test(NAME ${name}.${entry} COMMAND ${name} --gtest_filter=${filter})
        # A high cost starts it first, before CTest has measured it.
        set_tests_properties(${name}.${entry} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${QOV_TEST_TIMEOUT} COST 1000)
    endforeach()
endfunction()
