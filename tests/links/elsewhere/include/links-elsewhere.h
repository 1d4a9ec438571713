// A header of the include check's small tree that only its prefix (tests/links/elsewhere) or its
// folder (CMAKE_INCLUDE_PATH) finds.
