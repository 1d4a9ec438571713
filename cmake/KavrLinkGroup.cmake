# kavr_add_link_group(<name> <member>...): an interface target that links the static libraries
# given as one group, which the linker searches again until nothing more resolves, so that
# libraries that use each other's code link in any order. The members link each other by name.
function(kavr_add_link_group name)
    list(JOIN ARGN "," members)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_GROUP:RESCAN,${members}>")
    set_target_properties(${name} PROPERTIES KAVR_LINK_GROUP_MEMBERS "${ARGN}")
endfunction()

# The targets of the directory and of every directory below it.
function(kavr_targets_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        kavr_targets_below(${subdirectory} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kavr_check_link_group(<name>): fails the configuration when a target outside the group links one
# of its members by name. CMake then puts that member on the link line once more outside the group
# and ahead of it, and leaves out what the members need after it; such a target links the group.
function(kavr_check_link_group name)
    get_target_property(members ${name} KAVR_LINK_GROUP_MEMBERS)
    kavr_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        if(target STREQUAL name OR target IN_LIST members)
            continue()
        endif()
        get_target_property(linked ${target} LINK_LIBRARIES)
        get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS linked passed)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(item IN_LIST members)
                message(SEND_ERROR "${target} links ${item} of the link group ${name}; link ${name} instead")
            endif()
        endforeach()
    endforeach()
endfunction()
