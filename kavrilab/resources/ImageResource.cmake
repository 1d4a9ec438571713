# kavr_image_resource(<name> <folder> <output variable> <comment>): compiles <folder>/<name>.qrc
# and the PNG images below the folder into a resource source, and sets the output variable to that
# generated source. Its resources register themselves when the program starts (or through
# Q_INIT_RESOURCE(<name>)).
function(kavr_image_resource name folder output_variable comment)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
    set(qrc ${folder}/${name}.qrc)
    file(GLOB_RECURSE images CONFIGURE_DEPENDS ${folder}/*.png)
    add_custom_command(
        OUTPUT ${source}
        COMMAND Qt5::rcc --name ${name} --output ${source} ${qrc}
        DEPENDS ${qrc} ${images}
        COMMENT "${comment}"
        VERBATIM)
    set_source_files_properties(${source}
        PROPERTIES SKIP_AUTOGEN ON GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON)
    set(${output_variable} ${source} PARENT_SCOPE)
endfunction()
