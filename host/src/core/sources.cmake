# Sources of the stand-in host: objects, the type tree and the project a scene belongs to.
set(INKLINE_HOST_CORE_SOURCES
    core/object.cpp
    core/projectPaths.cpp
    core/typeHierarchy.cpp
)
