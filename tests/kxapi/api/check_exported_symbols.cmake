# Compares the dynamic symbols a shared library defines with a list of names, one a line.
# Usage: cmake -DNM=<nm> -DLIBRARY=<file> -DEXPECTED=<list file> -DCOUNT=<n> -P check_exported_symbols.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(defined "")
foreach(line IN LISTS lines)
    if(line MATCHES "([^ ]+)$")
        string(REGEX REPLACE "@.*$" "" name "${CMAKE_MATCH_1}")
        list(APPEND defined "${name}")
    endif()
endforeach()
list(SORT defined)
list(REMOVE_DUPLICATES defined)

file(STRINGS ${EXPECTED} expected)
list(SORT expected)
list(LENGTH expected expected_count)
if(NOT expected_count EQUAL COUNT)
    message(FATAL_ERROR "the list holds ${expected_count} names, not ${COUNT}")
endif()

set(extra ${defined})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${defined})
if(extra OR missing)
    message(FATAL_ERROR "exported symbols differ\n  not expected: ${extra}\n  missing: ${missing}")
endif()
message(STATUS "exactly the ${COUNT} expected symbols are exported")
