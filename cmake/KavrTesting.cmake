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

# kavr_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [QT])
# Builds one GoogleTest binary and registers each of its tests with CTest. With QT the binary uses
# the shared test main that creates a QApplication (run under QT_QPA_PLATFORM=offscreen);
# otherwise GoogleTest's own main.
function(kavr_add_gtest name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
    kavr_link_sanitizer_defaults(${name})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE kavr_test_main_qt)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
