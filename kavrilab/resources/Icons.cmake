# The program's action and dialog icons, compiled into the resource paths the code names
# (":/images/actions/...", ":/images/dialogs/..."). Sets KAVR_ICONS_SOURCE to the generated
# resource source; it registers itself when the program starts, so it must be linked as an object.
include(${CMAKE_CURRENT_LIST_DIR}/ImageResource.cmake)
kavr_image_resource(icons ${CMAKE_CURRENT_LIST_DIR}/icons KAVR_ICONS_SOURCE
    "Compiling the program icons into a resource")
