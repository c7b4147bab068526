# Sources of the stand-in host: objects and the type tree.
set(INKLINE_HOST_CORE_SOURCES
    core/object.cpp
    core/typeHierarchy.cpp
)
