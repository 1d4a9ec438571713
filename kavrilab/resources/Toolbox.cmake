# The element box icons, compiled into the editor under ":/images/toolbox/<name>.ico" (PNG images
# under the names the palette asks for). Sets KAVR_TOOLBOX_SOURCE to the generated resource
# source, whose resources are registered by Q_INIT_RESOURCE(toolbox).

set(KAVR_TOOLBOX_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/qrc_toolbox.cpp)
set(toolbox_qrc ${CMAKE_CURRENT_LIST_DIR}/toolbox/toolbox.qrc)
file(GLOB toolbox_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/toolbox/*.png)
add_custom_command(
    OUTPUT ${KAVR_TOOLBOX_SOURCE}
    COMMAND Qt5::rcc --name toolbox --output ${KAVR_TOOLBOX_SOURCE} ${toolbox_qrc}
    DEPENDS ${toolbox_qrc} ${toolbox_images}
    COMMENT "Compiling the element box icons into a resource"
    VERBATIM)
set_source_files_properties(${KAVR_TOOLBOX_SOURCE}
    PROPERTIES SKIP_AUTOGEN ON GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON)
