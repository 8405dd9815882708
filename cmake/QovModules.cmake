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
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
    # Lets ccache hash the precompiled header instead of missing on it.
    target_compile_options(qov_options INTERFACE -fpch-preprocess)
endif()

# Shared precompiled headers, each built once and reused by the targets of
# its kind: platform (QtCore), core (QtCore and QtGui), gui (with the
# widgets), and the two test kinds, whose GoogleTest and Qt Test defines need
# headers of their own. A target must have the same Qt defines as its header.
function(qov_add_pch name header)
    add_library(qov_pch_${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
    target_link_libraries(qov_pch_${name} PUBLIC qov_options ${ARGN})
    target_precompile_headers(qov_pch_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
endfunction()
qov_add_pch(platform pch_core.h Qt6::Core)
qov_add_pch(core pch_core.h Qt6::Core Qt6::Gui Qt6::Xml)
qov_add_pch(gui pch_gui.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Widgets Qt6::PrintSupport Qt6::Multimedia)
qov_add_pch(test_core pch_test_core.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Test GTest::gtest)
qov_add_pch(test_gui pch_test_gui.h Qt6::Core Qt6::Gui Qt6::Xml Qt6::Widgets Qt6::PrintSupport
    Qt6::Multimedia Qt6::Test GTest::gtest)

# qov_add_library(name platform|core|gui): an empty static library whose folders add
# their sources with target_sources.
function(qov_add_library name pch)
    add_library(${name} STATIC)
    target_link_libraries(${name} PUBLIC qov_options)
    target_precompile_headers(${name} REUSE_FROM qov_pch_${pch})
endfunction()

# qov_add_test(name core|gui SOURCES ...): one test program of the sources
# beside the calling tests.cmake; CTest lists each
# of its cases. Logic tests (core) link qov_logic only, window tests (gui)
# qov_ui.
function(qov_add_test name kind)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain_${kind}.cpp)
    target_link_libraries(${name} PRIVATE qov_test_support_${kind} GTest::gtest Qt6::Test)
    target_precompile_headers(${name} REUSE_FROM qov_pch_test_${kind})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVANE_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
            TIMEOUT 300)
endfunction()
