# kavr_write_target_facts(<file>): writes what every target of the project declares about its links,
# its sources and the headers it gives its users, one "<target>\t<property>\t<value>" line per list
# entry, as the targets hold them (generator expressions unevaluated). The include check
# (scripts/check-include-links.py) reads them: CMake's file API tells the sources and include
# folders a target compiles with, but not what a library links, nor anything of an interface
# library.
function(kavr_write_target_facts file)
    set(properties
        TYPE SOURCE_DIR SOURCES INTERFACE_SOURCES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES
        INTERFACE_INCLUDE_DIRECTORIES HEADER_SETS INTERFACE_HEADER_SETS)
    kavr_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(lines "")
    foreach(target IN LISTS targets)
        set(target_properties ${properties})
        get_target_property(sets ${target} HEADER_SETS)
        get_target_property(interface_sets ${target} INTERFACE_HEADER_SETS)
        foreach(set IN LISTS sets interface_sets)
            if(set STREQUAL "HEADERS")
                list(APPEND target_properties HEADER_SET)
            elseif(set)
                list(APPEND target_properties HEADER_SET_${set})
            endif()
        endforeach()
        foreach(property IN LISTS target_properties)
            get_target_property(values ${target} ${property})
            if(NOT values)
                continue()
            endif()
            foreach(value IN LISTS values)
                string(APPEND lines "${target}\t${property}\t${value}\n")
            endforeach()
        endforeach()
    endforeach()
    file(WRITE ${file} "${lines}")
endfunction()
