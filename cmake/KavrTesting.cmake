if(KAVR_SANITIZE)
    file(STRINGS ${PROJECT_SOURCE_DIR}/tests/lsan.supp supp_lines REGEX "^[^#]")
    list(JOIN supp_lines "\n" KAVR_LSAN_SUPPRESSIONS)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
        ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
    add_library(kavr_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp)
endif()

# kavr_link_sanitizer_defaults(<target>): gives a test binary the built-in leak suppressions.
function(kavr_link_sanitizer_defaults target)
    if(KAVR_SANITIZE)
        target_link_libraries(${target} PRIVATE kavr_sanitizer_defaults)
    endif()
endfunction()

# kavr_test_labels(<out-var>): the labels of the tests defined in the current directory, the
# folders below tests/ ("kavrilab;items" for tests/kavrilab/items), so that `ctest -L items` runs
# one area and `ctest -L kavrilab` a whole deliverable.
function(kavr_test_labels out)
    file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" ";" labels "${area}")
    set(${out} ${labels} PARENT_SCOPE)
endfunction()

# The time in seconds after which CTest ends a test and reports it as failed, so that a hang fails
# with the test's name instead of running into the time limit of CI. The bounds are a few times
# the runs measured under the sanitizers with every core busy (`ctest -j16` on eight cores beside
# other builds): up to a minute and a half for most binaries, up to three for the long ones listed
# here.
set(KAVR_TEST_TIMEOUT 300)
set(KAVR_LONG_TEST_TIMEOUT 600)
set(KAVR_LONG_TESTS
    kavrilab_app_tests
    kavrilab_commands_tests
    kavrilab_editor_tests
    kavrilab_items_tests
    kavrilab_program_safe_save_tests
    kavrilab_sfx_tests
    kxapi_compile_tests
    kxapi_device_write_tests
    kxapi_reader_corpus_tests)

# Binaries whose cases CTest runs as several tests at once, each a share of the cases
# (GoogleTest's sharding), as <name>=<shards>: on a loaded machine the longest binary would
# otherwise set the time of the whole run.
set(KAVR_SHARDED_TESTS kxapi_compile_tests=4 kavrilab_start_tests=3 kavrilab_program_safe_save_tests=3
    start_environment_tests=2)

# The order in which CTest starts the tests on a machine that has not run them before: it runs the
# longest first once it knows their times (Testing/Temporary/CTestCostData.txt, written by a run),
# and before that in the order they are defined, which put the start tests, the longest by far,
# among the last (the 54th to 56th of 73). <name>=<seconds> of a binary
# (each of its shards has the figure), as measured in the sanitizer build; the others count as 0.
set(KAVR_TEST_COSTS kavrilab_start_tests=120 start_environment_tests=70 kavrilab_app_device_tests=67
    kxapi_device_write_tests=59 kavrilab_editor_tests=45 kavrilab_app_tests=38 kavrilab_sfx_tests=26
    kavrilab_settings_tests=21 kxsfx_tests=20 kavrilab_program_safe_save_tests=16)

# kavr_test_figure(<out-var> <binary> <default> <entries...>): the figure that the entries, as
# <name>=<figure>, give the binary, or the default where none names it.
function(kavr_test_figure out binary default)
    set(figure ${default})
    foreach(entry IN LISTS ARGN)
        if(entry MATCHES "^${binary}=([0-9]+)$")
            set(figure ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} ${figure} PARENT_SCOPE)
endfunction()

# The temporary folder of every test under CTest, inside the build tree: the test mains make the
# program's home in it and remove it at exit, and what a program ended by a signal, a crash or
# CTest's timeout leaves there goes with the build tree instead of staying in the system's /tmp.
# GoogleTest's testing::TempDir() follows TEST_TMPDIR; its captured streams (death tests among
# them) would go to /tmp whatever it says, so no test uses them (tests/support/ChildRun.h).
set(KAVR_TEST_TMPDIR ${PROJECT_BINARY_DIR}/test-tmp)
file(MAKE_DIRECTORY ${KAVR_TEST_TMPDIR})

