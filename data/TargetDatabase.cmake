# Builds the target database main.sqlite from data/main.sql, and provides
# kavr_add_target_database(<target>), which places main.sqlite and the help documents beside the
# binary of <target> (the program reads both from its own folder).

find_program(KAVR_SQLITE3 sqlite3 REQUIRED)

# Cached so that kavr_add_target_database sees them from every directory.
set(KAVR_DATA_DIR ${PROJECT_SOURCE_DIR}/data CACHE INTERNAL "")
set(KAVR_MAIN_SQLITE ${PROJECT_BINARY_DIR}/data/main.sqlite CACHE INTERNAL "")
file(GLOB KAVR_PREVIEW_IMAGES CONFIGURE_DEPENDS ${KAVR_DATA_DIR}/previews/*.png)
file(GLOB_RECURSE document_files CONFIGURE_DEPENDS ${KAVR_DATA_DIR}/docs/*)
set(KAVR_DOCUMENT_FILES ${document_files} CACHE INTERNAL "")

# The script runs into a scratch file that replaces main.sqlite only when it ran to the end, so a
# failing statement never leaves a half-filled database behind.
add_custom_command(
    OUTPUT ${KAVR_MAIN_SQLITE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data
    COMMAND ${CMAKE_COMMAND} -E remove -f ${KAVR_MAIN_SQLITE}.new
    COMMAND ${KAVR_SQLITE3} -bail ${KAVR_MAIN_SQLITE}.new ".read main.sql"
    COMMAND ${CMAKE_COMMAND} -E rename ${KAVR_MAIN_SQLITE}.new ${KAVR_MAIN_SQLITE}
    WORKING_DIRECTORY ${KAVR_DATA_DIR}
    DEPENDS ${KAVR_DATA_DIR}/main.sql ${KAVR_PREVIEW_IMAGES}
    COMMENT "Building the target database main.sqlite"
    VERBATIM)
add_custom_target(kavr_main_sqlite ALL DEPENDS ${KAVR_MAIN_SQLITE})

# kavr_add_target_database(<target>): main.sqlite and docs/ beside the binary of <target>, which
# must live in the current binary directory; kept up to date whenever the script or a document
# changes. Several targets of one directory share the copy.
function(kavr_add_target_database target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
    get_property(done DIRECTORY PROPERTY KAVR_TARGET_DATABASE_COPIED)
    if(NOT done)
        set(stamp ${dir}/target-database.stamp)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E copy ${KAVR_MAIN_SQLITE} ${dir}/main.sqlite
            COMMAND ${CMAKE_COMMAND} -E remove_directory ${dir}/docs
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${KAVR_DATA_DIR}/docs ${dir}/docs
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${KAVR_MAIN_SQLITE} ${KAVR_DOCUMENT_FILES}
            COMMENT "Copying main.sqlite and the documents to ${dir}"
            VERBATIM)
        string(MD5 dir_hash ${dir})
        set(copy_target kavr_target_database_${dir_hash})
        add_custom_target(${copy_target} DEPENDS ${stamp})
        add_dependencies(${copy_target} kavr_main_sqlite)
        set_property(DIRECTORY PROPERTY KAVR_TARGET_DATABASE_COPIED ${copy_target})
        set(done ${copy_target})
    endif()
    add_dependencies(${target} ${done})
endfunction()
