# Sources of the stand-in host: geometry shapes.
set(INKLINE_HOST_SHAPES_SOURCES
    shapes/shapeTypes.cpp
)