# The start of a test's command that is no test program of ours (a Python script, a build of a
# probe): it runs in that temporary folder whatever TMPDIR the caller has, as the test mains do,
# since Python's temporary folders and the compiler's files would otherwise go to the system's /tmp
# when the command is run by hand.
set(KAVR_IN_TEST_TMPDIR ${CMAKE_COMMAND} -E env TMPDIR=${KAVR_TEST_TMPDIR} TEST_TMPDIR=${KAVR_TEST_TMPDIR})

# kavr_add_test(NAME <name> COMMAND <command...> [TIMEOUT <seconds>] [ENVIRONMENT <var=value...>]):
# add_test with the area labels of the directory, a time bound (unless given,
# KAVR_LONG_TEST_TIMEOUT for the tests in KAVR_LONG_TESTS and KAVR_TEST_TIMEOUT for the others),
# the given environment and the temporary folder KAVR_TEST_TMPDIR.
function(kavr_add_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
    kavr_test_labels(labels)
    if(NOT ARG_TIMEOUT AND ARG_NAME IN_LIST KAVR_LONG_TESTS)
        set(ARG_TIMEOUT ${KAVR_LONG_TEST_TIMEOUT})
    elseif(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${KAVR_TEST_TIMEOUT})
    endif()
    list(APPEND ARG_ENVIRONMENT TMPDIR=${KAVR_TEST_TMPDIR} TEST_TMPDIR=${KAVR_TEST_TMPDIR})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# kavr_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [QT] [TIMEOUT <seconds>])
# Builds one GoogleTest binary and registers it with CTest as one test: one process runs all its
# cases, since the start-up of a sanitized Qt process costs more than most cases. A failing case is
# printed by name with its output (--gtest_brief keeps the passing ones quiet). With QT the binary
# uses the shared test main that creates a QApplication (run under QT_QPA_PLATFORM=offscreen);
# otherwise the plain one. Both give the program a home of its own. TIMEOUT as for kavr_add_test.

# kavr_even_unity_batches(<target> <sources...>): the test program's sources in the fewest batches
# of at most KAVR_TEST_UNITY_BATCH_MAX, evened out (41 sources make two batches of 21, not one of
# 32 and one of 9). Every batch of a test program compiles GoogleTest's and Qt's headers and the
# code of their inline functions and templates once more: the item, editor and window test
# programs compiled in 105 to 114 CPU-seconds in six batches of up to 32 sources for 160 to 171 in
# nine of up to 16 (a Release build, the two compiled side by side on two cores, then swapped).
set(KAVR_TEST_UNITY_BATCH_MAX 32)
function(kavr_even_unity_batches target)
    set(sources ${ARGN})
    list(FILTER sources INCLUDE REGEX "\\.(c|cpp)$")
    list(LENGTH sources count)
    if(count GREATER 0)
        math(EXPR batches "(${count} + ${KAVR_TEST_UNITY_BATCH_MAX} - 1) / ${KAVR_TEST_UNITY_BATCH_MAX}")
        math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
        set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
    endif()
endfunction()

function(kavr_add_gtest name)
    cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kavr_even_unity_batches(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    kavr_link_sanitizer_defaults(${name})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE kavr_test_main_qt)
    else()
        target_link_libraries(${name} PRIVATE kavr_test_main)
    endif()
    kavr_test_figure(shards ${name} 1 ${KAVR_SHARDED_TESTS})
    kavr_test_figure(cost ${name} 0 ${KAVR_TEST_COSTS})
    if(shards EQUAL 1)
        kavr_add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT QT_QPA_PLATFORM=offscreen)
        set_tests_properties(${name} PROPERTIES COST ${cost})
        return()
    endif()
    # A shard has the bound of its binary: the shards run at once and share the machine.
    if(NOT ARG_TIMEOUT AND name IN_LIST KAVR_LONG_TESTS)
        set(ARG_TIMEOUT ${KAVR_LONG_TEST_TIMEOUT})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        kavr_add_test(NAME ${name}_shard${index} COMMAND ${name} --gtest_brief=1 TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
        set_tests_properties(${name}_shard${index} PROPERTIES COST ${cost})
    endforeach()
endfunction()
