# A package of the include check's small tree that CMake's default search does not find: only its
# folder (LinksPackage_DIR) or its prefix (CMAKE_PREFIX_PATH, tests/links/elsewhere) does.
