# The element box icons, compiled into the editor under ":/images/toolbox/<name>.ico" (PNG images
# under the names the palette asks for). Sets KAVR_TOOLBOX_SOURCE to the generated resource
# source, whose resources are registered by Q_INIT_RESOURCE(toolbox).
include(${CMAKE_CURRENT_LIST_DIR}/ImageResource.cmake)
kavr_image_resource(toolbox ${CMAKE_CURRENT_LIST_DIR}/toolbox KAVR_TOOLBOX_SOURCE
    "Compiling the element box icons into a resource")
