# Shared compile settings of every target of the project.
add_library(qov_options INTERFACE)
target_compile_features(qov_options INTERFACE cxx_std_20)
target_compile_options(qov_options INTERFACE -Wall -Wextra)
target_compile_definitions(qov_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_FOREACH QT_NO_KEYWORDS)
target_include_directories(qov_options INTERFACE ${PROJECT_SOURCE_DIR})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
    # Lets ccache hash the precompiled header instead of missing on it.
    target_compile_options(qov_options INTERFACE -fpch-preprocess)
endif()

# Two shared precompiled headers, built once and reused by every target.
add_library(qov_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qov_pch_core PUBLIC qov_options Qt6::Core)
target_precompile_headers(qov_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h)

add_library(qov_pch_gui STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qov_pch_gui PUBLIC qov_options Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
    Qt6::Multimedia)
target_precompile_headers(qov_pch_gui PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_gui.h)

# The tests add Qt Test and GoogleTest, whose defines need a header of their own.
add_library(qov_pch_test STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qov_pch_test PUBLIC qov_pch_gui Qt6::Test GTest::gtest)
target_precompile_headers(qov_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_test.h)

# Sources of a folder, without its ui/ subfolder.
function(qov_collect_sources out folder)
    file(GLOB found CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# qov_add_library(name PCH core|gui FOLDERS ... UI_FOLDERS ... EXTRA_FOLDERS ... LINKS ... RESOURCES ...)
function(qov_add_library name)
    cmake_parse_arguments(ARG "" "PCH" "FOLDERS;UI_FOLDERS;EXTRA_FOLDERS;LINKS;RESOURCES" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS ARG_EXTRA_FOLDERS)
        qov_collect_sources(found ${folder})
        list(APPEND sources ${found})
    endforeach()
    foreach(folder IN LISTS ARG_UI_FOLDERS)
        qov_collect_sources(found ${folder}/ui)
        list(APPEND sources ${found})
    endforeach()
    foreach(res IN LISTS ARG_RESOURCES)
        if(EXISTS ${PROJECT_SOURCE_DIR}/${res})
            list(APPEND sources ${PROJECT_SOURCE_DIR}/${res})
        endif()
    endforeach()
    if(NOT sources)
        set(sources ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC qov_options ${ARG_LINKS})
    target_precompile_headers(${name} REUSE_FROM qov_pch_${ARG_PCH})
endfunction()

# qov_add_test(folder): one test program for the tests of a folder.
function(qov_add_test folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" target "test_${folder}")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE qov_test_support qov_ui GTest::gtest Qt6::Test)
    target_precompile_headers(${target} REUSE_FROM qov_pch_test)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVANE_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
        TIMEOUT 600)
endfunction()
